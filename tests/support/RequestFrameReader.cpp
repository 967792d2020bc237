#include "RequestFrameReader.h"

#include "frame.h"

namespace {
const QByteArray kHeader(reinterpret_cast<const char*>(frame::kRequestHeader),
                         sizeof frame::kRequestHeader);
const QByteArray kTrailer(reinterpret_cast<const char*>(frame::kRequestTrailer),
                          sizeof frame::kRequestTrailer);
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
        if (pending.size() <= frame::kLengthOffset)
            return frames;
        const int length = static_cast<uint8_t>(pending[frame::kLengthOffset]);
        const int frameSize = length + frame::kOverhead;
        if (pending.size() < frameSize)
            return frames;

        ReceivedFrame received;
        received.bytes = pending.left(frameSize);
        received.cmd = static_cast<uint8_t>(received.bytes[frame::kCmdOffset]);
        received.payload = received.bytes.mid(frame::kPayloadOffset, length);
        const auto* payload = reinterpret_cast<const uint8_t*>(received.payload.constData());
        received.checksumOk = static_cast<uint8_t>(received.bytes[frame::kPayloadOffset + length])
            == frame::checksum(received.cmd, payload, length);
        received.trailerOk = received.bytes.mid(frame::kPayloadOffset + length + 1, kTrailer.size()) == kTrailer;
        frames << received;
        pending.remove(0, frameSize);
    }
}
