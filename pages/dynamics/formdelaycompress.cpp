/*
 * Drives the delay and compressor page: each parameter is a ParamRow in rows, tying a member byte
 * or word to its change counter, widgets, program-image bytes and a sender. The constructor
 * declares the rows, binds widgets and link boxes, and resets every member through Initdata;
 * refresh emits notifyRefresh, whose slot onRefresh loads the program image (loadProgram), the
 * device cache (YinChanOrefresh) or the view of one channel (SetModech). Edits reach the members
 * and the device cache at once, and a linked pair copies them onto the partner. timeOut, the tick,
 * sends what changed in a fixed order and ends early after a linked change or a link procedure;
 * COMmodel says whether the single compressor curve or the multi-point curve is in use.
 */
#include "formdelaycompress.h"

#include "DataConf.h"
#include "IDEVICE.h"
#include "formprog.h"
#include "inifilevalue.h"
#include "linkprocedure.h"
#include "logcategories.h"
#include "pagepointers.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "userprompt.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QTableWidgetItem>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

namespace {

// Channels 0 to 10; kImageSlot, lockBitOf and the curve helpers all take the channel number as it
// stands.
constexpr int kCurveChannelCount = 11;
// Image slot of each channel's compressor block and curve; -1 for echo (6).
constexpr int kImageSlot[kCurveChannelCount] = {0, 1, 2, 3, 6, 7, -1, 4, 5, 8, 9};
// The on value of a delay switch member: the switch rows show it as checked, and loadProgram sets
// it wherever the image's delay word carries kDelaySwitchBit.
constexpr uchar kDelayOn = 0x80;
// Ids handed to sent() for the two phase rows and for the four link rows.
constexpr uchar kPhaseId = 7;
constexpr uchar kLinkId = 0x25;

// Three (x, y) control points in point6's order; showControlPoints shows each byte doubled, so the
// first point shows as 90 and 228.
const uchar kDefaultPoints[6] = {45, 114, 105, 54, 156, 3};
// Every curve point byte; getOutputdBu gives 180 / 2 - 90 plus the input level, so each point's
// output equals its input.
constexpr uchar kDefaultCurveByte = 180;

// The unity curve with its three points on the 1:1 line; bytes 33 to 39 are never read.
void resetToDefault(MultiPointCurve& curve)
{
    std::fill_n(curve.pointvol.begin(), zt::kCurvePointCount, kDefaultCurveByte);
    std::copy(std::begin(kDefaultPoints), std::end(kDefaultPoints), curve.point6.begin());
}

// Red background for the selected row; set at construction and again on each user click in the
// table.
const QString kSelectedRowSheet = QStringLiteral("QTableWidget::item:selected { background-color: rgb(255, 0, 0) }");

// Curve-widget ratio index of each ratio list position: the 2:1 to 128:1 lists and the
// centre's 1:1 to 16:1 list on the widget's 23-step scale (6, 10, 12 and 14 to 1 at the
// nearest step).
constexpr int kSevenRatios[] = {4, 8, 12, 16, 20, 21, 22};
// The centre's list has nine positions, every other list seven; ratioListOf picks between them, so
// mic position 2 maps to widget index 12 and centre position 3 to index 10.
constexpr int kCentreRatios[] = {0, 4, 8, 10, 12, 13, 14, 15, 16};

// Gives -1 for a channel outside 0..10 as well as for the echo; curveOf tests for it before
// indexing curves.
int imageSlot(int ch)
{
    return ch >= 0 && ch < kCurveChannelCount ? kImageSlot[ch] : -1;
}

// Compressor blocks follow one another from mic1_compress_switch in slot order, kCompressBlockSize
// apart: channel 7 (slot 4) finds a field at mic1_compress_switch + 4 * kCompressBlockSize +
// field.
int compressorByte(int ch, int field)
{
    return zt::mic1_compress_switch + zt::kCompressBlockSize * imageSlot(ch) + field;
}

// Each slot's curve starts kCurvePointCount bytes after the previous slot's.
int curveBytes(int slot)
{
    return zt::mic1_compress_thres_point + zt::kCurvePointCount * slot;
}

// The control points lie in two runs: slots 0 and 1 (channels 0 and 1) from Mic1points, slots from
// 2 on from Muslpoints, kControlPointCount bytes each.
int controlPointBytes(int slot)
{
    return slot < 2 ? zt::Mic1points + zt::kControlPointCount * slot
                    : zt::Muslpoints + zt::kControlPointCount * (slot - 2);
}

// Threshold lock bit of a channel's group: (group, mask), group 0 for none.
struct LockBit
{
    int group; // 1 front_locka, 2 front_lockb, 3 front_lockc
    uchar mask;
};

// Each pair shares one bit (mics, music, main, surround); the subwoofer (4) and centre (5) sit in
// group 2 under masks of their own; the echo and anything else have none.
LockBit lockBitOf(int ch)
{
    switch (ch) {
    case 0: case 1: return {1, 0x02};
    case 2: case 3: return {2, 0x02};
    case 4: return {2, 0x20};
    case 5: return {2, 0x80};
    case 7: case 8: return {3, 0x01};
    case 9: case 10: return {1, 0x80};
    default: return {0, 0};
    }
}

// Locked only while bit 0 of front_status is set and the group's byte has the mask; group 0 reads
// the zero at index 0, so a channel without a bit never counts as locked.
bool groupLocked(const ZTSTATES& status, LockBit bit)
{
    const uchar bytes[] = {0, status.front_locka, status.front_lockb, status.front_lockc};
    return (status.front_status & 0x01) && (bytes[bit.group] & bit.mask);
}

// The input level in dBu of each of the 33 curve points.
float inputLevel(int index)
{
    // Points 0 to 31 step 3 dB up from -81, so point 31 is 12 dBu; the last point is 14.5 dBu, not
    // 15.
    return index == 32 ? 14.5f : float(-81 + 3 * index);
}

} // namespace

// Order matters to loaddata: the four pairs first, each pair's lower channel before its partner,
// then centre and subwoofer; kPairedCompressors counts the first eight entries.
const std::array<Formdelaycompress::Compressor, 10> Formdelaycompress::kCompressors = {{
    {0, MicASwitch, MicARatio, MicAThreshold},
    {1, MicBSwitch, MicBRatio, MicBThreshold},
    {2, MusLSwitch, MusLRatio, MusLThreshold},
    {3, MusRSwitch, MusRRatio, MusRThreshold},
    {7, MainLSwitch, MainLRatio, MainLThreshold},
    {8, MainRSwitch, MainRRatio, MainRThreshold},
    {9, SurLSwitch, SurLRatio, SurLThreshold},
    {10, SurRSwitch, SurRRatio, SurRThreshold},
    {5, CentSwitch, CentRatio, CentThreshold},
    {4, SubSwitch, SubRatio, SubThreshold},
}};

// The eight delayed channels (no mics, no echo); bindEditedRows picks its link sources by index
// into this array (0 and 1 music, 2 and 3 main, 6 and 7 surround), so the order is part of that
// table.
const std::array<Formdelaycompress::Delay, 8> Formdelaycompress::kDelays = {{
    {2, DelayA, SwitchA, zt::music_L_delay},
    {3, DelayB, SwitchB, zt::music_R_delay},
    {7, DelayL, SwitchL, zt::main_delay},
    {8, DelayR, SwitchR, zt::main_delay_R},
    {4, DelayS, SwitchS, zt::sub_delay},
    {5, DelayC, SwitchC, zt::cent_delay},
    {9, DelaySU, SwitchSU, zt::sur_L_delay},
    {10, DelaySUR, SwitchSUR, zt::sur_R_delay},
}};

Formdelaycompress::Formdelaycompress(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    // Shown full until rereadAfterLink drives it from 5 to 100 during a link re-read.
    progress.setMinimum(0);
    progress.setMaximum(100);
    progress.setValue(100);

    // Registers the page for the device's display refreshes; the destructor removes it again.
    topmolt->getDevice()->registerDispWidget(this);
    // refresh only emits notifyRefresh; this connection is what runs onRefresh.
    connect(this, &Formdelaycompress::notifyRefresh, this, &Formdelaycompress::onRefresh);
    connect(this, &Formdelaycompress::notifyTimeOut, this, &Formdelaycompress::onTimeOut);

    // The order is needed: bindEditedRows binds the rows declareRows made, and Initdata writes
    // members and loads widgets through those rows.
    declareRows();
    bindEditedRows();
    bindMultiPointControls();
    declareCaptions();
    Initdata();

    Compwidget->setMax(0.0f);
    Compwidget->setMin(-40.0f);
    Compwidget->setFlag(1);

    // Both views start as the single curve: the multi-point panel and every lock overlay hidden.
    widget_duozhedian->hide();
    for (QWidget* overlay : {widget_LOCKMI, widget_LOCKCENT, widget_LOCKMAIN, widget_LOCKMUS, widget_LOCKSUB,
                             widget_LOCKSURR, AMwidgetlock, BMwidgetlock, CENTwidgetlock, SRwidgetlock,
                             SUwidgetlock})
        overlay->hide();
    // The single curve's overlay covers its graph; the multi-point overlay covers the editor, the
    // six point boxes and the reset button.
    overlays.lockControls(HTR_com, {Compwidget});
    overlays.lockControls(HTR_com2, {Compwidget_3, PX, PY, PX_2, PY_2, PX_3, PY_3, pushButton});
    overlays.setShown(HTR_com, false);
    overlays.setShown(HTR_com2, false);

    tableWidgetcom->selectRow(0);
    tableWidgetcom->setStyleSheet(kSelectedRowSheet);
}

