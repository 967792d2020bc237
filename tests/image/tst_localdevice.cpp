/*
 * Tests CLocalDevice: its defaults after construction, how Set_Status and Set_EffData map indexes
 * to bytes, how aux and setup indexes clamp, how whole configuration blocks are copied, and the
 * link, counter, channel and reset rules. init builds a fresh device and clears the global
 * zt_READ_DATA before each slot, so each slot starts from the same state. The out-of-range checks
 * serialize everything the getters show with fingerprint before and after each call listed in
 * outOfRangeCalls. A RefreshRecorder registered as an observer confirms that those calls raise no
 * refresh.
 */
#include "LocalDevice.h"
#include "RefreshRecorder.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Everything the getters show of the image, as one byte string, so that a call can be
// checked for changing nothing at all.
QByteArray fingerprint(CLocalDevice& d)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The filter and EQ getters read the copy chosen by setdance, so both copies 0 and 1 are
    // serialized, and the chosen copy is put back at the end.
    const uchar dance = d.getdance();
    for (uchar copy : {0, 1}) {
        d.setdance(copy);
        // 12 output channels of 30 bands each; the out-of-range calls step just past these bounds
        // (channel 12, band 30).
        for (int ch = 0; ch < 12; ++ch) {
            out << d.getOutHPFFreq(ch) << d.getOutHPFSlope(ch) << d.getOutLPFFreq(ch) << d.getOutLPFSlope(ch)
                << d.getOutParamA(ch) << d.getOutParamB(ch) << d.getOutParamC(ch) << d.getEQPeqgeq(ch);
            for (int eq = 0; eq < 30; ++eq)
                out << d.getOutEQFreq(ch, eq) << d.getOutEQGain(ch, eq) << d.getOutEQQ(ch, eq)
                    << d.getOutEQType(ch, eq) << d.getOutEQBypass(ch, eq) << d.getOutGEQGain(ch, eq);
        }
    }
    // Restoring the copy keeps the call from changing which copy the later getters and the caller
    // see.
    d.setdance(dance);
    for (int ch = 0; ch < 12; ++ch)
        out << d.getOutAuxA(ch) << d.getOutAuxB(ch) << d.getOutDelay(ch) << d.getDelaySwitch(ch)
            << d.getOutGain12(ch) << d.getOutLimitThr(ch) << d.getOutLimitAtt(ch) << d.getOutLimitHold(ch)
            << d.getOutLimitRel(ch) << d.getOutLimitswitch(ch);
    for (int i = 0; i < kLevelCount; ++i)
        out << d.getLevel(i);
    out << d.getChannel() << d.getEQIndex() << d.getGEQIndex() << d.getInLink() << d.getChannelLink();
    // Each stored program block is written as raw bytes, so any changed byte changes the
    // fingerprint.
    for (int prog = 0; prog < kStoredProgCount; ++prog) {
        for (int block = 0; block < kStoreBlockCount; ++block) {
            ProgBlock b{};
            d.getProgBlock(prog, block, b);
            out.writeRawData(reinterpret_cast<const char*>(b.data()), int(b.size()));
        }
    }
    // Rows 0 to 50 and positions 0 to 20, inclusive; the out-of-range calls use row 51 and
    // position 21.
    for (int row = 0; row <= 50; ++row)
        for (int pos = 0; pos <= 20; ++pos)
            out << d.getProgNameByte(row, pos);
    // Rows 0 to 40 of the names as the pop call reports them; row 41 reads back empty (see
    // outOfRangeGetters_returnZero).
    for (int row = 0; row < 41; ++row) {
        QByteArray name;
        d.Pop_CMD_PROG_GET_NAME(uchar(row), &name);
        bytes.append(name);
    }
    // Programs 0 to 16 only; program 17 and block 42 lie outside what Pop_CMD_PROG_READ fills.
    for (int prog = 0; prog < 17; ++prog) {
        for (int block = 0; block < kProgBlockCount; ++block) {
            ProgImageBlock b{};
            d.Pop_CMD_PROG_READ(uchar(prog), uchar(block), b);
            out.writeRawData(reinterpret_cast<const char*>(b.data()), int(b.size()));
        }
    }
    // The status, effect data and record 0 are added as their raw struct bytes, so every
    // Set_Status and Set_EffData target is covered.
    const ZTSTATES status = d.Get_Status();
    const VyEFFDATA eff = d.Get_EffData();
    const _struct_zt_data record = d.Get_struct_zt_data(0);
    out.writeRawData(reinterpret_cast<const char*>(&status), sizeof status);
    out.writeRawData(reinterpret_cast<const char*>(&eff), sizeof eff);
    out.writeRawData(reinterpret_cast<const char*>(&record), sizeof record);
    return bytes;
}

