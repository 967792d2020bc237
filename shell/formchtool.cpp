/*
 * Implements the channel bar. After the generated UI is set up, buildTables fills the `pairs`,
 * `views`, `sideSelectors` and `frames` tables with the widgets it needs. Every view button ends
 * in `channel_change`, which sets the device channel and broadcasts refreshes; those return
 * through `refresh()` → `notifyRefresh` → `onRefresh`, where `styleView` marks the chosen view.
 * Link boxes and the aux-output menu write the program image at once and raise a `ChangeCounter`.
 * `onTimeOut`, reached through `timeOut()` → `notifyTimeOut`, later takes each raised counter and
 * sends the value to the processor. Rereading the image (`CMD_DISP_DATA`, `cmd_link_info`) runs
 * the other way, from image bytes back to flags and boxes.
 */
#include "formchtool.h"

#include "DataConf.h"
#include "IDEVICE.h"
#include "linkprocedure.h"
#include "linktooltips.h"
#include "pagepointers.h"
#include "popupstyle.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QMenu>
#include <QProgressDialog>

#include <utility>

namespace {

// The same parameter number goes to each of the four pair senders in `buildTables`, with the link
// flag as its value.
constexpr int kLinkParameter = 0x25;
// Configuration parameter that `onTimeOut` sends `auxoutmode` to once `kc_AuxChannelMode` was
// raised.
constexpr int kCfgAuxOutMode = 33;
constexpr int kPointSize = 11;
constexpr int kMenuPointSize = 12;
constexpr int kModeMenuArg = 5; // refresh 251: arg1 5 carries the aux-output mode
// Bit of `front_status` that `showLockState` tests, together with `kOutputModeLock` in
// `front_lockc`.
constexpr uchar kLockOn = 0x01;
constexpr uchar kOutputModeLock = 0x10;

// Sheet that `toSetupUi` gives `btnsub` and `btncenter`.
const char kPlainButtonSheet[] =
    "background-image: url(:none.png);background-color: rgba(255, 255, 255, 0);\ncolor: rgb(255, 255, 255);\nborder:none;";
// Backdrop of a frame whose view belongs to a pair; `kSingleFrameSheet` frames a view without a
// partner.
const char kPairFrameSheet[] = "background-image: url(:/ve/VE/groupBox.png);";
const char kSingleFrameSheet[] = "background-image: url(:/ve/VE/groupBox2.png);";
// The side selector of the shown view gets the light text; every other selector gets the grey text
// of `kOtherSideSheet`.
const char kChosenSideSheet[] = "background-color: rgb(162, 162, 162);\ncolor: rgb(255, 255,255);";
const char kOtherSideSheet[] = "background-color: rgb(162, 162, 162);\ncolor: rgb(80, 80,80);";

using views::device;

// True for the views that are one side of a linked pair: mic 0–1, music 2–3, main 7–8 and surround
// 9–10. For example, 8 gives true, while 5 and 11 give false. Only these views make
// `channel_change` send `cmd_gain_lov`.
bool isPairedView(unsigned view)
{
    return view <= 3 || (view >= 7 && view <= 10);
}

} // namespace

// The order matters. `buildTables` takes the widgets that `toSetupUi` creates, and both run before
// the device can deliver a refresh that reads those tables.
FormChTool::FormChTool(QWidget* parent)
    : QWidget(parent)
{
    toSetupUi(this);
    // The application style sheet gives the bar its backdrop.
    setAttribute(Qt::WA_StyledBackground);
    buildTables();
    device()->registerDispWidget(this);
    connect(this, &FormChTool::notifyRefresh, this, &FormChTool::onRefresh);
    connect(this, &FormChTool::notifyTimeOut, this, &FormChTool::onTimeOut);

    btndvd->hide();
    buildAuxMenu();
    SubAction_sub->setChecked(false);
    SubAction_sur->setChecked(false);

    Button_SURR->hide();
    Button_SURR_L->hide();
    Button_SURR_R->hide();
    checkBox_surr_L->show();
    checkBox_surr_R->show();

    // The music pair starts linked, and the constructor writes that flag into the image at
    // `music_L_music_R_link` below.
    pairs[Music].flag = 1;
    for (QWidget* overlay : {HRT_main, HRT_surr, HRT_mus, HRT_mic})
        overlays.setShown(overlay, false);
    Button_record->hide();
    groupBox_record->hide();

    // The bar starts on aux mode 0, centre plus subwoofer, both in the image and on the menu.
    setProgramImageByte(zt::dsk_aux_out_mode, 0);
    auxoutmode = 0;
    setProgramImageByte(zt::music_L_music_R_link, pairs[Music].flag);
    SetAuxoutMode(0);
}

