/*
 * Serves a device's bytes from one buffered 64 KiB block. Every method takes from the current
 * block at the position at and calls refill when the block is used up, so read, skip, next and
 * skipUntil all share one cursor. A failed refill ends each of them. read and skip are feed with a
 * copying or a discarding sink.
 */
#include "bytestream.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace {

constexpr qint64 kBlockSize = 64 * 1024;

} // namespace

bool ByteStream::refill()
{
    // An empty read stands for both the end and an error; either one ends the stream.
    block = device.read(kBlockSize);
    at = 0;
    return !block.isEmpty();
}

bool ByteStream::read(uchar* into, int count)
{
    return feed(count, [&into](const uchar* piece, int size) {
        std::memcpy(into, piece, std::size_t(size));
        into += size;
        return true;
    });
}

bool ByteStream::skip(qint64 count)
{
    return feed(count, [](const uchar*, int) { return true; });
}

bool ByteStream::feed(qint64 count, const std::function<bool(const uchar*, int)>& sink)
{
    while (count > 0) {
        if (at == block.size() && !refill())
            return false;
        // A piece never spans two blocks, so sink may be called several times for one count.
        const int size = int(std::min<qint64>(count, block.size() - at));
        const auto* piece = reinterpret_cast<const uchar*>(block.constData()) + at;
        at += size;
        count -= size;
        if (!sink(piece, size))
            return false;
    }
    return true;
}

bool ByteStream::skipUntil(uchar value)
{
    for (;;) {
        if (at == block.size() && !refill())
            return false;
        const char* begin = block.constData() + at;
        const void* found = std::memchr(begin, value, std::size_t(block.size() - at));
        if (found) {
            // On a hit at is left on the found byte, not past it, so next() returns that byte.
            at += int(static_cast<const char*>(found) - begin);
            return true;
        }
        at = block.size();
    }
}
