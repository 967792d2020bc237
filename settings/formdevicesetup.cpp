/*
 * A settings page for the processor's device block: the volume and EQ gain maxima, the input and
 * signal-check settings, the boot mode, the level control and the Bluetooth name. Each value is a
 * ParamRow held in one of two row engines. The edits in rows are sent on each timer tick by
 * TimeOutSlot, while keptRows are only shown and counted. The device calls refresh and timeOut,
 * which re-emit as signals to onRefresh and onTimeOut. A data refresh copies image bytes into
 * pt.pa, and loaddata then limits, shows and announces the values. The two Maximum tables tie each
 * maximum to its field, counter, config item, image byte, box, codec, announced copy and group.
 */
#include "formdevicesetup.h"

#include "IDEVICE.h"
#include "formprog.h"
#include "logcategories.h"
#include "pagepointers.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "ui_formdevicesetup.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace {

constexpr int kStartPending = 50; // the music, microphone and effect maxima go out on the first two ticks
// A Bluetooth name is refused when it is longer than this, and padded with blanks up to this
// length when sent.
constexpr int kBleNameLength = 26;
// The program that the reload button recalls and the save button stores.
constexpr int kBootEffectProgram = 46;
// The device delay held during a program recall and reset to 0 afterwards.
constexpr int kRecallDelayMs = 100;
constexpr int kMaxEqGain = 60; // 12.0 dB
// Boot modes are indices 0 to 4, one for each of the five items of the boot-mode combo.
constexpr int kLastBootMode = 4;
// The highest byte shown for the music and microphone check thresholds and times.
constexpr int kCheckLimit = 60;

using views::device;

// The level texts of the hidden level list: 0.775 mV rising by 1 dB steps of voltage, worked in
// single precision.
QStringList levelTexts()
{
    // Up to 100 mV a text shows millivolts with one decimal; above that it shows volts with two
    // decimals. The first entry, 0.775, gives "0.8mVrms".
    QStringList texts;
    float level = 0.775f;
    for (int entry = 0; entry < 75; ++entry) {
        texts << (level <= 100 ? QString::asprintf("%.1fmVrms", double(level))
                               : QString::asprintf("%.2fVrms", double(level / 1000)));
        // Each product is stored back into a float, so the rounding carries into every later
        // entry.
        level = float(level * 1.1218506642235455);
    }
    return texts;
}

// Short names for the tables of maxima.
using Block = _device_fields;
using Page = FormDeviceSetup;
using Form = Ui_FormDeviceSetup;

} // namespace

// A maximum of an output group: its row, the copy last announced to the other pages, the group
// the announcement (refresh 226) names and the highest byte a program load shows. The tables
// list them in the order a program load announces them.
struct FormDeviceSetup::Maximum
{
    Row row;
    const char* name;
    // The byte of the device block that this maximum edits.
    uint8_t _device_fields::*field;
    // The page's change counter for this maximum's row.
    ChangeCounter FormDeviceSetup::*counter;
    // The config item number that Send_CMD_SET_CFG_PARA carries.
    uchar item;
    // Where this maximum lies in the program image.
    int image;
    QDoubleSpinBoxCliced* Ui_FormDeviceSetup::*box;
    // Converts between the stored byte and the value the box shows.
    const Codec* codec;
    uchar FormDeviceSetup::*announced;
    int group;
    // For example, a music maximum byte of 70 from the image is stored and shown as 50.
    uchar limit;
};

// Music, microphone and effect maxima show their byte as it is; the other four go through
// gainByte.
const FormDeviceSetup::Maximum FormDeviceSetup::kVolumeMaxima[] = {
    {MikeMax, "mike_max", &Block::mike_max, &Page::kc_mike_max, 1, zt::mike_max, &Form::spinbox_mike_max,
     &codecs::identity, &Page::MIKE_MAX, 0, 50},
    {MusicMax, "music_max", &Block::music_max, &Page::kc_music_max, 0, zt::music_max, &Form::spinbox_music_max,
     &codecs::identity, &Page::MUSIC_MAX, 2, 50},
    {SubMax, "sub_max", &Block::sub_max, &Page::kc_sub_max, 5, zt::sub_max, &Form::spinbox_sub_max,
     &codecs::gainByte, &Page::SUB_MAX, 4, 81},
    {EffectMax, "effect_max", &Block::effect_max, &Page::kc_effect_max, 2, zt::effect_max, &Form::spinbox_effect_max,
     &codecs::identity, &Page::EFFECT_MAX, 6, 50},
    {CentMax, "cent_max", &Block::cent_max, &Page::kc_cent_max, 3, zt::cent_max, &Form::spinbox_cent_max,
     &codecs::gainByte, &Page::CENTER_MAX, 5, 73},
    {SurroundMax, "surround_max", &Block::surround_max, &Page::kc_surround_max, 4, zt::surround_max,
     &Form::SpinBox_surr_max, &codecs::gainByte, &Page::SURROUND_MAX, 9, 73},
    {MainMax, "main_max", &Block::main_max, &Page::kc_main_max, 13, zt::main_max, &Form::SpinBox_main_max,
     &codecs::gainByte, &Page::MAIN_MAX, 7, 73},
};