Formdelaycompress::~Formdelaycompress()
{
    topmolt->getDevice()->removeDispWidget(this);
}

void Formdelaycompress::declareRows()
{
    std::vector<ParamRow> list(RowCount);
    IDEVICE* device = topmolt->getDevice();

    // Both model rows keep COMmodel but count on counters of their own; switchView raises the
    // counter of the model chosen, and the tick sends both rows.
    for (auto [row, counter] : {std::pair{ModelTo0, &KC_COMmodel0}, std::pair{ModelTo1, &KC_COMmodel1}}) {
        list[row] = valueRow("COMmodel", &COMmodel, counter);
        list[row].sendStep = [this, device] { device->Send_CMD_COMMODEL(COMmodel); };
    }

    declareDelayRows(list);

    struct Timing
    {
        Row row;
        const char* name;
        WordValue* value;
        ChangeCounter* counter;
        QSlider* slider;
        QSpinBox* box;
        int image;
        bool (IDEVICE::*send)(int, int);
    };
    // Release and attack are the subwoofer's word values: stored into their image words on send
    // and sent for channel 4.
    for (const Timing& t : {Timing{Release, "sub_release", &sub_release, &kc_sub_release, subSlider_22, spinBox_sub10,
                                   zt::sub_compress_decay, &IDEVICE::Send_CMD_COMP_RELEASE},
                            Timing{Attack, "sub_attack", &sub_attack, &kc_sub_attack, subSlider_21, spinBox_sub9,
                                   zt::sub_compress_attack, &IDEVICE::Send_CMD_COMP_ATT}}) {
        ParamRow& row = list[t.row] =
            storedOnSend(shownBy(wordRow(t.name, t.value, t.counter), t.slider, t.box), t.image);
        // Copied out of t, which refers into the loop's temporary list, so the lambda keeps
        // nothing that dies with the loop.
        WordValue* value = t.value;
        auto send = t.send;
        row.sendStep = [device, value, send] { (device->*send)(4, value->value()); };
    }

    struct Link
    {
        Row row;
        const char* name;
        uchar* flag;
        ChangeCounter* counter;
        Wire wire;
        int image;
    };
    // The link rows read their flag back from the image byte and go out on their wire with
    // kLinkId; serveLinks sends them, one procedure each.
    for (const Link& l : {Link{LinkMusic, "muslink", &muslink, &mus_onlink, Wire::MusicPara, zt::music_L_music_R_link},
                          Link{LinkMain, "mainlink", &mainlink, &main_onlink, Wire::MainPara, zt::main_L_mian_R_link},
                          Link{LinkSurround, "surrlink", &surrlink, &surr_onlink, Wire::SurroundPara,
                               zt::sur_L_sur_R_link},
                          Link{LinkMic, "miclink", &miclink, &mic_onlink, Wire::MicPara, zt::mic1_mic2_link}}) {
        list[l.row] = readFrom(sent(valueRow(l.name, l.flag, l.counter), l.wire, kLinkId), l.image);
    }

    declareCompressorRows(list);

    struct Phase
    {
        Row row;
        const char* name;
        uchar* value;
        ChangeCounter* counter;
        QPushButton* button;
        Wire wire;
        int singByte;
        int danceByte;
    };
    // A phase row has two image bytes, one for the sing program and one for the dance program; the
    // tick sends it with the copy phaseCopy() names.
    for (const Phase& p : {Phase{PhaseSub, "phase_sub", &phase_sub, &kc_phase_sub, Subphase, Wire::SubPara,
                                 zt::sub_phase, zt::r_sub_phase},
                           Phase{PhaseCent, "phase_cent", &phase_cent, &kc_phase_cent, Centerphase, Wire::CentrePara,
                                 zt::cent_phase, zt::cent_phase_r}})
        list[p.row] = storedOnSend(sent(shownBy(valueRow(p.name, p.value, p.counter), p.button), p.wire, kPhaseId),
                                   p.singByte, p.danceByte);

    rows.setRows(std::move(list));
}

void Formdelaycompress::declareDelayRows(std::vector<ParamRow>& list)
{
    struct Widgets
    {
        Row delay;
        const char* name;
        WordValue* value;
        uchar* sw;
        ChangeCounter* counter;
        QPushButton* button;
        QSlider* slider;
        QDoubleSpinBox* box;
    };
    // Each entry's row is in kDelays, so the search below always finds one.
    const Widgets widgets[] = {
        {DelayA, "Adelay", &Adelay, &flagvalue2, &kc_Adelay, AMBut_switch, MusdelaySlider_A, delaySpinBox},
        {DelayB, "Bdelay", &Bdelay, &flagvalue3, &kc_Bdelay, BMBut_switch, MusdelaySlider_B, delaySpinBox_2},
        {DelayL, "Ldelay", &Ldelay, &flagvalue7, &kc_Ldelay, LMIBut_switch, MaindelaySlider_L, delaySpinBox_4},
        {DelayR, "Rdelay", &Rdelay, &flagvalue8, &kc_Rdelay, RMIBut_switch, MaindelaySlider_R, delaySpinBox_3},
        {DelayS, "Sdelay", &Sdelay, &flagvalue4, &kc_Sdelay, SBut_switch, SubdelaySlider, delaySpinBox_9},
        {DelayC, "Cdelay", &Cdelay, &flagvalue5, &kc_Cdelay, CBut_switch, CentdelaySlider, delaySpinBox_7},
        {DelaySU, "SUdelay", &SUdelay, &flagvalue9, &kc_SUdelay, LSURBut_switch, SurrdelaySlider_L, delaySpinBox_6},
        {DelaySUR, "SURdelay", &SURdelay, &flagvalue10, &kc_SURdelay, RSURBut_switch, SurrdelaySlider_R,
         delaySpinBox_5},
    };
    IDEVICE* device = topmolt->getDevice();
    for (std::size_t i = 0; i < std::size(widgets); ++i) {
        const Widgets& w = widgets[i];
        const Delay& d = *std::find_if(kDelays.begin(), kDelays.end(), [&](const Delay& x) { return x.delay == w.delay; });
        ParamRow& delay = list[d.delay] =
            shownBy(wordRow(w.name, w.value, w.counter), w.slider, w.box, codecs::roundedTenthMs);
        const int ch = d.ch;
        // The sender reads the delay and its switch from the device cache.
        delay.sendStep = [device, ch] { device->Send_CMD_SET_DELAY_PARA(ch); };

        // The switch row shares the delay's name and counter; its button shows it checked at
        // kDelayOn.
        ParamRow& sw = list[d.sw] = shownBy(valueRow(w.name, w.sw, w.counter), w.button, kDelayOn);

        // d refers into the static kDelays, so the captured reference outlives this loop.
        delay.afterEdit = [this, &d] { delayEdited(d); };
        sw.afterEdit = [this, &d] { delaySwitchClicked(d); };
    }
}

