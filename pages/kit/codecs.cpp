#include "codecs.h"

#include <cmath>

namespace codecs {

namespace {

double sameShown(int raw) { return raw; }
int sameRaw(double shown) { return int(shown); }

double gainShown(int raw) { return raw * 0.5 - 30.5; }
// Worked in single precision as the processor's tools do, so a typed -10.3 gives 40.
int gainRaw(double dB) { return int(std::trunc((float(dB) + 30.5f) * 2.0f)) & 0xFF; }

double echoDelayShown(int raw) { return raw * 5 + 100; }
int echoDelayRaw(double ms) { return (int(ms) - 100) / 5; }

double tenMsShown(int raw) { return raw * 10; }
int tenMsRaw(double ms) { return int(ms) / 10; }

double revTimeShown(int raw) { return raw / 10.0 + 0.5; }
int revTimeRaw(double seconds) { return int(std::lround(seconds * 10)) - 5; }

double warmthShown(int raw) { return std::trunc(raw / 127.0 * 100.0); }
int warmthRaw(double percent) { return int(std::trunc(percent / 100.0 * 127.0)); }

double halfDbFrom20Shown(int raw) { return raw * 0.5 - 20.5; }
int halfDbFrom20Raw(double dB) { return int(std::lround((dB + 20.5) * 2)); }

double dbuShown(int raw) { return raw - 61; }
int dbuRaw(double dBu) { return int(dBu) + 61; }

double eqGainMaxShown(int raw) { return raw / 10.0 + 6; }
int eqGainMaxRaw(double dB) { return int(std::lround(dB * 10 - 60)); }

} // namespace

const Codec identity{sameShown, sameRaw};
const Codec gainByte{gainShown, gainRaw};
const Codec echoDelay{echoDelayShown, echoDelayRaw};
const Codec tenMs{tenMsShown, tenMsRaw};
const Codec revTime{revTimeShown, revTimeRaw};
const Codec warmth{warmthShown, warmthRaw};
const Codec halfDbFrom20{halfDbFrom20Shown, halfDbFrom20Raw};
const Codec dbuLevel{dbuShown, dbuRaw};
const Codec eqGainMax{eqGainMaxShown, eqGainMaxRaw};

} // namespace codecs
