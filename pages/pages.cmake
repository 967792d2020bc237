# The pages: the page kit every page is built on, then one folder per page area.
target_include_directories(application PUBLIC
    ${CMAKE_CURRENT_SOURCE_DIR}/pages/kit)
target_sources(application PRIVATE
    pages/kit/codecs.h
    pages/kit/effectrequest.h
    pages/kit/wordvalue.h
    pages/kit/codecs.cpp
    pages/kit/paramrow.h
    pages/kit/rowengine.h
    pages/kit/rowengine.cpp
    pages/kit/channelpair.h
    pages/kit/channelpair.cpp
    pages/kit/captiontable.h
    pages/kit/captiontable.cpp
)
# Microphone pages.
target_sources(application PRIVATE
    pages/mic/effectparamtree.h
    pages/mic/effectparamtree.cpp
    pages/mic/formmikeeffect.h
    pages/mic/formmikeeffect.cpp
    pages/mic/formmikeparams.h
    pages/mic/formmikeparams.cpp
)
target_include_directories(application PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/pages/mic)
# Output mix pages.
target_sources(application PRIVATE
    pages/mix/mixmodel.h
    pages/mix/mixmodel.cpp
    pages/mix/formcinemavol.h
    pages/mix/formcinemavol.cpp
    pages/mix/formcenterparams.h
    pages/mix/formcenterparams.cpp
    pages/mix/formsurroundparams.h
    pages/mix/formsurroundparams.cpp
    pages/mix/form3vol.h
    pages/mix/form3vol.cpp
    pages/mix/formrecorder.h
    pages/mix/formrecorder.cpp
    pages/mix/formmainvol.h
    pages/mix/formmainvol.cpp
    pages/mix/volumebar.h
    pages/mix/volumebar.cpp
    pages/mix/formsubvol.h
    pages/mix/formsubvol.cpp
    pages/mix/formmikevol.h
    pages/mix/formmikevol.cpp
    pages/mix/formcentervol.h
    pages/mix/formcentervol.cpp
    pages/mix/formsurroundvol.h
    pages/mix/formsurroundvol.cpp
)
target_include_directories(application PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/pages/mix)

# Music and subwoofer pages.
target_sources(application PRIVATE
    pages/music/formmainparams.h
    pages/music/formmainparams.cpp
    pages/music/formsubparams.h
    pages/music/formsubparams.cpp
)
target_include_directories(application PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/pages/music)

# Delay and dynamics page; its form is written by forms/tools/make-formdelaycompress.py.
target_sources(application PRIVATE
    pages/dynamics/formdelaycompress.h
    pages/dynamics/formdelaycompress.cpp
)
target_include_directories(application PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/pages/dynamics)
