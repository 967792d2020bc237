/*
 * Builds picture files byte by byte for the logo tests. It makes PNG containers from chunks with
 * zlib CRCs, PNG image data from sample lists (with Adam7 passes when interlaced), and BMPs with
 * the 40-byte info header or the 12-byte core header. It also makes zlib streams of zeros that are
 * small yet inflate to any length, and bare headers of other formats. pngOf, pngInflatingTo and
 * pngWithText all end in png, which wraps chunks between IHDR and IEND; jpegWithScans and
 * topDownBmp start from QImageWriter output through encoded and then edit its bytes.
 */
#include "PictureFiles.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>

namespace picturefiles {

namespace {

template<typename Number>
QByteArray bigEndian(Number value)
{
    // The byte count follows the type; for example, quint32 gives 4 bytes.
    QByteArray bytes(int(sizeof value), '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

template<typename Number>
QByteArray littleEndian(Number value)
{
    QByteArray bytes(int(sizeof value), '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The scan (SOS and its data) that ends where the next marker but a restart starts.
QByteArray lastScan(const QByteArray& jpeg)
{
    // The slice runs from the last 0xFFDA up to, but not including, the last 0xFFD9.
    const int start = jpeg.lastIndexOf(QByteArray("\xFF\xDA", 2));
    const int end = jpeg.lastIndexOf(QByteArray("\xFF\xD9", 2));
    return jpeg.mid(start, end - start);
}

} // namespace

QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    const QByteArray typed = type + data;
    // The CRC covers the type and the data but not the length, as PNG defines; crc32 seeded with 0
    // is zlib's standard CRC-32. For example, IEND with no data is 12 bytes: length 0, type and
    // CRC.
    const auto crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size())));
    return bigEndian<quint32>(quint32(data.size())) + typed + bigEndian<quint32>(crc);
}

QByteArray png(QSize size, int colourType, const QList<QByteArray>& chunks, int bitDepth, bool interlaced)
{
    // IHDR holds width, height, bit depth, colour type, compression and filter method 0, and an
    // interlace flag of 1 for Adam7.
    QByteArray header = bigEndian<quint32>(quint32(size.width())) + bigEndian<quint32>(quint32(size.height()));
    header += char(bitDepth);
    header += char(colourType);
    header += QByteArray(2, '\0'); // compression, filter
    header += char(interlaced ? 1 : 0);
    QByteArray file = QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", header);
    for (const QByteArray& chunk : chunks)
        file += chunk;
    return file + pngChunk("IEND", {});
}

QByteArray pngOf(QSize size, int colourType, int bitDepth, bool interlaced, const QList<QList<int>>& pixels,
                 const QList<QRgb>& palette, int extraBytes)
{
    struct Pass
    {
        int x, y, dx, dy;
    };
    // Adam7's seven passes are given as (start x, start y, step x, step y); without interlacing
    // there is a single pass over every pixel.
    const QList<Pass> passes = interlaced
        ? QList<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
        : QList<Pass>{{0, 0, 1, 1}};
    QByteArray rows;
    for (const Pass& pass : passes) {
        for (int y = pass.y; y < size.height(); y += pass.dy) {
            // The start x is the same for every row of a pass, so once it is past the width no row
            // of that pass has pixels. For example, the pass starting at x = 4 on a 3-wide picture
            // writes nothing.
            if (pass.x >= size.width())
                break; // an empty pass has no rows
            // Filter type 0 leads each row.
            rows += '\0';
            QByteArray row;
            int bits = 0; // filled in the row's last byte
            for (int x = pass.x; x < size.width(); x += pass.dx) {
                // Pixels are indexed in reading order, y * width + x, whatever the pass.
                for (int sample : pixels[y * size.width() + x]) {
                    if (bitDepth == 16) {
                        // 16-bit samples are written most significant byte first.
                        row += char(sample >> 8);
                        row += char(sample & 0xFF);
                    } else if (bitDepth == 8) {
                        row += char(sample);
                    } else {
                        // A new byte is started whenever the last one is full. Each sample sits at
                        // shift 8 - bits - depth, so at depth 2 the samples land at shifts 6, 4, 2
                        // and 0. bits starts at 0 on every row, so each row is padded to a whole
                        // byte.
                        if (bits == 0)
                            row += '\0';
                        row[row.size() - 1] = char(uchar(row.back()) | (sample << (8 - bits - bitDepth)));
                        bits = (bits + bitDepth) % 8;
                    }
                }
            }
            rows += row;
        }
    }
    // Zero bytes appended after the rows, inside the compressed data.
    rows += QByteArray(extraBytes, '\0');
    QList<QByteArray> chunks;
    // A PLTE chunk is written only when a palette is given, as red, green and blue; alpha is
    // dropped.
    if (!palette.isEmpty()) {
        QByteArray entries;
        for (QRgb colour : palette) {
            entries += char(qRed(colour));
            entries += char(qGreen(colour));
            entries += char(qBlue(colour));
        }
        chunks << pngChunk("PLTE", entries);
    }
    // qCompress prefixes a 4-byte length to a zlib stream; mid(4) leaves the plain zlib stream
    // that IDAT carries.
    chunks << pngChunk("IDAT", qCompress(rows).mid(4));
    return png(size, colourType, chunks, bitDepth, interlaced);
}

QByteArray bmpOf(QSize size, int bitCount, const QList<QList<int>>& pixels, const QList<QRgb>& palette)
{
    QByteArray rows;
    // BMP rows are stored from the bottom up.
    for (int y = size.height() - 1; y >= 0; --y) {
        QByteArray row;
        int bits = 0;
        for (int x = 0; x < size.width(); ++x) {
            const QList<int>& pixel = pixels[y * size.width() + x];
            if (bitCount < 8) {
                if (bits == 0)
                    row += '\0';
                row[row.size() - 1] = char(uchar(row.back()) | (pixel[0] << (8 - bits - bitCount)));
                bits = (bits + bitCount) % 8;
            } else if (bitCount == 8) {
                row += char(pixel[0]);
            } else if (bitCount == 16) {
                // Red is shifted 10 and green 5, so (31, 0, 0) gives 0x7C00.
                row += littleEndian<quint16>(quint16((pixel[0] << 10) | (pixel[1] << 5) | pixel[2]));
            } else {
                // 24- and 32-bit pixels are stored blue first; the 32-bit form adds one unused
                // byte.
                row += char(pixel[2]);
                row += char(pixel[1]);
                row += char(pixel[0]);
                if (bitCount == 32)
                    row += '\0';
            }
        }
        // Each row is padded to a multiple of four bytes; for example, three 24-bit pixels (9
        // bytes) become 12.
        while (row.size() % 4 != 0)
            row += '\0';
        rows += row;
    }
    QByteArray colours;
    for (QRgb colour : palette) {
        // Palette entries are blue, green, red plus a reserved zero byte, 4 bytes each.
        colours += char(qBlue(colour));
        colours += char(qGreen(colour));
        colours += char(qRed(colour));
        colours += '\0';
    }
    // The offset is the 14-byte file header plus the 40-byte info header plus the palette; for
    // example, two colours give 62.
    const quint32 dataOffset = quint32(14 + 40 + colours.size());
    // The file header holds the total size, two reserved words of zero, and the offset of the
    // pixels.
    QByteArray file = "BM" + littleEndian<quint32>(quint32(dataOffset + rows.size())) + littleEndian<quint32>(0)
        + littleEndian<quint32>(dataOffset);
    file += littleEndian<quint32>(40) + littleEndian<qint32>(size.width()) + littleEndian<qint32>(size.height());
    file += littleEndian<quint16>(1) + littleEndian<quint16>(quint16(bitCount));
    file += littleEndian<quint32>(0) + littleEndian<quint32>(quint32(rows.size())); // no compression
    file += littleEndian<qint32>(2835) + littleEndian<qint32>(2835);                 // 72 dpi
    // The palette size goes into the colours-used field, and important colours is 0.
    file += littleEndian<quint32>(quint32(palette.size())) + littleEndian<quint32>(0);
    return file + colours + rows;
}

QByteArray coreHeaderBmp(const QImage& picture)
{
    QByteArray rows;
    for (int y = picture.height() - 1; y >= 0; --y) {
        QByteArray row;
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb colour = picture.pixel(x, y);
            row += char(qBlue(colour));
            row += char(qGreen(colour));
            row += char(qRed(colour));
        }
        while (row.size() % 4 != 0)
            row += '\0';
        rows += row;
    }
    // The 14-byte file header plus the 12-byte core header, with no palette.
    const quint32 dataOffset = 14 + 12;
    QByteArray file = "BM" + littleEndian<quint32>(quint32(dataOffset + rows.size())) + littleEndian<quint32>(0)
        + littleEndian<quint32>(dataOffset);
    // The core header stores width and height as 16-bit values, unlike the 32-bit fields of the
    // info header.
    file += littleEndian<quint32>(12) + littleEndian<quint16>(quint16(picture.width()))
        + littleEndian<quint16>(quint16(picture.height()));
    file += littleEndian<quint16>(1) + littleEndian<quint16>(24);
    return file + rows;
}

