#pragma once

#include "captiontable.h"

#include <vector>

class Ui_AuxDialog;

// The effect dialog's captions, units and item texts in both languages, as the dialog opens;
// the echo delay and depth captions then also follow the echo mode on every tick.
std::vector<Caption> auxDialogCaptions(const Ui_AuxDialog& ui);
