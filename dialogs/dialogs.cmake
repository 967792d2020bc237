# Auxiliary dialogs: built on demand by whoever needs them; no menu or page opens them.
target_include_directories(application PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/dialogs)
target_sources(application PRIVATE
    dialogs/dialogsec.h
    dialogs/dialogsec.cpp
    dialogs/logopicture.h
    dialogs/logopicture.cpp
    dialogs/picturecheck.h
    dialogs/picturecheck.cpp
    dialogs/pngcheck.cpp
    dialogs/jpegcheck.cpp
    dialogs/bmpcheck.cpp
    dialogs/boundedinflate.h
    dialogs/boundedinflate.cpp
    dialogs/bytestream.h
    dialogs/bytestream.cpp
    dialogs/dialogfrontlock.h
    dialogs/dialogfrontlock.cpp
    dialogs/auxdialog.h
    dialogs/auxdialog.cpp
    dialogs/auxdialogcaptions.h
    dialogs/auxdialogcaptions.cpp
)
# The logo's pictures are read on a pooled thread, and their compressed data measured with zlib.
find_package(Qt5 5.15 REQUIRED COMPONENTS Concurrent)
find_package(ZLIB REQUIRED)
target_link_libraries(application PUBLIC Qt5::Concurrent ZLIB::ZLIB)
