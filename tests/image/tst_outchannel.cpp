/*
 * Checks how CLocalDevice keeps output-channel settings. Some channels, such as 7, have separate
 * sing and dance copies chosen by setdance, while others, such as 2, have one copy for both. The
 * tests cover clamping of frequencies, gains, Q and delay, gain maxima set through
 * set_CMD_CFG_PARA, link partners taken from a stored program, loading from the global image
 * zt_READ_DATA at fixed offsets, copying sing settings into the dance copy, and resetting a
 * channel's bands. Before each test, init zeroes the image, builds a fresh device and registers a
 * cleared RefreshRecorder, which cleanup removes again, so the recorder's events show exactly
 * which refresh commands that test's calls raised.
 */
#include "LocalDevice.h"
#include "RefreshRecorder.h"

#include <QtTest>

#include <memory>

namespace {

// The refreshes as "cmd,arg1,arg2" texts, in order.
QStringList logOf(const RefreshRecorder& recorder)
{
    // Each event is a tuple of command and two arguments, listed in the order the recorder stored
    // them; an empty recorder gives an empty list.
    QStringList log;
    for (const RefreshRecorder::Event& event : recorder.events())
        log << QStringLiteral("%1,%2,%3").arg(std::get<0>(event)).arg(std::get<1>(event)).arg(std::get<2>(event));
    return log;
}

void putWord(int offset, int value)
{
    // The value is cut to 16 bits before writeWord stores it at the offset, so callers can pass an
    // int; how its bytes land in the image is up to writeWord.
    writeWord(zt_READ_DATA, offset, uint16_t(value));
}

// Lays out one 6-byte crossover group as the loaders read it: HPF frequency word at +0, HPF slope
// byte at +2, LPF frequency word at +3 and LPF slope byte at +5, so an odd base offset puts both
// words at odd offsets.
void putCrossover(int offset, int hpf, int hpfSlope, int lpf, int lpfSlope)
{
    putWord(offset, hpf);
    zt_READ_DATA.data[offset + 2] = uchar(hpfSlope);
    putWord(offset + 3, lpf);
    zt_READ_DATA.data[offset + 5] = uchar(lpfSlope);
}

// Lays out one 6-byte band record: frequency word at +0, gain word at +2, Q byte at +4 and type
// byte at +5; the tests place a channel's band n at its first record plus n * 6.
void putBand(int offset, int freq, int gain, int q, int type)
{
    putWord(offset, freq);
    putWord(offset + 2, gain);
    zt_READ_DATA.data[offset + 4] = uchar(q);
    zt_READ_DATA.data[offset + 5] = uchar(type);
}

} // namespace

class TestOutChannel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void singDance_currentCopyFollowsSelector();
    void eqGain_clampedThenLimitedByGroupMaximum();
    void cfgPara_limitsOnlyItsChannels_data();
    void cfgPara_limitsOnlyItsChannels();
    void graphicGain_limitedInSingCopyOnly();
    void typeLimit_data();
    void typeLimit();
    void eqType_resetsGainForPeakAnd12dBShelves_data();
    void eqType_resetsGainForPeakAnd12dBShelves();
    void peqRecords_limitAndSplitTypeByte();
    void eqQ_withoutLink_raisesNothing();
    void linkMode_choosesPartner_data();
    void linkMode_choosesPartner();
    void frequencySetter_notifiesBeforeStoring();
    void slopeSetter_storesAgainAfterNotifying();
    void delay_keptBelowSwitchBit_data();
    void delay_keptBelowSwitchBit();
    void allBypass_ofImageChannelsLivesInProgramImage();
    void eqTypeBypassStep_eachKindWritesItsSingField_data();
    void eqTypeBypassStep_eachKindWritesItsSingField();
    void loaddata_fillsSingCopyFromImage();
    void loaddata_readsEachChannelAtItsOffsets_data();
    void loaddata_readsEachChannelAtItsOffsets();
    void load2data_fillsBothCopiesAndNotifies();
    void load2data_readsEachChannelAtItsOffsets_data();
    void load2data_readsEachChannelAtItsOffsets();
    void copySingToDance_copiesMixBlocksAndBands();
    void copySingToDance_copiesEveryBandAndParameterOfChannel_data();
    void copySingToDance_copiesEveryBandAndParameterOfChannel();
    void eqAllReset_restoresChannelDefaults_data();
    void eqAllReset_restoresChannelDefaults();
    void crossoverWordsAtOddOffsets_areReadLowByteFirst();

private:
    // Rebuilt in init for every test, so no setting carries over from one test to the next.
    std::unique_ptr<CLocalDevice> m_device;
    // One recorder serves the whole suite; because init clears its events, a test that expects no
    // refresh can check that the event list is empty.
    RefreshRecorder m_recorder;
};

void TestOutChannel::init()
{
    // The image is a global that the device reads and writes, so it is value-initialised to all
    // zeros before each test.
    zt_READ_DATA = _struct_zt_data{};
    m_device = std::make_unique<CLocalDevice>();
    m_recorder.clear();
    // The recorder outlives each test, so without this a callback set by one test would still run
    // in the next.
    m_recorder.setOnRefresh(nullptr);
    m_device->registerDispWidget(&m_recorder);
}

void TestOutChannel::cleanup()
{
    // Unregisters the recorder so the device no longer calls it after the test; the next init
    // registers it with a new device.
    m_device->removeDispWidget(&m_recorder);
}

void TestOutChannel::singDance_currentCopyFollowsSelector()
{
    // Both channels are set in the dance copy; back in the sing copy, channel 7 shows its own
    // default 34 while channel 2 still shows 90, so channel 2 has one copy and channel 7 has two.
    m_device->setdance(1);
    m_device->set_OutHPFFreq_value(7, 100);
    m_device->set_OutHPFFreq_value(2, 90);
    QCOMPARE(m_device->getOutHPFFreq(7), 100);
    QCOMPARE(m_device->getOutHPFFreq(2), 90);
    m_device->setdance(0);
    QCOMPARE(m_device->getOutHPFFreq(7), 34);
    QCOMPARE(m_device->getOutHPFFreq(2), 90);
}

