/*
 * Both spin boxes pass their focus and paint events to an EntrySelection before the base class
 * handles them. Focus-in arms it, focus-out disarms it, and the first paint while it is armed
 * selects the whole text.
 */
#include "spinboxcliced.h"

void EntrySelection::beforePaint(QAbstractSpinBox& box)
{
    // Selecting at paint time rather than at focus-in lets the click that gave the focus place its
    // cursor first.
    if (!armed)
        return;
    box.selectAll();
    // Cleared so that later repaints while the box keeps focus leave the user's cursor alone.
    armed = false;
}

QSpinBoxCliced::QSpinBoxCliced(QWidget* parent) : QSpinBox(parent) {}

void QSpinBoxCliced::focusInEvent(QFocusEvent* event)
{
    entrySelection.focusEntered();
    QSpinBox::focusInEvent(event);
}

void QSpinBoxCliced::focusOutEvent(QFocusEvent* event)
{
    entrySelection.focusLeft();
    QSpinBox::focusOutEvent(event);
}

void QSpinBoxCliced::paintEvent(QPaintEvent* event)
{
    entrySelection.beforePaint(*this);
    QSpinBox::paintEvent(event);
}

QDoubleSpinBoxCliced::QDoubleSpinBoxCliced(QWidget* parent) : QDoubleSpinBox(parent) {}

void QDoubleSpinBoxCliced::focusInEvent(QFocusEvent* event)
{
    entrySelection.focusEntered();
    QDoubleSpinBox::focusInEvent(event);
}

void QDoubleSpinBoxCliced::focusOutEvent(QFocusEvent* event)
{
    entrySelection.focusLeft();
    QDoubleSpinBox::focusOutEvent(event);
}

void QDoubleSpinBoxCliced::paintEvent(QPaintEvent* event)
{
    entrySelection.beforePaint(*this);
    QDoubleSpinBox::paintEvent(event);
}
