/*
 * Shows the about box in two languages. The title and the version line follow the device's
 * language as it was when the box was built. The two button captions follow the language later
 * given to language_run. The help button and the logo are hidden. A language change event first
 * reruns the form's own translation and then writes both sets of texts over it again.
 */
#include "dialogabout.h"
#include "ui_dialogabout.h"

#include "IDEVICE.h"
#include "helpfile.h"
#include "topmolt.h"

#include <QEvent>

namespace {

const char kTransparent[] = "background-color: transparent;";

} // namespace

// The language is read only this once, so a later change of the device's language never reaches
// the title or the version line.
DialogAbout::DialogAbout(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::DialogAbout>())
    , builtLanguage(topmolt->getDevice()->GetLanguage())
{
    ui->setupUi(this);
    ui->btn_help->hide();
    ui->widget_logo->hide();
    showTitleAndVersion();
    // An empty rectangle gives label and label_7 zero size, so they take no room in the box.
    ui->label->setGeometry(QRect());
    ui->label_7->setGeometry(QRect());
    for (QLabel* label : {ui->label_2, ui->label_5, ui->label_6})
        label->setStyleSheet(QLatin1String(kTransparent));
}

DialogAbout::~DialogAbout() = default;

void DialogAbout::language_run(unsigned char language)
{
    buttonLanguage = language;
    showButtonCaptions();
}

void DialogAbout::showTitleAndVersion()
{
    const bool english = builtLanguage == 0;
    setWindowTitle(english ? QStringLiteral("About") : QStringLiteral("关于"));
    ui->label_5->setText(english ? QStringLiteral("Version: 5.1.0") : QStringLiteral("版本：5.1.0"));
}

void DialogAbout::showButtonCaptions()
{
    // Until language_run has been called, the captions stay as the form set them, including after
    // a language change.
    if (!buttonLanguage)
        return;
    const bool english = *buttonLanguage == 0;
    ui->btn_help->setText(english ? QStringLiteral("Help") : QStringLiteral("帮助"));
    ui->btn_about_ok->setText(english ? QStringLiteral("OK") : QStringLiteral("确定"));
}

void DialogAbout::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // The form's texts are its design texts: the box's own go back over them.
    ui->retranslateUi(this);
    showTitleAndVersion();
    showButtonCaptions();
}

void DialogAbout::on_btn_help_clicked()
{
    openHelpFile(QStringLiteral("Hearthbook.pdf"), this, topmolt->getDevice()->GetLanguage());
}

void DialogAbout::on_btn_about_ok_clicked()
{
    close();
}
