/*
 * Runs every CRemoteDevice sender against a RecordingProtocol and checks the one request it
 * queues: command, payload, awaited reply length, wait and tries. The tests also check which
 * senders are held back until the device is connected. Further tests cover how crossover and delay
 * values are addressed per channel, which arguments queue nothing, and what each sender returns.
 * init gives every test function and every data row a fresh device and link. connectByReply
 * connects without queuing anything, so each test sees in link->requests only what its own calls
 * queued.
 */
#include "DeviceTestKit.h"
#include "LinkTestKit.h"
#include "RemoteDevice.h"

#include <QtTest>

#include <functional>

using Call = std::function<void(CRemoteDevice&)>;
// QTest data columns need their types registered as metatypes, including this std::function.
Q_DECLARE_METATYPE(Call)

namespace {

// Fills N bytes counting up from first, wrapping through the uchar cast. The values are picked so
// each byte's place can be seen in a payload.
template <std::size_t N>
std::array<uchar, N> countingArray(int first = 0)
{
    std::array<uchar, N> bytes{};
    for (std::size_t i = 0; i < N; ++i)
        bytes[i] = uchar(first + int(i));
    return bytes;
}

} // namespace

// Every sender against a link that records what it is given.
class TestCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void sender_buildsItsRow_data();
    void sender_buildsItsRow();
    void sender_whileNotConnected_queuesOnlyUngatedRows_data();
    void sender_whileNotConnected_queuesOnlyUngatedRows();
    void channelSenders_addressEveryChannel_data();
    void channelSenders_addressEveryChannel();
    void progRead_queuesAll42Blocks();
    void progRead_notConnected_queuesNothingAndLogsFirstLineOnly();
    void imageStep_runsAlsoWhileNotConnected();
    void outOfRangeOrUnsentValue_sendsNothingAndKeepsTheSlopes_data();
    void outOfRangeOrUnsentValue_sendsNothingAndKeepsTheSlopes();
    void viewSetters_changeImageOnly();
    void busy_onlyWhenQueued();
    void editsAfterDisconnect_droppedUntilTheNextConnect();
    void noLink_queuesNothing();
    void sender_returnsWhetherQueued_data();
    void sender_returnsWhetherQueued();

private:
    void addRows();

    // Replaced in init for each test.
    std::unique_ptr<CRemoteDevice> device;
    std::unique_ptr<RecordingProtocol> link;
};

// QTest calls this before each test function and before each data row. The device is replaced
// first, so the old device is destroyed while the link it was given still exists.
void TestCommands::init()
{
    device = std::make_unique<CRemoteDevice>();
    link = std::make_unique<RecordingProtocol>();
    device->setProtocol(link.get());
}

