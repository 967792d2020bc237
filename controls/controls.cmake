# Sources of the controls library, one list per area.
target_sources(controls PRIVATE
    lockoverlays.h
    lockoverlays.cpp
    clickthroughpanel.h
    clickthroughpanel.cpp
)

# Parameter spin boxes and caption tables
target_sources(controls PRIVATE
    spinboxcliced.h
    typedentry.h
    typedentry.cpp
    parambox.h
    parambox.cpp
    paramspinbox.h
    paramspinbox.cpp
    multspinbox.h
    multspinbox.cpp
    captiontables.h
    captiontables.cpp
)

# Combo boxes that build their popup when it is first needed
target_sources(controls PRIVATE
    lazypopupcombobox.h
    lazypopupcombobox.cpp
)

# Painted controls: the compressor curve, the transfer-curve editor, the rotary knob and the
# level bars.
target_sources(controls PRIVATE
    curvegrid.h
    compressorgeometry.h
    compressorgeometry.cpp
    compressorcur.h
    compressorcur.cpp
    transfercurve.h
    transfercurve.cpp
    mikemultcomp.h
    mikemultcomp.cpp
    rotaryslider.h
    rotaryslider.cpp
    levelbar.h
    levelbar.cpp
)
# Response graph curve kit
target_sources(controls PRIVATE
    coordinatecalculator.h
    coordinatecalculator.cpp
    audiocurve.h
    audiocurve.cpp
    curvewidget.h
    curvewidget.cpp
    graphchannels.h
    graphdrawing.h
    graphdrawing.cpp
    grapheditor.h
    grapheditor.cpp
    widgetGraph.h
    widgetGraph.cpp
)
# The graph's Designer form lives with the others in forms/; its generated header is public,
# since the page container's form builds the graph.
set_property(TARGET controls APPEND PROPERTY AUTOUIC_SEARCH_PATHS ${PROJECT_SOURCE_DIR}/forms)
target_include_directories(controls PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/controls_autogen/include)
