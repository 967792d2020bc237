/*
 * Moves the counted edits in OutChannelEdits into the program image and out to the processor, one
 * timer tick at a time. serve paces the current band e and graphic band g: while pending,
 * frequency, type and bypass are sent once per tick, and gains are sent only on every third tick.
 * flushPending, called first, pushes every other pending band at once in one frame per band.
 * Writes go through bandWrite, which mirrors them onto both channels of a linked pair, and frames
 * are addressed to the pair's first channel. Crossover, input selection and microphone link edits
 * follow the bands in each tick.
 */
#include "outchanneltick.h"

#include "IDEVICE.h"
#include "datadef.h"
#include "linkprocedure.h"
#include "outchanneledit.h"
#include "pagepointers.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "ui_widgetoutchannel.h"
#include "valuetables.h"

#include <QSpinBox>

#include <algorithm>

namespace {

// serveGainSent and serveGeq send only when ktime_time is a multiple of this, so a held gain edit
// goes out on every third tick.
constexpr int kPaceTicks = 3;
constexpr int kTickWrap = 10000;
// serveGeq clamps a graphic band counter to this, so a long run of slider moves queues at most
// three paced sends.
constexpr int kGeqCounterCap = 3;
// Reset requests are only looked at for bands 0 to 14, although m_eqreset has 60 slots.
constexpr int kLastResetBand = 14;
constexpr uchar kResetQ = 11;

// The parametric bands of the channel, from PEQCH_MAX; ch must index that table.
int bandCount(int ch)
{
    return PEQCH_MAX[size_t(ch)];
}

// Graphic bands follow the parametric count but stop at the ten strips: a 15-band channel has 10
// graphic bands, a 7-band channel has 7.
int geqBandCount(int ch)
{
    return std::min(bandCount(ch), kGeqBands);
}

// The frequency a band reset request gives: the channel's default, with four bands of the
// microphone A channel placed elsewhere.
int resetFrequency(int ch, int b)
{
    // The table value is capped at code 393. On channel 0, bands 0 and 1 are moved up by fixed
    // steps, and bands 2 and 3 take entries 8 and 11 of the row plus an offset. For example, if
    // GEQ_FREQ_VALUE[0][0] were 100, band 0 would reset to 147.
    int f = std::min<int>(GEQ_FREQ_VALUE[size_t(ch)][size_t(b)], 393);
    if (ch == 0) {
        switch (b) {
        case 0:
            f += 47;
            break;
        case 1:
            f += 101;
            break;
        case 2:
            f = int(GEQ_FREQ_VALUE[0][8]) + 11;
            break;
        case 3:
            f = int(GEQ_FREQ_VALUE[0][11]) + 18;
            break;
        default:
            break;
        }
    }
    return f;
}

} // namespace

OutChannelTick::OutChannelTick(Ui::WidgetOutChannel& ui, OutChannelEditor& editor, OutChannelEdits& edits)
    : ui(ui), editor(editor), edits(edits)
{
    // Starting at the maximum keeps the dialog in its finished state until serveMicLink moves it.
    progress.setRange(0, 100);
    progress.setValue(100);
}

void OutChannelTick::serve(int ch, int e, int g)
{
    // Bands other than e and graphic bands other than g are flushed first, without Q and
    // crossovers. An edit left on a band the user has moved away from therefore goes out now,
    // instead of waiting until that band is current again.
    flushPending(ch, e, g, false);
    // A reset on the current band rewrites gain, frequency and Q in the edits before the item
    // calls below, so their compares see the reset values.
    if (e <= kLastResetBand && edits.m_eqreset[size_t(e)] > 0)
        serveBandReset(ch, e);
    if (e < bandCount(ch)) {
        serveBandItem(ch, e, BandItem::Freq, edits.m_eqFreq, edits.m_eqFreqCnt);
        serveBandItem(ch, e, BandItem::Type, edits.m_eqType, edits.m_eqTypeCnt);
        serveBandItem(ch, e, BandItem::Bypass, edits.m_eqPass, edits.m_eqPassCnt);
        // The gain is mirrored into the image on every tick here, but it is only sent and counted
        // down by serveGainSent below.
        serveGainShown(ch, e);
    }
    // Counts ticks for pacing and stays within 0 to 10000.
    if (++ktime_time > kTickWrap)
        ktime_time = 0;
    if (e < bandCount(ch))
        serveGainSent(ch, e);
    if (g < geqBandCount(ch))
        serveGeq(ch, g);
    // Q is served for every band of the channel on each tick, because the flushPending call above
    // leaves Q out.
    for (int b = 0; b < bandCount(ch); ++b)
        serveBandItem(ch, b, BandItem::Q, edits.m_eqQ, edits.m_eqQCnt);
    serveHighPass(ch);
    serveLowPass(ch);
    serveInputs();
    if (edits.mic_onlink != 0)
        serveMicLink();
}

