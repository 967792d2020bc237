#pragma once

// The fixed tables behind every encoded value. The processor never sees hertz, octaves or
// milliseconds: a frequency, a bandwidth and a compressor time travel and are stored as an
// index into one of these tables, so the tables are the one place that gives an index its
// meaning. Nothing writes to them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// Output channels 0 (mic A) to 11 (reverb): the rows of every per-channel table.
inline constexpr int kOutChannelCount = 12;

// Frequency indexes: entries 0 to 118 are tenths of a hertz, 119 to 395 whole hertz.
// There is no 100 Hz entry (118 is 99.0 Hz, 119 is 101 Hz).
inline constexpr int kFreqIndexMax = 395;
inline constexpr int kLastTenthsIndex = 118;
// The hertz-to-index conversion never answers above this index (20200 Hz).
inline constexpr int kFreqIndexSearchTop = 394;

// A table that lists fewer values than its size still compiles, with zeros at the end. Every
// listed table (and every row of a listed table of rows) ends in a value that is never 0, so
// a static_assert beside each one catches a value lost from it; one too many does not compile.
template <typename T, std::size_t N>
constexpr bool listsEveryEntry(const std::array<T, N>& table)
{
    if constexpr (std::is_arithmetic_v<T>) {
        return table.back() != 0;
    } else {
        for (const T& row : table) {
            if (!listsEveryEntry(row))
                return false;
        }
        return true;
    }
}

inline constexpr std::array<uint32_t, 396> PV_FREQ_TABLE = {{
    100, 102, 104, 106, 108, 110, 113, 115, 117, 119, 122, 124,
    126, 129, 131, 134, 137, 139, 142, 145, 147, 150, 153, 156,
    159, 162, 166, 169, 172, 175, 179, 182, 186, 189, 193, 197,
    201, 205, 209, 213, 217, 221, 225, 230, 234, 239, 243, 248,
    253, 258, 263, 268, 273, 278, 284, 289, 295, 301, 307, 313,
    319, 325, 331, 338, 344, 351, 358, 365, 372, 379, 386, 394,
    401, 409, 417, 425, 434, 442, 451, 459, 468, 477, 487, 496,
    506, 516, 526, 536, 546, 557, 568, 579, 590, 601, 613, 625,
    637, 650, 662, 675, 688, 702, 715, 729, 743, 758, 772, 787,
    803, 818, 834, 850, 867, 884, 901, 940, 950, 970, 990, 101,
    103, 105, 107, 109, 111, 114, 116, 118, 120, 123, 125, 127,
    130, 132, 135, 138, 140, 143, 146, 149, 152, 154, 157, 161,
    164, 167, 170, 173, 177, 180, 184, 187, 191, 195, 198, 202,
    206, 210, 214, 218, 223, 227, 231, 236, 241, 245, 250, 255,
    260, 265, 270, 275, 281, 286, 292, 297, 303, 309, 315, 321,
    327, 334, 340, 347, 354, 360, 367, 375, 382, 389, 397, 405,
    412, 420, 429, 437, 445, 454, 463, 472, 481, 490, 500, 510,
    520, 530, 540, 551, 561, 572, 583, 595, 606, 618, 630, 642,
    655, 667, 680, 694, 707, 721, 735, 749, 764, 779, 794, 809,
    825, 841, 857, 874, 891, 908, 926, 944, 962, 981, 1000, 1020,
    1040, 1060, 1080, 1100, 1120, 1140, 1170, 1190, 1210, 1240, 1260, 1280,
    1310, 1330, 1360, 1390, 1410, 1440, 1470, 1500, 1530, 1560, 1590, 1620,
    1650, 1680, 1710, 1750, 1780, 1820, 1850, 1890, 1920, 1960, 2000, 2040,
    2080, 2120, 2160, 2200, 2240, 2290, 2330, 2380, 2420, 2470, 2520, 2570,
    2620, 2670, 2720, 2770, 2830, 2880, 2940, 3000, 3050, 3110, 3170, 3240,
    3300, 3360, 3430, 3500, 3560, 3630, 3700, 3780, 3850, 3920, 4000, 4080,
    4160, 4240, 4320, 4400, 4490, 4580, 4670, 4760, 4850, 4940, 5040, 5140,
    5240, 5340, 5440, 5500, 5660, 5770, 5880, 5990, 6110, 6230, 6350, 6470,
    6600, 6730, 6860, 6990, 7130, 7270, 7410, 7550, 7700, 7850, 8000, 8160,
    8310, 8480, 8640, 8810, 8980, 9150, 9330, 9510, 9700, 9890, 10100, 10300,
    10500, 10700, 10900, 11100, 11300, 11500, 11800, 12100, 12200, 12500, 12700, 12900,
    13200, 13500, 13700, 14000, 14300, 14500, 14800, 15100, 15400, 15700, 16000, 16300,
    16600, 17000, 17300, 17600, 18000, 18300, 18700, 19000, 19400, 19800, 20200, 20400,
}};
static_assert(listsEveryEntry(PV_FREQ_TABLE), "all 396 frequency indexes");

