/*
 * Runs the program manager page: a table of the user programs, buttons shown on each tick,
 * captions that follow the language, and block transfers of program images. The device's refresh
 * and tick only emit, and onRefresh and onTimeOut act on the page's thread. read_single_program
 * clears a slot's block marks and polls until fileBlock has marked them all. Download_single sends
 * block by block and polls write_flag. Both stop early when onRefresh sets blockFailed.
 */
#include "formprog.h"

#include "IDEVICE.h"
#include "IProtocol.h"
#include "logcategories.h"
#include "programfiles.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QDebug>
#include <QHeaderView>
#include <QTableWidgetItem>

#include <algorithm>

namespace {

// Commands of a program transfer: a send or receive failure (refresh 255 or 254) of one of
// these fails the transfer. Refresh 254 otherwise carries a band selection.
constexpr int kCmdProgWrite = 0xF0;
constexpr int kCmdProgRead = 0xF1;
constexpr int kCmdProgErase = 0xF4;
// The program manager's "this was a recall" mark on refresh 225.
constexpr int kRecallMark = 100;

constexpr int kProgressTimerMs = 1000;
constexpr int kProgressStep = 1;
constexpr int kNumberColumnWidth = 25;
constexpr int kNameColumnWidth = 160;
constexpr int kRowHeight = 30;
constexpr int kTabPointSize = 8;
constexpr int kTablePointSize = 9;
// The function-lock bit of group A that covers the program manager.
constexpr uchar kProgramsLocked = 0x10;

// Indexed by row; programName picks english for language 0 and chinese for any other value.
struct RowName
{
    const char* english;
    const char* chinese;
};

const RowName kRowNames[FormProg::kUserPrograms] = {
    {"Popular", "流行"}, {"Pro", "唱将"}, {"Rock", "摇滚"}, {"Theater", "剧院"}, {"Custom", "自定义"},
};

using views::device;

QFont sized(QFont font, int pointSize)
{
    font.setPointSize(pointSize);
    return font;
}

} // namespace

FormProg::FormProg(QWidget* parent)
    : QWidget(parent)
    , progressCreep(progress, kProgressTimerMs, kProgressStep)
{
    setupUi(this);
    progress.setRange(0, 100);
    progress.setValue(100);

    label_3->hide();
    progwidget->horizontalHeader()->hide();
    progwidget->verticalHeader()->hide();
    // The toolkit's minimum, taken from the hidden header's font, would widen the number column.
    progwidget->horizontalHeader()->setMinimumSectionSize(kNumberColumnWidth);
    progwidget->setColumnWidth(0, kNumberColumnWidth);
    progwidget->setColumnWidth(1, kNameColumnWidth);
    // Every row gets both items first, because the next loop's item(row, 1) needs them to exist.
    for (int row = 0; row < kUserPrograms; ++row) {
        progwidget->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        progwidget->setItem(row, 1, new QTableWidgetItem(QString()));
        progwidget->setRowHeight(row, kRowHeight);
    }
    // Language 1 is not 0, so the rows start with the Chinese names until language_run shows the
    // current language's names.
    for (int row = 0; row < kUserPrograms; ++row)
        progwidget->item(row, 1)->setText(programName(row, 1));
    progwidget->selectRow(0);

    device()->registerDispWidget(this);
    // When refresh is called from another thread, the automatic connection queues onRefresh onto
    // the page's thread.
    connect(this, &FormProg::notifyRefresh, this, &FormProg::onRefresh);
    connect(this, &FormProg::notifyTimeOut, this, &FormProg::onTimeOut);
    hide();

    progress.setWindowModality(Qt::WindowModal);
    progress.setCancelButton(nullptr);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setModal(true);
    progress.setWindowFlags(Qt::ToolTip);
    progress.setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    progress.setValue(100);

    // Hidden at first; on each connect refresh, apply decides from the device status whether group
    // A's bit covers THR_prog.
    overlays.follow(THR_prog, LockOverlays::Group::A, kProgramsLocked);
    overlays.setShown(THR_prog, false);
    btnclose->hide();
}

