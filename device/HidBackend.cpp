/*
 * Implements the USB transport's backend on hidapi. One HidapiBackend holds at most one hid_device
 * handle, which is opened by vendor and product id and closed before each new open and on
 * destruction. Writes and reads return -1 while no device is open. When an open fails, the backend
 * checks the device files of the matching devices so that refusedDevice can name one the user may
 * not access.
 */
#include "HidBackend.h"

#include "deviceaccess.h"

#include <hidapi.h>

namespace {

class HidapiBackend final : public IHidBackend
{
public:
    ~HidapiBackend() override { close(); }

    int init() override { return hid_init(); }

    bool open(uint16_t vendorId, uint16_t productId) override
    {
        // Closing first drops any device still open, so one backend never holds two handles, and
        // clearing refused makes it describe only this open.
        close();
        refused.clear();
        handle = hid_open(vendorId, productId, nullptr);
        if (!handle)
            refused = firstRefusedDevice(vendorId, productId);
        return handle != nullptr;
    }

    bool isOpen() const override { return handle != nullptr; }

    void close() override
    {
        if (handle)
            hid_close(handle);
        handle = nullptr;
    }

    int write(const uint8_t* report, size_t length) override
    {
        return handle ? hid_write(handle, report, length) : -1;
    }

    int readTimeout(uint8_t* report, size_t length, int timeoutMs) override
    {
        return handle ? hid_read_timeout(handle, report, length, timeoutMs) : -1;
    }

    int exit() override { return hid_exit(); }

    QString errorText() const override
    {
        const wchar_t* text = hid_error(handle);
        return text ? QString::fromWCharArray(text) : QString();
    }

    QString refusedDevice() const override { return refused; }

private:
    // hidapi's open says only that it failed: the device files of the matching devices say
    // whether the user lacks the right to them.
    static QString firstRefusedDevice(uint16_t vendorId, uint16_t productId)
    {
        QString found;
        hid_device_info* devices = hid_enumerate(vendorId, productId);
        // The loop stops at the first refused path, and a null list from hid_enumerate ends it at
        // once.
        for (const hid_device_info* device = devices; device && found.isEmpty(); device = device->next) {
            const QString path = QString::fromLocal8Bit(device->path);
            if (accessRefused(path))
                found = path;
        }
        hid_free_enumeration(devices);
        return found;
    }

    hid_device* handle = nullptr;
    QString refused;
};

} // namespace

std::unique_ptr<IHidBackend> makeHidapiBackend()
{
    return std::make_unique<HidapiBackend>();
}
