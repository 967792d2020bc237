# Sources of the controls library, one list per area.
target_sources(controls PRIVATE
    lockoverlays.h
    lockoverlays.cpp
)

# Response graph curve kit
target_sources(controls PRIVATE
    coordinatecalculator.h
    coordinatecalculator.cpp
    audiocurve.h
    audiocurve.cpp
    curvewidget.h
    curvewidget.cpp
)
