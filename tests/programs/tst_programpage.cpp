/*
 * Exercises ProgramPage with Qt Test against a FakeProcessor reached through a PtyPeer link,
 * checking the form, the periodic tick, the read-flag and receive buffers, the function-lock
 * overlay, and the Save, Load and Delete flows down to the bytes the processor receives. One page
 * and one FormToolButton are built in initTestCase and shared by every test, so state carries over
 * between tests. For that reason init resets the processor, language, link, frame list, refresh
 * log and scripted prompt before each test, and cleanup zeroes language and delay time after it.
 * Tests that erase programs put the stored mark back through restoreStoredPrograms. The private
 * helpers read captions, row names and the one question asked, and drive a reconnect with chosen
 * lock bytes.
 */
#include "ProgramPageKit.h"

#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "LinkTestKit.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "formtoolbutton.h"
#include "pagepointers.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>

// Registers the dialog action enum with the meta-type system, which QTest::addColumn needs before
// saveMode_reportsWhatTheProcessorDid_data can use it as a data column.
Q_DECLARE_METATYPE(NameDialogAnswer::Action)

namespace {

// Every language, delay-time and connection change the tests make goes through the device held by
// the global topmolt.
IDEVICE* device()
{
    return topmolt->getDevice();
}

// Raises the device's timeout notification, which is what makes the page re-evaluate its buttons,
// captions and fonts; tests call it after changing language, link or flags and before checking the
// effect.
void tick()
{
    device()->notifyTimeOut();
}

// Builds the QString explicitly from UTF-8, so the Chinese literals in the expected values compare
// equal to the texts the page sets.
QString sheet(const char* text)
{
    return QString::fromUtf8(text);
}

// The progress dialog's own 1 s timer, that moves its value on by itself; null when it has none.
QTimer* progressTimerOf(const QProgressDialog& progress)
{
    // Only direct children are searched, so timers belonging to the dialog's inner widgets are
    // skipped; the 1000 ms interval is the only thing that tells this timer apart.
    const QList<QTimer*> timers = progress.findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    const auto found = std::find_if(timers.begin(), timers.end(), [](QTimer* timer) { return timer->interval() == 1000; });
    return found == timers.end() ? nullptr : *found;
}

// Names shown in column 1 of the table, row by row, under language 0; a freshly built page shows
// kChineseNames until a tick applies language 0.
const QStringList kEnglishNames = {"Popular", "Pro", "Rock", "Theater", "Custom"};
const QStringList kChineseNames = {"流行", "唱将", "摇滚", "剧院", "自定义"};

} // namespace

// All slots share one page, so each test either restores what it changes or relies on init and
// cleanup to do so. The data-driven tests take one row of their _data table per run.
class ProgramPageTest : public QObject
{
    Q_OBJECT

private slots:
    // The page is also published through the global testformprogmangent, which cleanupTestCase
    // clears before the page is destroyed.
    void initTestCase()
    {
        page = std::make_unique<ProgramPage>();
        testformprogmangent = page.get();
        toolBar = std::make_unique<FormToolButton>(); // reads program 0 after a recall
    }

    // The link goes down first and the global pointer is nulled before the page is reset, so
    // nothing is left pointing at a destroyed page.
    void cleanupTestCase()
    {
        disconnectLink();
        toolBar.reset();
        testformprogmangent = nullptr;
        page.reset();
    }

    // The defaults are: no fault, no canned replies and all four lock bytes zero, so no lock
    // overlay shows unless a test sets it. Language is 0. The default prompt answer is No, so an
    // unexpected question is declined. Row 0 is selected and followed by a tick, so the buttons
    // match that row.
    void init()
    {
        FakeProcessor& processor = peer.processor();
        processor.setFault(PeerFault::None);
        processor.clearReplies();
        processor.setLockBytes(0, 0, 0, 0);
        device()->SetLanguage(0);
        // A value other than 1 means the link is down, as after
        // tick_enablesWholeUnitButtonsOnlyWhileLinked or the offline tests; the link is only
        // reopened in that case.
        if (device()->getConnected() != 1)
            QVERIFY(connectLinkTo(peer.portName()));
        // Cleared after a possible reconnect, so the connect traffic never counts among a test's
        // frames.
        processor.clearFrames();
        log.clear();
        scriptedPrompt().shown.clear();
        scriptedPrompt().answer = QMessageBox::No;
        page->selectRow(0);
        tick();
    }

    // Several tests set these, for example delay time 7 in Load Mode and 50 in Delete All;
    // resetting them keeps the next test from starting with them.
    void cleanup()
    {
        device()->SetLanguage(0);
        device()->Set_delaytime(0);
    }

    // ---- the form ---------------------------------------------------------------------------

    void form_placesEveryWidget_data()
    {
        // Each row names a widget by object name and gives its exact class, the object name of its
        // parent widget and its geometry relative to that parent.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("parentName");
        QTest::addColumn<QRect>("geometry");
        const struct
        {
            const char* name;
            const char* className;
            const char* parent;
            QRect geometry;
        } widgets[] = {
            {"programwidget", "QWidget", "FormProg", QRect(0, 0, 931, 650)},
            {"tabWidget", "QTabWidget", "programwidget", QRect(256, 88, 221, 201)},
            {"progwidget", "QTableWidget", "tab", QRect(2, 20, 211, 161)},
            {"label", "QLabel", "tab", QRect(70, 0, 71, 20)},
            {"label_3", "QLabel", "tab", QRect(38, 2, 41, 16)},
            {"btnclose", "QPushButton", "programwidget", QRect(858, 10, 27, 29)},
            {"groupBox_prog", "QGroupBox", "programwidget", QRect(520, 139, 121, 125)},
            {"btn_save", "QPushButton", "groupBox_prog", QRect(12, 6, 98, 24)},
            {"btn_loadMode", "QPushButton", "groupBox_prog", QRect(12, 36, 98, 24)},
            {"btn_import", "QPushButton", "groupBox_prog", QRect(12, 66, 98, 24)},
            {"btn_export", "QPushButton", "groupBox_prog", QRect(12, 96, 98, 24)},
            {"btn_allopenfile", "QPushButton", "groupBox_prog", QRect(12, 126, 98, 24)},
            {"btn_outtext", "QPushButton", "groupBox_prog", QRect(12, 164, 98, 24)},
            {"btn_savefile", "QPushButton", "groupBox_prog", QRect(12, 190, 98, 24)},
            {"btn_allsavefile", "QPushButton", "groupBox_prog", QRect(12, 216, 98, 24)},
            {"btn_deleta_a", "QPushButton", "groupBox_prog", QRect(12, 254, 98, 24)},
            {"btn_delete_all", "QPushButton", "groupBox_prog", QRect(12, 280, 98, 24)},
            {"THR_prog", "QWidget", "programwidget", QRect(515, 135, 128, 130)},
        };
        // The object name doubles as the row tag, so a failure names the widget.
        for (const auto& widget : widgets)
            QTest::newRow(widget.name) << widget.name << widget.className << widget.parent << widget.geometry;
    }

