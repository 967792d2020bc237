#pragma once

// An observer of the device: every page that shows device values implements it and registers
// with the device. Calls arrive on the thread that raised the event.
class IDISPWIDGET
{
public:
    virtual void refresh(int cmd, int arg1, int arg2) = 0;
    virtual void timeOut() = 0;

protected:
    ~IDISPWIDGET() = default;
};
