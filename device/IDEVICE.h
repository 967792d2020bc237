#pragma once

#include "DataConf.h"
#include "programimage.h"

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QtGlobal>

#include <array>

class IDISPWIDGET;
class ICommStatus;

// Payloads of fixed length, passed whole so that no caller hands over a short buffer.
inline constexpr int kStoreBlockSize = 16;
inline constexpr int kProgNameSize = 16;

using ProgBlock = std::array<uchar, kStoreBlockSize>; // one block of the program store
using ProgName = std::array<char, kProgNameSize>;     // a stored program's name, no terminator
using ProgImageBlock = std::array<uchar, kProgBlockSize>; // one block of a program image
using LockFrame = std::array<uchar, 8>;           // lock flag, three group masks, password
using LogoBitmap = std::array<uchar, 64>;         // one block of the start-up logo
using Data0x13 = std::array<uchar, 20>;
using CompCurve = std::array<uchar, 33>;          // transfer curve of a compressor
using CompCurvePoints = std::array<uchar, 6>;     // the curve editor's handles

// The one way to the processor: every page, dialog and shell component calls these through
// topmolt->getDevice(). The parameter image (CLocalDevice) keeps the values in memory; the
// application device (CRemoteDevice) forwards to its image and sends the commands.
//
// Operations that only the application device gives a body (the commands, and the few
// operations that nothing implements) have an empty default here, so an implementation that
// keeps values only does not have to spell them out.
class IDEVICE
{
public:
    // Observers and shell hooks
    virtual void registerDispWidget(IDISPWIDGET* w) = 0;
    virtual void removeDispWidget(IDISPWIDGET* w) = 0;
    virtual void notifyRefresh(int cmd, int arg1, int arg2) = 0;
    virtual void notifyTimeOut() = 0;
    virtual void setSearchDone(uchar /*done*/) {}
    virtual void setCommStatus(ICommStatus* /*sink*/) {}

    // Input section
    virtual void setInMusicGain(int /*gain*/) {}
    virtual void setInGain(int /*ch*/, int /*gain*/) {}
    virtual void setInLink(int on) = 0;
    virtual void setInParam(int /*id*/, int /*value*/) {}
    virtual int getInGain(int ch) const = 0;
    virtual uchar getInLink() const = 0;
    virtual int getInParam(int id) const = 0;

    // Output-channel bytes, delay and levels
    virtual void setOutAuxA(int ch, int value) = 0;
    virtual void setOutAuxB(int ch, int value) = 0;
    virtual void setOutParamA(int ch, int value) = 0;
    virtual void setOutParamB(int ch, uchar value) = 0;
    virtual void setOutParamC(int ch, int value) = 0;
    virtual void setOutDelay(int ch, int delay) = 0;
    virtual void setLevel(int index, uchar value) = 0;
    virtual void setProgNameByte(int prog, int pos, uchar c) = 0;
    virtual uchar getProgNameByte(int prog, int pos) const = 0;
    virtual bool Send_CMD_SET_DELAY_PARA(int /*ch*/) { return false; }
    virtual uchar getOutAuxA(int ch) const = 0;
    virtual uchar getOutAuxB(int ch) const = 0;
    virtual uchar getOutParamA(int ch) const = 0;
    virtual uchar getOutParamB(int ch) const = 0;
    virtual uchar getOutParamC(int ch) const = 0;
    virtual int getOutDelay(int ch) const = 0;
    virtual uchar getLevel(int index) const = 0;
    virtual bool Send_CMD_SET_EFF_FILTER(int /*id*/, int /*value*/, uchar /*extra*/) { return false; }