// name | call | command byte | payload | reply bytes awaited | wait | tries | gated on the link
void TestCommands::addRows()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<int>("cmd");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("ackLen");
    QTest::addColumn<int>("waitMs");
    QTest::addColumn<int>("tries");
    QTest::addColumn<bool>("gated");

    // Rows default to gated. Only senders that must work before a connection pass false.
    auto row = [](const char* name, Call call, int cmd, const QByteArray& payload, int ackLen,
                  int waitMs, int tries, bool gated = true) {
        QTest::newRow(name) << call << cmd << payload << ackLen << waitMs << tries << gated;
    };

    // Each row also drives the not-connected test below, where a gated row must queue nothing.
    row("0x00 read", [](CRemoteDevice& d) { d.Send_CMD_0x00_READ(); }, 0x00, {}, 15, 100, 2);
    // The ungated rows are search, connect, disconnect, sendOffline and online flag.
    row("0x01 search", [](CRemoteDevice& d) { d.Send_CMD_SEARCH(); }, 0x01, {}, 0, 120, 1, false);
    row("0x02 connect", [](CRemoteDevice& d) { d.Send_CMD_CONNECT(); }, 0x02, {}, 16, 350, 1, false);
    row("0x03 disconnect", [](CRemoteDevice& d) { d.Send_CMD_DISCONNECT(); }, 0x03, {}, 0, 100, 2, false);
    row("0x03 sendOffline", [](CRemoteDevice& d) { d.sendOffline(); }, 0x03, {}, 0, 100, 2, false);
    row("0x05 online flag", [](CRemoteDevice& d) { d.Send_CMD_READ_ONLINE_FLAG(); }, 0x05, {}, 0, 120, 1, false);
    // The eight lock bytes go out unchanged, in order.
    row("0x10 lock", [](CRemoteDevice& d) { d.Send_CMD_SET_LOCK({1, 2, 3, 4, 'a', 'b', 'c', 'd'}); },
        0x10, hex("0102030461626364"), 1, 1000, 2);
    // The index byte comes first, followed by all 64 bytes of the array.
    row("0x12 logo", [](CRemoteDevice& d) { d.Send_CMD_SET_LOGO(7, countingArray<64>(10)); },
        0x12, hex("07") + counting(64, 10), 1, 300, 2);
    row("0x13 data", [](CRemoteDevice& d) { d.Send_CMD_0x13_DATA(countingArray<20>(1)); },
        0x13, counting(20, 1), 0, 200, 2);
    row("0x13 byte", [](CRemoteDevice& d) { d.Send_CMD_0x13_BYTE(0x5A); }, 0x13, hex("5a"), 1, 150, 2);
    row("0x14 levels", [](CRemoteDevice& d) { d.Send_CMD_READ_LEVEL(); }, 0x14, {}, 8, 100, 2);
    row("0x14 byte", [](CRemoteDevice& d) { d.Send_CMD_0x14_BYTE(3); }, 0x14, hex("03"), 1, 150, 2);
    // Names are padded with zero bytes to 26: "abc" plus 23 zeros.
    row("0x15 short name padded", [](CRemoteDevice& d) { d.Send_CMD_SET_BLT_NAME("abc"); },
        0x15, hex("616263") + QByteArray(23, '\0'), 0, 150, 2);
    // A 30-byte name is cut to its first 26 bytes.
    row("0x15 long name cut", [](CRemoteDevice& d) { d.Send_CMD_SET_BLT_NAME(counting(30, 'A')); },
        0x15, counting(26, 'A'), 0, 150, 2);
    row("0x16 read name", [](CRemoteDevice& d) { d.Send_CMD_READ_BLT_NAME(); }, 0x16, hex("00"), 30, 150, 2);
    row("0x17 read", [](CRemoteDevice& d) { d.Send_CMD_0x17_READ(); }, 0x17, {}, 22, 150, 2);
    // Two-byte fields go out low byte first: 300 becomes 2c 01 and 250 becomes fa 00, between the
    // channel and band bytes and the last two fields.
    row("0x20 band", [](CRemoteDevice& d) { d.Send_CMD_PEQ(5, 2, _struct_peq{300, 250, 7, 0x11}); },
        0x20, hex("05022c01fa000711"), 0, 200, 2);
    row("0x21 eq mode", [](CRemoteDevice& d) { d.Send_CMD_SET_EQ_TYPE_BYPASS(1, 4, 1); },
        0x21, hex("010401"), 1, 300, 2);
    // The gain 300 goes out as 2c 01, followed by a zero byte.
    row("0x22 graphic band", [](CRemoteDevice& d) { d.Send_CMD_GEQ(7, 3, 300); },
        0x22, hex("07032c0100"), 0, 100, 2);
    row("0x30 comp switch", [](CRemoteDevice& d) { d.Send_CMD_COMP_SW(9, 1); }, 0x30, hex("0901"), 0, 100, 2);
    row("0x31 comp threshold", [](CRemoteDevice& d) { d.Send_CMD_COMP_THRES(2, 0x80); }, 0x31, hex("0280"), 0, 100, 2);
    row("0x32 comp ratio", [](CRemoteDevice& d) { d.Send_CMD_COMP_RATIO(3, 4); }, 0x32, hex("0304"), 0, 100, 2);
    // 0x123 goes out low byte first as 23 01, after the channel byte.
    row("0x33 comp attack", [](CRemoteDevice& d) { d.Send_CMD_COMP_ATT(4, 0x123); }, 0x33, hex("042301"), 0, 100, 2);
    row("0x34 comp release", [](CRemoteDevice& d) { d.Send_CMD_COMP_RELEASE(5, 300); }, 0x34, hex("052c01"), 0, 100, 2);
    // The payload is the channel byte, then 33 bytes and 6 bytes, 40 bytes in all, with a 1000 ms
    // wait.
    row("0x35 curve",
        [](CRemoteDevice& d) { d.Send_DUOCMD_SET_DATA(8, countingArray<33>(1), countingArray<6>(100)); },
        0x35, hex("08") + counting(33, 1) + counting(6, 100), 0, 1000, 2);
    row("0x36 comp model", [](CRemoteDevice& d) { d.Send_CMD_COMMODEL(2); }, 0x36, hex("02"), 0, 500, 2);
    row("0x37", [](CRemoteDevice& d) { d.Send_CMD_COMP_0x37(1, 2); }, 0x37, hex("0102"), 0, 100, 2);
    row("0x38", [](CRemoteDevice& d) { d.Send_CMD_COMP_0x38(1, 2); }, 0x38, hex("0102"), 0, 100, 2);
    row("0x40 mic", [](CRemoteDevice& d) { d.Send_CMD_SET_IN_MIC_PARA(0x21, 3); }, 0x40, hex("2103"), 0, 200, 1);
    // Parameter 0x25 (the pair link) raises the wait to 8000 ms. Other mic parameters wait 200 ms,
    // and mic rows try once.
    row("0x40 mic pair link", [](CRemoteDevice& d) { d.Send_CMD_SET_IN_MIC_PARA(0x25, 1); },
        0x40, hex("2501"), 0, 8000, 1);
    row("0x41 effect", [](CRemoteDevice& d) { d.Send_CMD_READ_IN_MIC_FBC_PARA(0x00, 50); },
        0x41, hex("0032"), 1, 1000, 2);
    row("0x41 effect word", [](CRemoteDevice& d) { d.Send_CMD_READ_IN_MIC_FBC_PARA_W(0x05, 0x1234); },
        0x41, hex("053412"), 1, 1000, 2);
    // The sender puts its own leading byte before the index. These reads wait 10000 ms for an
    // 18-byte or 14-byte reply.
    row("0x41 echo read", [](CRemoteDevice& d) { d.Send_CMD_READ_IN_MIC_FBC_PARA1(3); }, 0x41, hex("1503"), 18, 10000, 2);
    row("0x41 reverb read", [](CRemoteDevice& d) { d.Send_CMD_READ_IN_MIC_FBC_PARA2(4); }, 0x41, hex("3404"), 14, 10000, 2);
    row("0x41 effect filter", [](CRemoteDevice& d) { d.Send_CMD_SET_EFF_FILTER(0x0A, 0x0203, 0x7F); },
        0x41, hex("0a03027f"), 0, 150, 2);
    row("0x50 music", [](CRemoteDevice& d) { d.Send_CMD_SET_IN_MUS_PARA(0x20, 5); }, 0x50, hex("2005"), 0, 150, 2);
    row("0x50 music pair link", [](CRemoteDevice& d) { d.Send_CMD_SET_IN_MUS_PARA(0x25, 1); }, 0x50, hex("2501"), 0, 8000, 2);
    row("0x51 main", [](CRemoteDevice& d) { d.Send_CMD_SET_OUT_MAIN_PARA(1, 2); }, 0x51, hex("0102"), 0, 150, 2);
    row("0x51 main pair link", [](CRemoteDevice& d) { d.Send_CMD_SET_OUT_MAIN_PARA(0x25, 0); }, 0x51, hex("2500"), 0, 8000, 2);
    row("0x52 sub", [](CRemoteDevice& d) { d.Send_CMD_SET_OUT_SUB_PARA(7, 1); }, 0x52, hex("0701"), 0, 100, 2);
    row("0x53 centre", [](CRemoteDevice& d) { d.Send_CMD_SET_OUT_CENT_PARA(7, 1); }, 0x53, hex("0701"), 0, 150, 2);
    row("0x54 surround", [](CRemoteDevice& d) { d.Send_CMD_SET_OUT_SUR_PARA(3, 9); }, 0x54, hex("0309"), 0, 150, 2);
    row("0x54 surround pair link", [](CRemoteDevice& d) { d.Send_CMD_SET_OUT_SUR_PARA(0x25, 1); }, 0x54, hex("2501"), 0, 8000, 2);
    row("0x55 record", [](CRemoteDevice& d) { d.Send_CMD_SET_OUT_RECORD_PARA(1, 2); }, 0x55, hex("0102"), 0, 100, 2);
    row("0x60", [](CRemoteDevice& d) { d.Send_CMD_LIMIT_0x60(1, 2); }, 0x60, hex("0102"), 0, 100, 2);
    row("0x61", [](CRemoteDevice& d) { d.Send_CMD_LIMIT_0x61(1, 2); }, 0x61, hex("0102"), 0, 100, 2);
    row("0x62", [](CRemoteDevice& d) { d.Send_CMD_LIMIT_0x62(1, 2); }, 0x62, hex("0102"), 0, 100, 2);
    row("0x63", [](CRemoteDevice& d) { d.Send_CMD_LIMIT_0x63(1, 2); }, 0x63, hex("0102"), 0, 100, 2);
    row("0x64", [](CRemoteDevice& d) { d.Send_CMD_LIMIT_0x64(1, 2); }, 0x64, hex("0102"), 0, 100, 2);
    row("0xD0", [](CRemoteDevice& d) { d.Send_CMD_0xD0_PARA(1, 2); }, 0xD0, hex("0102"), 0, 100, 1);
    // Items 20 and 21 wait 5000 ms; other items wait 150 ms. The two-value form keeps the same
    // split.
    row("0xD1 item 22", [](CRemoteDevice& d) { d.Send_CMD_SET_CFG_PARA(22, 1); }, 0xD1, hex("1601"), 1, 150, 2);
    row("0xD1 item 20", [](CRemoteDevice& d) { d.Send_CMD_SET_CFG_PARA(20, 1); }, 0xD1, hex("1401"), 1, 5000, 2);
    row("0xD1 item 21", [](CRemoteDevice& d) { d.Send_CMD_SET_CFG_PARA(21, 0); }, 0xD1, hex("1500"), 1, 5000, 2);
    row("0xD1 two values", [](CRemoteDevice& d) { d.Send_CMD_SET_CFG_PARA_2(33, 1, 2); }, 0xD1, hex("210102"), 1, 150, 2);
    row("0xD1 two values item 20", [](CRemoteDevice& d) { d.Send_CMD_SET_CFG_PARA_2(20, 1, 2); },
        0xD1, hex("140102"), 1, 5000, 2);
    // A 64-byte block is filled, but only its first 33 bytes go out.
    row("0xD2 config write",
        [](CRemoteDevice& d) {
            _device_data block;
            for (int i = 0; i < 64; ++i)
                block.pdata[i] = uchar(i + 1);
            d.Send_CMD_CFG_PARA_WRITE(block);
        },
        0xD2, counting(33, 1), 0, 500, 2);
    row("0xD3 config read", [](CRemoteDevice& d) { d.Send_CMD_CFG_PARA_READ(); }, 0xD3, {}, 33, 300, 2);
    // All 70 table bytes go out, as they do for the rs232 table.
    row("0xD4 infrared write",
        [](CRemoteDevice& d) {
            _ir_data table;
            for (int i = 0; i < 70; ++i)
                table.irdata[i] = uchar(i + 5);
            d.Send_CMD_IRDA_PARA_WRITE(table);
        },
        0xD4, counting(70, 5), 0, 1000, 2);
    row("0xD5 infrared read", [](CRemoteDevice& d) { d.Send_CMD_IRDA_PARA_READ(); }, 0xD5, {}, 70, 300, 2);
    row("0xD6 rs232 write",
        [](CRemoteDevice& d) {
            _rs232_data table;
            for (int i = 0; i < 70; ++i)
                table.data[i] = uchar(i + 9);
            d.Send_CMD_EXT_COMM_PARA_WRITE(table);
        },
        0xD6, counting(70, 9), 0, 1000, 2);
    row("0xD7 rs232 read", [](CRemoteDevice& d) { d.Send_CMD_EXT_COMM_PARA_READ(); }, 0xD7, {}, 70, 300, 2);
    row("0xD9 aux write", [](CRemoteDevice& d) { d.Send_CMD_SET_AUX_PARA(1, 2); }, 0xD9, hex("0102"), 1, 200, 2);
    row("0xDB aux read", [](CRemoteDevice& d) { d.Send_CMD_READ_AUX_DATA(); }, 0xDB, {}, 64, 500, 2);
    // Program 3 and block 41 (0x29) come before the 64 data bytes.
    row("0xF0 prog write", [](CRemoteDevice& d) { d.Send_CMD_PROG_WRITE(3, 41, countingArray<64>(2)); },
        0xF0, hex("0329") + counting(64, 2), 0, 1200, 2);
    // The 17-character name is cut to 15 bytes, so the payload is 16 bytes with the program byte.
    row("0xF2 prog store", [](CRemoteDevice& d) { d.Send_CMD_PROG_STORE(2, "Sixteen chars!!!X"); },
        0xF2, hex("02") + QByteArray("Sixteen chars!!"), 0, 1500, 2);
    // A short name is padded with zeros to the same 15 bytes.
    row("0xF2 prog store short name", [](CRemoteDevice& d) { d.Send_CMD_PROG_STORE(2, "ab"); },
        0xF2, hex("026162") + QByteArray(13, '\0'), 0, 1500, 2);
    row("0xF3 recall", [](CRemoteDevice& d) { d.Send_CMD_PROG_RECALL(4); }, 0xF3, hex("04"), 0, 4500, 2);
    row("0xF4 erase", [](CRemoteDevice& d) { d.Send_CMD_PROG_ERASE(4); }, 0xF4, hex("04"), 0, 210, 2);
    row("0xF5 set name", [](CRemoteDevice& d) { d.Send_CMD_PROG_SET_NAME(1, "Party"); },
        0xF5, hex("01") + QByteArray("Party") + QByteArray(10, '\0'), 0, 100, 2);
    row("0xF6 get name", [](CRemoteDevice& d) { d.Send_CMD_PROG_GET_NAME(5); }, 0xF6, hex("05"), 17, 1200, 2);
    // The length argument picks how many of the given bytes go out. The command byte is the first
    // argument.
    row("set data", [](CRemoteDevice& d) { const uchar b[] = {1, 2, 3}; d.Send_CMD_SET_DATA(0x40, 3, b); },
        0x40, hex("010203"), 0, 350, 2);
    // A length of 0 sends an empty payload even though a byte is given.
    row("set data without bytes", [](CRemoteDevice& d) { const uchar b[] = {1}; d.Send_CMD_SET_DATA(0x55, 0, b); },
        0x55, {}, 0, 350, 2);

    // Per-channel crossover and delay: command and parameter base by channel; the other value
    // of the pair is read back from the image.
    row("centre low-pass 300",
        [](CRemoteDevice& d) { d.setOutLPFSlopec(5, 4); d.setOutLPFFreq(5, 300); },
        0x53, hex("062c0104"), 0, 100, 2);
    // The slope setter ending in c only stores the slope, so the frequency setter queues the
    // single request. The payload is base 0x10 + 5 = 0x15, then 40 as 28 00, then slope 03.
    row("main R high-pass 40",
        [](CRemoteDevice& d) { d.setOutHPFSlopec(8, 3); d.setOutHPFFreq(8, 40); },
        0x51, hex("15280003"), 0, 100, 2);
    // Setting the slope sends the stored frequency 0x123 as 23 01, followed by slope 0a.
    row("mic B high-pass slope 10",
        [](CRemoteDevice& d) { d.setOutHPFFreqc(1, 0x123); d.setOutHPFSlope(1, 10); },
        0x40, hex("1523010a"), 0, 100, 2);
    // For reverb the base is 0x03, so the low-pass goes out as 0x03 + 6 = 0x09. The frequency 395
    // goes out as 8b 01.
    row("reverb low-pass slope 2",
        [](CRemoteDevice& d) { d.setOutLPFFreqc(11, 395); d.setOutLPFSlope(11, 2); },
        0x41, hex("098b0102"), 0, 100, 2);
    row("echo high-pass", [](CRemoteDevice& d) { d.setOutHPFSlopec(6, 1); d.setOutHPFFreq(6, 34); },
        0x41, hex("05220001"), 0, 100, 2);
    // 1000 is 0x03E8. The low byte e8 goes out, then the high byte 03 with the switch bit 0x80
    // added, giving 83, under parameter 0x10 + 4 = 0x14.
    row("main R delay 1000 switch on",
        [](CRemoteDevice& d) { d.setOutDelay(8, 1000); d.setDelaySwitch(8, 0x80); d.Send_CMD_SET_DELAY_PARA(8); },
        0x51, hex("14e883"), 0, 500, 2);
    // Without the switch, 0x1FF goes out as ff 01 under parameter 0x04.
    row("music L delay switch off",
        [](CRemoteDevice& d) { d.setOutDelay(2, 0x1FF); d.Send_CMD_SET_DELAY_PARA(2); },
        0x50, hex("04ff01"), 0, 500, 2);
    row("surround R delay", [](CRemoteDevice& d) { d.setOutDelay(10, 5); d.Send_CMD_SET_DELAY_PARA(10); },
        0x54, hex("140500"), 0, 500, 2);

    // Bands: what the image stored goes out.
    row("parametric gain sends the stored band",
        [](CRemoteDevice& d) { d.SET_CMD_PEQ(0, 1, _struct_peq{100, 240, 5, 0}); d.setOutEQGain(0, 1, 250, 0); },
        0x20, hex("00016400fa000500"), 0, 200, 2);
    // The gain 400 is limited to 300, which goes out as 2c 01.
    row("graphic gain sends the limited gain", [](CRemoteDevice& d) { d.setOutGEQGain(7, 2, 400); },
        0x22, hex("07022c0100"), 0, 100, 2);
    // The payload is the band stored just before: 200 as c8 00, 260 as 04 01, then 09 and 02.
    row("resend band",
        [](CRemoteDevice& d) { d.SET_CMD_PEQ(9, 0, _struct_peq{200, 260, 9, 2}); d.resendPEQC(9, 0, 1, 2, 3); },
        0x20, hex("0900c80004010902"), 0, 200, 2);
}

