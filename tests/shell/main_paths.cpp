/*
 * Builds one test executable that runs the close-path, transfer-path and program-load test classes
 * through the shared shell test runner, each registered under its own name.
 */
#include "ShellTestKit.h"

int runClosePathsTests(int argc, char** argv);
int runTransferPathsTests(int argc, char** argv);
int runProgramLoadTests(int argc, char** argv);

int main(int argc, char** argv)
{
    return runShellTestProgram(argc, argv,
                               {
                                   {"ClosePaths", runClosePathsTests},
                                   {"TransferPaths", runTransferPathsTests},
                                   {"ProgramLoad", runProgramLoadTests},
                               });
}
