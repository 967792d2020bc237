/*
 * Builds the processor's fixed-size text field: a blank-filled array of the requested length, into
 * which leading printable ASCII characters are copied.
 */
#include "printablebytes.h"

#include <QVector>

QByteArray printableBytes(const QString& text, int size)
{
    constexpr char kBlank = 0x20;
    constexpr uint kLastKept = 0x7F;
    QByteArray bytes(size, kBlank);
    // Code points rather than UTF-16 units, so a surrogate pair takes one place and becomes one
    // blank.
    const QVector<uint> characters = text.toUcs4();
    for (int i = 0; i < size && i < characters.size(); ++i) {
        const uint code = characters[i];
        if (code >= uint(kBlank) && code <= kLastKept)
            bytes[i] = char(code);
    }
    return bytes;
}
