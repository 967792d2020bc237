/*
 * Sets up and tears down the run of a shell test program and provides the helpers its tests use.
 * runShellTestProgram builds the global topmolt application object before the toolkit and deletes
 * it after the toolkit is gone, hooking the scripted prompt in between. ScriptedPrompt answers the
 * application's prompts from its script and records each one with the device's delaytime, emptying
 * itself whenever the current test function or data row changes. The other helpers act only while
 * they live: they close modal dialogs on a 10 ms poll, install a test device or a pty-linked peer
 * on topmolt, catch file URLs, or keep a file beside the program.
 */
#include "ShellTestKit.h"

#include "IDEVICE.h"
#include "LinkTestKit.h"
#include "ToolbarTestKit.h"
#include "application.h"
#include "topmolt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

int runShellTestProgram(int argc, char** argv, std::initializer_list<ShellTestClass> classes)
{
    Q_INIT_RESOURCE(resources);
    QStandardPaths::setTestModeEnabled(true);
    // The connection-type setting stays out of ~/.config, and apart from the test programs
    // running beside this one, so that what one stores never overwrites what another checks.
    const QTemporaryDir settings;
    // The path stays valid until this function returns, so it covers every class run below.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    listNoSerialPorts(); // a connect started by a click must not probe the machine's ports
    // One application object for every class, as in the program.
    topmolt = new CTOPMOLT(fastLinkTiming());
    int failures = 0;
    {
        // The inner scope destroys the toolkit and unhooks the prompt before topmolt is deleted.
        const std::unique_ptr<QApplication> toolkit = startToolkit(argc, argv);
        setUserPrompt(&scriptedPrompt());
        // The match is exact per name: "TextFit,HighDpi" runs those two classes, and an unset
        // variable runs all of them.
        const QByteArray only = qgetenv("PONDRAKE_TEST_CLASS");
        for (const ShellTestClass& testClass : classes) {
            if (only.isEmpty() || only.split(',').contains(testClass.name))
                failures += testClass.run(argc, argv);
        }
        setUserPrompt(nullptr);
    }
    delete topmolt;
    topmolt = nullptr;
    return failures;
}

void ScriptedPrompt::record(Shown prompt)
{
    // The script is checked before appending, so the first prompt of a new test lands in an
    // emptied list.
    followCurrentTest();
    // This needs topmolt to have a device at the moment the prompt is asked.
    prompt.delaytime = topmolt->getDevice()->Get_delaytime();
    shown.append(prompt);
}

void ScriptedPrompt::message(Kind kind, QWidget* parent, const QString& title, const QString& text)
{
    record({kind, title, text, {}, parent, {}, {}, 0});
}

QMessageBox::StandardButton ScriptedPrompt::question(QWidget* parent, const QString& title, const QString& text,
                                                     QMessageBox::StandardButtons buttons,
                                                     QMessageBox::StandardButton)
{
    record({Kind::Information, title, text, {}, parent, {}, {}, 0});
    // With no answer scripted, a Yes|No question gets No. Yes|Cancel and Ok alone both get Cancel,
    // even where Cancel is not offered.
    if (answer == QMessageBox::NoButton)
        return buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Cancel;
    if (!buttons.testFlag(answer)) {
        // The running test is marked failed, and the application sees NoButton.
        QTest::qFail("the scripted answer is not a button the question offers", __FILE__, __LINE__);
        return QMessageBox::NoButton;
    }
    return answer;
}

QString ScriptedPrompt::openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                     const QString& filter)
{
    record({Kind::Information, caption, QString(), {}, parent, dir, filter, 0});
    return fileName;
}

QString ScriptedPrompt::saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                     const QString& filter)
{
    record({Kind::Information, caption, QString(), {}, parent, dir, filter, 0});
    return fileName;
}

bool ScriptedPrompt::warningChoice(QWidget* parent, const QString& title, const QString& text,
                                   const QString& acceptCaption, const QString& rejectCaption)
{
    record({Kind::Warning, title, text, {acceptCaption, rejectCaption}, parent, {}, {}, 0});
    // Every answer other than Yes rejects, the unscripted NoButton included.
    return answer == QMessageBox::Yes;
}

void ScriptedPrompt::reset()
{
    shown.clear();
    answer = QMessageBox::NoButton;
    fileName.clear();
}

void ScriptedPrompt::followCurrentTest()
{
    // The key has the form "function/row". A function without data still yields "function/", so
    // calls within it keep the same key.
    const QByteArray current = QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag();
    if (current != scriptedFor) {
        reset();
        scriptedFor = current;
    }
}

ScriptedPrompt& scriptedPrompt()
{
    static ScriptedPrompt prompt;
    // A test that scripts an answer before any prompt is asked still starts from an empty script.
    prompt.followCurrentTest();
    return prompt;
}

ModalAnswerer::ModalAnswerer(std::function<void(QWidget*)> answer) : answer(std::move(answer))
{
    connect(&poll, &QTimer::timeout, this, &ModalAnswerer::closeActiveModal);
    poll.start(10);
}

void ModalAnswerer::closeActiveModal()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    // The class name is kept even when the answer callback closes the modal itself.
    opened << QString::fromLatin1(modal->metaObject()->className());
    if (answer)
        answer(modal);
    // The modal is closed here only if the callback left it visible.
    if (!modal->isVisible())
        return;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

OfflineImage::OfflineImage()
{
    topmolt->setDeviceForTests(this);
}

OfflineImage::~OfflineImage()
{
    topmolt->setDeviceForTests(nullptr);
}

void OfflineImage::registerDispWidget(IDISPWIDGET* w)
{
    // The count follows registrations before the base class handles them.
    ++observerCount;
    CLocalDevice::registerDispWidget(w);
}

void OfflineImage::removeDispWidget(IDISPWIDGET* w)
{
    --observerCount;
    CLocalDevice::removeDispWidget(w);
}

OfflineImage& ViewDevice::standOffline()
{
    // Releasing first matters. If the old image were destroyed after the new one was built, its
    // destructor would clear the device the new one had just installed.
    release();
    offline = std::make_unique<OfflineImage>();
    return *offline;
}

bool ViewDevice::linkProcessor()
{
    release();
    peer = std::make_unique<PtyPeer>();
    // A failed connect keeps the peer until the next release.
    if (!connectLinkTo(peer->portName()))
        return false;
    // The frames of the connect sequence are dropped, so the test sees only what it sends itself.
    peer->processor().clearFrames();
    return true;
}

void ViewDevice::release()
{
    offline.reset();
    if (peer) {
        // The link is disconnected while the peer still exists, so the disconnect reply can still
        // arrive.
        disconnectLink();
        peer.reset();
    }
}

UrlCatcher::UrlCatcher()
{
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
}

UrlCatcher::~UrlCatcher()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

FileBesideProgram::FileBesideProgram(const QString& name)
    : path(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(name))
{
    // Opening write-only creates the file empty, or truncates an existing one. A failure only
    // warns, and the destructor still removes the path.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qWarning("cannot write %s", qPrintable(path));
}

FileBesideProgram::~FileBesideProgram()
{
    QFile::remove(path);
}
