/*
 * Checks the global caption lists against fixed texts. Each _data slot fills a QtTest table, and
 * the slot of the same name reads its rows through QFETCH, one run per row. The first pair
 * compares single entries of the one-dimensional lists, and the second indexes
 * GEQ_FREQ_VE_VALUE_str by channel and band. A failure names its row, which says which entry, or
 * which break in a list's pattern, has moved.
 */
#include "captiontables.h"

#include <QtTest>

// The global caption lists: the entries where a rule changes or a list departs from its rule,
// and the last entry of every list.
class TestCaptionTables : public QObject
{
    Q_OBJECT

private slots:
    void listEntry_holdsItsCaption_data();
    void listEntry_holdsItsCaption();
    void graphicBandLabel_holdsItsCaptionOrIsEmpty_data();
    void graphicBandLabel_holdsItsCaptionOrIsEmpty();
};

void TestCaptionTables::listEntry_holdsItsCaption_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("expected");

    // The entry is held by reference, so each row copies the list entry as it stands when the data
    // slot runs. The expected text stays a byte string until QString::fromUtf8 turns it into
    // Unicode, so the Chinese captions compare character by character.
    const struct
    {
        // Row names mark where a list breaks its rule. In MIKE_ENHANCE_STR, index 50 holds "0%",
        // so index 49 is "-1%" and index 100 is "+50%", and indices 101 to 104 repeat "+50%". In
        // FREQ_CENTER_HPF, index 39 holds "200Hz" between "205Hz" and "215Hz", and the test pins
        // it as it stands.
        const char* name;
        const QString& entry;
        const char* expected;
    } cases[] = {
        {"enhance first", MIKE_ENHANCE_STR[0], "-50%"},
        {"enhance -1", MIKE_ENHANCE_STR[49], "-1%"},
        {"enhance zero unsigned", MIKE_ENHANCE_STR[50], "0%"},
        {"enhance +1", MIKE_ENHANCE_STR[51], "+1%"},
        {"enhance top", MIKE_ENHANCE_STR[100], "+50%"},
        {"enhance repeat start", MIKE_ENHANCE_STR[101], "+50%"},
        {"enhance repeat end", MIKE_ENHANCE_STR[104], "+50%"},
        {"reverb off", REVERB_TYPE_TEXT[0], "关"},
        {"reverb off again", REVERB_TYPE_TEXT[1], "关"},
        {"reverb first room", REVERB_TYPE_TEXT[2], "小房间B"},
        {"reverb hall with blank", REVERB_TYPE_TEXT[7], "小厅 B"},
        {"reverb church", REVERB_TYPE_TEXT[12], "Church A"},
        {"reverb last", REVERB_TYPE_TEXT[18], "Gated Plate B"},
        {"mic high-pass first", FREQ_MIKE_HPF[0], "20"},
        {"mic high-pass last", FREQ_MIKE_HPF[36], "200"},
        {"mic low-pass first", FREQ_MIKE_LPF[0], "12.0"},
        {"mic low-pass step", FREQ_MIKE_LPF[1], "12.5"},
        {"mic low-pass last", FREQ_MIKE_LPF[16], "20.0"},
        {"sign minus", SIGN_TEXT[1], "-"},
        {"music high-pass first", FREQ_MUSIC_HPF[0], "18"},
        {"music high-pass second", FREQ_MUSIC_HPF[1], "20"},
        {"music high-pass last", FREQ_MUSIC_HPF[37], "200"},
        {"music low-pass first", FREQ_MUSIC_LPF[0], "8.0"},
        {"music low-pass 24", FREQ_MUSIC_LPF[24], "20.0"},
        {"music low-pass repeat", FREQ_MUSIC_LPF[25], "20.0"},
        {"effect high-pass off", FREQ_EFFECT_HPF[0], "关闭"},
        {"effect high-pass first", FREQ_EFFECT_HPF[1], "50Hz"},
        {"effect high-pass capital HZ", FREQ_EFFECT_HPF[4], "65HZ"},
        {"effect high-pass after it", FREQ_EFFECT_HPF[5], "70Hz"},
        {"effect high-pass last", FREQ_EFFECT_HPF[191], "1000Hz"},
        {"effect low-pass first", FREQ_EFFECT_LPF[0], "8.0KHz"},
        {"effect low-pass 16", FREQ_EFFECT_LPF[16], "16.0KHz"},
        {"effect low-pass off", FREQ_EFFECT_LPF[17], "关闭"},
        {"centre high-pass off", FREQ_CENTER_HPF[0], "关闭"},
        {"centre high-pass first", FREQ_CENTER_HPF[1], "20Hz"},
        {"centre high-pass capital HZ", FREQ_CENTER_HPF[10], "65HZ"},
        {"centre high-pass 205", FREQ_CENTER_HPF[38], "205Hz"},
        {"centre high-pass 200 for 210", FREQ_CENTER_HPF[39], "200Hz"},
        {"centre high-pass 215", FREQ_CENTER_HPF[40], "215Hz"},
        {"centre high-pass last", FREQ_CENTER_HPF[57], "300Hz"},
        {"centre low-pass first", FREQ_CENTER_LPF[0], "2.5KHz"},
        {"centre low-pass 35", FREQ_CENTER_LPF[35], "20.0KHz"},
        {"centre low-pass off", FREQ_CENTER_LPF[36], "关闭"},
        {"low text first", FREQ_LOW_TEXT[0], "20.1"},
        {"low text last tenths", FREQ_LOW_TEXT[82], "99.0"},
        {"low text first whole", FREQ_LOW_TEXT[83], "101"},
        {"low text 981", FREQ_LOW_TEXT[201], "981"},
        {"low text 1 kHz", FREQ_LOW_TEXT[202], "1.0k"},
    };
    // Each case's name becomes the row name, and the rows follow the order of the array.
    for (const auto& c : cases)
        QTest::newRow(c.name) << c.entry << QString::fromUtf8(c.expected);
}

