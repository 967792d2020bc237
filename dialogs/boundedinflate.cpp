/*
 * Runs zlib inflate over the pieces handed to feed, writing into one 64 KiB scratch buffer that is
 * overwritten each round and only counting the bytes it gets. Once the state leaves More it stays
 * there, and later feeds return it without inflating.
 */
#include "boundedinflate.h"

namespace {

constexpr uInt kSinkSize = 64 * 1024;

} // namespace

BoundedInflate::BoundedInflate(qint64 limit)
    : sink(kSinkSize)
    , limit(limit)
{
    // A failed init marks the stream Broken, so feed never calls inflate on it.
    if (inflateInit(&stream) != Z_OK)
        current = State::Broken;
}

BoundedInflate::~BoundedInflate()
{
    inflateEnd(&stream);
}

BoundedInflate::State BoundedInflate::feed(const uchar* data, int size)
{
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = uInt(size);
    while (current == State::More) {
        stream.next_out = sink.data();
        stream.avail_out = kSinkSize;
        const int result = inflate(&stream, Z_NO_FLUSH);
        // Counted before the result is checked, so the last chunk also counts toward the limit.
        produced += kSinkSize - stream.avail_out;
        if (produced > limit)
            current = State::TooLarge;
        else if (result == Z_STREAM_END)
            current = State::Ended;
        else if (result != Z_OK && result != Z_BUF_ERROR)
            current = State::Broken;
        else if (stream.avail_in == 0 && stream.avail_out != 0)
            break; // all taken: wait for the next piece
    }
    return current;
}
