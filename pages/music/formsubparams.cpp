#include "formsubparams.h"

#include "IDEVICE.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QRect>

using views::device;

namespace {

constexpr int kSubwooferGroup = 4;  // refresh 226 group of the subwoofer output maximum
constexpr int kAuxModeEvent = 5;    // refresh 251 arg1: the auxiliary output mode
constexpr uchar kVolumeLocked = 0x10; // group B: the subwoofer volume
constexpr uchar kParamLocked = 0x20;  // group B: the subwoofer parameters
constexpr int kGroupHeight = 218;
constexpr int kSurroundGroupHeight = 262; // the surround layout's music row lies lower

const char* const kButtonUp = "image: url(:/ve/VE/sub_pop.png);";
const char* const kButtonDown = "image: url(:/ve/VE/sub_down.png);";

struct Placement
{
    QWidget* widget;
    QRect geometry;
};

void place(const std::vector<Placement>& placements)
{
    for (const Placement& placement : placements)
        placement.widget->setGeometry(placement.geometry);
}

} // namespace

FormSubParams::FormSubParams(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    Compwidget->setMax(0.0f);
    Compwidget->setMin(-40.0f);
    Compwidget->setFlag(1);
    declareRows();
    declareCaptions();
    declareLocks();

    device()->registerDispWidget(this);
    connect(this, &FormSubParams::notifyRefresh, this, &FormSubParams::onRefresh);
    loaddata();

    groupBox_limit->hide();
    paramLock.setShown(THR_param, false);
    volumeLock.setShown(THR_subvol, false);
    THR_vol->hide();
    pushButton_sing->setChecked(true);
    pushButton_dance->setChecked(false);
    SetDisMode(AuxChannelMode);
    label_9->hide();
}

FormSubParams::~FormSubParams()
{
    device()->removeDispWidget(this);
}

void FormSubParams::declareRows()
{
    std::vector<ParamRow> list(RowCount);
    list[Phase] = radioRow("phase", &phase, &kc_phase, btn_phase_0, btn_phase_180);
    // The level rows show a typed level on their half-decibel steps; echo and reverb keep it.
    list[Direct] =
        resnapped(gainRow("direct_gain", &direct_gain, &kc_direct_gain, sldr_directgain, spinBox_direct_gain));
    list[Music] = resnapped(gainRow("music_gain", &music_gain, &kc_music_gain, sldr_musicgain, spinBox_music_gain));
    list[Output] =
        resnapped(gainRow("output_gain", &output_gain, &kc_output_gain, sldr_outputgain, spinBox_outputgain));
    list[Effect] = gainRow("effect_gain", &effect_gain, &kc_effect_gain, sldr_effect, spinBox_effect);
    list[Effrev] = gainRow("effrev_gain", &effrev_gain, &kc_effrev_gain, sldr_effrev, spinBox_effrev);
    // The mix values go out as [id, value] on command 0x52 and into the copy the tick chose.
    const struct
    {
        Row row;
        uchar id;
        int singByte;
        int danceByte;
    } mix[] = {
        {Phase, 7, zt::sub_phase, zt::r_sub_phase},
        {Direct, 2, zt::sub_from_mic_dir, zt::r_sub_from_mic_dir},
        {Music, 1, zt::sub_from_mus, zt::r_sub_from_mus},
        {Output, 0, zt::sub_gain, zt::r_sub_gain},
        {Effect, 3, zt::sub_from_eff_gain, zt::r_sub_from_eff_gain},
        {Effrev, 8, zt::sub_from_rev_gain, zt::r_sub_from_rev_gain},
    };
    for (const auto& value : mix)
        list[value.row] = storedOnSend(sent(list[value.row], Wire::SubPara, value.id), value.singByte, value.danceByte);

    ParamRow& threshold = list[CompThreshold] =
        readFrom(resnapped(shownBy(valueRow("comp_threshold", &comp_threshold, &kc_comp_threshold),
                                   slider_comp_threshold, spinbox_comp_threshold, codecs::threshold20)),
                 zt::sub_compress_threshold);
    threshold.afterEdit = [this] { Compwidget->setTreshold(float(codecs::threshold20.shown(comp_threshold))); };

    ParamRow& ratio = list[CompRatio] = readFrom(
        shownBy(shownBy(valueRow("comp_ratio", &comp_ratio, &kc_comp_ratio), slider_comp_ratio), spinbox_comp_ratio),
        zt::sub_compress_ratio);
    ratio.afterEdit = [this] { Compwidget->setRatio(comp_ratio); };

    // The compressor switch is a radio pair like a phase: off 0, on 1.
    list[CompSwitch] = readFrom(radioRow("comp_onoff", &comp_onoff, &kc_comp_onoff, btn_comp_off, btn_comp_on),
                                zt::sub_compress_switch);

    // The low byte of the delay word, whatever its switch bit.
    list[Delay] = readFrom(shownBy(valueRow("delay", &delay, &kc_delay), sldr_delay, spinBox_delay, codecs::tenthMs),
                           zt::sub_delay);

    list[SingVolume] = shownBy(valueRow("sub_sing_vol", &sub_sing_vol, &kc_sub_sing_vol), nullptr, spinbox_sub_sing,
                               codecs::halfDbFrom20Truncated);
    list[DanceVolume] = shownBy(valueRow("sub_dance_vol", &sub_dance_vol, &kc_sub_dance_vol), nullptr,
                                spinbox_sub_dance, codecs::halfDbFrom20Truncated);
    list[SubMode] = shownBy(valueRow("sub_mode", &sub_mode, &kc_sub_mode), comboBox_sub_mode);
    // A new operating mode starts on the dance button.
    list[SubMode].afterEdit = [this] { sub_sw_mode = 1; };
    list[SubSwitch] = valueRow("sub_sw_mode", &sub_sw_mode, &kc_sub_sw_mode);

    rows.setRows(std::move(list));
    rows.bind(this);
    bindRadioPair(rows, rows[Phase], btn_phase_0, btn_phase_180, this);
    bindRadioPair(rows, rows[CompSwitch], btn_comp_off, btn_comp_on, this);
    connect(pushButton_sing, &QPushButton::clicked, this, [this] { rows.record(rows[SubSwitch], 0); });
    connect(pushButton_dance, &QPushButton::clicked, this, [this] { rows.record(rows[SubSwitch], 1); });
}

