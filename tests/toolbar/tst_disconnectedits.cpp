#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "IProtocol.h"
#include "LinkTestKit.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "formdevicesetup.h"
#include "formprog.h"
#include "formtoolbutton.h"
#include "pagepointers.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "widgetGraph.h"
#include "widgetOutChannel.h"
#include "winSerialPort.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// The shortest reply wait of the link at which a stalled window stands out from a loaded one.
constexpr int kReplyWaitToJudgeStallsMs = 10000;

IDEVICE* device()
{
    return topmolt->getDevice();
}

void heartbeats(int count)
{
    for (int i = 0; i < count; ++i)
        device()->notifyTimeOut();
}

bool showActive(QWidget& page)
{
    page.show();
    QApplication::setActiveWindow(&page);
    return QTest::qWaitForWindowActive(&page);
}

// A page with an edit that its tick has still to send, and the command that edit goes out as.
struct PendingEdit
{
    std::function<std::unique_ptr<QWidget>()> open;    // the page, shown, its start values sent
    std::function<void(QWidget& page)> edit;           // leaves one edit pending
    int cmd;
};

void sendMouse(QWidget* widget, QEvent::Type type, QPoint position)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, position, widget->mapToGlobal(position), button, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

PendingEdit graphDrag()
{
    return {[] {
                zt_READ_DATA.data[zt::sub_oper_mode] = 1; // else a veil covers the output channels
                device()->setChannel(0);
                device()->setEQPeqgeq(0, 0);
                auto graph = std::make_unique<CWidgetGraph>();
                graph->resize(954, 232);
                showActive(*graph);
                device()->notifyRefresh(refresh::cmd_disp_cur, 0, 0);
                return std::unique_ptr<QWidget>(std::move(graph));
            },
            [](QWidget& page) {
                auto& graph = static_cast<CWidgetGraph&>(page);
                const QPoint from(graph.bandPoint(0).x(), graph.bandPoint(0).y());
                sendMouse(graph.widgetCurve, QEvent::MouseButtonPress, from);
                sendMouse(graph.widgetCurve, QEvent::MouseMove, from + QPoint(0, -10));
                sendMouse(graph.widgetCurve, QEvent::MouseButtonRelease, from + QPoint(0, -10));
            },
            0x20};
}

PendingEdit outChannelSlider()
{
    return {[] {
                zt_READ_DATA.data[zt::sub_oper_mode] = 1;
                device()->setChannel(0);
                device()->setEQIndex(0);
                auto page = std::make_unique<CWidgetOutChannel>();
                page->resize(951, 391);
                showActive(*page);
                return std::unique_ptr<QWidget>(std::move(page));
            },
            [](QWidget& page) {
                auto* slider = page.findChild<QSlider*>(QStringLiteral("sldrOutEQGain_2"));
                slider->setFocus(Qt::OtherFocusReason);
                QTRY_VERIFY(slider->hasFocus());
                slider->setValue(slider->value() == 250 ? 260 : 250);
            },
            0x20};
}

PendingEdit deviceMaximum()
{
    return {[] {
                auto page = std::make_unique<FormDeviceSetup>();
                page->resize(691, 364);
                showActive(*page);
                return std::unique_ptr<QWidget>(std::move(page));
            },
            [](QWidget& page) {
                auto* box = page.findChild<QAbstractSpinBox*>(QStringLiteral("spinbox_music_max"));
                box->setFocus(Qt::OtherFocusReason);
                QTRY_VERIFY(box->hasFocus());
                QTest::keyClick(box, Qt::Key_Down); // a step goes out at once, as a slider's does
            },
            0xD1};
}

} // namespace

Q_DECLARE_METATYPE(PendingEdit)

