#include "winSerialPort.h"

#include <QDebug>
#include <QSerialPort>
#include <QSerialPortInfo>

namespace {

QStringList systemPortNames()
{
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names << info.portName();
    return names;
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
    // One byte of buffer: a read wait ends as soon as a single byte has arrived.
    port->setReadBufferSize(1);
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
        qDebug().noquote() << "Search Com Name:" << found;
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
    return port->open(QIODevice::ReadWrite);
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
    if (port->write(&c, 1) != 1)
        return false;
    return port->waitForBytesWritten(byteWriteMs);
}

bool CWinSerialPort::readByte(uint8_t* byte)
{
    qDebug("****** rcvr 6");
    const bool arrived = port->bytesAvailable() > 0 || port->waitForReadyRead(byteReadMs);
    qDebug() << "****** rcvr 7 " << arrived;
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
