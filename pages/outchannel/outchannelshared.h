#pragma once

#include <QtGlobal>

#include <array>
#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QWidget;

// What the output channel editor's three parts (the page, its edits and its tick) share.

// The parametric bands of the widest channel, the graphic EQ's bands, and the bands 1 to 12
// that have a pressed slot and carry the selection highlight.
constexpr int kPeqBands = 15;
constexpr int kGeqBands = 10;
constexpr int kHighlightedBands = 12;
// The gain code of 0 dB, for parametric and graphic bands alike.
constexpr int kZeroDbGain = 240;

// The linked pairs of output channels: microphones (0, 1), music (2, 3), main (7, 8) and
// surround (9, 10), each linked while its flag in the program image is set.
struct ChannelPair
{
    int first;
    int second;
};

// The pair of a channel when that pair is linked.
std::optional<ChannelPair> linkedPair(int ch);

// The widgets of one parametric band strip, band index 0 to 14.
struct BandStrip
{
    QWidget* strip = nullptr;
    QSlider* gainSlider = nullptr;
    QDoubleSpinBox* gainBox = nullptr;
    QSpinBox* freqBox = nullptr;
    QSpinBox* qBox = nullptr;
    QPushButton* bypass = nullptr;
    QPushButton* zeroDb = nullptr;
    std::array<QPushButton*, 5> typeButtons{}; // by band type 0 to 4
    QComboBox* typeCombo = nullptr;
};

// The widgets of one graphic EQ strip, band index 0 to 9.
struct GeqStrip
{
    QWidget* strip = nullptr;
    QSlider* slider = nullptr;
    QLabel* gain = nullptr;
    QLabel* caption = nullptr;
    QPushButton* zeroDb = nullptr;
};

// One input trim: shown dB = raw x 0.5 - offset; stored in the page and the program image
// and sent at once with its parameter id.
struct TrimControl
{
    QSlider* slider;
    QDoubleSpinBox* box;
    double offset;
    uchar* member;
    int imageByte;
    uchar id;
};

// The strips and trims of the page, found once after its form is built.
struct OutChannelControls
{
    std::array<BandStrip, kPeqBands> bands;
    std::array<GeqStrip, kGeqBands> geqStrips;
    std::array<TrimControl, 5> trims{};
};

// The edits the slots store and count and the tick serves, on the channel the page shows.
struct OutChannelEdits
{
    // The channel shown: every event refreshes it.
    int m_nChannel = 0;

    std::array<int, 30> m_eqGainCnt{};
    std::array<int, 30> m_eqFreqCnt{};
    std::array<int, 30> m_eqQCnt{};
    std::array<int, 60> m_eqreset{};
    std::array<int, 30> m_eqTypeCnt{};
    std::array<int, 30> m_eqPassCnt{};
    std::array<int, 30> m_eqGain{};
    std::array<int, 30> m_eqFreq{};
    std::array<int, 30> m_eqQ{};
    std::array<int, 30> m_GeqGainCnt{};
    std::array<int, 30> m_GeqGain{};
    std::array<int, 30> m_eqType{};
    std::array<int, 30> m_eqPass{};

    uchar Mic1_in_select = 1;
    uchar Mic24_in_select = 1;
    uchar Mic35_in_select = 2;
    uchar mic1_selece = 0;
    uchar mic24_selece = 0;
    uchar mic35_selece = 0;
    uchar musDit = 0;
    uchar munberr = 24;
    uchar musDit_change = 0;
    uchar munber_change = 0;
    int m_outHPFFreqCnt = 0;
    int m_outLPFFreqCnt = 0;
    int m_outHPFFreq = 34;
    int m_outLPFFreq = 395;
    uchar miclink = 1;
    uchar mic_onlink = 0;
};
