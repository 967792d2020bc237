#pragma once

// The program image: one stored program of the processor, 2688 bytes in 42 blocks of 64,
// closed by the end marker A5 5A. The live copy `zt_READ_DATA` is what the program manager
// transfers, what the pages load their values from and what they write their edits back to,
// so that a later store or file save carries them.
//
// Fields follow each other without gaps; 16-bit fields are little-endian and may start at an
// odd offset, so they are read and written byte by byte through readWord/writeWord.

#include <array>
#include <cstdint>
#include <mutex>

inline constexpr int kProgImageSize = 2688;
inline constexpr int kProgBlockSize = 64;
inline constexpr int kProgBlockCount = 42;
static_assert(kProgBlockSize * kProgBlockCount == kProgImageSize);

struct _struct_zt_data
{
    uint8_t data[kProgImageSize] = {};
};

// The live program image shared by every page.
//
// The GUI thread and the link thread both reach it, so one rule holds: every write, and every
// read of more than one byte, takes lockProgramImage(). A single byte may be read without it.
// programImageByte and setProgramImageByte do the common single-byte case. Code that also
// holds the parameter image's lock takes that one first.
extern _struct_zt_data zt_READ_DATA;

std::unique_lock<std::recursive_mutex> lockProgramImage();
uint8_t programImageByte(int offset);
void setProgramImageByte(int offset, uint8_t value);

