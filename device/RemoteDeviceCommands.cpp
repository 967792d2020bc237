/*
 * Each Send_ method or setter turns its arguments into a byte payload, with 16-bit values sent low
 * byte first, and passes it with its Sender to queue. queue uses the sender's position to find its
 * row in kCommandRows. It refuses Connected rows while the image reports no connection or a
 * disconnect is pending. Otherwise it fills a new request with the row's command, reply length,
 * wait and try count and hands it to the link. Several setters first change the image and then
 * send the value the image kept. Send_CMD_CONNECT and Send_CMD_DISCONNECT share m_disconnecting
 * with queue to close the gate.
 */
#include "RemoteDevice.h"

#include "LocalDevice.h"
#include "datadef.h"
#include "logcategories.h"

#include <QDebug>

#include <algorithm>

// The command set as the application sends it: one row per sender, and one engine that
// builds a row's request and queues it. The senders only build their payload and apply their
// image step.

namespace remotecmd {
// The position of each enumerator is its row index in kCommandRows. A new sender needs its row at
// the same position, or the static_assert below stops the build.
enum class Sender : uint8_t {
    Read0x00, Search, Connect, Disconnect, ReadOnlineFlag,
    SetLock, SetLogo, Data0x13, Byte0x13, ReadLevel, Byte0x14,
    SetBltName, ReadBltName, Read0x17,
    Peq, EqTypeBypass, Geq,
    CompSw, CompThres, CompRatio, CompAtt, CompRelease, DuoSetData, CommModel, Comp0x37, Comp0x38,
    InMicPara, MicFbcPara, MicFbcParaW, MicFbcPara1, MicFbcPara2, EffFilter,
    InMusPara, OutMainPara, OutSubPara, OutCentPara, OutSurPara, OutRecordPara,
    Limit0x60, Limit0x61, Limit0x62, Limit0x63, Limit0x64,
    D0Para, CfgPara, CfgPara2, CfgWrite, CfgRead, IrdaWrite, IrdaRead, ExtCommWrite, ExtCommRead,
    SetAuxPara, ReadAuxData,
    ProgWrite, ProgRead, ProgStore, ProgRecall, ProgErase, ProgSetName, ProgGetName,
    SetData,        // command byte from the caller
    ChannelFilter,  // command byte from the channel
    ChannelDelay,   // command byte from the channel
};
} // namespace remotecmd

