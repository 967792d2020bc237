/*
 * Keeps the one refresh sink in an atomic pointer, so links on any thread reach whichever sink was
 * installed last.
 */
#include "LinkRefresh.h"

#include <atomic>

namespace linkrefresh {
namespace {
std::atomic<ILinkRefreshSink*> currentSink{nullptr};
}

void setSink(ILinkRefreshSink* sink)
{
    currentSink.store(sink);
}

void raise(int cmd, int arg1, int arg2)
{
    if (ILinkRefreshSink* sink = currentSink.load())
        sink->notifyRefresh(cmd, arg1, arg2);
}

} // namespace linkrefresh
