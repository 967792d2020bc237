#include "connectsequence.h"

#include "DeviceSearcher.h"
#include "IDEVICE.h"
#include "IProtocol.h"
#include "logcategories.h"
#include "StatusTexts.h"
#include "pagepointers.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "userprompt.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProgressDialog>

namespace {

using Text = statustext::Wording;

const Text kSearchTitle = {"Search Device", "搜索设备"};
const Text kNoPort = {"No communication port had been find.",
                      "通讯端口未找到.\n1.请检查通讯线是否已正确连接好。\n2.请检查是否有程序占用通讯端口。"};
const Text kNoDevice = {"No device had been find.",
                        "设备没有找到\n1.请检查通讯线是否已正确连接好。\n2.请检查设备是否正常上电初始化完成。"};
const Text kConnectFail = {"connect fail, pls check the line.", "连接失败，请检查连线."};
const Text kDataErrorTitle = {"Online", "连机"};
const Text kDataErrorText = {"Data is error.", "读取参数出错."};
const Text kProgressTitle = {"Online", "连机操作"};
const Text kSearching = {"Search...", "搜索设备..."};
const Text kReading = {"Read parameters...", "读取参数..."};

// Status indexes of the function-lock group masks A, B and C, and of the protocol version.
constexpr uchar kLockGroupIndexes[] = {1, 2, 3};
constexpr uchar kVersionIndex = 10;

// Progress steps of a successful connect.
constexpr int kProgressDone = 100;
constexpr int kProgressConnected = 3;
constexpr int kProgressRs232Table = 10;
constexpr int kProgressTables = 15;
constexpr int kProgressProgramRead = 25;
constexpr int kProgressProgramDone = 90;

constexpr int kReplyPollMs = 10;
constexpr uchar kInputBlocked = 100;
constexpr uchar kProtocolVersion = 10;
// An rx flag above this: a processor answered the finder's probe.
constexpr uchar kFinderFoundAbove = 90;
// A program read that raised a data error sets the error mark to kDataError; from
// kDataErrorFrom on the connection is taken down again.
constexpr uchar kDataError = 100;
constexpr uchar kDataErrorFrom = 50;

using views::device;

QString inLanguage(const Text& text)
{
    return statustext::inLanguage(text, device()->GetLanguage());
}

void warn(QWidget* parent, const Text& title, const Text& text)
{
    userPrompt().message(IUserPrompt::Kind::Warning, parent, inLanguage(title), inLanguage(text));
}

void setProgressCaption(QProgressDialog& progress, const Text& label)
{
    progress.setWindowTitle(inLanguage(kProgressTitle));
    progress.setLabelText(inLanguage(label));
}

// False when the window closed during the wait: the sequence is abandoned.
bool sleep(int ms)
{
    return CTOPMOLT::sleep(unsigned(ms));
}

} // namespace

ConnectSequence::ConnectSequence(View& view, QProgressDialog& progress)
    : view(view)
    , progress(progress)
{
}

void ConnectSequence::setTiming(const ConnectTiming& sequenceTiming)
{
    timing = sequenceTiming;
}

void ConnectSequence::connectSerial()
{
    if (running)
        return;
    RunningMark mark(running);
    runConnectSerial();
}

void ConnectSequence::toggleOnline()
{
    if (running)
        return;
    if (device()->getConnected() == 0) {
        topmolt->getProtocol()->setConnectModel(connectmodel::kSerial);
        connectSerial();
        return;
    }
    RunningMark mark(running);
    qCDebug(lcShell) << "rs: b";
    // The port is closed once the disconnect has finished, so that the next connect's finder
    // can open it.
    disconnectAndClose();
}

void ConnectSequence::onRefresh(int cmd, int, int)
{
    switch (cmd) {
    case refresh::CMD_DISCONNECT:
        ++disconnectReplies;
        break;
    case refresh::CMD_IRDA_PARA_READ:
        infraredTableArrived = true;
        break;
    case refresh::CMD_EXT_COMM_PARA_READ:
        rs232TableArrived = true;
        break;
    case refresh::CMD_ERROR_VALUE:
        errorMark = kDataError;
        break;
    default:
        break;
    }
}

