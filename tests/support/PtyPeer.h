#pragma once

#include "FakeProcessor.h"

#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include <termios.h>

// The fake processor on a pseudo-terminal. The link opens portName(), a link in a folder of
// its own that points at the terminal's far end, never a serial port of the machine.
class PtyPeer
{
public:
    explicit PtyPeer(std::shared_ptr<FakeProcessor> processor = std::make_shared<FakeProcessor>());
    ~PtyPeer();
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    QString portName() const;
    // The terminal device the port name points at now (for tests that look at open files).
    QString terminalPath();
    // The terminal's line settings, as the last opener of the port left them.
    termios lineSettings();
    void setLineSettings(const termios& settings);
    FakeProcessor& processor();
    std::shared_ptr<FakeProcessor> sharedProcessor() const;

    // The unit is unplugged and plugged in again: a port opened before can no longer be
    // written, a port opened afterwards reaches the processor as before.
    void replug();

    // Bytes the processor sends on its own, unasked (line noise, a reply that came late).
    void inject(const QByteArray& bytes);

    // Paces the replies like a line of this many baud (0: as fast as the terminal takes them).
    // A peer starts at the rate PONDRAKE_PEER_LINE_RATE names, so that whole suites can run
    // once at the processor's own 38400 baud.
    void setLineRate(int baud);

private:
    void openTerminal();
    void closeTerminal();
    void serve();
    void sendReply(const ReplyPlan& plan);

    std::shared_ptr<FakeProcessor> fake;
    QTemporaryDir folder;
    QString linkPath;
    std::mutex terminalLock;
    int master = -1;
    int slave = -1;
    std::atomic<int> lineRate{0};
    std::atomic<bool> stopping{false};
    std::thread server;
};
