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

// The events are refresh::CMD_COM_READ_FAIL (a serial reply byte did not arrive) and
// refresh::CMD_COM_SEND_FAIL (a request frame did not go out), arg1 the command byte.
namespace linkrefresh {

// Install before any link runs; the sink must outlive every link that may raise through it.
void setSink(ILinkRefreshSink* sink);
void raise(int cmd, int arg1, int arg2);

} // namespace linkrefresh
