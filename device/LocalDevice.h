/*
 * Declares the image class and the constants that size its stores: a program store of 18 programs
 * with 26 blocks each, 8 levels and a 45000-byte program image. The public operations implement
 * IDEVICE, and the virtual own operations below them are the steps setAllDefault and the program
 * operations are built from. Private helpers pick a sing or dance record by Copy and reach each
 * record field through a member pointer. All state sits in private fields guarded by one recursive
 * mutex that the accessors lock.
 */
#pragma once

#include "DataConf.h"
#include "DispWidgetList.h"
#include "IDEVICE.h"
#include "programimage.h"

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QtGlobal>

#include <array>
#include <memory>
#include <mutex>

class IDISPWIDGET;
class QFile;

// The program store holds kStoredProgCount programs of kStoreBlockCount blocks each; storeBlock
// indexes it by program and block.
inline constexpr int kStoredProgCount = 18;
inline constexpr int kStoreBlockCount = 26;
inline constexpr int kStoredChannelCount = 6;   // channels 0 to 5 are packed into a program
inline constexpr int kStoreNameBlock = 24;
inline constexpr int kStoreLinkBlock = 25;
// Size of levels; setLevel and getLevel check indexes against it.
inline constexpr int kLevelCount = 8;
// Size of devProgImage, which the constructor fills with kBlank.
inline constexpr int kDevProgImageSize = 45000;

// The parameter image of one processor: its output-channel records in a sing and a dance
// copy, its status, effect, configuration and control-table records, the program data it
// reported, the program store, the link and view state, and the observer list.
//
// The GUI thread and the link thread both use it. Every operation holds the image lock for
// its own reads and writes and raises its refresh events after releasing it. Indexes from
// callers and replies are checked: an operation given a channel, band, level, program, block
// or table position out of range changes nothing and a getter returns 0.
class CLocalDevice : public IDEVICE
{
public:
    CLocalDevice();
    // Defined out of line, where QFile is complete, because progFile's deleter needs the full
    // type.
    ~CLocalDevice() override;

    // Not copyable: the mutex cannot be copied, and pages register by pointer with this one
    // object.
    CLocalDevice(const CLocalDevice&) = delete;
    CLocalDevice& operator=(const CLocalDevice&) = delete;

    // Held by the reply handler across the image operations of one reply.
    std::unique_lock<std::recursive_mutex> lockImage() const;

    // Observers
    void registerDispWidget(IDISPWIDGET* w) override;
    void removeDispWidget(IDISPWIDGET* w) override;
    // Pages run on the calling thread, which may be the link thread.
    void notifyRefresh(int cmd, int arg1, int arg2) override;
    void notifyTimeOut() override;

    // Input section
    void setInLink(int on) override;
    uchar getInLink() const override;
    int getInGain(int ch) const override;
    int getInParam(int id) const override;

    // Output-channel bytes, delay and levels
    void setOutAuxA(int ch, int value) override;
    void setOutAuxB(int ch, int value) override;
    void setOutParamA(int ch, int value) override;
    void setOutParamB(int ch, uchar value) override;
    void setOutParamC(int ch, int value) override;
    void setOutDelay(int ch, int delay) override;
    void setLevel(int index, uchar value) override;
    void setProgNameByte(int prog, int pos, uchar c) override;
    uchar getProgNameByte(int prog, int pos) const override;
    uchar getOutAuxA(int ch) const override;
    uchar getOutAuxB(int ch) const override;
    uchar getOutParamA(int ch) const override;
    uchar getOutParamB(int ch) const override;
    uchar getOutParamC(int ch) const override;
    int getOutDelay(int ch) const override;
    uchar getLevel(int index) const override;

    // Crossover
    void setOutHPFFreqc(int ch, int freq) override;
    void setOutHPFSlopec(int ch, uchar slope) override;
    void setOutLPFFreqc(int ch, int freq) override;
    void setOutLPFSlopec(int ch, uchar slope) override;
    void set_OutHPFFreq_value(int ch, int freq) override;
    void set_OutHPFSlope_value(int ch, uchar slope) override;
    void set_OutLPFFreq_value(int ch, int freq) override;
    void set_OutLPFSlope_value(int ch, uchar slope) override;
    void set_Gain12_value(int ch, int value) override;
    int getOutHPFFreq(int ch) const override;
    uchar getOutHPFSlope(int ch) const override;
    int getOutLPFFreq(int ch) const override;
    uchar getOutLPFSlope(int ch) const override;
    uchar getOutGain12(int ch) const override;

