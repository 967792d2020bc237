#pragma once

#include <QList>

// A copy of a list that another thread appends to, taken under that list's lock. A plain
// copy would share its data with the original, and Qt decides whether data is shared with a
// relaxed read that orders nothing for another thread; this copy owns its data at once.
template <typename T>
QList<T> unsharedCopy(const QList<T>& list)
{
    QList<T> copy = list;
    copy.detach();
    return copy;
}
