#pragma once

#include <QtGlobal>

// A 16-bit page value kept as the two bytes the row engine stores (delays in 0.1 ms, attack and
// release times, effect times): low byte first.
struct WordValue
{
    uchar low = 0;
    uchar high = 0;

    int value() const { return low | (high << 8); }
    void set(int v)
    {
        low = uchar(v & 0xFF);
        high = uchar((v >> 8) & 0xFF);
    }
};