// All seven EQ maxima share the eqGainMax codec and the limit kMaxEqGain, and their announcement
// groups lie between 100 and 109.
const FormDeviceSetup::Maximum FormDeviceSetup::kEqMaxima[] = {
    {MusicPeqGain, "music_peq_gain_max", &Block::music_peq_gain_max, &Page::kc_music_peq_gain, 29,
     zt::music_peq_gain_max, &Form::spinbox_music_peq_gain, &codecs::eqGainMax, &Page::MUSIC_PEQ_GAIN_MAX, 102,
     kMaxEqGain},
    {MikePeqGain, "mike_peq_gain_max", &Block::mike_peq_gain_max, &Page::kc_mike_peq_gain, 28, zt::mike_peq_gain_max,
     &Form::spinbox_mike_peq_gain, &codecs::eqGainMax, &Page::MIKE_PEQ_GAIN_MAX, 100, kMaxEqGain},
    {MainPeqGain, "main_peq_gain_max", &Block::main_peq_gain_max, &Page::kc_main_peq_gain, 23, zt::main_peq_gain_max,
     &Form::spinbox_main_peq_gain, &codecs::eqGainMax, &Page::MAIN_PEQ_GAIN_MAX, 107, kMaxEqGain},
    {SurrPeqGain, "surr_peq_gain_max", &Block::surr_peq_gain_max, &Page::kc_surr_peq_gain, 24, zt::surr_peq_gain_max,
     &Form::spinbox_surr_peq_gain, &codecs::eqGainMax, &Page::SURR_PEQ_GAIN_MAX, 109, kMaxEqGain},
    {CentPeqGain, "cent_peq_gain_max", &Block::cent_peq_gain_max, &Page::kc_cent_peq_gain, 25, zt::cent_peq_gain_max,
     &Form::spinbox_cent_peq_gain, &codecs::eqGainMax, &Page::CENT_PEQ_GAIN_MAX, 105, kMaxEqGain},
    {SubPeqGain, "sub_peq_gain_max", &Block::sub_peq_gain_max, &Page::kc_sub_peq_gain, 26, zt::sub_peq_gain_max,
     &Form::spinbox_sub_peq_gain, &codecs::eqGainMax, &Page::SUB_PEQ_GAIN_MAX, 104, kMaxEqGain},
    {EffPeqGain, "eff_peq_gain_max", &Block::eff_peq_gain_max, &Page::kc_eff_peq_gain, 27, zt::eff_peq_gain_max,
     &Form::spinbox_eff_peq_gain, &codecs::eqGainMax, &Page::EFF_PEQ_GAIN_MAX, 106, kMaxEqGain},
};

// The rows and captions are declared before loaddata, because loaddata loads every value through
// the rows. The page registers with the device only after the first load, and the constructor then
// connects the two signals that carry device calls to their slots.
FormDeviceSetup::FormDeviceSetup(QWidget* parent) : QWidget(parent), ui(new Ui_FormDeviceSetup)
{
    // The page font of the language at hand before the widgets exist, so that they are built
    // in it: the first language pass then only sets the captions.
    setFont(pageFont(device()->GetLanguage()));
    toSetupUi();
    // Keeps the style sheets these three widgets have right after setup, before any language pass
    // changes them, so that language_run can put them back for Chinese.
    for (QWidget* styled : {static_cast<QWidget*>(ui->spinbox_mike_max),
                            static_cast<QWidget*>(ui->comboBox_init_effect),
                            static_cast<QWidget*>(ui->bleNameModifyBtn)})
        formSheetsOfEnglishStyled.emplace_back(styled, styled->styleSheet());
    hide();
    // pt.pa must hold its defaults before the rows bind to its fields.
    setDefaults();
    ui->comboBox_sub_vol_by_music->setEnabled(false);
    // The level list is filled even though it stays hidden.
    ui->comboBox1->addItems(levelTexts());
    ui->comboBox1->hide();
    ui->btnsave->hide();
    ui->btnopen->hide();

    declareRows();
    declareKeptRows();
    declareCaptions();
    followOverlays();
    // The first load shows the defaults, announces the maxima to the other pages and asks the
    // device for the Bluetooth name.
    loaddata();

    // From this point the device may call refresh and timeOut on this page; the destructor
    // unregisters it again.
    device()->registerDispWidget(this);
    // These are auto connections: an emit from the page's own thread runs the slot at once, while
    // an emit from another thread queues it.
    connect(this, &FormDeviceSetup::notifyRefresh, this, &FormDeviceSetup::onRefresh);
    connect(this, &FormDeviceSetup::notifyTimeOut, this, &FormDeviceSetup::onTimeOut);

    for (QWidget* hidden : {static_cast<QWidget*>(ui->comboBox_music_start), static_cast<QWidget*>(ui->label_25),
                            static_cast<QWidget*>(ui->btnclose), static_cast<QWidget*>(ui->spinbox_AGC_attack_time),
                            static_cast<QWidget*>(ui->spinbox_AGC_decay_time), static_cast<QWidget*>(ui->reloadprog),
                            static_cast<QWidget*>(ui->saveprog), static_cast<QWidget*>(ui->checkBox_auto_lock)})
        hidden->hide();
    // Every lock overlay starts hidden; onRefresh shows them on a connect, according to the device
    // status.
    for (QWidget* overlay : {ui->THR_center, ui->THR_mike, ui->THR_music, ui->THR_sub, ui->THR_main, ui->THR_sur,
                             ui->THR_eff})
        overlays.setShown(overlay, false);
}

