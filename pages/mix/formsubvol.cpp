/*
 * Builds the hidden subwoofer bar on VolumeBar. It has three knobs with spin boxes and mute
 * buttons, for the subwoofer output and for the microphone and music feeds to it. All six values
 * are declared as rows under Wire::SubPara, together with their captions.
 */
#include "formsubvol.h"

#include "rotaryslider.h"

namespace {

constexpr uchar kStartLanguage = 39;
constexpr uchar kSubwooferSweep = 30;
constexpr int kSubwooferMaximum = 6; // refresh 226 group

} // namespace

FormSubVol::FormSubVol(QWidget* parent) : VolumeBar(parent, kStartLanguage)
{
    setupUi(this);
    setKnobPictures({slider_gain, slider_mike_gain, slider_music_gain});
    // Only the subwoofer knob is given a sweep here; the two feed knobs are left as they are.
    slider_gain->set_max_can_change(kSubwooferSweep);
    const Wire wire = Wire::SubPara;
    using P = Caption::Prop;
    // Row order is not id order. The subwoofer mute and gain carry ids 9 and 8 and come first, and
    // the feeds use ids 0 to 3. Only the subwoofer group follows a refresh 226 maximum (group 6);
    // the feeds take kNoMaximum.
    declare({shownBy(sent(valueRow("mute", &mute, &kc_mute), wire, 9), btn_mute),
             shownBy(sent(valueRow("gain", &gain, &kc_gain), wire, 8), slider_gain, spinbox_gain),
             shownBy(sent(valueRow("mike_gain", &mike_gain, &kc_mike_gain), wire, 0), slider_mike_gain,
                     spinbox_mike_gain),
             shownBy(sent(valueRow("mike_mute", &mike_mute, &kc_mike_mute), wire, 1), btn_mike_mute),
             shownBy(sent(valueRow("music_gain", &music_gain, &kc_music_gain), wire, 2), slider_music_gain,
                     spinbox_music_gain),
             shownBy(sent(valueRow("music_mute", &music_mute, &kc_music_mute), wire, 3), btn_music_mute)},
            {{btn_mute, slider_gain, spinbox_gain, &mute, kSubwooferMaximum},
             {btn_mike_mute, slider_mike_gain, spinbox_mike_gain, &mike_mute, kNoMaximum},
             {btn_music_mute, slider_music_gain, spinbox_music_gain, &music_mute, kNoMaximum}},
            {{label1, P::Text, 0, "Mike Vol", "麦克风音量", 0, 0},
             {label2, P::Text, 0, "Music Vol", "音乐音量", 0, 0},
             {label3, P::Text, 0, "Subwoofer Vol", "超低音音量", 0, 0},
             {btn_mike_mute, P::Text, 0, "Mute", "静音", 0, 0},
             {btn_music_mute, P::Text, 0, "Mute", "静音", 0, 0},
             {btn_mute, P::Text, 0, "Mute", "静音", 0, 0}});
}
