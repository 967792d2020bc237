/*
 * Describes each byte of the infrared and RS-232 control tables, builds both default tables,
 * reports codes used twice, and reads and writes the table files. entries builds each table's
 * CodeEntry list once, in this order: the table's leading keys, the shared pitch and program keys
 * from byte 23, the bypass, microphone and pitch keys from the table's bypass byte, and then its
 * unnamed bytes. duplicateReport counts codes over that list and nameList names them;
 * passesDuplicateCheck holds when that report is empty. The file functions hand the byte work to
 * inputfile and FileReplacement.
 */
#include "tablecodes.h"

#include "filereplacement.h"
#include "inputfile.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace tablecodes {

namespace {

constexpr bool kCounted = true;
constexpr bool kNotCounted = false;

// A name without a byte: appendKeys gives each key the byte of its place in the list.
struct KeyName
{
    const char* field;
    const char* english;
    const char* chinese;
};

// The keys both tables hold in the same order: from byte 23 on in both ...
const KeyName kPitchAndProgramKeys[] = {
    {"cod_pitch_b7", " b7", nullptr},
    {"cod_pitch_b6", " b6", nullptr},
    {"cod_pitch_b5", " b5", nullptr},
    {"cod_pitch_b4", " b4", nullptr},
    {"cod_pitch_b3", " b3", nullptr},
    {"cod_pitch_b2", " b2", nullptr},
    {"cod_pitch_b1", " b1", nullptr},
    {"cod_pitch_p", " Pitch Reset", " 变调复位"},
    {"cod_pitch_p1", " #1", nullptr},
    {"cod_pitch_p2", " #2", nullptr},
    {"cod_pitch_p3", " #3", nullptr},
    {"cod_pitch_p4", " #4", nullptr},
    {"cod_pitch_p5", " #5", nullptr},
    {"cod_pitch_p6", " #6", nullptr},
    {"cod_pitch_p7", " #7", nullptr},
    {"cod_u1", " user 1", " 用户程式1"},
    {"cod_u2", " user 2", " 用户程式2"},
    {"cod_u3", " user 3", " 用户程式3"},
    {"cod_u4", " user 4", " 用户程式4"},
    {"cod_u5", " user 5", " 用户程式5"},
    {"cod_u6", " user 6", " 用户程式6"},
    {"cod_u7", " user 7", " 用户程式7"},
    {"cod_u8", " user 8", " 用户程式8"},
    {"cod_u9", " user 9", " 用户程式9"},
    {"cod_u10", " user10", " 用户程式10"},
    {"cod_p1", " Preset 1", " 预置程式1"},
    {"cod_p2", " Preset 2", " 预置程式2"},
    {"cod_p3", " Preset 3", " 预置程式3"},
    {"cod_p4", " Preset 4", " 预置程式4"},
    {"cod_p5", " Preset 5", " 预置程式5"},
};
// This list has 30 keys, so it covers bytes 23 to 52 in both tables.
constexpr int kPitchAndProgramFirstByte = 23;
// 48 is 23 plus the 25 keys that come before the first preset key.
constexpr int kInfraredFirstPreset = 48; // the infrared preset keys take no part in the check

// ... and from the music bypass on: infrared byte 53, RS-232 byte 54.
const KeyName kBypassMicAndPitchKeys[] = {
    {"music_Passbyon", " passbyon", nullptr},
    {"music_Passbyoff", " music_Passbyoff", nullptr},
    {"mic1_vol_inc", " MICA Vol+", nullptr},
    {"mic1_vol_dec", " MICA Vol-", nullptr},
    {"mic2_vol_inc", " MICB Vol+", nullptr},
    {"mic2_vol_dec", " MICB Vol-", nullptr},
    {"cod_pitch_b8", " b8", nullptr},
    {"cod_pitch_b9", " b9", nullptr},
    {"cod_pitch_b10", " b10", nullptr},
    {"cod_pitch_b11", " b11", nullptr},
    {"cod_pitch_b12", " b12", nullptr},
    {"cod_pitch_p8", " #8", nullptr},
    {"cod_pitch_p9", " #9", nullptr},
    {"cod_pitch_p10", " #10", nullptr},
    {"cod_pitch_p11", " #11", nullptr},
    {"cod_pitch_p12", " #12", nullptr},
};
// The second list has 16 keys. Infrared takes bytes 53 to 68 and adds unnamed byte 69. RS-232
// takes bytes 54 to 69 and names byte 53 among its unnamed bytes.
constexpr int kInfraredBypassByte = 53;
constexpr int kRs232BypassByte = 54;

// The keys before them, in the order of the name list.
const CodeEntry kInfraredLeadingKeys[] = {
    {1, "cod_music_a", " Music Vol Inc", " 音乐音量加", kCounted},
    {11, "cod_bal_a", "Balance Inc", "平衡加", kCounted},
    {12, "cod_bal_d", "Balance Dec", "平衡减", kCounted},
    {14, "cod_pre_use", "Preset/User", "预置/用户", kNotCounted},
    {20, "cod_prog_030", "0/30", nullptr, kNotCounted},
    {21, "cod_prog_10", "10+", nullptr, kCounted},
    {22, "cod_prog_20", "20+", nullptr, kCounted},
    {2, "cod_music_d", " Music Vol Dec", " 音乐音量减", kCounted},
    {3, "cod_mic_a", " Mic Vol Inc", " 麦克风音量加", kCounted},
    {4, "cod_mic_d", " Mic Vol Dec", " 麦克风音量减", kCounted},
    {7, "cod_sub_a", " Sub Vol Inc", " 超低音音量加", kCounted},
    {8, "cod_sub_d", " Sub Vol Dec", " 超低音音量减", kCounted},
    {9, "cod_cent_a", " Cent Vol Inc", " 中置音量加", kCounted},
    {10, "cod_cent_d", " Cent Vol Dec", " 中置音量减", kCounted},
    {5, "cod_effect_a", " Effect Vol Inc", " 效果音量加", kCounted},
    {6, "cod_effect_d", " Effect Vol Dec", " 效果音量减", kCounted},
    {18, "cod_dvd", " DVD", nullptr, kCounted},
    {19, "cod_aux", " AUX", nullptr, kCounted},
    {13, "cod_fbe", " FBC", nullptr, kCounted},
    {15, "cod_pitch_a", " Rising tone", " 升调", kCounted},
    {16, "cod_pitch_d", " falling tone", " 降调", kCounted},
};
const CodeEntry kRs232LeadingKeys[] = {
    {7, "cod_music_a", " Music Vol Inc", " 音乐音量加", kCounted},
    {8, "cod_music_d", " Music Vol Dec", " 音乐音量减", kCounted},
    {9, "cod_mic_a", " Mic Vol Inc", " 麦克风音量加", kCounted},
    {10, "cod_mic_d", " Mic Vol Dec", " 麦克风音量减", kCounted},
    {11, "cod_effect_a", " Effect Vol Inc", " 效果音量加", kCounted},
    {12, "cod_effect_d", " Effect Vol Dec", " 效果音量减", kCounted},
    {13, "cod_sub_a", " Sub Vol Inc", " 超低音音量加", kCounted},
    {14, "cod_sub_d", " Sub Vol Dec", " 超低音音量减", kCounted},
    {15, "cod_cent_a", " Cent Vol Inc", " 中置音量加", kCounted},
    {16, "cod_cent_d", " Cent Vol Dec", " 中置音量减", kCounted},
    {17, "cod_fbe", " FBC", nullptr, kCounted},
    {18, "cod_pitch_a", " Rising tone", " 升调", kCounted},
    {19, "cod_pitch_d", " falling tone", " 降调", kCounted},
    {21, "cod_dvd", " DVD", nullptr, kCounted},
    {22, "cod_aux", " AUX", nullptr, kCounted},
};

// Bytes that are never named.
const CodeEntry kInfraredUnnamed[] = {
    {0, "cod_user", "", nullptr, kCounted},
    {17, "cod_bgm", "", nullptr, kNotCounted},
    {69, "", "", nullptr, kNotCounted},
};
const CodeEntry kRs232Unnamed[] = {
    {0, "start_byte1", "", nullptr, kNotCounted}, {1, "start_byte2", "", nullptr, kNotCounted},
    {2, "start_byte3", "", nullptr, kNotCounted}, {3, "end_byte1", "", nullptr, kNotCounted},
    {4, "end_byte2", "", nullptr, kNotCounted},   {5, "end_byte3", "", nullptr, kNotCounted},
    {6, "return_byte", "", nullptr, kNotCounted}, {20, "cod_bgm", "", nullptr, kNotCounted},
    {53, "cod_optical", "", nullptr, kCounted},
};

// The byte of key i is firstByte + i. A key is counted only when its byte is below firstUncounted,
// so passing kControlTableSize counts every key.
template <std::size_t N>
void appendKeys(std::vector<CodeEntry>& table, const KeyName (&keys)[N], int firstByte, int firstUncounted)
{
    for (std::size_t i = 0; i < N; ++i) {
        const int byte = firstByte + int(i);
        table.push_back({byte, keys[i].field, keys[i].english, keys[i].chinese, byte < firstUncounted});
    }
}

// The leading keys keep their listed order rather than byte order, because nameList walks the list
// in this order. The unnamed bytes go last.
template <std::size_t L, std::size_t U>
std::vector<CodeEntry> buildEntries(const CodeEntry (&leading)[L], int firstUncountedPreset, int bypassByte,
                                    const CodeEntry (&unnamed)[U])
{
    std::vector<CodeEntry> table(std::begin(leading), std::end(leading));
    appendKeys(table, kPitchAndProgramKeys, kPitchAndProgramFirstByte, firstUncountedPreset);
    appendKeys(table, kBypassMicAndPitchKeys, bypassByte, kControlTableSize);
    table.insert(table.end(), std::begin(unnamed), std::end(unnamed));
    return table;
}

// RS-232 bytes 0-6: start, end and reply byte of the command frame the host sends.
constexpr uint8_t kRs232Frame[] = {0x99, 0xAA, 0xBB, 0x55, 0x66, 0x77, 0xFA};
constexpr int kRs232FirstCommand = 7;

} // namespace