void FormSubParams::declareCaptions()
{
    using P = Caption::Prop;
    captions = {
        {label_6, P::Text, 0, "Subwoofer Volume", "超低音量", 0, 0},
        {label_7, P::Text, 0, "Direct Volume", "直达声音量", 0, 0},
        {label_17, P::Text, 0, "Music Volume", "音乐音量", 0, 0},
        {label_8, P::Text, 0, "Echo Volume", "效果音量", 0, 0},
    };
    addCaptionToEach(captions, {spinBox_outputgain, spinBox_direct_gain, spinBox_music_gain, spinBox_effect},
                     P::SpecialValueText, "Mute", "静音");
}

// The overlays lie beneath the gain group, so each names what its lock takes away. The
// automatic-mode overlay is no lock: it only tints.
void FormSubParams::declareLocks()
{
    volumeLock.follow(THR_subvol, LockOverlays::Group::B, kVolumeLocked);
    volumeLock.lockControls(THR_subvol, {sldr_outputgain, spinBox_outputgain});
    paramLock.follow(THR_param, LockOverlays::Group::B, kParamLocked);
    paramLock.lockControls(THR_param, {sldr_directgain, spinBox_direct_gain, sldr_musicgain, spinBox_music_gain,
                                       sldr_effect, spinBox_effect, sldr_effrev, spinBox_effrev,
                                       groupBox_sub_phase12});
}

void FormSubParams::refresh(int cmd, int arg1, int arg2)
{
    emit notifyRefresh(cmd, arg1, arg2);
}

void FormSubParams::timeOut()
{
    const ZTSTATES status = device()->Get_Status();
    readSelectors();
    paramLock.apply(status);
    THR_vol->setVisible(pt.pa.sub_mode == 0);
    showSingDanceButtons();
    if (language.changed())
        language_run();
    sendMix();
}

void FormSubParams::readSelectors()
{
    pt.pa.sub_dance = zt_READ_DATA.data[zt::sing_or_disco];
    pt.pa.sub_mode = zt_READ_DATA.data[zt::sub_oper_mode];
}

// The six mix rows in order. A dance-copy write ends the tick: in dance mode one value goes
// out per tick.
void FormSubParams::sendMix()
{
    const Copy copy = RowEngine::mixCopy();
    for (int row = Phase; row <= Effrev; ++row) {
        if (rows.sendRow(rows[row], copy) && copy == Copy::Dance)
            return;
    }
}

// In automatic mode both buttons rest; in manual mode the one last pressed shows down and, as
// long as the user does not hold either, the dance button ends checked.
void FormSubParams::showSingDanceButtons()
{
    const QString up = QString::fromLatin1(kButtonUp);
    if (comboBox_sub_mode->currentIndex() == 0) {
        for (QPushButton* button : {pushButton_sing, pushButton_dance}) {
            setSheet(button, up);
            button->setEnabled(false);
        }
        return;
    }
    QPushButton* named = sub_sw_mode == 0 ? pushButton_sing : pushButton_dance;
    QPushButton* other = named == pushButton_sing ? pushButton_dance : pushButton_sing;
    setSheet(named, QString::fromLatin1(kButtonDown));
    setSheet(other, up);
    named->setEnabled(true);
    other->setEnabled(true);
    named->setChecked(true);
    other->setChecked(false);
    if (!pushButton_sing->isDown() && !pushButton_dance->isDown())
        pushButton_dance->setChecked(true);
}

