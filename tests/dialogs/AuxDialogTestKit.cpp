#include "AuxDialogTestKit.h"

#include "DataConf.h"
#include "IDEVICE.h"
#include "auxdialog.h"
#include "topmolt.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSlider>

QString shown(QWidget* widget)
{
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
    for (const ParamRow& row : const_cast<RowEngine&>(dialog.valueRows()))
        if (name == QLatin1String(row.name))
            return RowEngine::rawOf(row);
    return -1;
}

void setEffectRecord(const QByteArray& bytes)
{
    for (int i = 0; i < int(sizeof(VyEFFDATA)); ++i)
        topmolt->getDevice()->Set_EffData(uchar(i), i < bytes.size() ? uchar(bytes[i]) : 0);
}

QStringList inputControlsIn(const QWidget& parent)
{
    QStringList names;
    for (QWidget* child : parent.findChildren<QWidget*>(QRegularExpression(QStringLiteral(".")))) {
        if (qobject_cast<QAbstractSlider*>(child) || qobject_cast<QAbstractSpinBox*>(child)
            || qobject_cast<QComboBox*>(child) || qobject_cast<QAbstractButton*>(child))
            names << child->objectName();
    }
    return names;
}
