/*
 * Runs one named group of the mix page tests. main passes its arguments to runShellTestProgram
 * together with a table that pairs each test class name with the function that runs it.
 */
#include "ShellTestKit.h"

int runCinemaVolTests(int argc, char** argv);
int runCenterParamsTests(int argc, char** argv);
int runSurroundParamsTests(int argc, char** argv);
int runForm3VolTests(int argc, char** argv);
int runRecorderTests(int argc, char** argv);
int runMainVolTests(int argc, char** argv);
int runVolumeBarsTests(int argc, char** argv);
int runTypedViewSwitchTests(int argc, char** argv);

int main(int argc, char** argv)
{
    // The runners shown here return QTest::qExec's result, and main returns whatever
    // runShellTestProgram gives back.
    return runShellTestProgram(argc, argv, {{"CinemaVolTest", runCinemaVolTests}, {"CenterParamsTest", runCenterParamsTests},
                                             {"SurroundParamsTest", runSurroundParamsTests}, {"Form3VolTest", runForm3VolTests},
                                             {"RecorderTest", runRecorderTests}, {"MainVolTest", runMainVolTests},
                                             {"VolumeBarsTest", runVolumeBarsTests},
                                             {"TypedViewSwitchTest", runTypedViewSwitchTests}});
}
