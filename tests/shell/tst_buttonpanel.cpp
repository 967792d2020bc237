/*
 * Tests the button panel against a recording device: refreshes drive the enabled and checked
 * states of its buttons and menu entries, clicks and menu triggers reach the device or open
 * dialogs, the communication test dialog forwards its controls and searches a pseudo-terminal
 * peer, and the page container holds the panel hidden. Each test function gets a fresh device and
 * panel from init, made in that order and dropped in reverse by cleanup. The scripted file prompt
 * is shared, so init clears its log and answer. Picture warnings are captured once for the whole
 * class run, not per test.
 */
#include "DeviceSearcher.h"
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "LinkTestKit.h"
#include "PtyPeer.h"
#include "RecordingDevice.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "dialogcomm.h"
#include "formmike.h"
#include "missingpicturewarnings.h"
#include "topmolt.h"
#include "widgetbuttons.h"
#include "widgetdevice.h"
#include "winSerialPort.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <memory>
#include <optional>

// The button panel, the communication test dialog it opens, and the panel's place in the page
// container.
class TestButtonPanel : public QObject
{
    Q_OBJECT

private slots:
    // The warning capture outlives every test function, so it is made here and only dropped once
    // the last test has run.
    void initTestCase() { pictureWarnings.emplace(); }
    void cleanupTestCase() { pictureWarnings.reset(); }
    void init();
    void cleanup();

    void panel_followsDeviceStateOnEveryRefresh_data();
    void panel_followsDeviceStateOnEveryRefresh();
    void panel_outButtonSelectsItsOutput_data();
    void panel_outButtonSelectsItsOutput();
    void panel_inLinkButtonSetsTheInputLink();
    void panel_helpOpensTheUserManualBesideTheProgram();
    void panel_fileMenu_asksThenTransfersProgramZero_data();
    void panel_fileMenu_asksThenTransfersProgramZero();
    void panel_dialogButton_runsItsDialogsAndLeavesNoneBehind_data();
    void panel_dialogButton_runsItsDialogsAndLeavesNoneBehind();

    void comm_controlsReachTheDevice();
    void comm_searchFindsTheProcessor();
    void comm_languageChangeRestoresCaptions();

    void container_holdsTheHiddenPanelAndTestFormAndReadsNoLevels();

private:
    // Finds a push button anywhere under the panel by object name; the result is null when no
    // descendant carries that name.
    QPushButton* panelButton(const char* name) const;
    QAction* panelAction(const QString& text) const;

    std::unique_ptr<RecordingDevice> device;
    std::unique_ptr<CWidgetButtons> panel;
    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
};

void TestButtonPanel::init()
{
    // The scripted prompt is shared by all tests; clearing its log and its answer keeps one test's
    // file dialog out of the next test's counts.
    scriptedPrompt().shown.clear();
    scriptedPrompt().fileName.clear();
    // The device is made before the panel, and cleanup drops the panel first, so the panel never
    // outlives the device it was built beside.
    device = std::make_unique<RecordingDevice>();
    panel = std::make_unique<CWidgetButtons>();
}

void TestButtonPanel::cleanup()
{
    panel.reset();
    device.reset();
}

QPushButton* TestButtonPanel::panelButton(const char* name) const
{
    return panel->findChild<QPushButton*>(QLatin1String(name));
}

