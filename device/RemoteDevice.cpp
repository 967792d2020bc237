#include "RemoteDevice.h"

#include "ICommStatus.h"
#include "LocalDevice.h"
#include "datadef.h"
#include "frame.h"
#include "logcategories.h"
#include "refreshcmd.h"

#include <QDebug>
#include <QStringList>

#include <algorithm>

CRemoteDevice::CRemoteDevice()
    : m_image(std::make_unique<CLocalDevice>())
{
}

CRemoteDevice::~CRemoteDevice() = default;

void CRemoteDevice::setProtocol(IPROTOCOL* link)
{
    m_protocol = link;
    if (m_protocol)
        m_protocol->registerProtocolEvent(this);
}

void CRemoteDevice::setCommStatus(ICommStatus* sink)
{
    m_commStatus.store(sink);
}

void CRemoteDevice::showText(const statustext::Wording& wording)
{
    ICommStatus* sink = m_commStatus.load();
    if (!sink)
        return;
    try {
        showWording(*sink, wording, m_image->GetLanguage());
    } catch (const QString& thrown) {
        emit statusSinkFailed(thrown);
    }
}

void CRemoteDevice::showSendOk()
{
    showText(statustext::kSendOk);
}

// ---- the reply handler -----------------------------------------------------------------------

// A read's reply: stored only when it brought every data byte the request asked for, then
// announced, and for some reads confirmed in the status line. A failed or short read stores
// nothing and says nothing.
struct ReadReply
{
    enum class Flag { Keep, Raise };                     // raise the reply flag pages poll
    enum class Refresh { Plain, Program, ProgramBlock }; // the refresh carries d[0] (and d[1])
    enum class Status { Quiet, SendOk };

    uint8_t cmd;
    void (*store)(CLocalDevice& image, const uint8_t* d);
    int refreshCmd;
    Flag flag;
    Refresh refresh;
    Status status;
};