    // Equaliser bands and channel EQ switches
    void setOutEQFreq(int ch, int eq, int freq) override;
    void setOutEQGain(int ch, int eq, int gain, uchar geq) override;
    void setOutEQGainView(int ch, int eq, int gain, uchar geq) override;
    void setOutGEQGainView(int ch, int eq, int gain) override;
    void setOutGEQGain(int ch, int eq, int gain) override;
    void set_OutGEQGain_value(int ch, int eq, int gain) override;
    void setOutGEQGainBoth(int ch, int eq, int danceGain, int singGain) override;
    void setOutEQQ(int ch, int eq, uchar q) override;
    void setOutEQType(int ch, int eq, int type) override;
    void setOutEQBypass(int ch, int eq, uchar bypass) override;
    void setOutEQ(int ch, int eq, int freq, int gain, uchar q) override;
    int getOutEQFreq(int ch, int eq) const override;
    int getOutEQGain(int ch, int eq) const override;
    uchar getOutEQQ(int ch, int eq) const override;
    uchar getOutEQType(int ch, int eq) const override;
    uchar getOutEQBypass(int ch, int eq) const override;
    int getOutGEQGain(int ch, int eq) const override;
    uchar getEQPeqgeq(int ch) const override;
    void setEQPeqgeq(int ch, uchar mode) override;
    uchar getEQAllbypass(int ch) const override;
    void setEQAllbypass(int ch, uchar value) override;
    void setDelaySwitch(int ch, uchar sw) override;
    uchar getDelaySwitch(int ch) const override;
    void setEQAllReset(int ch) override;

    // Limiter
    void setOutLimitThr(int ch, uchar v) override;
    void setOutLimitAtt(int ch, uchar v) override;
    void setOutLimitHold(int ch, uchar v) override;
    void setOutLimitRel(int ch, uchar v) override;
    void setlimitswitch(int ch, uchar v) override;
    uchar getOutLimitThr(int ch) const override;
    uchar getOutLimitAtt(int ch) const override;
    uchar getOutLimitHold(int ch) const override;
    uchar getOutLimitRel(int ch) const override;
    uchar getOutLimitswitch(int ch) const override;

    // Link and view state
    void setConnected(int connected) override;
    void setLockType(int type, const QByteArray& password) override;
    void setDeviceId(uchar id) override;
    void setOutSelect(uchar out) override;
    void setChannel(int ch) override;
    void setEQIndex(int band) override;
    void setdance(uchar dance) override;
    void setdanceauto(uchar manual) override;
    void copysingdatatodance(int ignored) override;
    void setGEQIndex(int band) override;
    void setChannelLink(uchar on) override;
    void setDelayUnit(uchar unit) override;
    uchar getdance() const override;
    uchar getmode() const override;
    QString getBleName() const override;
    void setBleName(const QString& name) override;
    uchar getConnected() const override;
    uchar getLockType() const override;
    uchar getDeviceId() const override;
    uchar getOutSelect() const override;
    uchar getChannel() const override;
    uchar getEQIndex() const override;
    uchar getGEQIndex() const override;
    uchar getChannelLink() const override;
    uchar getDelayUnit() const override;

    // Program store and program block file
    void setProgName(int prog, const QByteArray& name) override;
    void getProgName(int prog, ProgName& out) const override;
    bool isProgValid(int prog) const override;
    void saveProg(int prog, const QByteArray& name) override;
    void loadProg(int prog) override;
    void delProg(int prog) override;
    int openProgFile(const QString& path, uchar forWrite) override;
    void closeProgFile() override;
    bool readProgFile(int prog) override;
    bool writeProgFile(int prog) override;
    bool readAllProgFile() override;
    bool writeAllProgFile() override;
    void getProgBlock(int prog, int block, ProgBlock& out) const override;
    void setProgBlock(int prog, int block, const ProgBlock& in) override;

    // Band records
    void SET_CMD_PEQ(uchar ch, uchar eq, _struct_peq peq) override;
    void SET_CMD_PEQ_value(uchar ch, uchar eq, _struct_peq peq) override;
    void SET_CMD_PEQ_both(uchar ch, uchar eq, _struct_peq sing, _struct_peq dance) override;
    _struct_peq GET_CMD_PEQ(uchar ch, uchar eq) const override;

