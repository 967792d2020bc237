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
    widgetGraph.h
    widgetGraph.cpp
)
# The graph's Designer form lives with the others in forms/; its generated header is public,
# since the page container's form builds the graph.
set_property(TARGET controls APPEND PROPERTY AUTOUIC_SEARCH_PATHS ${PROJECT_SOURCE_DIR}/forms)
target_include_directories(controls PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/controls_autogen/include)
