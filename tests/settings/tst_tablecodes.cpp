/*
 * Qt Test cases for the control tables and the function lock, run without any settings page. The
 * cases cover the default tables, the byte entries of each table kind, the duplicate-code report
 * and its warning title and text, reading and writing table files, lock and unlock frames, and
 * option bits shown on check boxes. The helpers in the anonymous namespace copy TableBytes and
 * LockFrame into QByteArray, so that QCOMPARE prints the differing bytes. Each data-driven case
 * pairs a _data slot that adds rows with a slot that fetches them. runTableCodesTests runs the
 * class through QTest::qExec and returns its result.
 */
#include "NamedPipe.h"
#include "functionlock.h"
#include "tablecodes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QSet>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace tablecodes;

// Lets TableKind serve as a QTest column type and be read with QFETCH.
Q_DECLARE_METATYPE(tablecodes::TableKind)

namespace {

using Changes = QList<QPair<int, int>>; // byte, code

// Copies kControlTableSize bytes from the table; reinterpret_cast reads the table's uint8_t bytes
// as the char that QByteArray stores.
QByteArray bytesOf(const TableBytes& table)
{
    return QByteArray(reinterpret_cast<const char*>(table), kControlTableSize);
}

// Any kind other than Infrared takes the RS-232 defaults.
QByteArray defaults(TableKind kind)
{
    return kind == TableKind::Infrared ? bytesOf(defaultInfrared().irdata) : bytesOf(defaultRs232().data);
}

// frame.size() is cast to int because that is the length type QByteArray takes here.
QByteArray lockBytes(const LockFrame& frame)
{
    return QByteArray(reinterpret_cast<const char*>(frame.data()), int(frame.size()));
}

} // namespace

// The control tables without a page: defaults, the duplicate-code check and its message, the
// table files; and the function lock's frames.
class TableCodesTest : public QObject
{
    Q_OBJECT

private slots:
    // The infrared default is the identity table, where byte i holds i (0 to 69). The RS-232
    // default is seven fixed bytes followed by 1 to 0x3F, which is 7 + 63 = 70 bytes.
    void defaults_areTheKeyNumbers()
    {
        QByteArray infrared;
        for (int i = 0; i < kControlTableSize; ++i)
            infrared.append(char(i));
        QCOMPARE(defaults(TableKind::Infrared), infrared);
        QByteArray rs232 = QByteArray::fromHex("99AABB556677FA");
        for (int i = 1; i <= 0x3F; ++i)
            rs232.append(char(i));
        QCOMPARE(defaults(TableKind::Rs232), rs232);
    }

    // Sorting then checking size 70, first 0 and last 69, plus a set of size 70, proves that the
    // entries name each byte from 0 to 69 exactly once.
    void entries_coverEveryByteOnce()
    {
        for (TableKind kind : {TableKind::Infrared, TableKind::Rs232}) {
            QList<int> bytes;
            int counted = 0;
            for (const CodeEntry& entry : entries(kind)) {
                bytes << entry.byte;
                counted += entry.counted;
            }
            std::sort(bytes.begin(), bytes.end());
            QCOMPARE(bytes.size(), kControlTableSize);
            QCOMPARE(bytes.first(), 0);
            QCOMPARE(bytes.last(), kControlTableSize - 1);
            QCOMPARE(QSet<int>(bytes.begin(), bytes.end()).size(), kControlTableSize);
            // The counted totals match the ranges listed in the data slot: infrared has
            // 14+2+2+27+16 = 61 counted bytes, and RS-232 has 13+49 = 62.
            QCOMPARE(counted, kind == TableKind::Infrared ? 61 : 62);
        }
    }

