#pragma once

#include "ui_formcentervol.h"
#include "volumebar.h"

// Hidden bar of the centre volume and mute, sent with command 0x53; it hides itself.
class FormCenterVol : public VolumeBar, private Ui::FormCenterVol
{
    Q_OBJECT
public:
    explicit FormCenterVol(QWidget* parent = nullptr);

    uchar gain = 60;
    uchar mute = 0;

private:
    ChangeCounter kc_gain, kc_mute;
};
