#pragma once

#include <QDoubleSpinBox>
#include <QSpinBox>

// Selects the value text once each time a spin box is entered, so that typing after a click
// or a Tab replaces the old value instead of inserting digits into it. The selection waits
// for the first repaint after focus-in: the click that gave the focus has placed the cursor
// by then, and later repaints while the box keeps focus leave the user's cursor alone.
class EntrySelection
{
public:
    void focusEntered() { armed = true; }
    void focusLeft() { armed = false; }
    // Called before the box paints.
    void beforePaint(QAbstractSpinBox& box);

private:
    bool armed = false;
};

// The integer spin box of every numeric field: selects all on entry.
class QSpinBoxCliced : public QSpinBox
{
    Q_OBJECT
public:
    explicit QSpinBoxCliced(QWidget* parent = nullptr);

signals:
    // Declared for the forms that name it; nothing emits it.
    void clicked();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    EntrySelection entrySelection;
};

// The floating-point counterpart of QSpinBoxCliced.
class QDoubleSpinBoxCliced : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit QDoubleSpinBoxCliced(QWidget* parent = nullptr);

signals:
    // Declared for the forms that name it; nothing emits it.
    void clicked();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    EntrySelection entrySelection;
};
