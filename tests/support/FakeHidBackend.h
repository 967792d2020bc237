#pragma once

#include "FakeProcessor.h"
#include "HidBackend.h"

#include <QByteArray>
#include <QList>
#include <QMutex>

#include <memory>

class QThread;

// The fake processor as a HID device: output reports carry request frames to it, its replies
// come back as 64-byte input reports. A read with no report waiting times out at once, so
// tests do not sit out the report wait. Counts and records every call for the tests.

class FakeHidBackend final : public IHidBackend
{
public:
    explicit FakeHidBackend(std::shared_ptr<FakeProcessor> processor = std::make_shared<FakeProcessor>());

    FakeProcessor& processor();

    void setAttached(bool attached);       // a detached device cannot be opened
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

    std::shared_ptr<FakeProcessor> fake;
    mutable QMutex lock;
    RequestFrameReader reader;
    QList<QByteArray> inputReports;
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
