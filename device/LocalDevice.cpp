/*
 * Implements the parameter image of one processor: view and link state, the sing and dance channel
 * records, the configuration, aux, status and effect bytes, and the fan-out to observers. Each
 * accessor takes the recursive image lock for its own reads and writes. The operations that raise
 * refresh events release the lock before raising them. Channel records are reached through
 * recordsOf and record, which pick the dance copy only for the current view of a channel that has
 * one while dance is on. The constructor blanks names and images and runs setAllDefault before any
 * observer can register.
 */
#include "LocalDevice.h"

#include "LocalDevice_p.h"
#include "logcategories.h"
#include "refreshcmd.h"
#include "valuetables.h"

#include <QDebug>
#include <QFile>

#include <algorithm>

namespace {

// The language the image starts with, until SetLanguage replaces it.
constexpr uchar kStartLanguage = 21;
// Starting value of spare settings 1 to 7; setting 0 starts at 0.
constexpr int kSpareSettingStart = 60;
// Highest aux index: larger indexes are clamped onto it rather than refused, which is why auxBlock
// has 65 entries.
constexpr int kAuxIndexMax = 64;
// Highest configuration byte getDeviceSetupByte reads; any larger index reads this byte instead.
constexpr int kSetupByteMax = 35;
// A configuration write copies exactly bytes 0 to 35; any later configuration bytes keep their
// values.
constexpr int kCfgWriteBytes = 36;
constexpr int kLastLockType = 4; // lock types 1 to 4; 0 is no lock
// The constructor blanks the first 20 positions of the first 42 name-table rows; every other
// position stays 0.
constexpr int kNameTableStartRows = 42;
constexpr int kNameTableStartPositions = 20;

// Default band values of setChannelDefault.
constexpr int kDefaultBands = 15;
constexpr int kDefaultBandFreq = 238; // 1000 Hz
constexpr uchar kDefaultBandQ = 10;
constexpr int kDefaultHpfFreq = 34;   // 19.3 Hz
constexpr int kDefaultLpfFreq = 395;  // 20.4 kHz

// Status record: where each Set_Status index lands. Indexes 24 to 47 form twelve 16-bit
// words instead (see Set_Status); 23 and everything above 64 have no place.
struct StatusRange
{
    int firstIndex;
    int lastIndex;
    // Byte of the status record that firstIndex lands on; each later index of the range takes the
    // next byte.
    int firstByte;
};
// Index 11 lands on byte 12, so byte 11 is never written through this table; range 48 to 62 ends
// at byte 62, and indexes 63 and 64 land on bytes 64 and 65.
constexpr StatusRange kStatusBytes[] = {
    {0, 10, 0},
    {11, 22, 12},
    {48, 62, 48},
    {63, 63, 64},
    {64, 64, 65},
};
// An index i in this range belongs to the word at byte 24 + (i - 24) / 2 * 2, so indexes 24 and 25
// share bytes 24 and 25, and 46 and 47 share bytes 46 and 47.
constexpr int kStatusWordFirst = 24;
constexpr int kStatusWordLast = 47;

} // namespace

CLocalDevice::CLocalDevice()
{
    curProgName.fill(char(kBlank));
    spareSettings[0] = 0;
    language = kStartLanguage;
    // setAllDefault runs inside the constructor, so its virtual calls reach this class's own
    // versions even when the object is a subclass.
    setAllDefault();
    devProgImage.fill(kBlank);
    std::fill(spareSettings.begin() + 1, spareSettings.end(), uchar(kSpareSettingStart));
    busy = 0;
    counter = 0;
    delayTime = 0;
    for (int row = 0; row < kNameTableStartRows; ++row)
        std::fill_n(nameTable[row].begin(), kNameTableStartPositions, kBlank);
    replyFlag = 0;
    bleName.clear();
    fontEn = QFont(QStringLiteral("Arial"), 9);
    fontCn = QFont(QStringLiteral("微软雅黑"), 9);
}

// Defined here, where QFile is a complete type, because progFile is a unique_ptr to a class the
// header only forward-declares.
CLocalDevice::~CLocalDevice() = default;

// Returns an owning lock on the image mutex. As the mutex is recursive, the holder's own calls
// into image operations relock without blocking, while other threads wait until the lock is
// released.
std::unique_lock<std::recursive_mutex> CLocalDevice::lockImage() const
{
    return std::unique_lock<std::recursive_mutex>(m_imageLock);
}

// ---- record selection ---------------------------------------------------------------------

