// Operations on the twelve output-channel records: crossover, EQ bands, EQ switches, limiter,
// delay, band records, the EQ-gain limit, the sing-to-dance copy and the loads from the
// program image.

#include "LocalDevice.h"
#include "logcategories.h"

#include "LocalDevice_p.h"
#include "refreshcmd.h"
#include "valuetables.h"

#include <QDebug>

#include <algorithm>
#include <climits>

namespace {

// Holds the twelve output-channel records in two arrays, a sing copy m_outDatas and a dance copy
// m_outDatas2, and record() and recordsOf() resolve a Copy selector to one of them. Setters take
// m_imageLock and write crossover, band, limiter and delay fields; most EQ setters then cap gains
// through limitOutEQGain, whose ceiling is kGainLimitBase plus a per-group configuration byte that
// set_CMD_CFG_PARA changes. Observers hear of changes through notifyRefresh, which the setters
// call outside their own lock scopes. Loaddata and Load2data fill the records from the program
// image zt_READ_DATA, and copysingdatatodance copies mix bytes and four channels' bands from sing
// to dance. Functions that hold both locks take m_imageLock before the program-image lock.
constexpr int kSubChannel = 4;
// Upper cap for the subwoofer high-pass frequency, applied only by set_OutHPFFreq_value; the same
// value bounds the subwoofer's 12 dB shelves in kTypeFreqRange.
constexpr int kSubHpfFreqMax = 238;
// Added to a channel's configuration byte to form its EQ-gain ceiling: a byte of 12 gives a
// ceiling of 312.
constexpr int kGainLimitBase = 300;

// A band type keeps its frequency inside a range; the subwoofer has ranges of its own.
struct FreqRange
{
    int min;
    int max;
};
// INT_MIN and INT_MAX bounds make std::clamp leave that side of the frequency untouched.
constexpr FreqRange kAnyFreq = {INT_MIN, INT_MAX};
// [type][0 other channels, 1 subwoofer]
constexpr FreqRange kTypeFreqRange[5][2] = {
    {kAnyFreq, kAnyFreq},                     // peak
    {{INT_MIN, 382}, {INT_MIN, 238}},         // low shelf 12 dB
    {{65, INT_MAX}, {238, INT_MAX}},          // high shelf 12 dB
    {{367, INT_MAX}, {367, INT_MAX}},         // low shelf 6 dB
    {kAnyFreq, kAnyFreq},                     // high shelf 6 dB
};

// Clamps a band frequency to the range its type allows on that channel; a type past the table's
// five rows passes the frequency through unchanged. Example: a 12 dB low shelf (type 1) at 300 on
// channel 4 becomes 238, while on channel 0 it stays 300; a 12 dB high shelf at 100 on channel 4
// rises to 238.
int limitFreqByType(int ch, uchar type, int freq)
{
    if (type >= std::size(kTypeFreqRange))
        return freq;
    const FreqRange range = kTypeFreqRange[type][ch == kSubChannel ? 1 : 0];
    return std::clamp(freq, range.min, range.max);
}

// Configuration byte holding the EQ-gain maximum of each channel; -1: the channel has none.
constexpr int kGainMaxByte[kOutChannelCount] = {
    cfg::mike_peq_gain_max, cfg::mike_peq_gain_max,
    cfg::music_peq_gain_max, cfg::music_peq_gain_max,
    cfg::sub_peq_gain_max, cfg::cent_peq_gain_max, cfg::eff_peq_gain_max,
    cfg::main_peq_gain_max, cfg::main_peq_gain_max,
    cfg::surr_peq_gain_max, -1, cfg::eff_peq_gain_max,
};

// Configuration items that set an EQ-gain maximum, and the channels each one limits.
struct GainMaxItem
{
    uchar item;
    int cfgByte;
    int channels[2]; // -1: unused
};
// set_CMD_CFG_PARA searches this table by item, so an item not listed changes nothing. Channel 11
// also reads the eff byte in kGainMaxByte but is not listed here, so it meets a new eff maximum
// only at its next limitOutEQGain.
constexpr GainMaxItem kGainMaxItems[] = {
    {28, cfg::mike_peq_gain_max, {0, 1}},
    {29, cfg::music_peq_gain_max, {2, 3}},
    {23, cfg::main_peq_gain_max, {7, 8}},
    {24, cfg::surr_peq_gain_max, {9, -1}},
    {25, cfg::cent_peq_gain_max, {5, -1}},
    {26, cfg::sub_peq_gain_max, {4, -1}},
    {27, cfg::eff_peq_gain_max, {6, -1}},
};

// Channels whose gains are limited in the sing copy whatever the sing/dance selector says.
bool limitsSingCopyOnly(int ch)
{
    // True for channels 0 to 3, 6 and 11; limitOutEQGain then limits their Copy::Sing record,
    // while every other channel limits whichever record Copy::Current picks.
    return ch <= 3 || ch == 6 || ch == 11;
}

// Partner channels by link mode.
constexpr int kPartners[2][kOutChannelCount] = {
    {2, 3, 0, 1, -1, -1, 3, 4, 5, 0, 1, 2},
    {3, 4, 5, 0, 1, 2, -1, -1, -1, -1, -1, -1},
};

// Channels whose sing values copysingdatatodance copies into the dance copy.
constexpr int kCopiedToDance[] = {4, 5, 7, 8};

} // namespace

