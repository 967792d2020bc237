#pragma once

#include "datadef.h"

#include <QByteArray>

// The frame format shared by both transports.
//   request: 11 22 33 A3 01 cmd n data[n] checksum 44 55 66
//   reply:   44 55 66 A3 01 cmd m data[m] checksum 11 22 33
namespace frame {

constexpr int kOverhead = 11;          // frame bytes besides the payload
constexpr int kCmdOffset = 5;          // the command byte, in both directions
constexpr int kLengthOffset = 6;       // the length byte, in both directions
constexpr int kPayloadOffset = 7;      // the first payload byte, in both directions

// A request ends with the bytes that start a reply, and a reply ends with those that start
// a request.
inline constexpr uint8_t kRequestHeader[] = {0x11, 0x22, 0x33, 0xA3, 0x01};
inline constexpr uint8_t kRequestTrailer[] = {0x44, 0x55, 0x66};
inline constexpr uint8_t kReplyHeader[] = {0x44, 0x55, 0x66, 0xA3, 0x01};
inline constexpr uint8_t kReplyTrailer[] = {0x11, 0x22, 0x33};

constexpr int kReplyComplete = 14;     // parser state of a complete reply
constexpr int kReplyAlmostComplete = 13; // everything but the last trailer byte arrived

// (1 + command + length + sum of the payload) cut to 7 bits.
uint8_t checksum(uint8_t cmd, const uint8_t* payload, int length);

// The request frame of a record; also resets the record's parser state, as the
// frame writers do, so that the reply parse starts fresh.
QByteArray encodeRequest(_struct_request& request);

// A reply frame as the processor sends it (used by the test peer and the benchmark).
QByteArray encodeReply(uint8_t cmd, const QByteArray& data);

// Feeds one received byte to the request's reply parser. A byte the current state does not
// expect leaves the state unchanged; the number of data bytes taken is the request's ackLen.
void parseReplyByte(_struct_request* request, uint8_t byte);

} // namespace frame
