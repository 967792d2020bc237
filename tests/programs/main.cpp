/*
 * Entry point of the program-tests executable. It gives runShellTestProgram the five test-class
 * names, each paired with its runner function, and returns whatever that call returns.
 */
#include "ShellTestKit.h"

// Each runner lives in its own test file and returns the QTest result of its class.
int runParameterReportTests(int argc, char** argv);
int runNameDialogTests(int argc, char** argv);
int runProgramPageTests(int argc, char** argv);
int runReportFileTests(int argc, char** argv);
int runProgramFilesTests(int argc, char** argv);

int main(int argc, char** argv)
{
    return runShellTestProgram(argc, argv,
                               {
                                   {"ParameterReportTest", runParameterReportTests},
                                   {"NameDialogTest", runNameDialogTests},
                                   {"ProgramPageTest", runProgramPageTests},
                                   {"ReportFileTest", runReportFileTests},
                                   {"ProgramFilesTest", runProgramFilesTests},
                               });
}
