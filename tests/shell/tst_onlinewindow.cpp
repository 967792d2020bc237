#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "IProtocol.h"
#include "LinkTestKit.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "application.h"
#include "formtoolbutton.h"
#include "mainwindow.h"
#include "missingpicturewarnings.h"
#include "programimage.h"
#include "topmolt.h"
#include "widgetdevice.h"
#include "winSerialPort.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

constexpr int kProgramRead = 0xF1;
constexpr int kDisconnect = 0x03;

QList<int> successfulConnectCommands()
{
    QList<int> commands = {0x01, 0x02, 0xD7, 0xD5};
    for (int block = 0; block < kProgBlockCount; ++block)
        commands.append(kProgramRead);
    return commands;
}

} // namespace

// The whole window against the test peer, used as the user uses it: the online button is
// clicked with the mouse, the window is closed through its own close request.
class TestOnlineWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void lateConnectReply_nextClickRunsTheWholeConnect();
    void closeDuringTheConnectsProgramRead_endsItAndTheEventLoop();

private:
    void clickOnlineButton();
    FormToolButton& toolBar() { return *window->pageContainer()->formtoolbutton; }

    PtyPeer peer;
    std::unique_ptr<CMainWindow> window;
    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
};

void TestOnlineWindow::initTestCase()
{
    pictureWarnings.emplace();
    CWinSerialPort::setPortListProvider([this] { return QStringList{peer.portName()}; });
}

void TestOnlineWindow::cleanupTestCase()
{
    listNoSerialPorts();
    pictureWarnings.reset();
}

void TestOnlineWindow::init()
{
    peer.processor().setFault(PeerFault::None);
    peer.processor().clearFrames();
    peer.setLineRate(0);
    scriptedPrompt().shown.clear();
    window = startMainWindow();
    toolBar().setConnectTiming(generousConnectTiming(1000));
}

void TestOnlineWindow::cleanup()
{
    window.reset();
    disconnectLink();
}

void TestOnlineWindow::clickOnlineButton()
{
    QTest::mouseClick(window->pageContainer()->widget_online, Qt::LeftButton);
}

// The processor answers the probe, then the connect later than the link waits for it. The
// sequence's close-down starts while the link still waits: its disconnect must not queue
// behind that wait, or the port is closed under it, opened again to send it and left open,
// and the next search finds the port taken.
void TestOnlineWindow::lateConnectReply_nextClickRunsTheWholeConnect()
{
    // The proportions of the processor's own waits (the sequence waits 2 x 200 ms for the
    // connect reply and 350 ms for a disconnect, the link 5000 ms for a reply byte) on the
    // test program's link, which waits a second for a byte. The reply comes after the link
    // has given it up.
    ConnectTiming proportional = generousConnectTiming(100);
    proportional.connectReplyMs = 20;
    toolBar().setConnectTiming(proportional);
    peer.processor().setLateReplyMs(2 * fastLinkTiming().byteReadMs);
    peer.processor().setFaultAfter(1, PeerFault::LateReply);

    clickOnlineButton();

    peer.processor().setFault(PeerFault::None);
    QCOMPARE(scriptedPrompt().shown.size(), 1);
    QCOMPARE(scriptedPrompt().shown[0].text, QStringLiteral("connect fail, pls check the line."));
    QVERIFY(peer.processor().waitForFrames(4, 15000));
    QVERIFY(waitUntilPeerQuiet(peer.processor()));
    QCOMPARE(commandsOf(peer.processor()), QList<int>({0x01, 0x02, kDisconnect, kDisconnect}));
    QVERIFY(!topmolt->getProtocol()->isSerialPortOpen());
    QCOMPARE(int(topmolt->getDevice()->getConnected()), 0);

    peer.processor().clearFrames();
    scriptedPrompt().shown.clear();
    toolBar().setConnectTiming(generousConnectTiming(1000));

    clickOnlineButton();

    const QList<int> connect = successfulConnectCommands();
    QCOMPARE(commandsOf(peer.processor()).mid(0, connect.size()), connect);
    QCOMPARE(int(topmolt->getDevice()->getConnected()), 1);
    QVERIFY(scriptedPrompt().shown.isEmpty());
}

// The connect reads program 0 in 42 blocks; the window is closed after about 13 of them.
// The close ends the read, sends its two disconnects and nothing else, and the application's
// event loop ends.
void TestOnlineWindow::closeDuringTheConnectsProgramRead_endsItAndTheEventLoop()
{
    // At 9600 baud a block's reply takes some 80 ms: the blocks left at the close would take
    // seconds, so a read that ran on shows.
    peer.setLineRate(9600);
    int readsAtClose = -1;
    QElapsedTimer sinceClose;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        const int reads = int(commandsOf(peer.processor()).count(kProgramRead));
        if (reads < 13)
            return;
        closer.stop();
        readsAtClose = reads;
        sinceClose.start();
        window->close();
    });
    closer.start(1);
    DebugCapture debug;
    QTimer::singleShot(0, this, [this] { clickOnlineButton(); });

    const int result = QApplication::exec();

    const qint64 untilLoopEnded = sinceClose.elapsed();
    QCOMPARE(result, 0);
    QVERIFY(readsAtClose > 0);
    QVERIFY(!window->isVisible());
    // A generous bound for "within about a second" on a loaded machine.
    QVERIFY2(untilLoopEnded < 5000, QByteArray::number(untilLoopEnded).constData());
    // The second disconnect follows the first one's reply wait, which a loaded machine can
    // stretch past any quiet time: wait for it, then for the line to stay quiet.
    QTRY_VERIFY_WITH_TIMEOUT(commandsOf(peer.processor()).count(kDisconnect) >= 2, 15000);
    QVERIFY(waitUntilPeerQuiet(peer.processor()));
    const QList<int> commands = commandsOf(peer.processor());
    // The read under way at the close may still have gone out whole; no later one did.
    QVERIFY2(commands.count(kProgramRead) <= readsAtClose + 1, qPrintable(QString::number(commands.count(kProgramRead))));
    const int firstDisconnect = int(commands.indexOf(kDisconnect));
    QVERIFY(firstDisconnect > 0);
    QCOMPARE(commands.mid(firstDisconnect), QList<int>({kDisconnect, kDisconnect}));
    QCOMPARE(debug.count(QStringLiteral("rs: a")), 1);
    QVERIFY(scriptedPrompt().shown.isEmpty());
}

int runOnlineWindowTests(int argc, char** argv)
{
    TestOnlineWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_onlinewindow.moc"
