/*
 * Builds one rules object per kind of parameter box at namespace scope and hands each to its box's
 * constructor, which keeps only the address. Gains and levels use the linear decibel rules;
 * frequencies, Q, attack and release go through value tables, showing the clamped entry of a raw
 * index and turning typed numbers into a table index; the limiter boxes apply a small integer
 * formula each way. CEQQSpinBox fixes its maximum in setType, and LOWFRQSpinBox, a double box
 * outside this scheme, shows "off" at its maximum.
 */
#include "paramspinbox.h"

#include "IDEVICE.h"
#include "topmolt.h"
#include "valuetables.h"

#include <algorithm>

using namespace paramrules;

namespace {

// Defined before the rules objects that copy them: namespace-scope objects in one file are
// initialised in order, so a rule built earlier would copy an empty string.
const QString kLevelPattern = QStringLiteral("((\\-)?([0-9]+(\\.))?[0-9]*)");
const QString kHertzPattern = QStringLiteral("(([0-9]+(\\.))?[0-9]*)(\\s*)(Hz)?");

// Entry raw of a table, the index clamped: the toolkit also converts the box's minimum and
// maximum, which the form may set beyond the table.
template <typename Table>
auto entryOf(const Table& table, int raw)
{
    // A five-entry table gives entry 4 for raw 7 and entry 0 for raw -1.
    return table[std::clamp(raw, 0, int(table.size()) - 1)];
}

// The first frequency index 0 to 394 whose frequency is at least hz; 395 when there is none.
int firstFreqIndexAtLeast(double hz)
{
    const auto first = PV_FREQ_TABLE_FLOAT.begin();
    const auto end = first + kFreqIndexSearchTop + 1;
    // lower_bound needs the searched part of the table to rise in frequency.
    return int(std::lower_bound(first, end, hz) - first);
}

double typedNumber(const CParamSpinBox& box, const QString& text)
{
    return firstGroupOrZero(box, text).toDouble();
}

// Typed hertz to the nearer table frequency, a tie going to the lower one. Anything above the
// table gives its top, 20200 Hz (the box then bounds it to its own range).
int nearestFreqIndex(const CParamSpinBox& box, const QString& text)
{
    const double hz = typedNumber(box, text);
    // Clamped so both neighbours stay in the table; a number above the top then finds the upper
    // neighbour nearer and gives the top index.
    const int above = std::min(firstFreqIndexAtLeast(hz), kFreqIndexSearchTop);
    // Nothing lies below index 0, so numbers at or under the first frequency, and text that reads
    // as 0, give 0.
    if (above == 0)
        return 0;
    // The <= sends a number exactly halfway between two frequencies to the lower index.
    const bool lowerIsNearer = hz - freqIndexToHz(above - 1) <= freqIndexToHz(above) - hz;
    return lowerIsNearer ? above - 1 : above;
}

// "Flat" where a crossover filter is off: below 19.7 Hz, and above 20200 Hz (2000 Hz on the
// subwoofer channel, whose low-pass ends there).
QString crossoverText(const CParamSpinBox&, int raw)
{
    constexpr double kLowestFilter = 19.7;
    constexpr double kSubwooferTop = 2000.0;
    constexpr double kTop = 20200.0;
    constexpr int kSubwooferChannel = 4;
    // Channel and language are read at each conversion, so the text follows their state at the
    // moment it is made.
    IDEVICE* device = topmolt->getDevice();
    const double hz = freqIndexToHz(raw);
    bool flat;
    QString text;
    // Indices up to kLastTenthsIndex show one decimal and can only be flat at the low end; higher
    // ones show whole hertz and can only be flat at the high end.
    if (raw <= kLastTenthsIndex) {
        flat = hz < kLowestFilter;
        text = cFormatted("%.1f", hz);
    } else {
        flat = hz > (device->getChannel() == kSubwooferChannel ? kSubwooferTop : kTop);
        text = cFormatted("%.0f", hz);
    }
    if (!flat)
        return text;
    // Language 0 gives the English word, any other value the Chinese one.
    return device->GetLanguage() == 0 ? QStringLiteral("Flat") : QStringLiteral("平直");
}

// Text to the first table index at least the typed number, the table size when none (the box
// bounds it).
template <typename Table>
std::function<int(const CParamSpinBox&, const QString&)> firstIndexFrom(const Table& table,
                                                                    std::function<double(const QString&)> read)
{
    // The table is held by reference, so it must outlive every box using these rules.
    return [&table, read](const CParamSpinBox&, const QString& text) { return firstIndexAtLeast(table, read(text)); };
}

// Compressor times are typed with their unit; the unit letters go before the number is read.
std::function<double(const QString&)> withoutUnit(const QString& unitPattern)
{
    // A copy, as remove() changes the string in place. With "[ms]." a typed "12.5ms" loses "ms"
    // and reads 12.5; text that is still no number reads 0.
    return [unitPattern](const QString& text) { return QString(text).remove(QRegExp(unitPattern)).toDouble(); };
}

// Limiter boxes: a whole number, read from capture 1 (0 when the pattern is not found).
ParamBoxRules limiterRules(const QString& pattern, int (*shown)(int raw), int (*rawOf)(int typed))
{
    auto toText = [shown](const CParamSpinBox&, int raw) { return cFormatted("%.0f", shown(raw)); };
    auto fromText = [rawOf](const CParamSpinBox& box, const QString& text) {
        return rawOf(firstGroupOrZero(box, text).toInt());
    };
    return {fixedPattern(pattern), toText, fromText, std::nullopt};
}

constexpr std::array<double, 5> kStepGains = {{-12.0, -9.0, -6.0, -3.0, 0.0}};

const ParamBoxRules kOutGainRules = linearRules(decibelPattern(), 80, 2);
// Ten steps per dB: "-3.25" gives trunc(767.5) = 767, which shows "-3.3".
const ParamBoxRules kOKGainRules = linearRules(decibelPattern(), 800, 10);
const ParamBoxRules kMICGainRules = linearRules(decibelPattern(), 48, 2);
const ParamBoxRules kSUBGainRules = linearRules(decibelPattern(), 40, 2);
const ParamBoxRules kEQGainRules = linearRules(decibelPattern(), 24, 2, 1, 48);
const ParamBoxRules kNUMGainRules = {
    fixedPattern(QStringLiteral("((\\-)?([0-9]+(\\.))?[0-9]*)(\\s*)(dB)?")),
    [](const CParamSpinBox&, int raw) { return fixed(entryOf(kStepGains, raw), 1); },
    [](const CParamSpinBox& box, const QString& text) {
        const QString number = firstGroupOrZero(box, text);
        // A typed gain goes up to the next step: "-7" gives index 2 (-6 dB), and anything above 0
        // gives 5, which the maximum 4 bounds.
        return number == QLatin1String("-") ? box.value() : firstIndexAtLeast(kStepGains, number.toDouble());
    },
    4,
};
const ParamBoxRules kMULTXRules = linearRules(kLevelPattern, 180, 2, 1, 192);
// Negative steps: raw 14 shows "-1.0", and typed "-1" gives -2 x -1 + 12 = 14.
const ParamBoxRules kMULTYRules = linearRules(kLevelPattern, 12, -2, 1, 192);
const ParamBoxRules kFreqRules = {
    fixedPattern(kHertzPattern),
    [](const CParamSpinBox&, int raw) { return cFormatted("%.1f", freqIndexToHz(raw)); },
    nearestFreqIndex,
    std::nullopt,
};
// One pattern whatever the text shows: it accepts every text the "Flat" state needs too.
const ParamBoxRules kHFreqRules = {
    fixedPattern(kHertzPattern),
    crossoverText,
    [](const CParamSpinBox& box, const QString& text) { return firstFreqIndexAtLeast(typedNumber(box, text)); },
    std::nullopt,
};
// The maximum comes with setType.
const ParamBoxRules kEQQRules = {
    fixedPattern(QStringLiteral("([0-9]+\\.)?[0-9]?[0-9]?[0-9]*")),
    [](const CParamSpinBox&, int raw) { return fixed(entryOf(PV_Q_TABLE, raw), 3); },
    firstIndexFrom(PV_Q_TABLE, [](const QString& text) { return text.toDouble(); }),
    std::nullopt,
};
const ParamBoxRules kAttackRules = {
    fixedPattern(QStringLiteral("([0-9]+\\.)?[0-9]*(ms)?")),
    [](const CParamSpinBox&, int raw) { return cFormatted("%.2f", entryOf(COMP_ATTACK, raw)); },
    firstIndexFrom(COMP_ATTACK, withoutUnit(QStringLiteral("[ms]."))),
    std::nullopt,
};
const ParamBoxRules kReleaseRules = {
    fixedPattern(QStringLiteral("([0-9]+\\.)?[0-9]*[0-9]*[0-9]*(s)?")),
    [](const CParamSpinBox&, int raw) { return cFormatted("%.3f", entryOf(COMP_RELEASE, raw)); },
    firstIndexFrom(COMP_RELEASE, withoutUnit(QStringLiteral("[s]"))),
    std::nullopt,
};
// Two upper-case digits: raw 7 shows "07", and "ff" reads 255.
const ParamBoxRules kHexRules = {
    fixedPattern(QStringLiteral("[0-9A-Fa-f]{1,2}")),
    [](const CParamSpinBox&, int raw) { return QString::number(raw, 16).toUpper().rightJustified(2, QLatin1Char('0')); },
    [](const CParamSpinBox&, const QString& text) { return text.toInt(nullptr, 16); },
    255,
};
const ParamBoxRules kDelayRules = {
    fixedPattern(QStringLiteral("([0-9]+\\.?[0-9]*)(\\s*)(ms)?")),
    [](const CParamSpinBox&, int raw) { return cFormatted("%.2f", raw / 48.0); },
    [](const CParamSpinBox& box, const QString& text) {
        const std::optional<QString> ms = firstGroup(box, text);
        // Text the pattern does not find keeps the value. The added 0.01 ms undoes the rounding of
        // the two-decimal text: raw 5 shows "0.10", and 0.11 x 48 = 5.28 gives 5 again, where 0.10
        // x 48 = 4.8 would give 4.
        return ms ? truncated((ms->toDouble() + 0.01) * 48) : box.value();
    },
    std::nullopt,
};
// Threshold "-5dBu" reads capture "-5" and gives raw 15.
const ParamBoxRules kLimitThrRules = limiterRules(
    QStringLiteral("((\\-)?[0-9]+)(\\s*)((dBu)?)"), [](int raw) { return raw - 20; }, [](int dbu) { return dbu + 20; });
const ParamBoxRules kLimitAttRules = limiterRules(
    QStringLiteral("([0-9]+)(\\s*)(dB/s)?"), [](int raw) { return raw + 1; }, [](int rate) { return rate - 1; });
const ParamBoxRules kLimitHoldRules = limiterRules(
    QStringLiteral("([0-9]+)(\\s*)(ms)?"), [](int raw) { return raw; }, [](int ms) { return ms; });
// Release typed in dB/s drops to the step below: "35" gives 35 / 10 - 1 = 2, which shows 30.
const ParamBoxRules kLimitRelRules = limiterRules(
    QStringLiteral("([0-9]+)(\\s*)(dB/s)?"), [](int raw) { return 10 * raw + 10; }, [](int rate) { return rate / 10 - 1; });

} // namespace

