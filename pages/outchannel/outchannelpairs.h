#pragma once

#include <optional>

// The linked pairs of output channels: microphones (0, 1), music (2, 3), main (7, 8) and
// surround (9, 10), each linked while its flag in the program image is set.
struct ChannelPair
{
    int first;
    int second;
};

// The pair of a channel when that pair is linked.
std::optional<ChannelPair> linkedPair(int ch);
