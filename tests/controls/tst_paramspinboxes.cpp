/*
 * Tests the family of integer parameter spin boxes, plus the double-valued LOWFRQSpinBox, with Qt
 * Test. A map from class name to factory lets data rows name a class as a string. Most tests then
 * either set a raw value and compare cleanText, or type keys and compare value(). The rows record
 * each class's mapping: linear decibel steps, table lookups for hertz, Q and times, hexadecimal,
 * and a crossover box whose text depends on channel and language held by the shared device.
 * Because that device state is global, cleanup() restores channel 0 and language 0 after each
 * test.
 */
#include "IDEVICE.h"
#include "SpinBoxTestKit.h"
#include "paramspinbox.h"
#include "topmolt.h"

#include <QLineEdit>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>

// The parameter boxes: raw numbers shown in physical units, typed units turned back into raw
// numbers, and the patterns that refuse what cannot become a value.
class TestParamSpinBoxes : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void rawShownAsText_data();
    void rawShownAsText();
    void typedTextGivesRaw_data();
    void typedTextGivesRaw();
    void refusedKey_leavesTextUnchanged_data();
    void refusedKey_leavesTextUnchanged();
    void classSetsOwnRange_data();
    void classSetsOwnRange();
    void tableLookups_rangeBeyondTable_clamped_data();
    void tableLookups_rangeBeyondTable_clamped();
    void eqQ_setType_restoresMaximum();

    void crossover_textByChannelAndLanguage_data();
    void crossover_textByChannelAndLanguage();
    void crossover_typedHertz_data();
    void crossover_typedHertz();
    void crossover_sameValueAgain_followsLanguage();
    void crossover_afterSizeHint_stillTakesTypedHertz();

    void lowFrequency_offOnlyAtMaximum();
};

namespace {

using BoxFactory = std::function<QSpinBox*()>;

// Every integer class of the family by name, so that one table can cover them all.
const std::map<QString, BoxFactory>& factories()
{
    // The map is built once on the first call. Its entries sort by name, which sets the row order
    // in classSetsOwnRange_data.
    static const std::map<QString, BoxFactory> byName = {
        {"COutGainSpinBox", [] { return new COutGainSpinBox; }},
        {"COKGainSpinBox", [] { return new COKGainSpinBox; }},
        {"CMICGainSpinBox", [] { return new CMICGainSpinBox; }},
        {"CSUBGainSpinBox", [] { return new CSUBGainSpinBox; }},
        {"CEQGainSpinBox", [] { return new CEQGainSpinBox; }},
        {"CNUMGainSpinBox", [] { return new CNUMGainSpinBox; }},
        {"CMULTX", [] { return new CMULTX; }},
        {"CMULTY", [] { return new CMULTY; }},
        {"CFreqSpinBox", [] { return new CFreqSpinBox; }},
        {"CHFreqSpinBox", [] { return new CHFreqSpinBox; }},
        {"CEQQSpinBox", [] { return new CEQQSpinBox; }},
        {"CCOMP_ATTACKSpinBox", [] { return new CCOMP_ATTACKSpinBox; }},
        {"CCOMP_RELEASESpinBox", [] { return new CCOMP_RELEASESpinBox; }},
        {"CHEXSpinBox", [] { return new CHEXSpinBox; }},
        {"CDelaySpinBox", [] { return new CDelaySpinBox; }},
        {"CLimitThrSpinBox", [] { return new CLimitThrSpinBox; }},
        {"CLimitAttSpinBox", [] { return new CLimitAttSpinBox; }},
        {"CLimitHoldSpinBox", [] { return new CLimitHoldSpinBox; }},
        {"CLimitRelSpinBox", [] { return new CLimitRelSpinBox; }},
    };
    return byName;
}

std::unique_ptr<QSpinBox> makeBox(const QString& className)
{
    // at() throws std::out_of_range for a name that is not in the map, so a misspelt class in a
    // row stops the run instead of making nothing. The caller takes ownership of the new box.
    return std::unique_ptr<QSpinBox>(factories().at(className)());
}

// A box of the class with the C locale and the given range.
std::unique_ptr<QSpinBox> preparedBox(const QString& className, int minimum, int maximum)
{
    std::unique_ptr<QSpinBox> box = makeBox(className);
    prepareBox(*box, minimum, maximum);
    return box;
}

void setChannelAndLanguage(int channel, int language)
{
    // The channel and language live on the device, not on any one box, so they stay set until
    // changed again.
    IDEVICE* device = topmolt->getDevice();
    device->setChannel(channel);
    device->SetLanguage(uchar(language));
}

} // namespace

