#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "IProtocol.h"
#include "LinkTestKit.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "WindowOperations.h"
#include "application.h"
#include "formprog.h"
#include "formtoolbutton.h"
#include "linkprocedure.h"
#include "mainwindow.h"
#include "missingpicturewarnings.h"
#include "topmolt.h"
#include "widgetdevice.h"
#include "winSerialPort.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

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
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void lineLostMidTransfer_endsItToldAndTheWindowConnectsAgain_data();
    void lineLostMidTransfer_endsItToldAndTheWindowConnectsAgain();

private:
    CWidgetDevice& container() { return *window->pageContainer(); }
    void loseTheLineAfter(int frames, LineLoss loss);

    std::unique_ptr<PtyPeer> peer; // a fresh unit for every test
    std::unique_ptr<CMainWindow> window;
    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
    QTemporaryDir folder;
    QTimer unplug;
};

void TestTransferPaths::initTestCase()
{
    pictureWarnings.emplace();
    CWinSerialPort::setPortListProvider([this] { return peer ? QStringList{peer->portName()} : QStringList(); });
    QVERIFY(folder.isValid());
}

void TestTransferPaths::cleanupTestCase()
{
    listNoSerialPorts();
    pictureWarnings.reset();
}

void TestTransferPaths::init()
{
    peer = std::make_unique<PtyPeer>();
    unlinkThePairs(peer->processor());
    scriptedPrompt().reset();
    window = startMainWindow();
    container().formtoolbutton->setConnectTiming(generousConnectTiming(1000));
    container().formprog->setTransferTiming(generousTransfers());
    clickOnlineButton(container());
    QCOMPARE(int(topmolt->getDevice()->getConnected()), 1);
    QVERIFY(waitUntilPeerQuiet(peer->processor()));
    peer->processor().clearFrames();
}

void TestTransferPaths::cleanup()
{
    unplug.stop();
    unplug.disconnect();
    peer->processor().setFault(PeerFault::None);
    window.reset();
    disconnectLink();
    peer.reset();
}

// The processor answers this many more frames, then nothing. Unplugged, its port goes as
// well, as soon as the first unanswered frame has reached it.
void TestTransferPaths::loseTheLineAfter(int frames, LineLoss loss)
{
    peer->processor().setFaultAfter(frames, PeerFault::Silent);
    if (loss == LineLoss::FallsSilent)
        return;
    const int framesBeforeLoss = peer->processor().frameCount() + frames;
    connect(&unplug, &QTimer::timeout, this, [this, framesBeforeLoss] {
        if (peer->processor().frameCount() > framesBeforeLoss) {
            unplug.stop();
            peer->replug();
        }
    });
    unplug.start(1);
}

void TestTransferPaths::lineLostMidTransfer_endsItToldAndTheWindowConnectsAgain_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<LineLoss>("loss");
    QTest::addColumn<QStringList>("told"); // title and text of the one box; empty: none

    const QStringList importFail{"Tips", "Import Fail, Please retry."};
    const QStringList exportFail{"Tips", "Export Fail, please retry."};
    // A recall, and a link's read back, report nothing when the read fails: the program
    // they would have loaded is simply not taken over.
    const struct
    {
        const char* name;
        Operation operation;
        QStringList told;
    } operations[] = {
        {"import", Operation::Import, importFail},
        {"export", Operation::Export, exportFail},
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

    const QString exportFile = folder.filePath(QStringLiteral("kept.sgd"));
    const QString importFile = folder.filePath(QStringLiteral("in.sgd"));
    QVERIFY(writeFile(exportFile, "old contents"));
    QVERIFY(writeFile(importFile, importableProgram()));
    if (operation != Operation::Link)
        openProgramPage(container());
    scriptedPrompt().reset();
    scriptedPrompt().fileName = operation == Operation::Import ? importFile : exportFile;
    container().formprog->setTransferTiming(shortWaits());
    // A recall sends its own command before the read, a link its flag.
    const int framesBefore = operation == Operation::Recall || operation == Operation::Link ? 1 : 0;
    loseTheLineAfter(framesBefore + kFramesBeforeLoss, loss);

    startOperation(container(), operation);
    if (operation == Operation::Link) {
        // The heartbeat runs the procedure after the click.
        QTRY_VERIFY_WITH_TIMEOUT(peer->processor().frameCount() > framesBefore + kFramesBeforeLoss, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!LinkProcedure::running(), 60000);
    }

    const int transfers = int(commandsOf(peer->processor()).count(transferCommandOf(operation)));
    QVERIFY2(transfers > kFramesBeforeLoss, qPrintable(QString::number(transfers)));
    QStringList shown;
    for (const ScriptedPrompt::Shown& prompt : scriptedPrompt().shown) {
        if (!prompt.text.isEmpty())
            shown << prompt.title << prompt.text;
    }
    QCOMPARE(shown, told);
    QCOMPARE(topmolt->getDevice()->Get_delaytime(), 0);
    QCOMPARE(contentsOf(exportFile), QByteArray("old contents"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("in.sgd"), QStringLiteral("kept.sgd")}));

    // The processor answers again (plugged in again): the online button brings the window
    // online, after taking it offline first where it still showed online.
    peer->processor().setFault(PeerFault::None);
    QVERIFY(waitUntilPeerQuiet(peer->processor()));
    if (topmolt->getDevice()->getConnected() != 0) {
        clickOnlineButton(container());
        QTRY_COMPARE_WITH_TIMEOUT(int(topmolt->getDevice()->getConnected()), 0, 15000);
        QVERIFY(waitUntilPeerQuiet(peer->processor()));
    }
    peer->processor().clearFrames();
    scriptedPrompt().reset();

    clickOnlineButton(container());

    const QList<int> connect = successfulConnectCommands();
    QCOMPARE(commandsOf(peer->processor()).mid(0, connect.size()), connect);
    QCOMPARE(int(topmolt->getDevice()->getConnected()), 1);
    QVERIFY(scriptedPrompt().shown.isEmpty());
}

int runTransferPathsTests(int argc, char** argv)
{
    TestTransferPaths test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_transferpaths.moc"
