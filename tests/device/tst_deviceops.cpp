/*
 * Tests CRemoteDevice, the device type the registry creates, with Qt Test. They check which
 * setters change the device image and which are dropped, that program file calls report success
 * without touching blocks, and that the registry finds and orders devices by id. They also check
 * that the paired sing/dance EQ writers, the limiter and the reset touch only the intended band
 * records. Helpers build PEQ records and flatten every band of both copies into text, so a test
 * can compare a whole snapshot before and after one call. bandsOf restores the dance mode it
 * found, so tests may snapshot between steps without changing mode.
 */
#include "DeviceRegistry.h"
#include "DeviceTestKit.h"
#include "RefreshRecorder.h"
#include "RemoteDevice.h"
#include "valuetables.h"

#include <QtTest>

namespace {

// Channel count used by every loop here and by the snapshot stride in eqAllReset, where each copy
// holds kChannels * 30 records.
constexpr int kChannels = 12;

// The tests expect channels 4, 5 and 7 to 10 to hold a separate dance copy. For the other channels
// a dance-mode read returns the sing record, so expected values branch on this.
bool hasDanceCopy(int ch)
{
    return ch == 4 || ch == 5 || (ch >= 7 && ch <= 10);
}

QString peqText(const _struct_peq& p)
{
    // Type is printed as two lowercase hex digits, e.g. peq(100, 250, 10, 0x13) gives
    // "100/250/10/0x13", the form of every literal the tests compare.
    return QStringLiteral("%1/%2/%3/0x%4").arg(p.freq).arg(p.gain).arg(p.q).arg(p.type, 2, 16, QLatin1Char('0'));
}

_struct_peq peq(int freq, int gain, int q, int type)
{
    // Plain narrowing casts: out-of-range inputs such as 400 or 370 pass through unchanged, so any
    // limiting seen in a test comes from the device.
    _struct_peq p;
    p.freq = uint16_t(freq);
    p.gain = uint16_t(gain);
    p.q = uint8_t(q);
    p.type = uint8_t(type);
    return p;
}

// Every band record of both copies of every channel, as texts.
QStringList bandsOf(CRemoteDevice& device)
{
    // Snapshot order is copy, channel, band: index = copy * 360 + ch * 30 + eq, e.g. copy 1, ch 2,
    // eq 3 is 360 + 60 + 3 = 423. Each entry ends with "/" and the GEQ gain, which the replace
    // lambda relies on.
    QStringList bands;
    // Saved so the caller's mode is restored after both copies have been read.
    const uchar dance = device.getdance();
    for (int copy = 0; copy < 2; ++copy) {
        device.setdance(uchar(copy));
        for (int ch = 0; ch < kChannels; ++ch)
            for (int eq = 0; eq < 30; ++eq)
                bands << QStringLiteral("%1:%2:%3=%4/%5")
                             .arg(copy)
                             .arg(ch)
                             .arg(eq)
                             .arg(peqText(device.GET_CMD_PEQ(uchar(ch), uchar(eq))))
                             .arg(device.getOutGEQGain(ch, eq));
    }
    device.setdance(dance);
    return bands;
}

// The seven EQ-gain maxima at 0: every limited gain ends at 300.
void zeroGainMaxima(CRemoteDevice& device)
{
    // Items 23 to 29 inclusive, seven calls.
    for (uchar item = 23; item <= 29; ++item)
        device.set_CMD_CFG_PARA(item, 0);
}

} // namespace

// What the application device does with the operations it does not send: forwards them to its
// image, or ignores them.
class TestDeviceOps : public QObject
{
    Q_OBJECT

private slots:
    void ignoredOperations_leaveImageUnchanged();
    void programFile_reportsSuccessWithoutReading();
    void forwardedOperations_reachImage();
    void registry_createsRemoteDevicesWithoutLink();
    // Each _data slot supplies the rows for the slot of the same name without the suffix, which
    // then runs once per row.
    void peqBoth_writesSingAndDanceCopiesOfTheBand_data();
    void peqBoth_writesSingAndDanceCopiesOfTheBand();
    void geqGainBoth_writesBothCopiesOfDanceChannelsOnly_data();
    void geqGainBoth_writesBothCopiesOfDanceChannelsOnly();
    void limitOutEQGain_limitsCurrentCopyUpToLastBand_data();
    void limitOutEQGain_limitsCurrentCopyUpToLastBand();
    void eqAllReset_resetsCurrentCopyOnly_data();
    void eqAllReset_resetsCurrentCopyOnly();
    void linkChannel_followsDefaultPartnerTable_data();
    void linkChannel_followsDefaultPartnerTable();
    void channelBytes_readFromImageDefaults();
    void imageBytes_reachTheirOwnImageField();
    void spareSettings_eachKeepsItsOwnByte();
    void counter_stepsAndStopsAtZero();
    void nameRows_lastRowAndLimitedPositions();
};

