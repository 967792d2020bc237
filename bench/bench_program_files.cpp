// Exports the whole unit (".adf": both control tables and programs 1 to 15) from the fake
// processor over a pseudo-terminal paced at 38400 baud, with the link's and the program
// manager's real timings, then imports that file again; compares each wall time with what
// the bytes alone need on the line and counts the requests the link reported as failed.
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "LinkTestKit.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "formprog.h"
#include "pagepointers.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

constexpr int kBaud = 38400;
constexpr int kBitsPerByte = 10;
constexpr int kPrograms = 15;
constexpr int kBlocks = 42;
constexpr int kFrameBytes = 11; // header, command, length, checksum, trailer

double lineMs(double bytes)
{
    return bytes * kBitsPerByte * 1000.0 / kBaud;
}

void report(const char* name, double wallMs, double wireBytes)
{
    const double floorMs = lineMs(wireBytes);
    std::printf("%s_wall: %.1f ms\n", name, wallMs);
    std::printf("%s_wire_floor: %.1f ms\n", name, floorMs);
    std::printf("%s_ratio: %.2f x\n", name, wallMs / floorMs);
}

} // namespace

int main(int argc, char* argv[])
{
    listNoSerialPorts();
    topmolt = new CTOPMOLT();
    int failedRequests = 0;
    {
        QApplication app(argc, argv);
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        setUserPrompt(&scriptedPrompt());

        PtyPeer peer; // programs 1 to 15 are stored
        peer.setLineRate(kBaud);
        if (!connectLinkTo(peer.portName())) {
            std::fprintf(stderr, "the fake processor did not answer the connect\n");
            return 1;
        }
        FormProg page;
        testformprogmangent = &page;
        QTemporaryDir folder;
        scriptedPrompt().fileName = folder.filePath(QStringLiteral("unit.adf"));
        RefreshLog log;

        QElapsedTimer clock;
        clock.start();
        page.save_all_data();
        const double exportMs = clock.nsecsElapsed() / 1e6;
        // Per program: the name (request of 1 byte, reply of 17), then 42 block reads
        // (request of 2 bytes, reply of 66).
        const double exportBytes =
            kPrograms * ((kFrameBytes + 1) + (kFrameBytes + 17) + kBlocks * ((kFrameBytes + 2) + (kFrameBytes + 66)));

        clock.restart();
        page.open_all_data();
        const double importMs = clock.nsecsElapsed() / 1e6;
        // Per program: 42 block writes (request of 66 bytes, empty reply) and two name reads;
        // then the two control tables (request of 70 bytes, empty reply).
        const double importBytes = kPrograms * (kBlocks * ((kFrameBytes + 66) + kFrameBytes)
                                                + 2 * ((kFrameBytes + 1) + (kFrameBytes + 17)))
                                   + 2 * ((kFrameBytes + 70) + kFrameBytes);

        report("adf_export", exportMs, exportBytes);
        report("adf_import", importMs, importBytes);
        failedRequests = log.eventsOf(refresh::CMD_COM_READ_FAIL).size() + log.eventsOf(refresh::CMD_COM_SEND_FAIL).size();
        std::printf("adf_failed: %d frames\n", failedRequests);

        disconnectLink();
        testformprogmangent = nullptr;
        setUserPrompt(nullptr);
    }
    delete topmolt;
    topmolt = nullptr;
    return 0;
}
