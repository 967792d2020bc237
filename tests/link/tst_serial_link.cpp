/*
 * Drives the serial link (CProtocol) from end to end against a fake processor that answers on a
 * pseudo-terminal, and also tests its serial transport CWinSerialPort on its own. init gives each
 * test function, and each data row, a fresh debug capture, refresh sink, peer and request
 * collector. makeLink builds the link with a chosen timing, registers the collector as its
 * listener and points it at the peer's port. sendAndWait queues one request and blocks until the
 * collector holds one more finished request. Checks read that request's state and failed flag, the
 * frames the fake processor took, the events the sink recorded and the captured debug lines.
 */
#include "FakeProcessor.h"
#include "LinkTestKit.h"
#include "PeerFraming.h"
#include "Protocol.h"
#include "PtyPeer.h"
#include "winSerialPort.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <thread>
#include <vector>

namespace {

// Copies the first ackLen bytes of the request's ackData, so a reply can be compared as hex; an
// ackLen of 0 gives an empty array.
QByteArray replyData(const _struct_request& r)
{
    return QByteArray(reinterpret_cast<const char*>(r.ackData), r.ackLen);
}

// How many files of this process are open on a terminal device.
int openFilesOn(const QString& device)
{
    // Counts the descriptors under /proc/self/fd that link to the device, so the test reads Linux
    // procfs directly. The peer keeps its own end open, so 1 means only the peer holds the
    // terminal and 2 means the link's port is open too. This lets a test prove that a close
    // released the descriptor, and did not only clear a flag.
    int count = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
        if (fd.symLinkTarget() == device)
            ++count;
    }
    return count;
}

// The debug line the link writes on each successful open. Tests count it to learn how many times
// the port was opened; peerFault_outcome expects 1 plus the number of port resets.
const QString kOpened = QStringLiteral("串口打开成功");
using Events = QList<RefreshRecorder::Event>;

// Builds count identical events {254, cmd, 0}, the form these tests expect for a receive failure.
// A count of 0 gives an empty list, so the same call also states that no event occurred.
Events receiveFailures(int count, uint8_t cmd)
{
    Events events;
    for (int i = 0; i < count; ++i)
        events << RefreshRecorder::Event{254, cmd, 0};
    return events;
}

// Same as receiveFailures but with code 255, the form these tests expect for a send failure; the
// tests below expect exactly one per request, however many tries it has.
Events sendFailures(int count, uint8_t cmd)
{
    Events events;
    for (int i = 0; i < count; ++i)
        events << RefreshRecorder::Event{255, cmd, 0};
    return events;
}

} // namespace

// Registers PeerFault with the meta-type system, so that addColumn<PeerFault> and QFETCH in
// peerFault_outcome can hold it in a data row.
Q_DECLARE_METATYPE(PeerFault)

class SerialLinkTest : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs init before every test function and data row, and cleanup after it, so no state
    // carries from one row to the next.
    void init();
    void cleanup();

    void request_completesAndReachesListener_data();
    void request_completesAndReachesListener();
    void silentProcessor_oneReceiveFailureAfterOneRealByteWait();
    void unansweredReadAfterWait_failsWithoutReceiveFailure_data();
    void unansweredReadAfterWait_failsWithoutReceiveFailure();
    void peerFault_outcome_data();
    void peerFault_outcome();
    void unwritablePort_raisesSendFailureOnceAndRetries_data();
    void unwritablePort_raisesSendFailureOnceAndRetries();
    void portThatFailedToOpen_sendFailureReopensIt_data();
    void portThatFailedToOpen_sendFailureReopensIt();
    void fullQueue_refusesRequestBeyond43Waiting();
    void listenerClosesPortThenSends_servedOnNewPort();
    void closeSerialPortFromOtherThread_portClosedOnReturn();
    void unreadInput_discardedBeforeNextRequest_data();
    void unreadInput_discardedBeforeNextRequest();
    void noiseBeforeTheReply_readInPassesAsTheWaitAllows_data();
    void noiseBeforeTheReply_readInPassesAsTheWaitAllows();
    void closeSerialPortDuringByteWait_endsTransferAtOnce();
    void dropWaitingRequests_reportsEachAsFailedAndKeepsOthers();
    void dropAllAndEndTransferUnderWay_nextRequestGoesOutAtOnceOnTheSamePort();
    void setSerialPortNameDuringTransfer_returnsAtOnceAndSwitchesAfterIt();
    void setSerialPortNameToItsOwnName_keepsThePortAndTheTransfer();
    void noUsablePort_requestsWaitForNextStart_data();
    void noUsablePort_requestsWaitForNextStart();
    void unknownConnectModel_failsWithoutWriting();
    void requestLog_masksLockPassword();
    void concurrentSenders_eachAcceptedRequestServedOnceInOrder();

    // The serial transport on its own.
    void serialPort_opensAt38400_8N1_withoutFlowControl();
    // These tests build a CWinSerialPort directly, so no CProtocol is involved.
    void serialPort_openWithEmptyName_failsAndLeavesPortClosed();
    void serialPort_openWhenOpen_reopensTheSamePort();
    void serialPort_failuresLoggedOncePerRunWithLibraryText();
    void serialPort_failureText_data();
    void serialPort_failureText();
    void serialPort_heldByAnotherPort_failsWithoutPermissionAdvice();
    void serialPort_exchangesFrameBytesWithProcessor();
    void serialPort_readByteWithNothingArriving_failsAndLeavesTarget();
    void serialPort_refreshPortList_takesProviderListInOrder_data();
    void serialPort_refreshPortList_takesProviderListInOrder();

private:
    // Defaults to the fast timing; tests that measure the real byte wait pass LinkTiming()
    // instead.
    void makeLink(const LinkTiming& timing = fastLinkTiming());
    // Returns a value-initialised request if the link refuses it or the collector times out, so
    // state and failed both read 0 in that case.
    _struct_request sendAndWait(_struct_request* request, int timeoutMs = 3000);

    // cleanup releases these fields in the reverse order of their creation in init.
    std::unique_ptr<DebugCapture> debug;
    std::unique_ptr<RecordingRefreshSink> sink;
    std::unique_ptr<PtyPeer> peer;
    std::unique_ptr<RequestCollector> collector;
    std::unique_ptr<CProtocol> link;
};

