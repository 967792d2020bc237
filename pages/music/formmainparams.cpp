/*
 * Drives the music input page for the device's current channel, music L or R. The constructor
 * declares the kit rows, captions and lock overlays, registers with the device and loads. Each
 * tick sends the noise gate, then the rows in a fixed order with a pending mode recall between
 * them, and the volume last. Device refreshes come back through refresh(), which only emits, to
 * onRefresh(), which reads the program image into the members and calls loaddata() to show them.
 * The configuration items live in pt.pdata at their block offsets and go out as configuration
 * commands.
 */
#include "formmainparams.h"

#include "IDEVICE.h"
#include "logcategories.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "valuetables.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QProgressDialog>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

using views::device;

namespace {

constexpr int kMusicL = 2;
constexpr int kMusicR = 3;
constexpr uchar kMusicVolLocked = 0x01; // in the lock byte of group B
constexpr uchar kMusicParamLocked = 0x02;
constexpr uchar kPitchLocked = 0x04;
// The threshold box's top; loaddata() clamps a larger stored word to it.
constexpr int kThresholdMax = 800;
constexpr int kCheckTimeMax = 60;
// The recall waits this many 30 ms steps, about 2.7 s in all.
constexpr int kRecallSteps = 89;
constexpr int kRecallReadStep = 49;

// Places of the page's configuration items in the device configuration block.
constexpr int kLineInputByte = 6;
constexpr int kSpdifByte = 8;
// The threshold is a 16-bit word over two bytes, low byte first.
constexpr int kThresholdLow = 10;
constexpr int kThresholdHigh = 11;
constexpr int kCheckTimeByte = 12;
constexpr int kAutoResumeByte = 37;

// Configuration items of the processor.
constexpr uchar kItemLineInput = 6;
constexpr uchar kItemSpdif = 8;
constexpr uchar kItemThreshold = 9;
constexpr uchar kItemCheckTime = 10;
constexpr uchar kItemAutoResume = 30;
constexpr uchar kItemBgmSwitch = 34;
constexpr uchar kItemBgmTime = 35;

// Turns the volume byte into decibels in half steps: raw 0 shows -30.5, raw 61 shows 0 and raw 121
// shows +30.
double volumeShown(int raw)
{
    return raw * 0.5 - 30.5;
}

} // namespace

// Order matters: the rows must be declared before loaddata(), which loads them by their Row index.
FormMainParams::FormMainParams(QWidget* parent) : QWidget(parent)
{
    toSetupUi(this);
    spinbox_delay->setType(90);
    spinbox_comp_threshold2->setType(160);
    Compwidget->setMin(-40.0f);
    Compwidget->setMax(0.0f);
    Compwidget->setFlag(1);

    // Fifteen buttons in key order; a button's place in this list is the pitch value that
    // pitch_click() records and that showPitchButtons() checks.
    pitchButtons = {btnp1, btnp2, btnp3, btnp4, btnp5, btnp6, btnp7, btnp8,
                    btnp9, btnp10, btnp11, btnp12, btnp13, btnp14, btnp15};
    for (QAbstractButton* button : pitchButtons)
        connect(button, &QAbstractButton::clicked, this, [this] { pitch_click(); });

    declareRows();
    declareCaptions();
    // Each overlay follows one bit of group B's lock byte.
    overlays.follow(THR_musicvol, LockOverlays::Group::B, kMusicVolLocked);
    overlays.follow(THR_param, LockOverlays::Group::B, kMusicParamLocked);
    overlays.follow(THR_pitch, LockOverlays::Group::B, kPitchLocked);
    // The overlays lie outside the rows the page shows; they name what they lock.
    overlays.lockControls(THR_param, {widget_2, widget_7, comboBox_optimize, comboBox_ptif,
                                      spinbox_music_check_threshold, spinbox_music_check_time});
    overlays.lockControls(THR_pitch, {combobox_noisegate_2, vol_mus_Slider_2, btnwidget});
    overlays.lockControls(THR_musicvol, {vol_mus_Slider, volmusSpinBox});
    // All three start hidden until overlays.apply() gets the device status on a connect refresh.
    for (QWidget* overlay : {THR_param, THR_pitch, THR_musicvol})
        overlays.setShown(overlay, false);

    device()->registerDispWidget(this);
    connect(this, &FormMainParams::notifyRefresh, this, &FormMainParams::onRefresh);
    loaddata();

    groupBox_4->hide();
    groupBox->hide();
    groupBox_6->hide();
    // The source combo starts with the seven non-BGM names.
    set_line_input_item(false);
}

