#include "dialogfrontlock.h"

Dialogfrontlock::Dialogfrontlock(QWidget* parent)
    : QDialog(parent)
{
    setupUi(this);
}