FormDeviceSetup::~FormDeviceSetup()
{
    // The page leaves the device's list before its form is deleted.
    device()->removeDispWidget(this);
    delete ui;
}

void FormDeviceSetup::toSetupUi()
{
    ui->setupUi(this);
    // These three maxima start at 50, the same value that setDefaults gives their fields.
    for (QDoubleSpinBox* box : {ui->spinbox_music_max, ui->spinbox_mike_max, ui->spinbox_effect_max})
        box->setValue(50);
    ui->comboBox_sw_mode_is_change->clear();
    ui->comboBox_sw_mode_is_change->insertItems(0, {QStringLiteral("改变"), QStringLiteral("不改变")});
    // Selects the second of the two mode-switch choices.
    ui->comboBox_sw_mode_is_change->setCurrentIndex(1);
    ui->THR_mike_3->hide();
    ui->groupBox_11->hide();
    ui->groupBox_12->raise();
    bleName = QStringLiteral("Quv Pondrake");
    // The edit accepts only digits, letters, blanks and hyphens. The validator's parent is the
    // edit, so the edit deletes it.
    ui->bleNameEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9a-zA-Z -]+")), ui->bleNameEdit));
    ui->bleNameEdit->setText(bleName);
}

void FormDeviceSetup::setDefaults()
{
    _device_fields& b = pt.pa;
    b.music_max = b.mike_max = b.effect_max = 50;
    b.cent_max = 61;
    b.surround_max = 60;
    b.sub_max = 61;
    b.music_check_threshold = 60;
    b.mike_check_threshold = 60;
    b.main_max = 61;
    b.sub_dance = 41;
    b.AGC_Attack_gain = b.AGC_decay_gain = 3;
    b.AGC_bigsig_threshold = 71;
    b.AGC_lowsig_threshold = 41;
    b.AGC_nosig_threshold = 10;
    b.AGC_Attack_time = 9;
    b.AGC_decay_time = 6;
    // Every EQ maximum starts at its limit, 12 dB.
    b.mike_peq_gain_max = b.music_peq_gain_max = b.main_peq_gain_max = b.surr_peq_gain_max = b.cent_peq_gain_max =
        b.sub_peq_gain_max = b.eff_peq_gain_max = kMaxEqGain;
    b.modeSwParaIsChange = 1;

    kc_mike_max = kc_music_max = kc_effect_max = ChangeCounter(kStartPending);
}

// The member pointers of the table entry are resolved against pt.pa, this page and ui. imageRow
// ties the field, the counter, the config item and the image byte together, and shownBy binds the
// box through the entry's codec.
ParamRow FormDeviceSetup::maximumRow(const Maximum& maximum)
{
    return shownBy(imageRow(maximum.name, &(pt.pa.*maximum.field), &(this->*maximum.counter), Wire::CfgItem,
                            maximum.item, maximum.image),
                   nullptr, ui->*maximum.box, *maximum.codec);
}