void SerialLinkTest::init()
{
    // init creates no link: tests that need a link with no port name, or with another name, build
    // their own CProtocol.
    debug = std::make_unique<DebugCapture>();
    sink = std::make_unique<RecordingRefreshSink>();
    peer = std::make_unique<PtyPeer>();
    collector = std::make_unique<RequestCollector>();
}

void SerialLinkTest::cleanup()
{
    listNoSerialPorts();
    // The link is released first: it was handed a raw pointer to the collector and holds the
    // peer's port open, so both must outlive it.
    link.reset();
    collector.reset();
    peer.reset();
    sink.reset();
    debug.reset();
}

void SerialLinkTest::makeLink(const LinkTiming& timing)
{
    // The listener is registered before the port name is set, so every request that the new name
    // lets through reaches the collector.
    link = std::make_unique<CProtocol>(timing);
    link->registerProtocolEvent(collector.get());
    link->setSerialPortName(peer->portName());
}

_struct_request SerialLinkTest::sendAndWait(_struct_request* request, int timeoutMs)
{
    // Counted before sending, so the returned request is the one that finished after this call.
    // This holds as long as the collector appends requests in the order they finish.
    const int before = collector->finished().size();
    // If sendRequest refuses the request, the short-circuit skips the wait completely.
    if (!link->sendRequest(request) || !collector->waitFor(before + 1, timeoutMs))
        return _struct_request{};
    return collector->finished().at(before);
}

void SerialLinkTest::request_completesAndReachesListener_data()
{
    QTest::addColumn<int>("cmd");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("ackLen");
    QTest::addColumn<QByteArray>("expectedFrame");

    // Checksums follow the peer's rule: connect gives 1 + 0x02 + 0 = 0x03, config read gives 1 +
    // 0xD3 = 0xD4, cut to 7 bits 0x54, and the infrared table gives 1 + 0xD5 = 0xD6, cut to 0x56.
    QTest::newRow("connect") << 0x02 << QByteArray() << 16 << hex("11 22 33 A3 01 02 00 03 44 55 66");
    QTest::newRow("config read") << 0xD3 << QByteArray() << 33 << hex("11 22 33 A3 01 D3 00 54 44 55 66");
    QTest::newRow("infrared table") << 0xD5 << QByteArray() << 70 << hex("11 22 33 A3 01 D5 00 56 44 55 66");
    // Program 3, block 0x29 = 41. The reply echoes the two request bytes before 64 image bytes,
    // which is why ackLen is 66.
    QTest::newRow("program 3 block 41")
        << 0xF1 << hex("03 29") << 66 << hex("11 22 33 A3 01 F1 02 03 29 20 44 55 66");
    // 1 + 0x16 + 1 + 0x00 = 0x18.
    QTest::newRow("bluetooth name") << 0x16 << hex("00") << 30 << hex("11 22 33 A3 01 16 01 00 18 44 55 66");
    QTest::newRow("centre parameter write, no reply data")
        << 0x53 << hex("25 10") << 0 << hex("11 22 33 A3 01 53 02 25 10 0B 44 55 66");
}

void SerialLinkTest::request_completesAndReachesListener()
{
    QFETCH(int, cmd);
    QFETCH(QByteArray, payload);
    QFETCH(int, ackLen);
    QFETCH(QByteArray, expectedFrame);
    FakeProcessor& processor = peer->processor();
    // A known status, so the connect reply can be compared byte for byte.
    processor.setStatus(hex("01 02 04 08 00 00 00 00 00 00 0A 05 00 00 00 03"));
    const QByteArray image = processor.programImage(3);
    const QHash<int, QByteArray> expectedReply{
        {0x02, hex("01 02 04 08 00 00 00 00 00 00 0A 05 00 00 00 03")},
        {0xD3, processor.config()},
        {0xD5, processor.controlTable(FakeProcessor::Table::Infrared)},
        {0xF1, hex("03 29") + image.right(64)},
        {0x16, processor.bluetoothName()},
        {0x53, QByteArray()},
    };
    // A precondition on the fake: block 41's 64 bytes are the image's last ones, so the reply must
    // end in A5 5A.
    QCOMPARE(image.right(2), hex("A5 5A"));
    makeLink();

    const _struct_request r = sendAndWait(makeRequest(uint8_t(cmd), payload, uint8_t(ackLen)));

    // 14 is the state a completed request carries in every success check in this file.
    QCOMPARE(r.state, 14);
    QCOMPARE(int(r.failed), 0);
    QCOMPARE(int(r.ackCmd), cmd);
    QCOMPARE(replyData(r).toHex(' '), expectedReply.value(cmd).toHex(' '));
    const QList<ReceivedFrame> frames = processor.receivedFrames();
    // Exactly one frame: a request that succeeded is never written a second time.
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames.first().bytes.toHex(' '), expectedFrame.toHex(' '));
    QVERIFY(sink->events().isEmpty());
}

void SerialLinkTest::silentProcessor_oneReceiveFailureAfterOneRealByteWait()
{
    // Real timing, so the byte wait is the full one the bound below depends on.
    makeLink(LinkTiming());
    peer->processor().setFault(PeerFault::Silent);
    QElapsedTimer clock;
    clock.start();

    // The last two arguments are a 150 ms reply wait and 2 tries; frameCount below shows that only
    // one try is used.
    const _struct_request r = sendAndWait(makeRequest(0x53, hex("25 10"), 0, 150, 2), 9000);

    const qint64 elapsed = clock.elapsed();
    // 150 ms reply wait and one 5000 ms byte wait; a second byte wait would pass 10000 ms.
    QVERIFY2(elapsed >= 5050 && elapsed < 10000, qPrintable(QString::number(elapsed)));
    QCOMPARE(int(r.failed), 1);
    QCOMPARE(r.state, 0);
    QCOMPARE(sink->events(), receiveFailures(1, 0x53));
    QCOMPARE(peer->processor().frameCount(), 1); // a receive is not retried
}

void SerialLinkTest::unansweredReadAfterWait_failsWithoutReceiveFailure_data()
{
    QTest::addColumn<int>("cmd");
    // Probe and disconnect give up in silence: they fail, but raise no receive failure.
    QTest::newRow("probe") << 0x01;
    QTest::newRow("disconnect") << 0x03;
}

