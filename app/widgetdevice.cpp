#include "widgetdevice.h"

#include "IDEVICE.h"
#include "formtoolbutton.h"
#include "logcategories.h"
#include "pagepattern.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QDebug>
#include <QKeyEvent>

#include <optional>
#include <utility>

namespace {

// The parameter pages inside the output channel editor, one of which a channel view shows.
enum class ParamPage { MikeParams, MainParams, SubParams, CenterParams, MikeEffect, CinemaVol, SurroundParams };

// What a channel view 0 to 11 shows. Unset places stay where the previous view left them.
struct ChannelView
{
    ParamPage page;
    std::optional<QRect> pageGeometry;
    bool delayPanelShown;
    std::optional<QRect> delayPanelGeometry;
    std::optional<QRect> tabSelector;
};

// The surround views' delay panel lies between the surround mix page and the master volume bar,
// which the main window places at (795, 210) inside the output editor, and left of its reset keys.
const QRect kSurroundDelayPanel(615, 16, 209, 168);

const std::array<ChannelView, 12> kChannelViews = {{
    {ParamPage::MikeParams, {}, false, {}, QRect(193, 48, 30, 25)},                                   // mic A
    {ParamPage::MikeParams, {}, false, {}, {}},                                                        // mic B
    {ParamPage::MainParams, {}, false, QRect(500, 50, 277, 260), QRect(118, 48, 30, 25)},              // music L
    {ParamPage::MainParams, {}, false, QRect(500, 50, 277, 260), {}},                                  // music R
    {ParamPage::SubParams, QRect(0, 90, 240, 250), true, QRect(245, 70, 302, 301), QRect(568, 48, 30, 25)},     // subwoofer
    {ParamPage::CenterParams, QRect(10, 150, 491, 181), true, QRect(100, 70, 325, 71), QRect(493, 48, 30, 25)}, // centre
    {ParamPage::MikeEffect, QRect(10, 105, 686, 300), false, {}, QRect(268, 48, 30, 25)},              // echo
    {ParamPage::CinemaVol, {}, false, {}, QRect(418, 48, 30, 25)},                                     // main L
    {ParamPage::CinemaVol, {}, false, {}, {}},                                                         // main R
    {ParamPage::SurroundParams, {}, true, kSurroundDelayPanel, {}},                                    // surround L
    {ParamPage::SurroundParams, {}, true, kSurroundDelayPanel, {}},                                    // surround R
    {ParamPage::MikeEffect, QRect(10, 105, 686, 300), false, {}, QRect(343, 48, 30, 25)},              // reverb
}};

constexpr int kMainLView = 7;
constexpr int kRecordView = 12;
constexpr int kDelayCompressorView = 13;

constexpr int kMenuDeviceSetup = 0;
constexpr int kAuxOutputModeItem = 5;      // arg1 of cmd_disMode

const QRect kMenuPageGeometry(105, 85, 930, 650);
const QRect kVeilShort(9, 48, 577, 404);
const QRect kVeilTall(9, 48, 577, 645);

const QString kLedOn = QStringLiteral("background:url(:/ve/VE/led02.png);");
const QString kLedOff = QStringLiteral("background:url(:/ve/VE/led01.png);");
const QString kButtonOnline = QStringLiteral("background:url(:/ve/VE/konline2.png);");
const QString kButtonOffline = QStringLiteral("background:url(:/ve/VE/konline1.png);");

void setShown(const QList<QWidget*>& widgets, bool shown)
{
    for (QWidget* widget : widgets)
        widget->setVisible(shown);
}

} // namespace