void TestParamSpinBoxes::cleanup()
{
    // Without this reset, a crossover row that switches language would change the text every later
    // test sees.
    setChannelAndLanguage(0, 0);
}

void TestParamSpinBoxes::rawShownAsText_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("raw");
    QTest::addColumn<QString>("text");

    // Gain classes step linearly from a zero point: COutGain shows (raw-80)*0.5, so 79 gives -0.5;
    // COKGain shows (raw-800)*0.1, so 795 gives -0.5; CMICGain, CSUBGain and CEQGain use 0.5 dB
    // steps from 48, 40 and 24; CNUMGain shows raw*3-12. CMULTX shows (raw-180)*0.5, so 0 gives
    // -90.0. CMULTY runs the other way at 6-raw*0.5, so 192 gives -90.0.
    const struct
    {
        const char* className;
        int maximum;
        int raw;
        // The text is cleanText, without prefix or suffix. CFreq jumps from 99.0 at 118 to 101.0
        // at 119. Attack shows two decimals and release three. CHEX shows two upper-case digits.
        // CDelay shows raw/48, so 120 gives 2.50. LimitThr shows raw-20, LimitAtt raw+1, and
        // LimitRel 10+raw*10, so 3 gives 40.
        const char* text;
    } cases[] = {
        {"COutGainSpinBox", 92, 80, "0.0"},
        {"COutGainSpinBox", 92, 79, "-0.5"},
        {"COutGainSpinBox", 92, 0, "-40.0"},
        {"COutGainSpinBox", 92, 92, "6.0"},
        {"COKGainSpinBox", 1000, 800, "0.0"},
        {"COKGainSpinBox", 1000, 795, "-0.5"},
        {"COKGainSpinBox", 1000, 0, "-80.0"},
        {"CMICGainSpinBox", 60, 48, "0.0"},
        {"CMICGainSpinBox", 60, 0, "-24.0"},
        {"CSUBGainSpinBox", 60, 40, "0.0"},
        {"CSUBGainSpinBox", 60, 27, "-6.5"},
        {"CEQGainSpinBox", 48, 48, "12.0"},
        {"CEQGainSpinBox", 48, 24, "0.0"},
        {"CNUMGainSpinBox", 4, 0, "-12.0"},
        {"CNUMGainSpinBox", 4, 1, "-9.0"},
        {"CNUMGainSpinBox", 4, 2, "-6.0"},
        {"CNUMGainSpinBox", 4, 3, "-3.0"},
        {"CNUMGainSpinBox", 4, 4, "0.0"},
        {"CMULTX", 192, 180, "0.0"},
        {"CMULTX", 192, 192, "6.0"},
        {"CMULTX", 192, 0, "-90.0"},
        {"CMULTY", 192, 0, "6.0"},
        {"CMULTY", 192, 12, "0.0"},
        {"CMULTY", 192, 13, "-0.5"},
        {"CMULTY", 192, 192, "-90.0"},
        {"CFreqSpinBox", 395, 0, "10.0"},
        {"CFreqSpinBox", 395, 60, "31.9"},
        {"CFreqSpinBox", 395, 118, "99.0"},
        {"CFreqSpinBox", 395, 119, "101.0"},
        {"CFreqSpinBox", 395, 394, "20200.0"},
        {"CFreqSpinBox", 395, 395, "20400.0"},
        {"CEQQSpinBox", 39, 0, "0.011"},
        {"CEQQSpinBox", 39, 22, "0.370"},
        {"CEQQSpinBox", 39, 39, "3.595"},
        {"CCOMP_ATTACKSpinBox", 127, 0, "0.10"},
        {"CCOMP_ATTACKSpinBox", 127, 101, "13.00"},
        {"CCOMP_ATTACKSpinBox", 127, 127, "100.00"},
        {"CCOMP_RELEASESpinBox", 127, 0, "0.010"},
        {"CCOMP_RELEASESpinBox", 127, 78, "0.500"},
        {"CCOMP_RELEASESpinBox", 127, 127, "5.000"},
        {"CHEXSpinBox", 255, 0, "00"},
        {"CHEXSpinBox", 255, 10, "0A"},
        {"CHEXSpinBox", 255, 255, "FF"},
        {"CDelaySpinBox", 1000, 0, "0.00"},
        {"CDelaySpinBox", 1000, 48, "1.00"},
        {"CDelaySpinBox", 1000, 120, "2.50"},
        {"CLimitThrSpinBox", 40, 20, "0"},
        {"CLimitThrSpinBox", 40, 0, "-20"},
        {"CLimitAttSpinBox", 99, 0, "1"},
        {"CLimitHoldSpinBox", 10, 5, "5"},
        {"CLimitRelSpinBox", 99, 3, "40"},
        {"CLimitRelSpinBox", 99, 0, "10"},
    };
    // Rows are named by class and raw value, which keeps each name unique.
    for (const auto& c : cases) {
        QTest::addRow("%s %d", c.className, c.raw)
            << QString::fromLatin1(c.className) << c.maximum << c.raw << QString::fromUtf8(c.text);
    }
}

