#include "shownfocus.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <algorithm>

namespace {

// Qt keeps Tab focus for the checked one of a row of auto-exclusive buttons (the channel bar's
// view buttons); here each button the user sees in the row is a stop of its own.
bool isExclusiveButton(const QWidget* widget)
{
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    return button && button->isCheckable() && button->autoExclusive()
        && (button->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus;
}

bool takesTabFocus(const QWidget* widget)
{
    // A widget that hands its focus on (a spin box's field) is reached through the other one.
    return ((widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus || isExclusiveButton(widget))
        && !widget->focusProxy() && widget->isEnabled();
}

// What the window finds under the widget's centre is the widget or a part of it: the widget is
// not parked outside its page or the window, and nothing lies over it.
bool liesUnderItsCentre(const QWidget& window, const QWidget* widget)
{
    const QWidget* hit = window.childAt(widget->mapTo(&window, widget->rect().center()));
    return hit && (hit == widget || widget->isAncestorOf(hit));
}

// The shown child widgets in rows from top to bottom, each row from left to right. Two widgets
// share a row when the vertical centre of one lies within the height of the other, as a caption
// beside the top of a tall slider does.
QList<QWidget*> childrenInReadingOrder(const QWidget* parent)
{
    QList<QWidget*> children;
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child && !child->isWindow() && !child->isHidden())
            children.append(child);
    }
    std::stable_sort(children.begin(), children.end(),
                     [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    const auto left = [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); };
    for (auto rowStart = children.begin(); rowStart != children.end();) {
        int rowBottom = (*rowStart)->geometry().bottom();
        int lowestCentre = (*rowStart)->geometry().center().y();
        auto rowEnd = rowStart + 1;
        for (; rowEnd != children.end(); ++rowEnd) {
            const QRect place = (*rowEnd)->geometry();
            if (place.center().y() > rowBottom && place.top() > lowestCentre)
                break;
            rowBottom = std::max(rowBottom, place.bottom());
            lowestCentre = std::max(lowestCentre, place.center().y());
        }
        std::stable_sort(rowStart, rowEnd, left);
        rowStart = rowEnd;
    }
    return children;
}

void appendInReadingOrder(const QWidget* parent, QList<QWidget*>& ordered)
{
    for (QWidget* child : childrenInReadingOrder(parent)) {
        ordered.append(child);
        appendInReadingOrder(child, ordered);
    }
}

} // namespace

bool focusNextShownControl(QWidget& window, bool next)
{
    QList<QWidget*> ordered;
    appendInReadingOrder(&window, ordered);
    const int count = ordered.size();
    const int step = next ? 1 : -1;
    const int from = ordered.indexOf(window.focusWidget());
    int at = from >= 0 ? from : (next ? -1 : count);
    for (int visited = 0; visited < count; ++visited) {
        at = (at + step + count) % count;
        QWidget* candidate = ordered[at];
        if (takesTabFocus(candidate) && liesUnderItsCentre(window, candidate)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}
