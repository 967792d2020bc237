#pragma once

#include "IDEVICE.h"
#include "IProtocol.h"
#include "StatusTexts.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class CLocalDevice;
class ICommStatus;
struct ReadReply; // a row of the reply handler's table of reads (RemoteDevice.cpp)

namespace remotecmd {
enum class Sender : uint8_t; // one per row of the command table (RemoteDeviceCommands.cpp)
}

// The application's device: keeps every value in a parameter image of its own, turns the
// command operations into requests on the link and, as the link's listener, applies the
// processor's replies to the image.
//
// Replies arrive on the link thread. The image orders the accesses of both threads; status
// texts go to the status sink, which carries them over to the GUI thread itself, and
// anything that must reach the user otherwise leaves through a signal.
class CRemoteDevice : public QObject, public IDEVICE, public IProtocolEvent
{
    Q_OBJECT
public:
    CRemoteDevice();
    ~CRemoteDevice() override;

    // Stores the link (not owned) and becomes its listener. Set once, before the link runs.
    void setProtocol(IPROTOCOL* link);
    // The sink of the status texts (the status line); it may be called from the link thread.
    void setCommStatus(ICommStatus* sink) override;

    // Image operations, forwarded unchanged
    void registerDispWidget(IDISPWIDGET* w) override;
    void removeDispWidget(IDISPWIDGET* w) override;
    void notifyRefresh(int cmd, int arg1, int arg2) override;
    void notifyTimeOut() override;
    int getInGain(int ch) const override;
    uchar getInLink() const override;
    int getInParam(int id) const override;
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
    void setOutEQFreq(int ch, int eq, int freq) override;
    void setOutEQGainView(int ch, int eq, int gain, uchar geq) override;
    void setOutGEQGainView(int ch, int eq, int gain) override;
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
    void setOutLimitThr(int ch, uchar v) override;
    void setOutLimitHold(int ch, uchar v) override;
    void setlimitswitch(int ch, uchar v) override;
    uchar getOutLimitThr(int ch) const override;
    uchar getOutLimitAtt(int ch) const override;
    uchar getOutLimitHold(int ch) const override;
    uchar getOutLimitRel(int ch) const override;
    uchar getOutLimitswitch(int ch) const override;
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
    void getProgName(int prog, ProgName& out) const override;
    bool isProgValid(int prog) const override;
    int openProgFile(const QString& path, uchar forWrite) override;
    void closeProgFile() override;
    void getProgBlock(int prog, int block, ProgBlock& out) const override;
    void setProgBlock(int prog, int block, const ProgBlock& in) override;
    void SET_CMD_PEQ(uchar ch, uchar eq, _struct_peq peq) override;
    void SET_CMD_PEQ_value(uchar ch, uchar eq, _struct_peq peq) override;
    void SET_CMD_PEQ_both(uchar ch, uchar eq, _struct_peq sing, _struct_peq dance) override;
    _struct_peq GET_CMD_PEQ(uchar ch, uchar eq) const override;
    void Load2data() override;
    void Loaddata() override;
    void set_CMD_CFG_PARA(uchar item, uchar value) override;
    void setAuxData(uchar index, uchar value) override;
    void limitOutEQGain(int ch) override;
    uchar getDeviceSetupByte(uchar index) const override;
    uchar getAuxData(uchar index) const override;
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
    void setSpareSetting1(uchar v) override;
    void setSpareSetting2(uchar v) override;
    void setSpareSetting6(uchar v) override;
    void setSpareSetting4(uchar v) override;
    void setSpareSetting5(uchar v) override;
    void setSpareSetting7(uchar v) override;
    int Get_delaytime() const override;
    void Set_delaytime(int v) override;
    uchar Get_replyflag() const override;
    void Set_replyflag(uchar v) override;
    uchar getSpareSetting1() const override;
    uchar getSpareSetting2() const override;
    uchar getSpareSetting6() const override;
    uchar getSpareSetting4() const override;
    uchar getSpareSetting7() const override;
    uchar getSpareSetting3() const override;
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
    void setSpareSetting0(uchar v) override;
    uchar getSpareSetting0() const override;
    int getLinkChannel(int ch) const override;

