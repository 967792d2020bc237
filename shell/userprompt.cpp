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
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    }

    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override
    {
        return QFileDialog::getSaveFileName(parent, caption, dir, filter);
    }
};

QtDialogPrompt qtDialogs;
IUserPrompt* installed = &qtDialogs;

} // namespace

IUserPrompt& userPrompt()
{
    return *installed;
}

void setUserPrompt(IUserPrompt* prompt)
{
    installed = prompt ? prompt : &qtDialogs;
}