// Both table tests take the same rows from addRows.
void TestCommands::sender_buildsItsRow_data()
{
    addRows();
}

void TestCommands::sender_buildsItsRow()
{
    QFETCH(Call, call);
    QFETCH(int, cmd);
    QFETCH(QByteArray, payload);
    QFETCH(int, ackLen);
    QFETCH(int, waitMs);
    QFETCH(int, tries);

    // Connected first, so gated senders queue too.
    connectByReply(*device);
    call(*device);

    // Exactly one request, because connectByReply queued nothing.
    QCOMPARE(link->requests.size(), 1);
    const _struct_request& r = link->requests.first();
    QCOMPARE(int(r.cmd), cmd);
    QCOMPARE(payloadOf(r).toHex(), payload.toHex());
    QCOMPARE(int(r.ackLen), ackLen);
    QCOMPARE(int(r.waitMs), waitMs);
    QCOMPARE(int(r.tryCount), tries);
    // Every request is addressed to device 1 and arrives unlinked, unfailed and in its starting
    // state.
    QCOMPARE(int(r.devId), 1);
    QCOMPARE(r.next, nullptr);
    QCOMPARE(int(r.failed), 0);
    QCOMPARE(int(r.state), 0);
    // A queued request sets the busy value to 100.
    QCOMPARE(device->Get_busy(), uchar(100));
}

