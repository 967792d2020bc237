#pragma once

#include "IDISPWIDGET.h"
#include "LinkRefresh.h"

#include <QList>
#include <QMutex>

#include <functional>
#include <tuple>
#include <vector>

// Keeps every refresh it is given, from any thread, and counts the ticks: the one refresh
// recorder of the tests. It listens as a page does and as the link's refresh sink; who
// registers it decides what it hears (RefreshLog, RecordingRefreshSink, or a test itself).
class RefreshRecorder : public IDISPWIDGET, public ILinkRefreshSink
{
public:
    using Event = std::tuple<int, int, int>;

    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;
    void notifyRefresh(int cmd, int arg1, int arg2) override;

    QList<Event> events() const;
    QList<Event> eventsOf(int cmd) const;
    // Every event but those of one refresh, e.g. an answer the link raises whenever it comes.
    QList<Event> eventsWithout(int cmd) const;
    int count(int cmd) const;
    int ticks() const;
    void clear();

    // Runs after each refresh is recorded, on the thread that raised it.
    void setOnRefresh(std::function<void(int cmd)> hook);

private:
    QList<Event> eventsWhere(bool isOf, int cmd) const;

    mutable QMutex lock;
    // Not a QList: a copy handed out would share its data with the list the link thread
    // appends to, and Qt's sharing checks are not ordered for another thread.
    std::vector<Event> recorded;
    int tickCount = 0;
    std::function<void(int cmd)> onRefresh;
};

// A recorder registered with the application's device while it lives: it hears what the
// pages hear.
class RefreshLog : public RefreshRecorder
{
public:
    RefreshLog();
    ~RefreshLog();
};

// A recorder installed as the link's refresh sink while it lives: it hears the link failures.
class RecordingRefreshSink : public RefreshRecorder
{
public:
    RecordingRefreshSink();
    ~RecordingRefreshSink();
};
