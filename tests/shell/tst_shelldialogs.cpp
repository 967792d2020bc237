/*
 * Drives the shell's dialogs through Qt Test. The form checks load each .ui resource with
 * QUiLoader and compare its size and each listed widget's class, caption, tool tip and checked
 * state against a data row. The dialog checks build the real dialog classes, click their buttons
 * and read the result back from the device, the prompts in scriptedPrompt() or the dialog's own
 * widgets. init points device at a fresh offline image before every test and cleanup drops it, so
 * a test that needs the linked processor sets device to null and calls linkProcessor. Tests that
 * write program five on the application's device hold the guard from
 * keepProgramFiveOfTheApplication so those blocks come back when the test returns.
 */
#include "IDEVICE.h"
#include "PageTestKit.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "dialogchcopy.h"
#include "dialoginput.h"
#include "dialoglock.h"
#include "dialogmessage.h"
#include "dialogprog.h"
#include "topmolt.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QUiLoader>
#include <QtTest>

#include <algorithm>
#include <memory>

// The dialogs whose forms are loaded at run time: their forms, the access lock, the program
// manager, the channel copy, the message box and the name input. What they keep in the image is
// tested on an offline image; what they may send, on a processor at the end of the application's
// link.
class TestShellDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after every test slot, so each test starts on its own
    // offline image and never sees another test's lock or program blocks.
    void init() { device = &view.standOffline(); }
    void cleanup();

    // Each slot ending in _data fills the rows for the slot of the same name without the suffix;
    // Qt Test runs that slot once per row and QFETCH reads the row's columns.
    void runtimeForm_holdsItsWidgets_data();
    void runtimeForm_holdsItsWidgets();
    void runtimeForm_lineEditsLimitAndMask_data();
    void runtimeForm_lineEditsLimitAndMask();

    void lock_noLockSet_okLocksWithMatchingEntries_data();
    void lock_noLockSet_okLocksWithMatchingEntries();
    void lock_locked_opensOnlyWithItsPassword();

    void prog_fresh_selectsProgramOneWithButtonsOff();
    void prog_validProgram_showsFlagAndNameAfterRefresh();
    void prog_saveAndRename_storePrintableNames();
    void prog_preset_enablesItsGroups_data();
    void prog_preset_enablesItsGroups();
    void prog_fileButtons_askAndSendNothing_data();
    void prog_fileButtons_askAndSendNothing();

    void prog_refreshAndLoad_sendNothingAndKeepTheList_data();
    void prog_refreshAndLoad_sendNothingAndKeepTheList();
    void chCopy_choiceHidesTheSameOutputOpposite();
    void chCopy_okNeedsSourceAndTargetAndSendsNothing();
    void chCopy_everyOutputHidesOnlyItsOwnOppositeButton_data();
    void chCopy_everyOutputHidesOnlyItsOwnOppositeButton();

    void message_showsOnlyCloseWhichRejects();
    void message_paintsTheIconOfItsType();
    void input_keepsSixteenCharacters();

private:
    // Finds the program table by its object name, so the lookup still works on the loaded form and
    // needs no member of CDialogProg.
    QTableWidget* progTable(const CDialogProg& dialog) const;
    // Finds a push button of the dialog by object name; a wrong name gives null, and the next
    // click on it fails the test run.
    QPushButton* button(const QWidget& dialog, const char* name) const;
    // Writes program five straight into the application's device, so a dialog opened afterwards,
    // or refreshed, sees it as a stored program with this name.
    void makeProgramFiveValid(const QByteArray& name);
    // Selects program five with a real mouse click, so the dialog reacts as it would to the user
    // and not to a selection set from code.
    void chooseProgramFive(CDialogProg& dialog);

    // Supplies the offline image through standOffline, the linked processor through linkProcessor
    // and processor, and is released after every test.
    ViewDevice view;
    OfflineImage* device = nullptr; // while the dialogs work offline
};

namespace {

// One expected widget of a form row: it is found by object name and then must match on exact class
// name, caption and tool tip, where an empty string must match an empty value.
struct FormWidget
{
    QString name;
    QString className;
    QString caption; // text, title, tab texts or column headers, '|' between parts
    QString toolTip;
};
using FormWidgets = QList<FormWidget>;

// Reads the visible text that a row compares: QAbstractButton covers push, radio and check buttons
// alike, tab widgets and tables join their parts with '|', and any other widget, a line edit for
// one, gives an empty string so its row lists "".
QString captionOf(const QObject* widget)
{
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* tabs = qobject_cast<const QTabWidget*>(widget)) {
        QStringList texts;
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
        return texts.join('|');
    }
    if (auto* table = qobject_cast<const QTableWidget*>(widget)) {
        QStringList texts;
        for (int i = 0; i < table->columnCount(); ++i)
            texts << table->horizontalHeaderItem(i)->text();
        return texts.join('|');
    }
    return QString();
}

// Loads a form on its own, outside its dialog class, so the test sees the .ui file as stored and
// not as the dialog's code later changes it.
std::unique_ptr<QWidget> loadForm(const QString& path)
{
    QFile file(path);
    // A missing resource returns an empty pointer here, and QUiLoader::load returns null on a form
    // it can't build, so QVERIFY(form) catches both cases.
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    QUiLoader loader;
    // The loaded top-level widget has no parent; the unique_ptr owns it and deletes its children
    // along with it when the test returns.
    return std::unique_ptr<QWidget>(loader.load(&file));
}

