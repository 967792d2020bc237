#include "logopicture.h"

#include "bytestream.h"
#include "inputfile.h"
#include "picturecheck.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <string_view>

namespace {

using statustext::Wording;

// A logo is 132 x 32 pixels, so a file beyond these is no logo worth its time and memory:
// decoded, 4096 x 2048 pixels take at most 64 MB (eight bytes a pixel at 16 bits a channel).
constexpr qint64 kLargestFileBytes = 64 * 1024 * 1024;
constexpr int kLargestPictureSide = 4096;
constexpr qint64 kMostPixels = 4096 * 2048;

constexpr Wording kNoPicture{"the file is no BMP, JPEG or PNG picture", "文件不是 BMP、JPEG 或 PNG 图片"};
constexpr Wording kLargeFile{"the file is more than %1 bytes", "文件超过 %1 字节"};
constexpr Wording kLongSide{"the picture is %1 x %2 pixels, more than %3 pixels a side",
                            "图片为 %1 x %2 像素，单边超过 %3 像素"};
constexpr Wording kManyPixels{"the picture is %1 x %2 pixels, more than %3 pixels in all",
                              "图片为 %1 x %2 像素，总数超过 %3 像素"};

// The formats the file prompt offers, told by their first bytes.
struct PictureFormat
{
    const char* name; // the decoder's
    std::string_view magic;
    PictureCheck (*check)(ByteStream&, const SizeGate&);
};

constexpr PictureFormat kFormats[] = {
    {"png", "\x89PNG\r\n\x1A\n", checkPng},
    {"jpeg", "\xFF\xD8\xFF", checkJpeg},
    {"bmp", "BM", checkBmp},
};

const PictureFormat* formatOf(QIODevice& file)
{
    const QByteArray head = file.peek(8);
    for (const PictureFormat& format : kFormats) {
        if (head.startsWith(QByteArray(format.magic.data(), int(format.magic.size()))))
            return &format;
    }
    return nullptr;
}

PictureRefusal sizeRefusal(QSize size)
{
    if (size.width() > kLargestPictureSide || size.height() > kLargestPictureSide)
        return {kLongSide, {size.width(), size.height(), kLargestPictureSide}};
    if (qint64(size.width()) * size.height() > kMostPixels)
        return {kManyPixels, {size.width(), size.height(), kMostPixels}};
    return {};
}

LogoPicture refused(const QString& reason)
{
    return {QImage(), reason};
}

// The red, green and blue masks of a BMP whose pixels hold bit fields: 16 bits a pixel (five
// bits a channel unless the file gives its own masks) or 32 bits with masks given; none else.
QList<quint32> bmpChannelMasks(QIODevice& file)
{
    constexpr int kInfoSizeAt = 14, kBitCountAt = 28, kCompressionAt = 30, kMasksAt = 54;
    constexpr quint32 kBitFields = 3;
    constexpr quint32 kCoreHeaderSize = 12; // OS/2: no compression, no masks
    const QByteArray head = file.peek(kMasksAt + 12);
    if (head.size() < kCompressionAt + 4)
        return {};
    const auto at = [&head](int offset) { return reinterpret_cast<const uchar*>(head.constData()) + offset; };
    if (qFromLittleEndian<quint32>(at(kInfoSizeAt)) <= kCoreHeaderSize)
        return {};
    const quint16 bitCount = qFromLittleEndian<quint16>(at(kBitCountAt));
    const quint32 compression = qFromLittleEndian<quint32>(at(kCompressionAt));
    if (compression == kBitFields && head.size() >= kMasksAt + 12 && (bitCount == 16 || bitCount == 32))
        return {qFromLittleEndian<quint32>(at(kMasksAt)), qFromLittleEndian<quint32>(at(kMasksAt + 4)),
                qFromLittleEndian<quint32>(at(kMasksAt + 8))};
    if (compression == 0 && bitCount == 16)
        return {0x7C00, 0x03E0, 0x001F};
    return {};
}

// Qt's BMP reader widens a channel of fewer than eight bits by shifting it, so that five bits
// of full red come out as 248, not 255: a white 16-bit picture would turn dark. Each such
// channel is stretched over 0..255 again.
QImage withFullChannels(const QImage& picture, const QList<quint32>& masks)
{
    int widths[3] = {};
    bool narrow = false;
    for (int c = 0; c < 3 && c < masks.size(); ++c) {
        widths[c] = qPopulationCount(masks[c]);
        narrow = narrow || (widths[c] > 0 && widths[c] < 8);
    }
    if (!narrow)
        return picture;
    const auto stretch = [](int value, int width) {
        if (width <= 0 || width >= 8)
            return value;
        const int top = (1 << width) - 1;
        return ((value >> (8 - width)) * 255 + top / 2) / top;
    };
    QImage stretched = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < stretched.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(stretched.scanLine(y));
        for (int x = 0; x < stretched.width(); ++x)
            line[x] = qRgba(stretch(qRed(line[x]), widths[0]), stretch(qGreen(line[x]), widths[1]),
                            stretch(qBlue(line[x]), widths[2]), qAlpha(line[x]));
    }
    return stretched;
}

} // namespace

LogoPicture readLogoPicture(const QString& path, const QSize& corner, uchar language)
{
    const auto refusedFor = [language](const PictureRefusal& refusal) {
        return refused(refusal.inLanguage(language));
    };
    QFile file(path);
    if (const QString refusal = inputfile::openRegularFile(file); !refusal.isEmpty())
        return refused(refusal);
    if (file.size() > kLargestFileBytes)
        return refusedFor({kLargeFile, {kLargestFileBytes}});
    const PictureFormat* format = formatOf(file);
    if (!format)
        return refusedFor({kNoPicture, {}});

    ByteStream stream(file);
    const PictureCheck check = format->check(stream, sizeRefusal);
    if (check.refusal)
        return refusedFor(check.refusal);

    file.seek(0);
    const QList<quint32> masks = qstrcmp(format->name, "bmp") == 0 ? bmpChannelMasks(file) : QList<quint32>();
    QImageReader reader(&file, format->name);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    // Only JPEG stops decoding below the corner; the others are bounded by the checks above.
    reader.setClipRect(QRect(QPoint(0, 0), corner).intersected(QRect(QPoint(0, 0), check.size)));
    const QImage picture = reader.read();
    if (picture.isNull())
        return refused(reader.errorString());
    return {withFullChannels(picture, masks), QString()};
}
