# The device: interface, remote device, commands and replies, application object, port finder.
target_sources(device PRIVATE
    IDEVICE.h
    ICommStatus.h
    StatusTexts.h
    RemoteDevice.h
    RemoteDevice.cpp
    RemoteDeviceImage.cpp
    RemoteDeviceCommands.cpp
    DeviceSearcher.h
    DeviceSearcher.cpp
    topmolt.h
    topmolt.cpp
    DeviceRegistry.cpp
)
