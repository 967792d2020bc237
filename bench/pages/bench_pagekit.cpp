// Times the echo and reverb page and the music page, offscreen and without a processor: the 50 ms tick with
// nothing pending (every page pays it twenty times a second) and loaddata, which a program
// load runs on every page. Prints the median of each in microseconds.

#include "formmainparams.h"
#include "formmikeeffect.h"
#include "topmolt.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

template <typename Work>
double medianMicroseconds(int runs, Work work)
{
    std::vector<double> times;
    times.reserve(std::size_t(runs));
    QElapsedTimer timer;
    for (int run = 0; run < runs; ++run) {
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[std::size_t(runs / 2)];
}

} // namespace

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
    {
        QApplication app(argc, argv);
        FormMainParams page;
        page.resize(300, 213);
        page.show();
        page.timeOut();

        std::printf("music_idle_tick: %.2f us\n", medianMicroseconds(1000, [&page] { page.timeOut(); }));
    }
    delete topmolt;
    topmolt = nullptr;
    return 0;
}
