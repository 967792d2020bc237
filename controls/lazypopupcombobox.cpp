#include "lazypopupcombobox.h"

#include <QEvent>
#include <QFrame>
#include <QStyle>

#include <algorithm>
#include <utility>

LazyPopupComboBox::LazyPopupComboBox(QWidget* parent) : QComboBox(parent) {}

void LazyPopupComboBox::showPopup()
{
    applyHeldChanges();
    QComboBox::showPopup();
}

// QComboBox caches its size hints and drops them only on a font or style change.
QSize LazyPopupComboBox::sizeHint() const
{
    const_cast<LazyPopupComboBox*>(this)->applyHeldChanges();
    return QComboBox::sizeHint();
}

QSize LazyPopupComboBox::minimumSizeHint() const
{
    const_cast<LazyPopupComboBox*>(this)->applyHeldChanges();
    return QComboBox::minimumSizeHint();
}

// A popup built under a style sheet keeps the font its window had then (the application's),
// so a popup that QComboBox builds on a font change made before any sheet applies shows that
// font for good and one built later would not: such a change builds the popup at once.
void LazyPopupComboBox::changeEvent(QEvent* event)
{
    const bool font = event->type() == QEvent::FontChange;
    const bool style = event->type() == QEvent::StyleChange;
    if (popupBuilt() || (font && !styledBySheet())) {
        applyHeldChanges();
    } else if (font || style) {
        fontChangeHeld = fontChangeHeld || font;
        styleChangeHeld = styleChangeHeld || style;
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

// The popup is the combo box's only child window.
bool LazyPopupComboBox::popupBuilt() const
{
    const auto frames = findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly);
    return std::any_of(frames.begin(), frames.end(), [](const QFrame* frame) { return frame->isWindow(); });
}

bool LazyPopupComboBox::styledBySheet() const
{
    return style()->inherits("QStyleSheetStyle");
}

void LazyPopupComboBox::applyHeldChanges()
{
    for (auto [held, type] : {std::pair{&fontChangeHeld, QEvent::FontChange}, std::pair{&styleChangeHeld, QEvent::StyleChange}}) {
        if (!*held)
            continue;
        *held = false;
        QEvent change(type);
        QComboBox::changeEvent(&change);
    }
}
