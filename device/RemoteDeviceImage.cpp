/*
 * CRemoteDevice answers the display, parameter, program and status calls of its interface by
 * handing them to the object behind m_image, so every value read or written here lives in that
 * image and CRemoteDevice keeps none of it. A second group of setters and program commands has
 * empty bodies, and four program-file operations return true without touching anything. The
 * getters paired with those empty setters still read the image, so a value set through one of them
 * is not the value read back. m_image is dereferenced in every delegating call, so it must point
 * to a live image before any of them runs.
 */
#include "RemoteDevice.h"

#include "LocalDevice.h"

// The image operations of the device: each goes unchanged to the parameter image.

void CRemoteDevice::registerDispWidget(IDISPWIDGET* w) { m_image->registerDispWidget(w); }
// removeDispWidget acts on the image's registration state, the same state registerDispWidget
// changed, and this device holds no widget list of its own.
void CRemoteDevice::removeDispWidget(IDISPWIDGET* w) { m_image->removeDispWidget(w); }
// cmd, arg1 and arg2 are passed through in the same order, so their meaning is whatever the
// image's notifyRefresh gives them.
void CRemoteDevice::notifyRefresh(int cmd, int arg1, int arg2) { m_image->notifyRefresh(cmd, arg1, arg2); }
void CRemoteDevice::notifyTimeOut() { m_image->notifyTimeOut(); }
// Input gain, link and parameters are read from the image; setInLink further down has an empty
// body, so getInLink reports the image's link state even after setInLink has been called on this
// device.
int CRemoteDevice::getInGain(int ch) const { return m_image->getInGain(ch); }
uchar CRemoteDevice::getInLink() const { return m_image->getInLink(); }
int CRemoteDevice::getInParam(int id) const { return m_image->getInParam(id); }
void CRemoteDevice::setOutDelay(int ch, int delay) { m_image->setOutDelay(ch, delay); }
void CRemoteDevice::setLevel(int index, uchar value) { m_image->setLevel(index, value); }
// Program names change through this byte setter and through setProgNameRow, both of which reach
// the image, while setProgName further down has no effect; getProgNameByte and getProgName read
// from that same image.
void CRemoteDevice::setProgNameByte(int prog, int pos, uchar c) { m_image->setProgNameByte(prog, pos, c); }
uchar CRemoteDevice::getProgNameByte(int prog, int pos) const { return m_image->getProgNameByte(prog, pos); }
// The auxiliary and A/B/C output values are only readable here, since their setters further down
// are empty: setOutAuxA(2, 10) followed by getOutAuxA(2) returns the image's stored value for
// channel 2, which is 10 only if the image already held 10.
uchar CRemoteDevice::getOutAuxA(int ch) const { return m_image->getOutAuxA(ch); }
uchar CRemoteDevice::getOutAuxB(int ch) const { return m_image->getOutAuxB(ch); }
uchar CRemoteDevice::getOutParamA(int ch) const { return m_image->getOutParamA(ch); }
uchar CRemoteDevice::getOutParamB(int ch) const { return m_image->getOutParamB(ch); }
uchar CRemoteDevice::getOutParamC(int ch) const { return m_image->getOutParamC(ch); }
int CRemoteDevice::getOutDelay(int ch) const { return m_image->getOutDelay(ch); }
uchar CRemoteDevice::getLevel(int index) const { return m_image->getLevel(index); }
// The filter setters come as the ...c methods and the set_..._value methods; both kinds reach the
// image with the same channel and value, and any difference in what they do is decided by the
// image.
void CRemoteDevice::setOutHPFFreqc(int ch, int freq) { m_image->setOutHPFFreqc(ch, freq); }
void CRemoteDevice::setOutHPFSlopec(int ch, uchar slope) { m_image->setOutHPFSlopec(ch, slope); }
void CRemoteDevice::setOutLPFFreqc(int ch, int freq) { m_image->setOutLPFFreqc(ch, freq); }
void CRemoteDevice::setOutLPFSlopec(int ch, uchar slope) { m_image->setOutLPFSlopec(ch, slope); }
void CRemoteDevice::set_OutHPFFreq_value(int ch, int freq) { m_image->set_OutHPFFreq_value(ch, freq); }
void CRemoteDevice::set_OutHPFSlope_value(int ch, uchar slope) { m_image->set_OutHPFSlope_value(ch, slope); }
void CRemoteDevice::set_OutLPFFreq_value(int ch, int freq) { m_image->set_OutLPFFreq_value(ch, freq); }
void CRemoteDevice::set_OutLPFSlope_value(int ch, uchar slope) { m_image->set_OutLPFSlope_value(ch, slope); }
// set_Gain12_value takes an int while getOutGain12 returns uchar; both are passed through with
// their own types, so any conversion between them happens in the image.
void CRemoteDevice::set_Gain12_value(int ch, int value) { m_image->set_Gain12_value(ch, value); }
int CRemoteDevice::getOutHPFFreq(int ch) const { return m_image->getOutHPFFreq(ch); }
uchar CRemoteDevice::getOutHPFSlope(int ch) const { return m_image->getOutHPFSlope(ch); }
int CRemoteDevice::getOutLPFFreq(int ch) const { return m_image->getOutLPFFreq(ch); }
uchar CRemoteDevice::getOutLPFSlope(int ch) const { return m_image->getOutLPFSlope(ch); }
uchar CRemoteDevice::getOutGain12(int ch) const { return m_image->getOutGain12(ch); }
void CRemoteDevice::setOutEQFreq(int ch, int eq, int freq) { m_image->setOutEQFreq(ch, eq, freq); }
void CRemoteDevice::setOutEQGainView(int ch, int eq, int gain, uchar geq) { m_image->setOutEQGainView(ch, eq, gain, geq); }
void CRemoteDevice::setOutGEQGainView(int ch, int eq, int gain) { m_image->setOutGEQGainView(ch, eq, gain); }
void CRemoteDevice::set_OutGEQGain_value(int ch, int eq, int gain) { m_image->set_OutGEQGain_value(ch, eq, gain); }
// danceGain is handed over before singGain; SET_CMD_PEQ_both further down takes sing before dance,
// so callers must follow each signature's own order.
void CRemoteDevice::setOutGEQGainBoth(int ch, int eq, int danceGain, int singGain) { m_image->setOutGEQGainBoth(ch, eq, danceGain, singGain); }
void CRemoteDevice::setOutEQQ(int ch, int eq, uchar q) { m_image->setOutEQQ(ch, eq, q); }
void CRemoteDevice::setOutEQType(int ch, int eq, int type) { m_image->setOutEQType(ch, eq, type); }
void CRemoteDevice::setOutEQBypass(int ch, int eq, uchar bypass) { m_image->setOutEQBypass(ch, eq, bypass); }
// setOutEQ sets frequency, gain and Q in one call, while type and bypass stay separate calls; all
// of them address the image by the same channel and band numbers.
void CRemoteDevice::setOutEQ(int ch, int eq, int freq, int gain, uchar q) { m_image->setOutEQ(ch, eq, freq, gain, q); }
int CRemoteDevice::getOutEQFreq(int ch, int eq) const { return m_image->getOutEQFreq(ch, eq); }
int CRemoteDevice::getOutEQGain(int ch, int eq) const { return m_image->getOutEQGain(ch, eq); }
uchar CRemoteDevice::getOutEQQ(int ch, int eq) const { return m_image->getOutEQQ(ch, eq); }
uchar CRemoteDevice::getOutEQType(int ch, int eq) const { return m_image->getOutEQType(ch, eq); }
uchar CRemoteDevice::getOutEQBypass(int ch, int eq) const { return m_image->getOutEQBypass(ch, eq); }
int CRemoteDevice::getOutGEQGain(int ch, int eq) const { return m_image->getOutGEQGain(ch, eq); }
uchar CRemoteDevice::getEQPeqgeq(int ch) const { return m_image->getEQPeqgeq(ch); }
void CRemoteDevice::setEQPeqgeq(int ch, uchar mode) { m_image->setEQPeqgeq(ch, mode); }
uchar CRemoteDevice::getEQAllbypass(int ch) const { return m_image->getEQAllbypass(ch); }
void CRemoteDevice::setEQAllbypass(int ch, uchar value) { m_image->setEQAllbypass(ch, value); }
void CRemoteDevice::setDelaySwitch(int ch, uchar sw) { m_image->setDelaySwitch(ch, sw); }
uchar CRemoteDevice::getDelaySwitch(int ch) const { return m_image->getDelaySwitch(ch); }
// setEQAllReset takes only a channel, and what the bands are reset to is decided by the image.
void CRemoteDevice::setEQAllReset(int ch) { m_image->setEQAllReset(ch); }
// Limiter threshold and hold reach the image, but attack and release do not: setOutLimitAtt and
// setOutLimitRel further down are empty, while getOutLimitAtt and getOutLimitRel still read the
// image.
void CRemoteDevice::setOutLimitThr(int ch, uchar v) { m_image->setOutLimitThr(ch, v); }
void CRemoteDevice::setOutLimitHold(int ch, uchar v) { m_image->setOutLimitHold(ch, v); }
void CRemoteDevice::setlimitswitch(int ch, uchar v) { m_image->setlimitswitch(ch, v); }
uchar CRemoteDevice::getOutLimitThr(int ch) const { return m_image->getOutLimitThr(ch); }
uchar CRemoteDevice::getOutLimitAtt(int ch) const { return m_image->getOutLimitAtt(ch); }
uchar CRemoteDevice::getOutLimitHold(int ch) const { return m_image->getOutLimitHold(ch); }
uchar CRemoteDevice::getOutLimitRel(int ch) const { return m_image->getOutLimitRel(ch); }
uchar CRemoteDevice::getOutLimitswitch(int ch) const { return m_image->getOutLimitswitch(ch); }
// Device id, output select, channel and the EQ and GEQ index setters change selection values held
// by the image, and the matching getters further down read them from the image as well.
void CRemoteDevice::setDeviceId(uchar id) { m_image->setDeviceId(id); }
void CRemoteDevice::setOutSelect(uchar out) { m_image->setOutSelect(out); }
void CRemoteDevice::setChannel(int ch) { m_image->setChannel(ch); }
void CRemoteDevice::setEQIndex(int band) { m_image->setEQIndex(band); }
void CRemoteDevice::setdance(uchar dance) { m_image->setdance(dance); }
void CRemoteDevice::setdanceauto(uchar manual) { m_image->setdanceauto(manual); }
// The int argument is passed on to the image as it is.
void CRemoteDevice::copysingdatatodance(int ignored) { m_image->copysingdatatodance(ignored); }
void CRemoteDevice::setGEQIndex(int band) { m_image->setGEQIndex(band); }
void CRemoteDevice::setChannelLink(uchar on) { m_image->setChannelLink(on); }
void CRemoteDevice::setDelayUnit(uchar unit) { m_image->setDelayUnit(unit); }
uchar CRemoteDevice::getdance() const { return m_image->getdance(); }
uchar CRemoteDevice::getmode() const { return m_image->getmode(); }
QString CRemoteDevice::getBleName() const { return m_image->getBleName(); }
void CRemoteDevice::setBleName(const QString& name) { m_image->setBleName(name); }
uchar CRemoteDevice::getConnected() const { return m_image->getConnected(); }
uchar CRemoteDevice::getLockType() const { return m_image->getLockType(); }
uchar CRemoteDevice::getDeviceId() const { return m_image->getDeviceId(); }
uchar CRemoteDevice::getOutSelect() const { return m_image->getOutSelect(); }
uchar CRemoteDevice::getChannel() const { return m_image->getChannel(); }
uchar CRemoteDevice::getEQIndex() const { return m_image->getEQIndex(); }
uchar CRemoteDevice::getGEQIndex() const { return m_image->getGEQIndex(); }
uchar CRemoteDevice::getChannelLink() const { return m_image->getChannelLink(); }
uchar CRemoteDevice::getDelayUnit() const { return m_image->getDelayUnit(); }
void CRemoteDevice::getProgName(int prog, ProgName& out) const { m_image->getProgName(prog, out); }
bool CRemoteDevice::isProgValid(int prog) const { return m_image->isProgValid(prog); }
// openProgFile and closeProgFile reach the image, unlike readProgFile and the other file
// operations at the end, so the result code a caller gets from openProgFile is the image's own.
int CRemoteDevice::openProgFile(const QString& path, uchar forWrite) { return m_image->openProgFile(path, forWrite); }
void CRemoteDevice::closeProgFile() { m_image->closeProgFile(); }
void CRemoteDevice::getProgBlock(int prog, int block, ProgBlock& out) const { m_image->getProgBlock(prog, block, out); }
void CRemoteDevice::setProgBlock(int prog, int block, const ProgBlock& in) { m_image->setProgBlock(prog, block, in); }
// The _struct_peq parameters are taken by value, so each call works on its own copy and later
// changes to the caller's structure do not reach it.
void CRemoteDevice::SET_CMD_PEQ(uchar ch, uchar eq, _struct_peq peq) { m_image->SET_CMD_PEQ(ch, eq, peq); }
void CRemoteDevice::SET_CMD_PEQ_value(uchar ch, uchar eq, _struct_peq peq) { m_image->SET_CMD_PEQ_value(ch, eq, peq); }
// sing comes before dance here, the reverse of the order in setOutGEQGainBoth.
void CRemoteDevice::SET_CMD_PEQ_both(uchar ch, uchar eq, _struct_peq sing, _struct_peq dance) { m_image->SET_CMD_PEQ_both(ch, eq, sing, dance); }
_struct_peq CRemoteDevice::GET_CMD_PEQ(uchar ch, uchar eq) const { return m_image->GET_CMD_PEQ(ch, eq); }
// Both load operations take no arguments and run entirely in the image; this device adds no step
// before or after them.
void CRemoteDevice::Load2data() { m_image->Load2data(); }
void CRemoteDevice::Loaddata() { m_image->Loaddata(); }
void CRemoteDevice::set_CMD_CFG_PARA(uchar item, uchar value) { m_image->set_CMD_CFG_PARA(item, value); }
void CRemoteDevice::setAuxData(uchar index, uchar value) { m_image->setAuxData(index, value); }
void CRemoteDevice::limitOutEQGain(int ch) { m_image->limitOutEQGain(ch); }
uchar CRemoteDevice::getDeviceSetupByte(uchar index) const { return m_image->getDeviceSetupByte(index); }
uchar CRemoteDevice::getAuxData(uchar index) const { return m_image->getAuxData(index); }
// The busy flag, the count, the delay time and the reply flag are all held by the image, so
// Inc_count and Dec_count change a count that this device does not store.
uchar CRemoteDevice::Get_busy() const { return m_image->Get_busy(); }
void CRemoteDevice::Set_busy(uchar b) { m_image->Set_busy(b); }
int CRemoteDevice::Get_count() const { return m_image->Get_count(); }
void CRemoteDevice::Set_count(int n) { m_image->Set_count(n); }
void CRemoteDevice::Inc_count() { m_image->Inc_count(); }
void CRemoteDevice::Dec_count() { m_image->Dec_count(); }
// The out pointer is passed on as it is, null included, and the image writes the name through it.
void CRemoteDevice::Pop_CMD_PROG_GET_NAME(uchar prog, QByteArray* out) const { m_image->Pop_CMD_PROG_GET_NAME(prog, out); }
void CRemoteDevice::setProgNameRow(uchar prog, const QByteArray& src) { m_image->setProgNameRow(prog, src); }
void CRemoteDevice::Pop_CMD_PROG_READ(uchar prog, uchar block, ProgImageBlock& dst) const { m_image->Pop_CMD_PROG_READ(prog, block, dst); }
// Single bytes of a program image go to the image by program, block and index; Pop_CMD_PROG_READ
// above fills a whole ProgImageBlock from the same image.
void CRemoteDevice::setProgImageByte(uchar prog, uchar block, uchar index, uchar value) { m_image->setProgImageByte(prog, block, index, value); }
// Spare settings 0, 1, 2, 4, 5, 6 and 7 reach the image; setSpareSetting3 further down is empty,
// so getSpareSetting3 only reports what the image already holds.
void CRemoteDevice::setSpareSetting1(uchar v) { m_image->setSpareSetting1(v); }
void CRemoteDevice::setSpareSetting2(uchar v) { m_image->setSpareSetting2(v); }
void CRemoteDevice::setSpareSetting6(uchar v) { m_image->setSpareSetting6(v); }
void CRemoteDevice::setSpareSetting4(uchar v) { m_image->setSpareSetting4(v); }
void CRemoteDevice::setSpareSetting5(uchar v) { m_image->setSpareSetting5(v); }
void CRemoteDevice::setSpareSetting7(uchar v) { m_image->setSpareSetting7(v); }
int CRemoteDevice::Get_delaytime() const { return m_image->Get_delaytime(); }
void CRemoteDevice::Set_delaytime(int v) { m_image->Set_delaytime(v); }
uchar CRemoteDevice::Get_replyflag() const { return m_image->Get_replyflag(); }
void CRemoteDevice::Set_replyflag(uchar v) { m_image->Set_replyflag(v); }
uchar CRemoteDevice::getSpareSetting1() const { return m_image->getSpareSetting1(); }
uchar CRemoteDevice::getSpareSetting2() const { return m_image->getSpareSetting2(); }
uchar CRemoteDevice::getSpareSetting6() const { return m_image->getSpareSetting6(); }
uchar CRemoteDevice::getSpareSetting4() const { return m_image->getSpareSetting4(); }
uchar CRemoteDevice::getSpareSetting7() const { return m_image->getSpareSetting7(); }
uchar CRemoteDevice::getSpareSetting3() const { return m_image->getSpareSetting3(); }
DeviceSetupBytes CRemoteDevice::Get_device_setup() const { return m_image->Get_device_setup(); }
_ir_data CRemoteDevice::Get_ir_data() const { return m_image->Get_ir_data(); }
_rs232_data CRemoteDevice::Get_rs232_data() const { return m_image->Get_rs232_data(); }
void CRemoteDevice::SetLanguage(uchar lang) { m_image->SetLanguage(lang); }
uchar CRemoteDevice::GetLanguage() const { return m_image->GetLanguage(); }
QFont CRemoteDevice::getFontEn() const { return m_image->getFontEn(); }
QFont CRemoteDevice::getFontCn() const { return m_image->getFontCn(); }
// The uchar argument is passed on to the image as it is.
_struct_zt_data CRemoteDevice::Get_struct_zt_data(uchar ignored) const { return m_image->Get_struct_zt_data(ignored); }
// Set_Status and Set_EffData below write single entries by index, while Get_Status and Get_EffData
// return the whole set in one call.
ZTSTATES CRemoteDevice::Get_Status() const { return m_image->Get_Status(); }
VyEFFDATA CRemoteDevice::Get_EffData() const { return m_image->Get_EffData(); }
void CRemoteDevice::Set_Status(uchar index, uchar value) { m_image->Set_Status(index, value); }
void CRemoteDevice::Set_EffData(uchar index, uchar value) { m_image->Set_EffData(index, value); }
void CRemoteDevice::setSpareSetting0(uchar v) { m_image->setSpareSetting0(v); }
uchar CRemoteDevice::getSpareSetting0() const { return m_image->getSpareSetting0(); }
// Linking is read per channel from the image, while setChannelLink above switches it with a single
// on value.
int CRemoteDevice::getLinkChannel(int ch) const { return m_image->getLinkChannel(ch); }
// Operations without effect on this device.