    // Each row's changes are (byte, code) pairs written over the kind's defaults. Language 0 gives
    // English text and 1 gives Chinese. An empty report means that no duplicate was found.
    void duplicateReport_namesTheCodesUsedTwice_data()
    {
        QTest::addColumn<TableKind>("kind");
        QTest::addColumn<Changes>("changes");
        QTest::addColumn<uchar>("language");
        QTest::addColumn<QString>("report");

        const auto ir = TableKind::Infrared;
        const auto rs = TableKind::Rs232;
        QTest::newRow("infrared defaults") << ir << Changes{} << uchar(0) << QString();
        QTest::newRow("rs232 defaults") << rs << Changes{} << uchar(0) << QString();
        // Bytes 14, 20 and 48 to 52 all share 0x50, and bytes 17 and 69 share byte 1's default
        // 0x01. All of these except byte 1 are uncounted, so no code is held by two counted bytes
        // and the report stays empty.
        QTest::newRow("uncounted infrared bytes")
            << ir
            << Changes{{14, 0x50}, {20, 0x50}, {48, 0x50}, {49, 0x50}, {50, 0x50}, {51, 0x50}, {52, 0x50},
                       {17, 0x01}, {69, 0x01}}
            << uchar(0) << QString();
        // Byte 20 now holds 0x01, the same as byte 7's default, but byte 20 is uncounted.
        QTest::newRow("rs232 frame and BGM bytes") << rs << Changes{{20, 0x01}} << uchar(0) << QString();
        // Byte 7 now holds 0x99, the same as byte 0, but byte 0 lies outside the RS-232 counted
        // range of 7 to 69.
        QTest::newRow("rs232 code equal to a start byte") << rs << Changes{{7, 0x99}} << uchar(0) << QString();
        // Byte 3 set to 0x05 clashes with byte 5's default. Each duplicate code starts a "\n\r"
        // line with its code in two hex digits, followed by the names of the bytes that hold it.
        QTest::newRow("mic and effect up, English")
            << ir << Changes{{3, 0x05}} << uchar(0) << QStringLiteral("\n\r05: Mic Vol Inc Effect Vol Inc");
        QTest::newRow("mic and effect up, Chinese")
            << ir << Changes{{3, 0x05}} << uchar(1) << QStringLiteral("\n\r05: 麦克风音量加 效果音量加");
        // Two clashing codes give two lines in code order: byte 0 against byte 11, and byte 12
        // against byte 13.
        QTest::newRow("user code and balance, two codes")
            << ir << Changes{{0, 0x0B}, {12, 0x0D}} << uchar(0)
            << QStringLiteral("\n\r0B:Balance Inc\n\r0D:Balance Dec FBC");
        // Bytes 1, 2 and 38 all hold 0x01, so their three names are listed in byte order.
        QTest::newRow("three entries, English")
            << ir << Changes{{2, 0x01}, {38, 0x01}} << uchar(0)
            << QStringLiteral("\n\r01: Music Vol Inc Music Vol Dec user 1");
        QTest::newRow("three entries, Chinese")
            << ir << Changes{{2, 0x01}, {38, 0x01}} << uchar(1)
            << QStringLiteral("\n\r01: 音乐音量加 音乐音量减 用户程式1");
        // The uncounted byte 14 keeps its default 0x0E and is still named once the counted bytes
        // 15 and 16 take that same code.
        QTest::newRow("uncounted named byte listed with two counted")
            << ir << Changes{{15, 0x0E}, {16, 0x0E}} << uchar(0)
            << QStringLiteral("\n\r0E:Preset/User Rising tone falling tone");
        QTest::newRow("rs232 optical code") << rs << Changes{{53, 0x30}} << uchar(0) << QStringLiteral("\n\r30: passbyon");
        // Codes below 0x10 keep a leading zero: bytes 8, 9 and 16 give "0A".
        QTest::newRow("code below 0x10") << rs << Changes{{8, 0x0A}, {9, 0x0A}} << uchar(0)
                                         << QStringLiteral("\n\r0A: Music Vol Dec Mic Vol Inc Cent Vol Dec");
        // Codes are printed in upper-case hex, so 0xAB gives "AB".
        QTest::newRow("high code upper case") << rs << Changes{{60, 0xAB}, {69, 0xAB}} << uchar(0)
                                              << QStringLiteral("\n\rAB: b8 #12");
        // The ends of the counted ranges: infrared 0 to 13, 15 and 16, 18 and 19, 21 to 47, 53 to
        // 68; RS-232 7 to 19 and 21 to 69.
        QTest::newRow("infrared user code against a key") << ir << Changes{{0, 0x0D}} << uchar(0)
                                                          << QStringLiteral("\n\r0D: FBC");
        // Bytes 13 and 15 are both counted and clash across the uncounted byte 14.
        QTest::newRow("infrared 13 and 15") << ir << Changes{{15, 0x0D}} << uchar(0)
                                            << QStringLiteral("\n\r0D: FBC Rising tone");
        // These rows put a counted byte at the edge of a range against an uncounted neighbour, so
        // no report is expected.
        QTest::newRow("infrared 13 against uncounted 14") << ir << Changes{{13, 0x0E}} << uchar(0) << QString();
        QTest::newRow("infrared 19 against uncounted 20") << ir << Changes{{19, 0x14}} << uchar(0) << QString();
        QTest::newRow("infrared 21 and 19") << ir << Changes{{21, 0x13}} << uchar(0)
                                            << QStringLiteral("\n\r13:10+ AUX");
        QTest::newRow("infrared 47 against uncounted 48") << ir << Changes{{47, 0x30}} << uchar(0) << QString();
        QTest::newRow("infrared 47 and 53") << ir << Changes{{47, 0x35}} << uchar(0)
                                            << QStringLiteral("\n\r35: user10 passbyon");
        QTest::newRow("infrared 68 against uncounted 69") << ir << Changes{{68, 0x45}} << uchar(0) << QString();
        QTest::newRow("infrared 67 and 68") << ir << Changes{{68, 0x43}} << uchar(0)
                                            << QStringLiteral("\n\r43: #11 #12");
        // Byte 7 is the first counted RS-232 byte. Setting it to 0x02 clashes with byte 8's
        // default (8 - 6 = 2).
        QTest::newRow("rs232 7 and 8") << rs << Changes{{7, 0x02}} << uchar(0)
                                       << QStringLiteral("\n\r02: Music Vol Inc Music Vol Dec");
        // Byte 6's default is 0xFA, the last fixed byte. Setting it to 0x01 equals byte 7, but
        // byte 6 is uncounted.
        QTest::newRow("rs232 6 against 7") << rs << Changes{{6, 0x01}} << uchar(0) << QString();
        // Byte 21 set to 0x0D equals byte 19's default (19 - 6 = 13). Byte 20 between them is
        // skipped.
        QTest::newRow("rs232 21 and 19") << rs << Changes{{21, 0x0D}} << uchar(0)
                                         << QStringLiteral("\n\r0D: falling tone DVD");
    }

