# The device settings page.
target_sources(application PRIVATE
    settings/formdevicesetup.h
    settings/formdevicesetup.cpp
)
target_include_directories(application PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/settings)
