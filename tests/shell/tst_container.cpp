/*
 * Tests the page container on its own, fed refresh commands and channel bar clicks: which child
 * pages become visible and where they sit, that the channel bar and menu entries change views
 * without sending the processor a frame, what construction hides, the lazily built editor stack,
 * key handling and the input block. Each test function gets a freshly built, shown container from
 * init; cleanup drops any link before the container. One pseudo-terminal peer serves the whole
 * class. Refresh command 235 selects a view, 228 toggles a menu page, 234 sets the view directly
 * and 251 sets the auxiliary output mode.
 */
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "IProtocol.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "formchtool.h"
#include "formtoolbutton.h"
#include "missingpicturewarnings.h"
#include "topmolt.h"
#include "widgetOutChannel.h"
#include "widgetdevice.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <optional>

// The page container on its own (no main window, so no heartbeat): channel views, menu pages,
// the key handlers and the input block.
class TestContainer : public QObject
{
    Q_OBJECT

private slots:
    // Picture warnings are captured once for the whole class, outside the per-test container.
    void initTestCase() { pictureWarnings.emplace(); }
    void cleanupTestCase() { pictureWarnings.reset(); }
    void init();
    void cleanup()
    {
        // The link goes down before the container is destroyed, so a connection made by a channel
        // bar or menu test never reaches the next test's fresh container.
        disconnectLink();
        container.reset();
    }

    void channelView_showsItsPages_data();
    void channelView_showsItsPages();
    void channelView_above13_onlyHidesAndPlaces();
    void channelBarButton_showsItsChannelsPages_data();
    void channelBarButton_showsItsChannelsPages();
    void menuEntry_togglesItsPage_data();
    void menuEntry_togglesItsPage();
    void menuCommand_togglesItsPage_data();
    void menuCommand_togglesItsPage();
    void menuCommand_unknownPage_onlyResetsGeometry();
    void menuPage_closedFromRecordView_returnsToGraphView();
    void startupAndModeCommands_areRecorded();
    void construction_hidesWhatNeverShows();
    void editorStack_buildsOnlyItsTopEditorAtOnce();
    void keys_stopAtTheContainer();
    void setInputEnabled_blocksAndRestoresInput();
    void onlineButton_offline_switchesTheLinkToSerial();

private:
    // Visibility relative to the container: true only if every widget between this one and the
    // container is shown, whatever the container's own window state.
    bool shown(QWidget* widget) const { return widget->isVisibleTo(container.get()); }

    // Channel bar buttons are found by object name under formchtool; the result is null when no
    // button has that name, which the channel bar test checks before clicking.
    QPushButton* channelBarButton(const QString& name) const
    {
        return container->formchtool->findChild<QPushButton*>(name);
    }

    // One peer lives for the whole class; the tests that connect reach it through its port name.
    PtyPeer peer;
    std::unique_ptr<CWidgetDevice> container;
    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
};

void TestContainer::init()
{
    // Shown at once so visibility and geometry checks read a laid-out widget.
    container = std::make_unique<CWidgetDevice>();
    container->show();
}

namespace {
// Every parameter page that can sit in widget_3; a graph view shows at most one of them.
const QStringList kParameterPages = {"formmikeparams",  "formmainparams", "formsubparams",     "formcenterparams",
                                     "formmikeeffect", "formcinemavol",  "formsurroundparams"};
// Volume bars inside widget_3 that no channel view shows.
const QStringList kVolumeBars = {"formmainvol", "formmikevol", "formcentervol", "formsubvol", "formsurroundvol"};
const QRect kEchoTab(268, 48, 30, 25); // where the echo view, selected first, puts the tab selector
} // namespace

