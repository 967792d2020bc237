/*
 * Checks the curve calculators against fixed numbers: how CCoordinateCalculator maps frequency and
 * level onto pixels, its frequency table, the CPEQCalculator and CXoverCalculator responses cached
 * at the table's entries, and the sum that CChannelCalculator forms from the calculators added to
 * it. The pixel mappings read the graph size that GraphSizeScope sets while it lives, not the size
 * passed to setSize. Each data slot fills a QTest table, and the slot of the same name without
 * "_data" reads it row by row through QFETCH. Responses are read back by index, either through
 * indexToFreq and valueAt or straight from the cached table through XoverProbe.
 */
#include "CurveTestKit.h"
#include "coordinatecalculator.h"

#include <QTest>

#include <cmath>

namespace {

// Reads and pokes the cached crossover table directly.
class XoverProbe : public CXoverCalculator
{
public:
    // index is an entry of the cached table, from 0 up to kPoints - 1, read as it was last
    // computed.
    double at(int index) const { return m_response[index]; }
    // Overwriting an entry lets a test tell whether a later setter rebuilt the table: if the poked
    // value is still there, it did not.
    void poke(int index, double value) { m_response[index] = value; }
};

double bandLevelAt(const CPEQCalculator& band, int index)
{
    // Goes through the entry's frequency and valueAt, so the result comes from valueAt's lookup
    // and not from the table directly.
    return band.valueAt(band.indexToFreq(index));
}

} // namespace

