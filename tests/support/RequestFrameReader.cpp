/*
 * Reassembles request frames from bytes that may arrive in any pieces. Bytes accumulate in
 * pending, everything before a header is dropped, and a frame is cut only once its length byte and
 * all its bytes are present. Frames with a bad checksum or trailer are still returned, with flags
 * set to false.
 */
#include "RequestFrameReader.h"

#include "PeerFraming.h"

using namespace peerframing;

QList<ReceivedFrame> RequestFrameReader::feed(const QByteArray& bytes)
{
    static const QByteArray header = requestHeader();
    static const QByteArray trailer = requestTrailer();
    pending += bytes;
    QList<ReceivedFrame> frames;
    for (;;) {
        const int start = pending.indexOf(header);
        if (start < 0) {
            // Keep a tail that may still grow into a header.
            pending = pending.right(header.size() - 1);
            return frames;
        }
        pending.remove(0, start);
        // With 6 or fewer bytes, the length byte at offset 6 has not yet arrived.
        if (pending.size() <= kLengthAt)
            return frames;
        const int length = static_cast<uint8_t>(pending[kLengthAt]);
        // A length of 2 gives a frame of 2 + 11 = 13 bytes: header, command, length, data,
        // checksum and trailer.
        const int frameSize = length + kBytesBesidesData;
        if (pending.size() < frameSize)
            return frames;

        ReceivedFrame received;
        received.bytes = pending.left(frameSize);
        received.cmd = static_cast<uint8_t>(received.bytes[kCommandAt]);
        received.payload = received.bytes.mid(kDataAt, length);
        received.checksumOk = static_cast<uint8_t>(received.bytes[kDataAt + length])
            == checksum(received.cmd, received.payload);
        received.trailerOk = received.bytes.mid(kDataAt + length + 1, trailer.size()) == trailer;
        frames << received;
        // The whole frame is removed even when it fails its checks, so scanning resumes after it.
        pending.remove(0, frameSize);
    }
}
