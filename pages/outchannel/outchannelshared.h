#pragma once

#include <optional>

// What the output channel editor's three parts (the page, its edits and its tick) share.

// The parametric bands of the widest channel, the graphic EQ's bands, and the bands 1 to 12
// that have a pressed slot and carry the selection highlight.
constexpr int kPeqBands = 15;
constexpr int kGeqBands = 10;
constexpr int kHighlightedBands = 12;
// The gain code of 0 dB, for parametric and graphic bands alike.
constexpr int kZeroDbGain = 240;

// The linked pairs of output channels: microphones (0, 1), music (2, 3), main (7, 8) and
// surround (9, 10), each linked while its flag in the program image is set.
struct ChannelPair
{
    int first;
    int second;
};

// The pair of a channel when that pair is linked.
std::optional<ChannelPair> linkedPair(int ch);