// Function-local statics: each list is built on its first use, and the returned references stay
// valid for the rest of the program. Infrared stops counting at its preset keys, while RS-232
// counts every pitch and program key.
const std::vector<CodeEntry>& entries(TableKind kind)
{
    static const std::vector<CodeEntry> infrared =
        buildEntries(kInfraredLeadingKeys, kInfraredFirstPreset, kInfraredBypassByte, kInfraredUnnamed);
    static const std::vector<CodeEntry> rs232 =
        buildEntries(kRs232LeadingKeys, kControlTableSize, kRs232BypassByte, kRs232Unnamed);
    return kind == TableKind::Infrared ? infrared : rs232;
}

_ir_data defaultInfrared()
{
    _ir_data table;
    // Byte i holds code i, from 0 up to kControlTableSize - 1.
    for (int i = 0; i < kControlTableSize; ++i)
        table.irdata[i] = uint8_t(i);
    return table;
}

_rs232_data defaultRs232()
{
    // The command codes are the infrared key codes 1 to 63, moved behind the frame bytes.
    _rs232_data table;
    // The seven frame bytes fill bytes 0 to 6.
    std::copy(std::begin(kRs232Frame), std::end(kRs232Frame), table.data);
    // Byte 7 gets 1, byte 8 gets 2, and so on up to byte 69, which gets 63.
    for (int i = kRs232FirstCommand; i < kControlTableSize; ++i)
        table.data[i] = uint8_t(i - kRs232FirstCommand + 1);
    return table;
}

