#pragma once

#include "DataConf.h"
#include "DispWidgetList.h"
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

inline constexpr int kStoredProgCount = 18;
inline constexpr int kStoreBlockCount = 26;
inline constexpr int kStoreBlockSize = 16;
inline constexpr int kStoredChannelCount = 6;   // channels 0 to 5 are packed into a program
inline constexpr int kStoreNameBlock = 24;
inline constexpr int kStoreLinkBlock = 25;
inline constexpr int kProgNameSize = 16;
inline constexpr int kLevelCount = 8;
inline constexpr int kDevProgImageSize = 45000;

using ProgBlock = std::array<uchar, kStoreBlockSize>;
using ProgName = std::array<char, kProgNameSize>;
using ProgImageBlock = std::array<uchar, kProgBlockSize>;

// The parameter image of one processor: its output-channel records in a sing and a dance
// copy, its status, effect, configuration and control-table records, the program data it
// reported, the program store, the link and view state, and the observer list.
//
// The GUI thread and the link thread both use it. Every operation holds the image lock for
// its own reads and writes and raises its refresh events after releasing it. Indexes from
// callers and replies are checked: an operation given a channel, band, level, program, block
// or table position out of range changes nothing and a getter returns 0.
class CLocalDevice
{
public:
    CLocalDevice();
    virtual ~CLocalDevice();

    CLocalDevice(const CLocalDevice&) = delete;
    CLocalDevice& operator=(const CLocalDevice&) = delete;

    // Held by the reply handler across the image operations of one reply.
    std::unique_lock<std::recursive_mutex> lockImage() const;

    // Observers
    void registerDispWidget(IDISPWIDGET* w);
    void removeDispWidget(IDISPWIDGET* w);
    void notifyRefresh(int cmd, int arg1, int arg2);
    void notifyTimeOut();

    // Input section
    void setInLink(int on);
    uchar getInLink() const;
    int getInGain(int ch) const;
    int getInParam(int id) const;

    // Output-channel bytes, delay and levels
    void setOutAuxA(int ch, int value);
    void setOutAuxB(int ch, int value);
    void setOutParamA(int ch, int value);
    void setOutParamB(int ch, uchar value);
    void setOutParamC(int ch, int value);
    void setOutDelay(int ch, int delay);
    void setLevel(int index, uchar value);
    void setProgNameByte(int prog, int pos, uchar c);
    uchar getProgNameByte(int prog, int pos) const;
    uchar getOutAuxA(int ch) const;
    uchar getOutAuxB(int ch) const;
    uchar getOutParamA(int ch) const;
    uchar getOutParamB(int ch) const;
    uchar getOutParamC(int ch) const;
    int getOutDelay(int ch) const;
    uchar getLevel(int index) const;

    // Crossover
    void setOutHPFFreqc(int ch, int freq);
    void setOutHPFSlopec(int ch, uchar slope);
    void setOutLPFFreqc(int ch, int freq);
    void setOutLPFSlopec(int ch, uchar slope);
    void set_OutHPFFreq_value(int ch, int freq);
    void set_OutHPFSlope_value(int ch, uchar slope);
    void set_OutLPFFreq_value(int ch, int freq);
    void set_OutLPFSlope_value(int ch, uchar slope);
    void set_Gain12_value(int ch, int value);
    int getOutHPFFreq(int ch) const;
    uchar getOutHPFSlope(int ch) const;
    int getOutLPFFreq(int ch) const;
    uchar getOutLPFSlope(int ch) const;
    uchar getOutGain12(int ch) const;

    // Equaliser bands and channel EQ switches
    void setOutEQFreq(int ch, int eq, int freq);
    void setOutEQGain(int ch, int eq, int gain, uchar geq);
    void setOutEQGainView(int ch, int eq, int gain, uchar geq);
    void setOutGEQGainView(int ch, int eq, int gain);
    void setOutGEQGain(int ch, int eq, int gain);
    void set_OutGEQGain_value(int ch, int eq, int gain);
    void setOutGEQGainBoth(int ch, int eq, int danceGain, int singGain);
    void setOutEQQ(int ch, int eq, uchar q);
    void setOutEQType(int ch, int eq, int type);
    void setOutEQBypass(int ch, int eq, uchar bypass);
    void setOutEQ(int ch, int eq, int freq, int gain, uchar q);
    int getOutEQFreq(int ch, int eq) const;
    int getOutEQGain(int ch, int eq) const;
    uchar getOutEQQ(int ch, int eq) const;
    uchar getOutEQType(int ch, int eq) const;
    uchar getOutEQBypass(int ch, int eq) const;
    int getOutGEQGain(int ch, int eq) const;
    uchar getEQPeqgeq(int ch) const;
    void setEQPeqgeq(int ch, uchar mode);
    uchar getEQAllbypass(int ch) const;
    void setEQAllbypass(int ch, uchar value);
    void setDelaySwitch(int ch, uchar sw);
    uchar getDelaySwitch(int ch) const;
    void setEQAllReset(int ch);

