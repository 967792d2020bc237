/*
 * Gives the link tests their shared helpers: hex byte strings, an empty serial-port list,
 * shortened link timing and hand-built requests. RequestCollector copies each finished request
 * under its mutex, frees the original and wakes any thread blocked in waitFor. DebugCapture keeps
 * its lines in file-level lists that every DebugCapture object shares. While one lives, it
 * installs a message handler and a category filter and restores the previous ones when it goes.
 */
#include "LinkTestKit.h"

#include "UnsharedCopy.h"
#include "winSerialPort.h"

#include <QDeadlineTimer>
#include <QLoggingCategory>

#include <cstring>

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

void listNoSerialPorts()
{
    CWinSerialPort::setPortListProvider([] { return QStringList(); });
}

LinkTiming fastLinkTiming()
{
    LinkTiming timing;
    timing.byteWriteMs = 2000; // a loaded machine can hold a pty write that long; a retry would resend the request
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so the 1000
    // ms default applies. Setting it to 3000 makes both the byte and the report waits 3000 ms.
    const int replyWaitMs = qEnvironmentVariableIntValue("PONDRAKE_TEST_REPLY_WAIT_MS");
    timing.byteReadMs = replyWaitMs > 0 ? replyWaitMs : 1000;
    timing.reportReadMs = timing.byteReadMs;
    timing.replySettleMs = 5;
    timing.passGapMs = 1;
    timing.writeFailReopenMs = 1;
    timing.sendFailReopenMs = 1;
    timing.serialResetMs = 1;
    timing.usbResetMs = 1;
    timing.usbReopenMs = 1;
    return timing;
}

_struct_request* makeRequest(uint8_t cmd, const QByteArray& payload, uint8_t ackLen, int waitMs,
                             uint8_t tryCount)
{
    auto* r = new _struct_request;
    r->cmd = cmd;
    // The payload length is cut to 8 bits and memcpy copies only that many bytes: a 300-byte
    // payload would give 44.
    r->dataLen = static_cast<uint8_t>(payload.size());
    std::memcpy(r->data, payload.constData(), r->dataLen);
    r->ackLen = ackLen;
    r->waitMs = waitMs;
    r->tryCount = tryCount;
    return r;
}

void RequestCollector::onProtocolEvent(_struct_request* request)
{
    // The hook is copied under the lock and called outside it, so a hook that blocks or calls
    // setHook cannot deadlock on the non-recursive mutex.
    std::function<void(_struct_request*)> hook;
    {
        QMutexLocker locker(&lock);
        hook = onEach;
    }
    if (hook)
        hook(request);
    // The copy has to be taken before freeRequestChain frees the original. Clearing next keeps the
    // kept copy from pointing into freed memory.
    _struct_request copy = *request;
    copy.next = nullptr;
    freeRequestChain(request);
    QMutexLocker locker(&lock);
    copies << copy;
    // The wake comes after the append, under the same lock, so a waiter in waitFor always sees the
    // new size.
    arrived.wakeAll();
}

void RequestCollector::setHook(std::function<void(_struct_request*)> hook)
{
    QMutexLocker locker(&lock);
    onEach = std::move(hook);
}

bool RequestCollector::waitFor(int count, int timeoutMs)
{
    // The deadline is fixed before taking the lock, so time spent waiting for the lock counts
    // against timeoutMs.
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker locker(&lock);
    // The loop covers spurious wakeups and wakes for earlier arrivals. On timeout the size is
    // checked once more, since the last request may have landed just in time.
    while (copies.size() < count) {
        if (!arrived.wait(&lock, deadline))
            return copies.size() >= count;
    }
    return true;
}

QList<_struct_request> RequestCollector::finished() const
{
    QMutexLocker locker(&lock);
    return unsharedCopy(copies);
}

namespace {

// These are shared by every DebugCapture, so a new capture clears what an earlier one collected.
QMutex captureLock;
QStringList captured;
QStringList capturedWarnings;
QtMessageHandler previousHandler = nullptr;
QLoggingCategory::CategoryFilter previousFilter = nullptr;

// The tests run with the system's debug lines off (tests/CMakeLists.txt); a capture turns
// them on again, all but the per-byte lines, for the tests that check them.
void enableSystemLines(QLoggingCategory* category)
{
    // The earlier filter runs first and then this one overrides it. For example, "pondrake.link"
    // gets its debug lines turned on, "pondrake.link.bytes" keeps what the earlier filter set, and
    // categories outside "pondrake." (9 characters) are left alone.
    if (previousFilter)
        previousFilter(category);
    const char* name = category->categoryName();
    if (qstrncmp(name, "pondrake.", 9) == 0 && qstrcmp(name, "pondrake.link.bytes") != 0)
        category->setEnabled(QtDebugMsg, true);
}

void captureMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Debug lines are kept and never printed. Every other message type is kept and also passed on
    // to the earlier handler.
    if (type == QtDebugMsg) {
        QMutexLocker locker(&captureLock);
        captured << text;
        return;
    }
    {
        QMutexLocker locker(&captureLock);
        capturedWarnings << text;
    }
    if (previousHandler)
        previousHandler(type, context, text);
}

} // namespace

DebugCapture::DebugCapture()
{
    QMutexLocker locker(&captureLock);
    captured.clear();
    capturedWarnings.clear();
    previousHandler = qInstallMessageHandler(captureMessage);
    previousFilter = QLoggingCategory::installFilter(enableSystemLines);
}

DebugCapture::~DebugCapture()
{
    // Restores the filter and handler that were current when this capture was built.
    QLoggingCategory::installFilter(previousFilter);
    qInstallMessageHandler(previousHandler);
}

QStringList DebugCapture::lines() const
{
    QMutexLocker locker(&captureLock);
    return unsharedCopy(captured);
}

QStringList DebugCapture::warnings() const
{
    QMutexLocker locker(&captureLock);
    return unsharedCopy(capturedWarnings);
}

int DebugCapture::count(const QString& line) const
{
    // Counts whole lines that match exactly, not lines that merely contain the text.
    return lines().count(line);
}
