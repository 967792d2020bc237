/*
 * Tests how CRemoteDevice applies each reply handed to onProtocolEvent: a table of rows builds a
 * request as the parser leaves it (complete, failed, short or without data) and checks the refresh
 * events, the status texts, that busy is cleared, and the device image. Replies are stored as
 * factories, so every run of a row builds its own request. Other tests cover language-dependent
 * texts, a missing or throwing status sink, the BLE name debug log and requests chained through
 * next. The observer and status sink are registered with a new device in init for each test.
 */
#include "DeviceTestKit.h"
#include "LinkTestKit.h"
#include "PeerFraming.h"
#include "RemoteDevice.h"
#include "frame.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

namespace {

using Events = QList<RefreshRecorder::Event>;
using MakeReply = std::function<_struct_request*()>;
using DeviceStep = std::function<void(CRemoteDevice&)>;

// Zero-filled buffer of size bytes with the listed (offset, value) pairs set; for example,
// withBytes(16, {{10, 10}}) has only byte 10 set to 10. Offsets must lie below size.
QByteArray withBytes(int size, std::initializer_list<std::pair<int, int>> bytes)
{
    QByteArray data(size, '\0');
    for (const auto& [at, value] : bytes)
        data[at] = char(value);
    return data;
}

// Captures cmd and data by value, so the factory can build the same complete reply each time it is
// called.
MakeReply complete(uint8_t cmd, const QByteArray& data)
{
    return [cmd, data] { return completeReply(cmd, data); };
}

// Factory for a reply that failed for a request awaiting ackLen data bytes.
MakeReply failed(uint8_t cmd, uint8_t ackLen)
{
    return [cmd, ackLen] { return failedReply(cmd, ackLen); };
}

// A complete reply that carried fewer data bytes than the request asked for.
MakeReply shortReply(uint8_t cmd, uint8_t ackLen, const QByteArray& data)
{
    // ackLen is overwritten after the reply is built, so the request claims ackLen bytes while
    // carrying only data; for example, shortReply(0x41, 1, hex("09")) acknowledges one byte.
    return [=] {
        _struct_request* r = completeReply(cmd, data);
        r->ackLen = ackLen;
        return r;
    };
}

QByteArray effData(const CRemoteDevice& d)
{
    const VyEFFDATA e = d.Get_EffData();
    // Copies the whole eff_echo_rev array; the rows below compare it as 21 bytes.
    return QByteArray(reinterpret_cast<const char*>(e.eff_echo_rev), sizeof e.eff_echo_rev);
}

QByteArray statusBytes(const CRemoteDevice& d, int first, int count)
{
    const ZTSTATES s = d.Get_Status();
    // Raw bytes of ZTSTATES from offset first, so expectations follow the struct layout; for
    // example, offset 64 receives byte 11 of the connect reply.
    return QByteArray(reinterpret_cast<const char*>(&s) + first, count);
}

// A reply with no data part, as the processor frames it, parsed for a request that awaits
// ackLen data bytes: the parser completes it all the same.
MakeReply emptyReply(uint8_t cmd, uint8_t ackLen)
{
    return [=] {
        auto* r = new _struct_request;
        r->cmd = cmd;
        r->ackLen = ackLen;
        // Feeds the framed bytes one at a time through the same byte parser the link uses.
        for (char byte : peerframing::reply(cmd, {}))
            frame::parseReplyByte(r, uint8_t(byte));
        return r;
    };
}

const QString kSendOk = QStringLiteral("Send is OK");

} // namespace

// Registers the factory, step and event-list types so QTest::addColumn and QFETCH accept them.
Q_DECLARE_METATYPE(MakeReply)
Q_DECLARE_METATYPE(DeviceStep)
Q_DECLARE_METATYPE(Events)

// Each reply's effect on the image, the refresh it raises and the texts it shows.
class TestReplies : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void reply_appliesEffect_data();
    void reply_appliesEffect();
    void reply_textsFollowLanguage_data();
    void reply_textsFollowLanguage();
    void reply_withoutStatusSink_appliesAllElse();
    void throwingStatusSink_reportedThroughSignal();
    void bleName_logsHexOfAll30Bytes();
    void chainedRequests_eachApplied();