    // Loads from the program image and the image side of some commands
    void Load2data() override;
    void Loaddata() override;
    bool Send_CMD_SET_EQ_TYPE_BYPASS(uchar kind, uchar ch, uchar value) override;
    bool Send_CMD_CFG_PARA_WRITE(const _device_data& block) override;
    bool Send_CMD_IRDA_PARA_WRITE(const _ir_data& table) override;
    bool Send_CMD_EXT_COMM_PARA_WRITE(const _rs232_data& table) override;

    // Configuration block, aux block and tables
    void set_CMD_CFG_PARA(uchar item, uchar value) override;
    void setAuxData(uchar index, uchar value) override;
    void limitOutEQGain(int ch) override;
    uchar getDeviceSetupByte(uchar index) const override;
    uchar getAuxData(uchar index) const override;

    // Busy mark, counters, received program data, spare settings
    uchar Get_busy() const override;
    void Set_busy(uchar b) override;
    int Get_count() const override;
    void Set_count(int n) override;
    void Inc_count() override;
    void Dec_count() override;
    void Pop_CMD_PROG_GET_NAME(uchar prog, QByteArray* out) const override;
    void setProgNameRow(uchar prog, const QByteArray& src) override;
    void Pop_CMD_PROG_READ(uchar prog, uchar block, ProgImageBlock& dst) const override;
    void setProgImageByte(uchar prog, uchar block, uchar index, uchar value) override;
    void setSpareSetting0(uchar v) override;
    void setSpareSetting1(uchar v) override;
    void setSpareSetting2(uchar v) override;
    void setSpareSetting3(uchar v) override;
    void setSpareSetting4(uchar v) override;
    void setSpareSetting5(uchar v) override;
    void setSpareSetting6(uchar v) override;
    void setSpareSetting7(uchar v) override;
    uchar getSpareSetting0() const override;
    uchar getSpareSetting1() const override;
    uchar getSpareSetting2() const override;
    uchar getSpareSetting3() const override;
    uchar getSpareSetting4() const override;
    uchar getSpareSetting6() const override;
    uchar getSpareSetting7() const override;
    int Get_delaytime() const override;
    void Set_delaytime(int v) override;
    uchar Get_replyflag() const override;
    void Set_replyflag(uchar v) override;

    // Copies of records, language, fonts, status
    DeviceSetupBytes Get_device_setup() const override;
    _ir_data Get_ir_data() const override;
    _rs232_data Get_rs232_data() const override;
    void SetLanguage(uchar lang) override;
    uchar GetLanguage() const override;
    QFont getFontEn() const override;
    QFont getFontCn() const override;
    _struct_zt_data Get_struct_zt_data(uchar ignored) const override;
    ZTSTATES Get_Status() const override;
    VyEFFDATA Get_EffData() const override;
    void Set_Status(uchar index, uchar value) override;
    void Set_EffData(uchar index, uchar value) override;
    void setAllDefault() override;
    int getLinkChannel(int ch) const override;

    // Own operations of the image
    virtual void clearLevel(int index);
    virtual void setChannelDefault(int ch);
    virtual void resetState();
    virtual void saveProgName(int prog);
    virtual void loadProgName(int prog);
    virtual void setProgValid(int prog, uchar valid);
    virtual void saveProgInLink(int prog, int ignored);
    virtual void loadProgInLink(int prog, int ignored);
    virtual void packChannel(int prog, int ch);
    virtual void unpackChannel(int prog, int ch);
    virtual bool writeProgBlock(int prog, int block);
    virtual bool readProgBlock(int prog, int block);

private:
    using Lock = std::lock_guard<std::recursive_mutex>;
    using OutRecords = std::array<_struct_out_data, kOutChannelCount>;
    // Current follows the dance selection through recordsOf; Sing always names the sing array
    // m_outDatas.
    enum class Copy { Current, Sing };

    bool danceActive() const;
    OutRecords& recordsOf(Copy copy, int ch);
    const OutRecords& recordsOf(Copy copy, int ch) const;
    _struct_out_data* record(Copy copy, int ch);
    const _struct_out_data* record(Copy copy, int ch) const;
    int linkedPartner(int ch) const;

    // The field helpers take a pointer to a member of _struct_out_data, so one body serves every
    // field; Copy picks the array as recordsOf does.
    template <typename T>
    T readField(Copy copy, int ch, T _struct_out_data::*field) const;
    // N is deduced from the band array member, so the band count comes from the record type
    // itself.
    template <typename T, std::size_t N>
    T readBand(int ch, int eq, T (_struct_out_data::*field)[N]) const;
    template <typename T, typename V>
    void writeField(Copy copy, int ch, T _struct_out_data::*field, V value);
    template <typename T, typename V>
    void writeLinkedField(Copy copy, int ch, T _struct_out_data::*field, V value);