QByteArray zeroStream(qint64 count)
{
    // Value-initialising the stream leaves zalloc, zfree and opaque null, so zlib uses its default
    // allocators.
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    // One MiB of zeros is reused as input on every round, so the full count is never held in
    // memory.
    const QByteArray zeros(1024 * 1024, '\0');
    QByteArray out;
    QByteArray piece(64 * 1024, '\0');
    for (qint64 left = count;;) {
        const qint64 now = std::min<qint64>(left, zeros.size());
        left -= now;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        stream.avail_in = uInt(now);
        // Only the round that consumes the last input asks deflate to finish; a count of 0
        // finishes at once with no input.
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        int result = Z_OK;
        // Output is drained in 64 KiB pieces while deflate fills a piece completely; a piece left
        // partly empty means deflate wants more input or has finished.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(piece.data());
            stream.avail_out = uInt(piece.size());
            result = deflate(&stream, flush);
            out.append(piece.constData(), piece.size() - int(stream.avail_out));
        } while (stream.avail_out == 0);
        // If finishing has not yet reached Z_STREAM_END, the loop runs again with left at 0,
        // feeding nothing and calling Z_FINISH again until it does.
        if (flush == Z_FINISH && result == Z_STREAM_END)
            break;
    }
    deflateEnd(&stream);
    return out;
}

