#pragma once

#include <QRect>

#include <functional>
#include <memory>

class CMainWindow;

// The whole run of the program: the device side, the toolkit, the main window, the event
// loop. Returns the event loop's result, or 0 after a text thrown during start-up.
int runApplication(int& argc, char** argv);

// The window paints with Qt's raster engine and shows no OpenGL surface, yet on X11 Qt loads the
// system's GLX driver when it makes the first window (Mesa's brings LLVM: some 9 MiB of private
// memory and a slower start). While one of these lives, that first window leaves the driver
// unloaded, unless the user chose an integration. Going, it gives the environment back as it was,
// so that programs opened later (the help viewer) start with the user's own.
class OpenGlLeftUnloaded
{
public:
    OpenGlLeftUnloaded();
    ~OpenGlLeftUnloaded();
    OpenGlLeftUnloaded(const OpenGlLeftUnloaded&) = delete;
    OpenGlLeftUnloaded& operator=(const OpenGlLeftUnloaded&) = delete;

private:
    bool standsIn;     // it set the integration itself...
    bool wasSetEmpty;  // ...where the variable was empty rather than unset
};

class QApplication;

// The toolkit as the program runs it. Qt's high-DPI scaling is on, so that on a high-DPI screen
// the window keeps its size in device-independent pixels beside fonts given in points, and
// pictures draw at the screen's pixel ratio; both attributes only count when set before the
// application object exists, so they are set here, just before it. Each screen's scale is the
// largest at which the window opens whole on it (WindowScaleForScreens). Then the program's fonts.
std::unique_ptr<QApplication> startToolkit(int& argc, char** argv);

// The application font, Arial 9 pt. The forms name Windows font families; where one of them
// is missing, a family the project installs with the same character widths stands in for it
// rather than whatever the system would pick (wider fonts cut the forms' texts).
void setApplicationFonts();

// Where a window (its frame included) opens on a screen's available area: centred; along a side
// where the area is smaller than the window, at the area's start, so that the title bar and the
// window's top, the tool bar and the menu, stay on screen.
QPoint openingPosition(const QRect& available, const QSize& window);

// Start-up once the application object and the toolkit exist: makes the C locale the default
// (numbers with a point, without group separators, on every system), builds the main window with
// every page (under the application's style sheet), broadcasts the start-up refreshes, places
// the window inside the screen's available area, shows it and sets the language. As the first
// window of the process it leaves OpenGL unloaded (OpenGlLeftUnloaded), whoever calls it.
std::unique_ptr<CMainWindow> startMainWindow();

// Runs body; a text (QString) it throws is logged and shown in a box titled "Error" (when the
// toolkit exists), and 0 is returned instead.
int reportThrownText(const std::function<int()>& body);
