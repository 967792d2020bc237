#include "usb_com.h"

#include "frame.h"
#include "logcategories.h"

#include <QDebug>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kReplyMarkSize = 3; // a reply report must start with 44 55 66
constexpr int kMaxReplyLength = usb_com::kMaxFrameSize - frame::kOverhead;

bool opensReply(const uint8_t* report)
{
    return std::memcmp(report, frame::kReplyHeader, kReplyMarkSize) == 0;
}

bool trailerAt(const uint8_t* bytes, int dataLength)
{
    return std::memcmp(bytes + frame::kPayloadOffset + dataLength + 1, frame::kReplyTrailer,
                       sizeof frame::kReplyTrailer)
        == 0;
}

usb_com::BackendFactory& backendFactory()
{
    static usb_com::BackendFactory factory;
    return factory;
}

std::unique_ptr<IHidBackend> madeBackend()
{
    const usb_com::BackendFactory& factory = backendFactory();
    return factory ? factory() : makeHidapiBackend();
}

} // namespace

void usb_com::setBackendFactory(BackendFactory factory)
{
    backendFactory() = std::move(factory);
}

usb_com::usb_com(std::unique_ptr<IHidBackend> backend, const LinkTiming& timing)
    : hid(backend ? std::move(backend) : madeBackend())
    , reportReadMs(timing.reportReadMs)
{
}

usb_com::~usb_com()
{
    close();
}

int usb_com::open()
{
    QMutexLocker locker(&lock);
    const bool opened = hid->init() == 0 && hid->open(kVendorId, kProductId);
    return succeeded(opened) ? 1 : 0;
}

void usb_com::close()
{
    QMutexLocker locker(&lock);
    hid->close();
}

bool usb_com::isOpen()
{
    QMutexLocker locker(&lock);
    return hid->isOpen();
}

// Every report goes out whole: report id 0 and 64 data bytes, zero-padded, because hidapi
// on Linux reports the bytes actually written rather than a padded report.
bool usb_com::writeReport(const uint8_t* data, int count)
{
    std::memset(outReport, 0, sizeof outReport);
    std::memcpy(outReport + 1, data, count);
    return hid->write(outReport, sizeof outReport) == static_cast<int>(sizeof outReport);
}

int usb_com::writeData(const uint8_t* bytes, int n)
{
    QMutexLocker locker(&lock);
    if (!hid->isOpen() || n < 0 || n > kMaxFrameSize)
        return -1;
    for (int sent = 0; sent < n; sent += kReportDataSize) {
        if (!succeeded(writeReport(bytes + sent, std::min(kReportDataSize, n - sent))))
            return -1;
    }
    return n;
}

int usb_com::writeFrame(const uint8_t* frame, int length)
{
    return writeData(frame, length);
}

int usb_com::readReport()
{
    std::memset(inReport, 0, sizeof inReport);
    const int count = hid->readTimeout(inReport, sizeof inReport, reportReadMs);
    if (count != 0) // a report wait that ends empty says nothing about the device
        succeeded(count > 0);
    return count;
}

int usb_com::readFrame(uint8_t* target)
{
    QMutexLocker locker(&lock);
    if (!hid->isOpen())
        return -1;
    const int first = readReport();
    if (first <= 0)
        return first;
    if (!opensReply(inReport))
        return 0;
    const int dataLength = inReport[frame::kLengthOffset];
    if (dataLength > kMaxReplyLength)
        return 0;
    const int frameLength = dataLength + frame::kOverhead;
    if (frameLength <= kReportDataSize) {
        if (!trailerAt(inReport, dataLength))
            return 0;
        std::memcpy(target, inReport, frameLength);
        return frameLength;
    }
    std::memcpy(target, inReport, kReportDataSize);
    if (readReport() <= 0)
        return 0;
    std::memcpy(target + kReportDataSize, inReport, frameLength - kReportDataSize);
    return trailerAt(target, dataLength) ? frameLength : 0;
}

void usb_com::exitHid()
{
    QMutexLocker locker(&lock);
    hid->exit();
}

bool usb_com::openHandle()
{
    QMutexLocker locker(&lock);
    return hid->open(kVendorId, kProductId);
}

// One warning per run of failures, with hidapi's own words, or with plain words and the
// remedy when the user may not open the device: the link retries every request and would
// otherwise repeat it for each attempt. Returns ok.
bool usb_com::succeeded(bool ok)
{
    if (ok) {
        errorLogged = false;
    } else if (!errorLogged) {
        errorLogged = true;
        const QString refused = hid->refusedDevice();
        if (refused.isEmpty()) {
            qCWarning(lcLink).noquote() << "USB device failed:" << hid->errorText();
        } else {
            qCWarning(lcLink).noquote() << QStringLiteral("permission denied opening %1: install the udev rule "
                                                          "70-pondrake.rules, then plug the processor in again")
                                                   .arg(refused);
        }
    }
    return ok;
}
