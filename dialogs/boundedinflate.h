#pragma once

#include <QtGlobal>

#include <zlib.h>

#include <vector>

// Inflates a zlib stream fed in pieces, counting what it gives and keeping none of it: tells
// whether the stream holds more than a limit without inflating much beyond it.
class BoundedInflate
{
public:
    enum class State {
        More,     // within the limit, the stream goes on
        Ended,    // the stream ended within the limit
        TooLarge, // the stream gives more than the limit
        Broken,   // no zlib stream
    };

    explicit BoundedInflate(qint64 limit);
    ~BoundedInflate();
    BoundedInflate(const BoundedInflate&) = delete;
    BoundedInflate& operator=(const BoundedInflate&) = delete;

    State feed(const uchar* data, int size);
    State state() const { return current; }
    qint64 inflated() const { return produced; }

private:
    z_stream stream{};
    std::vector<unsigned char> sink; // written, never read
    qint64 limit;
    qint64 produced = 0;
    State current = State::More;
};