void TestCommands::sender_whileNotConnected_queuesOnlyUngatedRows_data()
{
    addRows();
}

void TestCommands::sender_whileNotConnected_queuesOnlyUngatedRows()
{
    QFETCH(Call, call);
    QFETCH(bool, gated);

    // No connect reply has come, so the device reads as not connected.
    call(*device);

    QCOMPARE(link->requests.size(), gated ? 0 : 1);
    // A gated sender that queues nothing also leaves the busy value at 0.
    QCOMPARE(device->Get_busy(), uchar(gated ? 0 : 100));
}

// Maps each channel to its command and parameter base; hasDelay marks channels that also send a
// delay.
void TestCommands::channelSenders_addressEveryChannel_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<int>("cmd");
    QTest::addColumn<int>("base");
    QTest::addColumn<bool>("hasDelay");

    QTest::newRow("mic A") << 0 << 0x40 << 0x00 << false;
    QTest::newRow("mic B") << 1 << 0x40 << 0x10 << false;
    QTest::newRow("music L") << 2 << 0x50 << 0x00 << true;
    QTest::newRow("music R") << 3 << 0x50 << 0x10 << true;
    QTest::newRow("subwoofer") << 4 << 0x52 << 0x00 << true;
    QTest::newRow("centre") << 5 << 0x53 << 0x00 << true;
    QTest::newRow("echo") << 6 << 0x41 << 0x00 << false;
    QTest::newRow("main L") << 7 << 0x51 << 0x00 << true;
    QTest::newRow("main R") << 8 << 0x51 << 0x10 << true;
    QTest::newRow("surround L") << 9 << 0x54 << 0x00 << true;
    QTest::newRow("surround R") << 10 << 0x54 << 0x10 << true;
    // Reverb shares 0x41 with echo and is told apart by base 0x03.
    QTest::newRow("reverb") << 11 << 0x41 << 0x03 << false;
}