void TestParamSpinBoxes::rawShownAsText()
{
    QFETCH(QString, className);
    QFETCH(int, maximum);
    QFETCH(int, raw);
    QFETCH(QString, text);

    std::unique_ptr<QSpinBox> box = preparedBox(className, 0, maximum);
    box->setValue(raw);
    QCOMPARE(box->value(), raw);
    QCOMPARE(box->cleanText(), text);
}

void TestParamSpinBoxes::typedTextGivesRaw_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("raw");

    // COKGain: "-3.3" gives 800-33 = 767. With an empty suffix, "-3" leaves 790 as it was. Gains
    // drop the fraction of the raw result: -0.3 dB on COutGain is 80-0.6 = 79.4, giving 79, and
    // 0.8 dB on CMICGain is 48+1.6 = 49.6, giving 49. A suffix with a leading blank still parses,
    // so "-10" gives 80-20 = 60.
    const struct
    {
        const char* name;
        const char* className;
        int minimum;
        int maximum;
        const char* suffix;
        // The value before typing; rows that expect no change repeat it as raw.
        int start;
        // CNUMGain takes entries below -12 as 0 and above 0 as 4. A backspace that empties the
        // text also gives 4. CFreq "100" lies 1 Hz from both 99.0 and 101.0 and takes the lower
        // raw 118, while entries outside the table take its ends or the lower end of the range, as
        // "5" with minimum 35 gives 35.
        const char* keys;
        // Attack "12.5ms" gives 101, shown 13.00, and "0.13" matches raw 2 exactly. Hex reads
        // either case, so "7f" gives 127. Delay "2.5" gives 2.5*48 = 120. Limiter threshold "-5"
        // gives 15. Limiter release "45" lies midway between 40 and 50 and gives 3.
        int raw;
    } cases[] = {
        {"ok gain -3.3", "COKGainSpinBox", 0, 1000, "dB", 800, "-3.3", 767},
        {"ok gain lone minus keeps", "COKGainSpinBox", 0, 1000, "dB", 790, "-", 790},
        {"ok gain without unit keeps", "COKGainSpinBox", 0, 1000, "", 790, "-3", 790},
        {"out gain truncates", "COutGainSpinBox", 0, 92, "dB", 80, "-0.3", 79},
        {"out gain truncates toward zero", "COutGainSpinBox", 0, 92, "dB", 80, "0.3", 80},
        {"mic gain truncates toward zero", "CMICGainSpinBox", 0, 60, "dB", 48, "0.8", 49},
        {"out gain blank before unit", "COutGainSpinBox", 0, 92, " dB", 80, "-10", 60},
        {"mic gain", "CMICGainSpinBox", 0, 60, "dB", 48, "-6", 36},
        {"sub gain half step", "CSUBGainSpinBox", 0, 60, "dB", 40, "-6.5", 27},
        {"eq gain", "CEQGainSpinBox", 0, 48, "dB", 24, "3.5", 31},
        {"step gain -7", "CNUMGainSpinBox", 0, 4, "", 4, "-7", 2},
        {"step gain -12", "CNUMGainSpinBox", 0, 4, "", 4, "-12", 0},
        {"step gain below", "CNUMGainSpinBox", 0, 4, "", 4, "-20", 0},
        {"step gain above 0 bounded", "CNUMGainSpinBox", 0, 4, "", 0, "2", 4},
        {"step gain emptied", "CNUMGainSpinBox", 0, 4, "", 0, "\b", 4},
        {"step gain lone minus keeps", "CNUMGainSpinBox", 0, 4, "", 1, "-", 1},
        {"curve x -90", "CMULTX", 0, 192, "", 180, "-90", 0},
        {"curve x 6", "CMULTX", 0, 192, "", 0, "6", 192},
        {"curve y 6", "CMULTY", 0, 192, "", 12, "6", 0},
        {"curve y -90", "CMULTY", 0, 192, "", 12, "-90", 192},
        {"freq 100 tie to lower", "CFreqSpinBox", 0, 394, "", 200, "100", 118},
        {"freq 100.5", "CFreqSpinBox", 0, 394, "", 200, "100.5", 119},
        {"freq 440", "CFreqSpinBox", 0, 394, "", 200, "440", 195},
        {"freq 1005", "CFreqSpinBox", 0, 394, "", 200, "1005", 238},
        {"freq with unit", "CFreqSpinBox", 0, 394, "Hz", 200, "1005", 238},
        {"freq below table", "CFreqSpinBox", 0, 394, "", 200, "5", 0},
        {"freq above table", "CFreqSpinBox", 0, 394, "", 200, "30000", 394},
        {"freq above table, band range", "CFreqSpinBox", 35, 394, "", 200, "30000", 394},
        {"freq below band range", "CFreqSpinBox", 35, 394, "", 200, "5", 35},
        {"q 0.3", "CEQQSpinBox", 0, 39, "", 0, "0.3", 20},
        {"q 1", "CEQQSpinBox", 0, 39, "", 0, "1", 32},
        {"q above table bounded", "CEQQSpinBox", 0, 39, "", 0, "4", 39},
        {"attack 12.5ms", "CCOMP_ATTACKSpinBox", 0, 127, "", 0, "12.5ms", 101},
        {"attack exact entry", "CCOMP_ATTACKSpinBox", 0, 127, "", 0, "0.13", 2},
        {"attack above table bounded", "CCOMP_ATTACKSpinBox", 0, 127, "", 0, "200", 127},
        {"release 0.5s", "CCOMP_RELEASESpinBox", 0, 127, "", 0, "0.5s", 78},
        {"release 2.2s", "CCOMP_RELEASESpinBox", 0, 127, "", 0, "2.2s", 109},
        {"hex lower case", "CHEXSpinBox", 0, 255, "", 0, "7f", 127},
        {"hex upper case", "CHEXSpinBox", 0, 255, "", 0, "FF", 255},
        {"delay 2.5", "CDelaySpinBox", 0, 1000, "", 0, "2.5", 120},
        {"delay with unit", "CDelaySpinBox", 0, 1000, "ms", 0, "1", 48},
        {"limiter threshold -5", "CLimitThrSpinBox", 0, 40, "", 0, "-5", 15},
        {"limiter attack", "CLimitAttSpinBox", 0, 99, "", 0, "9", 8},
        {"limiter hold", "CLimitHoldSpinBox", 0, 10, "", 0, "7", 7},
        {"limiter release", "CLimitRelSpinBox", 0, 99, "", 0, "45", 3},
    };
    // The row name is the case's own description rather than the class.
    for (const auto& c : cases) {
        QTest::newRow(c.name) << QString::fromLatin1(c.className) << c.minimum << c.maximum
                              << QString::fromUtf8(c.suffix) << c.start << QString::fromLatin1(c.keys) << c.raw;
    }
}

