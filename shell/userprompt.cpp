#include "userprompt.h"

#include <QFileDialog>
#include <QPushButton>

namespace {

class QtDialogPrompt : public IUserPrompt
{
public:
    void message(Kind kind, QWidget* parent, const QString& title, const QString& text) override
    {
        switch (kind) {
        case Kind::Information:
            QMessageBox::information(parent, title, text);
            break;
        case Kind::Warning:
            QMessageBox::warning(parent, title, text);
            break;
        case Kind::Critical:
            QMessageBox::critical(parent, title, text);
            break;
        case Kind::About:
            QMessageBox::about(parent, title, text);
            break;
        }
    }

    QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton) override
    {
        return QMessageBox::question(parent, title, text, buttons, defaultButton);
    }

    QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, dir, blankSeparatedPatterns(filter));
    }

    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override
    {
        return QFileDialog::getSaveFileName(parent, caption, dir, blankSeparatedPatterns(filter));
    }

    bool warningChoice(QWidget* parent, const QString& title, const QString& text,
                       const QString& acceptCaption, const QString& rejectCaption) override
    {
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent);
        QPushButton* accept = box.addButton(acceptCaption, QMessageBox::AcceptRole);
        box.addButton(rejectCaption, QMessageBox::RejectRole);
        box.exec();
        return box.clickedButton() == accept;
    }
};

QtDialogPrompt qtDialogs;
IUserPrompt* installed = &qtDialogs;

} // namespace

QString blankSeparatedPatterns(const QString& filter)
{
    // Only inside parentheses: between two filters ";;" is Qt's own separator.
    QString result = filter;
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

IUserPrompt& userPrompt()
{
    return *installed;
}

void setUserPrompt(IUserPrompt* prompt)
{
    installed = prompt ? prompt : &qtDialogs;
}
