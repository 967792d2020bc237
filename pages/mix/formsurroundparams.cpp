/*
 * Drives one set of controls for whichever surround side, channel 9 or 10, is current. Rows bind
 * the six members to their widgets. mixValues pairs each row with its id and with the left and
 * right image byte pairs, and MixOutput both sends changed rows on the tick to the current channel
 * and reloads a side from the image. The tick, onRefresh and changedance each re-read the two
 * selector bytes and the channel before acting. The lock overlays and the automatic-mode tint are
 * only decided while a surround channel is current. A second, legacy set of rows is bound but
 * never sent.
 */
#include "formsurroundparams.h"

#include "IDEVICE.h"
#include "refreshcmd.h"
#include "topmolt.h"

namespace {

// The channel views of the left and right surround outputs; every side-specific step first checks
// for one of these two.
constexpr int kSurroundL = 9;
constexpr int kSurroundR = 10;
constexpr uchar kParamLocked = 0x80;  // the side's group: the mix values and the phase
constexpr uchar kVolumeLocked = 0x40; // the side's group: the output volume

} // namespace

FormSurroundParams::FormSurroundParams(QWidget* parent) : QWidget(parent)
{
    // Widgets must exist before the rows bind to them. The overlays and the THR_vol tint start
    // hidden until a tick or a gain refresh on a surround side decides them.
    setupUi(this);
    topmolt->getDevice()->registerDispWidget(this);
    connect(this, &FormSurroundParams::notifyRefresh, this, &FormSurroundParams::onRefresh);
    declareRows();
    declareLegacyRows();
    declareCaptions();
    declareLocks();
    overlays.setShown(THR_param, false);
    THR_vol->hide();
    // Only these three legacy rows are loaded into their widgets here: the direct ratio, the
    // direct phase and the surround mode.
    for (const uchar* member : {&direct_ratio, &direct_phase, &sp_mode})
        legacyRows.load(legacyRows.rowOf(member));
    loaddata();
}

FormSurroundParams::~FormSurroundParams()
{
    topmolt->getDevice()->removeDispWidget(this);
}

void FormSurroundParams::declareRows()
{
    std::vector<ParamRow> list(RowCount);
    list[Phase] = radioRow("phase", &phase, &kc_phase, radio_surrphase_on, radio_surrphase_off);
    list[Output] = gainRow("Surroutput", &Surroutput, &K_Surroutput, slider_output_gain, spinbox_output_gain);
    list[Direct] = gainRow("Surrdirect", &Surrdirect, &K_Surrdirect, slider_direct_2, spinbox_direct_2);
    list[Rev] = gainRow("Surrrev", &Surrrev, &K_Surrrev, slider_rev, spinbox_rev);
    list[Eff] = gainRow("Surreff", &Surreff, &K_Surreff, slider_echo_2, spinbox_echo_2);
    list[Mus] = gainRow("Surrmus", &Surrmus, &K_Surrmus, slider_music_2, spinbox_music_2);
    rows.setRows(std::move(list));
    rows.bind(this);

    // The Phase row is a radio pair, so clicks on either button have to be bound to it separately
    // from rows.bind.
    bindRadioPair(rows, rows[Phase], radio_surrphase_on, radio_surrphase_off, this);

    using Bytes = MixOutput::Bytes;
    // Entries follow the Row enum, so each value's row matches its position. The second field is
    // the id sent under Wire::SurroundPara, then come the left and the right image byte pairs.
    mixValues = {
        {Phase, 0x07, Bytes{zt::sur_L_phase, zt::sur_L_phase_r}, Bytes{zt::sur_R_phase, zt::sur_R_phase_r}, false, true},
        {Output, 0x00, Bytes{zt::sur_L_gain, zt::sur_L_gain_r}, Bytes{zt::sur_R_gain, zt::sur_R_gain_r}, true, true},
        {Direct, 0x02, Bytes{zt::sur_L_from_mic_dir, zt::sur_L_from_mic_dir_r},
         Bytes{zt::sur_R_from_mic_dir, zt::sur_R_from_mic_dir_r}, true, true},
        {Rev, 0x08, Bytes{zt::sur_L_from_rev, zt::sur_L_from_rev_r}, Bytes{zt::sur_R_from_rev, zt::sur_R_from_rev_r},
         true, true},
        {Eff, 0x03, Bytes{zt::sur_L_from_eff, zt::sur_L_from_eff_r}, Bytes{zt::sur_R_from_eff, zt::sur_R_from_eff_r},
         true, true},
        {Mus, 0x01, Bytes{zt::sur_L_from_mus, zt::sur_L_from_mus_r}, Bytes{zt::sur_R_from_mus, zt::sur_R_from_mus_r},
         true, true},
    };
}

