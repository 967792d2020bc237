#include "valuetables.h"

#include <QtTest>

class TestValueTables : public QObject
{
    Q_OBJECT

private slots:
    void peqBandsPerChannel();
    void entries_data();
    void entries();
    void tablesRiseStrictly();
    void freqIndexNotAbove_data();
    void freqIndexNotAbove();
    void freqIndexToHz_clampsAndScales();
    void firstIndexAtLeast_findsFirstNotSmaller();
};

// The counts of the tables are static_asserts beside them (valuetables.h).
void TestValueTables::peqBandsPerChannel()
{
    const std::array<uint8_t, 12> bands = {12, 12, 5, 5, 3, 3, 3, 6, 6, 5, 5, 2};
    QCOMPARE(PEQCH_MAX, bands);
}

void TestValueTables::entries_data()
{
    QTest::addColumn<double>("actual");
    QTest::addColumn<double>("expected");
    QTest::newRow("freq first") << double(PV_FREQ_TABLE[0]) << 100.0;
    QTest::newRow("freq 114 before the gap") << double(PV_FREQ_TABLE[114]) << 901.0;
    QTest::newRow("freq 115 after the gap") << double(PV_FREQ_TABLE[115]) << 940.0;
    QTest::newRow("freq 118 is 99.0 Hz") << double(PV_FREQ_TABLE[118]) << 990.0;
    QTest::newRow("freq 119 is 101 Hz") << double(PV_FREQ_TABLE[119]) << 101.0;
    QTest::newRow("freq 238 is 1 kHz") << double(PV_FREQ_TABLE[238]) << 1000.0;
    QTest::newRow("freq 327") << double(PV_FREQ_TABLE[327]) << 5500.0;
    QTest::newRow("freq 367") << double(PV_FREQ_TABLE[367]) << 12100.0;
    QTest::newRow("freq 394") << double(PV_FREQ_TABLE[394]) << 20200.0;
    QTest::newRow("freq last") << double(PV_FREQ_TABLE[395]) << 20400.0;
    QTest::newRow("float 61") << PV_FREQ_TABLE_FLOAT[61] << 32.5;
    QTest::newRow("float 118") << PV_FREQ_TABLE_FLOAT[118] << 99.0;
    QTest::newRow("float 394") << PV_FREQ_TABLE_FLOAT[394] << 20200.0;
    QTest::newRow("float 395 guard") << PV_FREQ_TABLE_FLOAT[395] << 21200.0;
    QTest::newRow("float 396 guard") << PV_FREQ_TABLE_FLOAT[396] << 21500.0;
    QTest::newRow("float 399 unused") << PV_FREQ_TABLE_FLOAT[399] << 0.0;
    QTest::newRow("q first") << PV_Q_TABLE[0] << 0.011;
    QTest::newRow("q 22") << PV_Q_TABLE[22] << 0.37;
    QTest::newRow("q last") << PV_Q_TABLE[39] << 3.595;
    QTest::newRow("attack first") << COMP_ATTACK[0] << 0.1;
    QTest::newRow("attack 60") << COMP_ATTACK[60] << 1.0;
    QTest::newRow("attack 101 truncated") << COMP_ATTACK[101] << 13.0;
    QTest::newRow("attack 102 truncated") << COMP_ATTACK[102] << 16.0;
    QTest::newRow("attack last") << COMP_ATTACK[127] << 100.0;
    QTest::newRow("release first") << COMP_RELEASE[0] << 0.01;
    QTest::newRow("release 101") << COMP_RELEASE[101] << 1.1;
    QTest::newRow("release 102") << COMP_RELEASE[102] << 1.3;
    QTest::newRow("release last") << COMP_RELEASE[127] << 5.0;
    QTest::newRow("ve ch7 band0") << GEQ_FREQ_VE_VALUE[7][0] << 50.61;
    QTest::newRow("ve ch11 band1") << GEQ_FREQ_VE_VALUE[11][1] << 12100.0;
    QTest::newRow("geq centre row band 6") << double(GEQ_FREQ_VALUE[5][6]) << 394.0;
    QTest::newRow("geq row band 7") << double(GEQ_FREQ_VALUE[0][7]) << 238.0;
    QTest::newRow("q pos ch4") << double(GEQ_Q_VE_POS[4]) << 26.0;
    QTest::newRow("freq_center first") << freq_center[0] << 25.0;
    QTest::newRow("freq_ch01 14") << freq_ch01[14] << 20000.0;
}

void TestValueTables::entries()
{
    QFETCH(double, actual);
    QFETCH(double, expected);
    QCOMPARE(actual, expected);
}

template <typename Table>
static int firstNonRising(const Table& table, int count)
{
    for (int i = 1; i < count; ++i) {
        if (!(table[i] > table[i - 1]))
            return i;
    }
    return -1;
}

void TestValueTables::tablesRiseStrictly()
{
    std::array<double, 396> hz{};
    for (int i = 0; i < 396; ++i)
        hz[i] = freqIndexToHz(i);
    QCOMPARE(firstNonRising(hz, 396), -1);
    QCOMPARE(firstNonRising(PV_FREQ_TABLE_FLOAT, 397), -1);
    QCOMPARE(firstNonRising(PV_Q_TABLE, 40), -1);
    QCOMPARE(firstNonRising(COMP_ATTACK, 128), -1);
    QCOMPARE(firstNonRising(COMP_RELEASE, 128), -1);
}

void TestValueTables::freqIndexNotAbove_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("index");
    QTest::newRow("below the table") << 5.0 << 0;
    QTest::newRow("first entry") << 10.0 << 0;
    QTest::newRow("32.5 Hz exact") << 32.5 << 61;
    QTest::newRow("50.61 Hz") << 50.61 << 84;
    QTest::newRow("67.5 Hz") << 67.5 << 99;
    QTest::newRow("100 Hz has no entry") << 100.0 << 118;
    QTest::newRow("101 Hz") << 101.0 << 119;
    QTest::newRow("120 Hz") << 120.0 << 128;
    QTest::newRow("809 Hz") << 809.0 << 227;
    QTest::newRow("12100 Hz") << 12100.0 << 367;
    QTest::newRow("16000 Hz") << 16000.0 << 382;
    QTest::newRow("20400 Hz stops at 394") << 20400.0 << 394;
    QTest::newRow("21000 Hz") << 21000.0 << 394;
}

void TestValueTables::freqIndexNotAbove()
{
    QFETCH(double, hz);
    QFETCH(int, index);
    QCOMPARE(::freqIndexNotAbove(hz), index);
}

void TestValueTables::freqIndexToHz_clampsAndScales()
{
    QCOMPARE(freqIndexToHz(118), 99.0);
    QCOMPARE(freqIndexToHz(119), 101.0);
    QCOMPARE(freqIndexToHz(-3), 10.0);
    QCOMPARE(freqIndexToHz(400), 20400.0);
}

void TestValueTables::firstIndexAtLeast_findsFirstNotSmaller()
{
    QCOMPARE(firstIndexAtLeast(PV_Q_TABLE, 0.5), 26);
    QCOMPARE(firstIndexAtLeast(PV_Q_TABLE, 0.486), 25);
    QCOMPARE(firstIndexAtLeast(COMP_ATTACK, 13.0), 101);
    QCOMPARE(firstIndexAtLeast(COMP_RELEASE, 0.0), 0);
    QCOMPARE(firstIndexAtLeast(COMP_RELEASE, 6.0), 128);
}

int runValueTablesTests(int argc, char** argv)
{
    TestValueTables test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_valuetables.moc"