namespace {

using remotecmd::Sender;

// Connected rows are refused by queue while getConnected() is zero or a disconnect is queued.
// Always rows (search, connect, disconnect, online flag) go out in either state, which is what
// lets a connect start from the disconnected state.
enum class Gate : uint8_t { Always, Connected };

// A parameter that makes the processor work longer (copying a channel pair's settings,
// rewriting its configuration): while the first payload byte lies in [first, last] the link
// waits slowWaitMs instead.
struct SlowParams
{
    // With the defaults first = last = -1, no payload byte (0 to 255) ever falls in the range, so
    // rows without a slow range always use their own waitMs.
    int first = -1;
    int last = -1;
    int slowWaitMs = 0;
};

// Example: Send_CMD_SET_CFG_PARA(20, v) has payload[0] = 20, inside [20, 21], so the request waits
// 5000 ms instead of the row's 150. Item 22 keeps 150.
constexpr SlowParams kPairLink{0x25, 0x25, 8000};
constexpr SlowParams kCfgRewrite{20, 21, 5000};

// One row per sender. queue copies cmd, ackLen, waitMs and tryCount into the request unchanged,
// except that waitMs gives way to slow.slowWaitMs for a payload in the slow range.
struct CommandRow
{
    Sender sender;
    uint8_t cmd;
    uint8_t ackLen;   // reply data bytes the link reads
    int waitMs;
    uint8_t tryCount;
    Gate gate;
    SlowParams slow = {};
};

constexpr Gate A = Gate::Always;
constexpr Gate C = Gate::Connected;

// Several senders share a command byte (0x13, 0x14, 0x41, 0xD1) and differ only in reply length
// and wait. The three rows with command 0x00 at the end never send 0x00 themselves: queue replaces
// it with the cmd argument.
constexpr CommandRow kCommandRows[] = {
    {Sender::Read0x00,       0x00, 15,   100, 2, C},
    {Sender::Search,         0x01,  0,   120, 1, A},
    {Sender::Connect,        0x02, 16,   350, 1, A},
    {Sender::Disconnect,     0x03,  0,   100, 2, A},
    {Sender::ReadOnlineFlag, 0x05,  0,   120, 1, A},
    {Sender::SetLock,        0x10,  1,  1000, 2, C},
    {Sender::SetLogo,        0x12,  1,   300, 2, C},
    {Sender::Data0x13,       0x13,  0,   200, 2, C},
    {Sender::Byte0x13,       0x13,  1,   150, 2, C},
    {Sender::ReadLevel,      0x14,  8,   100, 2, C},
    {Sender::Byte0x14,       0x14,  1,   150, 2, C},
    {Sender::SetBltName,     0x15,  0,   150, 2, C},
    {Sender::ReadBltName,    0x16, 30,   150, 2, C},
    {Sender::Read0x17,       0x17, 22,   150, 2, C},
    {Sender::Peq,            0x20,  0,   200, 2, C},
    {Sender::EqTypeBypass,   0x21,  1,   300, 2, C},
    {Sender::Geq,            0x22,  0,   100, 2, C},
    {Sender::CompSw,         0x30,  0,   100, 2, C},
    {Sender::CompThres,      0x31,  0,   100, 2, C},
    {Sender::CompRatio,      0x32,  0,   100, 2, C},
    {Sender::CompAtt,        0x33,  0,   100, 2, C},
    {Sender::CompRelease,    0x34,  0,   100, 2, C},
    {Sender::DuoSetData,     0x35,  0,  1000, 2, C},
    {Sender::CommModel,      0x36,  0,   500, 2, C},
    {Sender::Comp0x37,       0x37,  0,   100, 2, C},
    {Sender::Comp0x38,       0x38,  0,   100, 2, C},
    {Sender::InMicPara,      0x40,  0,   200, 1, C, kPairLink},
    {Sender::MicFbcPara,     0x41,  1,  1000, 2, C},
    {Sender::MicFbcParaW,    0x41,  1,  1000, 2, C},
    {Sender::MicFbcPara1,    0x41, 18, 10000, 2, C},
    {Sender::MicFbcPara2,    0x41, 14, 10000, 2, C},
    {Sender::EffFilter,      0x41,  0,   150, 2, C},
    {Sender::InMusPara,      0x50,  0,   150, 2, C, kPairLink},
    {Sender::OutMainPara,    0x51,  0,   150, 2, C, kPairLink},
    {Sender::OutSubPara,     0x52,  0,   100, 2, C},
    {Sender::OutCentPara,    0x53,  0,   150, 2, C},
    {Sender::OutSurPara,     0x54,  0,   150, 2, C, kPairLink},
    {Sender::OutRecordPara,  0x55,  0,   100, 2, C},
    {Sender::Limit0x60,      0x60,  0,   100, 2, C},
    {Sender::Limit0x61,      0x61,  0,   100, 2, C},
    {Sender::Limit0x62,      0x62,  0,   100, 2, C},
    {Sender::Limit0x63,      0x63,  0,   100, 2, C},
    {Sender::Limit0x64,      0x64,  0,   100, 2, C},
    {Sender::D0Para,         0xD0,  0,   100, 1, C},
    {Sender::CfgPara,        0xD1,  1,   150, 2, C, kCfgRewrite},
    {Sender::CfgPara2,       0xD1,  1,   150, 2, C, kCfgRewrite},
    {Sender::CfgWrite,       0xD2,  0,   500, 2, C},
    {Sender::CfgRead,        0xD3, 33,   300, 2, C},
    {Sender::IrdaWrite,      0xD4,  0,  1000, 2, C},
    {Sender::IrdaRead,       0xD5, 70,   300, 2, C},
    {Sender::ExtCommWrite,   0xD6,  0,  1000, 2, C},
    {Sender::ExtCommRead,    0xD7, 70,   300, 2, C},
    {Sender::SetAuxPara,     0xD9,  1,   200, 2, C},
    {Sender::ReadAuxData,    0xDB, 64,   500, 2, C},
    {Sender::ProgWrite,      0xF0,  0,  1200, 2, C},
    {Sender::ProgRead,       0xF1, 66,  1000, 2, C},
    {Sender::ProgStore,      0xF2,  0,  1500, 2, C},
    {Sender::ProgRecall,     0xF3,  0,  4500, 2, C},
    {Sender::ProgErase,      0xF4,  0,   210, 2, C},
    {Sender::ProgSetName,    0xF5,  0,   100, 2, C},
    {Sender::ProgGetName,    0xF6, 17,  1200, 2, C},
    {Sender::SetData,        0x00,  0,   350, 2, C},
    {Sender::ChannelFilter,  0x00,  0,   100, 2, C},
    {Sender::ChannelDelay,   0x00,  0,   500, 2, C},
};

// Confirms at compile time that row i carries the sender whose value is i. That is what allows
// rowOf to index the table directly instead of searching it.
constexpr bool rowsFollowSenders()
{
    for (std::size_t i = 0; i < std::size(kCommandRows); ++i) {
        if (std::size_t(kCommandRows[i].sender) != i)
            return false;
    }
    return true;
}
static_assert(rowsFollowSenders(), "one row per sender, in the order of the senders");

// A plain array index, valid for every Sender because of the static_assert above.
const CommandRow& rowOf(Sender sender)
{
    return kCommandRows[std::size_t(sender)];
}

// Command and parameter base of a channel's crossover and delay.
struct ChannelAddress
{
    uint8_t cmd;
    uint8_t base;
};

// Indexed by channel number. Left and right channels of a pair share one command, and the right
// one's parameters start 0x10 higher. Example: channel 8 (main R) uses command 0x51 with base
// 0x10, so its high-pass parameter byte is 0x10 + 5 = 0x15.
constexpr ChannelAddress kChannelAddress[kOutChannelCount] = {
    {0x40, 0x00}, {0x40, 0x10}, // mic A, mic B
    {0x50, 0x00}, {0x50, 0x10}, // music L, R
    {0x52, 0x00},               // subwoofer
    {0x53, 0x00},               // centre
    {0x41, 0x00},               // echo
    {0x51, 0x00}, {0x51, 0x10}, // main L, R
    {0x54, 0x00}, {0x54, 0x10}, // surround L, R
    {0x41, 0x03},               // reverb
};

// Offsets added to a channel's base to form the first payload byte of a crossover or delay frame.
constexpr int kHpfParam = 5;
constexpr int kLpfParam = 6;
constexpr int kDelayParam = 4;
constexpr int kMaxSlope = 10;
// Fixed field widths: a Bluetooth name is always sent as 26 bytes and a program name as 15,
// whatever the text length.
constexpr int kBltNameSize = 26;
constexpr int kProgNameBytes = 15;

bool isChannel(int ch)
{
    return ch >= 0 && ch < kOutChannelCount;
}

bool isBand(int ch, int band)
{
    return isChannel(ch) && band >= 0 && band < kBandSlots;
}

// Only these channels have a delay on the processor.
bool hasDelay(int ch)
{
    // Excludes channels 0, 1, 6 and 11, the mic A, mic B, echo and reverb entries of
    // kChannelAddress. Send_CMD_SET_DELAY_PARA returns false for them without touching the link.
    return isChannel(ch) && ch != 0 && ch != 1 && ch != 6 && ch != 11;
}

// Example: 1000 = 0x03E8 gives lo 0xE8 and hi 0x03. Only the low 16 bits of a value ever reach the
// wire.
uint8_t lo(int value) { return uint8_t(value & 0xFF); }
uint8_t hi(int value) { return uint8_t((value >> 8) & 0xFF); }

void append(std::vector<uint8_t>& payload, const uint8_t* bytes, int count)
{
    // Growing by hand keeps GCC 12's -Warray-bounds from misreading the inlined insert.
    const std::size_t start = payload.size();
    // count must not be negative, and bytes must hold count readable bytes.
    payload.resize(start + std::size_t(count));
    std::copy(bytes, bytes + count, payload.begin() + std::ptrdiff_t(start));
}

template <std::size_t N>
void append(std::vector<uint8_t>& payload, const std::array<uchar, N>& bytes)
{
    append(payload, bytes.data(), int(N));
}

// The first n bytes of text, padded with 0x00.
void appendFixed(std::vector<uint8_t>& payload, const QByteArray& text, int n)
{
    // The result is always exactly n bytes. Example: "ABC" with n = 15 appends 0x41 0x42 0x43 and
    // twelve zero bytes, and text longer than n is cut at n.
    for (int i = 0; i < n; ++i)
        payload.push_back(i < text.size() ? uint8_t(text.at(i)) : 0);
}

} // namespace