void CRemoteDevice::setInLink(int /*on*/) {}
// None of these bodies uses its arguments; setOutParamB takes a uchar where its neighbours take
// int, and getOutParamA, getOutParamB and getOutParamC above still read the image.
void CRemoteDevice::setOutAuxA(int /*ch*/, int /*value*/) {}
void CRemoteDevice::setOutAuxB(int /*ch*/, int /*value*/) {}
void CRemoteDevice::setOutParamA(int /*ch*/, int /*value*/) {}
void CRemoteDevice::setOutParamB(int /*ch*/, uchar /*value*/) {}
void CRemoteDevice::setOutParamC(int /*ch*/, int /*value*/) {}
// Only attack and release are dropped here; the threshold and hold setters above reach the image.
void CRemoteDevice::setOutLimitAtt(int /*ch*/, uchar /*v*/) {}
void CRemoteDevice::setOutLimitRel(int /*ch*/, uchar /*v*/) {}
// setConnected and setLockType are empty, so getConnected and getLockType report only what the
// image holds, and the password given to setLockType is neither stored nor checked by this device.
void CRemoteDevice::setConnected(int /*connected*/) {}
void CRemoteDevice::setLockType(int /*type*/, const QByteArray& /*password*/) {}
// setProgName, saveProg, loadProg and delProg do nothing, so saving or deleting a program through
// this device leaves the image's program data unchanged; names still change through
// setProgNameByte and setProgNameRow.
void CRemoteDevice::setProgName(int /*prog*/, const QByteArray& /*name*/) {}
void CRemoteDevice::saveProg(int /*prog*/, const QByteArray& /*name*/) {}
void CRemoteDevice::loadProg(int /*prog*/) {}
void CRemoteDevice::delProg(int /*prog*/) {}
void CRemoteDevice::setSpareSetting3(uchar /*v*/) {}
// setAllDefault returns without resetting anything, so values in the image stay as they were.
void CRemoteDevice::setAllDefault() {}

// The program block file is the processor's business; these report success and read nothing.
bool CRemoteDevice::readProgFile(int /*prog*/) { return true; }
// Each of these returns true for any program number, one that isProgValid would reject included,
// so a caller that checks the result takes the success branch and then reads whatever getProgBlock
// finds in the image.
bool CRemoteDevice::writeProgFile(int /*prog*/) { return true; }
bool CRemoteDevice::readAllProgFile() { return true; }
// Writing all programs likewise reports success without writing, so data set with setProgBlock
// stays only in the image.
bool CRemoteDevice::writeAllProgFile() { return true; }