using DeviceCall = std::function<void(CLocalDevice&)>;

// A function-local static, so the _data slot and both tests index the same list. Each entry calls
// one setter with a channel, band, program, row, position or item outside the range the device
// accepts. Its name becomes the row name, and its index in the list is the data value.
const QVector<QPair<const char*, DeviceCall>>& outOfRangeCalls()
{
    static const QVector<QPair<const char*, DeviceCall>> calls = {
        {"setOutEQGain channel 12", [](CLocalDevice& d) { d.setOutEQGain(12, 0, 100, 0); }},
        {"setOutEQGain channel -1", [](CLocalDevice& d) { d.setOutEQGain(-1, 0, 100, 0); }},
        {"setOutEQGain band 30", [](CLocalDevice& d) { d.setOutEQGain(0, 30, 100, 1); }},
        {"setOutEQGain band -1", [](CLocalDevice& d) { d.setOutEQGain(0, -1, 100, 0); }},
        {"setOutEQ band 30", [](CLocalDevice& d) { d.setOutEQ(0, 30, 100, 100, 3); }},
        {"setOutEQFreq channel 99", [](CLocalDevice& d) { d.setOutEQFreq(99, 0, 100); }},
        {"setOutEQType band 31", [](CLocalDevice& d) { d.setOutEQType(0, 31, 2); }},
        {"setOutEQQ channel 12", [](CLocalDevice& d) { d.setOutEQQ(12, 0, 3); }},
        {"setOutGEQGainView band 30", [](CLocalDevice& d) { d.setOutGEQGainView(0, 30, 100); }},
        {"setOutGEQGainBoth channel 12", [](CLocalDevice& d) { d.setOutGEQGainBoth(12, 0, 1, 1); }},
        {"set_OutGEQGain_value band 30", [](CLocalDevice& d) { d.set_OutGEQGain_value(7, 30, 1); }},
        {"SET_CMD_PEQ channel 12", [](CLocalDevice& d) { d.SET_CMD_PEQ(12, 0, {1, 1, 1, 1}); }},
        {"SET_CMD_PEQ_value band 30", [](CLocalDevice& d) { d.SET_CMD_PEQ_value(0, 30, {1, 1, 1, 1}); }},
        {"SET_CMD_PEQ_both channel 200", [](CLocalDevice& d) { d.SET_CMD_PEQ_both(200, 0, {}, {}); }},
        {"setOutHPFFreqc channel 12", [](CLocalDevice& d) { d.setOutHPFFreqc(12, 100); }},
        {"setOutLPFSlopec channel -1", [](CLocalDevice& d) { d.setOutLPFSlopec(-1, 3); }},
        {"setOutLimitThr channel 12", [](CLocalDevice& d) { d.setOutLimitThr(12, 3); }},
        {"setOutDelay channel 12", [](CLocalDevice& d) { d.setOutDelay(12, 3); }},
        {"setEQAllbypass channel 12", [](CLocalDevice& d) { d.setEQAllbypass(12, 1); }},
        {"setEQAllReset channel 12", [](CLocalDevice& d) { d.setEQAllReset(12); }},
        {"setChannelDefault channel 12", [](CLocalDevice& d) { d.setChannelDefault(12); }},
        {"limitOutEQGain channel 12", [](CLocalDevice& d) { d.limitOutEQGain(12); }},
        {"Send_CMD_SET_EQ_TYPE_BYPASS channel 12", [](CLocalDevice& d) { d.Send_CMD_SET_EQ_TYPE_BYPASS(0, 12, 1); }},
        {"setLevel 8", [](CLocalDevice& d) { d.setLevel(8, 9); }},
        {"setLevel -1", [](CLocalDevice& d) { d.setLevel(-1, 9); }},
        {"clearLevel 8", [](CLocalDevice& d) { d.clearLevel(8); }},
        {"setChannel 12", [](CLocalDevice& d) { d.setChannel(12); }},
        {"setEQIndex 30", [](CLocalDevice& d) { d.setEQIndex(30); }},
        {"setGEQIndex -1", [](CLocalDevice& d) { d.setGEQIndex(-1); }},
        {"setProgBlock program 18", [](CLocalDevice& d) { d.setProgBlock(18, 0, ProgBlock{1}); }},
        {"setProgBlock block 26", [](CLocalDevice& d) { d.setProgBlock(0, 26, ProgBlock{1}); }},
        {"setProgBlock program -1", [](CLocalDevice& d) { d.setProgBlock(-1, 0, ProgBlock{1}); }},
        {"saveProg program 18", [](CLocalDevice& d) { d.saveProg(18, "name"); }},
        {"loadProg program 18", [](CLocalDevice& d) { d.loadProg(18); }},
        {"setProgName program 18", [](CLocalDevice& d) { d.setProgName(18, "name"); }},
        {"setProgValid program 18", [](CLocalDevice& d) { d.setProgValid(18, 1); }},
        {"packChannel channel 6", [](CLocalDevice& d) { d.packChannel(0, 6); }},
        {"unpackChannel channel 6", [](CLocalDevice& d) { d.unpackChannel(0, 6); }},
        {"setProgNameByte row 51", [](CLocalDevice& d) { d.setProgNameByte(51, 0, 'x'); }},
        {"setProgNameByte position 21", [](CLocalDevice& d) { d.setProgNameByte(0, 21, 'x'); }},
        {"setProgNameByte row 99 position 30", [](CLocalDevice& d) { d.setProgNameByte(99, 30, 'x'); }},
        {"setProgNameByte row -1", [](CLocalDevice& d) { d.setProgNameByte(-1, 0, 'x'); }},
        {"setProgNameRow row 41", [](CLocalDevice& d) { d.setProgNameRow(41, "abc"); }},
        {"setProgImageByte block 42", [](CLocalDevice& d) { d.setProgImageByte(0, 42, 0, 7); }},
        {"setProgImageByte index 64", [](CLocalDevice& d) { d.setProgImageByte(0, 0, 64, 7); }},
        {"Set_Status 23", [](CLocalDevice& d) { d.Set_Status(23, 7); }},
        {"Set_Status 65", [](CLocalDevice& d) { d.Set_Status(65, 7); }},
        {"Set_Status 255", [](CLocalDevice& d) { d.Set_Status(255, 7); }},
        {"Set_EffData 21", [](CLocalDevice& d) { d.Set_EffData(21, 7); }},
        {"set_CMD_CFG_PARA other item", [](CLocalDevice& d) { d.set_CMD_CFG_PARA(30, 7); }},
    };
    return calls;
}

} // namespace

