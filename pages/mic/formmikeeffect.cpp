/*
 * The microphone effect page's setup and handlers. declareRows binds each effect value, its change
 * counter and its controls to the row engine, most with a command 0x41 sub-address and a program
 * image offset; rows.load puts values into controls, and each timeOut tick sends the pending rows
 * in Row order. Device refreshes come in through refresh(), which re-emits them as notifyRefresh
 * for onRefresh. Sending the echo mode or room type also asks the processor for that mode's or
 * room's parameters and counts the request. applyEffectAnswer takes the answer's values only while
 * a request with the matching tag is still due.
 */
#include "formmikeeffect.h"

#include "DataConf.h"
#include "IDEVICE.h"
#include "effectparamtree.h"
#include "effectrequest.h"
#include "formmikeparams.h"
#include "pagepointers.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "ui_formmikeeffect.h"

#include <QEvent>

#include <algorithm>

namespace {

// The first byte of the effect record names the request it answers: the echo mode answer carries
// echo-2 delay, echo-2 depth and echo to reverb in bytes 1 to 3, and the room answer carries
// pre-delay, time and rev_made_vol in bytes 1, 2 and 12.
constexpr uchar kEchoAnswerTag = 0x15;
constexpr uchar kRoomAnswerTag = 0x34;
constexpr uchar kEffectLocked = 0x04; // in the lock byte of group A
// echo_type value of dual echo; loaddata folds every type above 1 into it.
constexpr uchar kDualEcho = 2;
// The two channel views that showPanelOfChannel acts on; any other channel leaves both panels as
// they are.
constexpr int kEchoView = 6;
constexpr int kReverbView = 11;
const QRect kPanelGeometry(0, 0, 260, 330);

} // namespace

FormMikeEffect::FormMikeEffect(QWidget* parent) : QWidget(parent), ui(new Ui_FormMikeEffect)
{
    toSetupUI();
    ui->spinbox_dis->show();
    ui->spinbox_dis_com->hide();
    ui->btn_test->hide();
    // The tree's first texts take the language before any is applied: Chinese.
    paramTree = new EffectParamTree({ui->treeWidget, ui->spinbox_dis, ui->spinbox_dis_com, ui->slider_param},
                                    [this] { return language.language(); }, this);

    // The rows must exist before loaddata, because loaddata only loads the declared rows into
    // their controls.
    declareRows();
    declareLegacyRows();
    declareCaptions();
    overlays.follow(ui->THR_param, LockOverlays::Group::A, kEffectLocked);
    // The overlay lies below the area the page shows, so it names what the lock takes away: the
    // effect controls in view and the phases, and the groups the overlay itself lies over.
    overlays.lockControls(ui->THR_param, {ui->echowidget, ui->revwidget, ui->groupBox, ui->groupBox_sub_phase12,
                                          ui->groupBox_sub_phase12_4, ui->groupBox_sub_phase12_5,
                                          ui->groupBox_Effec, ui->groupBox_feedback, ui->groupBox_effect,
                                          ui->comboBox_4, ui->comboBox_echo_to_rev_1});

    loaddata();

    // From here on the device's refreshes reach refresh(); the connect just below routes them to
    // onRefresh.
    topmolt->getDevice()->registerDispWidget(this);
    connect(this, &FormMikeEffect::notifyRefresh, this, &FormMikeEffect::onRefresh);

    // The effect lock overlay starts hidden; on CMD_CONNECT, overlays.apply sets it from the
    // device status.
    overlays.setShown(ui->THR_param, false);
    ui->echo2_disable_widget->raise();
}

FormMikeEffect::~FormMikeEffect()
{
    topmolt->getDevice()->removeDispWidget(this);
    delete ui;
}

void FormMikeEffect::toSetupUI()
{
    ui->setupUi(this);
    ui->comboBox_rev_type->clear();
    ui->comboBox_rev_type->insertItems(0, {QStringLiteral("关"), QStringLiteral("房间"), QStringLiteral("大厅"),
                                           QStringLiteral("教堂")});
    // Shown at start to match the default echo_type 0 (mono), which has no second tap.
    ui->echo2_disable_widget->show();
}

