#include "ToolbarTestKit.h"

#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "IProtocol.h"
#include "RefreshRecorder.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QElapsedTimer>
#include <QTest>

bool connectLinkTo(const QString& portName)
{
    // What an earlier test left waiting goes first: the new peer sees only this test's frames.
    topmolt->getProtocol()->dropAllWaitingRequests();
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
    IDEVICE* device = topmolt->getDevice();
    if (device->getConnected() == 1) {
        device->Send_CMD_DISCONNECT();
        if (!QTest::qWaitFor([device] { return device->getConnected() == 0; }, 3000))
            qWarning("the disconnect reply did not come");
    }
    topmolt->getProtocol()->closeSerialPort();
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