    // Crossover
    virtual void setOutHPFFreq(int /*ch*/, int /*freq*/) {}
    virtual void setOutHPFFreqc(int ch, int freq) = 0;
    virtual void setOutHPFSlope(int /*ch*/, int /*slope*/) {}
    virtual void setOutHPFSlopec(int ch, uchar slope) = 0;
    virtual void setOutLPFFreq(int /*ch*/, int /*freq*/) {}
    virtual void setOutLPFFreqc(int ch, int freq) = 0;
    virtual void setOutLPFSlope(int /*ch*/, int /*slope*/) {}
    virtual void setOutLPFSlopec(int ch, uchar slope) = 0;
    virtual void set_OutHPFFreq_value(int ch, int freq) = 0;
    virtual void set_OutHPFSlope_value(int ch, uchar slope) = 0;
    virtual void set_OutLPFFreq_value(int ch, int freq) = 0;
    virtual void set_OutLPFSlope_value(int ch, uchar slope) = 0;
    virtual void set_Gain12_value(int ch, int value) = 0;
    virtual int getOutHPFFreq(int ch) const = 0;
    virtual uchar getOutHPFSlope(int ch) const = 0;
    virtual int getOutLPFFreq(int ch) const = 0;
    virtual uchar getOutLPFSlope(int ch) const = 0;
    virtual uchar getOutGain12(int ch) const = 0;

    // Equaliser bands and channel EQ switches
    virtual void setOutEQFreq(int ch, int eq, int freq) = 0;
    virtual void setOutEQGain(int ch, int eq, int gain, uchar geq) = 0;
    virtual void setOutEQGainView(int ch, int eq, int gain, uchar geq) = 0;
    virtual void setOutGEQGainView(int ch, int eq, int gain) = 0;
    virtual void setOutGEQGain(int ch, int eq, int gain) = 0;
    virtual void set_OutGEQGain_value(int ch, int eq, int gain) = 0;
    virtual void setOutGEQGainBoth(int ch, int eq, int danceGain, int singGain) = 0;
    virtual void setOutEQQ(int ch, int eq, uchar q) = 0;
    virtual void setOutEQType(int ch, int eq, int type) = 0;
    virtual void setOutEQBypass(int ch, int eq, uchar bypass) = 0;
    virtual void setOutEQ(int ch, int eq, int freq, int gain, uchar q) = 0;
    virtual int getOutEQFreq(int ch, int eq) const = 0;
    virtual int getOutEQGain(int ch, int eq) const = 0;
    virtual uchar getOutEQQ(int ch, int eq) const = 0;
    virtual uchar getOutEQType(int ch, int eq) const = 0;
    virtual uchar getOutEQBypass(int ch, int eq) const = 0;
    virtual int getOutGEQGain(int ch, int eq) const = 0;
    virtual uchar getEQPeqgeq(int ch) const = 0;
    virtual void setEQPeqgeq(int ch, uchar mode) = 0;
    virtual uchar getEQAllbypass(int ch) const = 0;
    virtual void setEQAllbypass(int ch, uchar value) = 0;
    virtual void setDelaySwitch(int ch, uchar sw) = 0;
    virtual uchar getDelaySwitch(int ch) const = 0;
    virtual void setEQAllReset(int ch) = 0;

    // Limiter
    virtual void setOutLimitThr(int ch, uchar v) = 0;
    virtual void setOutLimitAtt(int ch, uchar v) = 0;
    virtual void setOutLimitHold(int ch, uchar v) = 0;
    virtual void setOutLimitRel(int ch, uchar v) = 0;
    virtual void setlimitswitch(int ch, uchar v) = 0;
    virtual uchar getOutLimitThr(int ch) const = 0;
    virtual uchar getOutLimitAtt(int ch) const = 0;
    virtual uchar getOutLimitHold(int ch) const = 0;
    virtual uchar getOutLimitRel(int ch) const = 0;
    virtual uchar getOutLimitswitch(int ch) const = 0;

    // Link and view state
    virtual void setConnected(int connected) = 0;
    virtual void setLockType(int type, const QByteArray& password) = 0;
    virtual void setDeviceId(uchar id) = 0;
    virtual void setOutSelect(uchar out) = 0;
    virtual void setChannel(int ch) = 0;
    virtual void setEQIndex(int band) = 0;
    virtual void setdance(uchar dance) = 0;
    virtual void setdanceauto(uchar manual) = 0;
    virtual void copysingdatatodance(int ignored) = 0;
    virtual void setGEQIndex(int band) = 0;
    virtual void setChannelLink(uchar on) = 0;
    virtual void setDelayUnit(uchar unit) = 0;
    virtual uchar getdance() const = 0;
    virtual uchar getmode() const = 0;
    virtual QString getBleName() const = 0;
    virtual void setBleName(const QString& name) = 0;
    virtual uchar getConnected() const = 0;
    virtual uchar getLockType() const = 0;
    virtual uchar getDeviceId() const = 0;
    virtual uchar getOutSelect() const = 0;
    virtual uchar getChannel() const = 0;
    virtual uchar getEQIndex() const = 0;
    virtual uchar getGEQIndex() const = 0;
    virtual uchar getChannelLink() const = 0;
    virtual uchar getDelayUnit() const = 0;