    // Commands (with the image step some of them take first)
    bool Send_CMD_SET_DELAY_PARA(int ch) override;
    bool Send_CMD_SET_EFF_FILTER(int id, int value, uchar extra) override;
    void setOutHPFFreq(int ch, int freq) override;
    void setOutHPFSlope(int ch, int slope) override;
    void setOutLPFFreq(int ch, int freq) override;
    void setOutLPFSlope(int ch, int slope) override;
    void setOutEQGain(int ch, int eq, int gain, uchar geq) override;
    void setOutGEQGain(int ch, int eq, int gain) override;
    bool Send_CMD_SEARCH() override;
    bool Send_CMD_READ_ONLINE_FLAG() override;
    bool Send_CMD_CONNECT() override;
    bool Send_CMD_DISCONNECT() override;
    bool Send_CMD_SET_LOCK(const LockFrame& frame) override;
    bool Send_CMD_SET_LOGO(int block, const LogoBitmap& bitmap) override;
    bool Send_CMD_0x13_DATA(const Data0x13& data) override;
    bool Send_CMD_READ_LEVEL() override;
    bool Send_CMD_PEQ(int ch, int band, _struct_peq peq) override;
    bool Send_CMD_GEQ(uchar ch, uchar band, int gain) override;
    bool Send_CMD_SET_EQ_TYPE_BYPASS(uchar kind, uchar ch, uchar value) override;
    bool Send_CMD_COMMODEL(uchar mode) override;
    bool Send_CMD_COMP_SW(int ch, int value) override;
    bool Send_CMD_COMP_ATT(int ch, int value) override;
    bool Send_CMD_COMP_RELEASE(int ch, int value) override;
    bool Send_CMD_COMP_THRES(int ch, int value) override;
    bool Send_CMD_COMP_RATIO(int ch, int value) override;
    bool Send_CMD_COMP_0x37(int a, int b) override;
    bool Send_CMD_COMP_0x38(int a, int b) override;
    bool Send_CMD_LIMIT_0x60(int a, int b) override;
    bool Send_CMD_LIMIT_0x61(int a, int b) override;
    bool Send_CMD_LIMIT_0x62(int a, int b) override;
    bool Send_CMD_LIMIT_0x63(int a, int b) override;
    bool Send_CMD_LIMIT_0x64(int a, int b) override;
    bool Send_CMD_SET_IN_MIC_PARA(uchar id, uchar value) override;
    bool Send_CMD_READ_IN_MIC_FBC_PARA(uchar id, uchar value) override;
    bool Send_CMD_READ_IN_MIC_FBC_PARA_W(uchar id, int value) override;
    bool Send_CMD_READ_IN_MIC_FBC_PARA1(uchar echoType) override;
    bool Send_CMD_READ_IN_MIC_FBC_PARA2(uchar reverbType) override;
    bool Send_CMD_SET_IN_MUS_PARA(int id, int value) override;
    bool Send_CMD_SET_OUT_MAIN_PARA(int id, int value) override;
    bool Send_CMD_SET_OUT_SUR_PARA(int id, int value) override;
    bool Send_CMD_SET_OUT_SUB_PARA(int id, int value) override;
    bool Send_CMD_SET_OUT_CENT_PARA(int id, int value) override;
    bool Send_CMD_SET_OUT_RECORD_PARA(int id, int value) override;
    bool Send_CMD_SET_DATA(uchar cmd, uchar len, const uchar* data) override;
    bool Send_DUOCMD_SET_DATA(int ch, const CompCurve& curve, const CompCurvePoints& points) override;
    bool Send_CMD_0xD0_PARA(int a, int b) override;
    bool Send_CMD_SET_CFG_PARA(int item, int value) override;
    bool Send_CMD_SET_CFG_PARA_2(int item, int value, int value2) override;
    bool Send_CMD_CFG_PARA_WRITE(const _device_data& block) override;
    bool Send_CMD_CFG_PARA_READ() override;
    bool Send_CMD_READ_AUX_DATA() override;
    bool Send_CMD_SET_AUX_PARA(int a, int b) override;
    bool Send_CMD_IRDA_PARA_WRITE(const _ir_data& table) override;
    bool Send_CMD_IRDA_PARA_READ() override;
    bool Send_CMD_EXT_COMM_PARA_WRITE(const _rs232_data& table) override;
    bool Send_CMD_EXT_COMM_PARA_READ() override;
    bool Send_CMD_0x00_READ() override;
    bool Send_CMD_SET_BLT_NAME(const QByteArray& name) override;
    bool Send_CMD_READ_BLT_NAME() override;
    bool Send_CMD_0x17_READ() override;
    bool Send_CMD_0x13_BYTE(uchar a) override;
    bool Send_CMD_0x14_BYTE(uchar a) override;
    bool Send_CMD_PROG_WRITE(int prog, int block, const ProgImageBlock& data) override;
    bool Send_CMD_PROG_READ(int prog, int ignored) override;
    bool Send_CMD_PROG_STORE(int prog, const QByteArray& name) override;
    bool Send_CMD_PROG_RECALL(int prog) override;
    bool Send_CMD_PROG_ERASE(int prog) override;
    bool Send_CMD_PROG_SET_NAME(int prog, const QByteArray& name) override;
    bool Send_CMD_PROG_GET_NAME(int prog) override;
    void sendOffline() override;

