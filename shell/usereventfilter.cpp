/*
 * Blocks user input: eventFilter returns true for the listed input events, which stops them before
 * the watched object sees them, and hands every other event to the base filter.
 */
#include "usereventfilter.h"

#include "logcategories.h"

#include <QDebug>
#include <QEvent>

QUserEventFilter::QUserEventFilter() : QObject(nullptr) {}

bool QUserEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    qCDebug(lcShell) << "WidgetDevice eventFilter";
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
        // The non-client presses and releases are swallowed as well, so clicks on the window frame
        // are dropped too.
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
