#pragma once

// Link failures reach the pages as refresh events of the application's device, whichever
// link failed. The link raises them here; the application object routes the sink to its
// device, and tests install a recording sink. Without a sink the events are dropped.
class ILinkRefreshSink
{
public:
    virtual void notifyRefresh(int cmd, int arg1, int arg2) = 0;

protected:
    ~ILinkRefreshSink() = default;
};

namespace linkrefresh {

constexpr int kReceiveFailed = 254; // a serial reply byte did not arrive; arg1 = command
constexpr int kSendFailed = 255;    // a request frame did not go out; arg1 = command

// Install before any link runs; the sink must outlive every link that may raise through it.
void setSink(ILinkRefreshSink* sink);
void raise(int cmd, int arg1, int arg2);

} // namespace linkrefresh
