/*
 * Builds the shared fixture of the dynamics tests and the lookups they check against.
 * DynamicsSetup empties the program image, creates the fake processor and, when online, connects
 * to it; it then shows the page and drops the connect's frames, and its destructor tears these
 * down in reverse. The layout table and the functions below map a channel and a family (switch,
 * threshold, ratio) to the page's widgets, members and counters, the cache getters and the image
 * bytes. A test can then name a channel and check every place its value should land.
 */
#include "DynamicsTestKit.h"

#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "ToolbarTestKit.h"
#include "formdelaycompress.h"
#include "programimage.h"
#include "topmolt.h"

#include <QHash>

#include <algorithm>
#include <iterator>

DynamicsSetup::DynamicsSetup(bool online)
{
    // The program image starts empty for each setup, so any byte a test reads back was written by
    // the code under test.
    zt_READ_DATA = {};
    topmolt->getDevice()->SetLanguage(0);
    peer = std::make_unique<PtyPeer>();
    // A failed connect only warns; the test then fails at its own frame checks.
    if (online && !connectLinkTo(peer->portName()))
        qWarning("the link did not come up");
    page = std::make_unique<Formdelaycompress>();
    page->resize(910, 630);
    if (!showActive(*page))
        qWarning("the page did not become active");
    // Drops the connect's frames so frames() starts with the test's own traffic.
    peer->processor().clearFrames();
}

DynamicsSetup::~DynamicsSetup()
{
    // The page is destroyed while the link is still up, and the link is closed before its peer is
    // destroyed.
    page.reset();
    disconnectLink();
    peer.reset();
    // Sets status entries 0 to 3 back to 0 so the next setup finds them cleared.
    for (uchar index : {0, 1, 2, 3})
        topmolt->getDevice()->Set_Status(index, 0);
}

void DynamicsSetup::tick(int n)
{
    // Calls the page's timer slot directly, so ticks happen only when a test asks for them.
    for (int i = 0; i < n; ++i)
        page->timeOut();
}

QList<QByteArray> DynamicsSetup::frames() const
{
    return framesOf(peer->processor());
}

QList<QByteArray> DynamicsSetup::settledFrames(int count)
{
    return framesBeforeMarker(peer->processor(), count);
}

QByteArray frameOf(int cmd, const char* payloadHex)
{
    // fromHex skips characters that are not hex digits, so payloads may be written with spaces
    // between bytes.
    return requestFrame(cmd, QByteArray::fromHex(payloadHex));
}

QByteArray frame(int cmd, std::initializer_list<int> payload)
{
    QByteArray bytes;
    // Each value keeps only its low byte: 180 gives 0xB4 and -1 gives 0xFF.
    for (int b : payload)
        bytes.append(char(b));
    return requestFrame(cmd, bytes);
}

// The switch bytes lie seven apart, from 0x7D5 for mic A to 0x814 for surround R, with the
// subwoofer and centre after main R in the image. Channel 6 has no entry, and the partners pair 0
// with 1, 2 with 3, 7 with 8 and 9 with 10.
const CompressorChannel kCompressorLayout[10] = {
    {0, "AMIC_switch", "comp_Slider_17", "comp_comboBox", "comp_Slider_7", "compSpinBox_10", 0x7D5, 1},
    {1, "BMIC_switch", "comp_Slider_18", "comp_comboBox_2", "comp_Slider_9", "compSpinBox_8", 0x7DC, 0},
    {2, "Lmus_switch", "comp_Slider_19", "comp_comboBox_3", "comp_Slider_11", "compSpinBox_12", 0x7E3, 3},
    {3, "Rmus_switch", "comp_Slider_20", "comp_comboBox_4", "comp_Slider_12", "compSpinBox_11", 0x7EA, 2},
    {4, "sub_switch", "comp_Slider_28", "comp_comboBox_17", "comp_Slider_26", "compSpinBox_25", 0x7FF, -1},
    {5, "cent_switch", "comp_Slider_27", "comp_comboBox_16", "comp_Slider_25", "compSpinBox_26", 0x806, -1},
    {7, "Lmain_switch", "comp_Slider_21", "comp_comboBox_5", "comp_Slider_13", "compSpinBox_14", 0x7F1, 8},
    {8, "Rmain_switch", "comp_Slider_22", "comp_comboBox_6", "comp_Slider_14", "compSpinBox_13", 0x7F8, 7},
    {9, "Lsurr_switch", "comp_Slider_23", "comp_comboBox_7", "comp_Slider_15", "compSpinBox_16", 0x80D, 10},
    {10, "Rsurr_switch", "comp_Slider_24", "comp_comboBox_15", "comp_Slider_16", "compSpinBox_15", 0x814, 9},
};

const CompressorChannel& compressorChannel(int ch)
{
    // Only the ten channels of the table may be passed; there is no channel 6.
    return *std::find_if(std::begin(kCompressorLayout), std::end(kCompressorLayout),
                         [ch](const CompressorChannel& c) { return c.ch == ch; });
}

