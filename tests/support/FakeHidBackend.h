#pragma once

#include "FakeProcessor.h"
#include "HidBackend.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QWaitCondition>

#include <chrono>

#include <memory>

class QThread;

// The fake processor as a HID device: output reports carry request frames to it, its replies
// come back as 64-byte input reports, as late as the processor's fault says (a late reply
// after its delay, a split reply with its gap between two reports). A read waits for the
// next report up to its time-out, as hidapi does. Counts and records every call for the tests.

class FakeHidBackend final : public IHidBackend
{
public:
    explicit FakeHidBackend(std::shared_ptr<FakeProcessor> processor = std::make_shared<FakeProcessor>());

    FakeProcessor& processor();

    void setAttached(bool attached);       // a detached device cannot be opened, and an open
                                           // one fails every read and write, as when unplugged
    void setRefusingFile(const QString& path); // opens are refused for lack of permission to
                                               // this device file; empty: no refusal
    void setInitResult(int result);        // what hid_init returns
    void failNextWrites(int count);        // these writes return -1 and reach nobody
    void setReadError(bool error);         // reads return -1
    void queueInputReport(const QByteArray& data); // a raw report, padded to 64 bytes

    QList<QByteArray> outputReports() const; // every report written, report id first
    int openCount() const;
    int closeCount() const;
    int readCount() const;
    int lastReadTimeoutMs() const;
    QThread* lastCloseThread() const;       // the thread that closed the device last

    int init() override;
    bool open(uint16_t vendorId, uint16_t productId) override;
    bool isOpen() const override;
    void close() override;
    int write(const uint8_t* report, size_t length) override;
    int readTimeout(uint8_t* report, size_t length, int timeoutMs) override;
    int exit() override;
    QString errorText() const override; // names the fake's last failure, as hid_error does
    QString refusedDevice() const override;

private:
    static constexpr int kReportSize = 64;
    using Clock = std::chrono::steady_clock;

    struct InputReport
    {
        QByteArray bytes;
        Clock::time_point due; // when the device hands it over
    };

    bool usable() const; // under lock

    std::shared_ptr<FakeProcessor> fake;
    mutable QMutex lock;
    RequestFrameReader reader;
    QWaitCondition reportArrived;
    QList<InputReport> inputReports;
    QList<QByteArray> written;
    bool attached = true;
    bool opened = false;
    bool readError = false;
    int initResult = 0;
    int failingWrites = 0;
    int opens = 0;
    int closes = 0;
    int reads = 0;
    int lastTimeout = -1;
    QThread* closeThread = nullptr;
    QString lastError;
    QString refusingFile;
    QString refused;
};
