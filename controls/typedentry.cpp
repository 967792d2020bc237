#include "typedentry.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

TypedEntry::TypedEntry(QAbstractSpinBox* box) : QObject(box), box(box)
{
    box->setKeyboardTracking(false);
    box->installEventFilter(this);
    // Only the user's typing counts: a value the program sets is no entry to finish.
    connect(box->findChild<QLineEdit*>(), &QLineEdit::textEdited, this, [this] { setTyped(true); });
    connect(box, &QAbstractSpinBox::editingFinished, this, [this] { setTyped(false); });
}

// While an entry is open, a press anywhere else finishes it before the pressed widget acts,
// also where that widget takes no focus.
void TypedEntry::setTyped(bool open)
{
    if (open == typed)
        return;
    typed = open;
    if (open)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void TypedEntry::apply(QAbstractSpinBox* box)
{
    if (box && !of(box))
        new TypedEntry(box);
}

TypedEntry* TypedEntry::of(const QWidget* box)
{
    return box ? box->findChild<TypedEntry*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool TypedEntry::isFinishing(const QWidget* box)
{
    const TypedEntry* entry = of(box);
    return entry && entry->finishing;
}

bool TypedEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto* pressed = static_cast<QWidget*>(watched);
        if (pressed != box && !box->isAncestorOf(pressed))
            finish();
        return false;
    }
    if (watched != box)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            finish();
        break;
    }
    // Sent while the box still has the focus; the focus-out that follows is the toolkit's
    // own finish for a focus that leaves without warning (the window losing activation).
    case QEvent::FocusAboutToChange:
        finish();
        break;
    default:
        break;
    }
    return false;
}

void TypedEntry::finish()
{
    if (!typed)
        return;
    setTyped(false);
    // A box destroyed while it holds the focus is asked to let it go when only its QWidget
    // part is left: its entry dies with it.
    auto* spinBox = qobject_cast<QAbstractSpinBox*>(box);
    if (!spinBox)
        return;
    QScopedValueRollback<bool> guard(finishing, true);
    // Reads the text and emits valueChanged only when the value changes.
    spinBox->interpretText();
}
