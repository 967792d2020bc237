#pragma once

#include <QLoggingCategory>

// The debug lines of the system, by area. They are off unless asked for: `--verbose` turns
// every area on (showDebugLines), and QT_LOGGING_RULES picks areas as in any Qt program, e.g.
// "pondrake.link.debug=true", or "pondrake.link.bytes.debug=false" with --verbose to drop the
// lines written per byte. Warnings are always on.
Q_DECLARE_LOGGING_CATEGORY(lcLink)      // the link thread and the serial-port finder
Q_DECLARE_LOGGING_CATEGORY(lcLinkBytes) // one line per byte sent or received
Q_DECLARE_LOGGING_CATEGORY(lcDevice)    // the remote device and the parameter image
Q_DECLARE_LOGGING_CATEGORY(lcShell)     // the window, the tool bar and the connect sequence
Q_DECLARE_LOGGING_CATEGORY(lcControls)  // the editing controls (the EQ curve)
Q_DECLARE_LOGGING_CATEGORY(lcPages)     // the parameter pages
Q_DECLARE_LOGGING_CATEGORY(lcPrograms)  // the program manager
Q_DECLARE_LOGGING_CATEGORY(lcSettings)  // the settings pages

// Whether the command line asks for the debug lines: one of its arguments is "--verbose".
bool verboseRequested(int argc, const char* const* argv);

// Turns the debug lines of every area on. QT_LOGGING_CONF and QT_LOGGING_RULES still have the
// last word, so a user can turn single areas off again.
void showDebugLines();
