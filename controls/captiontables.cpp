/*
 * Builds the caption tables declared in captiontables.h during static initialisation. Most are
 * made by listOf, which calls a label lambda once per index. The lists built from formulas carry a
 * few hand-set entries for off choices and odd captions.
 */
#include "captiontables.h"

#include "valuetables.h"

#include <QObject>

#include <algorithm>
#include <cstddef>

namespace {

// A list whose entry i is label(i).
template <std::size_t N, typename Label>
std::array<QString, N> listOf(Label label)
{
    std::array<QString, N> list;
    for (std::size_t i = 0; i < N; ++i)
        list[i] = label(int(i));
    return list;
}

QString oneDecimal(double x)
{
    return QString::number(x, 'f', 1);
}

const QString kOff = QStringLiteral("关闭");

} // namespace

const std::array<QString, 105> MIKE_ENHANCE_STR = listOf<105>([](int i) {
    // Positions above 100 clamp to 100. Position 0 gives "-50%", 50 gives "0%" with no sign, and
    // 75 gives "+25%".
    const int percent = std::min(i, 100) - 50;
    return (percent > 0 ? QStringLiteral("+") : QString()) + QString::number(percent) + QLatin1Char('%');
});

// tr() runs when the array is built, so a translator installed afterwards does not change these
// texts.
const std::array<QString, 19> REVERB_TYPE_TEXT = {
    QStringLiteral("关"),
    QStringLiteral("关"),
    QObject::tr("小房间B"),
    QObject::tr("小房间C"),
    QObject::tr("房间A"),
    QObject::tr("房间B"),
    QObject::tr("小厅A"),
    QObject::tr("小厅 B"),
    QObject::tr("大厅A"),
    QObject::tr("大厅B"),
    QObject::tr("Short Plate"),
    QObject::tr("Vocal Plate"),
    QObject::tr("Church A"),
    QObject::tr("Church B"),
    QObject::tr("Cathedral"),
    QObject::tr("Gated Reverb A"),
    QObject::tr("Gated Reverb B"),
    QObject::tr("Gated Plate A"),
    QObject::tr("Gated Plate B"),
};

namespace {
using BandLabels = std::array<QString, 15>;
// Lists shorter than 15 leave their remaining entries as empty strings; kMicBands, for example,
// leaves bands 12 to 14 empty.
const BandLabels kMicBands = {"25", "50", "100", "200", "400", "800", "1.6K", "3.2K", "6.4K", "12K", "12K", "12K"};
const BandLabels kMusicBands = {"76", "152", "640", "1.5K", "4K", "10K", "16K", "16K", "16K", "16K", "16K"};
const BandLabels kLowBands = {"55", "80", "120", "120", "120", "120", "120", "120", "120", "120", "120"};
const BandLabels kThreeBands = {"101", "1K", "10K", "10K", "10K", "10K", "10K", "10K", "10K", "10K"};
const BandLabels kMainBands = {"101", "330", "1K", "3.3K", "10K", "10K", "10K", "10K", "10K", "10K", "10K", "10K", "10K", "10K"};
} // namespace

// Channels 0 and 1 use the mic labels, 2 and 3 the music labels, 4, 9 and 10 the low labels, 5, 6
// and 11 the three-band labels, and 7 and 8 the main labels.
const std::array<BandLabels, 12> GEQ_FREQ_VE_VALUE_str = {
    kMicBands, kMicBands, kMusicBands, kMusicBands, kLowBands, kThreeBands,
    kThreeBands, kMainBands, kMainBands, kLowBands, kLowBands, kThreeBands,
};

// 20 + 5i for i from 0 to 36 gives 20 to 200 in steps of 5.
const std::array<QString, 37> FREQ_MIKE_HPF = listOf<37>([](int i) { return QString::number(20 + 5 * i); });

const std::array<QString, 17> FREQ_MIKE_LPF = listOf<17>([](int i) { return oneDecimal(12 + 0.5 * i); });

const std::array<QString, 2> SIGN_TEXT = {QStringLiteral("+"), QStringLiteral("-")};

// Entry 0 is "18"; from entry 1 on, 20 + 5(i - 1) gives 20, reaching 200 at entry 37.
const std::array<QString, 38> FREQ_MUSIC_HPF = listOf<38>([](int i) {
    return i == 0 ? QStringLiteral("18") : QString::number(20 + 5 * (i - 1));
});

// The last choice repeats "20.0".
const std::array<QString, 26> FREQ_MUSIC_LPF = listOf<26>([](int i) { return oneDecimal(8 + 0.5 * std::min(i, 24)); });

// Entry 0 is the off caption and entry 4 is spelled "65HZ". The rest follow 45 + 5i, so entry 1 is
// "50Hz" and entry 191 is "1000Hz".
const std::array<QString, 192> FREQ_EFFECT_HPF = listOf<192>([](int i) {
    if (i == 0)
        return kOff;
    if (i == 4)
        return QStringLiteral("65HZ");
    return QString::number(45 + 5 * i) + QStringLiteral("Hz");
});

const std::array<QString, 18> FREQ_EFFECT_LPF = listOf<18>([](int i) {
    // Entries 0 to 16 give 8.0KHz to 16.0KHz; entry 17 is off.
    return i == 17 ? kOff : oneDecimal(8 + 0.5 * i) + QStringLiteral("KHz");
});

// 200 Hz stands where 210 Hz would, between 205 and 215 Hz.
const std::array<QString, 58> FREQ_CENTER_HPF = listOf<58>([](int i) {
    if (i == 0)
        return kOff;
    if (i == 10)
        return QStringLiteral("65HZ");
    if (i == 39)
        return QStringLiteral("200Hz");
    // Other entries follow 15 + 5i, so entry 1 is "20Hz" and entry 57 is "300Hz".
    return QString::number(15 + 5 * i) + QStringLiteral("Hz");
});

const std::array<QString, 37> FREQ_CENTER_LPF = listOf<37>([](int i) {
    // Entries 0 to 35 give 2.5KHz to 20.0KHz; entry 36 is off.
    return i == 36 ? kOff : oneDecimal(2.5 + 0.5 * i) + QStringLiteral("KHz");
});

const std::array<QString, 203> FREQ_LOW_TEXT = listOf<203>([](int i) {
    // Entry i reads frequency table index 36 + i. The last, index 238, is written "1.0k" rather
    // than computed.
    const int index = 36 + i;
    if (index == 238)
        return QStringLiteral("1.0k");
    const double hz = freqIndexToHz(index);
    return index <= kLastTenthsIndex ? oneDecimal(hz) : QString::number(hz, 'f', 0);
});
