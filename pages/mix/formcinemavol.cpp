/*
 * Builds the main-output page: a table of rows ties each member to its controls, and to its wire
 * id, image byte or device call. A tick applies the locks, sends the output and record volumes,
 * then the mix values of the shown channel through MixOutput, and then the two main delays. A
 * refresh arrives as a signal and handled in onRefresh, which rereads the sing/dance selectors and
 * volumes from zt_READ_DATA before reloading what the command touched. The delays and their
 * switches sit in the device's records for channels 7 and 8; edits write there first, and the link
 * copies each edit to the other side.
 */
#include "formcinemavol.h"

#include "DataConf.h"
#include "IDEVICE.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "ui_formcinemavol.h"

#include <QScopedValueRollback>

namespace {

// Channel views of main L and R, also used as the device's delay record numbers.
constexpr int kMainL = 7;
constexpr int kMainR = 8;
constexpr int kAuxModeEvent = 5; // refresh 251 arg1: the auxiliary output mode
// Status bits tested by the overlays: group C hides the mix and delay controls, group B the output
// volumes and mutes.
constexpr uchar kParamLocked = 0x01; // group C: the main output parameters
constexpr uchar kVolumeLocked = 0x08; // group B: the main output volume
constexpr uchar kDelayOn = 0x80;

} // namespace

// The order matters: the rows must exist before loaddata, which loads every row onto the controls,
// and the overlays are declared after it and hidden until the first status apply.
FormCinemaVol::FormCinemaVol(QWidget* parent) : QWidget(parent), ui(new Ui_FormCinemaVol)
{
    toSetupUi();
    declareRows();
    declareLegacyRows();
    declareCaptions();
    connectExtraControls();
    ui->Compwidget->setMin(-40.0f);
    ui->Compwidget->setMax(0.0f);
    ui->Compwidget->setFlag(1);

    // Registering makes the device call refresh and timeOut on this page; the destructor
    // unregisters it.
    topmolt->getDevice()->registerDispWidget(this);
    // refresh only emits this signal, so with Qt's automatic connection onRefresh runs in the
    // page's own thread.
    connect(this, &FormCinemaVol::notifyRefresh, this, &FormCinemaVol::onRefresh);

    loaddata();
    ui->lineEdit->hide();
    ui->pushButton->hide();
    declareLocks();
    for (QWidget* overlay : {ui->THR_param, ui->THR_param1, ui->THR_mainvol})
        overlays.setShown(overlay, false);
    ui->THR_param_2->hide();
}

FormCinemaVol::~FormCinemaVol()
{
    // Unregistering comes before ui is deleted, so the device cannot reach a page whose controls
    // are gone.
    topmolt->getDevice()->removeDispWidget(this);
    delete ui;
}

void FormCinemaVol::toSetupUi()
{
    ui->setupUi(this);
    // The record scale follows dB = value - 38: slider 0 is -38 dB, shown as the special mute
    // text, and 44 is +6 dB.
    for (QSlider* slider : {ui->sldr_record, ui->sldr_record_2})
        slider->setRange(0, 44);
    for (QDoubleSpinBox* box : {ui->spinBox_record, ui->spinBox_record_2}) {
        box->setDecimals(0);
        box->setRange(-38, 6);
        box->setSingleStep(1);
        box->setValue(-38);
        box->setSpecialValueText(QStringLiteral("静音"));
        box->setPrefix(QString());
        box->setSuffix(QStringLiteral("dB"));
    }
    // The output scale follows dB = value x 0.5 - 30.5: 0 is -30.5 dB (mute text), 41 is -10 dB,
    // 73 is +6 dB.
    for (QSlider* slider : {ui->sldr_output, ui->sldr_output_r})
        slider->setRange(0, 73);
    for (QDoubleSpinBox* box : {ui->spinBox_output, ui->spinBox_output_r}) {
        box->setDecimals(1);
        box->setRange(-30.5, 6.0);
        box->setSingleStep(0.5);
        box->setValue(-30.5);
        box->setSpecialValueText(QStringLiteral("静音"));
        box->setPrefix(QString());
    }
    ui->mainout_l_switch->setChecked(false);
    ui->mainout_r_switch->setChecked(false);
}

