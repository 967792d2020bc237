// Times the echo and reverb page, the music page and the subwoofer page, offscreen and without
// a processor: the 50 ms tick with nothing pending (every page pays it twenty times a second)
// and loaddata, which a program load runs on every page, and the auxiliary dialog's loaddata.
// Prints the median of each in microseconds.

#include "auxdialog.h"
#include "benchtiming.h"
#include "formmainparams.h"
#include "formmikeeffect.h"
#include "formsubparams.h"
#include "programimage.h"
#include "topmolt.h"


#include <QApplication>
#include <QComboBox>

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

        // The auxiliary dialog loads about two hundred controls from a program of non-zero values.
        for (int offset = 0; offset < kProgImageSize; ++offset)
            zt_READ_DATA.data[offset] = uint8_t(1 + offset % 7);
        AuxDialog aux(nullptr);
        std::printf("aux_loaddata: %.2f us\n", medianMicroseconds(200, [&aux] { aux.loaddata(); }));
        // Hidden, nothing pending, no lock: what every heartbeat costs once the dialog exists.
        std::printf("aux_idle_tick: %.2f us\n", medianMicroseconds(1000, [&aux] { aux.timeOut(); }));
    }
    {
        QApplication app(argc, argv);
        FormMainParams page;
        page.resize(300, 213);
        page.show();
        page.timeOut();

        std::printf("music_idle_tick: %.2f us\n", medianMicroseconds(1000, [&page] { page.timeOut(); }));
    }
    {
        QApplication app(argc, argv);
        FormSubParams page;
        page.resize(240, 250);
        page.show();
        // Manual mode: the sing/dance buttons take the longer way on every tick.
        page.findChild<QComboBox*>(QStringLiteral("comboBox_sub_mode"))->setCurrentIndex(1);
        page.timeOut();

        std::printf("sub_idle_tick: %.2f us\n", medianMicroseconds(1000, [&page] { page.timeOut(); }));
    }
    delete topmolt;
    topmolt = nullptr;
    return 0;
}
