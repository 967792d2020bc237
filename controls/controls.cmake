# Sources of the controls library, one list per area.
target_sources(controls PRIVATE
    lockoverlays.h
    lockoverlays.cpp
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
