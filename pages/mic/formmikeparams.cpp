/*
 * The microphone parameters page covers the enhancement option and strength, the feedback
 * suppression level, the volume, noise gate and EQ optimisation of the microphone on view, the
 * check time and threshold config items, and the multi-band enhance curve block. Each timeOut tick
 * refreshes the channel and sends pending changes in a fixed order. It also paces the flag that
 * tells the link whether the feedback tab is watched, and sends the curve block after a drag. The
 * per-microphone values are paired values, sent for the channel on view, and each send that goes
 * out raises ownRefresh for that channel. CMD_DISP_DATA refills the members from the program image
 * before loading the controls.
 */
#include "formmikeparams.h"

#include "IDEVICE.h"
#include "captiontables.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QTableWidgetItem>

#include <algorithm>

using views::device;

namespace {

// Lock bits: the first two are in group A of the device status, the two volume bits in group C.
constexpr uchar kOtherMicParamsLocked = 0x02; // lock group A
constexpr uchar kFeedbackLocked = 0x08;       // lock group A
constexpr uchar kMicAVolumeLocked = 0x04;     // lock group C
constexpr uchar kMicBVolumeLocked = 0x08;     // lock group C
// Curve blocks go out under command 0x40 with tag 0x70 in byte 0. A drag send uses
// kCurveBlockWithPoint and the on/off switch uses kCurveBlock, while get_senddata fills sendata
// bytes 0 to 14 either way.
constexpr uchar kCurveBlockCommand = 0x40;
constexpr uchar kCurveBlockTag = 0x70;
constexpr uchar kCurveBlockWithPoint = 15;
constexpr uchar kCurveBlock = 14;
constexpr uchar kFeedbackTab = 2;
// Written to the read flag while the feedback tab is watched, and 0 otherwise; the flag is written
// once every seventh tick.
constexpr uchar kReadFeedbackOn = 100;
constexpr uchar kFlagTicks = 6;
// Any stored enhance value above 126 is shown as 0.
constexpr uchar kMaxEnhance = 126;
constexpr int kThresholdType = 160;
constexpr int kMicA = 0;
constexpr int kMicB = 1;

bool isMicChannel(int channel)
{
    return channel == kMicA || channel == kMicB;
}

} // namespace

FormMikeParams::FormMikeParams(QWidget* parent) : QWidget(parent)
{
    toSetupUi(this);
    // A start value only: CMD_DISP_DATA's loadImage overwrites it from the program image.
    pt.pa.mike_check_threshold = 60;
    spinbox_dis->setType(kThresholdType);
    // The rows are declared before loaddata at the end of the constructor, which loads them into
    // the controls.
    declareRows();
    declareCaptions();
    declareOverlays();

    device()->registerDispWidget(this);
    connect(this, &FormMikeParams::notifyRefresh, this, &FormMikeParams::onRefresh);
    connect(this, &FormMikeParams::notifyTimeOut, this, &FormMikeParams::onTimeOut);

    tablewidget_FBC->verticalHeader()->hide();
    tablewidget_FBC->horizontalHeader()->hide();
    const int widths[] = {20, 50, 35, 30};
    for (int column = 0; column < 4; ++column)
        tablewidget_FBC->setColumnWidth(column, widths[column]);
    for (int row = 0; row < tablewidget_FBC->rowCount(); ++row) {
        // The first column numbers the rows from 1.
        tablewidget_FBC->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        tablewidget_FBC->setRowHeight(row, 16);
    }

    loaddata();

    groupBox_3->hide();
    groupBox_2->hide();
    groupBox_4->hide();
    btnReadFBC->hide();
    // click() runs whatever is connected to the reset button, exactly as a user's click would.
    btnFBCReset->click();
    // All lock overlays start hidden; CMD_CONNECT and showVolumeOfChannel show them as the status
    // requires.
    for (QWidget* overlay : {THR_mike4, THR_mike, THR_mike_3, THR_mikevolA, THR_mikevolB})
        overlays.setShown(overlay, false);

    comboBox_enhance->clear();
    // 101 items, strengths 0 to 100, with item 0 marked as off.
    for (int k = 0; k <= 100; ++k)
        comboBox_enhance->addItem(MIKE_ENHANCE_STR[std::size_t(k)]);
    comboBox_enhance->setItemText(0, MIKE_ENHANCE_STR[0] + "(" + tr("关") + ")");
}