// Looks the partner up under m_imageLock whether or not linking is on; returns -1 for an invalid
// channel or a linkMode beyond the two table rows.
int CLocalDevice::getLinkChannel(int ch) const
{
    Lock lock(m_imageLock);
    if (!isValidChannel(ch) || linkMode >= std::size(kPartners))
        return -1;
    return kPartners[linkMode][ch];
}

int CLocalDevice::linkedPartner(int ch) const
{
    // Returns -1 whenever channelLink is off, so callers write only the channel itself.
    return channelLink ? getLinkChannel(ch) : -1;
}

// ---- crossover ----------------------------------------------------------------------------

// The frequency setters notify before they store, so an observer running inside the
// notification still reads the previous frequency.
void CLocalDevice::notifyThenStoreFreq(int ch, int _struct_out_data::*field, int freq, int cmd)
{
    // An invalid channel stops here, before any notification is sent.
    if (!isValidChannel(ch))
        return;
    notifyRefresh(cmd, ch, 0);
    writeField(Copy::Current, ch, field, freq);
}

// The slope setters store again after notifying, so the argument wins over anything an
// observer wrote meanwhile.
void CLocalDevice::storeSlopeAroundNotify(int ch, uchar _struct_out_data::*field, uchar slope, int cmd)
{
    // An invalid channel stops here, with nothing stored and nothing sent.
    if (!isValidChannel(ch))
        return;
    writeField(Copy::Current, ch, field, slope);
    notifyRefresh(cmd, ch, 0);
    // A second notification, cmd_disp_cur, follows the slope-specific one for the same channel.
    notifyRefresh(refresh::cmd_disp_cur, ch, 0);
    writeField(Copy::Current, ch, field, slope);
}

// Stores the frequency unclamped; unlike set_OutHPFFreq_value, it does not cap the subwoofer at
// kSubHpfFreqMax.
void CLocalDevice::setOutHPFFreqc(int ch, int freq)
{
    notifyThenStoreFreq(ch, &_struct_out_data::HPFFreq, freq, refresh::cmd_setOutHPFFreq);
}

void CLocalDevice::setOutLPFFreqc(int ch, int freq)
{
    notifyThenStoreFreq(ch, &_struct_out_data::LPFFreq, freq, refresh::cmd_setOutLPFFreq);
}

// Same as setOutLPFFreqc, including the notification before the store.
void CLocalDevice::set_OutLPFFreq_value(int ch, int freq)
{
    setOutLPFFreqc(ch, freq);
}

void CLocalDevice::setOutHPFSlopec(int ch, uchar slope)
{
    storeSlopeAroundNotify(ch, &_struct_out_data::HPFSlope, slope, refresh::cmd_setOutHPFSlope);
}

void CLocalDevice::setOutLPFSlopec(int ch, uchar slope)
{
    storeSlopeAroundNotify(ch, &_struct_out_data::LPFSlope, slope, refresh::cmd_setOutLPFSlope);
}

// Writes without notifying. Channel 4 is capped at kSubHpfFreqMax, so 300 is stored as 238 and 200
// stays 200; other channels keep any value.
void CLocalDevice::set_OutHPFFreq_value(int ch, int freq)
{
    writeField(Copy::Current, ch, &_struct_out_data::HPFFreq,
               ch == kSubChannel ? std::min(freq, kSubHpfFreqMax) : freq);
}

void CLocalDevice::set_OutHPFSlope_value(int ch, uchar slope)
{
    writeField(Copy::Current, ch, &_struct_out_data::HPFSlope, slope);
}