void TestDeviceOps::ignoredOperations_leaveImageUnchanged()
{
    CRemoteDevice device;
    // Compared with the value held before, so the test does not depend on whether program 3 starts
    // valid.
    const bool valid = device.isProgValid(3);
    device.saveProg(3, "Name");
    QCOMPARE(device.isProgValid(3), valid);

    // Each setter is followed by a read expecting the fresh-device value, so a setter that
    // forwarded to the image would fail here.
    device.setConnected(1);
    QCOMPARE(device.getConnected(), uchar(0));
    device.setLockType(3, "1234");
    QCOMPARE(device.getLockType(), uchar(0));
    device.setInLink(5);
    QCOMPARE(device.getInLink(), uchar(0));
    const uchar auxA = device.getOutAuxA(7);
    // Adding 1 always gives a different byte, even at 255 where it wraps to 0.
    device.setOutAuxA(7, auxA + 1);
    QCOMPARE(device.getOutAuxA(7), auxA);
    const uchar attack = device.getOutLimitAtt(7);
    device.setOutLimitAtt(7, attack + 1);
    QCOMPARE(device.getOutLimitAtt(7), attack);
    device.setInGain(0, 12);
    QCOMPARE(device.getInGain(0), 0);
}

void TestDeviceOps::programFile_reportsSuccessWithoutReading()
{
    CRemoteDevice device;
    // Value-initialised so the comparison sees only what getProgBlock wrote.
    ProgBlock before{};
    device.getProgBlock(1, 0, before);
    // All four calls must return true while the block stays equal to the earlier read.
    QVERIFY(device.readProgFile(1));
    QVERIFY(device.writeProgFile(1));
    QVERIFY(device.readAllProgFile());
    QVERIFY(device.writeAllProgFile());
    ProgBlock after{};
    device.getProgBlock(1, 0, after);
    QCOMPARE(after, before);
}

void TestDeviceOps::forwardedOperations_reachImage()
{
    CRemoteDevice device;
    // All fields are written before any is read back, so a value landing in another field's slot
    // would show.
    device.setOutDelay(8, 1234);
    device.setDelaySwitch(8, 0x80);
    device.SetLanguage(1);
    device.setBleName(QStringLiteral("Pondrake"));
    device.Set_busy(100);
    device.setOutLimitThr(7, 11);
    device.setOutLimitHold(7, 22);
    device.setlimitswitch(7, 1);
    device.setdance(1);
    device.setdanceauto(2);
    QCOMPARE(device.getOutDelay(8), 1234);
    QCOMPARE(device.getDelaySwitch(8), uchar(0x80));
    QCOMPARE(device.GetLanguage(), uchar(1));
    QCOMPARE(device.getBleName(), QStringLiteral("Pondrake"));
    QCOMPARE(device.Get_busy(), uchar(100));
    QCOMPARE(device.getOutLimitThr(7), uchar(11));
    QCOMPARE(device.getOutLimitHold(7), uchar(22));
    QCOMPARE(device.getOutLimitswitch(7), uchar(1));
    QCOMPARE(device.getdance(), uchar(1));
    // setdanceauto is read back through getmode.
    QCOMPARE(device.getmode(), uchar(2));
}

