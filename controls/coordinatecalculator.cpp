#include "coordinatecalculator.h"

#include "topmolt.h"
#include "valuetables.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLnFrequencySpan = 7.705262474866325; // ln 2220: 10 Hz to 22200 Hz across the width
constexpr double kTwoPi = 6.283185307179586;
constexpr double kFreqTolerance = 0.000001;
constexpr int kGainIndexZeroDb = 240;
constexpr double kAboveTable = 20400.0;

constexpr double kPeakSampleRate = 96000.0;
constexpr double kLowPassSampleRate = 192000.0;
constexpr double kShelfQ = 3.0;
constexpr double kSqrt2 = 1.414213562373095;

// Crossover slope types 1 to 20 (entry type - 1): the slope parameter S in dB and the
// low-pass knee angle N in degrees. The high-pass knee is its mirror, 180 - N.
constexpr int kSlopeTypes = 20;
constexpr std::array<double, kSlopeTypes> XOVER_SLOPE_TABLE = {{
    9, 12, 6, 15, 18, 12, 21, 24, 18, 33, 36, 30, 42, 48, 36, 12, 12, 12, 12, 12,
}};
constexpr std::array<double, kSlopeTypes> XOVER_LP_KNEE = {{
    73.0921, 73.0921, 108.702, 59.4463, 59.4463, 97.702, 50.5973, 50.5973, 85.702, 42.5973,
    42.5973, 73.0921, 35.4234, 35.4234, 59.4463, 108.6038, 95.113, 80.7976, 64.8074, 45.0736,
}};
constexpr double xoverHighPassKnee(int entry) { return 180.0 - XOVER_LP_KNEE[entry]; }

// Rounded roll-offs without a knee: types 21 to 31, a bump of (type - 21) x 0.6 dB at the corner.
constexpr int kRoundedFirst = 21;
constexpr int kRoundedLast = 31;
constexpr double kRoundedStep = 0.6;
constexpr double kRoundedDepth = 12.0;

// The crossover tables hold one octave (36 steps) below the first table frequency.
constexpr int kStepsPerOctave = 36;
constexpr int kLoopFirst = -kStepsPerOctave;
constexpr int kLoopLast = 359;
// The sine-knee constants as the processor's editor has always drawn them.
constexpr double kKneeTwoPi = 6.283185308;
constexpr double kKneePi = 3.141592654;

double sinc(double x)
{
    return std::sin(x) / x;
}

bool isSlopeType(int type)
{
    return type >= 1 && type <= kSlopeTypes;
}

bool isRoundedType(int type)
{
    return type >= kRoundedFirst && type <= kRoundedLast;
}

double square(double v)
{
    return v * v;
}

// The level of a biquad normalised by a0 at f, exactly: |H|^2 = N / D with u = 4 sin^2(pi f/fs).
double biquadLevel(double b0, double b1, double b2, double a1, double a2, double f, double fs)
{
    const double s = std::sin(kTwoPi / 2.0 * f / fs);
    const double u = 4.0 * s * s;
    const double n = square(b0 + b1 + b2) + u * (u * b0 * b2 - (b1 * (b0 + b2) + 4.0 * b0 * b2));
    const double d = square(1.0 + a1 + a2) + u * (u * a2 - (a1 * (1.0 + a2) + 4.0 * a2));
    return 10.0 * (std::log10(n) - std::log10(d));
}

} // namespace

// ---- base mapping ---------------------------------------------------------------------------

CCoordinateCalculator::~CCoordinateCalculator() = default;

int CCoordinateCalculator::freqToX(double hz) const
{
    return int(std::log(hz / 10.0) * topmolt->graphWidth() / kLnFrequencySpan);
}

int CCoordinateCalculator::gainToY(double db) const
{
    const double h = topmolt->graphHeight();
    return int(h - (h / (m_yMax - m_yMin) * (db - m_yMin) + m_yOffset));
}

int CCoordinateCalculator::indexToX(int index) const
{
    return freqToX(indexToFreq(index));
}

double CCoordinateCalculator::xToFreq(int) const
{
    return 0.0;
}

double CCoordinateCalculator::yToGain(int) const
{
    return 0.0;
}

double CCoordinateCalculator::indexToFreq(int index) const
{
    return index > kFreqIndexMax ? kAboveTable : freqIndexToHz(index);
}

double CCoordinateCalculator::indexToGain(int index) const
{
    return (index - kGainIndexZeroDb) / 10.0;
}

