#include "application.h"
#include "logcategories.h"

#include <QGuiApplication>

int main(int argc, char* argv[])
{
    if (verboseRequested(argc, argv))
        showDebugLines();
    // The desktop finds the launcher entry of a running window by this name (on Wayland,
    // where the program's own name no longer matches the entry's).
    QGuiApplication::setDesktopFileName(QStringLiteral(PONDRAKE_APP_ID));
    return runApplication(argc, argv);
}
