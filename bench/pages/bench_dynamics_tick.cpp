// Times one heartbeat over both delay and dynamics pages, offscreen and without a processor,
// in the multi-point view with nothing pending: each tick refills the 33 output cells of its
// table, and the repaint follows. Prints the median in microseconds.

#include "IDEVICE.h"
#include "formdelaycompress.h"
#include "benchtiming.h"
#include "topmolt.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Q_INIT_RESOURCE(resources);
    topmolt = new CTOPMOLT();
    {
        QApplication app(argc, argv);
        Formdelaycompress panel;
        Formdelaycompress alone;
        for (Formdelaycompress* page : {&panel, &alone}) {
            page->resize(910, 630);
            page->COMmodel = 1;
            page->curch = 0;
            page->widget_duozhedian->setGeometry(0, 255, 1010, 555);
            page->widget_duozhedian->show();
            page->show();
        }
        IDEVICE* device = topmolt->getDevice();
        device->notifyTimeOut(); // the first tick sets the captions
        QApplication::processEvents();

        std::printf("dynamics_tick_multipoint: %.2f us\n", medianMicroseconds(1000, [device] {
                        device->notifyTimeOut();
                        QApplication::processEvents();
                    }));
    }
    delete topmolt;
    topmolt = nullptr;
    return 0;
}
