# The application shell: start-up, main window, page container, page pattern, small views.
target_sources(application PRIVATE
    shell/application.h
    shell/application.cpp
    shell/pagepointers.h
    shell/pagepointers.cpp
    shell/userprompt.h
    shell/userprompt.cpp
    shell/connectmode.h
    shell/connectmode.cpp
    shell/pagepattern.h
    shell/pagepattern.cpp
    shell/mainwindow.h
    shell/mainwindow.cpp
    shell/widgetstatus.h
    shell/widgetstatus.cpp
    shell/widgetdevice.h
    shell/widgetdevice.cpp
    shell/usereventfilter.h
    shell/usereventfilter.cpp
    shell/widgetingain.h
    shell/widgetingain.cpp
    shell/formeffectpar.h
    shell/formeffectpar.cpp
    shell/formgraphic.h
    shell/formgraphic.cpp
)
