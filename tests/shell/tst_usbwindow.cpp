#include "FakeHidBackend.h"
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "IProtocol.h"
#include "LinkTestKit.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "application.h"
#include "connectmode.h"
#include "formprog.h"
#include "formtoolbutton.h"
#include "mainwindow.h"
#include "missingpicturewarnings.h"
#include "topmolt.h"
#include "usb_com.h"
#include "widgetdevice.h"
#include "widgetstatus.h"

#include <QAction>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

constexpr int kConnect = 0x02;
constexpr int kDisconnect = 0x03;
constexpr int kInfraredTableRead = 0xD5;
constexpr int kRs232TableRead = 0xD7;
constexpr int kProgramRead = 0xF1;
constexpr int kReportSize = 65; // report id 0, then 64 data bytes

const QString kOnline = QStringLiteral("background:url(:/ve/VE/konline2.png);");
const QString kOffline = QStringLiteral("background:url(:/ve/VE/konline1.png);");

// The device the application's USB transport was built with.
FakeHidBackend* pluggedDevice = nullptr;

// A request as the processor took it: its command and payload, in hex.
QString request(int cmd, const QByteArray& payload = {})
{
    return QString::number(cmd, 16) + QLatin1Char('[') + QString::fromLatin1(payload.toHex(' ')) + QLatin1Char(']');
}

// The connect over USB: no port search (the device is the processor), the connect, both control
// tables, then program 0 read block by block, 42 blocks of 64 bytes.
QStringList usbConnectRequests()
{
    QStringList requests = {request(kConnect), request(kRs232TableRead), request(kInfraredTableRead)};
    for (int block = 0; block < 42; ++block)
        requests.append(request(kProgramRead, QByteArray(1, '\0') + char(block))); // program 0, the block
    return requests;
}

QStringList requestsOf(const FakeProcessor& processor)
{
    QStringList requests;
    for (const ReceivedFrame& frame : processor.receivedFrames())
        requests.append(request(frame.cmd, frame.payload));
    return requests;
}

} // namespace

// The whole window over the USB transport, with a fake processor in place of the HID device:
// the user picks the USB connection in the tool bar's menu and clicks the online button, as on
// the serial line; the device may be pulled out and plugged in again.
class TestUsbWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void usbChosen_onlineClickConnectsOverUsbAndTheNextOneDisconnects();
    void unplugged_nextClickGoesOfflineAndAfterReplugTheClickConnects_data();
    void unplugged_nextClickGoesOfflineAndAfterReplugTheClickConnects();

private:
    FakeHidBackend& device() { return *pluggedDevice; }
    FakeProcessor& processor() { return pluggedDevice->processor(); }
    CWidgetDevice& container() { return *window->pageContainer(); }
    void chooseUsb();
    void clickOnlineButton();
    void checkOnline();
    void checkOffline();
    QString statusText();

    std::unique_ptr<CMainWindow> window;
    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
};

void TestUsbWindow::initTestCase()
{
    QVERIFY(pluggedDevice);
    pictureWarnings.emplace();
}

void TestUsbWindow::cleanupTestCase()
{
    pictureWarnings.reset();
}

void TestUsbWindow::init()
{
    device().setAttached(true);
    processor().setFault(PeerFault::None);
    processor().clearFrames();
    scriptedPrompt().reset();
    connectmode_setting::write(connectmode_setting::kSerial);
    window = startMainWindow();
    container().formtoolbutton->setConnectTiming(generousConnectTiming(1000));
    container().formprog->setTransferTiming(generousTransfers());
}

void TestUsbWindow::cleanup()
{
    window.reset();
    device().setAttached(true);
    IDEVICE* unit = topmolt->getDevice();
    if (unit->getConnected() == 1) {
        unit->Send_CMD_DISCONNECT();
        QTRY_COMPARE_WITH_TIMEOUT(int(unit->getConnected()), 0, 15000);
    }
    topmolt->getProtocol()->closeUsbCom();
    topmolt->getProtocol()->setConnectModel(connectmodel::kSerial);
    connectmode_setting::write(connectmode_setting::kSerial);
}

// The "USB" choice of the connect menu, as the user picks it.
void TestUsbWindow::chooseUsb()
{
    QAction* usbChoice = nullptr;
    for (QAction* action : container().formtoolbutton->findChildren<QAction*>()) {
        if (action->text() == QStringLiteral("USB联机"))
            usbChoice = action;
    }
    QVERIFY(usbChoice);
    usbChoice->trigger();
}

