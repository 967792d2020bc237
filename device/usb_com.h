#pragma once

#include "HidBackend.h"
#include "LinkTiming.h"

#include <QMutex>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

// The USB HID transport: carries request and reply frames as 64-byte reports of the
// processor (vendor 0x0416, product 0x511B). A frame of up to 64 bytes travels in one report,
// a longer one (up to 128 bytes) in two. Every operation is serialised, so a close from the
// GUI thread waits for a read in progress on the link thread.
class usb_com : public QObject
{
    Q_OBJECT
public:
    static constexpr uint16_t kVendorId = 0x0416;
    static constexpr uint16_t kProductId = 0x511B;
    static constexpr int kReportDataSize = 64;
    static constexpr int kMaxFrameSize = 2 * kReportDataSize;

    // Makes the backend of a transport built without one.
    using BackendFactory = std::function<std::unique_ptr<IHidBackend>()>;

    // Without a backend the transport takes one from the factory, by default hidapi.
    explicit usb_com(std::unique_ptr<IHidBackend> backend = nullptr,
                     const LinkTiming& timing = LinkTiming());
    ~usb_com() override;

    int open();            // 1 when the device was found, else 0
    void close();
    bool isOpen();
    int writeData(const uint8_t* bytes, int n);     // n or -1
    int writeFrame(const uint8_t* frame, int length); // length or -1; frames above 128 bytes are refused
    int readFrame(uint8_t* target);                 // target holds 128 bytes; frame length, 0 or -1
    void exitHid();
    bool openHandle();

    // Replaces the factory for every transport built from now on (tests hand in a fake
    // processor, so that no device of the machine itself is ever opened). An empty factory
    // restores hidapi.
    static void setBackendFactory(BackendFactory factory);

private:
    bool writeReport(const uint8_t* data, int count);
    int readReport();
    bool succeeded(bool ok);

    uint8_t outReport[1 + kReportDataSize] = {};
    uint8_t inReport[kReportDataSize] = {};
    std::unique_ptr<IHidBackend> hid;
    int reportReadMs;
    bool errorLogged = false; // a run of failures is logged once, at its first failure
    QMutex lock;
};
