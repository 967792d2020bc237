#pragma once

#include "ui_formsurroundvol.h"
#include "volumebar.h"

// Hidden bar of the surround volume and mute, sent with command 0x54.
class FormSurroundVol : public VolumeBar, private Ui::FormSurroundVol
{
    Q_OBJECT
public:
    explicit FormSurroundVol(QWidget* parent = nullptr);

    uchar gain = 60;
    uchar mute = 0;

private:
    ChangeCounter kc_gain, kc_mute;
};