void FormMikeEffect::declareRows()
{
    // Sized to the 19 Row enumerators and filled by enumerator, so the tick's send order is the
    // enum order whatever order the rows are declared in.
    std::vector<ParamRow> list(19);
    constexpr Wire fx = Wire::EffectPara; // command 0x41
    list[DirectGain] = shownBy(imageRow("direct_gain", &direct_gain, &kc_direct_gain, fx, 0x01, zt::mic_dir_gain),
                               ui->sld_direct_gain, ui->spinBox_direct_gain);
    list[DirectPhase] =
        shownBy(imageRow("direct_phase", &direct_phase, &kc_direct_phase, fx, 0x07, zt::mic_dir_phase), ui->Drictphase);

    // A value row with no wire, so it is never sent; readFrom names the image offset it is filled
    // from.
    list[DirectMarcodelay] = readFrom(shownBy(valueRow("Direct_marcodelay", &Direct_marcodelay, &kc_Direct_marcodelay),
                                              ui->comboBox_Direct_marcodelay),
                                      zt::mic_dir_delay);

    list[EchoGain] = shownBy(imageRow("echo_gain", &echo_gain, &kc_echo_gain, fx, 0x10, zt::echo_gain),
                             ui->sldr_echo_vol, ui->spinBox_echo_vol, codecs::gainByte);
    list[EchoPhase] =
        shownBy(imageRow("echo_phase", &echo_phase, &kc_echo_phase, fx, 0x11, zt::echo_phase), ui->Echophase);
    list[EchoDelay] = shownBy(imageRow("echo_delay", &echo_delay, &kc_echo_delay, fx, 0x12, zt::echo_delay),
                              ui->sld_echo_delay, ui->spinBox_echo_delay, codecs::echoDelay);
    list[EchoDepth] = shownBy(imageRow("echo_depth", &echo_depth, &kc_echo_depth, fx, 0x13, zt::echo_depth),
                              ui->sldr_echo_depth, ui->spinBox_echo_depth);
    list[EchoDelay2] = shownBy(imageRow("echo_delay_2", &echo_delay_2, &kc_echo_delay_2, fx, 0x16, zt::echo2_delay),
                               ui->sld_echo_delay_2, ui->spinBox_echo_delay_2, codecs::echoDelay);
    list[EchoDepth2] = shownBy(imageRow("echo_depth_2", &echo_depth_2, &kc_echo_depth_2, fx, 0x17, zt::echo2_depth),
                               ui->sldr_echo_depth_2, ui->spinBox_echo_depth_2);
    list[EchoToRev] = shownBy(imageRow("echo_to_rev", &echo_to_rev, &kc_echo_to_rev, fx, 0x14, zt::echo_to_rev),
                              ui->comboBox_echo_to_rev);

    // Echo type and room type have sub-address 0. Their send step posts a parameter request and
    // counts it in echoAnswersDue or roomAnswersDue, the counters applyEffectAnswer draws down.
    // afterEdit shows the preset values at once, before any answer arrives.
    ParamRow& echoMode = list[EchoType] =
        shownBy(imageRow("echo_type", &echo_type, &kc_echo_type, fx, 0, zt::echo_mode), ui->comboBox_echo_type);
    echoMode.sendStep = [this] {
        requestEffectAnswer(echoAnswersDue, &IDEVICE::Send_CMD_READ_IN_MIC_FBC_PARA1, echo_type);
    };
    echoMode.afterEdit = [this] { setDualEchoPresets(); };

    list[RevGain] = shownBy(imageRow("rev_gain", &rev_gain, &kc_rev_gain, fx, 0x30, zt::rev_gain), ui->sldr_rev_vol,
                            ui->spinBox_rev_vol, codecs::gainByte);
    list[RevPhase] = shownBy(imageRow("rev_phase", &rev_phase, &kc_rev_phase, fx, 0x31, zt::rev_phase), ui->Revphase);
    list[RevPredelay] =
        resnapped(shownBy(imageRow("rev_predelay", &rev_predelay, &kc_rev_predelay, fx, 0x32, zt::rev_predelay),
                          ui->sldr_rev_predelay, ui->spinBox_rev_predelay, codecs::tenMs));
    list[RevTime] = shownBy(imageRow("rev_time", &rev_time, &kc_rev_time, fx, 0x33, zt::rev_time), ui->sldr_rev_delay,
                            ui->SpinBox_rev_delay, codecs::revTime);

    ParamRow& roomType = list[RevType] =
        shownBy(imageRow("rev_type", &rev_type, &kc_rev_type, fx, 0, zt::rev_type), ui->comboBox_rev_type);
    roomType.sendStep = [this] {
        requestEffectAnswer(roomAnswersDue, &IDEVICE::Send_CMD_READ_IN_MIC_FBC_PARA2, rev_type);
    };
    roomType.afterEdit = [this] { setRoomTypeTime(); };

    list[Echo1Predelay] =
        resnapped(shownBy(imageRow("echo1_predelay", &echo1_predelay, &kc_echo1_predelay, fx, 0x1E, zt::echo1_predelay),
                          ui->sldr_echo_predelay, ui->spinBox_echo_predelay));
    list[Echo2Predelay] =
        resnapped(shownBy(imageRow("echo2_predelay", &echo2_predelay, &kc_echo2_predelay, fx, 0x1F, zt::echo2_predelay),
                          ui->sldr_echo2_predelay, ui->spinBox_echo2_predelay));

    // Warmth is sent under 0x41 sub-address 0x50, and storedOnSend writes it to the program image
    // only when it is sent.
    list[RevMadeVol] = storedOnSend(sent(shownBy(valueRow("rev_made_vol", &rev_made_vol, &kc_rev_made_vol),
                                                 ui->horizontalSlider_revVol, ui->SpinBox_revVol, codecs::warmth),
                                         Wire::EffectPara, 0x50),
                                    zt::rev_make_vol);

    rows.setRows(std::move(list));
    // Binding connects the rows' controls to this page, so user edits update the members and raise
    // their counters.
    rows.bind(this);
    // The phase radio pairs outside the page's area set the phase without touching its button.
    bindRadioPair(rows, rows[DirectPhase], ui->btn_direct_phase_0, ui->btn_direct_phase_180, this);
    bindRadioPair(rows, rows[EchoPhase], ui->btn_echo_phase_0, ui->btn_echo_phase_180, this);
    bindRadioPair(rows, rows[RevPhase], ui->btn_rev_phase_0, ui->btn_rev_phase_180, this);
}

