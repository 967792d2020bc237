/*
 * Helpers for the auxiliary dialog's tests. They read what a control displays as one string, look
 * up a row's raw value by name in the dialog's row engine, and fill the device's effect record.
 * shownTexts collects the texts a window actually draws: it walks every descendant and keeps the
 * texts of those that drawnInside finds shown and overlapping every ancestor's rectangle.
 */
#include "AuxDialogTestKit.h"

#include "DataConf.h"
#include "IDEVICE.h"
#include "auxdialog.h"
#include "topmolt.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>

QString shown(QWidget* widget)
{
    // The casts are tried in this order. A checkable button reports its state, not its caption.
    if (auto* box = qobject_cast<QAbstractSpinBox*>(widget))
        return box->text();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* slider = qobject_cast<QAbstractSlider*>(widget))
        return QString::number(slider->value());
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (!button->isCheckable())
            return button->text();
        return button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    }
    return QString();
}

int memberValue(const AuxDialog& dialog, const QString& name)
{
    // const_cast lets the row engine be iterated from a const dialog.
    for (const ParamRow& row : const_cast<RowEngine&>(dialog.valueRows()))
        if (name == QLatin1String(row.name))
            return RowEngine::rawOf(row);
    return -1;
}

void setEffectRecord(const QByteArray& bytes)
{
    // Every byte of VyEFFDATA is written, with zeros past the end of bytes, so nothing of an
    // earlier test's record survives; bytes beyond the record's size are ignored.
    for (int i = 0; i < int(sizeof(VyEFFDATA)); ++i)
        topmolt->getDevice()->Set_EffData(uchar(i), i < bytes.size() ? uchar(bytes[i]) : 0);
}

namespace {

// Shown up to the window (a tab widget's pages counted as shown) and drawn, at least in part,
// inside every parent's area.
bool drawnInside(const QWidget& window, const QWidget& widget)
{
    // The walk starts with the widget's own rectangle. At each step it moves the rectangle into
    // the parent's coordinates and clips it to the parent. For example, a 241 x 141 widget placed
    // at (1050, 760) inside a 937 x 582 parent clips to an empty rectangle and is left out.
    QRect drawn = widget.rect();
    for (const QWidget* at = &widget; at != &window; at = at->parentWidget()) {
        const QWidget* parent = at->parentWidget();
        // A hidden widget ends the walk unless its parent is a QStackedWidget, so a tab widget's
        // pages that are not current still count; a chain that never meets window fails at the
        // null parent.
        if (!parent || (at->isHidden() && !qobject_cast<const QStackedWidget*>(parent)))
            return false;
        drawn = drawn.translated(at->pos()).intersected(parent->rect());
        if (drawn.isEmpty())
            return false;
    }
    return true;
}

QStringList textsOf(const QWidget& widget)
{
    if (auto* label = qobject_cast<const QLabel*>(&widget))
        return {label->text()};
    if (auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return {button->text()};
    if (auto* group = qobject_cast<const QGroupBox*>(&widget))
        return {group->title()};
    if (auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
    // QSpinBox and QDoubleSpinBox are handled separately because prefix and suffix belong to each
    // class, not to QAbstractSpinBox; the value itself is not collected.
    if (auto* box = qobject_cast<const QSpinBox*>(&widget))
        return {box->prefix(), box->suffix(), box->specialValueText()};
    if (auto* box = qobject_cast<const QDoubleSpinBox*>(&widget))
        return {box->prefix(), box->suffix(), box->specialValueText()};
    if (auto* tabs = qobject_cast<const QTabWidget*>(&widget)) {
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        return captions;
    }
    return {};
}

} // namespace

QStringList shownTexts(const QWidget& window)
{
    // The window's own texts come first, such as the captions of a tab widget passed in as the
    // window.
    QStringList texts = textsOf(window);
    // findChildren is recursive, so every descendant is tested, not only direct children.
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (drawnInside(window, *widget))
            texts += textsOf(*widget);
    }
    // Empty entries are dropped; for example, a spin box with only a suffix contributes just that
    // suffix.
    texts.removeAll(QString());
    return texts;
}