    // Program store and program block file
    virtual void setProgName(int prog, const QByteArray& name) = 0;
    virtual void getProgName(int prog, ProgName& out) const = 0;
    virtual bool isProgValid(int prog) const = 0;
    virtual void saveProg(int prog, const QByteArray& name) = 0;
    virtual void loadProg(int prog) = 0;
    virtual void delProg(int prog) = 0;
    virtual void refreshProg() {}
    virtual void reservedProgOp(int, int, int) {}
    virtual int openProgFile(const QString& path, uchar forWrite) = 0;
    virtual void closeProgFile() = 0;
    virtual bool readProgFile(int prog) = 0;
    virtual bool writeProgFile(int prog) = 0;
    virtual bool readAllProgFile() = 0;
    virtual bool writeAllProgFile() = 0;
    virtual void getProgBlock(int prog, int block, ProgBlock& out) const = 0;
    virtual void setProgBlock(int prog, int block, const ProgBlock& in) = 0;
    virtual void reservedPtrOpA(void*) {}
    virtual void reservedPtrOpB(void*) {}

    // Band records
    virtual void SET_CMD_PEQ(uchar ch, uchar eq, _struct_peq peq) = 0;
    virtual void SET_CMD_PEQ_value(uchar ch, uchar eq, _struct_peq peq) = 0;
    virtual void SET_CMD_PEQ_both(uchar ch, uchar eq, _struct_peq sing, _struct_peq dance) = 0;
    virtual _struct_peq GET_CMD_PEQ(uchar ch, uchar eq) const = 0;

