#include "formprog.h"

#include "IDEVICE.h"
#include "IProtocol.h"
#include "logcategories.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QDebug>

#include <algorithm>

namespace {

// Block-transfer commands: a receive failure (refresh 254) of these is a failed transfer;
// the same refresh number otherwise carries a band selection.
constexpr int kCmdProgWrite = 0xF0;
constexpr int kCmdProgRead = 0xF1;
// The program manager's "this was a recall" mark on refresh 225.
constexpr int kRecallMark = 100;

IDEVICE* device()
{
    return topmolt->getDevice();
}

} // namespace

FormProg::FormProg(QWidget* parent)
    : QWidget(parent)
{
    device()->registerDispWidget(this);
    connect(this, &FormProg::notifyRefresh, this, &FormProg::onRefresh);
}

FormProg::~FormProg()
{
    device()->removeDispWidget(this);
}

bool FormProg::read_single_program(unsigned char progno)
{
    if (progno > kHighestReadableProgram)
        progno = 1;
    device()->Set_delaytime(100);
    set_read_flag(progno);
    qCDebug(lcShell) << "rs:" << "send read prog 1";
    // Offline nothing is queued and the read waits out its time; a refused block ends it.
    const bool refused = !device()->Send_CMD_PROG_READ(progno, 0) && device()->getConnected();
    for (int poll = 0; poll < kReadPolls && !refused; ++poll) {
        CTOPMOLT::sleep(kReadPollMs);
        if (test_read_flag(progno)) {
            device()->Set_delaytime(0);
            return true;
        }
    }
    // The reads still waiting belong to an abandoned transfer: they must not hold the link.
    topmolt->getProtocol()->dropWaitingRequests(kCmdProgRead);
    device()->Set_delaytime(0);
    return false;
}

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

void FormProg::set_read_flag1(unsigned char prog)
{
    if (prog < kFlagRows)
        std::fill(read_flag[prog], read_flag[prog] + kProgBlockCount, 1);
}

bool FormProg::Download_single(unsigned char progno, const _struct_zt_data& program)
{
    for (int block = 0; block < kProgBlockCount; ++block) {
        CTOPMOLT::sleep(kWriteGapMs);
        write_flag = 0;
        ProgImageBlock data;
        std::copy_n(program.data + block * kProgBlockSize, kProgBlockSize, data.begin());
        if (!device()->Send_CMD_PROG_WRITE(progno, block, data))
            return false; // refused: no acknowledgement can come
        int waits = 0;
        while (waits < kAckPolls && write_flag <= 10) {
            CTOPMOLT::sleep(kAckPollMs);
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

void FormProg::refresh(int cmd, int arg1, int arg2)
{
    emit notifyRefresh(cmd, arg1, arg2);
}

void FormProg::timeOut()
{
    // The transfer has no periodic work; the tick belongs to the manager page's controls.
}

void FormProg::onRefresh(int cmd, int arg1, int arg2)
{
    switch (cmd) {
    case refresh::CMD_PROG_WRITE:
        write_flag = kWriteAcknowledged;
        break;
    case refresh::CMD_PROG_READ:
        fileBlock(arg1, arg2);
        break;
    case refresh::CMD_DISP_RECALL_DATA:
        if (takeOverImage())
            device()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        break;
    case refresh::CMD_COM_READ_FAIL:
        if (arg1 == kCmdProgWrite || arg1 == kCmdProgRead)
            downloadProgIsFail = true;
        break;
    default:
        break;
    }
}

void FormProg::fileBlock(int prog, int block)
{
    // A block the processor numbers outside the buffer would land in another program's slot.
    if (prog < 0 || prog >= kProgramSlots || block < 0 || block >= kProgBlockCount)
        return;
    const bool wasComplete = receivedBlocks(prog) == kProgBlockCount;
    ProgImageBlock data;
    device()->Pop_CMD_PROG_READ(uchar(prog), uchar(block), data);
    std::copy(data.begin(), data.end(), read_prog.begin() + prog * kProgImageSize + block * kProgBlockSize);
    read_flag[prog][block] = 1;

    // Only a complete program 0 becomes the image: a lost block would leave stale bytes in it.
    if (prog == 0 && !wasComplete && receivedBlocks(0) == kProgBlockCount) {
        if (takeOverImage()) {
            device()->notifyRefresh(refresh::CMD_DISP_DATA, 0, isLoadProg ? kRecallMark : 0);
            device()->notifyRefresh(refresh::cmd_disp_cur, 0, 0);
        }
        isLoadProg = false;
    }
}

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
    device()->notifyRefresh(refresh::CMD_ERROR_VALUE, check0, check1);
    return false;
}
