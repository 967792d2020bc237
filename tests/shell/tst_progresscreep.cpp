#include "progresscreep.h"

#include <QProgressDialog>
#include <QtTest>

namespace {

constexpr int kPeriodMs = 20;

// A dialog as the tool bar and the program page keep it: 0 to 100, at rest at 100.
struct Creeping
{
    explicit Creeping(int step) : creep(progress, kPeriodMs, step)
    {
        progress.setRange(0, 100);
        progress.setValue(100);
    }

    QProgressDialog progress;
    ProgressCreep creep;
};

} // namespace

// A progress dialog moves on by itself only while a long step shows a value from 1 to 98; at
// rest its timer does not run.
class ProgressCreepTest : public QObject
{
    Q_OBJECT

private slots:
    void atRest_noTimerRuns_data()
    {
        QTest::addColumn<int>("value");
        QTest::newRow("done") << 100;
        QTest::newRow("zero") << 0;
        QTest::newRow("99") << 99;
    }

    void atRest_noTimerRuns()
    {
        QFETCH(int, value);
        Creeping c(5);
        c.progress.setValue(value);
        QVERIFY(!c.creep.isCreeping());
        QTest::qWait(3 * kPeriodMs);
        QCOMPARE(c.progress.value(), value == 100 ? -1 : value); // 100 resets the dialog
    }

    void valueInRange_movesOnByTheStepUntilItLeavesTheRange()
    {
        Creeping c(5);
        c.progress.setValue(10);
        QVERIFY(c.creep.isCreeping());
        QTRY_VERIFY(c.progress.value() >= 20);
        QCOMPARE(c.progress.value() % 5, 0);
        c.progress.setValue(100);
        QVERIFY(!c.creep.isCreeping());
    }

    // 96 + 5 lies past the maximum: the value stays at 96 and the timer rests until a new value.
    void aStepPastTheMaximum_stopsTheTimerAtTheLastValue()
    {
        Creeping c(5);
        c.progress.setValue(91);
        QTRY_VERIFY(!c.creep.isCreeping());
        QCOMPARE(c.progress.value(), 96);
        c.progress.setValue(40);
        QVERIFY(c.creep.isCreeping());
    }
};

int runProgressCreepTests(int argc, char** argv)
{
    ProgressCreepTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_progresscreep.moc"