void TestOutChannel::eqGain_clampedThenLimitedByGroupMaximum()
{
    // With item 28 at 60 a requested gain of 500 is clamped to 360; lowering the item to 10 then
    // pulls the stored 360 down to 310 without another set call.
    m_device->set_CMD_CFG_PARA(28, 60);
    m_device->setOutEQGain(0, 0, 500, 0);
    QCOMPARE(m_device->getOutEQGain(0, 0), 360);
    m_device->set_CMD_CFG_PARA(28, 10);
    QCOMPARE(m_device->getOutEQGain(0, 0), 310);
    // With a last argument of 1 the value goes to the graphic gain of band 1, limited to 310,
    // while that band's EQ gain keeps its default 240.
    m_device->setOutEQGain(0, 1, 355, 1);
    QCOMPARE(m_device->getOutGEQGain(0, 1), 310);
    QCOMPARE(m_device->getOutEQGain(0, 1), 240);
}

void TestOutChannel::cfgPara_limitsOnlyItsChannels_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QList<int>>("limited");
    // Each row names an item and the channels whose gain it limits; every other channel must keep
    // 360.
    QTest::newRow("28 microphones") << 28 << QList<int>{0, 1};
    QTest::newRow("29 music") << 29 << QList<int>{2, 3};
    QTest::newRow("23 main") << 23 << QList<int>{7, 8};
    QTest::newRow("24 surround L only") << 24 << QList<int>{9};
    QTest::newRow("25 centre") << 25 << QList<int>{5};
    QTest::newRow("26 subwoofer") << 26 << QList<int>{4};
    QTest::newRow("27 effect, not reverb") << 27 << QList<int>{6};
    QTest::newRow("30 no maximum") << 30 << QList<int>{};
}

void TestOutChannel::cfgPara_limitsOnlyItsChannels()
{
    QFETCH(int, item);
    QFETCH(QList<int>, limited);
    // All seven items are raised to 60 first, so a gain of 360 can be stored on every channel
    // before one item is lowered to 10.
    for (int raise : {28, 29, 23, 24, 25, 26, 27})
        m_device->set_CMD_CFG_PARA(uchar(raise), 60);
    for (int ch = 0; ch < 12; ++ch)
        m_device->setOutEQGain(ch, 0, 360, 0);
    m_device->set_CMD_CFG_PARA(uchar(item), 10);
    for (int ch = 0; ch < 12; ++ch)
        QCOMPARE(m_device->getOutEQGain(ch, 0), limited.contains(ch) ? 310 : 360);
    // limitOutEQGain(10) must leave channel 10's band 0 at 360.
    m_device->limitOutEQGain(10);
    QCOMPARE(m_device->getOutEQGain(10, 0), 360);
}

void TestOutChannel::graphicGain_limitedInSingCopyOnly()
{
    // In the dance copy channel 7's graphic gain keeps 350; in the sing copy the same call stores
    // at most 300, and so does setOutGEQGain.
    m_device->setdance(1);
    m_device->setOutGEQGainView(7, 0, 350);
    QCOMPARE(m_device->getOutGEQGain(7, 0), 350);
    m_device->setdance(0);
    m_device->setOutGEQGainView(7, 0, 350);
    QCOMPARE(m_device->getOutGEQGain(7, 0), 300);
    m_device->setOutGEQGain(7, 1, 400);
    QCOMPARE(m_device->getOutGEQGain(7, 1), 300);

    // Channel 2 has a single copy, and its graphic gain is also limited to 300; the four setter
    // calls so far leave exactly one 229,0,0 event.
    m_device->set_OutGEQGain_value(2, 0, 380);
    QCOMPARE(m_device->getOutGEQGain(2, 0), 300);
    QCOMPARE(logOf(m_recorder), QStringList({"229,0,0"}));

    // For channel 7 the sing copy reads 355, above the 300 seen earlier, and the dance copy reads
    // 345; channel 2's band 2 keeps its default 240, and the two calls add one more 229 event.
    m_device->setOutGEQGainBoth(7, 2, 345, 355);
    m_device->setOutGEQGainBoth(2, 2, 345, 355);
    QCOMPARE(m_device->getOutGEQGain(7, 2), 355);
    QCOMPARE(m_device->getOutGEQGain(2, 2), 240);
    m_device->setdance(1);
    QCOMPARE(m_device->getOutGEQGain(7, 2), 345);
    QCOMPARE(logOf(m_recorder), QStringList({"229,0,0", "229,0,0"}));
}

void TestOutChannel::typeLimit_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("freq");
    QTest::addColumn<int>("stored");
    // Channel 3 is music R and channel 4 the subwoofer: a 12 dB low shelf is capped at 382 or 238,
    // a 12 dB high shelf is raised to 65 or 238, a 6 dB low shelf is raised to 367 on both, and
    // peak and the 6 dB high shelf are not limited.
    QTest::newRow("low shelf 12: 390 -> 382") << 3 << 1 << 390 << 382;
    QTest::newRow("low shelf 12: 382 kept") << 3 << 1 << 382 << 382;
    QTest::newRow("low shelf 12 sub: 390 -> 238") << 4 << 1 << 390 << 238;
    QTest::newRow("low shelf 12 sub: 238 kept") << 4 << 1 << 238 << 238;
    QTest::newRow("high shelf 12: 64 -> 65") << 3 << 2 << 64 << 65;
    QTest::newRow("high shelf 12: 65 kept") << 3 << 2 << 65 << 65;
    QTest::newRow("high shelf 12 sub: 200 -> 238") << 4 << 2 << 200 << 238;
    QTest::newRow("low shelf 6: 100 -> 367") << 3 << 3 << 100 << 367;
    QTest::newRow("low shelf 6 sub: 100 -> 367") << 4 << 3 << 100 << 367;
    QTest::newRow("peak: no limit") << 3 << 0 << 395 << 395;
    QTest::newRow("high shelf 6: no limit") << 3 << 4 << 10 << 10;
}

