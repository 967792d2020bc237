// The response graph's costs at the start-up drawing size (878 x 202), offscreen. The curve kit:
// computing a channel's responses after an edit, rendering its curve, rendering all twelve
// curves in a row (medians of 200 runs). The graph page in the program's window: a full redraw
// of one channel and of all twelve (the pages paint once after the twelve, and once after each
// when every change is painted before the next), the fast timer's work while nothing is due,
// the CPU the idle program takes with and without the graph's fast timer, and the longest gap
// between two 50 ms ticks while a dragged band keeps redrawing every 3 ms.

#include "IDEVICE.h"
#include "benchtiming.h"
#include "cputime.h"
#include "IDISPWIDGET.h"
#include "application.h"
#include "audiocurve.h"
#include "coordinatecalculator.h"
#include "mainwindow.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "widgetGraph.h"
#include "widgetdevice.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRuns = 200;
constexpr int kBands = 12;
constexpr int kChannels = 12;

double medianMs(const std::function<void(int run)>& work)
{
    std::vector<double> times;
    times.reserve(kRuns);
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        work(run);
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return median(std::move(times));
}

// One channel as the graph keeps it: twelve bands, a high-pass and a low-pass, summed.
struct Channel
{
    Channel()
    {
        for (CPEQCalculator& band : bands)
            sum.addCalculator(&band);
        sum.addCalculator(&highPass);
        sum.addCalculator(&lowPass);
        curve.setCalculator(&sum);
        curve.setCurveColor(Qt::red);
        curve.setFillColor(Qt::red);
        curve.setLineWidth(2);
        curve.setFillEnabled(1);
        edit(0);
    }
    Channel(const Channel&) = delete; // the sum points into the channel itself
    Channel& operator=(const Channel&) = delete;

    // New values everywhere, as after a program load; run varies the frequencies.
    void edit(int run)
    {
        for (int j = 0; j < kBands; ++j)
            bands[size_t(j)].setEQ(50.0 * (j + 1) + run, (j % 5) - 2.0, 1.4276);
        highPass.setHighPass(60.0 + run, 8);
        lowPass.setLowPass(8000.0 + run, 8);
    }

    std::array<CPEQCalculator, kBands> bands;
    CXoverCalculator highPass;
    CXoverCalculator lowPass;
    CChannelCalculator sum;
    CAudioCurve curve;
};

// Runs the event loop for ms and returns the process CPU time it took, in percent of one core.
double cpuPercentOver(int ms)
{
    const double before = processCpuMs();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return (processCpuMs() - before) / ms * 100.0;
}

// Keeps the times of the 50 ms ticks.
class TickClock : public IDISPWIDGET
{
public:
    TickClock() { topmolt->getDevice()->registerDispWidget(this); }
    ~TickClock() { topmolt->getDevice()->removeDispWidget(this); }
    void refresh(int, int, int) override {}
    void timeOut() override
    {
        const qint64 now = clock.nsecsElapsed();
        if (last >= 0)
            longestGapMs = std::max(longestGapMs, (now - last) / 1e6);
        last = now;
    }

    QElapsedTimer clock;
    qint64 last = -1;
    double longestGapMs = 0.0;
};

// Every channel with bands that are not flat and both crossovers drawn.
void fillChannels()
{
    IDEVICE* device = topmolt->getDevice();
    zt_READ_DATA.data[zt::sub_oper_mode] = 1;
    for (int ch = 0; ch < 12; ++ch) {
        for (int j = 0; j < PEQCH_MAX[size_t(ch)]; ++j)
            device->setOutEQ(ch, j, 60 + 25 * j, 200 + 10 * (j % 5), 31);
        device->set_OutHPFFreq_value(ch, 80);
        device->set_OutHPFSlope_value(ch, 8);
        device->set_OutLPFFreq_value(ch, ch == 4 ? 200 : 330);
        device->set_OutLPFSlope_value(ch, 8);
    }
}

