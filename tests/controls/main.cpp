#include "ShellTestKit.h"

int runSpinBoxBaseTests(int argc, char** argv);
int runParamSpinBoxTests(int argc, char** argv);
int runMultSpinBoxTests(int argc, char** argv);
int runCaptionTableTests(int argc, char** argv);

int main(int argc, char** argv)
{
    return runShellTestProgram(argc, argv,
                               {
                                   {"SpinBoxBase", runSpinBoxBaseTests},
                                   {"ParamSpinBoxes", runParamSpinBoxTests},
                                   {"MultSpinBox", runMultSpinBoxTests},
                                   {"CaptionTables", runCaptionTableTests},
                               });
}