// Returns false without allocating anything when the gate is closed or no link is set. Only
// requests the link accepted mark the device busy.
bool CRemoteDevice::queue(Sender sender, const Payload& payload, int cmd)
{
    const CommandRow& row = rowOf(sender);
    // From the disconnect on, the processor is left as it was: an edit still pending (a drag
    // sent on a timer, a value sent on the next tick) is dropped, and the next connect reads
    // the processor's values anyway.
    if (row.gate == Gate::Connected && (!getConnected() || m_disconnecting.load()))
        return false;
    if (!m_protocol)
        return false;

    auto* request = new _struct_request;
    // A negative cmd keeps the row's command byte. Otherwise the caller's value is cut to one
    // byte.
    request->cmd = cmd < 0 ? row.cmd : uint8_t(cmd);
    request->devId = getDeviceId();
    // The payload length is stored in a single byte.
    request->dataLen = uint8_t(payload.size());
    std::copy(payload.begin(), payload.end(), request->data);
    request->ackLen = row.ackLen;
    // Example: a music-input call with payload[0] = 0x25 matches kPairLink and waits 8000 ms. An
    // empty payload never counts as slow.
    const bool slow = !payload.empty() && payload[0] >= row.slow.first && payload[0] <= row.slow.last;
    request->waitMs = slow ? row.slow.slowWaitMs : row.waitMs;
    request->tryCount = row.tryCount;

    if (!m_protocol->sendRequest(request))
        return false;
    // applyReply sets busy back to 0 at the start of every reply it handles, so this marks the
    // span from queueing to the next reply.
    Set_busy(100);
    return true;
}