FormMainParams::~FormMainParams()
{
    device()->removeDispWidget(this);
}

void FormMainParams::toSetupUi(QWidget* parent)
{
    setupUi(parent);
    bgmAuto_switch->setEnabled(true);
    bgmAuto_switch->hide();
    label_34->hide();
    combobox_bgmAutoTime->hide();
    combobox_bgmAutoTime->setMaxVisibleItems(10);
    combobox_bgmAutoTime->clear();
    QStringList times;
    // Fifteen times, from 1s to 15s; the stored byte is the index, so byte 4 shows 5s.
    for (int seconds = 1; seconds <= 15; ++seconds)
        times << QStringLiteral("%1s").arg(seconds);
    combobox_bgmAutoTime->insertItems(0, times);

    vol_mus_Slider_2->setMaximum(kMusicKeys - 1);
    // The keys as texts in the box's own font, where the key pictures drew them 7 px tall
    // inside a frame of their own: flat 7 .. flat 1, natural, sharp 1 .. sharp 7.
    combobox_noisegate_2->clear();
    QStringList keys;
    for (int flat = 7; flat >= 1; --flat)
        keys << QStringLiteral("\u266D%1").arg(flat);
    keys << QStringLiteral("\u266E");
    for (int sharp = 1; sharp <= 7; ++sharp)
        keys << QStringLiteral("\u266F%1").arg(sharp);
    combobox_noisegate_2->addItems(keys);

    spinbox_music_check_threshold->setMaximum(kThresholdMax);

    label_modeSwitch->hide();
    comboBox_modeSwitch->hide();
    label_modeSwitch->setText(QStringLiteral("音乐模式"));
    comboBox_modeSwitch->clear();
    // The combo index is the mode: its handler stores it with Set_Status, and recallMode() sends
    // it plus one.
    comboBox_modeSwitch->insertItems(0, {QStringLiteral("流行"), QStringLiteral("唱将"), QStringLiteral("摇滚"),
                                         QStringLiteral("剧院"), QStringLiteral("自定义")});
    comboBox_modeSwitch->setCurrentIndex(0);
}

void FormMainParams::set_line_input_item(bool BgmDisplay)
{
    // Both lists hold seven names, so the same input byte index falls within either list.
    static const char* const kSources[] = {"KARAOKE", "AUX", "BLUETOOTH", "USB", "HDMI1", "HDMI2", "HDMI(ARC)"};
    static const char* const kBgmSources[] = {"BGM", "DVD", "LanYa", "BGM-6", "BGM-9", "BGM-12", "BGM-15"};
    QStringList items;
    // The names use the device setup page's translation context, so both pages share the same
    // translations.
    for (const char* text : BgmDisplay ? kBgmSources : kSources)
        items << QCoreApplication::translate("FormDeviceSetup", text);
    // The third BGM entry always shows a fixed text in place of its translated name.
    if (BgmDisplay)
        items[2] = QStringLiteral("蓝牙");
    comboBox_music_line_input_select->clear();
    comboBox_music_line_input_select->insertItems(0, items);
}

