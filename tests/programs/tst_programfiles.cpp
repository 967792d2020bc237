#include "ProgramPageKit.h"

#include "FakeProcessor.h"
#include "FreshProgram.h"
#include "FullDisk.h"
#include "IDEVICE.h"
#include "LinkTestKit.h"
#include "NamedPipe.h"
#include "PageTestKit.h"
#include "PeakMemory.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "pagepointers.h"
#include "programfiles.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "userprompt.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr int kImage = FakeProcessor::kImageSize;
constexpr int kBlock = FakeProcessor::kBlockSize;

IDEVICE* device()
{
    return topmolt->getDevice();
}

// A program the processor holds: a fresh unit's values, distinct bytes where no page looks,
// the stored mark and the end marker.
QByteArray storedProgram(int prog, int seed)
{
    QByteArray filler(kImage, '\0');
    for (int i = 0; i < kImage; ++i)
        filler[i] = char((prog * 37 + seed * 101 + i * 13) & 0xFF);
    QByteArray image = freshProgram(filler);
    image[0] = 0x01;
    return image;
}

// A program with a value at an offset: one byte, or a little-endian word.
QByteArray withValue(QByteArray program, int offset, bool word, int value)
{
    program[offset] = char(value & 0xFF);
    if (word)
        program[offset + 1] = char(value >> 8);
    return program;
}

QByteArray erased(QByteArray program)
{
    program[0] = 0x00;
    return program;
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

enum class FileKind { Single, Five, Unit };

// The control tables as the settings page gives and takes them, keeping what it was handed.
class RecordingTables : public IControlTables
{
public:
    RecordingTables(const QByteArray& infrared, const QByteArray& rs232)
    {
        std::copy_n(infrared.constData(), kControlTableSize, reinterpret_cast<char*>(tables.first.irdata));
        std::copy_n(rs232.constData(), kControlTableSize, reinterpret_cast<char*>(tables.second.data));
    }
    _ir_data all_get_ir_data() override { return tables.first; }
    _rs232_data all_get_rs232_data() override { return tables.second; }
    void all_input_ir_data(const _ir_data& table) override
    {
        tables.first = table;
        handed << "ir:" + QByteArray(reinterpret_cast<const char*>(table.irdata), kControlTableSize);
    }
    void all_input_rs232_data(const _rs232_data& table) override
    {
        tables.second = table;
        handed << "rs232:" + QByteArray(reinterpret_cast<const char*>(table.data), kControlTableSize);
    }

    QList<QByteArray> handed;

private:
    std::pair<_ir_data, _rs232_data> tables;
};

// The progress captions and result boxes of a healthy transfer in one language.
struct TransferTexts
{
    QString tips;
    QString exportSuccess;
    QString importSuccess;
    QString save;           // the export's progress title...
    QString saveToFile;     // ...and label for one or five programs...
    QString saveAllData;    // ...and for the whole unit
    QString download;       // the import's progress title...
    QString downloadToUnit; // ...and label
};

const TransferTexts kEnglishTexts{"Tips", "Export Success", "Import Success", "Save", "Save to file...",
                                  "Save all data to file...", "Download", "Download files to unit."};
const TransferTexts kChineseTexts{"提示", "导出成功", "导入成功", "保存", "保存到文件...",
                                  "保存全部数据到文件...", "下载", "从电脑下载文件到机器"};

// How a file from outside is damaged or foreign.
enum class Damage {
    Random,            // random bytes of the right size
    Unmarked,          // a slot whose byte 0 is neither stored (01) nor erased (00)
    ErasedSingle,      // a single program whose byte 0 is 00, end marker present
    BadEndMarker,      // a stored slot ending A5 00
    InfraredTwice,     // whole unit: two infrared keys share a code
    Rs232Twice,        // whole unit: two RS-232 commands share a code
    InfraredTwiceEnds, // whole unit: the first and the last infrared byte the file holds share a code
    Rs232TwiceEnds,    // whole unit: the first and the last counted RS-232 byte the file holds share one
    Huge,              // 300 MB
    Folder,            // a folder of that name
    Fifo,              // a named pipe
    None,              // whole and ours
};

// How the unit's data keeps an export's file from coming back through the import.
enum class Unfit {
    ImagePosition148, // a stored program's direct sound image position byte holds 148
    NoEndMarker,      // a stored program ends A5 00
    InfraredTwice,    // two infrared keys share a code
};

// The direct sound image position byte of a program image (shown -3 to +3, held 0 to 6).
constexpr int kImagePositionAt = 0x015;

// What an import of these programs sends: the blocks of a stored program (of a single program
// whatever it holds), an erase for any other; with the two name requests after each program
// of a whole-unit file.
QList<QByteArray> importFrames(const QList<QPair<int, QByteArray>>& programs, FileKind kind)
{
    const bool unit = kind == FileKind::Unit;
    QList<QByteArray> frames;
    for (const auto& [prog, image] : programs) {
        if (image.at(0) == 0x01 || kind == FileKind::Single) {
            for (int block = 0; block < FakeProcessor::kProgramBlocks; ++block)
                frames << hex("F0") + char(prog) + char(block) + image.mid(block * kBlock, kBlock);
        } else {
            frames << hex("F4") + char(prog);
        }
        if (unit)
            frames << hex("F6") + char(prog) << hex("F6") + char(prog);
    }
    return frames;
}

QList<QByteArray> readFrames(int prog, bool withName)
{
    QList<QByteArray> frames;
    if (withName)
        frames << hex("F6") + char(prog);
    for (int block = 0; block < FakeProcessor::kProgramBlocks; ++block)
        frames << hex("F1") + char(prog) + char(block);
    return frames;
}

// The whole request frames of commands given as command byte and payload.
QList<QByteArray> requestFrames(const QList<QByteArray>& commands)
{
    QList<QByteArray> frames;
    for (const QByteArray& command : commands)
        frames << requestFrame(uchar(command.at(0)), command.mid(1));
    return frames;
}

// Command byte and payload of every frame the processor received.
QList<QByteArray> sentFrames(const FakeProcessor& processor)
{
    QList<QByteArray> frames;
    for (const ReceivedFrame& frame : processor.receivedFrames())
        frames << QByteArray(1, char(frame.cmd)) + frame.payload;
    return frames;
}

QList<int> steps(int first, int last, int step)
{
    QList<int> values;
    for (int value = first; value <= last; value += step)
        values << value;
    return values;
}

} // namespace

Q_DECLARE_METATYPE(FileKind)
Q_DECLARE_METATYPE(Damage)
Q_DECLARE_METATYPE(Unfit)

class ProgramFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(connectLinkTo(peer.portName()));
    }

    void cleanupTestCase()
    {
        disconnectLink();
    }

    void init()
    {
        FakeProcessor& processor = peer.processor();
        processor.setFault(PeerFault::None);
        processor.clearReplies();
        for (int prog = 1; prog < FakeProcessor::kPrograms; ++prog)
            processor.setProgramImage(prog, storedProgram(prog, 1));
        processor.setProgramImage(2, erased(storedProgram(2, 1)));
        processor.setControlTable(FakeProcessor::Table::Infrared, tableBytes(3));
        processor.setControlTable(FakeProcessor::Table::Rs232, tableBytes(4));
        device()->SetLanguage(0);
        device()->Set_delaytime(0);
        if (device()->getConnected() != 1)
            QVERIFY(connectLinkTo(peer.portName()));
        readTablesIntoTheImage();

        page = std::make_unique<ProgramPage>();
        testformprogmangent = page.get();
        page->setTransferTiming(fastTransfers());
        page->selectRow(2);
        processor.clearFrames();
        // The heartbeat sets the page's language and sends nothing: the page has no sing/dance
        // bar of its own (the container builds the one that goes with it).
        tick();
        QCOMPARE(framesBeforeMarker(processor), QList<QByteArray>());
        log.clear();
        scriptedPrompt().shown.clear();
        folder = std::make_unique<QTemporaryDir>();
        std::fill(std::begin(zt_READ_DATA.data), std::end(zt_READ_DATA.data), uchar(0x5C));
    }

    void cleanup()
    {
        settleLink();
        testformprogmangent = nullptr;
        page.reset();
        device()->SetLanguage(0);
    }

    // ---- names and suffixes -----------------------------------------------------------------

    void fileKind_followsTheFileNameOnly_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("single");
        QTest::newRow("p.sgd") << "p.sgd" << true;
        QTest::newRow("P.SGD") << "P.SGD" << true;
        QTest::newRow("P3.Sgd in a folder") << "/x/y/P3.Sgd" << true;
        QTest::newRow("p.agd") << "p.agd" << false;
        QTest::newRow("five in a folder named .sgd") << "/x/a.sgd/p.agd" << false;
        QTest::newRow(".sgd at the start") << "/x/.sgd" << false;
        QTest::newRow("no suffix") << "/x/program" << false;
        QTest::newRow(".sgd before the suffix") << "/x/backup.sgd.agd" << false;
        QTest::newRow(".sgd before another suffix") << "/x/p.sgd.bak" << false;
        QTest::newRow(".sgd after another suffix") << "/x/p.agd.sgd" << true;
        QTest::newRow("suffix only begins with sgd") << "/x/p.sgdx" << false;
    }

    void fileKind_followsTheFileNameOnly()
    {
        QFETCH(QString, path);
        QFETCH(bool, single);
        QCOMPARE(programfiles::isSingleProgramName(path), single);
    }

    void saveDialogSuffix_comesFromTheSelectedFilter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("result");
        QTest::newRow("none given") << "p" << "single program File (*.sgd)" << "p.sgd";
        QTest::newRow("bare filter") << "p" << "*.sgd" << "p.sgd";
        QTest::newRow("own suffix kept") << "p.agd" << "*.sgd" << "p.agd";
        QTest::newRow("report") << "p" << "*.txt" << "p.txt";
        QTest::newRow("Chinese filter") << "/x/p" << "全部用户程式文件 (*.agd)" << "/x/p.agd";
        QTest::newRow("dot in the folder") << "/x/a.b/p" << "Effect Excel File(*.xls)" << "/x/a.b/p.xls";
        QTest::newRow("filter without suffix") << "p" << "All Files (*)" << "p";
    }

    void saveDialogSuffix_comesFromTheSelectedFilter()
    {
        QFETCH(QString, name);
        QFETCH(QString, filter);
        QFETCH(QString, result);
        QCOMPARE(withFilterSuffix(name, filter), result);
    }

    // ---- dialogs ----------------------------------------------------------------------------

    void fileDialogs_offerTheirFilters_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("filter");
        // Export and import name each kind of file the same way.
        const QString programs = "single program File (*.sgd);;All program Files (*.agd)";
        const QString chinesePrograms = "单个用户程式文件 (*.sgd);;全部用户程式文件 (*.agd)";
        const QString unit = "All data File (*.adf)";
        const QString chineseUnit = "整机数据文件 (*.adf)";
        QTest::newRow("export, English") << "btn_export" << 0 << programs;
        QTest::newRow("export, Chinese") << "btn_export" << 1 << chinesePrograms;
        QTest::newRow("save file, English") << "btn_savefile" << 0 << programs;
        QTest::newRow("import, English") << "btn_import" << 0 << programs;
        QTest::newRow("import, Chinese") << "btn_import" << 1 << chinesePrograms;
        QTest::newRow("unit export, English") << "btn_allsavefile" << 0 << unit;
        QTest::newRow("unit export, Chinese") << "btn_allsavefile" << 1 << chineseUnit;
        QTest::newRow("unit import, English") << "btn_allopenfile" << 0 << unit;
        QTest::newRow("unit import, Chinese") << "btn_allopenfile" << 1 << chineseUnit;
    }

    void fileDialogs_offerTheirFilters()
    {
        QFETCH(QString, buttonName);
        QFETCH(int, language);
        QFETCH(QString, filter);
        device()->SetLanguage(uchar(language));
        scriptedPrompt().fileName.clear(); // the user cancels

        page->button(buttonName.toLatin1())->click();

        QCOMPARE(scriptedPrompt().shown.size(), 1);
        const ScriptedPrompt::Shown dialog = scriptedPrompt().shown[0];
        QCOMPARE(dialog.parent, page.get());
        QVERIFY(dialog.title.isEmpty());
        QVERIFY(dialog.folder.isEmpty());
        QCOMPARE(dialog.filter, filter);
        QCOMPARE(framesBeforeMarker(peer.processor()), QList<QByteArray>());
        QCOMPARE(device()->Get_delaytime(), 0);
    }

    // ---- round trips ------------------------------------------------------------------------

    void roundTrip_exportThenImportPutsTheProgramsBack_data()
    {
        QTest::addColumn<FileKind>("kind");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("language");
        // Program 2 is erased; here its slot holds a value no page offers, which an erased
        // program does not send.
        QTest::addColumn<bool>("erasedOutOfRange");
        // The selected row: the program a single-program file is exported from and imported to.
        QTest::addColumn<int>("row");
        QTest::newRow(".sgd") << FileKind::Single << "one.sgd" << 0 << false << 2;
        QTest::newRow(".agd") << FileKind::Five << "five.agd" << 0 << false << 2;
        QTest::newRow(".adf") << FileKind::Unit << "unit.adf" << 0 << false << 2;
        QTest::newRow(".sgd, Chinese") << FileKind::Single << "one.sgd" << 1 << false << 2;
        QTest::newRow(".adf, Chinese") << FileKind::Unit << "unit.adf" << 1 << false << 2;
        QTest::newRow(".agd, erased program out of range") << FileKind::Five << "five.agd" << 0 << true << 2;
        QTest::newRow(".adf, erased program out of range") << FileKind::Unit << "unit.adf" << 0 << true << 2;
        QTest::newRow(".sgd, first row") << FileKind::Single << "first.sgd" << 0 << false << 0;
        QTest::newRow(".sgd, last row") << FileKind::Single << "last.sgd" << 0 << false << 4;
    }

    void roundTrip_exportThenImportPutsTheProgramsBack()
    {
        QFETCH(FileKind, kind);
        QFETCH(QString, fileName);
        QFETCH(int, language);
        QFETCH(bool, erasedOutOfRange);
        QFETCH(int, row);
        page->selectRow(row);
        const TransferTexts& texts = language == 0 ? kEnglishTexts : kChineseTexts;
        device()->SetLanguage(uchar(language));
        tick();
        FakeProcessor& processor = peer.processor();
        if (erasedOutOfRange)
            processor.setProgramImage(2, withValue(processor.programImage(2), kImagePositionAt, false, 148));
        const QString path = folder->filePath(fileName);
        scriptedPrompt().fileName = path;
        const bool unit = kind == FileKind::Unit;
        const QList<int> programs = kind == FileKind::Single ? QList<int>{row + 1}
                                    : kind == FileKind::Five ? steps(1, 5, 1)
                                                             : steps(1, 15, 1);

        // Export.
        QByteArray expected;
        if (unit)
            expected = tableBytes(3).left(64) + tableBytes(4).left(64);
        QList<QByteArray> expectedReads;
        for (int prog : programs) {
            expected += processor.programImage(prog);
            expectedReads += readFrames(prog, unit);
        }
        {
            ProgressValues progress(*page);
            DelaySampler sampler;
            page->button(unit ? "btn_allsavefile" : "btn_export")->click();

            QCOMPARE(contentsOf(path), expected);
            QCOMPARE(sentFrames(processor), expectedReads);
            QCOMPARE(device()->Get_delaytime(), 0);
            QVERIFY(sampler.highest >= 50);
            QCOMPARE(page->progress.windowTitle(), texts.save);
            if (unit) {
                QVERIFY(scriptedPrompt().shown.size() == 1); // the dialog; success stays silent
                QCOMPARE(page->progress.labelText(), texts.saveAllData);
                QVERIFY(inOrder(progress.values, steps(2, 30, 2) << 100 << 97 << 100));
            } else {
                QCOMPARE(lastBox(), QStringList({texts.tips, texts.exportSuccess}));
                QCOMPARE(page->progress.labelText(), texts.saveToFile);
                QVERIFY(inOrder(progress.values, kind == FileKind::Single ? steps(30, 87, 3) << 100
                                                                          : QList<int>{1, 3, 6, 9, 12, 15, 97, 100}));
            }
            QCOMPARE(progress.values.last(), 100);
        }

        // The processor changes: program 2 is stored again, the others are overwritten. The
        // import puts the stored programs back and erases program 2 again.
        QList<QPair<int, QByteArray>> inFile;
        QList<QByteArray> imported;
        for (int prog : programs) {
            const QByteArray image = processor.programImage(prog);
            inFile << qMakePair(prog, image);
            const QByteArray changed = prog == 2 ? storedProgram(2, 1) : storedProgram(prog, 2);
            processor.setProgramImage(prog, changed);
            imported << (image.at(0) == 0x01 ? image : erased(changed));
        }
        processor.clearFrames();
        scriptedPrompt().shown.clear();
        log.clear();

        // Import.
        ProgressValues progress(*page);
        DelaySampler sampler;
        page->button(unit ? "btn_allopenfile" : "btn_import")->click();

        QList<QByteArray> expectedWrites = importFrames(inFile, kind);
        if (unit) {
            expectedWrites << hex("D4") + tableBytes(3) << hex("D6") + tableBytes(4);
            QVERIFY(processor.waitForFrames(expectedWrites.size(), 5000));
        }
        QCOMPARE(sentFrames(processor), expectedWrites);
        for (const ReceivedFrame& frame : processor.receivedFrames()) {
            if (frame.cmd == 0xF0)
                QCOMPARE(frame.bytes.size(), 77);
        }
        for (int i = 0; i < inFile.size(); ++i)
            QCOMPARE(processor.programImage(inFile[i].first), imported[i]);
        QCOMPARE(imageBytes(zt_READ_DATA), QByteArray(kImage, 0x5C));
        QCOMPARE(page->progress.labelText(), texts.downloadToUnit);
        QCOMPARE(page->progress.windowTitle(), texts.download);
        QCOMPARE(progress.values.last(), 100);
        QCOMPARE(device()->Get_delaytime(), 0);
        if (unit) {
            QVERIFY(scriptedPrompt().shown.size() == 1);
            QCOMPARE(log.eventsOf(refresh::CMD_DISP_DATA), QList<RefreshLog::Event>({{225, 0, 0}}));
            QCOMPARE(sampler.highest, 100);
            QVERIFY(inOrder(progress.values, steps(2, 30, 2) << 97 << 98 << 100));
            QCOMPARE(page->part<QTableWidget>("progwidget")->currentRow(), 4);
        } else {
            QCOMPARE(lastBox(), QStringList({texts.tips, texts.importSuccess}));
            QVERIFY(log.eventsOf(refresh::CMD_DISP_DATA).isEmpty());
            QCOMPARE(sampler.highest, 0); // these imports leave the mouse alone
            QVERIFY(inOrder(progress.values, kind == FileKind::Single ? QList<int>{10, 100}
                                                                      : QList<int>{13, 26, 39, 52, 65, 100}));
            QCOMPARE(page->part<QTableWidget>("progwidget")->currentRow(), kind == FileKind::Single ? row : 4);
        }
    }

    void fiveProgramFile_erasedSlotNeedsNoEndMarker()
    {
        QByteArray file;
        for (int prog = 1; prog <= 5; ++prog)
            file += storedProgram(prog, 5);
        file.replace(kImage, kImage, QByteArray(kImage, '\0')); // program 2: erased, no marker
        const QString path = folder->filePath(QStringLiteral("five.agd"));
        writeFile(path, file);
        scriptedPrompt().fileName = path;

        page->button("btn_import")->click();

        QCOMPARE(lastBox(), QStringList({"Tips", "Import Success"}));
        QCOMPARE(peer.processor().payloadsTakenOf(0xF4), QList<QByteArray>{hex("02")});
        QCOMPARE(peer.processor().payloadsTakenOf(0xF0).size(), 4 * FakeProcessor::kProgramBlocks);
    }

    // ---- files refused ----------------------------------------------------------------------

    void badFile_isRefusedBeforeAnythingIsSent_data()
    {
        QTest::addColumn<FileKind>("kind");
        QTest::addColumn<int>("sizeChange"); // bytes added to or taken from the right size
        QTest::addColumn<int>("brokenSlot"); // 0: none; else a stored program without end marker
        QTest::addColumn<int>("language");
        const struct
        {
            const char* name;
            FileKind kind;
        } kinds[] = {{".sgd", FileKind::Single}, {".agd", FileKind::Five}, {".adf", FileKind::Unit}};
        for (const auto& kind : kinds) {
            QTest::newRow(QByteArray(kind.name) + " one byte short") << kind.kind << -1 << 0 << 0;
            QTest::newRow(QByteArray(kind.name) + " one byte long") << kind.kind << 1 << 0 << 0;
            QTest::newRow(QByteArray(kind.name) + " empty") << kind.kind << -99999 << 0 << 0;
            QTest::newRow(QByteArray(kind.name) + " stored program not whole")
                << kind.kind << 0 << (kind.kind == FileKind::Single ? 1 : 4) << 0;
        }
        QTest::newRow(".adf last program not whole, Chinese") << FileKind::Unit << 0 << 15 << 1;
    }

    void badFile_isRefusedBeforeAnythingIsSent()
    {
        QFETCH(FileKind, kind);
        QFETCH(int, sizeChange);
        QFETCH(int, brokenSlot);
        QFETCH(int, language);
        device()->SetLanguage(uchar(language));
        const int programs = kind == FileKind::Single ? 1 : kind == FileKind::Five ? 5 : 15;
        QByteArray file = kind == FileKind::Unit ? QByteArray(128, 0x11) : QByteArray();
        const int programsAt = file.size();
        for (int prog = 1; prog <= programs; ++prog)
            file += storedProgram(prog, 7);
        if (brokenSlot > 0)
            file[programsAt + brokenSlot * kImage - 1] = 0x00;
        file = sizeChange < 0 ? file.left(std::max(0, file.size() + sizeChange)) : file + QByteArray(sizeChange, 0x01);
        const QString path = folder->filePath(kind == FileKind::Single ? "bad.sgd"
                                              : kind == FileKind::Five ? "bad.agd"
                                                                       : "bad.adf");
        writeFile(path, file);
        scriptedPrompt().fileName = path;
        QList<QByteArray> before;
        for (int prog = 0; prog < FakeProcessor::kPrograms; ++prog)
            before << peer.processor().programImage(prog);
        ProgressValues progress(*page);

        page->button(kind == FileKind::Unit ? "btn_allopenfile" : "btn_import")->click();

        QCOMPARE(scriptedPrompt().shown.size(), 2);
        QCOMPARE(scriptedPrompt().shown[1].kind, IUserPrompt::Kind::Warning);
        QCOMPARE(lastBox(), language == 0 ? QStringList({"Read File", "file error."}) : QStringList({"读文件", "文件错误."}));
        QCOMPARE(framesBeforeMarker(peer.processor()), QList<QByteArray>());
        for (int prog = 0; prog < FakeProcessor::kPrograms; ++prog)
            QCOMPARE(peer.processor().programImage(prog), before[prog]);
        QCOMPARE(imageBytes(zt_READ_DATA), QByteArray(kImage, 0x5C));
        QCOMPARE(device()->Get_delaytime(), 0);
        QVERIFY(progress.values.isEmpty());
    }

    // ---- the application's own files --------------------------------------------------------

    // A slot that holds no program gives no file, and the user hears why.
    void exportOfAnErasedProgram_writesNothingAndSaysSo_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("box");
        QTest::newRow("English") << 0 << QStringList{"Tips", "No program is stored here: nothing was exported."};
        QTest::newRow("Chinese") << 1 << QStringList{"提示", "这里没有保存的程式，未导出"};
    }

    void exportOfAnErasedProgram_writesNothingAndSaysSo()
    {
        QFETCH(int, language);
        QFETCH(QStringList, box);
        device()->SetLanguage(uchar(language));
        tick();
        page->selectRow(1); // program 2, erased
        const QString path = folder->filePath(QStringLiteral("old.sgd"));
        writeFile(path, "old contents");
        scriptedPrompt().fileName = path;

        page->button("btn_export")->click();

        QCOMPARE(lastBox(), box);
        QCOMPARE(contentsOf(path), QByteArray("old contents"));
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.sgd"});
        QCOMPARE(device()->Get_delaytime(), 0);
    }

    // The unit's codes changed since its whole-unit file was saved, so that the file's codes over
    // the unit's last ones would hold one code twice. The file itself is whole: its programs and
    // the other table are taken, and the clash is said, as a table edit says it, instead of being
    // sent.
    void unitCodesChangedSinceTheSave_theFileIsTakenAndTheClashSaid_data()
    {
        QTest::addColumn<int>("table"); // FakeProcessor::Table
        QTest::addColumn<int>("inFile");
        QTest::addColumn<int>("afterFile");
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("box");
        QTest::newRow("RS-232 music volume up and #8")
            << int(FakeProcessor::Table::Rs232) << 7 << 65 << 0
            << QStringList{"Remote Control", "Data is wrong.\n\r59: Music Vol Inc #8"};
        QTest::newRow("infrared microphone volume up and #8, Chinese")
            << int(FakeProcessor::Table::Infrared) << 3 << 64 << 1
            << QStringList{"红外控制", "数据出错.\n\r3C: 麦克风音量加 #8"};
    }

    void unitCodesChangedSinceTheSave_theFileIsTakenAndTheClashSaid()
    {
        QFETCH(int, table);
        QFETCH(int, inFile);
        QFETCH(int, afterFile);
        QFETCH(int, language);
        QFETCH(QStringList, box);
        FakeProcessor& processor = peer.processor();
        const auto changed = FakeProcessor::Table(table);
        const auto unchanged = changed == FakeProcessor::Table::Rs232 ? FakeProcessor::Table::Infrared
                                                                      : FakeProcessor::Table::Rs232;
        const QString path = folder->filePath(QStringLiteral("unit.adf"));
        scriptedPrompt().fileName = path;
        page->button("btn_allsavefile")->click();
        QList<QPair<int, QByteArray>> inFileNow;
        for (int prog = 1; prog <= 15; ++prog)
            inFileNow << qMakePair(prog, processor.programImage(prog));

        // Two codes of the unit swap places: still no code twice in the unit.
        QByteArray codes = processor.controlTable(changed);
        std::swap(codes.data()[inFile], codes.data()[afterFile]);
        processor.setControlTable(changed, codes);
        readTablesIntoTheImage();
        for (int prog = 1; prog <= 15; ++prog)
            processor.setProgramImage(prog, storedProgram(prog, 2));
        device()->SetLanguage(uchar(language));
        processor.clearFrames();
        scriptedPrompt().shown.clear();

        page->button("btn_allopenfile")->click();

        QCOMPARE(lastBox(), box);
        QCOMPARE(scriptedPrompt().shown.last().kind, IUserPrompt::Kind::Warning);
        const QByteArray otherTable = processor.controlTable(unchanged);
        const QList<QByteArray> expected = importFrames(inFileNow, FileKind::Unit)
            << (changed == FakeProcessor::Table::Rs232 ? hex("D4") : hex("D6")) + otherTable;
        QCOMPARE(framesBeforeMarker(processor), requestFrames(expected));
        for (const auto& [prog, image] : inFileNow) // an erased slot erases the unit's program
            QCOMPARE(processor.programImage(prog), image.at(0) == 0x01 ? image : erased(storedProgram(prog, 2)));
        QCOMPARE(processor.controlTable(changed), codes);
        QCOMPARE(device()->Get_delaytime(), 0);
    }

    // ---- values the pages cannot show ---------------------------------------------------------

    // A stored program whose value lies outside what the pages offer is refused before anything
    // goes out, and the refusal names the first such value (program 3 of a file of several).
    void valueOutOfRange_isRefusedAndNamed_data()
    {
        QTest::addColumn<FileKind>("kind");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("word");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("named");
        QTest::newRow("echo mode") << FileKind::Single << 0x07C << false << 3 << 0
                                   << "Echo mode holds 3, not 0 to 2.";
        QTest::newRow("reverb type") << FileKind::Five << 0x09C << false << 7 << 0
                                     << "Program 3: Reverb type holds 7, not 0 to 6.";
        QTest::newRow("reverb type, Chinese") << FileKind::Five << 0x09C << false << 7 << 1
                                              << "程式3: 混响类型为7, 应为0到6.";
        QTest::newRow("music key") << FileKind::Unit << 0x0B7 << false << 15 << 0
                                   << "Program 3: Music key holds 15, not 0 to 14.";
        QTest::newRow("image position") << FileKind::Single << 0x015 << false << 7 << 0
                                        << "Direct sound image position holds 7, not 0 to 6.";
        QTest::newRow("crossover frequency") << FileKind::Single << 0x029 << true << 396 << 0
                                             << "Mic A high-pass frequency holds 396, not 0 to 395.";
        QTest::newRow("crossover slope") << FileKind::Five << 0x0EC << false << 16 << 0
                                         << "Program 3: Music R low-pass slope holds 16, not 0 to 15.";
        QTest::newRow("band Q") << FileKind::Single << 0x27E + 11 * 6 + 4 << false << 40 << 0
                                << "Mic B band 12 Q holds 40, not 0 to 39.";
        QTest::newRow("band gain, dance copy") << FileKind::Unit << 0x440 + 60 + 5 * 6 + 2 << true << 361 << 0
                                               << "Program 3: Main L (dance) band 6 gain holds 361, not 0 to 360.";
        QTest::newRow("bypassed band type") << FileKind::Single << 0xA00 + 6 + 5 << false << 0x15 << 0
                                            << "Reverb band 2 filter type holds 5, not 0 to 4.";
        QTest::newRow("band frequency, Chinese") << FileKind::Single << 0x350 + 4 * 6 << true << 0xFFFF << 1
                                                 << "音乐左 第5段频率为65535, 应为0到395.";
        QTest::newRow("compressor release") << FileKind::Five << 0x7D5 + 9 * 7 + 5 << true << 128 << 0
                                            << "Program 3: Surround R compressor release holds 128, not 0 to 127.";
        // The last band each of these channels uses.
        QTest::newRow("effect band 3 gain") << FileKind::Five << 0x2F6 + 2 * 6 + 2 << true << 361 << 0
                                            << "Program 3: Effect band 3 gain holds 361, not 0 to 360.";
        QTest::newRow("music R band 5 frequency") << FileKind::Single << 0x3C8 + 4 * 6 << true << 396 << 0
                                                  << "Music R band 5 frequency holds 396, not 0 to 395.";
        QTest::newRow("music L band 5 Q") << FileKind::Unit << 0x350 + 4 * 6 + 4 << false << 40 << 0
                                          << "Program 3: Music L band 5 Q holds 40, not 0 to 39.";
        QTest::newRow("crossover of a sing copy") << FileKind::Single << 0x106 << true << 396 << 0
                                                  << "Main L (sing) high-pass frequency holds 396, not 0 to 395.";
        QTest::newRow("crossover of a dance copy") << FileKind::Five << 0x1E4 + 5 << false << 16 << 0
                                                   << "Program 3: Surround R (dance) low-pass slope holds 16, not 0 to 15.";
        // Every kind of value name in Chinese: the channel as the channel bar names it, the copy
        // as the sing and dance switch does, the crossover as its panels ("低切", "高切").
        const struct
        {
            const char* row;
            FileKind kind;
            int offset;
            bool word;
            int value;
            const char* named;
        } chinese[] = {
            {"echo mode", FileKind::Single, 0x07C, false, 3, "回声模式为3, 应为0到2."},
            {"music key", FileKind::Unit, 0x0B7, false, 15, "程式3: 音乐变调为15, 应为0到14."},
            {"image position", FileKind::Single, 0x015, false, 7, "直达声声像为7, 应为0到6."},
            {"mic A high-pass frequency", FileKind::Single, 0x029, true, 396, "话筒A 低切频率为396, 应为0到395."},
            {"mic B high-pass slope", FileKind::Single, 0x043 + 2, false, 16, "话筒B 低切斜率为16, 应为0到15."},
            {"music R low-pass slope", FileKind::Five, 0x0E7 + 5, false, 16, "程式3: 音乐右 高切斜率为16, 应为0到15."},
            {"main R sing low-pass frequency", FileKind::Single, 0x131 + 3, true, 396,
             "主输出右(演唱) 高切频率为396, 应为0到395."},
            {"subwoofer dance high-pass frequency", FileKind::Single, 0x167, true, 396,
             "超低音(热舞) 低切频率为396, 应为0到395."},
            {"centre sing band gain", FileKind::Single, 0x67A + 2, true, 361, "中置(演唱) 第1段增益为361, 应为0到360."},
            {"surround L dance band Q", FileKind::Single, 0x6D4 + 60 + 4, false, 40,
             "环绕左(热舞) 第1段Q值为40, 应为0到39."},
            {"main L dance band gain", FileKind::Unit, 0x440 + 60 + 5 * 6 + 2, true, 361,
             "程式3: 主输出左(热舞) 第6段增益为361, 应为0到360."},
            {"effect band frequency", FileKind::Single, 0x2F6, true, 396, "效果 第1段频率为396, 应为0到395."},
            {"reverb band filter type", FileKind::Single, 0xA00 + 6 + 5, false, 0x15, "混响 第2段滤波类型为5, 应为0到4."},
            {"mic A compressor attack", FileKind::Single, 0x7D5 + 3, true, 128, "话筒A 压缩启动时间为128, 应为0到127."},
            {"surround R compressor release", FileKind::Five, 0x7D5 + 9 * 7 + 5, true, 128,
             "程式3: 环绕右 压缩释放时间为128, 应为0到127."},
        };
        for (const auto& c : chinese)
            QTest::newRow(qPrintable(QStringLiteral("%1, Chinese").arg(QLatin1String(c.row))))
                << c.kind << c.offset << c.word << c.value << 1 << QString::fromUtf8(c.named);
        // As the unit gets it from a damaged file: every byte between the markers 0xFF.
        QTest::newRow("all 0xFF") << FileKind::Single << 1 << false << -1 << 0
                                  << "Direct sound image position holds 255, not 0 to 6.";
    }

    void valueOutOfRange_isRefusedAndNamed()
    {
        QFETCH(FileKind, kind);
        QFETCH(int, offset);
        QFETCH(bool, word);
        QFETCH(int, value);
        QFETCH(int, language);
        QFETCH(QString, named);
        device()->SetLanguage(uchar(language));
        QByteArray file = damaged(kind, Damage::None);
        const int slot = program3At(kind);
        if (value < 0)
            file.replace(slot + 1, kImage - 3, QByteArray(kImage - 3, char(0xFF)));
        else
            file.replace(slot, kImage, withValue(file.mid(slot, kImage), offset, word, value));
        const QString path = inFilePath(kind);
        writeFile(path, file);
        scriptedPrompt().fileName = path;
        ProgressValues progress(*page);

        page->button(kind == FileKind::Unit ? "btn_allopenfile" : "btn_import")->click();

        QCOMPARE(scriptedPrompt().shown.size(), 2);
        QCOMPARE(scriptedPrompt().shown[1].kind, IUserPrompt::Kind::Warning);
        QCOMPARE(lastBox(), language == 0 ? QStringList({"Read File", "file error.\n" + named})
                                          : QStringList({"读文件", "文件错误.\n" + named}));
        QCOMPARE(framesBeforeMarker(peer.processor()), QList<QByteArray>());
        QVERIFY(progress.values.isEmpty());
        QCOMPARE(device()->Get_delaytime(), 0);
    }

    // Values at the ends of their ranges, a bypassed band, bytes no page shows and the slots of
    // erased programs are no reason to refuse a file.
    void valuesThePagesOffer_areTaken_data()
    {
        QTest::addColumn<FileKind>("kind");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("word");
        QTest::addColumn<int>("value");
        QTest::newRow("highest frequency") << FileKind::Single << 0x029 + 3 << true << 395;
        QTest::newRow("highest slope") << FileKind::Single << 0x02E << false << 15;
        QTest::newRow("highest band gain") << FileKind::Five << 0x206 + 2 << true << 360;
        QTest::newRow("highest Q") << FileKind::Five << 0x206 + 4 << false << 39;
        QTest::newRow("bypassed 6 dB high shelf") << FileKind::Unit << 0x206 + 5 << false << 0x14;
        QTest::newRow("dual echo") << FileKind::Single << 0x07C << false << 2;
        QTest::newRow("vocal reverb") << FileKind::Single << 0x09C << false << 6;
        QTest::newRow("highest music key") << FileKind::Single << 0x0B7 << false << 14;
        QTest::newRow("slowest compressor attack") << FileKind::Single << 0x7D5 + 3 << true << 127;
        QTest::newRow("slowest compressor release, last block") << FileKind::Five << 0x7D5 + 9 * 7 + 5 << true << 127;
        QTest::newRow("highest image position") << FileKind::Single << kImagePositionAt << false << 6;
        // The slots after the bands a channel uses: the effect uses 3, each music channel 5.
        QTest::newRow("effect band 4, no channel uses") << FileKind::Single << 0x2F6 + 3 * 6 + 2 << true << 0xFFFF;
        QTest::newRow("music R band 6, no channel uses") << FileKind::Five << 0x3C8 + 5 * 6 << true << 0xFFFF;
        QTest::newRow("effect band 3 at its highest gain") << FileKind::Single << 0x2F6 + 2 * 6 + 2 << true << 360;
        QTest::newRow("band slot no channel uses") << FileKind::Single << 0x206 + 12 * 6 << true << 0xFFFF;
        QTest::newRow("bytes no page shows") << FileKind::Single << 0x0C0 << true << 0xFFFF;
        // The image the editor starts with: zeros, marked stored, with the end marker.
        QTest::newRow("empty image") << FileKind::Single << -1 << false << 0;
        QTest::newRow("erased slot of 0xFF") << FileKind::Five << -1 << false << 0xFF;
    }

    void valuesThePagesOffer_areTaken()
    {
        QFETCH(FileKind, kind);
        QFETCH(int, offset);
        QFETCH(bool, word);
        QFETCH(int, value);
        QByteArray file = damaged(kind, Damage::None);
        const int slot = program3At(kind);
        QByteArray program = file.mid(slot, kImage);
        if (offset >= 0) {
            program = withValue(program, offset, word, value);
        } else {
            program.fill(char(value));
            program[0] = value == 0 ? 0x01 : 0x00; // stored, or an erased slot
            program[kImage - 2] = char(0xA5);
            program[kImage - 1] = char(0x5A);
        }
        file.replace(slot, kImage, program);
        const QString path = inFilePath(kind);
        writeFile(path, file);
        scriptedPrompt().fileName = path;

        page->button(kind == FileKind::Unit ? "btn_allopenfile" : "btn_import")->click();

        if (kind == FileKind::Unit)
            QCOMPARE(scriptedPrompt().shown.size(), 1); // the file dialog; success stays silent
        else
            QCOMPARE(lastBox(), QStringList({"Tips", "Import Success"}));
        if (program.at(0) == 0x01)
            QCOMPARE(peer.processor().programImage(3), program);
        else
            QCOMPARE(peer.processor().payloadsTakenOf(0xF4).count(hex("03")), 1);
    }

    // ---- damaged and foreign files ----------------------------------------------------------

    void damagedFile_isRefusedAndNothingChanges_data()
    {
        QTest::addColumn<FileKind>("kind");
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<bool>("fileError"); // "file error.", else "Cannot read file ...: not a regular file."
        QTest::newRow(".sgd random") << FileKind::Single << Damage::Random << true;
        QTest::newRow(".agd random") << FileKind::Five << Damage::Random << true;
        QTest::newRow(".adf random") << FileKind::Unit << Damage::Random << true;
        QTest::newRow(".sgd erased, with end marker") << FileKind::Single << Damage::ErasedSingle << true;
        QTest::newRow(".sgd unmarked") << FileKind::Single << Damage::Unmarked << true;
        QTest::newRow(".agd slot 3 unmarked") << FileKind::Five << Damage::Unmarked << true;
        QTest::newRow(".adf slot 3 unmarked") << FileKind::Unit << Damage::Unmarked << true;
        QTest::newRow(".agd slot 3 bad end marker") << FileKind::Five << Damage::BadEndMarker << true;
        QTest::newRow(".adf slot 3 bad end marker") << FileKind::Unit << Damage::BadEndMarker << true;
        QTest::newRow(".adf infrared code twice") << FileKind::Unit << Damage::InfraredTwice << true;
        QTest::newRow(".adf RS-232 code twice") << FileKind::Unit << Damage::Rs232Twice << true;
        QTest::newRow(".adf infrared user code and byte 63") << FileKind::Unit << Damage::InfraredTwiceEnds << true;
        QTest::newRow(".adf RS-232 bytes 7 and 63") << FileKind::Unit << Damage::Rs232TwiceEnds << true;
        QTest::newRow(".agd huge") << FileKind::Five << Damage::Huge << true;
        QTest::newRow(".adf huge") << FileKind::Unit << Damage::Huge << true;
        QTest::newRow(".sgd folder") << FileKind::Single << Damage::Folder << false;
        QTest::newRow(".adf folder") << FileKind::Unit << Damage::Folder << false;
        QTest::newRow(".agd FIFO") << FileKind::Five << Damage::Fifo << false;
        QTest::newRow(".adf FIFO") << FileKind::Unit << Damage::Fifo << false;
    }

    void damagedFile_isRefusedAndNothingChanges()
    {
        QFETCH(FileKind, kind);
        QFETCH(Damage, damage);
        QFETCH(bool, fileError);
        const bool unit = kind == FileKind::Unit;
        const QString path = inFilePath(kind);
        std::unique_ptr<NamedPipe> pipe;
        switch (damage) {
        case Damage::Folder:
            QVERIFY(QDir().mkpath(path));
            break;
        case Damage::Fifo:
            pipe = std::make_unique<NamedPipe>(path);
            QVERIFY(pipe->isMade());
            break;
        case Damage::Huge: {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(300LL * 1024 * 1024));
            break;
        }
        default:
            writeFile(path, damaged(kind, damage));
            break;
        }
        scriptedPrompt().fileName = path;
        QList<QByteArray> before;
        for (int prog = 0; prog < FakeProcessor::kPrograms; ++prog)
            before << peer.processor().programImage(prog);
        const _ir_data infrared = device()->Get_ir_data();
        ProgressValues progress(*page);
        PeakMemoryGrowth memory;
        QElapsedTimer clock;
        clock.start();

        page->button(unit ? "btn_allopenfile" : "btn_import")->click();

        // Only a hang fails here: that the huge file is never read shows in the memory it took.
        QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
        if (memory.available())
            QVERIFY2(memory.bytes() < 50 * 1024 * 1024, qPrintable(QString::number(memory.bytes())));
        QCOMPARE(scriptedPrompt().shown.size(), 2);
        QCOMPARE(scriptedPrompt().shown[1].kind, IUserPrompt::Kind::Warning);
        QCOMPARE(lastBox(), fileError ? QStringList({"Read File", "file error."})
                                      : QStringList({"Read File", "Cannot read file " + path + ": not a regular file."}));
        QCOMPARE(framesBeforeMarker(peer.processor()), QList<QByteArray>());
        for (int prog = 0; prog < FakeProcessor::kPrograms; ++prog)
            QCOMPARE(peer.processor().programImage(prog), before[prog]);
        QCOMPARE(peer.processor().controlTable(FakeProcessor::Table::Infrared), tableBytes(3));
        QCOMPARE(peer.processor().controlTable(FakeProcessor::Table::Rs232), tableBytes(4));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(device()->Get_ir_data().irdata), kControlTableSize),
                 QByteArray(reinterpret_cast<const char*>(infrared.irdata), kControlTableSize));
        QCOMPARE(imageBytes(zt_READ_DATA), QByteArray(kImage, 0x5C));
        QCOMPARE(device()->Get_delaytime(), 0);
        QVERIFY(progress.values.isEmpty());
    }

    // A file the system will not open for the transfer: the user reads the system's reason,
    // in the English wording whatever the language, and nothing goes to the processor.
    void fileTheSystemRefuses_isNamedWithItsReasonAndNothingIsSent_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("write");
        QTest::addColumn<int>("language");
        QTest::newRow(".sgd import, missing") << "btn_import" << "missing.sgd" << false << 0;
        QTest::newRow(".agd import, missing, Chinese") << "btn_import" << "missing.agd" << false << 1;
        QTest::newRow(".adf import, missing") << "btn_allopenfile" << "missing.adf" << false << 0;
        QTest::newRow(".sgd export, no such folder") << "btn_export" << "missing/one.sgd" << true << 0;
        QTest::newRow(".sgd export, no such folder, Chinese") << "btn_export" << "missing/one.sgd" << true << 1;
        QTest::newRow(".adf export, no such folder") << "btn_allsavefile" << "missing/unit.adf" << true << 0;
    }

    void fileTheSystemRefuses_isNamedWithItsReasonAndNothingIsSent()
    {
        QFETCH(QString, buttonName);
        QFETCH(QString, fileName);
        QFETCH(bool, write);
        QFETCH(int, language);
        device()->SetLanguage(uchar(language));
        tick();
        const QString path = folder->filePath(fileName);
        scriptedPrompt().fileName = path;
        QString reason;
        if (write) {
            QSaveFile probe(path);
            QVERIFY(!probe.open(QIODevice::WriteOnly));
            reason = probe.errorString();
        } else {
            QFile probe(path);
            QVERIFY(!probe.open(QIODevice::ReadOnly));
            reason = probe.errorString();
        }
        QVERIFY(!reason.isEmpty());

        page->button(buttonName.toLatin1())->click();

        QCOMPARE(scriptedPrompt().shown.size(), 2);
        QCOMPARE(scriptedPrompt().shown.last().kind, IUserPrompt::Kind::Warning);
        QCOMPARE(lastBox(), write ? QStringList({"Write File", "Cannot write file " + path + ": " + reason + "."})
                                  : QStringList({"Read File", "Cannot read file " + path + ": " + reason + "."}));
        QCOMPARE(framesBeforeMarker(peer.processor()), QList<QByteArray>());
        QVERIFY(QDir(folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
        QCOMPARE(device()->Get_delaytime(), 0);
    }

    // ---- failed exports ---------------------------------------------------------------------

    void failedExport_keepsTheExistingFile_data()
    {
        QTest::addColumn<FileKind>("kind");
        QTest::addColumn<int>("framesBeforeSilence");
        QTest::addColumn<QStringList>("box");
        QTest::newRow(".sgd") << FileKind::Single << 10 << QStringList{"Tips", "Export Fail, please retry."};
        QTest::newRow(".agd, program 2") << FileKind::Five << 42 + 10 << QStringList{"Tips", "Export Fail"};
        QTest::newRow(".adf, program 2") << FileKind::Unit << 43 + 1 + 10 << QStringList{"Tips", "Export Fail"};
        // Every block comes back numbered 60: program 1 never completes, no later program is
        // read, and the final check waits out its rounds on program 1.
        QTest::newRow(".agd, blocks misnumbered") << FileKind::Five << -1 << QStringList{"Tips", "Export Fail"};
    }

    void failedExport_keepsTheExistingFile()
    {
        QFETCH(FileKind, kind);
        QFETCH(int, framesBeforeSilence);
        QFETCH(QStringList, box);
        const QString path = folder->filePath(kind == FileKind::Single ? "old.sgd"
                                              : kind == FileKind::Five ? "old.agd"
                                                                       : "old.adf");
        writeFile(path, "old contents");
        scriptedPrompt().fileName = path;
        const bool misnumbered = framesBeforeSilence < 0;
        if (misnumbered) {
            ProgramTransferTiming timing = fastTransfers();
            timing.readPolls = 10; // a read that cannot complete gives up soon
            page->setTransferTiming(timing);
            peer.processor().setReply(0xF1, hex("01 3C") + QByteArray(kBlock, 0x11));
        } else {
            peer.processor().setFaultAfter(framesBeforeSilence, PeerFault::Silent);
        }
        ProgressValues progress(*page);

        page->button(kind == FileKind::Unit ? "btn_allsavefile" : "btn_export")->click();

        QCOMPARE(lastBox(), box);
        QCOMPARE(contentsOf(path), QByteArray("old contents"));
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
        QCOMPARE(device()->Get_delaytime(), 0);
        if (kind == FileKind::Unit)
            QCOMPARE(page->progress.labelText(), QStringLiteral("读取数据出错..."));
        if (misnumbered) {
            for (const QByteArray& payload : peer.processor().payloadsOf(0xF1))
                QCOMPARE(int(payload.at(0)), 1);
            QVERIFY(inOrder(progress.values, {3, 97, 100}));
        }
    }

    // A disk with no room, or less than the file needs, refuses the new file: the one it was
    // to replace stays whole and the user is told why, never "Export Success".
    void exportOnAFullDisk_keepsTheOldFileAndSaysWhy_data()
    {
        QTest::addColumn<FileKind>("kind");
        QTest::addColumn<FullDisk::Kind>("disk");
        QTest::addColumn<qint64>("room");
        const std::pair<const char*, FullDisk::Kind> disks[] = {{"small file system", FullDisk::Kind::SmallFileSystem},
                                                                {"file-size limit", FullDisk::Kind::FileSizeLimit}};
        for (const auto& [name, disk] : disks) {
            QTest::newRow(QByteArray(".sgd, no room, ") + name) << FileKind::Single << disk << qint64(0);
            QTest::newRow(QByteArray(".agd, no room, ") + name) << FileKind::Five << disk << qint64(0);
            QTest::newRow(QByteArray(".agd, 4 KB of room, ") + name) << FileKind::Five << disk << qint64(4096);
            QTest::newRow(QByteArray(".adf, 4 KB of room, ") + name) << FileKind::Unit << disk << qint64(4096);
        }
    }

    void exportOnAFullDisk_keepsTheOldFileAndSaysWhy()
    {
        QFETCH(FileKind, kind);
        QFETCH(FullDisk::Kind, disk);
        QFETCH(qint64, room);
        FullDisk full(disk, room);
        if (!full.unavailable().isEmpty())
            QSKIP(qPrintable(full.unavailable()));
        const QString name = kind == FileKind::Single ? "old.sgd" : kind == FileKind::Five ? "old.agd" : "old.adf";
        const QByteArray old = damaged(kind, Damage::None); // a whole file of the kind
        QVERIFY(full.holdFile(name, old));
        const QString path = full.filePath(name);
        scriptedPrompt().fileName = path;

        full.whileFull([&] { page->button(kind == FileKind::Unit ? "btn_allsavefile" : "btn_export")->click(); });

        QCOMPARE(contentsOf(path), old);
        QCOMPARE(full.files().join(' '), name);
        QCOMPARE(scriptedPrompt().shown.size(), 2); // the file dialog, then the warning alone
        QCOMPARE(scriptedPrompt().shown.last().kind, IUserPrompt::Kind::Warning);
        QCOMPARE(lastBox(), QStringList({"Write File", "Cannot write file " + path + ": " + full.refusal() + "."}));
        QCOMPARE(device()->Get_delaytime(), 0);
        // Every program was read before the file was written.
        QSet<int> read;
        for (const QByteArray& payload : peer.processor().payloadsOf(0xF1))
            read << payload.at(0);
        QCOMPARE(read.size(), kind == FileKind::Single ? 1 : kind == FileKind::Five ? 5 : 15);
    }

    // ---- exports the import would refuse ----------------------------------------------------

    // An export whose file the import would refuse writes nothing: an old file stays as it was,
    // and one box names what stands in the way in the import's words, and what makes a backup
    // that comes back. Program 3 is the selected one.
    void exportTheImportWouldRefuse_writesNothingAndSaysWhy_data()
    {
        QTest::addColumn<FileKind>("kind");
        QTest::addColumn<Unfit>("unfit");
        QTest::addColumn<int>("program"); // the unit's program that holds it
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("oldFile");
        QTest::addColumn<QString>("text");
        const QString setAgain =
            "\nSet this value on its page and export again to make a backup that can be imported.";
        const QString setAgainChinese = "\n请在其页面上重新设置该值后再导出，所得备份才能导入。";
        const QString position148 = "Direct sound image position holds 148, not 0 to 6.";
        const QString position148Chinese = "直达声声像为148, 应为0到6.";
        const QString storeAgain =
            "\nSave this program again in Save Mode and export again to make a backup that can be imported.";
        const QString storeAgainChinese = "\n请用保存模式重新保存该程式后再导出，所得备份才能导入。";
        const QString codesApart = "\nGive these keys codes of their own on the settings page and export again"
                                   " to make a backup that can be imported.";
        const QString codesApartChinese = "\n请在系统设置页面上为这些按键设置不同的代码后再导出，所得备份才能导入。";
        QTest::newRow(".sgd, image position 148")
            << FileKind::Single << Unfit::ImagePosition148 << 3 << 0 << false
            << "Export Fail\nProgram 3: " + position148 + setAgain;
        QTest::newRow(".sgd, image position 148, over an old file, Chinese")
            << FileKind::Single << Unfit::ImagePosition148 << 3 << 1 << true
            << "导出失败\n程式3: " + position148Chinese + setAgainChinese;
        QTest::newRow(".agd, image position 148 in program 1")
            << FileKind::Five << Unfit::ImagePosition148 << 1 << 0 << false
            << "Export Fail\nProgram 1: " + position148 + setAgain;
        QTest::newRow(".agd, image position 148 in program 5, over an old file")
            << FileKind::Five << Unfit::ImagePosition148 << 5 << 0 << true
            << "Export Fail\nProgram 5: " + position148 + setAgain;
        QTest::newRow(".agd, image position 148 in program 1, Chinese")
            << FileKind::Five << Unfit::ImagePosition148 << 1 << 1 << true
            << "导出失败\n程式1: " + position148Chinese + setAgainChinese;
        QTest::newRow(".adf, image position 148 in program 1")
            << FileKind::Unit << Unfit::ImagePosition148 << 1 << 0 << false
            << "Export Fail\nProgram 1: " + position148 + setAgain;
        QTest::newRow(".adf, image position 148 in program 12, over an old file")
            << FileKind::Unit << Unfit::ImagePosition148 << 12 << 0 << true
            << "Export Fail\nProgram 12: " + position148 + setAgain;
        QTest::newRow(".adf, image position 148 in program 1, Chinese")
            << FileKind::Unit << Unfit::ImagePosition148 << 1 << 1 << true
            << "导出失败\n程式1: " + position148Chinese + setAgainChinese;
        QTest::newRow(".sgd, no end marker")
            << FileKind::Single << Unfit::NoEndMarker << 3 << 0 << true
            << "Export Fail\nProgram 3: file error." + storeAgain;
        QTest::newRow(".agd, program 4 without end marker, Chinese")
            << FileKind::Five << Unfit::NoEndMarker << 4 << 1 << false
            << "导出失败\n程式4: 文件错误." + storeAgainChinese;
        QTest::newRow(".adf, program 15 without end marker")
            << FileKind::Unit << Unfit::NoEndMarker << 15 << 0 << true
            << "Export Fail\nProgram 15: file error." + storeAgain;
        // Infrared bytes 3 and 5 both hold 0x3C.
        QTest::newRow(".adf, infrared code twice")
            << FileKind::Unit << Unfit::InfraredTwice << 0 << 0 << true
            << "Export Fail\nData is wrong.\n\r3C: Mic Vol Inc Effect Vol Inc" + codesApart;
        QTest::newRow(".adf, infrared code twice, Chinese")
            << FileKind::Unit << Unfit::InfraredTwice << 0 << 1 << false
            << "导出失败\n数据出错.\n\r3C: 麦克风音量加 效果音量加" + codesApartChinese;
    }

    void exportTheImportWouldRefuse_writesNothingAndSaysWhy()
    {
        QFETCH(FileKind, kind);
        QFETCH(Unfit, unfit);
        QFETCH(int, program);
        QFETCH(int, language);
        QFETCH(bool, oldFile);
        QFETCH(QString, text);
        FakeProcessor& processor = peer.processor();
        switch (unfit) {
        case Unfit::ImagePosition148:
            processor.setProgramImage(program, withValue(processor.programImage(program), kImagePositionAt, false, 148));
            break;
        case Unfit::NoEndMarker:
            processor.setProgramImage(program, withValue(processor.programImage(program), kImage - 1, false, 0x00));
            break;
        case Unfit::InfraredTwice: {
            QByteArray codes = tableBytes(3);
            codes[5] = codes[3]; // effect volume up and microphone volume up
            processor.setControlTable(FakeProcessor::Table::Infrared, codes);
            readTablesIntoTheImage();
            break;
        }
        }
        device()->SetLanguage(uchar(language));
        tick();
        const QString name = kind == FileKind::Single ? "backup.sgd" : kind == FileKind::Five ? "backup.agd" : "backup.adf";
        const QString path = folder->filePath(name);
        if (oldFile)
            writeFile(path, "old contents");
        scriptedPrompt().fileName = path;

        page->button(kind == FileKind::Unit ? "btn_allsavefile" : "btn_export")->click();

        QCOMPARE(scriptedPrompt().shown.size(), 2); // the file dialog, then the refusal alone
        QCOMPARE(scriptedPrompt().shown.last().kind, IUserPrompt::Kind::Warning);
        QCOMPARE(lastBox(), QStringList({language == 0 ? "Tips" : "提示", text}));
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), oldFile ? QStringList{name} : QStringList{});
        if (oldFile)
            QCOMPARE(contentsOf(path), QByteArray("old contents"));
        QCOMPARE(device()->Get_delaytime(), 0);
    }

    // ---- failed imports ---------------------------------------------------------------------

    void failedImport_stopsAtTheProgramThatFailed_data()
    {
        QTest::addColumn<FileKind>("kind");
        QTest::newRow(".agd") << FileKind::Five;
        QTest::newRow(".adf") << FileKind::Unit;
    }

    void failedImport_stopsAtTheProgramThatFailed()
    {
        QFETCH(FileKind, kind);
        const bool unit = kind == FileKind::Unit;
        QByteArray file = unit ? tableBytes(8).left(64) + tableBytes(9).left(64) : QByteArray();
        QList<QPair<int, QByteArray>> written;
        for (int prog = 1; prog <= (unit ? 15 : 5); ++prog) {
            file += storedProgram(prog, 6);
            if (prog < 3)
                written << qMakePair(prog, storedProgram(prog, 6));
        }
        const QString path = folder->filePath(unit ? "unit.adf" : "five.agd");
        writeFile(path, file);
        scriptedPrompt().fileName = path;
        peer.processor().setSilentFor(0xF0, hex("03"));

        page->button(unit ? "btn_allopenfile" : "btn_import")->click();

        QList<QByteArray> expected = importFrames(written, kind);
        // The link reported the block as failed: that try ends there, and the second one too.
        const QByteArray firstBlock = hex("F0 03 00") + storedProgram(3, 6).left(kBlock);
        expected << firstBlock << firstBlock;
        QTRY_COMPARE_WITH_TIMEOUT(sentFrames(peer.processor()), expected, 10000);
        QCOMPARE(lastBox(), QStringList({"Tips", "Import Fail, Please retry."}));
        QVERIFY(log.eventsOf(refresh::CMD_DISP_DATA).isEmpty());
        QCOMPARE(device()->Get_delaytime(), 0);
    }

    // The page's own waits are far longer than the link's: a block write waits a minute for its
    // acknowledgement, a program read a minute for its blocks. A block the link reports as
    // failed ends that try at once, and what is still queued for it never goes out; the
    // program is tried again as often as the transfer tries a program (a write twice, a read
    // five times, six in a whole-unit export), then the transfer ends.
    void linkReportedFailure_endsTheTransferAtOnce_data()
    {
        QTest::addColumn<FileKind>("kind");
        QTest::addColumn<bool>("import");
        QTest::addColumn<QStringList>("box");
        QTest::addColumn<int>("tries"); // of the program that fails
        const QStringList importFail{"Tips", "Import Fail, Please retry."};
        QTest::newRow(".sgd import") << FileKind::Single << true << importFail << 2;
        QTest::newRow(".agd import") << FileKind::Five << true << importFail << 2;
        QTest::newRow(".adf import") << FileKind::Unit << true << importFail << 2;
        QTest::newRow(".sgd export") << FileKind::Single << false << QStringList{"Tips", "Export Fail, please retry."} << 5;
        QTest::newRow(".agd export") << FileKind::Five << false << QStringList{"Tips", "Export Fail"} << 5;
        QTest::newRow(".adf export") << FileKind::Unit << false << QStringList{"Tips", "Export Fail"} << 6;
    }

    void linkReportedFailure_endsTheTransferAtOnce()
    {
        QFETCH(FileKind, kind);
        QFETCH(bool, import);
        QFETCH(QStringList, box);
        QFETCH(int, tries);
        // Each try of the page waits a minute for its block.
        ProgramTransferTiming timing = fastTransfers();
        timing.ackPolls = 3000;
        timing.readPolls = 3000;
        page->setTransferTiming(timing);
        const QString path = folder->filePath(kind == FileKind::Single ? "p.sgd" : kind == FileKind::Five ? "p.agd" : "p.adf");
        if (import) {
            writeFile(path, damaged(kind, Damage::None));
            peer.processor().setSilentFor(0xF0, hex("03"));
        } else {
            peer.processor().setSilentFor(0xF1, hex("03"));
        }
        scriptedPrompt().fileName = path;
        QElapsedTimer clock;
        clock.start();

        const bool unit = kind == FileKind::Unit;
        page->button(import ? (unit ? "btn_allopenfile" : "btn_import") : (unit ? "btn_allsavefile" : "btn_export"))->click();

        // Well below the minute a single try would wait if the failure did not end it.
        QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(lastBox(), box);
        QCOMPARE(device()->Get_delaytime(), 0);
        // The transfer dropped what it still had queued: the block in progress is the last.
        QVERIFY(waitBehindMarker(peer.processor()));
        QSet<int> blocksOfProgram3;
        int firstBlockOfProgram3 = 0;
        for (const QByteArray& payload : peer.processor().payloadsOf(import ? 0xF0 : 0xF1)) {
            if (payload.startsWith(hex("03")))
                blocksOfProgram3 << int(uchar(payload.at(1)));
            firstBlockOfProgram3 += payload.startsWith(hex("03 00")) ? 1 : 0;
        }
        if (import) {
            QCOMPARE(blocksOfProgram3, QSet<int>{0}); // its first block, once per try
            QCOMPARE(firstBlockOfProgram3, tries);
            QVERIFY(peer.processor().payloadsOf(0xF0).last().startsWith(hex("03 00")));
        } else {
            // Not the 42 blocks each try queues.
            QVERIFY2(blocksOfProgram3.size() < 10, qPrintable(QString::number(blocksOfProgram3.size())));
            QCOMPARE(firstBlockOfProgram3, tries);
            // The programs after the failed one are not read.
            QVERIFY(peer.processor().payloadsOf(0xF1).last().startsWith(hex("03")));
        }
    }

    // One reply lost among the hundreds of a transfer costs the program it belongs to one more
    // try, not the transfer.
    void oneLostReply_theProgramIsTriedAgain_data()
    {
        QTest::addColumn<FileKind>("kind");
        QTest::addColumn<bool>("import");
        QTest::addColumn<int>("lostProgram"); // the reply lost is one of this program's...
        QTest::addColumn<int>("lostBlock");   // ...blocks
        QTest::newRow(".sgd export") << FileKind::Single << false << 3 << 20;
        QTest::newRow(".agd export") << FileKind::Five << false << 4 << 7;
        QTest::newRow(".adf export") << FileKind::Unit << false << 11 << 30;
        QTest::newRow(".sgd import") << FileKind::Single << true << 3 << 20;
        QTest::newRow(".agd import") << FileKind::Five << true << 3 << 41;
        QTest::newRow(".adf import") << FileKind::Unit << true << 13 << 5;
    }

    void oneLostReply_theProgramIsTriedAgain()
    {
        QFETCH(FileKind, kind);
        QFETCH(bool, import);
        QFETCH(int, lostProgram);
        QFETCH(int, lostBlock);
        FakeProcessor& processor = peer.processor();
        const bool unit = kind == FileKind::Unit;
        const QString path = folder->filePath(kind == FileKind::Single ? "p.sgd" : kind == FileKind::Five ? "p.agd" : "p.adf");
        scriptedPrompt().fileName = path;
        // Every program before it is transferred whole first (a single program is program 3).
        const int framesBefore = (kind == FileKind::Single ? 0 : lostProgram - 1) * FakeProcessor::kProgramBlocks;
        processor.dropReplyOf(import ? 0xF0 : 0xF1, framesBefore + lostBlock + 1);

        if (import) {
            const QByteArray file = damaged(kind, Damage::None);
            writeFile(path, file);
            page->button(unit ? "btn_allopenfile" : "btn_import")->click();
            const int programs = kind == FileKind::Single ? 1 : kind == FileKind::Five ? 5 : 15;
            const int programsAt = unit ? 128 : 0;
            for (int prog = 1; prog <= programs; ++prog) {
                const int slot = kind == FileKind::Single ? 3 : prog;
                QCOMPARE(processor.programImage(slot), file.mid(programsAt + (prog - 1) * kImage, kImage));
            }
            // The try that lost the acknowledgement ended at that block; the next wrote it all.
            const QList<QByteArray> writes = processor.payloadsTakenOf(0xF0);
            QCOMPARE(writes.size(), programs * FakeProcessor::kProgramBlocks + lostBlock + 1);
        } else {
            page->button(unit ? "btn_allsavefile" : "btn_export")->click();
            QByteArray expected = unit ? tableBytes(3).left(64) + tableBytes(4).left(64) : QByteArray();
            for (int prog : kind == FileKind::Single ? QList<int>{3} : steps(1, unit ? 15 : 5, 1))
                expected += processor.programImage(prog);
            QCOMPARE(contentsOf(path), expected);
            int firstBlockReads = 0;
            for (const QByteArray& payload : processor.payloadsOf(0xF1))
                firstBlockReads += payload == QByteArray(1, char(lostProgram)) + '\0' ? 1 : 0;
            QCOMPARE(firstBlockReads, 2); // read twice: the second try completed it
        }
        if (unit)
            QCOMPARE(scriptedPrompt().shown.size(), 1); // the file dialog; success stays silent
        else
            QCOMPARE(lastBox(), QStringList({"Tips", import ? "Import Success" : "Export Success"}));
        QCOMPARE(device()->Get_delaytime(), 0);
    }

    void unansweredErase_failsTheImport()
    {
        QByteArray file;
        for (int prog = 1; prog <= 5; ++prog)
            file += prog == 2 ? erased(storedProgram(2, 6)) : storedProgram(prog, 6);
        const QString path = folder->filePath(QStringLiteral("five.agd"));
        writeFile(path, file);
        scriptedPrompt().fileName = path;
        peer.processor().setSilentFor(0xF4, hex("02"));

        page->button("btn_import")->click();

        QCOMPARE(lastBox(), QStringList({"Tips", "Import Fail, Please retry."}));
        // Program 1 is written whole. The erase is not waited for: program 3's first block
        // may already be queued behind it, and goes out as the link gives the erase up. No
        // block after it does, and nothing of programs 4 and 5.
        // A block whose answer came late on a loaded machine goes out again: what counts is
        // which blocks went out.
        QVERIFY(waitBehindMarker(peer.processor()));
        QSet<QByteArray> programOneBlocks;
        for (const QByteArray& payload : peer.processor().payloadsOf(0xF0)) {
            if (payload.startsWith(hex("01")))
                programOneBlocks.insert(payload.left(2));
            else
                QCOMPARE(payload, hex("03 00") + storedProgram(3, 6).left(kBlock));
        }
        QCOMPARE(programOneBlocks.size(), FakeProcessor::kProgramBlocks);
    }

    // In a whole-unit file that erases programs 2 to 15, the erase of program 2 goes
    // unanswered: the import ends there, and the erases it had not queued yet never go out.
    void unansweredErase_endsTheWholeUnitImport()
    {
        QByteArray file = tableBytes(8).left(64) + tableBytes(9).left(64) + storedProgram(1, 6);
        for (int prog = 2; prog <= 15; ++prog)
            file += erased(storedProgram(prog, 6));
        const QString path = folder->filePath(QStringLiteral("unit.adf"));
        writeFile(path, file);
        scriptedPrompt().fileName = path;
        peer.processor().setSilentFor(0xF4, hex("02"));

        page->button("btn_allopenfile")->click();

        QCOMPARE(lastBox(), QStringList({"Tips", "Import Fail, Please retry."}));
        QVERIFY(waitBehindMarker(peer.processor()));
        const QList<QByteArray> erases = peer.processor().payloadsOf(0xF4);
        QCOMPARE(erases.first(), hex("02"));
        // Each program takes the page 100 ms; the link gives the erase up long before the last.
        QVERIFY(!erases.contains(hex("0F")));
        QVERIFY(peer.processor().payloadsOf(0xD4).isEmpty());
        QVERIFY(peer.processor().payloadsOf(0xD6).isEmpty());
    }

    // A failed import is over once it told the user: the whole-unit import after it on the
    // same page writes every program and hands the tables on.
    void failedImport_theNextWholeUnitImportStartsAfresh()
    {
        QByteArray five;
        for (int prog = 1; prog <= 5; ++prog)
            five += storedProgram(prog, 6);
        const QString fivePath = folder->filePath(QStringLiteral("five.agd"));
        writeFile(fivePath, five);
        scriptedPrompt().fileName = fivePath;
        peer.processor().setSilentFor(0xF0, hex("03"));
        page->button("btn_import")->click();
        QCOMPARE(lastBox(), QStringList({"Tips", "Import Fail, Please retry."}));
        QVERIFY(waitBehindMarker(peer.processor()));

        peer.processor().clearSilence();
        peer.processor().clearFrames();
        scriptedPrompt().shown.clear();
        const QString unitPath = folder->filePath(QStringLiteral("unit.adf"));
        writeFile(unitPath, damaged(FileKind::Unit, Damage::None));
        scriptedPrompt().fileName = unitPath;

        page->button("btn_allopenfile")->click();

        QCOMPARE(scriptedPrompt().shown.size(), 1); // the file dialog; success stays silent
        // Every block of the 15 programs, two name requests after each program, both tables.
        QVERIFY(waitBehindMarker(peer.processor(), 15 * FakeProcessor::kProgramBlocks + 30 + 2));
        const QList<QByteArray> writes = peer.processor().payloadsTakenOf(0xF0);
        QCOMPARE(writes.size(), 15 * FakeProcessor::kProgramBlocks);
        QVERIFY(writes.last().startsWith(hex("0F 29")));
        QCOMPARE(peer.processor().payloadsTakenOf(0xD4).size(), 1);
        QCOMPARE(peer.processor().payloadsTakenOf(0xD6).size(), 1);
        QCOMPARE(log.eventsOf(refresh::CMD_DISP_DATA), QList<RefreshLog::Event>({{225, 0, 0}}));
    }

    // A whole-unit file holds the first 64 bytes of each control table: the import hands on
    // those and keeps the last 6 of each table it holds, and an export after it writes the
    // same file. The tables are the settings page's where it gives them, else the device's.
    void unitImportThenExport_givesTheFileBackByteForByte_data()
    {
        QTest::addColumn<bool>("settingsPage");
        QTest::newRow("the device's tables") << false;
        QTest::newRow("the settings page's tables") << true;
    }

    void unitImportThenExport_givesTheFileBackByteForByte()
    {
        QFETCH(bool, settingsPage);
        FakeProcessor& processor = peer.processor();
        // The unit holds tables 3 and 4, the settings page tables 1 and 2.
        RecordingTables tables(tableBytes(1), tableBytes(2));
        page->setControlTables(settingsPage ? &tables : nullptr);
        const QByteArray infraredTail = settingsPage ? tableBytes(1).mid(64) : tableBytes(3).mid(64);
        const QByteArray rs232Tail = settingsPage ? tableBytes(2).mid(64) : tableBytes(4).mid(64);
        // Tables 8 and 9 in the file.
        const QByteArray file = damaged(FileKind::Unit, Damage::None);
        const QString path = folder->filePath(QStringLiteral("unit.adf"));
        writeFile(path, file);
        scriptedPrompt().fileName = path;

        page->button("btn_allopenfile")->click();

        const QByteArray infrared = tableBytes(8).left(64) + infraredTail;
        const QByteArray rs232 = tableBytes(9).left(64) + rs232Tail;
        if (settingsPage) {
            // Handed to the settings page, which shows and sends them; the page sends nothing.
            QCOMPARE(tables.handed, QList<QByteArray>({"ir:" + infrared, "rs232:" + rs232}));
            QVERIFY(waitBehindMarker(processor));
            QVERIFY(processor.payloadsOf(0xD4).isEmpty());
            QVERIFY(processor.payloadsOf(0xD6).isEmpty());
        } else {
            QVERIFY(waitBehindMarker(processor, 15 * FakeProcessor::kProgramBlocks + 30 + 2));
            QCOMPARE(processor.payloadsTakenOf(0xD4), QList<QByteArray>{infrared});
            QCOMPARE(processor.payloadsTakenOf(0xD6), QList<QByteArray>{rs232});
        }
        for (int prog = 1; prog <= 15; ++prog)
            QCOMPARE(processor.programImage(prog), file.mid(128 + (prog - 1) * kImage, kImage));

        const QString again = folder->filePath(QStringLiteral("again.adf"));
        scriptedPrompt().fileName = again;
        page->button("btn_allsavefile")->click();

        QCOMPARE(contentsOf(again), file);
        QCOMPARE(device()->Get_delaytime(), 0);
    }

    // The highest program a read asks for as it is: 17 (the unit knows 0 to 15 and leaves
    // the others unanswered).
    void readOfTheHighestProgram_asksForItAsItIs()
    {
        QVERIFY(!page->read_single_program(17));
        QVERIFY(waitBehindMarker(peer.processor()));
        const QList<QByteArray> reads = peer.processor().payloadsOf(0xF1);
        QVERIFY(!reads.isEmpty());
        QCOMPARE(reads.first(), hex("11 00"));
        for (const QByteArray& payload : reads)
            QCOMPARE(int(payload.at(0)), 17);
        QVERIFY(!peer.processor().takeViolations().isEmpty());
        QCOMPARE(device()->Get_delaytime(), 0);
    }

    // ---- offline ----------------------------------------------------------------------------

    void offline_filesOpenNoDialogAndSendNothing()
    {
        disconnectLink();
        peer.processor().clearFrames();
        scriptedPrompt().fileName = folder->filePath(QStringLiteral("any.sgd"));
        for (const char* name : {"btn_export", "btn_savefile", "btn_import", "btn_allopenfile"})
            page->button(name)->click();
        // The link is closed: nothing can be on its way to the processor.
        QVERIFY(scriptedPrompt().shown.isEmpty());
        QCOMPARE(peer.processor().frameCount(), 0);
        tick();
        QVERIFY(!page->button("btn_allsavefile")->isEnabled());
    }