    void duplicateReport_namesTheCodesUsedTwice()
    {
        QFETCH(TableKind, kind);
        QFETCH(Changes, changes);
        QFETCH(uchar, language);
        QFETCH(QString, report);

        // The table is left uninitialised because the copy below writes all 70 bytes.
        TableBytes table;
        const QByteArray start = defaults(kind);
        std::copy(start.cbegin(), start.cend(), table);
        // The pairs are applied in order, so a later pair for the same byte wins.
        for (const auto& [byte, code] : changes)
            table[byte] = uint8_t(code);
        QCOMPARE(duplicateReport(kind, table, language), report);
    }

    // In English the title is the same for both kinds; in Chinese it depends on the kind.
    // duplicateText puts the language's header in front of the report unchanged.
    void duplicateWarning_titleAndTextFollowTheLanguage()
    {
        QCOMPARE(duplicateTitle(TableKind::Infrared, 0), QStringLiteral("Remote Control"));
        QCOMPARE(duplicateTitle(TableKind::Rs232, 0), QStringLiteral("Remote Control"));
        QCOMPARE(duplicateTitle(TableKind::Infrared, 1), QStringLiteral("红外控制"));
        QCOMPARE(duplicateTitle(TableKind::Rs232, 1), QStringLiteral("扩展RS232控制"));
        QCOMPARE(duplicateText(QStringLiteral("\n\r05: x"), 0), QStringLiteral("Data is wrong.\n\r05: x"));
        QCOMPARE(duplicateText(QStringLiteral("\n\r05: x"), 1), QStringLiteral("数据出错.\n\r05: x"));
    }

    void tableFile_savedAndReadBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.kcf"));
        TableBytes written;
        // The 0xFF - i pattern gives every byte a distinct value, so a shifted or truncated file
        // fails the comparison.
        for (int i = 0; i < kControlTableSize; ++i)
            written[i] = uint8_t(0xFF - i);
        // An empty QString from the writer or the reader means success.
        QCOMPARE(writeTableFile(path, written), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file on disk must be exactly the 70 table bytes, with no header.
        QCOMPARE(file.readAll(), bytesOf(written));
        TableBytes read = {};
        QCOMPARE(readTableFile(path, read), QString());
        QCOMPARE(bytesOf(read), bytesOf(written));
    }