namespace {

constexpr int kConnectStatusBytes = 4;   // lock state and the three group masks
constexpr int kVersionByte = 10;
constexpr int kDeviceFlagByte = 11;
constexpr int kPlayModeByte = 15;        // counted from 1
constexpr int kStatusVersion = 10;
constexpr int kStatusDeviceFlag = 63;
constexpr int kStatusPlayMode = 64;      // counted from 0
constexpr int kStatusEffectFirst = 24;
constexpr int kStatusEffectBytes = 40;
constexpr int kEffectBytes = 21;
constexpr int kCfgItems = 33;
constexpr int kAuxBytes = 64;
constexpr int kBltNameReplyBytes = 30;
constexpr int kProgNameRowBytes = 17;
constexpr uint8_t kReplyArrived = 100;
constexpr int kNoLogoBlock = -1;

bool isOk(const _struct_request& r) { return r.failed == 0; }
bool isComplete(const _struct_request& r) { return r.state == frame::kReplyComplete; }

// A read brought its data only when the reply carried every byte the request asked for: a
// reply with an empty (or short) data part completes in the parser, yet stores nothing and
// counts as a failed read.
bool broughtData(const _struct_request& r)
{
    return isOk(r) && isComplete(r) && r.index >= r.ackLen;
}

// Data bytes the processor actually sent in a complete reply; a short acknowledgement carries
// fewer than the request asked for.
int receivedBytes(const _struct_request& r)
{
    return isComplete(r) ? std::min<int>(r.index, r.ackLen) : 0;
}

// Stores what a read brought under the image lock and raises the reply flag that the
// waiting pages poll, so they never see the flag before the data.
template <typename Store>
void storeRead(CLocalDevice& image, Store store)
{
    const auto lock = image.lockImage();
    image.Set_replyflag(kReplyArrived);
    store(image);
}

using F = ReadReply::Flag;
using R = ReadReply::Refresh;
using S = ReadReply::Status;

const ReadReply kReadReplies[] = {
    {0x14, [](CLocalDevice& image, const uint8_t* d) {
         for (int i = 0; i < kLevelCount; ++i)
             image.setLevel(i, d[i]);
     }, refresh::CMD_READ_LEVEL, F::Keep, R::Plain, S::SendOk},
    {0xD3, [](CLocalDevice& image, const uint8_t* d) {
         for (int i = 0; i < kCfgItems; ++i)
             image.set_CMD_CFG_PARA(uchar(i), d[i]);
     }, refresh::CMD_CFG_PARA_READ, F::Raise, R::Plain, S::SendOk},
    {0xD5, [](CLocalDevice& image, const uint8_t* d) {
         _ir_data table;
         std::copy(d, d + kControlTableSize, table.irdata);
         image.Send_CMD_IRDA_PARA_WRITE(table); // the image's version only stores it
     }, refresh::CMD_IRDA_PARA_READ, F::Raise, R::Plain, S::SendOk},
    {0xD7, [](CLocalDevice& image, const uint8_t* d) {
         _rs232_data table;
         std::copy(d, d + kControlTableSize, table.data);
         image.Send_CMD_EXT_COMM_PARA_WRITE(table); // the image's version only stores it
     }, refresh::CMD_EXT_COMM_PARA_READ, F::Raise, R::Plain, S::SendOk},
    {0xDB, [](CLocalDevice& image, const uint8_t* d) {
         for (int i = 0; i < kAuxBytes; ++i)
             image.setAuxData(uchar(i), d[i]);
     }, refresh::CMD_READ_AUX_DATA, F::Raise, R::Plain, S::SendOk},
    {0xF1, [](CLocalDevice& image, const uint8_t* d) {
         for (int i = 0; i < kProgBlockSize; ++i)
             image.setProgImageByte(d[0], d[1], uchar(i), d[2 + i]);
     }, refresh::CMD_PROG_READ, F::Keep, R::ProgramBlock, S::Quiet},
    {0xF6, [](CLocalDevice& image, const uint8_t* d) {
         // Position 0 receives the program number itself, 1 to 16 the name.
         for (int i = 0; i < kProgNameRowBytes; ++i)
             image.setProgNameByte(d[0], i, d[i]);
     }, refresh::CMD_PROG_GET_NAME, F::Raise, R::Program, S::Quiet},
};

const ReadReply* readReplyFor(uint8_t cmd)
{
    for (const ReadReply& read : kReadReplies) {
        if (read.cmd == cmd)
            return &read;
    }
    return nullptr;
}

} // namespace

void CRemoteDevice::onProtocolEvent(_struct_request* request)
{
    for (const _struct_request* r = request; r; r = r->next)
        applyReply(*r);
    freeRequestChain(request);
}

