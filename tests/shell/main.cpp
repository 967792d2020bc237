#include "LinkTestKit.h"
#include "ShellTestKit.h"
#include "topmolt.h"

#include <QApplication>
#include <QStandardPaths>

int runStartupTests(int argc, char** argv);
int runMainWindowTests(int argc, char** argv);
int runContainerTests(int argc, char** argv);
int runPagePatternTests(int argc, char** argv);
int runSmallViewTests(int argc, char** argv);

// One executable for the shell; each area of it is its own test class. They share the one
// application object, as the program does.
int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(resources);
    QStandardPaths::setTestModeEnabled(true); // the connection-type setting stays out of ~/.config
    topmolt = new CTOPMOLT(fastLinkTiming());
    int failures = 0;
    {
        QApplication app(argc, argv);
        setUserPrompt(&scriptedPrompt());
        for (auto run : {runStartupTests, runMainWindowTests, runContainerTests, runPagePatternTests,
                         runSmallViewTests})
            failures += run(argc, argv);
        setUserPrompt(nullptr);
    }
    delete topmolt;
    return failures;
}
