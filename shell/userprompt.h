#pragma once

#include <QFileDialog>
#include <QMessageBox>
#include <QString>

#include <memory>

class QWidget;

// Every question and message the application puts to the user goes through here, so that
// tests can answer them without a modal dialog. The default shows the Qt dialogs.
class IUserPrompt
{
public:
    enum class Kind { Information, Warning, Critical, About };

    virtual ~IUserPrompt() = default;

    virtual void message(Kind kind, QWidget* parent, const QString& title, const QString& text) = 0;
    virtual QMessageBox::StandardButton question(QWidget* parent, const QString& title,
                                                 const QString& text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton) = 0;
    // An empty result means the user cancelled.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    // A warning box that asks, with two buttons captioned in the caller's language; true when
    // the user picked the accepting one.
    virtual bool warningChoice(QWidget* parent, const QString& title, const QString& text,
                               const QString& acceptCaption, const QString& rejectCaption) = 0;
};

// The file dialog the default prompt runs: Qt's own where the platform has no native one, with
// an opaque look of its own, since the forms' transparent containers would pass theirs on to
// it and to the question it asks before replacing a file.
std::unique_ptr<QFileDialog> newFileDialog(QWidget* parent, const QString& caption, const QString& dir,
                                           const QString& filter, QFileDialog::AcceptMode mode);

// A filter as Qt's own file dialog reads it: patterns inside the parentheses separated by
// blanks. The application's filters use the Windows dialog's ";" there
// ("Pictures (*.bmp;*.png)"), which Qt would take as a single pattern that matches nothing.
QString blankSeparatedPatterns(const QString& filter);

// A chosen file name with the suffix of the selected filter ("*.sgd" in "single program File
// (*.sgd)") appended when it has none, as the Windows save dialog does.
QString withFilterSuffix(const QString& fileName, const QString& selectedFilter);

// The prompt in use.
IUserPrompt& userPrompt();
// Installs another prompt (not owned); nullptr restores the Qt dialogs.
void setUserPrompt(IUserPrompt* prompt);