FormProg::~FormProg()
{
    device()->removeDispWidget(this);
}

// row must be 0 to kUserPrograms - 1, because kRowNames is indexed without a check.
QString FormProg::programName(int row, uchar language)
{
    const RowName& name = kRowNames[row];
    return QString::fromUtf8(language == 0 ? name.english : name.chinese);
}

// Program numbers start at 1, so row 0 is program 1; with no current row (-1) the result is 0.
uchar FormProg::selectedProgram() const
{
    return uchar(progwidget->currentRow() + 1);
}

// ---- tick, language, lock ------------------------------------------------------------------

void FormProg::refresh(int cmd, int arg1, int arg2)
{
    emit notifyRefresh(cmd, arg1, arg2);
}

void FormProg::timeOut()
{
    emit notifyTimeOut();
}

// The file buttons follow the connection, and the per-program buttons follow whether the selected
// slot holds a program; captions are redone only when the language changed.
void FormProg::onTimeOut()
{
    const bool connected = device()->getConnected() > 0;
    btn_allsavefile->setEnabled(connected);
    btn_allopenfile->setEnabled(connected);

    btn_deleta_a->show();
    btn_delete_all->show();
    // Indexed by program number, not row; fileBlock sets this when a user slot's read completes.
    if (program_flag[selectedProgram()] != 0) {
        for (QWidget* button : {btn_export, btn_deleta_a, btn_savefile, btn_outtext})
            button->show();
    } else {
        for (QWidget* button : {btn_deleta_a, btn_savefile, btn_outtext})
            button->hide();
    }

    if (language.changed())
        language_run();
}

// In English the page takes the English font and every caption gets its form's font back;
// otherwise each caption takes the Chinese font, sized 8 on the tab and 9 in the table.
void FormProg::language_run()
{
    struct Caption
    {
        QPushButton* button;
        const char* english;
        const char* chinese;
    };
    const Caption captions[] = {
        {btn_export, "Export Mode", "导出模式"},
        {btn_loadMode, "Load Mode", "调取模式"},
        {btn_save, "Save Mode", "保存模式"},
        {btn_import, "Import Mode", "导入模式"},
    };

    const bool english = language.language() == 0;
    if (english)
        setFont(device()->getFontEn());
    // The Chinese captions take the Chinese font; in English they have their form's back.
    const QFont chinese = device()->getFontCn();
    const QFont chineseTab = sized(chinese, kTabPointSize);
    const QFont chineseTable = sized(chinese, kTablePointSize);
    for (const Caption& caption : captions) {
        caption.button->setText(QString::fromUtf8(english ? caption.english : caption.chinese));
        setCaptionFont(caption.button, english ? nullptr : &chinese);
    }
    label->setText(english ? QStringLiteral("Mode") : QStringLiteral("模式"));
    setCaptionFont(label, english ? nullptr : &chinese);
    tabWidget->setTabText(0, english ? QStringLiteral("Mode") : QStringLiteral("模式"));
    setCaptionFont(tabWidget, english ? nullptr : &chineseTab);
    setCaptionFont(progwidget, english ? nullptr : &chineseTable);
    showRowNames(language.language());
}

void FormProg::showRowNames(uchar language)
{
    for (int row = 0; row < kUserPrograms; ++row)
        progwidget->setItem(row, 1, new QTableWidgetItem(programName(row, language)));
}

void FormProg::startProgress(const statustext::Wording& label, const statustext::Wording& title)
{
    const uchar language = device()->GetLanguage();
    progress.setLabelText(statustext::inLanguage(label, language));
    progress.setWindowTitle(statustext::inLanguage(title, language));
    progress.setWindowFlags(Qt::ToolTip);
}

// A null pointer falls back to deviceTables, so controlTables is never null after this call.
void FormProg::setControlTables(IControlTables* tables)
{
    controlTables = tables ? tables : &deviceTables;
}