// Each constructor passes a namespace-scope rules object, whose address the base keeps for the
// box's lifetime.
COutGainSpinBox::COutGainSpinBox(QWidget* parent) : CParamSpinBox(kOutGainRules, parent) {}
COKGainSpinBox::COKGainSpinBox(QWidget* parent) : CParamSpinBox(kOKGainRules, parent) {}
CMICGainSpinBox::CMICGainSpinBox(QWidget* parent) : CParamSpinBox(kMICGainRules, parent) {}
CSUBGainSpinBox::CSUBGainSpinBox(QWidget* parent) : CParamSpinBox(kSUBGainRules, parent) {}
CEQGainSpinBox::CEQGainSpinBox(QWidget* parent) : CParamSpinBox(kEQGainRules, parent) {}
CNUMGainSpinBox::CNUMGainSpinBox(QWidget* parent) : CParamSpinBox(kNUMGainRules, parent) {}
CMULTX::CMULTX(QWidget* parent) : CParamSpinBox(kMULTXRules, parent) {}
CMULTY::CMULTY(QWidget* parent) : CParamSpinBox(kMULTYRules, parent) {}
CFreqSpinBox::CFreqSpinBox(QWidget* parent) : CParamSpinBox(kFreqRules, parent) {}
CHFreqSpinBox::CHFreqSpinBox(QWidget* parent) : CParamSpinBox(kHFreqRules, parent) {}
CCOMP_ATTACKSpinBox::CCOMP_ATTACKSpinBox(QWidget* parent) : CParamSpinBox(kAttackRules, parent) {}
CCOMP_RELEASESpinBox::CCOMP_RELEASESpinBox(QWidget* parent) : CParamSpinBox(kReleaseRules, parent) {}
CHEXSpinBox::CHEXSpinBox(QWidget* parent) : CParamSpinBox(kHexRules, parent) {}
CDelaySpinBox::CDelaySpinBox(QWidget* parent) : CParamSpinBox(kDelayRules, parent) {}
CLimitThrSpinBox::CLimitThrSpinBox(QWidget* parent) : CParamSpinBox(kLimitThrRules, parent) {}
CLimitAttSpinBox::CLimitAttSpinBox(QWidget* parent) : CParamSpinBox(kLimitAttRules, parent) {}
CLimitHoldSpinBox::CLimitHoldSpinBox(QWidget* parent) : CParamSpinBox(kLimitHoldRules, parent) {}
CLimitRelSpinBox::CLimitRelSpinBox(QWidget* parent) : CParamSpinBox(kLimitRelRules, parent) {}

CEQQSpinBox::CEQQSpinBox(QWidget* parent) : CParamSpinBox(kEQQRules, parent)
{
    // Called from the constructor, so this class's own setType runs and sets the maximum 39.
    setType(0);
}

void CEQQSpinBox::setType(int)
{
    renewValidator();
    setMaximum(39);
}

LOWFRQSpinBox::LOWFRQSpinBox(QWidget* parent) : QDoubleSpinBoxCliced(parent) {}

QString LOWFRQSpinBox::textFromValue(double value) const
{
    // Only a value exactly equal to maximum() shows "off"; any other shows with no decimals.
    return value == maximum() ? QStringLiteral("off") : cFormatted("%.0f", value);
}
