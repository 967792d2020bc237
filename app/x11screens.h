#pragma once

#include <QByteArray>
#include <QRect>
#include <QSizeF>

#include <optional>
#include <vector>

// The screens of an X display as Qt's X11 platform will show them, read straight from the X
// server before any application object exists (one connection and a few round trips).

// A screen as Qt will report it with its scaling off: its physical density and the size of the
// area windows may take, in device pixels.
struct X11Screen
{
    qreal dotsPerInch;
    QSize available;
};

// The X display the application object built next will open, chosen as Qt chooses its platform:
// the -platform argument, else QT_QPA_PLATFORM, else the session's type (XDG_SESSION_TYPE) with
// X11 as the default; the display is the -display argument's, empty for the one DISPLAY names.
// Nothing when the first platform to be tried is not X11.
std::optional<QByteArray> x11DisplayToStartOn(int argc, char** argv);

// The display's screens in the order of QGuiApplication::screens(): each X screen's monitors
// (RandR outputs that are connected and shown; the X screen itself where there are none), the
// preferred X screen's primary monitor first. A monitor that gives no size of its own has its X
// screen's density. Empty when the display cannot be opened.
std::vector<X11Screen> readX11Screens(const QByteArray& display);

// The physical density of a screen of that many pixels on that many millimetres, the mean of its
// two axes', with the millimetres of a monitor turned a quarter (portrait) swapped to follow its
// pixels. 0 where the size is unknown.
qreal physicalDotsPerInch(const QSize& pixels, const QSizeF& millimetres, bool turnedAQuarter);

// The part of a screen that windows may take: the screen within its desktop's work area, the first
// four values (x, y, width, height) of the root window's _NET_WORKAREA. The whole screen where
// the window manager publishes none, or where it is not to be trusted: a desktop of several
// monitors has one work area for all, which Qt ignores there unless QT_RELY_ON_NET_WORKAREA_ATOM
// is set.
QRect availableArea(const QRect& screen, const std::vector<quint32>& workArea, bool trustWorkArea);
