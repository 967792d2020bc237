/*
 * A fixture for tests of the whole main window while it is online. A test class calls its four
 * step methods from slots of the same names: initTestCase and cleanupTestCase once, and init and
 * cleanup around each test. init makes a new pseudo-terminal peer, starts the window and brings it
 * online with the online button. cleanup tears these down and empties the shared temporary folder.
 * Within a test, prepare writes the files and sets up the scripted prompt, start clicks the
 * control for the operation, and checkTheOldFileIsWhole checks that the folder and the export
 * target are unchanged.
 */
#include "ConnectedWindow.h"

#include "FakeProcessor.h"
#include "FreshProgram.h"
#include "IDEVICE.h"
#include "LinkTestKit.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "application.h"
#include "formchtool.h"
#include "formprog.h"
#include "formtoolbutton.h"
#include "mainwindow.h"
#include "programimage.h"
#include "topmolt.h"
#include "widgetdevice.h"
#include "winSerialPort.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

// These are the command bytes of the program block frames. Import writes a program, and every
// other operation reads one.
constexpr int kProgramWrite = 0xF0;
constexpr int kProgramRead = 0xF1;
// These are the export target's prior contents, which checkTheOldFileIsWhole expects to find
// intact.
const QString kOldContents = QStringLiteral("old contents");

// A missing or hidden control fails the test instead of taking a click. QVERIFY returns only from
// this helper.
void clickShown(QWidget* widget)
{
    QVERIFY(widget);
    QVERIFY(widget->isVisible());
    QTest::mouseClick(widget, Qt::LeftButton);
}

// A single program the import takes: a fresh unit's values, marked stored.
QByteArray importableProgram()
{
    // i * 7 wraps within a char, which gives a varied filler for freshProgram.
    QByteArray filler(FakeProcessor::kImageSize, '\0');
    for (int i = 0; i < filler.size(); ++i)
        filler[i] = char(i * 7);
    QByteArray image = freshProgram(filler);
    image[0] = 0x01;
    return image;
}

// The unit's current program with its channel pairs unlinked, so that the main pair's link
// box links it.
void unlinkThePairs(FakeProcessor& processor)
{
    // The four pair-link bytes of slot 0's image are zeroed.
    QByteArray current = processor.programImage(0);
    for (int link : {zt::mic1_mic2_link, zt::music_L_music_R_link, zt::main_L_mian_R_link, zt::sur_L_sur_R_link})
        current[link] = 0;
    processor.setProgramImage(0, current);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A short write fails the test; QVERIFY and QCOMPARE return only from this helper.
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

} // namespace

// Import gives 0xF0; Export, Recall and Link give 0xF1.
int transferCommandOf(Operation operation)
{
    return operation == Operation::Import ? kProgramWrite : kProgramRead;
}

ConnectedWindow::ConnectedWindow() = default;
ConnectedWindow::~ConnectedWindow() = default;

// This is valid only between init and cleanup, while mainWindow exists.
CWidgetDevice& ConnectedWindow::container()
{
    return *mainWindow->pageContainer();
}

void ConnectedWindow::initTestCase()
{
    // The port list lambda reads unit each time it is called. It offers the current peer's port,
    // or an empty list while no peer exists.
    pictureWarnings.emplace();
    CWinSerialPort::setPortListProvider([this] { return unit ? QStringList{unit->portName()} : QStringList(); });
    QVERIFY(folder.isValid());
}

void ConnectedWindow::cleanupTestCase()
{
    listNoSerialPorts();
    pictureWarnings.reset();
}

void ConnectedWindow::init()
{
    // The peer is made and its pairs unlinked before the window starts, so the connect sequence
    // reads the unlinked program.
    unit = std::make_unique<PtyPeer>();
    unlinkThePairs(unit->processor());
    scriptedPrompt().reset();
    mainWindow = startMainWindow();
    // The timings are set before the online click so that the connect and transfers use them.
    container().formtoolbutton->setConnectTiming(generousConnectTiming(1000));
    container().formprog->setTransferTiming(generousTransfers());
    clickOnlineButton();
    QCOMPARE(int(topmolt->getDevice()->getConnected()), 1);
    QVERIFY(waitUntilPeerQuiet(unit->processor()));
    // Frames from connecting are cleared, so a test sees only the frames its own operation caused.
    unit->processor().clearFrames();
}

void ConnectedWindow::cleanup()
{
    // The window goes first, while the link and the peer it talks to still exist.
    mainWindow.reset();
    disconnectLink();
    unit.reset();
    // Hidden files are removed too, so that the next test's folder listing holds only its own
    // files.
    for (const QString& name : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(folder.filePath(name));
}

void ConnectedWindow::clickOnlineButton()
{
    QTest::mouseClick(container().widget_online, Qt::LeftButton);
}

void ConnectedWindow::prepare(Operation operation)
{
    const QString exportFile = folder.filePath(QStringLiteral("kept.sgd"));
    const QString importFile = folder.filePath(QStringLiteral("in.sgd"));
    writeFile(exportFile, kOldContents.toLatin1());
    writeFile(importFile, importableProgram());
    // Link uses the channel page's check box, so the program page is not opened for it.
    if (operation != Operation::Link)
        openProgramPage();
    // The prompt is reset again after the page opens, which leaves only the operation's prompts
    // recorded. Import is given the importable file; the others get the file the export would
    // replace.
    scriptedPrompt().reset();
    scriptedPrompt().fileName = operation == Operation::Import ? importFile : exportFile;
}

void ConnectedWindow::openProgramPage()
{
    auto* menuButton = container().formtoolbutton->findChild<QPushButton*>(QStringLiteral("btnabout"));
    QVERIFY(menuButton && menuButton->menu());
    // Every action whose text matches the English or the Chinese label is triggered.
    for (QAction* action : menuButton->menu()->actions()) {
        if (action->text() == QLatin1String("Mode") || action->text() == QStringLiteral("模式管理"))
            action->trigger();
    }
    // QTRY_VERIFY keeps polling until the page becomes visible or its timeout passes.
    QTRY_VERIFY(container().formprog->isVisible());
}

void ConnectedWindow::start(Operation operation)
{
    auto programButton = [this](const char* name) {
        return container().formprog->findChild<QPushButton*>(QLatin1String(name));
    };
    switch (operation) {
    case Operation::Import:
        clickShown(programButton("btn_import"));
        break;
    case Operation::Export:
        clickShown(programButton("btn_export"));
        break;
    case Operation::Recall:
        clickShown(programButton("btn_loadMode"));
        break;
    case Operation::Link:
        clickShown(container().formchtool->findChild<QCheckBox*>(QStringLiteral("checkBox_main_R")));
        break;
    }
}

void ConnectedWindow::checkTheOldFileIsWhole()
{
    QFile exported(folder.filePath(QStringLiteral("kept.sgd")));
    QVERIFY(exported.open(QIODevice::ReadOnly));
    // The file's bytes must still be kOldContents.
    QCOMPARE(QString::fromLatin1(exported.readAll()), kOldContents);
    // QDir lists by name, so any extra file, including a hidden leftover from a save, breaks the
    // comparison.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("in.sgd"), QStringLiteral("kept.sgd")}));
}