void FormCinemaVol::declareRows()
{
    // Each row is placed at its enum index, so the index order must match the Row enum that the
    // tick and the loads use.
    std::vector<ParamRow> list(RowCount);
    // The output volumes go out on the wire with their ids and are also stored at their image
    // bytes; their counters make them wait for the tick.
    list[OutputL] = storedAt(
        sent(gainRow("mainout_l_gain", &mainout_l_gain, &kc_mainout_l_gain, ui->sldr_output, ui->spinBox_output),
             Wire::MainPara, 0),
        zt::main_gain);
    list[OutputR] = storedAt(
        sent(gainRow("mainout_r_gain", &mainout_r_gain, &kc_mainout_r_gain, ui->sldr_output_r, ui->spinBox_output_r),
             Wire::MainPara, 16),
        zt::main_R_gain);
    list[RecordL] = storedAt(sent(shownBy(valueRow("record_gain", &record_gain, &kc_record_gain), ui->sldr_record,
                                          ui->spinBox_record, codecs::recordVolume),
                                  Wire::RecordPara, 38),
                             zt::dsk_recordGain);
    list[RecordR] = storedAt(sent(shownBy(valueRow("record_gain_r", &record_gain_r, &kc_record_gain_r),
                                          ui->sldr_record_2, ui->spinBox_record_2, codecs::recordVolume),
                                  Wire::RecordPara, 39),
                             zt::dsk_recordGain_r);

    // The phase and the four mix gains get no wire id here: the tick sends them through mixValues
    // to the channel and copy selected then.
    list[Phase] = shownBy(valueRow("phase", &phase, &kc_phase), ui->MainphaseL);
    list[Phaser] = shownBy(valueRow("phaser", &phaser, &kc_phaser), ui->MainphaseR);
    list[Music] = gainRow("music_gain", &music_gain, &kc_music_gain, ui->sldr_music, ui->spinBox_music);
    list[Direct] = gainRow("direct_gain", &direct_gain, &kc_direct_gain, ui->sldr_direct, ui->spinBox_direct);
    list[Effrev] = gainRow("effrev_gain", &effrev_gain, &kc_effrev_gain, ui->sldr_effrev, ui->spinBox_effrev);
    list[Effect] = gainRow("effect_gain", &effect_gain, &kc_effect_gain, ui->sldr_effect, ui->spinBox_effect);
    declareDelayRows(list);

    // The mutes go out at once; they have no counter.
    for (auto [row, member, button, id, imageByte] :
         {std::tuple{MuteL, &mainout_l_gain_mute, ui->mainout_l_switch, uchar(38), zt::dsk_main_L_gain_mute},
          std::tuple{MuteR, &mainout_r_gain_mute, ui->mainout_r_switch, uchar(39), zt::dsk_main_R_gain_mute}}) {
        // A null counter keeps the mute out of the tick, and afterEdit sends it at once on
        // MainPara with id 38 or 39.
        ParamRow mute = storedAt(
            shownBy(valueRow(row == MuteL ? "mainout_l_gain_mute" : "mainout_r_gain_mute", member, nullptr), button),
            imageByte);
        mute.afterEdit = [member = member, id = id] { RowEngine::sendValue(Wire::MainPara, id, *member); };
        list[row] = mute;
    }

    list[MusicDelay] =
        shownBy(valueRow("delay", &delay, &kc_delay), ui->sldr_music_delay, ui->spinBox_music_delay, codecs::tenthMs);
    list[MusicDelay2] = shownBy(valueRow("delay_2", &delay_2, &kc_delay_2), ui->sldr_music_delay_2,
                                ui->spinBox_music_delay_2, codecs::tenthMs);
    list[Balance] =
        shownBy(shownBy(valueRow("balance", &balance, &kc_balance), ui->comboBox_balance), ui->sldr_balancd);
    list[CompThreshold] = shownBy(valueRow("comp_threshold", &comp_threshold, &kc_comp_threshold),
                                  ui->slider_comp_threshold1, ui->spinbox_comp_threshold, codecs::threshold20);
    // Keeps the compressor curve in step with the row: a stored 20 draws the threshold at 20 x 0.5
    // - 20 = -10 dB.
    list[CompThreshold].afterEdit = [this] { ui->Compwidget->setTreshold(float(comp_threshold * 0.5 - 20)); };
    list[CompRatio] = shownBy(shownBy(valueRow("comp_ratio", &comp_ratio, &kc_comp_ratio), ui->spinbox_comp_ratio1),
                              ui->slider_comp_ratio1);
    list[CompRatio].afterEdit = [this] { ui->Compwidget->setRatio(comp_ratio); };

    rows.setRows(std::move(list));
    rows.bind(this);

    using Bytes = MixOutput::Bytes;
    // Each entry gives the row, its wire id, the left and right image bytes (sing and dance copy)
    // and flags for MixOutput. The phase entries have empty right bytes, so reloadSide takes their
    // left bytes on either side.
    mixValues = {
        {Phase, 7, Bytes{zt::main_L_phase, zt::main_L_phase_r}, Bytes{}, false, false},
        {Phaser, 23, Bytes{zt::main_R_phase, zt::main_R_phase_r}, Bytes{}, false, false},
        {Music, 1, Bytes{zt::main_from_mus, zt::r_main_from_mus},
         Bytes{zt::main_R_from_mus_gain, zt::main_R_from_mus_gain_r}, true, true, true},
        {Direct, 2, Bytes{zt::main_from_mic_dir, zt::r_main_from_mic_dir},
         Bytes{zt::main_R_from_mic_dir_gain, zt::main_R_from_mic_dir_gain_r}, true, true},
        {Effrev, 8, Bytes{zt::main_L_from_rev_gain, zt::main_L_from_rev_gain_r},
         Bytes{zt::main_R_from_rev_gain, zt::main_R_from_rev_gain_r}, true, true},
        {Effect, 3, Bytes{zt::main_from_eff, zt::r_main_from_eff},
         Bytes{zt::main_R_from_eff_gain, zt::main_R_from_eff_gain_r}, true, true},
    };
}

