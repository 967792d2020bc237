/*
 * Drives CMultSpinBox through Qt Test by making a box, switching it to a type number with setType,
 * then setting or typing a raw value and comparing suffix, maximum, shown text and resulting
 * value. Each data function feeds rows to the slot of the same name. typeShowsRawAsText_data also
 * expands shared rows, so every type number listed in one gets its own row with the same
 * expectations. Several tests depend on call order, because a retype keeps things from the type
 * before it, such as the suffix, or holds a value that must be bounded to the new maximum.
 */
#include "SpinBoxTestKit.h"
#include "paramspinbox.h"

#include <QtTest>

#include <vector>

// The multi-purpose box: each type number brings its suffix, maximum, texts and typed entry.
class TestMultSpinBox : public QObject
{
    Q_OBJECT

private slots:
    void newBox_isOnOff();
    void typeShowsRawAsText_data();
    void typeShowsRawAsText();
    void typedTextGivesRaw_data();
    void typedTextGivesRaw();
    void halfMilliseconds_acceptFormSuffix();
    void unknownType_keepsSuffixAndMaximum();
    void retypeToSmallerMaximum_boundsValue_data();
    void retypeToSmallerMaximum_boundsValue();
    void choiceTypes_valueBeyondTexts_showLastText_data();
    void choiceTypes_valueBeyondTexts_showLastText();
};

namespace {

// The caller owns the returned box unless a parent is given. The C locale is set first so that
// every compared text uses '.' as its decimal point.
CMultSpinBox* boxOfType(int type, QWidget* parent = nullptr)
{
    auto* box = new CMultSpinBox(parent);
    box->setLocale(QLocale::c());
    box->setType(type);
    return box;
}

} // namespace

// A default box is type 0 with range 0 to 1.
void TestMultSpinBox::newBox_isOnOff()
{
    CMultSpinBox box;
    QCOMPARE(box.currentType(), 0);
    QCOMPARE(box.minimum(), 0);
    QCOMPARE(box.maximum(), 1);
    QCOMPARE(box.text(), QStringLiteral("OFF"));
    box.setValue(1);
    QCOMPARE(box.text(), QStringLiteral("ON"));
    // The value goes back to 0 first, so the typed "on" must itself change the value. Lower-case
    // "on" giving 1 while the text reads "ON" shows that typed names match without regard to case.
    box.setValue(0);
    typeInto(box, QStringLiteral("on"));
    QCOMPARE(box.value(), 1);
}

