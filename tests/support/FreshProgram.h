#pragma once

#include <QByteArray>

// A program as a fresh unit holds it, 2688 bytes ending in the end marker. Every value a page
// shows and sends is one the page offers; the bytes no page shows are taken from `filler`
// (2688 bytes), so that programs differ and a block filed in the wrong place shows. Byte 0 is
// the filler's: the caller marks the program stored or erased.
QByteArray freshProgram(const QByteArray& filler);