void TestParamSpinBoxes::typedTextGivesRaw()
{
    QFETCH(QString, className);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, suffix);
    QFETCH(int, start);
    QFETCH(QString, keys);
    QFETCH(int, raw);

    // The range is set before the start value because several starts, such as 800 for COKGain, lie
    // past the default maximum of 99 and would otherwise be clamped.
    std::unique_ptr<QSpinBox> box = preparedBox(className, minimum, maximum);
    box->setSuffix(suffix);
    box->setValue(start);
    typeInto(*box, keys);
    QCOMPARE(box->value(), raw);
}

void TestParamSpinBoxes::refusedKey_leavesTextUnchanged_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("value");
    QTest::addColumn<char>("key");

    QTest::newRow("hex g") << "CHEXSpinBox" << "" << 10 << 'g';
    QTest::newRow("q letter") << "CEQQSpinBox" << "" << 22 << 'a';
    QTest::newRow("gain letter") << "COKGainSpinBox" << "dB" << 795 << 'x';
}

void TestParamSpinBoxes::refusedKey_leavesTextUnchanged()
{
    QFETCH(QString, className);
    QFETCH(QString, suffix);
    QFETCH(int, value);
    QFETCH(char, key);

    // A range of 0 to 1000 covers each row's value, including 795.
    std::unique_ptr<QSpinBox> box = preparedBox(className, 0, 1000);
    box->setSuffix(suffix);
    box->setValue(value);
    // The box is shown and focused so that the key clicks reach its line edit.
    box->show();
    box->setFocus();
    const QString before = box->text();
    QLineEdit* edit = box->findChild<QLineEdit*>();
    // First the cursor sits after the number, before any suffix, and the key would append. Then,
    // after selectAll, it would replace everything. Neither may change the text.
    edit->deselect();
    edit->setCursorPosition(box->cleanText().size());
    QTest::keyClick(box.get(), key);
    QCOMPARE(box->text(), before);
    edit->selectAll();
    QTest::keyClick(box.get(), key);
    QCOMPARE(box->text(), before);
}