void FormDeviceSetup::declareRows()
{
    _device_fields& b = pt.pa;
    // The list is indexed by Row, and a Row that is not assigned below stays a default ParamRow.
    std::vector<ParamRow> list(RowCount);
    for (const Maximum& maximum : kVolumeMaxima) {
        list[maximum.row] = maximumRow(maximum);
        // The lambda holds a reference to the table entry; the table is a static member, so the
        // entry outlives the row.
        list[maximum.row].sendStep = [this, &maximum] { sendMaximum(maximum); };
    }
    for (const Maximum& maximum : kEqMaxima) {
        list[maximum.row] = maximumRow(maximum);
        list[maximum.row].sendStep = [this, &maximum] { sendEqMaximum(maximum); };
    }
    list[PitchAutoResume] = shownBy(imageRow("auto_bisndiao", &b.auto_bisndiao, &kc_pitch_auto_resume, Wire::CfgItem,
                                             30, zt::music_pitch_auto_resume),
                                    ui->comboBox_ptif);
    // The source choice writes byte 6 or, for the optical input, byte 8 (its slot decides).
    list[LineInputSelect] = imageRow("music_line_input_select", &b.music_line_input_select, &kc_music_line_input_select,
                                     Wire::CfgItem, 6, zt::input_sel);
    // The music start combo is hidden by the constructor, but showChoices still limits and loads
    // it.
    list[MusicStart] =
        shownBy(imageRow("music_start", &b.music_start, &kc_music_start, Wire::CfgItem, 7, zt::music_start),
                ui->comboBox_music_start);
    list[MusicSpdif] = shownBy(imageRow("music_spdif", &b.music_spdif, &kc_music_spdif, Wire::CfgItem, 8, zt::ad_spdif),
                               ui->comboBox_music_spdif);
    list[MusicCheckThreshold] =
        shownBy(imageRow("music_check_threshold", &b.music_check_threshold, &kc_music_check_threshold, Wire::CfgItem, 9,
                         zt::music_check_threshold),
                nullptr, ui->spinbox_music_check_threshold);
    list[MusicCheckTime] = shownBy(
        imageRow("music_check_time", &b.music_check_time, &kc_music_check_time, Wire::CfgItem, 10, zt::mus_chk_time),
        nullptr, ui->spinbox_music_check_time);
    list[MikeCheckThreshold] = shownBy(imageRow("mike_check_threshold", &b.mike_check_threshold,
                                                &kc_mike_check_threshold, Wire::CfgItem, 11, zt::mic_chk_threshold),
                                       nullptr, ui->spinbox_mike_check_threshold);
    list[MikeCheckTime] = shownBy(
        imageRow("mike_check_time", &b.mike_check_time, &kc_mike_check_time, Wire::CfgItem, 12, zt::mic_chk_time),
        nullptr, ui->spinbox_mike_check_time);
    // Unlike imageRow, sent takes a config item but no image byte.
    list[ProgramSelect] =
        shownBy(sent(valueRow("program_select", &b.program_select, &kc_program_select), Wire::CfgItem, 16),
                ui->comboBox_program_select);

    // The boot mode travels and is stored as its index + 1.
    ParamRow& bootMode = list[InitEffect];
    bootMode = shownBy(sent(valueRow("init_effect", &b.init_effect, &kc_init_effect), Wire::CfgItem, 17),
                       ui->comboBox_init_effect);
    // Keeps the image byte in step after each edit: index 0 is written as 1.
    bootMode.afterEdit = [this] { zt_READ_DATA.data[zt::init_effect] = uint8_t(pt.pa.init_effect + 1); };
    // For example, Rock, at index 2, is sent as 3.
    bootMode.sendStep = [this] { device()->Send_CMD_SET_CFG_PARA(17, uchar(pt.pa.init_effect + 1)); };

    ParamRow& modeSwitch = list[ModeSwitch];
    modeSwitch = shownBy(imageRow("modeSwParaIsChange", &b.modeSwParaIsChange, &kc_mode_sw_para_is_change,
                                  Wire::CfgItem, 36, zt::modeSwParaIsChange),
                         ui->comboBox_sw_mode_is_change);
    // The page also keeps the mode-switch choice in MODE_SW_PARA_IS_CHANGE.
    modeSwitch.afterEdit = [this] { MODE_SW_PARA_IS_CHANGE = pt.pa.modeSwParaIsChange; };

    // The check box is hidden by the constructor, but the row still loads and sends.
    list[AutoLock] =
        shownBy(sent(valueRow("auto_lock", &b.auto_lock, &kc_auto_lock), Wire::CfgItem, 18), ui->checkBox_auto_lock);
    list[AgcOnOff] =
        shownBy(sent(valueRow("AGC_ONOFF", &b.AGC_ONOFF, &kc_AGC_ONOFF), Wire::CfgItem, 19), ui->checkBox_AGC_ONOFF);
    // The two AGC gains go out as config items 20 and 21.
    list[AgcAttackGain] =
        shownBy(sent(valueRow("AGC_Attack_gain", &b.AGC_Attack_gain, &kc_AGC_Attack_gain), Wire::CfgItem, 20), nullptr,
                ui->spinbox_AGC_Attack_gain);
    list[AgcDecayGain] =
        shownBy(sent(valueRow("AGC_decay_gain", &b.AGC_decay_gain, &kc_AGC_decay_gain), Wire::CfgItem, 21), nullptr,
                ui->spinbox_AGC_decay_gain);
    // The three thresholds show their bytes in dBu through dbuLevel.
    list[AgcBigThreshold] = shownBy(
        sent(valueRow("AGC_bigsig_threshold", &b.AGC_bigsig_threshold, &kc_AGC_bigsig_threshold), Wire::CfgItem, 22),
        nullptr, ui->spinbox_AGC_bigsig_thre, codecs::dbuLevel);
    list[AgcLowThreshold] = shownBy(
        sent(valueRow("AGC_lowsig_threshold", &b.AGC_lowsig_threshold, &kc_AGC_lowsig_threshold), Wire::CfgItem, 123),
        nullptr, ui->spinbox_AGC_lowsig_thre, codecs::dbuLevel);
    list[AgcNoThreshold] = shownBy(
        sent(valueRow("AGC_nosig_threshold", &b.AGC_nosig_threshold, &kc_AGC_nosig_threshold), Wire::CfgItem, 124),
        nullptr, ui->spinbox_AGC_nosig_thre, codecs::dbuLevel);
    // After each edit, the edited threshold moves the limits of its neighbouring boxes.
    for (Row threshold : {AgcBigThreshold, AgcLowThreshold, AgcNoThreshold})
        list[threshold].afterEdit = [this, threshold] { setThresholdLimits(threshold); };

    // Detection and recovery time have several writers each; none follows another.
    ParamRow& attackTime = list[AgcAttackTime];
    // Bound to the slider and to a spin box that the constructor hides; the attack combo's handler
    // also records into this row.
    attackTime = shownBy(sent(valueRow("AGC_Attack_time", &b.AGC_Attack_time, &kc_AGC_Attack_time), Wire::CfgItem, 215),
                         ui->slider_agc_att, ui->spinbox_AGC_attack_time);
    attackTime.mirror = false;
    ParamRow& decayTime = list[AgcDecayTime];
    decayTime = shownBy(sent(valueRow("AGC_decay_time", &b.AGC_decay_time, &kc_AGC_decay_time), Wire::CfgItem, 126),
                        ui->slider_agc_decay, ui->spinbox_AGC_decay_time);
    decayTime.mirror = false;

    // From here on, rows[...] is indexed by the same Row values.
    rows.setRows(std::move(list));
    rows.bind(this);
}