void SerialLinkTest::unansweredReadAfterWait_failsWithoutReceiveFailure()
{
    QFETCH(int, cmd);
    const LinkTiming timing = fastLinkTiming();
    makeLink(timing);
    peer->processor().setFault(PeerFault::Silent);
    QElapsedTimer clock;
    clock.start();

    const _struct_request r = sendAndWait(makeRequest(uint8_t(cmd), {}, 0, 120, 1));

    // At least the reply wait plus one byte wait of this timing passed before the request failed.
    QVERIFY(clock.elapsed() >= 120 + timing.byteReadMs);
    QCOMPARE(int(r.failed), 1);
    QCOMPARE(r.state, 0);
    QVERIFY(sink->events().isEmpty());
}

void SerialLinkTest::peerFault_outcome_data()
{
    QTest::addColumn<PeerFault>("fault");
    QTest::addColumn<int>("cmd");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("portResets");

    // In these three rows the reply still arrives whole, so the request completes with no event
    // and no reopen.
    QTest::newRow("reply in single bytes with gaps") << PeerFault::SplitBytes << 0xD3 << true << 0 << 0;
    QTest::newRow("garbage before the header") << PeerFault::GarbageBeforeHeader << 0xD3 << true << 0 << 0;
    QTest::newRow("late reply within the byte wait") << PeerFault::LateReply << 0xD3 << true << 0 << 0;
    // A wrong checksum fails the request and raises exactly one receive failure, with no resend.
    QTest::newRow("wrong checksum") << PeerFault::WrongChecksum << 0xD3 << false << 1 << 0;
    // For 0xD3 the reply is taken even without its last trailer byte, and the port is opened once
    // more afterwards.
    QTest::newRow("last trailer byte missing: taken, port reset")
        << PeerFault::MissingLastTrailer << 0xD3 << true << 0 << 1;
    // The same missing byte fails a probe or a disconnect, still with no event and no reopen.
    QTest::newRow("last trailer byte missing on a probe: failed")
        << PeerFault::MissingLastTrailer << 0x01 << false << 0 << 0;
    QTest::newRow("last trailer byte missing on a disconnect: failed")
        << PeerFault::MissingLastTrailer << 0x03 << false << 0 << 0;
}

void SerialLinkTest::peerFault_outcome()
{
    QFETCH(PeerFault, fault);
    QFETCH(int, cmd);
    QFETCH(bool, complete);
    QFETCH(int, failures);
    QFETCH(int, portResets);
    makeLink();
    peer->processor().setFault(fault);
    // A 10 ms gap between bytes for SplitBytes and a 150 ms delay for LateReply; only the fault
    // that was set uses its value.
    peer->processor().setSplitGapMs(10);
    peer->processor().setLateReplyMs(150);
    // Config read asks for 33 reply bytes; probe and disconnect ask for none.
    const int ackLen = cmd == 0xD3 ? 33 : 0;

    const _struct_request r = sendAndWait(makeRequest(uint8_t(cmd), {}, uint8_t(ackLen), 120, 2));

    QCOMPARE(r.state, complete ? 14 : 0);
    QCOMPARE(int(r.failed), complete ? 0 : 1);
    if (complete && ackLen > 0)
        QCOMPARE(replyData(r), peer->processor().config());
    QCOMPARE(sink->events(), receiveFailures(failures, uint8_t(cmd)));
    QCOMPARE(debug->count(kOpened), 1 + portResets);
    // Every row sends with 2 tries, yet each fault leaves exactly one frame at the processor.
    QCOMPARE(peer->processor().frameCount(), 1);
}

void SerialLinkTest::unwritablePort_raisesSendFailureOnceAndRetries_data()
{
    QTest::addColumn<int>("tries");
    QTest::addColumn<bool>("complete");
    QTest::newRow("second try goes out") << 2 << true;
    QTest::newRow("single try fails") << 1 << false;
}

void SerialLinkTest::unwritablePort_raisesSendFailureOnceAndRetries()
{
    QFETCH(int, tries);
    QFETCH(bool, complete);
    makeLink();
    // Starting the run opens the port before any request exists; QTRY polls until it is open.
    link->startRunProtocol();
    QTRY_VERIFY(link->isSerialPortOpen());
    // Replugging leaves the link holding a port that can no longer be written.
    peer->replug(); // the open port can no longer be written

    const _struct_request r = sendAndWait(makeRequest(0xD3, {}, 33, 300, uint8_t(tries)));

    // One send failure in both rows. With 2 tries the second goes out and is answered; with 1 try
    // nothing reaches the processor.
    QCOMPARE(sink->events(), sendFailures(1, 0xD3));
    QCOMPARE(r.state, complete ? 14 : 0);
    QCOMPARE(int(r.failed), complete ? 0 : 1);
    QCOMPARE(peer->processor().frameCount(), complete ? 1 : 0);
}

void SerialLinkTest::portThatFailedToOpen_sendFailureReopensIt_data()
{
    QTest::addColumn<int>("tries");
    QTest::addColumn<bool>("complete");
    QTest::newRow("the second try goes out on the reopened port") << 2 << true;
    QTest::newRow("a single try fails, the next request goes out") << 1 << false;
}

// A run whose port did not open keeps the wrapper; the next run's send fails at once, and the
// attempt's recovery (close, wait, open) reaches the processor plugged in since.
void SerialLinkTest::portThatFailedToOpen_sendFailureReopensIt()
{
    QFETCH(int, tries);
    QFETCH(bool, complete);
    // A path in a fresh temporary folder that does not exist yet, so the first open has to fail.
    QTemporaryDir folder;
    const QString late = folder.filePath(QStringLiteral("ttyLate"));
    link = std::make_unique<CProtocol>(fastLinkTiming());
    link->registerProtocolEvent(collector.get());
    link->setSerialPortName(late);
    link->startRunProtocol();
    // QTRY waits for the open-failure line, so the run has certainly ended before the path
    // appears.
    QTRY_VERIFY(debug->lines().contains(QStringLiteral("串口打开失败 ")));
    // A symlink at the path, pointing to the peer's terminal, lets a later reopen find the
    // processor.
    QVERIFY(QFile::link(peer->terminalPath(), late)); // the processor is plugged in

    const _struct_request r = sendAndWait(makeRequest(0xD3, {}, 33, 300, uint8_t(tries)));

    QCOMPARE(sink->events(), sendFailures(1, 0xD3));
    QCOMPARE(r.state, complete ? 14 : 0);
    QCOMPARE(int(r.failed), complete ? 0 : 1);
    // The next request, with a single try, goes out at once: the sink still shows only the earlier
    // send failure.
    const _struct_request next = sendAndWait(makeRequest(0xD5, {}, 70, 300, 1));
    QCOMPARE(next.state, 14);
    QCOMPARE(sink->events(), sendFailures(1, 0xD3));
    // With 2 tries both 0xD3 and 0xD5 reach the processor; with 1 try only 0xD5 does.
    QCOMPARE(peer->processor().frameCount(), complete ? 2 : 1);
}

