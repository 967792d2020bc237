/*
 * Runs the toolbar test program by handing the command line and a table of test class names, each
 * with its runner function, to runShellTestProgram, whose result becomes the exit code.
 */
#include "ShellTestKit.h"

int runProgramTransferTests(int argc, char** argv);
int runConnectSequenceTests(int argc, char** argv);
int runToolBarTests(int argc, char** argv);
int runChannelBarTests(int argc, char** argv);
int runDisconnectEditsTests(int argc, char** argv);

int main(int argc, char** argv)
{
    // Each name is a test class name, and each function is defined in that class's own test file.
    return runShellTestProgram(argc, argv,
                               {
                                   {"ProgramTransferTest", runProgramTransferTests},
                                   {"ConnectSequenceTest", runConnectSequenceTests},
                                   {"ToolBarTest", runToolBarTests},
                                   {"ChannelBarTest", runChannelBarTests},
                                   {"DisconnectEditsTest", runDisconnectEditsTests},
                               });
}
