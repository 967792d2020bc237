#include "LinkTestKit.h"
#include "ShellTestKit.h"
#include "topmolt.h"

#include <QApplication>
#include <QStandardPaths>

int runProgramTransferTests(int argc, char** argv);
int runConnectSequenceTests(int argc, char** argv);
int runToolBarTests(int argc, char** argv);
int runChannelBarTests(int argc, char** argv);

// One executable for the tool bar area; the test classes share the one application object,
// as the program does.
int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(resources);
    QStandardPaths::setTestModeEnabled(true); // the connection-type setting stays out of ~/.config
    topmolt = new CTOPMOLT(fastLinkTiming());
    int failures = 0;
    {
        QApplication app(argc, argv);
        setUserPrompt(&scriptedPrompt());
        // PONDRAKE_TEST_CLASS picks test classes (comma-separated), so that functions can be named.
        const QByteArray only = qgetenv("PONDRAKE_TEST_CLASS");
        const std::pair<const char*, int (*)(int, char**)> classes[] = {
            {"ProgramTransferTest", runProgramTransferTests},
            {"ConnectSequenceTest", runConnectSequenceTests},
            {"ToolBarTest", runToolBarTests},
            {"ChannelBarTest", runChannelBarTests},
        };
        for (const auto& [name, run] : classes) {
            if (only.isEmpty() || only.split(',').contains(name))
                failures += run(argc, argv);
        }
        setUserPrompt(nullptr);
    }
    delete topmolt;
    return failures;
}