void TestCaptionTables::listEntry_holdsItsCaption()
{
    QFETCH(QString, entry);
    QFETCH(QString, expected);
    // QString equality is exact, so case counts ("65HZ" beside "70Hz"), and so do blanks (the
    // space in "小厅 B").
    QCOMPARE(entry, expected);
}

void TestCaptionTables::graphicBandLabel_holdsItsCaptionOrIsEmpty_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("label");

    // The empty rows take the band just past a channel's last label. Channel 0 labels bands 0 to
    // 11, so band 12 is empty, and channel 8 ends at band 13, so band 14 is empty.
    QTest::newRow("mic A first") << 0 << 0 << "25";
    QTest::newRow("mic A 11") << 0 << 11 << "12K";
    QTest::newRow("mic A 12 empty") << 0 << 12 << "";
    QTest::newRow("music 1.5K") << 2 << 3 << "1.5K";
    QTest::newRow("music 11 empty") << 3 << 11 << "";
    QTest::newRow("subwoofer 9") << 4 << 9 << "120";
    QTest::newRow("centre 10 empty") << 5 << 10 << "";
    QTest::newRow("main 3.3K") << 7 << 3 << "3.3K";
    QTest::newRow("main 13") << 8 << 13 << "10K";
    QTest::newRow("main 14 empty") << 8 << 14 << "";
    QTest::newRow("surround 0") << 10 << 0 << "55";
    QTest::newRow("reverb 1") << 11 << 1 << "1K";
    QTest::newRow("reverb 9") << 11 << 9 << "10K";
}

void TestCaptionTables::graphicBandLabel_holdsItsCaptionOrIsEmpty()
{
    QFETCH(int, channel);
    QFETCH(int, band);
    QFETCH(QString, label);
    // The indices go in unchecked, so every row must stay within the table's declared dimensions.
    QCOMPARE(GEQ_FREQ_VE_VALUE_str[channel][band], label);
}

int runCaptionTableTests(int argc, char** argv)
{
    // qExec runs the private slots in declaration order and reads QtTest options, such as the
    // names of the functions to run, from argc and argv.
    TestCaptionTables test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_captiontables.moc"
