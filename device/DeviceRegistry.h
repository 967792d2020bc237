#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// Device objects kept by their device id. The registry owns what it creates. Ids are
// compared as the devices report them (getDeviceId), so a device given to prevDevice or
// nextDevice need not be listed itself, only one with the same id.
template <typename Device>
class DeviceRegistry
{
public:
    using Factory = std::function<std::unique_ptr<Device>()>;

    explicit DeviceRegistry(Factory factory) : m_factory(std::move(factory)) {}

    Device* findDevice(int id) const
    {
        const auto it = findId(id);
        return it == m_devices.end() ? nullptr : it->get();
    }

    Device* findOrCreateDevice(int id)
    {
        if (Device* found = findDevice(id))
            return found;
        std::unique_ptr<Device> device = m_factory();
        device->setDeviceId(id);
        m_devices.push_back(std::move(device));
        return m_devices.back().get();
    }

    void removeDevice(int id)
    {
        const auto it = findId(id);
        if (it != m_devices.end())
            m_devices.erase(it);
    }

    Device* prevDevice(const Device* device) const
    {
        const auto it = findId(device->getDeviceId());
        return it == m_devices.end() || it == m_devices.begin() ? nullptr : std::prev(it)->get();
    }

    Device* nextDevice(const Device* device) const
    {
        const auto it = findId(device->getDeviceId());
        return it == m_devices.end() || std::next(it) == m_devices.end() ? nullptr : std::next(it)->get();
    }

    int count() const { return int(m_devices.size()); }

private:
    auto findId(int id) const
    {
        return std::find_if(m_devices.begin(), m_devices.end(),
                            [id](const std::unique_ptr<Device>& d) { return d->getDeviceId() == id; });
    }

    Factory m_factory;
    std::vector<std::unique_ptr<Device>> m_devices;
};

class IDEVICE;

// The application's registry of device objects; nothing in the application calls it, so its
// list stays empty. The devices it creates are remote devices without a link.
extern DeviceRegistry<IDEVICE> deviceList;

IDEVICE* findDevice(int id);
IDEVICE* findOrCreateDevice(int id);
void removeDevice(int id);
IDEVICE* prevDevice(const IDEVICE* device);
IDEVICE* nextDevice(const IDEVICE* device);