    // Commands of the link (and the two loads from the program image among them)
    virtual bool Send_CMD_SEARCH() { return false; }
    virtual bool Send_CMD_READ_ONLINE_FLAG() { return false; }
    virtual bool Send_CMD_CONNECT() { return false; }
    virtual bool Send_CMD_DISCONNECT() { return false; }
    virtual void Load2data() = 0;
    virtual void Loaddata() = 0;
    virtual bool Send_CMD_SET_LOCK(const LockFrame& /*frame*/) { return false; }
    // True when the block was queued (its answer then raises refresh 18).
    virtual bool Send_CMD_SET_LOGO(int /*block*/, const LogoBitmap& /*bitmap*/) { return false; }
    virtual bool Send_CMD_0x13_DATA(const Data0x13& /*data*/) { return false; }
    virtual bool Send_CMD_READ_LEVEL() { return false; }
    virtual bool Send_CMD_PEQ(int /*ch*/, int /*band*/, _struct_peq /*peq*/) { return false; }
    virtual bool Send_CMD_GEQ(uchar /*ch*/, uchar /*band*/, int /*gain*/) { return false; }
    virtual bool Send_CMD_SET_EQ_TYPE_BYPASS(uchar kind, uchar ch, uchar value) = 0;
    virtual bool Send_CMD_COMMODEL(uchar /*mode*/) { return false; }
    virtual bool Send_CMD_COMP_SW(int /*ch*/, int /*value*/) { return false; }
    virtual bool Send_CMD_COMP_ATT(int /*ch*/, int /*value*/) { return false; }
    virtual bool Send_CMD_COMP_RELEASE(int /*ch*/, int /*value*/) { return false; }
    virtual bool Send_CMD_COMP_THRES(int /*ch*/, int /*value*/) { return false; }
    virtual bool Send_CMD_COMP_RATIO(int /*ch*/, int /*value*/) { return false; }
    virtual bool Send_CMD_COMP_0x37(int /*a*/, int /*b*/) { return false; }
    virtual bool Send_CMD_COMP_0x38(int /*a*/, int /*b*/) { return false; }
    virtual bool Send_CMD_LIMIT_0x60(int /*a*/, int /*b*/) { return false; }
    virtual bool Send_CMD_LIMIT_0x61(int /*a*/, int /*b*/) { return false; }
    virtual bool Send_CMD_LIMIT_0x62(int /*a*/, int /*b*/) { return false; }
    virtual bool Send_CMD_LIMIT_0x63(int /*a*/, int /*b*/) { return false; }
    virtual bool Send_CMD_LIMIT_0x64(int /*a*/, int /*b*/) { return false; }
    virtual bool Send_CMD_SET_IN_MIC_PARA(uchar /*id*/, uchar /*value*/) { return false; }
    virtual bool Send_CMD_READ_IN_MIC_FBC_PARA(uchar /*id*/, uchar /*value*/) { return false; }
    virtual bool Send_CMD_READ_IN_MIC_FBC_PARA_W(uchar /*id*/, int /*value*/) { return false; }
    virtual bool Send_CMD_READ_IN_MIC_FBC_PARA1(uchar /*echoType*/) { return false; }
    virtual bool Send_CMD_READ_IN_MIC_FBC_PARA2(uchar /*reverbType*/) { return false; }
    virtual bool Send_CMD_SET_IN_MUS_PARA(int /*id*/, int /*value*/) { return false; }
    virtual bool Send_CMD_SET_OUT_MAIN_PARA(int /*id*/, int /*value*/) { return false; }
    virtual bool Send_CMD_SET_OUT_SUR_PARA(int /*id*/, int /*value*/) { return false; }
    virtual bool Send_CMD_SET_OUT_SUB_PARA(int /*id*/, int /*value*/) { return false; }
    virtual bool Send_CMD_SET_OUT_CENT_PARA(int /*id*/, int /*value*/) { return false; }
    virtual bool Send_CMD_SET_OUT_RECORD_PARA(int /*id*/, int /*value*/) { return false; }
    // len bytes of data go out under command cmd; data may be null when len is 0.
    virtual bool Send_CMD_SET_DATA(uchar /*cmd*/, uchar /*len*/, const uchar* /*data*/) { return false; }
    virtual bool Send_DUOCMD_SET_DATA(int /*ch*/, const CompCurve& /*curve*/,
                                      const CompCurvePoints& /*points*/) { return false; }
    virtual bool Send_CMD_0xD0_PARA(int /*a*/, int /*b*/) { return false; }
    virtual bool Send_CMD_SET_CFG_PARA(int /*item*/, int /*value*/) { return false; }
    virtual bool Send_CMD_SET_CFG_PARA_2(int /*item*/, int /*value*/, int /*value2*/) { return false; }
    virtual bool Send_CMD_CFG_PARA_WRITE(const _device_data& block) = 0;

    // Configuration block, aux block and tables
    virtual void set_CMD_CFG_PARA(uchar item, uchar value) = 0;
    virtual void setAuxData(uchar index, uchar value) = 0;
    virtual void reservedCfgOp(uchar, uchar) {}
    virtual void limitOutEQGain(int ch) = 0;
    virtual uchar getDeviceSetupByte(uchar index) const = 0;
    virtual uchar getAuxData(uchar index) const = 0;
    virtual bool Send_CMD_CFG_PARA_READ() { return false; }
    virtual bool Send_CMD_READ_AUX_DATA() { return false; }
    virtual bool Send_CMD_SET_AUX_PARA(int /*a*/, int /*b*/) { return false; }
    virtual bool Send_CMD_IRDA_PARA_WRITE(const _ir_data& table) = 0;
    virtual bool Send_CMD_IRDA_PARA_READ() { return false; }
    virtual bool Send_CMD_EXT_COMM_PARA_WRITE(const _rs232_data& table) = 0;
    virtual bool Send_CMD_EXT_COMM_PARA_READ() { return false; }
    virtual bool Send_CMD_0x00_READ() { return false; }
    virtual bool Send_CMD_SET_BLT_NAME(const QByteArray& /*name*/) { return false; }
    virtual bool Send_CMD_READ_BLT_NAME() { return false; }
    virtual bool Send_CMD_0x17_READ() { return false; }
    virtual bool Send_CMD_0x13_BYTE(uchar /*a*/) { return false; }
    virtual bool Send_CMD_0x14_BYTE(uchar /*a*/) { return false; }
    virtual bool Send_CMD_PROG_WRITE(int /*prog*/, int /*block*/, const ProgImageBlock& /*data*/) { return false; }
    virtual bool Send_CMD_PROG_READ(int /*prog*/, int /*ignored*/) { return false; }
    virtual bool Send_CMD_PROG_STORE(int /*prog*/, const QByteArray& /*name*/) { return false; }
    virtual bool Send_CMD_PROG_RECALL(int /*prog*/) { return false; }
    virtual bool Send_CMD_PROG_ERASE(int /*prog*/) { return false; }
    virtual bool Send_CMD_PROG_SET_NAME(int /*prog*/, const QByteArray& /*name*/) { return false; }
    virtual bool Send_CMD_PROG_GET_NAME(int /*prog*/) { return false; }