    // Operations this device leaves without effect: only the processor's replies change the
    // connected state, and the program store is the processor's, not the host's.
    void setInLink(int on) override;
    void setOutAuxA(int ch, int value) override;
    void setOutAuxB(int ch, int value) override;
    void setOutParamA(int ch, int value) override;
    void setOutParamB(int ch, uchar value) override;
    void setOutParamC(int ch, int value) override;
    void setOutLimitAtt(int ch, uchar v) override;
    void setOutLimitRel(int ch, uchar v) override;
    void setConnected(int connected) override;
    void setLockType(int type, const QByteArray& password) override;
    void setProgName(int prog, const QByteArray& name) override;
    void saveProg(int prog, const QByteArray& name) override;
    void loadProg(int prog) override;
    void delProg(int prog) override;
    void setSpareSetting3(uchar v) override;
    void setAllDefault() override;
    bool readProgFile(int prog) override;
    bool writeProgFile(int prog) override;
    bool readAllProgFile() override;
    bool writeAllProgFile() override;

    // The device's own operations
    // The response graph moves a crossover point: the image changes, nothing is sent.
    virtual void setOutHPFFreqView(int ch, int freq);
    virtual void reservedViewOpA(int, int) {}
    virtual void setOutLPFFreqView(int ch, int freq);
    virtual void reservedViewOpB(int, int) {}
    // Send the stored band again; the trailing arguments are ignored.
    virtual void resendPEQA(uchar ch, uchar band, int);
    virtual void resendPEQB(uchar ch, uchar band, int);
    virtual void resendPEQC(uchar ch, uchar band, int, int, int);

    // The reply handler; runs on the link thread and frees the request.
    void onProtocolEvent(_struct_request* request) override;

signals:
    // The status sink refused a text by throwing one; the shell shows it in a message box
    // titled "Error". Emitted on the link thread.
    void statusSinkFailed(const QString& text);

private:
    using Sender = remotecmd::Sender;
    using Payload = std::vector<uint8_t>;

    // Builds the request of a sender's row and queues it; true when the link took it.
    // cmd overrides the row's command byte (per-channel senders, Send_CMD_SET_DATA).
    bool queue(Sender sender, const Payload& payload, int cmd = -1);
    void sendChannelFilter(int ch, int paramOffset, int freq, int slope);

    void showText(const statustext::Wording& wording);
    void showSendOk();
    void applyReply(const _struct_request& reply);
    void applyRead(const ReadReply& read, const _struct_request& reply);
    void applyBleName(const _struct_request& reply);

    // The tool bar sets and clears the sink on the GUI thread while replies may be showing texts.
    std::atomic<ICommStatus*> m_commStatus{nullptr};
    std::unique_ptr<CLocalDevice> m_image;
    IPROTOCOL* m_protocol = nullptr;
    // Raised when a disconnect is queued, lowered when a connect is: no parameter frame may
    // follow the disconnect on the wire.
    std::atomic<bool> m_disconnecting{false};
};
