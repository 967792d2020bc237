/*
 * Keeps a container widget's mask equal to the union of its shown child widgets' rectangles,
 * updating it from one event filter on the panel and on each child widget.
 */
#include "clickthroughpanel.h"

#include <QChildEvent>
#include <QEvent>
#include <QRegion>
#include <QWidget>

ClickThroughPanel::ClickThroughPanel(QWidget& panel) : panel(panel)
{
    // The panel's own filter catches children added later; existing widget children get the filter
    // here so their show, hide, move and resize events arrive.
    panel.installEventFilter(this);
    for (QObject* child : panel.children()) {
        if (child->isWidgetType())
            child->installEventFilter(this);
    }
    fitToChildren();
}

bool ClickThroughPanel::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
        if (watched == &panel) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType() && event->type() == QEvent::ChildAdded)
                child->installEventFilter(this);
            fitToChildren();
        }
        break;
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        // Only changes to a child refit the mask; the panel's own moves and resizes leave child
        // geometry, and so the mask, unchanged.
        if (watched != &panel)
            fitToChildren();
        break;
    default:
        break;
    }
    // Returning false lets every event reach its target.
    return false;
}

void ClickThroughPanel::fitToChildren()
{
    QRegion shown;
    for (QObject* object : panel.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child && !child->isWindow() && !child->isHidden())
            shown += child->geometry();
    }
    // An empty mask would be no mask at all: a panel without a shown child lets every click pass.
    panel.setAttribute(Qt::WA_TransparentForMouseEvents, shown.isEmpty());
    if (!shown.isEmpty())
        panel.setMask(shown);
}
