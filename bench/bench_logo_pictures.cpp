// Reading picture files for the logo: the hostile files that once froze the window and took
// memory, and the heaviest pictures still taken. For each: the read's wall time on its pooled
// thread, the longest the window's event loop went unanswered meanwhile, and how far the
// process's peak memory rose.
#include "PictureFiles.h"
#include "logopicture.h"
#include "processstats.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdio>
#include <functional>

using namespace picturefiles;

namespace {

void resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void measure(const QTemporaryDir& folder, const char* name, const QByteArray& contents)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return;
        }
    }
    resetPeakMemory();
    const long startKiB = statusKiB("VmRSS");

    QFutureWatcher<LogoPicture> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<LogoPicture>::finished, &loop, &QEventLoop::quit);
    QElapsedTimer sinceTick;
    qint64 longestGapMs = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestGapMs = std::max(longestGapMs, sinceTick.restart());
    });
    QElapsedTimer wall;
    wall.start();
    sinceTick.start();
    tick.start();
    watcher.setFuture(QtConcurrent::run(readLogoPicture, path, QSize(132, 64), uchar(0)));
    loop.exec();
    const qint64 wallMs = wall.elapsed();
    longestGapMs = std::max(longestGapMs, sinceTick.elapsed());

    const LogoPicture picture = watcher.result();
    std::printf("%s_read: %lld ms\n", name, wallMs);
    std::printf("%s_window_gap: %lld ms\n", name, longestGapMs);
    std::printf("%s_peak_growth: %.1f MB\n", name, double(statusKiB("VmHWM") - startKiB) / 1024.0);
    std::printf("%s_taken: %d (%s)\n", name, picture.refusal.isEmpty() ? 1 : 0, qPrintable(picture.refusal));
    QFile::remove(path);
}

QImage busyPicture(int width, int height, QImage::Format format)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb(x * 7 ^ y, y * 13, (x + y) * 3);
    }
    return picture.convertToFormat(format);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir folder;

    // Refused: the files the window once spent seconds and hundreds of MB on.
    measure(folder, "icon_16x16_around_16000x16000_png.ico", icon(16, pngInflatingTo(QSize(16000, 16000), 16000LL * 16001)));
    measure(folder, "svg_4096_3000_translucent_shapes.png", svg(4096, 3000));
    measure(folder, "svg_400000_elements.png", svg(64, 400000));
    measure(folder, "png_64x64_inflating_to_1GB.png", pngInflatingTo(QSize(64, 64), 1024LL * 1024 * 1024));
    measure(folder, "png_64x64_inflating_to_64MB_text.png", pngWithText(32, 2 * 1024 * 1024));

    // Taken: the heaviest pictures within the bounds.
    const QImage large = busyPicture(4096, 2048, QImage::Format_RGB32);
    measure(folder, "png_4096x2048_16bit.png", encoded(large.convertToFormat(QImage::Format_RGBA64), "png"));
    measure(folder, "png_4096x2048_8bit.png", encoded(large, "png"));
    measure(folder, "bmp_4096x2048_24bit.bmp", encoded(large, "bmp"));
    measure(folder, "jpeg_4096x2048_progressive.jpg", encoded(large, "jpeg", true));
    measure(folder, "jpeg_4096x2048_32_scans.jpg", jpegWithScans(large, 32));
    return 0;
}
