#pragma once

#include <QDoubleSpinBox>
#include <QSpinBox>

// Selects the value text once each time the box is entered, so that typing after a click or
// a Tab replaces the old value instead of inserting digits into it. The selection waits for
// the first repaint after focus-in: by then the click that gave the focus has placed the
// cursor, and later repaints while the box keeps focus leave the user's cursor alone.
template <typename SpinBox>
class SelectAllOnEntry : public SpinBox
{
public:
    using SpinBox::SpinBox;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        armed = true;
        SpinBox::focusInEvent(event);
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        armed = false;
        SpinBox::focusOutEvent(event);
    }

    void paintEvent(QPaintEvent* event) override
    {
        if (armed) {
            this->selectAll();
            armed = false;
        }
        SpinBox::paintEvent(event);
    }

private:
    bool armed = false;
};

// The integer spin box of every numeric field.
class QSpinBoxCliced : public SelectAllOnEntry<QSpinBox>
{
    Q_OBJECT
public:
    explicit QSpinBoxCliced(QWidget* parent = nullptr) : SelectAllOnEntry(parent) {}

signals:
    // Declared for the forms that name it; nothing emits it.
    void clicked();
};

// The floating-point counterpart of QSpinBoxCliced.
class QDoubleSpinBoxCliced : public SelectAllOnEntry<QDoubleSpinBox>
{
    Q_OBJECT
public:
    explicit QDoubleSpinBoxCliced(QWidget* parent = nullptr) : SelectAllOnEntry(parent) {}

signals:
    // Declared for the forms that name it; nothing emits it.
    void clicked();
};
