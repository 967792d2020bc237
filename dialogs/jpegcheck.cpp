// The JPEG walk: the size from the first frame header, then the scans counted. A progressive
// picture is decoded scan by scan over the whole frame, so their number bounds the work.
#include "bytestream.h"
#include "picturecheck.h"

#include <QtEndian>

#include <array>

namespace {

constexpr statustext::Wording kTooManyScans{"the picture has more than %1 scans", "图片的扫描超过 %1 次"};

// Encoders write up to about a dozen.
constexpr int kMostScans = 32;

constexpr int kMarker = 0xFF;
constexpr int kStartOfScan = 0xDA;
constexpr int kEndOfImage = 0xD9;

// Frame headers: C0 to CF but for the Huffman tables (C4), JPG (C8) and arithmetic (CC).
bool isFrameHeader(int marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers without a length: the restarts, TEM and the start of the image.
bool standsAlone(int marker)
{
    return (marker >= 0xD0 && marker <= 0xD8) || marker == 0x01;
}

class JpegWalk
{
public:
    JpegWalk(ByteStream& stream, const SizeGate& sizeGate) : stream(stream), sizeGate(sizeGate) {}

    PictureCheck run()
    {
        if (!stream.skip(2)) // the start of the image
            return check.damaged();
        int scans = 0;
        // The decoder skips stray bytes to the next marker too; a file cut short ends the walk.
        for (int marker = nextMarker(); marker >= 0 && marker != kEndOfImage; ) {
            if (standsAlone(marker)) {
                marker = nextMarker();
                continue;
            }
            std::array<uchar, 2> lengthBytes;
            if (!stream.read(lengthBytes.data(), 2))
                break;
            qint64 left = qint64(qFromBigEndian<quint16>(lengthBytes.data())) - 2;
            if (left < 0)
                return check.damaged();
            if (isFrameHeader(marker) && !check.size.isValid()) {
                std::array<uchar, 5> frame; // precision, height, width
                if (left < qint64(frame.size()) || !stream.read(frame.data(), int(frame.size())))
                    return check.damaged();
                left -= qint64(frame.size());
                const QSize size(qFromBigEndian<quint16>(frame.data() + 3), qFromBigEndian<quint16>(frame.data() + 1));
                if (size.isEmpty())
                    return check.damaged();
                if (!check.takeSize(size, sizeGate))
                    return check;
            }
            if (marker == kStartOfScan) {
                if (!check.size.isValid())
                    return check.damaged();
                if (++scans > kMostScans) {
                    check.refusal = {kTooManyScans, {kMostScans}};
                    return check;
                }
            }
            if (!stream.skip(left))
                break;
            marker = marker == kStartOfScan ? markerAfterScanData() : nextMarker();
        }
        return check.size.isValid() ? check : check.damaged();
    }

private:
    // The marker at the stream's place, past any fill bytes; -1 at the end.
    int nextMarker()
    {
        for (;;) {
            if (!stream.skipUntil(kMarker))
                return -1;
            int byte = stream.next();
            while (byte == kMarker)
                byte = stream.next();
            if (byte != 0) // FF 00 is a data byte
                return byte;
        }
    }

    // Scan data holds 0xFF only as FF 00 or before a restart marker.
    int markerAfterScanData()
    {
        for (;;) {
            const int marker = nextMarker();
            if (marker < 0xD0 || marker > 0xD7) // the end (-1) too
                return marker;
        }
    }

    ByteStream& stream;
    const SizeGate& sizeGate;
    PictureCheck check;
};

} // namespace

PictureCheck checkJpeg(ByteStream& stream, const SizeGate& sizeGate)
{
    return JpegWalk(stream, sizeGate).run();
}
