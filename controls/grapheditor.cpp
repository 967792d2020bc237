#include "grapheditor.h"

#include "graphchannels.h"
#include "logcategories.h"
#include "programimage.h"
#include "refreshcmd.h"

#include <QDebug>
#include <QTimer>

#include <climits>
#include <cstdlib>

using namespace graph;

namespace {

// The kinds of edit a linked pair can share.
enum SharedEdit : unsigned {
    kDraggedBand = 1u << 0,
    kDraggedCrossover = 1u << 1,
    kSteppedBand = 1u << 2,
    kSteppedCrossover = 1u << 3,
};
constexpr unsigned kDrags = kDraggedBand | kDraggedCrossover;
constexpr unsigned kSteps = kSteppedBand | kSteppedCrossover;
constexpr int kAnyOutputMode = -1;

// The linked partner of a channel, in one place. While a pair's link byte is set (and, where
// the pair names one, the output mode is its own), an edit of a kind the pair shares is also
// stored into both of its channels, the lower first, before the edited channel's own store.
// A stepped band of the pair goes out once for the pair and then for the edited channel as
// when unlinked; where the higher channel carries the pair's steps, it goes out for that
// channel alone.
struct LinkedPair
{
    int low;
    int high;
    int linkByte;
    int outputMode;
    unsigned shares;
    bool highCarriesSteps;
};

constexpr LinkedPair kLinkedPairs[] = {
    {0, 1, zt::mic1_mic2_link, kAnyOutputMode, kDrags | kSteps, false},
    {2, 3, zt::music_L_music_R_link, kAnyOutputMode, kDrags, false},
    {7, 8, zt::main_L_mian_R_link, kAnyOutputMode, kDrags, false},
    {9, 10, zt::sur_L_sur_R_link, kAnyOutputMode, kDrags, false},
    // The subwoofer and the centre follow the surround link in the pre-outputs mode.
    {kSubChannel, kCentreChannel, zt::sur_L_sur_R_link, 1, kSteppedBand, true},
};

const LinkedPair* linkedPairOf(int ch, SharedEdit edit, uchar outputMode)
{
    for (const LinkedPair& pair : kLinkedPairs) {
        if ((pair.low == ch || pair.high == ch) && (pair.shares & edit) != 0
            && (pair.outputMode == kAnyOutputMode || pair.outputMode == outputMode)
            && zt_READ_DATA.data[pair.linkByte] != 0)
            return &pair;
    }
    return nullptr;
}

void redrawPair(const LinkedPair& pair)
{
    device()->notifyRefresh(refresh::cmd_disp_cur, pair.low, 0);
    device()->notifyRefresh(refresh::cmd_disp_cur, pair.high, 0);
}

// Frequency ranges a drag may reach, by band type ([type][0 other channels, 1 subwoofer]);
// types above 3 move like a peak.
struct IndexRange
{
    int min;
    int max;
};

constexpr IndexRange kBandTypeRanges[4][2] = {
    {{35, 394}, {35, 394}},   // peak
    {{35, 382}, {35, 238}},   // low shelf
    {{65, 394}, {238, 394}},  // high shelf
    {{367, 394}, {367, 394}}, // low-pass
};

IndexRange bandRange(int ch, uchar type)
{
    return kBandTypeRanges[type < 4 ? type : 0][ch == kSubChannel ? 1 : 0];
}

constexpr IndexRange kSteppedBandRange = {35, 394};

// Crossover ranges by channel; a linked range also keeps the high-pass below the low-pass.
struct CrossoverRange
{
    int min;
    int max;
    bool linked;
};

constexpr std::array<CrossoverRange, kOutChannelCount> kHighPassRanges = {{
    {34, 394, true}, {34, 394, true}, {34, 155, false}, {34, 155, false},
    {34, 239, true}, {34, 176, false}, {34, 238, true}, {35, 155, false},
    {35, 155, false}, {34, 394, true}, {34, 394, true}, {34, 238, true},
}};
constexpr int kSubHighPassKeyMax = 238; // the arrow keys stop one step lower on the subwoofer

constexpr std::array<CrossoverRange, kOutChannelCount> kLowPassRanges = {{
    {35, 395, true}, {35, 395, true}, {367, 395, false}, {367, 395, false},
    {65, 275, true}, {286, 395, false}, {346, 395, true}, {367, 394, false},
    {367, 394, false}, {35, 395, true}, {35, 395, true}, {346, 395, true},
}};

// Clamps a crossover index to the channel's range and, where the range is linked, keeps the
// high-pass below the low-pass (or the low-pass above the high-pass), then the range again.
int limitCrossover(int ch, int index, const CrossoverRange& range, bool highPass)
{
    int limited = std::clamp(index, range.min, range.max);
    if (range.linked) {
        if (highPass)
            limited = std::min(limited, device()->getOutLPFFreq(ch) - 1);
        else
            limited = std::max(limited, device()->getOutHPFFreq(ch) + 1);
        limited = std::clamp(limited, range.min, range.max);
    }
    return limited;
}

// Into the image only; the edited channel's own store also sends.
void storeCrossover(int ch, bool highPass, int index)
{
    if (highPass)
        device()->setOutHPFFreqc(ch, index);
    else
        device()->setOutLPFFreqc(ch, index);
}

void storeAndSendCrossover(int ch, bool highPass, int index)
{
    storeCrossover(ch, highPass, index);
    if (highPass)
        device()->setOutHPFFreq(ch, index);
    else
        device()->setOutLPFFreq(ch, index);
}

int crossoverIndex(int ch, bool highPass)
{
    return highPass ? device()->getOutHPFFreq(ch) : device()->getOutLPFFreq(ch);
}

int crossoverDataRefresh(bool highPass)
{
    return highPass ? refresh::cmd_disHP_data : refresh::cmd_disLP_data;
}

} // namespace