void TestDeviceOps::registry_createsRemoteDevicesWithoutLink()
{
    // The registry is shared state; both ids are removed at the end and the count check relies on
    // no other device being left in deviceList.
    IDEVICE* three = findOrCreateDevice(3);
    // A second call for the same id returns the existing device, not a new one.
    QCOMPARE(findOrCreateDevice(3), three);
    QCOMPARE(findDevice(3), three);
    QCOMPARE(three->getDeviceId(), uchar(3));
    QVERIFY(dynamic_cast<CRemoteDevice*>(three));

    // Without a link nothing is queued, so nothing is marked busy.
    three->Send_CMD_CONNECT();
    QCOMPARE(three->Get_busy(), uchar(0));

    IDEVICE* four = findOrCreateDevice(4);
    // Id 4 is expected to follow id 3 in the registry's order.
    QCOMPARE(nextDevice(three), four);
    QCOMPARE(prevDevice(four), three);
    removeDevice(3);
    removeDevice(4);
    QCOMPARE(findDevice(3), nullptr);
    QCOMPARE(deviceList.count(), 0);
}

void TestDeviceOps::peqBoth_writesSingAndDanceCopiesOfTheBand_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<int>("eq");
    for (int ch = 0; ch < kChannels; ++ch) {
        QTest::addRow("ch%d first band", ch) << ch << 0;
        // The last band comes from the channel's own entry in PEQCH_MAX, so each row stays within
        // that channel's band count.
        QTest::addRow("ch%d last band", ch) << ch << int(PEQCH_MAX[size_t(ch)]) - 1;
    }
}

void TestDeviceOps::peqBoth_writesSingAndDanceCopiesOfTheBand()
{
    QFETCH(int, ch);
    QFETCH(int, eq);
    CRemoteDevice device;
    RefreshRecorder recorder;
    // Registered after construction so only events raised by the PEQ write are recorded.
    device.registerDispWidget(&recorder);
    QStringList expected = bandsOf(device);

    // Sing: a 6 dB low shelf, bypassed. Dance: every field past its limit, a 12 dB high shelf.
    device.SET_CMD_PEQ_both(uchar(ch), uchar(eq), peq(100, 250, 10, 0x13), peq(400, 370, 45, 0x02));

    // One refresh event is expected for the write of both copies together.
    QCOMPARE(recorder.events(), QList<RefreshRecorder::Event>({{229, 0, 0}}));
    // Removed before any later setdance or snapshot, so those reads cannot add events.
    device.removeDispWidget(&recorder);
    device.setdance(0);
    QCOMPARE(peqText(device.GET_CMD_PEQ(uchar(ch), uchar(eq))), QStringLiteral("100/250/10/0x13"));
    device.setdance(1);
    // Channels without a dance copy read their sing copy in dance mode too.
    QCOMPARE(peqText(device.GET_CMD_PEQ(uchar(ch), uchar(eq))),
             hasDanceCopy(ch) ? QStringLiteral("395/360/39/0x02") : QStringLiteral("100/250/10/0x13"));
    device.setdance(0);

    // Nothing else moved: patch the expected band records with what was written.
    const auto replace = [&](int copy, const QString& value) {
        const QString key = QStringLiteral("%1:%2:%3=").arg(copy).arg(ch).arg(eq);
        for (QString& band : expected)
            if (band.startsWith(key))
                band = key + value + band.mid(band.lastIndexOf(QLatin1Char('/')));
    };
    replace(0, QStringLiteral("100/250/10/0x13"));
    replace(1, hasDanceCopy(ch) ? QStringLiteral("395/360/39/0x02") : QStringLiteral("100/250/10/0x13"));
    QCOMPARE(bandsOf(device), expected);
}

void TestDeviceOps::geqGainBoth_writesBothCopiesOfDanceChannelsOnly_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<int>("eq");
    for (int ch = 0; ch < kChannels; ++ch) {
        QTest::addRow("ch%d band 0", ch) << ch << 0;
        // Band 9 is taken as the last graphic band for every channel.
        QTest::addRow("ch%d last graphic band", ch) << ch << 9;
    }
}

