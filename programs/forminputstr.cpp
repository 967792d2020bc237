/*
 * Asks for a program name: Yes stores kConfirmed and the field's unpadded text, and No only
 * closes.
 */
#include "forminputstr.h"

FormInputStr::FormInputStr(QWidget* parent)
    : QWidget(parent)
    , text(QStringLiteral("Memory   "))
{
    setupUi(this);
}

void FormInputStr::on_btnno_clicked()
{
    close();
}

void FormInputStr::on_btnyes_clicked()
{
    flag = kConfirmed;
    text = lineEdit->text();
    close();
}