// Lists the object names of every checked button anywhere under the form, in findChildren order,
// which is what the rows' "checked" lists are compared against.
QStringList checkedButtons(const QWidget& form)
{
    QStringList names;
    for (const QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        if (button->isChecked())
            names << button->objectName();
    }
    return names;
}

// Builds the six radio button rows for one side of the channel copy form: with prefix "rBtnSrcOut"
// the names run rBtnSrcOut1 to rBtnSrcOut6 and the captions "Output 1" to "Output 6".
FormWidgets outputButtons(const QString& prefix)
{
    FormWidgets buttons;
    for (int n = 1; n <= 6; ++n)
        buttons.append({prefix + QString::number(n), "QRadioButton", QStringLiteral("Output %1").arg(n), ""});
    return buttons;
}

// Sixteen spaces, the text every name cell of a fresh program table shows.
const QByteArray kBlankName(16, ' ');

// The application's device keeps what a test stores there: program five's name and marker
// blocks go back as they were when the guard goes.
auto keepProgramFiveOfTheApplication()
{
    // Works on the application's device and not on the offline image, since these tests link the
    // processor and set device to null.
    IDEVICE* image = topmolt->getDevice();
    ProgBlock name;
    ProgBlock marker;
    image->getProgBlock(5, 24, name);
    image->getProgBlock(5, 25, marker);
    // The lambda captures both blocks by value, so the saved copies live in the guard; the caller
    // must keep the guard in a named variable, as a discarded temporary would restore at once.
    return qScopeGuard([=] {
        image->setProgBlock(5, 24, name);
        image->setProgBlock(5, 25, marker);
    });
}

} // namespace

// Registers FormWidgets with the meta-type system so addColumn and QFETCH can carry it through a
// QVariant.
Q_DECLARE_METATYPE(FormWidgets)

void TestShellDialogs::cleanup()
{
    // Cleared before the view is released so no test code is left holding a pointer to an image
    // the view no longer keeps.
    device = nullptr;
    view.release();
}

QTableWidget* TestShellDialogs::progTable(const CDialogProg& dialog) const
{
    return dialog.findChild<QTableWidget*>(QStringLiteral("progTable"));
}

QPushButton* TestShellDialogs::button(const QWidget& dialog, const char* name) const
{
    return dialog.findChild<QPushButton*>(QLatin1String(name));
}

// ---- forms ------------------------------------------------------------------------------------

void TestShellDialogs::runtimeForm_holdsItsWidgets_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<FormWidgets>("widgets");
    QTest::addColumn<QStringList>("checked");

    // Each row gives the resource path, the form's designed size, the widgets that must be present
    // and the names of the buttons that start out checked.
    QTest::newRow("lock") << ":/forms/DialogLock.ui" << QSize(400, 300)
                          << FormWidgets{{"gbxLockType", "QGroupBox", "Lock Type", ""},
                                         {"rBtnChangesOnly", "QRadioButton", "Changes Only", ""},
                                         {"rBtnChangesAndView", "QRadioButton", "Changes And View", ""},
                                         {"rBtnChangesAndMutes", "QRadioButton", "Changes And Mutes", ""},
                                         {"rBtnEverthing", "QRadioButton", "Everthing", ""},
                                         {"lblPasswd1", "QLabel", "Enter Password:", ""},
                                         {"edtPasswd1", "QLineEdit", "", ""},
                                         {"lblPasswd2", "QLabel", "Enter Again:", ""},
                                         {"edtPasswd2", "QLineEdit", "", ""},
                                         {"btnOk", "QPushButton", "Ok", ""},
                                         {"btnCancel", "QPushButton", "Cancel", ""}}
                          << QStringList{"rBtnChangesOnly"};

    // The program form starts with rBtnPreset1 and rBtnSourceB checked, which
    // prog_preset_enablesItsGroups relies on when it picks which button to click first.
    QTest::newRow("program") << ":/forms/DialogProg.ui" << QSize(400, 320)
                             << FormWidgets{
                                    {"tabProg", "QTabWidget", "User Program|Preset", ""},
                                    {"progTable", "QTableWidget", "ID|FLAG|PROG NAME", ""},
                                    {"btnRefresh", "QPushButton", "Refresh", "Refresh Program List"},
                                    {"btnSave", "QPushButton", "SaveProg", "Command Device Store Program"},
                                    {"btnLoad", "QPushButton", "LoadProg", "Command Device Recall Program"},
                                    {"btnDelete", "QPushButton", "DelProg", "Command Device Delete Program"},
                                    {"btnRename", "QPushButton", "RenameProg", "change program name"},
                                    {"btnWrite", "QPushButton", "WriteProg", "Write device program to file"},
                                    {"btnRead", "QPushButton", "ReadProg", "read program from file"},
                                    {"btnWriteAll", "QPushButton", "WriteAllProgs", "write all program to file"},
                                    {"btnReadAll", "QPushButton", "ReadAllProgs", "read all program from file"},
                                    {"btnRecallPreset", "QPushButton", "Recall", ""},
                                    {"groupBox", "QGroupBox", "Preset", ""},
                                    {"rBtnPreset1", "QRadioButton", "2*2 way crossover plus", ""},
                                    {"rBtnPreset2", "QRadioButton", "2*3 way crossover", ""},
                                    {"rBtnPreset3", "QRadioButton", "4 way crossover plus2", ""},
                                    {"rBtnPreset4", "QRadioButton", "5 way crossover plus1", ""},
                                    {"rBtnPreset5", "QRadioButton", "6 way crossover", ""},
                                    {"gbxOutSource", "QGroupBox", "OutPut 5&&6", ""},
                                    {"rBtnSourceB", "QRadioButton", "Input B", ""},
                                    {"rBtnSourceAB", "QRadioButton", "Mono sum", ""},
                                    {"ckLink", "QCheckBox", "Stereo Links", ""},
                                    {"btnClose", "QPushButton", "Close", ""}}
                             << QStringList{"rBtnPreset1", "rBtnSourceB"};

    // The channel copy form lists the source group, its six outputs, the target group, its six
    // outputs and the two buttons; its empty checked list means no output starts chosen.
    FormWidgets channelCopy{{"gbxSourceChannel", "QGroupBox", "Source Channel", ""}};
    channelCopy << outputButtons("rBtnSrcOut") << FormWidget{"gbxTargetChannel", "QGroupBox", "Target Channel", ""}
                << outputButtons("rBtnTagOut") << FormWidget{"btnOk", "QPushButton", "Ok", ""}
                << FormWidget{"btnCancel", "QPushButton", "Cancel", ""};
    QTest::newRow("channel copy") << ":/forms/DialogChCopy.ui" << QSize(400, 300) << channelCopy << QStringList();

    QTest::newRow("message") << ":/forms/DialogMessage.ui" << QSize(400, 200)
                             << FormWidgets{{"lblText", "QLabel", "", ""},
                                            {"btnOk", "QPushButton", "OK", ""},
                                            {"btnClose", "QPushButton", "Close", ""}}
                             << QStringList();

    QTest::newRow("name input") << ":/forms/DialogInput.ui" << QSize(236, 99)
                                << FormWidgets{{"label", "QLabel", "Program name", ""},
                                               {"edtProgName", "QLineEdit", "", ""},
                                               {"btnOk", "QPushButton", "OK", ""},
                                               {"btnCancel", "QPushButton", "Cancel", ""}}
                                << QStringList();
}

