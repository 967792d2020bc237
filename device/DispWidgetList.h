#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class IDISPWIDGET;

// The observers of one device, in registration order. Broadcasts may come from the GUI
// thread and the link thread at once, while the GUI thread registers and removes observers.
//
// A broadcast calls each entry that was listed when it began and is still listed when its
// turn comes; entries added meanwhile wait for the next broadcast. Observers are called
// without the list's lock held, so they may register or remove observers themselves.
class DispWidgetList
{
public:
    // A null observer is ignored; the same observer may be listed more than once.
    void add(IDISPWIDGET* widget);
    // Removes the first entry of widget. When that was its last entry, returns once no other
    // thread is inside a call to it, so it is never called after this returns.
    void remove(IDISPWIDGET* widget);
    void broadcastRefresh(int cmd, int arg1, int arg2);
    void broadcastTimeOut();

private:
    struct Entry
    {
        uint64_t serial; // registration number: entries stay sorted by it
        IDISPWIDGET* widget;
    };
    struct ActiveCall
    {
        IDISPWIDGET* widget;
        std::thread::id thread;
    };

    template <typename Call>
    void broadcast(Call call);
    bool hasEntry(uint64_t serial) const;
    bool hasObserver(IDISPWIDGET* widget) const;
    bool calledElsewhere(IDISPWIDGET* widget) const;
    void endCall(IDISPWIDGET* widget);

    mutable std::mutex m_mutex;
    std::condition_variable m_callEnded;
    std::vector<Entry> m_entries;
    std::vector<ActiveCall> m_activeCalls;
    uint64_t m_nextSerial = 0;
};
