#include "ProtocolRules.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

constexpr int kPrograms = 16;      // program 0 (the current one) and slots 1 to 15
constexpr int kBootEffect = 46;    // the program the unit starts with, recalled and stored whole
constexpr int kProgramBlocks = 42; // 64-byte blocks of a program image
constexpr int kChannels = 12;      // mic A to reverb

enum class Range { None, Program, ProgramOrBootEffect, ProgramAndBlock, ChannelFirst, ChannelSecond };

// A command, the payload lengths its senders build and what its numbers must lie in.
struct CommandRule
{
    uint8_t cmd;
    std::vector<int> lengths;
    Range range = Range::None;
};

// Parameter commands carry (id, value); the per-channel crossover and delay senders put their
// 16-bit values behind the id: id, low, high, slope (4) and id, low, high (3).
const std::vector<int> kParameter{2, 3, 4};

const std::vector<CommandRule>& rules()
{
    static const std::vector<CommandRule> table = {
        {0x00, {0}}, {0x01, {0}}, {0x02, {0}}, {0x03, {0}}, {0x05, {0}},
        {0x10, {8}},
        {0x12, {65}},
        {0x13, {1, 20}},
        {0x14, {0, 1}},
        {0x15, {26}},
        {0x16, {1}},
        {0x17, {0}},
        {0x20, {8}, Range::ChannelFirst},
        {0x21, {3}, Range::ChannelSecond},
        {0x22, {5}, Range::ChannelFirst},
        {0x30, {2}, Range::ChannelFirst},
        {0x31, {2}, Range::ChannelFirst},
        {0x32, {2}, Range::ChannelFirst},
        {0x33, {3}, Range::ChannelFirst},
        {0x34, {3}, Range::ChannelFirst},
        {0x35, {40}, Range::ChannelFirst},
        {0x36, {1}},
        {0x37, {2}}, {0x38, {2}},
        // The microphone command also carries the transfer-curve block: tag, 13 curve bytes
        // and, with a handle, one more.
        {0x40, {2, 4, 14, 15}},
        // Effect reads (id, value), word writes (id, low, high), filters (id, low, high, extra).
        {0x41, {2, 3, 4}},
        {0x50, kParameter}, {0x51, kParameter}, {0x52, kParameter}, {0x53, kParameter},
        {0x54, kParameter},
        {0x55, {2}},
        {0x60, {2}}, {0x61, {2}}, {0x62, {2}}, {0x63, {2}}, {0x64, {2}},
        {0xD0, {2}},
        {0xD1, {2, 3}},
        {0xD2, {33}},
        {0xD3, {0}},
        {0xD4, {70}},
        {0xD5, {0}},
        {0xD6, {70}},
        {0xD7, {0}},
        {0xD9, {2}},
        {0xDB, {0}},
        {0xF0, {66}, Range::ProgramAndBlock},
        {0xF1, {2}, Range::ProgramAndBlock},
        {0xF2, {16}, Range::ProgramOrBootEffect},
        {0xF3, {1}, Range::ProgramOrBootEffect},
        {0xF4, {1}, Range::Program},
        {0xF5, {16}, Range::Program},
        {0xF6, {1}, Range::Program},
    };
    return table;
}

int byteAt(const QByteArray& payload, int index)
{
    return static_cast<uint8_t>(payload.at(index));
}

QString outOfRange(const CommandRule& rule, const QByteArray& p)
{
    switch (rule.range) {
    case Range::None:
        return {};
    case Range::ProgramOrBootEffect:
        if (byteAt(p, 0) == kBootEffect)
            return {};
        Q_FALLTHROUGH();
    case Range::Program:
    case Range::ProgramAndBlock:
        if (byteAt(p, 0) >= kPrograms)
            return QStringLiteral("program %1 out of range").arg(byteAt(p, 0));
        if (rule.range == Range::ProgramAndBlock && byteAt(p, 1) >= kProgramBlocks)
            return QStringLiteral("block %1 out of range").arg(byteAt(p, 1));
        return {};
    case Range::ChannelFirst:
    case Range::ChannelSecond: {
        const int channel = byteAt(p, rule.range == Range::ChannelFirst ? 0 : 1);
        return channel < kChannels ? QString() : QStringLiteral("channel %1 out of range").arg(channel);
    }
    }
    return {};
}

} // namespace

QString protocolViolation(const ReceivedFrame& frame)
{
    const QString command = QStringLiteral("command 0x%1").arg(frame.cmd, 2, 16, QLatin1Char('0'));
    if (!frame.checksumOk)
        return command + QStringLiteral(": wrong checksum");
    if (!frame.trailerOk)
        return command + QStringLiteral(": broken trailer");
    const auto& table = rules();
    const auto rule = std::find_if(table.begin(), table.end(),
                                   [&frame](const CommandRule& r) { return r.cmd == frame.cmd; });
    if (rule == table.end())
        return command + QStringLiteral(": unknown to the unit");
    const int length = frame.payload.size();
    if (std::find(rule->lengths.begin(), rule->lengths.end(), length) == rule->lengths.end())
        return command + QStringLiteral(": no sender builds %1 payload bytes").arg(length);
    const QString range = outOfRange(*rule, frame.payload);
    return range.isEmpty() ? QString() : command + QStringLiteral(": ") + range;
}