// The low-pass goes out as parameter base+6, the delay as base+4, both under the channel's
// command.
void TestCommands::channelSenders_addressEveryChannel()
{
    QFETCH(int, ch);
    QFETCH(int, cmd);
    QFETCH(int, base);
    QFETCH(bool, hasDelay);

    connectByReply(*device);
    device->setOutLPFSlopec(ch, 3);
    device->setOutLPFFreq(ch, 200);
    // 0x102 goes out as 02 01. Channels without a delay queue only the low-pass.
    device->setOutDelay(ch, 0x102);
    device->Send_CMD_SET_DELAY_PARA(ch);

    QCOMPARE(link->requests.size(), hasDelay ? 2 : 1);
    const _struct_request& filter = link->requests.at(0);
    QCOMPARE(int(filter.cmd), cmd);
    // For example, main R: 0x10 + 6 = 0x16, then 200 as c8 00, then slope 03.
    QCOMPARE(payloadOf(filter).toHex(), (QByteArray(1, char(base + 6)) + hex("c80003")).toHex());
    if (hasDelay) {
        const _struct_request& delay = link->requests.at(1);
        QCOMPARE(int(delay.cmd), cmd);
        QCOMPARE(payloadOf(delay).toHex(), (QByteArray(1, char(base + 4)) + hex("0201")).toHex());
    }
}