    // The class is compared by its exact meta-object name, so a subclass with another name fails.
    // The geometry is in parent coordinates: progwidget, for example, sits at (2, 20) inside the
    // tab page named "tab".
    void form_placesEveryWidget()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, parentName);
        QFETCH(QRect, geometry);
        QWidget* widget = page->findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
        QCOMPARE(widget->parentWidget()->objectName(), parentName);
        QCOMPARE(widget->geometry(), geometry);
    }

    // Rows pair an object with a property and its expected string value; an empty value means the
    // property holds an empty string.
    void form_textsAndSheets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("value");
        const QString white = "background-color: rgb(255, 255, 255);";
        const QString tabSheet = "background-image: url(:none.png);\nbackground-color: rgb(255, 255, 255);\ncolor: rgb(0, 0, 0);";
        const struct
        {
            const char* name;
            const char* property;
            QString value;
        } rows[] = {
            {"FormProg", "windowTitle", "Form"},
            {"FormProg", "styleSheet", ""},
            {"programwidget", "styleSheet", ""},
            {"tabWidget", "styleSheet", "background-image: url(:none.png);\ncolor: rgb(255, 255, 255);"},
            {"tab", "styleSheet", tabSheet},
            {"progwidget", "styleSheet", tabSheet},
            {"label", "styleSheet", "color: rgb(255, 255, 255);\ncolor: rgb(0, 0, 0);"},
            {"label_3", "text", sheet("标志")},
            {"label_3", "styleSheet", "color: rgb(255, 255, 255);"},
            {"btnclose", "text", ""},
            {"btnclose", "styleSheet", "color: rgba(176, 176, 176, 176);"},
            {"groupBox_prog", "title", ""},
            {"groupBox_prog", "styleSheet", "background-image: url(:none.png);\nborder-color: rgb(255, 255, 255);"},
            {"btn_save", "styleSheet", white},
            {"btn_loadMode", "styleSheet", white},
            {"btn_import", "styleSheet", white},
            {"btn_export", "styleSheet", white},
            {"btn_allopenfile", "text", sheet("下载所有程式")},
            {"btn_outtext", "text", sheet("当前参数到文档")},
            {"btn_savefile", "text", sheet("另存为文件")},
            {"btn_allsavefile", "text", sheet("另存所有为文件")},
            {"btn_deleta_a", "text", "Delete single"},
            {"btn_delete_all", "text", sheet("删除所有")},
            {"THR_prog", "styleSheet", "background-image: url(:/ve/VE/tt.png);"},
        };
        // The tag joins name and property with a space, for example "btn_save styleSheet", which
        // keeps tags unique where one object has two rows.
        for (const auto& row : rows)
            QTest::newRow(QByteArray(row.name).append(' ').append(row.property)) << row.name << row.property << row.value;
    }

    void form_textsAndSheets()
    {
        QFETCH(QString, name);
        QFETCH(QString, property);
        QFETCH(QString, value);
        // FormProg is the page's own object name, and findChild does not return the object it is
        // called on, so the page itself stands in for that row.
        QObject* object = name == "FormProg" ? page.get() : page->findChild<QObject*>(name);
        QVERIFY(object);
        // Goes through QObject::property, so the dynamic name works for any of the properties
        // listed, whether text, title, windowTitle or styleSheet.
        QCOMPARE(object->property(property.toLatin1()).toString(), value);
    }

    void form_tableFontsAndStacking()
    {
        auto* table = page->part<QTableWidget>("progwidget");
        // Five program rows, each with a number column and a name column; both headers are hidden
        // even though their items still carry their texts.
        QCOMPARE(table->columnCount(), 2);
        QCOMPARE(table->rowCount(), 5);
        QVERIFY(table->horizontalHeader()->isHidden());
        QVERIFY(table->verticalHeader()->isHidden());
        QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Flag"));
        QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("New Column"));
        for (int row = 0; row < 5; ++row)
            QCOMPARE(table->verticalHeaderItem(row)->text(), QStringLiteral("New Row"));
        // Names cannot be edited in place, and only one whole row can be selected at a time.
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(table->tabKeyNavigation());
        QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);

        auto* tabs = page->part<QTabWidget>("tabWidget");
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->tabPosition(), QTabWidget::North);
        QCOMPARE(tabs->tabShape(), QTabWidget::Triangular);
        QCOMPARE(page->part<QLabel>("label")->alignment(), Qt::AlignCenter);
        QCOMPARE(page->part<QWidget>("programwidget")->font().pointSize(), 10);
        QCOMPARE(page->button("btn_save")->font().pointSize(), 10);
        QCOMPARE(page->button("btnclose")->focusPolicy(), Qt::NoFocus);
        QVERIFY(!page->button("btn_outtext")->isCheckable());

        // Raised in this order, the last on top, as long as no lock shows.
        const QObjectList stack = page->part<QWidget>("programwidget")->children();
        // QWidget::raise moves a widget to the end of its parent's children list, so indices that
        // rise in this order show the widgets were raised in that order.
        QList<int> positions;
        for (const char* name : {"THR_prog", "tabWidget", "btnclose", "groupBox_prog"})
            positions << int(stack.indexOf(page->part<QWidget>(name)));
        // Once the list is sorted, a non-negative first index means all four widgets were found
        // among programwidget's children.
        QVERIFY2(std::is_sorted(positions.begin(), positions.end()) && positions.first() >= 0, "raise order");
    }

    // Uses a page of its own, so the state straight after construction is seen before any init or
    // tick runs on it.
    void construction_preparesTableProgressAndTimer()
    {
        ProgramPage fresh;
        QVERIFY(fresh.isHidden());
        auto* table = fresh.part<QTableWidget>("progwidget");
        // Column 0 is 25 pixels wide and column 1 is 160. Each of the five rows is 30 high and
        // shows its 1-based number and, before any tick, its Chinese name.
        QCOMPARE(table->columnWidth(0), 25);
        QCOMPARE(table->columnWidth(1), 160);
        for (int row = 0; row < 5; ++row) {
            QCOMPARE(table->rowHeight(row), 30);
            QCOMPARE(table->item(row, 0)->text(), QString::number(row + 1));
            QCOMPARE(table->item(row, 1)->text(), kChineseNames[row]);
        }
        QCOMPARE(table->currentRow(), 0);
        QVERIFY(table->selectionModel()->isRowSelected(0, QModelIndex()));
        for (const char* hidden : {"label_3", "btnclose", "THR_prog"})
            QVERIFY2(fresh.part(hidden)->isHidden(), hidden);

        // The progress dialog is a top-level, application-modal window without a cancel button,
        // showing 0 to 100, and it is hidden until used.
        QVERIFY(!fresh.progress.parent());
        QCOMPARE(fresh.progress.minimum(), 0);
        QCOMPARE(fresh.progress.maximum(), 100);
        QVERIFY(!fresh.progress.findChild<QPushButton*>());
        QCOMPARE(fresh.progress.windowModality(), Qt::ApplicationModal);
        QCOMPARE(fresh.progress.windowFlags() & (Qt::CustomizeWindowHint | Qt::WindowTitleHint),
                 Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        QVERIFY(!fresh.progress.isVisible());
        // Compared over program_flag's own length against a 60-byte zero buffer: no program is
        // known to be stored at construction.
        QVERIFY(std::equal(fresh.program_flag.begin(), fresh.program_flag.end(), QByteArray(60, 0).begin()));

        // The progress dialog's 1 s timer rests with the dialog, and runs once a value from 1 to
        // 98 is shown.
        QTimer* progressTimer = progressTimerOf(fresh.progress);
        QVERIFY(progressTimer);
        QVERIFY(!progressTimer->isActive());
        // Showing 50 starts the timer and showing the maximum, 100, stops it, as the comment above
        // describes.
        fresh.progress.setValue(50);
        QVERIFY(progressTimer->isActive());
        fresh.progress.setValue(100);
        QVERIFY(!progressTimer->isActive());
    }

    // Runs on the shared page's dialog; the 30 s timeouts leave room for the 1 s period to come
    // round.
    void progressTimer_stepsTheValueOnlyBetween1And98()
    {
        page->progress.setValue(50);
        // From 50 one period moves the value to 51, and from 98, the top of the range, it moves to
        // 99.
        QTRY_COMPARE_WITH_TIMEOUT(page->progress.value(), 51, 30000);
        page->progress.setValue(98);
        QTRY_COMPARE_WITH_TIMEOUT(page->progress.value(), 99, 30000);
        // At 99 the period coming round moves nothing, and no timer is left to bring it.
        QTimer* timer = progressTimerOf(page->progress);
        QVERIFY(timer);
        // Emitting timeout directly stands in for the period coming round. The value stays at 99,
        // and the timer is no longer running to move it later.
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        QCOMPARE(page->progress.value(), 99);
        QVERIFY(!timer->isActive());
        // Reaching the maximum hides the dialog, which leaves it ready for the later tests.
        page->progress.setValue(100);
        QVERIFY(!page->progress.isVisible());
    }

    void closeButton_hidesThePage()
    {
        // The page is shown first, so the check proves the button hid it rather than it never
        // having been shown.
        page->show();
        page->button("btnclose")->click();
        QVERIFY(page->isHidden());
    }

    // ---- the tick ---------------------------------------------------------------------------

    void tick_enablesWholeUnitButtonsOnlyWhileLinked()
    {
        // init has connected the link, so both whole-unit buttons start enabled; after
        // disconnecting, one tick is enough to disable both. The next init reconnects.
        QVERIFY(page->button("btn_allsavefile")->isEnabled());
        QVERIFY(page->button("btn_allopenfile")->isEnabled());
        disconnectLink();
        tick();
        QVERIFY(!page->button("btn_allsavefile")->isEnabled());
        QVERIFY(!page->button("btn_allopenfile")->isEnabled());
    }

    void tick_showsProgramButtonsOnceTheProgramIsKnownStored()
    {
        // With no program known stored and row 2 (program 3) selected, the program-specific
        // buttons hide while Delete All stays visible.
        page->program_flag.fill(0);
        page->selectRow(2);
        tick();
        for (const char* hidden : {"btn_outtext", "btn_savefile", "btn_deleta_a"})
            QVERIFY2(page->button(hidden)->isHidden(), hidden);
        QVERIFY(!page->button("btn_delete_all")->isHidden());

        // Reading program 3 from the processor sets its flag to 1, and the next tick shows the
        // program buttons along with Export.
        QVERIFY(page->read_single_program(3)); // the processor holds program 3
        QCOMPARE(int(page->program_flag[3]), 1);
        tick();
        for (const char* shown : {"btn_outtext", "btn_savefile", "btn_deleta_a", "btn_export", "btn_delete_all"})
            QVERIFY2(!page->button(shown)->isHidden(), shown);

        // Byte 0 of a program image is the stored mark; clearing it and reading again sets the
        // flag back to 0, which hides btn_outtext while Export stays visible.
        QByteArray erased = peer.processor().programImage(3);
        erased[0] = 0;
        peer.processor().setProgramImage(3, erased);
        QVERIFY(page->read_single_program(3));
        QCOMPARE(int(page->program_flag[3]), 0);
        tick();
        QVERIFY(page->button("btn_outtext")->isHidden());
        QVERIFY(!page->button("btn_export")->isHidden());
        // Restores the mark so later tests find program 3 stored again.
        peer.processor().setProgramImage(3, erased.replace(0, 1, "\x01"));
    }

    void tick_noSelectionLooksAtTheCurrentProgram()
    {
        // Only program 0's flag is set; with no row selected the tick falls back to it and shows
        // btn_outtext. The flag is cleared afterwards.
        page->program_flag.fill(0);
        page->program_flag[0] = 1;
        page->selectRow(-1);
        tick();
        QVERIFY(!page->button("btn_outtext")->isHidden());
        page->program_flag[0] = 0;
    }

    // The block flags keep a row for every program a read asks for, up to the highest one (17),
    // and rows up to the 50th; a row past them is refused and touches nothing.
    void readFlags_keptUpToTheLastRow_data()
    {
        QTest::addColumn<int>("prog");
        QTest::addColumn<bool>("kept");
        QTest::newRow("current program") << 0 << true;
        QTest::newRow("last whole-unit program") << 15 << true;
        QTest::newRow("highest readable program") << 17 << true;
        QTest::newRow("last row") << 49 << true;
        QTest::newRow("one past the last row") << 50 << false;
        QTest::newRow("program 255") << 255 << false;
    }

    // The test first resets every row 0 to 49 with set_read_flag, so test_read_flag reads false
    // everywhere. It then calls set_read_flag1 on prog. For example, prog 17 reads true and every
    // other row false. prog 50 reads false, and all of rows 0 to 49 stay false too.
    void readFlags_keptUpToTheLastRow()
    {
        QFETCH(int, prog);
        QFETCH(bool, kept);
        page->program_flag.fill(0);
        page->isLoadProg = false;
        for (int row = 0; row < 50; ++row)
            page->set_read_flag(uchar(row));

        page->set_read_flag1(uchar(prog));

        QCOMPARE(page->test_read_flag(uchar(prog)), kept);
        for (int row = 0; row < 50; ++row) {
            if (row != prog)
                QVERIFY2(!page->test_read_flag(uchar(row)), qPrintable(QString::number(row)));
        }
        // The out-of-range write must not reach program_flag or isLoadProg either.
        QVERIFY(std::all_of(page->program_flag.begin(), page->program_flag.end(), [](uchar flag) { return flag == 0; }));
        QVERIFY(!page->isLoadProg);
        // set_read_flag on the same row returns it to false, which leaves the rows clear for the
        // next run.
        page->set_read_flag(uchar(prog));
        QVERIFY(!page->test_read_flag(uchar(prog)));
    }

    // A block reply is filed at its program and block inside the receive buffer: the last
    // block of the last whole-unit program is, a block or program outside it is not.
    void blockReply_filedOnlyInsideTheBuffer_data()
    {
        QTest::addColumn<int>("prog");
        QTest::addColumn<int>("block");
        QTest::addColumn<bool>("filed");
        QTest::newRow("program 15, block 41") << 15 << 41 << true;
        QTest::newRow("program 1, block 0") << 1 << 0 << true;
        QTest::newRow("program 15, block 42") << 15 << 42 << false;
        QTest::newRow("program 15, block -1") << 15 << -1 << false;
        QTest::newRow("program 16, block 0") << 16 << 0 << false;
    }

    // Every row is reset first, so any flag found set afterwards comes from this one refresh.
    void blockReply_filedOnlyInsideTheBuffer()
    {
        QFETCH(int, prog);
        QFETCH(int, block);
        QFETCH(bool, filed);
        for (int row = 0; row < 50; ++row)
            page->set_read_flag(uchar(row));

        page->onRefresh(refresh::CMD_PROG_READ, prog, block);

        const uchar* flags = &page->read_flag[0][0];
        // Counts the bytes equal to 1 across the whole 50-by-50 table. A filed reply sets exactly
        // one flag, at [prog][block], and a refused one sets none. For example, program 15, block
        // 42 leaves the count at 0.
        QCOMPARE(int(std::count(flags, flags + 50 * 50, 1)), filed ? 1 : 0);
        if (filed)
            QCOMPARE(int(page->read_flag[prog][block]), 1);
    }

    // The recall-data refresh takes program 0 of the receive buffer as the image: one that
    // ends in the end marker is announced with 225 alone, one that does not with 227 and its
    // two check bytes; the recall mark stays as it was.
    void recallData_takesTheBufferedProgramOver_data()
    {
        QTest::addColumn<int>("check1");
        QTest::addColumn<int>("check2");
        QTest::newRow("end marker") << 0xA5 << 0x5A;
        QTest::newRow("second check byte wrong") << 0xA5 << 0x00;
        QTest::newRow("first check byte wrong") << 0x00 << 0x5A;
    }

    // Each byte gets i*11 % 253 before the last two are replaced by the check bytes, so a shifted
    // or skipped byte would not match.
    void recallData_takesTheBufferedProgramOver()
    {
        QFETCH(int, check1);
        QFETCH(int, check2);
        QByteArray program(kProgImageSize, '\0');
        for (int i = 0; i < program.size(); ++i)
            program[i] = char(i * 11 % 253);
        program[kProgImageSize - 2] = char(check1);
        program[kProgImageSize - 1] = char(check2);
        std::copy(program.cbegin(), program.cend(), page->read_prog.begin());
        // zt_READ_DATA is filled with 0x44 first, so the comparison proves every byte, check bytes
        // included, was overwritten whether or not they are valid.
        std::fill(std::begin(zt_READ_DATA.data), std::end(zt_READ_DATA.data), uchar(0x44));
        page->isLoadProg = true;

        page->onRefresh(refresh::CMD_DISP_RECALL_DATA, 0, 0);

        QCOMPARE(imageBytes(zt_READ_DATA), program);
        QList<RefreshLog::Event> announced;
        // Keeps only the three announcement commands, so other refresh traffic from the same call
        // does not disturb the comparison.
        for (const RefreshLog::Event& event : log.events()) {
            const int cmd = std::get<0>(event);
            if (cmd == refresh::CMD_DISP_DATA || cmd == refresh::CMD_ERROR_VALUE || cmd == refresh::cmd_disp_cur)
                announced << event;
        }
        const bool valid = check1 == 0xA5 && check2 == 0x5A;
        // A worked case: second check byte wrong gives the single event {227, 0xA5, 0x00}, while
        // the valid pair gives {225, 0, 0} alone.
        QCOMPARE(announced, valid ? QList<RefreshLog::Event>({{225, 0, 0}}) : QList<RefreshLog::Event>({{227, check1, check2}}));
        QVERIFY(page->isLoadProg);
        // isLoadProg is left true by the refresh, so it is cleared here for the tests that follow.
        page->isLoadProg = false;
    }

    void tick_relabelsOnALanguageChange()
    {
        // The captions are listed in the order captions() reads them: four buttons, then the
        // label, then the first tab's text.
        const QStringList englishTexts = {"Export Mode", "Load Mode", "Save Mode", "Import Mode", "Mode", "Mode"};
        const QStringList chineseTexts = {"导出模式", "调取模式", "保存模式", "导入模式", "模式", "模式"};
        QCOMPARE(captions(), englishTexts);
        QCOMPARE(rowNames(), kEnglishNames);

        // After language 1 and a tick, the texts and row names switch, and the named widgets take
        // the device's Chinese font family. The tab widget is set at 8 points and the table at 9.
        device()->SetLanguage(1);
        tick();
        QCOMPARE(captions(), chineseTexts);
        QCOMPARE(rowNames(), kChineseNames);
        const QString chineseFamily = device()->getFontCn().family();
        for (const char* name : {"btn_export", "btn_loadMode", "btn_save", "btn_import", "label"})
            QCOMPARE(page->part(name)->font().family(), chineseFamily);
        QCOMPARE(page->part("tabWidget")->font().family(), chineseFamily);
        QCOMPARE(page->part("tabWidget")->font().pointSize(), 8);
        QCOMPARE(page->part("progwidget")->font().family(), chineseFamily);
        QCOMPARE(page->part("progwidget")->font().pointSize(), 9);

        // Switching back also restores the English font family on the page itself.
        device()->SetLanguage(0);
        tick();
        QCOMPARE(captions(), englishTexts);
        QCOMPARE(rowNames(), kEnglishNames);
        QCOMPARE(page->font().family(), device()->getFontEn().family());
    }

    // ---- the function lock ------------------------------------------------------------------

    void lock_coversTheButtonsWhileGroupABit4IsLocked()
    {
        QWidget* overlay = page->part("THR_prog");
        // Front byte 1 turns the function lock on, and 0x10 sets group A bit 4. QTRY waits because
        // the overlay only changes once the connect reply has been handled.
        reconnectWithLock(0x01, 0x10);
        QTRY_VERIFY(!overlay->isHidden());
        const QObjectList stack = page->part("programwidget")->children();
        // Being last among programwidget's children means the overlay was raised over everything
        // else, including the group box.
        QCOMPARE(stack.last(), overlay); // raised over the group box it covers
        for (const char* name : {"btn_save", "btn_loadMode", "btn_import", "btn_export"})
            QVERIFY2(!page->button(name)->isEnabled(), name);

        // Clicks on covered, disabled buttons must neither open the name dialog nor send a frame;
        // the frame count is only read once waitBehindMarker has succeeded.
        peer.processor().clearFrames();
        NameDialogAnswer answer(NameDialogAnswer::Action::Confirm);
        page->button("btn_save")->click();
        page->button("btn_loadMode")->click();
        QVERIFY(waitBehindMarker(peer.processor()));
        QCOMPARE(peer.processor().frameCount(), 0);
        QVERIFY(!answer.answered);

        // 0x0F keeps bits 0 to 3 and clears only bit 4, which is enough to hide the overlay and
        // re-enable the buttons.
        reconnectWithLock(0x01, 0x0F);
        QTRY_VERIFY(overlay->isHidden());
        for (const char* name : {"btn_save", "btn_loadMode", "btn_import", "btn_export"})
            QVERIFY2(page->button(name)->isEnabled(), name);
    }

    void lock_needsTheFunctionLockOn()
    {
        QWidget* overlay = page->part("THR_prog");
        // First the overlay is shown with both conditions met, so the later hide is shown to come
        // from the function lock alone.
        reconnectWithLock(0x01, 0x10);
        QTRY_VERIFY(!overlay->isHidden());
        // Group A bit 4 still set, the function lock off: the buttons are free again.
        reconnectWithLock(0x00, 0x10);
        QTRY_VERIFY(overlay->isHidden());
        for (const char* name : {"btn_save", "btn_loadMode", "btn_import", "btn_export"})
            QVERIFY2(page->button(name)->isEnabled(), name);
    }

    // ---- Save Mode --------------------------------------------------------------------------

    void saveMode_reportsWhatTheProcessorDid_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<NameDialogAnswer::Action>("action");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QStringList>("box"); // title and text, empty for none
        QTest::addColumn<int>("row");         // -1: none selected

        using A = NameDialogAnswer::Action;
        const QStringList stored{"Tips", "Save Success"};
        // Row 2 is program 3, whose name in English is Rock. Under a Silent fault the processor
        // does not answer, and the box reports failure instead of success. Cancel and close send
        // nothing and show no box.
        QTest::newRow("English, stored") << 0 << false << A::Confirm << "Rock" << stored << 2;
        QTest::newRow("Chinese, stored") << 1 << false << A::Confirm << "摇滚" << QStringList{"提示", "保存成功"} << 2;
        QTest::newRow("English, silent processor")
            << 0 << true << A::Confirm << "Rock" << QStringList{"Tips", "Save Fail, please retry."} << 2;
        QTest::newRow("Chinese, silent processor")
            << 1 << true << A::Confirm << "摇滚" << QStringList{"提示", "保存失败，请重试"} << 2;
        QTest::newRow("cancelled") << 0 << false << A::Cancel << "Rock" << QStringList{} << 2;
        QTest::newRow("closed") << 0 << false << A::CloseWindow << "Rock" << QStringList{} << 2;
        // The first and the last row: programs 1 and 5, each shown by its own name.
        QTest::newRow("first row, English") << 0 << false << A::Confirm << "Popular" << stored << 0;
        QTest::newRow("first row, Chinese") << 1 << false << A::Cancel << "流行" << QStringList{} << 0;
        QTest::newRow("second row") << 0 << false << A::Cancel << "Pro" << QStringList{} << 1;
        QTest::newRow("fourth row, Chinese") << 1 << false << A::Cancel << "剧院" << QStringList{} << 3;
        QTest::newRow("last row, English") << 0 << false << A::Confirm << "Custom" << stored << 4;
        QTest::newRow("last row, Chinese") << 1 << false << A::Confirm << "自定义" << QStringList{"提示", "保存成功"} << 4;
        // No row stands for no user program: the field stays empty.
        QTest::newRow("no row selected") << 0 << false << A::Cancel << "" << QStringList{} << -1;
    }

    // prog is the 1-based program of the row; for "no row selected", row -1 gives 0, but that case
    // cancels, so no frame is compared.
    void saveMode_reportsWhatTheProcessorDid()
    {
        QFETCH(int, language);
        QFETCH(bool, silent);
        QFETCH(NameDialogAnswer::Action, action);
        QFETCH(QString, preset);
        QFETCH(QStringList, box);
        QFETCH(int, row);
        const int prog = row + 1;
        // The tick applies the language before the dialog opens, so the preset name comes from the
        // table in that language.
        device()->SetLanguage(uchar(language));
        tick();
        page->selectRow(row);
        if (silent)
            peer.processor().setFault(PeerFault::Silent);
        // The unit's current settings, which a store keeps as the chosen program.
        QByteArray current(FakeProcessor::kImageSize, '\0');
        for (int i = 0; i < current.size(); ++i)
            current[i] = char(i * 7 % 251);
        current[FakeProcessor::kImageSize - 2] = char(0xA5); // a program the pages can load
        current[FakeProcessor::kImageSize - 1] = char(0x5A);
        peer.processor().setProgramImage(0, current);

        NameDialogAnswer answer(action);
        // Records the highest delay time seen while the click runs, so the blocked-input period
        // can be checked after it returns.
        DelaySampler sampler;
        page->button("btn_save")->click();

        // The name dialog always opens, even with no row selected, and is preset with the row's
        // name.
        QVERIFY(answer.answered);
        QCOMPARE(answer.shownName, preset);
        // Whatever the outcome, the delay time is back at 0 once the click returns.
        QCOMPARE(device()->Get_delaytime(), 0);
        if (box.isEmpty()) {
            // A cancelled or closed dialog sends nothing to the processor and shows no box.
            QCOMPARE(receivedBeforeMarker(peer.processor()).size(), 0);
            QVERIFY(scriptedPrompt().shown.isEmpty());
            return;
        }
        const QList<ReceivedFrame> frames = peer.processor().receivedFrames();
        QCOMPARE(frames.size(), 1);
        // Program number, then 15 zero name bytes; the checksum is (1 + F2 + 10 + prog) & 7F.
        QCOMPARE(frames[0].bytes, hex("11 22 33 A3 01 F2 10") + char(prog) + QByteArray(15, '\0')
                                      + char((0x103 + prog) & 0x7F) + hex("44 55 66"));
        QCOMPARE(scriptedPrompt().shown.size(), 1);
        const ScriptedPrompt::Shown shown = scriptedPrompt().shown[0];
        QCOMPARE(shown.kind, IUserPrompt::Kind::Information);
        QVERIFY(!shown.parent);
        QCOMPARE(QStringList({shown.title, shown.text}), box);
        QCOMPARE(shown.delaytime, 0); // the box takes the mouse
        if (silent) {
            QCOMPARE(sampler.highest, 100); // input stayed blocked while waiting for the processor
            // The store event's second field is 0 when the processor stayed silent and 1 when it
            // answered.
            QCOMPARE(log.eventsOf(refresh::CMD_PROG_STORE), QList<RefreshLog::Event>({{242, 0, 0}}));
        } else {
            QCOMPARE(log.eventsOf(refresh::CMD_PROG_STORE), QList<RefreshLog::Event>({{242, 1, 0}}));
            // The slot now holds the current settings as a stored program: byte 0 is 0x01, the
            // mark a stored program carries, and every other byte is the current one.
            QCOMPARE(peer.processor().programImage(prog), QByteArray(current).replace(0, 1, "\x01"));
        }
    }

    // ---- Load Mode --------------------------------------------------------------------------

    void loadMode_recallsAndReloadsTheProgram_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("row");
        // Row 3 is program 4; the first and last rows check programs 1 and 5.
        QTest::newRow("English") << 0 << "Recall" << "Recall Program..." << 3;
        QTest::newRow("Chinese") << 1 << "调取" << "调取模式..." << 3;
        QTest::newRow("first row") << 0 << "Recall" << "Recall Program..." << 0;
        QTest::newRow("last row") << 0 << "Recall" << "Recall Program..." << 4;
    }

    // zt_READ_DATA is filled with 0x33 and the delay time set to 7 beforehand. That way the later
    // checks prove the image was replaced and the delay was reset by the load.
    void loadMode_recallsAndReloadsTheProgram()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, label);
        QFETCH(int, row);
        const int prog = row + 1;
        device()->SetLanguage(uchar(language));
        page->selectRow(row);
        std::fill(std::begin(zt_READ_DATA.data), std::end(zt_READ_DATA.data), uchar(0x33));
        ProgressValues progress(*page);
        device()->Set_delaytime(7);

        page->button("btn_loadMode")->click();

        const QList<ReceivedFrame> frames = peer.processor().framesTaken();
        // One recall frame, then one 0xF1 read per block; each read carries program 0 and the
        // block number.
        QCOMPARE(frames.size(), 1 + kProgBlockCount);
        // The checksum is (1 + F3 + 01 + prog) & 7F.
        QCOMPARE(frames[0].bytes, hex("11 22 33 A3 01 F3 01") + char(prog) + char((0xF5 + prog) & 0x7F) + hex("44 55 66"));
        for (int block = 0; block < kProgBlockCount; ++block) {
            QCOMPARE(frames[1 + block].cmd, uint8_t(0xF1));
            QCOMPARE(frames[1 + block].payload, QByteArray().append(char(0)).append(char(block)));
        }
        QList<RefreshLog::Event> reloads;
        for (const RefreshLog::Event& event : log.events()) {
            if (std::get<0>(event) == refresh::CMD_DISP_DATA || std::get<0>(event) == refresh::cmd_disp_cur)
                reloads << event;
        }
        // After the blocks arrive, the page reloads with a 225 event carrying 100 and then a 236
        // event.
        QCOMPARE(reloads, QList<RefreshLog::Event>({{225, 0, 100}, {236, 0, 0}}));
        QCOMPARE(imageBytes(zt_READ_DATA), peer.processor().programImage(prog));
        // Progress runs 5, 10 and 40, then climbs by 3 from 53 to 95 before ending at 100.
        QVERIFY(inOrder(progress.values, {5, 10, 40, 53, 56, 59, 62, 65, 68, 71, 74, 77, 80, 83, 86, 89, 92, 95, 100}));
        QCOMPARE(progress.values.last(), 100);
        QCOMPARE(page->progress.windowTitle(), title);
        QCOMPARE(page->progress.labelText(), label);
        // After the load, no override cursor remains, the delay time is 0 and isLoadProg is
        // cleared.
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(device()->Get_delaytime(), 0);
        QVERIFY(!page->isLoadProg);
    }

    // ---- Delete -----------------------------------------------------------------------------

    void deleteOne_asksThenErasesAndRereadsTheName_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("box"); // title, text, accept caption, reject caption
        const QStringList english = {"Delete", "Do you Delete this program?", "Yes", "No"};
        const QStringList chinese = {"删除", "你想删除程式?", "是", "否"};
        QTest::addColumn<int>("row");
        QTest::newRow("English, Yes") << 0 << true << english << 1;
        QTest::newRow("English, No") << 0 << false << english << 1;
        QTest::newRow("Chinese, Yes") << 1 << true << chinese << 1;
        QTest::newRow("Chinese, No") << 1 << false << chinese << 1;
        QTest::newRow("first row, Yes") << 0 << true << english << 0;
        QTest::newRow("last row, Yes") << 0 << true << english << 4;
    }

    // A warning over the page asks first, with Yes and No captions in the chosen language; No
    // sends nothing.
    void deleteOne_asksThenErasesAndRereadsTheName()
    {
        QFETCH(int, language);
        QFETCH(bool, yes);
        QFETCH(QStringList, box);
        QFETCH(int, row);
        const int prog = row + 1;
        device()->SetLanguage(uchar(language));
        page->selectRow(row);
        scriptedPrompt().answer = yes ? QMessageBox::Yes : QMessageBox::No;

        page->button("btn_deleta_a")->click();

        QCOMPARE(onlyQuestion(), box);
        if (!yes) {
            QVERIFY(waitBehindMarker(peer.processor()));
            QCOMPARE(peer.processor().frameCount(), 0);
            return;
        }
        // Yes sends an erase of the program followed by an 0xF6 frame carrying its number.
        QVERIFY(waitBehindMarker(peer.processor(), 2));
        const QList<ReceivedFrame> frames = peer.processor().framesTaken();
        QCOMPARE(frames.size(), 2);
        // The checksum is (1 + F4 + 01 + prog) & 7F.
        QCOMPARE(frames[0].bytes, hex("11 22 33 A3 01 F4 01") + char(prog) + char((0xF6 + prog) & 0x7F) + hex("44 55 66"));
        QCOMPARE(frames[1].cmd, uint8_t(0xF6));
        QCOMPARE(frames[1].payload, QByteArray(1, char(prog)));
        // QTRY, because the processor applies the erase asynchronously; afterwards the stored mark
        // is put back for later tests.
        QTRY_COMPARE(int(uchar(peer.processor().programImage(prog).at(0))), 0);
        restoreStoredPrograms();
    }

    void deleteAll_asksThenErasesEveryProgram_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("box");
        QTest::newRow("English, Yes") << 0 << true << QStringList{"Delete", "Delete All program?", "Yes", "No"};
        QTest::newRow("English, No") << 0 << false << QStringList{"Delete", "Delete All program?", "Yes", "No"};
        QTest::newRow("Chinese, No") << 1 << false << QStringList{"删除", "删除全部程式?", "是", "否"};
    }

    // Row 3 and delay time 50 are set first. Declining leaves the row selected and sends nothing,
    // and the delay time is reset either way.
    void deleteAll_asksThenErasesEveryProgram()
    {
        QFETCH(int, language);
        QFETCH(bool, yes);
        QFETCH(QStringList, box);
        device()->SetLanguage(uchar(language));
        page->selectRow(3);
        scriptedPrompt().answer = yes ? QMessageBox::Yes : QMessageBox::No;
        device()->Set_delaytime(50);
        ProgressValues progress(*page);
        DelaySampler sampler;

        page->button("btn_delete_all")->click();

        QCOMPARE(device()->Get_delaytime(), 0);
        QCOMPARE(onlyQuestion(), box);
        if (!yes) {
            QVERIFY(waitBehindMarker(peer.processor()));
            QCOMPARE(peer.processor().frameCount(), 0);
            QCOMPARE(page->part<QTableWidget>("progwidget")->currentRow(), 3);
            return;
        }
        // Accepting sends 30 frames: an F4 and an F6 pair for each of programs 1 to 15, in program
        // order.
        QVERIFY(peer.processor().waitForFrames(30, 3000));
        QList<QByteArray> expected;
        for (int prog = 1; prog <= 15; ++prog)
            expected << hex("F4") + char(prog) << hex("F6") + char(prog);
        QList<QByteArray> sent;
        for (const ReceivedFrame& frame : peer.processor().receivedFrames())
            sent << QByteArray(1, char(frame.cmd)) + frame.payload;
        QCOMPARE(sent, expected);
        // After erasing, selection returns to row 0. Input stays blocked at delay 100 during the
        // run, and progress steps by 3 from 0 to 45 before 100.
        QCOMPARE(page->part<QTableWidget>("progwidget")->currentRow(), 0);
        QCOMPARE(sampler.highest, 100);
        QVERIFY(inOrder(progress.values, {0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 100}));
        QCOMPARE(page->progress.windowTitle(), QStringLiteral("Delete"));
        QCOMPARE(page->progress.labelText(), QStringLiteral("Delete All program."));
        // Each of the 15 programs loses its stored mark; restoreStoredPrograms sets it again for
        // the tests that follow.
        for (int prog = 1; prog <= 15; ++prog)
            QCOMPARE(int(uchar(peer.processor().programImage(prog).at(0))), 0);
        restoreStoredPrograms();
    }

    // ---- offline ----------------------------------------------------------------------------

    void offline_operationsSendAndOpenNothing_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("reportBox");
        QTest::newRow("English") << 0 << QStringList{"Save", "Please use this function in online mode."};
        QTest::newRow("Chinese") << 1 << QStringList{"保存", "在连机状态下，才能使用此功能."};
    }

    void offline_operationsSendAndOpenNothing()
    {
        QFETCH(int, language);
        QFETCH(QStringList, reportBox);
        // With the link down, the dialog is set to confirm and the prompt to Yes, so any dialog or
        // question that did open would go ahead; their absence therefore comes from the offline
        // check.
        disconnectLink();
        peer.processor().clearFrames();
        device()->SetLanguage(uchar(language));
        scriptedPrompt().answer = QMessageBox::Yes;
        NameDialogAnswer answer(NameDialogAnswer::Action::Confirm);
        ProgressValues progress(*page);

        for (const char* name : {"btn_save", "btn_loadMode", "btn_deleta_a", "btn_delete_all"})
            page->button(name)->click();
        // Anything the clicks posted to the event loop runs before the checks.
        QCoreApplication::processEvents(); // whatever the clicks posted has run
        QVERIFY(!answer.answered);
        QVERIFY(scriptedPrompt().shown.isEmpty());
        QVERIFY(progress.values.isEmpty());

        // btn_outtext is the one button that reports, with a warning titled Save telling the user
        // to go online; it still sends no frame.
        page->button("btn_outtext")->click();
        QCOMPARE(scriptedPrompt().shown.size(), 1);
        QCOMPARE(scriptedPrompt().shown[0].kind, IUserPrompt::Kind::Warning);
        QCOMPARE(QStringList({scriptedPrompt().shown[0].title, scriptedPrompt().shown[0].text}), reportBox);
        QCOMPARE(peer.processor().frameCount(), 0);
    }

