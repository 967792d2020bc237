#include "widgetstatus.h"

#include "IDEVICE.h"
#include "topmolt.h"

CWidgetStatus::CWidgetStatus(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    // The status line lives on the GUI thread: a text set on a link thread is queued here.
    connect(this, &CWidgetStatus::notifyTextChanged, this, &CWidgetStatus::onTextChanged);
    lblStatus->setText(topmolt->getDevice()->GetLanguage() == 0 ? QStringLiteral("  Offline")
                                                                : QStringLiteral("  "));
}

void CWidgetStatus::setText(const QString& text)
{
    emit notifyTextChanged(text);
}

void CWidgetStatus::onTextChanged(QString text)
{
    lblStatus->setText(QStringLiteral("  ") + text);
}
