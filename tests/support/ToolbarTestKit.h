#pragma once

#include "IDISPWIDGET.h"
#include "transfertiming.h"

#include <QList>
#include <QMutex>
#include <QString>

#include <tuple>

class FakeProcessor;

// Keeps every refresh the device raises, from any thread, while it lives.
class RefreshLog : public IDISPWIDGET
{
public:
    using Event = std::tuple<int, int, int>;

    RefreshLog();
    ~RefreshLog();

    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override {}

    QList<Event> events() const;
    QList<Event> eventsOf(int cmd) const;
    void clear();

private:
    mutable QMutex lock;
    QList<Event> recorded;
};

// Opens the application's link on a port and connects, the way the reply handler knows it.
bool connectLinkTo(const QString& portName);
// Disconnects and closes the application's link.
void disconnectLink();

// Lets the event loop run until the processor has received no frame for quietMs (pages
// ticking out their start values), for at most timeoutMs. True once it is quiet.
bool waitUntilPeerQuiet(const FakeProcessor& processor, int quietMs = 400, int timeoutMs = 15000);

// Program transfers for tests of healthy reads and writes: a read of 42 blocks may take many
// seconds on a loaded machine, so it gets a minute; the pause before each block write waits
// for nothing and is short.
ProgramTransferTiming generousTransfers();

// Command bytes of the frames the processor received, in order.
QList<int> commandsOf(const FakeProcessor& processor);
