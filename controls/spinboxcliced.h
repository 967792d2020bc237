#pragma once

#include "typedentry.h"

#include <QDoubleSpinBox>
#include <QSpinBox>

#include <utility>

// Selects the value text once each time the box is entered, so that typing after a click or
// a Tab replaces the old value instead of inserting digits into it. The selection waits for
// the first repaint after focus-in: by then the click that gave the focus has placed the
// cursor, and later repaints while the box keeps focus leave the user's cursor alone.
// Every such box applies what is typed into it only when the entry is finished (typedentry.h).
template <typename SpinBox>
class SelectAllOnEntry : public SpinBox
{
public:
    explicit SelectAllOnEntry(QWidget* parent) : SpinBox(parent) { TypedEntry::apply(this); }

    // The special value text reads as the minimum it stands for, also when it is typed: with a
    // suffix, typing the minimum's number over the value text ("-24" before "dB") forms it.
    QValidator::State validate(QString& text, int& pos) const override
    {
        if (isSpecialText(text))
            return QValidator::Acceptable;
        return SpinBox::validate(text, pos);
    }

protected:
    using Value = decltype(std::declval<SpinBox>().value());

    Value valueFromText(const QString& text) const override
    {
        if (isSpecialText(text))
            return this->minimum();
        return SpinBox::valueFromText(text);
    }

    bool isSpecialText(const QString& text) const
    {
        return !this->specialValueText().isEmpty() && text == this->specialValueText();
    }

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
