/*
 * Runs the Save Mode confirmation. The constructor captions the dialog once in the device's
 * language, SET_STR fills the field, and Confirm records kConfirmed and the padded name before
 * closing.
 */
#include "dialoginputstr.h"

#include "IDEVICE.h"
#include "topmolt.h"

DialogInputStr::DialogInputStr(QWidget* parent)
    : QDialog(parent)
    , text(QStringLiteral("Memory       "))
{
    setupUi(this);
    // Set once: the dialog lives for one question only.
    const bool english = topmolt->getDevice()->GetLanguage() == 0;
    label->setText(english ? QStringLiteral("SaveToMode:") : QStringLiteral("保存到模式:"));
    pushButton->setText(english ? QStringLiteral("Confirm") : QStringLiteral("确认"));
    pushButton_2->setText(english ? QStringLiteral("Cancel") : QStringLiteral("取消"));
}

void DialogInputStr::SET_STR(const QString& str)
{
    lineEdit->setText(str);
}

void DialogInputStr::on_pushButton_clicked()
{
    flag = kConfirmed;
    text = lineEdit->text() + QString(21, QLatin1Char(' '));
    close();
}

void DialogInputStr::on_pushButton_2_clicked()
{
    // Cancel leaves flag at 0 and text at its constructor value, so the caller sees no
    // confirmation.
    close();
}
