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

double tenthMsShown(int raw) { return raw / 10.0; }
int tenthMsRaw(double ms) { return int(std::lround(ms * 10)); }

// Single precision as for the gain bytes: a typed -10.3 dB gives 59.
double thresholdShown(int raw) { return raw * 0.5 - 40.0; }
int thresholdRaw(double dB) { return int(std::trunc((float(dB) + 40.0f) * 2.0f)); }
double centreThresholdShown(int raw) { return raw * 0.5 - 20.0; }
int centreThresholdRaw(double dB) { return int(std::trunc((float(dB) + 20.0f) * 2.0f)); }

double warmthShown(int raw) { return std::trunc(raw / 127.0 * 100.0); }
int warmthRaw(double percent) { return int(std::trunc(percent / 100.0 * 127.0)); }

} // namespace

const Codec identity{sameShown, sameRaw};
const Codec gainByte{gainShown, gainRaw};
const Codec echoDelay{echoDelayShown, echoDelayRaw};
const Codec tenMs{tenMsShown, tenMsRaw};
const Codec revTime{revTimeShown, revTimeRaw};
const Codec warmth{warmthShown, warmthRaw};
const Codec tenthMs{tenthMsShown, tenthMsRaw};
const Codec threshold{thresholdShown, thresholdRaw};
const Codec centreThreshold{centreThresholdShown, centreThresholdRaw};

} // namespace codecs
