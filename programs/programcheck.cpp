/*
 * Builds, once, a table of every judged value in a program image, giving each its offset, width,
 * mask, upper limit and names in two languages. The table is assembled from the channel layouts,
 * band counts and compressor blocks, then sorted by offset. firstBadValue walks it and stops at
 * the first value above its limit. describe and placeOf turn that result into the refusal text.
 */
#include "programcheck.h"

#include "DataConf.h"
#include "StatusTexts.h"

#include <algorithm>

namespace programcheck {
namespace {

using statustext::Wording;

// Each highest is the last valid index of its list, so a value equal to the count is the first one
// refused.
constexpr int kSlopeCodeHighest = kSlopeCodes - 1;
constexpr int kEchoModeHighest = kEchoModes - 1;
constexpr int kMusicKeyHighest = kMusicKeys - 1;
// Band filter types: peaking, the two 12 dB and the two 6 dB shelves; bit 4 is the bypass.
constexpr int kFilterTypeHighest = 4;
// Reverb types: the auxiliary dialog offers seven (off to vocal), more than the effect page's
// four.
constexpr int kReverbTypeHighest = 6;
// Direct-sound image position: -3 to +3.
constexpr int kImagePositionHighest = 6;

constexpr int kFreqHighest = int(PV_FREQ_TABLE.size()) - 1;
constexpr int kQHighest = int(PV_Q_TABLE.size()) - 1;
static_assert(COMP_ATTACK.size() == COMP_RELEASE.size());
constexpr int kCompressorTimeHighest = int(COMP_ATTACK.size()) - 1;

constexpr uint8_t kWholeByte = 0xFF;

const Wording kChannels[kOutChannelCount] = {
    {"Mic A", "话筒A"},   {"Mic B", "话筒B"},      {"Music L", "音乐左"},    {"Music R", "音乐右"},
    {"Subwoofer", "超低音"}, {"Centre", "中置"},   {"Effect", "效果"},       {"Main L", "主输出左"},
    {"Main R", "主输出右"},  {"Surround L", "环绕左"}, {"Surround R", "环绕右"}, {"Reverb", "混响"},
};
constexpr Wording kSing{" (sing)", "(演唱)"};
constexpr Wording kDance{" (dance)", "(热舞)"};

// The compressor blocks follow each other in this channel order.
constexpr int kCompressorChannels[] = {0, 1, 2, 3, 7, 8, 4, 5, 9, 10};
constexpr int kCompressorAttack = 3;
constexpr int kCompressorRelease = 5;

struct Name
{
    QString english;
    QString chinese;

    // The suffix is added in both languages: "Mic A" plus kSing gives "Mic A (sing)".
    Name operator+(const Wording& more) const
    {
        return {english + QString::fromUtf8(more.english), chinese + QString::fromUtf8(more.chinese)};
    }
};

Name nameOf(const Wording& wording)
{
    return {QString::fromUtf8(wording.english), QString::fromUtf8(wording.chinese)};
}

class FieldList
{
public:
    std::vector<Field> fields;

    // A masked byte is judged only on its masked bits, so flag bits in it never fail.
    void byte(int offset, int highest, const Name& name, uint8_t mask = kWholeByte)
    {
        fields.push_back({offset, false, mask, highest, name.english, name.chinese});
    }

    void word(int offset, int highest, const Name& name)
    {
        fields.push_back({offset, true, kWholeByte, highest, name.english, name.chinese});
    }

    // Adds four fields per crossover group: the two frequencies as words against the frequency
    // table and the two slopes as bytes against the slope codes.
    void crossover(int offset, const Name& channel)
    {
        word(offset + zt::kXoverHpfFreq, kFreqHighest, channel + Wording{" high-pass frequency", " 低切频率"});
        byte(offset + zt::kXoverHpfSlope, kSlopeCodeHighest, channel + Wording{" high-pass slope", " 低切斜率"});
        word(offset + zt::kXoverLpfFreq, kFreqHighest, channel + Wording{" low-pass frequency", " 高切频率"});
        byte(offset + zt::kXoverLpfSlope, kSlopeCodeHighest, channel + Wording{" low-pass slope", " 高切斜率"});
    }