// Sends one PEQ frame and a type reset to ch alone, with no linked partner. It consumes one reset
// request per tick, so repeated requests reset the band on successive ticks.
void OutChannelTick::serveBandReset(int ch, int e)
{
    IDEVICE* device = topmolt->getDevice();
    const int f = resetFrequency(ch, e);
    edits.m_eqGain[size_t(e)] = kZeroDbGain;
    edits.m_eqFreq[size_t(e)] = f;
    edits.m_eqQ[size_t(e)] = kResetQ;
    _struct_peq band{};
    band.freq = uint16_t(f);
    band.gain = kZeroDbGain;
    band.q = kResetQ;
    band.type = 0;
    device->SET_CMD_PEQ_value(uchar(ch), uchar(e), band);
    device->setOutEQType(ch, e, 0);
    --edits.m_eqreset[size_t(e)];
}

// One pending item of band b: written when it differs from the image, then counted down.
bool OutChannelTick::serveBandItem(int ch, int b, BandItem item, std::array<int, 30>& values,
                                      std::array<int, 30>& counters)
{
    // A false result means nothing was pending for this item of band b.
    if (counters[size_t(b)] <= 0)
        return false;
    IDEVICE* device = topmolt->getDevice();
    auto imageValue = [device, ch, b, item] {
        switch (item) {
        case BandItem::Freq:
            return device->getOutEQFreq(ch, b);
        case BandItem::Type:
            return int(device->getOutEQType(ch, b));
        case BandItem::Bypass:
            return int(device->getOutEQBypass(ch, b));
        case BandItem::Q:
            return int(device->getOutEQQ(ch, b));
        }
        return 0;
    };
    // Only a differing value is written, but an equal value still uses up a count, so a settled
    // edit is counted down to zero over later ticks.
    if (imageValue() != values[size_t(b)]) {
        bandWrite(ch, b, item, values[size_t(b)]);
        // Reading the image back makes the edit hold what the image kept, so the next tick
        // compares equal unless the user edits again.
        values[size_t(b)] = imageValue();
        const std::optional<ChannelPair> pair = linkedPair(ch);
        const int target = pair ? pair->first : ch;
        // The frame is built from ch's image but addressed to the pair's first channel; the
        // displays of both linked channels are refreshed.
        device->Send_CMD_PEQ(target, b, device->GET_CMD_PEQ(uchar(ch), uchar(b)));
        device->notifyRefresh(refresh::cmd_disp_cur, target, 0);
        if (pair)
            device->notifyRefresh(refresh::cmd_disp_cur, pair->second, 0);
    }
    --counters[size_t(b)];
    return true;
}

// Sets one item of band b in the image of ch, or of both channels of its linked pair.
void OutChannelTick::bandWrite(int ch, int b, BandItem item, int value)
{
    IDEVICE* device = topmolt->getDevice();
    auto write = [device, b, item, value](int channel) {
        switch (item) {
        case BandItem::Freq:
            device->setOutEQFreq(channel, b, value);
            break;
        case BandItem::Type:
            device->setOutEQType(channel, b, value);
            break;
        case BandItem::Bypass:
            device->setOutEQBypass(channel, b, uchar(value));
            break;
        case BandItem::Q:
            device->setOutEQQ(channel, b, uchar(value));
            break;
        }
    };
    // A linked pair gets the value on both channels, whichever of the two is shown.
    if (const std::optional<ChannelPair> pair = linkedPair(ch)) {
        write(pair->first);
        write(pair->second);
    } else {
        write(ch);
    }
}

