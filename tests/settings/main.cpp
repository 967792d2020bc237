/*
 * Hands the five test classes' runners, each paired with its class name, to runShellTestProgram.
 * Its result becomes the process's exit code.
 */
#include "ShellTestKit.h"

int runDeviceSetupTests(int argc, char** argv);
int runTableCodesTests(int argc, char** argv);
int runSystemSetupTests(int argc, char** argv);
int runSystemLockATests(int argc, char** argv);
int runSettingsStartupTests(int argc, char** argv);

int main(int argc, char** argv)
{
    return runShellTestProgram(argc, argv,
                               {{"DeviceSetupTest", runDeviceSetupTests},
                                {"TableCodesTest", runTableCodesTests},
                                {"SystemSetupTest", runSystemSetupTests},
                                {"SystemLockATest", runSystemLockATests},
                                {"SettingsStartupTest", runSettingsStartupTests}});
}
