// The BMP check: the size from the info header. The decoder reads rows front to back, so
// the size bounds its work and memory.
#include "bytestream.h"
#include "picturecheck.h"

#include <QtEndian>

#include <array>
#include <climits>

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kCoreHeaderSize = 12; // OS/2: 16-bit width and height

} // namespace

PictureCheck checkBmp(ByteStream& stream, const SizeGate& sizeGate)
{
    PictureCheck check;
    std::array<uchar, kFileHeaderSize + 12> header; // up to the height of the info header
    if (!stream.read(header.data(), int(header.size())))
        return check.damaged();
    const uchar* info = header.data() + kFileHeaderSize;
    qint64 width = 0;
    qint64 height = 0;
    if (qFromLittleEndian<quint32>(info) == kCoreHeaderSize) {
        width = qFromLittleEndian<quint16>(info + 4);
        height = qFromLittleEndian<quint16>(info + 6);
    } else {
        width = qFromLittleEndian<qint32>(info + 4);
        height = qAbs(qint64(qFromLittleEndian<qint32>(info + 8))); // rows top down when negative
    }
    if (width <= 0 || height <= 0 || height > INT_MAX)
        return check.damaged();
    check.takeSize(QSize(int(width), int(height)), sizeGate);
    return check;
}
