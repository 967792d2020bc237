/*
 * Tests the program page's report button and its save buttons against a fake processor reached
 * through a pseudo-terminal peer. Each test loads program images into the processor, connects the
 * device link and scripts the file dialog through the user prompt. It then clicks a button and
 * checks the file written, the read requests the processor answered, the prompts shown and the
 * refresh log. initTestCase records the unit's starting programs and the locale codec, init
 * restores them before every test, and cleanup puts back the codec and language. The failure cases
 * are a failed read, a folder that refuses the file, a dropped link, a full disk and a failed
 * commit, and each expects the folder left as it was plus a warning.
 */
#include "ProgramPageKit.h"

#include "CommitFailure.h"
#include "FakeProcessor.h"
#include "FullDisk.h"
#include "IDEVICE.h"
#include "LinkTestKit.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "pagepointers.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>

#include <memory>

namespace {

// The tests reach the link's language, connection state and read commands through this device.
IDEVICE* device()
{
    return topmolt->getDevice();
}

// The record the hand-written golden report describes, as the processor holds it.
QByteArray knownProgram()
{
    // The image starts zeroed, so every byte not set below is zero in the golden record.
    QByteArray image(kProgImageSize, '\0');
    auto put = [&image](int offset, int value) { image[offset] = char(value); };
    // Words are stored low byte first: putWord(0x02C, 395) writes 0x8B at 0x02C and 0x01 at 0x02D,
    // because 395 is 0x18B.
    auto putWord = [&put](int offset, int value) {
        put(offset, value & 0xFF);
        put(offset + 1, value >> 8);
    };
    for (const auto& [offset, value] : {std::pair{0x010, 100}, {0x028, 40}, {0x02B, 5}, {0x02F, 2}, {0x031, 3},
                                        {0x7C4, 0x03}, {0x079, 20}, {0x07A, 45}, {0x07C, 5}, {0x07D, 100},
                                        {0x07E, 90}, {0x098, 61}, {0x09A, 3}, {0x09B, 25}, {0x09C, 2},
                                        {0x0B7, 15}, {0x7C7, 0x02}, {0xA7E, 0xA5}, {0xA7F, 0x5A}})
        put(offset, value);
    putWord(0x029, 35);
    putWord(0x02C, 395);
    // Each row holds an offset, then two words, then two bytes, six bytes in all. The first row
    // puts 238 at 0x206, 300 at 0x208, 33 at 0x20A and 0x00 at 0x20B, so the second row at 0x20C
    // follows directly after it.
    const int bands[][5] = {
        {0x206, 238, 300, 33, 0x00},
        {0x20C, 101, 0, 45, 0x10},
        {0x212, 1000, 240, 5, 0x12},
        {0x350, 119, 360, 10, 0x13},
    };
    for (const auto& band : bands) {
        putWord(band[0], band[1]);
        putWord(band[0] + 2, band[2]);
        put(band[0] + 4, band[3]);
        put(band[0] + 5, band[4]);
    }
    return image;
}

// An unreadable golden file gives an empty array, so the comparison fails instead of the test
// stopping. The LF line ends are turned into CRLF, which is what the written report is compared
// against.
QByteArray goldenBytes()
{
    QFile file(QStringLiteral(PROGRAMS_TEST_DATA "/report-dual-echo.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().replace("\n", "\r\n");
}

// "<missing>" keeps a file that could not be opened from comparing equal to an empty one.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A user who lets the link drop while choosing the report's file.
class LinkDroppingPrompt : public ScriptedPrompt
{
public:
    // The path is taken before the base call, because recording the dialog starts a fresh script.
    // The link is dropped first, so the page receives a valid file name only after it has lost the
    // link.
    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override
    {
        const QString chosen = fileName; // recording the dialog starts a fresh script
        disconnectLink();
        ScriptedPrompt::saveFileName(parent, caption, dir, filter);
        return chosen;
    }
};

} // namespace

class ReportFileTest : public QObject
{
    Q_OBJECT

private slots:
    // One page serves every test and is published through testformprogmangent. The processor's
    // programs are saved here so that init can hand each test the same starting unit.
    void initTestCase()
    {
        page = std::make_unique<ProgramPage>();
        page->setTransferTiming(fastTransfers());
        testformprogmangent = page.get();
        localeCodec = QTextCodec::codecForLocale();
        for (int prog = 0; prog < FakeProcessor::kPrograms; ++prog)
            unitPrograms << peer.processor().programImage(prog);
    }

    // The link is closed and the global pointer cleared before the page is destroyed, so nothing
    // points at a deleted page.
    void cleanupTestCase()
    {
        disconnectLink();
        testformprogmangent = nullptr;
        page.reset();
    }

    // Row 2 selects program 3, which is why knownProgram goes into slot 3. The link is opened only
    // when it is not already up, and the frames are cleared afterwards so connect traffic is never
    // counted. Filling zt_READ_DATA with 0x77 lets a test see whether a report wrote into the live
    // settings.
    void init()
    {
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
        peer.processor().setFault(PeerFault::None);
        peer.processor().clearReplies();
        for (int prog = 0; prog < FakeProcessor::kPrograms; ++prog)
            peer.processor().setProgramImage(prog, unitPrograms[prog]);
        peer.processor().setProgramImage(3, knownProgram());
        device()->SetLanguage(0);
        if (device()->getConnected() != 1)
            QVERIFY(connectLinkTo(peer.portName()));
        peer.processor().clearFrames();
        log.clear();
        scriptedPrompt().shown.clear();
        folder = std::make_unique<QTemporaryDir>();
        page->selectRow(2);
        std::fill(std::begin(zt_READ_DATA.data), std::end(zt_READ_DATA.data), uchar(0x77));
    }

    // This runs after every test, including failed ones, so a test that changes the codec or
    // language cannot affect the next test.
    void cleanup()
    {
        QTextCodec::setCodecForLocale(localeCodec);
        device()->SetLanguage(0);
    }

    // Both languages must give the same golden bytes. Only the dialog filter differs, and a .xls
    // name still receives the text report.
    void report_ofTheSelectedProgramAsRead_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("row");
        const QString english = "Effect txt File (*.txt);;Effect Excel File(*.xls)";
        QTest::newRow("English, .txt") << 0 << "report.txt" << english << 2;
        QTest::newRow("Chinese, .xls") << 1 << "report.xls" << "参数文本文件 (*.txt);;参数Excel文件(*.xls)" << 2;
        QTest::newRow("first row") << 0 << "first.txt" << english << 0;
        QTest::newRow("last row") << 0 << "last.txt" << english << 4;
    }

    // The row maps to the program one above it, so row 0 reads program 1 and row 4 reads program
    // 5. Each 0xF1 payload is a program number followed by a block number. The report must request
    // every block, starting at block 0 of that program, and must leave only the chosen file in the
    // folder.
    void report_ofTheSelectedProgramAsRead()
    {
        QFETCH(int, language);
        QFETCH(QString, fileName);
        QFETCH(QString, filter);
        QFETCH(int, row);
        const int prog = row + 1;
        page->selectRow(row);
        peer.processor().setProgramImage(prog, knownProgram());
        device()->SetLanguage(uchar(language));
        const QString path = folder->filePath(fileName);
        scriptedPrompt().fileName = path;

        page->button("btn_outtext")->click();

        QCOMPARE(scriptedPrompt().shown.size(), 1); // the file dialog, nothing else
        const ScriptedPrompt::Shown dialog = scriptedPrompt().shown[0];
        QCOMPARE(dialog.parent, page.get());
        // The file dialog is opened with an empty title and an empty start folder.
        QVERIFY(dialog.title.isEmpty());
        QVERIFY(dialog.folder.isEmpty());
        QCOMPARE(dialog.filter, filter);
        QCOMPARE(contentsOf(path), goldenBytes());
        QCOMPARE(peer.processor().payloadsTakenOf(0xF1).size(), kProgBlockCount);
        QCOMPARE(peer.processor().payloadsOf(0xF1).first(), QByteArray(1, char(prog)) + '\0');
        // The live settings stay as they were.
        QCOMPARE(imageBytes(zt_READ_DATA), QByteArray(kProgImageSize, 0x77));
        // No CMD_DISP_DATA refresh is raised either, so the page does not show the program it
        // read.
        QVERIFY(log.eventsOf(refresh::CMD_DISP_DATA).isEmpty());
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList{fileName});
    }