    // The sizes lie on both sides of 70, including one byte over, empty, and a very large file.
    void tableFile_ofTheWrongSizeIsRefused_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("10 bytes") << 10;
        QTest::newRow("71 bytes") << 71;
        QTest::newRow("empty") << 0;
        QTest::newRow("300 MB") << 300 * 1024 * 1024;
    }

    void tableFile_ofTheWrongSizeIsRefused()
    {
        QFETCH(int, size);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.ks2"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // At most 71 bytes are written. resize then extends the file to the requested size, so the
        // 300 MB row never writes 300 MB.
        file.write(QByteArray(std::min(size, kControlTableSize + 1), '\x11'));
        QVERIFY(file.resize(size));
        file.close();
        TableBytes table;
        // The table is prefilled with 7 so that the check below proves a refused file leaves the
        // table untouched.
        std::fill(std::begin(table), std::end(table), uint8_t(7));
        // The refusal message states the file's actual size.
        QCOMPARE(readTableFile(path, table), QStringLiteral("the file holds %1 bytes, not 70").arg(size));
        QCOMPARE(bytesOf(table), QByteArray(kControlTableSize, '\x07'));
    }

    void tableFile_thatIsNoRegularFileIsRefusedUnopened_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("folder") << false;
        QTest::newRow("FIFO") << true;
    }

    // Opening a FIFO for reading blocks while it has no writer, so the case expects a refusal
    // before any open, for a folder or a FIFO alike.
    void tableFile_thatIsNoRegularFileIsRefusedUnopened()
    {
        QFETCH(bool, fifo);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.kcf"));
        std::unique_ptr<NamedPipe> pipe;
        if (fifo) {
            // The unique_ptr keeps the pipe alive until the read has been tried.
            pipe = std::make_unique<NamedPipe>(path);
            QVERIFY(pipe->isMade());
        } else {
            QVERIFY(QDir().mkpath(path));
        }
        TableBytes table;
        std::fill(std::begin(table), std::end(table), uint8_t(7));
        QCOMPARE(readTableFile(path, table), QStringLiteral("not a regular file"));
        QCOMPARE(bytesOf(table), QByteArray(kControlTableSize, '\x07'));
    }

    void tableFile_failedSaveSaysWhy()
    {
        QTemporaryDir dir;
        // The subfolder "missing" does not exist, so no file can be opened there.
        const QString path = dir.filePath(QStringLiteral("missing/t.kcf"));
        // The probe QSaveFile fails the same way, which supplies the exact error text
        // writeTableFile must return.
        QSaveFile probe(path);
        QVERIFY(!probe.open(QIODevice::WriteOnly));
        TableBytes table = {};
        QCOMPARE(writeTableFile(path, table), probe.errorString());
        // A failed save must leave no file at the path.
        QVERIFY(!QFile::exists(path));
    }

    // Per the rows, a frame is eight bytes: 01 to lock or 00 to unlock, three group-bit bytes
    // (zero on unlock), then four password bytes padded with 0x20. A fifth character is dropped,
    // and a character outside Latin-1 becomes 0x00.
    void lockFrame_carriesBitsAndPassword_data()
    {
        QTest::addColumn<bool>("lock");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("lock") << true << 0x00 << 0x04 << 0x10 << "ab12" << QByteArray::fromHex("0100041061623132");
        QTest::newRow("empty password") << true << 0x00 << 0x04 << 0x10 << "" << QByteArray::fromHex("0100041020202020");
        QTest::newRow("two characters") << true << 0x1E << 0xA6 << 0x00 << "Z9" << QByteArray::fromHex("011EA6005A392020");
        QTest::newRow("unlock") << false << 0 << 0 << 0 << "zz99" << QByteArray::fromHex("000000007A7A3939");
        QTest::newRow("unlock empty") << false << 0 << 0 << 0 << "" << QByteArray::fromHex("0000000020202020");
        QTest::newRow("outside Latin-1") << false << 0 << 0 << 0 << QStringLiteral("a锁b") << QByteArray::fromHex("0000000061006220");
        QTest::newRow("four characters") << true << 0x01 << 0 << 0 << "wxyz" << QByteArray::fromHex("010100007778797A");
        QTest::newRow("five characters") << true << 0x01 << 0 << 0 << "wxyz9" << QByteArray::fromHex("010100007778797A");
        QTest::newRow("every group bit") << true << 0xFF << 0xFF << 0xFF << "" << QByteArray::fromHex("01FFFFFF20202020");
    }

    void lockFrame_carriesBitsAndPassword()
    {
        QFETCH(bool, lock);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(QString, password);
        QFETCH(QByteArray, frame);
        const functionlock::GroupBits bits{uint8_t(a), uint8_t(b), uint8_t(c)};
        // unlockFrame takes only the password, so the a, b and c columns do not reach unlock
        // frames.
        QCOMPARE(lockBytes(lock ? functionlock::lockFrame(bits, password) : functionlock::unlockFrame(password)), frame);
    }

    void optionBits_areReadAndShownByName()
    {
        QWidget page;
        // One check box is made for each bit, named after its box field, because showBits and
        // checkedBits find the boxes by object name.
        for (const auto& bit : functionlock::systemSetupBits())
            (new QCheckBox(&page))->setObjectName(QString::fromLatin1(bit.box));
        // The values are shown and then read back; the read must return the same 0x21, 0x00 and
        // 0x02.
        functionlock::showBits(page, functionlock::systemSetupBits(), {0x21, 0x00, 0x02});
        const auto checked = functionlock::checkedBits(page, functionlock::systemSetupBits());
        QCOMPARE(int(checked.a), 0x21);
        QCOMPARE(int(checked.b), 0);
        QCOMPARE(int(checked.c), 0x02);
        // These two boxes are among those that the shown values set.
        QVERIFY(page.findChild<QCheckBox*>(QStringLiteral("checkBox_micvol"))->isChecked());
        QVERIFY(page.findChild<QCheckBox*>(QStringLiteral("checkBox_9"))->isChecked());
    }
};

// Runs the class with the caller's arguments and returns qExec's result, which is nonzero when a
// case fails.
int runTableCodesTests(int argc, char** argv)
{
    TableCodesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tablecodes.moc"