void FormProg::setTransferTiming(const ProgramTransferTiming& transferTiming)
{
    timing = transferTiming;
}

void FormProg::on_btnclose_clicked()
{
    hide();
}

// A write acknowledgement and a store reply only set fields that the waiting transfer loops read;
// each read block goes to fileBlock.
void FormProg::onRefresh(int cmd, int arg1, int arg2)
{
    switch (cmd) {
    case refresh::CMD_CONNECT:
        overlays.apply(device()->Get_Status());
        break;
    case refresh::CMD_PROG_WRITE:
        write_flag = kWriteAcknowledged;
        break;
    case refresh::CMD_PROG_READ:
        fileBlock(arg1, arg2);
        break;
    case refresh::CMD_PROG_STORE:
        storeReply = arg1;
        break;
    case refresh::CMD_DISP_RECALL_DATA:
        // The recalled image is redrawn only when it carries its end marker; otherwise
        // takeOverImage reports its check bytes.
        if (takeOverImage())
            device()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        break;
    case refresh::CMD_COM_READ_FAIL:
    case refresh::CMD_COM_SEND_FAIL:
        // A block the link gave up on ends the wait for it; the program is tried again as a
        // whole. An erase is not tried again: it fails the import.
        if (arg1 == kCmdProgWrite || arg1 == kCmdProgRead || arg1 == kCmdProgErase)
            blockFailed = true;
        if (arg1 == kCmdProgErase)
            downloadProgIsFail = true;
        break;
    default:
        break;
    }
}

// ---- block transfer ------------------------------------------------------------------------

bool FormProg::read_single_program(unsigned char progno)
{
    // Program numbers above kHighestReadableProgram read program 1 instead.
    if (progno > kHighestReadableProgram)
        progno = 1;
    // The link's delay is raised for the transfer and set back to 0 on both exits.
    device()->Set_delaytime(100);
    set_read_flag(progno);
    blockFailed = false;
    qCDebug(lcShell) << "rs:" << "send read prog 1";
    // Offline nothing is queued and the read waits out its time; a refused block ends it, and
    // so does a block the link reports as failed.
    const bool refused = !device()->Send_CMD_PROG_READ(progno, 0) && device()->getConnected();
    for (int poll = 0; poll < timing.readPolls && !refused && !blockFailed; ++poll) {
        CTOPMOLT::sleep(unsigned(timing.readPollMs));
        if (test_read_flag(progno)) {
            device()->Set_delaytime(0);
            return true;
        }
    }
    // Requests still queued for the transfer are dropped so that they do not hold the link.
    abandonTransfer();
    device()->Set_delaytime(0);
    return false;
}

void FormProg::abandonTransfer()
{
    // What still waits belongs to an abandoned transfer: it must not hold the link.
    for (int cmd : {kCmdProgWrite, kCmdProgRead, kCmdProgErase})
        topmolt->getProtocol()->dropWaitingRequests(uint8_t(cmd));
}

// A program number outside 0 to kFlagRows - 1 counts no blocks, so test_read_flag is false for it.
int FormProg::receivedBlocks(int prog) const
{
    if (prog < 0 || prog >= kFlagRows)
        return 0;
    return int(std::count(read_flag[prog], read_flag[prog] + kProgBlockCount, 1));
}

bool FormProg::test_read_flag(unsigned char prog)
{
    const int count = receivedBlocks(prog);
    qCDebug(lcShell) << "rs: test_read_flag " << prog << ", bk:" << count;
    return count == kProgBlockCount;
}

void FormProg::set_read_flag(unsigned char prog)
{
    if (prog < kFlagRows)
        std::fill(read_flag[prog], read_flag[prog] + kProgBlockCount, 0);
}

// With every mark set, receivedBlocks is full, so fileBlock treats the program as already complete
// and takes nothing over again.
void FormProg::set_read_flag1(unsigned char prog)
{
    if (prog < kFlagRows)
        std::fill(read_flag[prog], read_flag[prog] + kProgBlockCount, 1);
}