void FormMainParams::declareRows()
{
    // Sized by the last enumerator, so each row sits at its Row index and the tick can address it
    // by name.
    std::vector<ParamRow> list(Balance + 1);

    // The pitch shows on both the key combo and the key slider, and it goes out on the music wire.
    list[Pitch] = sent(shownBy(shownBy(valueRow("pitch", &pitch, &kc_pitch), combobox_noisegate_2), vol_mus_Slider_2),
                       Wire::MusicPara, 0x20);
    list[EqOptimise] =
        sent(shownBy(valueRow("EQPtion", &EQPtion, &Kc_EQPtion), comboBox_optimize), Wire::MusicPara, 0x09);

    // The source byte lives in pt.pdata, is sent as configuration item 6 and is kept in the image
    // at zt::input_sel.
    ParamRow& source = list[LineInput] =
        storedAt(sent(shownBy(valueRow("input_sel", &pt.pdata[kLineInputByte], &kc_music_line_input_select),
                              comboBox_music_line_input_select),
                      Wire::CfgItem, kItemLineInput),
                 zt::input_sel);
    // Any source chosen here is an analogue or decoded one: the S/PDIF flag goes off with it.
    source.afterEdit = [this] { rows.record(rows[Spdif], 0); };

    list[Spdif] = storedAt(sent(valueRow("ad_spdif", &pt.pdata[kSpdifByte], &kc_music_spdif), Wire::CfgItem, kItemSpdif),
                           zt::ad_spdif);

    list[DigitalGain] =
        sent(shownBy(valueRow("munberr", &munberr, &munber_change), nullptr, SpinBoxNumber, codecs::digitalGainStep),
             Wire::MusicPara, 0x22);

    list[PitchAutoResume] =
        storedAt(sent(shownBy(valueRow("music_pitch_auto_resume", &pt.pdata[kAutoResumeByte], &kc_pitch_auto_resume),
                              comboBox_ptif),
                      Wire::CfgItem, kItemAutoResume),
                 zt::music_pitch_auto_resume);

    // The threshold row is a word: the low byte is at offset 10 and the high byte is at offset 11
    // through memberHigh. It is sent as a word item and stored as a word in the image.
    ParamRow& threshold = list[CheckThreshold] =
        storedAt(sent(shownBy(valueRow("mus_chk_threshold", &pt.pdata[kThresholdLow], &kc_music_check_threshold),
                              nullptr, spinbox_music_check_threshold),
                      Wire::CfgItemWord, kItemThreshold),
                 zt::mus_chk_threshold);
    threshold.memberHigh = &pt.pdata[kThresholdHigh];
    threshold.image.word = true;

    list[CheckTime] = storedAt(sent(shownBy(valueRow("mus_chk_time", &pt.pdata[kCheckTimeByte], &kc_music_check_time),
                                            nullptr, spinbox_music_check_time),
                                    Wire::CfgItem, kItemCheckTime),
                               zt::mus_chk_time);

    // The compressor rows have no sent() or storedAt(), so their edits stay in the page. afterEdit
    // redraws the curve, with raw 0 at -20 dB, raw 20 at -10 dB and raw 40 at 0 dB.
    ParamRow& compThreshold = list[CompThreshold] =
        shownBy(valueRow("comp_threshold", &comp_threshold, &kc_comp_threshold), slider_comp_threshold1,
                spinbox_comp_threshold, codecs::threshold20);
    compThreshold.afterEdit = [this] { Compwidget->setTreshold(float(comp_threshold * 0.5 - 20)); };

    ParamRow& ratio = list[CompRatio] =
        shownBy(shownBy(valueRow("comp_ratio", &comp_ratio, &kc_comp_ratio), spinbox_comp_ratio1), slider_comp_ratio1);
    ratio.afterEdit = [this] { Compwidget->setRatio(comp_ratio); };

    // No widget is bound to this row; the two radio handlers record it.
    list[CompSwitch] = valueRow("comp_onoff", &comp_onoff, &kc_comp_onoff);
    list[Enhance] = shownBy(valueRow("enhance", &enhance, &kc_enhance), combobox_enhance);
    list[Balance] = shownBy(shownBy(valueRow("balance", &balance, &kc_balance), comboBox_balance), sldr_balancd);

    rows.setRows(std::move(list));
    rows.bind(this);
}

