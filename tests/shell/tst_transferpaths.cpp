#include "ConnectedWindow.h"
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "formprog.h"
#include "linkprocedure.h"
#include "topmolt.h"
#include "widgetdevice.h"

#include <QtTest>

namespace {

// Frames of the operation the processor answers before the line is lost: the transfer is
// well under way.
constexpr int kFramesBeforeLoss = 10;

enum class LineLoss { FallsSilent, Unplugged };

QList<int> successfulConnectCommands()
{
    QList<int> commands = {0x01, 0x02, 0xD7, 0xD5};
    for (int block = 0; block < kProgBlockCount; ++block)
        commands.append(0xF1);
    return commands;
}

// A lost line is known only once the page has waited its wait out: a few seconds, not a minute.
ProgramTransferTiming shortWaits()
{
    ProgramTransferTiming timing;
    timing.readPolls = 30;
    timing.ackPolls = 150;
    timing.writeGapMs = 1;
    return timing;
}

} // namespace

Q_DECLARE_METATYPE(LineLoss)

// The serial line lost in the middle of a program transfer of the connected window: the
// transfer ends, the user is told as a failed transfer tells, no file is left half written,
// and once the processor answers again the online button brings the window online again.
class TestTransferPaths : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { fixture.initTestCase(); }
    void cleanupTestCase() { fixture.cleanupTestCase(); }
    void init() { fixture.init(); }
    void cleanup();

    void lineLostMidTransfer_endsItToldAndTheWindowConnectsAgain_data();
    void lineLostMidTransfer_endsItToldAndTheWindowConnectsAgain();

private:
    void loseTheLineAfter(int frames, LineLoss loss);

    ConnectedWindow fixture;
    QTimer unplug;
};

void TestTransferPaths::cleanup()
{
    unplug.stop();
    unplug.disconnect();
    fixture.peer().processor().setFault(PeerFault::None);
    fixture.cleanup();
}

// The processor answers this many more frames, then nothing. Unplugged, its port goes as
// well, as soon as the first unanswered frame has reached it.
void TestTransferPaths::loseTheLineAfter(int frames, LineLoss loss)
{
    FakeProcessor& processor = fixture.peer().processor();
    processor.setFaultAfter(frames, PeerFault::Silent);
    if (loss == LineLoss::FallsSilent)
        return;
    const int framesBeforeLoss = processor.frameCount() + frames;
    connect(&unplug, &QTimer::timeout, this, [this, &processor, framesBeforeLoss] {
        if (processor.frameCount() > framesBeforeLoss) {
            unplug.stop();
            fixture.peer().replug();
        }
    });
    unplug.start(1);
}

void TestTransferPaths::lineLostMidTransfer_endsItToldAndTheWindowConnectsAgain_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<LineLoss>("loss");
    QTest::addColumn<QStringList>("told"); // title and text of the one box; empty: none

    // A recall, and a link's read back, report nothing when the read fails: the program
    // they would have loaded is simply not taken over.
    const struct
    {
        const char* name;
        Operation operation;
        QStringList told;
    } operations[] = {
        {"import", Operation::Import, {"Tips", "Import Fail, Please retry."}},
        {"export", Operation::Export, {"Tips", "Export Fail, please retry."}},
        {"recall", Operation::Recall, {}},
        {"link", Operation::Link, {}},
    };
    for (const auto& row : operations) {
        QTest::addRow("%s, line falls silent", row.name) << row.operation << LineLoss::FallsSilent << row.told;
        QTest::addRow("%s, unplugged", row.name) << row.operation << LineLoss::Unplugged << row.told;
    }
}

void TestTransferPaths::lineLostMidTransfer_endsItToldAndTheWindowConnectsAgain()
{
    QFETCH(Operation, operation);
    QFETCH(LineLoss, loss);
    QFETCH(QStringList, told);
    FakeProcessor& processor = fixture.peer().processor();
    fixture.prepare(operation);
    fixture.container().formprog->setTransferTiming(shortWaits());
    // A recall sends its own command before the read, a link its flag.
    const int framesBefore = operation == Operation::Recall || operation == Operation::Link ? 1 : 0;
    loseTheLineAfter(framesBefore + kFramesBeforeLoss, loss);

    fixture.start(operation);
    if (operation == Operation::Link) {
        // The heartbeat runs the procedure after the click.
        QTRY_VERIFY_WITH_TIMEOUT(processor.frameCount() > framesBefore + kFramesBeforeLoss, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!LinkProcedure::running(), 60000);
    }

    const int transfers = int(commandsOf(processor).count(transferCommandOf(operation)));
    QVERIFY2(transfers > kFramesBeforeLoss, qPrintable(QString::number(transfers)));
    QStringList shown;
    for (const ScriptedPrompt::Shown& prompt : scriptedPrompt().shown) {
        if (!prompt.text.isEmpty())
            shown << prompt.title << prompt.text;
    }
    QCOMPARE(shown, told);
    QCOMPARE(topmolt->getDevice()->Get_delaytime(), 0);
    fixture.checkTheOldFileIsWhole();

    // The processor answers again (plugged in again): the online button brings the window
    // online, after taking it offline first where it still showed online.
    processor.setFault(PeerFault::None);
    QVERIFY(waitUntilPeerQuiet(processor));
    if (topmolt->getDevice()->getConnected() != 0) {
        fixture.clickOnlineButton();
        QTRY_COMPARE_WITH_TIMEOUT(int(topmolt->getDevice()->getConnected()), 0, 15000);
        QVERIFY(waitUntilPeerQuiet(processor));
    }
    processor.clearFrames();
    scriptedPrompt().reset();

    fixture.clickOnlineButton();

    const QList<int> connect = successfulConnectCommands();
    QCOMPARE(commandsOf(processor).mid(0, connect.size()), connect);
    QCOMPARE(int(topmolt->getDevice()->getConnected()), 1);
    QVERIFY(scriptedPrompt().shown.isEmpty());
}

int runTransferPathsTests(int argc, char** argv)
{
    TestTransferPaths test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_transferpaths.moc"