    // Limiter
    void setOutLimitThr(int ch, uchar v);
    void setOutLimitAtt(int ch, uchar v);
    void setOutLimitHold(int ch, uchar v);
    void setOutLimitRel(int ch, uchar v);
    void setlimitswitch(int ch, uchar v);
    uchar getOutLimitThr(int ch) const;
    uchar getOutLimitAtt(int ch) const;
    uchar getOutLimitHold(int ch) const;
    uchar getOutLimitRel(int ch) const;
    uchar getOutLimitswitch(int ch) const;

    // Link and view state
    void setConnected(int connected);
    void setLockType(int type, const QByteArray& password);
    void setDeviceId(uchar id);
    void setOutSelect(uchar out);
    void setChannel(int ch);
    void setEQIndex(int band);
    void setdance(uchar dance);
    void setdanceauto(uchar manual);
    void copysingdatatodance(int ignored);
    void setGEQIndex(int band);
    void setChannelLink(uchar on);
    void setDelayUnit(uchar unit);
    uchar getdance() const;
    uchar getmode() const;
    QString getBleName() const;
    void setBleName(const QString& name);
    uchar getConnected() const;
    uchar getLockType() const;
    uchar getDeviceId() const;
    uchar getOutSelect() const;
    uchar getChannel() const;
    uchar getEQIndex() const;
    uchar getGEQIndex() const;
    uchar getChannelLink() const;
    uchar getDelayUnit() const;

    // Program store and program block file
    void setProgName(int prog, const QByteArray& name);
    void getProgName(int prog, ProgName& out) const;
    bool isProgValid(int prog) const;
    void saveProg(int prog, const QByteArray& name);
    void loadProg(int prog);
    void delProg(int prog);
    int openProgFile(const QString& path, uchar forWrite);
    void closeProgFile();
    bool readProgFile(int prog);
    bool writeProgFile(int prog);
    bool readAllProgFile();
    bool writeAllProgFile();
    void getProgBlock(int prog, int block, ProgBlock& out) const;
    void setProgBlock(int prog, int block, const ProgBlock& in);

    // Band records
    void SET_CMD_PEQ(uchar ch, uchar eq, _struct_peq peq);
    void SET_CMD_PEQ_value(uchar ch, uchar eq, _struct_peq peq);
    void SET_CMD_PEQ_both(uchar ch, uchar eq, _struct_peq sing, _struct_peq dance);
    _struct_peq GET_CMD_PEQ(uchar ch, uchar eq) const;

    // Loads from the program image and the image side of some commands
    void Load2data();
    void Loaddata();
    void Send_CMD_SET_EQ_TYPE_BYPASS(uchar kind, uchar ch, uchar value);
    void Send_CMD_CFG_PARA_WRITE(const _device_data& block);
    void Send_CMD_IRDA_PARA_WRITE(const _ir_data& table);
    void Send_CMD_EXT_COMM_PARA_WRITE(const _rs232_data& table);

    // Configuration block, aux block and tables
    void set_CMD_CFG_PARA(uchar item, uchar value);
    void setAuxData(uchar index, uchar value);
    void limitOutEQGain(int ch);
    uchar getDeviceSetupByte(uchar index) const;
    uchar getAuxData(uchar index) const;