void TestParamSpinBoxes::classSetsOwnRange_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("maximum");

    // The toolkit's own 0 to 99 stays where the class sets nothing.
    const std::map<QString, int> ownMaximum = {
        {"CEQGainSpinBox", 48}, {"CNUMGainSpinBox", 4}, {"CMULTX", 192},
        {"CMULTY", 192},        {"CEQQSpinBox", 39},    {"CHEXSpinBox", 255},
    };
    // Every factory class gets a row. A class missing from ownMaximum expects the QSpinBox default
    // maximum of 99.
    for (const auto& [className, factory] : factories()) {
        const auto own = ownMaximum.find(className);
        QTest::newRow(qPrintable(className)) << className << (own == ownMaximum.end() ? 99 : own->second);
    }
}

void TestParamSpinBoxes::classSetsOwnRange()
{
    QFETCH(QString, className);
    QFETCH(int, maximum);

    // makeBox, not preparedBox, so the range seen is the one the constructor left.
    std::unique_ptr<QSpinBox> box = makeBox(className);
    QCOMPARE(box->minimum(), 0);
    QCOMPARE(box->maximum(), maximum);
}

void TestParamSpinBoxes::tableLookups_rangeBeyondTable_clamped_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("lowest");
    QTest::addColumn<QString>("highest");

    QTest::newRow("step gain") << "CNUMGainSpinBox" << "-12.0" << "0.0";
    QTest::newRow("freq") << "CFreqSpinBox" << "10.0" << "20400.0";
    QTest::newRow("crossover") << "CHFreqSpinBox" << "Flat" << "Flat";
    QTest::newRow("q") << "CEQQSpinBox" << "0.011" << "3.595";
    QTest::newRow("attack") << "CCOMP_ATTACKSpinBox" << "0.10" << "100.00";
    QTest::newRow("release") << "CCOMP_RELEASESpinBox" << "0.010" << "5.000";
}

