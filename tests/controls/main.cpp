/*
 * Runs the control tests as one program: main hands runShellTestProgram a list that pairs each
 * suite's name with its entry point, and what happens to that list is up to the helper from
 * ShellTestKit.h.
 */
#include "ShellTestKit.h"

// These are the suites' entry points. The caption, click-through and compressor entries below each
// build their test object and return QTest::qExec's result for the given arguments.
int runSpinBoxBaseTests(int argc, char** argv);
int runParamSpinBoxTests(int argc, char** argv);
int runMultSpinBoxTests(int argc, char** argv);
int runTypedEntryTests(int argc, char** argv);
int runCaptionTableTests(int argc, char** argv);
int runCompressorCurveTests(int argc, char** argv);
int runTransferCurveTests(int argc, char** argv);
int runRotaryKnobTests(int argc, char** argv);
int runLevelBarTests(int argc, char** argv);
int runLazyPopupComboBoxTests(int argc, char** argv);
int runLockOverlayTests(int argc, char** argv);
int runClickThroughPanelTests(int argc, char** argv);

int main(int argc, char** argv)
{
    // A new suite needs both a declaration above and a row here, and the name string is the only
    // label the row carries.
    return runShellTestProgram(argc, argv,
                               {
                                   {"SpinBoxBase", runSpinBoxBaseTests},
                                   {"ParamSpinBoxes", runParamSpinBoxTests},
                                   {"MultSpinBox", runMultSpinBoxTests},
                                   {"TypedEntry", runTypedEntryTests},
                                   {"CaptionTables", runCaptionTableTests},
                                   {"CompressorCurve", runCompressorCurveTests},
                                   {"TransferCurve", runTransferCurveTests},
                                   {"RotaryKnob", runRotaryKnobTests},
                                   {"LevelBars", runLevelBarTests},
                                   {"LazyPopupComboBox", runLazyPopupComboBoxTests},
                                   {"LockOverlays", runLockOverlayTests},
                                   {"ClickThroughPanel", runClickThroughPanelTests},
                               });
}
