#include <QCoreApplication>

int runFinderTests(int argc, char** argv);
int runSessionTests(int argc, char** argv);

// One executable for the device against the test peer.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    for (auto run : {runFinderTests, runSessionTests})
        failures += run(argc, argv);
    return failures;
}