void TestMultSpinBox::typeShowsRawAsText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("raw");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("maximum");
    // The compared text is text(), so it includes the suffix.
    QTest::addColumn<QString>("text"); // as shown, suffix included

    QTest::newRow("40 off") << 40 << 0 << "" << 1 << "OFF";
    QTest::newRow("40 on") << 40 << 1 << "" << 1 << "ON";
    // Type 1 counts 0.5 dB steps up from -30.0: raw 0 gives (0-60)*0.5 = -30.0.
    QTest::newRow("1 bottom") << 1 << 0 << "dB" << 60 << "-30.0dB";
    // Zero decibels shows as a bare "0" with no decimal, while other steps keep one decimal, as
    // raw 59 on type 87 gives -0.5.
    QTest::newRow("1 zero dB plain") << 1 << 60 << "dB" << 60 << "0dB";
    QTest::newRow("87 half step") << 87 << 59 << "dB" << 60 << "-0.5dB";
    QTest::newRow("2 plus") << 2 << 0 << "" << 1 << "+";
    QTest::newRow("55 minus") << 55 << 1 << "" << 1 << "-";
    QTest::newRow("41 percent") << 41 << 55 << "%" << 100 << "55%";
    QTest::newRow("86 percent") << 86 << 100 << "%" << 100 << "100%";
    QTest::newRow("43 off") << 43 << 0 << "" << 20 << "OFF";
    // Type 43 counts 50 Hz steps, so raw 3 gives 3*50 = 150Hz and raw 20 gives 1000Hz, while raw 0
    // reads OFF.
    QTest::newRow("43 150 Hz") << 43 << 3 << "" << 20 << "150Hz";
    QTest::newRow("83 1000 Hz") << 83 << 20 << "" << 20 << "1000Hz";
    // Type 44 adds raw to 8 kHz: raw 0 gives 8KHz and raw 8 gives 16KHz.
    QTest::newRow("44 bottom") << 44 << 0 << "" << 8 << "8KHz";
    QTest::newRow("44 top") << 44 << 8 << "" << 8 << "16KHz";
    // Suffix "0ms" follows the number: raw 5 shows "5" plus the suffix, reading 50ms, while raw 0
    // shows the suffix alone.
    QTest::newRow("46 zero is suffix only") << 46 << 0 << "0ms" << 64 << "0ms";
    QTest::newRow("46 50 ms") << 46 << 5 << "0ms" << 64 << "50ms";
    QTest::newRow("81 250 ms") << 81 << 25 << "0ms" << 25 << "250ms";
    QTest::newRow("56 four") << 56 << 0 << "" << 1 << "4 FILTERS";
    QTest::newRow("56 two") << 56 << 1 << "" << 1 << "2 FILTERS";
    // Raw 0 and raw 1 show the same first name; raw 18 is the last of the names.
    QTest::newRow("80 value 0") << 80 << 0 << "" << 18 << "关";
    QTest::newRow("80 value 1") << 80 << 1 << "" << 18 << "关";
    QTest::newRow("80 hall") << 80 << 7 << "" << 18 << "小厅 B";
    QTest::newRow("80 church") << 80 << 12 << "" << 18 << "Church A";
    QTest::newRow("80 last") << 80 << 18 << "" << 18 << "Gated Plate B";
    // Type 82 counts tenths of a second: raw 35 gives 3.5s.
    QTest::newRow("82 3.5 s") << 82 << 35 << "" << 60 << "3.5s";
    QTest::newRow("82 6.0 s") << 82 << 60 << "" << 60 << "6.0s";
    // Type 89 counts half steps, so raw 5 gives 2.5, and zero shows plainly as "0".
    QTest::newRow("89 2.5") << 89 << 5 << "毫秒" << 10 << "2.5毫秒";
    QTest::newRow("89 zero plain") << 89 << 0 << "毫秒" << 10 << "0毫秒";
    // Type 90 halves raw with two decimals, 7 giving 3.50. It shows the "0ms" left by the type 46
    // that the test body starts from.
    QTest::newRow("90 keeps suffix") << 90 << 7 << "0ms" << 60 << "3.50ms"; // after type 46
    // Type 160 subtracts 20 and shows whole numbers: raw 0 gives -20, raw 40 gives 20.
    QTest::newRow("160 bottom") << 160 << 0 << "dBu" << 40 << "-20dBu";
    QTest::newRow("160 zero") << 160 << 20 << "dBu" << 40 << "0dBu";
    QTest::newRow("160 top") << 160 << 40 << "dBu" << 40 << "20dBu";

    // Every type number of a shared row reads as the row does.
    const struct
    {
        // Type numbers that read alike; each becomes its own data row.
        std::vector<int> types;
        int raw;
        const char* suffix;
        int maximum;
        const char* text;
    } sharedRows[] = {
        {{0, 40}, 1, "", 1, "ON"},
        {{1, 54, 57, 58, 59, 60, 61, 87}, 50, "dB", 60, "-5.0dB"},
        {{2, 55, 88}, 1, "", 1, "-"},
        {{41, 42, 45, 47, 48, 49, 50, 51, 52, 53, 62, 84, 85, 86}, 30, "%", 100, "30%"},
        {{43, 83}, 20, "", 20, "1000Hz"},
    };
    // Worked example from the second row: raw 50 gives (50-60)*0.5 = -5.0dB. addRow puts the type
    // number into the row name so a failure names the exact type.
    for (const auto& row : sharedRows) {
        for (int type : row.types)
            QTest::addRow("shared row, type %d", type) << type << row.raw << row.suffix << row.maximum << row.text;
    }
}

