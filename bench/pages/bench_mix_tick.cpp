// Times the output mix pages, offscreen and without a processor: the 50 ms tick with nothing
// pending (the pages tick twenty times a second, shown or not) and one program load (225).
// Prints the median of each in microseconds. Then the same idle tick of the volume bars: the
// master volumes, the recorder page, three sing/dance bars and the four hidden volume bars.

#include "benchtiming.h"
#include "form3vol.h"
#include "formcenterparams.h"
#include "formcentervol.h"
#include "formcinemavol.h"
#include "formmainvol.h"
#include "formmikevol.h"
#include "formrecorder.h"
#include "formsubvol.h"
#include "formsurroundparams.h"
#include "formsurroundvol.h"
#include "refreshcmd.h"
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
        FormCinemaVol page;
        page.resize(462, 265);
        page.show();
        FormCenterParams centre;
        centre.resize(491, 181);
        FormSurroundParams surround;
        surround.resize(231, 300);
        const QList<IDISPWIDGET*> pages = {&page, &centre, &surround};
        for (IDISPWIDGET* each : pages)
            each->timeOut(); // the first tick sets the captions

        std::printf("mix_idle_tick: %.2f us\n", medianMicroseconds(10000, [&pages] {
                        for (IDISPWIDGET* each : pages)
                            each->timeOut();
                    }));
        std::printf("mix_load_225: %.2f us\n", medianMicroseconds(1000, [&pages] {
                        for (IDISPWIDGET* each : pages)
                            each->refresh(refresh::CMD_DISP_DATA, 0, 0);
                    }));

        Form3Vol masterVolumes;
        FormRecorder recorder;
        FormMainVol singDance, singDanceSecond, singDanceOfPrograms;
        FormMikeVol mikeBar;
        FormCenterVol centreBar;
        FormSubVol subBar;
        FormSurroundVol surroundBar;
        const QList<IDISPWIDGET*> bars = {&masterVolumes, &recorder, &singDance, &singDanceSecond,
                                          &singDanceOfPrograms, &mikeBar, &centreBar, &subBar, &surroundBar};
        for (int tick = 0; tick < 2; ++tick) // captions, and the sing/dance bars' start items
            for (IDISPWIDGET* each : bars)
                each->timeOut();
        std::printf("volume_idle_tick: %.2f us\n", medianMicroseconds(10000, [&bars] {
                        for (IDISPWIDGET* each : bars)
                            each->timeOut();
                    }));
    }
    delete topmolt;
    topmolt = nullptr;
    return 0;
}
