#pragma once

#include "IProtocol.h"
#include "LinkTiming.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <cstdint>

class CWinSerialPort;
struct _struct_request;

// The link to the processor: a queue of requests served in order on a thread of its own,
// each sent over the serial line or as USB HID reports, its reply parsed into the request and
// the request handed to the listeners.
//
// The serial port is created, used, closed and destroyed on the link thread only. The link
// thread therefore lives from the first start until the link is destroyed; between runs it
// waits for the next start or for a close handed over by another thread.
class CProtocol : public QThread, public IPROTOCOL
{
    Q_OBJECT
public:
    static constexpr int kMaxWaitingRequests = 43;

    explicit CProtocol(const LinkTiming& timing = LinkTiming());
    ~CProtocol() override;

    bool sendRequest(_struct_request* request) override;
    int dropWaitingRequests(uint8_t cmd) override;
    int dropAllWaitingRequests() override;
    void endTransferUnderWay() override;
    void setSerialPortName(const QString& name) override;
    bool isSerialPortOpen() override;
    void startRunProtocol() override;
    void closeSerialPort() override;
    void closeUsbCom() override;
    void registerProtocolEvent(IProtocolEvent* listener) override;
    void removeProtocolEvent(IProtocolEvent* listener) override;
    void setUsbCom(usb_com* transport) override;
    void setConnectModel(int model) override;
    uint8_t getConnectModel() override;

    // Ends the link thread (the transfer in progress at once) and waits for it; requests
    // still waiting stay queued. Called by the destructor, and by an owner that must stop the
    // thread's calls into itself before it goes.
    void stop();
    // While refusing, sendRequest frees every request at once and returns false.
    void refuseRequests(bool refuse);

protected:
    void run() override;

private:
    enum class Attempt { NotSent, Sent };

    bool waitForWork();
    void runOnce();
    _struct_request* takeRequest();
    int dropWaiting(const std::function<bool(const _struct_request&)>& matches);
    void serveHandedClose();
    enum class CloseTarget { Serial, Usb };
    enum class Interrupt { No, Yes };
    void handOverClose(CloseTarget target, Interrupt interrupt);
    void closePort(CloseTarget target);

    void processRequest(_struct_request* r);
    void notifyListeners(_struct_request* r);
    // The link thread's own pauses; a close or stop asked for elsewhere ends them early.
    void pause(int ms);
    bool transferAborted() const;
    // The reply of the request in progress is no longer awaited (a close or an ended transfer).
    bool replyWaitEnded() const;
    Attempt attemptSerial(_struct_request* r);
    Attempt attemptUsb(_struct_request* r);
    bool sendFrameSerial(_struct_request* r);
    bool sendFrameUsb(_struct_request* r);
    bool receiveSerial(_struct_request* r);
    void readReplyAfterWait(_struct_request* r);
    bool readReplyInPasses(_struct_request* r);
    bool receiveUsb(_struct_request* r);
    void resetUsb(usb_com* usb, int closedMs);

    bool openSerialPort();
    void reopenSerialPort(int closedMs);
    void destroySerialPort();
    void publishSerialState();

    const LinkTiming timing;
    QList<_struct_request*> requestQueue;
    std::atomic<usb_com*> usbCom{nullptr};
    CWinSerialPort* serialPort = nullptr; // link thread only
    QString portName;
    QList<IProtocolEvent*> listeners;
    std::atomic<uint8_t> connectModel{connectmodel::kSerial};
    bool stopFlag = false;
    bool runRequested = false;
    bool closeRequested = false;
    bool usbCloseRequested = false;
    bool serving = false;
    bool refusing = false;
    std::atomic<bool> serialOpen{false};
    // Raised with a close or stop: the transfer in progress gives up at its next byte wait.
    std::atomic<bool> abortTransfer{false};
    // Raised by endTransferUnderWay: the request in progress gives up its reply wait. Cleared
    // whenever the next request is taken.
    std::atomic<bool> replyAbandoned{false};

    // Guards the queue, the port name, the listeners and the flags the other threads hand to
    // the link thread. Never held while a request is processed or a listener runs.
    QMutex queueLock;
    QWaitCondition workArrived;
    QWaitCondition closeDone;
    QWaitCondition abortRaised;
};
