#pragma once

// Records of the parameter image: what one processor's parameters look like in memory and
// in the blocks the processor exchanges.

#include "valuetables.h"

#include <array>
#include <cstdint>

// Band slots of an output record; a channel uses the first PEQCH_MAX[ch] as parametric
// bands and the first 10 as graphic bands.
inline constexpr int kBandSlots = 30;

inline constexpr int kGainMax = 360;     // +12 dB
inline constexpr int kGainZero = 240;    // 0 dB, steps of 0.1 dB
inline constexpr int kQIndexMax = 39;
inline constexpr int kDelayMax = 0x7FFF; // 0.1 ms steps; bit 15 belongs to the switch
inline constexpr uint8_t kDelaySwitchOn = 0x80;

// One output channel: crossover, delay, EQ bands (parametric and graphic), limiter, switches.
struct _struct_out_data
{
    uint8_t ParamA = 0;
    uint8_t ParamB = 0;
    uint8_t ParamC = 0;
    int Delay = 0;          // 0.1 ms steps, 0 to kDelayMax
    int HPFFreq = 0;        // index into PV_FREQ_TABLE
    uint8_t HPFSlope = 0;   // slope code, 0 = off
    int LPFFreq = 0;
    uint8_t LPFSlope = 0;
    uint8_t EQMode = 0;     // 0 parametric, 1 graphic
    uint8_t EQAllBypass = 0;
    int EQFreq[kBandSlots] = {};
    int EQGain[kBandSlots] = {};
    uint8_t EQQ[kBandSlots] = {};
    uint8_t EQType[kBandSlots] = {};   // 0 peak, 1 low shelf 12 dB, 2 high shelf 12 dB,
                                       // 3 low shelf 6 dB, 4 high shelf 6 dB
    uint8_t EQBypass[kBandSlots] = {};
    int GEQGain[kBandSlots] = {};
    uint8_t LimitThr = 0;
    uint8_t LimitAtt = 0;
    uint8_t LimitHold = 0;
    uint8_t LimitRel = 0;
    uint8_t AuxA = 0;
    uint8_t AuxB = 0;
    uint8_t Gain12 = 0;
    uint8_t DelaySwitch = 0;  // 0 or kDelaySwitchOn
    uint8_t LimitSwitch = 0;
};

// One EQ band as the commands and the program image carry it (6 bytes, little-endian words).
struct _struct_peq
{
    uint16_t freq = 0;  // index into PV_FREQ_TABLE
    uint16_t gain = 0;  // 0 to 360, 240 = 0 dB
    uint8_t q = 0;      // index into PV_Q_TABLE
    uint8_t type = 0;   // type in the low nibble, 0x10 while bypassed
};
static_assert(sizeof(_struct_peq) == 6);

inline constexpr uint8_t kPeqBypassFlag = 0x10;

// The processor's status as last reported.
struct ZTSTATES
{
    uint8_t front_status = 0;   // bit 0: function lock on
    uint8_t front_locka = 0;    // locked-group masks A, B, C
    uint8_t front_lockb = 0;
    uint8_t front_lockc = 0;
    uint8_t state4to9[6] = {};
    uint8_t version = 0;        // protocol version of the connect reply; 10 is required
    uint8_t state11to64[54] = {};
    uint8_t curMode = 0;        // current play mode, counted from 0
};
static_assert(sizeof(ZTSTATES) == 66);

// The effect bytes of the last complete effect reply; byte 0 is 0x15 for echo, 0x34 for reverb.
struct VyEFFDATA
{
    uint8_t eff_echo_rev[21] = {};
};
static_assert(sizeof(VyEFFDATA) == 21);

// The 64-byte device configuration block, as fields (`pa`) or as bytes (`pdata`).
struct _device_fields
{
    uint8_t music_max;
    uint8_t mike_max;
    uint8_t effect_max;
    uint8_t cent_max;
    uint8_t surround_max;
    uint8_t sub_max;
    uint8_t music_line_input_select;
    uint8_t music_start;
    uint8_t music_spdif;
    uint8_t music_check_threshold;
    uint8_t spare10[2];
    uint8_t music_check_time;
    uint8_t mike_check_threshold;
    uint8_t mike_check_time;
    uint8_t main_max;
    uint8_t sub_dance;
    uint8_t sub_mode;
    uint8_t program_select;
    uint8_t init_effect;
    uint8_t auto_lock;
    uint8_t AGC_ONOFF;
    uint8_t AGC_Attack_gain;
    uint8_t AGC_decay_gain;
    uint8_t AGC_bigsig_threshold;
    uint8_t AGC_lowsig_threshold;
    uint8_t AGC_nosig_threshold;
    uint8_t AGC_Attack_time;
    uint8_t AGC_decay_time;
    uint8_t sub_vol_by_music;
    uint8_t mike_peq_gain_max;
    uint8_t music_peq_gain_max;
    uint8_t main_peq_gain_max;
    uint8_t surr_peq_gain_max;
    uint8_t cent_peq_gain_max;
    uint8_t sub_peq_gain_max;
    uint8_t eff_peq_gain_max;
    uint8_t auto_bisndiao;
    uint8_t spare38;
    uint8_t modeSwParaIsChange;
    uint8_t spare40[24];
};
static_assert(sizeof(_device_fields) == 64);

union _device_data
{
    _device_fields pa;
    uint8_t pdata[64] = {};
};
static_assert(sizeof(_device_data) == 64);

// Byte positions of the configuration block that the image itself uses.
namespace cfg {
inline constexpr int sub_dance = 16;
inline constexpr int sub_mode = 17;
inline constexpr int mike_peq_gain_max = 30;
inline constexpr int music_peq_gain_max = 31;
inline constexpr int main_peq_gain_max = 32;
inline constexpr int surr_peq_gain_max = 33;
inline constexpr int cent_peq_gain_max = 34;
inline constexpr int sub_peq_gain_max = 35;
inline constexpr int eff_peq_gain_max = 36;
} // namespace cfg

// The part of the configuration block that the image hands out whole.
using DeviceSetupBytes = std::array<uint8_t, 40>;

inline constexpr int kControlTableSize = 70;

// The infrared remote-code table.
union _ir_data
{
    uint8_t irdata[kControlTableSize] = {};
};

// The RS-232 command table.
union _rs232_data
{
    uint8_t data[kControlTableSize] = {};
};