void benchmarkGraphPage()
{
    const std::unique_ptr<CMainWindow> window = startMainWindow();
    QCoreApplication::processEvents();
    topmolt->setGraphWidth(878);
    topmolt->setGraphHeight(202);
    CWidgetGraph* graph = window->pageContainer()->widget_curve;
    IDEVICE* device = topmolt->getDevice();
    fillChannels();

    std::vector<double> perChannel;
    for (int ch = 0; ch < 12; ++ch) {
        device->setChannel(ch);
        perChannel.push_back(medianMs([&](int) { graph->onRefresh(refresh::cmd_disp_cur, ch, 0); }));
    }
    std::nth_element(perChannel.begin(), perChannel.begin() + 6, perChannel.end());
    std::printf("graph_full_redraw_ms: %.3f ms\n", perChannel[6]);
    // A channel change makes every page handle 224; the graph redraws the new channel fully.
    std::printf("graph_redraw_12_channels_ms: %.3f ms\n", medianMs([&](int) {
                    for (int ch = 0; ch < 12; ++ch)
                        device->setChannel(ch);
                }));
    // The same changes each painted before the next, as twelve clicks on the channel bar.
    std::printf("graph_redraw_12_channels_painted_ms: %.3f ms\n", medianMs([&](int) {
                    for (int ch = 0; ch < 12; ++ch) {
                        device->setChannel(ch);
                        QCoreApplication::processEvents();
                    }
                }));
    device->setChannel(2);

    constexpr int kTimerCalls = 100000;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kTimerCalls; ++i)
        graph->timera_run();
    std::printf("graph_timer_work_us: %.3f us\n", timer.nsecsElapsed() / 1e3 / kTimerCalls);

    constexpr int kIdleMs = 10000;
    cpuPercentOver(1000); // let the paints of the redraws above settle
    std::printf("graph_idle_cpu_percent: %.2f %%\n", cpuPercentOver(kIdleMs));
    auto* fastTimer = graph->findChild<QTimer*>(QStringLiteral("graphFastTimer"));
    fastTimer->stop();
    fastTimer->blockSignals(true);
    std::printf("no_graph_timer_cpu_percent: %.2f %%\n", cpuPercentOver(kIdleMs));
    fastTimer->blockSignals(false);

    // A band held in a drag: a small move every 20 ms keeps its mark pending for 5 s.
    const CHoverPoint& point = graph->bandPoint(0);
    QWidget* surface = graph->widgetCurve;
    auto mouse = [surface](QEvent::Type type, QPoint at) {
        QMouseEvent event(type, at, surface->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &event);
    };
    const QPoint start(point.x(), point.y());
    mouse(QEvent::MouseButtonPress, start);
    int step = 0;
    QTimer mover;
    QObject::connect(&mover, &QTimer::timeout, [&] { mouse(QEvent::MouseMove, start + QPoint(0, (++step % 2) * 3)); });
    TickClock ticks;
    ticks.clock.start();
    mover.start(20);
    cpuPercentOver(5000);
    mover.stop();
    mouse(QEvent::MouseButtonRelease, start);
    std::printf("graph_drag_heartbeat_max_ms: %.1f ms\n", ticks.longestGapMs);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Q_INIT_RESOURCE(resources);
    topmolt = new CTOPMOLT();
    QApplication app(argc, argv);
    setApplicationFonts();

    Channel channel;
    std::printf("channel_response_ms: %.3f ms\n", medianMs([&](int run) { channel.edit(run + 1); }));
    // A curve renders only when its points or looks changed: each run changes the line's alpha.
    auto render = [](Channel& each, int run) {
        each.curve.setLineAlpha(run % 2 == 0 ? 1.0 : 0.5);
        each.curve.drawImage();
        each.curve.image();
    };
    std::printf("curve_render_ms: %.3f ms\n", medianMs([&](int run) { render(channel, run); }));

    std::vector<Channel> channels(kChannels);
    std::printf("curves_render_12_ms: %.3f ms\n", medianMs([&](int run) {
                    for (Channel& each : channels)
                        render(each, run);
                }));

    benchmarkGraphPage();
    return 0;
}
