#pragma once

#include <QByteArray>
#include <QList>

#include <chrono>
#include <cstdint>

// One request frame as the processor received it.
struct ReceivedFrame
{
    uint8_t cmd = 0;
    QByteArray payload;
    QByteArray bytes;          // the whole frame as it came in
    bool checksumOk = false;
    bool trailerOk = false;
    std::chrono::steady_clock::time_point arrived; // set by the processor that received it

    bool valid() const { return checksumOk && trailerOk; }
};

// The processor's side of the request framing: takes bytes as they arrive (in any pieces,
// with anything in between) and cuts out the frames that begin with 11 22 33 A3 01.
class RequestFrameReader
{
public:
    QList<ReceivedFrame> feed(const QByteArray& bytes);

private:
    QByteArray pending;
};
