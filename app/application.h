#pragma once

#include <QRect>

#include <functional>
#include <memory>

class CMainWindow;

// The whole run of the program: the device side, the toolkit, the main window, the event
// loop. Returns the event loop's result, or 0 after a text thrown during start-up.
int runApplication(int& argc, char** argv);

// The application font, Arial 9 pt. The forms name Windows font families; where one of their
// Chinese families is missing, the installed CJK font stands in for it rather than whatever
// the system would pick (a Latin font whose wide digits overflow the graph's axis labels).
void setApplicationFonts();

// Where a window of the given size sits centred on the desktop.
QRect centredOn(const QRect& desktop, const QSize& window);

// Start-up once the application object and the toolkit exist: builds the main window with
// every page, broadcasts the start-up refreshes, centres and styles the window, shows it and
// sets the language.
std::unique_ptr<CMainWindow> startMainWindow();

// Runs body; a text (QString) it throws is logged and shown in a box titled "Error" (when the
// toolkit exists), and 0 is returned instead.
int reportThrownText(const std::function<int()>& body);