bool CLocalDevice::danceActive() const
{
    // Dance counts as on whenever the sub_dance byte of the configuration block is nonzero.
    return cfgBlock.pdata[cfg::sub_dance] != 0;
}

CLocalDevice::OutRecords& CLocalDevice::recordsOf(Copy copy, int ch)
{
    // Copy::Sing and channels without a dance copy always get m_outDatas; Copy::Current gets
    // m_outDatas2 only when the channel has a dance copy and dance is on.
    return copy == Copy::Current && hasDanceCopy(ch) && danceActive() ? m_outDatas2 : m_outDatas;
}

const CLocalDevice::OutRecords& CLocalDevice::recordsOf(Copy copy, int ch) const
{
    return copy == Copy::Current && hasDanceCopy(ch) && danceActive() ? m_outDatas2 : m_outDatas;
}

_struct_out_data* CLocalDevice::record(Copy copy, int ch)
{
    // A channel out of range gives nullptr, so callers can turn an invalid channel into a no-op.
    return isValidChannel(ch) ? &recordsOf(copy, ch)[ch] : nullptr;
}

const _struct_out_data* CLocalDevice::record(Copy copy, int ch) const
{
    return isValidChannel(ch) ? &recordsOf(copy, ch)[ch] : nullptr;
}

// ---- observers ----------------------------------------------------------------------------

void CLocalDevice::registerDispWidget(IDISPWIDGET* w)
{
    m_dispWidgets.add(w);
}

void CLocalDevice::removeDispWidget(IDISPWIDGET* w)
{
    m_dispWidgets.remove(w);
}

void CLocalDevice::notifyRefresh(int cmd, int arg1, int arg2)
{
    // Pages run on the calling thread, which may be the link thread; setChannel and setEQIndex
    // call this only after releasing the image lock.
    m_dispWidgets.broadcastRefresh(cmd, arg1, arg2);
}

void CLocalDevice::notifyTimeOut()
{
    m_dispWidgets.broadcastTimeOut();
}

// ---- defaults -----------------------------------------------------------------------------

void CLocalDevice::setChannelDefault(int ch)
{
    // Recursive lock, so setAllDefault may call this for each channel; the check after it leaves
    // an invalid channel untouched.
    Lock lock(m_imageLock);
    if (!isValidChannel(ch))
        return;
    // Both copies are reset, whichever one is current, so turning dance on or off after a reset
    // still shows default values.
    for (OutRecords* records : {&m_outDatas, &m_outDatas2}) {
        const bool sing = records == &m_outDatas;
        _struct_out_data& rec = (*records)[ch];
        rec.ParamA = 80;
        rec.ParamB = 0;
        rec.ParamC = 0;
        rec.Delay = 0;
        rec.HPFFreq = kDefaultHpfFreq;
        rec.HPFSlope = 0;
        rec.LPFFreq = kDefaultLpfFreq;
        rec.LPFSlope = 0;
        rec.DelaySwitch = 0;
        for (int band = 0; band < kDefaultBands; ++band) {
            rec.EQGain[band] = kGainZero;
            rec.EQQ[band] = kDefaultBandQ;
            rec.EQType[band] = 0;
            rec.EQBypass[band] = 0;
            // The sing copy puts every band at frequency index 238; the dance copy takes each
            // band's index from the channel's row of GEQ_FREQ_VE_VALUE through freqIndexNotAbove.
            rec.EQFreq[band] = sing ? kDefaultBandFreq : freqIndexNotAbove(GEQ_FREQ_VE_VALUE[ch][band]);
            if (ch == 2)
                qCDebug(lcDevice) << (sing ? "-------------2-1- " : "-------------2-7- ");
        }
        rec.EQAllBypass = 0;
        rec.LimitThr = 30;
        rec.LimitAtt = 11;
        rec.LimitHold = 0;
        rec.LimitRel = 11;
        rec.AuxA = 0;
    }
}

void CLocalDevice::setAllDefault()
{
    for (int ch = 0; ch < kOutChannelCount; ++ch) {
        setChannelDefault(ch);
        setEQAllReset(ch);
    }
    // Only levels 0 to 3 go through clearLevel here; the fill at the end clears all eight under
    // the lock.
    for (int level = 0; level < 4; ++level)
        clearLevel(level);
    resetState();
    const QByteArray blankName(kProgNameSize, char(kBlank));
    // Every program first gets a blank name; then programs 1 to 17 are marked invalid, while
    // program 0 is not passed to setProgValid here.
    for (int prog = 0; prog < kStoredProgCount; ++prog)
        saveProg(prog, blankName);
    for (int prog = 1; prog < kStoredProgCount; ++prog)
        setProgValid(prog, 0);
    Lock lock(m_imageLock);
    levels.fill(0);
}

