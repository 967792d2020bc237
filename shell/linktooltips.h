#pragma once

#include "StatusTexts.h"

// The tool tips of the check boxes that link a channel pair: the same words on the channel bar
// and in the effect dialog.
inline constexpr statustext::Wording kMicrophoneLinkTip{"Link the microphone channels", "话筒通道链接"};
inline constexpr statustext::Wording kMusicLinkTip{"Link the music channels", "音乐通道链接"};
inline constexpr statustext::Wording kMainLinkTip{"Link the main output channels", "主输出通道链接"};
inline constexpr statustext::Wording kSurroundLinkTip{"Link the surround channels", "环绕通道链接"};
