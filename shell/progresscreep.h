#pragma once

#include <QObject>

class QProgressDialog;
class QTimer;

// Moves a progress dialog on by itself while a long step runs: once a period, a value from 1
// to 98 grows by the step. The timer, a child of the dialog, runs only while the value lies in
// that range, so an idle window pays nothing for it.
class ProgressCreep : public QObject
{
public:
    ProgressCreep(QProgressDialog& progress, int periodMs, int step);

    bool isCreeping() const;

private:
    static bool creeps(int value);
    void followValue(int value);
    void creep();

    QProgressDialog& progress;
    QTimer* timer;
    int step;
};
