# The application shell: the page pattern, the page pointers, the prompt interface, the link
# procedure scope and the small views.
target_sources(application PRIVATE
    shell/missingpicturewarnings.h
    shell/missingpicturewarnings.cpp
    shell/pagepointers.h
    shell/pagepointers.cpp
    shell/programreader.h
    shell/linkprocedure.h
    shell/linkprocedure.cpp
    shell/filereplacement.h
    shell/filereplacement.cpp
    shell/inifilevalue.h
    shell/inifilevalue.cpp
    shell/userprompt.h
    shell/userprompt.cpp
    shell/connectmode.h
    shell/connectmode.cpp
    shell/pagepattern.h
    shell/pagepattern.cpp
    shell/shownfocus.h
    shell/shownfocus.cpp
    shell/progresscreep.h
    shell/progresscreep.cpp
    shell/widgetstatus.h
    shell/widgetstatus.cpp
    shell/usereventfilter.h
    shell/usereventfilter.cpp
    shell/widgetingain.h
    shell/widgetingain.cpp
    shell/formeffectpar.h
    shell/formeffectpar.cpp
    shell/formgraphic.h
    shell/formgraphic.cpp
)
