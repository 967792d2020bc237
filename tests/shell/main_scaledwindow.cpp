/*
 * Builds an executable that runs only the scaled-window tests through the shared shell runner.
 */
#include "ShellTestKit.h"

int runScaledWindowTests(int argc, char** argv);

int main(int argc, char** argv)
{
    return runShellTestProgram(argc, argv, {{"ScaledWindow", runScaledWindowTests}});
}
