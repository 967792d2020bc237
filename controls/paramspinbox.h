#pragma once

// Every numeric field class the page forms promote: the select-all base, the parameter boxes
// (one class per kind of parameter, each with its own conversions) and the multi-purpose box.
// None of the parameter boxes declares a meta-object of its own, so they all report the class
// name of their base.

#include "multspinbox.h"
#include "parambox.h"
#include "spinboxcliced.h"

// Gain, raw 80 = 0 dB, 0.5 dB per step.
class COutGainSpinBox : public CParamSpinBox
{
public:
    explicit COutGainSpinBox(QWidget* parent = nullptr);
};

// Level, raw 800 = 0 dB, 0.1 dB per step.
class COKGainSpinBox : public CParamSpinBox
{
public:
    explicit COKGainSpinBox(QWidget* parent = nullptr);
};

// Microphone gain, raw 48 = 0 dB, 0.5 dB per step.
class CMICGainSpinBox : public CParamSpinBox
{
public:
    explicit CMICGainSpinBox(QWidget* parent = nullptr);
};

// Subwoofer gain, raw 40 = 0 dB, 0.5 dB per step.
class CSUBGainSpinBox : public CParamSpinBox
{
public:
    explicit CSUBGainSpinBox(QWidget* parent = nullptr);
};

// Band gain, raw 24 = 0 dB, 0.5 dB per step, 0 to 48.
class CEQGainSpinBox : public CParamSpinBox
{
public:
    explicit CEQGainSpinBox(QWidget* parent = nullptr);
    // Kept for callers; no conversion depends on it.
    void setMode(int newMode) { mode = newMode; }

private:
    int mode = 0;
};

// Index 0 to 4 of the gains -12, -9, -6, -3 and 0 dB.
class CNUMGainSpinBox : public CParamSpinBox
{
public:
    explicit CNUMGainSpinBox(QWidget* parent = nullptr);
};

// Transfer-curve input level, raw 180 = 0 dB, 0.5 dB per step, 0 to 192.
class CMULTX : public CParamSpinBox
{
public:
    explicit CMULTX(QWidget* parent = nullptr);
};

// Transfer-curve output level, raw 12 = 0 dB, each step 0.5 dB lower, 0 to 192.
class CMULTY : public CParamSpinBox
{
public:
    explicit CMULTY(QWidget* parent = nullptr);
};

// Frequency index; typed hertz snap to the nearer table frequency.
class CFreqSpinBox : public CParamSpinBox
{
public:
    explicit CFreqSpinBox(QWidget* parent = nullptr);
};

// Crossover frequency index, showing "Flat" (or "平直") where the filter is off: below 19.7 Hz
// and above 20200 Hz, or above 2000 Hz on the subwoofer channel.
class CHFreqSpinBox : public CParamSpinBox
{
public:
    explicit CHFreqSpinBox(QWidget* parent = nullptr);
};

// Band width index into the Q table, in octaves, 0 to 39.
class CEQQSpinBox : public CParamSpinBox
{
public:
    explicit CEQQSpinBox(QWidget* parent = nullptr);
    // Whatever the type: a new validator and the maximum 39.
    virtual void setType(int type);
};

// Compressor attack index, shown in milliseconds.
class CCOMP_ATTACKSpinBox : public CParamSpinBox
{
public:
    explicit CCOMP_ATTACKSpinBox(QWidget* parent = nullptr);
};

// Compressor release index, shown in seconds.
class CCOMP_RELEASESpinBox : public CParamSpinBox
{
public:
    explicit CCOMP_RELEASESpinBox(QWidget* parent = nullptr);
};

// One byte, 0 to 255, as two hexadecimal digits.
class CHEXSpinBox : public CParamSpinBox
{
public:
    explicit CHEXSpinBox(QWidget* parent = nullptr);
};

// A whole number whose maximum means "off".
class LOWFRQSpinBox : public QDoubleSpinBoxCliced
{
public:
    explicit LOWFRQSpinBox(QWidget* parent = nullptr);
    QString textFromValue(double value) const override;
};

// Delay in samples at 48 kHz, shown in milliseconds.
class CDelaySpinBox : public CParamSpinBox
{
public:
    explicit CDelaySpinBox(QWidget* parent = nullptr);
    // Kept for callers; the delay has one format.
    virtual void setType(int) {}
};

// Limiter threshold, raw 20 = 0 dBu.
class CLimitThrSpinBox : public CParamSpinBox
{
public:
    explicit CLimitThrSpinBox(QWidget* parent = nullptr);
};

// Limiter attack in dB/s, shown as raw + 1.
class CLimitAttSpinBox : public CParamSpinBox
{
public:
    explicit CLimitAttSpinBox(QWidget* parent = nullptr);
};

// Limiter hold in ms.
class CLimitHoldSpinBox : public CParamSpinBox
{
public:
    explicit CLimitHoldSpinBox(QWidget* parent = nullptr);
};

// Limiter release in dB/s, shown as 10 x raw + 10.
class CLimitRelSpinBox : public CParamSpinBox
{
public:
    explicit CLimitRelSpinBox(QWidget* parent = nullptr);
};