QByteArray pngInflatingTo(QSize size, qint64 inflated)
{
    // Colour type 0 is grey; the size is only claimed in IHDR, and the data inflates to inflated
    // zero bytes whatever the rows need.
    return png(size, 0, {pngChunk("IDAT", zeroStream(inflated))});
}

QByteArray pngWithText(int chunks, qint64 bytesEach)
{
    const QSize size(4, 4);
    // Rows of filter 0 and white grey pixels.
    QByteArray rows;
    for (int row = 0; row < size.height(); ++row)
        rows += '\0' + QByteArray(size.width(), '\xFF');
    QList<QByteArray> all;
    // zTXt data is a keyword, its null terminator, compression method 0, then the compressed text.
    const QByteArray text = pngChunk("zTXt", QByteArray("Comment\0\0", 9) + zeroStream(bytesEach));
    // All the text chunks come before IDAT.
    for (int chunk = 0; chunk < chunks; ++chunk)
        all << text;
    all << pngChunk("IDAT", qCompress(rows).mid(4));
    return png(size, 0, all);
}

QByteArray icon(int side, const QByteArray& picture)
{
    // The directory header is reserved 0, type 1 and one image.
    QByteArray file = littleEndian<quint16>(0) + littleEndian<quint16>(1) + littleEndian<quint16>(1);
    // Width and height take one byte each, so only sides up to 255 are written as themselves.
    file += char(side);
    file += char(side);
    file += QByteArray(2, '\0'); // colours, reserved
    file += littleEndian<quint16>(1) + littleEndian<quint16>(32); // planes, bits
    // The picture's size, then its offset of 22: the 6-byte header plus the one 16-byte entry.
    file += littleEndian<quint32>(quint32(picture.size())) + littleEndian<quint32>(22);
    return file + picture;
}

