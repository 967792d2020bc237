/*
 * Drives the master volume bar. The constructor declares the rows, captions and lock overlays,
 * registers with the device, and routes the device's refresh and tick calls through the page's own
 * signals into onRefresh and onTimeOut. On each tick a changed language re-captions the page, and
 * the Music, Effect, Mike and Fbx rows are handed to the row engine for sending. Refreshes apply
 * the lock status, reload every row, fetch the sing copy, or announce a new maximum for a group. A
 * maximum clamps later edits through limitToMaximum and the current value through setMaximum,
 * while the step slots move a volume by one raw step, bounded only by 0 and kTopStep.
 */
#include "form3vol.h"

#include "IDEVICE.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "ui_form3vol.h"

#include <QDoubleSpinBox>
#include <QSlider>

namespace {

// loaddata resets any mike_fbx above this to 0, which keeps the combo box index within its six
// items.
constexpr uchar kFbxOff = 5; // the last comboBox_FBX item

// Function-lock bits of the bar's groups.
constexpr uchar kMikeLocked = 0x01;   // group A
constexpr uchar kFbxLocked = 0x08;    // group A
constexpr uchar kEffectLocked = 0x20; // group A
constexpr uchar kMusicLocked = 0x01;  // group B

// Refresh 226 groups of the three maxima.
bool isMikeGroup(int group) { return group == 0 || group == 1; }
// Groups 2 and 3 both feed the music maximum, just as groups 0 and 1 both feed the microphone
// maximum.
bool isMusicGroup(int group) { return group == 2 || group == 3; }
constexpr int kEffectGroup = 6;

} // namespace

// The rows are declared before loaddata because loaddata loads them through the row engine.
Form3Vol::Form3Vol(QWidget* parent) : QWidget(parent), ui(new Ui::Form3Vol)
{
    toSetupUi();
    declareRows();
    declareCaptions();
    declareLocks();
    IDEVICE* device = topmolt->getDevice();
    device->registerDispWidget(this);
    connect(this, &Form3Vol::notifyRefresh, this, &Form3Vol::onRefresh);
    connect(this, &Form3Vol::notifyTimeOut, this, &Form3Vol::onTimeOut);
    loaddata();
    // The overlays start hidden, so every control stays open until the first CMD_CONNECT applies
    // the lock status.
    for (QWidget* overlay : {ui->THR_mike, ui->THR_effect, ui->THR_FBX, ui->THR_music})
        locks.setShown(overlay, false);
}

Form3Vol::~Form3Vol()
{
    topmolt->getDevice()->removeDispWidget(this);
    delete ui;
}

void Form3Vol::toSetupUi()
{
    ui->setupUi(this);
    for (QDoubleSpinBox* box : {ui->spinBox_musicvol, ui->spinBox_mikevol, ui->spinBox_effectvol})
        box->setSpecialValueText(QString::fromUtf8("静音"));
    // The maximum sliders start at the top step, matching the default maxima dmusicvol, dmikevol
    // and deffectvol.
    for (QSlider* maximum : {ui->MAXSlider, ui->MAXSlider_2, ui->MAXSlider_3}) {
        maximum->setMaximum(kTopStep);
        maximum->setValue(kTopStep);
    }
    // Language 0 shows English labels from the start; any other language keeps the form's own
    // texts until the captions are applied.
    if (topmolt->getDevice()->GetLanguage() == 0) {
        ui->label->setText(QStringLiteral("MUSIC"));
        ui->label_2->setText(QStringLiteral("MIC"));
        ui->label_3->setText(QStringLiteral("ECHO"));
    }
}

