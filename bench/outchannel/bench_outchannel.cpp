// Times the output channel editor offscreen and without a processor, as the page container
// holds it: three registered editors, one shown at 951 x 391, on channel 0 with its twelve
// bands. Prints the median of the idle tick and of one display refresh (236) handled by the
// three, and the time to build them.

#include "IDEVICE.h"
#include "benchtiming.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "widgetOutChannel.h"

#include <QApplication>

#include <array>
#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Q_INIT_RESOURCE(resources);
    topmolt = new CTOPMOLT();
    {
        QApplication app(argc, argv);
        IDEVICE* device = topmolt->getDevice();
        device->SetLanguage(0);

        QElapsedTimer built;
        built.start();
        std::array<std::unique_ptr<CWidgetOutChannel>, 3> editors;
        for (auto& editor : editors)
            editor = std::make_unique<CWidgetOutChannel>();
        const double constructMs = double(built.nsecsElapsed()) / 1e6;

        CWidgetOutChannel& shown = *editors[2];
        shown.resize(951, 391);
        shown.show();
        device->setChannel(0);
        device->notifyTimeOut(); // the first tick sets the captions and the layout

        std::printf("outchannel_tick_idle: %.2f us\n", medianMicroseconds(1000, [device] { device->notifyTimeOut(); }));
        std::printf("outchannel_refresh_236: %.2f us\n",
                    medianMicroseconds(1000, [device] { device->notifyRefresh(refresh::cmd_disp_cur, 0, 0); }));
        std::printf("outchannel_construct_ms: %.2f ms\n", constructMs);
    }
    delete topmolt;
    topmolt = nullptr;
    return 0;
}
