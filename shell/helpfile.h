#pragma once

#include <QString>

// Opens a file that lies beside the program with the desktop's handler for its type. The
// path becomes a local-file URL as it is, so blanks and other special characters in the
// folder name stay part of the path.
void openHelpFile(const QString& fileName);
