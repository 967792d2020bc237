#include "userprompt.h"

#include "popupstyle.h"

#include <QFileDialog>

namespace {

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
        box.setDefaultButton(defaultButton);
        box.setStyleSheet(QLatin1String(kOpaquePopupSheet));
        return QMessageBox::StandardButton(box.exec());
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
