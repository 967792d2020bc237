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
#include "mainwindow.h"
#include "missingpicturewarnings.h"
#include "topmolt.h"
#include "widgetdevice.h"
#include "winSerialPort.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

constexpr int kDisconnect = 0x03;
// Transfer frames the processor has taken when the window is closed: the transfer is well
// under way, and at a slow line most of it is still to come.
constexpr int kFramesBeforeClose = 5;

} // namespace

// The window's own close (as the title bar's close button asks for it) while a long operation
// of the connected window runs: the close sequence runs once, the operation ends without a
// word to a user who has gone, nothing is left half written, and the event loop ends.
class TestClosePaths : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void closeDuringAnOperation_runsTheCloseSequenceOnceAndEndsTheEventLoop_data();
    void closeDuringAnOperation_runsTheCloseSequenceOnceAndEndsTheEventLoop();

private:
    CWidgetDevice& container() { return *window->pageContainer(); }

    std::unique_ptr<PtyPeer> peer; // a fresh unit for every test
    std::unique_ptr<CMainWindow> window;
    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
    QTemporaryDir folder;
};

void TestClosePaths::initTestCase()
{
    pictureWarnings.emplace();
    CWinSerialPort::setPortListProvider([this] { return peer ? QStringList{peer->portName()} : QStringList(); });
    QVERIFY(folder.isValid());
}

void TestClosePaths::cleanupTestCase()
{
    listNoSerialPorts();
    pictureWarnings.reset();
}

void TestClosePaths::init()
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

void TestClosePaths::cleanup()
{
    window.reset();
    disconnectLink();
    peer.reset();
}

void TestClosePaths::closeDuringAnOperation_runsTheCloseSequenceOnceAndEndsTheEventLoop_data()
{
    QTest::addColumn<Operation>("operation");

    QTest::newRow("import") << Operation::Import;
    QTest::newRow("export") << Operation::Export;
    QTest::newRow("recall") << Operation::Recall;
    QTest::newRow("link") << Operation::Link;
}

void TestClosePaths::closeDuringAnOperation_runsTheCloseSequenceOnceAndEndsTheEventLoop()
{
    QFETCH(Operation, operation);
    const int transferCommand = transferCommandOf(operation);

    const QString exportFile = folder.filePath(QStringLiteral("kept.sgd"));
    const QString importFile = folder.filePath(QStringLiteral("in.sgd"));
    QVERIFY(writeFile(exportFile, "old contents"));
    QVERIFY(writeFile(importFile, importableProgram()));
    scriptedPrompt().fileName = operation == Operation::Import ? importFile : exportFile;
    if (operation != Operation::Link)
        openProgramPage(container());
    // At 9600 baud a block takes some 80 ms each way: what is left at the close would take
    // seconds, so an operation that ran on shows at the peer->
    peer->setLineRate(9600);

    int transfersAtClose = -1;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        const int transfers = int(commandsOf(peer->processor()).count(transferCommand));
        if (transfers < kFramesBeforeClose)
            return;
        closer.stop();
        transfersAtClose = transfers;
        window->close();
    });
    closer.start(1);
    // Only a hang reaches this: the loop would end with 1 and the test fail.
    QTimer failSafe;
    failSafe.setSingleShot(true);
    connect(&failSafe, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    failSafe.start(120000);
    DebugCapture debug;
    QTimer::singleShot(0, this, [this, operation] { startOperation(container(), operation); });

    const int result = QApplication::exec();

    QCOMPARE(result, 0);
    QVERIFY(transfersAtClose > 0);
    QVERIFY(!window->isVisible());
    QCOMPARE(debug.count(QStringLiteral("rs: a")), 1);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(waitUntilPeerQuiet(peer->processor()));
    const QList<int> commands = commandsOf(peer->processor());
    // The frame under way at the close may still have gone out whole; no later one did, and
    // the close's two disconnects are the last frames.
    QVERIFY2(commands.count(transferCommand) <= transfersAtClose + 1,
             qPrintable(QString::number(commands.count(transferCommand))));
    const int firstDisconnect = int(commands.indexOf(kDisconnect));
    QVERIFY(firstDisconnect > 0);
    QCOMPARE(commands.mid(firstDisconnect), QList<int>({kDisconnect, kDisconnect}));
    // Nobody is asked or told anything once the window has gone.
    for (const ScriptedPrompt::Shown& shown : scriptedPrompt().shown)
        QVERIFY2(shown.title.isEmpty() && shown.text.isEmpty(), qPrintable(shown.title + ": " + shown.text));
    QCOMPARE(scriptedPrompt().shown.size(), operation == Operation::Import || operation == Operation::Export ? 1 : 0);
    // The export's file is the old one, whole, and no part of the new one lies beside it.
    QCOMPARE(contentsOf(exportFile), QByteArray("old contents"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("in.sgd"), QStringLiteral("kept.sgd")}));
}

int runClosePathsTests(int argc, char** argv)
{
    TestClosePaths test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_closepaths.moc"
