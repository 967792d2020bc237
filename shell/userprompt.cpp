/*
 * Implements the prompt service: QtDialogPrompt runs modal message boxes and file dialogs, each
 * with the opaque pop-up sheet, while SilentPrompt answers every call as a cancel. userPrompt
 * chooses between them on each call, giving the silent one once operations are abandoned and
 * otherwise the installed prompt, which setUserPrompt swaps. File dialogs come from newFileDialog,
 * which rewrites the filter with blankSeparatedPatterns; a save then gets the selected filter's
 * suffix from withFilterSuffix.
 */
#include "userprompt.h"

#include "popupstyle.h"
#include "topmolt.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// About breaks out to the same NoIcon return as any value the switch does not list.
QMessageBox::Icon iconOf(IUserPrompt::Kind kind)
{
    switch (kind) {
    case IUserPrompt::Kind::Information:
        return QMessageBox::Information;
    case IUserPrompt::Kind::Warning:
        return QMessageBox::Warning;
    case IUserPrompt::Kind::Critical:
        return QMessageBox::Critical;
    case IUserPrompt::Kind::About:
        break;
    }
    return QMessageBox::NoIcon;
}

class QtDialogPrompt : public IUserPrompt
{
public:
    void message(Kind kind, QWidget* parent, const QString& title, const QString& text) override
    {
        QMessageBox box(iconOf(kind), title, text, QMessageBox::Ok, parent);
        box.setStyleSheet(QLatin1String(kOpaquePopupSheet));
        box.exec();
    }

    QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton) override
    {
        QMessageBox box(QMessageBox::Question, title, text, buttons, parent);
        // The default button is the one Enter presses.
        box.setDefaultButton(defaultButton);
        box.setStyleSheet(QLatin1String(kOpaquePopupSheet));
        // For a box with standard buttons, exec returns the clicked button's value, which the cast
        // turns back into the enum.
        return QMessageBox::StandardButton(box.exec());
    }

    QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override
    {
        // The unique_ptr deletes the dialog on return even though it has a parent; when
        // selectedFiles is empty, value(0) gives an empty string, which reads as a cancel.
        const std::unique_ptr<QFileDialog> dialog =
            newFileDialog(parent, caption, dir, filter, QFileDialog::AcceptOpen);
        return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
    }

    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override
    {
        const std::unique_ptr<QFileDialog> dialog =
            newFileDialog(parent, caption, dir, filter, QFileDialog::AcceptSave);
        if (dialog->exec() != QDialog::Accepted)
            return QString();
        const QString fileName = dialog->selectedFiles().value(0);
        // An empty name passes through unchanged; otherwise withFilterSuffix would turn it into a
        // bare ".pro" that no longer reads as a cancel.
        return fileName.isEmpty() ? fileName : withFilterSuffix(fileName, dialog->selectedNameFilter());
    }

    bool warningChoice(QWidget* parent, const QString& title, const QString& text,
                       const QString& acceptCaption, const QString& rejectCaption) override
    {
        // NoButton, so only the two captioned buttons appear; the answer comes from clickedButton,
        // because exec does not return a StandardButton for custom buttons.
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent);
        QPushButton* accept = box.addButton(acceptCaption, QMessageBox::AcceptRole);
        box.addButton(rejectCaption, QMessageBox::RejectRole);
        box.setStyleSheet(QLatin1String(kOpaquePopupSheet));
        box.exec();
        // Any button other than the accepting one, or none, gives false.
        return box.clickedButton() == accept;
    }
};

// Shows nothing and answers as a user who cancels.
class SilentPrompt : public IUserPrompt
{
public:
    void message(Kind, QWidget*, const QString&, const QString&) override {}
    QMessageBox::StandardButton question(QWidget*, const QString&, const QString&, QMessageBox::StandardButtons,
                                         QMessageBox::StandardButton) override
    {
        return QMessageBox::NoButton;
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return QString(); }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return QString(); }
    bool warningChoice(QWidget*, const QString&, const QString&, const QString&, const QString&) override
    {
        return false;
    }
};

QtDialogPrompt qtDialogs;
SilentPrompt silent;
// Both prompts are stateless globals; installed is not owned, so setUserPrompt only swaps this
// pointer.
IUserPrompt* installed = &qtDialogs;

} // namespace

std::unique_ptr<QFileDialog> newFileDialog(QWidget* parent, const QString& caption, const QString& dir,
                                           const QString& filter, QFileDialog::AcceptMode mode)
{
    auto dialog = std::make_unique<QFileDialog>(parent, caption, dir, blankSeparatedPatterns(filter));
    dialog->setAcceptMode(mode);
    // Opening accepts only an existing file; saving accepts any name, whether it exists or not.
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setStyleSheet(QLatin1String(kOpaquePopupSheet));
    return dialog;
}

QString blankSeparatedPatterns(const QString& filter)
{
    // Only inside parentheses: between two filters ";;" is Qt's own separator.
    QString result = filter;
    // Depth counts open parentheses. A ')' at depth 0 leaves it at 0, so a later ';' outside
    // parentheses is kept. Example: "Pictures (*.bmp;*.png);;All (*)" becomes "Pictures (*.bmp
    // *.png);;All (*)".
    int depth = 0;
    for (QChar& c : result) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && depth > 0)
            --depth;
        else if (c == QLatin1Char(';') && depth > 0)
            c = QLatin1Char(' ');
    }
    return result;
}

QString withFilterSuffix(const QString& fileName, const QString& selectedFilter)
{
    // Captures the first "*.word" in the filter: for "Program File (*.pro)" that is ".pro"; "All
    // (*)" has no match, and the name is returned unchanged.
    static const QRegularExpression pattern(QStringLiteral("\\*(\\.\\w+)"));
    const QRegularExpressionMatch suffix = pattern.match(selectedFilter);
    // A name that already has a suffix keeps it, even one that differs from the filter's, so
    // "a.txt" stays "a.txt".
    if (!suffix.hasMatch() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    // For example, "bank1" with "Program File (*.pro)" becomes "bank1.pro".
    return fileName + suffix.captured(1);
}

IUserPrompt& userPrompt()
{
    // An operation abandoned when the window closed asks nobody: its window is gone.
    return CTOPMOLT::operationsAbandoned() ? silent : *installed;
}

void setUserPrompt(IUserPrompt* prompt)
{
    // A null prompt falls back to the Qt dialogs, so installed is never null.
    installed = prompt ? prompt : &qtDialogs;
}
