#include "widgetlevelbars.h"

#include "IDEVICE.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <utility>

namespace {

constexpr int kLevelSteps = 7;           // a meter's range 0 to 7; readings above 7 light it fully
// Segments 0 to 4 light green, 5 yellow, 6 red.
const std::pair<int, Qt::GlobalColor> kColourStops[] = {{5, Qt::green}, {6, Qt::yellow}, {7, Qt::red}};
constexpr int kLongOperationDelay = 10;  // an input block above this holds the polling
constexpr int kStartDelayTicks = 36;     // ticks to wait before polling (again)
constexpr int kStartDelayCountLimit = 99;
constexpr int kQuickTicks = 9;           // the quick schedule lasts while a reading came within 10 ticks
constexpr int kPhasesPerCycle = 6;       // reads per cycle when the feedback flag is high
constexpr uchar kReadFbcHigh = 49;       // above: cycles of six reads and a pause
// The slow schedule: a read every 13 ticks at first, then every 25 ticks, then off.
constexpr int kFirstSlowPeriod = 13;
constexpr int kFirstSlowOffset = 10;
constexpr int kFirstSlowEnd = 129;
constexpr int kSecondSlowPeriod = 25;
constexpr int kSecondSlowOffset = 23;
constexpr int kSecondSlowStart = 202;
constexpr int kSecondSlowEnd = 799;
constexpr int kSwitchOffTick = 803;

using views::device;

} // namespace

CWidgetLevelBars::CWidgetLevelBars(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    for (QSegmentedLevelBar* meter : meters()) {
        meter->setRange(0, kLevelSteps);
        for (const auto& [value, colour] : kColourStops)
            meter->addColorStop(value, colour);
    }
    connect(this, &CWidgetLevelBars::notifyRefresh, this, &CWidgetLevelBars::onRefresh);
    connect(this, &CWidgetLevelBars::notifyTimeOut, this, &CWidgetLevelBars::onTimeOut);
    device()->registerDispWidget(this);
}

CWidgetLevelBars::~CWidgetLevelBars()
{
    device()->removeDispWidget(this);
}

void CWidgetLevelBars::refresh(int cmd, int arg1, int arg2)
{
    emit notifyRefresh(cmd, arg1, arg2);
}

void CWidgetLevelBars::timeOut()
{
    emit notifyTimeOut();
}

void CWidgetLevelBars::onRefresh(int cmd, int, int)
{
    if (cmd == refresh::CMD_DISCONNECT) {
        setAllMeters(0);
    } else if (cmd == refresh::CMD_READ_LEVEL) {
        const QList<QSegmentedLevelBar*> bars = meters();
        for (int n = 0; n < bars.size(); ++n)
            bars[n]->setValue(device()->getLevel(n));
        quickPolls = 0;
    }
}

void CWidgetLevelBars::onTimeOut()
{
    if (!checkBox->isChecked())
        setAllMeters(0);
    else if (device()->Get_delaytime() > kLongOperationDelay)
        startDelay = 0;
    else
        pollLevels();
    checkBox->setText(device()->GetLanguage() != 0 ? tr("显示") : tr("Disp"));
}

void CWidgetLevelBars::on_checkBox_clicked()
{
    quickPolls = 0;
    slowPolls = 0;
}

void CWidgetLevelBars::pollLevels()
{
    if (startDelay <= kStartDelayCountLimit)
        ++startDelay;
    if (startDelay <= kStartDelayTicks)
        return;
    if (quickPolls <= kQuickTicks)
        pollQuickly();
    else
        pollSlowly();
}

// A read on every third tick; while the feedback flag is high, six reads and then a pause of
// three ticks in every 21.
void CWidgetLevelBars::pollQuickly()
{
    ++phase;
    phaseThird = phase / 3;
    phaseStep = phase % 3;
    if (phaseStep == 0) {
        if (topmolt->get_read_fbc_flag() <= kReadFbcHigh)
            phase = 0;
        if (phaseThird > kPhasesPerCycle)
            phase = 0;
        else
            device()->Send_CMD_READ_LEVEL();
    } else if (phaseThird > kPhasesPerCycle) {
        phase = 0;
    }
    ++quickPolls;
    slowPolls = 0;
}

void CWidgetLevelBars::pollSlowly()
{
    ++quickPolls;
    const int s = ++slowPolls;
    if (s % kFirstSlowPeriod == kFirstSlowOffset && s <= kFirstSlowEnd)
        device()->Send_CMD_READ_LEVEL();
    if (s >= kSecondSlowStart && s <= kSecondSlowEnd && s % kSecondSlowPeriod == kSecondSlowOffset)
        device()->Send_CMD_READ_LEVEL();
    if (s == kSwitchOffTick)
        checkBox->setChecked(false); // the next tick zeroes the meters
}

void CWidgetLevelBars::setAllMeters(int value)
{
    for (QSegmentedLevelBar* meter : meters())
        meter->setValue(value);
}

QList<QSegmentedLevelBar*> CWidgetLevelBars::meters() const
{
    return {levelBar_D0, levelBar_D1, levelBar_D2, levelBar_D3, levelBar_D4, levelBar_D5, levelBar_D6, levelBar_D7};
}
