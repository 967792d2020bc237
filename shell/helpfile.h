#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

// Opens a file that lies beside the program with the desktop's handler for its type. The
// path becomes a local-file URL as it is, so blanks and other special characters in the
// folder name stay part of the path. The help files do not come with the program: where the
// file is not there, a box in the language given (0 English) says which file is missing and in
// which folder it was looked for, rather than the desktop silently opening nothing.
void openHelpFile(const QString& fileName, QWidget* parent, uchar language);