void TestOutChannel::typeLimit()
{
    QFETCH(int, ch);
    QFETCH(int, type);
    QFETCH(int, freq);
    // Band 0 gets its type first, so setOutEQFreq applies that type's limit.
    m_device->setOutEQType(ch, 0, type);
    m_device->setOutEQFreq(ch, 0, freq);
    QTEST(m_device->getOutEQFreq(ch, 0), "stored");
    // Band 1 is set once as a peak, then given the type, then set again; the second setOutEQ runs
    // with the type in force and must leave the limited frequency and the unchanged Q of 7.
    m_device->setOutEQ(ch, 1, freq, 250, 7);
    m_device->setOutEQType(ch, 1, type);
    m_device->setOutEQ(ch, 1, freq, 250, 7);
    QTEST(m_device->getOutEQFreq(ch, 1), "stored");
    QCOMPARE(m_device->getOutEQQ(ch, 1), uchar(7));
}

void TestOutChannel::eqType_resetsGainForPeakAnd12dBShelves_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("gain");
    // Peak and the two 12 dB shelves reset the gain to 240; the 6 dB shelves keep the 200 stored
    // before.
    QTest::newRow("peak") << 0 << 240;
    QTest::newRow("low shelf 12") << 1 << 240;
    QTest::newRow("high shelf 12") << 2 << 240;
    QTest::newRow("low shelf 6") << 3 << 200;
    QTest::newRow("high shelf 6") << 4 << 200;
}

void TestOutChannel::eqType_resetsGainForPeakAnd12dBShelves()
{
    QFETCH(int, type);
    m_device->setOutEQGain(0, 0, 200, 0);
    m_device->setOutEQType(0, 0, type);
    QTEST(m_device->getOutEQGain(0, 0), "gain");
    QCOMPARE(int(m_device->getOutEQType(0, 0)), type);
    // The gain call and the type call together raise exactly one 229,0,0 event.
    QCOMPARE(logOf(m_recorder), QStringList({"229,0,0"}));
}

void TestOutChannel::peqRecords_limitAndSplitTypeByte()
{
    // Through SET_CMD_PEQ, type byte 0x14 gives type 0 and bypass 0, a Q of 45 is stored as 39,
    // and no refresh is raised.
    m_device->SET_CMD_PEQ(0, 0, {300, 250, 45, 0x14});
    QCOMPARE(m_device->getOutEQQ(0, 0), uchar(39));
    QCOMPARE(m_device->getOutEQGain(0, 0), 250);
    QCOMPARE(m_device->getOutEQType(0, 0), uchar(0));
    QCOMPARE(m_device->getOutEQBypass(0, 0), uchar(0));
    QVERIFY(m_recorder.events().isEmpty());

    // Out-of-range values are clamped, frequency 500 to 395 and gain 400 to 360, while type 2 is
    // kept.
    m_device->SET_CMD_PEQ(0, 1, {500, 400, 3, 0x02});
    QCOMPARE(m_device->getOutEQFreq(0, 1), 395);
    QCOMPARE(m_device->getOutEQGain(0, 1), 360);
    QCOMPARE(m_device->getOutEQType(0, 1), uchar(2));
    m_device->SET_CMD_PEQ(0, 2, {300, 250, 10, 0x04}); // type 4 and above: a peak
    QCOMPARE(m_device->getOutEQType(0, 2), uchar(0));

    // SET_CMD_PEQ_value reads the same byte 0x14 as type 4 with bypass 1 and raises one 229 event;
    // GET_CMD_PEQ returns the record with the type byte 0x14 rebuilt from both fields.
    m_device->SET_CMD_PEQ_value(0, 0, {300, 250, 20, 0x14});
    QCOMPARE(m_device->getOutEQType(0, 0), uchar(4));
    QCOMPARE(m_device->getOutEQBypass(0, 0), uchar(1));
    const _struct_peq peq = m_device->GET_CMD_PEQ(0, 0);
    QCOMPARE(peq.freq, uint16_t(300));
    QCOMPARE(peq.gain, uint16_t(250));
    QCOMPARE(peq.q, uchar(20));
    QCOMPARE(peq.type, uchar(0x14));
    QCOMPARE(logOf(m_recorder), QStringList({"229,0,0"}));

    // For channel 7 the first record goes to the sing copy and the second to the dance copy, whose
    // type byte 0x13 sets bypass 1; one more 229 event is raised.
    m_device->SET_CMD_PEQ_both(7, 0, {100, 241, 5, 1}, {200, 242, 6, 0x13});
    QCOMPARE(m_device->getOutEQFreq(7, 0), 100);
    m_device->setdance(1);
    QCOMPARE(m_device->getOutEQFreq(7, 0), 200);
    QCOMPARE(m_device->getOutEQBypass(7, 0), uchar(1));
    QCOMPARE(logOf(m_recorder), QStringList({"229,0,0", "229,0,0"}));
}

void TestOutChannel::eqQ_withoutLink_raisesNothing()
{
    // A fresh device has no channel link, so the Q change stays on channel 0, channel 2 keeps its
    // default Q of 32, and nothing is raised.
    m_device->setOutEQQ(0, 0, 20);
    QCOMPARE(m_device->getOutEQQ(0, 0), uchar(20));
    QCOMPARE(m_device->getOutEQQ(2, 0), uchar(32));
    QVERIFY(m_recorder.events().isEmpty());
}

void TestOutChannel::linkMode_choosesPartner_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("partners");
    // Each list gives getLinkChannel for channels 0 to 11, with -1 for no partner; mode 2 has no
    // partners even with the link on.
    QTest::newRow("mode 0") << 0 << QList<int>{2, 3, 0, 1, -1, -1, 3, 4, 5, 0, 1, 2};
    QTest::newRow("mode 1") << 1 << QList<int>{3, 4, 5, 0, 1, 2, -1, -1, -1, -1, -1, -1};
    QTest::newRow("mode 2") << 2 << QList<int>{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
}

