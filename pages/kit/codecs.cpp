/*
 * Converts between the raw bytes the device stores and the values a page shows, with one Codec of
 * a shown and a raw function per scale. Most raw functions cut a value between steps down to a
 * step instead of rounding it; only those that use lround round.
 */
#include "codecs.h"

#include <cmath>

namespace codecs {

namespace {

double sameShown(int raw) { return raw; }
int sameRaw(double shown) { return int(shown); }

// Half-dB steps from -30.5: raw 0 shows -30.5 dB and raw 61 shows 0 dB. The mask keeps the result
// within a byte.
double gainShown(int raw) { return raw * 0.5 - 30.5; }
// Worked in single precision as the processor's tools do, so a typed -10.3 gives 40.
int gainRaw(double dB) { return int(std::trunc((float(dB) + 30.5f) * 2.0f)) & 0xFF; }

// 5 ms steps from 100 ms: raw 3 shows 115 ms, and 117 ms stores (117 - 100) / 5 = 3.
double echoDelayShown(int raw) { return raw * 5 + 100; }
int echoDelayRaw(double ms) { return (int(ms) - 100) / 5; }

double tenMsShown(int raw) { return raw * 10; }
int tenMsRaw(double ms) { return int(ms) / 10; }

double revTimeShown(int raw) { return raw / 10.0 + 0.5; }
// This one rounds: 1.46 s gives lround(14.6) - 5 = 10, which shows 1.5 s.
int revTimeRaw(double seconds) { return int(std::lround(seconds * 10)) - 5; }

// Both directions truncate: raw 64 shows 50 percent, and 50 percent stores 63.
double warmthShown(int raw) { return std::trunc(raw / 127.0 * 100.0); }
int warmthRaw(double percent) { return int(std::trunc(percent / 100.0 * 127.0)); }

double toneGainShown(int raw) { return raw * 0.5 - 12; }
int toneGainRaw(double dB) { return int(std::trunc((dB + 12) * 2)); }

double preHighPassShown(int raw) { return raw * 50; }
int preHighPassRaw(double hz) { return int(std::trunc(hz / 50)); }

double preLowPassShown(int raw) { return raw + 8; }
int preLowPassRaw(double kHz) { return int(std::trunc(kHz - 8)); }

double threshold40Shown(int raw) { return raw * 0.5 - 40; }
int threshold40Raw(double dBu) { return int(std::trunc((dBu + 40) * 2)); }

double threshold20Shown(int raw) { return raw * 0.5 - 20; }
int threshold20Raw(double dBu) { return int(std::trunc((dBu + 20) * 2)); }

double recordShown(int raw) { return raw - 38; }
int recordRaw(double dB) { return int(std::trunc(dB + 38)); }

double tenthMsShown(int raw) { return raw / 10.0; }
// The rounded variant below stores 1.25 ms as 13, where this truncating one gives 12.
int tenthMsRaw(double ms) { return int(std::trunc(float(ms) * 10.0f)); }
int roundedTenthMsRaw(double ms) { return int(std::lround(ms * 10)); }

// The digital source gain steps -12, -9, -6, -3 and 0 dB; the byte is (dB + 12) x 2.
double digitalGainShown(int raw) { return std::trunc(raw * 0.5 / 3); }
// Step 2 stores 12, which shows back as trunc(12 x 0.5 / 3) = 2.
int digitalGainRaw(double step) { return int(step) * 3 * 2; }

double halfDbFrom20Shown(int raw) { return raw * 0.5 - 20.5; }
// Raw 41 shows 0 dB. -0.2 dB gives 40.6, stored as 41 when rounded and as 40 when truncated.
int halfDbFrom20Raw(double dB) { return int(std::lround((dB + 20.5) * 2)); }
int halfDbFrom20TruncatedRaw(double dB) { return int(std::trunc((dB + 20.5) * 2)); }

double dbuShown(int raw) { return raw - 61; }
// int() cuts toward zero, so -0.5 dBu stores 61, the same byte as 0 dBu.
int dbuRaw(double dBu) { return int(dBu) + 61; }

double eqGainMaxShown(int raw) { return raw / 10.0 + 6; }
// Tenths of a dB above 6: raw 0 shows 6 dB and 12 dB stores 60.
int eqGainMaxRaw(double dB) { return int(std::lround(dB * 10 - 60)); }

} // namespace

const Codec identity{sameShown, sameRaw};
const Codec gainByte{gainShown, gainRaw};
const Codec echoDelay{echoDelayShown, echoDelayRaw};
const Codec tenMs{tenMsShown, tenMsRaw};
const Codec revTime{revTimeShown, revTimeRaw};
const Codec warmth{warmthShown, warmthRaw};
const Codec toneGain{toneGainShown, toneGainRaw};
const Codec preHighPass{preHighPassShown, preHighPassRaw};
const Codec preLowPass{preLowPassShown, preLowPassRaw};
const Codec threshold40{threshold40Shown, threshold40Raw};
const Codec threshold20{threshold20Shown, threshold20Raw};

const Codec recordVolume{recordShown, recordRaw};
const Codec tenthMs{tenthMsShown, tenthMsRaw};
const Codec roundedTenthMs{tenthMsShown, roundedTenthMsRaw};
const Codec digitalGainStep{digitalGainShown, digitalGainRaw};
const Codec halfDbFrom20{halfDbFrom20Shown, halfDbFrom20Raw};
const Codec halfDbFrom20Truncated{halfDbFrom20Shown, halfDbFrom20TruncatedRaw};
const Codec dbuLevel{dbuShown, dbuRaw};
const Codec eqGainMax{eqGainMaxShown, eqGainMaxRaw};

} // namespace codecs