namespace valuetables_detail {
constexpr std::array<double, 400> makeFreqTableFloat()
{
    std::array<double, 400> table{};
    for (int i = 0; i <= kFreqIndexSearchTop; ++i)
        table[i] = i <= kLastTenthsIndex ? PV_FREQ_TABLE[i] / 10.0 : double(PV_FREQ_TABLE[i]);
    // Guards above the range, so a search that stops at the first larger entry always stops.
    table[395] = 21200.0;
    table[396] = 21500.0;
    return table;
}
} // namespace valuetables_detail

// The frequency table in hertz: entries 0 to 394 equal Hz(i), 395 and 396 are guards,
// 397 to 399 are 0.
inline constexpr std::array<double, 400> PV_FREQ_TABLE_FLOAT = valuetables_detail::makeFreqTableFloat();

// Bandwidth of a parametric band in octaves, by Q index 0 to 39.
inline constexpr std::array<double, 40> PV_Q_TABLE = {{
    0.011, 0.015, 0.022, 0.031, 0.037, 0.044, 0.052, 0.062, 0.074, 0.089,
    0.106, 0.126, 0.152, 0.182, 0.196, 0.211, 0.228, 0.246, 0.266, 0.288,
    0.312, 0.339, 0.37, 0.404, 0.442, 0.486, 0.537, 0.596, 0.666, 0.751,
    0.857, 0.991, 1.168, 1.414, 1.577, 1.78, 2.04, 2.387, 2.87, 3.595,
}};
static_assert(listsEveryEntry(PV_Q_TABLE), "all 40 Q indexes");

// Compressor attack in milliseconds, by index 0 to 127.
inline constexpr std::array<double, 128> COMP_ATTACK = {{
    0.1, 0.12, 0.13, 0.14, 0.16, 0.18, 0.19, 0.2, 0.22, 0.24, 0.25, 0.26, 0.28, 0.3, 0.31, 0.32,
    0.34, 0.36, 0.37, 0.38, 0.4, 0.42, 0.43, 0.44, 0.46, 0.48, 0.49, 0.5, 0.52, 0.54, 0.55, 0.56,
    0.58, 0.6, 0.61, 0.62, 0.64, 0.66, 0.67, 0.68, 0.7, 0.72, 0.73, 0.74, 0.76, 0.78, 0.79, 0.8,
    0.82, 0.84, 0.85, 0.86, 0.88, 0.9, 0.91, 0.92, 0.94, 0.96, 0.97, 0.98, 1.0, 1.23, 1.45, 1.68,
    1.9, 2.12, 2.35, 2.58, 2.8, 3.02, 3.25, 3.48, 3.7, 3.92, 4.15, 4.38, 4.6, 4.82, 5.05, 5.28,
    5.5, 5.72, 5.95, 6.18, 6.4, 6.62, 6.85, 7.08, 7.3, 7.52, 7.75, 7.98, 8.2, 8.43, 8.65, 8.88,
    9.1, 9.32, 9.55, 9.78, 10.0, 13.0, 16.0, 20.0, 23.0, 26.0, 30.0, 33.0, 36.0, 40.0, 43.0, 46.0,
    50.0, 53.0, 56.0, 60.0, 63.0, 66.0, 70.0, 73.0, 76.0, 80.0, 83.0, 86.0, 90.0, 93.0, 96.0, 100.0,
}};
static_assert(listsEveryEntry(COMP_ATTACK), "all 128 attack times");