void CLocalDevice::resetState()
{
    // Drops the connection, the lock and its password and puts the view back on channel 0, band 0,
    // device 1 and output 1, with channel and input links off.
    Lock lock(m_imageLock);
    connected = 0;
    lockType = 0;
    lockPassword.clear();
    deviceId = 1;
    outSelect = 1;
    curChannel = 0;
    curEQIndex = 0;
    channelLink = 0;
    inLink = 0;
}

// ---- simple fields ------------------------------------------------------------------------

void CLocalDevice::setInLink(int on)
{
    Lock lock(m_imageLock);
    // Any positive value is stored as 1, and zero as 0.
    inLink = on > 0 ? 1 : uchar(on);
}

uchar CLocalDevice::getInLink() const { Lock lock(m_imageLock); return inLink; }
// No input gain or parameter is held in this image, so both always return 0 for any argument.
int CLocalDevice::getInGain(int) const { return 0; }
int CLocalDevice::getInParam(int) const { return 0; }

void CLocalDevice::setLevel(int index, uchar value)
{
    Lock lock(m_imageLock);
    // Only indexes 0 to 7 are stored; others are ignored, and getLevel returns 0 for them.
    if (index >= 0 && index < kLevelCount)
        levels[index] = value;
}

uchar CLocalDevice::getLevel(int index) const
{
    Lock lock(m_imageLock);
    return index >= 0 && index < kLevelCount ? levels[index] : 0;
}

void CLocalDevice::clearLevel(int index)
{
    setLevel(index, 0);
}

void CLocalDevice::setConnected(int value) { Lock lock(m_imageLock); connected = uchar(value); }
// The access lock opens only with the password it was set with: a lock is set while none is,
// and lifted (type 0) only with the same bytes. Anything else leaves lock and password as
// they are.
void CLocalDevice::setLockType(int type, const QByteArray& password)
{
    Lock lock(m_imageLock);
    // Example: with no lock, (2, "abc") sets type 2; then (3, anything) and (0, "abd") are
    // ignored, and (0, "abc") lifts the lock and clears the password.
    if (lockType == 0 && type >= 1 && type <= kLastLockType) {
        lockType = uchar(type);
        lockPassword = password;
    } else if (lockType != 0 && type == 0 && password == lockPassword) {
        lockType = 0;
        lockPassword.clear();
    }
}

void CLocalDevice::setDeviceId(uchar id) { Lock lock(m_imageLock); deviceId = id; }
void CLocalDevice::setOutSelect(uchar out) { Lock lock(m_imageLock); outSelect = out; }
// Dance and mode are bytes of the configuration block; setting dance here changes which copy
// recordsOf returns for Copy::Current.
void CLocalDevice::setdance(uchar dance) { Lock lock(m_imageLock); cfgBlock.pdata[cfg::sub_dance] = dance; }
void CLocalDevice::setdanceauto(uchar manual) { Lock lock(m_imageLock); cfgBlock.pdata[cfg::sub_mode] = manual; }
void CLocalDevice::setChannelLink(uchar on) { Lock lock(m_imageLock); channelLink = on; }
void CLocalDevice::setDelayUnit(uchar unit) { Lock lock(m_imageLock); delayUnit = unit; }
void CLocalDevice::setBleName(const QString& name) { Lock lock(m_imageLock); bleName = name; }

void CLocalDevice::setGEQIndex(int band)
{
    Lock lock(m_imageLock);
    // An invalid band leaves the selection as it is; unlike setEQIndex, no refresh event is
    // raised.
    if (isValidBand(band))
        curGEQIndex = uchar(band);
}

void CLocalDevice::setChannel(int ch)
{
    {
        // The selection changes inside this inner scope so the lock is released before observers
        // run; an invalid channel returns without an event.
        Lock lock(m_imageLock);
        if (!isValidChannel(ch))
            return;
        curChannel = uchar(ch);
        // A newly selected channel always starts on band 0.
        curEQIndex = 0;
    }
    notifyRefresh(refresh::cmd_setOutChannel, ch, 0);
}

void CLocalDevice::setEQIndex(int band)
{
    {
        Lock lock(m_imageLock);
        if (!isValidBand(band))
            return;
        curEQIndex = uchar(band);
    }
    // The event carries no band, so an observer that needs it reads getEQIndex.
    notifyRefresh(refresh::cmd_setOutEQ, 0, 0);
}