class TestLocalDevice : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void construction_setsStateDefaults();
    void construction_setsBandDefaults_data();
    void construction_setsBandDefaults();
    void construction_setsRecordDefaults();
    void setStatus_mapsIndexes_data();
    void setStatus_mapsIndexes();
    void setStatus_buildsWordsFromByteHalves();
    void setEffData_storesIndex0To20();
    void auxData_clampsIndexTo64();
    void deviceSetupByte_clampsIndexTo35();
    void cfgParaWrite_copiesFirst36Bytes();
    void controlTables_copiedWhole();
    void setInLink_storesOneForPositive();
    void decCount_stopsAtZero();
    void setChannel_resetsBandAndNotifies();
    void resetState_restoresLinkState();
    void outOfRangeIndex_changesNothing_data();
    void outOfRangeIndex_changesNothing();
    void outOfRangeIndex_raisesNothing();
    void outOfRangeGetters_returnZero();

private:
    // Held by pointer so init can replace the device before every slot.
    std::unique_ptr<CLocalDevice> m_device;
};

// Runs before each test slot.
void TestLocalDevice::init()
{
    // Cleared before the device is built, so each slot starts from the same global record.
    zt_READ_DATA = _struct_zt_data{};
    m_device = std::make_unique<CLocalDevice>();
}