void FormMainParams::declareCaptions()
{
    using P = Caption::Prop;
    // Each caption holds the English and Chinese text of one widget property; language_run()
    // applies the set for the current language.
    captions = {
        {label_3, P::Text, 0, "Key", "变调器", 10, 10},
        {label_43, P::Text, 0, "Recover", "变调恢复", 10, 10},
        {comboBox_ptif, P::ItemText, 0, "Auto", "自动", 0, 10},
        {comboBox_ptif, P::ItemText, 1, "Manual", "不自动", 0, 10},
        {label_22, P::Text, 0, "Threshold", "检测阀值", 9, 10},
        {label_23, P::Text, 0, "Time", "检测时间", 10, 10},
        {spinbox_music_check_time, P::Suffix, 0, "s", "秒", 0, 10},
        {label_noisegate, P::Text, 0, "Noisegate", "噪声门", 9, 10},
        {combobox_noisegate, P::ItemText, 0, "OFF", "关", 0, 0},
        {label_24, P::Text, 0, "Input", "音乐选择", 10, 10},
        {label_cat, P::Text, 0, "Attack time", "上冲时间", 0, 0},
        {label_cra, P::Text, 0, "Ratio", "比例", 0, 0},
        {label_cth, P::Text, 0, "Threshold", "阀值", 0, 0},
        {label_delay, P::Text, 0, "Delay", "延时", 0, 0},
        {label_lat, P::Text, 0, "Attack time", "上冲时间", 0, 0},
        {label_lho, P::Text, 0, "Hold time", "保持时间", 0, 0},
        {label_lowcut, P::Text, 0, "Lowcut", "低切", 0, 0},
        {label_lre, P::Text, 0, "Release time", "释放时间", 0, 0},
        {label_cre, P::Text, 0, "Release time", "释放时间", 0, 0},
        {label_ltr, P::Text, 0, "Threshold", "阀值", 0, 0},
        {label_m_d_g, P::Text, 0, "Direct Vol", "直达声音量", 0, 0},
        {btn_direct_mute, P::Text, 0, "Mute", "静音", 0, 0},
        {label_m_d_p, P::Title, 0, "Phase", "相位", 0, 0},
        {label_m_e_g, P::Text, 0, "Echo Vol", "回声音量", 0, 0},
        {btn_echo_mute, P::Text, 0, "Mute", "静音", 0, 0},
        {label_m_e_p, P::Title, 0, "Phase", "相位", 0, 0},
        {label_m_r_g, P::Text, 0, "Reverb Vol", "混响音量", 0, 0},
        {btn_reverb_mute, P::Text, 0, "Mute", "静音", 0, 0},
        {label_m_r_p, P::Title, 0, "Phase", "相位", 0, 0},
        {label_phasel, P::Text, 0, "Music Left Phase", "音乐左相位", 0, 0},
        {label_phaser, P::Text, 0, "Music Right phase", "音乐右相位", 0, 0},
        {tabWidget_2, P::TabText, 0, "Limit", "压缩", 0, 0},
        {tabWidget_2, P::TabText, 1, "Input", "输入", 0, 0},
        {radio_comp_off, P::Text, 0, "OFF", "关", 0, 0},
        {radio_comp_on, P::Text, 0, "ON", "开", 0, 0},
        {radio_limit_off, P::Text, 0, "OFF", "关", 0, 0},
        {radio_limit_on, P::Text, 0, "ON", "开", 0, 0},
        {label_tit, P::Text, 0, "音乐", "音乐", 0, 0},
    };
}

void FormMainParams::refresh(int cmd, int arg1, int arg2)
{
    emit notifyRefresh(cmd, arg1, arg2);
}