private:
    // Where the program a value test changes starts: program 3, or the only one.
    static int program3At(FileKind kind)
    {
        return (kind == FileKind::Unit ? 128 : 0) + (kind == FileKind::Single ? 0 : 2 * kImage);
    }

    QString inFilePath(FileKind kind) const
    {
        return folder->filePath(kind == FileKind::Single ? "in.sgd" : kind == FileKind::Five ? "in.agd" : "in.adf");
    }

    // A whole file of the kind, then damaged.
    static QByteArray damaged(FileKind kind, Damage damage)
    {
        const int programs = kind == FileKind::Single ? 1 : kind == FileKind::Five ? 5 : 15;
        QByteArray infrared = tableBytes(8);
        QByteArray rs232 = tableBytes(9);
        if (damage == Damage::InfraredTwice)
            infrared[5] = infrared[3]; // effect volume up and microphone volume up
        if (damage == Damage::Rs232Twice)
            rs232[40] = rs232[7]; // user program 3 and music volume up
        // The file holds bytes 0 to 63 of each table: its last byte is checked as its first.
        if (damage == Damage::InfraredTwiceEnds)
            infrared[63] = infrared[0]; // pitch b12 and the user code
        if (damage == Damage::Rs232TwiceEnds)
            rs232[63] = rs232[7]; // pitch b11 and music volume up
        QByteArray file = kind == FileKind::Unit ? infrared.left(64) + rs232.left(64) : QByteArray();
        const int programsAt = file.size();
        for (int prog = 1; prog <= programs; ++prog)
            file += storedProgram(prog, 7);
        const int slot = programsAt + (programs == 1 ? 0 : 2) * kImage; // program 3, or the only one
        switch (damage) {
        case Damage::Random: {
            QRandomGenerator random(36);
            for (char& byte : file)
                byte = char(random.bounded(256));
            break;
        }
        case Damage::Unmarked:
            file[slot] = 0x02;
            break;
        case Damage::ErasedSingle:
            file[slot] = 0x00;
            break;
        case Damage::BadEndMarker:
            file[slot + kImage - 1] = 0x00;
            break;
        default:
            break;
        }
        return file;
    }

    static QByteArray tableBytes(int seed)
    {
        QByteArray table(FakeProcessor::kTableSize, '\0');
        for (int i = 0; i < table.size(); ++i)
            table[i] = char(seed * 17 + i * 3);
        return table;
    }

    static void tick()
    {
        device()->notifyTimeOut();
    }

    // The tables as the connect sequence leaves them in the device.
    void readTablesIntoTheImage()
    {
        log.clear();
        device()->Send_CMD_IRDA_PARA_READ();
        device()->Send_CMD_EXT_COMM_PARA_READ();
        QTRY_VERIFY(!log.eventsOf(refresh::CMD_EXT_COMM_PARA_READ).isEmpty());
    }

    static QStringList lastBox()
    {
        if (scriptedPrompt().shown.isEmpty())
            return {};
        return {scriptedPrompt().shown.last().title, scriptedPrompt().shown.last().text};
    }

    // A test that left the processor silent lets the link work off what it still holds.
    void settleLink()
    {
        peer.processor().setFault(PeerFault::None);
        peer.processor().clearReplies();
        if (device()->getConnected() == 1 && !waitBehindMarker(peer.processor()))
            QTest::qFail("the link did not work off what the test left queued", __FILE__, __LINE__);
    }

    PtyPeer peer;
    RefreshLog log;
    std::unique_ptr<ProgramPage> page;
    std::unique_ptr<QTemporaryDir> folder;
};

int runProgramFilesTests(int argc, char** argv)
{
    ProgramFilesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programfiles.moc"
