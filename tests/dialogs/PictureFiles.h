#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>

// Picture files built byte by byte, honest and hostile, for the logo's tests and benchmark.
namespace picturefiles {

// A chunk with its length and CRC.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data);
// Signature and IHDR (8 bits a channel unless said), then the chunks given, then IEND.
QByteArray png(QSize size, int colourType, const QList<QByteArray>& chunks, int bitDepth = 8,
               bool interlaced = false);
// A PNG of the samples given: for each pixel in reading order its samples (grey; grey, alpha;
// red, green, blue; red, green, blue, alpha; or a palette index), packed at the bit depth from
// the most significant bit, each row of each pass (Adam7 when interlaced) padded to whole
// bytes and led by filter byte 0. extraBytes zero bytes follow the rows in the image data.
QByteArray pngOf(QSize size, int colourType, int bitDepth, bool interlaced, const QList<QList<int>>& pixels,
                 const QList<QRgb>& palette = {}, int extraBytes = 0);
// An uncompressed BMP with a 40-byte info header, rows from the bottom, each padded to four
// bytes: at 1, 4 or 8 bits a pixel holds a palette index (the palette's size is written as the
// number of colours used), at 16 bits five bits of red, green and blue, at 24 and 32 bits blue,
// green, red (and a byte left unused).
QByteArray bmpOf(QSize size, int bitCount, const QList<QList<int>>& pixels, const QList<QRgb>& palette = {});
// The picture as a 24-bit BMP with the 12-byte core header of OS/2, whose width and height
// take 16 bits each.
QByteArray coreHeaderBmp(const QImage& picture);
// A zlib stream of count zero bytes, built without holding them.
QByteArray zeroStream(qint64 count);
// A grey PNG whose image data inflates to inflated bytes, however few its size needs.
QByteArray pngInflatingTo(QSize size, qint64 inflated);
// A small white PNG carrying chunks zTXt chunks, each inflating to bytesEach.
QByteArray pngWithText(int chunks, qint64 bytesEach);

// An icon file whose one directory entry claims side x side around the picture given.
QByteArray icon(int side, const QByteArray& picture);
// side x side with count translucent circles.
QByteArray svg(int side, int count);
QByteArray gif1x1();
QByteArray tiffHeader();
// Only the first segments: enough for the size, nothing to decode.
QByteArray jpegHeader(QSize size);
QByteArray bmpHeader(QSize size);

QByteArray encoded(const QImage& picture, const char* format, bool progressive = false);
// A progressive JPEG with its last scan repeated until it holds scans scans.
QByteArray jpegWithScans(const QImage& picture, int scans);
// The picture as a BMP that stores its rows from the top (a negative height).
QByteArray topDownBmp(const QImage& picture);

} // namespace picturefiles