void TestLocalDevice::construction_setsStateDefaults()
{
    CLocalDevice& d = *m_device;
    // Not connected until a processor answers the connect command; requests go to device 1 with
    // output select 1 until the user picks others.
    QCOMPARE(d.getConnected(), uchar(0));
    QCOMPARE(d.getDeviceId(), uchar(1));
    QCOMPARE(d.getOutSelect(), uchar(1));
    QCOMPARE(d.getChannel(), uchar(0));
    // Any non-zero language is Chinese: the image starts Chinese (0x15) until the shell sets it.
    QCOMPARE(d.GetLanguage(), uchar(0x15));
    QVERIFY(d.GetLanguage() != 0);
    // Silent meters, an idle link and mouse input let through (the block starts above 2).
    for (int i = 0; i < kLevelCount; ++i)
        QCOMPARE(d.getLevel(i), uchar(0));
    QCOMPARE(d.Get_busy(), uchar(0));
    QCOMPARE(d.Get_delaytime(), 0);
    // The defaults are saved as program 0, the only valid program of the store.
    QVERIFY(d.isProgValid(0));
    // Programs 1 up to kStoredProgCount - 1 start invalid.
    for (int prog = 1; prog < kStoredProgCount; ++prog)
        QVERIFY(!d.isProgValid(prog));
    QVERIFY(d.getBleName().isEmpty());
    // Captions: Arial 9 points in English, 微软雅黑 9 points in Chinese.
    QCOMPARE(d.getFontEn().family(), QStringLiteral("Arial"));
    QCOMPARE(d.getFontEn().pointSize(), 9);
    QCOMPARE(d.getFontCn().family(), QStringLiteral("微软雅黑"));
    QCOMPARE(d.getFontCn().pointSize(), 9);
    // Spare setting 0 starts at 0, settings 1 to 7 at 60.
    QCOMPARE(d.getSpareSetting0(), uchar(0));
    QCOMPARE(d.getSpareSetting1(), uchar(60));
    QCOMPARE(d.getSpareSetting7(), uchar(60));
    // Names not yet reported read as blanks in positions 0 to 19 of rows 0 to 41; position 20
    // and the rows after 41 hold 0.
    QCOMPARE(d.getProgNameByte(0, 0), uchar(' '));
    QCOMPARE(d.getProgNameByte(41, 19), uchar(' '));
    QCOMPARE(d.getProgNameByte(41, 20), uchar(0));
    QCOMPARE(d.getProgNameByte(42, 0), uchar(0));
    // Program data not yet read from the processor is blanks, up to the last block of program 15.
    ProgImageBlock block{};
    // Program 15, block 41 is the last block the blank fill reaches.
    d.Pop_CMD_PROG_READ(15, 41, block);
    ProgImageBlock blanks;
    blanks.fill(' ');
    QCOMPARE(block, blanks);
}

