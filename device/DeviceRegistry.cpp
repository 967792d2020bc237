/*
 * Holds the application's one device registry, whose factory makes CRemoteDevice objects, and free
 * functions that pass each call straight to it.
 */
#include "DeviceRegistry.h"

#include "RemoteDevice.h"

DeviceRegistry<IDEVICE> deviceList([] { return std::make_unique<CRemoteDevice>(); });

IDEVICE* findDevice(int id) { return deviceList.findDevice(id); }
IDEVICE* findOrCreateDevice(int id) { return deviceList.findOrCreateDevice(id); }
void removeDevice(int id) { deviceList.removeDevice(id); }
IDEVICE* prevDevice(const IDEVICE* device) { return deviceList.prevDevice(device); }
IDEVICE* nextDevice(const IDEVICE* device) { return deviceList.nextDevice(device); }
