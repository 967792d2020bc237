/*
 * Records refreshes and ticks under one mutex so any thread can raise them, and hands out copies
 * for the test thread to inspect. The optional hook runs after each record, outside the lock.
 * RefreshLog registers a recorder with the device topmolt holds, and RecordingRefreshSink installs
 * one as the link's sink, each for its own lifetime.
 */
#include "RefreshRecorder.h"

#include "IDEVICE.h"
#include "topmolt.h"

void RefreshRecorder::refresh(int cmd, int arg1, int arg2)
{
    std::function<void(int)> hook;
    {
        QMutexLocker locker(&lock);
        // The event is stored and the hook copied under one lock, so a hook that reads events()
        // already sees the event that triggered it.
        recorded.emplace_back(cmd, arg1, arg2);
        hook = onRefresh;
    }
    // The hook is called outside the lock, so it may call events(), count() or setOnRefresh
    // without deadlocking.
    if (hook)
        hook(cmd);
}

void RefreshRecorder::timeOut()
{
    QMutexLocker locker(&lock);
    ++tickCount;
}

void RefreshRecorder::notifyRefresh(int cmd, int arg1, int arg2)
{
    // Events from the link's sink go through refresh, so they are recorded and hooked the same way
    // as page refreshes.
    refresh(cmd, arg1, arg2);
}

QList<RefreshRecorder::Event> RefreshRecorder::events() const
{
    QMutexLocker locker(&lock);
    return QList<Event>(recorded.begin(), recorded.end());
}

QList<RefreshRecorder::Event> RefreshRecorder::eventsWhere(bool isOf, int cmd) const
{
    QList<Event> matching;
    // Filtering works on a snapshot, so the lock is not held while the list is scanned.
    const QList<Event> all = events();
    for (const Event& event : all) {
        // For eventsWithout(5), an event with command 7 compares false == false and is kept, while
        // one with command 5 is dropped.
        if ((std::get<0>(event) == cmd) == isOf)
            matching.append(event);
    }
    return matching;
}

QList<RefreshRecorder::Event> RefreshRecorder::eventsOf(int cmd) const
{
    return eventsWhere(true, cmd);
}

QList<RefreshRecorder::Event> RefreshRecorder::eventsWithout(int cmd) const
{
    return eventsWhere(false, cmd);
}

int RefreshRecorder::count(int cmd) const
{
    return int(eventsOf(cmd).size());
}

int RefreshRecorder::ticks() const
{
    QMutexLocker locker(&lock);
    return tickCount;
}

void RefreshRecorder::clear()
{
    QMutexLocker locker(&lock);
    recorded.clear();
    // The hook is kept; only the events and the tick count are reset.
    tickCount = 0;
}

void RefreshRecorder::setOnRefresh(std::function<void(int cmd)> hook)
{
    QMutexLocker locker(&lock);
    onRefresh = std::move(hook);
}

RefreshLog::RefreshLog()
{
    // This registers with whichever device topmolt holds at construction, so a RecordingDevice
    // built earlier counts it in observerCount.
    topmolt->getDevice()->registerDispWidget(this);
}

RefreshLog::~RefreshLog()
{
    topmolt->getDevice()->removeDispWidget(this);
}

RecordingRefreshSink::RecordingRefreshSink()
{
    linkrefresh::setSink(this);
}

RecordingRefreshSink::~RecordingRefreshSink()
{
    linkrefresh::setSink(nullptr);
}
