#pragma once

#include <QString>

class QWidget;

// Direction of a program block file transfer; the value is what the device's openProgFile
// takes.
enum class ProgFileAccess : unsigned char { Read = 0, Write = 1 };

// Asks for a program block file (an open dialog for reading, a save dialog for writing, both
// starting in the current folder) and opens it on the device. False when the user cancelled;
// the caller then transfers nothing.
bool openProgFileFromPrompt(QWidget* parent, ProgFileAccess access, const QString& title, const QString& filter);