// The link mode and channel link come only from a stored program.
void TestOutChannel::linkMode_choosesPartner()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, partners);
    // Byte 2 of the block turns the channel link on and byte 3 holds the mode; the device uses
    // them only after setProgBlock stores the block and loadProg loads program 9.
    ProgBlock links{};
    links[2] = 1;
    links[3] = uchar(mode);
    m_device->setProgBlock(9, 25, links);
    m_device->loadProg(9);
    QCOMPARE(m_device->getChannelLink(), uchar(1));
    for (int ch = 0; ch < 12; ++ch)
        QCOMPARE(m_device->getLinkChannel(ch), partners[ch]);

    // A threshold and a Q set on channel 0 must reach its partner, with a single 229 event for the
    // two calls; with no partner, no event is raised.
    m_device->setOutLimitThr(0, 55);
    m_device->setOutEQQ(0, 0, 21);
    const int partner = partners[0];
    if (partner >= 0) {
        QCOMPARE(m_device->getOutLimitThr(partner), uchar(55));
        QCOMPARE(m_device->getOutEQQ(partner, 0), uchar(21));
        QCOMPARE(logOf(m_recorder), QStringList({"229,0,0"}));
    } else {
        QVERIFY(m_recorder.events().isEmpty());
    }
}

void TestOutChannel::frequencySetter_notifiesBeforeStoring()
{
    int seen = -1;
    // The callback reads channel 5's HPF while the 230 refresh is delivered and sees the old 34,
    // so the setter notifies before it stores 100.
    m_recorder.setOnRefresh([&](int cmd) { if (cmd == 230) seen = m_device->getOutHPFFreq(5); });
    m_device->setOutHPFFreqc(5, 100);
    QCOMPARE(seen, 34);
    QCOMPARE(m_device->getOutHPFFreq(5), 100);
    // Both LPF setters raise 232 with the channel as the first argument, and the later value, 301,
    // is the one kept.
    m_device->setOutLPFFreqc(5, 300);
    m_device->set_OutLPFFreq_value(5, 301);
    QCOMPARE(m_device->getOutLPFFreq(5), 301);
    QCOMPARE(logOf(m_recorder), QStringList({"230,5,0", "232,5,0", "232,5,0"}));

    // Channel 4's HPF frequency is capped at 238 even through the _value setter.
    m_device->set_OutHPFFreq_value(4, 300);
    QCOMPARE(m_device->getOutHPFFreq(4), 238);
}

void TestOutChannel::slopeSetter_storesAgainAfterNotifying()
{
    int seen = -1;
    // Run on the 231 refresh, the callback reads the slope and overwrites it with 9; the slope is
    // already 4 when the refresh arrives and is 4 again after the setter returns, so the setter
    // stores both before and after notifying.
    m_recorder.setOnRefresh([&](int cmd) {
        if (cmd == 231) {
            seen = m_device->getOutHPFSlope(3);
            m_device->set_OutHPFSlope_value(3, 9);
        }
    });
    m_device->setOutHPFSlopec(3, 4);
    QCOMPARE(seen, 4);
    QCOMPARE(m_device->getOutHPFSlope(3), uchar(4));
    m_device->setOutLPFSlopec(3, 5);
    m_device->set_OutLPFSlope_value(3, 6);
    QCOMPARE(m_device->getOutLPFSlope(3), uchar(6));
    // Five events for four setter calls, including the one made inside the callback, in exactly
    // this order.
    QCOMPARE(logOf(m_recorder), QStringList({"231,3,0", "236,3,0", "233,3,0", "236,3,0", "233,3,0"}));
}

void TestOutChannel::delay_keptBelowSwitchBit_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("stored");
    // The stored delay is clamped to 0..0x7FFF, so bit 15 is never set: 0x8000 and 100000 become
    // 0x7FFF, and -5 becomes 0.
    QTest::newRow("in range") << 1000 << 1000;
    QTest::newRow("top") << 0x7FFF << 0x7FFF;
    QTest::newRow("switch bit") << 0x8000 << 0x7FFF;
    QTest::newRow("far above") << 100000 << 0x7FFF;
    QTest::newRow("negative") << -5 << 0;
}

void TestOutChannel::delay_keptBelowSwitchBit()
{
    QFETCH(int, delay);
    m_device->setOutDelay(8, delay);
    QTEST(m_device->getOutDelay(8), "stored");
}

void TestOutChannel::allBypass_ofImageChannelsLivesInProgramImage()
{
    // Channels 2, 6 and 11 keep their all-bypass byte in the image itself, at 0x7C7, 0x7C6 and
    // 0xA5A; the getter reads only bit 0, so 0x02 reads as 0 and the stored 3 as 1.
    m_device->setEQAllbypass(2, 1);
    QCOMPARE(zt_READ_DATA.data[0x7C7], uchar(1));
    m_device->setEQAllbypass(6, 3);
    QCOMPARE(zt_READ_DATA.data[0x7C6], uchar(3));
    m_device->setEQAllbypass(11, 1);
    QCOMPARE(zt_READ_DATA.data[0xA5A], uchar(1));
    zt_READ_DATA.data[0x7C7] = 0x02;
    QCOMPARE(m_device->getEQAllbypass(2), uchar(0));
    QCOMPARE(m_device->getEQAllbypass(6), uchar(1));

    // Channel 7 has separate sing and dance all-bypass values; back in sing mode, kind 0 of
    // Send_CMD_SET_EQ_TYPE_BYPASS sets the all-bypass and kind 1 the EQ mode.
    m_device->setdance(1);
    m_device->setEQAllbypass(7, 1);
    QCOMPARE(m_device->getEQAllbypass(7), uchar(1));
    m_device->setdance(0);
    QCOMPARE(m_device->getEQAllbypass(7), uchar(0));
    m_device->Send_CMD_SET_EQ_TYPE_BYPASS(0, 7, 1);
    m_device->Send_CMD_SET_EQ_TYPE_BYPASS(1, 7, 1);
    QCOMPARE(m_device->getEQAllbypass(7), uchar(1));
    QCOMPARE(m_device->getEQPeqgeq(7), uchar(1));
}

void TestOutChannel::eqTypeBypassStep_eachKindWritesItsSingField_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected"); // sing bypass, sing mode, dance bypass, dance mode
    // Every kind other than 0 and 1 changes nothing, and no kind touches the dance fields.
    QTest::newRow("kind 0: all-bypass") << 0 << QStringLiteral("1 0 0 0");
    QTest::newRow("kind 1: EQ mode") << 1 << QStringLiteral("0 1 0 0");
    QTest::newRow("kind 2: nothing") << 2 << QStringLiteral("0 0 0 0");
    QTest::newRow("kind 255: nothing") << 255 << QStringLiteral("0 0 0 0");
}

