/*
 * Builds the hidden surround volume bar: the gain knob and box and the mute button become two kit
 * rows sent on the surround wire with ids 19 and 20, one mute group disables the gain controls,
 * and two captions follow the language.
 */
#include "formsurroundvol.h"

#include "rotaryslider.h"

namespace {

constexpr uchar kStartLanguage = 37;
constexpr uchar kSweep = 30;

} // namespace

FormSurroundVol::FormSurroundVol(QWidget* parent) : VolumeBar(parent, kStartLanguage)
{
    setupUi(this);
    setKnobPictures({slider_gain});
    slider_gain->set_max_can_change(kSweep);
    const Wire wire = Wire::SurroundPara;
    using P = Caption::Prop;
    declare({shownBy(sent(valueRow("gain", &gain, &kc_gain), wire, 19), slider_gain, spinbox_gain),
             shownBy(sent(valueRow("mute", &mute, &kc_mute), wire, 20), btn_mute)},
            {{btn_mute, slider_gain, spinbox_gain, &mute, kNoMaximum}},
            {{btn_mute, P::Text, 0, "Mute", "静音", 0, 0}, {label, P::Text, 0, "Surround Vol", "环绕声音量", 0, 0}});
}
