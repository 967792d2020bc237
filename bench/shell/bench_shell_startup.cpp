// Starts the application offscreen as the program does, then reports how long it took from
// process start to the main window shown, the resident memory after start-up and the CPU
// time the idle heartbeat costs over 10 s without a processor.

#include "../cputime.h"
#include "application.h"
#include "mainwindow.h"
#include "topmolt.h"

#include <QApplication>
#include <QFile>
#include <QTextCodec>
#include <QTimer>

#include <time.h>
#include <unistd.h>

#include <cstdio>

namespace {

constexpr int kIdleMs = 10000;

// Milliseconds since the process started, from the kernel's start time of the process.
double msSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Fields after the command name (which may hold blanks); start time is field 22.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double startSeconds = fields.value(19).toDouble() / double(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (double(now.tv_sec) + now.tv_nsec / 1e9 - startSeconds) * 1000.0;
}

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Q_INIT_RESOURCE(resources);
    topmolt = new CTOPMOLT();
    QTextCodec::setCodecForLocale(QTextCodec::codecForLocale());
    QApplication app(argc, argv);
    setApplicationFonts();
    const std::unique_ptr<CMainWindow> window = startMainWindow();
    QCoreApplication::processEvents();
    const double shownMs = msSinceProcessStart();
    const long rssKiB = residentKiB();

    const double cpuBefore = processCpuMs();
    QTimer::singleShot(kIdleMs, &app, &QCoreApplication::quit);
    app.exec();
    const double idleCpuMs = processCpuMs() - cpuBefore;

    std::printf("startup_to_window_shown: %.0f ms\n", shownMs);
    std::printf("resident_memory_after_startup: %.1f MiB\n", rssKiB / 1024.0);
    std::printf("idle_cpu_time_10s: %.0f ms\n", idleCpuMs);
    std::printf("idle_cpu_share_one_core: %.2f %%\n", idleCpuMs / kIdleMs * 100.0);
    return 0;
}