// Compressor release in seconds, by index 0 to 127.
inline constexpr std::array<double, 128> COMP_RELEASE = {{
    0.01, 0.012, 0.013, 0.014, 0.016, 0.018, 0.019, 0.02, 0.022, 0.024, 0.025, 0.026, 0.028, 0.03, 0.031, 0.032,
    0.034, 0.036, 0.037, 0.038, 0.04, 0.042, 0.043, 0.044, 0.046, 0.048, 0.049, 0.05, 0.052, 0.054, 0.055, 0.056,
    0.058, 0.06, 0.061, 0.062, 0.064, 0.066, 0.067, 0.068, 0.07, 0.072, 0.073, 0.074, 0.076, 0.078, 0.079, 0.08,
    0.082, 0.084, 0.085, 0.086, 0.088, 0.09, 0.091, 0.092, 0.094, 0.096, 0.097, 0.098, 0.1, 0.12, 0.14, 0.16,
    0.19, 0.21, 0.23, 0.25, 0.28, 0.3, 0.32, 0.34, 0.37, 0.39, 0.41, 0.43, 0.46, 0.48, 0.5, 0.52,
    0.55, 0.57, 0.59, 0.61, 0.64, 0.66, 0.68, 0.7, 0.73, 0.75, 0.77, 0.79, 0.82, 0.84, 0.86, 0.88,
    0.91, 0.93, 0.95, 0.97, 1.0, 1.1, 1.3, 1.4, 1.6, 1.7, 1.8, 2.0, 2.1, 2.3, 2.4, 2.6,
    2.7, 2.9, 3.0, 3.2, 3.3, 3.5, 3.6, 3.8, 3.9, 4.1, 4.2, 4.4, 4.5, 4.7, 4.8, 5.0,
}};
static_assert(listsEveryEntry(COMP_RELEASE), "all 128 release times");

// Parametric bands per channel.
inline constexpr std::array<uint8_t, kOutChannelCount> PEQCH_MAX = {{12, 12, 5, 5, 3, 3, 3, 6, 6, 5, 5, 2}};
static_assert(listsEveryEntry(PEQCH_MAX), "a band count for all 12 channels");

inline constexpr int kGeqTableBands = 15;
using GeqFreqRow = std::array<uint32_t, kGeqTableBands>;

namespace valuetables_detail {
constexpr GeqFreqRow kGeqRow = {{72, 96, 119, 143, 166, 191, 214, 238, 263, 286, 310, 334, 358, 382, 394}};
constexpr GeqFreqRow kGeqRowCentre = {{166, 214, 263, 310, 358, 382, 394, 394, 394, 394, 394, 394, 394, 394, 394}};
} // namespace valuetables_detail

// Frequency index of each graphic band, by channel and band.
inline constexpr std::array<GeqFreqRow, kOutChannelCount> GEQ_FREQ_VALUE = {{
    valuetables_detail::kGeqRow, valuetables_detail::kGeqRow, valuetables_detail::kGeqRow,
    valuetables_detail::kGeqRow, valuetables_detail::kGeqRow, valuetables_detail::kGeqRowCentre,
    valuetables_detail::kGeqRow, valuetables_detail::kGeqRow, valuetables_detail::kGeqRow,
    valuetables_detail::kGeqRow, valuetables_detail::kGeqRow, valuetables_detail::kGeqRow,
}};
static_assert(listsEveryEntry(GEQ_FREQ_VALUE), "15 band indexes for all 12 channels");

// Default Q index of a channel's bands after an equaliser reset.
inline constexpr std::array<uint8_t, kOutChannelCount> GEQ_Q_VE_POS = {{32, 32, 32, 32, 26, 39, 39, 35, 35, 26, 26, 39}};
static_assert(listsEveryEntry(GEQ_Q_VE_POS), "a Q index for all 12 channels");