// Each block is taken at offset block × kProgBlockSize and must be acknowledged before the next
// one goes. A refusal, a block failure or a missing acknowledgement returns false at once.
bool FormProg::Download_single(unsigned char progno, const _struct_zt_data& program)
{
    blockFailed = false;
    for (int block = 0; block < kProgBlockCount; ++block) {
        CTOPMOLT::sleep(unsigned(timing.writeGapMs));
        write_flag = 0;
        ProgImageBlock data;
        std::copy_n(program.data + block * kProgBlockSize, kProgBlockSize, data.begin());
        if (!device()->Send_CMD_PROG_WRITE(progno, block, data))
            return false; // refused: no acknowledgement can come
        int waits = 0;
        // Waits at most ackPolls × ackPollMs; onRefresh sets write_flag to kWriteAcknowledged on
        // the acknowledgement and blockFailed on a failure.
        while (waits < timing.ackPolls && write_flag <= 10 && !blockFailed) {
            CTOPMOLT::sleep(unsigned(timing.ackPollMs));
            ++waits;
        }
        const bool acknowledged = write_flag > 10;
        qCDebug(lcShell) << "kt: " << (acknowledged ? 2001 : waits) << ", writeFlag: " << write_flag;
        if (!acknowledged)
            return false;
        write_flag = 0;
    }
    return true;
}

// Files a block at prog × kProgImageSize + block × kProgBlockSize in read_prog. Only the block
// that completes a program goes past the mark.
void FormProg::fileBlock(int prog, int block)
{
    // A block the processor numbers outside the buffer would land in another program's slot.
    if (prog < 0 || prog >= kProgramSlots || block < 0 || block >= kProgBlockCount)
        return;
    // Read before marking, so a block arriving again after completion repeats neither the takeover
    // nor the flag update.
    const bool wasComplete = receivedBlocks(prog) == kProgBlockCount;
    ProgImageBlock data;
    device()->Pop_CMD_PROG_READ(uchar(prog), uchar(block), data);
    std::copy(data.begin(), data.end(), read_prog.begin() + prog * kProgImageSize + block * kProgBlockSize);
    read_flag[prog][block] = 1;
    if (wasComplete || receivedBlocks(prog) != kProgBlockCount)
        return;

    if (prog != 0) {
        // Whether a user slot holds a program is written in the program itself.
        program_flag[size_t(prog)] = read_prog[size_t(prog) * kProgImageSize] == programfiles::kStoredProgram ? 1 : 0;
        return;
    }
    // Only a complete program 0 becomes the image: a lost block would leave stale bytes in it.
    if (takeOverImage()) {
        // The recall mark tells receivers that a load started this read; isLoadProg is cleared
        // whether or not the takeover succeeded.
        device()->notifyRefresh(refresh::CMD_DISP_DATA, 0, isLoadProg ? kRecallMark : 0);
        device()->notifyRefresh(refresh::cmd_disp_cur, 0, 0);
    }
    isLoadProg = false;
}

// Copies program 0 into zt_READ_DATA under the image lock and returns true when the end marker is
// present. Otherwise it reports the two bytes at zt::end_marker and returns false, and the copied
// bytes stay in place either way.
bool FormProg::takeOverImage()
{
    uchar check0 = 0;
    uchar check1 = 0;
    {
        const auto lock = lockProgramImage();
        std::copy_n(read_prog.begin(), kProgImageSize, zt_READ_DATA.data);
        if (hasEndMarker(zt_READ_DATA))
            return true;
        check0 = zt_READ_DATA.data[zt::end_marker];
        check1 = zt_READ_DATA.data[zt::end_marker + 1];
    }
    // The check bytes were copied out inside the lock, so this report runs with the lock released.
    device()->notifyRefresh(refresh::CMD_ERROR_VALUE, check0, check1);
    return false;
}
