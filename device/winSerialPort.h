#pragma once

#include "LinkTiming.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QSerialPort;

// One serial port at the processor's line settings (38400 8N1, no flow control), driven
// byte by byte with blocking waits. The port object belongs to the thread that creates the
// wrapper; only that thread may use it.
class CWinSerialPort
{
public:
    // Names of the serial ports the system offers, in the order it reports them.
    using PortListProvider = std::function<QStringList()>;
    // Asked while a byte wait runs; true ends the wait at once (the link is being closed).
    using InterruptCheck = std::function<bool()>;

    explicit CWinSerialPort(const LinkTiming& timing = LinkTiming());
    ~CWinSerialPort();
    CWinSerialPort(const CWinSerialPort&) = delete;
    CWinSerialPort& operator=(const CWinSerialPort&) = delete;

    void setPortName(const QString& name);
    QString portName() const;
    QStringList portList() const;
    void refreshPortList();

    bool open();
    void close();
    bool isOpen() const;
    bool writeByte(uint8_t byte);
    bool readByte(uint8_t* byte);
    void flush();
    // Drops every byte that arrived and was not read: a late reply or line noise must not be
    // taken for the reply to the next request.
    void discardInput();
    void setInterruptCheck(InterruptCheck check);

    // Replaces the system's port list for every wrapper (tests hand in pseudo-terminals so
    // that no port of the machine itself is ever opened). An empty provider restores the
    // system's list. Set it while no port list is being refreshed.
    static void setPortListProvider(PortListProvider provider);

    // The warning for a port that failed with the serial library's errorText. A port whose
    // device file this user may not open (refused) gets plain words and the remedy.
    static QString failureText(const QString& portName, const QString& errorText, bool refused);

private:
    bool interrupted() const;
    bool waitForInput();
    void logErrorOnce();

    QSerialPort* port;
    QString name;
    QStringList ports;
    int byteWriteMs;
    int byteReadMs;
    InterruptCheck interruptCheck;
    bool errorLogged = false;
};
