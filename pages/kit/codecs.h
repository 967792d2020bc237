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
// A half-dB step from -20.5 dB: dB = raw x 0.5 - 20.5; typed dB d gives (d + 20.5) x 2.
extern const Codec halfDbFrom20;
// A level in dBu: dBu = raw - 61; typed dBu give dBu + 61.
extern const Codec dbuLevel;
// A maximum EQ gain in tenths of a dB above 6 dB: dB = raw / 10 + 6; typed dB d gives
// round(d x 10 - 60).
extern const Codec eqGainMax;

} // namespace codecs