    // Busy mark, counters, received program data, spare settings
    uchar Get_busy() const;
    void Set_busy(uchar b);
    int Get_count() const;
    void Set_count(int n);
    void Inc_count();
    void Dec_count();
    void Pop_CMD_PROG_GET_NAME(uchar prog, QByteArray* out) const;
    void setProgNameRow(uchar prog, const QByteArray& src);
    void Pop_CMD_PROG_READ(uchar prog, uchar block, ProgImageBlock& dst) const;
    void setProgImageByte(uchar prog, uchar block, uchar index, uchar value);
    void setSpareSetting0(uchar v);
    void setSpareSetting1(uchar v);
    void setSpareSetting2(uchar v);
    void setSpareSetting3(uchar v);
    void setSpareSetting4(uchar v);
    void setSpareSetting5(uchar v);
    void setSpareSetting6(uchar v);
    void setSpareSetting7(uchar v);
    uchar getSpareSetting0() const;
    uchar getSpareSetting1() const;
    uchar getSpareSetting2() const;
    uchar getSpareSetting3() const;
    uchar getSpareSetting4() const;
    uchar getSpareSetting6() const;
    uchar getSpareSetting7() const;
    int Get_delaytime() const;
    void Set_delaytime(int v);
    uchar Get_replyflag() const;
    void Set_replyflag(uchar v);

    // Copies of records, language, fonts, status
    DeviceSetupBytes Get_device_setup() const;
    _ir_data Get_ir_data() const;
    _rs232_data Get_rs232_data() const;
    void SetLanguage(uchar lang);
    uchar GetLanguage() const;
    QFont getFontEn() const;
    QFont getFontCn() const;
    _struct_zt_data Get_struct_zt_data(uchar ignored) const;
    ZTSTATES Get_Status() const;
    VyEFFDATA Get_EffData() const;
    void Set_Status(uchar index, uchar value);
    void Set_EffData(uchar index, uchar value);
    void setAllDefault();
    int getLinkChannel(int ch) const;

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
    enum class Copy { Current, Sing };

    bool danceActive() const;
    OutRecords& recordsOf(Copy copy, int ch);
    const OutRecords& recordsOf(Copy copy, int ch) const;
    _struct_out_data* record(Copy copy, int ch);
    const _struct_out_data* record(Copy copy, int ch) const;
    int linkedPartner(int ch) const;

    template <typename T>
    T readField(Copy copy, int ch, T _struct_out_data::*field) const;
    template <typename T, std::size_t N>
    T readBand(int ch, int eq, T (_struct_out_data::*field)[N]) const;
    template <typename T, typename V>
    void writeField(Copy copy, int ch, T _struct_out_data::*field, V value);
    template <typename T, typename V>
    void writeLinkedField(Copy copy, int ch, T _struct_out_data::*field, V value);

    void storeGraphicGain(int ch, int eq, int gain);
    void storePeqValue(_struct_out_data& rec, int eq, const _struct_peq& peq);
    void resetBands(int ch);
    void limitGains(_struct_out_data& rec, int ch, int max);
    void loadCrossover(_struct_out_data& rec, int offset);
    void loadBands(_struct_out_data& rec, int ch, int offset);

    ProgBlock& storeBlock(int prog, int block);

    DispWidgetList m_dispWidgets;
    mutable std::recursive_mutex m_imageLock;

    uchar replyFlag = 0;
    ZTSTATES status;
    VyEFFDATA effData;
    _struct_zt_data progRecord;
    QFont fontEn;
    QFont fontCn;
    uchar language = 0;
    std::array<uchar, kDevProgImageSize> devProgImage{};
    std::array<std::array<uchar, 20>, 41> progNameRows{};
    OutRecords m_outDatas{};
    _device_data cfgBlock;
    std::array<uchar, 65> auxBlock{};
    _ir_data irTable;
    _rs232_data rs232Table;
    std::array<uchar, kLevelCount> levels{};
    std::array<std::array<uchar, 30>, 60> nameTable{};
    int counter = 0;
    uchar connected = 0;
    uchar lockType = 0;
    uchar deviceId = 1;
    uchar outSelect = 1;
    uchar curChannel = 0;
    uchar curEQIndex = 0;
    uchar curGEQIndex = 0;
    uchar channelLink = 0;
    uchar linkMode = 0;
    uchar delayUnit = 0;
    uchar inLink = 0;
    int delayTime = 0;
    uchar busy = 0;
    ProgName curProgName{};
    std::array<std::array<ProgBlock, kStoreBlockCount>, kStoredProgCount> progStore{};
    std::unique_ptr<QFile> progFile;
    std::array<uchar, 8> spareSettings{};
    OutRecords m_outDatas2{};
    QString bleName;
};
