#include "ShellTestKit.h"

int runCompressorCurveTests(int argc, char** argv);
int runTransferCurveTests(int argc, char** argv);
int runRotaryKnobTests(int argc, char** argv);
int runLevelBarTests(int argc, char** argv);

int main(int argc, char** argv)
{
    return runShellTestProgram(argc, argv,
                               {
                                   {"CompressorCurve", runCompressorCurveTests},
                                   {"TransferCurve", runTransferCurveTests},
                                   {"RotaryKnob", runRotaryKnobTests},
                                   {"LevelBars", runLevelBarTests},
                               });
}