GraphEditor::GraphEditor(const GraphDrawing& drawing, QTimer* fastTimer) : m_drawing(drawing), m_fastTimer(fastTimer)
{
}

// ---- pointer --------------------------------------------------------------------------------

void GraphEditor::dragPoint(int ch, const CHoverPoint& point)
{
    if (&point == &m_drawing.highPassPoint() || &point == &m_drawing.lowPassPoint()) {
        dragCrossover(ch, &point == &m_drawing.highPassPoint(), point);
        return;
    }
    const int band = m_drawing.bandIndex(&point);
    if (band >= 0 && band < PEQCH_MAX[size_t(ch)])
        dragBand(ch, band, point);
}

// The pointer is read back through the drawing's own mapping, so the redrawn point lands
// under it: of the indexes allowed, the one drawn nearest x (the lower on a tie).
int GraphEditor::nearestFreqIndex(int x, int min, int max) const
{
    int best = min;
    int bestDistance = INT_MAX;
    for (int i = min; i <= max; ++i) {
        const int distance = std::abs(m_drawing.map().indexToX(i) - x);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// Rows at or above +12 dB give 360, at or below -24 dB give 0; between them the gain index
// drawn nearest the row, of several on one row the one nearest 0 dB.
int GraphEditor::gainIndexAtRow(int y) const
{
    const CCoordinateCalculator& map = m_drawing.map();
    if (y <= map.gainToY(kTopDb))
        return kMaxGainIndex;
    if (y >= map.gainToY(kBottomDb))
        return 0;
    int best = kZeroDbGainIndex;
    int bestDistance = INT_MAX;
    for (int g = 0; g <= kMaxGainIndex; ++g) {
        const int distance = std::abs(map.gainToY(map.indexToGain(g)) - y);
        if (distance < bestDistance
            || (distance == bestDistance && std::abs(g - kZeroDbGainIndex) < std::abs(best - kZeroDbGainIndex))) {
            best = g;
            bestDistance = distance;
        }
    }
    return best;
}

void GraphEditor::dragBand(int ch, int band, const CHoverPoint& point)
{
    IDEVICE* dev = device();
    const uchar type = dev->getOutEQType(ch, band);
    const IndexRange range = bandRange(ch, type);
    const int freq = nearestFreqIndex(point.x(), range.min, range.max);
    const int gain = type == CPEQCalculator::LowPass ? kZeroDbGainIndex : gainIndexAtRow(point.y());
    if (band != dev->getEQIndex())
        dev->setEQIndex(band);
    const uchar q = dev->getOutEQQ(ch, band);

    int& mark = m_pendingMarks[size_t(ch)][size_t(band)];
    mark = mark <= 2 ? mark + 1 : 2;
    if (const LinkedPair* pair = linkedPairOf(ch, kDraggedBand, m_drawing.auxOutputMode())) {
        dev->setOutEQ(pair->low, band, freq, gain, q);
        dev->setOutEQ(pair->high, band, freq, gain, q);
    }
    dev->setOutEQ(ch, band, freq, gain, q);
    if (!m_fastTimer->isActive())
        m_fastTimer->start();
}

void GraphEditor::dragCrossover(int ch, bool highPass, const CHoverPoint& point)
{
    const CrossoverRange& range = (highPass ? kHighPassRanges : kLowPassRanges)[size_t(ch)];
    const int index = limitCrossover(ch, nearestFreqIndex(point.x(), range.min, range.max), range, highPass);
    if (highPass) {
        ++m_highPassPending;
        m_highPassChannel = ch;
    } else {
        ++m_lowPassPending;
        m_lowPassChannel = ch;
    }
    storeCrossover(ch, highPass, index);
    device()->notifyRefresh(refresh::cmd_disp_cur, ch, 0);
}

// ---- keys -----------------------------------------------------------------------------------

// A crossover point takes the arrow keys while it is selected and drawn on this channel.
bool GraphEditor::crossoverKeysActive(const CHoverPoint& point) const
{
    return point.isActive() && point.isDrawn();
}

void GraphEditor::stepFrequency(int ch, int step)
{
    if (crossoverKeysActive(m_drawing.highPassPoint()))
        stepCrossover(ch, true, step);
    else if (crossoverKeysActive(m_drawing.lowPassPoint()))
        stepCrossover(ch, false, step);
    else
        stepBandFreq(ch, device()->getEQIndex(), step);
}

void GraphEditor::stepGain(int ch, int step)
{
    if (!crossoverKeysActive(m_drawing.highPassPoint()) && !crossoverKeysActive(m_drawing.lowPassPoint()))
        stepBandGain(ch, device()->getEQIndex(), step);
}

void GraphEditor::stepCrossover(int ch, bool highPass, int step)
{
    IDEVICE* dev = device();
    CrossoverRange range = (highPass ? kHighPassRanges : kLowPassRanges)[size_t(ch)];
    if (highPass && ch == kSubChannel)
        range.max = kSubHighPassKeyMax;
    const int index = limitCrossover(ch, crossoverIndex(ch, highPass) + step, range, highPass);

    dev->notifyRefresh(crossoverDataRefresh(highPass), index, 0);
    if (const LinkedPair* pair = linkedPairOf(ch, kSteppedCrossover, m_drawing.auxOutputMode())) {
        storeCrossover(pair->low, highPass, index);
        storeCrossover(pair->high, highPass, index);
    }
    storeAndSendCrossover(ch, highPass, index);
    dev->notifyRefresh(refresh::cmd_disp_cur, ch, 0);
}

void GraphEditor::stepBandFreq(int ch, int band, int step)
{
    if (band >= PEQCH_MAX[size_t(ch)])
        return;
    IDEVICE* dev = device();
    qCDebug(lcControls) << "ch:" << ch << "eqindex" << band;
    const int freq = std::clamp(dev->getOutEQFreq(ch, band) + step, kSteppedBandRange.min, kSteppedBandRange.max);
    if (const LinkedPair* pair = linkedPairOf(ch, kSteppedBand, m_drawing.auxOutputMode())) {
        dev->setOutEQFreq(pair->low, band, freq);
        dev->setOutEQFreq(pair->high, band, freq);
        // The pair's frame: the carrier's band, else the edited band at the lower address.
        const int from = pair->highCarriesSteps ? pair->high : ch;
        const int to = pair->highCarriesSteps ? pair->high : pair->low;
        dev->Send_CMD_PEQ(to, band, dev->GET_CMD_PEQ(uchar(from), uchar(band)));
        redrawPair(*pair);
        if (pair->highCarriesSteps)
            return;
    }
    dev->setOutEQFreq(ch, band, freq);
    dev->Send_CMD_PEQ(ch, band, dev->GET_CMD_PEQ(uchar(ch), uchar(band)));
    dev->notifyRefresh(refresh::cmd_disp_cur, ch, 0);
}

void GraphEditor::stepBandGain(int ch, int band, int step)
{
    if (band >= PEQCH_MAX[size_t(ch)])
        return;
    IDEVICE* dev = device();
    qCDebug(lcControls) << "ch:" << ch << "eqindex" << band;
    // The image then applies the channel's EQ-gain maximum.
    int gain = checkedGainIndex(dev->getOutEQGain(ch, band) + step);
    if (ch == kSubChannel || ch == kCentreChannel) {
        qCDebug(lcControls) << (step > 0 ? "uplink:" : "downlink:") << zt_READ_DATA.data[zt::sur_L_sur_R_link];
        qCDebug(lcControls) << "model:" << m_drawing.auxOutputMode();
    }
    if (const LinkedPair* pair = linkedPairOf(ch, kSteppedBand, m_drawing.auxOutputMode())) {
        dev->setOutEQGainView(pair->low, band, gain, 0);
        dev->setOutEQGainView(pair->high, band, gain, 0);
        // The pair's frame: the carrier's band, else the edited band.
        const int sender = pair->highCarriesSteps ? pair->high : ch;
        gain = dev->getOutEQGain(sender, band);
        redrawPair(*pair);
        dev->setOutEQGain(sender, band, gain, 0);
        if (pair->highCarriesSteps)
            return;
    }
    dev->setOutEQGainView(ch, band, gain, 0);
    gain = dev->getOutEQGain(ch, band);
    dev->notifyRefresh(refresh::cmd_disp_cur, ch, 0);
    dev->setOutEQGain(ch, band, gain, 0);
}

// ---- sends ----------------------------------------------------------------------------------

void GraphEditor::tick()
{
    ++m_tickCounter;
    bool sendingTick = m_tickCounter % 3 == 0;
    if (m_tickCounter > 10000) {
        m_tickCounter = 0;
        sendingTick = true;
    }
    if (sendingTick)
        sendPendingBands();
    sendPendingCrossover(false);
    sendPendingCrossover(true);
}

// Every channel's due bands, in channel order: a band dragged before a channel change still
// goes out for the channel it was dragged on.
void GraphEditor::sendPendingBands()
{
    IDEVICE* dev = device();
    for (int ch = 0; ch < kOutChannelCount; ++ch) {
        for (int j = 0; j < PEQCH_MAX[size_t(ch)]; ++j) {
            int& mark = m_pendingMarks[size_t(ch)][size_t(j)];
            if (mark <= 0)
                continue;
            mark = std::min(mark, 2);
            dev->setOutEQGain(ch, j, dev->getOutEQGain(ch, j), 0); // sends the whole band
            --mark;
        }
    }
}

void GraphEditor::sendPendingCrossover(bool highPass)
{
    int& pending = highPass ? m_highPassPending : m_lowPassPending;
    if (pending <= 0)
        return;
    IDEVICE* dev = device();
    const int ch = highPass ? m_highPassChannel : m_lowPassChannel;
    const int index = crossoverIndex(ch, highPass);
    if (ch == dev->getChannel())
        dev->notifyRefresh(crossoverDataRefresh(highPass), index, 0);
    if (const LinkedPair* pair = linkedPairOf(ch, kDraggedCrossover, m_drawing.auxOutputMode())) {
        storeCrossover(pair->low, highPass, index);
        storeCrossover(pair->high, highPass, index);
    }
    storeAndSendCrossover(ch, highPass, index);
    pending = 0;
}

int GraphEditor::settleMarks(int ch)
{
    for (auto& channelMarks : m_pendingMarks) {
        for (int& mark : channelMarks)
            mark = std::min(mark, 2);
    }
    int due = 0;
    if (ch >= 0 && ch < kOutChannelCount) {
        for (int j = 0; j < PEQCH_MAX[size_t(ch)]; ++j) {
            if (m_pendingMarks[size_t(ch)][size_t(j)] >= 1)
                ++due;
        }
    }
    return due;
}

bool GraphEditor::anyPendingMark() const
{
    for (const auto& channelMarks : m_pendingMarks) {
        for (int mark : channelMarks) {
            if (mark > 0)
                return true;
        }
    }
    return false;
}