    void report_withoutSelection_readsAndTakesOverTheCurrentProgram()
    {
        // With no row selected, program 0 is read (payload 00 00). Unlike a selected row, it is
        // then taken over as the live settings, raising exactly one refresh event of each kind.
        page->selectRow(-1);
        peer.processor().setProgramImage(0, knownProgram());
        const QString path = folder->filePath(QStringLiteral("current.txt"));
        scriptedPrompt().fileName = path;

        page->button("btn_outtext")->click();

        QCOMPARE(peer.processor().payloadsOf(0xF1).first(), hex("00 00"));
        QCOMPARE(log.eventsOf(refresh::CMD_DISP_DATA), QList<RefreshLog::Event>({{225, 0, 0}}));
        QCOMPARE(log.eventsOf(refresh::cmd_disp_cur), QList<RefreshLog::Event>({{236, 0, 0}}));
        QCOMPARE(imageBytes(zt_READ_DATA), knownProgram());
        QCOMPARE(contentsOf(path), goldenBytes());
    }

    void report_isWrittenInTheLocaleCodec()
    {
        // Only the first 16 bytes are checked. They must be the header encoded in GB18030, which
        // is different from its UTF-8 bytes.
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("GB18030"));
        const QString path = folder->filePath(QStringLiteral("gb.txt"));
        scriptedPrompt().fileName = path;