class TestCalculators : public QObject
{
    Q_OBJECT

private slots:
    void freqToX_mapsLogarithmicallyOntoTheGraphWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("hz");
        QTest::addColumn<int>("x");
        // Across both widths 10 Hz sits at x 0, and on 878 pixels 22200 Hz reaches the full width;
        // 1000 Hz lands at 524 of 878 and at 549 of 919, so positions scale with the width.
        const struct { int width; double hz; int x; } rows[] = {
            {878, 10, 0},     {878, 20, 78},     {878, 100, 262},   {878, 1000, 524},
            {878, 10000, 787}, {878, 20200, 867}, {878, 22200, 878},
            {919, 20, 82},    {919, 100, 274},   {919, 1000, 549},  {919, 20200, 907},
        };
        for (const auto& row : rows)
            QTest::addRow("%d wide, %g Hz", row.width, row.hz) << row.width << row.hz << row.x;
    }

    void freqToX_mapsLogarithmicallyOntoTheGraphWidth()
    {
        QFETCH(int, width);
        QFETCH(double, hz);
        QFETCH(int, x);
        // size sets the graph width that freqToX reads for as long as it lives, so each row gets
        // its own width.
        GraphSizeScope size(width, 202);
        CCoordinateCalculator calculator;
        calculator.setSize(100, 100); // stored only: the mapping reads the graph size
        QCOMPARE(calculator.freqToX(hz), x);
    }

    void gainToY_mapsTheLevelRangeOntoTheGraphHeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("db");
        QTest::addColumn<int>("y");
        // With 15 dB at the top and -27 dB at the bottom, 0 dB on 202 rows is 202 * 15 / 42 =
        // 72.1, read as 72. On 201 rows it is 71.8, read as 71, so the fraction is cut off, not
        // rounded.
        const struct { int height; double db; int y; } rows[] = {
            {202, 15, 0},   {202, 12, 14},  {202, 6, 43},   {202, 0, 72},
            {202, -12, 129}, {202, -21, 173}, {202, -24, 187}, {202, -27, 202},
            {201, 12, 14},  {201, 6, 43},   {201, 0, 71},   {201, -24, 186},
        };
        for (const auto& row : rows)
            QTest::addRow("%d high, %g dB", row.height, row.db) << row.height << row.db << row.y;
    }

    void gainToY_mapsTheLevelRangeOntoTheGraphHeight()
    {
        QFETCH(int, height);
        QFETCH(double, db);
        QFETCH(int, y);
        GraphSizeScope size(878, height);
        CCoordinateCalculator calculator;
        // Both calls must leave the default range in place, or the rows from the data slot would
        // stop matching.
        calculator.setYRange(15.0, -27.0); // reversed: ignored
        calculator.setYRange(5.0, 5.0);    // empty: ignored
        QCOMPARE(calculator.gainToY(db), y);
    }

    // The y offset moves every level up by its pixels; the x offset is only kept.
    void offset_movesTheLevelsUpOnly()
    {
        GraphSizeScope size(878, 202);
        CCoordinateCalculator calculator;
        calculator.setOffset(7, 10);
        // With the y offset of 10, 0 dB moves from row 72 to 62 and 15 dB to -10, above the graph:
        // the result is not clamped to the graph.
        QCOMPARE(calculator.gainToY(0.0), 62);
        QCOMPARE(calculator.gainToY(15.0), -10);
        QCOMPARE(calculator.gainToY(-27.0), 192);
        // 262 and 524 are the values without an offset, and index 238 is the 1000 Hz entry, so
        // indexToX agrees with freqToX.
        QCOMPARE(calculator.freqToX(100.0), 262);
        QCOMPARE(calculator.indexToX(238), 524);
    }

    void freqToIndex_findsTheFirstEntryReachingTheFrequency_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<int>("index");
        // 1000 Hz is an entry of its own. The table holds 99 Hz at 118 and 101 Hz at 119, so 100
        // Hz goes to the first entry above it.
        QTest::newRow("1 kHz") << 1000.0 << 238;
        QTest::newRow("100 Hz, no entry: 101 Hz") << 100.0 << 119;
        // Frequencies below the first entry give 0, and anything above 20200 Hz gives 395, one
        // past 394, the last index the round trip below covers.
        QTest::newRow("below the table") << 5.0 << 0;
        QTest::newRow("above 20200 Hz") << 20300.0 << 395;
    }

    void freqToIndex_findsTheFirstEntryReachingTheFrequency()
    {
        QFETCH(double, hz);
        QFETCH(int, index);
        QCOMPARE(CCoordinateCalculator().freqToIndex(hz), index);
    }

    void freqToIndex_undoesIndexToFreqAcrossTheTable()
    {
        CCoordinateCalculator calculator;
        // Each entry from 0 to 394 must map back to its own index, which also means no two entries
        // in that span share a frequency.
        for (int i = 0; i <= 394; ++i)
            QCOMPARE(calculator.freqToIndex(calculator.indexToFreq(i)), i);
    }

    void indexToFreq_readsIndexesOutsideTheTableSafely()
    {
        CCoordinateCalculator calculator;
        // Indexes outside the table still give a number: -1 reads 10 Hz and 396 reads 20400 Hz.
        QCOMPARE(calculator.indexToFreq(-1), 10.0);
        QCOMPARE(calculator.indexToFreq(396), 20400.0);
        QCOMPARE(calculator.indexToFreq(118), 99.0);
        QCOMPARE(calculator.indexToFreq(119), 101.0);
        QCOMPARE(calculator.indexToGain(300), 6.0);
    }

    void band_cachesItsResponseAtTheTablePoints_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("hz");
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("q");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("db");
        // Each row sets a 1000 Hz band of the given type, gain and Q, then reads its level at one
        // entry. Full gain shows up at entry 238, the centre or corner, while a low-pass reads
        // -3.010 dB there, which is half power.
        const struct { const char* name; int type; double gain; double q; int index; double db; } rows[] = {
            {"peak at its centre", 0, 6, 1.4276, 238, 6.000},
            {"peak at 101 Hz", 0, 6, 1.4276, 119, 0.033},
            // A bandwidth of 0.991 octaves passed as Q would read 1.905 here.
            {"peak at 500 Hz", 0, 6, 1.4276, 202, 1.118},
            {"cut at its centre", 0, -12, 1.4276, 238, -12.000},
            {"low shelf at 101 Hz", 1, 6, 1.4276, 119, 6.000},
            {"low shelf at its corner", 1, 6, 1.4276, 238, 6.000},
            {"low shelf at 2 kHz", 1, 6, 1.4276, 274, 0.301},
            {"high shelf at 500 Hz", 2, 6, 1.4276, 202, 0.302},
            {"high shelf at its corner", 2, 6, 1.4276, 238, 6.000},
            {"high shelf at 20200 Hz", 2, 6, 1.4276, 394, 6.000},
            {"low-pass at 101 Hz", 3, 9, 1.4276, 119, 0.000},
            {"low-pass at its corner", 3, -5, 1.4276, 238, -3.010},
            {"low-pass at 2 kHz", 3, 6, 1.4276, 274, -12.309},
        };
        for (const auto& row : rows)
            QTest::newRow(row.name) << row.type << 1000.0 << row.gain << row.q << row.index << row.db;
    }

    void band_cachesItsResponseAtTheTablePoints()
    {
        QFETCH(int, type);
        QFETCH(double, hz);
        QFETCH(double, gain);
        QFETCH(double, q);
        QFETCH(int, index);
        QFETCH(double, db);
        CPEQCalculator band;
        // EQTYPE is built from the row's plain int, so the rows depend on the enum's numbering.
        band.setEQType(CPEQCalculator::EQTYPE(type));
        band.setEQ(hz, gain, q);
        // A tolerance of 0.001 dB matches the three decimals in the rows; on failure the message
        // prints the level actually read.
        QVERIFY2(std::abs(bandLevelAt(band, index) - db) < 0.001,
                 qPrintable(QString::number(bandLevelAt(band, index), 'f', 4)));
    }

    void band_bypassedReadsFlatAndKeepsItsTable()
    {
        CPEQCalculator band;
        band.setEQ(1000, 6, 1.4276);
        // Once bypassed, the band reads 0 dB whatever its table holds.
        band.setEQBypass(true);
        QCOMPARE(bandLevelAt(band, 238), 0.0);
        // setEQ leaves the table alone while bypassed, so lifting the bypass brings back the 6 dB
        // peak rather than the -12 dB cut.
        band.setEQ(1000, -12, 1.4276); // not computed while bypassed
        QCOMPARE(bandLevelAt(band, 238), 0.0);
        band.setEQBypass(false);
        QVERIFY(std::abs(bandLevelAt(band, 238) - 6.0) < 0.001);
        // 30000 Hz lies above the table and must read exactly the level of entry 394, so reads
        // past the top take that entry.
        QVERIFY(std::abs(band.valueAt(30000.0) - bandLevelAt(band, 394)) < 1e-12);
    }

    // A band's table is computed again only for other values, and always for the values it
    // was given last once it is no longer bypassed.
    void band_recomputesForEveryOtherBand()
    {
        CPEQCalculator band;
        band.setEQ(1000, 6, 1.4276);
        band.setEQType(CPEQCalculator::LowPass);
        band.setEQ(1000, 6, 1.4276); // same values, another type
        // A low-pass reads about -3 dB at its corner, so a level below -2 shows that changing the
        // type alone rebuilt the table.
        QVERIFY(bandLevelAt(band, 238) < -2.0);
        band.setEQType(CPEQCalculator::Peak);
        band.setEQBypass(true);
        band.setEQ(1000, -12, 1.4276);
        band.setEQBypass(false);
        band.setEQ(1000, -12, 1.4276); // the table still holds the low-pass
        QVERIFY(std::abs(bandLevelAt(band, 238) + 12.0) < 0.001);
        // Entry 260 lies beside the 1000 Hz centre, where a smaller Q widens the cut.
        const double besideTheCentre = bandLevelAt(band, 260);
        band.setEQ(1000, -12, 0.9806); // wider: deeper beside the centre
        QVERIFY(bandLevelAt(band, 260) < besideTheCentre - 0.1);
    }

    void crossover_drawsTheSlopeOfItsType_data()
    {
        QTest::addColumn<bool>("highPass");
        QTest::addColumn<double>("hz");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("db");
        // Rows read the cached table at entries 48, 84, 120 and 155, near 25.3, 50.6, 103 and 202
        // Hz. Type 0 stays flat on both sides, type 31 lifts a high-pass corner to +6 dB, and type
        // 21 leaves it at 0.
        const struct { const char* name; bool high; double hz; int type; int index; double db; } rows[] = {
            {"HP 101 Hz type 2, 25.3 Hz", true, 101, 2, 48, -21.0},
            {"HP 101 Hz type 2, 50.6 Hz", true, 101, 2, 84, -12.0},
            {"HP 101 Hz type 2, 103 Hz", true, 101, 2, 120, -3.0},
            {"HP 101 Hz type 2, 202 Hz", true, 101, 2, 155, 0.0},
            {"HP 101 Hz type 1, 25.3 Hz", true, 101, 1, 48, -15.0},
            {"HP 101 Hz type 1, 50.6 Hz", true, 101, 1, 84, -9.0},
            {"HP 101 Hz type 1, 103 Hz", true, 101, 1, 120, -2.25},
            {"HP 101 Hz type 1, 202 Hz", true, 101, 1, 155, 0.0},
            {"HP 101 Hz type 8, 25.3 Hz", true, 101, 8, 48, -45.0},
            {"HP 101 Hz type 8, 50.6 Hz", true, 101, 8, 84, -24.0},
            {"HP 101 Hz type 8, 103 Hz", true, 101, 8, 120, -3.0},
            {"HP 101 Hz type 8, 202 Hz", true, 101, 8, 155, 0.0},
            // One index lower: K moves to 83, every entry one step.
            {"HP 99 Hz type 2, 25.3 Hz", true, 99, 2, 48, -20.75},
            {"HP 99 Hz type 2, 50.6 Hz", true, 99, 2, 84, -11.80},
            {"HP 99 Hz type 2, 103 Hz", true, 99, 2, 120, -2.78},
            {"HP 99 Hz type 2, 202 Hz", true, 99, 2, 155, 0.0},
            {"LP 1 kHz type 2, 500 Hz", false, 1000, 2, 202, 0.0},
            {"LP 1 kHz type 2, 1 kHz", false, 1000, 2, 238, -3.0},
            {"LP 1 kHz type 2, 2 kHz", false, 1000, 2, 274, -12.0},
            {"LP 1 kHz type 2, 4 kHz", false, 1000, 2, 310, -21.0},
            {"HP 100 Hz type 31, corner", true, 100, 31, 120, 6.0},
            {"HP 100 Hz type 31, one step below", true, 100, 31, 119, 5.995},
            {"HP 100 Hz type 21, corner", true, 100, 21, 120, 0.0},
            {"HP 100 Hz type 0", true, 100, 0, 60, 0.0},
            {"LP 1 kHz type 0", false, 1000, 0, 300, 0.0},
            // Past the rounded types: no slope and no knee, -3 - g/12 for a high-pass,
            // g/12 - 3 above an octave for a low-pass.
            {"HP 101 Hz type 32, 103 Hz", true, 101, 32, 120, -3.0},
            {"HP 101 Hz type 32, 50.6 Hz", true, 101, 32, 84, 0.0},
            {"HP 101 Hz type -1, 103 Hz", true, 101, -1, 120, -3.0},
            {"LP 1 kHz type 32, 1 kHz", false, 1000, 32, 238, 0.0},
            {"LP 1 kHz type 32, 4 kHz", false, 1000, 32, 310, 3.0},
        };
        for (const auto& row : rows)
            QTest::newRow(row.name) << row.high << row.hz << row.type << row.index << row.db;
    }

    void crossover_drawsTheSlopeOfItsType()
    {
        QFETCH(bool, highPass);
        QFETCH(double, hz);
        QFETCH(int, type);
        QFETCH(int, index);
        QFETCH(double, db);
        XoverProbe crossover;
        if (highPass)
            crossover.setHighPass(hz, type);
        else
            crossover.setLowPass(hz, type);
        // 0.01 dB matches the two decimals in the rows; on failure the message prints the entry
        // read.
        QVERIFY2(std::abs(crossover.at(index) - db) < 0.01, qPrintable(QString::number(crossover.at(index), 'f', 4)));
        // valueAt at the entry's own frequency must return the cached entry exactly.
        QCOMPARE(crossover.valueAt(crossover.indexToFreq(index)), crossover.at(index));
    }

    void crossover_recomputesOnlyOnAChange()
    {
        XoverProbe crossover;
        crossover.setHighPass(101, 2);
        crossover.poke(200, 42.0);
        // The same corner and type again must keep the poked 42, so identical settings skip the
        // computation.
        crossover.setHighPass(101, 2);
        QCOMPARE(crossover.at(200), 42.0);
        // Changing only the type rebuilds the table. Entry 200 lies far above the 101 Hz corner,
        // so it reads a flat 0.
        crossover.setHighPass(101, 3);
        QCOMPARE(crossover.at(200), 0.0);

        // Each computation starts flat: the low-pass replaces the high-pass part.
        crossover.setLowPass(1000, 2);
        // Entry 48 was cut by the high-pass; reading 0 now shows that the table was reset before
        // the low-pass was written.
        QCOMPARE(crossover.at(48), 0.0);
    }

    void crossover_lowPassAtTheLowestCornerStaysFinite()
    {
        XoverProbe crossover;
        // The corner sits on the table's first entry; every entry up to kPoints must still be a
        // finite number.
        crossover.setLowPass(crossover.indexToFreq(0), 25);
        for (int i = 0; i < CXoverCalculator::kPoints; ++i)
            QVERIFY2(std::isfinite(crossover.at(i)), qPrintable(QString::number(i)));
    }

    void channel_sumsItsCalculatorsInOrder()
    {
        CChannelCalculator channel;
        // A channel with no calculators reads 0 dB.
        QCOMPARE(channel.valueAt(1000), 0.0);
        CPEQCalculator band;
        band.setEQ(1000, 6, 1.4276);
        XoverProbe lowPass;
        lowPass.setLowPass(1000, 2);
        channel.addCalculator(&band);
        channel.addCalculator(&lowPass);
        // The exact match requires the channel to add the levels of its calculators and nothing
        // else.
        QCOMPARE(channel.valueAt(1000), band.valueAt(1000) + lowPass.valueAt(1000));
    }

    // Reading a response by table index answers what reading it at the index's frequency
    // does, at every index the curve draws and beyond both ends, bypassed or not.
    void valueAtIndex_readsTheResponseAtTheIndexesFrequency()
    {
        CPEQCalculator band;
        band.setEQ(1000, 6, 1.4276);
        CPEQCalculator bypassed;
        bypassed.setEQ(300, -9, 2.5);
        bypassed.setEQBypass(true);
        CXoverCalculator highPass;
        highPass.setHighPass(120, 3);
        CXoverCalculator lowPass;
        lowPass.setLowPass(8000, 5);
        CChannelCalculator channel;
        channel.addCalculator(&band);
        channel.addCalculator(&bypassed);
        channel.addCalculator(&highPass);
        channel.addCalculator(&lowPass);
        CCoordinateCalculator flat;
        // A plain CCoordinateCalculator is included, so valueAtIndex and valueAt of the base class
        // must agree too.
        const std::pair<const char*, const CCoordinateCalculator*> calculators[] = {
            {"band", &band}, {"bypassed band", &bypassed}, {"high-pass", &highPass},
            {"low-pass", &lowPass}, {"channel", &channel}, {"flat", &flat}};
        for (const auto& [name, calculator] : calculators) {
            // Indexes -2 and 398 lie past both ends, and the comparison uses ==, so valueAtIndex
            // must give the very same double as the frequency path.
            for (int index = -2; index <= 398; ++index)
                QVERIFY2(calculator->valueAtIndex(index) == calculator->valueAt(calculator->indexToFreq(index)),
                         qPrintable(QStringLiteral("%1 at %2").arg(QLatin1String(name)).arg(index)));
        }
    }
};

int runCalculatorTests(int argc, char** argv)
{
    // Runs every slot of TestCalculators with the given command-line arguments; QTest::qExec
    // returns 0 when all of them pass.
    TestCalculators test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_calculators.moc"
