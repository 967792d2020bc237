# Programs and files: the program manager page, the program transfer, the program-name
# dialogs, the program files and the parameter report; the control tables they carry and the
# checked reading of files from outside.
target_include_directories(application PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/programs)
target_sources(application PRIVATE
    programs/formprog.h
    programs/formprog.cpp
    programs/formprogactions.cpp
    programs/formprogreport.cpp
    programs/formprogfiles.cpp
    programs/programfiles.h
    programs/programfiles.cpp
    programs/programcheck.h
    programs/programcheck.cpp
    programs/programprompts.h
    programs/programprompts.cpp
    programs/inputfile.h
    programs/inputfile.cpp
    programs/tablecodes.h
    programs/tablecodes.cpp
    programs/controltables.h
    programs/devicecontroltables.h
    programs/devicecontroltables.cpp
    programs/transfertiming.h
    programs/dialoginputstr.h
    programs/dialoginputstr.cpp
    programs/forminputstr.h
    programs/forminputstr.cpp
    programs/parameterreport.h
    programs/parameterreport.cpp
)