// The send matrix and the spatial effect outside the page's area.
void FormSurroundParams::declareLegacyRows()
{
    struct Source
    {
        const char* name;
        uchar *gain, *mute, *ratio, *phase;
        QSlider *slider, *ratioSlider;
        QSpinBox* box;
        QComboBox* ratioCombo;
        QPushButton* muteButton;
        QRadioButton *normal, *inverted;
    };
    const Source sources[] = {
        {"direct", &direct_gain, &direct_mute, &direct_ratio, &direct_phase, slider_direct, slider_direct_ratio,
         spinbox_direct, comboBox_direct, btn_direct, radioButton_direct0, radioButton_direct180},
        {"echo", &echo_gain, &echo_mute, &echo_ratio, &echo_phase, slider_echo, slider_echo_ratio, spinbox_echo,
         comboBox_echo, btn_echo, radioButton_echo0, radioButton_echo180},
        {"reverb", &reverb_gain, &reverb_mute, &reverb_ratio, &reverb_phase, slider_reverb, slider_reverb_ratio,
         spinbox_reverb, comboBox_reverb, btn_reverb, radioButton_reverb0, radioButton_reverb0_2},
        {"music", &music_gain, &music_mute, &music_ratio, &music_phase, slider_music, slider_music_ratio,
         spinbox_music, comboBox_music, btn_music, radioButton_music0, radioButton_music180},
    };
    std::vector<ParamRow> list;
    // Each source adds four rows in this order: gain, ratio (shown by both the combo and the
    // slider), mute, and phase (shown by the inverted radio). None of them has a change counter.
    for (const Source& source : sources) {
        list.push_back(shownBy(valueRow(source.name, source.gain, nullptr), source.slider, source.box));
        list.push_back(
            shownBy(shownBy(valueRow(source.name, source.ratio, nullptr), source.ratioCombo), source.ratioSlider));
        list.push_back(shownBy(valueRow(source.name, source.mute, nullptr), source.muteButton));
        list.push_back(shownBy(valueRow(source.name, source.phase, nullptr), source.inverted));
    }
    // The delays are shown by a spin box alone, with no slider.
    list.push_back(shownBy(valueRow("sp_left_delay", &sp_left_delay, nullptr), nullptr, spinbox_leftdelay));
    list.push_back(shownBy(valueRow("sp_right_delay", &sp_right_delay, nullptr), nullptr, spinbox_rightdelay));
    list.push_back(shownBy(valueRow("sp_mode", &sp_mode, nullptr), combobox_surround_mode));
    legacyRows.setRows(std::move(list));
    legacyRows.bind(this);

    // A click on the "0" radio of a source sets its phase as well.
    for (const Source& source : sources) {
        QRadioButton* normal = source.normal;
        ParamRow& phaseRow = legacyRows.rowOf(source.phase);
        connect(normal, &QRadioButton::clicked, this,
                [this, normal, &phaseRow] { legacyRows.record(phaseRow, normal->isChecked() ? 0 : 1); });
    }
}