// The image link byte of a channel's pair.
int pairLinkByte(int ch)
{
    // Channels 0 and 1 use the mic byte, 2 and 3 the music byte, 4 to 8 the main byte, and
    // anything above 8 the surround byte.
    return ch <= 1 ? zt::mic1_mic2_link
                   : ch <= 3 ? zt::music_L_music_R_link : ch <= 8 ? zt::main_L_mian_R_link : zt::sur_L_sur_R_link;
}

// A channel's member and counter of a family.
std::pair<uchar*, ChangeCounter*> compressorValue(Formdelaycompress& p, int ch, Family family)
{
    struct Values
    {
        uchar* sw;
        ChangeCounter* swCounter;
        uchar* threshold;
        ChangeCounter* thresholdCounter;
        uchar* ratio;
        ChangeCounter* ratioCounter;
    };
    // The table is rebuilt on each call from the given page's members; a channel missing from it
    // yields a default Values.
    const QHash<int, Values> values = {
        {0, {&p.AMICswitch, &p.kc_compAMIC_switch, &p.compMIC_threshold, &p.kc_compMIC_threshold, &p.compMIC_ratio,
             &p.kc_compMIC_ratio}},
        {1, {&p.BMICswitch, &p.kc_compBMIC_switch, &p.compMIC2_threshold, &p.kc_compMIC2_threshold, &p.compMIC2_ratio,
             &p.kc_compMIC2_ratio}},
        {2, {&p.Lmusswitch, &p.kc_compLmus_switch, &p.compMUS_threshold, &p.kc_compMUS_threshold, &p.compMUS_ratio,
             &p.kc_compMUS_ratio}},
        {3, {&p.Rmusswitch, &p.kc_compRmus_switch, &p.compMUS2_threshold, &p.kc_compMUS2_threshold, &p.compMUS2_ratio,
             &p.kc_compMUS2_ratio}},
        {4, {&p.subswitch, &p.kc_compsub_switch, &p.subthreshold, &p.kc_compsub_threshold, &p.subratio,
             &p.kc_compsub_ratio}},
        {5, {&p.centswitch, &p.kc_compcent_switch, &p.centthreshold, &p.kc_compcent_threshold, &p.centratio,
             &p.kc_compcent_ratio}},
        {7, {&p.Lmainswitch, &p.kc_compLmain_switch, &p.compMAIN_threshold, &p.kc_compMAIN_threshold,
             &p.compMAIN_ratio, &p.kc_compMAIN_ratio}},
        {8, {&p.Rmainswitch, &p.kc_compRmain_switch, &p.compMAIN2_threshold, &p.kc_compMAIN2_threshold,
             &p.compMAIN2_ratio, &p.kc_compMAIN2_ratio}},
        {9, {&p.Lsurrswitch, &p.kc_compLsurr_switch, &p.compSURR_threshold, &p.kc_compSURR_threshold,
             &p.compSURR_ratio, &p.kc_compSURR_ratio}},
        {10, {&p.Rsurrswitch, &p.kc_compRsurr_switch, &p.compSURR2_threshold, &p.kc_compSURR2_threshold,
              &p.compSURR2_ratio, &p.kc_compSURR2_ratio}},
    };
    const Values v = values.value(ch);
    // The family values match the offsets within the image block: switch 0, threshold 1, ratio 2.
    switch (family) {
    case Switch: return {v.sw, v.swCounter};
    case Threshold: return {v.threshold, v.thresholdCounter};
    case Ratio: return {v.ratio, v.ratioCounter};
    }
    return {};
}

// What the parameter cache holds of a channel's family.
int cached(int ch, Family family)
{
    switch (family) {
    // Threshold reads getOutLimitHold and ratio reads getOutLimitThr.
    case Switch: return topmolt->getDevice()->getOutLimitswitch(ch);
    case Threshold: return topmolt->getDevice()->getOutLimitHold(ch);
    case Ratio: return topmolt->getDevice()->getOutLimitThr(ch);
    }
    return -1;
}

// The dB a threshold byte stands for (the centre's scale starts at -20 dB).
double thresholdDb(int ch, int raw)
{
    // Half-dB steps up from the channel's floor: raw 48 gives 24 - 40 = -16 dB, and on the centre
    // raw 8 gives 4 - 20 = -16 dB.
    return raw / 2.0 - (ch == 5 ? 20 : 40);
}

// The widgets of a channel's family and the value each shows for a raw value.
QList<QPair<QString, double>> shownBy(int ch, Family family, int raw)
{
    const CompressorChannel& c = compressorChannel(ch);
    switch (family) {
    // The switch control shows the raw value as it is.
    case Switch: return {{c.switchControl, double(raw)}};
    case Threshold: return {{c.thresholdSlider, double(raw)}, {c.thresholdBox, thresholdDb(ch, raw)}};
    // The ratio combo shows the raw value as its index, alongside the slider.
    case Ratio: return {{c.ratioSlider, double(raw)}, {c.ratioCombo, double(raw)}};
    }
    return {};
}