// Values the page shows and counts but that reach the processor only in a block write; the
// second surround group only counts.
void FormDeviceSetup::declareKeptRows()
{
    _device_fields& b = pt.pa;
    std::vector<ParamRow> list(KeptRowCount);
    // The sub dance byte shows through halfDbFrom20; showChoices also limits it.
    list[SubDance] = shownBy(valueRow("sub_dance", &b.sub_dance, &kc_sub_dance), nullptr, ui->spinbox_sub_dance,
                             codecs::halfDbFrom20);
    list[SubMode] = shownBy(valueRow("sub_mode", &b.sub_mode, &kc_sub_mode), ui->comboBox_sub_mode);
    list[SubVolByMusic] =
        shownBy(valueRow("sub_vol_by_music", &b.sub_vol_by_music, &kc_sub_vol_by_music), ui->comboBox_sub_vol_by_music);
    // These two rows have no field in the device block, only a counter and a box.
    list[SurroundMax2] =
        shownBy(valueRow("surround_max2", nullptr, &kc_surround_max2), nullptr, ui->SpinBox_surr_max_3);
    list[SurrPeqGain2] =
        shownBy(valueRow("surr_peq_gain2", nullptr, &kc_surr_peq_gain2), nullptr, ui->spinbox_surr_peq_gain_3);
    keptRows.setRows(std::move(list));
    keptRows.bind(this);
}

void FormDeviceSetup::declareCaptions()
{
    using P = Caption::Prop;
    // Each caption pairs a widget with its English and Chinese text, and applyCaptions sets them
    // on each language pass.
    captions = {
        {ui->groupBox_4, P::Title, 0, "Music", "音乐", 0, 0},
        {ui->groupBox_5, P::Title, 0, "Echo", "效果", 0, 0},
        {ui->groupBox_mike, P::Title, 0, "Mic", "话筒", 0, 0},
        {ui->groupBox_8, P::Title, 0, "Center", "中置", 0, 0},
        {ui->groupBox_7, P::Title, 0, "Out L/R", "主输出", 0, 0},
        {ui->groupBox_2, P::Title, 0, "Subwoofer", "超低", 0, 0},
    };
    // One MaxVol caption goes on each of the seven labels.
    addCaptionToEach(captions,
                     {ui->label_18, ui->label, ui->label_3, ui->label_31, ui->label_37, ui->label_33, ui->label_20},
                     P::Text, "MaxVol", "最大音量");
    addCaptionToEach(captions, {ui->label_28, ui->label_17, ui->label_42, ui->label_38, ui->label_40, ui->label_41},
                     P::Text, "Max EQ Gain", "均衡增益最大值");
    captions.push_back({ui->label_12, P::Text, 0, "Boot Mode", "开机模式", 9, 0});
    // The five boot-mode items, in index order from 0 to 4.
    addItemCaptions(captions, ui->comboBox_init_effect,
                    {{"Popular", "流行"}, {"Pro", "唱将"}, {"Rock", "摇滚"}, {"Theater", "剧院"}, {"Custom", "自定义"}},
                    9, 0);
    captions.push_back({ui->label_46, P::Text, 0, "Bluetooth ID:", "蓝牙名字:", 0, 0});
    captions.push_back({ui->bleNameModifyBtn, P::Text, 0, "Modify", "修改", 0, 0});
}

