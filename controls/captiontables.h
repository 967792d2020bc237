#pragma once

// Fixed caption lists several pages show: enhancer percentages, reverb type names, graphic
// band labels and crossover frequency choices. Filled once before main runs and never
// changed, so readers index them directly.

#include <QString>

#include <array>

// "-50%" to "+50%" by enhancer position 0 to 100; 101 to 104 repeat "+50%".
extern const std::array<QString, 105> MIKE_ENHANCE_STR;
// Reverb type names by value; 0 and 1 are both "关" (off).
extern const std::array<QString, 19> REVERB_TYPE_TEXT;
// Graphic band labels without unit, by channel and band; unused places are empty.
extern const std::array<std::array<QString, 15>, 12> GEQ_FREQ_VE_VALUE_str;
// Microphone high-pass choices in Hz, "20" to "200".
extern const std::array<QString, 37> FREQ_MIKE_HPF;
// Microphone low-pass choices in kHz, "12.0" to "20.0".
extern const std::array<QString, 17> FREQ_MIKE_LPF;

// Lists kept for the choices they describe, though no page reads them.
extern const std::array<QString, 2> SIGN_TEXT;
extern const std::array<QString, 38> FREQ_MUSIC_HPF;
extern const std::array<QString, 26> FREQ_MUSIC_LPF;
extern const std::array<QString, 192> FREQ_EFFECT_HPF;
extern const std::array<QString, 18> FREQ_EFFECT_LPF;
extern const std::array<QString, 58> FREQ_CENTER_HPF;
extern const std::array<QString, 37> FREQ_CENTER_LPF;
// Frequencies of indexes 36 to 238: "20.1" to "99.0", "101" to "981", then "1.0k".
extern const std::array<QString, 203> FREQ_LOW_TEXT;
