// The PNG walk: the size from IHDR, then every compressed chunk inflated against what the
// header allows, so that the decoder never inflates more than the picture needs.
#include "boundedinflate.h"
#include "bytestream.h"
#include "picturecheck.h"

#include <QtEndian>

#include <array>

namespace {

constexpr statustext::Wording kMoreDataThanItsSize{"the picture holds more data than its size needs",
                                                   "图片的数据多于其尺寸所需"};
constexpr statustext::Wording kTooMuchText{"the picture carries more than %1 bytes of text and colour data",
                                           "图片附带的文字和色彩资料超过 %1 字节"};

// Text and colour profiles, inflated, in all; the pixels need none of it.
constexpr qint64 kMostTextBytes = 4 * 1024 * 1024;

constexpr int kSignatureSize = 8;
constexpr int kIhdrSize = 13;
constexpr quint32 kLargestLength = 0x7FFFFFFF; // chunk lengths and sizes, as PNG allows

quint32 bigEndian32(const uchar* bytes)
{
    return qFromBigEndian<quint32>(bytes);
}

struct ChunkHeader
{
    quint32 length = 0;
    QByteArray type;
};

bool readChunkHeader(ByteStream& stream, ChunkHeader& header)
{
    std::array<uchar, 8> bytes;
    if (!stream.read(bytes.data(), int(bytes.size())))
        return false;
    header.length = bigEndian32(bytes.data());
    header.type = QByteArray(reinterpret_cast<const char*>(bytes.data() + 4), 4);
    return true;
}

// The filtered scanlines the image data inflates to: a filter byte before each row, of every
// pass when interlaced.
qint64 rawDataBytes(qint64 width, qint64 height, int bitsPerPixel, bool interlaced)
{
    const auto rows = [bitsPerPixel](qint64 columns, qint64 rowCount) {
        return columns > 0 && rowCount > 0 ? rowCount * (1 + (columns * bitsPerPixel + 7) / 8) : 0;
    };
    if (!interlaced)
        return rows(width, height);
    struct Pass { int x, y, dx, dy; };
    constexpr Pass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                               {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    qint64 total = 0;
    for (const Pass& pass : kAdam7)
        total += rows((width - pass.x + pass.dx - 1) / pass.dx, (height - pass.y + pass.dy - 1) / pass.dy);
    return total;
}

// Channels per colour type; 0 for a type PNG does not have.
int channels(int colourType)
{
    switch (colourType) {
    case 0: return 1; // grey
    case 2: return 3; // RGB
    case 3: return 1; // palette index
    case 4: return 2; // grey and alpha
    case 6: return 4; // RGB and alpha
    default: return 0;
    }
}

// Reads a text or colour chunk up to its zlib stream; false when it carries none. left counts
// the chunk's bytes not yet read.
bool skipToCompressedText(ByteStream& stream, const ChunkHeader& chunk, qint64& left)
{
    const auto take = [&stream, &left]() { return left-- > 0 ? stream.next() : -1; };
    const auto skipName = [&take]() {
        for (int byte = take(); byte != 0; byte = take()) {
            if (byte < 0)
                return false;
        }
        return true;
    };
    if (!skipName())
        return false;
    if (chunk.type == "iTXt") {
        const bool compressed = take() == 1;
        take(); // method
        return compressed && skipName() && skipName(); // language, translated keyword
    }
    return take() >= 0; // method of zTXt and iCCP
}

class PngWalk
{
public:
    PngWalk(ByteStream& stream, const SizeGate& sizeGate) : stream(stream), sizeGate(sizeGate) {}

    PictureCheck run()
    {
        std::array<uchar, kSignatureSize + 8 + kIhdrSize + 4> head;
        if (!stream.read(head.data(), int(head.size())))
            return check.damaged();
        const uchar* ihdr = head.data() + kSignatureSize + 8;
        if (bigEndian32(head.data() + kSignatureSize) != kIhdrSize
            || QByteArray(reinterpret_cast<const char*>(head.data() + kSignatureSize + 4), 4) != "IHDR")
            return check.damaged();
        const quint32 width = bigEndian32(ihdr);
        const quint32 height = bigEndian32(ihdr + 4);
        const int bitDepth = ihdr[8];
        const int bitsPerPixel = channels(ihdr[9]) * bitDepth;
        if (width == 0 || height == 0 || width > kLargestLength || height > kLargestLength || bitsPerPixel == 0)
            return check.damaged();
        if (!check.takeSize(QSize(int(width), int(height)), sizeGate))
            return check;
        return walkChunks(rawDataBytes(width, height, bitsPerPixel, ihdr[12] != 0));
    }

private:
    PictureCheck walkChunks(qint64 imageDataBytes)
    {
        BoundedInflate imageData(imageDataBytes);
        ChunkHeader chunk;
        // A file cut short is left to the decoder, which says so.
        while (readChunkHeader(stream, chunk) && chunk.type != "IEND") {
            if (chunk.length > kLargestLength)
                return check.damaged();
            qint64 left = chunk.length;
            if (chunk.type == "IDAT") {
                inflateRest(imageData, left);
                if (imageData.state() == BoundedInflate::State::TooLarge) {
                    check.refusal = {kMoreDataThanItsSize, {}};
                    return check;
                }
                if (imageData.state() == BoundedInflate::State::Broken)
                    return check.damaged();
            } else if ((chunk.type == "zTXt" || chunk.type == "iTXt" || chunk.type == "iCCP")
                       && skipToCompressedText(stream, chunk, left)) {
                BoundedInflate text(kMostTextBytes - textBytes);
                inflateRest(text, left);
                if (text.state() == BoundedInflate::State::TooLarge) {
                    check.refusal = {kTooMuchText, {kMostTextBytes}};
                    return check;
                }
                textBytes += text.inflated(); // a damaged text is the decoder's to skip
            }
            if (!stream.skip(std::max<qint64>(left, 0) + 4)) // the rest and the CRC
                break;
        }
        return check;
    }

    // Inflates what is left of a chunk, as far as the inflater's limit; left counts what stays.
    void inflateRest(BoundedInflate& data, qint64& left)
    {
        if (left <= 0 || data.state() != BoundedInflate::State::More)
            return; // data after the end of a stream is the decoder's to judge
        qint64 taken = 0;
        stream.feed(left, [&data, &taken](const uchar* piece, int size) {
            taken += size;
            return data.feed(piece, size) == BoundedInflate::State::More;
        });
        left -= taken;
    }

    ByteStream& stream;
    const SizeGate& sizeGate;
    PictureCheck check;
    qint64 textBytes = 0;
};

} // namespace

PictureCheck checkPng(ByteStream& stream, const SizeGate& sizeGate)
{
    return PngWalk(stream, sizeGate).run();
}
