/*
 * Checks the constant tables of valuetables.h: PEQ band counts per channel, chosen entries, the
 * reading of frequency indices as tenths or whole hertz, the strict rise of each table, and the
 * lookups freqIndexNotAbove, freqIndexToHz and firstIndexAtLeast. Data-driven cases take their
 * rows from the _data function of the same name.
 */
#include "valuetables.h"

#include <QtTest>

class TestValueTables : public QObject
{
    Q_OBJECT

private slots:
    void peqBandsPerChannel();
    void tableEntry_holdsItsValue_data();
    void tableEntry_holdsItsValue();
    void frequencyIndex_readsAsTenthsBelow119AndHertzFrom119();
    void attackFrom100_stepsAThirdOf10MsTruncated();
    void tablesRiseStrictly();
    void freqIndexNotAbove_data();
    void freqIndexNotAbove();
    void freqIndexToHz_clampsAndScales();
    void firstIndexAtLeast_findsFirstNotSmaller();
};

// The counts of the tables are static_asserts beside them (valuetables.h).
void TestValueTables::peqBandsPerChannel()
{
    // Expected band counts of channels 0 to 11, compared as one array.
    const std::array<uint8_t, 12> bands = {12, 12, 5, 5, 3, 3, 3, 6, 6, 5, 5, 2};
    QCOMPARE(PEQCH_MAX, bands);
}

void TestValueTables::tableEntry_holdsItsValue_data()
{
    QTest::addColumn<double>("actual");
    QTest::addColumn<double>("expected");
    // The irregular steps of the frequency table, where an evenly spaced table would differ.
    QTest::newRow("90.1 Hz then 94.0 Hz") << double(PV_FREQ_TABLE[115] - PV_FREQ_TABLE[114]) << 39.0;
    QTest::newRow("5440 Hz then 5500 Hz") << double(PV_FREQ_TABLE[327] - PV_FREQ_TABLE[326]) << 60.0;
    QTest::newRow("11800 Hz then 12100 Hz") << double(PV_FREQ_TABLE[367] - PV_FREQ_TABLE[366]) << 300.0;
    QTest::newRow("1 kHz") << double(PV_FREQ_TABLE[238]) << 1000.0;
    // Beyond the last index a conversion looks at, two guards above 20.4 kHz, then nothing.
    QTest::newRow("float 395 guard") << PV_FREQ_TABLE_FLOAT[395] << 21200.0;
    QTest::newRow("float 396 guard") << PV_FREQ_TABLE_FLOAT[396] << 21500.0;
    QTest::newRow("float 399 unused") << PV_FREQ_TABLE_FLOAT[399] << 0.0;
    QTest::newRow("q first") << PV_Q_TABLE[0] << 0.011;
    QTest::newRow("q 22") << PV_Q_TABLE[22] << 0.37;
    QTest::newRow("q last") << PV_Q_TABLE[39] << 3.595;
    QTest::newRow("attack first") << COMP_ATTACK[0] << 0.1;
    QTest::newRow("attack 60") << COMP_ATTACK[60] << 1.0;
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

void TestValueTables::tableEntry_holdsItsValue()
{
    QFETCH(double, actual);
    QFETCH(double, expected);
    QCOMPARE(actual, expected);
}

// An index reads as tenths of a hertz from 10.0 to 99.0 Hz up to 118 and as whole hertz from
// 101 Hz (there is no 100 Hz) up to 20400 Hz; read so, the table rises all the way, and the
// hertz table holds the same reading.
void TestValueTables::frequencyIndex_readsAsTenthsBelow119AndHertzFrom119()
{
    // Entries up to index 118 are tenths of a hertz and are divided by ten; from 119 the entry is
    // hertz as it stands.
    auto hz = [](int i) { return i <= 118 ? PV_FREQ_TABLE[i] / 10.0 : double(PV_FREQ_TABLE[i]); };
    QCOMPARE(hz(0), 10.0);
    QCOMPARE(hz(118), 99.0);
    QCOMPARE(hz(119), 101.0);
    QCOMPARE(hz(394), 20200.0);
    QCOMPARE(hz(395), 20400.0);
    for (int i = 1; i <= 395; ++i)
        QVERIFY2(hz(i) > hz(i - 1), qPrintable(QString::number(i)));
    // The float table agrees only up to 394: at 395 it holds the 21200 guard where the reading
    // gives 20400.
    for (int i = 0; i <= 394; ++i)
        QCOMPARE(PV_FREQ_TABLE_FLOAT[i], hz(i));
}

// From index 100 the attack counts whole milliseconds, 10 + k x 10 / 3 truncated, up to 100 ms.
void TestValueTables::attackFrom100_stepsAThirdOf10MsTruncated()
{
    // Integer division truncates: k = 1 gives 40 / 3 = 13 and k = 27 gives 300 / 3 = 100.
    for (int k = 0; k <= 27; ++k)
        QCOMPARE(COMP_ATTACK[100 + k], double((30 + k * 10) / 3));
    QCOMPARE(COMP_ATTACK[127], 100.0);
}

// Returns the first index whose entry is not greater than the one before, or -1 when all count
// entries rise.
template <typename Table>
static int firstNonRising(const Table& table, int count)
{
    for (int i = 1; i < count; ++i) {
        // Written as a negated greater-than, so equal entries and NaN both count as not rising.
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
    // 397 entries take in the guards at 395 and 396 but not the unused zeros beyond them.
    QCOMPARE(firstNonRising(PV_FREQ_TABLE_FLOAT, 397), -1);
    QCOMPARE(firstNonRising(PV_Q_TABLE, 40), -1);
    QCOMPARE(firstNonRising(COMP_ATTACK, 128), -1);
    QCOMPARE(firstNonRising(COMP_RELEASE, 128), -1);
}

void TestValueTables::freqIndexNotAbove_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("index");
    // freqIndexNotAbove gives the last index whose frequency is at most hz, 0 below 10 Hz, and
    // never more than 394, even where index 395 holds exactly 20400 Hz.
    QTest::newRow("below the table") << 5.0 << 0;
    QTest::newRow("first entry") << 10.0 << 0;
    QTest::newRow("32.5 Hz exact") << 32.5 << 61;
    QTest::newRow("50.61 Hz") << 50.61 << 84;
    QTest::newRow("67.5 Hz") << 67.5 << 99;
    // 100 Hz falls between 99 Hz at 118 and 101 Hz at 119, so it gives 118.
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
    // Indices below 0 clamp to the first entry and indices above 395 to the last, 20400 Hz.
    QCOMPARE(freqIndexToHz(-3), 10.0);
    QCOMPARE(freqIndexToHz(400), 20400.0);
}

void TestValueTables::firstIndexAtLeast_findsFirstNotSmaller()
{
    // firstIndexAtLeast gives the first index whose entry is not below the value, or the table
    // size when none is: 6.0 exceeds the last release of 5.0 and gives 128.
    QCOMPARE(firstIndexAtLeast(PV_Q_TABLE, 0.5), 26);
    // Entry 25 therefore lies at or above 0.486 but below 0.5.
    QCOMPARE(firstIndexAtLeast(PV_Q_TABLE, 0.486), 25);
    // 13 ms is the truncated value at index 101, (30 + 10) / 3.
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
