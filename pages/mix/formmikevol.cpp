/*
 * Builds the hidden microphone volume bar on VolumeBar. It has two knobs with spin boxes and mute
 * buttons, one set for the input volume and one for the effect volume. Each is declared as a row
 * bound to a member, a change counter and an id from 0 to 3 under Wire::MicPara, and the rows are
 * handed to VolumeBar together with their captions.
 */
#include "formmikevol.h"

#include "rotaryslider.h"

namespace {

constexpr uchar kStartLanguage = 37;
constexpr uchar kSweep = 10;
constexpr int kInputMaximum = 0;  // refresh 226 groups
constexpr int kEffectMaximum = 4;

} // namespace

FormMikeVol::FormMikeVol(QWidget* parent) : VolumeBar(parent, kStartLanguage)
{
    setupUi(this);
    setKnobPictures({slider_input, slider_effect});
    slider_input->set_max_can_change(kSweep);
    slider_effect->set_max_can_change(kSweep);
    const Wire wire = Wire::MicPara;
    using P = Caption::Prop;
    // The second list pairs each mute button with its knob, spin box and mute member, and names
    // the refresh 226 group whose maximum applies: group 0 for the input and group 4 for the
    // effect.
    declare({shownBy(sent(valueRow("input_mute", &input_mute, &kc_input_mute), wire, 0), mute_input),
             shownBy(sent(valueRow("input_gain", &input_gain, &kc_input_gain), wire, 1), slider_input, spinBox_input),
             shownBy(sent(valueRow("effect_mute", &effect_mute, &kc_effect_mute), wire, 2), mute_effect),
             shownBy(sent(valueRow("effect_gain", &effect_gain, &kc_effect_gain), wire, 3), slider_effect,
                     spinBox_effect)},
            {{mute_input, slider_input, spinBox_input, &input_mute, kInputMaximum},
             {mute_effect, slider_effect, spinBox_effect, &effect_mute, kEffectMaximum}},
            {{label1, P::Text, 0, "MIC Input Vol", "话筒输入音量", 0, 0},
             {label2, P::Text, 0, "MIC effect Vol", "话筒效果音量", 0, 0},
             {mute_effect, P::Text, 0, "Mute", "静音", 0, 0},
             {mute_input, P::Text, 0, "Mute", "静音", 0, 0}});
}
