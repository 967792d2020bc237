#pragma once

#include "RefreshRecorder.h"
#include "userprompt.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <initializer_list>

// One test class (or a group of them) of a shell test program, with the name that picks it.
struct ShellTestClass
{
    const char* name;
    int (*run)(int argc, char** argv);
};

// The main of a shell test program. It sets up what the program has when its window opens
// (the resources, the application object with shortened link timings, the toolkit with the
// program's fonts) and answers prompts with scriptedPrompt(); then it runs the classes in turn
// and returns the number of failures. PONDRAKE_TEST_CLASS (names, comma-separated) runs only
// the classes named.
int runShellTestProgram(int argc, char** argv, std::initializer_list<ShellTestClass> classes);

// Answers the application's prompts without a dialog and keeps what was asked.
class ScriptedPrompt : public IUserPrompt
{
public:
    struct Shown
    {
        Kind kind;
        QString title;
        QString text;
        QStringList captions; // the buttons of a choice
        QWidget* parent = nullptr;
        QString folder; // file dialogs: the start folder and the filters
        QString filter;
        // The device's input block when the prompt was asked: above 2 the window swallows
        // the mouse, and a box shown then cannot be clicked.
        int delaytime = 0;
    };

    void message(Kind kind, QWidget* parent, const QString& title, const QString& text) override;
    QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override;
    // Accepts when answer is Yes.
    bool warningChoice(QWidget* parent, const QString& title, const QString& text,
                       const QString& acceptCaption, const QString& rejectCaption) override;

    // Starts empty: nothing shown, no answer scripted, no file chosen.
    void reset();

    QList<Shown> shown;
    // The button a question is answered with; it must be one the question offers, or the test
    // fails. Without one, a question is answered as a user closing the box would: with its
    // No, or its Cancel.
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    QString fileName;

    // Empties the script when a new test function or data row has started since it was last
    // used, so that no test answers with what an earlier one scripted.
    void followCurrentTest();

private:
    void record(Shown prompt);

    QByteArray scriptedFor; // the test function and data row the script belongs to
};

// The one scripted prompt of the test run; every test function (and every row of its data)
// starts with it empty, whatever the test before left in it.
ScriptedPrompt& scriptedPrompt();

// While it lives, closes every modal dialog shortly after it opens (reject for a QDialog),
// after handing it to the answer given, and keeps the class name of each.
class ModalAnswerer : public QObject
{
    Q_OBJECT

public:
    explicit ModalAnswerer(std::function<void(QWidget*)> answer = {});

    QStringList opened;

private:
    void closeActiveModal();

    std::function<void(QWidget*)> answer;
    QTimer poll;
};

// Takes the URLs the application hands to the desktop instead of opening them, for as long as
// it lives.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    UrlCatcher();
    ~UrlCatcher() override;

    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls.append(url); }
};

// A file beside the test program for as long as it lives, where the files the program opens
// from its own folder (the help files) lie once installed.
class FileBesideProgram
{
public:
    explicit FileBesideProgram(const QString& name);
    ~FileBesideProgram();
    FileBesideProgram(const FileBesideProgram&) = delete;
    FileBesideProgram& operator=(const FileBesideProgram&) = delete;

private:
    QString path;
};
