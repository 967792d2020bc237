#include "ShellTestKit.h"

#include <QtGlobal>

int runTextFitTests(int argc, char** argv);
int runNumberFormatTests(int argc, char** argv);

int main(int argc, char** argv)
{
    // The forms were laid out on 96 dpi screens, where 9 pt is 12 pixels; the offscreen
    // platform's own 100 dpi would make every text a pixel wider per 12.
    qputenv("QT_FONT_DPI", "96");
    return runShellTestProgram(argc, argv,
                               {
                                   {"TextFit", runTextFitTests},
                                   {"NumberFormat", runNumberFormatTests},
                               });
}
