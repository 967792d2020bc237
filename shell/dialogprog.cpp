/*
 * A program manager over the device's kProgCount program slots. A table shows each slot's number,
 * a YES flag when the program is valid, and its stored name. Clicking a row makes it the current
 * program, counted from 1, and the buttons act on that program through the device: load, delete,
 * rename, save, and write or read it as a file. The refresh, write-all and read-all buttons act on
 * all programs. The preset, output source and link controls only keep local state and enable other
 * controls. The dialog is registered as a display widget; each device refresh rewrites the table
 * texts and the button states.
 */
#include "dialogprog.h"

#include "IDEVICE.h"
#include "dialoginput.h"
#include "printablebytes.h"
#include "progfileprompt.h"
#include "runtimeform.h"
#include "topmolt.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// Row height in pixels. It is also set as the header's minimum section size, or the rows could not
// be this short.
constexpr int kRowHeight = 15;
constexpr int kIdColumnWidth = 30;
constexpr int kFlagColumnWidth = 40;
// Example: a table 400 pixels wide gives the name column 310 pixels.
constexpr int kNameColumnMargin = 90; // the name column takes the rest of the table's width
constexpr int kFlagColumn = 1;
constexpr int kNameColumn = 2;

const QString kProgFileFilter = QStringLiteral("Program File (*.dpo)");
const QString kCollectionFileFilter = QStringLiteral("Program File (*.dpos)");

using views::device;

} // namespace

CDialogProg::CDialogProg(QWidget* parent) : QDialog(parent)
{
    const QWidget* form = loadRuntimeFormInto(this, QStringLiteral(":/forms/DialogProg.ui"));
    progTable = formWidget<QTableWidget>(form, QStringLiteral("progTable"));
    gbxOutSource = formWidget<QGroupBox>(form, QStringLiteral("gbxOutSource"));
    btnRefresh = formWidget<QPushButton>(form, QStringLiteral("btnRefresh"));
    btnSave = formWidget<QPushButton>(form, QStringLiteral("btnSave"));
    btnLoad = formWidget<QPushButton>(form, QStringLiteral("btnLoad"));
    btnDelete = formWidget<QPushButton>(form, QStringLiteral("btnDelete"));
    btnRename = formWidget<QPushButton>(form, QStringLiteral("btnRename"));
    btnWrite = formWidget<QPushButton>(form, QStringLiteral("btnWrite"));
    btnRead = formWidget<QPushButton>(form, QStringLiteral("btnRead"));
    btnWriteAll = formWidget<QPushButton>(form, QStringLiteral("btnWriteAll"));
    btnReadAll = formWidget<QPushButton>(form, QStringLiteral("btnReadAll"));
    btnRecallPreset = formWidget<QPushButton>(form, QStringLiteral("btnRecallPreset"));
    btnClose = formWidget<QPushButton>(form, QStringLiteral("btnClose"));
    rBtnPreset1 = formWidget<QRadioButton>(form, QStringLiteral("rBtnPreset1"));
    rBtnPreset2 = formWidget<QRadioButton>(form, QStringLiteral("rBtnPreset2"));
    rBtnPreset3 = formWidget<QRadioButton>(form, QStringLiteral("rBtnPreset3"));
    rBtnPreset4 = formWidget<QRadioButton>(form, QStringLiteral("rBtnPreset4"));
    rBtnPreset5 = formWidget<QRadioButton>(form, QStringLiteral("rBtnPreset5"));
    rBtnSourceB = formWidget<QRadioButton>(form, QStringLiteral("rBtnSourceB"));
    rBtnSourceAB = formWidget<QRadioButton>(form, QStringLiteral("rBtnSourceAB"));
    ckLink = formWidget<QCheckBox>(form, QStringLiteral("ckLink"));
    setWindowTitle(tr("Program Manager"));
    setUpTable();

    connect(progTable, &QTableWidget::cellClicked, this, &CDialogProg::onCellClicked);
    const std::pair<QPushButton*, void (CDialogProg::*)()> buttonSlots[] = {
        {btnRefresh, &CDialogProg::onRefreshProg}, {btnSave, &CDialogProg::onSaveProg},
        {btnLoad, &CDialogProg::onLoadProg},       {btnDelete, &CDialogProg::onDelProg},
        {btnRename, &CDialogProg::onRenameProg},   {btnWrite, &CDialogProg::onWriteProg},
        {btnRead, &CDialogProg::onReadProg},       {btnWriteAll, &CDialogProg::onWriteAllProg},
        {btnReadAll, &CDialogProg::onReadAllProg},
    };
    for (const auto& [button, slot] : buttonSlots)
        connect(button, &QPushButton::clicked, this, slot);
    connect(btnClose, &QPushButton::clicked, this, &CDialogProg::close);
    for (QRadioButton* preset : presetButtons())
        connect(preset, &QRadioButton::clicked, this, &CDialogProg::onPresetIndexChanged);
    connect(rBtnSourceB, &QRadioButton::clicked, this, &CDialogProg::onOutSourceChanged);
    connect(rBtnSourceAB, &QRadioButton::clicked, this, &CDialogProg::onOutSourceChanged);
    connect(ckLink, &QCheckBox::clicked, this, &CDialogProg::onLinkChanged);
    connect(this, &CDialogProg::notifyRefresh, this, &CDialogProg::onRefresh);
    connect(this, &CDialogProg::notifyTimeOut, this, &CDialogProg::onTimeOut);
    // btnRecallPreset stays unconnected: recalling a preset does nothing in this system.

    updateButtons();
    device()->registerDispWidget(this);
    updateButtons();
    // The table is filled once now; after this it changes only when a device refresh comes in.
    refreshProgTable();
}

