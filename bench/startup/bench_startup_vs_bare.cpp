// The application against a bare window, measured side by side in one run.
//
// Each run is a child process of this program (so the kernel's start time of the process is
// the start): "--app" runs the program's own start-up, runApplication(), exactly as the
// executable does; "--bare" shows a QMainWindow of the application's size and title. Both
// measure the same way from a start-up function that Qt calls when the application object is
// built: the time from process start to the first paint of a top-level window, the private
// memory (RssAnon) 3 s after that, and the CPU time of every thread over the next 10 s of
// idling. Without a processor, offscreen unless QT_QPA_PLATFORM says otherwise. The parent
// alternates the two kinds five times each and prints the medians and the three ratios.
//
// The bare window keeps Qt's defaults: on X11 it loads the system's GLX driver, which the
// application leaves unloaded (OpenGlLeftUnloaded). Under Mesa that driver alone is some 9 MiB
// of private memory, so there the memory ratio compares the application's own widgets and
// pictures with a window that carries the driver.

#include "../benchtiming.h"
#include "../cputime.h"
#include "../processstats.h"
#include "application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTimer>
#include <QWidget>


#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr int kSettleMs = 3000;
constexpr int kIdleMs = 10000;
const QSize kWindowSize(1014, 712);
const QString kTitle = QStringLiteral("Pondrake");

double rssAnonMiB()
{
    return double(statusKiB("RssAnon")) / 1024.0;
}

// Watches for the first paint of a top-level window, then measures and ends the event loop.
class ShownProbe : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && widget->isWindow()) {
            qApp->removeEventFilter(this);
            // Once the paint has been handled.
            QTimer::singleShot(0, this, &ShownProbe::shown);
        }
        return false;
    }

private:
    void shown()
    {
        std::printf("shown_ms %.1f\n", msSinceProcessStart());
        QTimer::singleShot(kSettleMs, this, [this] {
            std::printf("rss_anon_mib %.2f\n", rssAnonMiB());
            cpuAtSettle = processCpuMs();
            QTimer::singleShot(kIdleMs, this, [this] {
                std::printf("idle_cpu_percent %.3f\n", (processCpuMs() - cpuAtSettle) / kIdleMs * 100.0);
                std::fflush(stdout);
                // The application's own close path runs as on a user's close.
                for (QWidget* window : QApplication::topLevelWidgets())
                    window->close();
                QCoreApplication::quit();
            });
        });
    }

    double cpuAtSettle = 0;
};

bool measuringChild = false;

void installProbe()
{
    if (measuringChild)
        qApp->installEventFilter(new ShownProbe);
}
Q_COREAPP_STARTUP_FUNCTION(installProbe)

int runBareWindow(int& argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(kTitle);
    window.resize(kWindowSize);
    window.show();
    return app.exec();
}

struct Figures
{
    double shownMs = -1;
    double rssMiB = -1;
    double idleCpuPercent = -1;
};

Figures runChild(const QString& mode)
{
    QProcess child;
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(QCoreApplication::applicationFilePath(), {mode});
    child.waitForFinished(60000);
    Figures figures;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != 2)
            continue;
        const double value = parts[1].toDouble();
        if (parts[0] == "shown_ms")
            figures.shownMs = value;
        else if (parts[0] == "rss_anon_mib")
            figures.rssMiB = value;
        else if (parts[0] == "idle_cpu_percent")
            figures.idleCpuPercent = value;
    }
    return figures;
}

struct Medians
{
    std::vector<double> shownMs, rssMiB, idleCpuPercent;
    void add(const Figures& f)
    {
        shownMs.push_back(f.shownMs);
        rssMiB.push_back(f.rssMiB);
        idleCpuPercent.push_back(f.idleCpuPercent);
    }
};

int compare(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Medians application, bare;
    for (int run = 0; run < kRuns; ++run) {
        bare.add(runChild(QStringLiteral("--bare")));
        application.add(runChild(QStringLiteral("--app")));
    }
    const double appShown = median(application.shownMs), bareShown = median(bare.shownMs);
    const double appRss = median(application.rssMiB), bareRss = median(bare.rssMiB);
    const double appCpu = median(application.idleCpuPercent), bareCpu = median(bare.idleCpuPercent);
    std::printf("app_start_to_shown: %.0f ms\n", appShown);
    std::printf("bare_start_to_shown: %.0f ms\n", bareShown);
    std::printf("start_ratio: %.2f x\n", appShown / bareShown);
    std::printf("app_rss_anon_3s: %.1f MiB\n", appRss);
    std::printf("bare_rss_anon_3s: %.1f MiB\n", bareRss);
    std::printf("rss_anon_ratio: %.2f x\n", appRss / bareRss);
    std::printf("app_idle_cpu_10s: %.2f %%\n", appCpu);
    std::printf("bare_idle_cpu_10s: %.2f %%\n", bareCpu);
    std::printf("idle_cpu_above_bare: %.2f points\n", appCpu - bareCpu);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "--app" || mode == "--bare") {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        measuringChild = true;
        return mode == "--app" ? runApplication(argc, argv) : runBareWindow(argc, argv);
    }
    return compare(argc, argv);
}
