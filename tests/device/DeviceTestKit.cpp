/*
 * Provides the doubles and helpers used by the device tests. RecordingProtocol stands in for the
 * link and keeps a copy of each request it accepts. RecordingStatus collects status texts under a
 * lock. The reply builders make finished requests that a test hands straight to the device's
 * protocol listener, as if the link had completed them.
 */
#include "DeviceTestKit.h"

#include "RemoteDevice.h"
#include "frame.h"
#include "UnsharedCopy.h"

#include <QMutexLocker>

// Deletes the request in every case, since the link owns it once it is handed over. A copy is kept
// only while requests are accepted, and the return value tells the sender whether it was queued.
bool RecordingProtocol::sendRequest(_struct_request* request)
{
    if (acceptRequests)
        requests << *request;
    delete request;
    return acceptRequests;
}

// Notes which command was asked for and reports that nothing was dropped.
int RecordingProtocol::dropWaitingRequests(uint8_t cmd)
{
    droppedCommands << cmd;
    return 0;
}

void RecordingStatus::clear()
{
    QMutexLocker locker(&lock);
    recorded.clear();
}

void RecordingStatus::setText(const QString& text)
{
    QMutexLocker locker(&lock);
    recorded << text;
}

QStringList RecordingStatus::texts() const
{
    QMutexLocker locker(&lock);
    // The copy is made while the lock is held, so a caller never shares the list with a writer on
    // another thread.
    return unsharedCopy(recorded);
}

_struct_request* completeReply(uint8_t cmd, const QByteArray& data)
{
    auto* r = new _struct_request;
    r->cmd = cmd;
    r->ackLen = uint8_t(data.size());
    std::copy(data.begin(), data.end(), r->ackData);
    // The read index is set equal to the data length, so the reply reads as fully received.
    r->index = uint8_t(data.size());
    r->state = frame::kReplyComplete;
    r->failed = 0;
    return r;
}

_struct_request* failedReply(uint8_t cmd, uint8_t ackLen)
{
    auto* r = new _struct_request;
    r->cmd = cmd;
    r->ackLen = ackLen;
    r->state = 0;
    r->failed = 1;
    return r;
}

QByteArray payloadOf(const _struct_request& r)
{
    return QByteArray(reinterpret_cast<const char*>(r.data), r.dataLen);
}

QByteArray counting(int n, int first)
{
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes.append(char(first + i));
    return bytes;
}

// Builds a zero-filled 16-byte status with two bytes set and delivers it as a completed 0x02
// reply. No request passes through the link, so the link's list stays empty.
void connectByReply(CRemoteDevice& device)
{
    QByteArray status(16, '\0');
    status[10] = 10;
    status[15] = 1;
    device.onProtocolEvent(completeReply(0x02, status));
}