void TestOutChannel::eqTypeBypassStep_eachKindWritesItsSingField()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);
    // In dance mode, so the sing copy is written past the current one.
    m_device->setdance(1);
    m_device->Send_CMD_SET_EQ_TYPE_BYPASS(uchar(kind), 7, 1);
    const QString dance = QStringLiteral("%1 %2").arg(m_device->getEQAllbypass(7)).arg(m_device->getEQPeqgeq(7));
    m_device->setdance(0);
    const QString sing = QStringLiteral("%1 %2").arg(m_device->getEQAllbypass(7)).arg(m_device->getEQPeqgeq(7));
    QCOMPARE(sing + QLatin1Char(' ') + dance, expected);
    // The step raises no refresh for any kind.
    QVERIFY(m_recorder.events().isEmpty());
}

void TestOutChannel::loaddata_fillsSingCopyFromImage()
{
    // Mic A's crossover group is at 0x029 and its bands start at 0x206, so band 11, its last, is
    // at 0x206 + 66.
    putCrossover(0x029, 0x0123, 7, 0x0150, 3);
    putBand(0x206, 300, 260, 20, 0x12);
    putBand(0x206 + 11 * 6, 301, 261, 21, 0x01);
    putBand(0x206 + 12 * 6, 302, 262, 22, 0x01); // beyond the channel's 12 bands
    // Only bit 0 of 0x7C4 gives mic A's all-bypass, so 0x03 loads as 1.
    zt_READ_DATA.data[0x7C4] = 0x03;
    // The reverb channel 11 has its crossover at 0xA5B and band 1 at 0xA06, while its band 0
    // record stays all zero.
    putCrossover(0xA5B, 40, 2, 390, 5);
    putBand(0xA00 + 6, 250, 230, 9, 0x03);
    zt_READ_DATA.data[0x7C5] = 0x01; // microphone 2's all-bypass is not loaded

    m_device->Loaddata();

    QCOMPARE(m_device->getOutHPFFreq(0), 0x0123);
    QCOMPARE(m_device->getOutHPFSlope(0), uchar(7));
    QCOMPARE(m_device->getOutLPFFreq(0), 0x0150);
    QCOMPARE(m_device->getOutLPFSlope(0), uchar(3));
    QCOMPARE(m_device->getOutEQFreq(0, 0), 300);
    QCOMPARE(m_device->getOutEQGain(0, 0), 260);
    QCOMPARE(m_device->getOutEQQ(0, 0), uchar(20));
    // Type byte 0x12 is split into type 2 and bypass 1.
    QCOMPARE(m_device->getOutEQType(0, 0), uchar(2));
    QCOMPARE(m_device->getOutEQBypass(0, 0), uchar(1));
    QCOMPARE(m_device->getOutEQFreq(0, 11), 301);
    // Band 12 keeps the sing copy's default frequency of 238.
    QCOMPARE(m_device->getOutEQFreq(0, 12), 238);
    QCOMPARE(m_device->getEQAllbypass(0), uchar(1));
    QCOMPARE(m_device->getEQAllbypass(1), uchar(0));
    QCOMPARE(m_device->getOutHPFFreq(11), 40);
    QCOMPARE(m_device->getOutLPFSlope(11), uchar(5));
    QCOMPARE(m_device->getOutEQFreq(11, 1), 250);
    QCOMPARE(m_device->getOutEQType(11, 1), uchar(3));
    QCOMPARE(m_device->getOutEQFreq(11, 0), 0); // an empty record
    QCOMPARE(m_device->getOutEQFreq(11, 2), 238); // beyond the channel's 2 bands
    QCOMPARE(m_device->getOutHPFFreq(7), 34); // not a channel of Loaddata
    // Loaddata raises no refresh.
    QVERIFY(m_recorder.events().isEmpty());
}

// Crossover group, first and last used band record; the record after the last one is not
// the channel's and keeps the default (238 in the sing copy).
void TestOutChannel::loaddata_readsEachChannelAtItsOffsets_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<int>("crossover");
    QTest::addColumn<int>("bands");
    QTest::addColumn<int>("bandCount");
    QTest::newRow("mic A") << 0 << 0x029 << 0x206 << 12;
    QTest::newRow("mic B") << 1 << 0x043 << 0x27E << 12;
    QTest::newRow("music L") << 2 << 0x0CC << 0x350 << 5;
    QTest::newRow("music R") << 3 << 0x0E7 << 0x3C8 << 5;
    QTest::newRow("echo") << 6 << 0x05E << 0x2F6 << 3;
    QTest::newRow("reverb") << 11 << 0xA5B << 0xA00 << 2;
}

void TestOutChannel::loaddata_readsEachChannelAtItsOffsets()
{
    QFETCH(int, ch);
    QFETCH(int, crossover);
    QFETCH(int, bands);
    QFETCH(int, bandCount);
    // Type bytes 0x11 and 0x02 must load as type 1 with bypass 1 and type 2 with bypass 0; the
    // record after the last band holds values that must not appear.
    putCrossover(crossover, 0x0111, 5, 0x0133, 7);
    putBand(bands, 0x0122, 250, 17, 0x11);
    putBand(bands + (bandCount - 1) * 6, 0x0144, 260, 18, 0x02);
    putBand(bands + bandCount * 6, 0x0155, 270, 19, 0x03);

    m_device->Loaddata();

    QCOMPARE(m_device->getOutHPFFreq(ch), 0x0111);
    QCOMPARE(m_device->getOutHPFSlope(ch), uchar(5));
    QCOMPARE(m_device->getOutLPFFreq(ch), 0x0133);
    QCOMPARE(m_device->getOutLPFSlope(ch), uchar(7));
    QCOMPARE(m_device->getOutEQFreq(ch, 0), 0x0122);
    QCOMPARE(m_device->getOutEQGain(ch, 0), 250);
    QCOMPARE(m_device->getOutEQQ(ch, 0), uchar(17));
    QCOMPARE(m_device->getOutEQType(ch, 0), uchar(1));
    QCOMPARE(m_device->getOutEQBypass(ch, 0), uchar(1));
    QCOMPARE(m_device->getOutEQFreq(ch, bandCount - 1), 0x0144);
    QCOMPARE(m_device->getOutEQType(ch, bandCount - 1), uchar(2));
    QCOMPARE(m_device->getOutEQBypass(ch, bandCount - 1), uchar(0));
    QCOMPARE(m_device->getOutEQFreq(ch, bandCount), 238);
}

