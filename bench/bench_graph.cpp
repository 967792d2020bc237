// The response graph's costs at the start-up drawing size (878 x 202), offscreen: computing a
// channel's responses after an edit, rendering its curve, and rendering all twelve curves in a
// row. Each figure is the median of 200 runs.

#include "audiocurve.h"
#include "coordinatecalculator.h"
#include "topmolt.h"

#include <QApplication>
#include <QElapsedTimer>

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
    std::nth_element(times.begin(), times.begin() + kRuns / 2, times.end());
    return times[kRuns / 2];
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

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    topmolt = new CTOPMOLT();
    QApplication app(argc, argv);

    Channel channel;
    std::printf("channel_response_ms: %.3f ms\n", medianMs([&](int run) { channel.edit(run + 1); }));
    std::printf("curve_render_ms: %.3f ms\n", medianMs([&](int) { channel.curve.drawImage(); }));

    std::vector<Channel> channels(kChannels);
    std::printf("curves_render_12_ms: %.3f ms\n", medianMs([&](int) {
                    for (Channel& each : channels)
                        each.curve.drawImage();
                }));
    return 0;
}