// The effect ratio, thickness and feedback controls lie outside the page's area; their values
// are kept and counted, but neither sent nor stored.
void FormMikeEffect::declareLegacyRows()
{
    legacyRows.setRows({shownBy(shownBy(valueRow("Effect_ratio", &Effect_ratio, &kc_Effect_ratio), ui->comboBox),
                                ui->horizontalSlider),
                        shownBy(valueRow("echoreverbdepth", &echoreverbdepth, &kc_echoreverbdepth),
                                ui->Slider_echoreverbdepth, ui->spinBox_echoreverbdepth),
                        shownBy(valueRow("FBC_SW", &FBC_SW, &kc_FBC_SW), ui->checkBox_FBC_SW),
                        shownBy(valueRow("FBC_PREC", &FBC_PREC, &kc_FBC_PREC), ui->comboBox_FBC_PREC)});
    legacyRows.bind(this);
}

void FormMikeEffect::declareCaptions()
{
    using P = Caption::Prop;
    // language_run applies these entries: each names a widget, the property to set (text, one
    // combo item's text, a suffix, a tab or a special value text) with its item index, and the
    // English and Chinese texts.
    captions = {
        {ui->groupBox_phase_5, P::Text, 0, "EchoMode", "回声模式", 9, 9},
        {ui->comboBox_echo_type, P::ItemText, 0, "Mono", "单回声", 9, 9},
        {ui->comboBox_echo_type, P::ItemText, 1, "Stereo", "立体声", 9, 9},
        {ui->comboBox_echo_type, P::ItemText, 2, "Dual", "双回声", 9, 9},
        {ui->label_9, P::Text, 0, "EchoToReverb", "回声到混响", 8, 9},
        {ui->label_15, P::Text, 0, "Echo1", "回声1", 9, 9},
        {ui->label_5, P::Text, 0, "PreDelay", "预延时", 9, 9},
        {ui->label_2, P::Text, 0, "Delay", "时间", 9, 9},
        {ui->label_8, P::Text, 0, "Depth", "深度", 9, 9},
        {ui->spinBox_echo_predelay, P::Suffix, 0, "ms", "毫秒", 9, 9},
        {ui->spinBox_echo_delay, P::Suffix, 0, "ms", "毫秒", 9, 9},
        {ui->label_14, P::Text, 0, "Echo2", "回声2", 9, 9},
        {ui->label_7, P::Text, 0, "PreDelay", "预延时", 8, 9},
        {ui->label_4, P::Text, 0, "Delay", "时间", 9, 9},
        {ui->label_13, P::Text, 0, "Depth", "深度", 9, 9},
        {ui->spinBox_echo2_predelay, P::Suffix, 0, "ms", "毫秒", 0, 0},
        {ui->spinBox_echo_delay_2, P::Suffix, 0, "ms", "毫秒", 0, 0},
        {ui->label_16, P::Text, 0, "FX Mixer", "干湿混合比例", 9, 9},
        {ui->label, P::Text, 0, "Direct Vol", "直达声音量", 9, 9},
        {ui->label_10, P::Text, 0, "Echo Vol", "回声音量", 9, 9},
        {ui->label_11, P::Text, 0, "Reverb Vol", "混响音量", 9, 9},
        {ui->spinBox_echo_vol, P::SpecialValueText, 0, "Mute", "静音", 9, 9},
        {ui->spinBox_rev_vol, P::SpecialValueText, 0, "Mute", "静音", 9, 9},
        {ui->groupBox_phase_4, P::Text, 0, "RevbMode", "混响模式", 8, 9},
        {ui->comboBox_rev_type, P::ItemText, 0, "OFF", "关", 9, 9},
        {ui->comboBox_rev_type, P::ItemText, 1, "Room", "房间", 9, 9},
        {ui->comboBox_rev_type, P::ItemText, 2, "Hall", "大厅", 9, 9},
        {ui->comboBox_rev_type, P::ItemText, 3, "Church", "教堂", 9, 9},
        {ui->label_3, P::Text, 0, "PreDelay", "预延时", 8, 9},
        {ui->spinBox_rev_predelay, P::Suffix, 0, "ms", "毫秒", 9, 9},
        {ui->label_6, P::Text, 0, "Time", "时间", 9, 9},
        {ui->SpinBox_rev_delay, P::Suffix, 0, "s", "秒", 9, 9},
        {ui->label_118, P::Text, 0, "Warmth", "温暖度", 8, 9},
    };
}