CWidgetDevice::CWidgetDevice(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    // Only the second sing/dance bar makes the mix pages reload from the active copy.
    connect(formchtool_2, &FormMainVol::changedance, formcinemavol, &FormCinemaVol::changedance);
    connect(formchtool_2, &FormMainVol::changedance, formcenterparams, &FormCenterParams::changedance);
    connect(formchtool_2, &FormMainVol::changedance, formsubparams, &FormSubParams::changedance);
    connect(formchtool_2, &FormMainVol::changedance, formsurroundparams, &FormSurroundParams::changedance);

    formchtool->setGeometry(100, 10, 680, 50);
    // To the window's right edge: the status line beside the menu key shows its texts whole.
    formtoolbutton->setGeometry(770, 10, 244, 50);
    connect(formtoolbutton, &FormToolButton::lockClicked, this, [this] { setShown(menuPages(), false); });
    widget_2->raise();
    widget_online_2->hide(); // the link LED keeps blinking unseen
    widget_tab_selector->setGeometry(268, 48, 30, 25);
    widget_tab_selector->raise();
    widget_tab_selector->show();
    formmainparams->setGeometry(100, 20, 300, 213);
    formmikeeffect->setGeometry(400, 50, 522, 284);

    // A third sing/dance bar, the program manager's: without a parent and never shown, it
    // registers and ticks like the two above.
    programsModeBar = std::make_unique<FormMainVol>();

    // Last observer: every page has handled an event before the container re-lays out.
    topmolt->getDevice()->registerDispWidget(this);
    connect(widget_online, &QPushButton::clicked, this, &CWidgetDevice::offline_click);

    widget_logo->hide();
    widget_backbmp1->setGeometry(80, 48, 1005, 662);
    widget_backbmp1_2->setGeometry(80, 40, 1005, 662);
    widget_backbmp1_2->hide();
    widget_backbmp1_2->setWindowOpacity(0.7);
    for (QWidget* unused : {widget_backbmp1_3, widget_backbmp1_4, widget_backbmp1_5, widget_backbmp1_6,
                            widget_backbmp1_7, widget_backbmp1_8, widget_backbmp1_9, widget_backbmp1_10,
                            widget_backbmp1_11, widget_backbmp1_12})
        unused->hide();
    overlays.setShown(widget_backbmp1, false);

    formrecorder->hide();
    formdelaycompress->hide();
    widget->hide();        // the test form
    widgetButtons->hide(); // the button panel, with the first device-setup page, never shows

    widget_curve->clearFocus();
    widget_3->clearFocus();
    widget_2->setFocus(Qt::OtherFocusReason);
}

CWidgetDevice::~CWidgetDevice()
{
    topmolt->getDevice()->removeDispWidget(this);
}

void CWidgetDevice::setInputEnabled(bool enabled)
{
    for (QWidget* descendant : findChildren<QWidget*>()) {
        if (enabled)
            descendant->removeEventFilter(&inputFilter);
        else
            descendant->installEventFilter(&inputFilter);
    }
}

void CWidgetDevice::refresh(int cmd, int arg1, int arg2)
{
    switch (cmd) {
    case refresh::CMD_MENU_DISP:
        toggleMenuPage(arg1);
        break;
    case refresh::cmd_surround_mode_init:
        currentViewNumber = uchar(arg1);
        break;
    case refresh::cmd_surround_mode:
        currentViewNumber = uchar(arg1);
        qCDebug(lcShell) << "cmd_surround_mode " << arg1;
        setMode(arg1, arg2);
        lastChannelView = uchar(arg1);
        placeLockVeil(arg1);
        break;
    case refresh::cmd_disMode:
        if (arg1 == kAuxOutputModeItem)
            auxOutMode = uchar(arg2);
        break;
    default:
        break;
    }
}

void CWidgetDevice::timeOut()
{
    showLinkState();
    if (language.changed())
        showLanguage();
}

void CWidgetDevice::showLanguage()
{
    qtOwnTexts.follow(language.language());
    widget_online->setToolTip(language.language() == 0 ? QStringLiteral("Work offline")
                                                        : QStringLiteral("脱机操作"));
}

// The same menu entry opens and closes its page; closing returns to the graph view.
void CWidgetDevice::toggleMenuPage(int page)
{
    const QList<QWidget*> pages = menuPages();
    for (QWidget* menuPage : pages)
        menuPage->setGeometry(kMenuPageGeometry);
    if (page < 0 || page >= pages.size()) {
        formchtool_2->hide();
        return;
    }
    QWidget* selected = pages[page];
    for (QWidget* other : pages) {
        if (other != selected)
            other->hide();
    }
    formsystemlocka->hide();

    const bool opening = !selected->isVisibleTo(this);
    selected->setVisible(opening);
    if (page != kMenuDeviceSetup)
        widget_tab_selector->setVisible(!opening);
    setShown({widget_curve, widget_2, widget_3}, !opening);

    formrecorder->hide();
    formdelaycompress->hide();
    formchtool_2->hide();
}