// The delays live in the device's channel records; the rows keep the page's copy, and the tick
// sends the channel's record.
void FormCinemaVol::declareDelayRows(std::vector<ParamRow>& list)
{
    // The delay spans two members: memberHigh holds the high byte. sendStep makes the tick send
    // the channel's device record, not a wire value.
    ParamRow left = shownBy(valueRow("Ldelay", &Ldelay, &kc_Ldelay), ui->MaindelaySlider_L, ui->delaySpinBox_4,
                            codecs::tenthMs);
    left.memberHigh = &LdelayHigh;
    left.sendStep = [] { topmolt->getDevice()->Send_CMD_SET_DELAY_PARA(kMainL); };
    left.afterEdit = [this] { delayEdited(Side::Left); };
    list[LeftDelay] = left;

    ParamRow right = shownBy(valueRow("Rdelay", &Rdelay, &kc_Rdelay), ui->MaindelaySlider_R, ui->delaySpinBox_3,
                             codecs::tenthMs);
    right.memberHigh = &RdelayHigh;
    right.sendStep = [] { topmolt->getDevice()->Send_CMD_SET_DELAY_PARA(kMainR); };
    right.afterEdit = [this] { delayEdited(Side::Right); };
    list[RightDelay] = right;

    // The switch rows share the delay rows' counters, so a switch edit is picked up when the tick
    // sends that side's delay record.
    list[LeftSwitch] = shownBy(valueRow("flagvalue7", &flagvalue7, &kc_Ldelay), ui->LMIBut_switch, kDelayOn);
    list[LeftSwitch].afterEdit = [this] { switchEdited(Side::Left); };
    list[RightSwitch] = shownBy(valueRow("flagvalue8", &flagvalue8, &kc_Rdelay), ui->RMIBut_switch, kDelayOn);
    list[RightSwitch].afterEdit = [this] { switchEdited(Side::Right); };
}