FormChTool::~FormChTool()
{
    device()->removeDispWidget(this);
}

// Only when the device language is 0 does the bar get English captions here; `language_run` later
// sets both languages and fonts. Because `btnmike_1` is hidden, mic view 1 is reached through
// `Button_MIC_B` alone.
void FormChTool::toSetupUi(QWidget* parent)
{
    setupUi(parent);
    btnmike_1->hide();
    if (device()->GetLanguage() == 0) {
        const std::pair<QPushButton*, const char*> captions[] = {
            {btnmusic, "Music"}, {btnmike, "Mic"},     {echoButton, "Echo"}, {revButton, "Reverb"},
            {btnmain, "OutL/R"}, {btncenter, "Center"}, {btnsub, "Sub.W"},   {SubSelcet, "Switch"},
        };
        for (const auto& [button, caption] : captions)
            button->setText(QLatin1String(caption));
    }
    btnsub->setStyleSheet(QLatin1String(kPlainButtonSheet));
    btncenter->setStyleSheet(QLatin1String(kPlainButtonSheet));
}

// Each pair records the first view that a link change selects: music 2, mic 0, main 7, surround 9.
void FormChTool::buildTables()
{
    pairs[Music] = {checkBox_mus_L, checkBox_mus_R, zt::music_L_music_R_link, 2,
                    [](IDEVICE& d, uchar flag) { d.Send_CMD_SET_IN_MUS_PARA(kLinkParameter, flag); }, 0, {}};
    pairs[Mic] = {checkBox_mic_A, checkBox_mic_B, zt::mic1_mic2_link, 0,
                  [](IDEVICE& d, uchar flag) { d.Send_CMD_SET_IN_MIC_PARA(kLinkParameter, flag); }, 0, {}};
    pairs[Main] = {checkBox_main_L, checkBox_main_R, zt::main_L_mian_R_link, 7,
                   [](IDEVICE& d, uchar flag) { d.Send_CMD_SET_OUT_MAIN_PARA(kLinkParameter, flag); }, 0, {}};
    pairs[Surround] = {checkBox_surr_L, checkBox_surr_R, zt::sur_L_sur_R_link, 9,
                       [](IDEVICE& d, uchar flag) { d.Send_CMD_SET_OUT_SUR_PARA(kLinkParameter, flag); }, 0, {}};

    sideSelectors = {Button_MIC_A, Button_MIC_B, Button_MUS_L, Button_MUS_R,
                     Button_MAIN_L, Button_MAIN_R, Button_SURR_L, Button_SURR_R};
    frames = {groupBox_MIC_A, groupBox_MIC_B, groupBox_mus_l, groupBox_mus_r, groupBox_MAIN_L,
              groupBox_MAIN_R, groupBox_SURR_L, groupBox_SURR_R, groupBox_sub, groupBox_cent,
              groupBox_eff, groupBox_rev, groupBox_record, groupBox_decom};
    // Rows are indexed by view number and must keep the order `channel_change` uses. For example,
    // `views[8]` checks `btnmain` and `Button_MAIN_R`, frames `groupBox_MAIN_R`, and also frames
    // `groupBox_MAIN_L` when `main_L_mian_R_link` is nonzero.
    views = {{
        {{btnmike, Button_MIC_A}, groupBox_MIC_A, groupBox_MIC_B, zt::mic1_mic2_link, Button_MIC_A},
        {{btnmike_1, Button_MIC_B}, groupBox_MIC_B, groupBox_MIC_A, zt::mic1_mic2_link, Button_MIC_B},
        {{btnmusic, Button_MUS_L}, groupBox_mus_l, groupBox_mus_r, zt::music_L_music_R_link, Button_MUS_L},
        {{btnmusic, Button_MUS_R}, groupBox_mus_r, groupBox_mus_l, zt::music_L_music_R_link, Button_MUS_R},
        {{btnsub, nullptr}, groupBox_sub, nullptr, -1, nullptr},
        {{btncenter, nullptr}, groupBox_cent, nullptr, -1, nullptr},
        {{btnsurround, echoButton}, groupBox_eff, nullptr, -1, nullptr},
        {{btnmain, Button_MAIN_L}, groupBox_MAIN_L, groupBox_MAIN_R, zt::main_L_mian_R_link, Button_MAIN_L},
        {{btnmain, Button_MAIN_R}, groupBox_MAIN_R, groupBox_MAIN_L, zt::main_L_mian_R_link, Button_MAIN_R},
        {{Button_SURR, Button_SURR_L}, groupBox_SURR_L, groupBox_SURR_R, zt::sur_L_sur_R_link, Button_SURR_L},
        {{Button_SURR, Button_SURR_R}, groupBox_SURR_R, groupBox_SURR_L, zt::sur_L_sur_R_link, Button_SURR_R},
        {{btnsurround, revButton}, groupBox_rev, nullptr, -1, nullptr},
        {{Button_record, nullptr}, groupBox_record, nullptr, -1, nullptr},
        {{pushButton_delay_compress, nullptr}, groupBox_decom, nullptr, -1, nullptr},
    }};

    // Each lock overlay follows one bit of one lock group; `showLockState` shows or hides them
    // from the device status through `overlays.apply`.
    overlays.follow(HRT_mic, LockOverlays::Group::A, 0x02);
    overlays.follow(HRT_surr, LockOverlays::Group::A, 0x80);
    overlays.follow(HRT_mus, LockOverlays::Group::B, 0x02);
    overlays.follow(HRT_main, LockOverlays::Group::C, 0x01);
}

