#pragma once

#include "ui_formsubvol.h"
#include "volumebar.h"

// Hidden bar of the subwoofer output: the subwoofer, microphone-to-subwoofer and
// music-to-subwoofer volumes and mutes, sent with command 0x52 under ids of its own.
class FormSubVol : public VolumeBar, private Ui::FormSubVol
{
    Q_OBJECT
public:
    explicit FormSubVol(QWidget* parent = nullptr);

    uchar mute = 0;
    uchar gain = 60;
    uchar mike_mute = 0;
    uchar mike_gain = 60;
    uchar music_mute = 0;
    uchar music_gain = 60;

private:
    ChangeCounter kc_mute, kc_gain, kc_mike_mute, kc_mike_gain, kc_music_mute, kc_music_gain;
};
