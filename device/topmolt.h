#pragma once

#include "LinkRefresh.h"
#include "LinkTiming.h"

#include <QtGlobal>

#include <atomic>
#include <cstdint>
#include <memory>

class CDeviceSearcher;
class CProtocol;
class CRemoteDevice;
class CWinSerialPort;
class IDEVICE;
class IPROTOCOL;
class usb_com;

// The one application object: owns the device, the application's link, the serial-port
// finder and the USB transport for the whole run, and keeps the small shared state the pages
// and the connect sequence use. Reached everywhere through the global `topmolt`.
class CTOPMOLT
{
public:
    // Rx flag values of the serial connect sequence.
    static constexpr uint8_t kRxFound = 99;     // the finder: a port answered
    static constexpr uint8_t kRxArrived = 100;  // the settings page: a control table arrived

    // The link timings are the processor's own; tests shorten them.
    explicit CTOPMOLT(const LinkTiming& timing = LinkTiming());
    virtual ~CTOPMOLT();

    CTOPMOLT(const CTOPMOLT&) = delete;
    CTOPMOLT& operator=(const CTOPMOLT&) = delete;

    IDEVICE* getDevice() const;
    // Hands out another device in place of the application's (not owned), so tests can watch
    // what a view asks of it; nullptr restores the application's device.
    void setDeviceForTests(IDEVICE* device);
    IPROTOCOL* getProtocol() const;
    CDeviceSearcher* devSearcher() const;
    usb_com* usbCom() const;
    CWinSerialPort* getPort() const; // a slot nothing fills; always empty

    uint8_t get_rxflag() const;
    void set_rxflag(uint8_t flag);
    uint8_t get_read_fbc_flag() const;
    void set_read_fbc_flag(uint8_t flag);

    int graphWidth() const;
    int graphHeight() const;
    void setGraphWidth(int width);
    void setGraphHeight(int height);

    // Waits at least ms milliseconds while handing control to the calling thread's event
    // processing, so the window stays alive; a thread without an event loop only waits.
    // While the operations are abandoned the application's thread does not wait: false then.
    static bool sleep(unsigned ms);
    // Whether the application's thread waits in sleep() beneath the current call: a long
    // operation (a connect, a program transfer, a recall, a link procedure) is under way.
    static bool waitUnderWay();
    // While abandoned, every wait of the application's thread ends at once, those under way
    // included, and the application's link takes no request: the long operations under way
    // unwind without another frame on the wire, and the event loop can end.
    void setOperationsAbandoned(bool abandoned);
    static bool operationsAbandoned();
    // Consumes one pending change of a page value's change counter.
    static void TestData(uchar* counter);

private:
    // Carries the link's failure events (254, 255) to the device's observers.
    class LinkRefreshToDevice : public ILinkRefreshSink
    {
    public:
        explicit LinkRefreshToDevice(IDEVICE* device) : device(device) {}
        void notifyRefresh(int cmd, int arg1, int arg2) override;

    private:
        IDEVICE* device;
    };

    int m_graphWidth = 878;
    int m_graphHeight = 202;
    std::atomic<uint8_t> m_rxFlag{0};
    uint8_t m_readFbcFlag = 0;
    std::unique_ptr<CRemoteDevice> m_device;
    IDEVICE* m_testDevice = nullptr;
    std::unique_ptr<CProtocol> m_protocol;
    std::unique_ptr<CDeviceSearcher> m_searcher;
    std::unique_ptr<usb_com> m_usbCom;
    LinkRefreshToDevice m_linkRefresh;
};

extern CTOPMOLT* topmolt;

// Abandons the application's long operations for as long as it lives.
class AbandonedOperations
{
public:
    AbandonedOperations() { topmolt->setOperationsAbandoned(true); }
    ~AbandonedOperations() { topmolt->setOperationsAbandoned(false); }
    AbandonedOperations(const AbandonedOperations&) = delete;
    AbandonedOperations& operator=(const AbandonedOperations&) = delete;
};

// Claims a 100-byte shared-memory segment named by the key of the first call (later calls
// reuse that segment and ignore their key): 0 when this call created it, -1 otherwise.
int singleInstanceCheck(const char* key);

namespace views {

// The device every view talks to (topmolt->getDevice()); a file takes it with
// `using views::device;`.
inline IDEVICE* device()
{
    return topmolt->getDevice();
}

} // namespace views
