#include "ShellTestKit.h"

int runCinemaVolTests(int argc, char** argv);
int runCenterParamsTests(int argc, char** argv);
int runSurroundParamsTests(int argc, char** argv);

int main(int argc, char** argv)
{
    return runShellTestProgram(argc, argv, {{"CinemaVolTest", runCinemaVolTests}, {"CenterParamsTest", runCenterParamsTests},
                                             {"SurroundParamsTest", runSurroundParamsTests}});
}
