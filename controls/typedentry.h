#pragma once

#include <QObject>

class QAbstractSpinBox;
class QWidget;

// The one rule of every value box whose value reaches the processor or the program image: a
// typed value is applied once, when the entry is finished (Return, Enter, or the focus about
// to leave the box), and only when it differs from the box's value. Keystrokes that form a
// number on the way apply nothing. Arrow keys, Page keys, the wheel and the step buttons stay
// immediate, as do sliders and every other widget.
//
// The entry is finished while the box still holds the focus, so the pages' focus gate lets the
// value through, and it reaches the page before whatever took the focus acts: a value typed and
// then left by a click on another channel belongs to the channel it was typed for, also when
// the clicked button takes no focus.
class TypedEntry : public QObject
{
    Q_OBJECT

public:
    // Puts the box under the rule; a box already under it is left as it is.
    static void apply(QAbstractSpinBox* box);
    // True while the box applies a finished entry: its value change comes from typing, not
    // from a step. Pages use it to show the value they actually keep.
    static bool isFinishing(const QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TypedEntry(QAbstractSpinBox* box);
    static TypedEntry* of(const QWidget* box);
    void setTyped(bool open);
    void finish();

    // Held as a widget: the box may be no spin box any more when its entry is to be finished.
    QWidget* box;
    bool typed = false;
    bool finishing = false;
};