void FormDeviceSetup::followOverlays()
{
    using G = LockOverlays::Group;
    // Ties each lock overlay to a status group and a bit mask; onRefresh passes the device status
    // to apply on each connect.
    overlays.follow(ui->THR_mike, G::A, 0x02);
    overlays.follow(ui->THR_eff, G::A, 0x04);
    overlays.follow(ui->THR_sur, G::A, 0x80);
    overlays.follow(ui->THR_music, G::B, 0x02);
    overlays.follow(ui->THR_sub, G::B, 0x20);
    overlays.follow(ui->THR_center, G::B, 0x80);
    overlays.follow(ui->THR_main, G::C, 0x01);
    // The surround overlay lies apart from its group.
    overlays.lockControls(ui->THR_sur, {ui->groupBox_6});
}

void FormDeviceSetup::refresh(int cmd, int arg1, int arg2)
{
    // Called by the device; the signal carries the call to onRefresh.
    emit notifyRefresh(cmd, arg1, arg2);
}

void FormDeviceSetup::timeOut()
{
    emit notifyTimeOut();
}

void FormDeviceSetup::onTimeOut()
{
    TimeOutSlot();
}

void FormDeviceSetup::TimeOutSlot()
{
    // Sends the pending row edits first, then reruns the language pass only when the language has
    // changed.
    rows.send();
    if (language.changed())
        language_run();
}

// A maximum volume goes out first; the other pages then follow it.
void FormDeviceSetup::sendMaximum(const Maximum& maximum)
{
    // Sets the announced copy, sends the config item, then announces the value with its group.
    const uchar value = pt.pa.*maximum.field;
    this->*maximum.announced = value;
    device()->Send_CMD_SET_CFG_PARA(maximum.item, value);
    device()->notifyRefresh(refresh::CMD_MAX_VALUE, value, maximum.group);
}

// A maximum EQ gain limits the pages' and the image's gains before it goes out, then the
// curves redraw.
void FormDeviceSetup::sendEqMaximum(const Maximum& maximum)
{
    // Unlike a volume maximum, the announcement comes before the send here, and set_CMD_CFG_PARA
    // is called between them.
    const uchar value = pt.pa.*maximum.field;
    this->*maximum.announced = value;
    device()->notifyRefresh(refresh::CMD_MAX_VALUE, value, maximum.group);
    device()->set_CMD_CFG_PARA(maximum.item, value);
    device()->Send_CMD_SET_CFG_PARA(maximum.item, value);
    device()->notifyRefresh(refresh::cmd_disp_cur, 0, 0);
}

// Handles three refreshes: a connect applies the lock overlays, a Bluetooth name read shows the
// name, and display data is copied from the image and shown. Any other refresh is ignored.
void FormDeviceSetup::onRefresh(int cmd, int, int)
{
    switch (cmd) {
    case refresh::CMD_CONNECT:
        overlays.apply(device()->Get_Status());
        break;
    case refresh::CMD_READ_BLT_NAME:
        showBleName();
        break;
    case refresh::CMD_DISP_DATA:
        // loadFromImage has to run first, because loaddata shows what it copied into pt.pa.
        loadFromImage();
        loaddata();
        break;
    default:
        break;
    }
}

void FormDeviceSetup::loadFromImage()
{
    // Only these rows are fetched. The line input, S/PDIF, AGC and kept rows keep whatever pt.pa
    // already holds.
    for (Row row : {MusicMax, MikeMax, EffectMax, CentMax, SurroundMax, SubMax, MusicStart, MusicCheckThreshold,
                    MusicCheckTime, MikeCheckThreshold, MikeCheckTime, MainMax, MikePeqGain, MusicPeqGain,
                    MainPeqGain, SurrPeqGain, CentPeqGain, SubPeqGain, EffPeqGain, PitchAutoResume, ModeSwitch})
        rows.fetch(rows[row], Copy::Sing);
    // Wraps on the byte: an image byte 0 gives 255, which loaddata limits to the last mode.
    pt.pa.init_effect = uint8_t(zt_READ_DATA.data[zt::init_effect] - 1);
}

void FormDeviceSetup::loaddata()
{
    // Asks the device for the Bluetooth name and only asks; the name is shown when its refresh
    // arrives.
    device()->Send_CMD_READ_BLT_NAME();
    // The maxima come before showChoices because sub_dance is limited there by sub_max, which
    // showMaxima has already limited.
    showMaxima();
    showChoices();
    showEqMaxima();
    // Then every page is asked to redraw its curves and its device data.
    device()->notifyRefresh(refresh::cmd_disp_cur, 0, 0);
    device()->notifyRefresh(refresh::CMD_DEVICE_DATA, 0, 0);
}