void Form3Vol::declareRows()
{
    std::vector<ParamRow> list(RowCount);
    list[Music] = loadedRow("musicvol", &musicvol, &musicvol_change, Wire::MusicPara, 0x00, zt::mus_gain,
                            ui->sldrmusicvol, ui->spinBox_musicvol);
    list[Effect] = loadedRow("effectvol", &effectvol, &effectvol_change, Wire::EffectPara, 0x00, zt::eff_gain,
                             ui->sldreffectvol, ui->spinBox_effectvol);
    list[Mike] = loadedRow("mikevol", &mikevol, &mikevol_change, Wire::MicPara, 0x20, zt::mic_gain, ui->sldrmikevol,
                           ui->spinBox_mikevol);
    // The FBX row has no slider or box of its own; shownBy ties it to the combo box, whose item
    // index is the stored level.
    list[Fbx] =
        shownBy(loadedRow("mike_fbx", &mike_fbx, &mike_fbx_change, Wire::MicPara, 0x05, zt::mic_FBX, nullptr, nullptr),
                ui->comboBox_FBX);
    // The maximum sliders, disabled, only show the maxima; an edit would reach the image alone.
    list[MusicMax] = storedAt(shownBy(valueRow("music_max", nullptr, nullptr), ui->MAXSlider), zt::max_mus_gain);
    list[MikeMax] = storedAt(shownBy(valueRow("mike_max", nullptr, nullptr), ui->MAXSlider_2), zt::max_mic_gain);
    list[EffectMax] = storedAt(shownBy(valueRow("effect_max", nullptr, nullptr), ui->MAXSlider_3), zt::max_eff_gain);
    // Each volume edit is clamped to its row's current maximum once the value is stored.
    list[Music].afterEdit = [this] { limitToMaximum(Music, dmusicvol); };
    list[Effect].afterEdit = [this] { limitToMaximum(Effect, deffectvol); };
    list[Mike].afterEdit = [this] { limitToMaximum(Mike, dmikevol); };
    rows.setRows(std::move(list));
    rows.bind(this);
}

void Form3Vol::declareCaptions()
{
    using P = Caption::Prop;
    captions = {
        {ui->label, P::Text, 0, "Mus", "音乐", 12, 12},
        {ui->label_2, P::Text, 0, "Mic", "话筒", 12, 12},
        {ui->label_3, P::Text, 0, "Echo", "效果", 12, 12},
    };
    // The spin boxes show the mute word at their lowest value, in either language.
    addCaptionToEach(captions, {ui->spinBox_musicvol, ui->spinBox_mikevol, ui->spinBox_effectvol}, P::SpecialValueText,
                     "Mute", "静音", 11, 11);
}

// The rows' overlays lie beneath their sliders and boxes, so each names what its lock takes.
void Form3Vol::declareLocks()
{
    locks.follow(ui->THR_mike, LockOverlays::Group::A, kMikeLocked);
    locks.lockControls(ui->THR_mike, {ui->sldrmikevol, ui->spinBox_mikevol});
    locks.follow(ui->THR_effect, LockOverlays::Group::A, kEffectLocked);
    locks.lockControls(ui->THR_effect, {ui->sldreffectvol, ui->spinBox_effectvol});
    locks.follow(ui->THR_FBX, LockOverlays::Group::A, kFbxLocked);
    locks.lockControls(ui->THR_FBX, {ui->comboBox_FBX});
    // The music lock is bit 0x01 of group B, the same bit value as the microphone lock in group A.
    locks.follow(ui->THR_music, LockOverlays::Group::B, kMusicLocked);
    locks.lockControls(ui->THR_music, {ui->sldrmusicvol, ui->spinBox_musicvol});
}

void Form3Vol::refresh(int cmd, int arg1, int arg2)
{
    emit notifyRefresh(cmd, arg1, arg2);
}

void Form3Vol::timeOut()
{
    emit notifyTimeOut();
}

void Form3Vol::onTimeOut()
{
    if (language.changed())
        language_run();
    // Only the four editable rows go out, in the enum's order; the maximum rows are never sent.
    for (Row row : {Music, Effect, Mike, Fbx})
        rows.sendRow(rows[row]);
}

void Form3Vol::onRefresh(int cmd, int arg1, int arg2)
{
    switch (cmd) {
    case refresh::CMD_CONNECT:
        locks.apply(topmolt->getDevice()->Get_Status());
        break;
    case refresh::CMD_DEVICE_DATA:
        loaddata();
        break;
    case refresh::CMD_DISP_DATA:
        // The controls follow with the device setup page's refresh 194.
        rows.fetch(Copy::Sing);
        break;
    case refresh::CMD_MAX_VALUE:
        // arg2 names the group and arg1 the new maximum. For example, arg2 = 1 with arg1 = 30 sets
        // dmikevol to 30 and pulls a microphone volume of 40 down to 30.
        if (isMikeGroup(arg2))
            setMaximum(Mike, dmikevol, MikeMax, arg1);
        else if (isMusicGroup(arg2))
            setMaximum(Music, dmusicvol, MusicMax, arg1);
        else if (arg2 == kEffectGroup)
            setMaximum(Effect, deffectvol, EffectMax, arg1);
        break;
    default:
        break;
    }
}

