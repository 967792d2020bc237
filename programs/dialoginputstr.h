#pragma once

#include "ui_dialoginputstr.h"

#include <QDialog>
#include <QString>

// Save Mode's confirmation: shows the target program's name, read-only, and tells the caller
// whether the user confirmed. The caller runs it with exec() and then reads flag and text.
class DialogInputStr : public QDialog, private Ui::DialogInputStr
{
    Q_OBJECT

public:
    static constexpr unsigned char kConfirmed = 10;

    explicit DialogInputStr(QWidget* parent = nullptr);

    // Puts the name into the field.
    void SET_STR(const QString& str);

    // kConfirmed after Confirm; closing the dialog any other way leaves it 0.
    unsigned char flag = 0;
    // After Confirm: the field's text padded with 21 blanks.
    QString text;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
};
