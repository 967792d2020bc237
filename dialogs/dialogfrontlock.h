#pragma once

#include "ui_dialogfrontlock.h"

#include <QDialog>

// The function-lock form as a dialog of its own: option groups, password field, lock and
// unlock buttons, captioned in the language of the moment it opens. It carries no behaviour;
// the lock itself lives in the system settings.
class Dialogfrontlock : public QDialog, private Ui::Dialogfrontlock
{
    Q_OBJECT

public:
    explicit Dialogfrontlock(QWidget* parent = nullptr);
};