void TestShellDialogs::runtimeForm_holdsItsWidgets()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(FormWidgets, widgets);
    QFETCH(QStringList, checked);

    // Each row loads its own form, so a widget changed by one row can't affect the next.
    const std::unique_ptr<QWidget> form = loadForm(path);
    QVERIFY(form);
    QCOMPARE(form->size(), size);
    for (const FormWidget& expected : widgets) {
        const QWidget* widget = form->findChild<QWidget*>(expected.name);
        QVERIFY2(widget, qPrintable(expected.name));
        // Compares the exact class name from the meta-object, so a subclass or a widget of a
        // related class fails even where a qobject_cast would pass.
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), expected.className);
        QCOMPARE(captionOf(widget), expected.caption);
        QCOMPARE(widget->toolTip(), expected.toolTip);
    }
    // Order matters here: the checked names must come out in the same order as the row lists them.
    QCOMPARE(checkedButtons(*form), checked);
}

void TestShellDialogs::runtimeForm_lineEditsLimitAndMask_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<int>("echoMode");
    // Both lock entries take at most four characters and mask their input, while the program name
    // takes sixteen and shows them.
    QTest::newRow("first password") << ":/forms/DialogLock.ui" << "edtPasswd1" << 4 << int(QLineEdit::Password);
    QTest::newRow("second password") << ":/forms/DialogLock.ui" << "edtPasswd2" << 4 << int(QLineEdit::Password);
    QTest::newRow("program name") << ":/forms/DialogInput.ui" << "edtProgName" << 16 << int(QLineEdit::Normal);
}

void TestShellDialogs::runtimeForm_lineEditsLimitAndMask()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(int, maxLength);
    QFETCH(int, echoMode);
    const std::unique_ptr<QWidget> form = loadForm(path);
    QVERIFY(form);
    const QLineEdit* edit = form->findChild<QLineEdit*>(name);
    QVERIFY(edit);
    QCOMPARE(edit->maxLength(), maxLength);
    QCOMPARE(int(edit->echoMode()), echoMode);
}

// ---- access lock ------------------------------------------------------------------------------

void TestShellDialogs::lock_noLockSet_okLocksWithMatchingEntries_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // With an empty choice no radio button is clicked, so the form's own checked button,
    // rBtnChangesOnly, is used, which gives lock type 1.
    QTest::addColumn<QString>("choice"); // empty: the form's own choice
    QTest::addColumn<int>("lockType");
    // Rows where the entries differ give lock type 0 and an empty password, because the test
    // returns before using it.
    QTest::addColumn<QByteArray>("password"); // the four bytes that open the lock again

    // The expected bytes show how the dialog pads short entries and how it stores letters outside
    // plain ASCII, as the Latin-1 and beyond-Latin-1 rows check.
    QTest::newRow("two letters") << "ab" << "ab" << "" << 1 << QByteArray::fromHex("61622020");
    QTest::newRow("entries differ") << "ab" << "ac" << "" << 0 << QByteArray();
    QTest::newRow("Latin-1 letter") << "é9" << "é9" << "" << 1 << QByteArray::fromHex("20392020");
    QTest::newRow("beyond Latin-1") << "中1" << "中1" << "" << 1 << QByteArray::fromHex("20312020");
    QTest::newRow("changes and mutes") << "1234" << "1234" << "rBtnChangesAndMutes" << 3
                                       << QByteArray::fromHex("31323334");
    QTest::newRow("everything") << "1234" << "1234" << "rBtnEverthing" << 4 << QByteArray::fromHex("31323334");
}