    // The bands a channel uses; the slots after them are not shown.
    void bands(int offset, int channel, const Name& name)
    {
        // PEQCH_MAX gives each channel's band count. Band 3 of Mic A yields names such as "Mic A
        // band 3 frequency".
        for (int band = 0; band < PEQCH_MAX[size_t(channel)]; ++band) {
            const int at = offset + band * zt::kPeqRecordSize;
            const Name prefix{name.english + QStringLiteral(" band %1").arg(band + 1),
                              name.chinese + QStringLiteral(" 第%1段").arg(band + 1)};
            word(at + zt::kPeqFreq, kFreqHighest, prefix + Wording{" frequency", "频率"});
            word(at + zt::kPeqGain, kGainMax, prefix + Wording{" gain", "增益"});
            byte(at + zt::kPeqQ, kQHighest, prefix + Wording{" Q", "Q值"});
            // Masked so the bypass bit does not count toward the type's range.
            byte(at + zt::kPeqType, kFilterTypeHighest, prefix + Wording{" filter type", "滤波类型"}, zt::kPeqTypeMask);
        }
    }
};

std::vector<Field> buildFields()
{
    FieldList list;
    list.byte(zt::mic_dir_delay, kImagePositionHighest, nameOf({"Direct sound image position", "直达声声像"}));
    list.byte(zt::echo_mode, kEchoModeHighest, nameOf({"Echo mode", "回声模式"}));
    list.byte(zt::rev_type, kReverbTypeHighest, nameOf({"Reverb type", "混响类型"}));
    list.byte(zt::mus_key, kMusicKeyHighest, nameOf({"Music key", "音乐变调"}));
    for (const zt::SingChannelLayout& layout : zt::kSingChannels) {
        const Name channel = nameOf(kChannels[layout.channel]);
        list.crossover(layout.crossover, channel);
        list.bands(layout.bands, layout.channel, channel);
    }
    for (const zt::SingDanceChannelLayout& layout : zt::kSingDanceChannels) {
        const Name channel = nameOf(kChannels[layout.channel]);
        list.crossover(layout.crossoverSing, channel + kSing);
        list.crossover(layout.crossoverDance, channel + kDance);
        list.bands(layout.bandsSing, layout.channel, channel + kSing);
        // Dance bands lie kDanceBandsOffset bytes after the sing bands of the same channel.
        list.bands(layout.bandsSing + zt::kDanceBandsOffset, layout.channel, channel + kDance);
    }
    for (size_t slot = 0; slot < std::size(kCompressorChannels); ++slot) {
        const int block = zt::compressor_blocks + int(slot) * zt::kCompressorBlockSize;
        // Slot 4 maps to kChannels[7], Main L.
        const Name channel = nameOf(kChannels[kCompressorChannels[slot]]);
        list.word(block + kCompressorAttack, kCompressorTimeHighest,
                 channel + Wording{" compressor attack", " 压缩启动时间"});
        list.word(block + kCompressorRelease, kCompressorTimeHighest,
                 channel + Wording{" compressor release", " 压缩释放时间"});
    }
    // Sorting by offset makes firstBadValue report the offending value that comes first in the
    // image, whatever order the layouts added fields in.
    std::sort(list.fields.begin(), list.fields.end(),
              [](const Field& a, const Field& b) { return a.offset < b.offset; });
    return list.fields;
}

int valueOf(const _struct_zt_data& program, const Field& field)
{
    // Words are read through readWord, and bytes keep only their masked bits.
    return field.word ? readWord(program, field.offset) : program.data[field.offset] & field.mask;
}

} // namespace

const std::vector<Field>& fields()
{
    // Built on first use and kept until exit, so the Field pointers handed out in BadValue stay
    // valid.
    static const std::vector<Field> all = buildFields();
    return all;
}

std::optional<BadValue> firstBadValue(const _struct_zt_data& program)
{
    for (const Field& field : fields()) {
        const int value = valueOf(program, field);
        // Only the upper bound is compared.
        if (value > field.highest)
            return BadValue{&field, value};
    }
    return std::nullopt;
}

QString describe(const BadValue& bad, int program, uchar language)
{
    const bool english = language == 0;
    const QString what = english ? QStringLiteral("%1 holds %2, not 0 to %3.")
                                 : QStringLiteral("%1为%2, 应为0到%3.");
    // Program 3, English, echo mode 5 reads "Program 3: Echo mode holds 5, not 0 to 2."
    return placeOf(program, language) + what.arg(english ? bad.field->english : bad.field->chinese).arg(bad.value).arg(bad.field->highest);
}

QString placeOf(int program, uchar language)
{
    // 0 stands for a file of one program, so its refusals carry no place.
    if (program < 1)
        return QString();
    return (language == 0 ? QStringLiteral("Program %1: ") : QStringLiteral("程式%1: ")).arg(program);
}

} // namespace programcheck
