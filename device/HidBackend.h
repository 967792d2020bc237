#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>

// The few hidapi calls the USB transport makes, behind an interface so that tests can put a
// fake processor in place of the device. One backend holds at most one open device.
class IHidBackend
{
public:
    virtual ~IHidBackend() = default;

    virtual int init() = 0;                                   // hid_init: 0 on success
    virtual bool open(uint16_t vendorId, uint16_t productId) = 0; // hid_open, no serial number
    virtual bool isOpen() const = 0;
    virtual void close() = 0;                                 // hid_close; forgets the device
    // hid_write of one output report (report id first); returns the bytes written or -1.
    virtual int write(const uint8_t* report, size_t length) = 0;
    // hid_read_timeout of one input report; returns its length, 0 on a time-out, -1 on error.
    virtual int readTimeout(uint8_t* report, size_t length, int timeoutMs) = 0;
    virtual int exit() = 0;                                   // hid_exit
    // hid_error: the library's own text for the last failure of the open device, or of
    // hid_init / hid_open when none is open.
    virtual QString errorText() const = 0;
    // The device file (say "/dev/hidraw3") of a device the last open found but was not allowed
    // to open for lack of permission; empty when that open failed for another reason.
    virtual QString refusedDevice() const = 0;
};

// The backend on the real hidapi library.
std::unique_ptr<IHidBackend> makeHidapiBackend();