        page->button("btn_outtext")->click();

        QCOMPARE(contentsOf(path).left(16), hex("B2 CE CA FD CF EE 09 B2 CE CA FD D6 B5 09 0D 0A"));
    }

    void report_dialogCancelled_doesNothing()
    {
        // An empty scripted name stands for a cancelled dialog. The test expects nothing to be
        // requested from the processor and no file created.
        scriptedPrompt().fileName.clear();
        page->button("btn_outtext")->click();
        QCOMPARE(scriptedPrompt().shown.size(), 1);
        QCOMPARE(framesBeforeMarker(peer.processor()), QList<QByteArray>());
        QVERIFY(QDir(folder->path()).entryList(QDir::Files).isEmpty());
    }

    // A report that cannot be made leaves the folder as it was and says why: a program read
    // that fails after the file was chosen, or a folder that refuses the file before anything
    // is read (the system's reason, in the English wording whatever the language).
    void report_notMade_keepsTheFolderAsItWasAndSaysWhy_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("readFails");
        QTest::addColumn<int>("language");
        // The folder-refusal rows keep the English text even in Chinese, because the reason comes
        // from the system.
        QTest::addColumn<QStringList>("box"); // title, text; %1 the path, %2 the system's reason
        QTest::newRow("read fails") << "old.txt" << true << 0 << QStringList{"Read", "Read error."};
        QTest::newRow("read fails, Chinese") << "old.txt" << true << 1 << QStringList{"读参数", "读参数出错"};
        const QStringList cannotWrite{"Write File", "Cannot write file %1: %2."};
        QTest::newRow("no such folder") << "missing/report.txt" << false << 0 << cannotWrite;
        QTest::newRow("no such folder, Chinese") << "missing/report.txt" << false << 1 << cannotWrite;
    }

    void report_notMade_keepsTheFolderAsItWasAndSaysWhy()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, readFails);
        QFETCH(int, language);
        QFETCH(QStringList, box);
        device()->SetLanguage(uchar(language));
        const QString path = folder->filePath(fileName);
        QString reason;
        if (readFails) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old report");
            // Init selected row 2, so the report reads program 3, and with block 0 unanswered the
            // read fails after the file was chosen.
            peer.processor().setSilentFor(0xF1, hex("03 00")); // block 0 of program 3 never comes
        } else {
            // A QSaveFile inside a missing subfolder cannot open, and its errorString becomes the
            // reason the page's warning must quote.
            QSaveFile probe(path);
            QVERIFY(!probe.open(QIODevice::WriteOnly));
            reason = probe.errorString();
            QVERIFY(!reason.isEmpty());
        }
        // Hidden entries are included, so a leftover temporary file would show up as a difference.
        const QStringList before = QDir(folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        scriptedPrompt().fileName = path;

        page->button("btn_outtext")->click();

        QCOMPARE(scriptedPrompt().shown.size(), 2);
        const ScriptedPrompt::Shown shown = scriptedPrompt().shown[1];
        QCOMPARE(shown.kind, IUserPrompt::Kind::Warning);
        QCOMPARE(shown.title, box[0]);
        // Only the write warning takes arguments, namely the path and the system's reason.
        QCOMPARE(shown.text, readFails ? box[1] : box[1].arg(path, reason));
        QCOMPARE(QDir(folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
        if (readFails)
            QCOMPARE(contentsOf(path), QByteArray("old report"));
        else
            QCOMPARE(framesBeforeMarker(peer.processor()), QList<QByteArray>()); // nothing read
    }

    // The link goes while the file is chosen: nothing is read, the user reads that the read
    // failed, and an old file of that name stays as it was.
    void report_linkLostWhileChoosingTheFile_readsNothingAndSaysSo()
    {
        const QString path = folder->filePath(QStringLiteral("old.txt"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old report");
        }
        LinkDroppingPrompt prompt;
        prompt.fileName = path;
        setUserPrompt(&prompt);

        page->button("btn_outtext")->click();

        // The shared prompt is restored before any check, so an early return cannot leave the page
        // holding this local prompt after it is destroyed.
        setUserPrompt(&scriptedPrompt());
        QCOMPARE(prompt.shown.size(), 2);
        QCOMPARE(prompt.shown[1].kind, IUserPrompt::Kind::Warning);
        QCOMPARE(QStringList({prompt.shown[1].title, prompt.shown[1].text}), QStringList({"Read", "Read error."}));
        // No program block was requested at all, because the link was gone before reading started.
        QVERIFY(peer.processor().payloadsOf(0xF1).isEmpty());
        QCOMPARE(contentsOf(path), QByteArray("old report"));
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.txt"});
        QCOMPARE(device()->Get_delaytime(), 0);
    }

    void report_onAFullDisk_keepsAnExistingFileAndSaysWhy_data()
    {
        QTest::addColumn<FullDisk::Kind>("disk");
        QTest::newRow("small file system") << FullDisk::Kind::SmallFileSystem;
        QTest::newRow("file-size limit") << FullDisk::Kind::FileSizeLimit;
    }

    void report_onAFullDisk_keepsAnExistingFileAndSaysWhy()
    {
        QFETCH(FullDisk::Kind, disk);
        FullDisk full(disk, 0);
        // Machines that cannot build such a disk skip this test rather than fail it.
        if (!full.unavailable().isEmpty())
            QSKIP(qPrintable(full.unavailable()));
        QVERIFY(full.holdFile(QStringLiteral("old.txt"), "old report"));
        const QString path = full.filePath(QStringLiteral("old.txt"));
        scriptedPrompt().fileName = path;

        full.whileFull([&] { page->button("btn_outtext")->click(); });

        QCOMPARE(contentsOf(path), QByteArray("old report"));
        QCOMPARE(full.files(), QStringList{"old.txt"});
        // All blocks are read first, so the failure comes only from writing, and the warning
        // quotes the disk's own refusal.
        QCOMPARE(peer.processor().payloadsTakenOf(0xF1).size(), kProgBlockCount);
        QCOMPARE(scriptedPrompt().shown.size(), 2);
        const ScriptedPrompt::Shown shown = scriptedPrompt().shown[1];
        QCOMPARE(shown.kind, IUserPrompt::Kind::Warning);
        QCOMPARE(shown.title, QStringLiteral("Write File"));
        QCOMPARE(shown.text, QStringLiteral("Cannot write file %1: %2.").arg(path, full.refusal()));
    }

    // A save whose bytes are all written and whose new file then cannot take the old one's
    // place (its folder was taken away): the old file stays as it was, nothing else is left
    // beside it, and the warning gives the system's reason in the English wording. The same
    // for the parameter report and the three program files.
    void save_whoseCommitFails_keepsTheOldFileAndSaysWhy_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("language");
        QTest::newRow("report") << "btn_outtext" << "old.txt" << 0;
        QTest::newRow("report, Chinese") << "btn_outtext" << "old.xls" << 1;
        QTest::newRow("one program, .sgd") << "btn_export" << "old.sgd" << 0;
        QTest::newRow("five programs, .agd, Chinese") << "btn_export" << "old.agd" << 1;
        QTest::newRow("the unit, .adf") << "btn_allsavefile" << "old.adf" << 0;
    }

    // The same failed commit must be handled alike by the report, the one- and five-program
    // exports and the whole-unit save. commits() being 1 shows exactly one attempt to replace the
    // old file.
    void save_whoseCommitFails_keepsTheOldFileAndSaysWhy()
    {
        QFETCH(QString, buttonName);
        QFETCH(QString, fileName);
        QFETCH(int, language);
        device()->SetLanguage(uchar(language));
        page->selectRow(0); // a stored program of values the pages offer
        holdDistinctTableCodes(); // as a unit does: the whole-unit export refuses codes held twice
        CommitFailure commit;
        QVERIFY(commit.isValid());
        QVERIFY(commit.holdFile(fileName, "old contents"));
        const QString path = commit.filePath(fileName);
        scriptedPrompt().fileName = path;

        // The button name is converted to Latin-1 because page->button takes a byte-string name.
        commit.whileCommitting([&] { page->button(buttonName.toLatin1())->click(); });

        QCOMPARE(commit.commits(), 1);
        QCOMPARE(commit.oldBytes(fileName), QByteArray("old contents"));
        QCOMPARE(commit.filesLeft(), QStringList{fileName});
        QCOMPARE(scriptedPrompt().shown.size(), 2); // the file dialog, then the warning alone
        const ScriptedPrompt::Shown shown = scriptedPrompt().shown[1];
        QCOMPARE(shown.kind, IUserPrompt::Kind::Warning);
        QCOMPARE(shown.title, QStringLiteral("Write File"));
        QCOMPARE(shown.text, QStringLiteral("Cannot write file %1: %2.").arg(path, CommitFailure::refusal()));
        QCOMPARE(device()->Get_delaytime(), 0);
    }

private:
    // Gives every key of both control tables a code of its own, in the processor and, read
    // back as the connect reads them, in the device.
    void holdDistinctTableCodes()
    {
        QByteArray codes(FakeProcessor::kTableSize, '\0');
        for (int i = 0; i < codes.size(); ++i)
            codes[i] = char(i);
        peer.processor().setControlTable(FakeProcessor::Table::Infrared, codes);
        peer.processor().setControlTable(FakeProcessor::Table::Rs232, codes);
        log.clear();
        device()->Send_CMD_IRDA_PARA_READ();
        device()->Send_CMD_EXT_COMM_PARA_READ();
        QTRY_VERIFY(!log.eventsOf(refresh::CMD_EXT_COMM_PARA_READ).isEmpty());
        peer.processor().clearFrames();
    }

    // The peer owns the fake processor at the other end of the link.
    PtyPeer peer;
    // The log records the refresh events raised during a test, and init clears it before each one.
    RefreshLog log;
    std::unique_ptr<ProgramPage> page;
    // The folder is recreated in init, so every test starts in an empty temporary folder.
    std::unique_ptr<QTemporaryDir> folder;
    QTextCodec* localeCodec = nullptr;
    QList<QByteArray> unitPrograms; // the programs the unit started with
};

// Runs the suite and returns qExec's result, which is 0 when every test passed.
int runReportFileTests(int argc, char** argv)
{
    ReportFileTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_reportfile.moc"