void SerialLinkTest::fullQueue_refusesRequestBeyond43Waiting()
{
    link = std::make_unique<CProtocol>(fastLinkTiming());
    link->registerProtocolEvent(collector.get());
    // Without a port name the link serves nothing, so every request waits.
    for (int i = 0; i < 43; ++i)
        QVERIFY(link->sendRequest(makeRequest(0x53, QByteArray(1, char(i)) + '\0')));
    // The 44th request is refused: the queue holds 43 waiting requests.
    QVERIFY(!link->sendRequest(makeRequest(0x53, hex("FF 00"))));

    // Hold the link inside the listener of the first request: 42 are left waiting.
    QSemaphore entered;
    QSemaphore proceed;
    bool first = true;
    // The hook blocks the link's first listener call. entered tells the test that the link is
    // inside it, and proceed lets it go on.
    collector->setHook([&](_struct_request*) {
        if (first) {
            first = false;
            entered.release();
            proceed.acquire();
        }
    });
    link->setSerialPortName(peer->portName());
    link->startRunProtocol();
    QVERIFY(entered.tryAcquire(1, 5000));
    // With request 0 taken from the queue, one more request fits (index 43), and the one after it
    // is refused again.
    QVERIFY(link->sendRequest(makeRequest(0x53, QByteArray(1, char(43)) + '\0')));
    QVERIFY(!link->sendRequest(makeRequest(0x53, hex("FE 00"))));
    proceed.release();

    // 44 finished requests in order, each with data[0] equal to its position. Neither refused
    // payload, FF or FE, shows up.
    QVERIFY(collector->waitFor(44, 15000));
    const QList<_struct_request> served = collector->finished();
    for (int i = 0; i < served.size(); ++i) {
        QCOMPARE(int(served[i].data[0]), i);
        QCOMPARE(served[i].state, 14);
    }
    // 44 frames: no refused request was ever written.
    QCOMPARE(peer->processor().frameCount(), 44);
}

void SerialLinkTest::listenerClosesPortThenSends_servedOnNewPort()
{
    makeLink();
    bool first = true;
    // Runs inside the first listener call: it closes the port and queues a request from there, so
    // the link must reopen before it serves that request.
    collector->setHook([&](_struct_request*) {
        if (first) {
            first = false;
            link->closeSerialPort();
            link->sendRequest(makeRequest(0xD5, {}, 70));
        }
    });

    QVERIFY(link->sendRequest(makeRequest(0xD3, {}, 33)));

    QVERIFY(collector->waitFor(2, 3000));
    for (const _struct_request& r : collector->finished())
        QCOMPARE(r.state, 14);
    // Two opens, the first run's and the one after the close from inside the listener.
    QCOMPARE(debug->count(kOpened), 2);
    QCOMPARE(sink->events(), Events{}); // opened before the send, not by a failed one
}

void SerialLinkTest::closeSerialPortFromOtherThread_portClosedOnReturn()
{
    makeLink();
    link->startRunProtocol();
    QTRY_VERIFY(link->isSerialPortOpen());
    const QString terminal = peer->terminalPath();
    // The fd count is read right after closeSerialPort returns, with no QTRY: the close must be
    // complete by the time the call returns.
    QCOMPARE(openFilesOn(terminal), 2); // the peer's own end and the link's port

    link->closeSerialPort();

    QVERIFY(!link->isSerialPortOpen());
    QCOMPARE(openFilesOn(terminal), 1);
}

void SerialLinkTest::unreadInput_discardedBeforeNextRequest_data()
{
    QTest::addColumn<QByteArray>("unasked");
    QByteArray noise;
    // A fixed pattern of 400 bytes, (i * 37 + 11) & 0xFF; for example i = 0 gives 11 and i = 7
    // gives 270 & 0xFF = 14.
    for (int i = 0; i < 400; ++i)
        noise.append(char((i * 37 + 11) & 0xFF));
    QTest::newRow("two stray bytes") << hex("00 FF");
    QTest::newRow("line noise") << noise;
    // A reply that came after its request had given up, with other data than the next one.
    QTest::newRow("late reply") << peerframing::reply(0xD3, QByteArray(33, '\x7E'));
}

void SerialLinkTest::unreadInput_discardedBeforeNextRequest()
{
    QFETCH(QByteArray, unasked);
    makeLink(LinkTiming()); // the real byte waits: a failed write must not hide behind them
    const _struct_request first = sendAndWait(makeRequest(0x53, hex("25 10")), 8000);
    QCOMPARE(first.state, 14);

    // Injected only after the first request has finished, so the bytes are sitting in the port
    // when the next request starts.
    peer->inject(unasked);
    QTest::qWait(100); // the bytes lie unread in the port, as when nobody asked for them

    // Three requests in a row, each answered with the real config and no event: the stray input
    // must not be taken as a reply, or cost any request its reply.
    for (int i = 0; i < 3; ++i) {
        const _struct_request r = sendAndWait(makeRequest(0xD3, {}, 33), 8000);
        QCOMPARE(r.state, 14);
        QCOMPARE(replyData(r), peer->processor().config());
    }
    QCOMPARE(sink->events(), Events{});
}

void SerialLinkTest::noiseBeforeTheReply_readInPassesAsTheWaitAllows_data()
{
    QTest::addColumn<int>("waitMs");
    QTest::addColumn<int>("noiseBytes");
    QTest::addColumn<bool>("complete");
    // The reply to 0xD3 is 44 bytes. Passes of 101 bytes: (2 x wait) / 3 of them, the last
    // one the pass that leaves 5 or fewer.
    QTest::newRow("a long wait reads on through the noise") << 300 << 250 << true;
    QTest::newRow("wait 12: three passes, 303 bytes") << 12 << 250 << true;
    QTest::newRow("wait 9: one pass holds noise and reply") << 9 << 50 << true;
    QTest::newRow("wait 9: one pass of 101 bytes ends before the reply") << 9 << 150 << false;
}

