#include "SpinBoxTestKit.h"
#include "paramspinbox.h"

#include <QtTest>

class TestParamSpinBoxes : public QObject
{
    Q_OBJECT
};

int runParamSpinBoxTests(int argc, char** argv)
{
    TestParamSpinBoxes test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_paramspinboxes.moc"