void TestOutChannel::load2data_fillsBothCopiesAndNotifies()
{
    // Channel 9's sing crossover is at 0x1AC and its dance crossover at 0x1BA; its dance band 4
    // lies 60 bytes after the sing one, and 0x7D1 and 0x7D2 hold its sing and dance all-bypass
    // bytes.
    putCrossover(0x1AC, 50, 1, 380, 2);
    putCrossover(0x1BA, 60, 4, 370, 6);
    putBand(0x6D4 + 4 * 6, 210, 250, 11, 0x01);
    putBand(0x6D4 + 60 + 4 * 6, 220, 230, 12, 0x14);
    zt_READ_DATA.data[0x7D1] = 0x00;
    zt_READ_DATA.data[0x7D2] = 0x01;
    // Channel 4's crossover at 0x15A is read as well, giving an LPF of 275 in the sing copy.
    putCrossover(0x15A, 70, 8, 275, 9);

    m_device->Load2data();

    QCOMPARE(m_device->getOutHPFFreq(9), 50);
    QCOMPARE(m_device->getOutLPFFreq(9), 380);
    QCOMPARE(m_device->getOutEQFreq(9, 4), 210);
    QCOMPARE(m_device->getOutEQType(9, 4), uchar(1));
    QCOMPARE(m_device->getEQAllbypass(9), uchar(0));
    QCOMPARE(m_device->getOutLPFFreq(4), 275);
    m_device->setdance(1);
    QCOMPARE(m_device->getOutHPFFreq(9), 60);
    QCOMPARE(m_device->getOutHPFSlope(9), uchar(4));
    QCOMPARE(m_device->getOutEQFreq(9, 4), 220);
    // Unlike SET_CMD_PEQ, the loader keeps type 4 from byte 0x14, with bypass 1.
    QCOMPARE(m_device->getOutEQType(9, 4), uchar(4));
    QCOMPARE(m_device->getOutEQBypass(9, 4), uchar(1));
    QCOMPARE(m_device->getEQAllbypass(9), uchar(1));
    // Load2data raises 232, 233 and 229, each with zero arguments, in this order.
    QCOMPARE(logOf(m_recorder), QStringList({"232,0,0", "233,0,0", "229,0,0"}));
}

void TestOutChannel::load2data_readsEachChannelAtItsOffsets_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<int>("crossoverSing");
    QTest::addColumn<int>("crossoverDance");
    QTest::addColumn<int>("bandsSing");
    QTest::addColumn<int>("allBypassSing");
    QTest::addColumn<int>("bandCount");
    QTest::newRow("sub") << 4 << 0x15A << 0x167 << 0x5A8 << 0x7CD << 3;
    QTest::newRow("centre") << 5 << 0x183 << 0x190 << 0x67A << 0x7CF << 3;
    QTest::newRow("main L") << 7 << 0x106 << 0x114 << 0x440 << 0x7C9 << 6;
    QTest::newRow("main R") << 8 << 0x131 << 0x13E << 0x4F4 << 0x7CB << 6;
    QTest::newRow("surround L") << 9 << 0x1AC << 0x1BA << 0x6D4 << 0x7D1 << 5;
    QTest::newRow("surround R") << 10 << 0x1D7 << 0x1E4 << 0x74C << 0x7D3 << 5;
}

// The dance bands follow the sing bands at 60 bytes, the dance all-bypass byte follows the
// sing one; only bit 0 of an all-bypass byte counts.
void TestOutChannel::load2data_readsEachChannelAtItsOffsets()
{
    QFETCH(int, ch);
    QFETCH(int, crossoverSing);
    QFETCH(int, crossoverDance);
    QFETCH(int, bandsSing);
    QFETCH(int, allBypassSing);
    QFETCH(int, bandCount);
    putCrossover(crossoverSing, 0x0111, 5, 0x0133, 7);
    putCrossover(crossoverDance, 0x0122, 6, 0x0144, 8);
    putBand(bandsSing, 0x0155, 250, 17, 0x11);
    putBand(bandsSing + (bandCount - 1) * 6, 0x0166, 251, 18, 0x02);
    putBand(bandsSing + 60, 0x0177, 260, 19, 0x03);
    putBand(bandsSing + 60 + (bandCount - 1) * 6, 0x0188, 261, 20, 0x14);
    // 0x03 and 0x02 load as 1 for the sing copy and 0 for the dance copy.
    zt_READ_DATA.data[allBypassSing] = 0x03;
    zt_READ_DATA.data[allBypassSing + 1] = 0x02;

    m_device->Load2data();

    QCOMPARE(m_device->getOutHPFFreq(ch), 0x0111);
    QCOMPARE(m_device->getOutHPFSlope(ch), uchar(5));
    QCOMPARE(m_device->getOutLPFFreq(ch), 0x0133);
    QCOMPARE(m_device->getOutLPFSlope(ch), uchar(7));
    QCOMPARE(m_device->getOutEQFreq(ch, 0), 0x0155);
    QCOMPARE(m_device->getOutEQGain(ch, 0), 250);
    QCOMPARE(m_device->getOutEQQ(ch, 0), uchar(17));
    QCOMPARE(m_device->getOutEQType(ch, 0), uchar(1));
    QCOMPARE(m_device->getOutEQBypass(ch, 0), uchar(1));
    QCOMPARE(m_device->getOutEQFreq(ch, bandCount - 1), 0x0166);
    // Only the sing band after the last one is checked against the default 238.
    QCOMPARE(m_device->getOutEQFreq(ch, bandCount), 238);
    QCOMPARE(m_device->getEQAllbypass(ch), uchar(1));

    m_device->setdance(1);
    QCOMPARE(m_device->getOutHPFFreq(ch), 0x0122);
    QCOMPARE(m_device->getOutHPFSlope(ch), uchar(6));
    QCOMPARE(m_device->getOutLPFFreq(ch), 0x0144);
    QCOMPARE(m_device->getOutLPFSlope(ch), uchar(8));
    QCOMPARE(m_device->getOutEQFreq(ch, 0), 0x0177);
    QCOMPARE(m_device->getOutEQGain(ch, 0), 260);
    QCOMPARE(m_device->getOutEQType(ch, 0), uchar(3));
    QCOMPARE(m_device->getOutEQBypass(ch, 0), uchar(0));
    QCOMPARE(m_device->getOutEQFreq(ch, bandCount - 1), 0x0188);
    QCOMPARE(m_device->getOutEQType(ch, bandCount - 1), uchar(4));
    QCOMPARE(m_device->getOutEQBypass(ch, bandCount - 1), uchar(1));
    QCOMPARE(m_device->getEQAllbypass(ch), uchar(0));
}

