#pragma once

#include <QString>

#include <cstdint>

struct _struct_request;
class usb_com;

// The listener of a link: called on the link thread once per processed request, with the
// reply filled in. The listener owns the request from then on and frees it.
class IProtocolEvent
{
public:
    virtual void onProtocolEvent(_struct_request* request) = 0;

protected:
    ~IProtocolEvent() = default;
};

// The link to the processor as its callers see it. Every operation may be called from any
// thread, including from a listener on the link's own thread.
class IPROTOCOL
{
public:
    virtual void setSerialPortName(const QString& name) = 0;
    // Whether the link holds an open serial port. Asked instead of handing out the port
    // wrapper, which lives on the link thread and may be replaced there at any moment.
    virtual bool isSerialPortOpen() = 0;
    virtual void startRunProtocol() = 0;
    virtual void closeSerialPort() = 0;
    // Closes the USB transport, if open, on the link thread that uses it.
    virtual void closeUsbCom() = 0;
    virtual void registerProtocolEvent(IProtocolEvent* listener) = 0;
    virtual void removeProtocolEvent(IProtocolEvent* listener) = 0;
    virtual void setUsbCom(usb_com* transport) = 0;
    virtual void setConnectModel(int model) = 0;
    virtual uint8_t getConnectModel() = 0;
    // Takes ownership of the request; returns false when the queue refused (and freed) it.
    virtual bool sendRequest(_struct_request* request) = 0;
    // Takes every waiting request of this command out of the queue (an abandoned transfer)
    // and hands each to the listeners as failed; the request in progress is not touched.
    // Returns how many were dropped.
    virtual int dropWaitingRequests(uint8_t cmd) = 0;
    // The same for the waiting requests of every command.
    virtual int dropAllWaitingRequests() = 0;
    // The request in progress stops waiting for its reply and reaches the listeners as failed,
    // without a link failure event; a frame being written still goes out whole, and the port
    // stays open for the next request. Returns at once. Over USB the read under way runs out
    // its own wait.
    virtual void endTransferUnderWay() = 0;

protected:
    ~IPROTOCOL() = default;
};

// Connect models of the link.
namespace connectmodel {
constexpr int kSerial = 0;
constexpr int kUsbHid = 1;
} // namespace connectmodel
