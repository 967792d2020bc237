/*
 * Hands runShellTestProgram the curve test suites by name, each with the runner that executes it,
 * such as runAudioCurveTests, and returns whatever that call returns.
 */
#include "ShellTestKit.h"

int runCalculatorTests(int argc, char** argv);
int runAudioCurveTests(int argc, char** argv);
int runCurveWidgetTests(int argc, char** argv);
int runGraphTests(int argc, char** argv);
int runGraphWindowTests(int argc, char** argv);
int runGraphPixelTests(int argc, char** argv);

int main(int argc, char** argv)
{
    return runShellTestProgram(argc, argv,
                               {
                                   {"Calculators", runCalculatorTests},
                                   {"AudioCurve", runAudioCurveTests},
                                   {"CurveWidget", runCurveWidgetTests},
                                   {"Graph", runGraphTests},
                                   {"GraphWindow", runGraphWindowTests},
                                   {"GraphPixels", runGraphPixelTests},
                               });
}