// Edits on a live processor around the disconnect: what a page still had to send when the
// user went offline stays unsent, and the window never waits on the link.
class DisconnectEditsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        CWinSerialPort::setPortListProvider([this] { return QStringList{peer.portName()}; });
        programs = std::make_unique<FormProg>();
        programs->setTransferTiming(generousTransfers());
        testformprogmangent = programs.get();
        bar = std::make_unique<FormToolButton>();
        bar->setConnectTiming(generousConnectTiming(600));
    }

    void cleanupTestCase()
    {
        bar.reset();
        testformprogmangent = nullptr;
        programs.reset();
        CWinSerialPort::setPortListProvider([] { return QStringList(); });
    }

    void init()
    {
        peer.processor().setFault(PeerFault::None);
        peer.processor().clearFrames();
        scriptedPrompt().shown.clear();
        device()->SetLanguage(0);
        topmolt->getProtocol()->setConnectModel(connectmodel::kSerial);
    }

    void cleanup() { disconnectLink(); }

    void disconnect_dropsTheEditStillPending_data()
    {
        QTest::addColumn<PendingEdit>("pending");
        QTest::newRow("response graph, a band dragged") << graphDrag();
        QTest::newRow("output channel editor, a gain slider moved") << outChannelSlider();
        QTest::newRow("device settings page, a maximum set") << deviceMaximum();
    }

    void disconnect_dropsTheEditStillPending()
    {
        QFETCH(PendingEdit, pending);
        QVERIFY(connectLinkTo(peer.portName()));
        bar->set_online_pic(1);
        const std::unique_ptr<QWidget> page = pending.open();
        heartbeats(6);
        QVERIFY(waitUntilPeerQuiet(peer.processor()));
        // Online, the edit goes out on the tick.
        peer.processor().clearFrames();
        pending.edit(*page);
        heartbeats(3);
        QTRY_VERIFY(commandsOf(peer.processor()).contains(pending.cmd));
        QVERIFY(waitUntilPeerQuiet(peer.processor()));
        peer.processor().clearFrames();

        // The same edit again, and the online button before the tick: the heartbeat comes
        // while the disconnect waits for its reply.
        pending.edit(*page);
        QTimer::singleShot(0, this, [] { heartbeats(3); });
        bar->onlineButtonClicked();
        heartbeats(3);
        QCOMPARE(int(device()->getConnected()), 0);

        // Whatever the pages had sent by now arrives ahead of the next connect on the line.
        QVERIFY(connectLinkTo(peer.portName()));
        QVERIFY(waitBehindMarker(peer.processor()));
        const QList<int> commands = commandsOf(peer.processor());
        QCOMPARE(commands.mid(0, commands.indexOf(0x02)), QList<int>({0x03}));
    }

    void connectAgain_sendsEditsOnceMore()
    {
        QVERIFY(connectLinkTo(peer.portName()));
        device()->Send_CMD_DISCONNECT();
        QVERIFY(!device()->Send_CMD_SET_CFG_PARA(0, 20));
        QTRY_COMPARE(int(device()->getConnected()), 0);

        QVERIFY(connectLinkTo(peer.portName()));
        peer.processor().clearFrames();
        QVERIFY(device()->Send_CMD_SET_CFG_PARA(0, 20));
        QVERIFY(peer.processor().waitForFrames(1, 5000));
        QCOMPARE(commandsOf(peer.processor()), QList<int>({0xD1}));
    }

    // A processor that answers every other request: the probe is answered, the connect is
    // not, and the close-down hands the link the port name it already has while the link
    // still waits for the connect reply.
    void connectOnAFaultyLine_neverStallsTheWindow()
    {
        ConnectTiming quick = generousConnectTiming(600);
        quick.connectReplyMs = 1; // the close-down starts while the link still waits
        bar->setConnectTiming(quick);
        peer.processor().setFault(PeerFault::EveryOtherRequest);
        QElapsedTimer sinceLastEvent;
        qint64 longestStall = 0;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            longestStall = std::max(longestStall, sinceLastEvent.restart());
        });
        sinceLastEvent.start();
        watch.start(5);

        bar->onlineButtonClicked();

        watch.stop();
        bar->setConnectTiming(generousConnectTiming(600));
        const QList<int> commands = commandsOf(peer.processor());
        QCOMPARE(commands.mid(0, 3), QList<int>({0x01, 0x02, 0x03}));
        QCOMPARE(scriptedPrompt().shown.size(), 1);
        QCOMPARE(scriptedPrompt().shown[0].text, QStringLiteral("connect fail, pls check the line."));
        QCOMPARE(int(device()->getConnected()), 0);
        // The window never waits for the link's reply wait. Only a long wait tells that apart
        // from a loaded machine: the run with PONDRAKE_TEST_REPLY_WAIT_MS judges it.
        const int replyWaitMs = fastLinkTiming().byteReadMs;
        if (replyWaitMs >= kReplyWaitToJudgeStallsMs)
            QVERIFY2(longestStall < replyWaitMs / 2, QByteArray::number(longestStall).constData());
    }

private:
    PtyPeer peer;
    std::unique_ptr<FormProg> programs;
    std::unique_ptr<FormToolButton> bar;
};

int runDisconnectEditsTests(int argc, char** argv)
{
    DisconnectEditsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_disconnectedits.moc"
