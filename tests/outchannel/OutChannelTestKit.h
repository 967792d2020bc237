#pragma once

#include "IDEVICE.h"
#include "topmolt.h"

#include <QWidget>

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