// ---- link ----------------------------------------------------------------------------------

bool CRemoteDevice::Send_CMD_0x00_READ() { return queue(Sender::Read0x00, {}); }
bool CRemoteDevice::Send_CMD_SEARCH() { return queue(Sender::Search, {}); }
// Connect is an Always row, so it is queued even while a disconnect is pending. The flag is
// lowered only once the link took the connect, so a refused connect leaves parameter senders
// blocked.
bool CRemoteDevice::Send_CMD_CONNECT()
{
    if (!queue(Sender::Connect, {}))
        return false;
    m_disconnecting.store(false);
    return true;
}

bool CRemoteDevice::Send_CMD_DISCONNECT()
{
    // Closed before the request is queued: a sender on another thread cannot slip in behind it.
    const bool wasDisconnecting = m_disconnecting.exchange(true);
    // exchange returns the earlier value, so the flag can be put back as it was if the link
    // refuses the disconnect. Without the restore, a refused disconnect would block every
    // Connected row until the next connect.
    if (queue(Sender::Disconnect, {}))
        return true;
    m_disconnecting.store(wasDisconnecting);
    return false;
}
bool CRemoteDevice::Send_CMD_READ_ONLINE_FLAG() { return queue(Sender::ReadOnlineFlag, {}); }

void CRemoteDevice::sendOffline()
{
    qCDebug(lcDevice) << "rs: c";
    // The result is dropped; a refused disconnect leaves the flag as it was before.
    Send_CMD_DISCONNECT();
}

// ---- lock, logo, levels, Bluetooth name ------------------------------------------------------

bool CRemoteDevice::Send_CMD_SET_LOCK(const LockFrame& frame)
{
    Payload payload;
    append(payload, frame);
    return queue(Sender::SetLock, payload);
}

bool CRemoteDevice::Send_CMD_SET_LOGO(int block, const LogoBitmap& bitmap)
{
    // The block number goes first, then the bitmap bytes.
    Payload payload{lo(block)};
    append(payload, bitmap);
    return queue(Sender::SetLogo, payload);
}

bool CRemoteDevice::Send_CMD_0x13_DATA(const Data0x13& data)
{
    Payload payload;
    append(payload, data);
    return queue(Sender::Data0x13, payload);
}

