/*
 * Entry point of the shell test executable. It hands runShellTestProgram the command-line
 * arguments and a table that pairs each suite's name with its runner function. Each runner takes
 * argc and argv and returns an int result, in the same way as the qExec-based runners.
 */
#include "ShellTestKit.h"

// Each runner is defined together with its test class in its own translation unit.
int runStartupTests(int argc, char** argv);
int runMainWindowTests(int argc, char** argv);
int runContainerTests(int argc, char** argv);
int runPagePatternTests(int argc, char** argv);
int runProgressCreepTests(int argc, char** argv);
int runSmallViewTests(int argc, char** argv);
int runShellDialogTests(int argc, char** argv);
int runButtonPanelTests(int argc, char** argv);
int runLevelBarTests(int argc, char** argv);
int runTestFormTests(int argc, char** argv);
int runPictureWarningTests(int argc, char** argv);
int runEnglishWindowTests(int argc, char** argv);
int runRenderedLookTests(int argc, char** argv);
int runPolishWhenShownTests(int argc, char** argv);
int runOnlineWindowTests(int argc, char** argv);
int runScreenInputTests(int argc, char** argv);

int main(int argc, char** argv)
{
    // Adding a suite takes both a declaration above and a row in this table. runShellTestProgram's
    // result becomes the process exit status.
    return runShellTestProgram(argc, argv,
                               {
                                   {"Startup", runStartupTests},
                                   {"MainWindow", runMainWindowTests},
                                   {"Container", runContainerTests},
                                   {"PagePattern", runPagePatternTests},
                                   {"ProgressCreep", runProgressCreepTests},
                                   {"SmallViews", runSmallViewTests},
                                   {"ShellDialogs", runShellDialogTests},
                                   {"ButtonPanel", runButtonPanelTests},
                                   {"LevelBars", runLevelBarTests},
                                   {"TestForm", runTestFormTests},
                                   {"PictureWarnings", runPictureWarningTests},
                                   {"EnglishWindow", runEnglishWindowTests},
                                   {"RenderedLooks", runRenderedLookTests},
                                   {"PolishWhenShown", runPolishWhenShownTests},
                                   {"OnlineWindow", runOnlineWindowTests},
                                   {"ScreenInput", runScreenInputTests},
                               });
}