void TestDeviceOps::geqGainBoth_writesBothCopiesOfDanceChannelsOnly()
{
    QFETCH(int, ch);
    QFETCH(int, eq);
    CRemoteDevice device;
    // With the maxima at 0 the limit is 300, so 333 surviving shows this writer does not apply the
    // channel maximum, while 370 is expected to come back as 360.
    zeroGainMaxima(device);
    RefreshRecorder recorder;
    device.registerDispWidget(&recorder);
    const QStringList before = bandsOf(device);

    // Dance past the top of the scale, sing above the channel's limit: neither is limited further.
    device.setOutGEQGainBoth(ch, eq, 370, 333);

    const QStringList after = bandsOf(device);
    device.removeDispWidget(&recorder);
    // Channels without a dance copy must raise no event and change no record.
    if (!hasDanceCopy(ch)) {
        QVERIFY(recorder.events().isEmpty());
        QCOMPARE(after, before);
        return;
    }
    QCOMPARE(recorder.events(), QList<RefreshRecorder::Event>({{229, 0, 0}}));
    device.setdance(1);
    QCOMPARE(device.getOutGEQGain(ch, eq), 360);
    device.setdance(0);
    QCOMPARE(device.getOutGEQGain(ch, eq), 333);
    // Exactly two entries differ: this band in copy 0 and in copy 1.
    int changed = 0;
    for (int i = 0; i < before.size(); ++i)
        changed += before.at(i) != after.at(i);
    QCOMPARE(changed, 2);
}

void TestDeviceOps::limitOutEQGain_limitsCurrentCopyUpToLastBand_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<int>("dance");
    // Only channels with a dance copy, each in both modes.
    for (int ch : {4, 5, 7, 8, 9, 10})
        for (int dance : {0, 1})
            QTest::addRow("ch%d %s", ch, dance ? "dance" : "sing") << ch << dance;
}

void TestDeviceOps::limitOutEQGain_limitsCurrentCopyUpToLastBand()
{
    QFETCH(int, ch);
    QFETCH(int, dance);
    CRemoteDevice device;
    zeroGainMaxima(device);
    // Writing last and last + 1 checks that the limiter stops at the channel's last PEQ band.
    const int last = PEQCH_MAX[size_t(ch)] - 1;
    // Both copies set to 350, above the 300 limit that zeroGainMaxima produces.
    device.setOutGEQGainBoth(ch, last, 350, 350);
    device.setOutGEQGainBoth(ch, last + 1, 350, 350);
    device.setdance(uchar(dance));

    device.limitOutEQGain(ch);

    // The surround right channel has no maximum and is never limited.
    const int limited = ch == 10 ? 350 : 300;
    QCOMPARE(device.getOutGEQGain(ch, last), limited);
    QCOMPARE(device.getOutGEQGain(ch, last + 1), 350);
    // The other copy keeps 350 at both bands.
    device.setdance(uchar(!dance));
    QCOMPARE(device.getOutGEQGain(ch, last), 350);
    QCOMPARE(device.getOutGEQGain(ch, last + 1), 350);
}

void TestDeviceOps::eqAllReset_resetsCurrentCopyOnly_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<int>("dance");
    for (int ch = 0; ch < kChannels; ++ch)
        for (int dance : {0, 1})
            QTest::addRow("ch%d %s", ch, dance ? "dance" : "sing") << ch << dance;
}

void TestDeviceOps::eqAllReset_resetsCurrentCopyOnly()
{
    QFETCH(int, ch);
    QFETCH(int, dance);
    CRemoteDevice device;
    // Mode set before the fresh snapshot; bandsOf returns to it afterwards.
    device.setdance(uchar(dance));
    // A fresh device holds every channel's reset bands in both copies.
    const QStringList fresh = bandsOf(device);
    const int last = PEQCH_MAX[size_t(ch)] - 1;
    // Edits the first and last band of both copies so the reset must restore each band up to last
    // in the current copy.
    for (int eq : {0, last})
        device.SET_CMD_PEQ_both(uchar(ch), uchar(eq), peq(100, 250, 10, 0x13), peq(200, 230, 20, 0x11));
    const QStringList edited = bandsOf(device);
    RefreshRecorder recorder;
    device.registerDispWidget(&recorder);

    device.setEQAllReset(ch);

    device.removeDispWidget(&recorder);
    // A single event is expected, carrying the channel number.
    QCOMPARE(recorder.events(), QList<RefreshRecorder::Event>({{224, ch, 0}}));
    // The reset bands are those a fresh device holds in its sing copy; channels without a dance
    // copy read the same record in either mode.
    const QStringList after = bandsOf(device);
    for (int i = 0; i < after.size(); ++i) {
        const QStringList key = after.at(i).section(QLatin1Char('='), 0, 0).split(QLatin1Char(':'));
        const int copy = key.at(0).toInt();
        // A record counts as reset when it is this channel, at a band up to last, and in the
        // current copy, or in either copy when the channel has no dance copy.
        const bool current = key.at(1).toInt() == ch && key.at(2).toInt() <= last
                             && (!hasDanceCopy(ch) || copy == dance);
        // i mod 360 maps a copy-1 index onto the same channel and band in the copy-0 part of
        // fresh, e.g. 360 + 4 * 30 + 2 = 482 gives 122.
        const int freshSing = i % (kChannels * 30);
        QCOMPARE(after.at(i).section(QLatin1Char('='), 1),
                 (current ? fresh.at(freshSing) : edited.at(i)).section(QLatin1Char('='), 1));
    }
}

