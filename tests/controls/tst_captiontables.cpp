#include "captiontables.h"

#include <QtTest>

class TestCaptionTables : public QObject
{
    Q_OBJECT
};

int runCaptionTableTests(int argc, char** argv)
{
    TestCaptionTables test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_captiontables.moc"
