#include "RequestFrameReader.h"

#include "frame.h"

namespace {
const QByteArray kHeader("\x11\x22\x33\xA3\x01", 5);
const QByteArray kTrailer("\x44\x55\x66", 3);
constexpr int kCmdOffset = 5;
constexpr int kLengthOffset = 6;
constexpr int kPayloadOffset = 7;
} // namespace

QList<ReceivedFrame> RequestFrameReader::feed(const QByteArray& bytes)
{
    pending += bytes;
    QList<ReceivedFrame> frames;
    for (;;) {
        const int start = pending.indexOf(kHeader);
        if (start < 0) {
            // Keep a tail that may still grow into a header.
            pending = pending.right(kHeader.size() - 1);
            return frames;
        }
        pending.remove(0, start);
        if (pending.size() <= kLengthOffset)
            return frames;
        const int length = static_cast<uint8_t>(pending[kLengthOffset]);
        const int frameSize = length + frame::kOverhead;
        if (pending.size() < frameSize)
            return frames;

        ReceivedFrame received;
        received.bytes = pending.left(frameSize);
        received.cmd = static_cast<uint8_t>(received.bytes[kCmdOffset]);
        received.payload = received.bytes.mid(kPayloadOffset, length);
        const auto* payload = reinterpret_cast<const uint8_t*>(received.payload.constData());
        received.checksumOk = static_cast<uint8_t>(received.bytes[kPayloadOffset + length])
            == frame::checksum(received.cmd, payload, length);
        received.trailerOk = received.bytes.mid(kPayloadOffset + length + 1, 3) == kTrailer;
        frames << received;
        pending.remove(0, frameSize);
    }
}
