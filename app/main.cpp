#include "application.h"
#include "logcategories.h"

int main(int argc, char* argv[])
{
    if (verboseRequested(argc, argv))
        showDebugLines();
    return runApplication(argc, argv);
}