// The six gain strips outside the page's area.
void FormCinemaVol::declareLegacyRows()
{
    // A strip pairs a gain and its mute with their counters and controls; each strip becomes two
    // rows, gain first.
    struct Strip
    {
        const char* name;
        uchar* gain;
        ChangeCounter* gainCounter;
        uchar* mute;
        ChangeCounter* muteCounter;
        QSlider* slider;
        QSpinBox* box;
        QPushButton* button;
    };
    const Strip strips[] = {
        {"sub_gain", &sub_gain, &kc_sub_gain, &sub_gain_mute, &kc_sub_gain_mute, ui->slider_sub_gain,
         ui->spinbox_sub_gain, ui->btn_sub_gain},
        {"cent_gain", &cent_gain, &kc_cent_gain, &cent_gain_mute, &kc_cent_gain_mute, ui->slider_cent_gain,
         ui->spinbox_cent_gain, ui->btn_cent_gain},
        {"sur_right_gain", &sur_right_gain, &kc_sur_right_gain, &sur_right_gain_mute, &kc_sur_right_gain_mute,
         ui->slider_sur_right_gain, ui->spinbox_sur_right_gain, ui->btn_sur_right_gain},
        {"sur_left_gain", &sur_left_gain, &kc_sur_left_gain, &sur_left_gain_mute, &kc_sur_left_gain_mute,
         ui->slider_sur_left_gain, ui->spinbox_sur_left_gain, ui->btn_sur_left_gain},
        {"music_right_gain", &music_right_gain, &kc_music_right_gain, &music_right_gain_mute,
         &kc_music_right_gain_mute, ui->slider_music_right_gain, ui->spinbox_music_right_gain,
         ui->btn_music_right_gain},
        {"music_left_gain", &music_left_gain, &kc_music_left_gain, &music_left_gain_mute, &kc_music_left_gain_mute,
         ui->slider_music_left_gain, ui->spinbox_music_left_gain, ui->btn_music_left_gain},
    };
    std::vector<ParamRow> list;
    for (const Strip& strip : strips) {
        list.push_back(shownBy(valueRow(strip.name, strip.gain, strip.gainCounter), strip.slider, strip.box));
        list.push_back(shownBy(valueRow(strip.name, strip.mute, strip.muteCounter), strip.button));
    }
    // Binding keeps the members in step with the controls; nothing else loads or sends these rows.
    legacyRows.setRows(std::move(list));
    legacyRows.bind(this);
}

void FormCinemaVol::declareCaptions()
{
    using P = Caption::Prop;
    // Each caption names a widget, the property to set and its English and Chinese text;
    // applyCaptions picks one by language.
    captions = {
        {ui->label_8, P::Text, 0, "Direct Vol", "直达声音量", 9, 9},
        {ui->label_11, P::Text, 0, "Echo Vol", "回声音量", 9, 9},
        {ui->label_13, P::Text, 0, "Revb Vol", "混响音量", 9, 9},
        {ui->label_9, P::Text, 0, "Music Vol", "音乐音量", 9, 9},
        {ui->label_14, P::Text, 0, "PRE_L Vol", "PRE输出左", 9, 9},
        {ui->label_16, P::Text, 0, "PRE_R Vol", "PRE输出右", 9, 9},
        {ui->label_95, P::Text, 0, "L Delay", "左延时", 9, 9},
        {ui->label_101, P::Text, 0, "R Delay", "右延时", 9, 9},
        {ui->label_12, P::Text, 0, "Out_L Vol", "主输出音量左", 9, 9},
        {ui->label_15, P::Text, 0, "Out_R Vol", "主输出音量右", 9, 9},
        {ui->delay_main_L, P::Text, 0, "Link To R", "链接到右延时", 9, 9},
        {ui->delay_main_R, P::Text, 0, "Link To L", "链接到左延时", 9, 9},
    };
    // The same caption is added once for each widget listed, here the two mute switches.
    addCaptionToEach(captions, {ui->mainout_l_switch, ui->mainout_r_switch}, P::Text, "Mute", "静音", 9, 9);
    addCaptionToEach(captions,
                     {ui->spinBox_direct, ui->spinBox_effect, ui->spinBox_effrev, ui->spinBox_music, ui->spinBox_record,
                      ui->spinBox_record_2, ui->spinBox_output, ui->spinBox_output_r},
                     P::SpecialValueText, "Mute", "静音", 9, 9);
    addCaptionToEach(captions, {ui->delaySpinBox_4, ui->delaySpinBox_3}, P::Suffix, "ms", "毫秒", 9, 9);
}

