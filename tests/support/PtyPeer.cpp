/*
 * Plays the processor on a pseudo-terminal. Construction opens the terminal and points a symlink
 * in a private folder at its slave end; a server thread then polls the master end. Incoming bytes
 * pass through a RequestFrameReader, and each frame goes to the FakeProcessor, whose reply plan is
 * written back paced. terminalLock is held by serve, inject, replug and the line-settings calls,
 * so replies and injected bytes never interleave and replug never swaps descriptors during a read.
 */
#include "PtyPeer.h"

#include <QFile>

#include <chrono>
#include <cerrno>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <unistd.h>

namespace {
constexpr int kPollMs = 10;
constexpr int kBitsPerByte = 10; // start, 8 data, stop
}

PtyPeer::PtyPeer(std::shared_ptr<FakeProcessor> processor)
    : fake(std::move(processor))
    , linkPath(folder.filePath(QStringLiteral("ttyPondrake")))
    , lineRate(qEnvironmentVariableIntValue("PONDRAKE_PEER_LINE_RATE"))
{
    openTerminal();
    // The thread starts only after openTerminal, so serve never polls an unopened descriptor.
    server = std::thread([this] { serve(); });
}

PtyPeer::~PtyPeer()
{
    // serve checks stopping on each pass, so join waits for at most one 10 ms poll or one reply
    // being sent.
    stopping = true;
    server.join();
    // The terminal closes only after join, so the server thread never reads a closed descriptor.
    closeTerminal();
}

QString PtyPeer::portName() const
{
    return linkPath;
}

QString PtyPeer::terminalPath()
{
    std::lock_guard<std::mutex> guard(terminalLock);
    return QString::fromLocal8Bit(ttyname(slave));
}

termios PtyPeer::lineSettings()
{
    std::lock_guard<std::mutex> guard(terminalLock);
    termios settings{};
    tcgetattr(slave, &settings);
    return settings;
}

void PtyPeer::setLineSettings(const termios& settings)
{
    std::lock_guard<std::mutex> guard(terminalLock);
    tcsetattr(slave, TCSANOW, &settings);
}

FakeProcessor& PtyPeer::processor()
{
    return *fake;
}

std::shared_ptr<FakeProcessor> PtyPeer::sharedProcessor() const
{
    return fake;
}

void PtyPeer::setLineRate(int baud)
{
    lineRate = baud;
}

void PtyPeer::openTerminal()
{
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    // Raw from the start: a port that is closed again gets these settings back, and a
    // cooked terminal would echo and translate the frames.
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    // The peer keeps its own end of the slave open, so that the terminal stays up while
    // the link closes and reopens the port.
    const QString target = QString::fromLocal8Bit(ttyname(slave));
    // The new link is made under a side name and renamed over linkPath. On POSIX, rename replaces
    // the old path in one step, so an opener sees either the old terminal or the new one, never a
    // missing path.
    const QString fresh = linkPath + QStringLiteral(".new");
    QFile::remove(fresh);
    QFile::link(target, fresh);
    ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(linkPath).constData());
}

void PtyPeer::closeTerminal()
{
    ::close(master);
    ::close(slave);
    master = slave = -1;
}

void PtyPeer::inject(const QByteArray& bytes)
{
    std::lock_guard<std::mutex> guard(terminalLock);
    // No delay and no gap: the bytes are paced only by the line rate.
    sendReply(ReplyPlan{bytes, 0, 0});
}

void PtyPeer::replug()
{
    std::lock_guard<std::mutex> guard(terminalLock);
    // Closing the master end makes every write to a port opened on it fail.
    closeTerminal();
    openTerminal();
}

void PtyPeer::serve()
{
    RequestFrameReader reader;
    while (!stopping) {
        std::unique_lock<std::mutex> guard(terminalLock);
        pollfd watch{master, POLLIN, 0};
        // On a poll timeout or no input, the lock is dropped for 1 ms so inject, replug and the
        // line-settings calls get a chance to take it.
        if (poll(&watch, 1, kPollMs) <= 0 || !(watch.revents & POLLIN)) {
            guard.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        char buffer[256];
        // The lock stays held from the read through every reply, so replies go out in the order
        // the frames came in.
        const ssize_t got = ::read(master, buffer, sizeof buffer);
        if (got <= 0)
            continue;
        // The same reader is kept across reads, so a frame split over several reads is joined
        // together.
        for (const ReceivedFrame& frame : reader.feed(QByteArray(buffer, int(got)))) {
            if (const auto plan = fake->handleFrame(frame))
                sendReply(*plan);
        }
    }
}

// Called with the terminal lock held.
void PtyPeer::sendReply(const ReplyPlan& plan)
{
    using Clock = std::chrono::steady_clock;
    std::this_thread::sleep_for(std::chrono::milliseconds(plan.delayMs));
    const int baud = lineRate;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < plan.bytes.size(); ++i) {
        if (i > 0 && plan.gapMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(plan.gapMs));
        if (baud > 0)
            std::this_thread::sleep_until(start + std::chrono::microseconds(
                                                      1000000LL * kBitsPerByte * i / baud));
        const char byte = plan.bytes[i];
        // A write is retried only when interrupted by a signal. Any other failure drops that byte
        // and moves on to the next.
        while (::write(master, &byte, 1) < 0 && errno == EINTR) {
        }
    }
}
