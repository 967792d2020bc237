#include "Protocol.h"

#include "LinkRefresh.h"
#include "datadef.h"
#include "frame.h"
#include "logcategories.h"
#include "refreshcmd.h"
#include "usb_com.h"
#include "winSerialPort.h"

#include <QDebug>
#include <QDeadlineTimer>

#include <cstring>

namespace {

// Requests sent by every link of the program, shown in the request log line.
std::atomic<int> PCount{0};

constexpr uint8_t kCmdProbe = 0x01;
constexpr uint8_t kCmdDisconnect = 0x03;
constexpr uint8_t kCmdSetLock = 0x10;
constexpr int kClearedReplyBytes = 100;
constexpr int kProbeReadLimit = 31;
constexpr int kPassReadLimit = 101;
constexpr int kMinPasses = 5;

// The probe and the disconnect are read once after their own wait; a silence there is an
// expected answer (no processor on the port, or it has gone), not a receive failure.
bool readAfterWait(uint8_t cmd)
{
    return cmd == kCmdProbe || cmd == kCmdDisconnect;
}

QString hexBytes(const uint8_t* bytes, int count)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << QStringLiteral("%1").arg(bytes[i], 2, 16, QLatin1Char('0')).toUpper();
    return parts.join(QLatin1Char(' '));
}

// The function-lock frame carries the password in its payload bytes 4 to 7; logs never show it.
QString payloadForLog(const _struct_request& r)
{
    QString text = hexBytes(r.data, r.dataLen);
    if (r.cmd == kCmdSetLock) {
        for (int i = 4; i < 8 && i < r.dataLen; ++i)
            text.replace(i * 3, 2, QStringLiteral("**"));
    }
    return text;
}

} // namespace

CProtocol::CProtocol(const LinkTiming& linkTiming)
    : timing(linkTiming)
{
}

CProtocol::~CProtocol()
{
    stop();
    for (_struct_request* r : qAsConst(requestQueue))
        freeRequestChain(r);
}

void CProtocol::stop()
{
    {
        QMutexLocker locker(&queueLock);
        stopFlag = true;
        abortTransfer = true;
        workArrived.wakeAll();
        abortRaised.wakeAll();
    }
    wait();
}

bool CProtocol::sendRequest(_struct_request* r)
{
    const int count = ++PCount;
    qCDebug(lcLink, "Translat=> cmd:%x, dataLen:%x", r->cmd, r->dataLen);
    qCDebug(lcLink).noquote() << QStringLiteral("协议 请求=> PCount:%1, len:%2, cmd:%3, data:%4")
                              .arg(count)
                              .arg(r->dataLen)
                              .arg(r->cmd, 0, 16)
                              .arg(payloadForLog(*r));
    {
        QMutexLocker locker(&queueLock);
        const int waiting = requestQueue.size();
        qCDebug(lcLink) << "****** protocol count " << waiting;
        if (waiting >= kMaxWaitingRequests || refusing) {
            locker.unlock();
            freeRequestChain(r);
            return false;
        }
        requestQueue.append(r);
        qCDebug(lcLink) << "****** send protocol thread finished:" << isFinished() << ", running:" << serving;
        runRequested = true;
        workArrived.wakeAll();
    }
    start();
    return true;
}

void CProtocol::refuseRequests(bool refuse)
{
    QMutexLocker locker(&queueLock);
    refusing = refuse;
}

int CProtocol::dropWaitingRequests(uint8_t cmd)
{
    return dropWaiting([cmd](const _struct_request& r) { return r.cmd == cmd; });
}

int CProtocol::dropAllWaitingRequests()
{
    return dropWaiting([](const _struct_request&) { return true; });
}

