#pragma once

#include <QByteArray>

#include <cstdint>

// The frame layout as the processor sees it, written from the protocol alone: the peer frames
// and checks with this, never with the application's framing, so that a fault in the
// application's frames is not shared by the side that checks them.
//   request: 11 22 33 A3 01 command length data checksum 44 55 66
//   reply:   44 55 66 A3 01 command length data checksum 11 22 33
namespace peerframing {

constexpr int kHeaderSize = 5;
constexpr int kTrailerSize = 3;
constexpr int kCommandAt = kHeaderSize;
constexpr int kLengthAt = kCommandAt + 1;
constexpr int kDataAt = kLengthAt + 1;
constexpr int kBytesBesidesData = kDataAt + 1 + kTrailerSize; // the checksum sits between data and trailer

QByteArray requestHeader(); // 11 22 33 A3 01
QByteArray requestTrailer(); // 44 55 66

// (1 + command + length + every data byte), cut to 7 bits only at the end.
uint8_t checksum(uint8_t cmd, const QByteArray& data);

// A request frame as a correct sender builds it, for the tests' expected bytes.
QByteArray request(uint8_t cmd, const QByteArray& data);

// A reply frame as the processor sends it.
QByteArray reply(uint8_t cmd, const QByteArray& data);

} // namespace peerframing