void TestCommands::progRead_queuesAll42Blocks()
{
    connectByReply(*device);
    device->Send_CMD_PROG_READ(3, 99);

    // One call queues 42 requests, one for each block.
    QCOMPARE(link->requests.size(), 42);
    for (int block = 0; block < 42; ++block) {
        const _struct_request& r = link->requests.at(block);
        QCOMPARE(int(r.cmd), 0xF1);
        // Each payload is the program byte followed by the block index, 0 to 41 in order.
        QCOMPARE(payloadOf(r), QByteArray(1, char(3)) + QByteArray(1, char(block)));
        QCOMPARE(int(r.ackLen), 66);
        QCOMPARE(int(r.waitMs), 1000);
        QCOMPARE(int(r.tryCount), 2);
    }
}

void TestCommands::progRead_notConnected_queuesNothingAndLogsFirstLineOnly()
{
    DebugCapture debug;
    device->Send_CMD_PROG_READ(0, 0);
    QCOMPARE(link->requests.size(), 0);
    // Only the first log line appears, because the sender stops before it queues anything.
    QCOMPARE(debug.count(QStringLiteral("rs: send read prog 2")), 1);
    QCOMPARE(debug.count(QStringLiteral("rs: send read prog 3")), 0);
}

// The stored values change even though nothing is sent, so the device keeps its state while
// offline.
void TestCommands::imageStep_runsAlsoWhileNotConnected()
{
    device->setOutLPFFreq(5, 300);
    device->setOutHPFSlope(5, 10);
    device->Send_CMD_SET_EQ_TYPE_BYPASS(1, 4, 1); // kind 1: the EQ mode
    device->Send_CMD_SET_EQ_TYPE_BYPASS(0, 5, 1); // kind 0: the all-bypass
    device->setOutGEQGain(7, 2, 400);

    QCOMPARE(link->requests.size(), 0);
    QCOMPARE(device->getOutLPFFreq(5), 300);
    QCOMPARE(device->getOutHPFSlope(5), uchar(10));
    // Kind 1 sets channel 4's EQ mode and leaves its all-bypass at 0.
    QCOMPARE(device->getEQPeqgeq(4), uchar(1));
    QCOMPARE(device->getEQAllbypass(4), uchar(0));
    QCOMPARE(device->getEQAllbypass(5), uchar(1));
    // The graphic gain 400 is stored as 300, the same limit that applies when sending.
    QCOMPARE(device->getOutGEQGain(7, 2), 300);
}

