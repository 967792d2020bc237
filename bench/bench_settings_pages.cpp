// Times the settings pages offscreen and without a processor: building the system settings
// page with its embedded device settings page (median of 7, in ms), and one heartbeat over the
// four settings observers with nothing pending (median, in us).

#include "IDEVICE.h"
#include "benchtiming.h"
#include "formdevicesetup.h"
#include "formsystemlocka.h"
#include "formsystemsetup.h"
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
        std::printf("settings_construct: %.2f ms\n", medianMicroseconds(7, [] {
                        FormSystemSetup page;
                        QApplication::processEvents();
                    }) / 1000.0);

        FormSystemSetup page;
        FormSystemLockA lockPage;
        FormDeviceSetup devicePage;
        IDEVICE* device = topmolt->getDevice();
        for (int tick = 0; tick < 3; ++tick) // the start maxima and the captions
            device->notifyTimeOut();
        QApplication::processEvents();
        std::printf("settings_idle_tick: %.2f us\n", medianMicroseconds(10000, [device] {
                        device->notifyTimeOut();
                        QApplication::processEvents();
                    }));
    }
    delete topmolt;
    topmolt = nullptr;
    return 0;
}
