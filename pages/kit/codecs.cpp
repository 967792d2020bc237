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

double recordShown(int raw) { return raw - 38; }
int recordRaw(double dB) { return int(std::trunc(dB + 38)); }

double tenthMsShown(int raw) { return raw / 10.0; }
int tenthMsRaw(double ms) { return int(std::trunc(float(ms) * 10.0f)); }
int roundedTenthMsRaw(double ms) { return int(std::lround(ms * 10)); }

double compThresholdShown(int raw) { return raw * 0.5 - 20; }
int compThresholdRaw(double dB) { return int(std::trunc((dB + 20) * 2)); }

} // namespace

const Codec identity{sameShown, sameRaw};
const Codec gainByte{gainShown, gainRaw};
const Codec echoDelay{echoDelayShown, echoDelayRaw};
const Codec tenMs{tenMsShown, tenMsRaw};
const Codec revTime{revTimeShown, revTimeRaw};
const Codec warmth{warmthShown, warmthRaw};
const Codec recordVolume{recordShown, recordRaw};
const Codec tenthMs{tenthMsShown, tenthMsRaw};
const Codec roundedTenthMs{tenthMsShown, roundedTenthMsRaw};
const Codec compThreshold{compThresholdShown, compThresholdRaw};

} // namespace codecs