CDialogProg::~CDialogProg()
{
    device()->removeDispWidget(this);
}

void CDialogProg::refresh(int cmd, int arg1, int arg2)
{
    emit notifyRefresh(cmd, arg1, arg2);
}

void CDialogProg::timeOut()
{
    emit notifyTimeOut();
}

void CDialogProg::setUpTable()
{
    progTable->verticalHeader()->hide();
    progTable->verticalHeader()->setMinimumSectionSize(kRowHeight); // the style's minimum is taller
    for (int row = 0; row < kProgCount; ++row)
        progTable->setRowHeight(row, kRowHeight);
    progTable->setColumnWidth(0, kIdColumnWidth);
    progTable->setColumnWidth(kFlagColumn, kFlagColumnWidth);
    progTable->setColumnWidth(kNameColumn, progTable->width() - kNameColumnMargin);
    for (int row = 0; row < kProgCount; ++row) {
        // The items are created only here. refreshProgTable only sets their text, so it relies on
        // every row from 0 to kProgCount-1 having its flag and name items.
        progTable->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        progTable->setItem(row, kFlagColumn, new QTableWidgetItem);
        progTable->setItem(row, kNameColumn, new QTableWidgetItem);
    }
}

void CDialogProg::onRefresh(int, int, int)
{
    refreshProgTable();
    updateButtons();
}

void CDialogProg::onTimeOut() {}

void CDialogProg::onCellClicked(int row, int)
{
    // Rows count from 0 and programs from 1: row 0 is program 1. The clicked column does not
    // matter.
    curProg = row + 1;
    updateButtons();
}

void CDialogProg::onRefreshProg()
{
    // The table is not touched here; it changes when the device's refresh arrives.
    device()->refreshProg();
}

void CDialogProg::onSaveProg()
{
    // Saving asks for a name starting from an empty field. Cancelling saves nothing.
    if (const std::optional<QByteArray> name = askProgName(QString()))
        device()->saveProg(curProg, *name);
}

void CDialogProg::onLoadProg()
{
    device()->loadProg(curProg);
}

void CDialogProg::onDelProg()
{
    device()->delProg(curProg);
}

