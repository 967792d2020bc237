#pragma once

#include "IProtocol.h"
#include "LinkTiming.h"
#include "RefreshRecorder.h"
#include "datadef.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QStringList>
#include <QWaitCondition>

#include <functional>

// Small helpers for tests that drive a link against the test peer.

// The bytes of a text of hex pairs, blanks allowed: hex("44 55 66").
QByteArray hex(const char* text);

// Tests never probe the machine's own serial ports: from now on the serial transport lists
// none, until a test gives it pseudo-terminals of its own.
void listNoSerialPorts();

// Link waits shortened so that a missing byte costs a second, not five: still long enough
// that a loaded machine, which can hold a thread off for some hundred milliseconds, does not
// turn a late reply into a retry. A run can lengthen the reply waits again through
// PONDRAKE_TEST_REPLY_WAIT_MS, where a test must tell a window that waits for the link from
// a machine that is merely loaded.
LinkTiming fastLinkTiming();

// A request as the senders build it.
_struct_request* makeRequest(uint8_t cmd, const QByteArray& payload = QByteArray(),
                             uint8_t ackLen = 0, int waitMs = 100, uint8_t tryCount = 2);

// A listener that keeps a copy of every finished request and frees the original.
class RequestCollector : public IProtocolEvent
{
public:
    void onProtocolEvent(_struct_request* request) override;

    // Runs on the link thread with each request before it is copied and freed.
    void setHook(std::function<void(_struct_request*)> hook);
    bool waitFor(int count, int timeoutMs);
    QList<_struct_request> finished() const;

private:
    mutable QMutex lock;
    QWaitCondition arrived;
    QList<_struct_request> copies;
    std::function<void(_struct_request*)> onEach;
};

// Takes the debug lines of every thread for as long as it lives, instead of printing them;
// warnings still reach the test log, and are kept as well. The system's own debug lines,
// off in the tests, are on while it lives (all but the per-byte lines).
class DebugCapture
{
public:
    DebugCapture();
    ~DebugCapture();
    QStringList lines() const;
    QStringList warnings() const;
    int count(const QString& line) const;
};
