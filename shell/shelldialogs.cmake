# The button panel with its dialogs: access lock, program manager, channel copy, message and
# name input (their forms are loaded from the resource bundle at run time) and the
# communication test; the level-meter panel and the test form.
target_sources(application PRIVATE
    shell/runtimeform.h
    shell/runtimeform.cpp
    shell/printablebytes.h
    shell/printablebytes.cpp
    shell/progfileprompt.h
    shell/progfileprompt.cpp
    shell/dialoglock.h
    shell/dialoglock.cpp
    shell/dialoginput.h
    shell/dialoginput.cpp
    shell/dialogmessage.h
    shell/dialogmessage.cpp
    shell/dialogchcopy.h
    shell/dialogchcopy.cpp
    shell/dialogprog.h
    shell/dialogprog.cpp
    shell/dialogcomm.h
    shell/dialogcomm.cpp
    shell/widgetbuttons.h
    shell/widgetbuttons.cpp
    shell/widgetlevelbars.h
    shell/widgetlevelbars.cpp
    shell/formmike.h
    shell/formmike.cpp
)
target_link_libraries(application PRIVATE Qt5::UiTools)