// The table rises strictly, so the first index that reaches hz is found by bisection; the
// graph asks this for every table point of every band on each redraw.
int CCoordinateCalculator::freqToIndex(double hz) const
{
    int low = 0;
    int high = kFreqIndexSearchTop + 1; // answer when no index reaches hz
    while (low < high) {
        const int middle = (low + high) / 2;
        if (indexToFreq(middle) >= hz - kFreqTolerance)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

int CCoordinateCalculator::gainToIndex(double) const
{
    return 0;
}

double CCoordinateCalculator::valueAt(double) const
{
    return 0.0;
}

double CCoordinateCalculator::valueAtIndex(int index) const
{
    return valueAt(indexToFreq(index));
}

void CCoordinateCalculator::setXRange(double min, double max)
{
    storeIncreasingRange(m_xMin, m_xMax, min, max);
}

void CCoordinateCalculator::setYRange(double min, double max)
{
    storeIncreasingRange(m_yMin, m_yMax, min, max);
}

void CCoordinateCalculator::setSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

void CCoordinateCalculator::setOffset(int x, int y)
{
    m_xOffset = x;
    m_yOffset = y;
}

// ---- channel sum ----------------------------------------------------------------------------

double CChannelCalculator::valueAt(double hz) const
{
    double sum = 0.0;
    for (const CCoordinateCalculator* calculator : m_calculators)
        sum += calculator->valueAt(hz);
    return sum;
}

double CChannelCalculator::valueAtIndex(int index) const
{
    double sum = 0.0;
    for (const CCoordinateCalculator* calculator : m_calculators)
        sum += calculator->valueAtIndex(index);
    return sum;
}

void CChannelCalculator::addCalculator(CCoordinateCalculator* calculator)
{
    m_calculators.append(calculator);
}

// ---- equaliser band -------------------------------------------------------------------------

double CPEQCalculator::valueAt(double hz) const
{
    if (m_bypass)
        return 0.0;
    // The band's table ends at 20200 Hz; above it the last point holds.
    return m_response[std::min(freqToIndex(hz), kPoints - 1)];
}

double CPEQCalculator::valueAtIndex(int index) const
{
    if (m_bypass)
        return 0.0;
    return m_response[size_t(std::clamp(index, 0, kPoints - 1))];
}

double CPEQCalculator::indexToGain(int index) const
{
    return CCoordinateCalculator::indexToGain(index);
}

void CPEQCalculator::setEQBypass(bool bypass)
{
    m_bypass = bypass ? 1 : 0;
}

void CPEQCalculator::setEQType(EQTYPE type)
{
    m_band.type = type;
}

void CPEQCalculator::setEQ(double freq, double gain, double q)
{
    m_band.freq = freq;
    m_band.gain = gain;
    m_band.quality = q;
    if (m_bypass || m_responseOf == m_band)
        return; // the table keeps what it had
    m_responseOf = m_band;

    const int corner = freqToIndex(freq);
    const double cornerFreq = indexToFreq(corner);
    // The shelves are the skirt of a Q 3 peak on one side and its full gain on the other.
    const double shelfGain = peakResponse(float(freq), float(gain), float(kShelfQ), float(cornerFreq));
    for (int i = 0; i < kPoints; ++i) {
        const double f = indexToFreq(i);
        switch (m_band.type) {
        case HighShelf:
            m_response[i] = i < corner ? peakResponse(float(freq), float(gain), float(kShelfQ), float(f)) : shelfGain;
            break;
        case LowShelf:
            m_response[i] = i > corner ? peakResponse(float(freq), float(gain), float(kShelfQ), float(f)) : shelfGain;
            break;
        case LowPass:
            m_response[i] = lowPassResponse(float(freq), 12.0f, 0.7f, float(f));
            break;
        default:
            m_response[i] = peakResponse(float(freq), float(gain), float(q), float(f));
            break;
        }
    }
}

double CPEQCalculator::peakResponse(float fc, float gain, float q, float f)
{
    const double a = std::pow(10.0, double(gain) / 40.0);
    const double w0 = kTwoPi * double(fc) / kPeakSampleRate;
    const double alpha = std::sin(w0) / (2.0 * double(q));
    const double a0 = 1.0 + alpha / a;
    const double b0 = (1.0 + alpha * a) / a0;
    const double b1 = -2.0 * std::cos(w0) / a0;
    const double b2 = (1.0 - alpha * a) / a0;
    const double a1 = b1;
    const double a2 = (1.0 - alpha / a) / a0;
    return biquadLevel(b0, b1, b2, a1, a2, double(f), kPeakSampleRate);
}

double CPEQCalculator::lowPassResponse(float fc, float, float, float f)
{
    const double w0 = kTwoPi * double(fc) / kLowPassSampleRate;
    const double alpha = std::sin(w0) / kSqrt2;
    const double a0 = 1.0 + alpha;
    const double b0 = (1.0 - std::cos(w0)) / (2.0 * a0);
    const double b1 = (1.0 - std::cos(w0)) / a0;
    const double a1 = -2.0 * std::cos(w0) / a0;
    const double a2 = (1.0 - alpha) / a0;
    return biquadLevel(b0, b1, b0, a1, a2, double(f), kLowPassSampleRate);
}

// ---- crossover ------------------------------------------------------------------------------

double CXoverCalculator::valueAt(double hz) const
{
    return m_response[freqToIndex(hz)];
}

double CXoverCalculator::valueAtIndex(int index) const
{
    return m_response[size_t(std::clamp(index, 0, kPoints - 1))];
}

void CXoverCalculator::setHighPass(double freq, int type)
{
    if (freq == m_hpFreq && type == m_hpType)
        return;
    m_hpFreq = freq;
    m_hpType = type;
    updateHighPass();
}

void CXoverCalculator::setLowPass(double freq, int type)
{
    if (freq == m_lpFreq && type == m_lpType)
        return;
    m_lpFreq = freq;
    m_lpType = type;
    updateLowPass();
}

// K is the index of half the corner frequency, so entry K + 36 (one octave up) is the corner:
// 0 dB well above it, the knee through it, -S dB one octave below and a straight fall beyond.
void CXoverCalculator::updateHighPass()
{
    const int type = m_hpType;
    const int k = freqToIndex(m_hpFreq * 0.5);
    int k4 = freqToIndex(m_hpFreq * 0.25);
    if (k - k4 <= 34)
        k4 = k - 35;
    const double slope = isSlopeType(type) ? XOVER_SLOPE_TABLE[type - 1] : 0.0;
    const double knee = isSlopeType(type) ? xoverHighPassKnee(type - 1) : 0.0;

    m_response.fill(0.0);
    const int m = (freqToIndex(m_lpFreq) + k) / 2;
    for (int i = kLoopFirst; i <= kLoopLast; ++i) {
        const int g = i - k;
        double level = 0.0;
        if (isRoundedType(type)) {
            const double top = (type - kRoundedFirst) * kRoundedStep;
            if (i < k)
                level = top - (kRoundedDepth - top) * square(g) / square(k4 - k);
            else if (i < m && k != m)
                level = top * square(double(i - m) / (k - m));
        } else if (type != 0) { // type 0 is flat; unknown types are slopes with S = N = 0
            const double r = (g + kStepsPerOctave) * knee / kStepsPerOctave;
            if (r > 0.0 && r < 180.0)
                level = slope * (sinc(r * kKneeTwoPi / 360.0 - kKneePi) - 1.0);
            else if (r <= 0.0)
                level = -3.0 - g * (3.0 - slope) / kStepsPerOctave;
        }
        m_response[i + kStepsPerOctave] += level;
    }
}

// The mirror of the high-pass: 0 dB well below the corner, the knee through it, -S dB one
// octave above and a straight fall beyond.
void CXoverCalculator::updateLowPass()
{
    const int type = m_lpType;
    const int k = freqToIndex(m_lpFreq * 0.5);
    const int corner = freqToIndex(m_lpFreq);
    const double slope = isSlopeType(type) ? XOVER_SLOPE_TABLE[type - 1] : 0.0;
    const double knee = isSlopeType(type) ? XOVER_LP_KNEE[type - 1] : 0.0;
    // At the lowest corner (10 Hz) corner and k coincide; a span of at least one step keeps
    // the rounded roll-off finite.
    const int span = std::max(1, corner - k);

    m_response.fill(0.0);
    const int m = (freqToIndex(m_hpFreq * 0.5) + k) / 2;
    for (int i = kLoopFirst; i <= kLoopLast; ++i) {
        const int g = i - k;
        double level = 0.0;
        if (isRoundedType(type)) {
            const double top = (type - kRoundedFirst) * kRoundedStep;
            if (i > k)
                level = top - (kRoundedDepth - top) * square(g) / square(span);
            else if (i > m)
                level = top * square(double(i - m) / (k - m));
        } else if (type != 0) {
            const double r = knee + g * (180.0 - knee) / kStepsPerOctave;
            if (r > 0.0 && r < 180.0)
                level = slope * (sinc(r * kKneeTwoPi / 360.0) - 1.0);
            else if (r >= 180.0)
                level = g * (3.0 - slope) / kStepsPerOctave - 3.0;
        }
        m_response[i + kStepsPerOctave] += level;
    }
}
