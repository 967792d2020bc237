#pragma once

#include "IDISPWIDGET.h"
#include "ui_widgetingain.h"

#include <QWidget>

// One input channel's gain: a vertical slider and a gain box, handed to the device on the
// tick. Unlike other pages it counts every change of either control, its own settings
// included, and keeps the two controls apart.
class CWidgetInGain : public QWidget, public IDISPWIDGET, private Ui::WidgetInGain
{
    Q_OBJECT
public:
    static constexpr int kGainMax = 92;   // +6.0 dB
    static constexpr int kGainUnity = 80; // 0.0 dB

    explicit CWidgetInGain(QWidget* parent = nullptr);
    ~CWidgetInGain() override;

    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;
    void setChannel(int channel);

    int pendingChanges() const { return pending; }

signals:
    void notifyTimeOut();

private slots:
    void onGainChanged(int newValue);
    void onTimeOut();

private:
    int channel = 0;
    int value = kGainUnity;
    int pending = 0;
};