private:
    std::unique_ptr<CRemoteDevice> device;
    RefreshRecorder observer;
    RecordingStatus status;
};

void TestReplies::init()
{
    device = std::make_unique<CRemoteDevice>();
    observer.clear();
    status.clear();
    // Each recorded event holds three ints, the first being the refresh code. For most rows this
    // equals the command (0xF1 gives 241), but 0x05 gives 1 and 0x10 gives 17.
    device->registerDispWidget(&observer);
    device->setCommStatus(&status);
    device->SetLanguage(0);
}

void TestReplies::cleanup()
{
    device.reset();
}

void TestReplies::reply_appliesEffect_data()
{
    QTest::addColumn<DeviceStep>("before");
    QTest::addColumn<MakeReply>("reply");
    QTest::addColumn<Events>("events");
    QTest::addColumn<QStringList>("texts");
    // before prepares the device, reply builds the request, events and texts are expected exactly,
    // and check inspects the device afterwards.
    QTest::addColumn<DeviceStep>("check");

    const DeviceStep nothing = [](CRemoteDevice&) {};
    // connectByReply brings the device into the connected state that the disconnect rows start
    // from.
    const DeviceStep connect = [](CRemoteDevice& d) { connectByReply(d); };

    QTest::newRow("0x01 search") << nothing << complete(0x01, {}) << Events{{1, 0, 0}} << QStringList{kSendOk} << nothing;
    // A failed search raises nothing and shows nothing.
    QTest::newRow("0x01 search failed") << nothing << failed(0x01, 0) << Events{} << QStringList{} << nothing;
    QTest::newRow("0x05 online flag") << nothing << complete(0x05, {}) << Events{{1, 0, 0}} << QStringList{kSendOk} << nothing;

    // Connect bytes 0 to 3 land in status 0 to 3, byte 5 is dropped, byte 10 becomes the version
    // and byte 11 goes to status offset 64. Play mode 3 in byte 15 becomes curMode 2, so one is
    // subtracted.
    QTest::newRow("0x02 connect")
        << nothing << complete(0x02, withBytes(16, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {5, 9}, {10, 10}, {11, 7}, {15, 3}}))
        << Events{{2, 0, 0}} << QStringList{"Connected"} << DeviceStep([](CRemoteDevice& d) {
               QCOMPARE(d.getConnected(), uchar(1));
               const ZTSTATES s = d.Get_Status();
               QCOMPARE(statusBytes(d, 0, 4), hex("01020304"));
               QCOMPARE(int(s.state4to9[1]), 0); // connect byte 5 is not kept
               QCOMPARE(int(s.version), 10);
               QCOMPARE(statusBytes(d, 64, 1), hex("07"));
               QCOMPARE(int(s.curMode), 2);
           });
    // Play mode 0 minus one wraps to 255 in the unsigned mode byte.
    QTest::newRow("0x02 connect play mode 0 wraps")
        << nothing << complete(0x02, withBytes(16, {{10, 10}, {15, 0}})) << Events{{2, 0, 0}}
        << QStringList{"Connected"} << DeviceStep([](CRemoteDevice& d) { QCOMPARE(int(d.Get_Status().curMode), 255); });
    // A failed connect leaves connected at 0 and the first 66 status bytes zero.
    QTest::newRow("0x02 connect failed")
        << nothing << failed(0x02, 16) << Events{} << QStringList{} << DeviceStep([](CRemoteDevice& d) {
               QCOMPARE(d.getConnected(), uchar(0));
               QCOMPARE(statusBytes(d, 0, 66), QByteArray(66, '\0'));
           });

    QTest::newRow("0x03 disconnect") << connect << complete(0x03, {}) << Events{{3, 0, 0}}
                                     << QStringList{"Disconnect"}
                                     << DeviceStep([](CRemoteDevice& d) { QCOMPARE(d.getConnected(), uchar(0)); });
    // A timed-out disconnect still clears connected, raises event 3 and shows "Disconnect".
    QTest::newRow("0x03 disconnect timed out") << connect << failed(0x03, 0) << Events{{3, 0, 0}}
                                               << QStringList{"Disconnect"}
                                               << DeviceStep([](CRemoteDevice& d) { QCOMPARE(d.getConnected(), uchar(0)); });

    // A failed lock still raises event 17 and shows "Connected".
    QTest::newRow("0x10 lock failed") << nothing << failed(0x10, 1) << Events{{17, 0, 0}} << QStringList{"Connected"} << nothing;
    QTest::newRow("0x12 logo block") << nothing << complete(0x12, hex("05")) << Events{{18, 5, 0}} << QStringList{} << nothing;
    // A failed logo read reports block -1 rather than a number.
    QTest::newRow("0x12 logo failed names no block") << nothing << failed(0x12, 1) << Events{{18, -1, 0}} << QStringList{} << nothing;
    // Failure wins over data: the reply holds 5 in ackData but still reports -1.
    QTest::newRow("0x12 logo broken off after its data names no block")
        << nothing << MakeReply([] {
               _struct_request* r = failedReply(0x12, 1);
               r->ackData[0] = 5;
               return r;
           })
        << Events{{18, -1, 0}} << QStringList{} << nothing;
    // ackLen 1 with no data byte also reports -1.
    QTest::newRow("0x12 logo without data names no block") << nothing << shortReply(0x12, 1, {}) << Events{{18, -1, 0}} << QStringList{} << nothing;
    // Block 0 is reported as 0, distinct from the -1 of a missing block.
    QTest::newRow("0x12 logo block 0") << nothing << complete(0x12, hex("00")) << Events{{18, 0, 0}} << QStringList{} << nothing;
    QTest::newRow("0x13 failed") << nothing << failed(0x13, 1) << Events{} << QStringList{"Connected"} << nothing;

    QTest::newRow("0x14 levels") << nothing << complete(0x14, hex("0102030405060708")) << Events{{20, 0, 0}}
                                 << QStringList{kSendOk} << DeviceStep([](CRemoteDevice& d) {
                                        for (int i = 0; i < 8; ++i)
                                            QCOMPARE(int(d.getLevel(i)), i + 1);
                                    });
    // A failed level read leaves the levels at 0 and raises nothing.
    QTest::newRow("0x14 levels failed") << nothing << failed(0x14, 8) << Events{} << QStringList{}
                                        << DeviceStep([](CRemoteDevice& d) { QCOMPARE(int(d.getLevel(0)), 0); });

    QTest::newRow("0x15 name written") << nothing << complete(0x15, {}) << Events{{21, 0, 0}} << QStringList{} << nothing;

    // Gives the device a prior name so rows can show whether it is replaced or kept.
    const DeviceStep oldName = [](CRemoteDevice& d) { d.setBleName(QStringLiteral("Old")); };
    // The event's second value is the first raw name byte (0x41); the trailing NUL bytes are
    // dropped from the stored name.
    QTest::newRow("0x16 name AB") << oldName << complete(0x16, QByteArray("AB") + QByteArray(28, '\0'))
                                  << Events{{22, 0x41, 0}} << QStringList{}
                                  << DeviceStep([](CRemoteDevice& d) { QCOMPARE(d.getBleName(), QStringLiteral("AB")); });
    // All 30 bytes with no terminator are kept as the name.
    QTest::newRow("0x16 name of 30 bytes") << oldName << complete(0x16, QByteArray("abcdefghijklmnopqrstuvwxyz0123"))
                                           << Events{{22, 'a', 0}} << QStringList{} << DeviceStep([](CRemoteDevice& d) {
                                                  QCOMPARE(d.getBleName(), QStringLiteral("abcdefghijklmnopqrstuvwxyz0123"));
                                              });
    // The stored name is decoded as UTF-8 with the surrounding spaces trimmed, while the event
    // still carries the untrimmed first byte, a space.
    QTest::newRow("0x16 name trimmed, UTF-8")
        << oldName << complete(0x16, QByteArray("  K\xC3\xA4raoke ") + QByteArray(19, '\0')) << Events{{22, ' ', 0}}
        << QStringList{} << DeviceStep([](CRemoteDevice& d) { QCOMPARE(d.getBleName(), QString::fromUtf8("K\xC3\xA4raoke")); });
    // A failed name read still raises event 22 but leaves the old name.
    QTest::newRow("0x16 failed keeps name")
        << oldName << failed(0x16, 30) << Events{{22, 0, 0}} << QStringList{}
        << DeviceStep([](CRemoteDevice& d) { QCOMPARE(d.getBleName(), QStringLiteral("Old")); });

    // Marks all 21 effect bytes and status byte 48 so each row can see which ones the reply
    // overwrote.
    const DeviceStep effectMarks = [](CRemoteDevice& d) {
        for (int i = 0; i < 21; ++i)
            d.Set_EffData(uchar(i), 0x77);
        d.Set_Status(48, 0x66);
    };
    // The 18 echoed bytes replace the first 18 effect bytes, the last 3 keep 0x77 and the reply
    // flag becomes 100.
    QTest::newRow("0x41 echo of 18 bytes")
        << effectMarks << complete(0x41, counting(18, 0x15)) << Events{{65, 0, 0}} << QStringList{}
        << DeviceStep([](CRemoteDevice& d) {
               QCOMPARE(effData(d), counting(18, 0x15) + QByteArray(3, 0x77));
               QCOMPARE(d.Get_replyflag(), uchar(100));
               // Status indexes 24 to 41: twelve words from the byte pairs, then bytes 48 on.
               QCOMPARE(statusBytes(d, 24, 18), counting(18, 0x15));
               QCOMPARE(statusBytes(d, 48, 1), hex("66"));
           });
    // With ackLen 1 only the first effect byte changes, and status 24 to 25 read 09 00, the word
    // built from that byte with a zero high byte.
    QTest::newRow("0x41 one-byte acknowledgement")
        << effectMarks << shortReply(0x41, 1, hex("09")) << Events{{65, 0, 0}} << QStringList{}
        << DeviceStep([](CRemoteDevice& d) {
               QCOMPARE(effData(d), hex("09") + QByteArray(20, 0x77));
               QCOMPARE(statusBytes(d, 24, 2), hex("0900"));
               QCOMPARE(statusBytes(d, 48, 1), hex("66"));
           });
    // A failed echo changes no effect byte and leaves the reply flag 0.
    QTest::newRow("0x41 failed") << effectMarks << failed(0x41, 18) << Events{} << QStringList{}
                                 << DeviceStep([](CRemoteDevice& d) {
                                        QCOMPARE(effData(d), QByteArray(21, 0x77));
                                        QCOMPARE(d.Get_replyflag(), uchar(0));
                                    });

    // A config write shows "Send is OK" but raises no refresh.
    QTest::newRow("0xD2 config written") << nothing << complete(0xD2, {}) << Events{} << QStringList{kSendOk} << nothing;
    // Of the 33 bytes, only 23, 28 and 29 are kept, as setup bytes 32, 30 and 31; byte 16 is not
    // stored.
    QTest::newRow("0xD3 config read")
        << nothing << complete(0xD3, withBytes(33, {{16, 1}, {23, 50}, {28, 20}, {29, 21}}))
        << Events{{211, 0, 0}} << QStringList{kSendOk} << DeviceStep([](CRemoteDevice& d) {
               QCOMPARE(d.Get_replyflag(), uchar(100));
               QCOMPARE(int(d.getDeviceSetupByte(32)), 50); // main group maximum
               QCOMPARE(int(d.getDeviceSetupByte(30)), 20); // microphone group maximum
               QCOMPARE(int(d.getDeviceSetupByte(31)), 21); // music group maximum
               QCOMPARE(int(d.getdance()), 0);              // only the maxima are kept
           });
    QTest::newRow("0xD3 failed") << nothing << failed(0xD3, 33) << Events{} << QStringList{} << nothing;

    // The infrared table shows "Connected" before "Send is OK"; the failed and empty rows still
    // show "Connected".
    QTest::newRow("0xD5 infrared table")
        << nothing << complete(0xD5, counting(70, 3)) << Events{{213, 0, 0}} << QStringList{"Connected", kSendOk}
        << DeviceStep([](CRemoteDevice& d) {
               const _ir_data t = d.Get_ir_data();
               QCOMPARE(QByteArray(reinterpret_cast<const char*>(t.irdata), 70), counting(70, 3));
               QCOMPARE(d.Get_replyflag(), uchar(100));
           });
    QTest::newRow("0xD5 failed") << nothing << failed(0xD5, 70) << Events{} << QStringList{"Connected"}
                                 << DeviceStep([](CRemoteDevice& d) {
                                        QCOMPARE(int(d.Get_ir_data().irdata[0]), 0);
                                        QCOMPARE(d.Get_replyflag(), uchar(0));
                                    });
    QTest::newRow("0xD7 rs232 table") << nothing << complete(0xD7, counting(70, 8)) << Events{{215, 0, 0}}
                                      << QStringList{kSendOk} << DeviceStep([](CRemoteDevice& d) {
                                             const _rs232_data t = d.Get_rs232_data();
                                             QCOMPARE(QByteArray(reinterpret_cast<const char*>(t.data), 70), counting(70, 8));
                                         });
    QTest::newRow("0xD7 failed") << nothing << failed(0xD7, 70) << Events{} << QStringList{} << nothing;
    // Each of the 64 aux bytes is stored at its own index, so counting(64, 1) reads back i + 1.
    QTest::newRow("0xDB aux block") << nothing << complete(0xDB, counting(64, 1)) << Events{{219, 0, 0}}
                                    << QStringList{kSendOk} << DeviceStep([](CRemoteDevice& d) {
                                           for (int i = 0; i < 64; ++i)
                                               QCOMPARE(int(d.getAuxData(uchar(i))), i + 1);
                                       });

    QTest::newRow("0xDB failed") << nothing << failed(0xDB, 64) << Events{} << QStringList{}
                                 << DeviceStep([](CRemoteDevice& d) {
                                        QCOMPARE(int(d.getAuxData(0)), 0);
                                        QCOMPARE(d.Get_replyflag(), uchar(0));
                                    });

    QTest::newRow("0xF0 block written") << nothing << complete(0xF0, {}) << Events{{240, 0, 0}} << QStringList{} << nothing;
    QTest::newRow("0xF0 failed") << nothing << failed(0xF0, 0) << Events{} << QStringList{} << nothing;
    // The first two data bytes name program 3 and block 0x29 = 41, and the next 64 bytes are
    // stored in that slot, which Pop_CMD_PROG_READ reads back.
    QTest::newRow("0xF1 program 3 block 41")
        << nothing << complete(0xF1, hex("0329") + counting(64, 100)) << Events{{241, 3, 41}} << QStringList{}
        << DeviceStep([](CRemoteDevice& d) {
               ProgImageBlock block{};
               d.Pop_CMD_PROG_READ(3, 41, block);
               QCOMPARE(QByteArray(reinterpret_cast<const char*>(block.data()), 64), counting(64, 100));
           });
    QTest::newRow("0xF1 failed") << nothing << failed(0xF1, 66) << Events{} << QStringList{} << nothing;
    // Store success reports 1 in the event's second value; the failure row reports 0.
    QTest::newRow("0xF2 program stored") << nothing << complete(0xF2, {}) << Events{{242, 1, 0}} << QStringList{}
                                         << nothing;
    QTest::newRow("0xF2 store failed") << nothing << failed(0xF2, 0) << Events{{242, 0, 0}} << QStringList{} << nothing;
    // The first byte, program index 2, is kept as name byte 0, and the 16 name bytes go to 1 to
    // 16.
    QTest::newRow("0xF6 program name")
        << nothing << complete(0xF6, hex("02") + QByteArray("Ballad  16 chars")) << Events{{246, 2, 0}} << QStringList{}
        << DeviceStep([](CRemoteDevice& d) {
               QCOMPARE(int(d.getProgNameByte(2, 0)), 2);
               QByteArray name;
               for (int i = 1; i <= 16; ++i)
                   name.append(char(d.getProgNameByte(2, i)));
               QCOMPARE(name, QByteArray("Ballad  16 chars"));
               QCOMPARE(d.Get_replyflag(), uchar(100));
           });
    QTest::newRow("0xF6 failed") << nothing << failed(0xF6, 17) << Events{} << QStringList{} << nothing;

    // A read answered without its data stores nothing and raises nothing.
    const DeviceStep programMarks = [](CRemoteDevice& d) {
        // Fills block 0 of program 0 with 0x5A, so an empty reply can be shown to leave it intact.
        for (int i = 0; i < 64; ++i)
            d.setProgImageByte(0, 0, uchar(i), 0x5A);
    };
    QTest::newRow("0xF1 empty reply")
        << programMarks << emptyReply(0xF1, 66) << Events{} << QStringList{} << DeviceStep([](CRemoteDevice& d) {
               ProgImageBlock block{};
               d.Pop_CMD_PROG_READ(0, 0, block);
               QCOMPARE(QByteArray(reinterpret_cast<const char*>(block.data()), 64), QByteArray(64, 0x5A));
           });
    QTest::newRow("0x02 empty reply") << nothing << emptyReply(0x02, 16) << Events{} << QStringList{}
                                      << DeviceStep([](CRemoteDevice& d) { QCOMPARE(d.getConnected(), uchar(0)); });
    QTest::newRow("0x14 empty reply") << nothing << emptyReply(0x14, 8) << Events{} << QStringList{} << nothing;
    QTest::newRow("0xD3 empty reply") << nothing << emptyReply(0xD3, 33) << Events{} << QStringList{}
                                      << DeviceStep([](CRemoteDevice& d) { QCOMPARE(d.Get_replyflag(), uchar(0)); });
    QTest::newRow("0xD5 empty reply") << nothing << emptyReply(0xD5, 70) << Events{} << QStringList{"Connected"}
                                      << DeviceStep([](CRemoteDevice& d) { QCOMPARE(d.Get_replyflag(), uchar(0)); });
    QTest::newRow("0xD7 empty reply") << nothing << emptyReply(0xD7, 70) << Events{} << QStringList{}
                                      << DeviceStep([](CRemoteDevice& d) { QCOMPARE(d.Get_replyflag(), uchar(0)); });
    QTest::newRow("0xDB empty reply") << nothing << emptyReply(0xDB, 64) << Events{} << QStringList{}
                                      << DeviceStep([](CRemoteDevice& d) { QCOMPARE(d.Get_replyflag(), uchar(0)); });
    QTest::newRow("0xF6 empty reply") << nothing << emptyReply(0xF6, 17) << Events{} << QStringList{}
                                      << DeviceStep([](CRemoteDevice& d) { QCOMPARE(d.Get_replyflag(), uchar(0)); });

    // Replies to these commands change nothing visible: no event and no text.
    QTest::newRow("0x20 write acknowledged") << nothing << complete(0x20, {}) << Events{} << QStringList{} << nothing;
    QTest::newRow("0xD1 write acknowledged") << nothing << complete(0xD1, hex("00")) << Events{} << QStringList{} << nothing;
    QTest::newRow("0x00 read") << nothing << complete(0x00, QByteArray(15, 1)) << Events{} << QStringList{} << nothing;
    // An unknown command is ignored the same way.
    QTest::newRow("0x99 not in the command set") << nothing << complete(0x99, hex("01")) << Events{} << QStringList{}
                                                 << nothing;
}

