#include "ShellTestKit.h"

#include <QtGlobal>

int runHighDpiTests(int argc, char** argv);

int main(int argc, char** argv)
{
    // A screen of twice the usual pixel density, as a 192 dpi laptop panel: Qt's own scale
    // factor, which the offscreen platform honours as the others do.
    qputenv("QT_SCALE_FACTOR", "2");
    return runShellTestProgram(argc, argv, {{"HighDpi", runHighDpiTests}});
}