// The gain the graph and the image show follows every tick; the frame only every third.
void OutChannelTick::serveGainShown(int ch, int e)
{
    IDEVICE* device = topmolt->getDevice();
    // The counter is not touched here; serveGainSent counts it down on the paced ticks.
    if (edits.m_eqGainCnt[size_t(e)] <= 0 || device->getOutEQGain(ch, e) == edits.m_eqGain[size_t(e)])
        return;
    if (const std::optional<ChannelPair> pair = linkedPair(ch)) {
        device->setOutEQGainView(pair->first, e, edits.m_eqGain[size_t(e)], 0);
        device->setOutEQGainView(pair->second, e, edits.m_eqGain[size_t(e)], 0);
        // ch is one of the pair, so reading its gain back gives the value that both channels now
        // hold.
        edits.m_eqGain[size_t(e)] = device->getOutEQGain(ch, e);
        device->notifyRefresh(refresh::cmd_disp_cur, pair->first, 0);
        device->notifyRefresh(refresh::cmd_disp_cur, pair->second, 0);
    } else {
        device->setOutEQGainView(ch, e, edits.m_eqGain[size_t(e)], 0);
        edits.m_eqGain[size_t(e)] = device->getOutEQGain(ch, e);
        device->notifyRefresh(refresh::cmd_disp_cur, ch, 0);
    }
}

void OutChannelTick::serveGainSent(int ch, int e)
{
    // Each paced send uses one count. A count of 3 therefore takes three paced ticks, which is up
    // to about nine ticks.
    if (ktime_time % kPaceTicks != 0 || edits.m_eqGainCnt[size_t(e)] <= 0)
        return;
    const std::optional<ChannelPair> pair = linkedPair(ch);
    // A linked gain is sent to the first channel only, because serveGainShown has already set both
    // images.
    topmolt->getDevice()->setOutEQGain(pair ? pair->first : ch, e, edits.m_eqGain[size_t(e)], 0);
    --edits.m_eqGainCnt[size_t(e)];
}

// Graphic EQ bands go to the channel shown only, linked or not.
void OutChannelTick::serveGeq(int ch, int g)
{
    IDEVICE* device = topmolt->getDevice();
    int& counter = edits.m_GeqGainCnt[size_t(g)];
    if (counter <= 0)
        return;
    // The image and graph follow the edit on every tick; the send below happens only on paced
    // ticks.
    counter = std::min(counter, kGeqCounterCap);
    if (device->getOutGEQGain(ch, g) != edits.m_GeqGain[size_t(g)]) {
        device->setOutGEQGainView(ch, g, edits.m_GeqGain[size_t(g)]);
        edits.m_GeqGain[size_t(g)] = device->getOutGEQGain(ch, g);
        device->notifyRefresh(refresh::cmd_disp_cur, ch, 0);
    }
    if (ktime_time % kPaceTicks == 0) {
        device->setOutGEQGain(ch, g, edits.m_GeqGain[size_t(g)]);
        --counter;
    }
}

void OutChannelTick::serveHighPass(int ch)
{
    if (edits.m_outHPFFreqCnt <= 0)
        return;
    IDEVICE* device = topmolt->getDevice();
    if (device->getOutHPFFreq(ch) != edits.m_outHPFFreq) {
        // Channel 4 keeps its high-pass at least one code below its low-pass: with the low-pass at
        // 200, a high-pass edit of 250 becomes 199.
        if (ch == 4 && edits.m_outHPFFreq >= device->getOutLPFFreq(ch) - 1)
            edits.m_outHPFFreq = device->getOutLPFFreq(ch) - 1;
        if (const std::optional<ChannelPair> pair = linkedPair(ch)) {
            device->setOutHPFFreqc(pair->first, edits.m_outHPFFreq);
            device->setOutHPFFreqc(pair->second, edits.m_outHPFFreq);
        }
        // A linked pair gets setOutHPFFreqc on both channels; ch also gets setOutHPFFreq.
        device->setOutHPFFreqc(ch, edits.m_outHPFFreq);
        device->setOutHPFFreq(ch, edits.m_outHPFFreq);
        edits.m_outHPFFreq = device->getOutHPFFreq(ch);
        device->notifyRefresh(refresh::cmd_disp_cur, ch, 0);
        // The box and the editor follow the value the image kept, not the raw edit.
        ui.spbxOutHPFFreq->setValue(edits.m_outHPFFreq);
        editor.SetHSlope(edits.m_outHPFFreq);
    }
    // One count is used per tick, whether or not anything was written.
    --edits.m_outHPFFreqCnt;
}