void TestDeviceOps::linkChannel_followsDefaultPartnerTable_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<int>("partner");
    // Expected partner per channel on a fresh device; -1 means none.
    const int partners[kChannels] = {2, 3, 0, 1, -1, -1, 3, 4, 5, 0, 1, 2};
    for (int ch = 0; ch < kChannels; ++ch)
        QTest::addRow("ch%d", ch) << ch << partners[ch];
    // Indices outside 0 to 11 are also expected to give -1.
    QTest::newRow("one past the last channel") << kChannels << -1;
    QTest::newRow("below the first channel") << -1 << -1;
}

void TestDeviceOps::linkChannel_followsDefaultPartnerTable()
{
    QFETCH(int, ch);
    QFETCH(int, partner);
    CRemoteDevice device;
    QCOMPARE(device.getLinkChannel(ch), partner);
}

void TestDeviceOps::channelBytes_readFromImageDefaults()
{
    CRemoteDevice device;
    for (int ch = 0; ch < kChannels; ++ch) {
        // Every channel starts with these same byte values.
        QCOMPARE(device.getOutParamA(ch), uchar(80));
        QCOMPARE(device.getOutParamB(ch), uchar(0));
        QCOMPARE(device.getOutParamC(ch), uchar(0));
        QCOMPARE(device.getOutLimitAtt(ch), uchar(11));
        QCOMPARE(device.getOutLimitRel(ch), uchar(11));
        QCOMPARE(device.getOutAuxB(ch), uchar(0));
        QCOMPARE(device.getInParam(ch), 0);
    }
    // The device ignores these setters.
    device.setOutParamA(7, 1);
    device.setOutParamB(7, 2);
    device.setOutParamC(7, 3);
    device.setOutAuxB(7, 4);
    device.setOutLimitRel(7, 5);
    QCOMPARE(device.getOutParamA(7), uchar(80));
    QCOMPARE(device.getOutParamB(7), uchar(0));
    QCOMPARE(device.getOutParamC(7), uchar(0));
    QCOMPARE(device.getOutAuxB(7), uchar(0));
    QCOMPARE(device.getOutLimitRel(7), uchar(11));
}

void TestDeviceOps::imageBytes_reachTheirOwnImageField()
{
    CRemoteDevice device;
    // Each setter gets a distinct value so a misrouted write would show.
    device.setOutSelect(3);
    device.setChannelLink(1);
    device.setDelayUnit(2);
    device.Set_replyflag(100);
    QCOMPARE(device.getOutSelect(), uchar(3));
    QCOMPARE(device.getChannelLink(), uchar(1));
    QCOMPARE(device.getDelayUnit(), uchar(2));
    QCOMPARE(device.Get_replyflag(), uchar(100));

    // Aux bytes: the last index and everything past it land in byte 64.
    device.setAuxData(63, 7);
    // Index 200 is stored at byte 64, and reading 200 later also reads byte 64, while byte 63
    // stays separate.
    device.setAuxData(200, 5);
    QCOMPARE(device.getAuxData(63), uchar(7));
    QCOMPARE(device.getAuxData(64), uchar(5));
    device.setAuxData(64, 6);
    QCOMPARE(device.getAuxData(200), uchar(6));
    QCOMPARE(device.getAuxData(63), uchar(7));

    // Configuration items 23 and 28 are the main and microphone maxima at bytes 32 and 30.
    device.set_CMD_CFG_PARA(23, 17);
    device.set_CMD_CFG_PARA(28, 19);
    const DeviceSetupBytes setup = device.Get_device_setup();
    QCOMPARE(setup[32], uint8_t(17));
    QCOMPARE(setup[30], uint8_t(19));
    // Byte 31, between the two writes, still matches the device's own value, so neither write
    // spilled into it.
    QCOMPARE(setup[31], uint8_t(device.getDeviceSetupByte(31)));

    // A program block byte lands in the current program record at block * 64 + index.
    device.setProgImageByte(2, 41, 63, 0x5A);
    // Covers both ends of the range: 41 * 64 + 63 = 2687 and index 0.
    device.setProgImageByte(2, 0, 0, 0xA5);
    const _struct_zt_data record = device.Get_struct_zt_data(0);
    QCOMPARE(record.data[41 * 64 + 63], uint8_t(0x5A));
    QCOMPARE(record.data[0], uint8_t(0xA5));
    // The neighbour at 2686 stays 0, so the write at 2687 touched one byte only.
    QCOMPARE(record.data[41 * 64 + 62], uint8_t(0));
}