    // Busy mark, counters, received program data, spare settings
    virtual uchar Get_busy() const = 0;
    virtual void Set_busy(uchar b) = 0;
    virtual int Get_count() const = 0;
    virtual void Set_count(int n) = 0;
    virtual void Inc_count() = 0;
    virtual void Dec_count() = 0;
    virtual void Pop_CMD_PROG_GET_NAME(uchar prog, QByteArray* out) const = 0;
    virtual void setProgNameRow(uchar prog, const QByteArray& src) = 0;
    virtual void Pop_CMD_PROG_READ(uchar prog, uchar block, ProgImageBlock& dst) const = 0;
    virtual void setProgImageByte(uchar prog, uchar block, uchar index, uchar value) = 0;
    virtual void setSpareSetting1(uchar v) = 0;
    virtual void setSpareSetting2(uchar v) = 0;
    virtual void setSpareSetting6(uchar v) = 0;
    virtual void setSpareSetting4(uchar v) = 0;
    virtual void setSpareSetting5(uchar v) = 0;
    virtual void setSpareSetting3(uchar v) = 0;
    virtual void setSpareSetting7(uchar v) = 0;
    virtual int Get_delaytime() const = 0;
    virtual void Set_delaytime(int v) = 0;
    virtual uchar Get_replyflag() const = 0;
    virtual void Set_replyflag(uchar v) = 0;
    virtual uchar getSpareSetting1() const = 0;
    virtual uchar getSpareSetting2() const = 0;
    virtual uchar getSpareSetting6() const = 0;
    virtual uchar getSpareSetting4() const = 0;
    virtual uchar getSpareSetting7() const = 0;
    virtual uchar getSpareSetting3() const = 0;

    // Copies of records, language, fonts, status
    virtual DeviceSetupBytes Get_device_setup() const = 0;
    virtual _ir_data Get_ir_data() const = 0;
    virtual _rs232_data Get_rs232_data() const = 0;
    virtual void SetLanguage(uchar lang) = 0;
    virtual uchar GetLanguage() const = 0;
    virtual QFont getFontEn() const = 0;
    virtual QFont getFontCn() const = 0;
    virtual _struct_zt_data Get_struct_zt_data(uchar ignored) const = 0;
    virtual ZTSTATES Get_Status() const = 0;
    virtual VyEFFDATA Get_EffData() const = 0;
    virtual void Set_Status(uchar index, uchar value) = 0;
    virtual void Set_EffData(uchar index, uchar value) = 0;
    virtual void sendOnline(int) {}
    virtual void setAllDefault() = 0;
    virtual void copyOutChannel(int /*src*/, int /*dst*/) {}
    virtual void reservedOp() {}
    virtual void setSpareSetting0(uchar v) = 0;
    virtual uchar getSpareSetting0() const = 0;
    virtual int getLinkChannel(int ch) const = 0;
    virtual void sendOffline() {}

    virtual ~IDEVICE() = default;
};
