#include "winSerialPort.h"

#include "deviceaccess.h"
#include "logcategories.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QSerialPortInfo>

namespace {

// A byte wait is cut into slices this long, so that a close asked for by another thread ends
// it within one slice.
constexpr int kWaitSliceMs = 10;

QStringList systemPortNames()
{
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names << info.portName();
    return names;
}

// The device file of a port: the serial library takes "ttyUSB0" for "/dev/ttyUSB0".
QString deviceFile(const QString& portName)
{
    return portName.startsWith(QLatin1Char('/')) ? portName : QStringLiteral("/dev/") + portName;
}

CWinSerialPort::PortListProvider& portListProvider()
{
    static CWinSerialPort::PortListProvider provider;
    return provider;
}

} // namespace

CWinSerialPort::CWinSerialPort(const LinkTiming& timing)
    : port(new QSerialPort)
    , byteWriteMs(timing.byteWriteMs)
    , byteReadMs(timing.byteReadMs)
{
    port->setBaudRate(QSerialPort::Baud38400);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    // The read buffer stays unlimited: a wait for readable data ends with the first byte
    // anyway, and a full one-byte buffer would make every wait for a written byte fail while
    // unread input is waiting.
}

CWinSerialPort::~CWinSerialPort()
{
    close();
    delete port;
}

void CWinSerialPort::setPortName(const QString& portName)
{
    name = portName;
}

QString CWinSerialPort::portName() const
{
    return name;
}

QStringList CWinSerialPort::portList() const
{
    return ports;
}

void CWinSerialPort::refreshPortList()
{
    const PortListProvider& provider = portListProvider();
    ports = provider ? provider() : systemPortNames();
    for (const QString& found : qAsConst(ports))
        qCDebug(lcLink).noquote() << "Search Com Name:" << found;
}

void CWinSerialPort::setPortListProvider(PortListProvider provider)
{
    portListProvider() = std::move(provider);
}

bool CWinSerialPort::open()
{
    close();
    if (name.isEmpty())
        return false;
    port->setPortName(name);
    if (!port->open(QIODevice::ReadWrite)) {
        logErrorOnce();
        return false;
    }
    errorLogged = false;
    return true;
}

void CWinSerialPort::close()
{
    if (port->isOpen())
        port->close();
}

bool CWinSerialPort::isOpen() const
{
    return port->isOpen();
}

bool CWinSerialPort::writeByte(uint8_t byte)
{
    const char c = static_cast<char>(byte);
    if (port->write(&c, 1) != 1 || !port->waitForBytesWritten(byteWriteMs)) {
        logErrorOnce();
        return false;
    }
    errorLogged = false;
    return true;
}

void CWinSerialPort::setInterruptCheck(InterruptCheck check)
{
    interruptCheck = std::move(check);
}

bool CWinSerialPort::interrupted() const
{
    return interruptCheck && interruptCheck();
}

// Waits up to one byte wait for input, in slices, and gives up at once when interrupted.
bool CWinSerialPort::waitForInput()
{
    QElapsedTimer clock;
    clock.start();
    while (port->bytesAvailable() == 0) {
        const qint64 left = byteReadMs - clock.elapsed();
        if (left <= 0 || interrupted() || !port->isOpen())
            return false;
        if (!port->waitForReadyRead(int(qMin<qint64>(left, kWaitSliceMs)))
            && port->error() != QSerialPort::TimeoutError) {
            logErrorOnce(); // the line is gone; waiting longer brings nothing
            return false;
        }
    }
    return true;
}

bool CWinSerialPort::readByte(uint8_t* byte)
{
    qCDebug(lcLinkBytes, "****** rcvr 6");
    const bool arrived = waitForInput();
    qCDebug(lcLinkBytes) << "****** rcvr 7 " << arrived;
    if (!arrived)
        return false;
    char c = 0;
    if (port->read(&c, 1) != 1)
        return false;
    *byte = static_cast<uint8_t>(c);
    return true;
}

void CWinSerialPort::flush()
{
    if (port->isOpen())
        port->flush();
}

void CWinSerialPort::discardInput()
{
    if (!port->isOpen())
        return;
    port->clear(QSerialPort::Input);
    port->readAll();
}

QString CWinSerialPort::failureText(const QString& portName, const QString& errorText, bool refused)
{
    if (refused) {
        return QStringLiteral("permission denied opening %1: add your user to the dialout group, "
                              "then log out and in again")
            .arg(deviceFile(portName));
    }
    return QStringLiteral("serial port %1 failed: %2").arg(portName, errorText);
}

// One warning per run of failures; the link retries byte by byte and would otherwise repeat
// it for every byte. The library reports a port that another program holds as a permission
// error too: only the device file's own mode tells a user who lacks the right.
void CWinSerialPort::logErrorOnce()
{
    if (errorLogged)
        return;
    errorLogged = true;
    const bool refused = port->error() == QSerialPort::PermissionError && accessRefused(deviceFile(name));
    qCWarning(lcLink).noquote() << failureText(name, port->errorString(), refused);
}
