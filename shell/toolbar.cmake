# The tool bar with the connect sequences, the about box and the channel bar.
target_sources(application PRIVATE
    shell/formtoolbutton.h
    shell/formtoolbutton.cpp
    shell/connectsequence.h
    shell/connecttiming.h
    shell/connectsequence.cpp
    shell/dialogabout.h
    shell/dialogabout.cpp
    shell/helpfile.h
    shell/helpfile.cpp
    shell/formchtool.h
    shell/formchtool.cpp
    shell/linktooltips.h
)
