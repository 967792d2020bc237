#include "ConnectedWindow.h"
#include "FakeProcessor.h"
#include "LinkTestKit.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "mainwindow.h"

#include <QApplication>
#include <QtTest>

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
    void initTestCase() { fixture.initTestCase(); }
    void cleanupTestCase() { fixture.cleanupTestCase(); }
    void init() { fixture.init(); }
    void cleanup() { fixture.cleanup(); }

    void closeDuringAnOperation_runsTheCloseSequenceOnceAndEndsTheEventLoop_data();
    void closeDuringAnOperation_runsTheCloseSequenceOnceAndEndsTheEventLoop();

private:
    ConnectedWindow fixture;
};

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
    FakeProcessor& processor = fixture.peer().processor();
    fixture.prepare(operation);
    // At 9600 baud a block takes some 80 ms each way: what is left at the close would take
    // seconds, so an operation that ran on shows at the peer.
    fixture.peer().setLineRate(9600);

    int transfersAtClose = -1;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        const int transfers = int(commandsOf(processor).count(transferCommand));
        if (transfers < kFramesBeforeClose)
            return;
        closer.stop();
        transfersAtClose = transfers;
        fixture.window().close();
    });
    closer.start(1);
    // Only a hang reaches this: the loop would end with 1 and the test fail.
    QTimer failSafe;
    failSafe.setSingleShot(true);
    connect(&failSafe, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    failSafe.start(120000);
    DebugCapture debug;
    QTimer::singleShot(0, this, [this, operation] { fixture.start(operation); });

    const int result = QApplication::exec();

    QCOMPARE(result, 0);
    QVERIFY(transfersAtClose > 0);
    QVERIFY(!fixture.window().isVisible());
    QCOMPARE(debug.count(QStringLiteral("rs: a")), 1);
    QVERIFY(!QApplication::activeModalWidget());
    // The second disconnect follows the first one's reply wait, which a loaded machine can
    // stretch past any quiet time: wait for it, then for the line to stay quiet.
    QTRY_VERIFY_WITH_TIMEOUT(commandsOf(processor).count(kDisconnect) >= 2, 15000);
    QVERIFY(waitUntilPeerQuiet(processor));
    const QList<int> commands = commandsOf(processor);
    // The frame under way at the close may still have gone out whole; no later one did, and
    // the close's two disconnects are the last frames.
    QVERIFY2(commands.count(transferCommand) <= transfersAtClose + 1,
             qPrintable(QString::number(commands.count(transferCommand))));
    const int firstDisconnect = int(commands.indexOf(kDisconnect));
    QVERIFY(firstDisconnect > 0);
    QCOMPARE(commands.mid(firstDisconnect), QList<int>({kDisconnect, kDisconnect}));
    // Only the file dialog the user answered before the close was shown: nobody is told
    // anything once the window has gone.
    QStringList told;
    for (const ScriptedPrompt::Shown& shown : scriptedPrompt().shown) {
        if (!shown.title.isEmpty() || !shown.text.isEmpty())
            told << shown.title + QStringLiteral(": ") + shown.text;
    }
    QCOMPARE(told, QStringList());
    const bool asksForAFile = operation == Operation::Import || operation == Operation::Export;
    QCOMPARE(scriptedPrompt().shown.size(), asksForAFile ? 1 : 0);
    fixture.checkTheOldFileIsWhole();
}

int runClosePathsTests(int argc, char** argv)
{
    TestClosePaths test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_closepaths.moc"