void TestShellDialogs::lock_noLockSet_okLocksWithMatchingEntries()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, choice);
    QFETCH(int, lockType);
    QFETCH(QByteArray, password);

    CDialogLock dialog;
    dialog.show();
    // Clicking rather than setting the checked state lets the dialog see the choice through its
    // own button signals.
    if (!choice.isEmpty())
        dialog.findChild<QRadioButton*>(choice)->click();
    dialog.findChild<QLineEdit*>(QStringLiteral("edtPasswd1"))->setText(first);
    dialog.findChild<QLineEdit*>(QStringLiteral("edtPasswd2"))->setText(second);
    button(dialog, "btnOk")->click();

    QCOMPARE(int(device->getLockType()), lockType);
    // Only a mismatch (lock type 0) keeps the dialog open; a successful lock closes it.
    QCOMPARE(dialog.isVisible(), lockType == 0);
    // Neither a mismatch nor a lock shows a prompt; the wrong-password warning belongs to the
    // unlock path only.
    QVERIFY(scriptedPrompt().shown.isEmpty());
    if (lockType == 0)
        return;
    // Flips the low bit of the fourth byte, giving a password one bit away from the stored one,
    // which must leave the lock as it was.
    QByteArray almost = password;
    almost[3] = char(almost[3] ^ 0x01);
    device->setLockType(0, almost);
    QCOMPARE(int(device->getLockType()), lockType);
    // The exact stored bytes must unlock, which proves the dialog stored these four bytes and not
    // the typed text.
    device->setLockType(0, password);
    QCOMPARE(int(device->getLockType()), 0);
}

void TestShellDialogs::lock_locked_opensOnlyWithItsPassword()
{
    // Locks the image before the dialog is built, so the dialog opens in unlock mode showing lock
    // type 3.
    device->setLockType(3, "1234");
    CDialogLock dialog;
    dialog.show();

    // In unlock mode the lock type can't be changed and only the first entry is offered; the
    // checked button reflects the lock type the image holds.
    QVERIFY(!dialog.findChild<QGroupBox*>(QStringLiteral("gbxLockType"))->isEnabled());
    QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("lblPasswd2"))->isVisible());
    QVERIFY(!dialog.findChild<QLineEdit*>(QStringLiteral("edtPasswd2"))->isVisible());
    QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("lblPasswd1"))->isVisible());
    QCOMPARE(checkedButtons(dialog), QStringList{"rBtnChangesAndMutes"});

    auto* password = dialog.findChild<QLineEdit*>(QStringLiteral("edtPasswd1"));
    password->setText(QStringLiteral("1235"));
    // A wrong password keeps the lock and the dialog, empties the entry for another try and shows
    // one warning.
    button(dialog, "btnOk")->click();
    QCOMPARE(int(device->getLockType()), 3);
    QVERIFY(dialog.isVisible());
    QVERIFY(password->text().isEmpty());
    QCOMPARE(scriptedPrompt().shown.size(), 1);
    QCOMPARE(scriptedPrompt().shown[0].kind, IUserPrompt::Kind::Warning);
    QCOMPARE(scriptedPrompt().shown[0].title, QStringLiteral("Lock/Unlock"));
    QCOMPARE(scriptedPrompt().shown[0].text, QStringLiteral("Wrong password."));

    password->setText(QStringLiteral("1234"));
    // The right password unlocks and closes the dialog with no further prompt, so the prompt count
    // stays at one.
    button(dialog, "btnOk")->click();
    QCOMPARE(int(device->getLockType()), 0);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(scriptedPrompt().shown.size(), 1);

    device->notifyRefresh(0, 0, 0); // the view offers locking again
    QVERIFY(dialog.findChild<QGroupBox*>(QStringLiteral("gbxLockType"))->isEnabled());
    // isHidden is used because the dialog itself is hidden now, and isVisible would report false
    // for every child regardless of its own state.
    QVERIFY(!dialog.findChild<QLineEdit*>(QStringLiteral("edtPasswd2"))->isHidden());
}

// ---- program manager --------------------------------------------------------------------------

void TestShellDialogs::makeProgramFiveValid(const QByteArray& name)
{
    IDEVICE* image = topmolt->getDevice();
    // The marker block is zeroed except byte 4; together with the name block this makes the
    // program show as valid after a refresh, as prog_validProgram_showsFlagAndNameAfterRefresh
    // checks.
    ProgBlock marker{};
    marker[4] = 0x5A;
    image->setProgBlock(5, 25, marker);
    ProgBlock nameBlock{};
    // The name block is space-filled first, so "Ballad" ends up as the name followed by spaces,
    // matching the table text "Ballad          ".
    nameBlock.fill(' ');
    std::copy(name.begin(), name.end(), nameBlock.begin());
    image->setProgBlock(5, 24, nameBlock);
}