// Stores once, then sends only cmd_setOutLPFSlope, unlike setOutLPFSlopec, which stores twice and
// also sends cmd_disp_cur.
void CLocalDevice::set_OutLPFSlope_value(int ch, uchar slope)
{
    if (!isValidChannel(ch))
        return;
    writeField(Copy::Current, ch, &_struct_out_data::LPFSlope, slope);
    notifyRefresh(refresh::cmd_setOutLPFSlope, ch, 0);
}

// The crossover getters read the Copy::Current record, while the delay, limiter, Gain12 and Aux
// getters below read Copy::Sing.
int CLocalDevice::getOutHPFFreq(int ch) const { return readField(Copy::Current, ch, &_struct_out_data::HPFFreq); }
uchar CLocalDevice::getOutHPFSlope(int ch) const { return readField(Copy::Current, ch, &_struct_out_data::HPFSlope); }
int CLocalDevice::getOutLPFFreq(int ch) const { return readField(Copy::Current, ch, &_struct_out_data::LPFFreq); }
uchar CLocalDevice::getOutLPFSlope(int ch) const { return readField(Copy::Current, ch, &_struct_out_data::LPFSlope); }

// ---- channel bytes, delay, limiter --------------------------------------------------------

void CLocalDevice::setOutAuxA(int ch, int value) { writeLinkedField(Copy::Sing, ch, &_struct_out_data::AuxA, value); }
// AuxA, ParamA and ParamC go through writeLinkedField, while AuxB and ParamB go through
// writeField; the Aux fields live in the Copy::Sing record and the Param fields in Copy::Current.
void CLocalDevice::setOutAuxB(int ch, int value) { writeField(Copy::Sing, ch, &_struct_out_data::AuxB, value); }
void CLocalDevice::setOutParamA(int ch, int value) { writeLinkedField(Copy::Current, ch, &_struct_out_data::ParamA, value); }
void CLocalDevice::setOutParamB(int ch, uchar value) { writeField(Copy::Current, ch, &_struct_out_data::ParamB, value); }
void CLocalDevice::setOutParamC(int ch, int value) { writeLinkedField(Copy::Current, ch, &_struct_out_data::ParamC, value); }
uchar CLocalDevice::getOutAuxA(int ch) const { return readField(Copy::Sing, ch, &_struct_out_data::AuxA); }
uchar CLocalDevice::getOutAuxB(int ch) const { return readField(Copy::Sing, ch, &_struct_out_data::AuxB); }
uchar CLocalDevice::getOutParamA(int ch) const { return readField(Copy::Current, ch, &_struct_out_data::ParamA); }
uchar CLocalDevice::getOutParamB(int ch) const { return readField(Copy::Current, ch, &_struct_out_data::ParamB); }
uchar CLocalDevice::getOutParamC(int ch) const { return readField(Copy::Current, ch, &_struct_out_data::ParamC); }

// The delay word travels with the switch in bit 15, so the delay itself stays below it.
void CLocalDevice::setOutDelay(int ch, int delay)
{
    // Negative delays store 0 and values over kDelayMax store kDelayMax; for example, -5 becomes
    // 0.
    writeField(Copy::Sing, ch, &_struct_out_data::Delay, std::clamp(delay, 0, kDelayMax));
}

int CLocalDevice::getOutDelay(int ch) const { return readField(Copy::Sing, ch, &_struct_out_data::Delay); }
void CLocalDevice::setDelaySwitch(int ch, uchar sw) { writeField(Copy::Sing, ch, &_struct_out_data::DelaySwitch, sw); }
uchar CLocalDevice::getDelaySwitch(int ch) const { return readField(Copy::Sing, ch, &_struct_out_data::DelaySwitch); }
void CLocalDevice::set_Gain12_value(int ch, int value) { writeField(Copy::Sing, ch, &_struct_out_data::Gain12, value); }
uchar CLocalDevice::getOutGain12(int ch) const { return readField(Copy::Sing, ch, &_struct_out_data::Gain12); }