// Noise that came after the request (so it was not discarded before it) and before its reply.
void SerialLinkTest::noiseBeforeTheReply_readInPassesAsTheWaitAllows()
{
    QFETCH(int, waitMs);
    QFETCH(int, noiseBytes);
    QFETCH(bool, complete);
    makeLink();
    // The processor does not answer 0xD3 itself, so the only reply is the injected one that
    // follows the noise.
    peer->processor().setSilentFor(0xD3, {});
    QVERIFY(link->sendRequest(makeRequest(0xD3, {}, 33, waitMs, 1)));
    // Waiting until the frame is taken makes the noise arrive after the request, so it is not
    // thrown away as stray input beforehand.
    QVERIFY(peer->processor().waitForFrames(1, 3000));

    // Zero bytes of noise, then a valid reply carrying the fake's config.
    peer->inject(QByteArray(noiseBytes, '\0') + peerframing::reply(0xD3, peer->processor().config()));

    QVERIFY(collector->waitFor(1, 5000));
    const _struct_request r = collector->finished().first();
    QCOMPARE(r.state, complete ? 14 : 0);
    QCOMPARE(int(r.failed), complete ? 0 : 1);
    if (complete)
        QCOMPARE(replyData(r), peer->processor().config());
    QCOMPARE(sink->events(), Events{}); // every byte came in time
}

void SerialLinkTest::closeSerialPortDuringByteWait_endsTransferAtOnce()
{
    // Real timing, so the byte wait lasts long enough for the close to land in the middle of it.
    makeLink(LinkTiming());
    // Only the transfer on the line goes unanswered: the next one may go out the moment
    // the close returns.
    peer->processor().setSilentFor(0xD3, {});
    QVERIFY(link->sendRequest(makeRequest(0xD3, {}, 33, 300, 2)));
    // A second request waits in the queue while the first one hangs.
    QVERIFY(link->sendRequest(makeRequest(0xD5, {}, 70, 300, 2)));
    QVERIFY(peer->processor().waitForFrames(1, 5000));
    // 400 ms is longer than the 300 ms reply wait, so the link has moved on to the byte wait.
    QTest::qWait(400); // the close comes while the link sits in the byte wait, well inside its 5000 ms

    QElapsedTimer clock;
    clock.start();
    link->closeSerialPort();
    const qint64 blocked = clock.elapsed();

    // Sitting out the byte wait would take over 4500 ms more.
    QVERIFY2(blocked < 4000, qPrintable(QString::number(blocked)));
    // The transfer that was ended finishes within a second of the close, with failed set and no
    // event.
    QVERIFY(collector->waitFor(1, 1000));
    const _struct_request ended = collector->finished().first();
    QCOMPARE(int(ended.cmd), 0xD3);
    QCOMPARE(int(ended.failed), 1);
    QCOMPARE(sink->events(), Events{}); // a close on purpose is no line fault
    // What waited in the queue is still served, on a port opened again.
    QVERIFY(collector->waitFor(2, 8000));
    QCOMPARE(int(collector->finished().at(1).cmd), 0xD5);
    QCOMPARE(collector->finished().at(1).state, 14);
}

void SerialLinkTest::dropWaitingRequests_reportsEachAsFailedAndKeepsOthers()
{
    makeLink(LinkTiming());
    // Block 0 goes unanswered, which keeps it on the line while the others are queued behind it.
    peer->processor().setSilentFor(0xF1, hex("00 00"));
    QVERIFY(link->sendRequest(makeRequest(0xF1, hex("00 00"), 66, 1000, 2)));
    QVERIFY(peer->processor().waitForFrames(1, 5000)); // block 0 is on the line
    for (int block = 1; block < 4; ++block)
        QVERIFY(link->sendRequest(makeRequest(0xF1, QByteArray(1, '\0') + char(block), 66, 1000, 2)));
    QVERIFY(link->sendRequest(makeRequest(0x53, hex("25 10"))));

    // The drop counts only the three waiting 0xF1 requests, not the one in progress, and leaves
    // 0x53 alone.
    QCOMPARE(link->dropWaitingRequests(0xF1), 3);

    // The dropped requests are reported as failed before the call returns, in queue order, with
    // blocks 1 to 3 in data[1].
    const QList<_struct_request> dropped = collector->finished();
    QCOMPARE(dropped.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(int(dropped.at(i).cmd), 0xF1);
        QCOMPARE(int(dropped.at(i).data[1]), i + 1);
        QCOMPARE(int(dropped.at(i).failed), 1);
    }
    // The 12000 ms bound covers block 0's 1000 ms reply wait plus a real byte wait before 0x53 is
    // served.
    QVERIFY(collector->waitFor(5, 12000));
    QCOMPARE(int(collector->finished().at(3).cmd), 0xF1); // the one in progress ran out
    QCOMPARE(int(collector->finished().at(4).cmd), 0x53);
    QCOMPARE(collector->finished().at(4).state, 14);
    // Nothing of that command is waiting any more, so a second drop returns 0.
    QCOMPARE(link->dropWaitingRequests(0xF1), 0);
}