void TestShellDialogs::chooseProgramFive(CDialogProg& dialog)
{
    QTableWidget* table = progTable(dialog);
    // Row 4 is program five since rows count from zero; the click lands in the centre of its FLAG
    // cell, given in viewport coordinates as mouseClick needs.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(4, 1)).center());
}

void TestShellDialogs::prog_fresh_selectsProgramOneWithButtonsOff()
{
    CDialogProg dialog;
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Program Manager"));

    const QTableWidget* table = progTable(dialog);
    // The table's geometry, column widths and row heights are set by the dialog; the three columns
    // sum to 231 of the table's 251 pixels.
    QCOMPARE(table->size(), QSize(251, 236));
    QCOMPARE(table->rowCount(), 16);
    QVERIFY(table->verticalHeader()->isHidden());
    QCOMPARE(table->columnWidth(0), 30);
    QCOMPARE(table->columnWidth(1), 40);
    QCOMPARE(table->columnWidth(2), 161);
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
    // All sixteen rows list their one-based number, an empty flag and a blank sixteen-space name
    // on a fresh image.
    for (int row = 0; row < 16; ++row) {
        QCOMPARE(table->rowHeight(row), 15);
        QCOMPARE(table->item(row, 0)->text(), QString::number(row + 1));
        QCOMPARE(table->item(row, 1)->text(), QString());
        QCOMPARE(table->item(row, 2)->text(), QString::fromLatin1(kBlankName));
    }
    // Row 0 is selected when the dialog opens, yet the buttons that act on a stored program stay
    // off because program one is not valid.
    const QModelIndexList selected = table->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected[0].row(), 0);
    for (const char* name : {"btnLoad", "btnDelete", "btnRename", "btnWrite"})
        QVERIFY2(!button(dialog, name)->isEnabled(), name);
    for (const char* name : {"btnRefresh", "btnSave", "btnRead", "btnWriteAll", "btnReadAll"})
        QVERIFY2(button(dialog, name)->isEnabled(), name);
}

void TestShellDialogs::prog_validProgram_showsFlagAndNameAfterRefresh()
{
    CDialogProg dialog;
    dialog.show();
    makeProgramFiveValid("Ballad");
    // The table reads the device only on a refresh, so a program written after the dialog opened
    // doesn't show yet.
    QCOMPARE(progTable(dialog)->item(4, 1)->text(), QString()); // until a refresh
    device->notifyRefresh(200, 0, 0);
    QCOMPARE(progTable(dialog)->item(4, 1)->text(), QStringLiteral("YES"));
    QCOMPARE(progTable(dialog)->item(4, 2)->text(), QStringLiteral("Ballad          "));
    // Only the valid program gets a flag; its neighbour in row 3 stays empty.
    QCOMPARE(progTable(dialog)->item(3, 1)->text(), QString());

    chooseProgramFive(dialog);
    for (const char* name : {"btnLoad", "btnDelete", "btnRename", "btnWrite"})
        QVERIFY2(button(dialog, name)->isEnabled(), name);
    // Delete acts on the image at once, but the Load button only follows after the next refresh.
    button(dialog, "btnDelete")->click();
    QVERIFY(!device->isProgValid(5));
    device->notifyRefresh(200, 0, 0);
    QVERIFY(!button(dialog, "btnLoad")->isEnabled());
    // value(0) gives an invalid index with row -1 when nothing is selected, so a lost selection
    // fails the comparison instead of reading past the list.
    QCOMPARE(progTable(dialog)->selectionModel()->selectedRows().value(0).row(), 4);
}

void TestShellDialogs::prog_saveAndRename_storePrintableNames()
{
    makeProgramFiveValid("Ballad");
    CDialogProg dialog;
    dialog.show();
    chooseProgramFive(dialog);

    QString typed = QStringLiteral("A\tB");
    QStringList presets; // the name the input dialog showed when it opened
    // Answers each modal dialog that opens: it records the name the input dialog started with,
    // types the current text of typed and accepts; any other modal is left alone.
    ModalAnswerer answerer([&](QWidget* modal) {
        auto* input = qobject_cast<CDialogInput*>(modal);
        if (!input)
            return;
        presets << input->progName();
        input->setProgName(typed);
        input->accept();
    });
    button(dialog, "btnSave")->click();
    ProgName name{};
    device->getProgName(5, name);
    // The tab is stored as a space and the name is padded with spaces to sixteen bytes.
    QCOMPARE(QByteArray(name.data(), 16), QByteArray("A B") + QByteArray(13, ' '));

    // Changing typed between clicks lets the same answerer serve the rename; the Ü is stored as a
    // space and the text is cut after sixteen characters.
    typed = QStringLiteral("Ünplugged Ballad Extra");
    button(dialog, "btnRename")->click();
    device->getProgName(5, name);
    QCOMPARE(QByteArray(name.data(), 16), QByteArray(" nplugged Ballad"));
    // Save opens the input with an empty name and Rename with the stored one; the extra
    // parentheses keep the braces' comma from splitting the QCOMPARE arguments.
    QCOMPARE(presets, (QStringList{QString(), QStringLiteral("A B") + QString(13, ' ')}));
    QCOMPARE(answerer.opened, (QStringList{"CDialogInput", "CDialogInput"}));
    // Both input dialogs are gone once they were answered, so neither stays behind as a child of
    // the program dialog.
    QVERIFY(dialog.findChildren<CDialogInput*>().isEmpty());
}