FormMikeParams::~FormMikeParams()
{
    device()->removeDispWidget(this);
}

void FormMikeParams::toSetupUi(QWidget* parent)
{
    setupUi(parent);
    widget_4->hide();
    widget_3->hide();
    comboBox_FBX->clear();
    comboBox_FBX->insertItems(0, {QStringLiteral("关"), QStringLiteral("1级"), QStringLiteral("2级"),
                                  QStringLiteral("3级"), QStringLiteral("4级"), QStringLiteral("5级")});
    // Six levels, 0 (off) to 5, match the six combo items.
    slder_FBX->setMaximum(5);
    // For language 0 the two labels get English texts right after setup.
    if (device()->GetLanguage() == 0) {
        label_43->setText(QStringLiteral("    FBE:"));
        label_40->setText(QStringLiteral("NoiseGate:"));
    }
}

void FormMikeParams::declareRows()
{
    // One entry per Row enumerator, indexed by enumerator; timeOut sends the rows one by one by
    // name, in its own order.
    std::vector<ParamRow> list(7);

    // Option and enhance strength are sent as mic parameters 0x06 and 0x07.
    list[Option] = sent(shownBy(valueRow("option", &option, &kc_option), comboBox_option), Wire::MicPara, 0x06);
    list[Enhance] = sent(shownBy(valueRow("enhance", &enhance, &kc_enhance), comboBox_enhance), Wire::MicPara, 0x07);

    ParamRow& fbx = list[Fbx] =
        shownBy(shownBy(valueRow("mike_fbx", &mike_fbx, &mike_fbx_change), comboBox_FBX), slder_FBX);
    // An edit sets both microphones to the same level; sendFbx sends both.
    fbx.afterEdit = [this] { mike2_fbx = mike_fbx; };
    fbx.sendStep = [this] { sendFbx(m_nChannel); };

    ParamRow& volumeRow = list[Volume] =
        resnapped(gainRow("mikevol12", &mikevol12, &mikevol12_change, Slider_MikeVol_12, SpinBox_MikeVol_12));
    volumeRow.sendStep = [this] { sendVolume(m_nChannel); };

    // Config items 12 and 11, stored at their image offsets and shown only in a spin box, since
    // they have no slider.
    list[CheckTime] = shownBy(
        imageRow("mike_check_time", &pt.pa.mike_check_time, &kc_mike_check_time, Wire::CfgItem, 12, zt::mic_chk_time),
        nullptr, spinbox_mike_check_time);
    list[CheckThreshold] = shownBy(imageRow("mike_check_threshold", &pt.pa.mike_check_threshold,
                                            &kc_mike_check_threshold, Wire::CfgItem, 11, zt::mic_chk_threshold),
                                   nullptr, spinbox_mike_check_threshold);

    // No control shows this row; the two radio buttons record its value, and its send is the curve
    // block with the switch byte.
    ParamRow& enhanceSwitch = list[EnhanceSwitch] =
        valueRow("mult_band_enhance_onoff", &mult_band_enhance_onoff, &kc_mult_band_enhance_onoff);
    enhanceSwitch.sendStep = [this] { sendEnhanceSwitch(); };

    rows.setRows(std::move(list));
    rows.bind(this);
}

