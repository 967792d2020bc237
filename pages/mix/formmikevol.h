#pragma once

#include "ui_formmikevol.h"
#include "volumebar.h"

// Hidden bar of the microphone input and effect volumes and mutes, sent with command 0x40.
class FormMikeVol : public VolumeBar, private Ui::FormMikeVol
{
    Q_OBJECT
public:
    explicit FormMikeVol(QWidget* parent = nullptr);

    uchar input_mute = 0;
    uchar input_gain = 60;
    uchar effect_mute = 0;
    uchar effect_gain = 60;

private:
    ChangeCounter kc_input_mute, kc_input_gain, kc_effect_mute, kc_effect_gain;
};