// The centre and main-left channels have no low-pass of their own here: a pending one is
// dropped rather than holding up the rest of the tick.
void OutChannelTick::serveLowPass(int ch)
{
    if (edits.m_outLPFFreqCnt <= 0)
        return;
    IDEVICE* device = topmolt->getDevice();
    if (device->getOutLPFFreq(ch) != edits.m_outLPFFreq && ch != 5 && ch != 7) {
        // On channel 4 the low-pass stays above the high-pass: with the high-pass at 120, a
        // low-pass edit of 100 becomes 121.
        if (ch == 4 && edits.m_outLPFFreq <= device->getOutHPFFreq(ch))
            edits.m_outLPFFreq = device->getOutHPFFreq(ch) + 1;
        if (const std::optional<ChannelPair> pair = linkedPair(ch)) {
            device->setOutLPFFreqc(pair->first, edits.m_outLPFFreq);
            device->setOutLPFFreqc(pair->second, edits.m_outLPFFreq);
        }
        device->setOutLPFFreqc(ch, edits.m_outLPFFreq);
        device->setOutLPFFreq(ch, edits.m_outLPFFreq);
        edits.m_outLPFFreq = device->getOutLPFFreq(ch);
        device->notifyRefresh(refresh::cmd_disp_cur, ch, 0);
        ui.spbxOutLPFFreq->setValue(edits.m_outLPFFreq);
        editor.SetLSlope(edits.m_outLPFFreq);
    }
    --edits.m_outLPFFreqCnt;
}

void OutChannelTick::serveInputs()
{
    IDEVICE* device = topmolt->getDevice();
    // Pairs each change flag with its selection; a row goes out with id 0x21, 0x22 or 0x23 only
    // while its flag is nonzero.
    const std::array<std::pair<uchar*, uchar>, 3> selections = {{
        {&edits.mic1_selece, edits.Mic1_in_select}, {&edits.mic24_selece, edits.Mic24_in_select}, {&edits.mic35_selece, edits.Mic35_in_select}}};
    const std::array<uchar, 3> ids = {0x21, 0x22, 0x23};
    for (size_t row = 0; row < selections.size(); ++row) {
        if (*selections[row].first == 0)
            continue;
        CTOPMOLT::TestData(selections[row].first);
        device->Send_CMD_SET_IN_MIC_PARA(ids[row], selections[row].second);
    }
    // The analog and digital music trims use ids 0x21 and 0x22 of the music parameter command.
    if (edits.musDit_change != 0) {
        CTOPMOLT::TestData(&edits.musDit_change);
        device->Send_CMD_SET_IN_MUS_PARA(0x21, edits.musDit);
    }
    if (edits.munber_change != 0) {
        CTOPMOLT::TestData(&edits.munber_change);
        device->Send_CMD_SET_IN_MUS_PARA(0x22, edits.munberr);
    }
}

// The link goes out at once; a new link then reads the program back, since the processor
// copies the settings of microphone A to B.
void OutChannelTick::serveMicLink()
{
    IDEVICE* device = topmolt->getDevice();
    // TestData gets the flag before the connection test, so that call also happens while
    // disconnected.
    CTOPMOLT::TestData(&edits.mic_onlink);
    if (device->getConnected() == 0)
        return;
    device->Send_CMD_SET_IN_MIC_PARA(0x25, edits.miclink);
    CTOPMOLT::sleep(100);
    // Unlinking, or having no program manager, ends here without a read-back.
    if (edits.miclink == 0 || !testformprogmangent)
        return;
    LinkProcedure::titleReread(progress, device->GetLanguage());
    progress.setValue(30);
    // A failed read of program 0 is tried once more; the result of the second attempt is not
    // checked.
    if (!testformprogmangent->read_single_program(0))
        testformprogmangent->read_single_program(0);
    for (int i = 0; i < 12; ++i) {
        CTOPMOLT::sleep(2);
        // Steps the bar from 35 to 90 in twelve steps (i = 11 gives 90) before it jumps to 100.
        progress.setValue(35 + 5 * i);
    }
    CTOPMOLT::sleep(10);
    progress.setValue(100);
}

