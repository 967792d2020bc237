#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A named pipe (FIFO) at a path for as long as it lives. Should code under test wrongly open
// it for reading, the pipe's write end is opened and closed at once, so that the reader sees
// an empty file instead of blocking the test for good.
class NamedPipe
{
public:
    explicit NamedPipe(const QString& path)
        : name(QFile::encodeName(path)), made(::mkfifo(name.constData(), 0600) == 0)
    {
        if (made)
            writer = std::thread([this] { releaseReader(); });
    }
    ~NamedPipe()
    {
        stop = true;
        if (writer.joinable())
            writer.join();
    }
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    bool isMade() const { return made; }

private:
    void releaseReader()
    {
        while (!stop) {
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    QByteArray name;
    bool made;
    std::atomic<bool> stop{false};
    std::thread writer;
};