// Threshold, attack, hold and release use writeLinkedField, while the limiter switch in
// setlimitswitch uses writeField; all of them sit in the Copy::Sing record.
void CLocalDevice::setOutLimitThr(int ch, uchar v) { writeLinkedField(Copy::Sing, ch, &_struct_out_data::LimitThr, v); }
void CLocalDevice::setOutLimitAtt(int ch, uchar v) { writeLinkedField(Copy::Sing, ch, &_struct_out_data::LimitAtt, v); }
void CLocalDevice::setOutLimitHold(int ch, uchar v) { writeLinkedField(Copy::Sing, ch, &_struct_out_data::LimitHold, v); }
void CLocalDevice::setOutLimitRel(int ch, uchar v) { writeLinkedField(Copy::Sing, ch, &_struct_out_data::LimitRel, v); }
void CLocalDevice::setlimitswitch(int ch, uchar v) { writeField(Copy::Sing, ch, &_struct_out_data::LimitSwitch, v); }
uchar CLocalDevice::getOutLimitThr(int ch) const { return readField(Copy::Sing, ch, &_struct_out_data::LimitThr); }
uchar CLocalDevice::getOutLimitAtt(int ch) const { return readField(Copy::Sing, ch, &_struct_out_data::LimitAtt); }
uchar CLocalDevice::getOutLimitHold(int ch) const { return readField(Copy::Sing, ch, &_struct_out_data::LimitHold); }
uchar CLocalDevice::getOutLimitRel(int ch) const { return readField(Copy::Sing, ch, &_struct_out_data::LimitRel); }
uchar CLocalDevice::getOutLimitswitch(int ch) const { return readField(Copy::Sing, ch, &_struct_out_data::LimitSwitch); }

// ---- EQ bands -----------------------------------------------------------------------------

void CLocalDevice::setOutEQFreq(int ch, int eq, int freq)
{
    // The frequency is clamped against the band's stored type, so a caller changing both should
    // set the type first; setOutEQType does not re-clamp an existing frequency.
    Lock lock(m_imageLock);
    _struct_out_data* rec = record(Copy::Current, ch);
    if (rec && isValidBand(eq))
        rec->EQFreq[eq] = limitFreqByType(ch, rec->EQType[eq], freq);
}

void CLocalDevice::setOutEQ(int ch, int eq, int freq, int gain, uchar q)
{
    Lock lock(m_imageLock);
    _struct_out_data* rec = record(Copy::Current, ch);
    if (!rec || !isValidBand(eq))
        return;
    // The gain is not checked against kGainMax here; limitOutEQGain afterwards applies the
    // channel's group ceiling, and channel 10 has none.
    rec->EQFreq[eq] = limitFreqByType(ch, rec->EQType[eq], freq);
    rec->EQGain[eq] = gain;
    rec->EQQ[eq] = q;
    limitOutEQGain(ch);
}

void CLocalDevice::setOutEQGain(int ch, int eq, int gain, uchar geq)
{
    Lock lock(m_imageLock);
    _struct_out_data* rec = record(Copy::Current, ch);
    if (!rec || !isValidBand(eq))
        return;
    // geq == 1 selects the graphic gains; any other value, 0 included, selects the parametric
    // gains. The cap at kGainMax comes first, then the group ceiling.
    int* gains = geq == 1 ? rec->GEQGain : rec->EQGain;
    gains[eq] = std::min(gain, kGainMax);
    limitOutEQGain(ch);
}

void CLocalDevice::setOutEQGainView(int ch, int eq, int gain, uchar geq)
{
    setOutEQGain(ch, eq, gain, geq);
}

// The dance copy keeps a graphic gain above the group maximum; only the sing copy is limited.
void CLocalDevice::storeGraphicGain(int ch, int eq, int gain)
{
    Lock lock(m_imageLock);
    _struct_out_data* rec = record(Copy::Current, ch);
    if (!rec || !isValidBand(eq))
        return;
    rec->GEQGain[eq] = std::min(gain, kGainMax);
    // Group limiting runs only when Copy::Current resolved to the sing array m_outDatas; a write
    // to the dance copy keeps its gain up to kGainMax.
    if (rec == &m_outDatas[ch])
        limitOutEQGain(ch);
}

void CLocalDevice::setOutGEQGainView(int ch, int eq, int gain)
{
    storeGraphicGain(ch, eq, gain);
}

void CLocalDevice::setOutGEQGain(int ch, int eq, int gain)
{
    storeGraphicGain(ch, eq, gain);
}

void CLocalDevice::set_OutGEQGain_value(int ch, int eq, int gain)
{
    // Checking here means a bad channel or band sends no notification; the notification carries
    // channel 0 whatever ch was.
    if (!isValidChannel(ch) || !isValidBand(eq))
        return;
    storeGraphicGain(ch, eq, gain);
    notifyRefresh(refresh::cmd_setOutEQ, 0, 0);
}