QAction* TestButtonPanel::panelAction(const QString& text) const
{
    // Searches every action under the panel by its visible text; the first match in findChildren
    // order is returned, and null if none matches.
    for (QAction* action : panel->findChildren<QAction*>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// ---- panel ------------------------------------------------------------------------------------

void TestButtonPanel::panel_followsDeviceStateOnEveryRefresh_data()
{
    // Each row sets a lock type, link state, channel and input link, then fires one refresh
    // command; the expected checked output follows the channel, channel 0 giving btnOut1, 3 giving
    // btnOut4, 5 giving btnOut6, and 6 or 11 giving none.
    QTest::addColumn<int>("lockType");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("inLink");
    QTest::addColumn<int>("refresh"); // the command that brings the state in
    QTest::addColumn<int>("checkedOut"); // 0: none

    // Lock type 0 is the only open one; rows 2 and 4 are locked, and the refresh commands 0, 17,
    // 235, 2 and 254 all make the panel reread the same state.
    QTest::newRow("open, offline, channel 0") << 0 << false << 0 << false << 0 << 1;
    QTest::newRow("locked, online, channel 3") << 2 << true << 3 << true << 17 << 4;
    QTest::newRow("open, online, channel 5") << 0 << true << 5 << false << 235 << 6;
    QTest::newRow("locked, offline, channel 6") << 4 << false << 6 << true << 2 << 0;
    QTest::newRow("open, offline, channel 11") << 0 << false << 11 << true << 254 << 0;
}

void TestButtonPanel::panel_followsDeviceStateOnEveryRefresh()
{
    QFETCH(int, lockType);
    QFETCH(bool, connected);
    QFETCH(int, channel);
    QFETCH(bool, inLink);
    QFETCH(int, refresh);
    QFETCH(int, checkedOut);

    device->setChannel(channel); // raises its own refresh before the rest of the state is set
    device->setLockType(lockType, "1234");
    device->setConnected(connected ? 1 : 0);
    device->setInLink(inLink ? 1 : 0);
    // The last refresh comes after all the state is set, so the checks below see the panel's
    // reaction to the complete state, whatever command number it carries.
    device->notifyRefresh(refresh, 0, 0);

    // The lock button itself stays enabled in every row; program, channel copy, input link, Open
    // and Save follow the lock.
    const bool open = lockType == 0;
    QVERIFY(panelButton("btnLock")->isEnabled());
    for (const char* name : {"btnProg", "btnChCopy", "btnInLink"})
        QVERIFY2(panelButton(name)->isEnabled() == open, name);
    QCOMPARE(panelAction("Open")->isEnabled(), open);
    QCOMPARE(panelAction("Save")->isEnabled(), open);
    QCOMPARE(panelButton("btnConnect")->isChecked(), connected);
    // Search is offered only while the device is not connected.
    QCOMPARE(panelAction("Search")->isEnabled(), !connected);
    QCOMPARE(panelButton("btnInLink")->isChecked(), inLink);
    // At most one output button is checked: the one numbered checkedOut, and none when it is 0.
    for (int n = 1; n <= 6; ++n) {
        const QByteArray name = "btnOut" + QByteArray::number(n);
        QVERIFY2(panelButton(name.constData())->isChecked() == (n == checkedOut), name.constData());
    }
}

void TestButtonPanel::panel_outButtonSelectsItsOutput_data()
{
    // One row per output button, 1 to 6.
    QTest::addColumn<int>("output");
    for (int n = 1; n <= 6; ++n)
        QTest::newRow(qPrintable(QString::number(n))) << n;
}

void TestButtonPanel::panel_outButtonSelectsItsOutput()
{
    QFETCH(int, output);
    // Starting the selection at 9, outside 1 to 6, makes sure a matching value can only come from
    // the click.
    device->setOutSelect(9);
    panelButton(qPrintable(QStringLiteral("btnOut%1").arg(output)))->click();
    QCOMPARE(int(device->getOutSelect()), output);
}

void TestButtonPanel::panel_inLinkButtonSetsTheInputLink()
{
    // The input link button toggles: on a fresh device the first click sets the link to 1 and the
    // second back to 0.
    panelButton("btnInLink")->click();
    QCOMPARE(int(device->getInLink()), 1);
    panelButton("btnInLink")->click();
    QCOMPARE(int(device->getInLink()), 0);
}

void TestButtonPanel::panel_helpOpensTheUserManualBesideTheProgram()
{
    // The manual is placed in the test executable's folder, and the one URL recorded must be the
    // absolute local path of that file there.
    UrlCatcher catcher;
    const FileBesideProgram manual(QStringLiteral("UserManual.chm"));
    panelButton("btnHelp")->click();
    const QDir folder(QCoreApplication::applicationDirPath());
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(folder.absoluteFilePath("UserManual.chm"))});
}

