# Sources of the controls library, one list per area.
target_sources(controls PRIVATE
    lockoverlays.h
    lockoverlays.cpp
)