// Offsets of the named fields, counted from the first byte of the image.
namespace zt {

// Microphone 1 (channel 0)
inline constexpr int mic_gain = 0x010;
inline constexpr int mic1_input_select = 0x011;  // microphone of input row 1: 0 none, 1 A, 2 B
inline constexpr int mic24_input_select = 0x012; // row 24
inline constexpr int mic35_input_select = 0x013; // row 35
inline constexpr int mic1_mic2_link = 0x014;
inline constexpr int mic_dir_delay = 0x015; // direct sound image position 0 to 6
inline constexpr int mic1_gain = 0x028;
inline constexpr int mic_HPF = 0x029;
inline constexpr int mic1_hps = 0x02B;
inline constexpr int mic_LPF = 0x02C;
inline constexpr int mic1_lps = 0x02E;
inline constexpr int mic_noise_gate = 0x02F;
inline constexpr int MIC_Optimize = 0x030;
inline constexpr int mic_FBX = 0x031;
inline constexpr int mic_enhance = 0x032;

// Microphone 2 (channel 1)
inline constexpr int mic2_gain = 0x042;
inline constexpr int mic2_HPF = 0x043;
inline constexpr int mic2_hps = 0x045;
inline constexpr int mic2_LPF = 0x046;
inline constexpr int mic2_lps = 0x048;
inline constexpr int mic2_noise_gate = 0x049;
inline constexpr int MIC_Optimize2 = 0x04A;
inline constexpr int mic2_FBX = 0x04B;
inline constexpr int mic_enhance2 = 0x04C;

// Effect (channel 6)
inline constexpr int eff_gain = 0x05C;
inline constexpr int mic_dir_gain = 0x05D;
inline constexpr int eff_HPF = 0x05E;
inline constexpr int eff_hps = 0x060;
inline constexpr int eff_LPF = 0x061;
inline constexpr int eff_lps = 0x063;
inline constexpr int mic_dir_phase = 0x064;

// Echo
inline constexpr int echo_gain = 0x077;
inline constexpr int echo_phase = 0x078;
inline constexpr int echo_delay = 0x079;
inline constexpr int echo_depth = 0x07A;
inline constexpr int echo_to_rev = 0x07B;
inline constexpr int echo_mode = 0x07C;
inline constexpr int echo2_delay = 0x07D;
inline constexpr int echo2_depth = 0x07E;
inline constexpr int echo1_predelay = 0x089;
inline constexpr int echo2_predelay = 0x08A;

// Reverb
inline constexpr int rev_gain = 0x098;
inline constexpr int rev_phase = 0x099;
inline constexpr int rev_predelay = 0x09A;
inline constexpr int rev_time = 0x09B;
inline constexpr int rev_type = 0x09C;
inline constexpr int rev_make_vol = 0x0AD; // warmth 0 to 127

// Music (channels 2 and 3)
inline constexpr int mus_gain = 0x0B6;
inline constexpr int mus_key = 0x0B7;
inline constexpr int music_analog_input_gain_adjust = 0x0B8;
inline constexpr int music_digit_input_gain_adjust = 0x0B9;
inline constexpr int music_L_music_R_link = 0x0BA;
// Input trims of the music sources; note HDMI after USB
inline constexpr int dsk_bgm_gain_adjust = 0x0BB;
inline constexpr int dsk_dvd_gain_adjust = 0x0BC;
inline constexpr int dsk_bt_gain_adjust = 0x0BD;
inline constexpr int dsk_upan_gain_adjust = 0x0BE;
inline constexpr int dsk_hdmi_gain_adjust = 0x0BF;
inline constexpr int mus_HPF = 0x0CC;
inline constexpr int music_L_hps = 0x0CE;
inline constexpr int mus_LPF = 0x0CF;
inline constexpr int music_L_lps = 0x0D1;
inline constexpr int mus_noise_gate = 0x0D3;
inline constexpr int music_L_gain = 0x0D5;
inline constexpr int music_R_hpf = 0x0E7;
inline constexpr int music_R_hps = 0x0E9;
inline constexpr int music_R_lpf = 0x0EA;
inline constexpr int music_R_lps = 0x0EC;
inline constexpr int music_R_noise_gate = 0x0EE;
inline constexpr int music_R_gain = 0x0F0;

// Output mix blocks: every output but the record output has a sing and a dance block of 13
// bytes (level, music, direct, echo, delay word, crossover bytes, phase) and its reverb level
// as two single bytes (sing, then dance) after the dance block.

// Main L (channel 7)
inline constexpr int main_gain = 0x100;
inline constexpr int main_from_mus = 0x101;
inline constexpr int main_from_mic_dir = 0x102;
inline constexpr int main_from_eff = 0x103;
inline constexpr int main_delay = 0x104; // 16 bits
inline constexpr int main_L_phase = 0x10C;
inline constexpr int r_main_gain = 0x10E;
inline constexpr int r_main_from_mus = 0x10F;
inline constexpr int r_main_from_mic_dir = 0x110;
inline constexpr int r_main_from_eff = 0x111;
inline constexpr int main_L_phase_r = 0x11A;
inline constexpr int main_L_from_rev_gain = 0x11C;
inline constexpr int main_L_from_rev_gain_r = 0x11D;
inline constexpr int dsk_main_L_gain_mute = 0x11E;

// Main R (channel 8)
inline constexpr int main_R_gain = 0x12B;
inline constexpr int main_R_from_mus_gain = 0x12C;
inline constexpr int main_R_from_mic_dir_gain = 0x12D;
inline constexpr int main_R_from_eff_gain = 0x12E;
inline constexpr int main_R_phase = 0x137;
inline constexpr int main_R_gain_r = 0x138;
inline constexpr int main_R_from_mus_gain_r = 0x139;
inline constexpr int main_R_from_mic_dir_gain_r = 0x13A;
inline constexpr int main_R_from_eff_gain_r = 0x13B;
inline constexpr int main_R_phase_r = 0x144;
inline constexpr int main_R_from_rev_gain = 0x145;
inline constexpr int main_R_from_rev_gain_r = 0x146;
inline constexpr int dsk_main_R_gain_mute = 0x147;

// Subwoofer (channel 4)
inline constexpr int sub_gain = 0x154;
inline constexpr int sub_from_mus = 0x155;
inline constexpr int sub_from_mic_dir = 0x156;
inline constexpr int sub_from_eff_gain = 0x157;
inline constexpr int sub_phase = 0x160;
inline constexpr int r_sub_gain = 0x161;
inline constexpr int r_sub_from_mus = 0x162;
inline constexpr int r_sub_from_mic_dir = 0x163;
inline constexpr int r_sub_from_eff_gain = 0x164;
inline constexpr int r_sub_phase = 0x16D;
inline constexpr int sub_from_rev_gain = 0x16E;
inline constexpr int r_sub_from_rev_gain = 0x16F;

// Centre (channel 5)
inline constexpr int cent_gain = 0x17D;
inline constexpr int cent_from_mus = 0x17E;
inline constexpr int cent_from_mic_dir = 0x17F;
inline constexpr int cent_from_eff = 0x180;
inline constexpr int cent_delay = 0x181; // 16 bits
inline constexpr int cent_phase = 0x189;
inline constexpr int r_cent_gain = 0x18A;
inline constexpr int r_cent_from_mus = 0x18B;
inline constexpr int r_cent_from_mic_dir = 0x18C;
inline constexpr int r_cent_from_eff = 0x18D;
inline constexpr int cent_phase_r = 0x196;
inline constexpr int cent_from_rev_gain = 0x197;
inline constexpr int cent_from_rev_gain_r = 0x198;

// Surround L (channel 9)
inline constexpr int sur_L_gain = 0x1A6;
inline constexpr int sur_L_from_mus = 0x1A7;
inline constexpr int sur_L_from_mic_dir = 0x1A8;
inline constexpr int sur_L_from_eff = 0x1A9;
inline constexpr int sur_L_phase = 0x1B2;
inline constexpr int sur_L_gain_r = 0x1B4;
inline constexpr int sur_L_from_mus_r = 0x1B5;
inline constexpr int sur_L_from_mic_dir_r = 0x1B6;
inline constexpr int sur_L_from_eff_r = 0x1B7;
inline constexpr int sur_L_phase_r = 0x1C0;
inline constexpr int sur_L_from_rev = 0x1C2;
inline constexpr int sur_L_from_rev_r = 0x1C3;

// Surround R (channel 10)
inline constexpr int sur_R_gain = 0x1D1;
inline constexpr int sur_R_from_mus = 0x1D2;
inline constexpr int sur_R_from_mic_dir = 0x1D3;
inline constexpr int sur_R_from_eff = 0x1D4;
inline constexpr int sur_R_phase = 0x1DD;
inline constexpr int sur_R_gain_r = 0x1DE;
inline constexpr int sur_R_from_mus_r = 0x1DF;
inline constexpr int sur_R_from_mic_dir_r = 0x1E0;
inline constexpr int sur_R_from_eff_r = 0x1E1;
inline constexpr int sur_R_phase_r = 0x1EA;
inline constexpr int sur_R_from_rev = 0x1EB;
inline constexpr int sur_R_from_rev_r = 0x1EC;

// Sends into the record outputs: music, microphone direct sound and effect, gain bytes 0 to 73
inline constexpr int record_L_from_mus = 0x1FA;
inline constexpr int record_L_from_mic_dir = 0x1FB;
inline constexpr int record_L_from_eff = 0x1FC;
inline constexpr int record_R_from_mus = 0x1FD;
inline constexpr int record_R_from_mic_dir = 0x1FE;
inline constexpr int record_R_from_eff = 0x1FF;

// Record output volumes (no copies)
inline constexpr int dsk_recordGain = 0x201;
inline constexpr int dsk_recordGain_r = 0x202;

// Pair links of the main and surround outputs
inline constexpr int main_L_mian_R_link = 0x10D;
inline constexpr int sur_L_sur_R_link = 0x1B3;

// Band records (_struct_peq layout, 6 bytes each) of the input and effect channels
inline constexpr int mic_peq = 0x206;
inline constexpr int mic2_peq = 0x27E;
inline constexpr int eff_peq = 0x2F6;
inline constexpr int mus_peq = 0x350;
inline constexpr int mus_r_peq = 0x3C8;

// All-bypass bytes (bit 0)
inline constexpr int mic1_peq_all_bypass = 0x7C4;
inline constexpr int mic2_peq_all_bypass = 0x7C5;
inline constexpr int eff_peq_all_bypass = 0x7C6;
inline constexpr int mus_L_peq_all_bypass = 0x7C7;
inline constexpr int mus_R_peq_all_bypass = 0x7C8;

// Compressors the main output page shows but never edits
inline constexpr int mus_L_compress_threshold = 0x7E4;
inline constexpr int main_L_compress_switch = 0x7F1;
inline constexpr int main_L_compress_ratio = 0x7F3;

// Subwoofer compressor
inline constexpr int sub_compress_switch = 0x7FF;
inline constexpr int sub_compress_threshold = 0x800;
inline constexpr int sub_compress_ratio = 0x801;

// Delays of the outputs: 16 bits, bits 0 to 14 the delay in 0.1 ms, bit 15 the delay switch
inline constexpr int music_L_delay = 0x0CA;
inline constexpr int music_R_delay = 0x0E5;
inline constexpr int main_delay_R = 0x12F;
inline constexpr int sub_delay = 0x158;
inline constexpr int sur_L_delay = 0x1AA;
inline constexpr int sur_R_delay = 0x1D5;
inline constexpr uint16_t kDelaySwitchBit = 0x8000;

// Compressor blocks of seven bytes (switch, threshold, ratio, four more) from mic1_compress_switch
// on, in the slot order mic A, mic B, music L, music R, main L, main R, subwoofer, centre,
// surround L, surround R; the curve and control-point arrays follow the same slot order.
inline constexpr int mic1_compress_switch = 0x7D5;
inline constexpr int kCompressBlockSize = 7;
inline constexpr int kCompressSwitch = 0;
inline constexpr int kCompressThreshold = 1;
inline constexpr int kCompressRatio = 2;
inline constexpr int sub_compress_attack = 0x802; // 16 bits, ms
inline constexpr int sub_compress_decay = 0x804;  // 16 bits, ms

// Multi-point curves: 33 curve bytes per slot, 6 control-point bytes per slot (mic A and B
// apart from the other eight)
inline constexpr int Mic1points = 0x874;
inline constexpr int Mic2points = 0x87A;
inline constexpr int mic1_compress_thres_point = 0x880;
inline constexpr int kCurvePointCount = 33;
inline constexpr int Muslpoints = 0x9CA;
inline constexpr int kControlPointCount = 6;
inline constexpr int Comp_type = 0x9FA; // 1 multi-point curve mode, 0 single curve

// Maxima of the music, microphone and effect master volumes, 0 to 50
inline constexpr int max_mus_gain = 0x82A;
inline constexpr int max_mic_gain = 0x82B;
inline constexpr int max_eff_gain = 0x82C;

// Music source and signal checks
inline constexpr int input_sel = 0x830;
inline constexpr int ad_spdif = 0x832;
inline constexpr int mus_chk_time = 0x834;
inline constexpr int mic_chk_threshold = 0x835;
inline constexpr int mic_chk_time = 0x836;

// Output mode selectors
inline constexpr int sing_or_disco = 0x838; // 0 sing, 1 dance
inline constexpr int sub_oper_mode = 0x839;
inline constexpr int music_pitch_auto_resume = 0x849;
inline constexpr int dsk_aux_out_mode = 0x84B;
inline constexpr int dsk_bgm_auto_switch = 0x84C;
inline constexpr int dsk_bgm_auto_time = 0x84D;
inline constexpr int mus_chk_threshold = 0x84E; // 16 bits, 0 to 800

// Device settings: the maxima, the music change-over, the boot mode and the mode switch
inline constexpr int music_max = 0x82A;
inline constexpr int mike_max = 0x82B;
inline constexpr int effect_max = 0x82C;
inline constexpr int cent_max = 0x82D;
inline constexpr int surround_max = 0x82E;
inline constexpr int sub_max = 0x82F;
inline constexpr int music_start = 0x831;
inline constexpr int music_check_threshold = 0x833; // one byte, 0 to 60
inline constexpr int main_max = 0x837;
inline constexpr int init_effect = 0x83B; // boot mode index + 1
inline constexpr int main_peq_gain_max = 0x842;
inline constexpr int surr_peq_gain_max = 0x843;
inline constexpr int cent_peq_gain_max = 0x844;
inline constexpr int sub_peq_gain_max = 0x845;
inline constexpr int eff_peq_gain_max = 0x846;
inline constexpr int mike_peq_gain_max = 0x847;
inline constexpr int music_peq_gain_max = 0x848;
inline constexpr int modeSwParaIsChange = 0x850;

// Reverb channel (11): bands, all-bypass byte and crossover group
inline constexpr int rev_peq = 0xA00;
inline constexpr int rev_peq_all_bypass = 0xA5A;
inline constexpr int rev_HPF = 0xA5B;

// Echo and reverb details of the auxiliary parameter dialog
inline constexpr int echo1_sends = 0x06A; // 13 values: to main L, R, reverb, their phases, tap ...
inline constexpr int echo1_highdamp = 0x07F;
inline constexpr int echo1_lowdamp = 0x080;
inline constexpr int echo2_highdamp = 0x081;
inline constexpr int echo2_lowdamp = 0x082;
inline constexpr int echo_lowcut_freq = 0x083; // 16 bits, frequency table index
inline constexpr int echo_lowcut_slope = 0x085;
inline constexpr int echo_highcut_freq = 0x086; // 16 bits
inline constexpr int echo_highcut_slope = 0x088;
inline constexpr int echo2_sends = 0x08B; // 13 values, as echo1_sends
inline constexpr int rev_highdamp = 0x09D;
inline constexpr int rev_tone_gain = 0x09E;
inline constexpr int rev_threshold = 0x09F;
inline constexpr int rev_prehighpass = 0x0A0;
inline constexpr int rev_lowcut_freq = 0x0A1; // 16 bits
inline constexpr int rev_lowcut_slope = 0x0A3;
inline constexpr int rev_highcut_freq = 0x0A4; // 16 bits
inline constexpr int rev_highcut_slope = 0x0A6;
inline constexpr int rev_prelowpass = 0x0A7;
inline constexpr int rev_tonefreq = 0x0A8;
inline constexpr int rev_diffusion = 0x0A9;
inline constexpr int rev_size = 0x0AA;
inline constexpr int rev_balance = 0x0AB; // 16 bits
inline constexpr int rev_speed = 0x0AE;
inline constexpr int rev_preset = 0x0AF;
// Ten compressor blocks of 7 bytes (switch, threshold, ratio, attack word, release word) for
// mic A, mic B, music L, music R, main L, main R, subwoofer, centre, surround L, surround R.
inline constexpr int compressor_blocks = 0x7D5;
inline constexpr int kCompressorBlockSize = 7;

// End marker
inline constexpr int end_marker = 0xA7E;
inline constexpr uint8_t kEndMarker0 = 0xA5;
inline constexpr uint8_t kEndMarker1 = 0x5A;

// Layout of a crossover group and of a band record.
inline constexpr int kXoverHpfFreq = 0;
inline constexpr int kXoverHpfSlope = 2;
inline constexpr int kXoverLpfFreq = 3;
inline constexpr int kXoverLpfSlope = 5;
inline constexpr int kPeqRecordSize = 6;
inline constexpr int kPeqFreq = 0;
inline constexpr int kPeqGain = 2;
inline constexpr int kPeqQ = 4;
inline constexpr int kPeqType = 5;
inline constexpr uint8_t kPeqBypassBit = 0x10;
inline constexpr uint8_t kPeqTypeMask = 0x0F;
// The dance band records of an output follow its sing records at this distance.
inline constexpr int kDanceBandsOffset = 60;

// Channels kept in the sing copy only.
struct SingChannelLayout
{
    int channel;
    int crossover;
    int bands;
    int allBypass; // -1: the all-bypass state is not loaded from the image
};

inline constexpr std::array<SingChannelLayout, 6> kSingChannels = {{
    {0, mic_HPF, mic_peq, mic1_peq_all_bypass},
    {1, mic2_HPF, mic2_peq, -1},
    {2, mus_HPF, mus_peq, -1},
    {3, music_R_hpf, mus_r_peq, -1},
    {6, eff_HPF, eff_peq, -1},
    {11, rev_HPF, rev_peq, -1},
}};

// Output channels with a sing and a dance copy.
struct SingDanceChannelLayout
{
    int channel;
    int crossoverSing;
    int crossoverDance;
    int bandsSing; // dance bands at bandsSing + kDanceBandsOffset
    int allBypassSing;
    int allBypassDance;
};

inline constexpr std::array<SingDanceChannelLayout, 6> kSingDanceChannels = {{
    {4, 0x15A, 0x167, 0x5A8, 0x7CD, 0x7CE},
    {5, 0x183, 0x190, 0x67A, 0x7CF, 0x7D0},
    {7, 0x106, 0x114, 0x440, 0x7C9, 0x7CA},
    {8, 0x131, 0x13E, 0x4F4, 0x7CB, 0x7CC},
    {9, 0x1AC, 0x1BA, 0x6D4, 0x7D1, 0x7D2},
    {10, 0x1D7, 0x1E4, 0x74C, 0x7D3, 0x7D4},
}};

// Mix blocks of an output whose sing values can be copied to the dance values: bytes 0 to 3
// (output, music, direct and echo levels) and byte 12 (phase) of the block, and the reverb send.
struct MixBlockLayout
{
    int sing;
    int dance;
    int reverbSendSing;
    int reverbSendDance;
};

inline constexpr int kMixLevelBytes = 4;
inline constexpr int kMixPhase = 12;

inline constexpr std::array<MixBlockLayout, 4> kMixBlocks = {{
    {0x100, 0x10E, 0x11C, 0x11D}, // main L
    {0x12B, 0x138, 0x145, 0x146}, // main R
    {0x17D, 0x18A, 0x197, 0x198}, // centre
    {0x154, 0x161, 0x16E, 0x16F}, // subwoofer
}};

// Program-image byte that holds the all-bypass state of channels 2, 6 and 11; -1 for the
// channels whose state lives in their output record.
constexpr int allBypassByteOfChannel(int ch)
{
    switch (ch) {
    case 2: return mus_L_peq_all_bypass;
    case 6: return eff_peq_all_bypass;
    case 11: return rev_peq_all_bypass;
    default: return -1;
    }
}

} // namespace zt

uint16_t readWord(const _struct_zt_data& image, int offset);
void writeWord(_struct_zt_data& image, int offset, uint16_t value);
bool hasEndMarker(const _struct_zt_data& image);
