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
# The system settings page and the compact lock page. The system settings frame connects no
# slots itself: the page does, once its tab pages are built.
target_sources(application PRIVATE
    settings/formsystemsetup.h
    settings/formsystemsetup.cpp
    settings/formsystemlocka.h
    settings/formsystemlocka.cpp
    forms/formsystemsetup.ui
)
set_source_files_properties(forms/formsystemsetup.ui PROPERTIES AUTOUIC_OPTIONS "-a")
