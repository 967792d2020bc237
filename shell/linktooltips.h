#pragma once

// The tool tip of a check box that links a channel pair, in English and Chinese (UTF-8): the
// same words on the channel bar and in the effect dialog.
struct LinkToolTip
{
    const char* en;
    const char* cn;
};

inline constexpr LinkToolTip kMicrophoneLinkTip{"Link the microphone channels", "话筒通道链接"};
inline constexpr LinkToolTip kMusicLinkTip{"Link the music channels", "音乐通道链接"};
inline constexpr LinkToolTip kMainLinkTip{"Link the main output channels", "主输出通道链接"};
inline constexpr LinkToolTip kSurroundLinkTip{"Link the surround channels", "环绕通道链接"};
