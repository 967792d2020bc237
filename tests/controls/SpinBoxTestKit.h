#pragma once

#include <QAbstractSpinBox>
#include <QString>

// Gives a box the C locale and a range that holds the values a test sets, so texts do not
// depend on the machine and the toolkit's default 0 to 99 bounds nothing by surprise.
template <typename Box>
void prepareBox(Box& box, int minimum, int maximum)
{
    box.setLocale(QLocale::c());
    box.setRange(minimum, maximum);
}

// Types keys into a shown box as a user does: the box focused with its value text selected,
// the keys, then Return.
void typeInto(QAbstractSpinBox& box, const QString& keys);
