#pragma once

#include "ICommStatus.h"
#include "IProtocol.h"
#include "RefreshRecorder.h"
#include "datadef.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QStringList>

class CRemoteDevice;

// A link that keeps a copy of every request it is given instead of sending it.
class RecordingProtocol : public IPROTOCOL
{
public:
    QList<_struct_request> requests;
    bool acceptRequests = true; // false: refuse (and free) every request, like a full queue
    IProtocolEvent* listener = nullptr;

    bool sendRequest(_struct_request* request) override;
    void registerProtocolEvent(IProtocolEvent* l) override { listener = l; }
    void removeProtocolEvent(IProtocolEvent*) override { listener = nullptr; }
    void setSerialPortName(const QString&) override {}
    bool isSerialPortOpen() override { return false; }
    void startRunProtocol() override {}
    void closeSerialPort() override {}
    void closeUsbCom() override {}
    void setUsbCom(usb_com*) override {}
    void setConnectModel(int) override {}
    uint8_t getConnectModel() override { return 0; }
    int dropWaitingRequests(uint8_t cmd) override;
    int dropAllWaitingRequests() override { return 0; }
    void endTransferUnderWay() override {}
    QList<uint8_t> droppedCommands;
};

// A status sink that records the texts it is given (from any thread).
class RecordingStatus : public ICommStatus
{
public:
    void setText(const QString& text) override;
    QStringList texts() const;
    void clear();

private:
    mutable QMutex lock;
    QStringList recorded;
};

// A finished request as the link hands it to its listener: complete with these data bytes,
// or failed.
_struct_request* completeReply(uint8_t cmd, const QByteArray& data);
_struct_request* failedReply(uint8_t cmd, uint8_t ackLen);

// The payload a request carries, and the bytes of n counting from first.
QByteArray payloadOf(const _struct_request& r);
QByteArray counting(int n, int first = 0);

// Makes the device read as connected, the only way there is: an ok connect reply.
void connectByReply(CRemoteDevice& device);
