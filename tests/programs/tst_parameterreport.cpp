/*
 * Tests parameterreport, which turns a program record into a header and one line per setting. A
 * known record is compared line by line and byte by byte against golden files. Single values are
 * written into a fresh record to check how each one is formatted. A layout test writes a 1 at each
 * field offset and checks that exactly one report row changes. Records are built with raw byte
 * writes and with writeWord for 16-bit values. Both test classes run from one runner.
 */
#include "parameterreport.h"
#include "programimage.h"

#include <QFile>
#include <QTest>

#include <utility>
#include <vector>

using Writes = std::vector<std::pair<int, int>>; // (offset, byte)
using Words = std::vector<std::pair<int, int>>;  // (offset, 16-bit value)
// Words is the same type as Writes, so this one declaration also lets the words column be fetched.
Q_DECLARE_METATYPE(Writes)

namespace {

// The record the hand-written golden reports describe.
_struct_zt_data knownRecord()
{
    // Every byte not written below stays as the record was constructed; the golden reports
    // describe exactly that record.
    _struct_zt_data record;
    const Writes bytes = {
        {0x010, 100}, {0x028, 40}, {0x02B, 5}, {0x02F, 2}, {0x031, 3}, {0x7C4, 0x03},
        {0x079, 20}, {0x07A, 45}, {0x07C, 5}, {0x07D, 100}, {0x07E, 90},
        {0x098, 61}, {0x09A, 3}, {0x09B, 25}, {0x09C, 2}, {0x0B7, 15}, {0x7C7, 0x02},
        {0xA7E, 0xA5}, {0xA7F, 0x5A},
    };
    for (const auto& [offset, value] : bytes)
        record.data[offset] = uint8_t(value);
    // In the layout table, 0x029 and 0x02C are the microphone 1 high-pass and low-pass
    // frequencies. Index 395 is the value the single-value rows show as 20200Hz.
    writeWord(record, 0x029, 35);
    writeWord(record, 0x02C, 395);
    // Microphone 1 bands 1 to 3 and music-left band 1: frequency, gain, Q, type.
    const struct
    {
        // Each band takes six bytes: a frequency word, a gain word, a Q byte and a type byte. This
        // is the same six-byte stride as the 0x206 + 14 * 6 offsets further down.
        int at, freq, gain, q, type;
    } bands[] = {
        {0x206, 238, 300, 33, 0x00},
        {0x20C, 101, 0, 45, 0x10},
        {0x212, 1000, 240, 5, 0x12},
        {0x350, 119, 360, 10, 0x13},
    };
    for (const auto& band : bands) {
        writeWord(record, band.at, uint16_t(band.freq));
        writeWord(record, band.at + 2, uint16_t(band.gain));
        record.data[band.at + 4] = uint8_t(band.q);
        record.data[band.at + 5] = uint8_t(band.type);
    }
    return record;
}

// The golden file's lines, without their line ends (they are kept with LF in the tree).
QStringList goldenLines(const QString& name)
{
    // PROGRAMS_TEST_DATA names the golden-file folder. A file that will not open gives an empty
    // list, which the test rejects with its isEmpty check.
    QFile file(QStringLiteral(PROGRAMS_TEST_DATA "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Splitting text that ends in a line end leaves an empty last entry, which is dropped here.
    // This relies on every golden file ending with a line end.
    lines.removeLast(); // after the last line end
    return lines;
}

QStringList report(const _struct_zt_data& record)
{
    // The header is always the first line, so report line n is golden line n, counted from 1.
    return QStringList{parameterreport::header()} + parameterreport::lines(record);
}

} // namespace

class ParameterReportTest : public QObject
{
    Q_OBJECT

private slots:
    void knownRecord_matchesTheGoldenReport_data()
    {
        QTest::addColumn<int>("echoMode");
        QTest::addColumn<QString>("golden");
        QTest::addColumn<int>("bytesWithLineEnds");
        // The two goldens differ by 50 bytes with line ends included; only the echo mode byte
        // differs between the two rows.
        QTest::newRow("echo mode 5 counts as dual") << 5 << "report-dual-echo.txt" << 6550;
        QTest::newRow("stereo echo") << 1 << "report-stereo-echo.txt" << 6500;
    }

    void knownRecord_matchesTheGoldenReport()
    {
        QFETCH(int, echoMode);
        QFETCH(QString, golden);
        QFETCH(int, bytesWithLineEnds);
        _struct_zt_data record = knownRecord();
        // Overrides the echo mode set in knownRecord, so one record gives both reports.
        record.data[zt::echo_mode] = uint8_t(echoMode);

        // The writer adds the final blank line.
        const QStringList lines = report(record) << QString();
        const QStringList expected = goldenLines(golden);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(lines.size(), expected.size());
        // Compared one line at a time, so a failure names the first differing line rather than the
        // whole list.
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(lines[i], expected[i]);
        // Joining n lines with CRLF gives n-1 separators; the +2 adds the CRLF after the final
        // blank line. Sizes are counted in UTF-8 bytes, so Chinese text counts more than one byte
        // per character.
        QCOMPARE(int(lines.join(QStringLiteral("\r\n")).toUtf8().size()) + 2, bytesWithLineEnds);
    }

    void oneValueWritten_showsOnItsReportLine_data()
    {
        QTest::addColumn<Writes>("bytes");
        QTest::addColumn<Words>("words");
        QTest::addColumn<int>("line"); // counted from 1, the header included
        QTest::addColumn<QString>("expected");

        // The tail of a band line for a band whose bytes were never written.
        const QString zeroBand = "\t频率=10Hz\t增益=-24.0dB\tQ=0.011\t参量均衡\t     \t";
        QTest::newRow("volume 0 is muted") << Writes{} << Words{} << 2 << "话筒音量：\t静音\t";
        // The expected values move in half-dB steps: 1 shows -30.0dB and 84 shows 11.5dB, which is
        // -30 + 83 × 0.5.
        QTest::newRow("volume 1") << Writes{{0x010, 1}} << Words{} << 2 << "话筒音量：\t-30.0dB\t";
        // The master volume stops at 85, shown as 12.0dB, and the microphone volumes stop at 61,
        // shown as 0.0dB. Any larger byte, up to 255, shows the value at the cap.
        QTest::newRow("master volume 85 at its cap") << Writes{{0x010, 85}} << Words{} << 2 << "话筒音量：\t12.0dB\t";
        QTest::newRow("master volume 86 capped at 85") << Writes{{0x010, 86}} << Words{} << 2 << "话筒音量：\t12.0dB\t";
        QTest::newRow("master volume 84") << Writes{{0x010, 84}} << Words{} << 2 << "话筒音量：\t11.5dB\t";
        QTest::newRow("mic 2 volume 61 at its cap") << Writes{{0x042, 61}} << Words{} << 24 << "话筒2音量：\t0.0dB\t";
        QTest::newRow("mic 2 volume 60") << Writes{{0x042, 60}} << Words{} << 24 << "话筒2音量：\t-0.5dB\t";
        QTest::newRow("mic 1 volume 62 capped at 61") << Writes{{0x028, 62}} << Words{} << 3 << "话筒音量1：\t0.0dB\t";
        QTest::newRow("mic 1 volume 70 capped at 61") << Writes{{0x028, 70}} << Words{} << 3 << "话筒音量1：\t0.0dB\t";
        QTest::newRow("mic 2 volume 255 capped at 61") << Writes{{0x042, 255}} << Words{} << 24 << "话筒2音量：\t0.0dB\t";
        // The effect volume has no cap: 100 gives 19.5dB.
        QTest::newRow("effect volume 100 has no cap") << Writes{{0x05C, 100}} << Words{} << 45 << "话筒效果音量：\t19.5dB\t";
        QTest::newRow("frequency index 118") << Writes{} << Words{{0x029, 118}} << 4 << "话筒1低切 斜率：平直\t频率:99Hz";
        QTest::newRow("frequency index 119") << Writes{} << Words{{0x029, 119}} << 4 << "话筒1低切 斜率：平直\t频率:101Hz";
        QTest::newRow("frequency index 394") << Writes{} << Words{{0x029, 394}} << 4 << "话筒1低切 斜率：平直\t频率:20200Hz";
        // A frequency index far past the table (1000) shows the same 20200Hz as 394 and 395.
        QTest::newRow("frequency index 1000") << Writes{} << Words{{0x043, 1000}} << 25 << "话筒2低切 斜率：平直\t频率:20200Hz";
        QTest::newRow("frequency 10.2 Hz") << Writes{} << Words{{0x046, 1}} << 26 << "话筒2高切 斜率：平直\t频率:10.2Hz";
        QTest::newRow("low-pass of the effect") << Writes{{0x063, 14}} << Words{{0x061, 238}} << 50
                                                << "效果高切 斜率：-48dB巴特沃斯\t频率:1000Hz";
        // Slope codes 1 to 15 map to the filter names shown; 16 already reads as flat.
        QTest::newRow("slope 1") << Writes{{0x060, 1}} << Words{} << 49 << "效果低切 斜率：-12dB贝塞尔\t频率:10Hz";
        QTest::newRow("slope 9") << Writes{{0x060, 9}} << Words{} << 49 << "效果低切 斜率：-24dB林奎瑞利\t频率:10Hz";
        QTest::newRow("slope 10") << Writes{{0x060, 10}} << Words{} << 49 << "效果低切 斜率：-36dB贝塞尔\t频率:10Hz";
        QTest::newRow("slope 15") << Writes{{0x060, 15}} << Words{} << 49 << "效果低切 斜率：-48dB林奎瑞利\t频率:10Hz";
        QTest::newRow("slope 16 is flat") << Writes{{0x060, 16}} << Words{} << 49 << "效果低切 斜率：平直\t频率:10Hz";
        QTest::newRow("music right crossover")
            << Writes{{0x0E9, 2}, {0x0EC, 3}} << Words{{0x0E7, 155}, {0x0EA, 346}} << 97
            << "音乐右高切 斜率：-12dB林奎瑞利\t频率:8000Hz";
        // The same gate byte 2 reads as on for microphone 1 but off for music, so the two gates
        // are decoded differently.
        QTest::newRow("mic 1 noise gate 2 is on") << Writes{{0x02F, 2}} << Words{} << 6 << "话筒1噪声门：\t开";
        QTest::newRow("music noise gate 2 is off") << Writes{{0x0D3, 2}} << Words{} << 78 << "音乐噪声门：\t关\t";
        QTest::newRow("music noise gate 1 is on") << Writes{{0x0EE, 1}} << Words{} << 98 << "音乐噪声门：\t开\t";
        QTest::newRow("music right noise gate 2 is off") << Writes{{0x0EE, 2}} << Words{} << 98 << "音乐噪声门：\t关\t";
        QTest::newRow("feedback off") << Writes{} << Words{} << 28 << "话筒2反馈抑制：\t关";
        QTest::newRow("feedback level 12") << Writes{{0x04B, 12}} << Words{} << 28 << "话筒2反馈抑制：\t12级";
        QTest::newRow("all-bypass 0x02 is active") << Writes{{0x7C5, 0x02}} << Words{} << 29 << "话筒2滤波器：\t有效";
        QTest::newRow("all-bypass 0x01") << Writes{{0x7C6, 0x01}} << Words{} << 51 << "效果滤波器：\t全直通";
        QTest::newRow("music right all-bypass") << Writes{{0x7C8, 0x81}} << Words{} << 99 << "音乐滤波器：\t全直通";
        QTest::newRow("direct level") << Writes{{0x05D, 100}} << Words{} << 46 << "话筒直达声音量：\t100%\t";
        QTest::newRow("direct phase 1") << Writes{{0x064, 1}} << Words{} << 47 << "话筒直达声相位：\t180度\t";
        QTest::newRow("echo phase 255") << Writes{{0x078, 255}} << Words{} << 64 << "回声相位：\t180度\t";
        QTest::newRow("mono echo") << Writes{} << Words{} << 62 << "回声模式：\t单声道\t";
        // Byte 255 gives 1375ms in mono echo.
        QTest::newRow("mono echo time") << Writes{{0x079, 255}} << Words{} << 65 << "回声时间：\t1375ms\t";
        QTest::newRow("echo into reverb") << Writes{{0x07B, 9}} << Words{} << 67 << "回声混响厚度：\t开\t";
        QTest::newRow("reverb type 1") << Writes{{0x09C, 1}} << Words{} << 69 << "混响类型：\t房间\t";
        QTest::newRow("reverb type 3") << Writes{{0x09C, 3}} << Words{} << 69 << "混响类型：\t教堂\t";
        QTest::newRow("reverb type 4 is off") << Writes{{0x09C, 4}} << Words{} << 69 << "混响类型：\t关\t";
        QTest::newRow("reverb volume 255") << Writes{{0x098, 255}} << Words{} << 70 << "混响音量：\t97.0dB\t";
        QTest::newRow("reverb phase") << Writes{{0x099, 1}} << Words{} << 71 << "混响相位：\t180度\t";
        QTest::newRow("reverb pre-delay") << Writes{{0x09A, 25}} << Words{} << 72 << "混响预延时：\t250ms\t";
        QTest::newRow("reverb time 0") << Writes{} << Words{} << 73 << "混响时间：\t0.5s\t";
        QTest::newRow("music volume") << Writes{{0x0B6, 62}} << Words{} << 75 << "音乐输入音量：\t0.5dB\t";
        QTest::newRow("pitch 0") << Writes{} << Words{} << 116 << "音乐变调：\tb7";
        // Pitch wraps around: 6 is b1, 7 is the sharp mark alone, 8 to 14 are #1 to #7, and both 0
        // and 15 show b7.
        QTest::newRow("pitch 6") << Writes{{0x0B7, 6}} << Words{} << 116 << "音乐变调：\tb1";
        QTest::newRow("pitch 7") << Writes{{0x0B7, 7}} << Words{} << 116 << "音乐变调：\t#";
        QTest::newRow("pitch 8") << Writes{{0x0B7, 8}} << Words{} << 116 << "音乐变调：\t#1";
        QTest::newRow("pitch 14") << Writes{{0x0B7, 14}} << Words{} << 116 << "音乐变调：\t#7";
        QTest::newRow("pitch 15") << Writes{{0x0B7, 15}} << Words{} << 116 << "音乐变调：\tb7";

        // Bands: mic 1 band 15 is line 23, mic 2 band 1 line 30, effect band 10 line 61,
        // music right band 15 line 114.
        QTest::newRow("last mic 1 band") << Writes{{0x206 + 14 * 6 + 4, 39}} << Words{{0x206 + 14 * 6, 5}} << 23
                                         << "话筒1滤波器15:\t频率=11Hz\t增益=-24.0dB\tQ=3.595\t参量均衡\t     \t";
        QTest::newRow("Q index 40, one past the table") << Writes{{0x27E + 4, 40}} << Words{} << 30
                                                        << "话筒2滤波器1:\t频率=10Hz\t增益=-24.0dB\tQ=3.595\t参量均衡\t     \t";
        QTest::newRow("frequency index 395") << Writes{} << Words{{0x27E, 395}} << 30
                                             << "话筒2滤波器1:\t频率=20200Hz\t增益=-24.0dB\tQ=0.011\t参量均衡\t     \t";
        QTest::newRow("Q index above the table") << Writes{{0x27E + 4, 200}} << Words{} << 30
                                                 << "话筒2滤波器1:\t频率=10Hz\t增益=-24.0dB\tQ=3.595\t参量均衡\t     \t";
        QTest::newRow("band gain 239") << Writes{} << Words{{0x27E + 2, 239}} << 30
                                       << "话筒2滤波器1:\t频率=10Hz\t增益=-0.1dB\tQ=0.011\t参量均衡\t     \t";
        // Shelf and tone types show their gain but print "--" in place of Q.
        QTest::newRow("low shelf") << Writes{{0x27E + 5, 0x01}} << Words{{0x27E + 2, 360}} << 30
                                   << "话筒2滤波器1:\t频率=10Hz\t增益=12.0dB\t--\t低音音调\t     \t";
        QTest::newRow("effect band of type 3 shows its gain")
            << Writes{{0x2F6 + 9 * 6 + 5, 0x03}} << Words{{0x2F6 + 9 * 6 + 2, 250}} << 61
            << "效果滤波器10:\t频率=10Hz\t增益=1.0dB\t--\t参量均衡\t     \t";
        QTest::newRow("music band of type 2 shows its gain")
            << Writes{{0x3C8 + 14 * 6 + 5, 0x12}} << Words{{0x3C8 + 14 * 6 + 2, 240}} << 114
            << "音乐滤波器15:\t频率=10Hz\t增益=0.0dB\t--\t高音音调\t直通\t";
        // Type 4 leaves the gain column blank, even though the frequency is still shown.
        QTest::newRow("music band of type 4") << Writes{{0x3C8 + 5, 0x04}} << Words{{0x3C8, 395}} << 100
                                              << "音乐滤波器1:\t频率=20200Hz\t      \t--\t参量均衡\t     \t";
        // A band line follows only its own six bytes, so an unwritten band beside written ones
        // still shows the zero-band text.
        QTest::newRow("band after a zero band") << Writes{} << Words{} << 31 << "话筒2滤波器2:" + zeroBand;
    }

    void oneValueWritten_showsOnItsReportLine()
    {
        QFETCH(Writes, bytes);
        QFETCH(Words, words);
        QFETCH(int, line);
        QFETCH(QString, expected);
        // A fresh record for every row, so only that row's writes differ from one left as
        // constructed.
        _struct_zt_data record;
        for (const auto& [offset, value] : bytes)
            record.data[offset] = uint8_t(value);
        for (const auto& [offset, value] : words)
            writeWord(record, offset, uint16_t(value));

        const QStringList lines = report(record);
        // 116 counts the header; line numbers in the data are counted from 1, hence line - 1
        // below.
        QCOMPARE(lines.size(), 116); // mono echo: no second echo lines, no final blank line yet
        QCOMPARE(lines[line - 1], expected);
    }

    void header_isTheTwoColumnTitles()
    {
        QCOMPARE(parameterreport::header(), QStringLiteral("参数项\t参数值\t"));
    }
};

// Where the report finds each value in the program record: a 1 written at a field's place
// changes that field's report row and no other.
class ProgramLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void eachField_reachesItsOwnRow_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("row");
        // These rows are counted without the header, so row 1 is the first report line after it.
        QTest::addColumn<bool>("dualEcho"); // rows 66 and 67 exist only in dual echo mode
        const struct
        {
            const char* name;
            int offset, row;
        } fields[] = {
            {"microphone master volume", 0x010, 1}, {"microphone 1 volume", 0x028, 2},
            {"microphone 1 high-pass frequency", 0x029, 3}, {"microphone 1 high-pass slope", 0x02B, 3},
            {"microphone 1 low-pass frequency", 0x02C, 4}, {"microphone 1 low-pass slope", 0x02E, 4},
            {"microphone 1 noise gate", 0x02F, 5}, {"microphone 1 feedback", 0x031, 6},
            {"microphone 1 all-bypass", 0x7C4, 7}, {"microphone 1 band 1", 0x206, 8},
            {"microphone 1 band 15", 0x206 + 14 * 6, 22}, {"microphone 2 volume", 0x042, 23},
            {"microphone 2 high-pass frequency", 0x043, 24}, {"microphone 2 high-pass slope", 0x045, 24},
            {"microphone 2 low-pass frequency", 0x046, 25}, {"microphone 2 low-pass slope", 0x048, 25},
            {"microphone 2 noise gate", 0x049, 26}, {"microphone 2 feedback", 0x04B, 27},
            {"microphone 2 all-bypass", 0x7C5, 28}, {"microphone 2 band 1", 0x27E, 29},
            {"effect volume", 0x05C, 44}, {"direct sound", 0x05D, 45}, {"direct sound phase", 0x064, 46},
            {"effect high-pass frequency", 0x05E, 48}, {"effect high-pass slope", 0x060, 48},
            {"effect low-pass frequency", 0x061, 49}, {"effect low-pass slope", 0x063, 49},
            {"effect all-bypass", 0x7C6, 50}, {"effect band 1", 0x2F6, 51}, {"effect band 10", 0x2F6 + 9 * 6, 60},
            {"echo mode", 0x07C, 61}, {"echo volume", 0x077, 62}, {"echo phase", 0x078, 63},
            {"echo time", 0x079, 64}, {"echo depth", 0x07A, 65}, {"echo into reverb", 0x07B, 68},
            {"reverb type", 0x09C, 70}, {"reverb volume", 0x098, 71}, {"reverb phase", 0x099, 72},
            {"reverb pre-delay", 0x09A, 73}, {"reverb time", 0x09B, 74}, {"music volume", 0x0B6, 76},
            {"music left high-pass frequency", 0x0CC, 77}, {"music left high-pass slope", 0x0CE, 77},
            {"music left low-pass frequency", 0x0CF, 78}, {"music left low-pass slope", 0x0D1, 78},
            {"music left noise gate", 0x0D3, 79}, {"music left all-bypass", 0x7C7, 80},
            {"music left band 1", 0x350, 81}, {"music right high-pass frequency", 0x0E7, 97},
            {"music right high-pass slope", 0x0E9, 97}, {"music right low-pass frequency", 0x0EA, 98},
            {"music right low-pass slope", 0x0EC, 98}, {"music right noise gate", 0x0EE, 99},
            {"music right all-bypass", 0x7C8, 100}, {"music right band 1", 0x3C8, 101},
            {"music right band 15", 0x3C8 + 14 * 6, 115}, {"pitch", 0x0B7, 117},
        };
        for (const auto& field : fields)
            QTest::newRow(field.name) << field.offset << field.row << false;
        QTest::newRow("echo 2 time") << 0x07D << 66 << true;
        QTest::newRow("echo 2 depth") << 0x07E << 67 << true;
    }