void Formdelaycompress::bindEditedRows()
{
    rows.bind(this);

    struct CompressorLink
    {
        QCheckBox* box;
        QCheckBox* partnerBox;
        uchar* flag;
        ChangeCounter* counter;
        int image;
    };
    // Each box of a pair has its own entry naming the other box, so a click on either side ticks
    // both and sets their shared flag and image byte.
    for (const CompressorLink& link :
         {CompressorLink{comp_mic_A, comp_mic_B, &miclink, &mic_onlink, zt::mic1_mic2_link},
          CompressorLink{comp_mic_B, comp_mic_A, &miclink, &mic_onlink, zt::mic1_mic2_link},
          CompressorLink{comp_mus_L, comp_mus_R, &muslink, &mus_onlink, zt::music_L_music_R_link},
          CompressorLink{comp_mus_R, comp_mus_L, &muslink, &mus_onlink, zt::music_L_music_R_link},
          CompressorLink{comp_main_L, comp_main_R, &mainlink, &main_onlink, zt::main_L_mian_R_link},
          CompressorLink{comp_main_R, comp_main_L, &mainlink, &main_onlink, zt::main_L_mian_R_link},
          CompressorLink{comp_surr_L, comp_surr_R, &surrlink, &surr_onlink, zt::sur_L_sur_R_link},
          CompressorLink{comp_surr_R, comp_surr_L, &surrlink, &surr_onlink, zt::sur_L_sur_R_link}}) {
        connect(link.box, &QCheckBox::clicked, this, [this, link](bool checked) {
            compressorLinkClicked(link.partnerBox, link.flag, link.counter, link.image, checked);
        });
    }

    struct DelayLink
    {
        QCheckBox* box;
        QCheckBox* partnerBox;
        int source;
    };
    // Sources are kDelays indexes, not channels: 0 and 1 are channels 2 and 3, 2 and 3 are 7 and
    // 8, 6 and 7 are 9 and 10.
    for (const DelayLink& link : {DelayLink{delay_mus_A, delay_mus_B, 0}, DelayLink{delay_mus_B, delay_mus_A, 1},
                                  DelayLink{delay_main_L, delay_main_R, 2}, DelayLink{delay_main_R, delay_main_L, 3},
                                  DelayLink{delay_surr_L, delay_surr_R, 6}, DelayLink{delay_surr_R, delay_surr_L, 7}}) {
        const Delay& source = kDelays[std::size_t(link.source)];
        // Never null here: every source listed is in one of delayPartner's pairs.
        const Delay& target = *delayPartner(source);
        QCheckBox* partnerBox = link.partnerBox;
        connect(link.box, &QCheckBox::clicked, this, [this, &source, &target, partnerBox](bool checked) {
            delayLinkClicked(source, target, partnerBox, checked);
        });
    }
}

void Formdelaycompress::bindMultiPointControls()
{
    connect(ButDuozd, &QPushButton::clicked, this, [this](bool checked) { switchView(checked); });
    connect(ButClose, &QPushButton::clicked, this, [this] { closeMultiPointView(); });
    connect(pushButton, &QPushButton::clicked, this, [this] { resetCurve(); });
    connect(comboBox_curch, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int position) {
        if (isUserEdit(comboBox_curch))
            selectCurveChannel(position);
    });
    connect(tableWidgetcom, &QTableWidget::clicked, this, [this] {
        if (!isUserEdit(tableWidgetcom))
            return;
        setSheet(tableWidgetcom, kSelectedRowSheet);
        selectCurveChannel(tableWidgetcom->currentRow());
    });
    connect(Slider_expanddb, &QSlider::valueChanged, this, [this](int dB) {
        if (isUserEdit(Slider_expanddb))
            expanderEdited(dB);
    });

    struct ControlPointBox
    {
        QSpinBox* box;
        int handle;
        bool vertical;
    };
    // Handles 0 to 2 are the three control points; each has one box for x and one for y.
    for (const ControlPointBox& c : {ControlPointBox{PX, 0, false}, ControlPointBox{PY, 0, true},
                                     ControlPointBox{PX_2, 1, false}, ControlPointBox{PY_2, 1, true},
                                     ControlPointBox{PX_3, 2, false}, ControlPointBox{PY_3, 2, true}}) {
        connect(c.box, qOverload<int>(&QSpinBox::valueChanged), this, [this, c](int value) {
            if (isUserEdit(c.box))
                controlPointEdited(c.handle, c.vertical, value);
        });
    }
}

// The widgets of the single-curve view; loaddata also shows them when the device's channel is 4.
std::array<QWidget*, 4> Formdelaycompress::singleCurveWidgets() const
{
    return {label_8, label_9, comp_widget_comp, widget_Ratio_Threshold};
}

// The single compressor curve with its labels, or the multi-point panel in its place.
void Formdelaycompress::showSingleCurveView(bool shown)
{
    for (QWidget* widget : singleCurveWidgets())
        widget->setVisible(shown);
    widget_duozhedian->setVisible(!shown);
}

void Formdelaycompress::switchView(bool multiPoint)
{
    // The panel takes the same place in both directions.
    widget_duozhedian->setGeometry(0, 255, 1010, 555);
    showSingleCurveView(!multiPoint);
    ButDuozd->setText(multiPoint ? QStringLiteral("切换到单折线") : QStringLiteral("切换到多折线"));
    ButDuozd->setStyleSheet(multiPoint ? QStringLiteral("background-color: rgb(255, 170, 0);\ncolor: rgb(0, 0,0);")
                                       : QStringLiteral("background-color: rgb(200, 200, 200);\ncolor: rgb(0, 0,0);"));
    label_26->setVisible(!multiPoint);
    // 1 is the multi-point model; the raised counter marks that model's row for the tick to send.
    COMmodel = multiPoint ? 1 : 0;
    (multiPoint ? KC_COMmodel1 : KC_COMmodel0).raise();
}

// Back to the single curve; the view button keeps its state and text.
void Formdelaycompress::closeMultiPointView()
{
    widget_duozhedian->setGeometry(0, 255, 1010, 555);
    KC_COMmodel0.raise();
    COMmodel = 0;
    showSingleCurveView(true);
}

// Both selectors list the channels without the echo (6).
void Formdelaycompress::selectCurveChannel(int position)
{
    // Positions 0 to 5 are channels 0 to 5; from 6 on the echo is skipped, so position 6 is
    // channel 7 and position 9 channel 10.
    curch = position <= 5 ? position : position + 1;
    OnrefshChComDuo(curch);
}

// The editor keeps the point inside its area and marks the curve; the tick sends it.
void Formdelaycompress::controlPointEdited(int handle, bool vertical, int value)
{
    QPoint point = Compwidget_3->getpointValue(handle);
    (vertical ? point.ry() : point.rx()) = value;
    Compwidget_3->setpointValue(uchar(handle), &point);
}

// The shown channel back to the unity curve, sent at once.
void Formdelaycompress::resetCurve()
{
    // Null for the echo; nothing is reset or sent then.
    MultiPointCurve* curve = curveOf(curch);
    if (!curve)
        return;
    resetToDefault(*curve);
    OnrefshChComDuo(curch);
    sendCurve(curch);
}

void Formdelaycompress::sendCurve(int ch)
{
    const MultiPointCurve* curve = curveOf(ch);
    if (!curve)
        return;
    CompCurve bytes;
    // Copies as many leading pointvol bytes as CompCurve holds; the control points go out whole.
    std::copy_n(curve->pointvol.begin(), bytes.size(), bytes.begin());
    topmolt->getDevice()->Send_DUOCMD_SET_DATA(ch, bytes, curve->point6);
}

void Formdelaycompress::expanderEdited(int dB)
{
    // The editor takes three times the dB, kept to its low byte: -10 dB gives -30, handed over as
    // 226.
    Compwidget_3->setexpanddb((3 * dB) & 0xFF);
    label_db->setText(QString::number(dB) + QStringLiteral("dBu"));
    storeExpanderMaximum(dB);
}

// Only a settings file the user put in the working folder takes the value; none is created,
// and nothing reads it back. A failed write leaves the old file as it was; a lost value is
// not worth a message per slider step.
void Formdelaycompress::storeExpanderMaximum(int dB)
{
    const QString path = QDir::currentPath() + QStringLiteral("/VyConfig.ini");
    if (!QFileInfo::exists(path))
        return;
    const QString reason = setIniFileValue(path, QStringLiteral("ExMax/"), dB);
    if (!reason.isEmpty())
        qCWarning(lcPages) << "VyConfig.ini: the expander maximum was not written to" << path << reason;
}

// Only the music, main and surround pairs have partners; the subwoofer and centre get null. The
// search always finds the other channel, as each pair's channels are in kDelays.
const Formdelaycompress::Delay* Formdelaycompress::delayPartner(const Delay& d)
{
    static constexpr std::pair<int, int> kPairs[] = {{2, 3}, {7, 8}, {9, 10}};
    for (const auto& [first, second] : kPairs) {
        if (d.ch != first && d.ch != second)
            continue;
        const int other = d.ch == first ? second : first;
        return &*std::find_if(kDelays.begin(), kDelays.end(), [other](const Delay& x) { return x.ch == other; });
    }
    return nullptr;
}

// Null outside the three delay pairs; delayEdited and delaySwitchClicked test delayPartner first,
// and delayLinkClicked only runs for paired sources.
uchar* Formdelaycompress::delayLinkFlag(int ch)
{
    switch (ch) {
    case 2: case 3: return &musdellink;
    case 7: case 8: return &maindellink;
    case 9: case 10: return &surrdellink;
    default: return nullptr;
    }
}

// A delay edit goes into the cache; a linked pair takes it on both channels (the first channel
// first) and shows it on the partner's widgets, whose member keeps its old value.
void Formdelaycompress::delayEdited(const Delay& d)
{
    IDEVICE* device = topmolt->getDevice();
    // The row already holds the edit; rawOf gives it as one delay value.
    const int delay = RowEngine::rawOf(rows[d.delay]);
    const Delay* partner = delayPartner(d);
    if (!partner || *delayLinkFlag(d.ch) == 0) {
        device->setOutDelay(d.ch, delay);
        return;
    }
    device->setOutDelay(std::min(d.ch, partner->ch), delay);
    device->setOutDelay(std::max(d.ch, partner->ch), delay);
    ParamRow& other = rows[partner->delay];
    other.slider->setValue(delay);
    static_cast<QDoubleSpinBox*>(other.box)->setValue(other.codec.shown(delay));
    // Raised as for an edit of the partner's own row.
    other.counter->raise();
}

