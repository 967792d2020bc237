#include "userprompt.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>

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
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    }

    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override
    {
        QString selectedFilter;
        const QString fileName = QFileDialog::getSaveFileName(parent, caption, dir, filter, &selectedFilter);
        return fileName.isEmpty() ? fileName : withFilterSuffix(fileName, selectedFilter);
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

QString withFilterSuffix(const QString& fileName, const QString& selectedFilter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*(\\.\\w+)"));
    const QRegularExpressionMatch suffix = pattern.match(selectedFilter);
    if (!suffix.hasMatch() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + suffix.captured(1);
}

IUserPrompt& userPrompt()
{
    return *installed;
}

void setUserPrompt(IUserPrompt* prompt)
{
    installed = prompt ? prompt : &qtDialogs;
}
