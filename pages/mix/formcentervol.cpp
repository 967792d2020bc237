#include "formcentervol.h"

#include "rotaryslider.h"

namespace {

constexpr uchar kStartLanguage = 235;
constexpr uchar kSweep = 10;
constexpr int kCentreMaximum = 2; // refresh 226 group
constexpr int kMuteRow = 1;       // the rows: gain, mute

} // namespace

FormCenterVol::FormCenterVol(QWidget* parent) : VolumeBar(parent, kStartLanguage)
{
    setupUi(this);
    setVisible(false);
    setKnobPictures({slider_gain});
    slider_gain->set_max_can_change(kSweep);
    const Wire wire = Wire::CentrePara;
    using P = Caption::Prop;
    declare({shownBy(sent(valueRow("gain", &gain, &kc_gain), wire, 9), slider_gain, spinbox_gain),
             shownBy(sent(valueRow("mute", &mute, &kc_mute), wire, 10), btn_mute)},
            {{btn_mute, slider_gain, spinbox_gain, &mute, kCentreMaximum}},
            {{label_2, P::Text, 0, "Center Vol", "中置音量", 0, 0}, {btn_mute, P::Text, 0, "Mute", "静音", 0, 0}});
    // This bar answers a click with two mute handlers, so one click goes out on two ticks.
    connect(btn_mute, &QPushButton::clicked, this, [this] { rows.record(rows[kMuteRow], btn_mute->isChecked() ? 1 : 0); });
}
