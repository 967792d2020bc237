// Draws the main window as the program starts (offline, English) into the PNG file named on
// the command line, for the README. Run offscreen: scripts/make-screenshot.
#include "application.h"
#include "mainwindow.h"
#include "missingpicturewarnings.h"
#include "topmolt.h"

#include <QApplication>
#include <QPixmap>
#include <QTextStream>
#include <QTimer>

constexpr int kSettleMs = 1000;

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
    const std::unique_ptr<CMainWindow> window = startMainWindow();
    // The picture is taken from the running event loop, once the pages have laid themselves
    // out and the first refresh has reached them.
    const QString file = QString::fromLocal8Bit(argv[1]);
    QTimer::singleShot(kSettleMs, &toolkit, [&] { QApplication::exit(window->grab().save(file) ? 0 : 1); });
    return QApplication::exec();
}