void TestReplies::reply_appliesEffect()
{
    QFETCH(DeviceStep, before);
    QFETCH(MakeReply, reply);
    QFETCH(Events, events);
    QFETCH(QStringList, texts);
    QFETCH(DeviceStep, check);

    before(*device);
    // The recorders are cleared after before runs, so events from a preparing step such as connect
    // are not counted.
    observer.clear();
    status.clear();
    // A nonzero busy value shows that every reply path, including ignored commands, sets it back
    // to 0.
    device->Set_busy(100);

    // reply() builds a new request for this run.
    device->onProtocolEvent(reply());

    QCOMPARE(observer.events(), events);
    QCOMPARE(status.texts(), texts);
    QCOMPARE(device->Get_busy(), uchar(0));
    check(*device);
}

void TestReplies::reply_textsFollowLanguage_data()
{
    QTest::addColumn<MakeReply>("reply");
    QTest::addColumn<QStringList>("english");
    QTest::addColumn<QStringList>("chinese");

    // Each row gives the English texts and the Chinese ones for the same reply.
    QTest::newRow("send ok") << complete(0x01, {}) << QStringList{"Send is OK"} << QStringList{"发送成功"};
    QTest::newRow("connected") << complete(0x02, withBytes(16, {{10, 10}})) << QStringList{"Connected"}
                               << QStringList{"连机成功"};
    QTest::newRow("disconnect") << complete(0x03, {}) << QStringList{"Disconnect"} << QStringList{"离线"};
    QTest::newRow("lock") << complete(0x10, hex("00")) << QStringList{"Connected"} << QStringList{"连机中"};
    QTest::newRow("0x13") << complete(0x13, hex("00")) << QStringList{"Connected"} << QStringList{"连机中"};
    QTest::newRow("infrared table") << complete(0xD5, QByteArray(70, 1)) << QStringList{"Connected", "Send is OK"}
                                    << QStringList{"连机中", "发送成功"};
}

