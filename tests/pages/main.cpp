/*
 * Builds one test executable from several page suites: it hands the command line and a table of
 * named suites to the shared shell runner, and each entry pairs a suite name with the function
 * that runs that suite's QTest class.
 */
#include "ShellTestKit.h"

int runPageKitTests(int argc, char** argv);
int runMikeEffectTests(int argc, char** argv);
int runMainParamsTests(int argc, char** argv);
int runMikeParamsTests(int argc, char** argv);
int runEffectTreeTests(int argc, char** argv);
int runSubParamsTests(int argc, char** argv);
int runTypedValuesTests(int argc, char** argv);

int main(int argc, char** argv)
{
    // Adding a suite means declaring its run function above and adding a name and function pair to
    // this table.
    return runShellTestProgram(argc, argv,
                               {
                                   {"PageKitTest", runPageKitTests},
                                   {"MikeEffectTest", runMikeEffectTests},
                                   {"MainParamsTest", runMainParamsTests},
                                   {"MikeParamsTest", runMikeParamsTests},
                                   {"EffectTreeTest", runEffectTreeTests},
                                   {"SubParamsTest", runSubParamsTests},
                                   {"TypedValuesTest", runTypedValuesTests},
                               });
}