void FormMikeParams::declareCaptions()
{
    using P = Caption::Prop;
    captions = {
        {comboBox_FBX, P::ItemText, 0, "OFF", "关", 0, 0},
        {comboBox_FBX, P::ItemText, 1, "Level 1", "1级", 0, 0},
        {comboBox_FBX, P::ItemText, 2, "Level 2", "2级", 0, 0},
        {comboBox_FBX, P::ItemText, 3, "Level 3", "3级", 0, 0},
        {comboBox_FBX, P::ItemText, 4, "Level 4", "4级", 0, 0},
        {comboBox_FBX, P::ItemText, 5, "Level 5", "5级", 0, 0},
        {comboBox_noisegate, P::ItemText, 0, "OFF", "关", 0, 0},
        {label_43, P::Text, 0, "FBE", "反馈抑制", 10, Caption::kDeliveredSize},
        {label_40, P::Text, 0, "NoiseGate", "噪声门", 9, Caption::kDeliveredSize},
        {label, P::Text, 0, "Mike Parameter", "话筒参数", 0, 0},
        {tabWidget, P::TabText, 0, "Enhance", "话筒音色优化", 0, 0},
        {tabWidget, P::TabText, 1, "Input", "输入", 0, 0},
        {tabWidget, P::TabText, 2, "Auto notch filter", "自动陷波", 0, 0},
        {label_25, P::Text, 0, "In", "入", 0, 0},
        {label_26, P::Text, 0, "Out", "出", 0, 0},
        {btn_reset, P::Text, 0, "Reset", "复位", 0, 0},
        {label_2, P::Text, 0, "Low Cut", "低切", 0, 0},
        {label_3, P::Text, 0, "NoiseGate", "噪声门", 0, 0},
        {groupBox_mike_fbc, P::Title, 0, "   ", "    ", 0, 0},
        {btnFBCSetfilter, P::Text, 0, "Change", "修改", 0, 0},
        {label_36, P::Text, 0, "Filter Cout:", "滤波器数量:", 0, 0},
        {label_33, P::Text, 0, "Static Filter Count:", "静态滤波器数量:", 0, 0},
        {label_34, P::Text, 0, "Q:", "Q:", 0, 0},
        {label_35, P::Text, 0, "Sensibility:", "灵敏度:", 0, 0},
        {btnReadFBC, P::Text, 0, "Read", "读", 0, 0},
        {btnFBCReset, P::Text, 0, "Reset", "复位", 0, 0},
        {radioButton, P::Text, 0, "ON", "开", 0, 0},
        {radioButton_2, P::Text, 0, "OFF", "关", 0, 0},
        {label_32, P::Text, 0, "Preset", "预置", 0, 0},
    };
}

// The overlays lie below the area the page shows, so each names the rows its lock takes away.
void FormMikeParams::declareOverlays()
{
    // THR_mike and THR_mike_3 follow the same bit and lock the same controls. THR_mikevolB gets no
    // follow, so only onRefresh and showVolumeOfChannel show or hide it.
    const QList<QWidget*> otherMicParams = {widget_5,          comboBox_option, comboBox_enhance, comboBox_Optimize,
                                            Mic_option_Slider, widget_3,        groupBox};
    overlays.follow(THR_mike, LockOverlays::Group::A, kOtherMicParamsLocked);
    overlays.follow(THR_mike_3, LockOverlays::Group::A, kOtherMicParamsLocked);
    overlays.follow(THR_mike4, LockOverlays::Group::A, kFeedbackLocked);
    overlays.follow(THR_mikevolA, LockOverlays::Group::C, kMicAVolumeLocked);
    overlays.lockControls(THR_mike, otherMicParams);
    overlays.lockControls(THR_mike_3, otherMicParams);
    overlays.lockControls(THR_mike4, {widget_7});
    overlays.lockControls(THR_mikevolA, {widget_4});
    overlays.lockControls(THR_mikevolB, {widget_4});
}

void FormMikeParams::refresh(int cmd, int arg1, int arg2)
{
    emit notifyRefresh(cmd, arg1, arg2);
}

void FormMikeParams::timeOut()
{
    // The channel is read first, so the per-microphone sends go to the microphone on view.
    m_nChannel = device()->getChannel();
    sendPerMic(noiseGate, m_nChannel);
    rows.sendRow(rows[Option]);
    rows.sendRow(rows[Enhance]);
    rows.sendRow(rows[Fbx]);
    sendPerMic(eqOption, m_nChannel);
    rows.sendRow(rows[Volume]);
    rows.sendRow(rows[CheckTime]);
    rows.sendRow(rows[CheckThreshold]);
    stepReadFeedbackFlag();
    sendCurveBlock();
    rows.sendRow(rows[EnhanceSwitch]);
    if (language.changed())
        language_run();
}

void FormMikeParams::onRefresh(int cmd, int, int)
{
    shownChannel.follow(cmd);
    m_nChannel = device()->getChannel();
    switch (cmd) {
    case refresh::CMD_CONNECT: {
        const ZTSTATES status = device()->Get_Status();
        overlays.apply(status);
        // Bit 0 of front_status switches the locks on; while it is clear, neither microphone
        // volume counts as locked.
        const bool lockOn = status.front_status & 0x01;
        micthr_a = lockOn && LockOverlays::isLocked(status, LockOverlays::Group::C, kMicAVolumeLocked);
        micthr_b = lockOn && LockOverlays::isLocked(status, LockOverlays::Group::C, kMicBVolumeLocked);
        // When microphone A's volume is not locked, B's overlay is hidden here too.
        if (!micthr_a)
            overlays.setShown(THR_mikevolB, false);
        break;
    }
    case refresh::cmd_gain_lov:
        // The volume comes from the device first, and then every control is reloaded.
        showVolumeOfChannel();
        loaddata();
        break;
    case refresh::CMD_DISP_DATA:
        // Members are refilled from the image before loaddata shows them.
        loadImage();
        loaddata();
        break;
    default:
        break;
    }
}