int OutChannelTick::pendingCount() const
{
    // Negative counters count as zero. All 30 slots of each array are summed, not only the
    // channel's bands, and reset requests are not counted.
    int count = std::max(edits.m_outHPFFreqCnt, 0) + std::max(edits.m_outLPFFreqCnt, 0);
    for (const std::array<int, 30>* counters : {&edits.m_eqFreqCnt, &edits.m_eqTypeCnt, &edits.m_eqPassCnt,
                                                &edits.m_eqQCnt, &edits.m_eqGainCnt, &edits.m_GeqGainCnt}) {
        for (int pending : *counters)
            count += std::max(pending, 0);
    }
    return count;
}

// Serves at once what is pending for channel ch outside the tick's own pacing: the band items
// of bands other than exceptBand, the graphic EQ bands other than exceptGeq and, with all,
// the Q values and both crossovers too. One frame per band, graphic band and filter.
void OutChannelTick::flushPending(int ch, int exceptBand, int exceptGeq, bool all)
{
    IDEVICE* device = topmolt->getDevice();
    const std::optional<ChannelPair> pair = linkedPair(ch);
    const int target = pair ? pair->first : ch;
    struct Pending
    {
        BandItem item;
        std::array<int, 30>* values;
        std::array<int, 30>* counters;
    };
    const Pending pending[] = {
        {BandItem::Freq, &edits.m_eqFreq, &edits.m_eqFreqCnt},
        {BandItem::Type, &edits.m_eqType, &edits.m_eqTypeCnt},
        {BandItem::Bypass, &edits.m_eqPass, &edits.m_eqPassCnt},
        {BandItem::Q, &edits.m_eqQ, &edits.m_eqQCnt},
    };
    for (int b = 0; b < bandCount(ch); ++b) {
        if (b == exceptBand)
            continue;
        bool send = false;
        for (const Pending& entry : pending) {
            int& counter = (*entry.counters)[size_t(b)];
            // Q is skipped unless all is set, which leaves it to serve's per-band Q loop. Items
            // are written without comparing them to the image, and their counts are cleared at
            // once instead of being counted down.
            if (counter <= 0 || (entry.item == BandItem::Q && !all))
                continue;
            bandWrite(ch, b, entry.item, (*entry.values)[size_t(b)]);
            counter = 0;
            send = true;
        }
        // A pending gain goes into the image of ch, or of both linked channels. One PEQ frame then
        // carries everything written for the band.
        if (edits.m_eqGainCnt[size_t(b)] > 0) {
            for (int channel : pair ? QList<int>{pair->first, pair->second} : QList<int>{ch})
                device->setOutEQGainView(channel, b, edits.m_eqGain[size_t(b)], 0);
            edits.m_eqGainCnt[size_t(b)] = 0;
            send = true;
        }
        if (!send)
            continue;
        device->Send_CMD_PEQ(target, b, device->GET_CMD_PEQ(uchar(ch), uchar(b)));
        device->notifyRefresh(refresh::cmd_disp_cur, target, 0);
        if (pair)
            device->notifyRefresh(refresh::cmd_disp_cur, pair->second, 0);
    }
    for (int g = 0; g < geqBandCount(ch); ++g) {
        if (g == exceptGeq || edits.m_GeqGainCnt[size_t(g)] <= 0)
            continue;
        // Graphic bands go to ch only and skip the view step that serveGeq performs.
        device->setOutGEQGain(ch, g, edits.m_GeqGain[size_t(g)]);
        edits.m_GeqGainCnt[size_t(g)] = 0;
        device->notifyRefresh(refresh::cmd_disp_cur, ch, 0);
    }
    if (all) {
        // Each of these sends at most one change and uses one count; the counters are then cleared
        // so that no later tick repeats them.
        serveHighPass(ch);
        serveLowPass(ch);
        edits.m_outHPFFreqCnt = 0;
        edits.m_outLPFFreqCnt = 0;
    }
}