bool CRemoteDevice::Send_CMD_0x13_BYTE(uchar a) { return queue(Sender::Byte0x13, {a}); }
bool CRemoteDevice::Send_CMD_READ_LEVEL() { return queue(Sender::ReadLevel, {}); }
bool CRemoteDevice::Send_CMD_0x14_BYTE(uchar a) { return queue(Sender::Byte0x14, {a}); }

bool CRemoteDevice::Send_CMD_SET_BLT_NAME(const QByteArray& name)
{
    Payload payload;
    appendFixed(payload, name, kBltNameSize);
    return queue(Sender::SetBltName, payload);
}

// One zero byte is sent. The row reads 30 reply bytes, the same count applyBleName walks through.
bool CRemoteDevice::Send_CMD_READ_BLT_NAME() { return queue(Sender::ReadBltName, {0x00}); }
bool CRemoteDevice::Send_CMD_0x17_READ() { return queue(Sender::Read0x17, {}); }

// ---- EQ bands ------------------------------------------------------------------------------

bool CRemoteDevice::Send_CMD_PEQ(int ch, int band, _struct_peq peq)
{
    if (!isBand(ch, band))
        return false;
    // Eight bytes: channel, band, frequency low and high, gain low and high, q and type.
    return queue(Sender::Peq, {lo(ch), lo(band), lo(peq.freq), hi(peq.freq), lo(peq.gain), hi(peq.gain),
                        peq.q, peq.type});
}

// kind 0 stores the value with setEQAllbypass and any other kind with setEQPeqgeq. The image
// changes even when queue then refuses the frame.
bool CRemoteDevice::Send_CMD_SET_EQ_TYPE_BYPASS(uchar kind, uchar ch, uchar value)
{
    // The image follows the switch also while no link is up.
    if (kind != 0)
        m_image->setEQPeqgeq(ch, value);
    else
        m_image->setEQAllbypass(ch, value);
    return queue(Sender::EqTypeBypass, {kind, ch, value});
}

bool CRemoteDevice::Send_CMD_GEQ(uchar ch, uchar band, int gain)
{
    if (!isBand(ch, band))
        return false;
    // Five bytes: channel, band, gain low and high, and a trailing zero byte.
    return queue(Sender::Geq, {ch, band, lo(gain), hi(gain), 0x00});
}

void CRemoteDevice::setOutEQGain(int ch, int eq, int gain, uchar geq)
{
    // A nonzero geq changes only the image. A PEQ gain sends the whole band as the image now holds
    // it, not just the gain.
    m_image->setOutEQGain(ch, eq, gain, geq);
    // Cut to a byte, a channel out of range would address another channel's band.
    if (geq == 0 && isBand(ch, eq))
        Send_CMD_PEQ(ch, eq, m_image->GET_CMD_PEQ(uchar(ch), uchar(eq)));
}

void CRemoteDevice::setOutGEQGain(int ch, int eq, int gain)
{
    m_image->setOutGEQGain(ch, eq, gain);
    if (!isBand(ch, eq))
        return; // the image ignored it; its getter would hand out a stand-in 0
    // The processor gets the gain the image kept (clamped and limited), not the raw argument.
    Send_CMD_GEQ(uchar(ch), uchar(eq), m_image->getOutGEQGain(ch, eq));
}

void CRemoteDevice::resendPEQA(uchar ch, uchar band, int)
{
    if (!isBand(ch, band))
        return;
    // Sends the band as the image holds it. The unnamed arguments play no part.
    Send_CMD_PEQ(ch, band, m_image->GET_CMD_PEQ(ch, band));
}

// B and C drop their extra arguments and send the same frame as A.
void CRemoteDevice::resendPEQB(uchar ch, uchar band, int) { resendPEQA(ch, band, 0); }
void CRemoteDevice::resendPEQC(uchar ch, uchar band, int, int, int) { resendPEQA(ch, band, 0); }

// ---- crossover and delay, addressed by channel -------------------------------------------------

void CRemoteDevice::sendChannelFilter(int ch, int paramOffset, int freq, int slope)
{
    if (!isChannel(ch))
        return;
    const ChannelAddress& address = kChannelAddress[ch];
    // Example: channel 2 (music L), high-pass at 80 Hz, slope 3 gives command 0x50 and payload
    // {0x05, 0x50, 0x00, 0x03}.
    queue(Sender::ChannelFilter, {uint8_t(address.base + paramOffset), lo(freq), hi(freq), lo(slope)},
          address.cmd);
}