void ConnectSequence::runConnectSerial()
{
    qCDebug(lcShell) << "rs: d";
    errorMark = 0;
    view.setConnectButtonEnabled(false);
    topmolt->set_rxflag(0);
    sleep(timing.rxFlagClearMs);
    topmolt->set_rxflag(0);
    prepareProgress();

    if (device()->getConnected() == 0 && !search())
        return;

    const bool wasConnected = device()->getConnected() != 0;
    sleep(timing.connectStartMs);
    if (wasConnected) {
        closeDown();
        finishExchange();
    } else if (connectOnFoundPort() == Outcome::VersionFailed) {
        closeDown();
        finishExchange();
        closeDown();
        warn(nullptr, kSearchTitle, kConnectFail);
    } else {
        finishExchange();
    }

    qCDebug(lcShell) << "error:" << errorMark;
    if (errorMark >= kDataErrorFrom) {
        closeDown();
        warn(view.messageParent(), kDataErrorTitle, kDataErrorText);
    }
    view.setConnectButtonEnabled(true);
}

void ConnectSequence::prepareProgress()
{
    // The dialog is never shown directly: it shows itself once a value between its minimum
    // and maximum is set after its minimum duration, and the value 100 hides it again.
    progress.setWindowModality(Qt::WindowModal);
    progress.setCancelButton(nullptr);
    progress.setModal(true);
    progress.setWindowFlags(Qt::Dialog);
    progress.setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    progress.setValue(kProgressDone);
    setProgressCaption(progress, kReading);
    progress.setWindowFlags(Qt::ToolTip);
}

bool ConnectSequence::search()
{
    sleep(timing.searchStartMs);
    const bool started = topmolt->devSearcher()->startSearch();
    sleep(timing.searchSettleMs);
    qCDebug(lcShell) << "Search Ok " << started;
    if (!started) {
        // Input goes through before the box opens, so that its button takes the mouse.
        device()->Set_delaytime(0);
        warn(nullptr, kSearchTitle, kNoPort);
        view.setConnectButtonEnabled(true);
        return false;
    }
    sleep(timing.searchCaptionMs);
    sleep(timing.searchCaptionMs);
    setProgressCaption(progress, kSearching);
    const bool found = waitForFinder();
    progress.setValue(kProgressDone);
    sleep(timing.searchEndMs);
    setProgressCaption(progress, kReading);
    if (!found) {
        device()->Set_delaytime(0);
        warn(nullptr, kSearchTitle, kNoDevice);
        view.setConnectButtonEnabled(true);
        sleep(timing.searchEndMs);
        device()->Set_delaytime(0);
        return false;
    }
    return true;
}

// A silent port costs the finder more than five seconds before it probes the next one, so a
// fixed wait would give up on a processor listed behind one. The wait lasts until the finder
// found the processor or tried every port, and never longer than the finder may need for all
// of them.
bool ConnectSequence::waitForFinder()
{
    const CDeviceSearcher* finder = topmolt->devSearcher();
    QElapsedTimer clock;
    clock.start();
    for (int pass = 1; clock.elapsed() <= finder->searchLimitMs(); ++pass) {
        if (!sleep(timing.finderPollMs))
            return false;
        // Read in this order: the finder raises the flag before it ends its search.
        const bool searching = finder->isSearching();
        if (topmolt->get_rxflag() > kFinderFoundAbove)
            return true;
        if (!searching)
            return false;
        progress.setValue(qMin(pass, kProgressDone - 1));
    }
    return false;
}

ConnectSequence::Outcome ConnectSequence::connectOnFoundPort()
{
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    busyCursor = true;
    device()->Set_delaytime(kInputBlocked);

    const QString portName = topmolt->devSearcher()->devicePortName();
    qCDebug(lcShell) << "SerialPortName: " << portName;
    topmolt->getProtocol()->setSerialPortName(portName);
    topmolt->getProtocol()->startRunProtocol();
    sleep(timing.portStartMs);

    // A connect reply that never comes must not pass the version test with an old value.
    device()->Set_Status(kVersionIndex, 0);
    if (!device()->Send_CMD_CONNECT()) {
        // Refused by a full queue: no reply can come, so there is nothing to wait for.
        topmolt->getProtocol()->closeSerialPort();
        return Outcome::Done;
    }
    sleep(timing.connectReplyMs);
    sleep(timing.connectReplyMs);

    const int linked = device()->getConnected();
    const uchar version = device()->Get_Status().version;
    qCDebug(lcShell) << "version: " << version;
    if (version != kProtocolVersion)
        return Outcome::VersionFailed;
    if (linked == 0) {
        // No connection came of it: the port goes back to the finder.
        topmolt->getProtocol()->closeSerialPort();
        return Outcome::Done;
    }

    progress.setValue(kProgressConnected);
    sleep(timing.tablesStartMs);
    qCDebug(lcShell) << "rs: d1 " << linked << 0 << 100;
    const bool tablesRead = readControlTables();

    qCDebug(lcShell) << "rs: d1 " << linked << 0 << 100;
    progress.setValue(kProgressProgramRead);
    const bool programRead = tablesRead && testformprogmangent && testformprogmangent->read_single_program(0);
    if (tablesRead)
        progress.setValue(kProgressProgramDone);
    sleep(timing.programSettleMs);
    device()->Set_delaytime(kInputBlocked);
    progress.setValue(kProgressDone);
    qCDebug(lcShell) << "rs: d2 " << linked << (programRead ? "true" : "false");
    endConnect(programRead);
    return Outcome::Done;
}