void FormMainParams::timeOut()
{
    if (language.changed())
        language_run();
    // The channel is read on every tick, so the paired noise gate and volume go to whichever music
    // side is current.
    m_nChannel = device()->getChannel();
    sendNoiseGate(m_nChannel);
    for (Row step : {Pitch, EqOptimise, LineInput, Spdif})
        rows.sendRow(rows[step]);
    // The recall runs the event loop, and with it this tick; a choice made meanwhile waits
    // for the first tick after it.
    if (!recalling && kc_modeSwitch.take())
        recallMode();
    for (Row step : {DigitalGain, PitchAutoResume, CheckThreshold, CheckTime})
        rows.sendRow(rows[step]);
    sendVolume(m_nChannel);
}

void FormMainParams::sendNoiseGate(int channel)
{
    if (noiseGate.send(channel))
        ownRefresh.raise(channel);
}

void FormMainParams::sendVolume(int channel)
{
    // take() comes first, so send() runs only on a tick where the volume counter is raised.
    if (musvol12_change.take() && volume.send(channel))
        ownRefresh.raise(channel);
}

void FormMainParams::onRefresh(int cmd, int arg1, int)
{
    // shownChannel sees every refresh command first; it was built with the page's pending test and
    // with its noise gate and volume sends.
    shownChannel.follow(cmd);
    qCDebug(lcPages).noquote() << QStringLiteral("刷新: ") << cmd << ", " << arg1;
    m_nChannel = device()->getChannel();
    // The BGM bytes are read from the image on every refresh, whatever the command.
    bgmAutoSwitch = programImageByte(zt::dsk_bgm_auto_switch);
    bgmAutoSwitchTime = programImageByte(zt::dsk_bgm_auto_time);
    switch (cmd) {
    case refresh::CMD_CONNECT:
        overlays.apply(device()->Get_Status());
        break;
    case refresh::cmd_gain_lov:
        // Only music L and R carry a volume. On any other channel musvol12 and the label stay as
        // they are, but the page still reloads.
        if (m_nChannel == kMusicL || m_nChannel == kMusicR) {
            // running() tells the volume whether this refresh follows the page's own send.
            volume.takeFromDevice(m_nChannel, ownRefresh.running());
            label_4->setText(m_nChannel == kMusicL ? QStringLiteral("音乐左音量") : QStringLiteral("音乐右音量"));
        }
        loaddata();
        break;
    case refresh::CMD_DISP_DATA: {
        pitch = programImageByte(zt::mus_key);
        munberr = programImageByte(zt::music_digit_input_gain_adjust);
        noisegate = programImageByte(zt::mus_noise_gate);
        noisegate2 = programImageByte(zt::music_R_noise_gate);
        // Both sides' gains go to the device's store whatever the channel; musvol12 takes only the
        // current side's gain.
        const uchar left = programImageByte(zt::music_L_gain);
        const uchar right = programImageByte(zt::music_R_gain);
        if (m_nChannel == kMusicL)
            musvol12 = left;
        else if (m_nChannel == kMusicR)
            musvol12 = right;
        // These configuration rows are read from the sing copy of the image into pt.pdata.
        for (Row item : {CheckTime, PitchAutoResume, CheckThreshold})
            rows.fetch(rows[item], Copy::Sing);
        device()->set_Gain12_value(kMusicL, left);
        device()->set_Gain12_value(kMusicR, right);
        loaddata();
        break;
    }
    default:
        break;
    }
}