void CRemoteDevice::setOutHPFFreq(int ch, int freq)
{
    m_image->setOutHPFFreqc(ch, freq);
    // The frame carries the frequency argument as given, together with the slope the image holds
    // for the channel.
    sendChannelFilter(ch, kHpfParam, freq, m_image->getOutHPFSlope(ch));
}

void CRemoteDevice::setOutHPFSlope(int ch, int slope)
{
    // The unsigned compare rejects negative slopes too, since -1 becomes a huge value, so only 0
    // to 10 reach the image and the frame.
    if (unsigned(slope) > kMaxSlope)
        return;
    m_image->setOutHPFSlopec(ch, uchar(slope));
    sendChannelFilter(ch, kHpfParam, m_image->getOutHPFFreq(ch), slope);
}

void CRemoteDevice::setOutLPFFreq(int ch, int freq)
{
    m_image->setOutLPFFreqc(ch, freq);
    sendChannelFilter(ch, kLpfParam, freq, m_image->getOutLPFSlope(ch));
}

void CRemoteDevice::setOutLPFSlope(int ch, int slope)
{
    if (unsigned(slope) > kMaxSlope)
        return;
    m_image->setOutLPFSlopec(ch, uchar(slope));
    sendChannelFilter(ch, kLpfParam, m_image->getOutLPFFreq(ch), slope);
}

// Image only; no frame is queued, so the processor keeps its value until another setter sends one.
void CRemoteDevice::setOutHPFFreqView(int ch, int freq) { m_image->setOutHPFFreqc(ch, freq); }
void CRemoteDevice::setOutLPFFreqView(int ch, int freq) { m_image->setOutLPFFreqc(ch, freq); }

bool CRemoteDevice::Send_CMD_SET_DELAY_PARA(int ch)
{
    if (!hasDelay(ch))
        return false;
    const ChannelAddress& address = kChannelAddress[ch];
    const int delay = m_image->getOutDelay(ch);
    // The delay switch is ORed into the byte that carries the delay's high byte. Example: delay
    // 300 = 0x012C on channel 2 gives command 0x50 with payload {0x04, 0x2C, 0x01 | switch}.
    const uint8_t highAndSwitch = hi(delay) | m_image->getDelaySwitch(ch);
    return queue(Sender::ChannelDelay, {uint8_t(address.base + kDelayParam), lo(delay), highAndSwitch},
          address.cmd);
}

// ---- dynamics ------------------------------------------------------------------------------

bool CRemoteDevice::Send_CMD_COMP_SW(int ch, int value) { return queue(Sender::CompSw, {lo(ch), lo(value)}); }
bool CRemoteDevice::Send_CMD_COMP_THRES(int ch, int value) { return queue(Sender::CompThres, {lo(ch), lo(value)}); }
bool CRemoteDevice::Send_CMD_COMP_RATIO(int ch, int value) { return queue(Sender::CompRatio, {lo(ch), lo(value)}); }

bool CRemoteDevice::Send_CMD_COMP_ATT(int ch, int value)
{
    return queue(Sender::CompAtt, {lo(ch), lo(value), hi(value)});
}

bool CRemoteDevice::Send_CMD_COMP_RELEASE(int ch, int value)
{
    return queue(Sender::CompRelease, {lo(ch), lo(value), hi(value)});
}

bool CRemoteDevice::Send_DUOCMD_SET_DATA(int ch, const CompCurve& curve, const CompCurvePoints& points)
{
    // Layout: channel byte, then the curve bytes, then the curve points, in that order.
    Payload payload{lo(ch)};
    append(payload, curve);
    append(payload, points);
    return queue(Sender::DuoSetData, payload);
}