void CLocalDevice::setOutGEQGainBoth(int ch, int eq, int danceGain, int singGain)
{
    // Needs a channel with a dance copy. Both gains are capped at kGainMax only, with no group
    // ceiling for either copy, so the sing gain can sit above its ceiling until the next
    // limitOutEQGain.
    if (!hasDanceCopy(ch) || !isValidBand(eq))
        return;
    {
        Lock lock(m_imageLock);
        m_outDatas2[ch].GEQGain[eq] = std::min(danceGain, kGainMax);
        m_outDatas[ch].GEQGain[eq] = std::min(singGain, kGainMax);
    }
    notifyRefresh(refresh::cmd_setOutEQ, 0, 0);
}

void CLocalDevice::setOutEQQ(int ch, int eq, uchar q)
{
    bool partnerWritten = false;
    {
        Lock lock(m_imageLock);
        if (!record(Copy::Current, ch) || !isValidBand(eq))
            return;
        // The partner is written in the same array as ch, so a linked Q change stays within the
        // copy Copy::Current picked.
        OutRecords& records = recordsOf(Copy::Current, ch);
        records[ch].EQQ[eq] = q;
        const int partner = linkedPartner(ch);
        if (partner >= 0) {
            records[partner].EQQ[eq] = q;
            partnerWritten = true;
        }
    }
    // Only a linked change notifies; an unlinked Q change is stored silently.
    if (partnerWritten)
        notifyRefresh(refresh::cmd_setOutEQ, 0, 0);
}

void CLocalDevice::setOutEQType(int ch, int eq, int type)
{
    {
        Lock lock(m_imageLock);
        _struct_out_data* rec = record(Copy::Current, ch);
        if (!rec || !isValidBand(eq))
            return;
        qCDebug(lcDevice) << "********** " << type;
        rec->EQType[eq] = uchar(type);
        // Peak and the 12 dB shelves start flat; the 6 dB shelves keep their gain.
        if (type >= 0 && type <= 2)
            rec->EQGain[eq] = kGainZero;
    }
    // Sent for channel 0, whichever channel changed, once the lock is released.
    notifyRefresh(refresh::cmd_setOutEQ, 0, 0);
}

void CLocalDevice::setOutEQBypass(int ch, int eq, uchar bypass)
{
    Lock lock(m_imageLock);
    _struct_out_data* rec = record(Copy::Current, ch);
    // Stored without a notification and without touching the channel's all-bypass switch.
    if (rec && isValidBand(eq))
        rec->EQBypass[eq] = bypass;
}

int CLocalDevice::getOutEQFreq(int ch, int eq) const { return readBand(ch, eq, &_struct_out_data::EQFreq); }
int CLocalDevice::getOutEQGain(int ch, int eq) const { return readBand(ch, eq, &_struct_out_data::EQGain); }
uchar CLocalDevice::getOutEQQ(int ch, int eq) const { return readBand(ch, eq, &_struct_out_data::EQQ); }
uchar CLocalDevice::getOutEQType(int ch, int eq) const { return readBand(ch, eq, &_struct_out_data::EQType); }
uchar CLocalDevice::getOutEQBypass(int ch, int eq) const { return readBand(ch, eq, &_struct_out_data::EQBypass); }
int CLocalDevice::getOutGEQGain(int ch, int eq) const { return readBand(ch, eq, &_struct_out_data::GEQGain); }

// ---- EQ switches --------------------------------------------------------------------------

void CLocalDevice::setEQPeqgeq(int ch, uchar mode) { writeField(Copy::Current, ch, &_struct_out_data::EQMode, mode); }
uchar CLocalDevice::getEQPeqgeq(int ch) const { return readField(Copy::Current, ch, &_struct_out_data::EQMode); }

// Music L, the effect and the reverb keep their all-bypass state in the program image.
void CLocalDevice::setEQAllbypass(int ch, uchar value)
{
    // m_imageLock is taken before the program-image lock, the same order as the other functions
    // here that hold both.
    Lock lock(m_imageLock);
    const auto programLock = lockProgramImage();
    // A non-negative byte index means the channel's switch lives in the image, which stores the
    // whole value; otherwise the Copy::Current record field takes it.
    const int imageByte = zt::allBypassByteOfChannel(ch);
    if (imageByte >= 0)
        zt_READ_DATA.data[imageByte] = value;
    else
        writeField(Copy::Current, ch, &_struct_out_data::EQAllBypass, value);
}