void FormMainParams::loaddata()
{
    // If the time index changes, its handler runs and stores and sends the time again.
    bgmAuto_switch->setChecked(bgmAutoSwitch != 0);
    combobox_bgmAutoTime->setCurrentIndex(bgmAutoSwitchTime);

    m_nChannel = device()->getChannel();
    qCDebug(lcPages).noquote() << "channel: " << m_nChannel << " , noiseGate: " << noisegate;
    // The volume and the noise gate are shown only for a music channel.
    if (m_nChannel == kMusicL || m_nChannel == kMusicR) {
        showVolume(nullptr);
        noiseGate.show(m_nChannel, combobox_noisegate, noise_mus_Slider);
    }
    rows.load(rows[DigitalGain]);

    showPitchButtons();
    rows.load(rows[Pitch]);
    // The S/PDIF and source bytes are read again from the sing copy on every load, not only on the
    // display refresh.
    for (Row item : {Spdif, LineInput})
        rows.fetch(rows[item], Copy::Sing);
    rows.load(rows[LineInput]);
    {
        // Blocked so that showing the device's mode neither calls Set_Status nor raises a recall.
        const QSignalBlocker quiet(comboBox_modeSwitch);
        comboBox_modeSwitch->setCurrentIndex(device()->Get_Status().curMode);
    }
    rows.fetch(rows[PitchAutoResume], Copy::Sing);
    rows.load(rows[PitchAutoResume]);
    // Values beyond the controls' ranges are clamped in the page only; nothing is sent for it.
    if (RowEngine::rawOf(rows[CheckThreshold]) > kThresholdMax) {
        // Example: a stored 1000 becomes 800, written as low 0x20 and high 0x03. Check times above
        // 60 become 60 in the same way.
        pt.pdata[kThresholdLow] = kThresholdMax & 0xFF;
        pt.pdata[kThresholdHigh] = kThresholdMax >> 8;
    }
    rows.load(rows[CheckThreshold]);
    pt.pdata[kCheckTimeByte] = std::min<uchar>(pt.pdata[kCheckTimeByte], kCheckTimeMax);
    rows.load(rows[CheckTime]);
}

void FormMainParams::showVolume(const QWidget* except)
{
    // The blockers keep both setValue calls from reaching the change handlers, so showing never
    // raises the volume counter.
    const QSignalBlocker sliderQuiet(vol_mus_Slider);
    const QSignalBlocker boxQuiet(volmusSpinBox);
    // except is the slider when the user moved it, so its own value is not written back.
    if (except != vol_mus_Slider)
        vol_mus_Slider->setValue(musvol12);
    // The box always follows the slider, so a byte beyond the slider's range shows the slider's
    // clamped value; slider 61 shows 0 dB.
    volmusSpinBox->setValue(volumeShown(vol_mus_Slider->value()));
}

void FormMainParams::showPitchButtons()
{
    // A pitch at or above kMusicKeys checks no button.
    if (pitch < kMusicKeys)
        pitchButtons[pitch]->setChecked(true);
}

void FormMainParams::pitch_click()
{
    // The first checked button's index is recorded as the pitch; with no button checked, nothing
    // is recorded.
    const auto checked = std::find_if(pitchButtons.begin(), pitchButtons.end(),
                                      [](const QAbstractButton* button) { return button->isChecked(); });
    if (checked != pitchButtons.end())
        rows.record(rows[Pitch], int(checked - pitchButtons.begin()));
}

void FormMainParams::language_run()
{
    applyCaptions(captions, language.language());
}

void FormMainParams::storeNoiseGate(const QWidget* source, int index)
{
    if (!isUserEdit(source))
        return;
    m_nChannel = device()->getChannel();
    // The channel is read again so the edit goes to the current side's noise gate.
    noiseGate.edit(m_nChannel, index);
}

void FormMainParams::on_combobox_noisegate_currentIndexChanged(int index)
{
    storeNoiseGate(combobox_noisegate, index);
}

void FormMainParams::on_noise_mus_Slider_valueChanged(int value)
{
    storeNoiseGate(noise_mus_Slider, value);
}

void FormMainParams::on_vol_mus_Slider_valueChanged(int value)
{
    if (!isUserEdit(vol_mus_Slider))
        return;
    // The slider's value is the byte itself; showVolume skips the slider and only redraws the box.
    musvol12 = uchar(value);
    showVolume(vol_mus_Slider);
    musvol12_change.raise();
}

