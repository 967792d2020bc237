#pragma once

#include <QString>
#include <QtGlobal>

// The status-line texts of the device and the serial-port finder, in the two languages of
// the language flag (0 English, anything else Chinese).
namespace statustext {

// One text in both languages; the shell words its own messages with it too.
struct Wording
{
    const char* english;
    const char* chinese;
};

inline constexpr Wording kSendOk{"Send is OK", "发送成功"};
inline constexpr Wording kConnected{"Connected", "连机成功"};
inline constexpr Wording kOnline{"Connected", "连机中"};
inline constexpr Wording kDisconnected{"Disconnect", "离线"};
inline constexpr Wording kSearching{" Search Device...", "查找设备..."};
inline constexpr Wording kNoDevice{"No Device.", "没有发现设备."};
inline constexpr Wording kFoundOn{" Searched on %1", "发现设备 %1."}; // %1: the port

inline QString inLanguage(const Wording& wording, uchar language)
{
    return QString::fromUtf8(language == 0 ? wording.english : wording.chinese);
}

} // namespace statustext