void FormMikeParams::loaddata()
{
    m_nChannel = device()->getChannel();
    // Example: a stored 200 is shown and kept as 0.
    if (enhance > kMaxEnhance)
        enhance = 0;
    rows.load(rows[Enhance]);
    rows.load(rows[Option]);
    // The per-microphone controls load only for microphone A or B; on other channels they keep
    // what they last showed.
    if (isMicChannel(m_nChannel)) {
        rows.load(rows[Volume]);
        eqOption.show(m_nChannel, comboBox_Optimize, Mic_option_Slider);
        noiseGate.show(m_nChannel, comboBox_noisegate, noise_mic_Slider);
        rows.load(rows[Fbx]);
    }
    // Clamped to the spin box's maximum and written back, so the stored value and the shown value
    // agree.
    pt.pa.mike_check_threshold = uchar(std::min(int(pt.pa.mike_check_threshold), spinbox_mike_check_threshold->maximum()));
    pt.pa.mike_check_time = uchar(std::min(int(pt.pa.mike_check_time), spinbox_mike_check_time->maximum()));
    rows.load(rows[CheckThreshold]);
    rows.load(rows[CheckTime]);
}

void FormMikeParams::language_run()
{
    const uchar lang = language.language();
    comboBox_FBX->setFont(pageFont(lang));
    // The noise gate combo always takes the font of language 1, whatever the page language.
    comboBox_noisegate->setFont(pageFont(1));
    applyCaptions(captions, lang);
}

// Block layout: byte 0 is the tag, byte 1 the switch, bytes 2 to 13 six points as x and 192 minus
// y (low bytes), and byte 14 the current point. For example, the point (40, 150) gives 40 and 42.
void FormMikeParams::get_senddata()
{
    sendata[0] = kCurveBlockTag;
    sendata[1] = mult_band_enhance_onoff;
    for (int i = 0; i < 6; ++i) {
        const QPoint point = MultComp->getpointValue(i);
        sendata[2 + 2 * i] = uchar(point.x() & 0xFF);
        sendata[3 + 2 * i] = uchar((192 - point.y()) & 0xFF);
    }
    sendata[14] = MultComp->curr_point;
}

// The noise gate and the EQ optimisation edit both microphones while they are linked, else
// the one on view; the other control of the pair follows on the refresh the send raises.
void FormMikeParams::editPerMic(PairedValue& value, int raw)
{
    m_nChannel = device()->getChannel();
    // The channel is read again at the moment of the edit, so the edit goes to the microphone on
    // view at that time.
    value.edit(m_nChannel, raw);
}

void FormMikeParams::on_comboBox_noisegate_currentIndexChanged(int index)
{
    // Only changes that isUserEdit accepts become edits. The combo and the slider both feed the
    // same noise gate value.
    if (isUserEdit(comboBox_noisegate))
        editPerMic(noiseGate, index);
}

void FormMikeParams::on_noise_mic_Slider_valueChanged(int value)
{
    if (isUserEdit(noise_mic_Slider))
        editPerMic(noiseGate, value);
}

void FormMikeParams::on_comboBox_Optimize_currentIndexChanged(int index)
{
    if (isUserEdit(comboBox_Optimize))
        editPerMic(eqOption, index);
}

void FormMikeParams::on_Mic_option_Slider_valueChanged(int value)
{
    if (isUserEdit(Mic_option_Slider))
        editPerMic(eqOption, value);
}

void FormMikeParams::on_radioButton_clicked()
{
    // Recorded in the switch row, which sendEnhanceSwitch sends on the next tick.
    rows.record(rows[EnhanceSwitch], 1);
}

void FormMikeParams::on_radioButton_2_clicked()
{
    rows.record(rows[EnhanceSwitch], 0);
}

void FormMikeParams::sendPerMic(PairedValue& value, int channel)
{
    // ownRefresh is raised only when a send actually went out for that channel.
    if (value.send(channel))
        ownRefresh.raise(channel);
}