void TestButtonPanel::panel_fileMenu_asksThenTransfersProgramZero_data()
{
    // Each row gives the menu entry, the name the prompt answers, the dialog title expected and
    // the device calls expected; Open passes 0 to openProgFile and then reads program 0, Save
    // passes 1 and writes program 0.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("fileName"); // empty: cancelled
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("open") << "Open" << "/tmp/a.pro" << "Open Program File"
                          << QStringList{"openProgFile /tmp/a.pro, 0", "readProgFile 0"};
    QTest::newRow("save") << "Save" << "/tmp/a.pro" << "Save Program File"
                          << QStringList{"openProgFile /tmp/a.pro, 1", "writeProgFile 0"};
    // An empty answer stands for a cancelled dialog: the prompt still shows once, but the device
    // gets no call.
    QTest::newRow("open cancelled") << "Open" << "" << "Open Program File" << QStringList();
    QTest::newRow("save cancelled") << "Save" << "" << "Save Program File" << QStringList();
}

void TestButtonPanel::panel_fileMenu_asksThenTransfersProgramZero()
{
    QFETCH(QString, entry);
    QFETCH(QString, fileName);
    QFETCH(QString, title);
    QFETCH(QStringList, calls);
    scriptedPrompt().fileName = fileName;
    panelAction(entry)->trigger();
    // Each trigger shows exactly one file dialog, filtered to .pro files.
    QCOMPARE(scriptedPrompt().shown.size(), 1);
    QCOMPARE(scriptedPrompt().shown[0].title, title);
    QCOMPARE(scriptedPrompt().shown[0].filter, QStringLiteral("Program File (*.pro)"));
    QCOMPARE(device->calls, calls);
}

void TestButtonPanel::panel_dialogButton_runsItsDialogsAndLeavesNoneBehind_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QStringList>("dialogs");
    // observersAdded counts device observers gained while each dialog was open, in opening order;
    // the program button opens its own dialog and then the communication test dialog.
    QTest::addColumn<QList<int>>("observersAdded"); // while each dialog was open
    QTest::newRow("lock") << "btnLock" << QStringList{"CDialogLock"} << QList<int>{1};
    QTest::newRow("program") << "btnProg" << QStringList{"CDialogProg", "DialogComm"} << QList<int>{1, 0};
    QTest::newRow("channel copy") << "btnChCopy" << QStringList{"CDialogChCopy"} << QList<int>{1};
    QTest::newRow("comm test") << "btnComm" << QStringList{"DialogComm"} << QList<int>{0};
    QTest::newRow("about") << "btnAbout" << QStringList{"DialogAbout"} << QList<int>{0};
}

void TestButtonPanel::panel_dialogButton_runsItsDialogsAndLeavesNoneBehind()
{
    QFETCH(QString, buttonName);
    QFETCH(QStringList, dialogs);
    QFETCH(QList<int>, observersAdded);

    // Baseline observer count taken before the click, so the answerer measures only what each
    // dialog adds.
    const int observers = device->observerCount;
    QList<int> added;
    QList<QWidget*> parents;
    // The answerer is handed every modal dialog as it opens; the callback snapshots the observer
    // gain and the dialog's parent while the dialog is still open.
    ModalAnswerer answerer([&](QWidget* modal) {
        added << device->observerCount - observers;
        parents << modal->parentWidget();
    });
    panelButton(qPrintable(buttonName))->click();

    // Dialogs must open in the listed order, each parented to the panel; afterwards no dialog
    // remains a child of the panel and the observer count is back at its baseline.
    QCOMPARE(answerer.opened, dialogs);
    QCOMPARE(added, observersAdded);
    for (QWidget* parent : parents)
        QCOMPARE(parent, panel.get());
    QVERIFY(panel->findChildren<QDialog*>().isEmpty());
    QCOMPARE(device->observerCount, observers);
}

// ---- communication test -----------------------------------------------------------------------

void TestButtonPanel::comm_controlsReachTheDevice()
{
    // Shown so that its size and visibility are real; the dialog is not modal.
    DialogComm dialog;
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Comm Test"));
    QCOMPARE(dialog.size(), QSize(608, 366));
    QVERIFY(!dialog.isModal());
    auto* slider = dialog.findChild<QSlider*>(QStringLiteral("horizontalSlider"));
    QCOMPARE(slider->maximum(), 72);

    // Between them the three clicks and the slider yield exactly three calls: gain 30, one
    // sendOnline 0, then gain 72; the second setValue is clamped at the maximum and adds nothing.
    dialog.findChild<QPushButton*>(QStringLiteral("BtnGain"))->click();
    dialog.findChild<QPushButton*>(QStringLiteral("BtnOffine"))->click();
    dialog.findChild<QPushButton*>(QStringLiteral("BtnOnline"))->click();
    slider->setValue(72);
    slider->setValue(100); // beyond the range: held at 72, no further call
    QCOMPARE(device->calls, (QStringList{"setInMusicGain 30", "sendOnline 0", "setInMusicGain 72"}));

    // OK hides the dialog.
    dialog.findChild<QPushButton*>(QStringLiteral("BtnOk"))->click();
    QVERIFY(!dialog.isVisible());
}

