/*
 * Tests a form's layout, its close button and the file its first button writes. Every case runs in
 * its own emptied working folder, so the relative test file path lands inside a temporary
 * directory. The writing case checks the file's size, a few byte ranges and a SHA-256 digest after
 * two presses in a row. The failure cases check that exactly one warning box, carrying the
 * system's reason, is shown. They also check that nothing is left half written.
 */
#include "FullDisk.h"
#include "ShellTestKit.h"
#include "formmike.h"
#include "rotaryslider.h"

#include <QCryptographicHash>
#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

// The test form: its knobs and table, its close button and the test file it writes.
class TestTestForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void form_holdsKnobsTableAndButtons();
    void closeButton_hidesTheForm();
    void firstButton_writesTheTestPatternAgainAndAgain();
    void missingFolder_warnsAndWritesNothing();
    void fullDisk_keepsTheOldFileAndSaysWhy_data();
    void fullDisk_keepsTheOldFileAndSaysWhy();

private:
    QTemporaryDir folder;
    QString previousFolder;
};

namespace {
// Resolved against the working folder that init sets; the writing case creates a folder named c:
// there first, the missing-folder case does not.
const QString kTestFile = QStringLiteral("c:/aaff.txt");
}

// The file name is relative to the working folder on this system; each case works in a folder
// of its own.
void TestTestForm::init()
{
    // The prompt record is shared by all cases, so clearing it lets each case count only the boxes
    // it caused.
    scriptedPrompt().shown.clear();
    previousFolder = QDir::currentPath();
    QVERIFY(folder.isValid());
    // The one temporary folder serves every case, so it is removed and made again to start each
    // case empty, which the missing-folder case relies on.
    QDir(folder.path()).removeRecursively();
    QVERIFY(QDir().mkpath(folder.path()));
    QVERIFY(QDir::setCurrent(folder.path()));
}

void TestTestForm::cleanup()
{
    // The working folder is process-wide; without restoring it, later code in the process would
    // resolve relative paths inside this folder.
    QDir::setCurrent(previousFolder);
}

void TestTestForm::form_holdsKnobsTableAndButtons()
{
    FormMike form;
    QCOMPARE(form.size(), QSize(496, 350));
    const std::tuple<const char*, QRect, Qt::Orientation> knobs[] = {
        {"verticalSlider", QRect(10, 20, 96, 96), Qt::Vertical},
        {"horizontalSlider", QRect(160, 10, 50, 50), Qt::Horizontal},
        {"verticalSlider_2", QRect(230, 30, 50, 50), Qt::Vertical}};
    for (const auto& [name, geometry, orientation] : knobs) {
        const QRotarySlider* knob = form.findChild<QRotarySlider*>(QLatin1String(name));
        QVERIFY2(knob, name);
        QCOMPARE(knob->geometry(), geometry);
        QCOMPARE(knob->focusPolicy(), Qt::WheelFocus);
        QCOMPARE(knob->orientation(), orientation);
    }
    const std::pair<const char*, const char*> buttons[] = {
        {"pushButton", "音量"}, {"pushButton_2", "增益"}, {"btnclose", "关闭"}};
    for (const auto& [name, caption] : buttons)
        QCOMPARE(form.findChild<QPushButton*>(QLatin1String(name))->text(), QString::fromUtf8(caption));

    const QTableWidget* table = form.findChild<QTableWidget*>(QStringLiteral("EQTable"));
    QCOMPARE(table->rowCount(), 5);
    QCOMPARE(table->columnCount(), 5);
    QCOMPARE(table->horizontalHeaderItem(4)->text(), QStringLiteral("新建列"));
    QCOMPARE(table->verticalHeaderItem(4)->text(), QStringLiteral("新建行"));
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
}

void TestTestForm::closeButton_hidesTheForm()
{
    FormMike form;
    form.show();
    form.findChild<QPushButton*>(QStringLiteral("btnclose"))->click();
    QVERIFY(form.isHidden());
}