void FormMikeEffect::refresh(int cmd, int arg1, int arg2)
{
    // Re-emitted so that the handling happens in onRefresh, through the connection made in the
    // constructor.
    emit notifyRefresh(cmd, arg1, arg2);
}

void FormMikeEffect::timeOut()
{
    // Sends only the rows whose counters are pending; the language is then checked on every tick.
    rows.send();
    if (language.changed())
        language_run();
}

void FormMikeEffect::onRefresh(int cmd, int, int)
{
    switch (cmd) {
    case refresh::CMD_CONNECT:
        // Shows or hides the effect lock overlay according to the lock byte in the device status.
        overlays.apply(topmolt->getDevice()->Get_Status());
        break;
    case refresh::CMD_READ_IN_MIC_FBC_PARA:
        applyEffectAnswer();
        break;
    case refresh::cmd_yinchan_data:
    case refresh::CMD_DISP_DATA:
        // Takes the values from the copy chosen by Copy::Sing, then shows them.
        rows.fetch(Copy::Sing);
        loaddata();
        break;
    case refresh::cmd_surround_mode:
        // Only echo view 6 and reverb view 11 change the panel.
        showPanelOfChannel(topmolt->getDevice()->getChannel());
        break;
    default:
        break;
    }
}

void FormMikeEffect::loaddata()
{
    // Clamps values from the image before they reach the combos: echo_to_rev becomes 0 or 1, and
    // an echo_type of 5, for example, becomes 2 (dual).
    echo_to_rev = std::min<uchar>(echo_to_rev, 1);
    if (echo_type > 1)
        echo_type = kDualEcho;
    rows.load();
    // Here the cover is shown for mono echo only.
    ui->echo2_disable_widget->setVisible(echo_type == 0);
}

void FormMikeEffect::language_run()
{
    setFont(pageFont(language.language()));
    applyCaptions(captions, language.language());
}