// A form may give a table box a range wider than its table; the toolkit converts minimum and
// maximum for its size hint, and the page may set any value of the range.
void TestParamSpinBoxes::tableLookups_rangeBeyondTable_clamped()
{
    QFETCH(QString, className);
    QFETCH(QString, lowest);
    QFETCH(QString, highest);

    // A range of -1000 to 1000 lies far past every table. sizeHint makes the box turn both range
    // ends into text before any value is set.
    std::unique_ptr<QSpinBox> box = preparedBox(className, -1000, 1000);
    QVERIFY(box->sizeHint().isValid());
    // Values past the table show its first and last entries; for the crossover box both ends read
    // "Flat".
    box->setValue(-1000);
    QCOMPARE(box->cleanText(), lowest);
    box->setValue(1000);
    QCOMPARE(box->cleanText(), highest);
}

void TestParamSpinBoxes::eqQ_setType_restoresMaximum()
{
    CEQQSpinBox box;
    // setType puts the maximum back to 39 even after it was lowered to 10.
    box.setMaximum(10);
    box.setType(7);
    QCOMPARE(box.maximum(), 39);
}

void TestParamSpinBoxes::crossover_textByChannelAndLanguage_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("raw");
    QTest::addColumn<QString>("text");

    // At channel 0, raw 34 and below, and raw 395, read as the flat name. Hertz below 101 keep one
    // decimal, and from 101 they are whole.
    QTest::newRow("lowest flat") << 0 << 0 << 0 << "Flat";
    QTest::newRow("19.3 Hz flat") << 0 << 0 << 34 << "Flat";
    QTest::newRow("19.7 Hz") << 0 << 0 << 35 << "19.7";
    QTest::newRow("99.0 Hz") << 0 << 0 << 118 << "99.0";
    QTest::newRow("101 Hz whole") << 0 << 0 << 119 << "101";
    QTest::newRow("20200 Hz") << 0 << 0 << 394 << "20200";
    QTest::newRow("20400 Hz flat") << 0 << 0 << 395 << "Flat";
    // Any language other than 0 gives the same flat name as language 1.
    QTest::newRow("Chinese low") << 0 << 1 << 34 << "平直";
    QTest::newRow("Chinese high") << 0 << 1 << 395 << "平直";
    QTest::newRow("any other language reads Chinese") << 0 << 2 << 34 << "平直";
    // On channel 4 the flat name starts at raw 275, while channels 5 and 7 still show 2040 there.
    QTest::newRow("subwoofer 2000 Hz") << 4 << 0 << 274 << "2000";
    QTest::newRow("subwoofer 2040 Hz flat") << 4 << 0 << 275 << "Flat";
    QTest::newRow("main 2040 Hz") << 7 << 0 << 275 << "2040";
    QTest::newRow("centre 2040 Hz") << 5 << 0 << 275 << "2040";
    QTest::newRow("subwoofer 20200 Hz flat") << 4 << 0 << 394 << "Flat";
    QTest::newRow("subwoofer 19.7 Hz") << 4 << 0 << 35 << "19.7";
}

