#pragma once

#include "RefreshRecorder.h"
#include "RequestFrameReader.h"
#include "connecttiming.h"
#include "transfertiming.h"

#include <QByteArray>
#include <QList>
#include <QString>

class FakeProcessor;

// Opens the link on a port and connects; true once the reply handler has taken the connect and
// raised its refresh. A request an earlier test left waiting in the link fails the test.
bool connectLinkTo(const QString& portName);
// Lets the link send what the test queued, then disconnects and closes the application's link.
// A link that cannot send it, or a request left waiting, fails the test.
void disconnectLink();

// "Everything sent before now has arrived": a marker (configuration item 0x7F, which nothing
// else writes) goes out through the connected link behind whatever is queued, and once the
// processor holds it, the frames sent before it have arrived too, so the processor's record is
// complete. The marker leaves the record again. A marker that never arrives (the link is down,
// stuck or never opened) fails the running test: an empty record proves nothing then. Every
// check that a page, dialog or click sent nothing while the link is up goes through these.
// True once the marker arrived.
// With a count, the marker goes out once the processor holds that many frames (or after a
// generous wait for them): frames that come from the link's answers arrive late, and a frame
// the application sends a moment after the expected ones is in the record too, so a check of
// the record's count or contents is exact.
bool waitBehindMarker(FakeProcessor& processor, int count = 0);
// The same, at whichever test peer the application's link talks to.
bool waitBehindMarker();
// The frames the processor received before a marker sent now (or once it holds `count`
// frames); empty only when it received none.
QList<ReceivedFrame> receivedBeforeMarker(FakeProcessor& processor, int count = 0);
// The same, as whole frames.
QList<QByteArray> framesBeforeMarker(FakeProcessor& processor, int count = 0);

// A quiet time longer than the link's wait for a reply: a request the link still owes a
// second try has sent it within that time.
int quietPastTheReplyWaitMs();

// Lets the event loop run until the processor has received no frame for quietMs (pages
// ticking out their start values), for at most timeoutMs. True once it is quiet.
bool waitUntilPeerQuiet(const FakeProcessor& processor, int quietMs = quietPastTheReplyWaitMs(),
                        int timeoutMs = 15000);

// Program transfers for tests of healthy reads and writes: a read of 42 blocks may take many
// seconds on a loaded machine, so it gets a minute; the pause before each block write waits
// for nothing and is short.
ProgramTransferTiming generousTransfers();

// The connect sequence's waits for a reply get the room a loaded machine needs, the pauses that
// wait for nothing are short; the disconnect waits disconnectMs.
ConnectTiming generousConnectTiming(int disconnectMs);

// Command bytes of the frames the processor received, in order.
QList<int> commandsOf(const FakeProcessor& processor);