void TestReplies::reply_textsFollowLanguage()
{
    QFETCH(MakeReply, reply);
    QFETCH(QStringList, english);
    QFETCH(QStringList, chinese);

    device->SetLanguage(0);
    device->onProtocolEvent(reply());
    QCOMPARE(status.texts(), english);

    status.clear();
    // Language 2 also selects the Chinese texts.
    device->SetLanguage(2);
    device->onProtocolEvent(reply());
    QCOMPARE(status.texts(), chinese);
}

void TestReplies::reply_withoutStatusSink_appliesAllElse()
{
    device->setCommStatus(nullptr);
    // Without a sink the connect reply still sets connected and raises its event.
    device->onProtocolEvent(completeReply(0x02, withBytes(16, {{10, 10}})));
    QCOMPARE(device->getConnected(), uchar(1));
    QCOMPARE(observer.events(), (Events{{2, 0, 0}}));
    QVERIFY(status.texts().isEmpty());
}

namespace {
class ThrowingStatus : public ICommStatus
{
public:
    // Throws a QString carrying the text it was asked to show.
    void setText(const QString& text) override { throw QStringLiteral("cannot show ") + text; }
};
} // namespace

void TestReplies::throwingStatusSink_reportedThroughSignal()
{
    ThrowingStatus sink;
    device->setCommStatus(&sink);
    // Records each emission of statusSinkFailed.
    QSignalSpy failures(device.get(), &CRemoteDevice::statusSinkFailed);

    device->onProtocolEvent(completeReply(0x01, {}));

    // The throw is caught and reported once with the thrown message, and the refresh is still
    // raised.
    QCOMPARE(failures.size(), 1);
    QCOMPARE(failures.first().first().toString(), QStringLiteral("cannot show Send is OK"));
    QCOMPARE(observer.events(), (Events{{1, 0, 0}}));
}

void TestReplies::bleName_logsHexOfAll30Bytes()
{
    // Collects the debug output lines written while it exists.
    DebugCapture debug;
    device->onProtocolEvent(completeReply(0x16, QByteArray("AB") + QByteArray(28, '\0')));
    // Expected hex line: 30 two-digit groups separated by spaces, 41 and 42 followed by 28 groups
    // of 00.
    QStringList groups{"41", "42"};
    for (int i = 0; i < 28; ++i)
        groups << "00";
    QVERIFY(debug.lines().contains("bleName: " + groups.join(' ')));
    QVERIFY(debug.lines().contains(QStringLiteral("bleName: AB")));
}

void TestReplies::chainedRequests_eachApplied()
{
    _struct_request* first = completeReply(0x12, hex("01"));
    // The second request hangs off next, and both are applied in chain order.
    first->next = completeReply(0x12, hex("02"));
    device->onProtocolEvent(first);
    QCOMPARE(observer.events(), (Events{{18, 1, 0}, {18, 2, 0}}));
}

// Entry point called by the test runner's main.
int runReplyTests(int argc, char** argv)
{
    TestReplies test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_replies.moc"