uchar CLocalDevice::getEQAllbypass(int ch) const
{
    Lock lock(m_imageLock);
    const auto programLock = lockProgramImage();
    const int imageByte = zt::allBypassByteOfChannel(ch);
    // Only bit 0 of the image byte is reported, so a stored 3 reads back as 1; the record path
    // returns the field as stored.
    if (imageByte >= 0)
        return zt_READ_DATA.data[imageByte] & 1;
    const _struct_out_data* rec = record(Copy::Current, ch);
    if (!rec)
        return 0;
    qCDebug(lcDevice) << (rec == &m_outDatas2[ch] ? "EQAllByPass m_outDatas2: " : "EQAllByPass m_outDatas: ")
             << ch << ", " << rec->EQAllBypass;
    return rec->EQAllBypass;
}

bool CLocalDevice::Send_CMD_SET_EQ_TYPE_BYPASS(uchar kind, uchar ch, uchar value)
{
    // kind 1 sets EQMode and kind 0 sets EQAllBypass, both in the Copy::Sing record; any other
    // kind stores nothing. For channels whose all-bypass lives in the program image,
    // getEQAllbypass reads the image, not the field written here.
    if (kind == 1) {
        writeField(Copy::Sing, ch, &_struct_out_data::EQMode, value);
    } else if (kind == 0) {
        writeField(Copy::Sing, ch, &_struct_out_data::EQAllBypass, value);
        if (ch == 2)
            qCDebug(lcDevice) << "-------------2-4- " << value;
    }
    return false; // stored; the image queues nothing
}

void CLocalDevice::resetBands(int ch)
{
    // Callers hold m_imageLock and have checked the channel, as setEQAllReset does; the loop
    // covers only the first PEQCH_MAX[ch] bands.
    _struct_out_data& rec = recordsOf(Copy::Current, ch)[ch];
    for (int i = 0; i < PEQCH_MAX[ch]; ++i) {
        rec.GEQGain[i] = kGainZero;
        rec.EQGain[i] = kGainZero;
        rec.EQBypass[i] = 0;
        // The frequency index is looked up from GEQ_FREQ_VE_VALUE through freqIndexNotAbove, and
        // one Q position per channel is shared by every band.
        rec.EQFreq[i] = freqIndexNotAbove(GEQ_FREQ_VE_VALUE[ch][i]);
        rec.EQQ[i] = GEQ_Q_VE_POS[ch];
        rec.EQType[i] = 0;
    }
}

void CLocalDevice::setEQAllReset(int ch)
{
    {
        Lock lock(m_imageLock);
        if (!isValidChannel(ch))
            return;
        resetBands(ch);
    }
    // cmd_setOutChannel names the reset channel, unlike the band setters, which notify for channel
    // 0.
    notifyRefresh(refresh::cmd_setOutChannel, ch, 0);
}

// ---- band records -------------------------------------------------------------------------

void CLocalDevice::storePeqValue(_struct_out_data& rec, int eq, const _struct_peq& peq)
{
    // Frequency, gain and Q are capped from above only; the type keeps the kPeqTypeMask bits, and
    // the bypass comes from kPeqBypassFlag.
    rec.EQFreq[eq] = std::min<int>(peq.freq, kFreqIndexMax);
    rec.EQGain[eq] = std::min<int>(peq.gain, kGainMax);
    rec.EQQ[eq] = std::min<uchar>(peq.q, kQIndexMax);
    rec.EQType[eq] = peq.type & zt::kPeqTypeMask;
    rec.EQBypass[eq] = peq.type & kPeqBypassFlag ? 1 : 0;
}

void CLocalDevice::SET_CMD_PEQ(uchar ch, uchar eq, _struct_peq peq)
{
    // Nothing is notified here, and neither the type-based frequency clamp nor the group gain
    // ceiling is applied.
    Lock lock(m_imageLock);
    _struct_out_data* rec = record(Copy::Current, ch);
    if (!rec || !isValidBand(eq))
        return;
    storePeqValue(*rec, eq, peq);
    // This path takes the type byte whole and knows no bypass: anything but a plain type
    // becomes a peak.
    rec->EQType[eq] = peq.type >= 4 ? 0 : peq.type;
    rec->EQBypass[eq] = 0;
}

void CLocalDevice::SET_CMD_PEQ_value(uchar ch, uchar eq, _struct_peq peq)
{
    {
        Lock lock(m_imageLock);
        _struct_out_data* rec = record(Copy::Current, ch);
        if (!rec || !isValidBand(eq))
            return;
        // Keeps the masked type and bypass flag from storePeqValue, then notifies for channel 0
        // once the lock is released.
        storePeqValue(*rec, eq, peq);
    }
    notifyRefresh(refresh::cmd_setOutEQ, 0, 0);
}