// The two actions are checkable but not grouped, so `chooseAuxMode` and `SetAuxoutMode` uncheck
// the other one by hand.
void FormChTool::buildAuxMenu()
{
    QFont font;
    font.setPointSize(kMenuPointSize);
    SubMenu = new QMenu(this);
    SubMenu->setStyleSheet(QLatin1String(kOpaquePopupSheet));
    // The button's tool tip is drawn with the button's style sheet.
    SubSelcet->setStyleSheet(SubSelcet->styleSheet() + QLatin1String(kOpaquePopupSheet));
    SubAction_sub = new QAction(QStringLiteral("中置+超低"), this);
    SubAction_sub->setCheckable(true);
    SubAction_sub->setFont(font);
    SubAction_sur = new QAction(QStringLiteral("PRE输出"), this);
    SubAction_sur->setCheckable(true);
    SubAction_sur->setFont(font);
    SubMenu->addAction(SubAction_sub);
    SubMenu->addAction(SubAction_sur);
    SubSelcet->setMenu(SubMenu);
    connect(SubAction_sur, &QAction::triggered, this, &FormChTool::SubAction_sur_clicked);
    connect(SubAction_sub, &QAction::triggered, this, &FormChTool::SubAction_sub_clicked);
}

// Views 0–11 set the device channel, reset the EQ index to 0 and then broadcast the view. Views 12
// and 13 only broadcast, and larger values broadcast nothing but the band-0 refresh. For example,
// channel 3 gives `setChannel(3)`, `cmd_surround_mode` 3 and, because 3 is paired, `cmd_gain_lov`
// 3.
void FormChTool::channel_change(unsigned channel)
{
    if (channel <= 11) {
        device()->setChannel(int(channel));
        device()->setEQIndex(0);
        device()->notifyRefresh(refresh::cmd_surround_mode, int(channel), 0);
        if (isPairedView(channel))
            device()->notifyRefresh(refresh::cmd_gain_lov, int(channel), 0);
    } else if (channel < kViewCount) {
        // The recorder and the delay page keep the device's channel.
        device()->notifyRefresh(refresh::cmd_surround_mode, int(channel), 0);
    }
    // The output channel editor selects band 0.
    device()->notifyRefresh(refresh::UI_UPDATE_EQ_INDEX, 0, 0);
}

void FormChTool::set_mike()
{
    // Echo is shown first; `on_btnmusic_clicked` then moves to music left or right, whichever side
    // selector is checked.
    channel_change(6);
    on_btnmusic_clicked();
}