// Each row picks a copy (dance), a channel and a band, and gives the expected frequency, gain and
// Q values.
void TestLocalDevice::construction_setsBandDefaults_data()
{
    QTest::addColumn<int>("dance");
    QTest::addColumn<int>("ch");
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("freq");
    QTest::addColumn<int>("gain");
    QTest::addColumn<int>("q");
    QTest::newRow("mic A band 0: 32.5 Hz") << 0 << 0 << 0 << 61 << 240 << 32;
    QTest::newRow("mic A band 11: 16 kHz") << 0 << 0 << 11 << 382 << 240 << 32;
    // Band 12 of channel 0 lies past the bands that have their own defaults and holds the shared
    // ones (238, Q 10).
    QTest::newRow("mic A band 12 beyond the reset") << 0 << 0 << 12 << 238 << 240 << 10;
    QTest::newRow("sub band 0") << 0 << 4 << 0 << 61 << 240 << 26;
    QTest::newRow("sub band 1") << 0 << 4 << 1 << 99 << 240 << 26;
    QTest::newRow("sub band 2") << 0 << 4 << 2 << 128 << 240 << 26;
    QTest::newRow("reverb band 0") << 0 << 11 << 0 << 227 << 240 << 39;
    QTest::newRow("reverb band 1") << 0 << 11 << 1 << 367 << 240 << 39;
    QTest::newRow("main L dance band 0: 50.61 Hz") << 1 << 7 << 0 << 84 << 240 << 10;
    QTest::newRow("main L dance band 14") << 1 << 7 << 14 << 382 << 240 << 10;
    QTest::newRow("main L sing band 0") << 0 << 7 << 0 << 84 << 240 << 35;
}

void TestLocalDevice::construction_setsBandDefaults()
{
    QFETCH(int, dance);
    QFETCH(int, ch);
    QFETCH(int, band);
    // Must come before the reads, since the getters read the copy selected here.
    m_device->setdance(uchar(dance));
    QTEST(m_device->getOutEQFreq(ch, band), "freq");
    QTEST(m_device->getOutEQGain(ch, band), "gain");
    // QTEST needs the fetched and compared types to match, so the uchar Q is cast to the int
    // column type.
    QTEST(int(m_device->getOutEQQ(ch, band)), "q");
    QCOMPARE(m_device->getOutEQType(ch, band), uchar(0));
    QCOMPARE(m_device->getOutEQBypass(ch, band), uchar(0));
}

void TestLocalDevice::construction_setsRecordDefaults()
{
    // The filter defaults are the same in both copies and on every channel.
    for (uchar dance : {0, 1}) {
        m_device->setdance(dance);
        for (int ch = 0; ch < 12; ++ch) {
            QCOMPARE(m_device->getOutHPFFreq(ch), 34);
            QCOMPARE(m_device->getOutLPFFreq(ch), 395);
            QCOMPARE(m_device->getOutHPFSlope(ch), uchar(0));
            QCOMPARE(m_device->getOutParamA(ch), uchar(80));
        }
    }
    QCOMPARE(m_device->getOutLimitThr(5), uchar(30));
    QCOMPARE(m_device->getOutLimitAtt(5), uchar(11));
    QCOMPARE(m_device->getOutLimitRel(5), uchar(11));
    QCOMPARE(m_device->getOutDelay(5), 0);
}

// The mapping as these rows expect it: indexes 0 to 10 land on the same byte and 11 to 22 one byte
// higher (11 goes to 12). Index 23 lands nowhere. Indexes 24 to 62 land on the same byte again,
// and 63 and 64 one byte higher. Indexes 65 and above are ignored. A byte of -1 means nothing may
// change.
void TestLocalDevice::setStatus_mapsIndexes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("byte");
    QTest::newRow("0 front_status") << 0 << 0;
    QTest::newRow("3 front_lockc") << 3 << 3;
    QTest::newRow("10 version") << 10 << 10;
    QTest::newRow("11 skips byte 11") << 11 << 12;
    QTest::newRow("22") << 22 << 23;
    QTest::newRow("48") << 48 << 48;
    QTest::newRow("62") << 62 << 62;
    QTest::newRow("63 to byte 64") << 63 << 64;
    QTest::newRow("64 curMode") << 64 << 65;
    QTest::newRow("23 has no place") << 23 << -1;
    QTest::newRow("65 ignored") << 65 << -1;
    QTest::newRow("70 ignored") << 70 << -1;
}