void CLocalDevice::SET_CMD_PEQ_both(uchar ch, uchar eq, _struct_peq sing, _struct_peq dance)
{
    {
        Lock lock(m_imageLock);
        if (!isValidChannel(ch) || !isValidBand(eq))
            return;
        // The dance record is written before the sing record; neither is clamped by type or by the
        // group ceiling.
        storePeqValue(m_outDatas2[ch], eq, dance);
        storePeqValue(m_outDatas[ch], eq, sing);
    }
    notifyRefresh(refresh::cmd_setOutEQ, 0, 0);
}

_struct_peq CLocalDevice::GET_CMD_PEQ(uchar ch, uchar eq) const
{
    Lock lock(m_imageLock);
    // On a bad channel or band, peq is returned as default-constructed.
    _struct_peq peq;
    const _struct_out_data* rec = record(Copy::Current, ch);
    if (!rec || !isValidBand(eq))
        return peq;
    peq.freq = uint16_t(rec->EQFreq[eq]);
    peq.gain = uint16_t(rec->EQGain[eq]);
    peq.q = rec->EQQ[eq];
    // Rebuilds the wire type: a bypassed type 2 becomes 2 + kPeqBypassFlag, which
    // SET_CMD_PEQ_value splits back into both fields; a bypass value other than 1 counts as off.
    peq.type = uchar(rec->EQType[eq] + (rec->EQBypass[eq] == 1 ? kPeqBypassFlag : 0));
    return peq;
}

// ---- gain limit ---------------------------------------------------------------------------

void CLocalDevice::limitGains(_struct_out_data& rec, int ch, int max)
{
    // Only lowers gains: with a max of 310, a gain of 320 becomes 310 and 290 stays. Bands past
    // PEQCH_MAX[ch] are left alone.
    for (int i = 0; i < PEQCH_MAX[ch]; ++i) {
        rec.GEQGain[i] = std::min(rec.GEQGain[i], max);
        rec.EQGain[i] = std::min(rec.EQGain[i], max);
    }
}

void CLocalDevice::limitOutEQGain(int ch)
{
    Lock lock(m_imageLock);
    // Channel 10 has no ceiling byte and returns here unchanged.
    if (!isValidChannel(ch) || kGainMaxByte[ch] < 0)
        return;
    // A configuration byte of 8 gives a ceiling of 308. Raising the byte later does not restore
    // gains that were clipped earlier.
    const int max = kGainLimitBase + cfgBlock.pdata[kGainMaxByte[ch]];
    // Copy::Sing is chosen for the channels limitsSingCopyOnly accepts, and Copy::Current for the
    // rest.
    limitGains(*record(limitsSingCopyOnly(ch) ? Copy::Sing : Copy::Current, ch), ch, max);
}

void CLocalDevice::set_CMD_CFG_PARA(uchar item, uchar value)
{
    Lock lock(m_imageLock);
    const auto it = std::find_if(std::begin(kGainMaxItems), std::end(kGainMaxItems),
                                 [item](const GainMaxItem& i) { return i.item == item; });
    if (it == std::end(kGainMaxItems))
        return;
    // The byte is stored before re-limiting, so limitOutEQGain reads the new value.
    cfgBlock.pdata[it->cfgByte] = value;
    // -1 marks the unused second slot of a single-channel item.
    for (int ch : it->channels) {
        if (ch >= 0)
            limitOutEQGain(ch);
    }
}

// ---- sing-to-dance copy -------------------------------------------------------------------

void CLocalDevice::copysingdatatodance(int)
{
    // The channel argument is ignored; the whole copy runs under both locks, image lock first.
    Lock lock(m_imageLock);
    const auto programLock = lockProgramImage();
    uchar* image = zt_READ_DATA.data;
    for (const zt::MixBlockLayout& block : zt::kMixBlocks) {
        // For each mix block, kMixLevelBytes level bytes, the phase byte and the reverb send go
        // from the sing offsets to the dance offsets.
        std::copy_n(image + block.sing, zt::kMixLevelBytes, image + block.dance);
        image[block.dance + zt::kMixPhase] = image[block.sing + zt::kMixPhase];
        image[block.reverbSendDance] = image[block.reverbSendSing];
    }
    // Channels 4, 5, 7 and 8 then get the Param bytes and the first PEQCH_MAX bands of the sing
    // record. Their crossover, limiter, delay and all-bypass stay as the dance copy had them, and
    // no group ceiling is applied.
    for (int ch : kCopiedToDance) {
        const _struct_out_data& sing = m_outDatas[ch];
        _struct_out_data& dance = m_outDatas2[ch];
        dance.ParamA = sing.ParamA;
        dance.ParamB = sing.ParamB;
        dance.ParamC = sing.ParamC;
        for (int i = 0; i < PEQCH_MAX[ch]; ++i) {
            dance.GEQGain[i] = sing.GEQGain[i];
            dance.EQGain[i] = sing.EQGain[i];
            dance.EQQ[i] = sing.EQQ[i];
            dance.EQFreq[i] = sing.EQFreq[i];
            dance.EQBypass[i] = sing.EQBypass[i];
            dance.EQType[i] = sing.EQType[i];
        }
    }
}