void TestShellDialogs::prog_preset_enablesItsGroups_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<bool>("outSource");
    QTest::addColumn<bool>("link");
    // Presets 1 and 2 enable only the stereo link, 3 and 4 only the output 5 and 6 source, and 5
    // neither.
    QTest::newRow("1") << 1 << false << true;
    QTest::newRow("2") << 2 << false << true;
    QTest::newRow("3") << 3 << true << false;
    QTest::newRow("4") << 4 << true << false;
    QTest::newRow("5") << 5 << false << false;
}

void TestShellDialogs::prog_preset_enablesItsGroups()
{
    QFETCH(int, preset);
    QFETCH(bool, outSource);
    QFETCH(bool, link);
    CDialogProg dialog;
    dialog.show();
    // Another preset is clicked first so that the wanted button always changes from unchecked to
    // checked: preset 1 clicks 2 then 1, any other preset clicks 1 then itself.
    dialog.findChild<QRadioButton*>(QStringLiteral("rBtnPreset%1").arg(preset == 1 ? 2 : 1))->click();
    dialog.findChild<QRadioButton*>(QStringLiteral("rBtnPreset%1").arg(preset))->click();
    QCOMPARE(dialog.findChild<QGroupBox*>(QStringLiteral("gbxOutSource"))->isEnabled(), outSource);
    QCOMPARE(dialog.findChild<QCheckBox*>(QStringLiteral("ckLink"))->isEnabled(), link);
}

// The program block file is the processor's own business: whether a file is chosen or not,
// nothing goes on the line.
void TestShellDialogs::prog_fileButtons_askAndSendNothing_data()
{
    QTest::addColumn<QString>("buttonName");
    // The prompt returns this file name; an empty one plays a cancelled file dialog.
    QTest::addColumn<QString>("fileName"); // empty: cancelled
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("filter");

    const QString single = QStringLiteral("Program File (*.dpo)");
    const QString collection = QStringLiteral("Program File (*.dpos)");
    QTest::newRow("write") << "btnWrite" << "/tmp/p.dpo" << "Save Program File" << single;
    QTest::newRow("read") << "btnRead" << "/tmp/p.dpo" << "Open Program File" << single;
    QTest::newRow("write all") << "btnWriteAll" << "/tmp/all.dpos" << "Save Program Collection File" << collection;
    QTest::newRow("read all") << "btnReadAll" << "/tmp/all.dpos" << "Open Program Collection File" << collection;
    QTest::newRow("write cancelled") << "btnWrite" << "" << "Save Program File" << single;
    QTest::newRow("read all cancelled") << "btnReadAll" << "" << "Open Program Collection File" << collection;
}

void TestShellDialogs::prog_fileButtons_askAndSendNothing()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, fileName);
    QFETCH(QString, title);
    QFETCH(QString, filter);

    // The offline image is not used here; the processor is linked and the application's device is
    // what the dialog reads.
    device = nullptr;
    QVERIFY(view.linkProcessor());
    // The guard restores program five when the function returns, also when a failed comparison
    // returns early.
    const auto restore = keepProgramFiveOfTheApplication();
    makeProgramFiveValid("Ballad");
    CDialogProg dialog;
    dialog.show();
    chooseProgramFive(dialog);
    // Set before the click, so the file prompt the button opens gets this answer.
    scriptedPrompt().fileName = fileName;
    button(dialog, qPrintable(buttonName))->click();

    // Exactly one prompt, the file dialog itself, whether or not a file is chosen.
    QCOMPARE(scriptedPrompt().shown.size(), 1);
    QCOMPARE(scriptedPrompt().shown[0].title, title);
    QCOMPARE(scriptedPrompt().shown[0].filter, filter);
    QCOMPARE(framesBeforeMarker(view.processor()), QList<QByteArray>());
}

// The application's device neither refreshes the list nor unpacks a stored program: "Refresh"
// and "Load" send nothing and the chosen program stays listed and loadable.
void TestShellDialogs::prog_refreshAndLoad_sendNothingAndKeepTheList_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::newRow("refresh") << "btnRefresh";
    QTest::newRow("load") << "btnLoad";
}

void TestShellDialogs::prog_refreshAndLoad_sendNothingAndKeepTheList()
{
    QFETCH(QString, buttonName);

    device = nullptr;
    QVERIFY(view.linkProcessor());
    const auto restore = keepProgramFiveOfTheApplication();
    makeProgramFiveValid("Ballad");
    CDialogProg dialog;
    dialog.show();
    chooseProgramFive(dialog);
    // Counts the prompts already shown before the click, so only a prompt the button itself would
    // show can change the count.
    const auto promptsBefore = scriptedPrompt().shown.size();
    button(dialog, qPrintable(buttonName))->click();

    QVERIFY(dialog.isVisible());
    QCOMPARE(scriptedPrompt().shown.size(), promptsBefore);
    QCOMPARE(progTable(dialog)->item(4, 1)->text(), QStringLiteral("YES"));
    // Only the start of the name is checked, since the padding of the stored name is covered
    // elsewhere.
    QVERIFY(progTable(dialog)->item(4, 2)->text().startsWith(QStringLiteral("Ballad")));
    QVERIFY(button(dialog, "btnLoad")->isEnabled());
    QCOMPARE(framesBeforeMarker(view.processor()), QList<QByteArray>());
}

