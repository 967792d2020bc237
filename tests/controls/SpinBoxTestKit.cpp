#include "SpinBoxTestKit.h"

#include <QLineEdit>
#include <QtTest>

#include <algorithm>

void typeInto(QAbstractSpinBox& box, const QString& keys)
{
    box.show();
    box.activateWindow();
    box.setFocus();
    box.selectAll();
    // The test keyboard knows only ASCII; other texts come as an input method gives them.
    if (std::all_of(keys.begin(), keys.end(), [](QChar c) { return c.unicode() < 0x80; }))
        QTest::keyClicks(&box, keys);
    else
        box.findChild<QLineEdit*>()->insert(keys);
    QTest::keyClick(&box, Qt::Key_Return);
}