void FormChTool::language_run()
{
    // Both fonts are built up front because the language button takes the font of the language not
    // in use.
    const QFont english = captionFont(0, kPointSize);
    const QFont chinese = captionFont(1, kPointSize);

    struct Caption
    {
        QAbstractButton* button;
        const char* english;
        const char* chinese;
    };
    const Caption captions[] = {
        {btnmusic, "Music", "音乐"},    {btnmike, "Mic", "话筒"},     {echoButton, "Echo", "回声"},
        {revButton, "Revb", "混响"},    {btnmain, "OutL/R", "主输出"}, {btncenter, "Center", "中置"},
        {btnsub, "Sub.W", "超低"},      {SubSelcet, "Switch", "输出模式"},
    };
    // Language 0 is English here, the same test `toSetupUi` makes.
    const bool inEnglish = language.language() == 0;
    const QFont& font = inEnglish ? english : chinese;
    for (const Caption& caption : captions) {
        caption.button->setText(QString::fromUtf8(inEnglish ? caption.english : caption.chinese));
        caption.button->setFont(font);
    }
    const Caption toolTips[] = {
        {Button_MIC_A, "Channel link", "通道链接"},
        {SubSelcet, "Aux output mode", "<html><head/><body><p>辅助通道模式配置</p></body></html>"},
        {CentSelcet, "Mode: Center / Surround L", "<html><head/><body><p>模式选择 中置/环左</p></body></html>"},
    };
    for (const Caption& tip : toolTips)
        tip.button->setToolTip(QString::fromUtf8(inEnglish ? tip.english : tip.chinese));
    // Both boxes of a pair share one tip.
    const std::pair<QAbstractButton*, statustext::Wording> linkTips[] = {
        {checkBox_mic_A, kMicrophoneLinkTip}, {checkBox_mic_B, kMicrophoneLinkTip},
        {checkBox_mus_L, kMusicLinkTip},      {checkBox_mus_R, kMusicLinkTip},
        {checkBox_main_L, kMainLinkTip},      {checkBox_main_R, kMainLinkTip},
        {checkBox_surr_L, kSurroundLinkTip},  {checkBox_surr_R, kSurroundLinkTip},
    };
    for (const auto& [box, tip] : linkTips)
        box->setToolTip(statustext::inLanguage(tip, language.language()));
    SubAction_sub->setText(inEnglish ? QStringLiteral("Cent+Sub") : QStringLiteral("中置+超低"));
    SubAction_sur->setText(inEnglish ? QStringLiteral("PRE") : QStringLiteral("PRE输出"));
    SubAction_sub->setFont(font);
    SubAction_sur->setFont(font);
    // The language button names the other language, in that language's font.
    btnChangeLanguage->setText(inEnglish ? QStringLiteral("中文") : QStringLiteral("English"));
    btnChangeLanguage->setFont(inEnglish ? chinese : english);
}

void FormChTool::on_btnChangeLanguage_clicked()
{
    device()->SetLanguage(device()->GetLanguage() == 0 ? 1 : 0);
}

void FormChTool::SubAction_sub_clicked()
{
    chooseAuxMode(0);
}

void FormChTool::SubAction_sur_clicked()
{
    chooseAuxMode(1);
}

// The image byte changes at once, while the processor only hears the new mode on the next
// `onTimeOut`, through `kc_AuxChannelMode`. `cmd_disMode` with arg1 5 passes the mode to other
// listeners.
void FormChTool::chooseAuxMode(int mode)
{
    QAction* chosen = mode == 0 ? SubAction_sub : SubAction_sur;
    QAction* other = mode == 0 ? SubAction_sur : SubAction_sub;
    // A triggered checkable action has just toggled itself, so clicking the mode already checked
    // would uncheck it; it is forced back on before the other one is cleared.
    chosen->setChecked(true);
    if (chosen->isChecked())
        other->setChecked(false);
    auxoutmode = uchar(mode);
    setProgramImageByte(zt::dsk_aux_out_mode, auxoutmode);
    kc_AuxChannelMode.raise();
    SetAuxoutMode(mode);
    device()->notifyRefresh(refresh::cmd_disMode, kModeMenuArg, mode);
}