void TestMultSpinBox::typeShowsRawAsText()
{
    QFETCH(int, type);
    QFETCH(int, raw);
    QFETCH(QString, suffix);
    QFETCH(int, maximum);
    QFETCH(QString, text);

    // Type 46 is set first so its suffix is in place before the retype; the type 90 row passes
    // only this way.
    std::unique_ptr<CMultSpinBox> box(boxOfType(46)); // type 90 keeps this suffix
    box->setType(type);
    // The value is set after the retype so it is checked against the new maximum, and value() then
    // confirms it is left unchanged.
    box->setValue(raw);
    QCOMPARE(box->suffix(), suffix);
    QCOMPARE(box->maximum(), maximum);
    QCOMPARE(box->value(), raw);
    QCOMPARE(box->text(), text);
}

void TestMultSpinBox::typedTextGivesRaw_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("raw");

    QTest::newRow("40 on") << 40 << 0 << "on" << 1;
    QTest::newRow("0 ON") << 0 << 0 << "ON" << 1;
    QTest::newRow("0 off") << 0 << 1 << "off" << 0;
    // With 0.5 dB steps from -30, -12.5 gives (-12.5+30)/0.5 = 35.
    QTest::newRow("1 -12.5") << 1 << 0 << "-12.5" << 35;
    // A lone minus is an unfinished entry and leaves the start value 20.
    QTest::newRow("1 minus keeps") << 1 << 20 << "-" << 20;
    QTest::newRow("2 plus") << 2 << 1 << "+" << 0;
    QTest::newRow("41 55") << 41 << 0 << "55" << 55;
    QTest::newRow("43 150") << 43 << 0 << "150" << 3;
    QTest::newRow("43 150hz") << 43 << 0 << "150hz" << 3;
    QTest::newRow("43 150Hz") << 43 << 0 << "150Hz" << 3;
    QTest::newRow("43 OFF") << 43 << 5 << "OFF" << 0;
    // "16" gives 16-8 = 8; the next row shows a lower-case "khz" suffix is accepted.
    QTest::newRow("44 16") << 44 << 0 << "16" << 8;
    QTest::newRow("44 9khz") << 44 << 0 << "9khz" << 1;
    QTest::newRow("46 12") << 46 << 0 << "12" << 12;
    QTest::newRow("56 2 filters") << 56 << 0 << "2 filters" << 1;
    QTest::newRow("80 Church A") << 80 << 0 << "Church A" << 12;
    // A name shared by raw 0 and 1 resolves to 1.
    QTest::newRow("80 the name of 0 and 1 gives 1") << 80 << 5 << "关" << 1;
    QTest::newRow("82 2.3s") << 82 << 0 << "2.3s" << 23;
    // A whole number of seconds is still tenths: "4" gives 40.
    QTest::newRow("82 4") << 82 << 0 << "4" << 40;
    // Half steps: "3" gives 3/0.5 = 6.
    QTest::newRow("89 3") << 89 << 0 << "3" << 6;
    QTest::newRow("89 2.5") << 89 << 0 << "2.5" << 5;
    // Offset 20: "-5" gives 15, "-12dBu" gives 8, "12" gives 32.
    QTest::newRow("160 -5") << 160 << 0 << "-5" << 15;
    // A minus typed over "0" or "10" is the start of a negative number, as over "-20".
    QTest::newRow("160 -5 from 0dBu") << 160 << 20 << "-5" << 15;
    QTest::newRow("160 -5 from 10dBu") << 160 << 30 << "-5" << 15;
    QTest::newRow("160 -12dBu from 10dBu") << 160 << 30 << "-12dBu" << 8;
    QTest::newRow("160 12") << 160 << 0 << "12" << 32;
    QTest::newRow("160 minus keeps") << 160 << 7 << "-" << 7;
}

