#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <functional>

class QIODevice;

// Reads a file from front to back in blocks, for the checks that walk a picture's structure
// without holding the file in memory. Every read past the end, or after a read error, fails.
class ByteStream
{
public:
    explicit ByteStream(QIODevice& device) : device(device) {}

    // The next byte, or -1 at the end.
    int next() { return at < block.size() || refill() ? uchar(block[at++]) : -1; }
    bool read(uchar* into, int count);
    bool skip(qint64 count);
    // Passes the next count bytes to sink piece by piece, until sink answers false.
    bool feed(qint64 count, const std::function<bool(const uchar*, int)>& sink);
    // Skips to the next byte of the given value; false when none is left.
    bool skipUntil(uchar value);

private:
    bool refill();

    QIODevice& device;
    QByteArray block;
    int at = 0;
};