void TestButtonPanel::comm_searchFindsTheProcessor()
{
    // A pseudo-terminal peer plays the processor, and the port list is pointed at it alone so the
    // search has only that port to try.
    PtyPeer peer;
    const QString port = peer.portName();
    CWinSerialPort::setPortListProvider([port] { return QStringList{port}; });
    // The receive flag is cleared before the search and again afterwards, so the found state comes
    // from this search and does not carry into later tests.
    topmolt->set_rxflag(0);
    {
        // Scoped so the dialog is destroyed once the search has finished, before the port list is
        // emptied again.
        DialogComm dialog;
        dialog.findChild<QPushButton*>(QStringLiteral("BtnSearch"))->click();
        // Each wait allows up to 20 s for the search to report the processor and then to stop
        // searching.
        QTRY_COMPARE_WITH_TIMEOUT(int(topmolt->get_rxflag()), int(CTOPMOLT::kRxFound), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!topmolt->devSearcher()->isSearching(), 20000);
    }
    listNoSerialPorts();
    topmolt->set_rxflag(0);
    // The first command the peer's processor received during the search is 0x01.
    QCOMPARE(commandsOf(peer.processor()).value(0), 0x01);
}

void TestButtonPanel::comm_languageChangeRestoresCaptions()
{
    DialogComm dialog;
    // The captions are overwritten first, so only a retranslation in answer to the LanguageChange
    // event can bring back the originals.
    dialog.setWindowTitle(QStringLiteral("other"));
    auto* search = dialog.findChild<QPushButton*>(QStringLiteral("BtnSearch"));
    search->setText(QStringLiteral("other"));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&dialog, &change);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Comm Test"));
    QCOMPARE(search->text(), QStringLiteral("Search"));
}

// ---- page container ---------------------------------------------------------------------------

void TestButtonPanel::container_holdsTheHiddenPanelAndTestFormAndReadsNoLevels()
{
    cleanup(); // the container works with the application's device
    PtyPeer peer;
    // The container is built while the peer exists, and shown so that hidden states are read from
    // a laid-out widget.
    CWidgetDevice container;
    container.show();
    // The container holds the button panel hidden, between 10×10 and 700×310, with the device
    // setup form under it.
    auto* buttons = qobject_cast<CWidgetButtons*>(container.widgetButtons);
    QVERIFY(buttons);
    QVERIFY(buttons->isHidden());
    QCOMPARE(buttons->minimumSize(), QSize(10, 10));
    QCOMPARE(buttons->maximumSize(), QSize(700, 310));
    QVERIFY(container.widgetButtons->findChild<QWidget*>(QStringLiteral("QFormDeviceSetup")));
    // The test form is hidden too, and parented to widget_3.
    auto* testForm = qobject_cast<FormMike*>(container.widget);
    QVERIFY(testForm);
    QVERIFY(testForm->isHidden());
    QCOMPARE(testForm->parentWidget(), container.widget_3);

    // With the link up, 100 timeouts are driven by hand; the 200 ms wait lets any frames they
    // cause reach the peer before the link is dropped, and none of them may carry command 0x14.
    QVERIFY(connectLinkTo(peer.portName()));
    for (int tick = 0; tick < 100; ++tick) // 5 s of heartbeat
        topmolt->getDevice()->notifyTimeOut();
    QTest::qWait(200);
    disconnectLink();
    QVERIFY(!commandsOf(peer.processor()).contains(0x14));
}

// Entry point used by the shell test runner: runs every slot of the class with the given arguments
// and returns QTest's result, nonzero when a test failed.
int runButtonPanelTests(int argc, char** argv)
{
    TestButtonPanel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_buttonpanel.moc"