void TestOutChannel::copySingToDance_copiesMixBlocksAndBands()
{
    // Each byte from 0x100 to 0x1FF holds its own low byte, so a copied byte shows where it came
    // from; before keeps the image as it was.
    for (int i = 0x100; i < 0x200; ++i)
        zt_READ_DATA.data[i] = uchar(i);
    const _struct_zt_data before = zt_READ_DATA;
    // These sing-copy setter calls on channels 5, 8, 4, 9 and 7 show which channels the copy
    // reaches.
    m_device->setOutEQGain(5, 2, 250, 0);
    m_device->setOutEQ(8, 5, 300, 230, 4);
    m_device->setOutParamB(4, 9);
    m_device->setOutEQGain(9, 0, 250, 0);
    m_device->set_OutHPFFreq_value(7, 99);

    m_device->copysingdatatodance(0);

    // Each row is a source block, its destination, a source byte and that byte's destination: the
    // first four bytes and the byte at +12 are copied, the destination byte at +4 is left alone,
    // and the single byte is copied.
    const int blocks[][4] = {{0x100, 0x10E, 0x11C, 0x11D}, {0x12B, 0x138, 0x145, 0x146},
                             {0x17D, 0x18A, 0x197, 0x198}, {0x154, 0x161, 0x16E, 0x16F}};
    for (const auto& b : blocks) {
        for (int i = 0; i < 4; ++i)
            QCOMPARE(zt_READ_DATA.data[b[1] + i], before.data[b[0] + i]);
        QCOMPARE(zt_READ_DATA.data[b[1] + 4], before.data[b[1] + 4]);
        QCOMPARE(zt_READ_DATA.data[b[1] + 12], before.data[b[0] + 12]);
        QCOMPARE(zt_READ_DATA.data[b[3]], before.data[b[2]]);
    }
    // Bytes 0x1A6 and 0x1D1 must stay as they were.
    QCOMPARE(zt_READ_DATA.data[0x1A6], before.data[0x1A6]);
    QCOMPARE(zt_READ_DATA.data[0x1D1], before.data[0x1D1]);

    m_device->setdance(1);
    QCOMPARE(m_device->getOutEQGain(5, 2), 250);
    QCOMPARE(m_device->getOutEQFreq(8, 5), 300);
    QCOMPARE(m_device->getOutEQQ(8, 5), uchar(4));
    QCOMPARE(m_device->getOutParamB(4), uchar(9));
    QCOMPARE(m_device->getOutEQGain(9, 0), 240);   // surround is not copied
    QCOMPARE(m_device->getOutHPFFreq(7), 34);      // crossover is not copied
    QVERIFY(m_recorder.events().isEmpty());
}

void TestOutChannel::copySingToDance_copiesEveryBandAndParameterOfChannel_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<bool>("copied");
    QTest::newRow("subwoofer") << 4 << true;
    QTest::newRow("centre") << 5 << true;
    QTest::newRow("main L") << 7 << true;
    QTest::newRow("main R") << 8 << true;
    QTest::newRow("surround L") << 9 << false;
    QTest::newRow("surround R") << 10 << false;
}

void TestOutChannel::copySingToDance_copiesEveryBandAndParameterOfChannel()
{
    QFETCH(int, ch);
    QFETCH(bool, copied);
    // PEQCH_MAX gives the channel's band count, so the loops below also cover the band one past
    // the last.
    const int bands = PEQCH_MAX[size_t(ch)];
    // One band record and the channel bytes of the current copy, as text.
    const auto channelText = [&](int band) {
        return QStringLiteral("f%1 g%2 q%3 t%4 b%5 geq%6 A%7 B%8 C%9 hpf%10")
            .arg(m_device->getOutEQFreq(ch, band))
            .arg(m_device->getOutEQGain(ch, band))
            .arg(m_device->getOutEQQ(ch, band))
            .arg(m_device->getOutEQType(ch, band))
            .arg(m_device->getOutEQBypass(ch, band))
            .arg(m_device->getOutGEQGain(ch, band))
            .arg(m_device->getOutParamA(ch))
            .arg(m_device->getOutParamB(ch))
            .arg(m_device->getOutParamC(ch))
            .arg(m_device->getOutHPFFreq(ch));
    };
    m_device->setdance(1);
    QStringList danceBefore;
    for (int band = 0; band <= bands; ++band)
        danceBefore << channelText(band);
    m_device->setdance(0);
    // Every band up to one past the channel's last gets its own values in the sing copy.
    for (int band = 0; band <= bands; ++band) {
        // Only types 3 and 4 are used, each set before the other values: the type test shows that
        // neither resets the gain, and 370 + band is above the 367 floor seen for type 3.
        m_device->setOutEQType(ch, band, band % 2 ? 3 : 4);
        m_device->setOutEQ(ch, band, 370 + band, 200 + 3 * band + ch, uchar(1 + band));
        m_device->setOutEQBypass(ch, band, uchar((band + 1) % 2));
        m_device->setOutGEQGainView(ch, band, 250 + band);
    }
    m_device->setOutParamA(ch, 81 + ch);
    m_device->setOutParamB(ch, uchar(20 + ch));
    m_device->setOutParamC(ch, 40 + ch);
    m_device->set_OutHPFFreq_value(ch, 99);
    QStringList sing;
    for (int band = 0; band <= bands; ++band)
        sing << channelText(band);
    // Events from the setup are dropped, so the check after the copy sees only what
    // copysingdatatodance raised.
    m_recorder.clear();

    m_device->copysingdatatodance(0);

    QVERIFY(m_recorder.events().isEmpty());
    m_device->setdance(1);
    const QString keptCrossover = QStringLiteral("hpf%1").arg(34);
    for (int band = 0; band <= bands; ++band) {
        QString expected = danceBefore.at(band);
        if (copied) {
            // The band fields only up to the last band; the channel bytes always; never the crossover.
            const QString source = band < bands ? sing.at(band) : danceBefore.at(band);
            // Sections 0 to 5 are the band fields f to geq and sections 6 to 8 the parameters A, B
            // and C; the HPF field must still read the dance default 34.
            expected = source.section(QLatin1Char(' '), 0, 5) + QLatin1Char(' ')
                       + sing.at(band).section(QLatin1Char(' '), 6, 8) + QLatin1Char(' ') + keptCrossover;
        }
        QCOMPARE(channelText(band), expected);
    }
    // The copy must leave the sing copy unchanged.
    m_device->setdance(0);
    for (int band = 0; band <= bands; ++band)
        QCOMPARE(channelText(band), sing.at(band));
}