// ---- loads from the program image ---------------------------------------------------------

void CLocalDevice::loadCrossover(_struct_out_data& rec, int offset)
{
    // The caller holds both locks; frequencies are words read through readWord, and slopes are
    // single bytes.
    rec.HPFFreq = readWord(zt_READ_DATA, offset + zt::kXoverHpfFreq);
    rec.HPFSlope = zt_READ_DATA.data[offset + zt::kXoverHpfSlope];
    rec.LPFFreq = readWord(zt_READ_DATA, offset + zt::kXoverLpfFreq);
    rec.LPFSlope = zt_READ_DATA.data[offset + zt::kXoverLpfSlope];
}

void CLocalDevice::loadBands(_struct_out_data& rec, int ch, int offset)
{
    for (int i = 0; i < PEQCH_MAX[ch]; ++i) {
        // Band i's record starts kPeqRecordSize bytes after band i-1, so band 3 sits at offset + 3
        // * kPeqRecordSize.
        const int at = offset + i * zt::kPeqRecordSize;
        const uchar type = zt_READ_DATA.data[at + zt::kPeqType];
        rec.EQFreq[i] = readWord(zt_READ_DATA, at + zt::kPeqFreq);
        rec.EQGain[i] = readWord(zt_READ_DATA, at + zt::kPeqGain);
        rec.EQQ[i] = zt_READ_DATA.data[at + zt::kPeqQ];
        // One type byte carries both the type, under kPeqTypeMask, and the bypass, under
        // kPeqBypassBit.
        rec.EQType[i] = type & zt::kPeqTypeMask;
        rec.EQBypass[i] = type & zt::kPeqBypassBit ? 1 : 0;
    }
}

void CLocalDevice::Loaddata()
{
    Lock lock(m_imageLock);
    const auto programLock = lockProgramImage();
    // Fills only the sing array, for the channels in kSingChannels; a negative allBypass offset
    // leaves that record's switch as it was. No notification is sent.
    for (const zt::SingChannelLayout& layout : zt::kSingChannels) {
        _struct_out_data& rec = m_outDatas[layout.channel];
        loadCrossover(rec, layout.crossover);
        loadBands(rec, layout.channel, layout.bands);
        if (layout.allBypass >= 0)
            rec.EQAllBypass = zt_READ_DATA.data[layout.allBypass] & 1;
    }
    qCDebug(lcDevice) << "-------------2-6- " << (zt_READ_DATA.data[zt::mus_L_peq_all_bypass] & 1);
}

void CLocalDevice::Load2data()
{
    {
        Lock lock(m_imageLock);
        const auto programLock = lockProgramImage();
        for (const zt::SingDanceChannelLayout& layout : zt::kSingDanceChannels) {
            _struct_out_data& sing = m_outDatas[layout.channel];
            _struct_out_data& dance = m_outDatas2[layout.channel];
            loadCrossover(sing, layout.crossoverSing);
            loadCrossover(dance, layout.crossoverDance);
            loadBands(sing, layout.channel, layout.bandsSing);
            // The dance bands sit kDanceBandsOffset bytes after the sing bands, while the
            // crossover and all-bypass bytes have dance offsets of their own.
            loadBands(dance, layout.channel, layout.bandsSing + zt::kDanceBandsOffset);
            sing.EQAllBypass = zt_READ_DATA.data[layout.allBypassSing] & 1;
            dance.EQAllBypass = zt_READ_DATA.data[layout.allBypassDance] & 1;
        }
        qCDebug(lcDevice) << "EQAllBypass 7 " << m_outDatas[7].EQAllBypass;
    }
    // The three channel-0 notifications follow once both locks are released, so observers run
    // without them held.
    notifyRefresh(refresh::cmd_setOutLPFFreq, 0, 0);
    notifyRefresh(refresh::cmd_setOutLPFSlope, 0, 0);
    notifyRefresh(refresh::cmd_setOutEQ, 0, 0);
}