void TestMultSpinBox::typedTextGivesRaw()
{
    QFETCH(int, type);
    QFETCH(int, start);
    QFETCH(QString, keys);
    QFETCH(int, raw);

    // The type is set before the start value so the start lies inside that type's range.
    std::unique_ptr<CMultSpinBox> box(boxOfType(type));
    box->setValue(start);
    typeInto(*box, keys);
    QCOMPARE(box->value(), raw);
}

void TestMultSpinBox::halfMilliseconds_acceptFormSuffix()
{
    std::unique_ptr<CMultSpinBox> box(boxOfType(0));
    // The suffix comes from setSuffix before the retype, and type 90 keeps it.
    box->setSuffix(QStringLiteral(" ms"));
    box->setType(90);
    // Raw 10 halves to 5.0; typing 7 gives 7*2 = 14.
    box->setValue(10);
    QCOMPARE(box->text(), QStringLiteral("5.0 ms"));
    typeInto(*box, QStringLiteral("7"));
    QCOMPARE(box->value(), 14);
}

void TestMultSpinBox::unknownType_keepsSuffixAndMaximum()
{
    std::unique_ptr<CMultSpinBox> box(boxOfType(1));
    box->setValue(30);
    // Type 3 has no row of its own; the box records the number but keeps type 1's suffix and
    // maximum.
    box->setType(3);
    QCOMPARE(box->currentType(), 3);
    QCOMPARE(box->suffix(), QStringLiteral("dB"));
    QCOMPARE(box->maximum(), 60);
    box->setValue(31);
    // For a type like this, only the suffix is shown, with no number before it.
    QCOMPARE(box->text(), QStringLiteral("dB"));
    // The validator of type 1 stays: a number with the suffix is accepted, and reads 0.
    typeInto(*box, QStringLiteral("5"));
    QCOMPARE(box->value(), 0);

    // Type 161 and the negative type below behave the same way and keep the maximum of 60.
    box->setType(161);
    box->setValue(12);
    QCOMPARE(box->text(), QStringLiteral("dB"));
    box->setType(-1);
    QCOMPARE(box->maximum(), 60);
}

void TestMultSpinBox::retypeToSmallerMaximum_boundsValue_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("bounded");
    QTest::addColumn<QString>("text");

    // A 50 % value drops to the new maximum of 1, which shows "-".
    QTest::newRow("percent to on/off") << 50 << 2 << 1 << "-";
    // The reverb type has 19 names; a box holding 100 % must never look up name 100.
    QTest::newRow("full percent to reverb type") << 100 << 80 << 18 << "Gated Plate B";
}

void TestMultSpinBox::retypeToSmallerMaximum_boundsValue()
{
    QFETCH(int, value);
    QFETCH(int, type);
    QFETCH(int, bounded);
    QFETCH(QString, text);
    // Type 41 has maximum 100, so values up to 100 can be set before the retype.
    std::unique_ptr<CMultSpinBox> box(boxOfType(41));
    box->setValue(value);
    box->setType(type);
    QCOMPARE(box->value(), bounded);
    QCOMPARE(box->text(), text);
}

void TestMultSpinBox::choiceTypes_valueBeyondTexts_showLastText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");

    QTest::newRow("on/off") << 0 << "ON";
    QTest::newRow("steps of 50 Hz") << 43 << "1000Hz";
    QTest::newRow("kilohertz") << 44 << "16KHz";
    QTest::newRow("filters") << 56 << "2 FILTERS";
    QTest::newRow("reverb type") << 80 << "Gated Plate B";
}

// A page may widen the range after the retype; a value past the last text shows the last.
void TestMultSpinBox::choiceTypes_valueBeyondTexts_showLastText()
{
    QFETCH(int, type);
    QFETCH(QString, text);

    std::unique_ptr<CMultSpinBox> box(boxOfType(type));
    // The maximum is widened after the type is set, and 127 lies past every listed type's last
    // text.
    box->setMaximum(127);
    box->setValue(127);
    QCOMPARE(box->text(), text);
}

// Returns what qExec returns, which is zero when every test passes.
int runMultSpinBoxTests(int argc, char** argv)
{
    TestMultSpinBox test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_multspinbox.moc"