// ---- channel copy -----------------------------------------------------------------------------

void TestShellDialogs::chCopy_choiceHidesTheSameOutputOpposite()
{
    CDialogChCopy dialog;
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Channel Copy"));
    // Lists the output numbers whose radio button on one side is currently visible.
    const auto visibleOutputs = [&dialog](const QString& prefix) {
        QList<int> outputs;
        for (int n = 1; n <= 6; ++n) {
            if (dialog.findChild<QRadioButton*>(prefix + QString::number(n))->isVisible())
                outputs << n;
        }
        return outputs;
    };
    QCOMPARE(visibleOutputs("rBtnSrcOut"), (QList<int>{1, 2, 3, 4, 5, 6}));
    QCOMPARE(visibleOutputs("rBtnTagOut"), (QList<int>{1, 2, 3, 4, 5, 6}));

    // Choosing source 2 hides target 2 only, and the source side stays complete.
    dialog.findChild<QRadioButton*>(QStringLiteral("rBtnSrcOut2"))->click();
    QCOMPARE(visibleOutputs("rBtnTagOut"), (QList<int>{1, 3, 4, 5, 6}));
    QCOMPARE(visibleOutputs("rBtnSrcOut"), (QList<int>{1, 2, 3, 4, 5, 6}));

    // Choosing target 4 hides source 4, while the earlier choice keeps target 2 hidden.
    dialog.findChild<QRadioButton*>(QStringLiteral("rBtnTagOut4"))->click();
    QCOMPARE(visibleOutputs("rBtnSrcOut"), (QList<int>{1, 2, 3, 5, 6}));
    QCOMPARE(visibleOutputs("rBtnTagOut"), (QList<int>{1, 3, 4, 5, 6}));
}

// The processor has no command that copies an output: a confirmed copy closes the dialog and
// sends nothing.
void TestShellDialogs::chCopy_okNeedsSourceAndTargetAndSendsNothing()
{
    device = nullptr;
    QVERIFY(view.linkProcessor());
    CDialogChCopy dialog;
    dialog.show();
    dialog.findChild<QRadioButton*>(QStringLiteral("rBtnSrcOut2"))->click();
    // Ok with only a source chosen keeps the dialog open.
    button(dialog, "btnOk")->click();
    QVERIFY(dialog.isVisible());

    dialog.findChild<QRadioButton*>(QStringLiteral("rBtnTagOut4"))->click();
    // With a target chosen too, Ok closes the dialog.
    button(dialog, "btnOk")->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(framesBeforeMarker(view.processor()), QList<QByteArray>());
}

// Every output, chosen on one side, hides exactly its own button on the other side, whichever
// side is chosen first; "Ok" with one side only keeps the dialog open, with both it closes.
void TestShellDialogs::chCopy_everyOutputHidesOnlyItsOwnOppositeButton_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("other");
    for (int n = 1; n <= 6; ++n)
        QTest::addRow("output %d", n) << n << (n % 6) + 1;
}

void TestShellDialogs::chCopy_everyOutputHidesOnlyItsOwnOppositeButton()
{
    QFETCH(int, output);
    QFETCH(int, other);
    // Builds the visible list expected when the given outputs are hidden: allBut({2}) gives 1, 3,
    // 4, 5, 6 and allBut({}) all six.
    const auto allBut = [](std::initializer_list<int> hidden) {
        QList<int> outputs;
        for (int n = 1; n <= 6; ++n) {
            if (std::find(hidden.begin(), hidden.end(), n) == hidden.end())
                outputs << n;
        }
        return outputs;
    };
    const auto visibleOutputs = [](const CDialogChCopy& dialog, const QString& prefix) {
        QList<int> outputs;
        for (int n = 1; n <= 6; ++n) {
            if (dialog.findChild<QRadioButton*>(prefix + QString::number(n))->isVisible())
                outputs << n;
        }
        return outputs;
    };
    const auto radio = [](const CDialogChCopy& dialog, const QString& prefix, int n) {
        return dialog.findChild<QRadioButton*>(prefix + QString::number(n));
    };

    {   // the output as source first
        CDialogChCopy dialog;
        dialog.show();
        radio(dialog, "rBtnSrcOut", output)->click();
        QCOMPARE(visibleOutputs(dialog, "rBtnTagOut"), allBut({output}));
        QCOMPARE(visibleOutputs(dialog, "rBtnSrcOut"), allBut({}));
        button(dialog, "btnOk")->click();
        QVERIFY(dialog.isVisible());
        // The hidden target stays hidden after a refresh, so the refresh keeps the chosen source.
        dialog.refresh(1, 0, 0); // a refresh changes no choice
        QCOMPARE(visibleOutputs(dialog, "rBtnTagOut"), allBut({output}));

        radio(dialog, "rBtnTagOut", other)->click();
        QCOMPARE(visibleOutputs(dialog, "rBtnSrcOut"), allBut({other}));
        QCOMPARE(visibleOutputs(dialog, "rBtnTagOut"), allBut({output}));
        button(dialog, "btnOk")->click();
        QVERIFY(!dialog.isVisible());
    }
    {   // the output as target first
        CDialogChCopy dialog;
        dialog.show();
        radio(dialog, "rBtnTagOut", output)->click();
        QCOMPARE(visibleOutputs(dialog, "rBtnSrcOut"), allBut({output}));
        QCOMPARE(visibleOutputs(dialog, "rBtnTagOut"), allBut({}));
        button(dialog, "btnOk")->click();
        QVERIFY(dialog.isVisible());

        radio(dialog, "rBtnSrcOut", other)->click();
        QCOMPARE(visibleOutputs(dialog, "rBtnTagOut"), allBut({other}));
        QCOMPARE(visibleOutputs(dialog, "rBtnSrcOut"), allBut({output}));

        // a source moved onto the chosen target (its button is hidden; a click from code still
        // reaches it) drops the target: every target is offered again but the new source's own
        radio(dialog, "rBtnSrcOut", output)->click();
        // Only the new source's own target is hidden now, which shows the earlier target choice
        // was dropped.
        QCOMPARE(visibleOutputs(dialog, "rBtnTagOut"), allBut({output}));
        QCOMPARE(visibleOutputs(dialog, "rBtnSrcOut"), allBut({}));
        button(dialog, "btnOk")->click();
        // The dropped target leaves only a source, so Ok keeps the dialog open.
        QVERIFY(dialog.isVisible());
    }
}

