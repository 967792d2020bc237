#include <QCoreApplication>

int runCommandTests(int argc, char** argv);
int runReplyTests(int argc, char** argv);
int runTopmoltTests(int argc, char** argv);
int runDeviceOpsTests(int argc, char** argv);

// One executable for the device without a processor; each area is its own test class.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    for (auto run : {runCommandTests, runReplyTests, runDeviceOpsTests, runTopmoltTests})
        failures += run(argc, argv);
    return failures;
}
