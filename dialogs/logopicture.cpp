#include "logopicture.h"

#include "bytestream.h"
#include "inputfile.h"
#include "picturecheck.h"

#include <QFile>
#include <QImageReader>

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
    QImageReader reader(&file, format->name);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    // Only JPEG stops decoding below the corner; the others are bounded by the checks above.
    reader.setClipRect(QRect(QPoint(0, 0), corner).intersected(QRect(QPoint(0, 0), check.size)));
    const QImage picture = reader.read();
    if (picture.isNull())
        return refused(reader.errorString());
    return {picture, QString()};
}