void TestContainer::channelView_showsItsPages_data()
{
    // One row per view 0 to 13: the parameter page and its geometry, whether the delay panel shows
    // and where it sits, where the tab selector goes, and for views 12 and 13 the full page that
    // replaces the graph view.
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("page"); // empty: the graph view is hidden
    QTest::addColumn<QRect>("pageGeometry");
    QTest::addColumn<bool>("delayPanel");
    QTest::addColumn<QRect>("delayPanelGeometry");
    QTest::addColumn<QRect>("tabSelector");
    QTest::addColumn<QString>("fullPage"); // the page shown instead of the graph view

    // Three delay panel places: the default, the music pair's, and the surround pair's.
    const QRect delayDefault(635, 15, 321, 301);
    const QRect delayMusic(500, 50, 277, 260);
    const QRect delaySurround(615, 16, 209, 168); // clear of the master volume bar
    const QRect effect(10, 105, 686, 300);
    // Views 0, 2, 4, 5, 7 and 11 move the tab selector, whose x steps by 75: music 118, mic 193,
    // echo 268, reverb 343, main 418, centre 493, subwoofer 568; the other views leave it where
    // the echo view put it.
    QTest::newRow("0 mic A") << 0 << "formmikeparams" << QRect(355, 10, 586, 100) << false << delayDefault
                             << QRect(193, 48, 30, 25) << "";
    QTest::newRow("1 mic B") << 1 << "formmikeparams" << QRect(355, 10, 586, 100) << false << delayDefault
                             << kEchoTab << "";
    QTest::newRow("2 music L") << 2 << "formmainparams" << QRect(30, 20, 300, 213) << false << delayMusic
                               << QRect(118, 48, 30, 25) << "";
    QTest::newRow("3 music R") << 3 << "formmainparams" << QRect(30, 20, 300, 213) << false << delayMusic
                               << kEchoTab << "";
    // Only the subwoofer, the centre and the surround pair show the delay panel, each at its own
    // place.
    QTest::newRow("4 subwoofer") << 4 << "formsubparams" << QRect(0, 90, 240, 250) << true
                                 << QRect(245, 70, 302, 301) << QRect(568, 48, 30, 25) << "";
    QTest::newRow("5 centre") << 5 << "formcenterparams" << QRect(10, 150, 491, 181) << true
                              << QRect(100, 70, 325, 71) << QRect(493, 48, 30, 25) << "";
    QTest::newRow("6 echo") << 6 << "formmikeeffect" << effect << false << delayDefault << kEchoTab << "";
    QTest::newRow("7 main L") << 7 << "formcinemavol" << QRect(0, 30, 462, 265) << false << delayDefault
                              << QRect(418, 48, 30, 25) << "";
    QTest::newRow("8 main R") << 8 << "formcinemavol" << QRect(0, 30, 462, 265) << false << delayDefault
                              << kEchoTab << "";
    QTest::newRow("9 surround L") << 9 << "formsurroundparams" << QRect(380, 15, 231, 300) << true << delaySurround
                                  << kEchoTab << "";
    QTest::newRow("10 surround R") << 10 << "formsurroundparams" << QRect(380, 15, 231, 300) << true
                                   << delaySurround << kEchoTab << "";
    QTest::newRow("11 reverb") << 11 << "formmikeeffect" << effect << false << delayDefault
                               << QRect(343, 48, 30, 25) << "";
    // Views 12 and 13 hide the graph view and show a full page instead; the delay panel stays
    // hidden at its default place.
    QTest::newRow("12 record") << 12 << "" << QRect() << false << delayDefault << kEchoTab << "formrecorder";
    QTest::newRow("13 delay/compressor") << 13 << "" << QRect() << false << delayDefault << kEchoTab
                                         << "formdelaycompress";
}

void TestContainer::channelView_showsItsPages()
{
    QFETCH(int, view);
    QFETCH(QString, page);
    QFETCH(QRect, pageGeometry);
    QFETCH(bool, delayPanel);
    QFETCH(QRect, delayPanelGeometry);
    QFETCH(QRect, tabSelector);
    QFETCH(QString, fullPage);

    // Every row first selects view 6, so a view that does not move the tab selector leaves it at
    // kEchoTab.
    container->refresh(235, 6, 0);
    container->refresh(235, view, 0);

    QCOMPARE(int(container->currentView()), view);
    // An empty page means the graph view and both of its companion widgets are hidden.
    const bool graphView = !page.isEmpty();
    QCOMPARE(shown(container->widget_curve), graphView);
    QCOMPARE(shown(container->widget_2), graphView);
    QCOMPARE(shown(container->widget_3), graphView);
    QCOMPARE(shown(container->formrecorder), fullPage == "formrecorder");
    QCOMPARE(shown(container->formdelaycompress), fullPage == "formdelaycompress");
    // Among the parameter pages, only the row's page may be visible within widget_3, and it must
    // sit at the row's geometry.
    if (graphView) {
        for (const QString& name : kParameterPages) {
            QWidget* candidate = container->widget_3->findChild<QWidget*>(name);
            QVERIFY2(candidate->isVisibleTo(container->widget_3) == (name == page), qPrintable(name));
        }
        QCOMPARE(container->widget_3->findChild<QWidget*>(page)->geometry(), pageGeometry);
    }
    // The delay panel's geometry is checked even when it is hidden, as the rows for 12 and 13
    // expect the default place there.
    QCOMPARE(shown(container->widget_delaycompress), delayPanel);
    QCOMPARE(container->widget_delaycompress->geometry(), delayPanelGeometry);
    QCOMPARE(container->widget_tab_selector->geometry(), tabSelector);
    QVERIFY(!container->widget_tab_selector->isHidden());
    // No view shows a volume bar, the effect parameters, the second channel tool, the system lock
    // or any menu page.
    for (const QString& name : kVolumeBars)
        QVERIFY2(container->widget_3->findChild<QWidget*>(name)->isHidden(), qPrintable(name));
    QVERIFY(container->formeffectpar->isHidden());
    QVERIFY(container->formchtool_2->isHidden());
    QVERIFY(container->formsystemlocka->isHidden());
    for (QWidget* menuPage : std::initializer_list<QWidget*>{container->Formdevicesetup, container->formprog, container->formsystemsetup})
        QVERIFY(menuPage->isHidden());
    QVERIFY(container->widget_backbmp1->isHidden()); // no lock group is ever set
}