// The overlays lie beneath the two group boxes, so each names what its lock takes away. The
// automatic-mode panel is no lock: it only tints what the form places above it.
void FormCinemaVol::declareLocks()
{
    // The volume overlay follows group B bit 0x08 and disables the output sliders, boxes and mute
    // switches while the bit is set.
    overlays.follow(ui->THR_mainvol, LockOverlays::Group::B, kVolumeLocked);
    overlays.lockControls(ui->THR_mainvol, {ui->sldr_output, ui->spinBox_output, ui->sldr_output_r,
                                            ui->spinBox_output_r, ui->mainout_l_switch, ui->mainout_r_switch});
    const QList<QWidget*> parameters = {
        ui->sldr_direct, ui->spinBox_direct, ui->sldr_effect, ui->spinBox_effect, ui->sldr_effrev,
        ui->spinBox_effrev, ui->sldr_music, ui->spinBox_music, ui->sldr_record, ui->spinBox_record,
        ui->sldr_record_2, ui->spinBox_record_2, ui->MaindelaySlider_L, ui->delaySpinBox_4, ui->MaindelaySlider_R,
        ui->delaySpinBox_3, ui->LMIBut_switch, ui->RMIBut_switch, ui->MainphaseL, ui->MainphaseR,
        ui->delay_main_L, ui->delay_main_R,
    };
    // Both parameter overlays follow the same group C bit and lock the same list of mix, record,
    // delay, phase and link controls.
    for (QWidget* overlay : {ui->THR_param, ui->THR_param1}) {
        overlays.follow(overlay, LockOverlays::Group::C, kParamLocked);
        overlays.lockControls(overlay, parameters);
    }
}

void FormCinemaVol::connectExtraControls()
{
    // setChecked on the other box does not emit clicked, so mirroring one link box cannot call
    // back into the other.
    connect(ui->delay_main_L, &QCheckBox::clicked, this, [this](bool checked) { linkBoxClicked(Side::Left, checked); });
    connect(ui->delay_main_R, &QCheckBox::clicked, this, [this](bool checked) { linkBoxClicked(Side::Right, checked); });
    connect(ui->radio_comp_on, &QRadioButton::clicked, this, [this] { compressorOnOffClicked(); });
    connect(ui->radio_comp_off, &QRadioButton::clicked, this, [this] { compressorOnOffClicked(); });
    // Clicking radio 0 with it checked passes inverted = false, so phase becomes 0 and radio 180
    // is unchecked; clicking radio 180 checked makes phase 1 and unchecks radio 0.
    connect(ui->radio_mainphase_0, &QRadioButton::clicked, this, [this](bool checked) {
        setPhaseFromRadios(phase, Phase, !checked, ui->radio_mainphase_180, !ui->radio_mainphase_0->isChecked());
    });
    connect(ui->radio_mainphase_180, &QRadioButton::clicked, this, [this](bool checked) {
        setPhaseFromRadios(phase, Phase, checked, ui->radio_mainphase_0, !ui->radio_mainphase_180->isChecked());
    });
    connect(ui->radio_mainphase_1, &QRadioButton::clicked, this, [this](bool checked) {
        setPhaseFromRadios(phaser, Phaser, !checked, ui->radio_mainphase_181, !ui->radio_mainphase_1->isChecked());
    });
    connect(ui->radio_mainphase_181, &QRadioButton::clicked, this, [this](bool checked) {
        setPhaseFromRadios(phaser, Phaser, checked, ui->radio_mainphase_1, !ui->radio_mainphase_181->isChecked());
    });
}

// Runs in the caller's context; everything happens in onRefresh.
void FormCinemaVol::refresh(int cmd, int arg1, int arg2)
{
    emit notifyRefresh(cmd, arg1, arg2);
}

