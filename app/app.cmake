# The top layer: start-up, the main window and the page container, which builds every page.
# The container's Designer form stays in forms/ with the others.
target_include_directories(application PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/app)
target_sources(application PRIVATE
    app/application.h
    app/application.cpp
    app/mainwindow.h
    app/mainwindow.cpp
    app/outputeditorstack.h
    app/outputeditorstack.cpp
    app/polishwhenshown.h
    app/polishwhenshown.cpp
    app/qtowntexts.h
    app/qtowntexts.cpp
    app/widgetdevice.h
    app/widgetdevice.cpp
    app/windowscale.h
    app/windowscale.cpp
    app/x11screens.h
    app/x11screens.cpp
)
target_link_libraries(application PRIVATE PkgConfig::XCB)
