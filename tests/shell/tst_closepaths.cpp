#include "FakeProcessor.h"
#include "FreshProgram.h"
#include "IDEVICE.h"
#include "IProtocol.h"
#include "LinkTestKit.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "application.h"
#include "formchtool.h"
#include "formprog.h"
#include "formtoolbutton.h"
#include "mainwindow.h"
#include "missingpicturewarnings.h"
#include "topmolt.h"
#include "widgetdevice.h"
#include "winSerialPort.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

constexpr int kProgramWrite = 0xF0;
constexpr int kProgramRead = 0xF1;
constexpr int kDisconnect = 0x03;
// Transfer frames the processor has taken when the window is closed: the transfer is well
// under way, and at a slow line most of it is still to come.
constexpr int kFramesBeforeClose = 5;

// What the user started on the connected window when the title bar's close came.
enum class Operation { Import, Export, Recall, Link };

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A program the import takes: a fresh unit's values, marked stored.
QByteArray storedProgram()
{
    QByteArray filler(FakeProcessor::kImageSize, '\0');
    for (int i = 0; i < filler.size(); ++i)
        filler[i] = char(i * 7);
    QByteArray image = freshProgram(filler);
    image[0] = 0x01;
    return image;
}

} // namespace

Q_DECLARE_METATYPE(Operation)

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
    void openProgramPage();
    void startOperation(Operation operation);

    PtyPeer peer;
    std::unique_ptr<CMainWindow> window;
    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
    QTemporaryDir folder;
};

void TestClosePaths::initTestCase()
{
    pictureWarnings.emplace();
    CWinSerialPort::setPortListProvider([this] { return QStringList{peer.portName()}; });
    QVERIFY(folder.isValid());
}

void TestClosePaths::cleanupTestCase()
{
    listNoSerialPorts();
    pictureWarnings.reset();
}

void TestClosePaths::init()
{
    peer.processor().setFault(PeerFault::None);
    peer.setLineRate(0);
    scriptedPrompt().reset();
    window = startMainWindow();
    container().formtoolbutton->setConnectTiming(generousConnectTiming(1000));
    container().formprog->setTransferTiming(generousTransfers());
    QTest::mouseClick(container().widget_online, Qt::LeftButton);
    QCOMPARE(int(topmolt->getDevice()->getConnected()), 1);
    QVERIFY(waitUntilPeerQuiet(peer.processor()));
    peer.processor().clearFrames();
}

void TestClosePaths::cleanup()
{
    window.reset();
    disconnectLink();
}

void TestClosePaths::openProgramPage()
{
    QMenu* menu = container().formtoolbutton->findChild<QPushButton*>(QStringLiteral("btnabout"))->menu();
    QVERIFY(menu);
    for (QAction* action : menu->actions()) {
        if (action->text() == QLatin1String("Mode") || action->text() == QStringLiteral("模式管理"))
            action->trigger();
    }
    QTRY_VERIFY(container().formprog->isVisible());
}

void TestClosePaths::startOperation(Operation operation)
{
    auto click = [](QWidget* widget) {
        QVERIFY(widget);
        QVERIFY(widget->isVisible());
        QTest::mouseClick(widget, Qt::LeftButton);
    };
    switch (operation) {
    case Operation::Import:
        click(container().formprog->findChild<QPushButton*>(QStringLiteral("btn_import")));
        break;
    case Operation::Export:
        click(container().formprog->findChild<QPushButton*>(QStringLiteral("btn_export")));
        break;
    case Operation::Recall:
        click(container().formprog->findChild<QPushButton*>(QStringLiteral("btn_loadMode")));
        break;
    case Operation::Link:
        // The heartbeat sends the new link flag and reads the linked program back.
        click(container().formchtool->findChild<QCheckBox*>(QStringLiteral("checkBox_main_R")));
        break;
    }
}

void TestClosePaths::closeDuringAnOperation_runsTheCloseSequenceOnceAndEndsTheEventLoop_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("transferCommand");

    QTest::newRow("import") << Operation::Import << kProgramWrite;
    QTest::newRow("export") << Operation::Export << kProgramRead;
    QTest::newRow("recall") << Operation::Recall << kProgramRead;
    QTest::newRow("link") << Operation::Link << kProgramRead;
}

void TestClosePaths::closeDuringAnOperation_runsTheCloseSequenceOnceAndEndsTheEventLoop()
{
    QFETCH(Operation, operation);
    QFETCH(int, transferCommand);

    const QString exportFile = folder.filePath(QStringLiteral("kept.sgd"));
    const QString importFile = folder.filePath(QStringLiteral("in.sgd"));
    QVERIFY(writeFile(exportFile, "old contents"));
    QVERIFY(writeFile(importFile, storedProgram()));
    scriptedPrompt().fileName = operation == Operation::Import ? importFile : exportFile;
    if (operation != Operation::Link)
        openProgramPage();
    // At 9600 baud a block takes some 80 ms each way: what is left at the close would take
    // seconds, so an operation that ran on shows at the peer.
    peer.setLineRate(9600);

    int transfersAtClose = -1;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        const int transfers = int(commandsOf(peer.processor()).count(transferCommand));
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
    QTimer::singleShot(0, this, [this, operation] { startOperation(operation); });

    const int result = QApplication::exec();

    QCOMPARE(result, 0);
    QVERIFY(transfersAtClose > 0);
    QVERIFY(!window->isVisible());
    QCOMPARE(debug.count(QStringLiteral("rs: a")), 1);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(waitUntilPeerQuiet(peer.processor()));
    const QList<int> commands = commandsOf(peer.processor());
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
