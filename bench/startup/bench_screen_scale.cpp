// The cost of choosing each screen's scale at start-up, on the X display DISPLAY names (for
// instance Xvfb :77 -screen 0 1920x1080x24 -dpi 157). "scale_choice_first" is the choice as
// start-up makes it, the first in the process, as the program's is; "scale_choice" the median of
// 21 more.
// "start_to_window_shown" is the program's own start-up in a child process, from the process's
// start to the main window's first paint; "..._qt_scale_factor_1" is the same start-up with a
// scaling of the user's (QT_SCALE_FACTOR=1), which skips the choice. Medians of 11 runs of each,
// the two kinds alternating. A desktop's X server always has clients; a bare Xvfb resets each
// time its last one leaves, and the next connection waits for that: the benchmark keeps a client
// of its own on the display throughout, as a desktop would.

#include "../benchtiming.h"
#include "../processstats.h"
#include "application.h"
#include "mainwindow.h"
#include "windowscale.h"

#include <QApplication>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kChoiceRuns = 21;
constexpr int kStartRuns = 11;
constexpr char kStartMode[] = "--start";

bool startingChild = false;

// Prints the time since process start at the first paint of a window, then ends the program.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && widget->isWindow()) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [] {
                std::printf("%.1f\n", msSinceProcessStart());
                std::fflush(stdout);
                for (QWidget* window : QApplication::topLevelWidgets())
                    window->close();
                QCoreApplication::quit();
            });
        }
        return false;
    }
};

// On the widget application alone: an application object built before it (to read the screens,
// say) gets no probe.
void watchFirstPaint()
{
    if (startingChild && qobject_cast<QApplication*>(QCoreApplication::instance()))
        qApp->installEventFilter(new FirstPaint);
}
Q_COREAPP_STARTUP_FUNCTION(watchFirstPaint)

double startToShownMs(const QProcessEnvironment& environment)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kStartMode)});
    child.waitForFinished(60000);
    return child.readAllStandardOutput().trimmed().toDouble();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], kStartMode) == 0) {
        startingChild = true;
        return runApplication(argc, argv);
    }

    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> desktopClient(xcb_connect(nullptr, nullptr),
                                                                                      xcb_disconnect);
    const auto choose = [&] { const WindowScaleForScreens choice(argc, argv, CMainWindow::kFixedSize); };
    std::printf("scale_choice_first: %.2f ms\n", medianMicroseconds(1, choose) / 1000.0);
    std::printf("scale_choice: %.2f ms\n", medianMicroseconds(kChoiceRuns, choose) / 1000.0);
    std::fflush(stdout);

    QCoreApplication parent(argc, argv);
    const QProcessEnvironment ownScaling = QProcessEnvironment::systemEnvironment();
    QProcessEnvironment userScaling = ownScaling;
    userScaling.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1"));
    std::vector<double> chosen, skipped;
    for (int run = 0; run < kStartRuns; ++run) {
        chosen.push_back(startToShownMs(ownScaling));
        skipped.push_back(startToShownMs(userScaling));
    }
    std::printf("start_to_window_shown: %.0f ms\n", median(chosen));
    std::printf("start_to_window_shown_qt_scale_factor_1: %.0f ms\n", median(skipped));
    return 0;
}
