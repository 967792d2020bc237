// Times the output channel editor offscreen and without a processor, as the page container
// holds it: three registered editors, one shown at 951 x 391, on channel 0 with its twelve
// bands. Prints the median of the idle tick, of one display refresh (236) handled by the
// three, of a tick that serves every kind of pending edit, and the time to build them.

#include "IDEVICE.h"
#include "benchtiming.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "widgetOutChannel.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The user edits, through focused controls, the current band's frequency, type, bypass and
// gain, the Q of all twelve bands, the first graphic band and both crossovers.
void raiseEveryPendingEdit(CWidgetOutChannel& page, int run)
{
    auto edit = [](auto* control, int value) {
        control->setFocus(Qt::OtherFocusReason);
        control->setValue(value);
    };
    const int step = run % 2;
    edit(page.findChild<QSpinBox*>("spbxOutEQFreq"), 200 + step);
    edit(page.findChild<QSlider*>("sldrOutEQGain"), 250 + step);
    page.findChild<QPushButton*>(step ? "btnls12_1" : "btnpeq_1")->click();
    page.findChild<QPushButton*>("btnOutEQBypass")->click();
    for (int band = 1; band <= 12; ++band)
        edit(page.findChild<QSpinBox*>(band == 1 ? QStringLiteral("spbxOutEQQ") : QStringLiteral("spbxOutEQQ_%1").arg(band)),
             10 + step);
    edit(page.findChild<QSlider*>("slider_g1"), 250 + step);
    edit(page.findChild<QSlider*>("sldrOutHPFFreq"), 60 + step);
    edit(page.findChild<QSlider*>("sldrOutLPFFreq"), 300 + step);
}

} // namespace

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
        QApplication::setActiveWindow(&shown); // the focused controls take the edits
        QCoreApplication::processEvents();
        device->setChannel(0);
        device->notifyTimeOut(); // the first tick sets the captions and the layout

        std::printf("outchannel_tick_idle: %.2f us\n", medianMicroseconds(1000, [device] { device->notifyTimeOut(); }));
        std::printf("outchannel_refresh_236: %.2f us\n",
                    medianMicroseconds(1000, [device] { device->notifyRefresh(refresh::cmd_disp_cur, 0, 0); }));

        std::vector<double> pendingTimes;
        QElapsedTimer timer;
        for (int run = 0; run < 200; ++run) {
            raiseEveryPendingEdit(shown, run);
            timer.start();
            device->notifyTimeOut();
            pendingTimes.push_back(double(timer.nsecsElapsed()) / 1000.0);
        }
        std::nth_element(pendingTimes.begin(), pendingTimes.begin() + 100, pendingTimes.end());
        std::printf("outchannel_tick_all_pending: %.2f us\n", pendingTimes[100]);
        std::printf("outchannel_construct_ms: %.2f ms\n", constructMs);
    }
    delete topmolt;
    topmolt = nullptr;
    return 0;
}
