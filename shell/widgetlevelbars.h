#pragma once

#include "IDISPWIDGET.h"
#include "ui_widgetlevelbars.h"

#include <QWidget>

// Eight level meters (inputs, outputs, centre, surround, subwoofer) with a display box. While
// the box is ticked it polls the processor's levels, quickly while readings arrive, then ever
// more slowly, and finally unticks the box when no reading has come for about 40 seconds.
class CWidgetLevelBars : public QWidget, public Ui_WidgetLevelBars, public IDISPWIDGET
{
    Q_OBJECT

public:
    explicit CWidgetLevelBars(QWidget* parent = nullptr);
    ~CWidgetLevelBars() override;

    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;

signals:
    void notifyRefresh(int cmd, int arg1, int arg2);
    void notifyTimeOut();

private slots:
    void onRefresh(int cmd, int arg1, int arg2);
    void onTimeOut();
    void on_checkBox_clicked();

private:
    QList<QSegmentedLevelBar*> meters() const; // meter n shows level byte n
    void setAllMeters(int value);
    void pollLevels();
    void pollQuickly();
    void pollSlowly();

    int quickPolls = 0;  // ticks since the last level reading
    int slowPolls = 0;   // ticks since the slow schedule began
    int startDelay = 0;  // ticks since polling may start; stops counting above 99
    uchar phase = 0;
    uchar phaseThird = 0;
    uchar phaseStep = 0;
};