void TestCommands::outOfRangeOrUnsentValue_sendsNothingAndKeepsTheSlopes_data()
{
    QTest::addColumn<Call>("call");
    // Slope 10 is accepted elsewhere, so 11 is the first value refused.
    QTest::newRow("high-pass slope 11") << Call([](CRemoteDevice& d) { d.setOutHPFSlope(5, 11); });
    QTest::newRow("low-pass slope 11") << Call([](CRemoteDevice& d) { d.setOutLPFSlope(5, 11); });
    QTest::newRow("negative slope") << Call([](CRemoteDevice& d) { d.setOutLPFSlope(5, -1); });
    // Mic A, mic B, echo and reverb have no delay, so asking for one queues nothing.
    QTest::newRow("delay of mic A") << Call([](CRemoteDevice& d) { d.Send_CMD_SET_DELAY_PARA(0); });
    QTest::newRow("delay of mic B") << Call([](CRemoteDevice& d) { d.Send_CMD_SET_DELAY_PARA(1); });
    QTest::newRow("delay of echo") << Call([](CRemoteDevice& d) { d.Send_CMD_SET_DELAY_PARA(6); });
    QTest::newRow("delay of reverb") << Call([](CRemoteDevice& d) { d.Send_CMD_SET_DELAY_PARA(11); });
    // Channel 12 lies past the twelve channels 0 to 11.
    QTest::newRow("delay of channel 12") << Call([](CRemoteDevice& d) { d.Send_CMD_SET_DELAY_PARA(12); });
    QTest::newRow("crossover of channel 12") << Call([](CRemoteDevice& d) { d.setOutHPFFreq(12, 40); });
    QTest::newRow("crossover of channel -1") << Call([](CRemoteDevice& d) { d.setOutLPFFreq(-1, 40); });
    // The last argument must be 0 for this setter; 1 queues nothing.
    QTest::newRow("graphic flag on parametric setter") << Call([](CRemoteDevice& d) { d.setOutEQGain(7, 1, 250, 1); });
    QTest::newRow("graphic band 30") << Call([](CRemoteDevice& d) { d.setOutGEQGain(7, 30, 300); });
    QTest::newRow("graphic gain of channel 12") << Call([](CRemoteDevice& d) { d.setOutGEQGain(12, 0, 300); });
    QTest::newRow("parametric gain of channel 256") << Call([](CRemoteDevice& d) { d.setOutEQGain(256, 0, 250, 0); });
    QTest::newRow("parametric band -1") << Call([](CRemoteDevice& d) { d.setOutEQGain(0, -1, 250, 0); });
    QTest::newRow("band sender, channel 12") << Call([](CRemoteDevice& d) { d.Send_CMD_PEQ(12, 0, _struct_peq{}); });
    QTest::newRow("graphic sender, band 30") << Call([](CRemoteDevice& d) { d.Send_CMD_GEQ(0, 30, 0); });
    QTest::newRow("band resend, channel 12") << Call([](CRemoteDevice& d) { d.resendPEQA(12, 0, 0); });
}

void TestCommands::outOfRangeOrUnsentValue_sendsNothingAndKeepsTheSlopes()
{
    QFETCH(Call, call);
    connectByReply(*device);
    // Channel 5's slopes are read first, so a refused call that still wrote a slope would fail the
    // test.
    const uchar hpfSlope = device->getOutHPFSlope(5);
    const uchar lpfSlope = device->getOutLPFSlope(5);
    call(*device);
    QCOMPARE(link->requests.size(), 0);
    QCOMPARE(device->getOutHPFSlope(5), hpfSlope);
    QCOMPARE(device->getOutLPFSlope(5), lpfSlope);
}