uchar CLocalDevice::getdance() const { Lock lock(m_imageLock); return cfgBlock.pdata[cfg::sub_dance]; }
uchar CLocalDevice::getmode() const { Lock lock(m_imageLock); return cfgBlock.pdata[cfg::sub_mode]; }
QString CLocalDevice::getBleName() const { Lock lock(m_imageLock); return bleName; }
uchar CLocalDevice::getConnected() const { Lock lock(m_imageLock); return connected; }
uchar CLocalDevice::getLockType() const { Lock lock(m_imageLock); return lockType; }
uchar CLocalDevice::getDeviceId() const { Lock lock(m_imageLock); return deviceId; }
uchar CLocalDevice::getOutSelect() const { Lock lock(m_imageLock); return outSelect; }
uchar CLocalDevice::getChannel() const { Lock lock(m_imageLock); return curChannel; }
uchar CLocalDevice::getEQIndex() const { Lock lock(m_imageLock); return curEQIndex; }
uchar CLocalDevice::getGEQIndex() const { Lock lock(m_imageLock); return curGEQIndex; }
uchar CLocalDevice::getChannelLink() const { Lock lock(m_imageLock); return channelLink; }
uchar CLocalDevice::getDelayUnit() const { Lock lock(m_imageLock); return delayUnit; }

uchar CLocalDevice::Get_busy() const { Lock lock(m_imageLock); return busy; }
void CLocalDevice::Set_busy(uchar b) { Lock lock(m_imageLock); busy = b; }
int CLocalDevice::Get_count() const { Lock lock(m_imageLock); return counter; }
void CLocalDevice::Set_count(int n) { Lock lock(m_imageLock); counter = n; }
void CLocalDevice::Inc_count() { Lock lock(m_imageLock); ++counter; }

void CLocalDevice::Dec_count()
{
    Lock lock(m_imageLock);
    // Never goes below 0: 3 becomes 2, while 1, 0 and any negative count all become 0.
    counter = counter <= 1 ? 0 : counter - 1;
}

int CLocalDevice::Get_delaytime() const { Lock lock(m_imageLock); return delayTime; }
void CLocalDevice::Set_delaytime(int v) { Lock lock(m_imageLock); delayTime = v; }
uchar CLocalDevice::Get_replyflag() const { Lock lock(m_imageLock); return replyFlag; }
void CLocalDevice::Set_replyflag(uchar v) { Lock lock(m_imageLock); replyFlag = v; }

void CLocalDevice::setSpareSetting0(uchar v) { Lock lock(m_imageLock); spareSettings[0] = v; }
void CLocalDevice::setSpareSetting1(uchar v) { Lock lock(m_imageLock); spareSettings[1] = v; }
void CLocalDevice::setSpareSetting2(uchar v) { Lock lock(m_imageLock); spareSettings[2] = v; }
void CLocalDevice::setSpareSetting3(uchar v) { Lock lock(m_imageLock); spareSettings[3] = v; }
void CLocalDevice::setSpareSetting4(uchar v) { Lock lock(m_imageLock); spareSettings[4] = v; }
void CLocalDevice::setSpareSetting5(uchar v) { Lock lock(m_imageLock); spareSettings[5] = v; }
void CLocalDevice::setSpareSetting6(uchar v) { Lock lock(m_imageLock); spareSettings[6] = v; }
void CLocalDevice::setSpareSetting7(uchar v) { Lock lock(m_imageLock); spareSettings[7] = v; }
uchar CLocalDevice::getSpareSetting0() const { Lock lock(m_imageLock); return spareSettings[0]; }
uchar CLocalDevice::getSpareSetting1() const { Lock lock(m_imageLock); return spareSettings[1]; }
uchar CLocalDevice::getSpareSetting2() const { Lock lock(m_imageLock); return spareSettings[2]; }
uchar CLocalDevice::getSpareSetting3() const { Lock lock(m_imageLock); return spareSettings[3]; }
uchar CLocalDevice::getSpareSetting4() const { Lock lock(m_imageLock); return spareSettings[4]; }
uchar CLocalDevice::getSpareSetting6() const { Lock lock(m_imageLock); return spareSettings[6]; }
uchar CLocalDevice::getSpareSetting7() const { Lock lock(m_imageLock); return spareSettings[7]; }

