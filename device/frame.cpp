/*
 * Builds request frames and parses reply frames one byte at a time. encodeRequest lays out the
 * frame and leaves the record's parser at idle. The link then feeds each received byte to
 * parseReplyByte, which steps the record's state to complete. The record's checksum field holds
 * the sent checksum until the reply's header clears it.
 */
#include "frame.h"

namespace frame {
namespace {

void append(QByteArray& out, const uint8_t* bytes, int count)
{
    out.append(reinterpret_cast<const char*>(bytes), count);
}

// Starting a header: position and sum are cleared.
void restartHeader(_struct_request* r, int nextState)
{
    r->index = 0;
    r->checksum = 0;
    r->state = nextState;
}

} // namespace

uint8_t checksum(uint8_t cmd, const uint8_t* payload, int length)
{
    // The leading 1 counts the fixed 0x01 header byte. For example, cmd 0x10 with length 2 and
    // payload 3, 4 gives 1+16+2+7 = 26, sent as 0x1A.
    int sum = 1 + cmd + length;
    for (int i = 0; i < length; ++i)
        sum += payload[i];
    // Masking with 0x7F keeps only the low seven bits, so a sum of 200 is sent as 72.
    return static_cast<uint8_t>(sum & 0x7F);
}

QByteArray encodeRequest(_struct_request& request)
{
    QByteArray out;
    // The eleven overhead bytes are five header bytes, command, length, checksum and three trailer
    // bytes.
    out.reserve(request.dataLen + kOverhead);
    append(out, kRequestHeader, sizeof kRequestHeader);
    out.append(static_cast<char>(request.cmd));
    out.append(static_cast<char>(request.dataLen));
    append(out, request.data, request.dataLen);
    request.checksum = checksum(request.cmd, request.data, request.dataLen);
    request.index = request.dataLen;
    out.append(static_cast<char>(request.checksum));
    append(out, kRequestTrailer, sizeof kRequestTrailer);
    request.state = kReplyIdle;
    return out;
}

void parseReplyByte(_struct_request* r, uint8_t b)
{
    switch (r->state) {
    case kReplyIdle:
    case kReplyIdleAgain:
        if (b == 0x44)
            restartHeader(r, kReplyAwait55);
        break;
    case kReplyNeverEntered:
        r->state = kReplyIdle;
        break;
    case kReplyAwait55:
        if (b == 0x55)
            restartHeader(r, kReplyAwait66);
        break;
    case kReplyAwait66:
        if (b == 0x66)
            restartHeader(r, kReplyAwaitA3);
        break;
    case kReplyAwaitA3:
        if (b == 0xA3)
            r->state = kReplyAwait01;
        break;
    case kReplyAwait01:
        if (b == 0x01) {
            // This adds the same 1 for the 0x01 byte that checksum() adds.
            r->checksum += 1;
            r->state = kReplyAwaitCommand;
        }
        break;
    case kReplyAwaitCommand:
        r->ackCmd = b;
        r->checksum += b;
        r->state = kReplyAwaitLength;
        break;
    case kReplyAwaitLength:
        r->checksum += b;
        // Data bytes are counted against the request's ackLen; the received length byte only
        // decides whether the data state is entered.
        r->index = 0;
        r->state = (b != 0) ? kReplyData : kReplyAwaitChecksum;
        break;
    case kReplyData:
        r->checksum += b;
        r->ackData[r->index] = b;
        ++r->index;
        if (r->index >= r->ackLen)
            r->state = kReplyAwaitChecksum;
        break;
    case kReplyAwaitChecksum:
        // The running sum is cut to seven bits, as in checksum(), before it is compared with the
        // received byte.
        r->checksum &= 0x7F;
        if (b == r->checksum)
            r->state = kReplyAwait11;
        break;
    case kReplyAwait11:
        if (b == 0x11)
            r->state = kReplyAwait22;
        break;
    case kReplyAwait22:
        if (b == 0x22)
            r->state = kReplyAlmostComplete;
        break;
    case kReplyAlmostComplete:
        if (b == 0x33)
            r->state = kReplyComplete;
        break;
    default:
        r->state = kReplyIdle;
        break;
    }
}

} // namespace frame