void FormCinemaVol::timeOut()
{
    IDEVICE* device = topmolt->getDevice();
    // The language is polled on each tick rather than signalled.
    if (language.changed())
        language_run();
    const ZTSTATES status = device->Get_Status();
    m_nChannel = device->getChannel();
    // Locks follow the status on every tick, so a status change shows within one tick.
    overlays.apply(status);
    showAutoMode();

    // These four rows go out whatever channel is shown.
    for (Row row : {OutputL, OutputR, RecordL, RecordR})
        rows.sendRow(rows[row]);
    // The selectors are reread before the mix is sent, so the sing or dance copy used is the one
    // current on this tick.
    readSelectors();
    // When MixOutput ends the tick after sending, the delays wait for a later tick.
    if (output.sendEach(rows, mixValues, m_nChannel) == MixOutput::Next::EndTick)
        return;
    rows.sendRow(rows[LeftDelay]);
    rows.sendRow(rows[RightDelay]);
}

void FormCinemaVol::readSelectors()
{
    // Copies of the two selector bytes; sub_mode is read here while showAutoMode reads the image
    // byte itself.
    sub_dance = zt_READ_DATA.data[zt::sing_or_disco];
    sub_mode = zt_READ_DATA.data[zt::sub_oper_mode];
}

// The volumes, mutes and record volumes are the same for both sides: every refresh takes them
// from the image.
void FormCinemaVol::readVolumes()
{
    // Raw image bytes in the processor's encodings, put into the members without reloading the
    // controls.
    record_gain = zt_READ_DATA.data[zt::dsk_recordGain];
    record_gain_r = zt_READ_DATA.data[zt::dsk_recordGain_r];
    mainout_l_gain = zt_READ_DATA.data[zt::main_gain];
    mainout_l_gain_mute = zt_READ_DATA.data[zt::dsk_main_L_gain_mute];
    mainout_r_gain = zt_READ_DATA.data[zt::main_R_gain];
    mainout_r_gain_mute = zt_READ_DATA.data[zt::dsk_main_R_gain_mute];
}

void FormCinemaVol::onRefresh(int cmd, int arg1, int arg2)
{
    // Given the command before m_nChannel and the members are reread; its callbacks can check for
    // pending mix edits and send them to a channel it names.
    shownChannel.follow(cmd);
    IDEVICE* device = topmolt->getDevice();
    m_nChannel = device->getChannel();
    readSelectors();
    // Every refresh, whatever its command, overwrites the volumes and mutes with the image's
    // bytes.
    readVolumes();
    switch (cmd) {
    case refresh::CMD_CONNECT:
        // On connect only the locks and automatic-mode panel are updated from the device status.
        overlays.apply(device->Get_Status());
        showAutoMode();
        break;
    case refresh::cmd_gain_lov:
        reloadSide(m_nChannel);
        showMix();
        break;
    case refresh::cmd_copydis:
        // cmd_copydis reloads the channel given in arg1, not the shown one.
        reloadSide(arg1);
        showMix();
        break;
    case refresh::CMD_DEVICE_DATA:
        loaddata();
        break;
    case refresh::CMD_DISP_DATA:
        // Display data brings the compressor and music delay bytes; only the mix side is reloaded
        // onto the controls.
        comp_threshold = zt_READ_DATA.data[zt::mus_L_compress_threshold];
        comp_ratio = zt_READ_DATA.data[zt::main_L_compress_ratio];
        comp_onoff = zt_READ_DATA.data[zt::main_L_compress_switch];
        delay = zt_READ_DATA.data[zt::main_delay];
        reloadSide(m_nChannel);
        break;
    case refresh::CMD_MAX_VALUE:
        // Only a maximum aimed at main L or R resizes the shared output scales.
        if (arg2 == kMainL || arg2 == kMainR)
            setOutputMaximum(arg1);
        break;
    case refresh::cmd_disMode:
        // arg2 of zero disables the record controls; any other value enables them.
        if (arg1 == kAuxModeEvent)
            showRecordEnabled(arg2 != 0);
        break;
    default:
        break;
    }
}

