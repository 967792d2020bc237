#include "ShellTestKit.h"

#include "IDEVICE.h"
#include "LinkTestKit.h"
#include "application.h"
#include "topmolt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QStandardPaths>

int runShellTestProgram(int argc, char** argv, std::initializer_list<ShellTestClass> classes)
{
    Q_INIT_RESOURCE(resources);
    QStandardPaths::setTestModeEnabled(true); // the connection-type setting stays out of ~/.config
    listNoSerialPorts(); // a connect started by a click must not probe the machine's ports
    // One application object for every class, as in the program.
    topmolt = new CTOPMOLT(fastLinkTiming());
    int failures = 0;
    {
        QApplication app(argc, argv);
        setApplicationFonts();
        setUserPrompt(&scriptedPrompt());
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

void ScriptedPrompt::message(Kind kind, QWidget*, const QString& title, const QString& text)
{
    shown.append({kind, title, text, QString()});
}

QMessageBox::StandardButton ScriptedPrompt::question(QWidget*, const QString& title, const QString& text,
                                                     QMessageBox::StandardButtons, QMessageBox::StandardButton)
{
    shown.append({Kind::Information, title, text, QString()});
    return answer;
}

QString ScriptedPrompt::openFileName(QWidget*, const QString& caption, const QString&, const QString& filter)
{
    shown.append({Kind::Information, caption, QString(), filter});
    return fileName;
}

QString ScriptedPrompt::saveFileName(QWidget*, const QString& caption, const QString&, const QString& filter)
{
    shown.append({Kind::Information, caption, QString(), filter});
    return fileName;
}

ScriptedPrompt& scriptedPrompt()
{
    static ScriptedPrompt prompt;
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
    opened << QString::fromLatin1(modal->metaObject()->className());
    if (answer)
        answer(modal);
    if (!modal->isVisible())
        return;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

UrlCatcher::UrlCatcher()
{
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
}

UrlCatcher::~UrlCatcher()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

RecordingObserver::RecordingObserver()
{
    topmolt->getDevice()->registerDispWidget(this);
}

RecordingObserver::~RecordingObserver()
{
    topmolt->getDevice()->removeDispWidget(this);
}

void RecordingObserver::refresh(int cmd, int arg1, int arg2)
{
    events.append({cmd, arg1, arg2});
}

void RecordingObserver::timeOut()
{
    ++ticks;
}