// What a close in the middle of a transfer does before it disconnects: nothing that waited
// goes out, and the request on the line stops waiting for its reply without a line fault.
void SerialLinkTest::dropAllAndEndTransferUnderWay_nextRequestGoesOutAtOnceOnTheSamePort()
{
    makeLink(LinkTiming());
    peer->processor().setSilentFor(0xF1, hex("00 00"));
    QVERIFY(link->sendRequest(makeRequest(0xF1, hex("00 00"), 66, 1000, 2)));
    QVERIFY(peer->processor().waitForFrames(1, 5000)); // block 0 is on the line
    QVERIFY(link->sendRequest(makeRequest(0xF1, hex("00 01"), 66, 1000, 2)));
    QVERIFY(link->sendRequest(makeRequest(0x53, hex("25 10"))));
    const int opened = debug->count(kOpened);

    // Drops block 1 and 0x53; the block on the line is not among them.
    QCOMPARE(link->dropAllWaitingRequests(), 2);
    // Ends block 0's wait without closing the port, as the unchanged open count at the end shows.
    link->endTransferUnderWay();
    QVERIFY(link->sendRequest(makeRequest(0x03, {}, 0, 100, 2)));

    // Before the 5000 ms byte wait block 0 was in would have run out.
    QVERIFY(collector->waitFor(4, 4000));
    // Order of finishing: the two dropped requests at indexes 0 and 1, block 0 at 2, and the
    // disconnect at 3.
    const QList<_struct_request> finished = collector->finished();
    QCOMPARE(int(finished.at(2).cmd), 0xF1);
    QCOMPARE(int(finished.at(2).data[1]), 0);
    QCOMPARE(int(finished.at(2).failed), 1);
    QCOMPARE(int(finished.at(3).cmd), 0x03);
    QCOMPARE(finished.at(3).state, 14);
    QCOMPARE(sink->events(), Events{}); // an end on purpose is no line fault
    const QList<ReceivedFrame> frames = peer->processor().receivedFrames();
    // Two frames, block 0 and the disconnect: no dropped request was written.
    QCOMPARE(frames.size(), 2);
    QCOMPARE(int(frames.at(1).cmd), 0x03);
    QCOMPARE(debug->count(kOpened), opened);
}

void SerialLinkTest::setSerialPortNameDuringTransfer_returnsAtOnceAndSwitchesAfterIt()
{
    PtyPeer second;
    LinkTiming timing = fastLinkTiming();
    // byteReadMs is raised so that the late reply, 8000 ms after the request, still falls within
    // one byte wait.
    timing.byteReadMs = 12000; // the late reply is awaited, however slow a loaded machine is
    makeLink(timing);
    peer->processor().setFault(PeerFault::LateReply);
    peer->processor().setLateReplyMs(8000);
    QVERIFY(link->sendRequest(makeRequest(0xD3, {}, 33)));
    QVERIFY(peer->processor().waitForFrames(1, 3000));
    const QString firstTerminal = peer->terminalPath();
    QElapsedTimer clock;
    clock.start();

    link->setSerialPortName(second.portName());

    // The caller did not wait for the transfer under way. That would take until its late reply,
    // 8000 ms after it went out; the bound is a generous hang bound well below that.
    QVERIFY2(clock.elapsed() < 5000, QByteArray::number(clock.elapsed()).constData());
    // That transfer ended, with its reply, before the port was closed; its listener hears of
    // it just after the close.
    QVERIFY(collector->waitFor(1, 20000));
    QCOMPARE(collector->finished().size(), 1);
    QCOMPARE(collector->finished().first().state, 14);
    // QTRY: the old terminal is released only after the listener has heard of the transfer, not
    // when the call returns.
    QTRY_COMPARE(openFilesOn(firstTerminal), 1);
    const _struct_request next = sendAndWait(makeRequest(0xD5, {}, 70));
    QCOMPARE(next.state, 14);
    // The next request goes to the second peer, and the first peer sees no new frame.
    QCOMPARE(second.processor().frameCount(), 1);
    QCOMPARE(peer->processor().frameCount(), 1);
}

// The connect sequence hands the link the name it already has before each disconnect; with a
// processor that left a request unanswered, waiting there froze the window for a byte wait.
void SerialLinkTest::setSerialPortNameToItsOwnName_keepsThePortAndTheTransfer()
{
    LinkTiming timing = fastLinkTiming();
    timing.byteReadMs = 12000;
    makeLink(timing);
    peer->processor().setFault(PeerFault::LateReply);
    peer->processor().setLateReplyMs(8000);
    QVERIFY(link->sendRequest(makeRequest(0xD3, {}, 33)));
    QVERIFY(peer->processor().waitForFrames(1, 3000));
    // Open count taken before the rename; if the name is the same, it must not change.
    const int opened = debug->count(kOpened);
    QElapsedTimer clock;
    clock.start();

    link->setSerialPortName(peer->portName());

    // Waiting for the transfer would take until its late reply, 8000 ms after it went out; the
    // bound is a generous hang bound well below that.
    QVERIFY2(clock.elapsed() < 5000, QByteArray::number(clock.elapsed()).constData());
    QVERIFY(collector->waitFor(1, 20000));
    QCOMPARE(collector->finished().first().state, 14);
    QVERIFY(link->isSerialPortOpen());
    // Same name: no close and no reopen, so the transfer on the line kept its port.
    QCOMPARE(debug->count(kOpened), opened);
    // The fault is cleared so the follow-up request is answered on the same port.
    peer->processor().setFault(PeerFault::None);
    QCOMPARE(sendAndWait(makeRequest(0xD5, {}, 70)).state, 14);
    QCOMPARE(peer->processor().frameCount(), 2);
}

void SerialLinkTest::noUsablePort_requestsWaitForNextStart_data()
{
    QTest::addColumn<QString>("portName");
    QTest::addColumn<QString>("debugLine");
    // Each row names the debug line that shows the run has failed to find a usable port.
    QTest::newRow("no port name") << QString() << QStringLiteral("****** start");
    QTest::newRow("port does not open")
        << QStringLiteral("/nonexistent/ttyPondrake") << QStringLiteral("串口打开失败 ");
}

void SerialLinkTest::noUsablePort_requestsWaitForNextStart()
{
    QFETCH(QString, portName);
    QFETCH(QString, debugLine);
    link = std::make_unique<CProtocol>(fastLinkTiming());
    link->registerProtocolEvent(collector.get());
    link->setSerialPortName(portName);

    // Accepted even though there is no usable port; it stays queued.
    QVERIFY(link->sendRequest(makeRequest(0xD3, {}, 33)));
    QTRY_VERIFY(debug->lines().contains(debugLine));

    // A new name and a new run serve the queued request; it is the first and only request the
    // listener hears of.
    link->setSerialPortName(peer->portName());
    link->startRunProtocol();
    // The request waited for a port: the first one the listener hears of is it, answered.
    QVERIFY(collector->waitFor(1, 3000));
    QCOMPARE(collector->finished().size(), 1);
    QCOMPARE(collector->finished().first().state, 14);
    QCOMPARE(int(collector->finished().first().cmd), 0xD3);
}

