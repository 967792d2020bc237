// Starts the application offscreen as the program does, then reports how long it took from
// process start to the main window shown, the resident memory after start-up and the CPU
// time the idle heartbeat costs over 10 s without a processor.

#include "../cputime.h"
#include "../processstats.h"
#include "application.h"
#include "mainwindow.h"
#include "topmolt.h"

#include <QApplication>
#include <QFile>
#include <QTextCodec>
#include <QTimer>


#include <cstdio>

namespace {

constexpr int kIdleMs = 10000;

long residentKiB()
{
    return statusKiB("VmRSS");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Q_INIT_RESOURCE(resources);
    topmolt = new CTOPMOLT();
    QTextCodec::setCodecForLocale(QTextCodec::codecForLocale());
    const std::unique_ptr<QApplication> toolkit = startToolkit(argc, argv);
    const std::unique_ptr<CMainWindow> window = startMainWindow();
    QCoreApplication::processEvents();
    const double shownMs = msSinceProcessStart();
    const long rssKiB = residentKiB();

    const double cpuBefore = processCpuMs();
    QTimer::singleShot(kIdleMs, toolkit.get(), &QCoreApplication::quit);
    toolkit->exec();
    const double idleCpuMs = processCpuMs() - cpuBefore;

    std::printf("startup_to_window_shown: %.0f ms\n", shownMs);
    std::printf("resident_memory_after_startup: %.1f MiB\n", rssKiB / 1024.0);
    std::printf("idle_cpu_time_10s: %.0f ms\n", idleCpuMs);
    std::printf("idle_cpu_share_one_core: %.2f %%\n", idleCpuMs / kIdleMs * 100.0);
    return 0;
}
