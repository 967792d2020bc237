/*
 * Converts frequency indexes to hertz and back, reading table entries up to index 118 as tenths of
 * a hertz.
 */
#include "valuetables.h"

#include <algorithm>

double freqIndexToHz(int index)
{
    const int i = std::clamp(index, 0, kFreqIndexMax);
    return i <= kLastTenthsIndex ? PV_FREQ_TABLE[i] / 10.0 : double(PV_FREQ_TABLE[i]);
}

int freqIndexNotAbove(double hz)
{
    const auto first = PV_FREQ_TABLE_FLOAT.begin();
    const auto end = first + kFreqIndexSearchTop + 1;
    // Finds the first entry above hz within indexes 0 to 394. For 100 Hz that is index 119 (101
    // Hz), so 118 is returned.
    const auto above = std::upper_bound(first, end, hz);
    return above == first ? 0 : int(above - first) - 1;
}
