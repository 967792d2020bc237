#pragma once

#include "LinkTestKit.h" // hex()

#include <QByteArray>
#include <QString>
#include <QStringList>

class AuxDialog;
class QWidget;

// What a control shows, as one text: a spin box's or label's text, a combo box's current
// item, a slider's position, a check box's state ("checked"/"unchecked"), a button's text.
QString shown(QWidget* widget);
// A row's raw value as the dialog holds it, found by the row's name; -1 for no such row.
int memberValue(const AuxDialog& dialog, const QString& name);
// Puts bytes into the effect record that Get_EffData returns; the rest of it is zero.
void setEffectRecord(const QByteArray& bytes);
// The texts a window shows where it is drawn: captions, titles, items, units, special texts
// and tab captions of the widgets that lie inside its area (every page of a tab widget, as its
// tab shows it).
QStringList shownTexts(const QWidget& window);