void TestContainer::channelView_above13_onlyHidesAndPlaces()
{
    // From the echo view the program manager is opened and a volume bar shown by hand; then view
    // 20, beyond 13, is asked for.
    container->refresh(235, 6, 0);
    container->refresh(228, 1, 0); // program manager open
    container->formmainvol->show();
    container->refresh(235, 20, 0);

    // View 20 hides the menu page, the volume bar and the delay panel.
    QVERIFY(container->formprog->isHidden());
    QVERIFY(container->formmainvol->isHidden());
    QVERIFY(container->widget_delaycompress->isHidden());
    // The view itself stays as the menu page left it.
    QVERIFY(container->widget_curve->isHidden());
    // The echo page from view 6 is still visible in widget_3 at its effect geometry.
    QVERIFY(container->formmikeeffect->isVisibleTo(container->widget_3));
    QCOMPARE(container->formmikeeffect->geometry(), QRect(10, 105, 686, 300));
    QCOMPARE(container->formmikeparams->geometry(), QRect(355, 10, 586, 100)); // placed all the same
}

// A click on the channel bar shows the pages of the channel it chooses, the delay panel with that
// channel's group, and sends the processor nothing.
void TestContainer::channelBarButton_showsItsChannelsPages_data()
{
    // before is the view set through the channel bar's channel_change; view and channel are what
    // the click must leave, and for record and delay the view becomes 12 or 13 while the device
    // channel stays at 2.
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("page");       // the parameter page, or the page shown instead of the graph
    QTest::addColumn<bool>("delayPanel");    // the delay panel beside the page shows
    QTest::addColumn<QString>("delayGroup"); // the delay page's group laid out for the channel; empty none

    QTest::newRow("music after music R") << "btnmusic" << 3 << 2 << 2 << "formmainparams" << false << "widget_musicl";
    QTest::newRow("mic after mic B") << "btnmike" << 1 << 0 << 0 << "formmikeparams" << false << "widget_micA";
    QTest::newRow("echo after reverb") << "echoButton" << 11 << 6 << 6 << "formmikeeffect" << false << "";
    QTest::newRow("reverb after echo") << "revButton" << 6 << 11 << 11 << "formmikeeffect" << false << "";
    QTest::newRow("main after main R") << "btnmain" << 8 << 7 << 7 << "formcinemavol" << false << "widget_mainl";
    QTest::newRow("centre after subwoofer") << "btncenter" << 4 << 5 << 5 << "formcenterparams" << true
                                            << "widget_cent";
    QTest::newRow("subwoofer after centre") << "btnsub" << 5 << 4 << 4 << "formsubparams" << true << "widget_Sub";
    QTest::newRow("mic B after mic A") << "Button_MIC_B" << 0 << 1 << 1 << "formmikeparams" << false << "widget_micB";
    QTest::newRow("music R after music L") << "Button_MUS_R" << 2 << 3 << 3 << "formmainparams" << false
                                           << "widget_musicr";
    QTest::newRow("main R after main L") << "Button_MAIN_R" << 7 << 8 << 8 << "formcinemavol" << false
                                         << "widget_mainr";
    QTest::newRow("surround 1 after 2") << "Button_SURR_L" << 10 << 9 << 9 << "formsurroundparams" << true
                                        << "widget_surl";
    QTest::newRow("surround 2 after 1") << "Button_SURR_R" << 9 << 10 << 10 << "formsurroundparams" << true
                                        << "widget_surR";
    // The plain surround button, pressed from surround 2, goes to surround 1 just as Button_SURR_L
    // does.
    QTest::newRow("surround after 2") << "Button_SURR" << 10 << 9 << 9 << "formsurroundparams" << true
                                      << "widget_surl";
    QTest::newRow("record after music") << "Button_record" << 2 << 12 << 2 << "formrecorder" << false << "";
    QTest::newRow("delay after music") << "pushButton_delay_compress" << 2 << 13 << 2 << "formdelaycompress" << false
                                       << "";
}

