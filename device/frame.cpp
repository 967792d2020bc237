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
    int sum = 1 + cmd + length;
    for (int i = 0; i < length; ++i)
        sum += payload[i];
    return static_cast<uint8_t>(sum & 0x7F);
}

QByteArray encodeRequest(_struct_request& request)
{
    QByteArray out;
    out.reserve(request.dataLen + kOverhead);
    append(out, kRequestHeader, sizeof kRequestHeader);
    out.append(static_cast<char>(request.cmd));
    out.append(static_cast<char>(request.dataLen));
    append(out, request.data, request.dataLen);
    request.checksum = checksum(request.cmd, request.data, request.dataLen);
    request.index = request.dataLen;
    out.append(static_cast<char>(request.checksum));
    append(out, kRequestTrailer, sizeof kRequestTrailer);
    request.state = 0;
    return out;
}

QByteArray encodeReply(uint8_t cmd, const QByteArray& data)
{
    QByteArray out;
    const int length = data.size() & 0xFF;
    append(out, kReplyHeader, sizeof kReplyHeader);
    out.append(static_cast<char>(cmd));
    out.append(static_cast<char>(length));
    out.append(data.left(length));
    out.append(static_cast<char>(
        checksum(cmd, reinterpret_cast<const uint8_t*>(data.constData()), length)));
    append(out, kReplyTrailer, sizeof kReplyTrailer);
    return out;
}

void parseReplyByte(_struct_request* r, uint8_t b)
{
    switch (r->state) {
    case 0:
    case 2:
        if (b == 0x44)
            restartHeader(r, 3);
        break;
    case 1:
        r->state = 0;
        break;
    case 3:
        if (b == 0x55)
            restartHeader(r, 4);
        break;
    case 4:
        if (b == 0x66)
            restartHeader(r, 5);
        break;
    case 5:
        if (b == 0xA3)
            r->state = 6;
        break;
    case 6:
        if (b == 0x01) {
            r->checksum += 1;
            r->state = 7;
        }
        break;
    case 7:
        r->ackCmd = b;
        r->checksum += b;
        r->state = 8;
        break;
    case 8:
        r->checksum += b;
        r->index = 0;
        r->state = (b != 0) ? 9 : 10;
        break;
    case 9:
        r->checksum += b;
        r->ackData[r->index] = b;
        ++r->index;
        if (r->index >= r->ackLen)
            r->state = 10;
        break;
    case 10:
        r->checksum &= 0x7F;
        if (b == r->checksum)
            r->state = 11;
        break;
    case 11:
        if (b == 0x11)
            r->state = 12;
        break;
    case 12:
        if (b == 0x22)
            r->state = 13;
        break;
    case 13:
        if (b == 0x33)
            r->state = kReplyComplete;
        break;
    default:
        r->state = 0;
        break;
    }
}

} // namespace frame