void Formdelaycompress::delaySwitchClicked(const Delay& d)
{
    IDEVICE* device = topmolt->getDevice();
    // The member already holds the clicked state, 0 or kDelayOn.
    const uchar sw = *rows[d.sw].member;
    const Delay* partner = delayPartner(d);
    if (!partner || *delayLinkFlag(d.ch) == 0) {
        device->setDelaySwitch(d.ch, sw);
        return;
    }
    ParamRow& other = rows[partner->sw];
    // Unlike a delay edit, the partner's switch member takes the value too.
    other.button->setChecked(sw != 0);
    *other.member = sw;
    device->setDelaySwitch(std::min(d.ch, partner->ch), sw);
    device->setDelaySwitch(std::max(d.ch, partner->ch), sw);
    other.counter->raise();
}

// Linking copies the clicked side's delay and switch onto its partner; unlinking only clears
// the flag, both channels keep their values.
void Formdelaycompress::delayLinkClicked(const Delay& source, const Delay& target, QCheckBox* partnerBox, bool checked)
{
    // Ticks the other side's box so both boxes of the pair agree.
    partnerBox->setChecked(checked);
    *delayLinkFlag(source.ch) = checked ? 1 : 0;
    if (!checked)
        return;
    IDEVICE* device = topmolt->getDevice();
    // The source's switch and delay come from the device cache, not from the members.
    const uchar sw = device->getDelaySwitch(source.ch);
    *rows[source.sw].member = sw;
    *rows[target.sw].member = sw;
    rows.load(rows[target.sw]);
    device->setDelaySwitch(target.ch, sw);

    const int delay = device->getOutDelay(source.ch);
    // Both rows' members take the delay as low and high bytes: 1234 is stored as 0xD2 and 0x04.
    for (const Delay* d : {&source, &target}) {
        ParamRow& row = rows[d->delay];
        *row.member = uchar(delay & 0xFF);
        *row.memberHigh = uchar((delay >> 8) & 0xFF);
    }
    // Only the target's cache entry needs setting; the source's already holds this delay.
    device->setOutDelay(target.ch, delay);
    rows.load(rows[target.delay]);
    rows[target.delay].counter->raise();
}

void Formdelaycompress::declareCompressorRows(std::vector<ParamRow>& list)
{
    struct Widgets
    {
        int ch;
        uchar* sw;
        ChangeCounter* swCounter;
        QWidget* swControl;
        uchar* ratio;
        ChangeCounter* ratioCounter;
        QSlider* ratioSlider;
        QComboBox* ratioCombo;
        uchar* threshold;
        ChangeCounter* thresholdCounter;
        QSlider* thresholdSlider;
        QDoubleSpinBox* thresholdBox;
    };
    const Widgets widgets[] = {
        {0, &AMICswitch, &kc_compAMIC_switch, AMIC_switch, &compMIC_ratio, &kc_compMIC_ratio, comp_Slider_17,
         comp_comboBox, &compMIC_threshold, &kc_compMIC_threshold, comp_Slider_7, compSpinBox_10},
        {1, &BMICswitch, &kc_compBMIC_switch, BMIC_switch, &compMIC2_ratio, &kc_compMIC2_ratio, comp_Slider_18,
         comp_comboBox_2, &compMIC2_threshold, &kc_compMIC2_threshold, comp_Slider_9, compSpinBox_8},
        {2, &Lmusswitch, &kc_compLmus_switch, Lmus_switch, &compMUS_ratio, &kc_compMUS_ratio, comp_Slider_19,
         comp_comboBox_3, &compMUS_threshold, &kc_compMUS_threshold, comp_Slider_11, compSpinBox_12},
        {3, &Rmusswitch, &kc_compRmus_switch, Rmus_switch, &compMUS2_ratio, &kc_compMUS2_ratio, comp_Slider_20,
         comp_comboBox_4, &compMUS2_threshold, &kc_compMUS2_threshold, comp_Slider_12, compSpinBox_11},
        {7, &Lmainswitch, &kc_compLmain_switch, Lmain_switch, &compMAIN_ratio, &kc_compMAIN_ratio, comp_Slider_21,
         comp_comboBox_5, &compMAIN_threshold, &kc_compMAIN_threshold, comp_Slider_13, compSpinBox_14},
        {8, &Rmainswitch, &kc_compRmain_switch, Rmain_switch, &compMAIN2_ratio, &kc_compMAIN2_ratio, comp_Slider_22,
         comp_comboBox_6, &compMAIN2_threshold, &kc_compMAIN2_threshold, comp_Slider_14, compSpinBox_13},
        {9, &Lsurrswitch, &kc_compLsurr_switch, Lsurr_switch, &compSURR_ratio, &kc_compSURR_ratio, comp_Slider_23,
         comp_comboBox_7, &compSURR_threshold, &kc_compSURR_threshold, comp_Slider_15, compSpinBox_16},
        {10, &Rsurrswitch, &kc_compRsurr_switch, Rsurr_switch, &compSURR2_ratio, &kc_compSURR2_ratio, comp_Slider_24,
         comp_comboBox_15, &compSURR2_threshold, &kc_compSURR2_threshold, comp_Slider_16, compSpinBox_15},
        {5, &centswitch, &kc_compcent_switch, cent_switch, &centratio, &kc_compcent_ratio, comp_Slider_27,
         comp_comboBox_16, &centthreshold, &kc_compcent_threshold, comp_Slider_25, compSpinBox_26},
        {4, &subswitch, &kc_compsub_switch, sub_switch, &subratio, &kc_compsub_ratio, comp_Slider_28,
         comp_comboBox_17, &subthreshold, &kc_compsub_threshold, comp_Slider_26, compSpinBox_25},
    };
    IDEVICE* device = topmolt->getDevice();
    for (const Widgets& w : widgets) {
        const int ch = w.ch;
        // Never null: every channel listed below has its entry in kCompressors.
        const Compressor& c = *compressorOf(ch);

        const ParamRow switchRow =
            storedAt(valueRow("switch", w.sw, w.swCounter), compressorByte(ch, zt::kCompressSwitch));
        // The switch control is a button or a combo box; the cast picks the matching shownBy.
        auto* swButton = qobject_cast<QPushButton*>(w.swControl);
        ParamRow& sw = list[c.sw] =
            swButton ? shownBy(switchRow, swButton) : shownBy(switchRow, qobject_cast<QComboBox*>(w.swControl));
        uchar* swValue = w.sw;
        sw.sendStep = [device, ch, swValue] { device->Send_CMD_COMP_SW(ch, *swValue); };

        // The ratio is shown by a combo box and a slider at once, both holding the list position.
        ParamRow& ratio = list[c.ratio] =
            storedAt(shownBy(shownBy(valueRow("ratio", w.ratio, w.ratioCounter), w.ratioCombo), w.ratioSlider),
                     compressorByte(ch, zt::kCompressRatio));
        uchar* ratioValue = w.ratio;
        ratio.sendStep = [device, ch, ratioValue] { device->Send_CMD_COMP_RATIO(ch, *ratioValue); };

        ParamRow& threshold = list[c.threshold] =
            storedAt(shownBy(valueRow("threshold", w.threshold, w.thresholdCounter), w.thresholdSlider, w.thresholdBox,
                             ch == 5 ? codecs::threshold20 : codecs::threshold40),
                     compressorByte(ch, zt::kCompressThreshold));
        uchar* thresholdValue = w.threshold;
        threshold.sendStep = [device, ch, thresholdValue] { device->Send_CMD_COMP_THRES(ch, *thresholdValue); };
        // A step of the mic and music boxes shows the stored half-dB step again (a typed entry
        // always does).
        threshold.resnap = ch <= 3;

        // Each hook names its field and cache setter, so compressorEdited copies the edit onto the
        // partner's same field.
        sw.afterEdit = [this, &c] { compressorEdited(c, &Compressor::sw, &IDEVICE::setlimitswitch); };
        ratio.afterEdit = [this, &c] { compressorEdited(c, &Compressor::ratio, &IDEVICE::setOutLimitThr); };
        threshold.afterEdit = [this, &c] { compressorEdited(c, &Compressor::threshold, &IDEVICE::setOutLimitHold); };
    }
}

