#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// A picture file from outside, read for the logo: only BMP, JPEG and PNG, told by their
// content whatever the file's name. The file's size, the picture's size from its header and
// its content are checked before a pixel is decoded, so that no file takes more than a
// bounded time and memory; then only the top-left corner the logo needs is kept.
struct LogoPicture
{
    QImage corner;   // the picture's top-left corner, at most the size asked for
    QString refusal; // why the file is not taken, in the language asked for; empty when it is
};

// Safe to run off the window's thread: it touches nothing but the file.
LogoPicture readLogoPicture(const QString& path, const QSize& corner, uchar language);