// Each maximum is limited, shown and announced to the other pages.
void FormDeviceSetup::showMaxima()
{
    for (const Maximum& maximum : kVolumeMaxima) {
        ParamRow& row = rows[maximum.row];
        *row.member = std::min(*row.member, maximum.limit);
        rows.load(row);
        // The announced copy takes the limited value, not the raw byte.
        this->*maximum.announced = *row.member;
        device()->notifyRefresh(refresh::CMD_MAX_VALUE, *row.member, maximum.group);
        // The mode-switch copy is refreshed once per pass, at the microphone row, and any non-zero
        // field gives 1.
        if (maximum.row == MikeMax)
            MODE_SW_PARA_IS_CHANGE = pt.pa.modeSwParaIsChange == 0 ? 0 : 1;
    }
}

void FormDeviceSetup::showChoices()
{
    _device_fields& b = pt.pa;
    // With sub_max 50, for example, a stored 55 becomes min(55, 61) = 55 and then min(55, 50) =
    // 50.
    b.sub_dance = std::min<uint8_t>(std::min<uint8_t>(b.sub_dance, 61), b.sub_max);
    keptRows.load(keptRows[SubDance]);

    auto showCombo = [](RowEngine& engine, ParamRow& row) {
        *row.member = uint8_t(std::min(int(*row.member), std::max(row.combo->count() - 1, 0)));
        engine.load(row);
    };
    showCombo(keptRows, keptRows[SubMode]);
    showCombo(rows, rows[MusicStart]);
    showCombo(rows, rows[PitchAutoResume]);
    showCombo(rows, rows[ProgramSelect]);
    b.init_effect = std::min<uint8_t>(b.init_effect, kLastBootMode);
    rows.load(rows[InitEffect]);

    for (Row check : {MusicCheckThreshold, MusicCheckTime, MikeCheckThreshold, MikeCheckTime}) {
        ParamRow& row = rows[check];
        *row.member = std::min<uint8_t>(*row.member, kCheckLimit);
        rows.load(row);
    }
    // A boolean byte becomes 0 or 1, so any non-zero value is stored as 1.
    b.auto_lock = b.auto_lock != 0;
    rows.load(rows[AutoLock]);
    b.sub_vol_by_music = b.sub_vol_by_music != 0;
    keptRows.load(keptRows[SubVolByMusic]);
}

// The EQ maxima limit the gains of their groups' channels: a byte beyond 12 dB is taken back
// to 12 dB before it is shown, stored or announced.
void FormDeviceSetup::showEqMaxima()
{
    // All EQ maxima are limited and shown before any of them is announced, so the second loop
    // reads the limited bytes from pt.pa.
    for (const Maximum& maximum : kEqMaxima) {
        ParamRow& row = rows[maximum.row];
        *row.member = std::min(*row.member, maximum.limit);
        rows.load(row);
    }
    for (const Maximum& maximum : kEqMaxima) {
        const uchar value = pt.pa.*maximum.field;
        this->*maximum.announced = value;
        // Unlike sendEqMaximum, this loop calls no Send_CMD_SET_CFG_PARA.
        device()->set_CMD_CFG_PARA(maximum.item, value);
        device()->notifyRefresh(refresh::CMD_MAX_VALUE, value, maximum.group);
    }
}

// The level-control thresholds keep big above small above no signal.
void FormDeviceSetup::setThresholdLimits(int edited)
{
    // The edited byte is turned into dBu, and each neighbour is kept at least 1 dBu away. For
    // example, a low threshold of -20 gives the big threshold a minimum of -19 and the no-signal
    // threshold a maximum of -21.
    const int dBu = int(codecs::dbuLevel.shown(RowEngine::rawOf(rows[edited])));
    if (edited == AgcBigThreshold) {
        ui->spinbox_AGC_lowsig_thre->setMaximum(dBu - 1);
    } else if (edited == AgcLowThreshold) {
        ui->spinbox_AGC_bigsig_thre->setMinimum(dBu + 1);
        ui->spinbox_AGC_nosig_thre->setMaximum(dBu - 1);
    } else {
        ui->spinbox_AGC_lowsig_thre->setMinimum(dBu + 1);
    }
}

void FormDeviceSetup::all_input_device_data(const _device_data& block)
{
    // Takes a whole device block, limits and shows it, then writes the limited block to the
    // processor.
    pt = block;
    loaddata();
    device()->Send_CMD_CFG_PARA_WRITE(pt);
}