void CDialogProg::onRenameProg()
{
    ProgName stored{};
    device()->getProgName(curProg, stored);
    // The stored name is read as all kProgNameSize bytes, padding included, and offered as the
    // starting text for the new name.
    if (const std::optional<QByteArray> name = askProgName(QString::fromLatin1(stored.data(), kProgNameSize)))
        device()->setProgName(curProg, *name);
}

void CDialogProg::onWriteProg()
{
    // The device writes only when the prompt reports success; cancelling the prompt skips the
    // call.
    if (openProgFileFromPrompt(this, ProgFileAccess::Write, QStringLiteral("Save Program File"), kProgFileFilter))
        device()->writeProgFile(curProg);
}

void CDialogProg::onReadProg()
{
    if (openProgFileFromPrompt(this, ProgFileAccess::Read, QStringLiteral("Open Program File"), kProgFileFilter))
        device()->readProgFile(curProg);
}

void CDialogProg::onWriteAllProg()
{
    if (openProgFileFromPrompt(this, ProgFileAccess::Write, QStringLiteral("Save Program Collection File"),
                               kCollectionFileFilter))
        device()->writeAllProgFile();
}

void CDialogProg::onReadAllProg()
{
    if (openProgFileFromPrompt(this, ProgFileAccess::Read, QStringLiteral("Open Program Collection File"),
                               kCollectionFileFilter))
        device()->readAllProgFile();
}

void CDialogProg::onPresetIndexChanged()
{
    const QList<QRadioButton*> presets = presetButtons();
    for (int i = 0; i < presets.size(); ++i) {
        if (presets[i]->isChecked()) {
            // presetIndex counts from 0. The enabling in updateButtons looks at the buttons
            // themselves, not at this index.
            presetIndex = i;
            break;
        }
    }
    updateButtons();
}

void CDialogProg::onOutSourceChanged()
{
    // outSource is false while source B is checked, and true otherwise.
    outSource = !rBtnSourceB->isChecked();
}

void CDialogProg::onLinkChanged()
{
    // Kept only in this dialog; the shown code sends it nowhere.
    stereoLink = ckLink->isChecked();
}

void CDialogProg::onRecallPreset() {}

void CDialogProg::updateButtons()
{
    // Load, delete, rename and write need a valid current program. Save, read, refresh and the
    // collection buttons stay enabled for an empty slot.
    const bool valid = device()->isProgValid(curProg);
    for (QPushButton* button : {btnLoad, btnDelete, btnRename, btnWrite})
        button->setEnabled(valid);
    // Example: preset 3 or 4 enables the output source group, preset 1 or 2 enables the link box,
    // and preset 5 enables neither.
    gbxOutSource->setEnabled(rBtnPreset3->isChecked() || rBtnPreset4->isChecked());
    ckLink->setEnabled(rBtnPreset1->isChecked() || rBtnPreset2->isChecked());
}

void CDialogProg::refreshProgTable()
{
    for (int row = 0; row < kProgCount; ++row) {
        const int prog = row + 1;
        ProgName name{};
        device()->getProgName(prog, name); // blanks for an invalid program
        // The flag column is blank for an invalid program, so only filled slots show YES.
        progTable->item(row, kFlagColumn)->setText(device()->isProgValid(prog) ? QStringLiteral("YES") : QString());
        progTable->item(row, kNameColumn)->setText(QString::fromLatin1(name.data(), kProgNameSize));
    }
    // Selecting the current row again after each refresh keeps the highlight on curProg.
    progTable->selectRow(curProg - 1);
}

std::optional<QByteArray> CDialogProg::askProgName(const QString& name)
{
    CDialogInput input(this);
    input.setProgName(name);
    if (input.exec() != QDialog::Accepted)
        return std::nullopt;
    // The accepted text is turned into a name of kProgNameSize bytes. Cancelling returns nullopt,
    // and the callers then leave the device alone.
    return printableBytes(input.progName(), kProgNameSize);
}

QList<QRadioButton*> CDialogProg::presetButtons() const
{
    return {rBtnPreset1, rBtnPreset2, rBtnPreset3, rBtnPreset4, rBtnPreset5};
}