// Default band frequencies in hertz, by channel and band. Only the first PEQCH_MAX[ch]
// entries of a row are defaults; the rest is filler.
inline constexpr std::array<std::array<double, kGeqTableBands>, kOutChannelCount> GEQ_FREQ_VE_VALUE = {{
    {{32.5, 63.7, 125.0, 250.0, 405.0, 630.0, 1000.0, 1620.0, 2520.0, 4000.0, 8000.0, 16000.0, 6470.0, 12100.0, 16000.0}},
    {{19.7, 25.0, 50.0, 76.0, 101.0, 152.0, 202.0, 405.0, 809.0, 1210.0, 1620.0, 3240.0, 6470.0, 12100.0, 16000.0}},
    {{63.7, 250.0, 1000.0, 4000.0, 16000.0, 152.0, 202.0, 405.0, 809.0, 1210.0, 1620.0, 3240.0, 6470.0, 12100.0, 16000.0}},
    {{19.7, 25.0, 50.0, 76.0, 101.0, 152.0, 202.0, 405.0, 809.0, 1210.0, 1620.0, 3240.0, 6470.0, 12100.0, 16000.0}},
    {{32.5, 67.5, 120.0, 76.0, 101.0, 152.0, 202.0, 120.0, 120.0, 120.0, 120.0, 120.0, 120.0, 120.0, 120.0}},
    {{161.0, 1620.0, 16000.0, 202.0, 405.0, 809.0, 1620.0, 3240.0, 6470.0, 12100.0, 16000.0, 16000.0, 16000.0, 16000.0, 16000.0}},
    {{161.0, 1620.0, 16000.0, 202.0, 405.0, 809.0, 1620.0, 3240.0, 6470.0, 12100.0, 16000.0, 16000.0, 16000.0, 16000.0, 16000.0}},
    {{50.61, 161.0, 500.0, 1620.0, 5040.0, 16000.0, 1620.0, 3240.0, 6470.0, 12100.0, 16000.0, 16000.0, 16000.0, 16000.0, 16000.0}},
    {{25.0, 50.0, 101.0, 202.0, 405.0, 809.0, 1620.0, 3240.0, 6470.0, 12100.0, 16000.0, 16000.0, 16000.0, 16000.0, 16000.0}},
    {{50.0, 101.0, 202.0, 405.0, 809.0, 1620.0, 3240.0, 6470.0, 12100.0, 16000.0, 16000.0, 16000.0, 16000.0, 16000.0, 16000.0}},
    {{50.0, 101.0, 202.0, 405.0, 809.0, 1620.0, 3240.0, 6470.0, 12100.0, 16000.0, 16000.0, 16000.0, 16000.0, 16000.0, 16000.0}},
    {{809.0, 12100.0, 101.0, 202.0, 405.0, 809.0, 1620.0, 3240.0, 6470.0, 12100.0, 16000.0, 16000.0, 16000.0, 16000.0, 16000.0}},
}};
static_assert(listsEveryEntry(GEQ_FREQ_VE_VALUE), "15 frequencies for all 12 channels");

// Filter quality with which the graphic bands of a channel are drawn.
inline constexpr std::array<double, kOutChannelCount> GEQ_Q_VALUE = {{1.2021, 1.2021, 0.7613, 0.7613, 2.6711, 0.3136, 0.3136, 0.7613, 0.7613, 2.6711, 2.6711, 0.3136}};
static_assert(listsEveryEntry(GEQ_Q_VALUE), "a quality for all 12 channels");

// Graphic band centres in hertz; freq_center replaces freq_ch01 on the centre channel.
inline constexpr std::array<double, 18> freq_ch01 = {{40.0, 63.0, 100.0, 160.0, 250.0, 400.0, 630.0, 1000.0, 1600.0, 2500.0, 4000.0, 6300.0, 10000.0, 16000.0, 20000.0, 20000.0, 20000.0, 20000.0}};
static_assert(listsEveryEntry(freq_ch01), "all 18 band centres");
inline constexpr std::array<double, 18> freq_center = {{25.0, 630.0, 1600.0, 4000.0, 10000.0, 400.0, 630.0, 1000.0, 1600.0, 2500.0, 4000.0, 6300.0, 10000.0, 16000.0, 20000.0, 20000.0, 20000.0, 20000.0}};
static_assert(listsEveryEntry(freq_center), "all 18 centre-channel band centres");

// How many codes a listed setting of a program has: the lists that name them hold this many
// entries, and a stored code outside them names nothing.
// Crossover slopes: flat, then 1 + 3 x steepness (12, 18, 24, 36, 48 dB) + type (Bessel,
// Butterworth, Linkwitz-Riley).
inline constexpr int kSlopeCodes = 16;
// Echo modes: mono, stereo, dual.
inline constexpr int kEchoModes = 3;
// Music keys: seven flat steps, the original key, seven sharp steps.
inline constexpr int kMusicKeys = 15;

// Hz(i), the frequency of an index in hertz; an index outside 0 to 395 is clamped.
double freqIndexToHz(int index);

// Hertz to index, nearest below: the largest index 0 to 394 whose frequency is not above hz
// (0 when even the first is above it).
int freqIndexNotAbove(double hz);

// The first index of an ascending table whose entry is at least value; the table's size when
// every entry is smaller.
template <std::size_t N>
constexpr int firstIndexAtLeast(const std::array<double, N>& table, double value)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i] >= value)
            return int(i);
    }
    return int(N);
}
