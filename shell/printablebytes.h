#pragma once

#include <QByteArray>
#include <QString>

// The fixed-size byte field the processor keeps for a typed text (a lock password, a program
// name): one byte per character. Characters 0x20 to 0x7F keep their code; control characters
// and everything beyond ASCII become blanks, as do the places after the text's end, so a
// character never turns into a different printable one. Characters past the field are dropped.
QByteArray printableBytes(const QString& text, int size);
