#include "ProgramPageKit.h"

#include "FakeProcessor.h"
#include "FullDisk.h"
#include "IDEVICE.h"
#include "LinkTestKit.h"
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

IDEVICE* device()
{
    return topmolt->getDevice();
}

// The record the hand-written golden report describes, as the processor holds it.
QByteArray knownProgram()
{
    QByteArray image(kProgImageSize, '\0');
    auto put = [&image](int offset, int value) { image[offset] = char(value); };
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

QByteArray goldenBytes()
{
    QFile file(QStringLiteral(PROGRAMS_TEST_DATA "/report-dual-echo.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().replace("\n", "\r\n");
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class ReportFileTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        page = std::make_unique<ProgramPage>();
        page->setTransferTiming(fastTransfers());
        testformprogmangent = page.get();
        localeCodec = QTextCodec::codecForLocale();
    }

    void cleanupTestCase()
    {
        disconnectLink();
        testformprogmangent = nullptr;
        page.reset();
    }

    void init()
    {
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
        peer.processor().setFault(PeerFault::None);
        peer.processor().clearReplies();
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

    void cleanup()
    {
        QTextCodec::setCodecForLocale(localeCodec);
        device()->SetLanguage(0);
    }

    void report_ofTheSelectedProgramAsRead_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("filter");
        QTest::newRow("English, .txt") << 0 << "report.txt" << "Effect txt File (*.txt);;Effect Excel File(*.xls)";
        QTest::newRow("Chinese, .xls") << 1 << "report.xls" << "参数文本文件 (*.txt);;参数Excel文件(*.xls)";
    }

    void report_ofTheSelectedProgramAsRead()
    {
        QFETCH(int, language);
        QFETCH(QString, fileName);
        QFETCH(QString, filter);
        device()->SetLanguage(uchar(language));
        const QString path = folder->filePath(fileName);
        scriptedPrompt().fileName = path;

        page->button("btn_outtext")->click();

        QCOMPARE(scriptedPrompt().shown.size(), 1); // the file dialog, nothing else
        const ScriptedPrompt::Shown dialog = scriptedPrompt().shown[0];
        QCOMPARE(dialog.parent, page.get());
        QVERIFY(dialog.title.isEmpty());
        QVERIFY(dialog.folder.isEmpty());
        QCOMPARE(dialog.filter, filter);
        QCOMPARE(contentsOf(path), goldenBytes());
        QCOMPARE(payloadsOf(peer.processor(), 0xF1).size(), kProgBlockCount);
        QCOMPARE(payloadsOf(peer.processor(), 0xF1).first(), hex("03 00"));
        // The live settings stay as they were.
        QCOMPARE(imageBytes(zt_READ_DATA), QByteArray(kProgImageSize, 0x77));
        QVERIFY(log.eventsOf(refresh::CMD_DISP_DATA).isEmpty());
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList{fileName});
    }

    void report_withoutSelection_readsAndTakesOverTheCurrentProgram()
    {
        page->selectRow(-1);
        peer.processor().setProgramImage(0, knownProgram());
        const QString path = folder->filePath(QStringLiteral("current.txt"));
        scriptedPrompt().fileName = path;

        page->button("btn_outtext")->click();

        QCOMPARE(payloadsOf(peer.processor(), 0xF1).first(), hex("00 00"));
        QCOMPARE(log.eventsOf(refresh::CMD_DISP_DATA), QList<RefreshLog::Event>({{225, 0, 0}}));
        QCOMPARE(log.eventsOf(refresh::cmd_disp_cur), QList<RefreshLog::Event>({{236, 0, 0}}));
        QCOMPARE(imageBytes(zt_READ_DATA), knownProgram());
        QCOMPARE(contentsOf(path), goldenBytes());
    }

    void report_isWrittenInTheLocaleCodec()
    {
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("GB18030"));
        const QString path = folder->filePath(QStringLiteral("gb.txt"));
        scriptedPrompt().fileName = path;

        page->button("btn_outtext")->click();

        QCOMPARE(contentsOf(path).left(16), hex("B2 CE CA FD CF EE 09 B2 CE CA FD D6 B5 09 0D 0A"));
    }

    void report_dialogCancelled_doesNothing()
    {
        scriptedPrompt().fileName.clear();
        page->button("btn_outtext")->click();
        QCOMPARE(scriptedPrompt().shown.size(), 1);
        QTest::qWait(100);
        QCOMPARE(peer.processor().frameCount(), 0);
        QVERIFY(QDir(folder->path()).entryList(QDir::Files).isEmpty());
    }

    void report_readFailure_keepsAnExistingFile_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("box");
        QTest::newRow("English") << 0 << QStringList{"Read", "Read error."};
        QTest::newRow("Chinese") << 1 << QStringList{"读参数", "读参数出错"};
    }

    void report_readFailure_keepsAnExistingFile()
    {
        QFETCH(int, language);
        QFETCH(QStringList, box);
        device()->SetLanguage(uchar(language));
        const QString path = folder->filePath(QStringLiteral("old.txt"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old report");
        }
        scriptedPrompt().fileName = path;
        peer.processor().setSilentFor(0xF1, hex("03 00")); // block 0 of program 3 never comes

        page->button("btn_outtext")->click();

        QCOMPARE(scriptedPrompt().shown.size(), 2);
        QCOMPARE(scriptedPrompt().shown[1].kind, IUserPrompt::Kind::Warning);
        QCOMPARE(QStringList({scriptedPrompt().shown[1].title, scriptedPrompt().shown[1].text}), box);
        QCOMPARE(contentsOf(path), QByteArray("old report"));
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.txt"});
    }

    void report_unwritableFolder_saysSoAndReadsNothing()
    {
        const QString path = folder->filePath(QStringLiteral("missing/report.txt"));
        scriptedPrompt().fileName = path;
        QSaveFile probe(path);
        QVERIFY(!probe.open(QIODevice::WriteOnly));

        page->button("btn_outtext")->click();

        QCOMPARE(scriptedPrompt().shown.size(), 2);
        const ScriptedPrompt::Shown shown = scriptedPrompt().shown[1];
        QCOMPARE(shown.kind, IUserPrompt::Kind::Warning);
        QCOMPARE(shown.title, QStringLiteral("Write File"));
        QCOMPARE(shown.text, QStringLiteral("Cannot write file %1: %2.").arg(path, probe.errorString()));
        QVERIFY(!probe.errorString().isEmpty());
        QTest::qWait(100);
        QCOMPARE(peer.processor().frameCount(), 0);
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
        if (!full.unavailable().isEmpty())
            QSKIP(qPrintable(full.unavailable()));
        QVERIFY(full.holdFile(QStringLiteral("old.txt"), "old report"));
        const QString path = full.filePath(QStringLiteral("old.txt"));
        scriptedPrompt().fileName = path;

        full.whileFull([&] { page->button("btn_outtext")->click(); });

        QCOMPARE(contentsOf(path), QByteArray("old report"));
        QCOMPARE(full.files(), QStringList{"old.txt"});
        QCOMPARE(payloadsOf(peer.processor(), 0xF1).size(), kProgBlockCount);
        QCOMPARE(scriptedPrompt().shown.size(), 2);
        const ScriptedPrompt::Shown shown = scriptedPrompt().shown[1];
        QCOMPARE(shown.kind, IUserPrompt::Kind::Warning);
        QCOMPARE(shown.title, QStringLiteral("Write File"));
        QCOMPARE(shown.text, QStringLiteral("Cannot write file %1: %2.").arg(path, full.refusal()));
    }

private:
    PtyPeer peer;
    RefreshLog log;
    std::unique_ptr<ProgramPage> page;
    std::unique_ptr<QTemporaryDir> folder;
    QTextCodec* localeCodec = nullptr;
};

int runReportFileTests(int argc, char** argv)
{
    ReportFileTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_reportfile.moc"