void TestTestForm::firstButton_writesTheTestPatternAgainAndAgain()
{
    QVERIFY(QDir().mkdir(QStringLiteral("c:")));
    FormMike form;
    // Two presses: a second write of the same 100 bytes must leave 100, so the file is replaced
    // each time, not appended to.
    for (int press = 1; press <= 2; ++press) {
        form.findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
        QFile file(kTestFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(bytes.size(), 100);
        QCOMPARE(bytes.mid(0, 4), QByteArray::fromHex("00000001"));
        QCOMPARE(bytes.mid(36, 2), QByteArray::fromHex("0108"));
        QCOMPARE(bytes.mid(98, 2), QByteArray::fromHex("0409"));
        // The digest pins every byte, beyond the sampled ranges.
        QCOMPARE(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(),
                 QByteArray("ca5db4112cd8188a1cb03dbc0f1c68a8ff0c65e7523e8e65a80012e1bda9e538"));
    }
    QVERIFY(scriptedPrompt().shown.isEmpty());
}

void TestTestForm::missingFolder_warnsAndWritesNothing()
{
    FormMike form;
    // No folder c: exists in the fresh folder, so opening fails and writeFile returns false after
    // showing its warning.
    QVERIFY(!form.writeFile(kTestFile));
    QCOMPARE(scriptedPrompt().shown.size(), 1);
    QCOMPARE(scriptedPrompt().shown[0].kind, IUserPrompt::Kind::Warning);
    QCOMPARE(scriptedPrompt().shown[0].title, QStringLiteral("Write File"));
    QCOMPARE(scriptedPrompt().shown[0].text, QStringLiteral("Cannot write file c:/aaff.txt: No such file or directory."));
    // Not even an empty file may remain after the failed open.
    QVERIFY(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

void TestTestForm::fullDisk_keepsTheOldFileAndSaysWhy_data()
{
    QTest::addColumn<FullDisk::Kind>("disk");
    QTest::newRow("small file system") << FullDisk::Kind::SmallFileSystem;
    QTest::newRow("file-size limit") << FullDisk::Kind::FileSizeLimit;
}

void TestTestForm::fullDisk_keepsTheOldFileAndSaysWhy()
{
    QFETCH(FullDisk::Kind, disk);
    FullDisk full(disk, 0);
    // FullDisk reports why it cannot build this kind of disk here, and that reason becomes the
    // skip message.
    if (!full.unavailable().isEmpty())
        QSKIP(qPrintable(full.unavailable()));
    QVERIFY(QDir().mkpath(full.filePath(QStringLiteral("c:"))));
    QVERIFY(full.holdFile(kTestFile, "old test file"));
    // The form writes relative to the working folder, so moving it onto the full disk makes the
    // press write there.
    QVERIFY(QDir::setCurrent(full.filePath(QStringLiteral("."))));
    FormMike form;

    full.whileFull([&] { form.findChild<QPushButton*>(QStringLiteral("pushButton"))->click(); });

    QVERIFY(QDir::setCurrent(folder.path())); // before the disk goes
    QFile file(full.filePath(kTestFile));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old test file"));
    // Hidden is included so that a leftover temporary or partial file beside the old one would
    // also fail the comparison.
    QCOMPARE(QDir(full.filePath(QStringLiteral("c:"))).entryList(QDir::Files | QDir::Hidden), QStringList{"aaff.txt"});
    QCOMPARE(scriptedPrompt().shown.size(), 1);
    QCOMPARE(scriptedPrompt().shown[0].kind, IUserPrompt::Kind::Warning);
    QCOMPARE(scriptedPrompt().shown[0].title, QStringLiteral("Write File"));
    // The reason differs per row and comes from FullDisk, matching what the system reports when
    // the write is refused.
    QCOMPARE(scriptedPrompt().shown[0].text,
             QStringLiteral("Cannot write file c:/aaff.txt: %1.").arg(full.refusal()));
}

int runTestFormTests(int argc, char** argv)
{
    TestTestForm test;
    // qExec runs init before and cleanup after each case, and each data row once.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_testform.moc"