void TestContainer::channelBarButton_showsItsChannelsPages()
{
    QFETCH(QString, button);
    QFETCH(int, before);
    QFETCH(int, view);
    QFETCH(int, channel);
    QFETCH(QString, page);
    QFETCH(bool, delayPanel);
    QFETCH(QString, delayGroup);
    // The link is brought up and the bar set to the starting view; waiting behind a marker and
    // then clearing the log keeps the setup's frames out of the check after the click.
    QVERIFY(connectLinkTo(peer.portName()));
    container->formchtool->channel_change(unsigned(before));
    QVERIFY(waitBehindMarker(peer.processor()));
    peer.processor().clearFrames();

    QPushButton* clicked = channelBarButton(button);
    QVERIFY(clicked);
    clicked->click();

    QCOMPARE(int(container->currentView()), view);
    QCOMPARE(int(topmolt->getDevice()->getChannel()), channel);
    // Views 0 to 11 are graph views; 12 and 13 replace the graph view with a full page.
    const bool graphView = view <= 11;
    QCOMPARE(shown(container->widget_curve), graphView);
    QCOMPARE(shown(container->formrecorder), page == "formrecorder");
    QCOMPARE(shown(container->formdelaycompress), page == "formdelaycompress");
    // The parameter page check only binds for graph views; for record and delay it passes for
    // every page.
    for (const QString& name : kParameterPages) {
        QWidget* candidate = container->widget_3->findChild<QWidget*>(name);
        QVERIFY2(!graphView || candidate->isVisibleTo(container->widget_3) == (name == page), qPrintable(name));
    }
    QCOMPARE(shown(container->widget_delaycompress), delayPanel);
    // The delay page lays out one group: a channel pair's groups all hide but the channel's;
    // the centre's shows only for the centre, and the subwoofer's, with the centre's, only
    // for the subwoofer. The views without a group leave those two as they were.
    const QStringList pairGroups = {"widget_micA",  "widget_micB",  "widget_musicl", "widget_musicr",
                                    "widget_mainl", "widget_mainr", "widget_surl",   "widget_surR"};
    // For example, the centre checks the eight pair groups plus widget_cent and widget_Sub with
    // only widget_cent visible; the subwoofer checks the same list with only widget_Sub visible;
    // echo checks the pair groups only, all hidden.
    QStringList checked = pairGroups;
    if (!delayGroup.isEmpty())
        checked << "widget_cent";
    if (delayGroup == "widget_Sub" || delayGroup == "widget_cent")
        checked << "widget_Sub";
    for (const QString& name : checked) {
        QWidget* group = container->widget_delaycompress->findChild<QWidget*>(name);
        QVERIFY2(group, qPrintable(name));
        QVERIFY2(group->isVisibleTo(container->widget_delaycompress) == (name == delayGroup), qPrintable(name));
    }
    // No frame may reach the processor between the click and the marker.
    QCOMPARE(framesBeforeMarker(peer.processor()), QList<QByteArray>());
}

// The tool bar's menu entries open their page over the graph view, and the same entry closes it,
// without a word to the processor.
void TestContainer::menuEntry_togglesItsPage_data()
{
    // Entry index in the btnabout menu: 0 opens system setup, 1 opens the program manager.
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("page");
    QTest::newRow("Setting") << 0 << "formsystemsetup";
    QTest::newRow("Mode") << 1 << "formprog";
}

