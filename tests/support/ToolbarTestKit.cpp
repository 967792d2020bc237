#include "ToolbarTestKit.h"

#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "IProtocol.h"
#include "LinkTestKit.h"
#include "RefreshRecorder.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>

namespace {

// A request still waiting in the link belongs to a test that ended before its work was done:
// it fails that test, and goes, so that the next test's peer sees only the next test's frames.
void failOnLeftoverRequests(const char* when)
{
    const int left = topmolt->getProtocol()->dropAllWaitingRequests();
    if (left > 0) {
        const QByteArray what = QByteArray::number(left) + " request(s) still waiting in the link " + when;
        QTest::qFail(what.constData(), __FILE__, __LINE__);
    }
}

} // namespace

bool connectLinkTo(const QString& portName)
{
    failOnLeftoverRequests("when the test connected");
    topmolt->getProtocol()->setConnectModel(connectmodel::kSerial);
    topmolt->getProtocol()->setSerialPortName(portName);
    topmolt->getProtocol()->startRunProtocol();
    // Done once the connect's refresh has gone out: a page built afterwards misses it, as a
    // page built after a connect does in the program.
    RefreshLog connectRefresh;
    topmolt->getDevice()->Send_CMD_CONNECT();
    return QTest::qWaitFor([&connectRefresh] { return connectRefresh.count(refresh::CMD_CONNECT) > 0; }, 15000)
        && topmolt->getDevice()->getConnected() == 1;
}

void disconnectLink()
{
    // What the test queued goes out while it still runs; a link that cannot send it to a peer
    // still there is stuck.
    if (topmolt->getDevice()->getConnected() == 1 && !FakeProcessor::alive().isEmpty())
        waitBehindMarker();
    failOnLeftoverRequests("when the test disconnected");
    IDEVICE* device = topmolt->getDevice();
    if (device->getConnected() == 1) {
        device->Send_CMD_DISCONNECT();
        if (!QTest::qWaitFor([device] { return device->getConnected() == 0; }, 3000))
            QTest::qFail("the disconnect reply did not come", __FILE__, __LINE__);
    }
    topmolt->getProtocol()->closeSerialPort();
}

namespace {

// The marker is a configuration write (command 0xD1) of item 0x7F with value 0. It is known by
// what the processor read from the wire, not by bytes the application's framing would build.
constexpr uint8_t kMarkerCommand = 0xD1;
constexpr uint8_t kMarkerItem = 0x7F;
const QByteArray kMarkerPayload = QByteArray::fromRawData("\x7F\x00", 2);

bool isMarker(const ReceivedFrame& frame)
{
    return frame.cmd == kMarkerCommand && frame.payload == kMarkerPayload;
}

// The marker's bytes as one of the processors received it; empty while none holds it.
QByteArray markerHeldBy(const QList<FakeProcessor*>& processors)
{
    for (const FakeProcessor* processor : processors) {
        const QList<ReceivedFrame> frames = processor->receivedFrames();
        const auto marker = std::find_if(frames.begin(), frames.end(), isMarker);
        if (marker != frames.end())
            return marker->bytes;
    }
    return {};
}

// Sends the marker and waits until one of the processors holds it; takes it out of every
// record. A marker that does not come fails the running test.
bool markerArrivedAt(const QList<FakeProcessor*>& processors)
{
    QByteArray marker;
    const bool arrived = topmolt->getDevice()->Send_CMD_SET_CFG_PARA(kMarkerItem, 0)
        && QTest::qWaitFor([&processors, &marker] {
               marker = markerHeldBy(processors);
               return !marker.isEmpty();
           }, 15000);
    if (!arrived) {
        QTest::qFail("the marker frame never reached the processor: the link is down or stuck, so its "
                     "record proves nothing",
                     __FILE__, __LINE__);
        return false;
    }
    for (FakeProcessor* processor : processors)
        processor->forgetFrames(marker);
    return true;
}

} // namespace

bool waitBehindMarker(FakeProcessor& processor, int count)
{
    // A count that never comes is no failure here: the exact check after the marker shows it.
    if (!QTest::qWaitFor([&processor, count] { return processor.frameCount() >= count; }, 15000))
        qWarning("%d frame(s) awaited, %d came", count, processor.frameCount());
    return markerArrivedAt({&processor});
}

bool waitBehindMarker()
{
    return markerArrivedAt(FakeProcessor::alive());
}

QList<ReceivedFrame> receivedBeforeMarker(FakeProcessor& processor, int count)
{
    if (!waitBehindMarker(processor, count))
        return {};
    return processor.receivedFrames();
}

QList<QByteArray> framesBeforeMarker(FakeProcessor& processor, int count)
{
    QList<QByteArray> frames;
    for (const ReceivedFrame& frame : receivedBeforeMarker(processor, count))
        frames.append(frame.bytes);
    return frames;
}

int quietPastTheReplyWaitMs()
{
    return fastLinkTiming().byteReadMs + 100;
}

bool waitUntilPeerQuiet(const FakeProcessor& processor, int quietMs, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    int seen = processor.frameCount();
    QElapsedTimer quiet;
    quiet.start();
    while (clock.elapsed() < timeoutMs) {
        QTest::qWait(20);
        const int now = processor.frameCount();
        if (now != seen) {
            seen = now;
            quiet.restart();
        } else if (quiet.elapsed() >= quietMs) {
            return true;
        }
    }
    return false;
}

ProgramTransferTiming generousTransfers()
{
    ProgramTransferTiming timing;
    timing.readPolls = 600;
    timing.writeGapMs = 1;
    return timing;
}

QList<int> commandsOf(const FakeProcessor& processor)
{
    QList<int> commands;
    for (const ReceivedFrame& frame : processor.receivedFrames())
        commands.append(frame.cmd);
    return commands;
}

ConnectTiming generousConnectTiming(int disconnectMs)
{
    ConnectTiming timing;
    timing.rxFlagClearMs = 1;
    timing.searchStartMs = 1;
    timing.searchSettleMs = 1;
    timing.searchCaptionMs = 1;
    timing.finderPollMs = 10;
    timing.searchEndMs = 1;
    timing.connectStartMs = 1;
    timing.portStartMs = 1;
    timing.connectReplyMs = 750;
    timing.tablesStartMs = 1;
    timing.rs232TableMs = 1500;
    timing.infraredTableMs = 1500;
    timing.programSettleMs = 1;
    timing.disconnectMs = disconnectMs;
    timing.finishMs = 1;
    return timing;
}
