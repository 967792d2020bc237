#pragma once

#include "StatusTexts.h"

#include <QList>
#include <QSize>
#include <QString>

#include <functional>

class ByteStream;

// Why a picture file is refused: a text in the two languages, with the numbers it names
// filled in for %1, %2, ...
struct PictureRefusal
{
    statustext::Wording text{nullptr, nullptr};
    QList<qint64> numbers;

    explicit operator bool() const { return text.english != nullptr; }
    QString inLanguage(uchar language) const;
};

// Judges the size as soon as the header gives it, before any work that grows with the size.
using SizeGate = std::function<PictureRefusal(QSize)>;

// What a picture's own structure says, walked without decoding a pixel: its size, and whether
// its content stays within what that size needs.
struct PictureCheck
{
    QSize size;
    PictureRefusal refusal;

    // Takes the size the header gives; false when the gate refuses it.
    bool takeSize(QSize headerSize, const SizeGate& sizeGate);
    // Refuses the picture as damaged; returns the check.
    PictureCheck damaged();
};

// Each walks the file from its first byte.
PictureCheck checkPng(ByteStream& stream, const SizeGate& sizeGate);
PictureCheck checkJpeg(ByteStream& stream, const SizeGate& sizeGate);
PictureCheck checkBmp(ByteStream& stream, const SizeGate& sizeGate);