// Reads the link byte of the program image zt_READ_DATA, not the link members; -1 for an unlinked
// pair and for a channel without a pair (4, 5, 6).
int Formdelaycompress::linkedChannel(int ch)
{
    struct Pair
    {
        int first, second, linkByte;
    };
    static constexpr Pair kPairs[] = {{0, 1, zt::mic1_mic2_link},
                                      {2, 3, zt::music_L_music_R_link},
                                      {7, 8, zt::main_L_mian_R_link},
                                      {9, 10, zt::sur_L_sur_R_link}};
    for (const Pair& pair : kPairs) {
        if (ch != pair.first && ch != pair.second)
            continue;
        if (zt_READ_DATA.data[pair.linkByte] == 0)
            return -1;
        return ch == pair.first ? pair.second : pair.first;
    }
    return -1;
}

// Null for the echo and any channel not listed, including the -1 linkedChannel gives.
const Formdelaycompress::Compressor* Formdelaycompress::compressorOf(int ch)
{
    const auto found =
        std::find_if(kCompressors.begin(), kCompressors.end(), [ch](const Compressor& c) { return c.ch == ch; });
    return found == kCompressors.end() ? nullptr : &*found;
}

// Null unless the channel's pair is linked in the program image.
const Formdelaycompress::Compressor* Formdelaycompress::linkedCompressor(const Compressor& c)
{
    return compressorOf(linkedChannel(c.ch));
}

// Signals blocked: a partner widget may hold the focus while a button of the pair is clicked,
// and its slot would take the value as its own edit.
void Formdelaycompress::showRaw(ParamRow& row, int raw)
{
    if (row.slider) {
        const QSignalBlocker blocker(row.slider);
        row.slider->setValue(raw);
    }
    if (row.combo) {
        const QSignalBlocker blocker(row.combo);
        row.combo->setCurrentIndex(raw);
    }
    // Left unblocked: setChecked emits toggled but not clicked.
    if (row.button)
        row.button->setChecked(raw != 0);
    // Only a double spin box takes the shown value; a box of another kind keeps its own.
    if (auto* box = qobject_cast<QDoubleSpinBox*>(row.box)) {
        const QSignalBlocker blocker(box);
        box->setValue(row.codec.shown(raw));
    }
}

// The compressor quirk after the kit stored the edit, the edited channel's image byte and its
// counter: the cache (the first channel of a linked pair first), the partner's image byte and
// widgets, and the graph showing the edited channel as stored.
void Formdelaycompress::compressorEdited(const Compressor& c, Row Compressor::*family,
                                         void (IDEVICE::*setCache)(int, uchar))
{
    IDEVICE* device = topmolt->getDevice();
    const uchar v = uchar(RowEngine::rawOf(rows[c.*family]));
    // The single curve and its overlay follow the channel last edited.
    curlimit = c.ch;
    if (c.ch == 4 && family == &Compressor::sw)
        qCDebug(lcPages) << "subSwitch: " << v;
    if (const Compressor* partner = linkedCompressor(c)) {
        ParamRow& other = rows[partner->*family];
        // The partner's widgets show the value without taking it as the partner's own edit.
        showRaw(other, v);
        (device->*setCache)(std::min(c.ch, partner->ch), v);
        (device->*setCache)(std::max(c.ch, partner->ch), v);
        RowEngine::writeImage(other, v);
    } else {
        (device->*setCache)(c.ch, v);
    }
    // Redraws the single curve from the cache just set.
    OnrefshChCompress(c.ch);
}

// Linking a compressor pair copies nothing: the flag, the image link byte and the counter
// whose send makes the tick re-read the program.
void Formdelaycompress::compressorLinkClicked(QCheckBox* partnerBox, uchar* flag, ChangeCounter* counter, int image,
                                              bool checked)
{
    partnerBox->setChecked(checked);
    *flag = checked ? 1 : 0;
    // The image byte changes at once; the raised counter makes serveLinks send the flag.
    setProgramImageByte(image, *flag);
    counter->raise();
    // Tells the device's display widgets that the link state changed.
    topmolt->getDevice()->notifyRefresh(refresh::cmd_link_info, 0, 0);
}

void Formdelaycompress::declareCaptions()
{
    using P = Caption::Prop;
    // language_run applies this list in the window's language.
    captions = {
        {label_96, P::Text, 0, "Delay", "延迟", 12, 12},
        {delaySpinBox_7, P::Suffix, 0, "ms", "毫秒", 9, 9},
        {label_26, P::Text, 0, "Out(dB)", "输出(dB)", 9, 9},
        {label_25, P::Text, 0, "In\ndB", "输\n入\ndB", 9, 9},
        {label_83, P::Text, 0, "Compressor", "超低音压限器", 9, 9},
        {label_86, P::Text, 0, "Threshold", "阀值", 9, 9},
        {label_93, P::Text, 0, "Ratio", "比例", 9, 9},
        {label_97, P::Text, 0, "Attact Time", "压缩上冲时间", 9, 9},
        {label_98, P::Text, 0, "Release Time", "压缩释放时间", 9, 9},
        {label_100, P::Text, 0, "Out Delay", "输出延时", 9, 9},
        {spinBox_sub9, P::Suffix, 0, "ms", "毫秒", 9, 9},
        {spinBox_sub10, P::Suffix, 0, "ms", "毫秒", 9, 9},
        {delaySpinBox_9, P::Suffix, 0, "ms", "毫秒", 9, 9},
        // The form's Song face would set the subwoofer's ratio apart from the boxes around it.
        {comp_comboBox_17, P::FontOnly, 0, "", "", 9, 9},
    };
    // The delay view's full page shows these form texts too.
    captions.insert(captions.end(), {{label_22, P::Text, 0, "Music", "音乐", 0, 0},
                                     {label_81, P::Text, 0, "Threshold", "阀值", 0, 0},
                                     {label_84, P::Text, 0, "Threshold", "阀值", 0, 0},
                                     {label_16, P::Text, 0, "Delay", "延时", 0, 0},
                                     {label_12, P::Text, 0, "Main", "主输出", 0, 0},
                                     {label_15, P::Text, 0, "Sub", "超低音", 0, 0},
                                     {groupBox_9, P::Title, 0, "Sub", "超低音", 0, 0},
                                     {sub_switch_1, P::ItemText, 0, "OFF", "关", 0, 0},
                                     {sub_switch_1, P::ItemText, 1, "ON", "开", 0, 0}});
    // The surround groups show their form's Chinese texts in the Chinese window; the English
    // window names them as the other groups' captions do.
    for (const auto& [threshold, ratio, delay, box, onOff] :
         {std::tuple{label_87, label_88, label_89, delaySpinBox_6, Lsurr_switch},
          std::tuple{label_90, label_91, label_92, delaySpinBox_5, Rsurr_switch}}) {
        captions.insert(captions.end(), {{threshold, P::Text, 0, "Threshold", "阀值", 0, 0},
                                         {ratio, P::Text, 0, "Ratio", "比例", 0, 0},
                                         {delay, P::Text, 0, "Delay", "延时", 0, 0},
                                         {box, P::Suffix, 0, "ms", "毫秒", 0, 0},
                                         {onOff, P::ItemText, 0, "OFF", "关", 0, 0},
                                         {onOff, P::ItemText, 1, "ON", "开", 0, 0}});
    }
    // The delay link boxes name their link in the window's face, as the main output page's do:
    // the form's Song face would draw "Link To R" in typewriter letters.
    addCaptionToEach(captions, {delay_mus_A, delay_main_L, delay_surr_L}, P::Text, "Link To R", "链接到右延时", 9, 9);
    addCaptionToEach(captions, {delay_mus_B, delay_main_R, delay_surr_R}, P::Text, "Link To L", "链接到左延时", 9, 9);
}

// curves is indexed by image slot, not by channel.
MultiPointCurve* Formdelaycompress::curveOf(int ch)
{
    const int slot = imageSlot(ch);
    return slot < 0 ? nullptr : &curves[std::size_t(slot)];
}

namespace {

// The curve indexes of a channel's ratio list; empty where the list is the curve's own scale.
struct RatioList
{
    const int* index = nullptr;
    int size = 0;
};

// The centre (5) gets the nine-step list; the subwoofer (4), the echo (6), 11 and out-of-range
// channels use the widget's own scale; the others the seven-step list.
RatioList ratioListOf(int ch)
{
    if (ch == 5)
        return {kCentreRatios, int(std::size(kCentreRatios))};
    if (ch == 4 || ch == 6 || ch == 11 || ch < 0 || ch > 11)
        return {};
    return {kSevenRatios, int(std::size(kSevenRatios))};
}

} // namespace

int Formdelaycompress::curveRatioIndex(int ch, int position)
{
    const RatioList list = ratioListOf(ch);
    // Positions outside the list are clamped: centre position 12 gives its last index, 16.
    return list.size == 0 ? position : list.index[std::clamp(position, 0, list.size - 1)];
}

