/*
 * Builds request and reply frames independently of the application's framing: a header, the
 * command, a one-byte length, the data, a 7-bit checksum and a trailer.
 */
#include "PeerFraming.h"

namespace peerframing {
namespace {

const char kRequestHeader[] = "\x11\x22\x33\xA3\x01";
const char kReplyHeader[] = "\x44\x55\x66\xA3\x01";
const char kRequestTrailer[] = "\x44\x55\x66";
const char kReplyTrailer[] = "\x11\x22\x33";

// The request's trailer starts a reply and the reply's trailer starts a request.
QByteArray framed(const char* header, uint8_t cmd, const QByteArray& data, const char* trailer)
{
    QByteArray bytes(header, kHeaderSize);
    bytes.append(static_cast<char>(cmd));
    // The length goes out as a single byte, so it is only correct for data of 255 bytes or fewer.
    bytes.append(static_cast<char>(data.size()));
    bytes.append(data);
    bytes.append(static_cast<char>(checksum(cmd, data)));
    bytes.append(trailer, kTrailerSize);
    return bytes;
}

} // namespace

QByteArray requestHeader()
{
    return QByteArray(kRequestHeader, kHeaderSize);
}

QByteArray requestTrailer()
{
    return QByteArray(kRequestTrailer, kTrailerSize);
}

uint8_t checksum(uint8_t cmd, const QByteArray& data)
{
    // The sum runs in a full int and is reduced only at the end. For example, command 0x7F with
    // data 7F gives 1 + 127 + 1 + 127 = 256, and 256 % 128 = 0.
    int sum = 1 + cmd + data.size();
    for (char byte : data)
        sum += static_cast<uint8_t>(byte);
    return static_cast<uint8_t>(sum % 128);
}

QByteArray request(uint8_t cmd, const QByteArray& data)
{
    return framed(kRequestHeader, cmd, data, kRequestTrailer);
}

QByteArray reply(uint8_t cmd, const QByteArray& data)
{
    return framed(kReplyHeader, cmd, data, kReplyTrailer);
}

} // namespace peerframing
