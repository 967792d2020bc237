/*
 * Entry point of the output channel test program. It pairs each test class name with its runner
 * and passes that table and the command-line arguments to runShellTestProgram, whose result
 * becomes the exit code.
 */
#include "ShellTestKit.h"

int runOutChannelFormTests(int argc, char** argv);
int runOutChannelPageTests(int argc, char** argv);
int runOutChannelEditTests(int argc, char** argv);
int runOutChannelLinkTests(int argc, char** argv);

int main(int argc, char** argv)
{
    return runShellTestProgram(argc, argv,
                               {
                                   {"OutChannelFormTest", runOutChannelFormTests},
                                   {"OutChannelPageTest", runOutChannelPageTests},
                                   {"OutChannelEditTest", runOutChannelEditTests},
                                   {"OutChannelLinkTest", runOutChannelLinkTests},
                               });
}