void TestLocalDevice::setStatus_mapsIndexes()
{
    QFETCH(int, index);
    QFETCH(int, byte);
    // A non-zero marker on a fresh, all-zero status, so exactly the mapped byte shows it.
    m_device->Set_Status(uchar(index), 0x5C);
    const ZTSTATES status = m_device->Get_Status();
    const auto* bytes = reinterpret_cast<const uchar*>(&status);
    // Every byte of the struct is checked, not only the target, so a write that spills into a
    // neighbour also fails.
    for (int i = 0; i < int(sizeof status); ++i)
        QCOMPARE(int(bytes[i]), i == byte ? 0x5C : 0);
    // Ties the byte offsets to the named fields version and curMode.
    if (byte == 10)
        QCOMPARE(status.version, uchar(0x5C));
    if (byte == 65)
        QCOMPARE(status.curMode, uchar(0x5C));
}

// Reads a little-endian 16-bit word at a byte offset of the status.
void TestLocalDevice::setStatus_buildsWordsFromByteHalves()
{
    auto word = [this](int offset) {
        const ZTSTATES s = m_device->Get_Status();
        const auto* b = reinterpret_cast<const uchar*>(&s);
        return b[offset] | b[offset + 1] << 8;
    };
    // As these checks expect, a write to the low index replaces the whole word with the byte. Each
    // write to the high index adds the byte times 256. So 0x34 gives 0x0034, adding 0x1200 gives
    // 0x1234, and adding it again gives 0x2434.
    m_device->Set_Status(24, 0x34);
    QCOMPARE(word(24), 0x0034);
    m_device->Set_Status(25, 0x12);
    QCOMPARE(word(24), 0x1234);
    m_device->Set_Status(25, 0x12);
    QCOMPARE(word(24), 0x2434);
    m_device->Set_Status(24, 0x01);
    QCOMPARE(word(24), 0x0001);
    m_device->Set_Status(46, 0xFF);
    m_device->Set_Status(47, 0x80);
    QCOMPARE(word(46), 0x80FF);
    // Writes to the pairs 24/25 and 46/47 leave the word at 26 untouched.
    QCOMPARE(word(26), 0);
}

void TestLocalDevice::setEffData_storesIndex0To20()
{
    m_device->Set_EffData(0, 0x15);
    m_device->Set_EffData(20, 9);
    // Taken after the valid writes, so the last comparison isolates the effect of indexes 21 and
    // 255.
    const VyEFFDATA before = m_device->Get_EffData();
    m_device->Set_EffData(21, 1);
    m_device->Set_EffData(255, 2);
    const VyEFFDATA eff = m_device->Get_EffData();
    // eff_echo_rev must be exactly these 21 bytes for the comparison to hold.
    QByteArray expected(21, '\0');
    expected[0] = 0x15;
    expected[20] = 9;
    const auto bytesOf = [](const VyEFFDATA& data) {
        return QByteArray(reinterpret_cast<const char*>(data.eff_echo_rev), int(sizeof data.eff_echo_rev));
    };
    QCOMPARE(bytesOf(before), expected);
    QCOMPARE(bytesOf(eff), expected); // indexes past 20 change nothing
}

void TestLocalDevice::auxData_clampsIndexTo64()
{
    // Index 200 is clamped to 64 on write; getAuxData clamps 255 the same way, so both read the
    // byte at 64.
    m_device->setAuxData(200, 5);
    QCOMPARE(m_device->getAuxData(64), uchar(5));
    QCOMPARE(m_device->getAuxData(255), uchar(5));
    m_device->setAuxData(3, 7);
    QCOMPARE(m_device->getAuxData(3), uchar(7));
}

void TestLocalDevice::deviceSetupByte_clampsIndexTo35()
{
    m_device->set_CMD_CFG_PARA(26, 44); // sub_peq_gain_max, byte 35
    QCOMPARE(m_device->getDeviceSetupByte(35), uchar(44));
    // The getter clamps index 200 to 35, the last setup byte.
    QCOMPARE(m_device->getDeviceSetupByte(200), uchar(44));
}