// Image updates of one reply happen under the image lock; refresh events and texts follow
// once it is released, so no observer sees half a record.
void CRemoteDevice::applyReply(const _struct_request& r)
{
    Set_busy(0);
    const uint8_t* d = r.ackData;
    switch (r.cmd) {
    case 0x01:
    case 0x05:
        if (!isOk(r))
            return;
        showSendOk();
        notifyRefresh(refresh::CMD_SEARCH, 0, 0);
        return;
    case 0x02:
        if (!broughtData(r))
            return;
        showText(statustext::kConnected);
        {
            const auto lock = m_image->lockImage();
            m_image->setConnected(1);
            for (int i = 0; i < kConnectStatusBytes; ++i)
                m_image->Set_Status(uchar(i), d[i]);
            m_image->Set_Status(kStatusVersion, d[kVersionByte]);
            m_image->Set_Status(kStatusDeviceFlag, d[kDeviceFlagByte]);
            m_image->Set_Status(kStatusPlayMode, uchar(d[kPlayModeByte] - 1));
        }
        qCDebug(lcDevice).noquote() << QStringLiteral("当前播放模式：") + QString::number(d[kPlayModeByte]);
        notifyRefresh(refresh::CMD_CONNECT, 0, 0);
        return;
    case 0x03:
        m_image->setConnected(0);
        showText(statustext::kDisconnected);
        notifyRefresh(refresh::CMD_DISCONNECT, 0, 0);
        return;
    case 0x10:
        notifyRefresh(refresh::CMD_SET_LOCK, 0, 0);
        showText(statustext::kOnline);
        return;
    case 0x12:
        // The processor names the block it took. A lost or empty answer names none: the
        // cleared reply byte would otherwise read as block 0.
        notifyRefresh(refresh::CMD_SET_LOGO, receivedBytes(r) > 0 ? d[0] : kNoLogoBlock, 0);
        return;
    case 0x13:
        showText(statustext::kOnline);
        return;
    case 0x15:
        notifyRefresh(refresh::CMD_SET_BLT_NAME, d[0], 0);
        return;
    case 0x16:
        applyBleName(r);
        notifyRefresh(refresh::CMD_READ_BLT_NAME, d[0], 0);
        return;
    case 0x41:
        if (!isComplete(r))
            return;
        storeRead(*m_image, [&r, d](CLocalDevice& image) {
            // Only what the reply carried: a one-byte acknowledgement keeps the rest.
            const int n = receivedBytes(r);
            for (int i = 0; i < std::min(n, kStatusEffectBytes); ++i)
                image.Set_Status(uchar(kStatusEffectFirst + i), d[i]);
            for (int i = 0; i < std::min(n, kEffectBytes); ++i)
                image.Set_EffData(uchar(i), d[i]);
        });
        notifyRefresh(refresh::CMD_READ_IN_MIC_FBC_PARA, 0, 0);
        return;
    case 0xD2:
        showSendOk();
        return;
    case 0xD5:
        showText(statustext::kOnline); // whether or not the table arrived
        break;
    case 0xF0:
        if (isComplete(r))
            notifyRefresh(refresh::CMD_PROG_WRITE, 0, 0);
        return;
    case 0xF2:
        // The program manager reports a store as saved only once the processor took it.
        notifyRefresh(refresh::CMD_PROG_STORE, isComplete(r) ? 1 : 0, 0);
        return;
    default:
        break;
    }
    if (const ReadReply* read = readReplyFor(r.cmd))
        applyRead(*read, r);
}

void CRemoteDevice::applyRead(const ReadReply& read, const _struct_request& r)
{
    if (!broughtData(r))
        return;
    const uint8_t* d = r.ackData;
    if (read.flag == ReadReply::Flag::Raise) {
        storeRead(*m_image, [&read, d](CLocalDevice& image) { read.store(image, d); });
    } else {
        const auto lock = m_image->lockImage();
        read.store(*m_image, d);
    }
    switch (read.refresh) {
    case ReadReply::Refresh::Plain:
        notifyRefresh(read.refreshCmd, 0, 0);
        break;
    case ReadReply::Refresh::Program:
        notifyRefresh(read.refreshCmd, d[0], 0);
        break;
    case ReadReply::Refresh::ProgramBlock:
        notifyRefresh(read.refreshCmd, d[0], d[1]);
        break;
    }
    if (read.status == ReadReply::Status::SendOk)
        showSendOk();
}

void CRemoteDevice::applyBleName(const _struct_request& r)
{
    const auto* bytes = reinterpret_cast<const char*>(r.ackData);
    QStringList hex;
    for (int i = 0; i < kBltNameReplyBytes; ++i)
        hex << QStringLiteral("%1").arg(r.ackData[i], 2, 16, QLatin1Char('0')).toUpper();
    qCDebug(lcDevice).noquote() << "bleName: " + hex.join(QLatin1Char(' '));

    // A failed read keeps the name the image has.
    if (!broughtData(r))
        return;
    const int length = int(std::find(bytes, bytes + kBltNameReplyBytes, '\0') - bytes);
    const QString name = QString::fromUtf8(bytes, length).trimmed();
    qCDebug(lcDevice).noquote() << "bleName: " + name;
    m_image->setBleName(name);
}