bool CRemoteDevice::Send_CMD_COMMODEL(uchar mode) { return queue(Sender::CommModel, {mode}); }
bool CRemoteDevice::Send_CMD_COMP_0x37(int a, int b) { return queue(Sender::Comp0x37, {lo(a), lo(b)}); }
bool CRemoteDevice::Send_CMD_COMP_0x38(int a, int b) { return queue(Sender::Comp0x38, {lo(a), lo(b)}); }
bool CRemoteDevice::Send_CMD_LIMIT_0x60(int a, int b) { return queue(Sender::Limit0x60, {lo(a), lo(b)}); }
bool CRemoteDevice::Send_CMD_LIMIT_0x61(int a, int b) { return queue(Sender::Limit0x61, {lo(a), lo(b)}); }
bool CRemoteDevice::Send_CMD_LIMIT_0x62(int a, int b) { return queue(Sender::Limit0x62, {lo(a), lo(b)}); }
bool CRemoteDevice::Send_CMD_LIMIT_0x63(int a, int b) { return queue(Sender::Limit0x63, {lo(a), lo(b)}); }
bool CRemoteDevice::Send_CMD_LIMIT_0x64(int a, int b) { return queue(Sender::Limit0x64, {lo(a), lo(b)}); }

// ---- microphone, effect, music and output parameters ------------------------------------------

bool CRemoteDevice::Send_CMD_SET_IN_MIC_PARA(uchar id, uchar value) { return queue(Sender::InMicPara, {id, value}); }

bool CRemoteDevice::Send_CMD_READ_IN_MIC_FBC_PARA(uchar id, uchar value)
{
    // MicFbcPara and MicFbcParaW both use command 0x41 with a one-byte reply. applyReply stores
    // only the bytes actually received, so the rest of the effect status stays as it was.
    return queue(Sender::MicFbcPara, {id, value});
}

bool CRemoteDevice::Send_CMD_READ_IN_MIC_FBC_PARA_W(uchar id, int value)
{
    return queue(Sender::MicFbcParaW, {id, lo(value), hi(value)});
}

// The first payload byte comes back as the tag of the effect data (0x15 echo, 0x34 reverb).
bool CRemoteDevice::Send_CMD_READ_IN_MIC_FBC_PARA1(uchar echoType) { return queue(Sender::MicFbcPara1, {0x15, echoType}); }
// Same command as the echo read, with a 14-byte reply where the echo read takes 18.
bool CRemoteDevice::Send_CMD_READ_IN_MIC_FBC_PARA2(uchar reverbType) { return queue(Sender::MicFbcPara2, {0x34, reverbType}); }

bool CRemoteDevice::Send_CMD_SET_EFF_FILTER(int id, int value, uchar extra)
{
    return queue(Sender::EffFilter, {lo(id), lo(value), hi(value), extra});
}

bool CRemoteDevice::Send_CMD_SET_IN_MUS_PARA(int id, int value) { return queue(Sender::InMusPara, {lo(id), lo(value)}); }
bool CRemoteDevice::Send_CMD_SET_OUT_MAIN_PARA(int id, int value) { return queue(Sender::OutMainPara, {lo(id), lo(value)}); }
bool CRemoteDevice::Send_CMD_SET_OUT_SUR_PARA(int id, int value) { return queue(Sender::OutSurPara, {lo(id), lo(value)}); }
bool CRemoteDevice::Send_CMD_SET_OUT_SUB_PARA(int id, int value) { return queue(Sender::OutSubPara, {lo(id), lo(value)}); }
bool CRemoteDevice::Send_CMD_SET_OUT_CENT_PARA(int id, int value) { return queue(Sender::OutCentPara, {lo(id), lo(value)}); }
bool CRemoteDevice::Send_CMD_SET_OUT_RECORD_PARA(int id, int value) { return queue(Sender::OutRecordPara, {lo(id), lo(value)}); }

bool CRemoteDevice::Send_CMD_SET_DATA(uchar cmd, uchar len, const uchar* data)
{
    Payload payload;
    // A null data pointer gives an empty payload, and len is then ignored.
    if (data)
        append(payload, data, len);
    // Whatever cmd is passed, this row's 350 ms wait and zero-byte reply apply, even for a command
    // byte that has its own row.
    return queue(Sender::SetData, payload, cmd);
}

// ---- configuration, control tables, aux block ----------------------------------------------------

bool CRemoteDevice::Send_CMD_0xD0_PARA(int a, int b) { return queue(Sender::D0Para, {lo(a), lo(b)}); }
// Items 20 and 21 fall in kCfgRewrite and wait 5000 ms; every other item waits 150.
bool CRemoteDevice::Send_CMD_SET_CFG_PARA(int item, int value) { return queue(Sender::CfgPara, {lo(item), lo(value)}); }