// The sends that depend on the microphone on view, for `channel`, each of a pending change.
void FormMikeParams::sendPerChannel(int channel)
{
    sendPerMic(noiseGate, channel);
    // take() consumes the pending change, so each edit is sent once.
    if (mike_fbx_change.take())
        sendFbx(channel);
    sendPerMic(eqOption, channel);
    if (mikevol12_change.take())
        sendVolume(channel);
}

void FormMikeParams::sendVolume(int channel)
{
    if (volume.send(channel))
        ownRefresh.raise(channel);
}

void FormMikeParams::sendFbx(int channel)
{
    // mike_fbx goes under 0x0B and mike2_fbx under 0x1B, and only on a microphone channel; both
    // microphones' own refreshes are raised in every case.
    if (isMicChannel(channel)) {
        device()->Send_CMD_SET_IN_MIC_PARA(0x0B, mike_fbx);
        device()->Send_CMD_SET_IN_MIC_PARA(0x1B, mike2_fbx);
    }
    ownRefresh.raise(kMicA);
    ownRefresh.raise(kMicB);
}

void FormMikeParams::sendEnhanceSwitch()
{
    get_senddata();
    device()->Send_CMD_SET_DATA(kCurveBlockCommand, kCurveBlock, sendata);
}

// A drag in the curve editor sends the whole block, current point included, once per tick.
void FormMikeParams::sendCurveBlock()
{
    // The curve editor sets can_send. It is cleared before the send, so a drag yields at most one
    // block per tick.
    if (MultComp->can_send == 0)
        return;
    MultComp->can_send = 0;
    get_senddata();
    device()->Send_CMD_SET_DATA(kCurveBlockCommand, kCurveBlockWithPoint, sendata);
}

// Every seventh tick tells the link whether the feedback tab is on screen, so that it reads
// the automatic notch filters only while someone looks at them.
void FormMikeParams::stepReadFeedbackFlag()
{
    // Example: the counter runs 1 to 6 and returns; at 7 it resets to 0 and the flag is written.
    if (++timecount <= kFlagTicks)
        return;
    timecount = 0;
    const bool watched = device()->getConnected() > 0 && isVisible() && tabWidget->currentIndex() == kFeedbackTab;
    topmolt->set_read_fbc_flag(watched ? kReadFeedbackOn : 0);
}

void FormMikeParams::showVolumeOfChannel()
{
    if (!isMicChannel(m_nChannel))
        return;
    const bool micA = m_nChannel == kMicA;
    // Whether this page's own refresh is still running goes along with the device's value.
    volume.takeFromDevice(m_nChannel, ownRefresh.running());
    label_42->setText(micA ? QStringLiteral("话筒A音量") : QStringLiteral("话筒B音量"));
    QWidget* own = micA ? THR_mikevolA : THR_mikevolB;
    // Only the overlay of the microphone on view is shown while its volume is locked; otherwise
    // both volume overlays are hidden.
    if ((micA ? micthr_a : micthr_b) == 1) {
        overlays.setShown(own, true);
    } else {
        overlays.setShown(THR_mikevolA, false);
        overlays.setShown(THR_mikevolB, false);
    }
}

void FormMikeParams::loadImage()
{
    const auto byte = [](int offset) { return programImageByte(offset); };
    // Only a microphone channel takes its own gain into mikevol12; on other channels it keeps its
    // value.
    if (m_nChannel == kMicA)
        mikevol12 = byte(zt::mic1_gain);
    else if (m_nChannel == kMicB)
        mikevol12 = byte(zt::mic2_gain);
    noisegate = byte(zt::mic_noise_gate);
    EQoption = byte(zt::MIC_Optimize);
    const uchar fbx = byte(zt::mic_FBX);
    // A level above 5 becomes 0, and both microphones take the same level.
    mike_fbx = mike2_fbx = fbx > 5 ? 0 : fbx;
    option = byte(zt::mic_enhance);
    noisegate2 = byte(zt::mic2_noise_gate);
    EQoption2 = byte(zt::MIC_Optimize2);
    enhance = byte(zt::mic_enhance2);
    pt.pa.mike_check_threshold = byte(zt::mic_chk_threshold);
    pt.pa.mike_check_time = byte(zt::mic_chk_time);
    // Both gains from the image are also handed to the device.
    device()->set_Gain12_value(kMicA, byte(zt::mic1_gain));
    device()->set_Gain12_value(kMicB, byte(zt::mic2_gain));
}
