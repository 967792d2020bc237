#include "DispWidgetList.h"

#include "IDISPWIDGET.h"
#include "heartbeat.h"

#include <algorithm>

void DispWidgetList::add(IDISPWIDGET* widget)
{
    if (!widget)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.push_back({m_nextSerial++, widget});
    }
    // A new observer's first ticks apply its language and send its start values.
    Heartbeat::wake();
}

void DispWidgetList::remove(IDISPWIDGET* widget)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [widget](const Entry& e) { return e.widget == widget; });
    if (it == m_entries.end())
        return;
    m_entries.erase(it);
    // An observer still listed under another entry goes on being called, so there is nothing
    // to wait for; waiting would only race the next broadcast's call to it.
    if (hasObserver(widget))
        return;
    // A call on this thread is the caller's own stack (an observer removing itself or another
    // from inside a broadcast); waiting for it would never end.
    m_callEnded.wait(lock, [this, widget] { return !calledElsewhere(widget); });
}

void DispWidgetList::broadcastRefresh(int cmd, int arg1, int arg2)
{
    // What a refresh changes, the next passes of the tick show and send.
    Heartbeat::wake();
    broadcast([=](IDISPWIDGET* w) { w->refresh(cmd, arg1, arg2); });
}

void DispWidgetList::broadcastTimeOut()
{
    broadcast([](IDISPWIDGET* w) { w->timeOut(); });
}

template <typename Call>
void DispWidgetList::broadcast(Call call)
{
    std::vector<Entry> snapshot;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_entries.empty())
            return;
        snapshot = m_entries;
    }
    const std::thread::id self = std::this_thread::get_id();
    for (const Entry& entry : snapshot) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!hasEntry(entry.serial))
                continue;
            m_activeCalls.push_back({entry.widget, self});
        }
        call(entry.widget);
        endCall(entry.widget);
    }
}

bool DispWidgetList::hasEntry(uint64_t serial) const
{
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), serial,
                                     [](const Entry& e, uint64_t s) { return e.serial < s; });
    return it != m_entries.end() && it->serial == serial;
}

bool DispWidgetList::hasObserver(IDISPWIDGET* widget) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [widget](const Entry& e) { return e.widget == widget; });
}

bool DispWidgetList::calledElsewhere(IDISPWIDGET* widget) const
{
    const std::thread::id self = std::this_thread::get_id();
    return std::any_of(m_activeCalls.begin(), m_activeCalls.end(), [&](const ActiveCall& c) {
        return c.widget == widget && c.thread != self;
    });
}

void DispWidgetList::endCall(IDISPWIDGET* widget)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::thread::id self = std::this_thread::get_id();
        // The newest call of this observer on this thread is the one that just returned.
        const auto it = std::find_if(m_activeCalls.rbegin(), m_activeCalls.rend(),
                                     [&](const ActiveCall& c) { return c.widget == widget && c.thread == self; });
        m_activeCalls.erase(std::next(it).base());
    }
    m_callEnded.notify_all();
}
