# The parameter image: values, observers, output-channel operations, program store, value tables.
target_sources(device PRIVATE
    valuetables.h
    valuetables.cpp
    programimage.h
    programimage.cpp
    DataConf.h
    IDISPWIDGET.h
    refreshcmd.h
    DispWidgetList.h
    DispWidgetList.cpp
    heartbeat.h
    heartbeat.cpp
    LocalDevice.h
    LocalDevice_p.h
    LocalDevice.cpp
    LocalDeviceOutput.cpp
    LocalDeviceProgram.cpp
    DeviceRegistry.h
)
# The image keeps the caption fonts.
target_link_libraries(device PUBLIC Qt5::Gui)