// The nearest entry wins and a tie keeps the earlier one: index 6 lies 2 from both 4 and 8 on the
// seven-step list and gives position 0.
int Formdelaycompress::ratioPosition(int ch, int curveIndex)
{
    const RatioList list = ratioListOf(ch);
    if (list.size == 0)
        return curveIndex;
    int nearest = 0;
    for (int position = 1; position < list.size; ++position) {
        if (std::abs(list.index[position] - curveIndex) < std::abs(list.index[nearest] - curveIndex))
            nearest = position;
    }
    return nearest;
}

void Formdelaycompress::refresh(int cmd, int arg1, int arg2)
{
    emit notifyRefresh(cmd, arg1, arg2);
}

void Formdelaycompress::onTimeOut()
{
}

void Formdelaycompress::onRefresh(int cmd, int arg1, int arg2)
{
    // Each refresh first copies the program image into tem and takes the dance flag and the
    // subwoofer mode from it.
    tem = zt_READ_DATA;
    sub_dance = zt_READ_DATA.data[zt::sing_or_disco];
    sub_mode = zt_READ_DATA.data[zt::sub_oper_mode];
    switch (cmd) {
    case refresh::CMD_DEVICE_DATA:
        showPhases();
        break;
    case refresh::cmd_yinchan_data:
        YinChanOrefresh();
        break;
    case refresh::CMD_DISP_DATA:
        loadProgram();
        break;
    case refresh::cmd_surround_mode:
        // arg1 is the channel whose compressor the page shows.
        SetModech(arg1);
        break;
    case refresh::cmd_disp_cur:
        // The phases are taken again from the fresh copy, the dance flag choosing which bytes.
        takePhases();
        showPhases();
        break;
    case refresh::cmd_surround_mode6:
    case refresh::cmd_surround_mode3:
        // The surround widgets are shown for cmd_surround_mode6 and hidden for cmd_surround_mode3.
        widget_surr->setVisible(cmd == refresh::cmd_surround_mode6);
        widget_Surr_Delay->setVisible(cmd == refresh::cmd_surround_mode6);
        break;
    case refresh::cmd_disMode:
        // Only arg1 5 carries the output mode; its low byte is kept for SetModech's subwoofer view
        // and for language_run.
        if (arg1 == 5) {
            AuxChannelMode = uchar(arg2 & 0xFF);
            SetDisMode(arg2);
        }
        break;
    default:
        break;
    }
}

void Formdelaycompress::changedance()
{
    // The same preamble as onRefresh, then the phases for the new dance flag.
    tem = zt_READ_DATA;
    sub_mode = zt_READ_DATA.data[zt::sub_oper_mode];
    sub_dance = zt_READ_DATA.data[zt::sing_or_disco];
    takePhases();
    showPhases();
}

// The dance copies of the phases are current while the dance flag is 1.
void Formdelaycompress::takePhases()
{
    const bool dance = sub_dance == 1;
    phase_sub = tem.data[dance ? zt::r_sub_phase : zt::sub_phase];
    phase_cent = tem.data[dance ? zt::cent_phase_r : zt::cent_phase];
}

void Formdelaycompress::showPhases()
{
    // Only a byte of 1 shows as on; any other shows as off.
    Subphase->setChecked(phase_sub == 1);
    Centerphase->setChecked(phase_cent == 1);
}

void Formdelaycompress::loadProgram()
{
    IDEVICE* device = topmolt->getDevice();
    const _struct_zt_data& image = zt_READ_DATA;
    for (const int ch : {2, 3, 7, 8, 4, 5, 9, 10}) {
        const Delay& d = *std::find_if(kDelays.begin(), kDelays.end(), [ch](const Delay& x) { return x.ch == ch; });
        // Each delay word carries its switch in kDelaySwitchBit; the rest is the delay, split into
        // the row's two bytes and put into the cache.
        const uint16_t word = readWord(image, d.imageWord);
        const int delay = word & ~zt::kDelaySwitchBit;
        const uchar sw = (word & zt::kDelaySwitchBit) ? kDelayOn : 0;
        rows[d.delay].member[0] = uchar(delay & 0xFF);
        rows[d.delay].memberHigh[0] = uchar(delay >> 8);
        device->setOutDelay(ch, delay);
        *rows[d.sw].member = sw;
        device->setDelaySwitch(ch, sw);
    }

    // Before the compressors: a link waiting to go out keeps the user's flag, and with it the
    // image byte linkedChannel reads.
    loadLinkFlags();

    for (const Compressor& c : kCompressors) {
        *rows[c.sw].member = image.data[compressorByte(c.ch, zt::kCompressSwitch)];
        *rows[c.ratio].member = image.data[compressorByte(c.ch, zt::kCompressRatio)];
        *rows[c.threshold].member = image.data[compressorByte(c.ch, zt::kCompressThreshold)];
    }
    sub_release.set(readWord(image, zt::sub_compress_decay));
    sub_attack.set(readWord(image, zt::sub_compress_attack));

    // Each slot's curve and control points are copied from their runs in the image.
    for (std::size_t slot = 0; slot < curves.size(); ++slot) {
        const uint8_t* curve = image.data + curveBytes(int(slot));
        std::copy(curve, curve + zt::kCurvePointCount, curves[slot].pointvol.begin());
        const uint8_t* points = image.data + controlPointBytes(int(slot));
        std::copy(points, points + zt::kControlPointCount, curves[slot].point6.begin());
    }
    COMmodel = image.data[zt::Comp_type];

    takePhases();
    showPhases();
    // loaddata reads the delays back from the cache just filled, and shows the compressors and
    // writes them into the cache.
    loaddata();
    // The editor, its boxes and the curve a drag starts from show the loaded program too.
    if (curveOf(curch))
        OnrefshChComDuo(curch);
}

void Formdelaycompress::Initdata()
{
    for (const Delay& d : kDelays) {
        rows[d.delay].member[0] = 0;
        rows[d.delay].memberHigh[0] = 0;
        *rows[d.sw].member = 0;
    }
    for (const Compressor& c : kCompressors) {
        for (Row row : {c.sw, c.ratio, c.threshold})
            *rows[row].member = 0;
    }
    miclink = muslink = mainlink = surrlink = 0;
    musdellink = maindellink = surrdellink = 0;
    curlimit = 0;
    curch = 0;
    // Starts on the multi-point model, although the page shows the single curve.
    COMmodel = 1;
    AuxChannelMode = 0;
    // The curves start as the unity curve until a program is loaded.
    for (MultiPointCurve& curve : curves)
        resetToDefault(curve);
    loaddata();
}

void Formdelaycompress::loaddata()
{
    IDEVICE* device = topmolt->getDevice();
    // Delays come from the device cache, not from the members.
    for (const Delay& d : kDelays) {
        *rows[d.sw].member = device->getDelaySwitch(d.ch);
        rows.load(rows[d.sw]);
        const int delay = device->getOutDelay(d.ch);
        rows[d.delay].member[0] = uchar(delay & 0xFF);
        rows[d.delay].memberHigh[0] = uchar((delay >> 8) & 0xFF);
        rows.load(rows[d.delay]);
    }

    // The pairs (both switches, both ratios, both thresholds), then the centre and the subwoofer.
    constexpr std::size_t kPairedCompressors = 8;
    for (std::size_t i = 0; i < kPairedCompressors; i += 2) {
        const Compressor* pair[2] = {&kCompressors[i], &kCompressors[i + 1]};
        for (const Compressor* c : pair) {
            rows.load(rows[c->sw]);
            device->setlimitswitch(c->ch, *rows[c->sw].member);
        }
        for (const Compressor* c : pair) {
            rows.load(rows[c->ratio]);
            device->setOutLimitThr(c->ch, *rows[c->ratio].member);
        }
        for (const Compressor* c : pair) {
            rows.load(rows[c->threshold]);
            device->setOutLimitHold(c->ch, *rows[c->threshold].member);
        }
    }
    // The centre and the subwoofer, each with its cache entries.
    for (std::size_t i = kPairedCompressors; i < kCompressors.size(); ++i)
        showCompressor(kCompressors[i], true);
    // The mic A and subwoofer switches are set again straight from their members.
    AMIC_switch->setChecked(AMICswitch != 0);
    sub_switch->setChecked(subswitch != 0);

    rows.load(rows[Attack]);
    rows.load(rows[Release]);

    if (device->getChannel() == 4) {
        for (QWidget* widget : singleCurveWidgets())
            widget->show();
    }
    // Each call redraws the one graph, so it ends showing channel 10.
    for (int ch : {2, 3, 7, 8, 9, 10})
        OnrefshChCompress(ch);
}

// One compressor's switch, ratio and threshold into its widgets and, when asked, the cache.
void Formdelaycompress::showCompressor(const Compressor& c, bool toCache)
{
    IDEVICE* device = topmolt->getDevice();
    rows.load(rows[c.sw]);
    if (toCache)
        device->setlimitswitch(c.ch, *rows[c.sw].member);
    rows.load(rows[c.ratio]);
    if (toCache)
        device->setOutLimitThr(c.ch, *rows[c.ratio].member);
    rows.load(rows[c.threshold]);
    if (toCache)
        device->setOutLimitHold(c.ch, *rows[c.threshold].member);
}