void SerialLinkTest::unknownConnectModel_failsWithoutWriting()
{
    makeLink();
    // The getter returns exactly the value set, even one the link then fails requests for.
    link->setConnectModel(2);
    QCOMPARE(int(link->getConnectModel()), 2);

    const _struct_request r = sendAndWait(makeRequest(0xD3, {}, 33));

    QCOMPARE(int(r.failed), 1);
    QCOMPARE(r.state, 0);
    // Nothing is written to the line, and no send failure is raised.
    QCOMPARE(peer->processor().frameCount(), 0);
    QVERIFY(sink->events().isEmpty());
}

void SerialLinkTest::requestLog_masksLockPassword()
{
    makeLink();
    // A 0x10 request with 8 payload bytes; its last four are the ones masked below.
    sendAndWait(makeRequest(0x10, hex("01 02 03 04 31 32 33 34"), 1, 1000));
    sendAndWait(makeRequest(0x53, hex("25 10")));

    QStringList requestLines;
    for (const QString& line : debug->lines()) {
        // Only the link's request log lines, which begin with this prefix, are collected.
        if (line.startsWith(QStringLiteral("协议 请求=> PCount:")))
            requestLines << line;
    }
    QCOMPARE(requestLines.size(), 2);
    // The first four bytes are shown and the last four become **, one per byte, while len still
    // reports 8.
    QVERIFY2(requestLines[0].endsWith(QStringLiteral(", len:8, cmd:10, data:01 02 03 04 ** ** ** **")),
             qPrintable(requestLines[0]));
    QVERIFY2(requestLines[1].endsWith(QStringLiteral(", len:2, cmd:53, data:25 10")), qPrintable(requestLines[1]));
    // Checks every captured line, not only the request lines, so the bytes leak through no other
    // message.
    for (const QString& line : debug->lines())
        QVERIFY2(!line.contains(QStringLiteral("31 32 33 34")), qPrintable(line));
}

void SerialLinkTest::concurrentSenders_eachAcceptedRequestServedOnceInOrder()
{
    constexpr int kThreads = 6;
    constexpr int kEach = 25;
    makeLink();
    // Each thread writes only its own entry in this vector, and the main thread reads the entries
    // only after join, so no lock is needed.
    std::vector<QList<int>> accepted(kThreads);
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        senders.emplace_back([&, t] {
            for (int seq = 0; seq < kEach; ++seq) {
                // The payload is the thread index then the sequence number. A refusal from the
                // full queue (43 waiting) is allowed; only accepted requests are recorded.
                if (link->sendRequest(makeRequest(0x53, QByteArray(1, char(t)) + char(seq))))
                    accepted[t] << seq;
            }
        });
    }
    for (std::thread& sender : senders)
        sender.join();
    int total = 0;
    for (const QList<int>& seqs : accepted)
        total += seqs.size();

    QVERIFY(collector->waitFor(total, 20000));
    // One more request, served behind all of them: a request served twice has finished by then.
    const QByteArray last = hex("FF FF");
    QVERIFY(link->sendRequest(makeRequest(0x53, last)));
    QVERIFY(collector->waitFor(total + 1, 20000));
    QList<_struct_request> served = collector->finished();
    // The marker must be the last request served, and removing it leaves exactly total requests.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(served.takeLast().data), 2), last);
    QCOMPARE(served.size(), total);
    std::vector<QList<int>> servedPerThread(kThreads);
    for (const _struct_request& r : served) {
        QCOMPARE(r.state, 14);
        // data[0] picks the thread's list and data[1] is appended to it, so each list keeps the
        // order in which that thread's requests were served.
        servedPerThread[r.data[0]] << r.data[1];
    }
    for (int t = 0; t < kThreads; ++t)
        QCOMPARE(servedPerThread[t], accepted[t]);
    // total + 1 frames: no request was written twice.
    QCOMPARE(peer->processor().frameCount(), total + 1);
}