void TestContainer::menuEntry_togglesItsPage()
{
    QFETCH(int, entry);
    QFETCH(QString, page);
    // All three menu pages; after the first trigger only the entry's own page may show.
    QWidget* const pages[] = {container->Formdevicesetup, container->formprog, container->formsystemsetup};
    // The menu hangs off the btnabout button of the tool button form, and its entries are taken by
    // index.
    QAction* action = container->formtoolbutton->findChild<QPushButton*>(QStringLiteral("btnabout"))
                          ->menu()->actions().at(entry);
    QVERIFY(connectLinkTo(peer.portName()));
    // Channel 2 is music L, whose graph page formmainparams is expected back once the menu page
    // closes.
    container->formchtool->channel_change(2);
    QVERIFY(waitBehindMarker(peer.processor()));
    peer.processor().clearFrames();

    action->trigger();
    for (QWidget* menuPage : pages)
        QVERIFY2(shown(menuPage) == (menuPage->objectName() == page), qPrintable(menuPage->objectName()));
    QVERIFY(!shown(container->widget_curve));
    QVERIFY(!shown(container->widget_3));
    QCOMPARE(framesBeforeMarker(peer.processor()), QList<QByteArray>());

    // A second trigger of the same entry closes the page and brings back the graph view of channel
    // 2.
    action->trigger();
    for (QWidget* menuPage : pages)
        QVERIFY2(!shown(menuPage), qPrintable(menuPage->objectName()));
    QVERIFY(shown(container->widget_curve));
    QVERIFY(container->formmainparams->isVisibleTo(container->widget_3));
    QCOMPARE(framesBeforeMarker(peer.processor()), QList<QByteArray>());
}

void TestContainer::menuCommand_togglesItsPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("movesTabSelector");
    QTest::newRow("0 device settings") << 0 << false;
    QTest::newRow("1 program manager") << 1 << true;
    QTest::newRow("2 system settings") << 2 << true;
}

void TestContainer::menuCommand_togglesItsPage()
{
    QFETCH(int, page);
    QFETCH(bool, movesTabSelector);
    // The three menu pages in the order command 228 numbers them: 0 device setup, 1 program
    // manager, 2 system setup.
    QWidget* const pages[] = {container->Formdevicesetup, container->formprog, container->formsystemsetup};
    // Starting from view 2 gives the graph view a page to return to.
    container->refresh(235, 2, 0);

    container->refresh(228, page, 0);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(shown(pages[i]), i == page);
    // Every menu page opens at 105,85, 930 by 650.
    QCOMPARE(pages[page]->geometry(), QRect(105, 85, 930, 650));
    // Device settings leaves the tab selector showing; the program manager and system settings
    // hide it.
    QCOMPARE(shown(container->widget_tab_selector), !movesTabSelector);
    for (QWidget* graphView : QList<QWidget*>{container->widget_curve, container->widget_2, container->widget_3})
        QVERIFY(!shown(graphView));

    // The same command again closes the page and restores the tab selector and all three graph
    // view widgets.
    container->refresh(228, page, 0);
    QVERIFY(!shown(pages[page]));
    QVERIFY(shown(container->widget_tab_selector));
    for (QWidget* graphView : QList<QWidget*>{container->widget_curve, container->widget_2, container->widget_3})
        QVERIFY(shown(graphView));
}

void TestContainer::menuCommand_unknownPage_onlyResetsGeometry()
{
    // Page 3 names no menu page: only the second channel tool hides and system setup's geometry is
    // set, while system setup stays hidden and the graph view and tab selector remain.
    container->refresh(235, 2, 0);
    container->formchtool_2->show();
    container->refresh(228, 3, 0);
    QVERIFY(container->formchtool_2->isHidden());
    QCOMPARE(container->formsystemsetup->geometry(), QRect(105, 85, 930, 650));
    QVERIFY(container->formsystemsetup->isHidden());
    QVERIFY(shown(container->widget_curve));
    QVERIFY(shown(container->widget_tab_selector));
}

void TestContainer::menuPage_closedFromRecordView_returnsToGraphView()
{
    // From the record view, opening the program manager hides the recorder; closing it shows the
    // graph view and leaves the recorder hidden.
    container->refresh(235, 12, 0);
    QVERIFY(shown(container->formrecorder));
    container->refresh(228, 1, 0);
    QVERIFY(!shown(container->formrecorder));
    container->refresh(228, 1, 0);
    QVERIFY(shown(container->widget_curve));
    QVERIFY(!shown(container->formrecorder));
}

