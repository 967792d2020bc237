/*
 * Drives the centre output parameters of channel view 5: phase, four source gains, output gain and
 * delay. Each mix value is described twice: as a row of the row engine, which owns the controls
 * and the change counters, and as a mixValues entry giving its byte and its left and right image
 * offsets, which MixOutput uses on the tick to send it for the centre channel. Each tick reads the
 * dance and mode selectors from the image, reapplies the parameter lock, shows the automatic-mode
 * tint, and then sends the mix values, followed by the delay row unless the output ends the tick.
 * Refreshes reload the values from the copy of the image that the dance selector picks.
 */
#include "formcenterparams.h"

#include "IDEVICE.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <array>
#include <utility>

namespace {

// One value serves as both the channel passed to MixOutput and the group matched in CMD_MAX_VALUE.
constexpr int kCentre = 5;          // channel view and refresh 226 group of the centre output
constexpr int kAuxModeEvent = 5;    // refresh 251 arg1: the auxiliary output mode
constexpr uchar kParamLocked = 0x80;  // group B: the centre parameters
constexpr uchar kVolumeLocked = 0x40; // group B: the centre volume


} // namespace

FormCenterParams::FormCenterParams(QWidget* parent) : QWidget(parent)
{
    // setupUi comes first because the rows, captions and locks all refer to its widgets.
    setupUi(this);
    hide();
    topmolt->getDevice()->registerDispWidget(this);
    connect(this, &FormCenterParams::notifyRefresh, this, &FormCenterParams::onRefresh);
    connect(this, &FormCenterParams::notifyTimeOut, this, &FormCenterParams::onTimeOut);
    declareRows();
    declareCaptions();
    declareLocks();
    loaddata();
    language_run();
    // Both lock overlays start hidden, and THR_vol stays hidden until showAutoMode sees sub_mode
    // 0.
    paramLock.setShown(THR_param, false);
    volumeLock.setShown(THR_centvol, false);
    THR_vol->hide();
}

FormCenterParams::~FormCenterParams()
{
    topmolt->getDevice()->removeDispWidget(this);
}

void FormCenterParams::declareRows()
{
    std::vector<ParamRow> list(RowCount);
    list[Phase] = radioRow("phase", &phase, &kc_phase, radio_cenphase0_on, radio_cenphase180_off);
    list[Music] = gainRow("music_gain", &music_gain, &kc_music_gain, sldr_music, spinBox_music);
    list[Direct] = gainRow("direct_gain", &direct_gain, &kc_direct_gain, sldr_direct, spinBox_direct);
    list[Effect] = gainRow("effect_gain", &effect_gain, &kc_effect_gain, sldr_effect, spinBox_effect);
    list[Effrev] = gainRow("effrev_gain", &effrev_gain, &kc_effrev_gain, sldr_effrev, spinBox_effrev);
    list[Output] = gainRow("outputgain", &outputgain, &kc_outputgain, sldr_output, spinBox_output);
    // The delay goes out as [4, tenths of a ms] and is never written: the image keeps its own.
    list[Delay] = sent(
        shownBy(valueRow("delay", &delay, &kc_delay), sldr_music_delay, spinBox_music_delay, codecs::roundedTenthMs),
        Wire::CentrePara, 4);
    rows.setRows(std::move(list));
    rows.bind(this);

    // The radio pair is bound after the rows are bound, and it works on the Phase row stored in
    // the engine.
    bindRadioPair(rows, rows[Phase], radio_cenphase0_on, radio_cenphase180_off, this);

    using Bytes = MixOutput::Bytes;
    // The second field is the byte sent with the value, and the first Bytes pair holds the left
    // and right image offsets; loadFromImage reads the left one.
    mixValues = {
        {Phase, 0x07, Bytes{zt::cent_phase, zt::cent_phase_r}, Bytes{}, false, false},
        {Music, 0x01, Bytes{zt::cent_from_mus, zt::r_cent_from_mus}, Bytes{}, false, false},
        {Direct, 0x02, Bytes{zt::cent_from_mic_dir, zt::r_cent_from_mic_dir}, Bytes{}, false, false},
        {Effect, 0x03, Bytes{zt::cent_from_eff, zt::r_cent_from_eff}, Bytes{}, false, false},
        {Effrev, 0x08, Bytes{zt::cent_from_rev_gain, zt::cent_from_rev_gain_r}, Bytes{}, false, false},
        {Output, 0x00, Bytes{zt::cent_gain, zt::r_cent_gain}, Bytes{}, false, false},
    };
}

void FormCenterParams::declareCaptions()
{
    using P = Caption::Prop;
    captions = {
        {label_6, P::Text, 0, "Center Volume", "中置音量", 0, 0},
        {label_7, P::Text, 0, "Direct Volume", "直达声音量", 0, 0},
        {label_8, P::Text, 0, "Echo Volume", "回声音量", 0, 0},
        {label_11, P::Text, 0, "Reverb Volume", "混响音量", 0, 0},
        {label_9, P::Text, 0, "Music Volume", "音乐音量", 0, 0},
    };
    addCaptionToEach(captions, {spinBox_output, spinBox_direct, spinBox_effect, spinBox_effrev, spinBox_music},
                     P::SpecialValueText, "Mute", "静音");
}