void FormSurroundParams::declareCaptions()
{
    using P = Caption::Prop;
    captions = {
        {label_6, P::Text, 0, "MIC Direct", "话筒直达声", 0, 0},
        {label_7, P::Text, 0, "MIC Echo", "话筒回声", 0, 0},
        {label_8, P::Text, 0, "MIC Reverb", "话筒混响", 0, 0},
        {label_9, P::Text, 0, "Muisc", "音乐", 0, 0},
        {tabWidget_2, P::TabText, 0, "Spatial Effect", "空间效果", 0, 0},
        {tabWidget_2, P::TabText, 1, "Vol", "音量", 0, 0},
        {label_2, P::Text, 0, "Left Spatial", "左空间效果", 0, 0},
        {label_3, P::Text, 0, "Right Spatial", "右空间效果", 0, 0},
        {groupBox_2, P::Title, 0, "Mode", "模式", 0, 0},
        {label, P::Text, 0, "Surround Parameter", "环绕参数", 0, 0},
        {label_12, P::Text, 0, "Direct Volume", "直达声音量", 0, 0},
        {label_11, P::Text, 0, "Echo Volume", "回声音量", 0, 0},
        {label_18, P::Text, 0, "Reverb Volume", "混响音量", 0, 0},
        {label_10, P::Text, 0, "Music Volume", "音乐音量", 0, 0},
        {label_5, P::Text, 0, "Phase", "相位", 0, 0},
        {radio_surrphase_on, P::Text, 0, "ON", "开", 0, 0},
        {radio_surrphase_off, P::Text, 0, "OFF", "关", 0, 0},
    };
    addCaptionToEach(captions, {btn_direct, btn_echo, btn_reverb, btn_music}, P::Text, "Mute", "静音");
    addItemCaptions(captions, combobox_surround_mode, {{"OFF", "关"}, {"Mode A", "模式 A"}, {"Mode B", "模式 B"}});
    // These spin boxes show Mute at their minimum instead of a dB number.
    addCaptionToEach(captions, {spinbox_output_gain, spinbox_direct_2, spinbox_echo_2, spinbox_rev, spinbox_music_2},
                     P::SpecialValueText, "Mute", "静音");
}

// THR_param lies beneath the group and so names what its lock takes away; THR_param1 lies
// above the volume row. The automatic-mode panel is no lock: it only tints.
void FormSurroundParams::declareLocks()
{
    // Both lists only name controls; the overlays are shown or hidden by applyLocks.
    overlays.lockControls(THR_param, {slider_direct_2, spinbox_direct_2, slider_echo_2, spinbox_echo_2, slider_rev,
                                      spinbox_rev, slider_music_2, spinbox_music_2, radio_surrphase_on,
                                      radio_surrphase_off});
    overlays.lockControls(THR_param1, {slider_output_gain, spinbox_output_gain});
}

void FormSurroundParams::refresh(int cmd, int arg1, int arg2)
{
    emit notifyRefresh(cmd, arg1, arg2);
}

void FormSurroundParams::timeOut()
{
    IDEVICE* device = topmolt->getDevice();
    // The selectors and the channel are refreshed before sending, so each edit goes to the channel
    // current on this tick.
    readSelectors();
    m_nChannel = device->getChannel();
    if (language.changed())
        language_run();
    // When sendEach ends the tick early, the lock and tint updates wait for a later tick.
    if (output.sendEach(rows, mixValues, m_nChannel) == MixOutput::Next::EndTick)
        return;
    // Only a tick that ran to its end decides the overlays.
    applyLocks();
    showAutoMode();
}

void FormSurroundParams::readSelectors()
{
    // Both selectors come straight from the bytes last read from the device.
    sub_dance = zt_READ_DATA.data[zt::sing_or_disco];
    sub_mode = zt_READ_DATA.data[zt::sub_oper_mode];
}

void FormSurroundParams::onRefresh(int cmd, int arg1, int arg2)
{
    Q_UNUSED(arg1)
    shownChannel.follow(cmd);
    readSelectors();
    m_nChannel = topmolt->getDevice()->getChannel();
    const bool onSide = m_nChannel == kSurroundL || m_nChannel == kSurroundR;
    switch (cmd) {
    // On a surround side the page refreshes its locks, tint, volume caption and values. On any
    // other channel, for example 5, it only re-shows the members it already holds.
    case refresh::cmd_gain_lov:
        if (onSide) {
            applyLocks();
            showAutoMode();
            applyCaptions({volumeCaption()}, language.language());
            reloadSide();
        }
        showMembers();
        break;
    case refresh::CMD_DEVICE_DATA:
        loaddata();
        break;
    case refresh::cmd_setOutChannel:
        applyMaximum();
        break;
    case refresh::CMD_DISP_DATA:
        reloadSide();
        break;
    case refresh::CMD_MAX_VALUE:
        // The settings keep one surround maximum (group 9) for both sides.
        if (arg2 == kSurroundL)
            maxout1 = maxout2 = arg1;
        else if (arg2 == kSurroundR)
            maxout2 = arg1;
        break;
    default:
        break;
    }
}

