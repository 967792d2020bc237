#include "HidBackend.h"

#include <hidapi.h>

namespace {

class HidapiBackend final : public IHidBackend
{
public:
    ~HidapiBackend() override { close(); }

    int init() override { return hid_init(); }

    bool open(uint16_t vendorId, uint16_t productId) override
    {
        close();
        handle = hid_open(vendorId, productId, nullptr);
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

private:
    hid_device* handle = nullptr;
};

} // namespace

std::unique_ptr<IHidBackend> makeHidapiBackend()
{
    return std::make_unique<HidapiBackend>();
}