// The box snaps to the slider's half-decibel steps.
void FormMainParams::on_volmusSpinBox_valueChanged(double dB)
{
    if (!isUserEdit(volmusSpinBox))
        return;
    // gainByte turns the decibels into a byte. showVolume(nullptr) then writes that byte to the
    // slider and shows the slider's value back in the box.
    musvol12 = uchar(codecs::gainByte.raw(dB));
    showVolume(nullptr);
    musvol12_change.raise();
}

void FormMainParams::on_radio_comp_on_clicked(bool)
{
    // Both radios record from the off button: 0 while it is checked, else 1.
    rows.record(rows[CompSwitch], radio_comp_off->isChecked() ? 0 : 1);
}

void FormMainParams::on_radio_comp_off_clicked(bool)
{
    rows.record(rows[CompSwitch], radio_comp_off->isChecked() ? 0 : 1);
}

void FormMainParams::on_comboBox_modeSwitch_currentIndexChanged(int index)
{
    if (!isUserEdit(comboBox_modeSwitch) || index < 0)
        return;
    // The mode goes into the device status at once; the recall itself waits for the next tick.
    device()->Set_Status(64, uchar(index));
    kc_modeSwitch.raise();
}

void FormMainParams::on_bgmAuto_switch_clicked()
{
    // Every click writes the switch into the image and sends it as configuration item 34.
    bgmAutoSwitch = bgmAuto_switch->isChecked() ? 1 : 0;
    setProgramImageByte(zt::dsk_bgm_auto_switch, bgmAutoSwitch);
    device()->Send_CMD_SET_CFG_PARA(kItemBgmSwitch, bgmAutoSwitch);
}

// Every index change counts, the program loads' included; a combo left without a current
// item (cleared, or a time byte beyond the list) has no time to store or send.
void FormMainParams::on_combobox_bgmAutoTime_currentIndexChanged(int index)
{
    if (index < 0)
        return;
    bgmAutoSwitchTime = uchar(index);
    setProgramImageByte(zt::dsk_bgm_auto_time, bgmAutoSwitchTime);
    device()->Send_CMD_SET_CFG_PARA(kItemBgmTime, bgmAutoSwitchTime);
}

// Recalls the user program of the chosen mode under a progress dialog; halfway the tool bar
// reads the recalled program back, and its load reloads every page.
void FormMainParams::recallMode()
{
    recalling = true;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    device()->Set_delaytime(100);
    {
        const bool english = device()->GetLanguage() == 0;
        // The dialog has no parent and is destroyed when the block ends, before the cursor is
        // restored and the delay time is reset.
        QProgressDialog progress(nullptr, Qt::ToolTip);
        progress.setObjectName(QStringLiteral("modeRecallProgress"));
        progress.setRange(0, 100);
        progress.setValue(100);
        progress.setLabelText(english ? QStringLiteral("Recall Program...") : QStringLiteral("切换模式..."));
        progress.setWindowTitle(english ? QStringLiteral("Recall") : QStringLiteral("切换"));
        progress.show();
        progress.setValue(1);
        // The recall number is the mode index plus one within a byte, so mode 0 recalls program 1.
        device()->Send_CMD_PROG_RECALL((device()->Get_Status().curMode + 1) & 0xFF);
        for (int step = 1; step <= kRecallSteps; ++step) {
            CTOPMOLT::sleep(30);
            progress.setValue(step);
            // At step 49, about 1.5 s after the recall was sent, the switch-mode refresh asks for
            // the recalled program to be read back.
            if (step == kRecallReadStep)
                device()->notifyRefresh(refresh::CMD_SWITCH_MODE, 0, 0);
        }
        progress.setValue(100);
    }
    QApplication::restoreOverrideCursor();
    device()->Set_delaytime(0);
    // Cleared only after the dialog closes, so a tick run by the sleeps never starts a second
    // recall.
    recalling = false;
}