void Form3Vol::loaddata()
{
    // A stored FBX level outside 0 to 5 falls back to 0, the strongest, before the rows load it
    // into the combo box.
    if (mike_fbx > kFbxOff)
        mike_fbx = 0;
    rows.load();
    // The captions stay: a language change between the last tick and now shows at the next
    // change of the flag.
    language = LanguageWatch(topmolt->getDevice()->GetLanguage());
}

// An edit above the maximum snaps back: the focused control is set to the maximum, which
// counts as a second edit, so the maximum goes out on two ticks.
void Form3Vol::limitToMaximum(Row row, uchar maximum)
{
    ParamRow& edited = rows[row];
    // Example: with a maximum of 30, an edit to 35 is stored as 30. If the slider still has focus
    // it is moved to 30, and that move counts as another edit.
    if (*edited.member <= maximum)
        return;
    *edited.member = maximum;
    // Only the control holding focus is corrected; when neither has focus, the member alone
    // changes.
    if (edited.slider->hasFocus())
        edited.slider->setValue(maximum);
    else if (edited.box->hasFocus())
        static_cast<QDoubleSpinBox*>(edited.box)->setValue(maximum);
}

// A new maximum lowers a volume above it on the controls only: nothing is counted or sent.
void Form3Vol::setMaximum(Row row, uchar& maximum, Row maxRow, int value)
{
    // The maximum is stored first, so the tip and the clamp below both use the new value.
    maximum = uchar(value);
    QAbstractSlider* maximumSlider = rows[maxRow].slider;
    maximumSlider->setValue(maximum);
    showMaximumTip(maximumSlider, maximum, topmolt->getDevice()->GetLanguage());
    ParamRow& volume = rows[row];
    if (*volume.member > maximum) {
        *volume.member = maximum;
        rows.load(volume);
    }
}

void Form3Vol::showMaximumTip(QAbstractSlider* maximumSlider, uchar maximum, uchar language)
{
    const QString mute = language == 0 ? QStringLiteral("Mute") : QString::fromUtf8("静音");
    // A maximum of 0 shows the mute word; any other maximum shows with one decimal, so 30 shows as
    // "30.0".
    maximumSlider->setToolTip(maximum == 0 ? mute : QString::number(maximum, 'f', 1));
}

void Form3Vol::step(Row row, QWidget* overlay, int delta)
{
    // A visible overlay means the row's group is locked, so the step is refused.
    if (!overlay->isHidden())
        return;
    ParamRow& volume = rows[row];
    const int stepped = *volume.member + delta;
    // A step past 0 or kTopStep leaves the value unchanged, yet still raises the counter and
    // reloads the controls. For example, music at 50 plus one stays at 50.
    if (stepped >= 0 && stepped <= kTopStep)
        *volume.member = uchar(stepped);
    volume.counter->raise();
    rows.load(volume);
}

void Form3Vol::music_dec_slot() { step(Music, ui->THR_music, -1); }
void Form3Vol::music_add_slot() { step(Music, ui->THR_music, +1); }
void Form3Vol::mike_dec_slot() { step(Mike, ui->THR_mike, -1); }
void Form3Vol::mike_add_slot() { step(Mike, ui->THR_mike, +1); }
void Form3Vol::effect_dec_slot() { step(Effect, ui->THR_effect, -1); }
void Form3Vol::effect_add_slot() { step(Effect, ui->THR_effect, +1); }

void Form3Vol::language_run()
{
    applyCaptions(captions, language.language());
    // A maximum slider has its tip from the first announcement of its maximum on.
    const std::pair<Row, uchar> maxima[] = {{MusicMax, dmusicvol}, {MikeMax, dmikevol}, {EffectMax, deffectvol}};
    for (const auto& [maxRow, maximum] : maxima) {
        QAbstractSlider* maximumSlider = rows[maxRow].slider;
        // An empty tip means the maximum was never announced, so that slider stays without a tip.
        if (!maximumSlider->toolTip().isEmpty())
            showMaximumTip(maximumSlider, maximum, language.language());
    }
}
