# Sources of the controls library, one list per area.
target_sources(controls PRIVATE
    lockoverlays.h
    lockoverlays.cpp
)

# Parameter spin boxes and caption tables
target_sources(controls PRIVATE
    spinboxcliced.h
    parambox.h
    parambox.cpp
    paramspinbox.h
    paramspinbox.cpp
    multspinbox.h
    multspinbox.cpp
    captiontables.h
    captiontables.cpp
)
