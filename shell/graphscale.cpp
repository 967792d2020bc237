#include "graphscale.h"

#include "topmolt.h"

#include <algorithm>
#include <cmath>

namespace graphscale {

namespace {
constexpr unsigned kMinScale = 395;
constexpr double kLnFrequencySpan = 7.61085279039525; // ln 2020
} // namespace

int freqToPixel(double hz)
{
    // The width is read as unsigned, so a negative width gives the widest scale.
    const unsigned width = unsigned(topmolt->graphWidth());
    return int(std::trunc(std::log(hz / 10.0) * std::max(kMinScale, width) / kLnFrequencySpan));
}

} // namespace graphscale
