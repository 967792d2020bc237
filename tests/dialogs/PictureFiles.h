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
QByteArray png(QSize size, int colourType, const QList<QByteArray>& chunks, int bitDepth = 8);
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