void FormSubParams::onRefresh(int cmd, int arg1, int arg2)
{
    readSelectors();
    switch (cmd) {
    case refresh::CMD_CONNECT:
        showLocksOnConnect();
        break;
    case refresh::CMD_DEVICE_DATA:
        loaddata();
        break;
    case refresh::CMD_DISP_DATA:
        // The controls follow with the 194 the device settings page raises for the same load.
        rows.fetch(RowEngine::mixCopy());
        break;
    case refresh::CMD_MAX_VALUE:
        if (arg2 == kSubwooferGroup)
            setOutputMaximum(arg1);
        break;
    case refresh::cmd_disMode:
        if (arg1 == kAuxModeEvent) {
            AuxChannelMode = arg2;
            SetDisMode(arg2);
        }
        break;
    case refresh::cmd_copydis:
        rows.fetch(RowEngine::mixCopy());
        loaddata();
        break;
    default:
        break;
    }
}

// The volume lock changes only here. In automatic mode the parameters show locked until the
// next tick decides their overlay by the lock alone.
void FormSubParams::showLocksOnConnect()
{
    volumeLock.apply(device()->Get_Status());
    const bool automatic = pt.pa.sub_mode == 0;
    THR_vol->setVisible(automatic);
    paramLock.setShown(THR_param, automatic);
}

void FormSubParams::changedance()
{
    readSelectors();
    const Copy copy = RowEngine::mixCopy();
    for (int row = Phase; row <= Effrev; ++row)
        rows.fetch(rows[row], copy);
    showMix();
}

void FormSubParams::loaddata()
{
    Compwidget->setTreshold(float(codecs::threshold20.shown(comp_threshold)));
    Compwidget->setRatio(comp_ratio);
    showRadioPair(comp_onoff, btn_comp_off, btn_comp_on);
    for (Row row : {CompThreshold, CompRatio, Delay})
        rows.load(rows[row]);
    showMix();
}

void FormSubParams::showMix()
{
    showRadioPair(phase, btn_phase_0, btn_phase_180);
    for (Row row : {Effect, Effrev, Output, Direct, Music})
        rows.load(rows[row]);
}

void FormSubParams::setOutputMaximum(int maximum)
{
    sldr_outputgain->setMaximum(maximum);
    spinBox_outputgain->setMaximum(codecs::gainByte.shown(maximum));
}

// Modes 0 and 3 keep the subwoofer; the others turn it into a surround output with a reverb
// row. The layout's captions are Chinese in the Chinese window, whatever its language runs set
// before, and English in the English one.
void FormSubParams::SetDisMode(int mode)
{
    surroundLayout = mode != 0 && mode != 3;
    if (!surroundLayout) {
        place({{label_17, {10, 110, 131, 20}},
               {sldr_musicgain, {13, 133, 131, 26}},
               {spinBox_music_gain, {150, 133, 80, 22}},
               {label_8, {10, 163, 131, 20}},
               {sldr_effect, {13, 186, 131, 26}},
               {spinBox_effect, {150, 186, 80, 22}}});
        groupBox_3->resize(groupBox_3->width(), kGroupHeight);
    } else {
        widget_3->hide();
        place({{label_8, {10, 163, 131, 20}},
               {label_17, {10, 210, 131, 20}},
               {sldr_musicgain, {13, 230, 131, 26}},
               {spinBox_music_gain, {150, 230, 80, 22}},
               {sldr_effect, {13, 133, 131, 26}},
               {spinBox_effect, {150, 133, 80, 22}},
               {sldr_effrev, {13, 186, 131, 26}},
               {spinBox_effrev, {150, 186, 80, 22}}});
        // The music row lies below the subwoofer group's edge, and the echo row takes the
        // form's echo caption.
        groupBox_3->resize(groupBox_3->width(), kSurroundGroupHeight);
    }
    for (QWidget* reverb : {static_cast<QWidget*>(sldr_effrev), static_cast<QWidget*>(spinBox_effrev),
                            static_cast<QWidget*>(label_9)})
        reverb->setVisible(surroundLayout);
    applyCaptions(layoutCaptions(), language.language());
}

std::vector<Caption> FormSubParams::layoutCaptions() const
{
    using P = Caption::Prop;
    if (!surroundLayout)
        return {{label_8, P::Text, 0, "Echo Volume", "效果音量", 0, 0},
                {label_6, P::Text, 0, "Subwoofer Volume", "超低音量", 0, 0}};
    const Caption output = AuxChannelMode == 1 ? Caption{label_6, P::Text, 0, "SUR R Volume", "环绕右音量", 0, 0}
                                               : Caption{label_6, P::Text, 0, "Surround Volume", "环绕音量", 0, 0};
    return {{label_8, P::Text, 0, "Reverb Volume", "混响音量", 0, 0}, output,
            {label_9, P::Text, 0, "Echo Volume", "回声音量", 0, 0},
            {spinBox_effrev, P::SpecialValueText, 0, "Mute", "静音", 0, 0}};
}

// In the surround layout the output and reverb captions stay as the layout set them.
void FormSubParams::language_run()
{
    std::vector<Caption> shown;
    for (const Caption& caption : captions) {
        if (!(surroundLayout && (caption.widget == label_6 || caption.widget == label_8)))
            shown.push_back(caption);
    }
    applyCaptionsInPageFont(shown, language.language());
    if (surroundLayout)
        applyCaptions(layoutCaptions(), language.language());
}
