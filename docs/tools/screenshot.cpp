// Draws the main window as the program starts (offline, English) into the PNG file named on
// the command line, for the README. Run offscreen: scripts/make-screenshot.
#include "application.h"
#include "mainwindow.h"
#include "missingpicturewarnings.h"
#include "startview.h"
#include "topmolt.h"

#include <QApplication>
#include <QPixmap>
#include <QTextStream>

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(resources);
    const MissingPictureWarnings pictureWarnings;
    if (argc != 2) {
        QTextStream(stderr) << "usage: screenshot FILE.png\n";
        return 2;
    }
    topmolt = new CTOPMOLT();
    QApplication toolkit(argc, argv);
    setApplicationFonts();
    const std::unique_ptr<CMainWindow> window = showSettledStartView();
    return window->grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