void TestLocalDevice::cfgParaWrite_copiesFirst36Bytes()
{
    _device_data block;
    // Byte i holds i + 1, so each copied byte shows which source byte it came from.
    for (int i = 0; i < 64; ++i)
        block.pdata[i] = uchar(i + 1);
    m_device->Send_CMD_CFG_PARA_WRITE(block);
    const DeviceSetupBytes setup = m_device->Get_device_setup();
    for (int i = 0; i < 36; ++i)
        QCOMPARE(int(setup[i]), i + 1);
    // Bytes 36 to 39 stay 0, since the copy stops at 36 bytes.
    for (int i = 36; i < 40; ++i)
        QCOMPARE(int(setup[i]), 0);
    QCOMPARE(m_device->getDeviceSetupByte(200), uchar(36)); // byte 35, the last one copied
    // dance and mode come from the copied block: 17 and 18 are the values of source bytes 16 and
    // 17.
    QCOMPARE(m_device->getdance(), uchar(17));
    QCOMPARE(m_device->getmode(), uchar(18));
    // The copied maxima bound the band gains: 300 plus byte 30 (31) for the microphones, plus
    // byte 31 (32) for the music channels.
    m_device->setOutEQGain(0, 0, 360, 0);
    m_device->setOutEQGain(2, 0, 360, 0);
    QCOMPARE(m_device->getOutEQGain(0, 0), 331);
    QCOMPARE(m_device->getOutEQGain(2, 0), 332);
}

void TestLocalDevice::controlTables_copiedWhole()
{
    _ir_data ir;
    _rs232_data rs;
    // The two tables get different patterns (i and 200 - i), so bytes landing in the wrong table
    // would show.
    for (int i = 0; i < kControlTableSize; ++i) {
        ir.irdata[i] = uchar(i);
        rs.data[i] = uchar(200 - i);
    }
    m_device->Send_CMD_IRDA_PARA_WRITE(ir);
    // Each table keeps its own 70 bytes: writing one leaves the other as it was (all 0).
    QCOMPARE(m_device->Get_rs232_data().data[0], uchar(0));
    QCOMPARE(m_device->Get_rs232_data().data[kControlTableSize - 1], uchar(0));
    m_device->Send_CMD_EXT_COMM_PARA_WRITE(rs);
    // Read back after both writes: the second write must not disturb the first table.
    const _ir_data irBack = m_device->Get_ir_data();
    const _rs232_data rsBack = m_device->Get_rs232_data();
    for (int i = 0; i < kControlTableSize; ++i) {
        QCOMPARE(int(irBack.irdata[i]), i);
        QCOMPARE(int(rsBack.data[i]), 200 - i);
    }
}

void TestLocalDevice::setInLink_storesOneForPositive()
{
    // Any positive value switches the link on as 1, even one whose low 8 bits are 0.
    for (int on : {5, 1, 256}) {
        m_device->setInLink(0);
        m_device->setInLink(on);
        QCOMPARE(m_device->getInLink(), uchar(1));
    }
    m_device->setInLink(0);
    QCOMPARE(m_device->getInLink(), uchar(0));
    // Toggling the link leaves the input gain and parameter of channel 3 at 0.
    QCOMPARE(m_device->getInGain(3), 0);
    QCOMPARE(m_device->getInParam(3), 0);
}

void TestLocalDevice::decCount_stopsAtZero()
{
    m_device->Set_count(300); // a counter, not a byte: it counts down past 255
    m_device->Dec_count();
    QCOMPARE(m_device->Get_count(), 299);
    m_device->Set_count(2);
    m_device->Dec_count();
    QCOMPARE(m_device->Get_count(), 1);
    m_device->Dec_count();
    QCOMPARE(m_device->Get_count(), 0);
    // At zero, a decrement leaves 0 and does not wrap.
    m_device->Dec_count();
    QCOMPARE(m_device->Get_count(), 0);
    m_device->Inc_count();
    QCOMPARE(m_device->Get_count(), 1);
}

