#pragma once

#include "ui_forminputstr.h"

#include <QString>
#include <QWidget>

// A plain window that asks for a program name, with the same result protocol as the Save
// Mode dialog: flag is kConfirmed once the user pressed Yes, and text holds the name.
class FormInputStr : public QWidget, private Ui::FormInputStr
{
    Q_OBJECT

public:
    static constexpr unsigned char kConfirmed = 10;

    explicit FormInputStr(QWidget* parent = nullptr);

    unsigned char flag = 0;
    QString text;

private slots:
    void on_btnno_clicked();
    void on_btnyes_clicked();
};