// Every channel's bands after a reset: the default frequency in hertz, the nearest frequency
// index not above it, 0 dB, the channel's Q, peaking and not bypassed.
void TestOutChannel::eqAllReset_restoresChannelDefaults_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<QList<double>>("hertz");
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<int>("q");
    QTest::newRow("mic A") << 0
                           << QList<double>{32.5, 63.7, 125, 250, 405, 630, 1000, 1620, 2520, 4000, 8000, 16000}
                           << QList<int>{61, 96, 130, 166, 191, 214, 238, 263, 286, 310, 346, 382} << 32;
    QTest::newRow("mic B") << 1 << QList<double>{19.7, 25, 50, 76, 101, 152, 202, 405, 809, 1210, 1620, 3240}
                           << QList<int>{35, 47, 83, 105, 119, 140, 155, 191, 227, 248, 263, 299} << 32;
    QTest::newRow("music L") << 2 << QList<double>{63.7, 250, 1000, 4000, 16000}
                             << QList<int>{96, 166, 238, 310, 382} << 32;
    QTest::newRow("music R") << 3 << QList<double>{19.7, 25, 50, 76, 101} << QList<int>{35, 47, 83, 105, 119} << 32;
    QTest::newRow("subwoofer") << 4 << QList<double>{32.5, 67.5, 120} << QList<int>{61, 99, 128} << 26;
    QTest::newRow("centre") << 5 << QList<double>{161, 1620, 16000} << QList<int>{143, 263, 382} << 39;
    QTest::newRow("effect") << 6 << QList<double>{161, 1620, 16000} << QList<int>{143, 263, 382} << 39;
    QTest::newRow("main L") << 7 << QList<double>{50.61, 161, 500, 1620, 5040, 16000}
                            << QList<int>{84, 143, 202, 263, 322, 382} << 35;
    QTest::newRow("main R") << 8 << QList<double>{25, 50, 101, 202, 405, 809}
                            << QList<int>{47, 83, 119, 155, 191, 227} << 35;
    QTest::newRow("surround L") << 9 << QList<double>{50, 101, 202, 405, 809}
                                << QList<int>{83, 119, 155, 191, 227} << 26;
    QTest::newRow("surround R") << 10 << QList<double>{50, 101, 202, 405, 809}
                                << QList<int>{83, 119, 155, 191, 227} << 26;
    QTest::newRow("reverb") << 11 << QList<double>{809, 12100} << QList<int>{227, 367} << 39;
}

void TestOutChannel::eqAllReset_restoresChannelDefaults()
{
    QFETCH(int, ch);
    QFETCH(QList<double>, hertz);
    QFETCH(QList<int>, indexes);
    QFETCH(int, q);
    // The data rows must list exactly the channel's band count.
    QCOMPARE(int(PEQCH_MAX[size_t(ch)]), indexes.size());
    for (int band = 0; band < indexes.size(); ++band) {
        // Every band first gets non-default values (gain 300, frequency index 100, Q 5, bypassed),
        // so the reset visibly changes each field.
        m_device->setOutEQGain(ch, band, 300, 0);
        m_device->setOutEQFreq(ch, band, 100);
        m_device->setOutEQQ(ch, band, 5);
        m_device->setOutEQBypass(ch, band, 1);
    }
    m_recorder.clear();

    m_device->setEQAllReset(ch);

    for (int band = 0; band < indexes.size(); ++band) {
        // The hertz table is checked alongside the stored index.
        QCOMPARE(GEQ_FREQ_VE_VALUE[size_t(ch)][size_t(band)], hertz[band]);
        QCOMPARE(m_device->getOutEQFreq(ch, band), indexes[band]);
        QCOMPARE(m_device->getOutEQGain(ch, band), 240);
        QCOMPARE(int(m_device->getOutEQQ(ch, band)), q);
        QCOMPARE(m_device->getOutEQType(ch, band), uchar(0));
        QCOMPARE(m_device->getOutEQBypass(ch, band), uchar(0));
    }
    // The reset raises exactly one 224 event, with the channel as the first argument.
    QCOMPARE(logOf(m_recorder), QStringList({QStringLiteral("224,%1,0").arg(ch)}));
}

// Mic A's crossover words lie at odd offsets of the image (0x029 and 0x02C); the image holds
// the low byte first, as the processor sends it.
void TestOutChannel::crossoverWordsAtOddOffsets_areReadLowByteFirst()
{
    zt_READ_DATA.data[0x029] = 0x8B;
    zt_READ_DATA.data[0x02A] = 0x01;
    zt_READ_DATA.data[0x02C] = 0x22;
    zt_READ_DATA.data[0x02D] = 0x01;

    m_device->Loaddata();

    // Bytes 0x8B, 0x01 give 0x018B = 256 + 139 = 395, and bytes 0x22, 0x01 give 0x0122 = 256 + 34
    // = 290.
    QCOMPARE(m_device->getOutHPFFreq(0), 395);
    QCOMPARE(m_device->getOutLPFFreq(0), 290);
}

int runOutChannelTests(int argc, char** argv)
{
    // Runs every slot of the suite with the given arguments; qExec returns 0 when all tests pass.
    TestOutChannel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_outchannel.moc"