int CProtocol::dropWaiting(const std::function<bool(const _struct_request&)>& matches)
{
    QList<_struct_request*> dropped;
    {
        QMutexLocker locker(&queueLock);
        for (auto it = requestQueue.begin(); it != requestQueue.end();) {
            if (matches(**it)) {
                dropped << *it;
                it = requestQueue.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (_struct_request* r : qAsConst(dropped)) {
        r->failed = 1;
        r->state = frame::kReplyIdle;
        notifyListeners(r);
    }
    return int(dropped.size());
}

void CProtocol::startRunProtocol()
{
    {
        QMutexLocker locker(&queueLock);
        qCDebug(lcLink) << "****** protocol thread finished:" << isFinished() << ", running:" << serving;
        runRequested = true;
        workArrived.wakeAll();
    }
    start();
}

void CProtocol::setSerialPortName(const QString& name)
{
    {
        QMutexLocker locker(&queueLock);
        if (name == portName)
            return; // the link keeps its port, and the transfer under way its reply
        portName = name;
    }
    // The transfer under way ends on the old port, whose reply it is; the link thread closes
    // that port after it, before the next request, and opens the new one. The caller does not
    // wait for it.
    handOverClose(CloseTarget::Serial, Interrupt::No);
}

void CProtocol::closeSerialPort()
{
    handOverClose(CloseTarget::Serial, Interrupt::Yes);
}

void CProtocol::endTransferUnderWay()
{
    QMutexLocker locker(&queueLock);
    replyAbandoned = true;
    abortRaised.wakeAll();
}

bool CProtocol::isSerialPortOpen()
{
    return serialOpen.load();
}

void CProtocol::registerProtocolEvent(IProtocolEvent* listener)
{
    QMutexLocker locker(&queueLock);
    listeners.append(listener);
}

void CProtocol::removeProtocolEvent(IProtocolEvent* listener)
{
    QMutexLocker locker(&queueLock);
    listeners.removeOne(listener);
}

void CProtocol::setUsbCom(usb_com* transport)
{
    usbCom.store(transport);
}

void CProtocol::setConnectModel(int model)
{
    connectModel.store(static_cast<uint8_t>(model));
}

uint8_t CProtocol::getConnectModel()
{
    return connectModel.load();
}

void CProtocol::closeUsbCom()
{
    handOverClose(CloseTarget::Usb, Interrupt::Yes);
}

// The ports live on the link thread, so a close asked for elsewhere is done there. With an
// interrupt the transfer in progress gives up at its next byte wait or pause, so the caller
// waits only for that; the port is really closed when it returns. Without one the transfer
// runs to its end and the close follows it, without the caller waiting: a caller never waits
// on the link longer than one byte wait. Waiting requests stay queued.
void CProtocol::handOverClose(CloseTarget target, Interrupt interrupt)
{
    if (QThread::currentThread() == this || !isRunning()) {
        // On the link thread itself, or with no thread that could be using the port.
        closePort(target);
        return;
    }
    QMutexLocker locker(&queueLock);
    (target == CloseTarget::Serial ? closeRequested : usbCloseRequested) = true;
    workArrived.wakeAll();
    if (interrupt == Interrupt::No)
        return;
    abortTransfer = true;
    abortRaised.wakeAll();
    while (closeRequested || usbCloseRequested)
        closeDone.wait(&queueLock);
}

void CProtocol::closePort(CloseTarget target)
{
    if (target == CloseTarget::Serial) {
        destroySerialPort();
        return;
    }
    if (usb_com* usb = usbCom.load(); usb && usb->isOpen())
        usb->close();
}

void CProtocol::serveHandedClose()
{
    bool serial = false;
    bool usb = false;
    {
        QMutexLocker locker(&queueLock);
        serial = closeRequested;
        usb = usbCloseRequested;
    }
    if (!serial && !usb)
        return;
    if (serial)
        closePort(CloseTarget::Serial);
    if (usb)
        closePort(CloseTarget::Usb);
    QMutexLocker locker(&queueLock);
    closeRequested = false;
    usbCloseRequested = false;
    abortTransfer = stopFlag;
    closeDone.wakeAll();
}

bool CProtocol::transferAborted() const
{
    return abortTransfer.load();
}

bool CProtocol::replyWaitEnded() const
{
    return abortTransfer.load() || replyAbandoned.load();
}

void CProtocol::pause(int ms)
{
    QDeadlineTimer deadline(ms);
    QMutexLocker locker(&queueLock);
    while (!replyWaitEnded() && !deadline.hasExpired())
        abortRaised.wait(&queueLock, deadline);
}

void CProtocol::run()
{
    while (waitForWork())
        runOnce();
    destroySerialPort();
    QMutexLocker locker(&queueLock);
    closeRequested = false;
    usbCloseRequested = false;
    closeDone.wakeAll();
}

bool CProtocol::waitForWork()
{
    for (;;) {
        serveHandedClose();
        QMutexLocker locker(&queueLock);
        if (stopFlag)
            return false;
        if (closeRequested || usbCloseRequested)
            continue;
        if (runRequested) {
            runRequested = false;
            serving = true;
            return true;
        }
        serving = false;
        workArrived.wait(&queueLock);
    }
}

void CProtocol::runOnce()
{
    qCDebug(lcLink, "****** start");
    if (connectModel.load() != connectmodel::kUsbHid) {
        {
            QMutexLocker locker(&queueLock);
            if (portName.isEmpty())
                return;
        }
        if (!serialPort && !openSerialPort())
            return;
    }
    qCDebug(lcLink, "****** -1");
    for (;;) {
        serveHandedClose();
        {
            QMutexLocker locker(&queueLock);
            if (stopFlag)
                return;
        }
        qCDebug(lcLink, "****** -2");
        _struct_request* r = takeRequest();
        if (!r) {
            qCDebug(lcLink, "****** end");
            return;
        }
        if (connectModel.load() != connectmodel::kUsbHid && !serialPort)
            openSerialPort();
        processRequest(r);
    }
}

_struct_request* CProtocol::takeRequest()
{
    QMutexLocker locker(&queueLock);
    if (requestQueue.isEmpty()) {
        // Requests queued from here on start a run of their own.
        runRequested = false;
        return nullptr;
    }
    replyAbandoned = false; // an end asked for before belonged to the request before
    return requestQueue.takeFirst();
}

void CProtocol::processRequest(_struct_request* r)
{
    qCDebug(lcLink, "****** 0");
    r->failed = 0;
    r->state = frame::kReplyIdle;
    bool sent = false;
    for (int attempt = 0; attempt < r->tryCount && !sent && !replyWaitEnded(); ++attempt) {
        switch (connectModel.load()) {
        case connectmodel::kSerial:
            sent = attemptSerial(r) == Attempt::Sent;
            break;
        case connectmodel::kUsbHid:
            sent = attemptUsb(r) == Attempt::Sent;
            break;
        default:
            break; // no transport: the attempt does nothing
        }
    }
    if (!sent) {
        r->failed = 1;
        r->state = frame::kReplyIdle;
    }
    publishSerialState(); // an I/O error may have closed the port under the attempt
    serveHandedClose();   // a caller waits for it; the listeners may take their time
    notifyListeners(r);
}

void CProtocol::notifyListeners(_struct_request* r)
{
    QList<IProtocolEvent*> current;
    {
        QMutexLocker locker(&queueLock);
        current = listeners;
    }
    if (current.isEmpty()) {
        freeRequestChain(r); // nobody would free it
        return;
    }
    for (IProtocolEvent* listener : qAsConst(current))
        listener->onProtocolEvent(r);
}

CProtocol::Attempt CProtocol::attemptSerial(_struct_request* r)
{
    if (!sendFrameSerial(r)) {
        if (transferAborted())
            return Attempt::NotSent; // closed on purpose: no line fault to report
        linkrefresh::raise(refresh::CMD_COM_SEND_FAIL, r->cmd, 0);
        reopenSerialPort(timing.sendFailReopenMs);
        qCDebug(lcLink, "发送数据失败");
        return Attempt::NotSent;
    }
    qCDebug(lcLink, "****** send ok");
    receiveSerial(r);
    qCDebug(lcLink).noquote() << QStringLiteral("协议 应答=> len:%1, cmd:%2, data:%3")
                              .arg(r->ackLen)
                              .arg(r->cmd, 0, 16)
                              .arg(hexBytes(r->ackData, r->ackLen));
    return Attempt::Sent;
}

CProtocol::Attempt CProtocol::attemptUsb(_struct_request* r)
{
    usb_com* usb = usbCom.load();
    if (!usb)
        return Attempt::NotSent;
    if (!usb->isOpen() || !sendFrameUsb(r)) {
        resetUsb(usb, timing.usbReopenMs);
        return Attempt::NotSent;
    }
    if (!receiveUsb(r))
        resetUsb(usb, timing.usbReopenMs);
    return Attempt::Sent;
}

bool CProtocol::sendFrameSerial(_struct_request* r)
{
    qCDebug(lcLink, "****** 1");
    if (!serialPort || !serialPort->isOpen())
        return false;
    qCDebug(lcLink, "****** 2");
    // Whatever came unasked (a reply that was too late, line noise) is not this reply.
    serialPort->discardInput();
    const QByteArray bytes = frame::encodeRequest(*r);
    for (char byte : bytes) {
        if (transferAborted())
            return false;
        if (!serialPort->writeByte(static_cast<uint8_t>(byte))) {
            reopenSerialPort(timing.writeFailReopenMs);
            return false;
        }
    }
    return true;
}

bool CProtocol::sendFrameUsb(_struct_request* r)
{
    const QByteArray bytes = frame::encodeRequest(*r);
    return usbCom.load()->writeFrame(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                     bytes.size())
        == bytes.size();
}

bool CProtocol::receiveSerial(_struct_request* r)
{
    qCDebug(lcLink, "****** rcvr 1");
    std::memset(r->ackData, 0, kClearedReplyBytes);
    bool byteMissing = false;
    if (readAfterWait(r->cmd))
        readReplyAfterWait(r);
    else
        byteMissing = !readReplyInPasses(r);
    if (r->state == frame::kReplyComplete)
        return true;
    r->failed = 1;
    r->state = frame::kReplyIdle;
    if (byteMissing && !replyWaitEnded()) {
        qCDebug(lcLink, "****** 有未收到应答的数据");
        linkrefresh::raise(refresh::CMD_COM_READ_FAIL, r->cmd, 0);
    }
    return false;
}

// The probe and the disconnect: one short read once the request's own wait is over.
void CProtocol::readReplyAfterWait(_struct_request* r)
{
    qCDebug(lcLink, "****** rcvr 2");
    pause(r->waitMs);
    r->state = frame::kReplyIdle;
    r->failed = 0;
    qCDebug(lcLink, "****** rcvr 3");
    uint8_t byte = 0;
    for (int count = 0; count < kProbeReadLimit && r->state != frame::kReplyComplete; ++count) {
        qCDebug(lcLinkBytes, "****** rcvr 4");
        const bool arrived = serialPort->readByte(&byte);
        qCDebug(lcLinkBytes) << "****** a1 " << arrived << count;
        if (!arrived)
            break;
        frame::parseReplyByte(r, byte);
        qCDebug(lcLinkBytes) << "****** a2 " << true << count;
    }
    qCDebug(lcLink, "****** rcvr 5");
}

// Every other command: passes of up to 101 bytes, as many as the request's wait allows.
// Returns false when an awaited byte did not arrive in time.
bool CProtocol::readReplyInPasses(_struct_request* r)
{
    pause(timing.replySettleMs);
    r->state = frame::kReplyIdle;
    r->failed = 0;
    bool allArrived = true;
    uint8_t byte = 0;
    int passes = (2 * r->waitMs) / 3;
    bool reading = true;
    while (reading) {
        --passes;
        pause(timing.passGapMs);
        for (int count = 0; count < kPassReadLimit; ++count) {
            if (!serialPort->readByte(&byte)) {
                allArrived = false;
                reading = false;
                break;
            }
            frame::parseReplyByte(r, byte);
            if (r->state == frame::kReplyComplete) {
                reading = false;
                break;
            }
        }
        reading = reading && passes > kMinPasses;
    }
    // A reply that lacks only its last trailer byte is taken; the port is reset so that
    // the stray byte, should it still come, cannot start the next reply.
    if (r->state == frame::kReplyAlmostComplete) {
        r->state = frame::kReplyComplete;
        reopenSerialPort(timing.serialResetMs);
    }
    serialPort->flush();
    return allArrived;
}

bool CProtocol::receiveUsb(_struct_request* r)
{
    usb_com* usb = usbCom.load();
    std::memset(r->ackData, 0, kClearedReplyBytes);
    r->failed = 0;
    r->state = frame::kReplyIdle;
    uint8_t reply[usb_com::kMaxFrameSize] = {};
    const int count = usb->readFrame(reply);
    for (int i = 0; i < count && r->state != frame::kReplyComplete; ++i)
        frame::parseReplyByte(r, reply[i]);
    if (!readAfterWait(r->cmd) && r->state == frame::kReplyAlmostComplete) {
        r->state = frame::kReplyComplete;
        resetUsb(usb, timing.usbResetMs);
    }
    if (r->state != frame::kReplyComplete) {
        r->failed = 1;
        r->state = frame::kReplyIdle;
    }
    return count != -1 && r->failed == 0;
}

void CProtocol::resetUsb(usb_com* usb, int closedMs)
{
    usb->close();
    msleep(closedMs);
    usb->open();
}

bool CProtocol::openSerialPort()
{
    if (!serialPort) {
        serialPort = new CWinSerialPort(timing);
        serialPort->setInterruptCheck([this] { return replyWaitEnded(); });
    }
    {
        QMutexLocker locker(&queueLock);
        serialPort->setPortName(portName);
    }
    const bool opened = serialPort->open();
    if (opened)
        qCDebug(lcLink, "串口打开成功");
    else
        qCDebug(lcLink, "串口打开失败 ");
    publishSerialState();
    return opened;
}

void CProtocol::reopenSerialPort(int closedMs)
{
    if (serialPort)
        serialPort->close();
    publishSerialState();
    msleep(closedMs);
    openSerialPort();
}

void CProtocol::destroySerialPort()
{
    delete serialPort;
    serialPort = nullptr;
    publishSerialState();
}

void CProtocol::publishSerialState()
{
    serialOpen.store(serialPort && serialPort->isOpen());
}
