#include "progresscreep.h"

#include "logcategories.h"

#include <QDebug>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTimer>

namespace {

constexpr int kFirstCreeping = 1;
constexpr int kLastCreeping = 98;

} // namespace

ProgressCreep::ProgressCreep(QProgressDialog& progress, int periodMs, int step)
    : progress(progress)
    , timer(new QTimer(&progress))
    , step(step)
{
    timer->setInterval(periodMs);
    connect(timer, &QTimer::timeout, this, &ProgressCreep::creep);
    // The dialog reports no value changes itself; its bar does.
    auto* bar = progress.findChild<QProgressBar*>();
    Q_ASSERT(bar);
    connect(bar, &QProgressBar::valueChanged, this, &ProgressCreep::followValue);
    followValue(progress.value());
}

bool ProgressCreep::isCreeping() const
{
    return timer->isActive();
}

bool ProgressCreep::creeps(int value)
{
    return value >= kFirstCreeping && value <= kLastCreeping;
}

void ProgressCreep::followValue(int value)
{
    if (!creeps(value))
        timer->stop();
    else if (!timer->isActive())
        timer->start();
}

void ProgressCreep::creep()
{
    const int value = progress.value();
    if (creeps(value)) {
        qCDebug(lcShell) << "timer: " << value;
        progress.setValue(value + step);
    }
    // A step past the maximum leaves the value as it was: nothing moves until the next value.
    if (progress.value() == value)
        timer->stop();
}
