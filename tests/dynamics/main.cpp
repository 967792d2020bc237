/*
 * Hands the shared shell test program each dynamics test class name together with the function
 * that runs it.
 */
#include "ShellTestKit.h"

int runDynamicsFormTests(int argc, char** argv);
int runDynamicsPageTests(int argc, char** argv);
int runDynamicsTickTests(int argc, char** argv);
int runDynamicsEditTests(int argc, char** argv);
int runDynamicsCurveTests(int argc, char** argv);

int main(int argc, char** argv)
{
    return runShellTestProgram(argc, argv,
                               {
                                   {"DynamicsFormTest", runDynamicsFormTests},
                                   {"DynamicsPageTest", runDynamicsPageTests},
                                   {"DynamicsTickTest", runDynamicsTickTests},
                                   {"DynamicsEditTest", runDynamicsEditTests},
                                   {"DynamicsCurveTest", runDynamicsCurveTests},
                               });
}
