#include <QCoreApplication>

int runValueTablesTests(int argc, char** argv);
int runObserverTests(int argc, char** argv);
int runHeartbeatTests(int argc, char** argv);
int runLocalDeviceTests(int argc, char** argv);
int runOutChannelTests(int argc, char** argv);
int runProgramStoreTests(int argc, char** argv);
int runRegistryTests(int argc, char** argv);
int runAccessLockTests(int argc, char** argv);

// One executable for the parameter image; each area of it is its own test class.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    for (auto run : {runValueTablesTests, runObserverTests, runHeartbeatTests, runLocalDeviceTests, runOutChannelTests,
                     runProgramStoreTests, runRegistryTests, runAccessLockTests})
        failures += run(argc, argv);
    return failures;
}
