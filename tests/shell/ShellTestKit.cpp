#include "ShellTestKit.h"

#include "IDEVICE.h"
#include "topmolt.h"

void ScriptedPrompt::message(Kind kind, QWidget*, const QString& title, const QString& text)
{
    shown.append({kind, title, text});
}

// The question is recorded as Information and always returns answer, whatever buttons were
// offered.
QMessageBox::StandardButton ScriptedPrompt::question(QWidget*, const QString& title, const QString& text,
                                                     QMessageBox::StandardButtons, QMessageBox::StandardButton)
{
    shown.append({Kind::Information, title, text});
    return answer;
}

// File prompts record only the caption and return fileName.
QString ScriptedPrompt::openFileName(QWidget*, const QString& caption, const QString&, const QString&)
{
    shown.append({Kind::Information, caption, QString()});
    return fileName;
}

QString ScriptedPrompt::saveFileName(QWidget*, const QString& caption, const QString&, const QString&)
{
    shown.append({Kind::Information, caption, QString()});
    return fileName;
}

ScriptedPrompt& scriptedPrompt()
{
    // This is one instance for the whole process, so its recorded prompts and answers carry over
    // until reset is called.
    static ScriptedPrompt prompt;
    return prompt;
}

RecordingObserver::RecordingObserver()
{
    // The device must exist before construction; the destructor removes the observer again.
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
