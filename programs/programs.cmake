# Programs and files: the program manager page and the program transfer.
target_include_directories(application PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/programs)
target_sources(application PRIVATE
    programs/formprog.h
    programs/formprog.cpp
)
