#include "ConnectedWindow.h"
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "PtyPeer.h"
#include "ToolbarTestKit.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QtTest>

namespace {

constexpr int kRecall = 0xF3;
constexpr int kProgramRead = 0xF1;
constexpr int kBluetoothNameRead = 0x16;
constexpr int kConfigWrite = 0xD1;
constexpr int kAuxOutputModeItem = 33;

// Sending ticks come every tick on some pages and every third on others: six ticks give each
// page two of them.
constexpr int kTicksAfterTheLoad = 6;

enum class Load {
    Refresh, // the program read's refresh, as the connect and every read back raise it
    Recall,  // the program manager's recall of the selected program
};

} // namespace

Q_DECLARE_METATYPE(Load)

// A program load reloads every page of the connected window from the program the processor
// holds: the pages show it and send none of it back, not at the load and not on the ticks
// after it; only the aux-output mode goes out again.
class TestProgramLoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { fixture.initTestCase(); }
    void cleanupTestCase() { fixture.cleanupTestCase(); }
    void init() { fixture.init(); }
    void cleanup() { fixture.cleanup(); }

    void programLoad_noPageSendsAnything_data();
    void programLoad_noPageSendsAnything();

private:
    ConnectedWindow fixture;
};

void TestProgramLoad::programLoad_noPageSendsAnything_data()
{
    QTest::addColumn<Load>("load");
    QTest::addColumn<QList<int>>("loadCommands"); // what the load itself sends

    QList<int> recall = {kRecall};
    for (int block = 0; block < kProgBlockCount; ++block)
        recall.append(kProgramRead);
    QTest::newRow("program read's refresh") << Load::Refresh << QList<int>();
    QTest::newRow("recall") << Load::Recall << recall;
}

void TestProgramLoad::programLoad_noPageSendsAnything()
{
    QFETCH(Load, load);
    QFETCH(QList<int>, loadCommands);
    FakeProcessor& processor = fixture.peer().processor();
    IDEVICE* device = topmolt->getDevice();
    if (load == Load::Recall)
        fixture.prepare(Operation::Recall);
    processor.clearFrames();

    if (load == Load::Refresh)
        device->notifyRefresh(refresh::CMD_DISP_DATA, 0, 100);
    else
        fixture.start(Operation::Recall);
    for (int tick = 0; tick < kTicksAfterTheLoad; ++tick)
        device->notifyTimeOut();

    QVERIFY(waitBehindMarker(processor));
    // Two sends follow every load by design: the device setup asks for the Bluetooth name (a
    // read, it sends no value), and the channel tool sends its aux-output mode (configuration
    // item 33) on the next tick. Anything else a page sent is a value sent back.
    QList<int> sent;
    for (const ReceivedFrame& frame : processor.receivedFrames()) {
        if (frame.cmd == kBluetoothNameRead)
            continue;
        sent << frame.cmd;
        if (frame.cmd == kConfigWrite)
            QCOMPARE(int(uchar(frame.payload.at(0))), kAuxOutputModeItem);
    }
    QCOMPARE(sent, loadCommands + QList<int>{kConfigWrite});
}

int runProgramLoadTests(int argc, char** argv)
{
    TestProgramLoad test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programload.moc"
