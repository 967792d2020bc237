#include "ShellTestKit.h"

int runCinemaVolTests(int argc, char** argv);

int main(int argc, char** argv)
{
    return runShellTestProgram(argc, argv, {{"CinemaVolTest", runCinemaVolTests}});
}