void TestCommands::viewSetters_changeImageOnly()
{
    connectByReply(*device);
    RefreshRecorder observer;
    device->registerDispWidget(&observer);

    device->setOutHPFFreqView(5, 40);
    device->setOutLPFFreqView(5, 200);

    QCOMPARE(link->requests.size(), 0);
    QCOMPARE(device->getOutHPFFreq(5), 40);
    QCOMPARE(device->getOutLPFFreq(5), 200);
    // Each view setter raises one refresh event for channel 5, in call order, and queues nothing.
    QCOMPARE(observer.events(), (QList<RefreshRecorder::Event>{{230, 5, 0}, {232, 5, 0}}));

    // The plain setter stores the value and also queues a request.
    device->setOutHPFFreq(5, 41);
    QCOMPARE(link->requests.size(), 1);
    QCOMPARE(device->getOutHPFFreq(5), 41);
    // Removed before the observer goes out of scope.
    device->removeDispWidget(&observer);
}

void TestCommands::busy_onlyWhenQueued()
{
    connectByReply(*device);
    device->Set_busy(0);
    // The link refuses the request, so the device must not mark itself busy.
    link->acceptRequests = false;
    device->Send_CMD_READ_LEVEL();
    QCOMPARE(device->Get_busy(), uchar(0));
}

void TestCommands::editsAfterDisconnect_droppedUntilTheNextConnect()
{
    connectByReply(*device);
    // Leaves only the requests of the steps below in the list.
    link->requests.clear();

    device->Send_CMD_DISCONNECT();
    device->Send_CMD_SET_OUT_SUB_PARA(7, 1); // behind the disconnect: dropped
    // The disconnect is answered, ending the old connection.
    device->onProtocolEvent(completeReply(0x03, {}));
    device->Send_CMD_CONNECT();
    // The connect request goes out, but edits are accepted again only after the ok reply.
    connectByReply(*device);
    device->Send_CMD_SET_OUT_SUB_PARA(7, 2);

    QList<int> commands;
    for (const _struct_request& r : link->requests)
        commands << r.cmd;
    // The edit made between disconnect and reconnect is missing. The later edit carries its own
    // value 2.
    QCOMPARE(commands, (QList<int>{0x03, 0x02, 0x52}));
    QCOMPARE(payloadOf(link->requests.last()), hex("07 02"));
}

void TestCommands::noLink_queuesNothing()
{
    // A device with no protocol set queues nothing and keeps busy at 0.
    CRemoteDevice unlinked;
    unlinked.Send_CMD_CONNECT();
    QCOMPARE(unlinked.Get_busy(), uchar(0));
}

using Sender = std::function<bool(CRemoteDevice&)>;
Q_DECLARE_METATYPE(Sender)

void TestCommands::sender_returnsWhetherQueued_data()
{
    QTest::addColumn<Sender>("send");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("accepting");
    QTest::addColumn<bool>("queued");

    // A sender returns true only when its request was accepted. Gated senders also need a
    // connection; connect does not.
    const Sender connectCmd = [](CRemoteDevice& d) { return d.Send_CMD_CONNECT(); };
    const Sender levels = [](CRemoteDevice& d) { return d.Send_CMD_READ_LEVEL(); };
    const Sender program = [](CRemoteDevice& d) { return d.Send_CMD_PROG_READ(0, 0); };
    const Sender block = [](CRemoteDevice& d) { return d.Send_CMD_PROG_WRITE(0, 0, ProgImageBlock{}); };
    QTest::newRow("connect, queued") << connectCmd << false << true << true;
    QTest::newRow("connect, refused") << connectCmd << false << false << false;
    QTest::newRow("levels, queued") << levels << true << true << true;
    QTest::newRow("levels, offline") << levels << false << true << false;
    QTest::newRow("levels, refused") << levels << true << false << false;
    QTest::newRow("program read, queued") << program << true << true << true;
    QTest::newRow("program read, refused") << program << true << false << false;
    QTest::newRow("program read, offline") << program << false << true << false;
    QTest::newRow("block write, refused") << block << true << false << false;
}

void TestCommands::sender_returnsWhetherQueued()
{
    QFETCH(Sender, send);
    QFETCH(bool, connected);
    QFETCH(bool, accepting);
    QFETCH(bool, queued);

    // Without this the device stays not connected, the state the offline rows need.
    if (connected)
        connectByReply(*device);
    link->acceptRequests = accepting;
    QCOMPARE(send(*device), queued);
}

// Runs every slot of TestCommands and returns QTest's result for it.
int runCommandTests(int argc, char** argv)
{
    TestCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_commands.moc"