// Modes 2 and 3 clear both menu actions and leave the buttons as they are; any other mode changes
// nothing.
void FormChTool::SetAuxoutMode(int mode)
{
    switch (mode) {
    case 0:
        btncenter->show();
        btnsub->show();
        SubAction_sur->setChecked(false);
        SubAction_sub->setChecked(true);
        break;
    case 1:
        // Pre outputs leave no centre or subwoofer view to stay on.
        if (device()->getChannel() == 5 || device()->getChannel() == 4)
            on_btnmain_clicked();
        btncenter->hide();
        btnsub->hide();
        SubAction_sur->setChecked(true);
        SubAction_sub->setChecked(false);
        break;
    case 2:
    case 3:
        SubAction_sur->setChecked(false);
        SubAction_sub->setChecked(false);
        break;
    default:
        break;
    }
}

// A flag above 1 leaves its boxes as they are. Any nonzero `auxoutmode` is shown as mode 1;
// chooseAuxMode then writes 1 back to the image and raises the counter. For example, a byte of 3
// becomes 1.
void FormChTool::loaddata()
{
    for (Pair pair : {Surround, Music, Mic, Main}) {
        const LinkPair& link = pairs[pair];
        if (link.flag <= 1) {
            link.boxA->setChecked(link.flag == 1);
            link.boxB->setChecked(link.flag == 1);
        }
    }
    chooseAuxMode(auxoutmode != 0 ? 1 : 0);
}

// The twin box follows the clicked one, and the flag goes to the image and is raised for sending.
// The bar then jumps to the pair's first view. For example, checking `checkBox_mus_R` also checks
// `checkBox_mus_L`, sets the flag to 1 and shows view 2.
void FormChTool::linkBoxClicked(Pair pair, QCheckBox* clicked)
{
    LinkPair& link = pairs[pair];
    QCheckBox* twin = clicked == link.boxA ? link.boxB : link.boxA;
    const bool linked = clicked->isChecked();
    if (twin->isChecked() != linked)
        twin->setChecked(linked);
    link.flag = linked ? 1 : 0;
    setProgramImageByte(link.imageByte, link.flag);
    link.counter.raise();
    channel_change(link.view);
    device()->notifyRefresh(refresh::cmd_link_info, 0, 0);
}

// Takes the raw image bytes, so a flag can be above 1; `loaddata` skips such a pair.
void FormChTool::readLinkFlagsFromImage()
{
    for (LinkPair& link : pairs)
        link.flag = zt_READ_DATA.data[link.imageByte];
}

void FormChTool::refresh(int cmd, int arg1, int arg2)
{
    emit notifyRefresh(cmd, arg1, arg2);
}

void FormChTool::timeOut()
{
    emit notifyTimeOut();
}

// Pairs are checked in the order music, mic, main, surround. A pending change while a link
// procedure runs ends the whole pass before `take()`, leaving that pair, the later pairs and the
// aux mode for a later tick. A disconnected device also ends the pass, aux mode included.
void FormChTool::onTimeOut()
{
    if (language.changed())
        language_run();

    for (Pair pair : {Music, Mic, Main, Surround}) {
        LinkPair& link = pairs[pair];
        if (link.counter.pending() != 0 && LinkProcedure::running())
            return;
        if (!link.counter.take())
            continue;
        if (device()->getConnected() == 0)
            return;
        sendLinkAndReread(link);
    }

    if (kc_AuxChannelMode.take())
        device()->Send_CMD_SET_CFG_PARA(kCfgAuxOutMode, auxoutmode);
}

// Unlinking ends after the send and a 100 ms pause. Linking also rereads program 0 under a
// progress dialog, with the procedure scope alive until the method returns.
void FormChTool::sendLinkAndReread(LinkPair& link)
{
    const LinkProcedure::Scope procedure;
    link.send(*device(), link.flag);
    CTOPMOLT::sleep(100);
    if (link.flag != 1)
        return;

    // A linked pair now runs on the processor's merged values: read them back.
    QProgressDialog progress;
    LinkProcedure::titleReread(progress, device()->GetLanguage());
    progress.setValue(30);
    // A failed read of program 0 is tried once more, and the result of that second try is not
    // checked.
    if (testformprogmangent && !testformprogmangent->read_single_program(0))
        testformprogmangent->read_single_program(0);
    // Twelve steps from 35 to 90, with a short sleep between them, then a longer sleep before 100.
    for (int value = 35; value <= 90; value += 5) {
        CTOPMOLT::sleep(2);
        progress.setValue(value);
    }
    CTOPMOLT::sleep(10);
    progress.setValue(100);
    progress.cancel();
}