bool ConnectSequence::readControlTables()
{
    rs232TableArrived = false;
    if (!device()->Send_CMD_EXT_COMM_PARA_READ())
        return false; // refused: the table cannot arrive
    sleep(timing.rs232TableMs);
    const bool rs232Read = rs232TableArrived;
    if (rs232Read)
        progress.setValue(kProgressRs232Table);
    qCDebug(lcShell) << "rs: d11 " << rs232Read << infraredTableArrived;

    infraredTableArrived = false;
    if (rs232Read && !device()->Send_CMD_IRDA_PARA_READ())
        return false; // refused: the table cannot arrive
    sleep(timing.infraredTableMs);
    const bool bothRead = rs232Read && infraredTableArrived;
    if (bothRead)
        progress.setValue(kProgressTables);
    qCDebug(lcShell) << "rs: d12 " << rs232Read << infraredTableArrived;
    return bothRead;
}

void ConnectSequence::endConnect(bool programRead)
{
    if (programRead) {
        view.set_online_pic(1);
        view.setUsbChoiceEnabled(false);
        return;
    }
    disconnectAndClose();
    view.set_online_pic(0);
    view.setUsbChoiceEnabled(true);
}

void ConnectSequence::clearFunctionLock()
{
    for (uchar index : kLockGroupIndexes)
        device()->Set_Status(index, 0);
    // The pages redraw their lock overlays from the cleared bytes.
    device()->notifyRefresh(refresh::CMD_CONNECT, 0, 0);
}

void ConnectSequence::disconnectAndClose()
{
    // A request still waiting for its reply (a connect the processor answers late, the block
    // read of a program read given up) would hold the disconnect back past its wait, and the
    // port would be closed under it, opened again to send it and left open to the next
    // search: it ends here, and the disconnect goes out next.
    topmolt->getProtocol()->endTransferUnderWay();
    const int repliesBefore = disconnectReplies;
    const bool queued = device()->Send_CMD_DISCONNECT();
    // The disconnect keeps its full wait, answered or not: a close before would cut it off.
    // The close after it ends an unanswered one at once.
    sleep(timing.disconnectMs);
    topmolt->getProtocol()->closeSerialPort();
    // The link hands that end to the device just after the close: the sequence is over once
    // the device is offline, so that a quick next click connects instead of disconnecting
    // again.
    if (queued)
        waitForDisconnectEnd(repliesBefore);
}

void ConnectSequence::waitForDisconnectEnd(int repliesBefore)
{
    QElapsedTimer clock;
    clock.start();
    while (disconnectReplies == repliesBefore && clock.elapsed() < timing.disconnectMs) {
        if (!sleep(kReplyPollMs))
            break;
    }
}

void ConnectSequence::closeDown()
{
    clearFunctionLock();
    // The disconnect goes out on the port the link holds.
    topmolt->getProtocol()->setSerialPortName(topmolt->devSearcher()->devicePortName());
    topmolt->getProtocol()->startRunProtocol();
    sleep(timing.portStartMs);
    disconnectAndClose();
    view.set_online_pic(0);
    view.setUsbChoiceEnabled(true);
}

void ConnectSequence::finishExchange()
{
    if (busyCursor) {
        QGuiApplication::restoreOverrideCursor();
        busyCursor = false;
    }
    device()->Set_delaytime(0);
    progress.setValue(kProgressDone);
    progress.hide();
    sleep(timing.finishMs);
}
