#pragma once

#include <QSize>

// The scale of a screen on which a window of a fixed size must open whole: the screen's
// density in whole steps of 96 dpi, rounded to the nearest step, and lowered step by step
// while the window with its frame, scaled, does not fit the screen's available area (in device
// pixels). Never below 1.
int windowScaleFor(qreal dotsPerInch, const QSize& availableDevicePixels, const QSize& windowWithFrame);

// While one lives, the toolkit built next scales each screen so that the fixed-size window opens
// whole on it, and draws every text at 96 dpi times that scale, as the forms were laid out for
// (the screen's own density would enlarge the texts beyond their fields). Qt fixes a screen's
// scale while it builds the application object, from its environment: so the screens are read
// from the X server first, and their scales are handed to Qt's own variables. On other platforms
// (Wayland, offscreen), which scale by themselves, only the texts' density is set. Where the user
// set any of those variables, Qt's scaling is theirs and this leaves it alone. Going, it gives the
// environment back as it was, so that programs opened later (the help viewer) start with the
// user's own.
class WindowScaleForScreens
{
public:
    WindowScaleForScreens(int argc, char** argv, const QSize& window);
    ~WindowScaleForScreens();
    WindowScaleForScreens(const WindowScaleForScreens&) = delete;
    WindowScaleForScreens& operator=(const WindowScaleForScreens&) = delete;

    // A window manager's frame around the window, title bar included, in device-independent
    // pixels: generous, as its size is only known once the window shows.
    static constexpr QSize kFrameAllowance{16, 48};

private:
    bool chooses; // no scaling variable of the user's is set
};
