#pragma once

#include "IDEVICE.h"
#include "topmolt.h"
#include "widgetOutChannel.h"

#include <QWidget>

#include <memory>

// What the output channel editor's tests share: the application's device and the page's
// widgets by object name.
inline IDEVICE* device()
{
    return topmolt->getDevice();
}

template <typename T>
T* widgetOf(const QWidget& page, const char* name)
{
    T* widget = page.findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

// The editor a test class builds, and the steps its tests take on it.
class OutChannelFixture
{
protected:
    // The channel bar's choice of a channel, at its first band.
    static void selectChannel(int ch)
    {
        device()->setChannel(ch);
        device()->setEQIndex(0);
    }
    void tick(int count)
    {
        for (int i = 0; i < count; ++i)
            page->timeOut();
    }
    template <typename T>
    T* w(const char* name) const
    {
        return widgetOf<T>(*page, name);
    }

    std::unique_ptr<CWidgetOutChannel> page;
};