// The overlays lie beneath the group, so each names what its lock takes away. The
// automatic-mode panel is no lock: it only tints.
void FormCenterParams::declareLocks()
{
    paramLock.follow(THR_param, LockOverlays::Group::B, kParamLocked);
    paramLock.lockControls(THR_param, {sldr_direct, spinBox_direct, sldr_effect, spinBox_effect, sldr_effrev,
                                       spinBox_effrev, sldr_music, spinBox_music, sldr_music_delay,
                                       spinBox_music_delay, radio_cenphase0_on, radio_cenphase180_off});
    volumeLock.follow(THR_centvol, LockOverlays::Group::B, kVolumeLocked);
    volumeLock.lockControls(THR_centvol, {sldr_output, spinBox_output});
}

void FormCenterParams::refresh(int cmd, int arg1, int arg2)
{
    emit notifyRefresh(cmd, arg1, arg2);
}

void FormCenterParams::timeOut()
{
    emit notifyTimeOut();
}

void FormCenterParams::onTimeOut()
{
    IDEVICE* device = topmolt->getDevice();
    readSelectors(zt_READ_DATA);
    // Only the parameter lock is reapplied on every tick; the volume lock follows CMD_CONNECT
    // alone.
    paramLock.apply(device->Get_Status());
    showAutoMode();
    if (language.changed())
        language_run();
    // When the mix output ends the tick, the delay row waits for a later tick.
    if (output.sendEach(rows, mixValues, kCentre) == MixOutput::Next::EndTick)
        return;
    rows.sendRow(rows[Delay]);
}

void FormCenterParams::readSelectors(const _struct_zt_data& image)
{
    sub_dance = image.data[zt::sing_or_disco];
    sub_mode = image.data[zt::sub_oper_mode];
}

// The gains and the phase of the copy that 0x838 selects; the delay stays.
void FormCenterParams::loadFromImage()
{
    // sub_dance 1 picks the dance copy; any other value, 0 included, picks the sing copy.
    const Copy copy = sub_dance == 1 ? Copy::Dance : Copy::Sing;
    for (const MixOutput::Value& value : mixValues)
        *rows[value.row].member = tem.data[MixOutput::offsetIn(value.left, copy)];
}

void FormCenterParams::onRefresh(int cmd, int arg1, int arg2)
{
    // Every refresh first snapshots the image into tem and reads its selectors, so all the cases
    // below use the same copy.
    tem = zt_READ_DATA;
    readSelectors(tem);
    switch (cmd) {
    case refresh::CMD_CONNECT: {
        const ZTSTATES status = topmolt->getDevice()->Get_Status();
        paramLock.apply(status);
        volumeLock.apply(status);
        showAutoMode();
        break;
    }
    case refresh::CMD_DEVICE_DATA:
        loaddata();
        break;
    case refresh::CMD_DISP_DATA:
    case refresh::cmd_copydis:
        loadFromImage();
        // The delay is read from a single image offset, whichever copy is selected.
        delay = tem.data[zt::cent_delay];
        // Only a copy refresh also reloads the controls from the new member values.
        if (cmd == refresh::cmd_copydis)
            loaddata();
        break;
    case refresh::CMD_MAX_VALUE:
        if (arg2 == kCentre)
            setOutputMaximum(arg1);
        break;
    case refresh::cmd_disMode:
        // arg1 5 marks an auxiliary output mode change, and arg2 carries the mode.
        if (arg1 == kAuxModeEvent)
            showVolumeCaption(arg2);
        break;
    default:
        break;
    }
}

// Re-reads the image and shows the mix values of the newly selected copy; the delay controls are
// left unchanged.
void FormCenterParams::changedance()
{
    tem = zt_READ_DATA;
    readSelectors(tem);
    loadFromImage();
    showMix();
}

void FormCenterParams::loaddata()
{
    rows.load();
    showMix();
}

// The mix controls and the phase radios; the delay controls are left as they are.
void FormCenterParams::showMix()
{
    for (Row row : {Direct, Effect, Effrev, Music, Output})
        rows.load(rows[row]);
    showRadioPair(phase, radio_cenphase0_on, radio_cenphase180_off);
}


void FormCenterParams::language_run()
{
    applyCaptionsInPageFont(captions, language.language());
}

void FormCenterParams::showAutoMode()
{
    // Mode 0 shows the tint panel, and any other mode hides it.
    THR_vol->setVisible(sub_mode == 0);
}

void FormCenterParams::setOutputMaximum(int maximum)
{
    sldr_output->setMaximum(maximum);
    // The box shows half a raw step minus 30.5, so a slider maximum of 61 gives the box a maximum
    // of 0.
    spinBox_output->setMaximum(maximum * 0.5 - 30.5);
}

// The centre output serves as surround in some auxiliary output modes; the caption says so in
// the window's language.
void FormCenterParams::showVolumeCaption(int auxMode)
{
    using P = Caption::Prop;
    static const std::array<std::pair<const char*, const char*>, 4> captionOfMode = {{
        {"Center Volume", "中置音量"}, {"SUR L Volume", "环绕左音量"}, {"Center Volume", "中置音量"},
        {"Surround Volume", "环绕音量"}}};
    // Modes outside 0 to 3 leave the caption unchanged; modes 0 and 2 both read "Center Volume".
    if (auxMode < 0 || auxMode >= int(captionOfMode.size()))
        return;
    const auto& [en, cn] = captionOfMode[size_t(auxMode)];
    applyCaptions({{label_6, P::Text, 0, en, cn, 0, 0}}, language.language());
}
