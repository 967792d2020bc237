#include "ShellTestKit.h"

int runWindowLanguageTests(int argc, char** argv);

// Apart from the other shell tests: it builds the window many times over, and runs beside them.
int main(int argc, char** argv)
{
    return runShellTestProgram(argc, argv, {{"WindowLanguage", runWindowLanguageTests}});
}