// Compressor members from the device cache, shown without writing the cache back; the graph ends
// on channel 0.
void Formdelaycompress::YinChanOrefresh()
{
    IDEVICE* device = topmolt->getDevice();
    for (const Compressor& c : kCompressors) {
        *rows[c.sw].member = device->getOutLimitswitch(c.ch);
        *rows[c.ratio].member = device->getOutLimitThr(c.ch);
        *rows[c.threshold].member = device->getOutLimitHold(c.ch);
        showCompressor(c, false);
    }
    AMIC_switch->setChecked(AMICswitch != 0);
    sub_switch->setChecked(subswitch != 0);
    OnrefshChCompress(0);
}

void Formdelaycompress::OnrefshChCompress(int ch)
{
    if (ch < 0 || ch > 11)
        return;
    IDEVICE* device = topmolt->getDevice();
    // The cache's ratio byte is a list position, turned into the widget's index.
    Compwidget->setRatio(curveRatioIndex(ch, device->getOutLimitThr(ch)));
    const float floor = ch == 5 ? 20.0f : 40.0f; // the centre's threshold byte starts at -20 dB
    // The threshold byte counts half-dB steps above the floor: byte 30 reads -25 dB on most
    // channels, -5 dB on the centre.
    Compwidget->setTreshold(device->getOutLimitHold(ch) * 0.5f - floor);
    Compwidget->setSwith(device->getOutLimitswitch(ch));
}

void Formdelaycompress::OnrefshChComDuo(int ch)
{
    MultiPointCurve* curve = curveOf(ch);
    if (!curve)
        return;
    Compwidget_3->setpoints33(curve->pointvol.data());
    Compwidget_3->setpoint6(curve->point6.data());
    showControlPoints(*curve);
}

void Formdelaycompress::showControlPoints(const MultiPointCurve& curve)
{
    QSpinBox* boxes[] = {PX, PY, PX_2, PY_2, PX_3, PY_3};
    for (std::size_t k = 0; k < std::size(boxes); ++k) {
        // Blocked so the value shown is not taken as an edit of the handle.
        const QSignalBlocker blocker(boxes[k]);
        boxes[k]->setValue(curve.point6[k] * 2);
    }
}

float Formdelaycompress::getOutputdBu(int index, float value)
{
    if (index < 0 || index > 32)
        return 0.0f;
    // Output dBu is byte / 2 - 90 plus the input level: byte 200 at point 10 gives 100 - 90 - 51 =
    // -41; any index outside 0 to 32 gives 0.
    return value / 2 - 90 + inputLevel(index);
}

void Formdelaycompress::SetModech(int m)
{
    // Set whatever m is, so the single curve's overlay follows this channel too.
    curlimit = m;
    if (m >= 0 && m <= 11)
        OnrefshChCompress(m);
    const ZTSTATES status = topmolt->getDevice()->Get_Status();
    // Hidden first; only a locked group shows it again at the end.
    overlays.setShown(Thr_compress, false);

    struct Group
    {
        int ch;
        QWidget* group;
        QWidget* sw;
        QRect geometry;
        QRect switchGeometry;
        bool switchShown;
    };
    // The surround groups are one column with the switch above it: the surround views give the
    // panel only the room between the mix page and the master volume bar.
    const QRect switchBeside(190, 10, 68, 20);
    const QRect switchAbove(141, 0, 68, 20);
    const QRect surroundColumn(0, 24, 209, 144);
    const Group groups[] = {
        {0, widget_micA, AMIC_switch, QRect(0, 160, 271, 120), switchBeside, true},
        {1, widget_micB, BMIC_switch, QRect(0, 160, 271, 120), switchBeside, true},
        {2, widget_musicl, Lmus_switch, QRect(0, 160, 271, 120), switchBeside, true},
        {3, widget_musicr, Rmus_switch, QRect(0, 160, 271, 120), switchBeside, true},
        {7, widget_mainl, Lmain_switch, QRect(0, 0, 271, 131), switchBeside, false},
        {8, widget_mainr, Rmain_switch, QRect(0, 0, 271, 131), switchBeside, false},
        {9, widget_surl, Lsurr_switch, surroundColumn, switchAbove, false},
        {10, widget_surR, Rsurr_switch, surroundColumn, switchAbove, true},
    };
    // Only the chosen channel's group is placed and shown; its switch is shown only where
    // switchShown allows.
    for (const Group& g : groups) {
        const bool current = g.ch == m;
        if (current) {
            g.group->setGeometry(g.geometry);
            g.sw->setGeometry(g.switchGeometry);
        }
        g.group->setVisible(current);
        g.sw->setVisible(current && g.switchShown);
    }

    const LockBit bit = lockBitOf(m);
    // Only channels 2 to 10 but the echo may show the lock overlay; the mics never do here, though
    // lockBitOf gives them a bit.
    const bool lockable = m >= 2 && m <= 10 && m != 6;
    if (const auto found = std::find_if(std::begin(groups), std::end(groups),
                                        [m](const Group& g) { return g.ch == m; });
        found != std::end(groups)) {
        sub_switch->hide();
        widget_cent->hide();
        if (m == 7 || m == 8)
            comp_widget_comp->hide();
        if (m == 9 || m == 10)
            Sub_groupBox->hide(); // it would lie under the surround column
        // The overlay covers the shown group, its switch and the single curve.
        overlays.lockControls(Thr_compress, {found->group, found->sw, Compwidget});
    } else if (m == 4) {
        widget_Sub->setGeometry(5, 140, 301, 87);
        // The subwoofer view lays out its delay by the output mode last kept.
        SetDisMode(AuxChannelMode);
        sub_switch->show();
        widget_cent->hide();
        comp_widget_comp->show();
        Sub_groupBox->show();
        overlays.lockControls(Thr_compress, {Sub_groupBox});
    } else if (m == 5) {
        widget_cent->setGeometry(0, 0, 321, 71);
        sub_switch->hide();
        widget_cent->show();
        comp_widget_comp->hide();
        Sub_groupBox->hide();
        overlays.lockControls(Thr_compress, {widget_cent, Compwidget});
    } else {
        sub_switch->hide();
    }
    if (lockable && groupLocked(status, bit))
        overlays.setShown(Thr_compress, true);
}

void Formdelaycompress::SetDisMode(int mode)
{
    // Modes 0 and 3 show the one delay panel and the taller group; every other mode shows
    // label_102 and widget_4 in its place with a shorter group.
    if (mode == 0 || mode == 3) {
        widget->show();
        label_102->hide();
        label_100->show();
        SBut_switch->show();
        widget_4->hide();
        Sub_groupBox->setGeometry(0, 0, 301, 275);
        applyCaptions(delayTitles(mode), language.language());
        return;
    }
    widget->hide();
    label_102->setGeometry(10, 20, 100, 25);
    label_102->show();
    label_100->hide();
    applyCaptions(delayTitles(mode), language.language());
    SBut_switch->show();
    widget_4->setGeometry(40, 130, 224, 95);
    widget_4->show();
    Sub_groupBox->setGeometry(0, 0, 301, 261);
}

std::vector<Caption> Formdelaycompress::delayTitles(int mode) const
{
    using P = Caption::Prop;
    // Only mode 1 names the two delays surround right and left; every other mode calls both Delay.
    if (mode == 1)
        return {{label_102, P::Text, 0, "SUR R Delay", "环绕右延时", 0, 0},
                {label_96, P::Text, 0, "SUR L Delay", "环绕左延时", 0, 0}};
    return {{label_102, P::Text, 0, "Delay", "延时", 0, 0}, {label_96, P::Text, 0, "Delay", "延时", 0, 0}};
}

// The Chinese window keeps the titles the output mode last set; the English one shows them in
// English too.
void Formdelaycompress::language_run()
{
    applyCaptions(captions, language.language());
    if (language.language() == 0)
        applyCaptions(delayTitles(AuxChannelMode), 0);
}

