#pragma once

#include "IDEVICE.h"
#include "topmolt.h"

#include <algorithm>

// What the response graph's drawing and its editing share: the device they read and write,
// the channels with rules of their own and the level range of the points.
namespace graph {

using views::device;

constexpr int kSubChannel = 4;
constexpr int kCentreChannel = 5;

// Band points are drawn, and dragged, between these levels.
constexpr double kTopDb = 12.0;
constexpr double kBottomDb = -24.0;

// Gain indexes: 0 is -24 dB, 240 is 0 dB and 360 is +12 dB, in steps of 0.1 dB.
constexpr int kMaxGainIndex = 360;
constexpr int kZeroDbGainIndex = 240;

inline int checkedGainIndex(int index)
{
    return std::clamp(index, 0, kMaxGainIndex);
}

} // namespace graph