// On a sing/dance switch the selectors are reread first, so reloadSide reads the newly selected
// copy.
void FormCinemaVol::changedance()
{
    readSelectors();
    m_nChannel = topmolt->getDevice()->getChannel();
    reloadSide(m_nChannel);
    showMix();
    rows.load(rows[Balance]);
}

// Loads the mix of main L (channel 7) or main R (8) from the selected copy; both phases come
// along on either side. Other channels keep the members.
void FormCinemaVol::reloadSide(int channel)
{
    // Any channel other than 7 or 8 leaves the mix members as they are.
    if (channel != kMainL && channel != kMainR)
        return;
    for (const MixOutput::Value& value : mixValues) {
        // A value takes its right bytes only on channel 8 and only when its right sing index is
        // not negative; otherwise it reads its left bytes.
        const bool right = channel == kMainR && value.right.sing >= 0;
        output.reload(rows, value.row, right ? value.right : value.left);
    }
}

void FormCinemaVol::showMix()
{
    // Puts the reloaded members back onto their controls.
    for (Row row : {Direct, Effect, Effrev, Music, OutputL, Phase, Phaser})
        rows.load(rows[row]);
}

void FormCinemaVol::loaddata()
{
    IDEVICE* device = topmolt->getDevice();
    // The compressor display comes from the members, which only a display-data refresh updates
    // from the image.
    ui->Compwidget->setTreshold(float(comp_threshold * 0.5 - 20));
    ui->Compwidget->setRatio(comp_ratio);
    ui->radio_comp_on->setChecked(comp_onoff != 0);
    ui->radio_comp_off->setChecked(comp_onoff == 0);

    flagvalue7 = device->getDelaySwitch(kMainL);
    flagvalue8 = device->getDelaySwitch(kMainR);
    // The device keeps each delay as one number; the rows split it: 1234 tenths gives low byte 210
    // and high byte 4 (4 x 256 + 210).
    const int left = device->getOutDelay(kMainL);
    const int right = device->getOutDelay(kMainR);
    Ldelay = uchar(left & 0xFF);
    LdelayHigh = uchar(left >> 8);
    Rdelay = uchar(right & 0xFF);
    RdelayHigh = uchar(right >> 8);
    // Loads every row, so all controls show the members as they stand.
    rows.load();
}

void FormCinemaVol::language_run()
{
    setFont(pageFont(language.language()));
    applyCaptions(captions, language.language());
}

void FormCinemaVol::showAutoMode()
{
    // The automatic-mode panel shows when the sub operation mode byte is 0.
    ui->THR_param_2->setVisible(zt_READ_DATA.data[zt::sub_oper_mode] == 0);
}

// The record outputs exist only in an auxiliary output mode other than 0.
void FormCinemaVol::showRecordEnabled(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{ui->spinBox_record, ui->spinBox_record_2, ui->sldr_record,
                                                           ui->sldr_record_2})
        control->setEnabled(enabled);
    // Disabled record boxes are greyed through their style sheet as well.
    const QString style = enabled ? QStringLiteral("color:white;") : QStringLiteral("color:rgb(180, 180, 180);");
    ui->spinBox_record->setStyleSheet(style);
    ui->spinBox_record_2->setStyleSheet(style);
}

void FormCinemaVol::setOutputMaximum(int maximum)
{
    for (QSlider* slider : {ui->sldr_output, ui->sldr_output_r})
        slider->setMaximum(maximum);
    // The spin box maximum is the slider maximum converted to dB: 61 gives 61 x 0.5 - 30.5 = 0 dB.
    for (QDoubleSpinBox* box : {ui->spinBox_output, ui->spinBox_output_r})
        box->setMaximum(maximum * 0.5 - 30.5);
}