void Formdelaycompress::timeOut()
{
    const ZTSTATES status = topmolt->getDevice()->Get_Status();
    // Shown only while the subwoofer mode byte is 0.
    THR_param_3->setVisible(zt_READ_DATA.data[zt::sub_oper_mode] == 0);
    applyCurveOverlays(status);

    // A curve change on a linked pair ends the tick once sent; a waiting change of the single
    // curve keeps its mark until a later tick, as the second call is skipped.
    if (!takeMultiPointChange() || !takeCompressorCurveChange())
        return;

    rows.sendRow(rows[ModelTo0]);
    rows.sendRow(rows[ModelTo1]);

    // Wraps after 10000; the delays and the release go out on every third tick, the attack on
    // every tick.
    if (++ktime_time > 10000)
        ktime_time = 0;
    if (ktime_time % 3 == 0) {
        for (Row row : {DelayB, DelayA, DelayL, DelayR, DelayS, DelayC, DelaySU, DelaySUR, Release})
            rows.sendRow(rows[row]);
    }
    rows.sendRow(rows[Attack]);

    // A link sent ends the row sends below for this tick.
    if (!serveLinks())
        return;

    // In Row order from MicASwitch to SubThreshold; phase rows go out to the copy phaseCopy()
    // names, the others to the sing copy, and a phase sent while the dance flag is 1 ends the
    // tick.
    for (int row = MicASwitch; row <= SubThreshold; ++row) {
        const bool phase = row == PhaseSub || row == PhaseCent;
        if (rows.sendRow(rows[row], phase ? phaseCopy() : Copy::Sing) && phase && sub_dance == 1)
            return;
    }

    fillOutputTable();
    if (Compwidget_3->getfocus())
        widget_duozhedian->setFocus(Qt::OtherFocusReason);
    // The captions are applied only on a tick after the language changed.
    if (language.changed())
        language_run();
}

// Steps 3 and 11 of the tick worked out together, so each overlay is set once per tick: the
// multi-point view's overlay by curch, the single curve's by curlimit, and only the overlay of
// the view shown may stay.
void Formdelaycompress::applyCurveOverlays(const ZTSTATES& status)
{
    auto decide = [&status](QWidget* overlay, int ch) {
        const LockBit bit = lockBitOf(ch);
        // A channel without a lock bit leaves its overlay as it is; one with a bit follows the
        // status.
        return bit.group == 0 ? !overlay->isHidden() : groupLocked(status, bit);
    };
    bool multiShown = decide(HTR_com2, curch);
    bool singleShown = decide(HTR_com, curlimit);
    // Nonzero COMmodel keeps only the multi-point overlay possible, zero only the single curve's.
    if (COMmodel != 0)
        singleShown = false;
    else
        multiShown = false;
    // Hidden equal to the wanted shown state means the two differ, so setShown runs only on a
    // change.
    if (HTR_com2->isHidden() == multiShown)
        overlays.setShown(HTR_com2, multiShown);
    if (HTR_com->isHidden() == singleShown)
        overlays.setShown(HTR_com, singleShown);
}

// A moved handle goes out at most every third tick, whatever the mouse rate; until then the
// widget keeps the mark.
bool Formdelaycompress::takeMultiPointChange()
{
    if (++ktime_times > 10000)
        ktime_times = 0;
    // No mark or not every third tick: the mark waits and the tick goes on.
    if (Compwidget_3->getindexchange() < 0 || ktime_times % 3 != 0)
        return true;
    Compwidget_3->clearindexchange();
    MultiPointCurve* curve = curveOf(curch);
    if (!curve)
        return true;
    const int partner = linkedChannel(curch);
    // A linked partner's curve takes the same points; curveOf(-1) is null and skipped.
    for (MultiPointCurve* target : {curve, curveOf(partner)}) {
        if (!target)
            continue;
        for (int i = 0; i < zt::kCurvePointCount; ++i)
            target->pointvol[std::size_t(i)] = Compwidget_3->get33point(uchar(i));
        for (int k = 0; k < zt::kControlPointCount; ++k)
            target->point6[std::size_t(k)] = uchar(Compwidget_3->getChpoint6(uchar(k)));
    }
    // Only the shown channel's curve goes out.
    sendCurve(curch);
    showControlPoints(*curve);
    // False when linked, so the tick ends after this send.
    return partner < 0;
}

bool Formdelaycompress::takeCompressorCurveChange()
{
    // 0 is a threshold drag, 1 a ratio drag; a negative value means the graph was not moved.
    const qint8 change = Compwidget->change;
    if (change < 0)
        return true;
    // Cleared before the lookup, so a mark on a channel without a compressor is dropped.
    Compwidget->clearchange();
    const Compressor* c = compressorOf(curlimit);
    if (!c)
        return true;
    switch (change) {
    case 0: return takeCurveThreshold(*c);
    case 1: return takeCurveRatio(*c);
    default: return true;
    }
}

bool Formdelaycompress::takeCurveThreshold(const Compressor& c)
{
    float dB = Compwidget->getTreshold();
    // The mics are capped at 0 dB, the centre floored at -20 dB and the others at -40 dB.
    if (c.ch <= 1)
        dB = std::min(dB, 0.0f);
    else if (c.ch == 5)
        dB = std::max(dB, -20.0f);
    else
        dB = std::max(dB, -40.0f);
    const float floor = c.ch == 5 ? 20.0f : 40.0f; // the centre's threshold byte starts at -20 dB
    // Truncated to whole dB, then doubled: -12.7 dB on a -40 floor gives trunc(27.3) = 27, byte
    // 54.
    return storeCurveValue(c, &Compressor::threshold, 2 * int(std::trunc(dB + floor)));
}

bool Formdelaycompress::takeCurveRatio(const Compressor& c)
{
    return storeCurveValue(c, &Compressor::ratio, ratioPosition(c.ch, Compwidget->getratio()));
}

// The drag is stored as the user's edit of the row (member, image byte, counter), so the
// partner, the cache and the graph follow as after an edit of the control itself; the graph
// then shows the stored value instead of snapping back.
bool Formdelaycompress::storeCurveValue(const Compressor& c, Row Compressor::*family, int raw)
{
    ParamRow& row = rows[c.*family];
    showRaw(row, raw);
    // Recorded as the user's edit, so the row's afterEdit follows as for a click on the control.
    rows.record(row, raw);
    // False when linked, ending the tick after the partner follows.
    return linkedCompressor(c) == nullptr;
}

// A link the user set that has not gone out yet (a click while a link procedure waits) is kept
// through the load, in the member and in the image: the load comes from the running
// procedure's re-read, and the waiting procedure must send the user's choice, not the
// processor's old flag.
void Formdelaycompress::loadLinkFlags()
{
    for (Row row : {LinkSurround, LinkMusic, LinkMic, LinkMain}) {
        ParamRow& link = rows[row];
        // Nothing waiting: the image's flag is taken; a flag waiting to go out is written into the
        // image instead.
        if (link.counter->pending() == 0)
            *link.member = programImageByte(link.image.sing);
        else
            RowEngine::writeImage(link, *link.member);
    }
}

// Tick step 9: false when the tick ends here.
bool Formdelaycompress::serveLinks()
{
    IDEVICE* device = topmolt->getDevice();
    for (Row row : {LinkMusic, LinkMain, LinkSurround, LinkMic}) {
        ParamRow& link = rows[row];
        if (link.counter->pending() == 0)
            continue;
        // With the device away or a procedure running, the pending link waits for a later tick and
        // this tick ends.
        if (!device->getConnected() || LinkProcedure::running())
            return false;
        // The scope spans the send, the pause and any re-read.
        const LinkProcedure::Scope procedure;
        rows.sendRow(link);
        CTOPMOLT::sleep(300);
        // Only linking re-reads; unlinking keeps both channels as they are.
        if (*link.member == 1)
            rereadAfterLink();
    }
    return true;
}

// A newly linked pair takes the processor's current settings of both channels.
void Formdelaycompress::rereadAfterLink()
{
    LinkProcedure::titleReread(progress, topmolt->getDevice()->GetLanguage());
    progress.setValue(5);
    // Without the program page nothing is read and no warning is given.
    const bool read = testformprogmangent && testformprogmangent->read_single_program(0);
    CTOPMOLT::sleep(20);
    progress.setValue(80);
    CTOPMOLT::sleep(100);
    progress.setValue(100);
    if (testformprogmangent && !read) {
        const bool english = topmolt->getDevice()->GetLanguage() == 0;
        userPrompt().message(IUserPrompt::Kind::Warning, this,
                             english ? QStringLiteral("Read") : QStringLiteral("读参数"),
                             english ? QStringLiteral("Read error.") : QStringLiteral("读参数出错"));
    }
}

void Formdelaycompress::fillOutputTable()
{
    const MultiPointCurve* curve = curveOf(curch);
    // Only the multi-point model fills the table, and only for a channel with a curve.
    if (COMmodel == 0 || !curve)
        return;
    for (int r = 0; r < zt::kCurvePointCount; ++r) {
        const uchar point = curve->pointvol[std::size_t(r)];
        OutputCell& shown = outputCells[std::size_t(r)];
        QTableWidgetItem* cell = tableWidgetshow->item(r, 1);
        // A cell is ours only while the table still holds the item this page put there; a missing
        // or replaced item gets a new one.
        const bool ours = cell && cell == shown.item;
        // Unchanged points keep their text.
        if (ours && shown.point == point)
            continue;
        const QString text = QString::number(double(getOutputdBu(r, point)), 'f', 1);
        shown.point = point;
        if (ours) {
            cell->setText(text);
        } else {
            shown.item = new QTableWidgetItem(text);
            // The table takes ownership of the item.
            tableWidgetshow->setItem(r, 1, shown.item);
        }
    }
}
