#pragma once

// Display encodings of page values: how a raw member value shows in a spin box and how a
// value typed in display units goes back to the raw value. A row's Codec names one pair;
// pages with their own encodings add them here, next to these.
struct Codec
{
    double (*shown)(int raw);
    int (*raw)(double shown);
};

namespace codecs {

// The raw value as it is (levels in %, depths, pre-delays in ms, switches).
extern const Codec identity;
// A gain byte: dB = raw x 0.5 - 30.5; typed dB d gives trunc((d + 30.5) x 2) (low byte).
extern const Codec gainByte;
// An echo delay step: ms = raw x 5 + 100; typed ms give (ms - 100) / 5.
extern const Codec echoDelay;
// Steps of ten milliseconds: ms = raw x 10; typed ms give ms / 10.
extern const Codec tenMs;
// A reverb time step: seconds = raw / 10 + 0.5; typed seconds s give round(s x 10) - 5.
extern const Codec revTime;
// Reverb warmth 0 to 127 shown in percent: trunc(raw / 127 x 100); typed % give trunc(% / 100 x 127).
extern const Codec warmth;
// A reverb tone gain step: dB = raw x 0.5 - 12; typed dB d gives trunc((d + 12) x 2).
extern const Codec toneGain;
// A reverb pre-high-pass step: Hz = raw x 50 (0 is off); typed Hz give trunc(Hz / 50).
extern const Codec preHighPass;
// A reverb pre-low-pass step: kHz = raw + 8 (9 is off); typed kHz give trunc(kHz - 8).
extern const Codec preLowPass;
// A compressor threshold step of the microphone, music, main and surround channels:
// dBu = raw x 0.5 - 40; typed dBu d gives trunc((d + 40) x 2).
extern const Codec threshold40;
// A compressor threshold step of the centre, subwoofer, music and cinema volume pages:
// dBu = raw x 0.5 - 20; typed dBu d gives trunc((d + 20) x 2).
extern const Codec threshold20;

// A record output volume: dB = raw - 38; typed dB d gives trunc(d + 38).
extern const Codec recordVolume;
// Tenths of a millisecond shown in ms: ms = raw / 10; typed ms give trunc(ms x 10), worked in
// single precision so that a typed 2.3 gives 23.
extern const Codec tenthMs;
// The same shown in ms, typed ms rounded to the nearest tenth: a typed 0.7 gives 7.
extern const Codec roundedTenthMs;
// A digital source gain byte shown as its step 0 to 4 (-12 to 0 dB in 3 dB): trunc(raw x 0.5 / 3);
// a step gives the byte step x 6.
extern const Codec digitalGainStep;
// A half-dB step from -20.5 dB: dB = raw x 0.5 - 20.5; typed dB d gives (d + 20.5) x 2.
extern const Codec halfDbFrom20;
// The same shown, typed dB d giving trunc((d + 20.5) x 2): the subwoofer page's sing and dance
// volumes.
extern const Codec halfDbFrom20Truncated;
// A level in dBu: dBu = raw - 61; typed dBu give dBu + 61.
extern const Codec dbuLevel;
// A maximum EQ gain in tenths of a dB above 6 dB: dB = raw / 10 + 6; typed dB d gives
// round(d x 10 - 60).
extern const Codec eqGainMax;

} // namespace codecs