void SerialLinkTest::serialPort_opensAt38400_8N1_withoutFlowControl()
{
    // Start from other settings, so that only the port's own opening can give the right ones.
    termios other = peer->lineSettings();
    cfsetispeed(&other, B9600);
    cfsetospeed(&other, B9600);
    // 7 data bits, parity, two stop bits and RTS/CTS, each the opposite of what the open must set.
    other.c_cflag = (other.c_cflag & ~CSIZE) | CS7 | PARENB | CSTOPB | CRTSCTS;
    other.c_iflag |= IXON | IXOFF;
    peer->setLineSettings(other);
    // Confirms that the other settings were actually applied before the port is opened.
    QCOMPARE(cfgetospeed(&other), speed_t(B9600));

    CWinSerialPort port;
    port.setPortName(peer->portName());
    QVERIFY(port.open());

    const termios line = peer->lineSettings();
    // Read back from the peer's side of the terminal: 38400 baud both ways, 8 data bits, and no
    // parity, second stop bit or flow control.
    QCOMPARE(cfgetispeed(&line), speed_t(B38400));
    QCOMPARE(cfgetospeed(&line), speed_t(B38400));
    QCOMPARE(line.c_cflag & CSIZE, tcflag_t(CS8));
    QCOMPARE(line.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
    QCOMPARE(line.c_iflag & (IXON | IXOFF), tcflag_t(0));
}

void SerialLinkTest::serialPort_openWithEmptyName_failsAndLeavesPortClosed()
{
    CWinSerialPort port;
    // No name set yet: the open fails and the port stays closed.
    QVERIFY(!port.open());
    QVERIFY(!port.isOpen());

    port.setPortName(peer->portName());
    QVERIFY(port.open());
    port.setPortName(QString());
    QVERIFY(!port.open()); // closes first, then finds no name
    QVERIFY(!port.isOpen());
    // Only the peer's descriptor is left, so the earlier open was closed, not leaked.
    QCOMPARE(openFilesOn(peer->terminalPath()), 1);
}

void SerialLinkTest::serialPort_failuresLoggedOncePerRunWithLibraryText()
{
    const QString missing = QDir::temp().filePath(QStringLiteral("pondrake-no-such-port"));
    // The library's own error text for this missing path, which is the text the port's warning
    // must contain.
    QSerialPort probe(missing);
    QVERIFY(!probe.open(QIODevice::ReadWrite));
    const QString failure = QStringLiteral("serial port %1 failed: %2").arg(missing, probe.errorString());

    CWinSerialPort port;
    port.setPortName(missing);
    // Three failed opens in one run produce a single warning.
    for (int attempt = 0; attempt < 3; ++attempt)
        QVERIFY(!port.open());
    QCOMPARE(debug->warnings(), QStringList{failure});

    // An open that succeeds ends the run; the next failure is logged again.
    port.setPortName(peer->portName());
    QVERIFY(port.open());
    port.setPortName(missing);
    QVERIFY(!port.open());
    // A successful open in between ends the run, so the next failure logs the same text again.
    QCOMPARE(debug->warnings(), QStringList({failure, failure}));
}

void SerialLinkTest::serialPort_failureText_data()
{
    QTest::addColumn<QString>("portName");
    QTest::addColumn<bool>("accessRefused");
    QTest::addColumn<QString>("expected");

    // When access is refused, a bare name gets /dev/ put in front of it, and a path is kept as
    // given.
    QTest::newRow("refused, name as the system lists it")
        << "ttyUSB0" << true
        << "permission denied opening /dev/ttyUSB0: add your user to the dialout group, then log out and in again";
    QTest::newRow("refused, name given as a path")
        << "/dev/ttyS1" << true
        << "permission denied opening /dev/ttyS1: add your user to the dialout group, then log out and in again";
    // Any other failure gets the generic text, with the library's message unchanged.
    QTest::newRow("other failure") << "ttyUSB0" << false << "serial port ttyUSB0 failed: Permission denied";
}

void SerialLinkTest::serialPort_failureText()
{
    QFETCH(QString, portName);
    QFETCH(bool, accessRefused);
    QFETCH(QString, expected);
    // failureText is static, so it can be tested without opening any port.
    QCOMPARE(CWinSerialPort::failureText(portName, QStringLiteral("Permission denied"), accessRefused), expected);
}

// The serial library calls a port held by another program a permission error as well; that
// user has the right to the port, and adding them to a group would not help.
void SerialLinkTest::serialPort_heldByAnotherPort_failsWithoutPermissionAdvice()
{
    CWinSerialPort holder;
    holder.setPortName(peer->portName());
    // The first port holds the terminal, so the second open fails.
    QVERIFY(holder.open());

    CWinSerialPort port;
    port.setPortName(peer->portName());
    QVERIFY(!port.open());
    // One warning, in the generic form, with no group advice.
    QCOMPARE(debug->warnings().size(), 1);
    QVERIFY2(debug->warnings().constFirst().startsWith(QStringLiteral("serial port %1 failed: ").arg(peer->portName())),
             qPrintable(debug->warnings().constFirst()));
}

void SerialLinkTest::serialPort_openWhenOpen_reopensTheSamePort()
{
    CWinSerialPort port;
    port.setPortName(peer->portName());
    QVERIFY(port.open());
    const QString terminal = peer->terminalPath();
    QCOMPARE(openFilesOn(terminal), 2);

    // A second open while open closes the port first and then opens it again on the same name.
    QVERIFY(port.open());

    QVERIFY(port.isOpen());
    QCOMPARE(port.portName(), peer->portName());
    // Still 2 descriptors: the first one was closed before the reopen, not kept.
    QCOMPARE(openFilesOn(terminal), 2); // closed before it was opened again
    port.close();
    QVERIFY(!port.isOpen());
    QCOMPARE(openFilesOn(terminal), 1);
}

void SerialLinkTest::serialPort_exchangesFrameBytesWithProcessor()
{
    // Fast timing, so if the reply is short, the read loop stops after a brief wait instead of a
    // long one.
    CWinSerialPort port(fastLinkTiming());
    port.setPortName(peer->portName());
    QVERIFY(port.open());
    const QByteArray probe = hex("11 22 33 A3 01 01 00 02 44 55 66");

    // Writes the probe one byte at a time, the way the link writes frames.
    for (char byte : probe)
        QVERIFY(port.writeByte(uint8_t(byte)));
    QByteArray reply;
    uint8_t byte = 0;
    // Reads until 11 bytes have arrived or a byte read times out.
    while (reply.size() < 11 && port.readByte(&byte))
        reply += char(byte);

    QCOMPARE(peer->processor().receivedFrames().value(0).bytes.toHex(' '), probe.toHex(' '));
    // 1 + 0x01 + 0 = 0x02
    QCOMPARE(reply.toHex(' '), hex("44 55 66 A3 01 01 00 02 11 22 33").toHex(' '));
}

void SerialLinkTest::serialPort_readByteWithNothingArriving_failsAndLeavesTarget()
{
    LinkTiming timing = fastLinkTiming();
    // A short byte wait, so the timeout can be measured quickly.
    timing.byteReadMs = 150;
    CWinSerialPort port(timing);
    port.setPortName(peer->portName());
    QVERIFY(port.open());
    uint8_t target = 0xAB;
    QElapsedTimer clock;
    clock.start();

    QVERIFY(!port.readByte(&target));

    QVERIFY(clock.elapsed() >= 150);
    // A read that fails leaves the target untouched.
    QCOMPARE(int(target), 0xAB);
}

void SerialLinkTest::serialPort_refreshPortList_takesProviderListInOrder_data()
{
    QTest::addColumn<QStringList>("ports");
    QTest::newRow("two ports") << QStringList{QStringLiteral("ttyUSB1"), QStringLiteral("ttyS3")};
    QTest::newRow("no serial port") << QStringList();
}

void SerialLinkTest::serialPort_refreshPortList_takesProviderListInOrder()
{
    QFETCH(QStringList, ports);
    // The provider is static and is set for every port; each row replaces it with its own list.
    CWinSerialPort::setPortListProvider([ports] { return ports; });
    CWinSerialPort port;

    port.refreshPortList();

    // The list is taken as given, in order; an empty provider gives an empty list.
    QCOMPARE(port.portList(), ports);
    QStringList logged;
    for (const QString& line : debug->lines()) {
        // Each port is logged on its own line after this prefix, so the logged names must equal
        // the provider's list.
        if (line.startsWith(QStringLiteral("Search Com Name:")))
            logged << line.mid(int(qstrlen("Search Com Name:"))).trimmed();
    }
    QCOMPARE(logged, ports);
}

// Runs the tests under a QCoreApplication without a GUI, with an event loop for QTRY and qWait.
QTEST_GUILESS_MAIN(SerialLinkTest)
#include "tst_serial_link.moc"
