#pragma once

#include <QList>

#include <array>
#include <optional>

// The numbers behind the response graph. A calculator maps frequencies (table indexes or
// hertz) and levels (gain indexes or decibels) to pixels of the graph, and the derived ones
// cache a band's or a crossover's response in dB at every frequency-table point, so that
// drawing a curve costs only table look-ups.
//
// Every pixel mapping reads the graph drawing size kept by the application object at the
// moment of the call; the size, offset and x range given to a calculator are only stored.
// Stores [newMin, newMax] into [min, max] when it is a proper range; an empty or reversed
// one leaves both as they were.
inline void storeIncreasingRange(double& min, double& max, double newMin, double newMax)
{
    if (newMin < newMax) {
        min = newMin;
        max = newMax;
    }
}

class CCoordinateCalculator
{
public:
    virtual ~CCoordinateCalculator();

    // Pixels: 10 Hz maps to x 0 and 22200 Hz to the drawing width; the top of the y range
    // maps to y 0 and its bottom to the drawing height.
    virtual int freqToX(double hz) const;
    virtual int gainToY(double db) const;
    virtual int indexToX(int index) const;
    // Inverse mappings nobody needs; they answer 0.
    virtual double xToFreq(int x) const;
    virtual double yToGain(int y) const;
    // Table values: an index below 0 reads entry 0, one above 395 reads 20400 Hz.
    virtual double indexToFreq(int index) const;
    virtual double indexToGain(int index) const;
    // The first index 0 to 394 whose frequency reaches hz; 395 above 20200 Hz.
    virtual int freqToIndex(double hz) const;
    virtual int gainToIndex(double db) const;
    // The response in dB at a frequency; flat here.
    virtual double valueAt(double hz) const;
    // The response at a table index, as valueAt(indexToFreq(index)) answers it; the cached
    // responses read their table straight away, without searching for the frequency.
    virtual double valueAtIndex(int index) const;
    // Ranges that are empty or reversed are ignored.
    virtual void setXRange(double min, double max);
    virtual void setYRange(double min, double max);
    virtual void setSize(int width, int height);
    virtual void setOffset(int x, int y);

    int width() const { return m_width; }
    int height() const { return m_height; }

protected:
    double m_xMin = 10.0;
    double m_xMax = 20200.0;
    double m_yMin = -27.0;
    double m_yMax = 15.0;
    int m_width = 394;
    int m_height = 180;
    int m_xOffset = 0;
    int m_yOffset = 0;
};

// The response of one output channel: the sum of its listed calculators (its bands, then its
// high-pass, then its low-pass), which it refers to but does not own.
class CChannelCalculator : public CCoordinateCalculator
{
public:
    double valueAt(double hz) const override;
    double valueAtIndex(int index) const override;
    virtual void addCalculator(CCoordinateCalculator* calculator);

private:
    QList<CCoordinateCalculator*> m_calculators;
};

// One equaliser band with its response cached at table indexes 0 to 394.
class CPEQCalculator : public CCoordinateCalculator
{
public:
    // Any other type code (the image keeps what a program file brings) draws as a peak.
    enum EQTYPE : int { Peak = 0, LowShelf = 1, HighShelf = 2, LowPass = 3 };
    static constexpr int kPoints = 395;

    double valueAt(double hz) const override;
    double valueAtIndex(int index) const override;
    double indexToGain(int index) const override;

    // Plain stores; the response follows at the next setEQ.
    void setEQBypass(bool bypass);
    void setEQType(EQTYPE type);
    // Stores the band and, unless it is bypassed, computes its response (unless the table
    // already holds it).
    void setEQ(double freq, double gain, double q);

    // The exact level of a peaking biquad (fs 96 kHz, the audio-EQ cookbook's filter) and of
    // a second-order Butterworth low-pass (fs 192 kHz) at f; the low-pass ignores gain and Q.
    static double peakResponse(float fc, float gain, float q, float f);
    static double lowPassResponse(float fc, float gain, float q, float f);

private:
    // The values a response is computed from; the table is computed again only for others.
    struct Band
    {
        double freq = 0.0;
        double gain = 0.0;
        double quality = 0.0;
        int type = Peak;
        bool operator==(const Band& other) const
        {
            return freq == other.freq && gain == other.gain && quality == other.quality && type == other.type;
        }
    };

    Band m_band;
    unsigned char m_bypass = 0;
    std::optional<Band> m_responseOf; // what m_response holds
    std::array<double, kPoints> m_response{};
};

// A high-pass or a low-pass crossover of a slope type, its response cached at table indexes
// 0 to 395. Each computation starts from a flat table, so one object shows either its
// high-pass or its low-pass part, whichever was set last.
class CXoverCalculator : public CCoordinateCalculator
{
public:
    static constexpr int kPoints = 396;

    double valueAt(double hz) const override;
    double valueAtIndex(int index) const override;
    // Recompute only when the frequency or the type changed.
    virtual void setHighPass(double freq, int type);
    virtual void setLowPass(double freq, int type);

protected:
    void updateHighPass();
    void updateLowPass();

    double m_hpFreq = 10.1;
    int m_hpType = 0;
    double m_lpFreq = 20200.0;
    int m_lpType = 0;
    std::array<double, kPoints> m_response{};
};