bool CRemoteDevice::Send_CMD_SET_CFG_PARA_2(int item, int value, int value2)
{
    return queue(Sender::CfgPara2, {lo(item), lo(value), lo(value2)});
}

bool CRemoteDevice::Send_CMD_CFG_PARA_WRITE(const _device_data& block)
{
    constexpr int kWrittenBytes = 33;
    Payload payload;
    // Exactly 33 bytes of the block are sent, the same count the configuration read row takes
    // back.
    append(payload, block.pdata, kWrittenBytes);
    return queue(Sender::CfgWrite, payload);
}

bool CRemoteDevice::Send_CMD_CFG_PARA_READ() { return queue(Sender::CfgRead, {}); }

bool CRemoteDevice::Send_CMD_IRDA_PARA_WRITE(const _ir_data& table)
{
    Payload payload;
    // kControlTableSize bytes of the table, taken as they stand.
    append(payload, table.irdata, kControlTableSize);
    return queue(Sender::IrdaWrite, payload);
}

bool CRemoteDevice::Send_CMD_IRDA_PARA_READ() { return queue(Sender::IrdaRead, {}); }

bool CRemoteDevice::Send_CMD_EXT_COMM_PARA_WRITE(const _rs232_data& table)
{
    Payload payload;
    append(payload, table.data, kControlTableSize);
    return queue(Sender::ExtCommWrite, payload);
}

bool CRemoteDevice::Send_CMD_EXT_COMM_PARA_READ() { return queue(Sender::ExtCommRead, {}); }
bool CRemoteDevice::Send_CMD_SET_AUX_PARA(int a, int b) { return queue(Sender::SetAuxPara, {lo(a), lo(b)}); }
bool CRemoteDevice::Send_CMD_READ_AUX_DATA() { return queue(Sender::ReadAuxData, {}); }

// ---- programs ------------------------------------------------------------------------------

bool CRemoteDevice::Send_CMD_PROG_WRITE(int prog, int block, const ProgImageBlock& data)
{
    Payload payload{lo(prog), lo(block)};
    append(payload, data);
    return queue(Sender::ProgWrite, payload);
}

// The second argument is ignored. One read is queued per block, each carrying the program and
// block number, and its reply stores that block in the image.
bool CRemoteDevice::Send_CMD_PROG_READ(int prog, int)
{
    qCDebug(lcDevice) << "rs:" << "send read prog 2";
    // Checked once up front so no block is queued while disconnected. A disconnect queued mid-loop
    // still stops the later blocks through queue's gate, while blocks already queued stay with the
    // link.
    if (!getConnected())
        return false;
    qCDebug(lcDevice) << "rs:" << "send read prog 3";
    // A refused block ends the read: the caller sees it at once instead of waiting for it.
    for (int block = 0; block < kProgBlockCount; ++block) {
        if (!queue(Sender::ProgRead, {lo(prog), lo(block)}))
            return false;
    }
    return true;
}

bool CRemoteDevice::Send_CMD_PROG_STORE(int prog, const QByteArray& name)
{
    // Sixteen bytes in all: the program number, then its name cut or padded to 15 bytes.
    Payload payload{lo(prog)};
    appendFixed(payload, name, kProgNameBytes);
    return queue(Sender::ProgStore, payload);
}

bool CRemoteDevice::Send_CMD_PROG_RECALL(int prog) { return queue(Sender::ProgRecall, {lo(prog)}); }
bool CRemoteDevice::Send_CMD_PROG_ERASE(int prog) { return queue(Sender::ProgErase, {lo(prog)}); }

bool CRemoteDevice::Send_CMD_PROG_SET_NAME(int prog, const QByteArray& name)
{
    Payload payload{lo(prog)};
    appendFixed(payload, name, kProgNameBytes);
    return queue(Sender::ProgSetName, payload);
}

// The 17-byte reply brings back the program number followed by 16 name bytes, and the reply
// handler stores all 17 in the name row.
bool CRemoteDevice::Send_CMD_PROG_GET_NAME(int prog) { return queue(Sender::ProgGetName, {lo(prog)}); }