QByteArray svg(int side, int count)
{
    QByteArray file = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\">\n")
                          .arg(side)
                          .toUtf8();
    for (int i = 0; i < count; ++i) {
        // Centres are spread by fixed multipliers modulo the side, the radius is half the side so
        // the circles overlap, and the colour is six zero-padded hex digits.
        file += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"#%4\" fill-opacity=\"0.3\"/>\n")
                    .arg(i * 37 % side)
                    .arg(i * 91 % side)
                    .arg(side / 2)
                    .arg(i * 4099 % 0xFFFFFF, 6, 16, QLatin1Char('0'))
                    .toUtf8();
    }
    return file + "</svg>\n";
}

QByteArray gif1x1()
{
    return QByteArray::fromHex("474946383961" "01000100" "800000" // one pixel, two colours
                               "000000" "ffffff"                 // black, white
                               "2c" "00000000" "01000100" "00"   // the image: one pixel
                               "02" "024401" "00" "3b");         // its data, the end
}

QByteArray tiffHeader()
{
    return QByteArray::fromHex("49492a000800000000000000");
}

QByteArray jpegHeader(QSize size)
{
    // The frame payload is precision 8, then height before width, as JPEG orders them.
    QByteArray frame = QByteArray(1, char(8)) + bigEndian<quint16>(quint16(size.height())) + bigEndian<quint16>(quint16(size.width()));
    frame += QByteArray::fromHex("01011100"); // one component, no subsampling, table 0
    // The segment length counts its own two bytes; the frame is 9 bytes, so the length is 11.
    return QByteArray("\xFF\xD8\xFF\xC0", 4) + bigEndian<quint16>(quint16(frame.size() + 2)) + frame;
}

QByteArray bmpHeader(QSize size)
{
    // Both the file size and the pixel offset say 54, so no pixel data follows the header.
    QByteArray file = "BM" + littleEndian<quint32>(54) + littleEndian<quint32>(0) + littleEndian<quint32>(54);
    file += littleEndian<quint32>(40) + littleEndian<quint32>(quint32(size.width())) + littleEndian<quint32>(quint32(size.height()));
    file += littleEndian<quint16>(1) + littleEndian<quint16>(24);
    // The 24 zero bytes fill the six remaining 4-byte fields, completing the 40-byte info header.
    return file + QByteArray(24, '\0');
}

QByteArray encoded(const QImage& picture, const char* format, bool progressive)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Quality and progressive writing are set only for JPEG.
    if (qstrcmp(format, "jpeg") == 0) {
        writer.setQuality(100); // a PNG's quality is its compression: 100 is none
        writer.setProgressiveScanWrite(progressive);
    }
    writer.write(picture);
    return buffer.data();
}

QByteArray jpegWithScans(const QImage& picture, int scans)
{
    QByteArray jpeg = encoded(picture, "jpeg", true);
    const QByteArray scan = lastScan(jpeg);
    // written counts the scans the encoder produced; for example, 10 written with scans = 12
    // inserts two copies.
    const int written = jpeg.count(QByteArray("\xFF\xDA", 2));
    const int end = jpeg.lastIndexOf(QByteArray("\xFF\xD9", 2));
    for (int extra = written; extra < scans; ++extra)
        jpeg.insert(end, scan);
    return jpeg;
}

QByteArray topDownBmp(const QImage& picture)
{
    // The picture is flipped first, so rows read from the top after the sign change come back in
    // their original order.
    QByteArray bmp = encoded(picture.mirrored(false, true), "bmp");
    // Offset 22 is the info header's height field: the 14-byte file header, then 4 bytes of header
    // size and 4 of width.
    qToLittleEndian(qint32(-picture.height()), bmp.data() + 22);
    return bmp;
}

} // namespace picturefiles
