/*
 * Starts the main window and runs events until it stops ticking, then hands it over.
 */
#include "startview.h"

#include "application.h"
#include "mainwindow.h"

#include <QCoreApplication>

std::unique_ptr<CMainWindow> showSettledStartView()
{
    std::unique_ptr<CMainWindow> window = startMainWindow();
    while (window->isTicking())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return window;
}