    void eachField_reachesItsOwnRow()
    {
        QFETCH(int, offset);
        QFETCH(int, row);
        QFETCH(bool, dualEcho);
        _struct_zt_data record;
        if (dualEcho)
            record.data[0x07C] = 2;
        const QStringList before = report(record);
        // For a word field only the low byte becomes 1, which makes the whole word read 1.
        record.data[offset] = 1; // a frequency word's low byte comes first
        const QStringList after = report(record);

        QCOMPARE(after.size(), before.size());
        const int changedLine = dualEcho || row <= 65 ? row : row - 2; // the header is line 0
        for (int line = 0; line < before.size(); ++line)
            QVERIFY2((after[line] != before[line]) == (line == changedLine), qPrintable(after[line]));
    }

    void wordAtAnOddOffset_isLowByteFirst()
    {
        _struct_zt_data record;
        record.data[41] = 0x8B;
        record.data[42] = 0x01;
        // Bytes 41 and 42 form 0x018B, which is 395 read low byte first. Offset 41 is 0x029, the
        // microphone 1 high-pass frequency in the table.
        QCOMPARE(int(readWord(record, zt::mic_HPF)), 395);
    }
};

int runParameterReportTests(int argc, char** argv)
{
    ParameterReportTest report;
    ProgramLayoutTest layout;
    // Both classes always run; adding their results gives a non-zero exit code if either one has
    // failures.
    return QTest::qExec(&report, argc, argv) + QTest::qExec(&layout, argc, argv);
}

#include "tst_parameterreport.moc"