private:
    // Texts of the four mode buttons, the label and the first tab, in the order the relabel test
    // lists them.
    QStringList captions() const
    {
        QStringList texts;
        for (const char* name : {"btn_export", "btn_loadMode", "btn_save", "btn_import"})
            texts << page->button(name)->text();
        texts << page->part<QLabel>("label")->text() << page->part<QTabWidget>("tabWidget")->tabText(0);
        return texts;
    }

    // Reads column 1 of every table row, which holds the program names.
    QStringList rowNames() const
    {
        QStringList names;
        auto* table = page->part<QTableWidget>("progwidget");
        for (int row = 0; row < table->rowCount(); ++row)
            names << table->item(row, 1)->text();
        return names;
    }

    // The one question asked, as title, text and button captions; it must be a warning over
    // the page.
    QStringList onlyQuestion() const
    {
        const QList<ScriptedPrompt::Shown>& shown = scriptedPrompt().shown;
        // On any mismatch it returns a sentinel line, so QCOMPARE prints a readable difference
        // instead of failing on indexing.
        if (shown.size() != 1 || shown[0].kind != IUserPrompt::Kind::Warning || shown[0].parent != page.get())
            return {QStringLiteral("not one warning over the page")};
        return QStringList{shown[0].title, shown[0].text} + shown[0].captions;
    }

    // The lock bytes are set on the processor before the connect, because the page only reacts to
    // them after the connect reply. The log is cleared first, so the wait sees only this connect's
    // event.
    void reconnectWithLock(uchar front, uchar groupA)
    {
        peer.processor().setLockBytes(front, groupA, 0, 0);
        log.clear();
        device()->Send_CMD_CONNECT();
        QTRY_VERIFY(!log.eventsOf(refresh::CMD_CONNECT).isEmpty());
    }

    // Sets byte 0, the stored mark, back to 0x01 for every program from 1 upward; program 0, the
    // current settings, is left as it is.
    void restoreStoredPrograms()
    {
        for (int prog = 1; prog < FakeProcessor::kPrograms; ++prog) {
            QByteArray image = peer.processor().programImage(prog);
            image[0] = 0x01;
            peer.processor().setProgramImage(prog, image);
        }
    }

    // The fake processor at the other end of the link; its frames, images, lock bytes and faults
    // are what the tests set and inspect.
    PtyPeer peer;
    // Records the refresh events the page emits, which the tests filter by command.
    RefreshLog log;
    std::unique_ptr<ProgramPage> page;
    std::unique_ptr<FormToolButton> toolBar;
};

// Returns QTest::qExec's result for the test object, which is zero when every test passed.
int runProgramPageTests(int argc, char** argv)
{
    ProgramPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programpage.moc"