void TestDeviceOps::spareSettings_eachKeepsItsOwnByte()
{
    CRemoteDevice device;
    device.setSpareSetting0(0x40);
    device.setSpareSetting1(0x41);
    device.setSpareSetting2(0x42);
    device.setSpareSetting3(0x43); // ignored by the device
    device.setSpareSetting4(0x44);
    device.setSpareSetting5(0x45);
    device.setSpareSetting6(0x46);
    device.setSpareSetting7(0x47);
    QCOMPARE(device.getSpareSetting0(), uchar(0x40));
    QCOMPARE(device.getSpareSetting1(), uchar(0x41));
    QCOMPARE(device.getSpareSetting2(), uchar(0x42));
    // Setter 3 is dropped, so the getter still returns the default 60.
    QCOMPARE(device.getSpareSetting3(), uchar(60));
    QCOMPARE(device.getSpareSetting4(), uchar(0x44));
    QCOMPARE(device.getSpareSetting6(), uchar(0x46));
    QCOMPARE(device.getSpareSetting7(), uchar(0x47));
}

void TestDeviceOps::counter_stepsAndStopsAtZero()
{
    CRemoteDevice device;
    // A fresh device starts counting at 0.
    QCOMPARE(device.Get_count(), 0);
    device.Set_count(5);
    device.Inc_count();
    QCOMPARE(device.Get_count(), 6);
    device.Dec_count();
    device.Dec_count();
    QCOMPARE(device.Get_count(), 4);
    device.Set_count(1);
    device.Dec_count();
    QCOMPARE(device.Get_count(), 0);
    // Decrementing at 0 keeps 0 instead of wrapping.
    device.Dec_count();
    QCOMPARE(device.Get_count(), 0);
}

void TestDeviceOps::nameRows_lastRowAndLimitedPositions()
{
    CRemoteDevice device;
    const QByteArray row = QByteArrayLiteral("ABCDEFGHIJKLMNOPQ");
    device.setProgNameRow(40, row);
    // Pre-filled with "x" to show that Pop_CMD_PROG_GET_NAME appends the row rather than replacing
    // the buffer.
    QByteArray out("x");
    device.Pop_CMD_PROG_GET_NAME(40, &out);
    QCOMPARE(out, QByteArray("x") + row);
    out.clear();
    device.Pop_CMD_PROG_GET_NAME(39, &out);
    // Row 39 was never written and reads back as 17 zero bytes.
    QCOMPARE(out, QByteArray(17, '\0'));

    // The last row and position of the name table.
    device.setProgNameByte(50, 20, 'Z');
    QCOMPARE(device.getProgNameByte(50, 20), uchar('Z'));
    device.setProgNameByte(50, 19, 'Y');
    QCOMPARE(device.getProgNameByte(50, 19), uchar('Y'));
    QCOMPARE(device.getProgNameByte(50, 20), uchar('Z'));
    // Unwritten positions differ: row 49 position 20 reads 0 while row 41 position 19 reads 0x20
    // before it is overwritten.
    QCOMPARE(device.getProgNameByte(49, 20), uchar(0));
    QCOMPARE(device.getProgNameByte(41, 19), uchar(0x20));
    device.setProgNameByte(41, 19, 'X');
    QCOMPARE(device.getProgNameByte(41, 19), uchar('X'));
}

int runDeviceOpsTests(int argc, char** argv)
{
    // Runs every private slot in declaration order, data-driven slots once per row, and returns
    // QTest's result, 0 when all pass.
    TestDeviceOps test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_deviceops.moc"
