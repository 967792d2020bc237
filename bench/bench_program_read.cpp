// Reads the 42 blocks of one program image (command 0xF1, 66-byte replies) from the fake
// processor over a pseudo-terminal paced at 38400 baud, with the link's real timings, and
// compares the wall time with what the bytes alone need on the line.
#include "LinkTestKit.h"
#include "Protocol.h"
#include "PtyPeer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>

#include <cstdio>

namespace {
constexpr int kBaud = 38400;
constexpr int kBitsPerByte = 10;
constexpr int kBlocks = 42;
constexpr int kReplyData = 66;
constexpr int kProgram = 0;
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));

    PtyPeer peer;
    peer.setLineRate(kBaud);
    RequestCollector collector;
    CProtocol link;
    link.registerProtocolEvent(&collector);
    link.setSerialPortName(peer.portName());
    link.startRunProtocol();
    while (!link.isSerialPortOpen())
        QThread::msleep(1);

    QElapsedTimer clock;
    clock.start();
    for (int block = 0; block < kBlocks; ++block)
        link.sendRequest(makeRequest(0xF1, QByteArray(1, char(kProgram)) + char(block), kReplyData, 1000, 2));
    const bool done = collector.waitFor(kBlocks, 120000);
    const double wallMs = clock.nsecsElapsed() / 1e6;

    int failed = done ? 0 : kBlocks - collector.finished().size();
    for (const _struct_request& r : collector.finished())
        failed += r.failed;
    const int requestBytes = 2 + 11;
    const int replyBytes = kReplyData + 11;
    const double lineBytes = double(kBlocks) * (requestBytes + replyBytes);
    const double floorMs = lineBytes * kBitsPerByte * 1000.0 / kBaud;

    std::printf("program_read_wall: %.1f ms\n", wallMs);
    std::printf("program_read_wire_floor: %.1f ms\n", floorMs);
    std::printf("program_read_ratio: %.2f x\n", wallMs / floorMs);
    std::printf("program_read_failed_blocks: %d blocks\n", failed);
    return 0;
}
