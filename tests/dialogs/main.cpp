/*
 * Entry point of the dialog test program: it hands runShellTestProgram each test group's name
 * together with the function that runs that group on the command-line arguments.
 */
#include "ShellTestKit.h"

int runLogoDialogTests(int argc, char** argv);
int runLogoUploadTests(int argc, char** argv);
int runLogoPictureTests(int argc, char** argv);
int runFrontLockDialogTests(int argc, char** argv);
int runFileFilterTests(int argc, char** argv);
int runAuxDialogTests(int argc, char** argv);
int runAuxDialogEditTests(int argc, char** argv);

int main(int argc, char** argv)
{
    // The names pair each group with its runner; choosing among them and combining results is left
    // to runShellTestProgram.
    return runShellTestProgram(argc, argv,
                               {
                                   {"LogoDialogTest", runLogoDialogTests},
                                   {"LogoUploadTest", runLogoUploadTests},
                                   {"LogoPictureTest", runLogoPictureTests},
                                   {"FrontLockDialogTest", runFrontLockDialogTests},
                                   {"FileFilterTest", runFileFilterTests},
                                   {"AuxDialogTest", runAuxDialogTests},
                                   {"AuxDialogEditTest", runAuxDialogEditTests},
                               });
}