void TestLocalDevice::setChannel_resetsBandAndNotifies()
{
    RefreshRecorder observer;
    m_device->registerDispWidget(&observer);
    // Set to a non-zero band first, so the reset to band 0 by setChannel is visible.
    m_device->setEQIndex(4);
    m_device->setChannel(7);
    QCOMPARE(m_device->getChannel(), uchar(7));
    QCOMPARE(m_device->getEQIndex(), uchar(0));
    // The two events must arrive in this order; QList equality compares them one by one.
    QCOMPARE(observer.events(), (QList<RefreshRecorder::Event>{{229, 0, 0}, {224, 7, 0}}));
    // Removed before the local observer is destroyed, so the device keeps no pointer to it.
    m_device->removeDispWidget(&observer);
}

void TestLocalDevice::resetState_restoresLinkState()
{
    // Each of these is moved away from its default so resetState has something to restore.
    m_device->setDeviceId(5);
    m_device->setConnected(1);
    m_device->setLockType(3, "secret");
    m_device->setChannelLink(1);
    m_device->setChannel(9);
    m_device->resetState();
    QCOMPARE(m_device->getDeviceId(), uchar(1));
    QCOMPARE(m_device->getConnected(), uchar(0));
    QCOMPARE(m_device->getLockType(), uchar(0));
    QCOMPARE(m_device->getChannelLink(), uchar(0));
    QCOMPARE(m_device->getChannel(), uchar(0));
}

void TestLocalDevice::outOfRangeIndex_changesNothing_data()
{
    QTest::addColumn<int>("call");
    // One row per entry of outOfRangeCalls; the row carries the entry's index.
    for (int i = 0; i < outOfRangeCalls().size(); ++i)
        QTest::newRow(outOfRangeCalls()[i].first) << i;
}

void TestLocalDevice::outOfRangeIndex_changesNothing()
{
    QFETCH(int, call);
    // A byte-for-byte comparison of everything the getters show, so any stray write fails the row.
    const QByteArray before = fingerprint(*m_device);
    outOfRangeCalls()[call].second(*m_device);
    QCOMPARE(fingerprint(*m_device), before);
}

// All the out-of-range calls run on one device with an observer attached; none may raise a
// refresh.
void TestLocalDevice::outOfRangeIndex_raisesNothing()
{
    RefreshRecorder observer;
    m_device->registerDispWidget(&observer);
    for (const auto& call : outOfRangeCalls())
        call.second(*m_device);
    QCOMPARE(observer.events(), QList<RefreshRecorder::Event>());
    m_device->removeDispWidget(&observer);
}

void TestLocalDevice::outOfRangeGetters_returnZero()
{
    QCOMPARE(m_device->getOutHPFFreq(12), 0);
    QCOMPARE(m_device->getOutEQGain(0, 30), 0);
    QCOMPARE(m_device->getOutEQGain(-1, 0), 0);
    QCOMPARE(m_device->getLevel(8), uchar(0));
    // getLinkChannel reports -1, not 0, for a channel outside 0 to 11.
    QCOMPARE(m_device->getLinkChannel(12), -1);
    QCOMPARE(m_device->getLinkChannel(-1), -1);
    const _struct_peq peq = m_device->GET_CMD_PEQ(12, 0);
    QCOMPARE(peq.freq, uint16_t(0));
    QCOMPARE(peq.gain, uint16_t(0));
    QByteArray name;
    m_device->Pop_CMD_PROG_GET_NAME(41, &name);
    QVERIFY(name.isEmpty());
    ProgImageBlock block;
    // Filled with 7 so the check can tell whether the out-of-range reads wrote into the block.
    block.fill(7);
    m_device->Pop_CMD_PROG_READ(0, 42, block);
    m_device->Pop_CMD_PROG_READ(17, 0, block);
    // Both reads (block 42 and program 17) leave the block as it was.
    QCOMPARE(block[0], uchar(7));
}

// qExec returns the number of failed tests, which main adds up across all test classes.
int runLocalDeviceTests(int argc, char** argv)
{
    TestLocalDevice test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_localdevice.moc"