void TestContainer::startupAndModeCommands_areRecorded()
{
    // 234 sets the view directly; 251 with value 5 takes its third argument as the auxiliary
    // output mode, while value 4 leaves the mode unchanged.
    container->refresh(234, 9, 0);
    QCOMPARE(int(container->currentView()), 9);
    container->refresh(251, 5, 1);
    QCOMPARE(int(container->auxOutputMode()), 1);
    container->refresh(251, 4, 0);
    QCOMPARE(int(container->auxOutputMode()), 1);
    container->refresh(251, 5, 0x100); // a byte
    // 0x100 has a low byte of 0, so the mode reads 0 and not a nonzero value.
    QCOMPARE(int(container->auxOutputMode()), 0);
}

void TestContainer::construction_hidesWhatNeverShows()
{
    // Widgets hidden by construction alone, checked before any refresh has run.
    const QList<QWidget*> neverShown = {container->widget_online_2,    container->widget_logo,
                                        container->widget_backbmp1,    container->widget_backbmp1_2,
                                        container->widget_backbmp1_12, container->widget,
                                        container->widgetButtons,      container->formrecorder,
                                        container->formdelaycompress};
    for (QWidget* never : neverShown)
        QVERIFY2(never->isHidden(), qPrintable(never->objectName()));
    QVERIFY(container->widgetInGain1->isHidden());
    QVERIFY(container->widgetInGain2->isHidden());
    // The tab selector starts at the same rect as kEchoTab.
    QCOMPARE(container->widget_tab_selector->geometry(), QRect(268, 48, 30, 25));
    QCOMPARE(container->formchtool->geometry(), QRect(100, 10, 680, 50));
    // The tool bar reaches the window's right edge, so that its status line has room.
    QCOMPARE(container->formtoolbutton->geometry(), QRect(770, 10, 244, 50));
}

// Only the top editor of the small stack behind the graph can show; the one below it is built
// when first asked for, into its own place, and only once.
void TestContainer::editorStack_buildsOnlyItsTopEditorAtOnce()
{
    // The stack has six slots with slot 1 current, and only that slot's editor exists at first.
    OutputEditorStack* stack = container->stackedWidget;
    QCOMPARE(stack->count(), 6);
    QCOMPARE(stack->currentIndex(), 1);
    QVERIFY(qobject_cast<CWidgetOutChannel*>(stack->currentWidget()));
    QCOMPARE(stack->findChildren<CWidgetOutChannel*>().size(), 1);

    // Asking for editor 0 builds it into slot 0 under the name widgetOut1, hidden, without
    // changing the count or the current index; asking again returns the same object, so two
    // editors exist in all.
    CWidgetOutChannel* lower = stack->editor(0);
    QCOMPARE(stack->widget(0), static_cast<QWidget*>(lower));
    QCOMPARE(lower->objectName(), QStringLiteral("widgetOut1"));
    QCOMPARE(stack->count(), 6);
    QCOMPARE(stack->currentIndex(), 1);
    QVERIFY(lower->isHidden());
    QCOMPARE(stack->editor(0), lower);
    QCOMPARE(stack->editor(1), stack->currentWidget());
    QCOMPARE(stack->findChildren<CWidgetOutChannel*>().size(), 2);
}

void TestContainer::keys_stopAtTheContainer()
{
    // An F5 press and release sent straight to the container are both accepted there, so neither
    // goes on to a parent widget.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier);
    QCoreApplication::sendEvent(container.get(), &press);
    QCoreApplication::sendEvent(container.get(), &release);
    QVERIFY(press.isAccepted());
    QVERIFY(release.isAccepted());
}

void TestContainer::setInputEnabled_blocksAndRestoresInput()
{
    // Counts clicks on the online button; while input is disabled a real mouse click on it
    // produces none.
    QSignalSpy clicks(container->widget_online, &QPushButton::clicked);
    container->setInputEnabled(false);
    QTest::mouseClick(container->widget_online, Qt::LeftButton);
    QCOMPARE(clicks.count(), 0);

    // Enabling input again lets the same mouse click through, counted once.
    container->setInputEnabled(true);
    topmolt->getProtocol()->setConnectModel(1);
    QTest::mouseClick(container->widget_online, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
}

void TestContainer::onlineButton_offline_switchesTheLinkToSerial()
{
    // From connect model 1, the offline handler sets the protocol's connect model to 0.
    topmolt->getProtocol()->setConnectModel(1);
    container->offline_click();
    QCOMPARE(int(topmolt->getProtocol()->getConnectModel()), 0);
}

// Entry point used by the shell test runner: runs every slot of the class and returns QTest's
// result, nonzero when a test failed.
int runContainerTests(int argc, char** argv)
{
    TestContainer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_container.moc"
