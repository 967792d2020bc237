// What one drag step of the transfer-curve editor costs: the median of 500 left-button moves
// of handle 1, each handled (move, curve update) and painted once into the 318 x 318 image,
// on a shown widget offscreen.

#include "mikemultcomp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kMoves = 500;

void send(QWidget& widget, QEvent::Type type, const QPoint& position)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, position, button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MikeMultComp curve;
    curve.resize(318, 318);
    curve.show();
    // Only an exposed window paints; repaint() does nothing before.
    if (!QTest::qWaitForWindowExposed(&curve)) {
        std::fprintf(stderr, "the window was never exposed\n");
        return 1;
    }
    curve.repaint();

    send(curve, QEvent::MouseButtonPress, curve.getpointValue(1));
    std::vector<double> micros;
    micros.reserve(kMoves);
    QElapsedTimer timer;
    for (int k = 0; k < kMoves; ++k) {
        // Back and forth over the upper middle of the area, above the 1:1 line.
        const int step = k % 100 < 50 ? k % 50 : 50 - k % 50;
        const QPoint to(160 + 2 * step, 120 - step);
        timer.start();
        send(curve, QEvent::MouseMove, to);
        curve.repaint();
        micros.push_back(timer.nsecsElapsed() / 1000.0);
    }
    send(curve, QEvent::MouseButtonRelease, curve.getpointValue(1));

    std::nth_element(micros.begin(), micros.begin() + kMoves / 2, micros.end());
    std::printf("mikemultcomp_move: %.0f us\n", micros[kMoves / 2]);
    return 0;
}
