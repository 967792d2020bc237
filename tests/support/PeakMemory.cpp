/*
 * Measures peak resident memory growth on Linux: construction resets the peak and records the
 * current resident size, and bytes() subtracts that from the high-water mark.
 */
#include "PeakMemory.h"

#include <QFile>

namespace {

// A "Vm...:   1234 kB" line of /proc/self/status, in bytes; -1 when missing.
qint64 statusBytes(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // A line such as "VmHWM:   5120 kB" gives 5120 * 1024 = 5242880.
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

} // namespace

PeakMemoryGrowth::PeakMemoryGrowth()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // If the reset fails, start stays -1 and available() reports false.
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return;
    clear.close();
    start = statusBytes("VmRSS");
}

qint64 PeakMemoryGrowth::bytes() const
{
    return statusBytes("VmHWM") - start;
}