// ---- message and name input -------------------------------------------------------------------

void TestShellDialogs::message_showsOnlyCloseWhichRejects()
{
    CDialogMessage dialog;
    dialog.setText(QStringLiteral("Stored."));
    dialog.show();
    // Minimum and maximum equal the size, so the message dialog can't be resized.
    QCOMPARE(dialog.size(), QSize(400, 200));
    QCOMPARE(dialog.minimumSize(), QSize(400, 200));
    QCOMPARE(dialog.maximumSize(), QSize(400, 200));
    QVERIFY(!button(dialog, "btnOk")->isVisible());
    QVERIFY(button(dialog, "btnClose")->isVisible());
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblText"))->text(), QStringLiteral("Stored."));

    QSignalSpy finished(&dialog, &QDialog::finished);
    button(dialog, "btnClose")->click();
    // Close finishes the dialog once, with the Rejected result.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished[0][0].toInt(), int(QDialog::Rejected));
}

void TestShellDialogs::message_paintsTheIconOfItsType()
{
    CDialogMessage dialog;
    dialog.show();
    // The area at (10, 30), 64 by 64 pixels, is where the dialog draws the icon of its type.
    const QRect iconArea(10, 30, 64, 64);

    // Type 7 draws no icon, so the area must be plain window colour; both images are RGB32 because
    // QImage equality also compares formats.
    dialog.setType(7);
    const QImage bare = dialog.grab(iconArea).toImage().convertToFormat(QImage::Format_RGB32);
    QImage background(iconArea.size(), QImage::Format_RGB32);
    background.fill(dialog.palette().color(QPalette::Window));
    QCOMPARE(bare, background);

    dialog.setType(3);
    const QImage shown = dialog.grab(iconArea).toImage().convertToFormat(QImage::Format_RGB32);
    // The expected picture is the icon drawn on the window colour at the area's top-left corner,
    // as the dialog paints it.
    QImage expected = background;
    {
        QPainter painter(&expected);
        painter.drawImage(0, 0, QImage(QStringLiteral(":/forms/images/msgError.png")));
    }
    QCOMPARE(shown, expected);
    // Guards against an icon that paints nothing, which would make both comparisons above pass
    // trivially.
    QVERIFY(shown != background);

    dialog.setIcon(3, QStringLiteral(":/forms/images/msgOK.png"));
    dialog.setIcon(4, QStringLiteral(":/forms/images/msgInfo.png")); // no such type: ignored
    QImage replaced = background;
    {
        QPainter painter(&replaced);
        painter.drawImage(0, 0, QImage(QStringLiteral(":/forms/images/msgOK.png")));
    }
    // The dialog's type is still 3, so the replacement icon shows without another setType call.
    QCOMPARE(dialog.grab(iconArea).toImage().convertToFormat(QImage::Format_RGB32), replaced);
}

void TestShellDialogs::input_keepsSixteenCharacters()
{
    CDialogInput dialog;
    dialog.show();
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("edtProgName"));
    // "Seventeen letters" has 17 characters; the field's limit of 16 drops the final s.
    QTest::keyClicks(edit, QStringLiteral("Seventeen letters"));
    QCOMPARE(dialog.progName(), QStringLiteral("Seventeen letter"));

    QSignalSpy accepted(&dialog, &QDialog::accepted);
    // Ok accepts the dialog, emitting accepted exactly once.
    button(dialog, "btnOk")->click();
    QCOMPARE(accepted.count(), 1);
}

// Runs every private slot of TestShellDialogs as a test with the given command line; qExec returns
// nonzero when any test fails.
int runShellDialogTests(int argc, char** argv)
{
    TestShellDialogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shelldialogs.moc"