void FormDeviceSetup::language_run()
{
    const uchar lang = language.language();
    // In English these three take the page's own colours; the Chinese window draws them in
    // their form's, whichever language it was in before.
    for (const auto& [styled, formSheet] : formSheetsOfEnglishStyled)
        setSheet(styled, lang == 0 ? styleSheet() : formSheet);
    // The page font follows the language, as it does in the constructor.
    setFont(pageFont(lang));
    applyCaptions(captions, lang);
}

void FormDeviceSetup::changeEvent(QEvent* e)
{
    // The base handling always runs; only a language change goes further.
    QWidget::changeEvent(e);
    if (e->type() != QEvent::LanguageChange)
        return;
    // Qt's translator follows the window's language, and the form's texts are its design
    // texts: the page's captions and the Bluetooth name in the making go back over them.
    const QString bluetoothName = ui->bleNameEdit->text();
    ui->retranslateUi(this);
    ui->bleNameEdit->setText(bluetoothName);
    language_run();
}

// The optical input is a digital source of its own; the other entries choose the analog input.
void FormDeviceSetup::on_comboBox_music_line_input_select_currentIndexChanged(int index)
{
    if (!isUserEdit(ui->comboBox_music_line_input_select))
        return;
    // Index 2 records 1 in the S/PDIF row and leaves the line input row alone; any other index is
    // recorded as the line input.
    if (index == 2)
        rows.record(rows[MusicSpdif], 1);
    else
        rows.record(rows[LineInputSelect], index);
}

void FormDeviceSetup::on_comboBox_att_currentIndexChanged(int index)
{
    if (!isUserEdit(ui->comboBox_att))
        return;
    // Index 0 records 5, index 2 records 11, and any other index records 9.
    rows.record(rows[AgcAttackTime], index == 0 ? 5 : index == 2 ? 11 : 9);
}

// The initial volumes cannot exceed the maxima, also while the page loads.
void FormDeviceSetup::on_spinbox_music_max_valueChanged(double value)
{
    // The music maximum shows its byte as it is, so the initial volume's limit is that same
    // number.
    ui->spinbox_music_init->setMaximum(int(value));
}

void FormDeviceSetup::on_spinbox_sub_max_valueChanged(double value)
{
    // The sub maximum is shown in dB, so gainByte turns it back into the byte that limits the
    // initial sub volume.
    ui->spinbox_sub_init->setMaximum(codecs::gainByte.raw(value));
}

void FormDeviceSetup::on_btnclose_clicked()
{
    hide();
}

void FormDeviceSetup::showBleName()
{
    const QString name = device()->getBleName();
    ui->bleNameEdit->setText(name);
    // An empty name from the device is still shown, but it does not replace the last known name
    // that the modify button compares against.
    if (!name.isEmpty())
        bleName = name;
}

void FormDeviceSetup::on_bleNameModifyBtn_clicked()
{
    // Refuses a name that is empty after trimming, longer than 26 characters, or equal to the last
    // known name. For example, "Hall 2" goes out as its 6 characters plus 20 blanks.
    const QString name = ui->bleNameEdit->text().trimmed();
    qCDebug(lcSettings) << "on_bleNameModifyBtn_clicked" << name;
    if (name.isEmpty()) {
        qCDebug(lcSettings) << "name too short";
        return;
    }
    if (name.size() > kBleNameLength) {
        qCDebug(lcSettings) << "name too long";
        return;
    }
    if (name == bleName) {
        qCDebug(lcSettings) << "is same";
        return;
    }
    QByteArray bytes = name.toLatin1();
    bytes.append(kBleNameLength - bytes.size(), ' ');
    // The new name becomes the known name only when the send succeeds.
    if (!device()->Send_CMD_SET_BLT_NAME(bytes)) {
        qCDebug(lcSettings) << "no link: name not sent";
        return;
    }
    qCDebug(lcSettings) << "new bleName: " + name;
    bleName = name;
}

void FormDeviceSetup::on_reloadprog_clicked()
{
    // The delay and the busy cursor are set before the recall and taken back after it, in reverse
    // order.
    device()->Set_delaytime(kRecallDelayMs);
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    device()->Send_CMD_PROG_RECALL(kBootEffectProgram);
    // Without the program page only the recall is sent; with it, program 0 is also read.
    if (testformprogmangent)
        testformprogmangent->read_single_program(0);
    QGuiApplication::restoreOverrideCursor();
    device()->Set_delaytime(0);
}

void FormDeviceSetup::on_saveprog_clicked()
{
    // Stores the boot program along with 30 blank bytes.
    device()->Send_CMD_PROG_STORE(kBootEffectProgram, QByteArray(30, ' '));
}

void FormDeviceSetup::on_btnopen_clicked()
{
    // Limits and shows pt first, then writes the whole block.
    loaddata();
    device()->Send_CMD_CFG_PARA_WRITE(pt);
}

void FormDeviceSetup::on_btnread_clicked()
{
    // Only the request goes out from here.
    device()->Send_CMD_CFG_PARA_READ();
}
