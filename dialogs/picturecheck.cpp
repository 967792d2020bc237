/*
 * Shared by the per-format walks: a refusal's text with its numbers filled in, the size gate's
 * verdict, and the damaged verdict.
 */
#include "picturecheck.h"

QString PictureRefusal::inLanguage(uchar language) const
{
    QString result = statustext::inLanguage(text, language);
    // Each arg call fills the lowest %n still left.
    for (qint64 number : numbers)
        result = result.arg(number);
    return result;
}

bool PictureCheck::takeSize(QSize headerSize, const SizeGate& sizeGate)
{
    size = headerSize;
    refusal = sizeGate(size);
    return !refusal;
}

PictureCheck PictureCheck::damaged()
{
    refusal = {{"the picture is damaged", "图片已损坏"}, {}};
    return *this;
}
