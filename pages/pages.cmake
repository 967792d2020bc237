# The pages: the page kit every page is built on, then one folder per page area.
target_include_directories(application PUBLIC
    ${CMAKE_CURRENT_SOURCE_DIR}/pages/kit)
target_sources(application PRIVATE
    pages/kit/codecs.h
    pages/kit/codecs.cpp
    pages/kit/paramrow.h
    pages/kit/rowengine.h
    pages/kit/rowengine.cpp
    pages/kit/captiontable.h
    pages/kit/captiontable.cpp
)
# Microphone pages.
target_sources(application PRIVATE
    pages/mic/formmikeeffect.h
    pages/mic/formmikeeffect.cpp
)
target_include_directories(application PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/pages/mic)
# Delay and dynamics page; its form is written by forms/tools/make-formdelaycompress.py.
target_sources(application PRIVATE
    pages/dynamics/formdelaycompress.h
    pages/dynamics/formdelaycompress.cpp
)
target_include_directories(application PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/pages/dynamics)