void FormSurroundParams::changedance()
{
    // Re-reads the selectors and the channel first, so the reload uses the copy just announced.
    readSelectors();
    m_nChannel = topmolt->getDevice()->getChannel();
    reloadSide();
    showMembers();
}

// Loads the current side from the copy 0x838 selects; other channels keep the members.
void FormSurroundParams::reloadSide()
{
    if (m_nChannel != kSurroundL && m_nChannel != kSurroundR)
        return;
    for (const MixOutput::Value& value : mixValues)
        output.reload(rows, value.row, m_nChannel == kSurroundR ? value.right : value.left);
}

void FormSurroundParams::loaddata()
{
    showMembers();
}

void FormSurroundParams::showMembers()
{
    // The five gain rows load first, then the phase is set on its radio pair, because the Phase
    // row is shown through two buttons.
    for (Row row : {Direct, Eff, Rev, Mus, Output})
        rows.load(rows[row]);
    showRadioPair(phase, radio_surrphase_on, radio_surrphase_off);
}


// Channel 9 follows group A, channel 10 group B: the mix values by one bit, the volume by
// another; on other channels the overlays stay as they are. Group B's mix bit also holds the
// left side's mix values (the centre and left surround parameters), so it locks either side.
void FormSurroundParams::applyLocks()
{
    if (m_nChannel != kSurroundL && m_nChannel != kSurroundR)
        return;
    const ZTSTATES status = topmolt->getDevice()->Get_Status();
    const auto group = m_nChannel == kSurroundL ? LockOverlays::Group::A : LockOverlays::Group::B;
    // For example, on channel 9 with group A's bit 0x80 clear but group B's set, THR_param is
    // still shown.
    overlays.setShown(THR_param, LockOverlays::isLocked(status, group, kParamLocked)
                                     || LockOverlays::isLocked(status, LockOverlays::Group::B, kParamLocked));
    // The volume overlay follows only the side's own group.
    overlays.setShown(THR_param1, LockOverlays::isLocked(status, group, kVolumeLocked));
}

void FormSurroundParams::showAutoMode()
{
    // The tint is visible only in automatic mode, when sub_mode is 0.
    THR_vol->setVisible(sub_mode == 0);
}

void FormSurroundParams::applyMaximum()
{
    if (m_nChannel != kSurroundL && m_nChannel != kSurroundR)
        return;
    // The slider takes the raw maximum and the spin box its dB value; for example the default 73
    // gives 73 x 0.5 - 30.5 = 6.0 dB.
    const int maximum = m_nChannel == kSurroundL ? maxout1 : maxout2;
    slider_output_gain->setMaximum(maximum);
    spinbox_output_gain->setMaximum(maximum * 0.5 - 30.5);
}

void FormSurroundParams::language_run()
{
    applyCaptions(captions, language.language());
    // The volume caption is applied separately because it depends on the channel, not only on the
    // language.
    applyCaptions({volumeCaption()}, language.language());
}

// The form's caption until a surround channel names its output.
Caption FormSurroundParams::volumeCaption() const
{
    // Channel 9 is named the first auxiliary output and channel 10 the second; any other channel
    // gets the generic caption.
    if (m_nChannel == kSurroundL)
        return {label_4, Caption::Prop::Text, 0, "Aux1 Volume", "辅助1总音量", 0, 0};
    if (m_nChannel == kSurroundR)
        return {label_4, Caption::Prop::Text, 0, "Aux2 Volume", "辅助2总音量", 0, 0};
    return {label_4, Caption::Prop::Text, 0, "Aux Volume", "辅助总音量", 0, 0};
}
