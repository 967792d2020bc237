/*
 * Finds a channel's linked pair by scanning four fixed pairs in order and returning the first pair
 * that holds the channel and whose zt_READ_DATA link flag is nonzero.
 */
#include "outchannelshared.h"

#include "programimage.h"

std::optional<ChannelPair> linkedPair(int ch)
{
    struct Pair
    {
        ChannelPair channels;
        int flag;
    };
    static const Pair kPairs[] = {
        {{0, 1}, zt::mic1_mic2_link},
        {{2, 3}, zt::music_L_music_R_link},
        {{7, 8}, zt::main_L_mian_R_link},
        {{9, 10}, zt::sur_L_sur_R_link},
    };
    for (const Pair& pair : kPairs) {
        if ((ch == pair.channels.first || ch == pair.channels.second) && zt_READ_DATA.data[pair.flag] != 0)
            return pair.channels;
    }
    return std::nullopt;
}
