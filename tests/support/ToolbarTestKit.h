#pragma once

#include "RefreshRecorder.h"

#include <QList>
#include <QString>

class FakeProcessor;

// Opens the application's link on a port and connects, the way the reply handler knows it.
bool connectLinkTo(const QString& portName);
// Disconnects and closes the application's link.
void disconnectLink();

// Lets the event loop run until the processor has received no frame for quietMs (pages
// ticking out their start values), for at most timeoutMs. True once it is quiet.
bool waitUntilPeerQuiet(const FakeProcessor& processor, int quietMs = 400, int timeoutMs = 15000);

// Command bytes of the frames the processor received, in order.
QList<int> commandsOf(const FakeProcessor& processor);
