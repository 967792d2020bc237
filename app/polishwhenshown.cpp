#include "polishwhenshown.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

// A held widget is one whose polish event this filter took: Qt counts it as polished (it
// sends no second polish event), but the widget never marked itself polished.
bool isHeld(const QWidget& widget)
{
    return !widget.testAttribute(Qt::WA_WState_Polished);
}

// Shown, or on its way: no longer hidden itself, inside a shown parent.
bool isShowing(const QWidget& widget)
{
    return !widget.isHidden() && widget.parentWidget()->isVisible();
}

} // namespace

PolishWhenShown::PolishWhenShown(QWidget& window) : QObject(&window), window(window)
{
    qApp->installEventFilter(this);
}

bool PolishWhenShown::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Polish:
        // Taken while the widget would not show with the window.
        return belongsToWindow(*widget) && !widget->isVisibleTo(&window);
    case QEvent::Show:
        // Qt polishes every other widget before it shows.
        if (isHeld(*widget) && !widget->isWindow() && isShowing(*widget)) {
            QWidget* root = widget;
            while (!root->parentWidget()->isWindow() && isHeld(*root->parentWidget()))
                root = root->parentWidget();
            polishShownPart(*root);
        }
        return false;
    default:
        return false;
    }
}

bool PolishWhenShown::belongsToWindow(const QWidget& widget) const
{
    return !widget.isWindow() && widget.window() == &window;
}

void PolishWhenShown::polishShownPart(QWidget& root)
{
    if (isHeld(root)) {
        QEvent polish(QEvent::Polish);
        QCoreApplication::sendEvent(&root, &polish);
        // What the widget laid out when it took its size followed the style it had then.
        QEvent styleChange(QEvent::StyleChange);
        QCoreApplication::sendEvent(&root, &styleChange);
    }
    for (QObject* child : root.children()) {
        if (!child->isWidgetType())
            continue;
        auto* widget = static_cast<QWidget*>(child);
        if (!widget->isWindow() && !widget->isHidden())
            polishShownPart(*widget);
    }
}
