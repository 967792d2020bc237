#include "SpinBoxTestKit.h"

#include <QtTest>

void typeInto(QAbstractSpinBox& box, const QString& keys)
{
    box.show();
    box.activateWindow();
    box.setFocus();
    box.selectAll();
    QTest::keyClicks(&box, keys);
    QTest::keyClick(&box, Qt::Key_Return);
}
