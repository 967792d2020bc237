/*
 * Sets up the function-lock form and captions its groups, check boxes, label and buttons once, in
 * the language the device reports while the constructor runs.
 */
#include "dialogfrontlock.h"

#include "IDEVICE.h"
#include "captiontable.h"
#include "topmolt.h"

Dialogfrontlock::Dialogfrontlock(QWidget* parent)
    : QDialog(parent)
{
    // The widgets must exist before the caption table takes their pointers.
    setupUi(this);
    using P = Caption::Prop;
    const std::vector<Caption> captions = {
        {groupBox, P::Title, 0, "Password", "密码", 0, 0},
        {label, P::Text, 0, "Password:", "密码(英文字符或数字)", 0, 0},
        {groupBox_2, P::Title, 0, "MIC", "麦克风", 0, 0},
        {checkBox, P::Text, 0, "MIC Volume", "麦克风音量", 0, 0},
        {checkBox_2, P::Text, 0, "MIC Parameters", "麦克风参数", 0, 0},
        {checkBox_3, P::Text, 0, "MIC Program", "麦克风程式", 0, 0},
        {checkBox_4, P::Text, 0, "Feedback Cancel", "反馈抑制", 0, 0},
        {checkBox_5, P::Text, 0, "Effect Parameter", "效果参数", 0, 0},
        {groupBox_3, P::Title, 0, "Music", "音乐", 0, 0},
        {checkBox_6, P::Text, 0, "Music Volume", "音乐音量", 0, 0},
        {checkBox_7, P::Text, 0, "Music Parameter", "音乐参数", 0, 0},
        {checkBox_8, P::Text, 0, "Music Pitch", "音乐变调", 0, 0},
        {btn_lock, P::Text, 0, "Lock", "加锁", 0, 0},
        {btn_unlock, P::Text, 0, "unlock", "解锁", 0, 0},
    };
    // Applied only here, so a later language change leaves the captions as they are.
    applyCaptions(captions, topmolt->getDevice()->GetLanguage());
}
