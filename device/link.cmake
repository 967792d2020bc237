# The wire: request record, frames, link thread and transports.
target_sources(device PRIVATE
    datadef.h
    frame.h
    frame.cpp
)