void FormMikeEffect::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() != QEvent::LanguageChange)
        return;
    // Qt's translator follows the window's language, and the form's texts are its design
    // texts: the page's captions and values go back over them.
    ui->retranslateUi(this);
    // Captions first, then values, both over the design texts that retranslateUi restored.
    language_run();
    loaddata();
}

// The echo-2 rows are covered for mono and stereo echo, whoever changes the mode.
void FormMikeEffect::on_comboBox_echo_type_currentIndexChanged(int index)
{
    if (index == 0 || index == 1) {
        // raise puts the cover above its sibling widgets, so it lies over the echo-2 controls.
        ui->echo2_disable_widget->raise();
        ui->echo2_disable_widget->show();
    } else {
        ui->echo2_disable_widget->hide();
    }
}

void FormMikeEffect::on_radioButton_clicked()
{
    // FBC_MODE is only kept and counted; no row sends it.
    FBC_MODE = 0;
    kc_FBC_MODE.raise();
}

void FormMikeEffect::on_radioButton_2_clicked()
{
    FBC_MODE = 1;
    kc_FBC_MODE.raise();
    // Modes 1 and 2 also call FFBBCC_reset on the parameters page, but only while formmikeparams
    // is set.
    if (formmikeparams)
        formmikeparams->FFBBCC_reset();
}

void FormMikeEffect::on_radioButton_3_clicked()
{
    FBC_MODE = 2;
    kc_FBC_MODE.raise();
    if (formmikeparams)
        formmikeparams->FFBBCC_reset();
}

// Dual echo starts its second tap just before the first, a little deeper. Shown only: the
// answer to the echo mode request sets these values.
void FormMikeEffect::setDualEchoPresets()
{
    if (echo_type != kDualEcho)
        return;
    // Example: echo_delay 20 and echo_depth 60 give echo_delay_2 17 and echo_depth_2 65. A delay
    // below 3 gives 0, and the depth stops at 100.
    echo_delay_2 = echo_delay < 3 ? 0 : uchar(echo_delay - 3);
    echo_depth_2 = uchar(std::min(echo_depth + 5, 100));
    rows.load(rows[EchoDelay2]);
    rows.load(rows[EchoDepth2]);
}

// Each room has its typical reverb time, shown at once; the answer to the room type request
// sets the rest.
void FormMikeEffect::setRoomTypeTime()
{
    static constexpr uchar kRoomTimes[] = {0, 15, 23, 31}; // room, hall, church: 2.0, 2.8, 3.6 s
    // Type 0 (off) and any type beyond the table change nothing.
    if (rev_type == 0 || rev_type > 3)
        return;
    rev_time = kRoomTimes[rev_type];
    rows.load(rows[RevTime]);
}

void FormMikeEffect::applyEffectAnswer()
{
    // The effect record is copied out of the device once, and all bytes are read from that copy.
    const VyEFFDATA record = topmolt->getDevice()->Get_EffData();
    const uchar* b = record.eff_echo_rev;
    // An answer is applied only when its tag matches a request that is still due, and each one
    // applied takes one from the count. A record whose tag has no outstanding request changes
    // nothing.
    if (b[0] == kEchoAnswerTag && echoAnswersDue > 0) {
        --echoAnswersDue;
        echo_delay_2 = b[1];
        echo_depth_2 = b[2];
        // Clamped to 0 or 1, as in loaddata, so the combo index stays valid.
        echo_to_rev = std::min<uchar>(b[3], 1);
        for (Row row : {EchoDelay2, EchoDepth2, EchoToRev})
            rows.load(rows[row]);
    } else if (b[0] == kRoomAnswerTag && roomAnswersDue > 0) {
        --roomAnswersDue;
        rev_predelay = b[1];
        rev_time = b[2];
        rev_made_vol = b[12];
        for (Row row : {RevPredelay, RevTime, RevMadeVol})
            rows.load(rows[row]);
    }
}

void FormMikeEffect::showPanelOfChannel(uchar channel)
{
    if (channel != kEchoView && channel != kReverbView)
        return;
    QWidget* shown = channel == kEchoView ? ui->echowidget : ui->revwidget;
    QWidget* hidden = channel == kEchoView ? ui->revwidget : ui->echowidget;
    // The shown panel takes the top-left 260 by 330 area, which both panels share.
    shown->setGeometry(kPanelGeometry);
    hidden->hide();
    shown->show();
}