// A delay edit goes into the device's record; with the link on, the other side follows.
void FormCinemaVol::delayEdited(Side side)
{
    IDEVICE* device = topmolt->getDevice();
    const Row edited = side == Side::Left ? LeftDelay : RightDelay;
    const Row other = side == Side::Left ? RightDelay : LeftDelay;
    // rawOf gives the row's full delay value, written into that side's device record.
    const int value = RowEngine::rawOf(rows[edited]);
    device->setOutDelay(side == Side::Left ? kMainL : kMainR, value);
    if (!maindellink)
        return;
    *rows[other].member = uchar(value & 0xFF);
    *rows[other].memberHigh = uchar(value >> 8);
    device->setOutDelay(side == Side::Left ? kMainR : kMainL, value);
    rows.load(rows[other]);
    rows[other].counter->raise();
}

void FormCinemaVol::switchEdited(Side side)
{
    IDEVICE* device = topmolt->getDevice();
    // The switch is a single byte, so only member is copied to the other side.
    const uchar value = side == Side::Left ? flagvalue7 : flagvalue8;
    device->setDelaySwitch(side == Side::Left ? kMainL : kMainR, value);
    if (!maindellink)
        return;
    const Row other = side == Side::Left ? RightSwitch : LeftSwitch;
    *rows[other].member = value;
    device->setDelaySwitch(side == Side::Left ? kMainR : kMainL, value);
    rows.load(rows[other]);
    rows[other].counter->raise();
}

// Ticking either box links the delays: the other side takes this side's delay and switch.
// Unticking either unlinks both; nothing is sent.
void FormCinemaVol::linkBoxClicked(Side side, bool checked)
{
    // Both boxes always show the same state, and maindellink follows them.
    QCheckBox* otherBox = side == Side::Left ? ui->delay_main_R : ui->delay_main_L;
    otherBox->setChecked(checked);
    maindellink = checked ? 1 : 0;
    if (!checked)
        return;
    IDEVICE* device = topmolt->getDevice();
    const int from = side == Side::Left ? kMainL : kMainR;
    const int to = side == Side::Left ? kMainR : kMainL;
    // The clicked side's device record is the source: its switch and delay are copied to both
    // sides' members and to the other record.
    const uchar onOff = device->getDelaySwitch(from);
    const int value = device->getOutDelay(from);
    flagvalue7 = flagvalue8 = onOff;
    device->setDelaySwitch(to, onOff);
    Ldelay = Rdelay = uchar(value & 0xFF);
    LdelayHigh = RdelayHigh = uchar(value >> 8);
    device->setOutDelay(to, value);
    const Row toDelay = side == Side::Left ? RightDelay : LeftDelay;
    rows.load(rows[toDelay]);
    rows.load(rows[side == Side::Left ? RightSwitch : LeftSwitch]);
    // Raising the delay counter is enough: the switch rows share it, so the tick sends the other
    // side's whole record.
    rows[toDelay].counter->raise();
}

// The phase radio pairs outside the page's area: each click sets the phase and the pair's
// other radio to the opposite state; the phase button stays as it is.
void FormCinemaVol::setPhaseFromRadios(uchar& member, Row row, bool inverted, QAbstractButton* twin,
                                       bool twinChecked)
{
    // The twin is set directly; the phase button's row is not reloaded.
    twin->setChecked(twinChecked);
    member = inverted ? 1 : 0;
    // The raised counter makes the next tick's mix send include this phase.
    rows[row].counter->raise();
}

void FormCinemaVol::compressorOnOffClicked()
{
    // Off checked gives 0, anything else 1; only the counter is raised, and no row sends this
    // value.
    comp_onoff = ui->radio_comp_off->isChecked() ? 0 : 1;
    kc_comp_onoff.raise();
}

// The hidden test button shows the first ten bytes of the line edit's text as numbers.
void FormCinemaVol::on_pushButton_clicked()
{
    // Bytes are cast to qint8, so byte values above 127 show as negative numbers; missing
    // positions show 0, so a two-byte text gives its two numbers followed by eight zeros.
    const QByteArray bytes = ui->lineEdit->text().toLocal8Bit();
    QString caption;
    for (int index = 0; index < 10; ++index)
        caption += QString::number(index < bytes.size() ? int(qint8(bytes[index])) : 0) + QLatin1Char(' ');
    ui->pushButton->setText(caption);
}
