#include "FakeHidBackend.h"
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "IProtocol.h"
#include "LinkTestKit.h"
#include "PtyPeer.h"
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
#include "winSerialPort.h"

#include <QAction>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

constexpr int kProbe = 0x01;
constexpr int kConnect = 0x02;
constexpr int kDisconnect = 0x03;
constexpr int kInfraredTableRead = 0xD5;
constexpr int kRs232TableRead = 0xD7;
constexpr int kProgramRead = 0xF1;
constexpr int kProgramBlocks = 42;

const QString kOnline = QStringLiteral("background:url(:/ve/VE/konline2.png);");
const QString kOffline = QStringLiteral("background:url(:/ve/VE/konline1.png);");

// The device the application's USB transport was built with.
FakeHidBackend* pluggedDevice = nullptr;

// A request as the processor took it: its command and payload, in hex.
QString request(int cmd, const QByteArray& payload = {})
{
    return QString::number(cmd, 16) + QLatin1Char('[') + QString::fromLatin1(payload.toHex(' ')) + QLatin1Char(']');
}

QStringList requestsOf(const FakeProcessor& processor)
{
    QStringList requests;
    for (const ReceivedFrame& frame : processor.receivedFrames())
        requests.append(request(frame.cmd, frame.payload));
    return requests;
}

// The serial connect: the finder's probe of the one port, the connect, the RS-232 and the
// infrared control tables, then program 0 read block by block.
QStringList serialConnectRequests()
{
    QStringList requests = {request(kProbe), request(kConnect), request(kRs232TableRead), request(kInfraredTableRead)};
    for (int block = 0; block < kProgramBlocks; ++block)
        requests.append(request(kProgramRead, QByteArray(1, '\0') + char(block))); // program 0, the block
    return requests;
}

} // namespace

// The whole window with a USB device plugged in and the processor on the serial line. The
// tool bar's USB choice only switches the link's mode and keeps the choice; the online button
// connects over the serial line whatever was chosen, so the USB device is never touched.
class TestUsbWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void usbChoice_keepsItAndSwitchesTheLinkWithoutAnyExchange();
    void usbChosen_onlineClickStillConnectsOverTheSerialLineAndTheNextOneDisconnects();

private:
    FakeHidBackend& usbDevice() { return *pluggedDevice; }
    CWidgetDevice& container() { return *window->pageContainer(); }
    void chooseUsb();
    void clickOnlineButton();
    void checkUsbDeviceUntouched();

    PtyPeer peer;
    std::unique_ptr<CMainWindow> window;
    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
};

void TestUsbWindow::initTestCase()
{
    QVERIFY(pluggedDevice);
    pictureWarnings.emplace();
    CWinSerialPort::setPortListProvider([this] { return QStringList{peer.portName()}; });
}

void TestUsbWindow::cleanupTestCase()
{
    listNoSerialPorts();
    pictureWarnings.reset();
}

void TestUsbWindow::init()
{
    peer.processor().setFault(PeerFault::None);
    peer.processor().clearFrames();
    scriptedPrompt().reset();
    connectmode_setting::write(connectmode_setting::kSerial);
    window = startMainWindow();
    container().formtoolbutton->setConnectTiming(generousConnectTiming(1000));
    container().formprog->setTransferTiming(generousTransfers());
    checkUsbDeviceUntouched();
}

void TestUsbWindow::cleanup()
{
    window.reset();
    disconnectLink();
    topmolt->getProtocol()->setConnectModel(connectmodel::kSerial);
}

// The "USB联机" entry of the connect menu, triggered as the menu does.
void TestUsbWindow::chooseUsb()
{
    QAction* usbChoice = nullptr;
    for (QAction* action : container().formtoolbutton->findChildren<QAction*>()) {
        if (action->text() == QStringLiteral("USB联机"))
            usbChoice = action;
    }
    QVERIFY(usbChoice);
    QVERIFY(usbChoice->isEnabled());
    usbChoice->trigger();
}

void TestUsbWindow::clickOnlineButton()
{
    QTest::mouseClick(container().widget_online, Qt::LeftButton);
}

void TestUsbWindow::checkUsbDeviceUntouched()
{
    QCOMPARE(usbDevice().openCount(), 0);
    QVERIFY(usbDevice().outputReports().isEmpty());
}

void TestUsbWindow::usbChoice_keepsItAndSwitchesTheLinkWithoutAnyExchange()
{
    chooseUsb();

    QCOMPARE(connectmode_setting::read(), connectmode_setting::kUsb);
    QCOMPARE(int(topmolt->getProtocol()->getConnectModel()), connectmodel::kUsbHid);
    QCOMPARE(int(topmolt->getDevice()->getConnected()), 0);
    // The link serves its requests in order: once a connect queued now has been answered over
    // the serial line, whatever the choice queued has gone out before it (the pages' own reads
    // on the connect follow it).
    QVERIFY(connectLinkTo(peer.portName()));
    QCOMPARE(requestsOf(peer.processor()).mid(0, 1), QStringList({request(kConnect)}));
    checkUsbDeviceUntouched();
}

void TestUsbWindow::usbChosen_onlineClickStillConnectsOverTheSerialLineAndTheNextOneDisconnects()
{
    chooseUsb();
    QCOMPARE(int(topmolt->getProtocol()->getConnectModel()), connectmodel::kUsbHid);

    clickOnlineButton();

    const QStringList connect = serialConnectRequests();
    QCOMPARE(requestsOf(peer.processor()).mid(0, connect.size()), connect);
    QVERIFY(peer.processor().violations().isEmpty());
    QCOMPARE(int(topmolt->getDevice()->getConnected()), 1);
    QTRY_COMPARE(container().widget_online->styleSheet(), kOnline);
    QCOMPARE(int(topmolt->getProtocol()->getConnectModel()), connectmodel::kSerial);
    QCOMPARE(connectmode_setting::read(), connectmode_setting::kUsb); // read, and left as it was
    QVERIFY(scriptedPrompt().shown.isEmpty());
    checkUsbDeviceUntouched();
    QVERIFY(waitUntilPeerQuiet(peer.processor()));
    peer.processor().clearFrames();

    clickOnlineButton();

    QCOMPARE(requestsOf(peer.processor()), QStringList({request(kDisconnect)}));
    QCOMPARE(int(topmolt->getDevice()->getConnected()), 0);
    QTRY_COMPARE(container().widget_online->styleSheet(), kOffline);
    QCOMPARE(topmolt->getDevice()->Get_delaytime(), 0);
    QVERIFY(scriptedPrompt().shown.isEmpty());
    checkUsbDeviceUntouched();
}

int runUsbWindowTests(int argc, char** argv)
{
    TestUsbWindow test;
    return QTest::qExec(&test, argc, argv);
}

int main(int argc, char** argv)
{
    // The application's USB transport gets the fake device when the application object is
    // built, so that no device of the machine is ever opened.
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