void TestParamSpinBoxes::crossover_textByChannelAndLanguage()
{
    QFETCH(int, channel);
    QFETCH(int, language);
    QFETCH(int, raw);
    QFETCH(QString, text);

    // The device state is set before the box is made, and the text follows it.
    setChannelAndLanguage(channel, language);
    CHFreqSpinBox box;
    prepareBox(box, 0, 395);
    box.setValue(raw);
    QCOMPARE(box.cleanText(), text);
}

void TestParamSpinBoxes::crossover_typedHertz_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("raw");

    // "100" picks raw 119 (101 Hz) rather than 118 (99.0). "1200" gives 248, shown 1210. "30000"
    // gives 395, the flat end. These rows run at channel 0 and language 0, which cleanup restores.
    QTest::newRow("100 gives 101 Hz") << "100" << 119;
    QTest::newRow("1200 gives 1210 Hz") << "1200" << 248;
    QTest::newRow("exact entry") << "1000" << 238;
    QTest::newRow("above table is off") << "30000" << 395;
}

void TestParamSpinBoxes::crossover_typedHertz()
{
    QFETCH(QString, keys);
    QFETCH(int, raw);

    CHFreqSpinBox box;
    prepareBox(box, 0, 395);
    // The start of 200 means each typed entry must move the value.
    box.setValue(200);
    typeInto(box, keys);
    QCOMPARE(box.value(), raw);
}

// The output-channel editor sets the value again after a language or channel change.
void TestParamSpinBoxes::crossover_sameValueAgain_followsLanguage()
{
    CHFreqSpinBox box;
    prepareBox(box, 0, 395);
    box.setValue(34);
    QCOMPARE(box.cleanText(), QStringLiteral("Flat"));
    // The language change alone does not redraw; setting the same raw 34 again brings the new
    // name.
    setChannelAndLanguage(0, 1);
    box.setValue(34);
    QCOMPARE(box.cleanText(), QStringLiteral("平直"));
}

// A layout pass converts the range ends ("Flat" both); typed hertz must still be taken.
void TestParamSpinBoxes::crossover_afterSizeHint_stillTakesTypedHertz()
{
    CHFreqSpinBox box;
    prepareBox(box, 0, 395);
    box.setSuffix(QStringLiteral(" Hz"));
    box.setValue(238);
    QCOMPARE(box.text(), QStringLiteral("1000 Hz"));
    // sizeHint turns both range ends into "Flat". Typing "1200" afterwards must still give the
    // nearest table entry, 248, shown 1210 Hz.
    QVERIFY(box.sizeHint().isValid());
    typeInto(box, QStringLiteral("1200"));
    QCOMPARE(box.value(), 248);
    QCOMPARE(box.text(), QStringLiteral("1210 Hz"));
}

void TestParamSpinBoxes::lowFrequency_offOnlyAtMaximum()
{
    LOWFRQSpinBox box;
    box.setLocale(QLocale::c());
    box.setDecimals(1);
    // A double box with one decimal and a range up to 20000.
    box.setRange(0, 20000);
    const struct
    {
        double value;
        const char* text;
    } cases[] = {{120, "120"}, {19999.6, "20000"}, {20000, "off"}};
    for (const auto& c : cases) {
        box.setValue(c.value);
        QCOMPARE(box.cleanText(), QString::fromLatin1(c.text));
    }
}

// Returns what qExec returns, which is zero when every test passes.
int runParamSpinBoxTests(int argc, char** argv)
{
    TestParamSpinBoxes test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_paramspinboxes.moc"
