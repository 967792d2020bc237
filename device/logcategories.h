#pragma once

#include <QLoggingCategory>

// The debug lines of the system, by area. All are on by default; turn an area off with
// QT_LOGGING_RULES, e.g. "pondrake.link.bytes.debug=false" for the lines written per byte.
Q_DECLARE_LOGGING_CATEGORY(lcLink)      // the link thread and the serial-port finder
Q_DECLARE_LOGGING_CATEGORY(lcLinkBytes) // one line per byte sent or received
Q_DECLARE_LOGGING_CATEGORY(lcDevice)    // the remote device and the parameter image
Q_DECLARE_LOGGING_CATEGORY(lcShell)     // the window, the tool bar and the connect sequence
Q_DECLARE_LOGGING_CATEGORY(lcControls)  // the editing controls (the EQ curve)
Q_DECLARE_LOGGING_CATEGORY(lcPages)     // the parameter pages
Q_DECLARE_LOGGING_CATEGORY(lcPrograms)  // the program manager
Q_DECLARE_LOGGING_CATEGORY(lcSettings)  // the settings pages