// Every entry is visited, counted or not, and the name of each one whose byte holds code is
// appended. The Chinese name is used only when language is not 0 and the entry has one. An unnamed
// entry holding the code appends an empty string.
QString nameList(TableKind kind, const TableBytes& table, uint8_t code, uchar language)
{
    QString names;
    for (const CodeEntry& entry : entries(kind)) {
        if (table[entry.byte] != code)
            continue;
        const char* name = (language != 0 && entry.chinese) ? entry.chinese : entry.english;
        names += QString::fromUtf8(name);
    }
    return names;
}

QString duplicateReport(TableKind kind, const TableBytes& table, uchar language, int heldBytes)
{
    // One zero-started counter for each possible byte value.
    std::array<int, 256> uses{};
    for (const CodeEntry& entry : entries(kind)) {
        // Only counted entries below heldBytes are counted. With heldBytes 64, for example, the
        // infrared bypass-list keys at bytes 64 to 68 drop out.
        if (entry.counted && entry.byte < heldBytes)
            ++uses[table[entry.byte]];
    }
    QString report;
    // Codes are walked upwards from 0, so the lines come out in ascending order. A code used twice
    // or more, say 10, adds "\n\r0A:" and then its name list.
    for (int code = 0; code < int(uses.size()); ++code) {
        if (uses[code] < 2)
            continue;
        report += QStringLiteral("\n\r%1:").arg(code, 2, 16, QLatin1Char('0')).toUpper();
        report += nameList(kind, table, uint8_t(code), language);
    }
    return report;
}

bool passesDuplicateCheck(TableKind kind, const TableBytes& table, int heldBytes)
{
    // Language 0 is passed because only whether the report is empty matters here, and that does
    // not depend on the names.
    return duplicateReport(kind, table, 0, heldBytes).isEmpty();
}

QString duplicateTitle(TableKind kind, uchar language)
{
    // English has one title for both tables.
    if (language == 0)
        return QStringLiteral("Remote Control");
    return kind == TableKind::Infrared ? QStringLiteral("红外控制") : QStringLiteral("扩展RS232控制");
}

QString duplicateText(const QString& report, uchar language)
{
    return (language == 0 ? QStringLiteral("Data is wrong.") : QStringLiteral("数据出错.")) + report;
}

QString readTableFile(const QString& path, TableBytes& table)
{
    // The read is asked for exactly kControlTableSize bytes. Only the Read outcome copies into
    // table, so on the other outcomes the table is left untouched.
    const inputfile::Contents file = inputfile::read(path, kControlTableSize);
    switch (file.outcome) {
    case inputfile::Contents::Outcome::Read:
        std::copy(file.bytes.cbegin(), file.bytes.cend(), table);
        return {};
    case inputfile::Contents::Outcome::WrongSize:
        // Builds the reason from the size found; for example, a 64-byte file gives "the file holds
        // 64 bytes, not 70".
        return QStringLiteral("the file holds %1 bytes, not %2").arg(file.size).arg(kControlTableSize);
    case inputfile::Contents::Outcome::CannotRead:
        break;
    }
    // CannotRead leaves the switch, and the reason that inputfile reports is returned.
    return file.error;
}

QString writeTableFile(const QString& path, const TableBytes& table)
{
    // Writes exactly kControlTableSize raw bytes and returns the text from
    // FileReplacement::replace unchanged.
    return FileReplacement::replace(path, QByteArray(reinterpret_cast<const char*>(table), kControlTableSize));
}

} // namespace tablecodes
