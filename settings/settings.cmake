# The device settings page.
target_sources(application PRIVATE
    settings/formdevicesetup.h
    settings/formdevicesetup.cpp
)
target_include_directories(application PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/settings)
# The function lock, shared by the system settings and lock pages.
target_sources(application PRIVATE
    settings/functionlock.h
    settings/functionlock.cpp
)
# The system settings page and the compact lock page.
target_sources(application PRIVATE
    settings/formsystemsetup.h
    settings/formsystemsetup.cpp
    settings/formsystemlocka.h
    settings/formsystemlocka.cpp
)
