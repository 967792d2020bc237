/*
 * Turns one program record into report lines by walking kRows in order. Each row gives a caption,
 * a layout, a byte offset in the record and a value kind. lines() reads the echo mode once and
 * drops rows meant for other modes. Plain rows format one byte through valueText, crossover rows
 * read a slope byte and a frequency word from a crossover group, and band rows emit one line per
 * band.
 */
#include "parameterreport.h"

#include "valuetables.h"

#include <QLatin1Char>

#include <algorithm>
#include <array>

namespace parameterreport {
namespace {

const QChar kTab = QLatin1Char('\t');

// How a row is laid out.
enum class Form {
    A,         // caption TAB value TAB
    B,         // caption TAB value
    Crossover, // caption slope TAB "频率:" frequency
    Bands,     // one line per band: prefix n ":" TAB frequency TAB gain TAB Q TAB type TAB bypass TAB
    Blank,
};

// Which text a row's field turns into.
enum class Value {
    None,
    Volume,        // capped by the row's cap (0: no cap)
    Percent,
    Phase,
    OnWhenNonZero,
    OnWhenOne,
    Feedback,
    AllBypass,
    EchoMode,
    EchoDelay,
    ReverbType,
    PreDelay,
    ReverbTime,
    Pitch,
    HighPass,      // the row's offset is a crossover group
    LowPass,
    Bands,         // the row's cap is the number of bands
    MusicBands,    // as Bands, with no gain shown for shelving types above 2
};

// The rows that appear only in one echo mode.
enum class EchoModes { Any, SingleOrStereo, Dual };

// offset is the byte the row reads, or the start of its group for crossover and band rows. cap is
// a volume cap or a band count, depending on value.
struct Row
{
    const char* caption;
    Form form;
    int offset;
    Value value;
    int cap;
    EchoModes shownIn;
};

constexpr Row line(const char* caption, Form form, int offset, Value value, int cap = 0,
                   EchoModes shownIn = EchoModes::Any)
{
    return {caption, form, offset, value, cap, shownIn};
}

constexpr Row blank()
{
    return {"", Form::Blank, 0, Value::None, 0, EchoModes::Any};
}

constexpr int kNoCap = 0;
constexpr int kMicBands = 15;
constexpr int kEffectBands = 10;
constexpr int kMusicBands = 15;

// Report order. The two crossover rows of a channel share one group offset, and value picks which
// half crossoverLine reads. Rows with one offset but different shownIn print the same byte under
// the caption that fits the echo mode.
const Row kRows[] = {
    line("话筒音量：", Form::A, zt::mic_gain, Value::Volume, 85),
    line("话筒音量1：", Form::A, zt::mic1_gain, Value::Volume, 61),
    line("话筒1低切 斜率：", Form::Crossover, zt::mic_HPF, Value::HighPass),
    line("话筒1高切 斜率：", Form::Crossover, zt::mic_HPF, Value::LowPass),
    line("话筒1噪声门：", Form::B, zt::mic_noise_gate, Value::OnWhenNonZero),
    line("话筒1反馈抑制：", Form::B, zt::mic_FBX, Value::Feedback),
    line("话筒1滤波器：", Form::B, zt::mic1_peq_all_bypass, Value::AllBypass),
    line("话筒1滤波器", Form::Bands, zt::mic_peq, Value::Bands, kMicBands),
    line("话筒2音量：", Form::A, zt::mic2_gain, Value::Volume, 61),
    line("话筒2低切 斜率：", Form::Crossover, zt::mic2_HPF, Value::HighPass),
    line("话筒2高切 斜率：", Form::Crossover, zt::mic2_HPF, Value::LowPass),
    line("话筒2噪声门：", Form::B, zt::mic2_noise_gate, Value::OnWhenNonZero),
    line("话筒2反馈抑制：", Form::B, zt::mic2_FBX, Value::Feedback),
    line("话筒2滤波器：", Form::B, zt::mic2_peq_all_bypass, Value::AllBypass),
    line("话筒2滤波器", Form::Bands, zt::mic2_peq, Value::Bands, kMicBands),
    line("话筒效果音量：", Form::A, zt::eff_gain, Value::Volume, kNoCap),
    line("话筒直达声音量：", Form::A, zt::mic_dir_gain, Value::Percent),
    line("话筒直达声相位：", Form::A, zt::mic_dir_phase, Value::Phase),
    blank(),
    line("效果低切 斜率：", Form::Crossover, zt::eff_HPF, Value::HighPass),
    line("效果高切 斜率：", Form::Crossover, zt::eff_HPF, Value::LowPass),
    line("效果滤波器：", Form::B, zt::eff_peq_all_bypass, Value::AllBypass),
    line("效果滤波器", Form::Bands, zt::eff_peq, Value::Bands, kEffectBands),
    line("回声模式：", Form::A, zt::echo_mode, Value::EchoMode),
    line("回声音量：", Form::A, zt::echo_gain, Value::Volume, kNoCap),
    line("回声相位：", Form::A, zt::echo_phase, Value::Phase),
    line("回声时间：", Form::A, zt::echo_delay, Value::EchoDelay, 0, EchoModes::SingleOrStereo),
    line("回声1时间：", Form::A, zt::echo_delay, Value::EchoDelay, 0, EchoModes::Dual),
    line("回声深度：", Form::A, zt::echo_depth, Value::Percent, 0, EchoModes::SingleOrStereo),
    line("回声1深度：", Form::A, zt::echo_depth, Value::Percent, 0, EchoModes::Dual),
    line("回声2时间：", Form::A, zt::echo2_delay, Value::EchoDelay, 0, EchoModes::Dual),
    line("回声2深度：", Form::A, zt::echo2_depth, Value::Percent, 0, EchoModes::Dual),
    line("回声混响厚度：", Form::A, zt::echo_to_rev, Value::OnWhenNonZero),
    blank(),
    line("混响类型：", Form::A, zt::rev_type, Value::ReverbType),
    line("混响音量：", Form::A, zt::rev_gain, Value::Volume, kNoCap),
    line("混响相位：", Form::A, zt::rev_phase, Value::Phase),
    line("混响预延时：", Form::A, zt::rev_predelay, Value::PreDelay),
    line("混响时间：", Form::A, zt::rev_time, Value::ReverbTime),
    blank(),
    line("音乐输入音量：", Form::A, zt::mus_gain, Value::Volume, kNoCap),
    line("音乐左低切 斜率：", Form::Crossover, zt::mus_HPF, Value::HighPass),
    line("音乐右高切 斜率：", Form::Crossover, zt::mus_HPF, Value::LowPass),
    line("音乐噪声门：", Form::A, zt::mus_noise_gate, Value::OnWhenOne),
    line("音乐滤波器：", Form::B, zt::mus_L_peq_all_bypass, Value::AllBypass),
    line("音乐滤波器", Form::Bands, zt::mus_peq, Value::MusicBands, kMusicBands),
    blank(),
    line("音乐左低切 斜率：", Form::Crossover, zt::music_R_hpf, Value::HighPass),
    line("音乐右高切 斜率：", Form::Crossover, zt::music_R_hpf, Value::LowPass),
    line("音乐噪声门：", Form::A, zt::music_R_noise_gate, Value::OnWhenOne),
    line("音乐滤波器：", Form::B, zt::mus_R_peq_all_bypass, Value::AllBypass),
    line("音乐滤波器", Form::Bands, zt::mus_r_peq, Value::MusicBands, kMusicBands),
    blank(),
    line("音乐变调：", Form::B, zt::mus_key, Value::Pitch),
};

// ---- value texts ---------------------------------------------------------------------------

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QString decibels(double value)
{
    return QString::number(value, 'f', 1) + QStringLiteral("dB");
}

QString volumeText(int v, int cap)
{
    if (v == 0)
        return text("静音");
    // Steps of 0.5 dB, with 61 at 0.0dB: 1 gives -30.0dB and 85 gives 12.0dB. With a cap of 85,
    // any higher value also prints 12.0dB. Only 0 prints the mute text.
    return decibels((cap == kNoCap ? v : std::min(v, cap)) * 0.5 - 30.5);
}

constexpr std::array<const char*, kSlopeCodes> kSlopes = {{
    "平直",
    "-12dB贝塞尔", "-12dB巴特沃斯", "-12dB林奎瑞利",
    "-18dB贝塞尔", "-18dB巴特沃斯", "-18dB林奎瑞利",
    "-24dB贝塞尔", "-24dB巴特沃斯", "-24dB林奎瑞利",
    "-36dB贝塞尔", "-36dB巴特沃斯", "-36dB林奎瑞利",
    "-48dB贝塞尔", "-48dB巴特沃斯", "-48dB林奎瑞利",
}};
// A std::array given fewer names leaves its last slot null, so this fails the build unless every
// one of the kSlopeCodes codes is named.
static_assert(kSlopes.back() != nullptr, "a name for every slope code");

QString slopeText(int code)
{
    // Codes outside the table print as the first name instead of reading past the end.
    return text(code >= 0 && code < int(kSlopes.size()) ? kSlopes[size_t(code)] : kSlopes[0]);
}

QString frequencyText(int index)
{
    // Indexes above kFreqIndexSearchTop are clamped to it. Entries up to kLastTenthsIndex hold
    // tenths of a hertz and are divided by ten.
    const int i = std::min(index, kFreqIndexSearchTop);
    const double hertz = i <= kLastTenthsIndex ? PV_FREQ_TABLE[size_t(i)] / 10.0 : PV_FREQ_TABLE[size_t(i)];
    return QString::number(hertz, 'g', 6) + QStringLiteral("Hz");
}

QString gainText(int gain)
{
    // Gain words are tenths of a dB offset by 240: 240 prints 0.0dB, 300 prints 6.0dB and 180
    // prints -6.0dB.
    return text("增益=") + decibels((gain - 240) / 10.0);
}

// A Q index above the table's last entry reads as that entry.
QString qText(int index)
{
    const size_t i = size_t(std::min(index, int(PV_Q_TABLE.size()) - 1));
    return QStringLiteral("Q=") + QString::number(PV_Q_TABLE[i], 'f', 3);
}

QString phaseText(int v)
{
    return text(v == 0 ? "0度" : "180度");
}

QString onOff(bool on)
{
    return text(on ? "开" : "关");
}

QString allBypassText(int v)
{
    // Only bit 0 decides the text.
    return text(v & 0x01 ? "全直通" : "有效");
}

// Echo modes above dual count as dual.
int echoMode(const _struct_zt_data& record)
{
    // The static_assert in echoModeText fixes kEchoModes at three, so the mode text and the row
    // filter in lines() both see 0 to 2.
    return std::min<int>(record.data[zt::echo_mode], kEchoModes - 1);
}

QString echoModeText(int mode)
{
    constexpr std::array<const char*, kEchoModes> names = {{"单声道", "立体声", "双回声"}};
    static_assert(names.back() != nullptr, "a name for every echo mode");
    // Indexed without a check; the callers pass the clamped value from echoMode.
    return text(names[size_t(mode)]);
}

QString reverbTypeText(int v)
{
    switch (v) {
    case 1: return text("房间");
    case 2: return text("大厅");
    case 3: return text("教堂");
    default: return text("关");
    }
}

constexpr std::array<const char*, kMusicKeys> kPitches = {{
    "b7", "b6", "b5", "b4", "b3", "b2", "b1", "#", "#1", "#2", "#3", "#4", "#5", "#6", "#7",
}};
static_assert(kPitches.back() != nullptr, "a name for every music key");

QString pitchText(int v)
{
    // Values past the last key print as the first name.
    return QString::fromLatin1(v < int(kPitches.size()) ? kPitches[size_t(v)] : kPitches[0]);
}

QString valueText(const Row& row, const _struct_zt_data& record)
{
    // Every value kind reads the single byte at row.offset. Only Form::A and Form::B rows call
    // this, so crossover and band kinds fall to the empty default.
    const int v = record.data[row.offset];
    switch (row.value) {
    case Value::Volume: return volumeText(v, row.cap);
    case Value::Percent: return QString::number(v) + QLatin1Char('%');
    case Value::Phase: return phaseText(v);
    case Value::OnWhenNonZero: return onOff(v != 0);
    case Value::OnWhenOne: return onOff(v == 1);
    case Value::Feedback: return v == 0 ? text("关") : QString::number(v) + text("级");
    case Value::AllBypass: return allBypassText(v);
    case Value::EchoMode: return echoModeText(echoMode(record));
    // 100 ms plus 5 ms per step: 20 prints 200ms.
    case Value::EchoDelay: return QString::number(v * 5 + 100) + QStringLiteral("ms");
    case Value::ReverbType: return reverbTypeText(v);
    case Value::PreDelay: return QString::number(v * 10) + QStringLiteral("ms");
    // 5 is added before dividing by ten: 15 prints 2.0s and 0 prints 0.5s.
    case Value::ReverbTime: return QString::number((v + 5) / 10.0, 'f', 1) + QLatin1Char('s');
    case Value::Pitch: return pitchText(v);
    default: return QString();
    }
}

// ---- lines ---------------------------------------------------------------------------------

QString crossoverLine(const Row& row, const _struct_zt_data& record)
{
    const bool highPass = row.value == Value::HighPass;
    // The slope byte and the frequency word of each half sit at fixed sub-offsets from the group
    // start.
    const int slope = record.data[row.offset + (highPass ? zt::kXoverHpfSlope : zt::kXoverLpfSlope)];
    const int frequency = readWord(record, row.offset + (highPass ? zt::kXoverHpfFreq : zt::kXoverLpfFreq));
    return text(row.caption) + slopeText(slope) + kTab + text("频率:") + frequencyText(frequency);
}

QString bandLine(const Row& row, int band, const _struct_zt_data& record)
{
    // Bands lie back to back, kPeqRecordSize bytes each, so band 2 starts at offset + 2 *
    // kPeqRecordSize.
    const int at = row.offset + band * zt::kPeqRecordSize;
    const int typeByte = record.data[at + zt::kPeqType];
    // The type shares its byte with the bypass flag, so it is masked here. The flag is tested on
    // the unmasked byte.
    const int type = typeByte & zt::kPeqTypeMask;
    const bool gainShown = row.value == Value::Bands || type <= 2;
    // Types above 2 take the first name.
    const char* const typeNames[] = {"参量均衡", "低音音调", "高音音调"};

    // Padding for hidden fields keeps seven fields on every band line, and the empty last field
    // leaves a trailing tab.
    QStringList fields;
    fields << text(row.caption) + QString::number(band + 1) + QLatin1Char(':')
           << text("频率=") + frequencyText(readWord(record, at + zt::kPeqFreq))
           << (gainShown ? gainText(readWord(record, at + zt::kPeqGain)) : QString(6, QLatin1Char(' ')))
           << (type == 0 ? qText(record.data[at + zt::kPeqQ]) : QStringLiteral("--"))
           << text(type <= 2 ? typeNames[type] : typeNames[0])
           << (typeByte & zt::kPeqBypassBit ? text("直通") : QString(5, QLatin1Char(' ')))
           << QString();
    return fields.join(kTab);
}

bool shownInMode(EchoModes shownIn, int mode)
{
    switch (shownIn) {
    // 0 and 1 are the single and stereo names in echoModeText, and 2 is dual.
    case EchoModes::SingleOrStereo: return mode < 2;
    case EchoModes::Dual: return mode == 2;
    default: return true;
    }
}

} // namespace

QString header()
{
    // The trailing tab matches the Form::A rows.
    return text("参数项") + kTab + text("参数值") + kTab;
}

QStringList lines(const _struct_zt_data& record)
{
    // Read once, so every echo row is filtered by the same mode.
    const int mode = echoMode(record);
    QStringList out;
    for (const Row& row : kRows) {
        if (!shownInMode(row.shownIn, mode))
            continue;
        switch (row.form) {
        case Form::A:
            out << text(row.caption) + kTab + valueText(row, record) + kTab;
            break;
        case Form::B:
            out << text(row.caption) + kTab + valueText(row, record);
            break;
        case Form::Crossover:
            out << crossoverLine(row, record);
            break;
        case Form::Bands:
            // cap counts the lines: 15 per microphone and 10 for the effect.
            for (int band = 0; band < row.cap; ++band)
                out << bandLine(row, band, record);
            break;
        case Form::Blank:
            out << QString();
            break;
        }
    }
    return out;
}

} // namespace parameterreport
