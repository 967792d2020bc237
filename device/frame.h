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

// The reply parser's states (a request's `state`), named for the byte each one waits for.
// A byte the state does not expect leaves it in place.
constexpr int kReplyIdle = 0;           // the reply's first header byte, 0x44
constexpr int kReplyNeverEntered = 1;   // no byte leads here; any byte goes back to idle
constexpr int kReplyIdleAgain = 2;      // as idle; no byte leads here either
constexpr int kReplyAwait55 = 3;        // the second header byte
constexpr int kReplyAwait66 = 4;        // the third header byte
constexpr int kReplyAwaitA3 = 5;        // the fourth header byte
constexpr int kReplyAwait01 = 6;        // the fifth header byte
constexpr int kReplyAwaitCommand = 7;   // the reply's command byte, any value
constexpr int kReplyAwaitLength = 8;    // the length byte, any value
constexpr int kReplyData = 9;           // data bytes, until the request's ackLen are taken
constexpr int kReplyAwaitChecksum = 10; // the checksum
constexpr int kReplyAwait11 = 11;       // the first trailer byte
constexpr int kReplyAwait22 = 12;       // the second trailer byte
constexpr int kReplyAlmostComplete = 13; // everything but the last trailer byte, 0x33, arrived
constexpr int kReplyComplete = 14;      // a complete reply; any further byte goes back to idle

// (1 + command + length + sum of the payload) cut to 7 bits.
uint8_t checksum(uint8_t cmd, const uint8_t* payload, int length);

// The request frame of a record; also resets the record's parser state, as the
// frame writers do, so that the reply parse starts fresh.
QByteArray encodeRequest(_struct_request& request);

// Feeds one received byte to the request's reply parser. A byte the current state does not
// expect leaves the state unchanged; the number of data bytes taken is the request's ackLen.
void parseReplyByte(_struct_request* request, uint8_t byte);

} // namespace frame
