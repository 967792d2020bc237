// Times the echo and reverb page, offscreen and without a processor: the 50 ms tick with
// nothing pending (every page pays it twenty times a second) and loaddata, which a program
// load runs on every page. Prints the median of each in microseconds.

#include "formmikeeffect.h"
#include "topmolt.h"

#include "medianmicroseconds.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Q_INIT_RESOURCE(resources);
    topmolt = new CTOPMOLT();
    {
        QApplication app(argc, argv);
        FormMikeEffect page;
        page.resize(686, 300);
        page.show();
        page.timeOut(); // the first tick sets the captions

        std::printf("echo_idle_tick: %.2f us\n", medianMicroseconds(1000, [&page] { page.timeOut(); }));
        std::printf("echo_loaddata: %.2f us\n", medianMicroseconds(1000, [&page] { page.loaddata(); }));
    }
    delete topmolt;
    topmolt = nullptr;
    return 0;
}