void CWidgetDevice::setMode(int view, int arg)
{
    qCDebug(lcShell) << "setMode " << view << ", " << arg;
    setShown(menuPages(), false);
    formsystemlocka->hide();
    widget_delaycompress->hide();

    const std::pair<QWidget*, QRect> placements[] = {
        {formrecorder, QRect(105, 83, 909, 554)}, // up to the window's right edge
        {formdelaycompress, QRect(105, 83, 910, 630)},
        {formmainvol, QRect(50, 546, 500, 178)},
        {formsurroundvol, QRect(588, 522, 415, 178)},
        {formmikeparams, QRect(355, 10, 586, 100)},
        {formeffectpar, QRect(525, 338, 115, 100)},
        {formsurroundparams, QRect(380, 15, 231, 300)},
        {formcentervol, QRect(420, 30, 253, 273)},
        {formsubvol, QRect(420, 30, 253, 273)},
        {formmainparams, QRect(30, 20, 300, 213)},
        {formcinemavol, QRect(0, 30, 462, 265)},
    };
    for (const auto& [page, geometry] : placements)
        page->setGeometry(geometry);
    formcinemavol->raise();
    formcenterparams->setGeometry(370, 30, 253, 273);
    formsubparams->setGeometry(0, 30, 253, 273);
    widget_delaycompress->setGeometry(635, 15, 321, 301);

    if (view >= 0 && view < kViewCount) {
        showChannelView(view);
        widget_3->updateUI(view);
    }

    setShown(volumeBars(), false);
}

void CWidgetDevice::showChannelView(int view)
{
    if (view == kRecordView || view == kDelayCompressorView) {
        setShown({widget_curve, widget_2, widget_3}, false);
        formrecorder->setVisible(view == kRecordView);
        formdelaycompress->setVisible(view == kDelayCompressorView);
        return;
    }

    const ChannelView& shown = kChannelViews[size_t(view)];
    setShown({widget_curve, widget_2, widget_3}, true);
    formrecorder->hide();
    formdelaycompress->hide();

    const QList<QWidget*> pages = parameterPages();
    QWidget* page = pages[int(shown.page)];
    for (QWidget* other : pages) {
        if (other != page)
            other->hide();
    }
    if (shown.pageGeometry)
        page->setGeometry(*shown.pageGeometry);
    page->show();

    formeffectpar->hide();
    formchtool_2->hide();
    if (view == kMainLView)
        formchtool_2->raise();

    if (shown.delayPanelGeometry)
        widget_delaycompress->setGeometry(*shown.delayPanelGeometry);
    widget_delaycompress->setVisible(shown.delayPanelShown);

    if (shown.tabSelector) {
        widget_tab_selector->setGeometry(*shown.tabSelector);
        widget_tab_selector->show();
    }
}

// The veil over the microphone and music parameters would show while their lock group is
// locked; the window never learns a lock group, so it is placed for the view and stays hidden.
void CWidgetDevice::placeLockVeil(int view)
{
    switch (view) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 6:
    case 11:
        widget_backbmp1->setGeometry(kVeilShort);
        break;
    case 7:
    case 8:
    case 9:
    case 10:
        widget_backbmp1->setGeometry(kVeilTall);
        break;
    default:
        break;
    }
    overlays.setShown(widget_backbmp1, false);
}

// The LED blinks (10 ticks on, 6 off) while linked; the button shows the link state.
void CWidgetDevice::showLinkState()
{
    const int link = topmolt->getDevice()->getConnected();
    if (link == 1) {
        ++blink;
        if (blink <= 9) {
            setSheet(widget_online_2, kLedOn);
        } else if (blink > 10) {
            if (++blink > 20)
                blink = 0;
            setSheet(widget_online_2, kLedOff);
        }
        if (lastLink != 1) {
            lastLink = 1;
            setSheet(widget_online, kButtonOnline);
        }
        return;
    }
    setSheet(widget_online_2, kLedOff);
    if (link != lastLink) {
        lastLink = link;
        setSheet(widget_online, link > 0 ? kButtonOnline : kButtonOffline);
    }
}

void CWidgetDevice::offline_click()
{
    // Connects over the serial line when offline, disconnects when online; the tool bar
    // ignores the click while a connect sequence runs.
    formtoolbutton->onlineButtonClicked();
}

void CWidgetDevice::keyPressEvent(QKeyEvent* event)
{
    // Keys no page took stop here rather than reaching the main window.
    qCDebug(lcShell) << "WidgetDevice keyPressEvent " << event->key();
}

void CWidgetDevice::keyReleaseEvent(QKeyEvent*) {}

QList<QWidget*> CWidgetDevice::parameterPages() const
{
    // In the order of ParamPage.
    return {formmikeparams, formmainparams, formsubparams, formcenterparams, formmikeeffect, formcinemavol,
            formsurroundparams};
}

QList<QWidget*> CWidgetDevice::volumeBars() const
{
    return {formmainvol, formmikevol, formcentervol, formsubvol, formsurroundvol};
}

QList<QWidget*> CWidgetDevice::menuPages() const
{
    // Indexed by the menu page number of CMD_MENU_DISP.
    return {Formdevicesetup, formprog, formsystemsetup};
}
