# Auxiliary dialogs: built on demand by whoever needs them; no menu or page opens them.
target_include_directories(application PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/dialogs)
target_sources(application PRIVATE
    dialogs/dialogsec.h
    dialogs/dialogsec.cpp
    dialogs/dialogfrontlock.h
    dialogs/dialogfrontlock.cpp
    dialogs/auxdialog.h
    dialogs/auxdialog.cpp
    dialogs/auxdialogcaptions.h
    dialogs/auxdialogcaptions.cpp
)