void TestUsbWindow::clickOnlineButton()
{
    QTest::mouseClick(container().widget_online, Qt::LeftButton);
}

QString TestUsbWindow::statusText()
{
    auto* status = container().formtoolbutton->findChild<CWidgetStatus*>();
    return status ? status->lblStatus->text() : QString();
}

void TestUsbWindow::checkOnline()
{
    QCOMPARE(int(topmolt->getDevice()->getConnected()), 1);
    QTRY_COMPARE(container().widget_online->styleSheet(), kOnline);
    QVERIFY(scriptedPrompt().shown.isEmpty());
}

void TestUsbWindow::checkOffline()
{
    QCOMPARE(int(topmolt->getDevice()->getConnected()), 0);
    QTRY_COMPARE(container().widget_online->styleSheet(), kOffline);
    QCOMPARE(topmolt->getDevice()->Get_delaytime(), 0);
}

void TestUsbWindow::usbChosen_onlineClickConnectsOverUsbAndTheNextOneDisconnects()
{
    chooseUsb();
    // The choice is kept for the next start, and by itself opens nothing and sends nothing.
    QCOMPARE(connectmode_setting::read(), connectmode_setting::kUsb);
    QCOMPARE(device().openCount(), 0);
    QVERIFY(device().outputReports().isEmpty());

    clickOnlineButton();

    const QStringList connect = usbConnectRequests();
    QCOMPARE(requestsOf(processor()).mid(0, connect.size()), connect);
    QVERIFY(processor().violations().isEmpty());
    // Every request went out as one whole report: report id 0, the frame, zeros.
    const QList<QByteArray> reports = device().outputReports();
    for (const QByteArray& report : reports) {
        QCOMPARE(report.size(), kReportSize);
        QCOMPARE(report.at(0), '\0');
    }
    checkOnline();
    QVERIFY(waitUntilPeerQuiet(processor()));

    processor().clearFrames();
    clickOnlineButton();

    QCOMPARE(requestsOf(processor()), QStringList({request(kDisconnect)}));
    checkOffline();
    QTRY_COMPARE(statusText(), QStringLiteral("  Disconnect"));
    QVERIFY(!device().isOpen());
    QVERIFY(scriptedPrompt().shown.isEmpty());
}

void TestUsbWindow::unplugged_nextClickGoesOfflineAndAfterReplugTheClickConnects_data()
{
    QTest::addColumn<int>("framesBeforeUnplug"); // of the connect; -1: after it, mid-session

    QTest::newRow("mid-session") << -1;
    // The program read is under way: 3 frames before it, 10 of its blocks.
    QTest::newRow("mid-transfer") << 13;
}

void TestUsbWindow::unplugged_nextClickGoesOfflineAndAfterReplugTheClickConnects()
{
    QFETCH(int, framesBeforeUnplug);
    chooseUsb();
    if (framesBeforeUnplug >= 0)
        device().unplugAfterFrames(framesBeforeUnplug);

    clickOnlineButton();

    if (framesBeforeUnplug < 0) {
        checkOnline();
        device().setAttached(false);
        clickOnlineButton();
    } else {
        QCOMPARE(requestsOf(processor()).mid(0, framesBeforeUnplug), usbConnectRequests().mid(0, framesBeforeUnplug));
    }
    // The read given up (or the disconnect that could not go out) leaves the window offline.
    QTRY_COMPARE_WITH_TIMEOUT(int(topmolt->getDevice()->getConnected()), 0, 15000);
    checkOffline();
    QVERIFY(scriptedPrompt().shown.isEmpty());

    device().setAttached(true);
    processor().clearFrames();

    clickOnlineButton();

    const QStringList connect = usbConnectRequests();
    QCOMPARE(requestsOf(processor()).mid(0, connect.size()), connect);
    checkOnline();
}

int runUsbWindowTests(int argc, char** argv)
{
    TestUsbWindow test;
    return QTest::qExec(&test, argc, argv);
}

int main(int argc, char** argv)
{
    // The application's transport gets the fake device when the application object is built.
    usb_com::setBackendFactory([] {
        auto fake = std::make_unique<FakeHidBackend>();
        pluggedDevice = fake.get();
        return fake;
    });
    const int failures = runShellTestProgram(argc, argv, {{"UsbWindow", runUsbWindowTests}});
    usb_com::setBackendFactory({});
    return failures;
}

#include "tst_usbwindow.moc"
