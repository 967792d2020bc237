/*
 * Stands in for a HID device in front of FakeProcessor. Each write is recorded, stripped of its
 * report id and fed to a frame reader, and every reply the processor plans is cut into 64-byte
 * input reports with due times. Reads wait on one mutex and condition until the first queued
 * report is due, the time-out passes, or the device becomes unusable. Attaching, closing, read
 * errors, writes and queued reports wake waiting readers, so a detach or close ends a read at
 * once.
 */
#include "FakeHidBackend.h"

#include <QDeadlineTimer>
#include <QThread>

#include "usb_com.h"
#include "UnsharedCopy.h"

#include <algorithm>
#include <cstring>

FakeHidBackend::FakeHidBackend(std::shared_ptr<FakeProcessor> processor)
    : fake(std::move(processor))
{
}

FakeProcessor& FakeHidBackend::processor()
{
    return *fake;
}

void FakeHidBackend::setAttached(bool isAttached)
{
    QMutexLocker locker(&lock);
    attached = isAttached;
    reportArrived.wakeAll();
}

void FakeHidBackend::setRefusingFile(const QString& path)
{
    QMutexLocker locker(&lock);
    refusingFile = path;
}

void FakeHidBackend::setInitResult(int result)
{
    QMutexLocker locker(&lock);
    initResult = result;
}

void FakeHidBackend::failNextWrites(int count)
{
    QMutexLocker locker(&lock);
    failingWrites = count;
}

void FakeHidBackend::setReadError(bool error)
{
    QMutexLocker locker(&lock);
    readError = error;
    reportArrived.wakeAll();
}

void FakeHidBackend::queueInputReport(const QByteArray& data)
{
    QMutexLocker locker(&lock);
    // Longer data is cut, and shorter data padded with zeros, to 64 bytes; the report is due at
    // once.
    inputReports << InputReport{data.left(kReportSize).leftJustified(kReportSize, '\0'), Clock::now()};
    reportArrived.wakeAll();
}

QList<QByteArray> FakeHidBackend::outputReports() const
{
    QMutexLocker locker(&lock);
    return unsharedCopy(written);
}

int FakeHidBackend::openCount() const
{
    QMutexLocker locker(&lock);
    return opens;
}

int FakeHidBackend::closeCount() const
{
    QMutexLocker locker(&lock);
    return closes;
}

int FakeHidBackend::readCount() const
{
    QMutexLocker locker(&lock);
    return reads;
}

int FakeHidBackend::lastReadTimeoutMs() const
{
    QMutexLocker locker(&lock);
    return lastTimeout;
}

int FakeHidBackend::init()
{
    QMutexLocker locker(&lock);
    if (initResult != 0)
        lastError = QStringLiteral("fake: init failed");
    return initResult;
}

bool FakeHidBackend::open(uint16_t vendorId, uint16_t productId)
{
    QMutexLocker locker(&lock);
    ++opens;
    // Cleared on each open, so refusedDevice() speaks only of the latest attempt.
    refused.clear();
    // Succeeds only when attached, with no refusal set and both ids matching usb_com's.
    opened = attached && refusingFile.isEmpty() && vendorId == usb_com::kVendorId
        && productId == usb_com::kProductId;
    // A refusal is reported only for an attached device; a detached one reads as no device.
    if (attached && !refusingFile.isEmpty()) {
        refused = refusingFile;
        lastError = QStringLiteral("fake: permission denied");
    } else if (!opened) {
        lastError = QStringLiteral("fake: no device attached");
    }
    return opened;
}

// The caller must hold lock.
bool FakeHidBackend::usable() const
{
    return opened && attached;
}

bool FakeHidBackend::isOpen() const
{
    QMutexLocker locker(&lock);
    return opened;
}

void FakeHidBackend::close()
{
    QMutexLocker locker(&lock);
    // Closing twice counts once, since only an open device adds to closes.
    if (opened)
        ++closes;
    opened = false;
    reportArrived.wakeAll();
    closeThread = QThread::currentThread();
}

QThread* FakeHidBackend::lastCloseThread() const
{
    QMutexLocker locker(&lock);
    return closeThread;
}

int FakeHidBackend::write(const uint8_t* report, size_t length)
{
    QMutexLocker locker(&lock);
    const QByteArray bytes(reinterpret_cast<const char*>(report), int(length));
    // Recorded before any check, so outputReports() includes failed writes too.
    written << bytes;
    if (!usable()) {
        lastError = QStringLiteral("fake: write failed, no device");
        return -1;
    }
    // Forced failures count down only on a usable device.
    if (failingWrites > 0) {
        --failingWrites;
        lastError = QStringLiteral("fake: write failed");
        return -1;
    }
    // hidraw hands the report on as it is and reports the bytes written.
    for (const ReceivedFrame& frame : reader.feed(bytes.mid(1))) {
        const auto plan = fake->handleFrame(frame);
        if (!plan)
            continue;
        // Over HID a reply comes in whole reports: its delay holds back the first, its gap
        // parts one report from the next.
        Clock::time_point due = Clock::now() + std::chrono::milliseconds(plan->delayMs);
        // For example, a 100-byte reply with a delay of 10 and a gap of 5 becomes bytes 0 to 63,
        // due at now + 10 ms, and bytes 64 to 99 padded with zeros, due at now + 15 ms.
        for (int at = 0; at < plan->bytes.size(); at += kReportSize) {
            inputReports << InputReport{plan->bytes.mid(at, kReportSize).leftJustified(kReportSize, '\0'), due};
            due += std::chrono::milliseconds(plan->gapMs);
        }
    }
    reportArrived.wakeAll();
    return int(length);
}

int FakeHidBackend::readTimeout(uint8_t* report, size_t length, int timeoutMs)
{
    QMutexLocker locker(&lock);
    ++reads;
    lastTimeout = timeoutMs;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Checked after every wake, so a detach, close or read error during the wait fails the
        // read.
        if (!usable() || readError) {
            lastError = QStringLiteral("fake: read failed");
            return -1;
        }
        const Clock::time_point now = Clock::now();
        // Only the head of the queue is checked, so reports come out in queue order.
        if (!inputReports.isEmpty() && inputReports.first().due <= now)
            break;
        if (now >= deadline)
            return 0;
        const Clock::time_point wakeAt = inputReports.isEmpty() ? deadline : std::min(deadline, inputReports.first().due);
        // Rounding up keeps the wait from ending before the due time: 0.4 ms left waits 1 ms, not
        // 0.
        const auto waitMs = std::chrono::ceil<std::chrono::milliseconds>(wakeAt - now).count();
        // Waiting releases the lock, so writers and setters can run meanwhile.
        reportArrived.wait(&lock, QDeadlineTimer(qint64(waitMs)));
    }
    const QByteArray next = inputReports.takeFirst().bytes;
    // A report longer than the caller's buffer is cut to its length.
    const int count = std::min(int(length), next.size());
    std::memcpy(report, next.constData(), count);
    return count;
}

int FakeHidBackend::exit()
{
    return 0;
}

QString FakeHidBackend::refusedDevice() const
{
    QMutexLocker locker(&lock);
    return refused;
}

QString FakeHidBackend::errorText() const
{
    QMutexLocker locker(&lock);
    return lastError;
}
