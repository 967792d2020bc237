#pragma once

#include <QByteArray>

#include <initializer_list>
#include <memory>

class Formdelaycompress;
class PtyPeer;

// A delay and dynamics page talking to a fake processor over a pseudo-terminal. The link is up
// (or not, for the offline cases), the page is shown as the active window, the program image is
// empty and the language English; the frames of the connect are cleared.
struct DynamicsSetup
{
    explicit DynamicsSetup(bool online = true);
    ~DynamicsSetup();

    // Runs the page's tick n times, as the heartbeat would.
    void tick(int n = 1);
    // Frames received since the connect.
    QList<QByteArray> frames() const;
    // The same, once everything sent before now has arrived (a marker frame follows it); with a
    // count, the marker goes out once that many frames have arrived.
    QList<QByteArray> settledFrames(int count = 0);

    std::unique_ptr<PtyPeer> peer;
    std::unique_ptr<Formdelaycompress> page;
};

// A request frame from its command and its payload written in hex.
QByteArray frameOf(int cmd, const char* payloadHex);
// A request frame from its command and its payload bytes.
QByteArray frame(int cmd, std::initializer_list<int> payload);