    void notifyThenStoreFreq(int ch, int _struct_out_data::*field, int freq, int cmd);
    void storeSlopeAroundNotify(int ch, uchar _struct_out_data::*field, uchar slope, int cmd);
    void storeGraphicGain(int ch, int eq, int gain);
    void storePeqValue(_struct_out_data& rec, int eq, const _struct_peq& peq);
    void resetBands(int ch);
    void limitGains(_struct_out_data& rec, int ch, int max);
    void loadCrossover(_struct_out_data& rec, int offset);
    void loadBands(_struct_out_data& rec, int ch, int offset);

    // Returns a reference into progStore for one block of one program.
    ProgBlock& storeBlock(int prog, int block);
    using BlockTransfer = bool (CLocalDevice::*)(int prog, int block);
    bool transferProgFile(int firstProg, int lastProg, BlockTransfer transfer);

    // Pages are added and removed through registerDispWidget and removeDispWidget and reached
    // through notifyRefresh and notifyTimeOut.
    DispWidgetList m_dispWidgets;
    // Recursive, so an operation holding it may call another that locks again, as setAllDefault
    // does through setChannelDefault and resetState, and the holder of lockImage can call
    // operations; mutable so const getters can lock it.
    mutable std::recursive_mutex m_imageLock;

    uchar replyFlag = 0;
    // Written byte by byte through Set_Status's index map and copied out whole by Get_Status.
    ZTSTATES status;
    // Only its eff_echo_rev bytes are writable, through Set_EffData.
    VyEFFDATA effData;
    // Returned for every program index by Get_struct_zt_data.
    _struct_zt_data progRecord;
    QFont fontEn;
    QFont fontCn;
    // The constructor sets it to kStartLanguage.
    uchar language = 0;
    std::array<uchar, kDevProgImageSize> devProgImage{};
    std::array<std::array<uchar, 20>, 41> progNameRows{};
    // The sing copy: always the target of Copy::Sing, and of Copy::Current unless the channel has
    // a dance copy and dance is on.
    OutRecords m_outDatas{};
    // Its pdata bytes hold the dance flag at cfg::sub_dance and the mode at cfg::sub_mode;
    // setup-byte reads clamp to byte 35, and a configuration write copies bytes 0 to 35.
    _device_data cfgBlock;
    // 65 entries because aux indexes are clamped to 64, not refused.
    std::array<uchar, 65> auxBlock{};
    _ir_data irTable;
    _rs232_data rs232Table;
    std::array<uchar, kLevelCount> levels{};
    // 60 rows of 30 bytes; the constructor blanks only the first 20 positions of rows 0 to 41, and
    // the rest stay 0.
    std::array<std::array<uchar, 30>, 60> nameTable{};
    // Dec_count keeps it from going below 0, while Set_count stores any value given.
    int counter = 0;
    uchar connected = 0;
    // 0 means unlocked and 1 to 4 a lock type; changed only under setLockType's rules or by
    // resetState.
    uchar lockType = 0;
    QByteArray lockPassword; // the password the lock was set with; never logged
    // deviceId and outSelect both start at 1, the value resetState restores.
    uchar deviceId = 1;
    uchar outSelect = 1;
    // Selecting a channel through setChannel also resets curEQIndex to 0.
    uchar curChannel = 0;
    uchar curEQIndex = 0;
    uchar curGEQIndex = 0;
    uchar channelLink = 0;
    uchar linkMode = 0;
    uchar delayUnit = 0;
    // Any positive setInLink argument is stored as 1.
    uchar inLink = 0;
    int delayTime = 0;
    uchar busy = 0;
    // Filled with kBlank by the constructor.
    ProgName curProgName{};
    // Indexed [program][block]: 18 programs of 26 blocks each.
    std::array<std::array<ProgBlock, kStoreBlockCount>, kStoredProgCount> progStore{};
    // Owned by the image; QFile is only forward-declared here, hence the destructor defined out of
    // line.
    std::unique_ptr<QFile> progFile;
    // Entry 0 starts at 0 and entries 1 to 7 at 60.
    std::array<uchar, 8> spareSettings{};
    // The dance copy, chosen for Copy::Current when the channel has a dance copy and dance is on.
    OutRecords m_outDatas2{};
    QString bleName;
};
