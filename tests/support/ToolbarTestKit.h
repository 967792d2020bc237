#pragma once

#include "RefreshRecorder.h"
#include "connecttiming.h"
#include "transfertiming.h"

#include <QList>
#include <QString>

class FakeProcessor;

// Empties the link's queue, opens the link on a port and connects; true once the reply handler
// has taken the connect and raised its refresh.
bool connectLinkTo(const QString& portName);
// Disconnects and closes the application's link.
void disconnectLink();

// Lets the event loop run until the processor has received no frame for quietMs (pages
// ticking out their start values), for at most timeoutMs. True once it is quiet.
// Sends a marker (configuration item 0x7F) through the connected link and waits until it has
// arrived: whatever was sent before it has arrived too, so the processor's record is complete.
// The marker leaves the record again. False when it never arrived.
bool waitBehindMarker(FakeProcessor& processor);
bool waitUntilPeerQuiet(const FakeProcessor& processor, int quietMs = 400, int timeoutMs = 15000);

// Program transfers for tests of healthy reads and writes: a read of 42 blocks may take many
// seconds on a loaded machine, so it gets a minute; the pause before each block write waits
// for nothing and is short.
ProgramTransferTiming generousTransfers();

// The connect sequence's waits for a reply get the room a loaded machine needs, the pauses that
// wait for nothing are short; the disconnect waits disconnectMs.
ConnectTiming generousConnectTiming(int disconnectMs);

// Command bytes of the frames the processor received, in order.
QList<int> commandsOf(const FakeProcessor& processor);