void CLocalDevice::SetLanguage(uchar lang) { Lock lock(m_imageLock); language = lang; }
uchar CLocalDevice::GetLanguage() const { Lock lock(m_imageLock); return language; }
QFont CLocalDevice::getFontEn() const { Lock lock(m_imageLock); return fontEn; }
QFont CLocalDevice::getFontCn() const { Lock lock(m_imageLock); return fontCn; }

// ---- records ------------------------------------------------------------------------------

void CLocalDevice::setAuxData(uchar index, uchar value)
{
    Lock lock(m_imageLock);
    // Indexes above 64 are clamped onto the last entry rather than refused, e.g. index 200 writes
    // auxBlock[64].
    auxBlock[std::min<int>(index, kAuxIndexMax)] = value;
}

uchar CLocalDevice::getAuxData(uchar index) const
{
    Lock lock(m_imageLock);
    return auxBlock[std::min<int>(index, kAuxIndexMax)];
}

uchar CLocalDevice::getDeviceSetupByte(uchar index) const
{
    Lock lock(m_imageLock);
    return cfgBlock.pdata[std::min<int>(index, kSetupByteMax)];
}

DeviceSetupBytes CLocalDevice::Get_device_setup() const
{
    Lock lock(m_imageLock);
    DeviceSetupBytes setup;
    // Copies the first setup.size() configuration bytes as one snapshot taken under the lock.
    std::copy_n(cfgBlock.pdata, setup.size(), setup.begin());
    return setup;
}

bool CLocalDevice::Send_CMD_CFG_PARA_WRITE(const _device_data& block)
{
    Lock lock(m_imageLock);
    std::copy_n(block.pdata, kCfgWriteBytes, cfgBlock.pdata);
    return false; // stored; the image queues nothing
}

bool CLocalDevice::Send_CMD_IRDA_PARA_WRITE(const _ir_data& table)
{
    Lock lock(m_imageLock);
    irTable = table;
    return false; // stored; the image queues nothing
}

bool CLocalDevice::Send_CMD_EXT_COMM_PARA_WRITE(const _rs232_data& table)
{
    Lock lock(m_imageLock);
    rs232Table = table;
    return false; // stored; the image queues nothing
}

_ir_data CLocalDevice::Get_ir_data() const { Lock lock(m_imageLock); return irTable; }
_rs232_data CLocalDevice::Get_rs232_data() const { Lock lock(m_imageLock); return rs232Table; }
// The program index is not used: the one stored program record is returned for every index.
_struct_zt_data CLocalDevice::Get_struct_zt_data(uchar) const { Lock lock(m_imageLock); return progRecord; }
// Returned by value, so the caller holds a snapshot that later Set_Status calls do not change.
ZTSTATES CLocalDevice::Get_Status() const { Lock lock(m_imageLock); return status; }
VyEFFDATA CLocalDevice::Get_EffData() const { Lock lock(m_imageLock); return effData; }

void CLocalDevice::Set_Status(uchar index, uchar value)
{
    Lock lock(m_imageLock);
    // Writes go to raw bytes of the status record by position, so the mapping below follows its
    // byte layout, not its field names.
    auto* bytes = reinterpret_cast<uchar*>(&status);
    if (index >= kStatusWordFirst && index <= kStatusWordLast) {
        // An even index sets the whole word, the odd one after it adds the high byte.
        const int offset = kStatusWordFirst + (index - kStatusWordFirst) / 2 * 2;
        // Example: index 26 with 0x34 stores word 0x0034; index 27 with 0x12 then gives 0x0034 +
        // 0x1200 = 0x1234, stored low byte first. The odd half adds rather than sets, so it has to
        // follow its even half.
        uint16_t word = uint16_t(bytes[offset] | bytes[offset + 1] << 8);
        word = index % 2 == 0 ? value : uint16_t(word + value * 256);
        bytes[offset] = uchar(word);
        bytes[offset + 1] = uchar(word >> 8);
        return;
    }
    // Outside the word range the table maps each index to one byte, e.g. index 15 lands on byte 12
    // + 15 - 11 = 16; index 23 and any index above 64 match no range and are ignored.
    for (const StatusRange& range : kStatusBytes) {
        if (index >= range.firstIndex && index <= range.lastIndex) {
            bytes[range.firstByte + index - range.firstIndex] = value;
            return;
        }
    }
}

void CLocalDevice::Set_EffData(uchar index, uchar value)
{
    Lock lock(m_imageLock);
    // Only the eff_echo_rev bytes can be set; an index at or past its size is ignored.
    if (index < sizeof effData.eff_echo_rev)
        effData.eff_echo_rev[index] = value;
}