void FormChTool::onRefresh(int cmd, int arg1, int arg2)
{
    switch (cmd) {
    case refresh::CMD_CONNECT:
        showLockState();
        break;
    case refresh::cmd_link_info:
        readLinkFlagsFromImage();
        loaddata();
        break;
    case refresh::CMD_DISP_DATA:
        readLinkFlagsFromImage();
        // The aux mode is taken from the image and broadcast with arg1 5 before `loaddata` shows
        // it, in the same form that `chooseAuxMode` sends.
        auxoutmode = zt_READ_DATA.data[zt::dsk_aux_out_mode];
        device()->notifyRefresh(refresh::cmd_disMode, kModeMenuArg, auxoutmode);
        loaddata();
        // A loaded program starts on the music view; a recall keeps the view.
        if (arg2 == 0)
            channel_change(2);
        break;
    case refresh::cmd_surround_mode:
        // The range check keeps `styleView` within `views`.
        if (arg1 >= 0 && unsigned(arg1) < kViewCount)
            styleView(unsigned(arg1));
        break;
    case refresh::cmd_surround_mode6:
        setSurroundSelectorsVisible(true);
        break;
    case refresh::cmd_surround_mode3:
        setSurroundSelectorsVisible(false);
        break;
    // Hides the surround selectors and the delay/compressor page, shows the subwoofer and centre
    // controls, then reloads the link boxes from the image.
    case refresh::cmd_surround_mode4:
        setSurroundSelectorsVisible(false);
        pushButton_delay_compress->hide();
        groupBox_decom->hide();
        overlays.setShown(HRT_surr, false);
        for (QWidget* shown : {static_cast<QWidget*>(btnsub), static_cast<QWidget*>(groupBox_sub),
                               static_cast<QWidget*>(btncenter), static_cast<QWidget*>(groupBox_cent)})
            shown->show();
        readLinkFlagsFromImage();
        loaddata();
        break;
    default:
        break;
    }
}

void FormChTool::showLockState()
{
    const ZTSTATES status = device()->Get_Status();
    overlays.apply(status);
    // The output-mode menu is disabled only while the lock is on and the output-mode bit is set in
    // `front_lockc`.
    const bool locked = (status.front_status & kLockOn) != 0;
    SubSelcet->setEnabled(!(locked && (status.front_lockc & kOutputModeLock) != 0));
}

void FormChTool::setSurroundSelectorsVisible(bool visible)
{
    for (QWidget* widget : {static_cast<QWidget*>(Button_SURR), static_cast<QWidget*>(Button_SURR_L),
                            static_cast<QWidget*>(Button_SURR_R), static_cast<QWidget*>(checkBox_surr_L),
                            static_cast<QWidget*>(checkBox_surr_R), static_cast<QWidget*>(groupBox_SURR_L),
                            static_cast<QWidget*>(groupBox_SURR_R)})
        widget->setVisible(visible);
}

void FormChTool::styleView(unsigned view)
{
    const ViewLook& look = views[view];
    const bool effectView = view == 6 || view == 11;

    // Only views 6 and 11 come here; `effectView` is false for every other view.
    if (effectView) {
        // The effect views check their pair of buttons in an order of their own, so that the
        // auto-exclusive row ends on the chosen effect.
        btnsurround->setChecked(true);
        for (QPushButton* selector : sideSelectors)
            selector->setChecked(false);
        echoButton->setChecked(view == 6);
        if (view == 11)
            revButton->setChecked(true);
        for (QPushButton* button : {btnmike, btnmike_1, btnmusic, btnsub, btncenter, btnsurround, btnmain,
                                    Button_SURR, Button_record})
            button->setChecked(false);
        if (view == 6)
            revButton->setChecked(false);
        pushButton_delay_compress->setChecked(false);
    } else {
        // A single view has a null second entry, which is skipped.
        for (QPushButton* button : look.checked) {
            if (button)
                button->setChecked(true);
        }
        for (QPushButton* selector : sideSelectors) {
            if (selector != look.sideSelector)
                selector->setChecked(false);
        }
        for (QPushButton* button : {echoButton, revButton, btnsurround})
            button->setChecked(false);
        // The delay/compressor button stays checked only on its own view, 13.
        if (view != 13)
            pushButton_delay_compress->setChecked(false);
    }

    // A frame restyled with the sheet it already has would repolish every control inside it.
    const bool partnerLinked = look.partnerFrame && zt_READ_DATA.data[look.linkByte] != 0;
    for (QGroupBox* frame : frames) {
        // Frames that are neither the view's own nor its linked partner get the empty sheet.
        const char* sheet = "";
        if (frame == look.frame)
            sheet = look.partnerFrame ? kPairFrameSheet : kSingleFrameSheet;
        else if (frame == look.partnerFrame && partnerLinked)
            sheet = kPairFrameSheet;
        setSheet(frame, QLatin1String(sheet));
    }

    for (QPushButton* selector : sideSelectors) {
        // Single views have no side selector, so each selector gets the grey sheet.
        const bool chosen = look.sideSelector && selector == look.sideSelector;
        setSheet(selector, QLatin1String(chosen ? kChosenSideSheet : kOtherSideSheet));
    }
}

