# The wire: request record, frames, link thread and transports.
target_sources(device PRIVATE
    datadef.h
    deviceaccess.h
    deviceaccess.cpp
    frame.h
    frame.cpp
    HidBackend.h
    HidBackend.cpp
    IProtocol.h
    LinkRefresh.h
    LinkRefresh.cpp
    LinkTiming.h
    logcategories.h
    logcategories.cpp
    Protocol.h
    Protocol.cpp
    usb_com.h
    usb_com.cpp
    winSerialPort.h
    winSerialPort.cpp
)
