#include "topmolt.h"

#include "DeviceSearcher.h"
#include "Protocol.h"
#include "RemoteDevice.h"
#include "heartbeat.h"
#include "usb_com.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSharedMemory>
#include <QEventLoop>
#include <QList>
#include <QThread>
#include <QTimer>

CTOPMOLT* topmolt = nullptr;

CTOPMOLT::CTOPMOLT(const LinkTiming& timing)
    : m_device(std::make_unique<CRemoteDevice>())
    , m_protocol(std::make_unique<CProtocol>(timing))
    , m_searcher(std::make_unique<CDeviceSearcher>(timing))
    , m_usbCom(std::make_unique<usb_com>(nullptr, timing))
    , m_linkRefresh(m_device.get())
{
    m_protocol->setUsbCom(m_usbCom.get());
    m_device->setProtocol(m_protocol.get());
    m_device->setDeviceId(1);
    linkrefresh::setSink(&m_linkRefresh);
}

CTOPMOLT::~CTOPMOLT()
{
    linkrefresh::setSink(nullptr);
    // Each link thread ends before what it calls goes: the application's link calls the
    // device, and the finder's link calls the finder and the device.
    m_protocol.reset();
    m_searcher.reset();
    m_device.reset();
    m_usbCom.reset();
}

void CTOPMOLT::LinkRefreshToDevice::notifyRefresh(int cmd, int arg1, int arg2)
{
    device->notifyRefresh(cmd, arg1, arg2);
}

IDEVICE* CTOPMOLT::getDevice() const { return m_testDevice ? m_testDevice : m_device.get(); }
void CTOPMOLT::setDeviceForTests(IDEVICE* device) { m_testDevice = device; }
IPROTOCOL* CTOPMOLT::getProtocol() const { return m_protocol.get(); }
CDeviceSearcher* CTOPMOLT::devSearcher() const { return m_searcher.get(); }
usb_com* CTOPMOLT::usbCom() const { return m_usbCom.get(); }
CWinSerialPort* CTOPMOLT::getPort() const { return nullptr; }

uint8_t CTOPMOLT::get_rxflag() const { return m_rxFlag.load(); }
void CTOPMOLT::set_rxflag(uint8_t flag) { m_rxFlag.store(flag); }
uint8_t CTOPMOLT::get_read_fbc_flag() const { return m_readFbcFlag; }
void CTOPMOLT::set_read_fbc_flag(uint8_t flag) { m_readFbcFlag = flag; }

int CTOPMOLT::graphWidth() const { return m_graphWidth; }
int CTOPMOLT::graphHeight() const { return m_graphHeight; }
void CTOPMOLT::setGraphWidth(int width) { m_graphWidth = width; }
void CTOPMOLT::setGraphHeight(int height) { m_graphHeight = height; }

namespace {

// The GUI thread, and any thread that runs an event loop, keeps serving its events during a
// wait; a link thread serves none and only waits.
bool servesEvents()
{
    const QCoreApplication* app = QCoreApplication::instance();
    QThread* current = QThread::currentThread();
    return app && (current == app->thread() || current->loopLevel() > 0);
}

bool onApplicationThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// The application thread's waits under way, innermost last, and whether they are abandoned.
QList<QEventLoop*> applicationWaits;
bool waitsAbandoned = false;

} // namespace

bool CTOPMOLT::sleep(unsigned ms)
{
    QElapsedTimer clock; // monotonic
    clock.start();
    if (!servesEvents()) {
        QThread::msleep(ms);
        return true;
    }
    const bool applicationThread = onApplicationThread();
    if (applicationThread && waitsAbandoned)
        return false;
    // A timer may fire a little before its time; wait again for what remains.
    for (qint64 left = ms; left > 0; left = qint64(ms) - clock.elapsed()) {
        QEventLoop loop;
        QTimer::singleShot(int(left), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        if (!applicationThread) {
            loop.exec();
            continue;
        }
        applicationWaits.append(&loop);
        loop.exec();
        applicationWaits.removeOne(&loop);
        if (waitsAbandoned)
            return false;
    }
    return true;
}

bool CTOPMOLT::waitUnderWay()
{
    return !applicationWaits.isEmpty();
}

bool CTOPMOLT::operationsAbandoned()
{
    return waitsAbandoned;
}

void CTOPMOLT::setOperationsAbandoned(bool abandoned)
{
    waitsAbandoned = abandoned;
    m_protocol->refuseRequests(abandoned);
    if (abandoned) {
        for (QEventLoop* loop : qAsConst(applicationWaits))
            loop->quit();
    }
}

void CTOPMOLT::TestData(uchar* counter)
{
    if (counter && *counter > 0) {
        *counter = *counter == 1 ? 0 : 1;
        // The pass that takes a change has work; so may the next.
        Heartbeat::wake();
    }
}

int singleInstanceCheck(const char* key)
{
    constexpr int kSegmentSize = 100;
    static QSharedMemory instanceMemory(QString::fromUtf8(key));
    return instanceMemory.create(kSegmentSize) ? 0 : -1;
}