void FormChTool::on_btnmusic_clicked()
{
    btnmusic->setChecked(true);
    // The music button returns to whichever side was last chosen: 3 if the right selector is
    // checked, otherwise 2.
    channel_change(Button_MUS_R->isChecked() ? 3 : 2);
}

void FormChTool::on_btnmike_clicked() { channel_change(0); }
void FormChTool::on_Button_MIC_A_clicked() { channel_change(0); }
void FormChTool::on_btnmike_1_clicked() { channel_change(1); }
void FormChTool::on_Button_MIC_B_clicked() { channel_change(1); }
void FormChTool::on_Button_MUS_L_clicked() { channel_change(2); }
void FormChTool::on_Button_MUS_R_clicked() { channel_change(3); }
void FormChTool::on_btnsub_clicked() { channel_change(4); }
void FormChTool::on_btncenter_clicked() { channel_change(5); }
void FormChTool::on_echoButton_clicked() { channel_change(6); }

void FormChTool::on_btnmain_clicked()
{
    btnmain->setChecked(true);
    channel_change(7);
}

void FormChTool::on_Button_MAIN_L_clicked() { channel_change(7); }
void FormChTool::on_Button_MAIN_R_clicked() { channel_change(8); }

void FormChTool::on_Button_SURR_clicked()
{
    Button_SURR->setChecked(true);
    // The surround button keeps the last side in the same way: 10 for right, otherwise 9.
    channel_change(Button_SURR_R->isChecked() ? 10 : 9);
}

void FormChTool::on_Button_SURR_L_clicked() { channel_change(9); }
void FormChTool::on_Button_SURR_R_clicked() { channel_change(10); }
void FormChTool::on_revButton_clicked() { channel_change(11); }

void FormChTool::on_btnsurround_clicked()
{
    btnsurround->setChecked(true);
    // Reverb (11) if its button is checked, otherwise echo (6).
    channel_change(revButton->isChecked() ? 11 : 6);
}

void FormChTool::on_Button_record_clicked()
{
    Button_record->setChecked(true);
    channel_change(12);
}

void FormChTool::on_pushButton_delay_compress_clicked()
{
    pushButton_delay_compress->setChecked(true);
    channel_change(13);
}

// Each link box passes its own pointer, so `linkBoxClicked` can tell which twin should follow.
void FormChTool::on_checkBox_mus_L_clicked() { linkBoxClicked(Music, checkBox_mus_L); }
void FormChTool::on_checkBox_mus_R_clicked() { linkBoxClicked(Music, checkBox_mus_R); }
void FormChTool::on_checkBox_mic_A_clicked() { linkBoxClicked(Mic, checkBox_mic_A); }
void FormChTool::on_checkBox_mic_B_clicked() { linkBoxClicked(Mic, checkBox_mic_B); }
void FormChTool::on_checkBox_main_L_clicked() { linkBoxClicked(Main, checkBox_main_L); }
void FormChTool::on_checkBox_main_R_clicked() { linkBoxClicked(Main, checkBox_main_R); }
void FormChTool::on_checkBox_surr_L_clicked() { linkBoxClicked(Surround, checkBox_surr_L); }
void FormChTool::on_checkBox_surr_R_clicked() { linkBoxClicked(Surround, checkBox_surr_R); }
