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
#include "tablecodes.h"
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

// Ends the run without figures.
int failed(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    testformprogmangent = nullptr;
    disconnectLink();
    setUserPrompt(nullptr);
    return 1;
}

// The image of a control table as the fake processor holds it.
template<typename Table>
QByteArray bytesOf(const Table& table)
{
    static_assert(sizeof(Table) == FakeProcessor::kTableSize, "a table is its 70 bytes");
    return QByteArray(reinterpret_cast<const char*>(&table), FakeProcessor::kTableSize);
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
        // A fresh unit's control tables: an import sends only tables that pass the duplicate check.
        peer.processor().setControlTable(FakeProcessor::Table::Infrared, bytesOf(tablecodes::defaultInfrared()));
        peer.processor().setControlTable(FakeProcessor::Table::Rs232, bytesOf(tablecodes::defaultRs232()));
        if (!connectLinkTo(peer.portName())) {
            std::fprintf(stderr, "the fake processor did not answer the connect\n");
            return 1;
        }
        RefreshLog log;
        // The tables in the image, as the settings read them from a linked unit.
        topmolt->getDevice()->Send_CMD_IRDA_PARA_READ();
        topmolt->getDevice()->Send_CMD_EXT_COMM_PARA_READ();
        if (!QTest::qWaitFor([&] { return !log.eventsOf(refresh::CMD_EXT_COMM_PARA_READ).isEmpty(); }, 5000))
            return failed("the fake processor did not answer the table reads");
        FormProg page;
        testformprogmangent = &page;
        QTemporaryDir folder;
        scriptedPrompt().fileName = folder.filePath(QStringLiteral("unit.adf"));

        QElapsedTimer clock;
        clock.start();
        const bool exported = page.save_all_data();
        const double exportMs = clock.nsecsElapsed() / 1e6;
        // Per program: the name (request of 1 byte, reply of 17), then 42 block reads
        // (request of 2 bytes, reply of 66).
        const double exportBytes =
            kPrograms * ((kFrameBytes + 1) + (kFrameBytes + 17) + kBlocks * ((kFrameBytes + 2) + (kFrameBytes + 66)));

        clock.restart();
        const bool imported = page.open_all_data();
        const double importMs = clock.nsecsElapsed() / 1e6;
        // A refused file or a failed transfer leaves nothing worth timing.
        if (!exported || !imported)
            return failed(exported ? "the import failed" : "the export failed");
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
