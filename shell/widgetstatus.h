#pragma once

#include "ICommStatus.h"
#include "ui_widgetstatus.h"

#include <QWidget>

// The one-line status display beside the tool bar's menu. It takes status texts from any
// thread (the reply handler and the port finder write from link threads) and shows them on
// the GUI thread.
class CWidgetStatus : public QWidget, public Ui::WidgetStatus, public ICommStatus
{
    Q_OBJECT
public:
    explicit CWidgetStatus(QWidget* parent = nullptr);

    void setText(const QString& text) override;

signals:
    void notifyTextChanged(QString text);

private slots:
    void onTextChanged(QString text);
};
