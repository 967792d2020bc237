/*
 * Tests the output channel editor CWidgetOutChannel against a fake processor reached through a
 * pseudo-terminal link. init zeroes the image bytes, sets the subwoofer mode byte to 1, connects
 * the link to a fresh PtyPeer, shows and focuses the page and ticks once. It then waits for the
 * connect's answers and empties the frame record, so each test sees only its own sends. cleanup
 * removes the page, then the link, then the peer, and writes an all-zero status. Tests either edit
 * widgets and compare the frames sent on timeOut ticks or at once, or disconnect first and check
 * only the image and, through OutChannelProbe, the page's edit state.
 */
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "LinkTestKit.h"
#include "OutChannelProbe.h"
#include "OutChannelTestKit.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "formprog.h"
#include "missingpicturewarnings.h"
#include "pagepointers.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Writes one parametric band straight into the image through the device, without the page; the
// last argument is stored in the type byte exactly as given, so callers can include extra bits
// such as 0x11.
void setBand(int ch, int band, int freq, int gain, int q, int typeAndBypass)
{
    _struct_peq peq;
    peq.freq = uint16_t(freq);
    peq.gain = uint16_t(gain);
    peq.q = uint8_t(q);
    peq.type = uint8_t(typeAndBypass);
    device()->SET_CMD_PEQ_value(uchar(ch), uchar(band), peq);
}

} // namespace

// Editing the output channel editor against the fake processor: the slots, the frames the
// tick sends and the image it writes. A tick is timeOut().
class OutChannelEditTest : public QObject, private OutChannelFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { pictureWarnings.emplace(); }
    void cleanupTestCase() { pictureWarnings.reset(); }
    void init()
    {
        // Every image byte starts at zero, so link bytes and trims from an earlier test cannot
        // carry over.
        std::fill(std::begin(zt_READ_DATA.data), std::end(zt_READ_DATA.data), uint8_t(0));
        // The subwoofer mode byte is the only nonzero byte in the starting image.
        zt_READ_DATA.data[zt::sub_oper_mode] = 1;
        device()->SetLanguage(0);
        peer = std::make_unique<PtyPeer>();
        QVERIFY(connectLinkTo(peer->portName()));
        page = std::make_unique<CWidgetOutChannel>();
        // A fixed size keeps the page's layout, and with it the geometry the lock test compares,
        // the same in every test.
        page->resize(951, 391);
        QVERIFY(showActive(*page));
        QVERIFY(focus(page.get())); // no control: reloads are no edits
        page->timeOut();
        QVERIFY(waitUntilPeerQuiet(peer->processor())); // the connect's last answers
        peer->processor().clearFrames();
    }
    // The page goes first, then the link, then the peer that served it.
    void cleanup()
    {
        page.reset();
        disconnectLink();
        peer.reset();
        // A zero lock flag in the status clears any lock a test set; the lock test's "lock off"
        // row shows that a zero first byte locks nothing.
        setStatus(QByteArray(4, '\0'));
    }

    // Band 0 holds gain 300 before the click; the zero-dB button brings it to 240, which is (0 +
    // 24) × 10 in the tenths-of-dB scale of the gain box test.
    void zeroDbButtonSendsTheBandTwice()
    {
        setBand(0, 0, 238, 300, 33, 0);
        selectChannel(0);
        QTest::mouseClick(w<QPushButton>("btnset0dB"), Qt::LeftButton);
        const QByteArray expected = hex("11 22 33 A3 01 20 08 00 00 EE 00 F0 00 21 00 28 44 55 66");
        // The frame goes out within three ticks of the click.
        tick(3);
        QVERIFY(peer->processor().waitForFrames(1, 3000));
        QCOMPARE(framesOf(peer->processor()).value(0), expected);
        QCOMPARE(device()->getOutEQGain(0, 0), 240);
        // The focused slider takes the reload as an edit of its own: the band goes out again.
        tick(3);
        QVERIFY(peer->processor().waitForFrames(2, 3000));
        QCOMPARE(framesOf(peer->processor()).value(1), expected);
    }

    // One move sends one frame. Three moves over nine ticks send two, the first and then the last
    // value. Over three ticks the last value is still pending, so only one frame goes out.
    void gainSliderMovedOnceOrThrice_sendsTheLastGainOnceOrTwice_data()
    {
        QTest::addColumn<QList<int>>("moves");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("frames");
        QTest::newRow("once") << QList<int>{250} << 9 << 1;
        QTest::newRow("often") << QList<int>{250, 260, 270} << 9 << 2;
        QTest::newRow("often, three ticks: one frame") << QList<int>{250, 260, 270} << 3 << 1;
    }
    void gainSliderMovedOnceOrThrice_sendsTheLastGainOnceOrTwice()
    {
        QFETCH(QList<int>, moves);
        QFETCH(int, ticks);
        QFETCH(int, frames);
        selectChannel(0);
        auto* slider = w<QSlider>("sldrOutEQGain_2");
        QVERIFY(focus(slider));
        for (int value : moves)
            slider->setValue(value);
        tick(ticks);
        // Waits up to five seconds for the expected number of frames with command 0x20.
        QTRY_COMPARE_WITH_TIMEOUT(commandsOf(peer->processor()).count(0x20), frames, 5000);
        // The wait behind the marker and the second count show that no extra frame follows.
        QVERIFY(waitBehindMarker(peer->processor())); // and no more come
        QCOMPARE(commandsOf(peer->processor()).count(0x20), frames);
        // Whatever the number of frames, the image holds the last move.
        QCOMPARE(device()->getOutEQGain(0, 1), moves.last());
    }

    // A typed frequency and a type button on the same band within one tick give two frames, with
    // the type frame second.
    void frequencyAndTypeInOneTickSendTwoFrames()
    {
        selectChannel(0);
        auto* freq = w<QSpinBox>("spbxOutEQFreq_3");
        typeInto(freq, "1000");
        QTest::mouseClick(w<QPushButton>("btnls12_3"), Qt::LeftButton);
        page->timeOut();
        QVERIFY(peer->processor().waitForFrames(2, 3000));
        const QList<QByteArray> sent = framesOf(peer->processor());
        QCOMPARE(sent.size(), 2);
        // A typed frequency of 1000 is stored as index 238, as in the other frequency tests.
        QCOMPARE(device()->getOutEQFreq(0, 2), 238);
        QCOMPARE(int(device()->getOutEQType(0, 2)), 1);
        QCOMPARE(sent[1].mid(7, 2), hex("00 02"));
        QCOMPARE(uchar(sent[1].at(14)) & 0x0F, 1);
    }

    // With the music pair linked, an edit shown on channel 3 writes both channels' images but
    // sends one frame, addressed to channel 2; the redraws also come for 2 before 3.
    void linkedMusicPairWritesBothAndSendsToTheFirst()
    {
        zt_READ_DATA.data[zt::music_L_music_R_link] = 1;
        selectChannel(3);
        RefreshLog log;
        typeInto(w<QSpinBox>("spbxOutEQFreq"), "1000");
        page->timeOut();
        QVERIFY(peer->processor().waitForFrames(1, 3000));
        QCOMPARE(device()->getOutEQFreq(2, 0), 238);
        QCOMPARE(device()->getOutEQFreq(3, 0), 238);
        const QList<QByteArray> sent = framesOf(peer->processor());
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].mid(5, 4), hex("20 08 02 00"));
        const auto redraws = log.eventsOf(refresh::cmd_disp_cur);
        QVERIFY(redraws.size() >= 2);
        QCOMPARE(std::get<1>(redraws[0]), 2);
        QCOMPARE(std::get<1>(redraws[1]), 3);
    }

    // The Q of band 4 is typed before the Q of band 1, yet the frames go out in band order, as
    // byte 8 shows.
    void qOfTwoBandsGoesOutAscending()
    {
        setBand(0, 1, 238, 240, 10, 0);
        setBand(0, 4, 238, 240, 10, 0);
        selectChannel(0);
        typeInto(w<QSpinBox>("spbxOutEQQ_5"), "1.414");
        typeInto(w<QSpinBox>("spbxOutEQQ_2"), "1.414");
        page->timeOut();
        QVERIFY(peer->processor().waitForFrames(2, 3000));
        const QList<QByteArray> sent = framesOf(peer->processor());
        QCOMPARE(sent[0].at(8), char(1));
        QCOMPARE(sent[1].at(8), char(4));
    }

    // With the link closed, the tick still writes the edit into the image.
    void offlineEditsChangeTheImageOnly()
    {
        disconnectLink();
        selectChannel(0);
        typeInto(w<QSpinBox>("spbxOutEQFreq"), "1000");
        page->timeOut();
        QCOMPARE(device()->getOutEQFreq(0, 0), 238);
        // The link is closed: nothing can be on its way to the processor.
        QCOMPARE(commandsOf(peer->processor()).count(0x20), 0);
    }

    // The stored value is (dB + 24) × 10: -23.8 gives 2, 0.3 gives 243, -24.0 gives 0 and 12.0
    // gives 360.
    void gainBoxStoresTenthsOfDecibels_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("-23.8") << "-23.8" << 2;
        QTest::newRow("0.3") << "0.3" << 243;
        QTest::newRow("-24.0") << "-24.0" << 0;
        QTest::newRow("12.0") << "12.0" << 360;
    }
    // Band 0 starts at 100 and a redraw loads it into the page, so the typed value is always a
    // change and the edit count reads 1.
    void gainBoxStoresTenthsOfDecibels()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        disconnectLink();
        selectChannel(0);
        setBand(0, 0, 238, 100, 10, 0);
        // The redraw loads band 0 into the page's controls before anything is typed.
        device()->notifyRefresh(refresh::cmd_disp_cur, 0, 0);
        typeInto(w<QDoubleSpinBox>("spbxOutEQGain"), typed);
        QCOMPARE(OutChannelProbe(*page).bandGain(0), stored);
        QCOMPARE(OutChannelProbe(*page).bandGainCount(0), 1);
    }

    // Three typed gains leave the count at 2, while the gain follows the last one: 3.0 dB gives (3
    // + 24) × 10 = 270.
    void gainBoxCountsUpToTwo()
    {
        disconnectLink();
        selectChannel(0);
        for (const char* typed : {"1.0", "2.0", "3.0"})
            typeInto(w<QDoubleSpinBox>("spbxOutEQGain"), typed);
        QCOMPARE(OutChannelProbe(*page).bandGainCount(0), 2);
        QCOMPARE(OutChannelProbe(*page).bandGain(0), 270);
    }

    // Channel 0 is switched to graphic EQ, and the fifth zero-dB button selects graphic band index
    // 4 and sets its gain to 240 with a count of 1; the mode is switched back at the end.
    void graphicZeroDbSelectsItsBand()
    {
        disconnectLink();
        selectChannel(0);
        device()->setEQPeqgeq(0, 1);
        device()->notifyRefresh(refresh::cmd_disp_cur, 0, 0);
        QTest::mouseClick(w<QPushButton>("btnset0dB_g5"), Qt::LeftButton);
        QCOMPARE(int(device()->getGEQIndex()), 4);
        QCOMPARE(OutChannelProbe(*page).geqGain(4), 240);
        QCOMPARE(OutChannelProbe(*page).geqGainCount(4), 1);
        device()->setEQPeqgeq(0, 0);
    }

    // With the low-pass at 200, a high-pass moved to 230 stops at 199, one below it; the frame's
    // last byte, C7, is 199.
    void subwooferCrossoverKeepsItsOrder()
    {
        device()->setOutLPFFreqc(4, 200);
        device()->setOutHPFFreqc(4, 100);
        selectChannel(4);
        page->timeOut();
        peer->processor().clearFrames();
        auto* slider = w<QSlider>("sldrOutHPFFreq");
        QVERIFY(focus(slider));
        slider->setValue(230);
        QCOMPARE(slider->value(), 199);
        page->timeOut();
        QCOMPARE(device()->getOutHPFFreq(4), 199);
        QVERIFY(peer->processor().waitForFrames(1, 3000));
        QCOMPARE(framesOf(peer->processor()).value(0).mid(5, 4), hex("52 04 05 C7"));
    }

    // A low-pass set equal to the high-pass of 100 becomes 101 in the slider, the box and the
    // image, and the high-pass stays where it was.
    void lowPassAtOrBelowTheHighPass_takesTheIndexAboveIt()
    {
        device()->setOutLPFFreqc(4, 200);
        device()->setOutHPFFreqc(4, 100);
        selectChannel(4);
        page->timeOut();
        auto* slider = w<QSlider>("sldrOutLPFFreq");
        QVERIFY(focus(slider));
        slider->setValue(100);
        QCOMPARE(slider->value(), 101);
        QCOMPARE(w<QSpinBox>("spbxOutLPFFreq")->value(), 101);
        page->timeOut();
        QCOMPARE(device()->getOutLPFFreq(4), 101);
        QCOMPARE(device()->getOutHPFFreq(4), 100);
    }

    // The surround R row puts the partner on the lower channel, so writing both channels must work
    // from either side of the pair.
    void highPassOnALinkedPair_writesBothChannels_data()
    {
        QTest::addColumn<int>("linkByte");
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("partner");
        QTest::newRow("music L") << int(zt::music_L_music_R_link) << 2 << 3;
        QTest::newRow("surround L") << int(zt::sur_L_sur_R_link) << 9 << 10;
        QTest::newRow("surround R") << int(zt::sur_L_sur_R_link) << 10 << 9;
    }

    void highPassOnALinkedPair_writesBothChannels()
    {
        QFETCH(int, linkByte);
        QFETCH(int, ch);
        QFETCH(int, partner);
        zt_READ_DATA.data[linkByte] = 1;
        // Both channels start at the same frequencies, so the test sees the partner change only
        // through the link.
        for (int channel : {ch, partner}) {
            device()->setOutHPFFreqc(channel, 40);
            device()->setOutLPFFreqc(channel, 300);
        }
        selectChannel(ch);
        page->timeOut();
        auto* slider = w<QSlider>("sldrOutHPFFreq");
        QVERIFY(focus(slider));
        slider->setValue(150);
        page->timeOut();
        QCOMPARE(device()->getOutHPFFreq(ch), 150);
        QCOMPARE(device()->getOutHPFFreq(partner), 150);
    }

    // On the centre channel a low-pass move and a microphone checkbox click share one tick; only
    // the microphone frame goes out, and it is not delayed by the low-pass edit.
    void lowPassOfTheCentreDoesNotHoldUpTheTick()
    {
        selectChannel(5);
        page->timeOut();
        peer->processor().clearFrames();
        w<QWidget>("widget_LowPass")->show(); // the row this channel hides, shown for the test
        auto* slider = w<QSlider>("sldrOutLPFFreq");
        QVERIFY(focus(slider));
        // The target value always differs from the current one, so the move is always an edit.
        slider->setValue(slider->value() == 300 ? 310 : 300);
        w<QCheckBox>("checkBox_A24")->click();
        page->timeOut();
        QVERIFY(peer->processor().waitForFrames(1, 3000));
        QVERIFY(waitBehindMarker(peer->processor()));
        const QList<QByteArray> sent = framesOf(peer->processor());
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].mid(5, 3), hex("40 02 22"));
    }

    // A frequency arriving from the graph may rewrite the stored slope code: low-pass 274 on
    // channel 4 does, 275 does not; high-pass 34 does not, 100 does; channel 6 has no slope boxes
    // and keeps its code.
    void slopeFollowsAFrequencyFromTheGraph_data()
    {
        QTest::addColumn<int>("cmd");
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("writes");
        QTest::newRow("low-pass 274 on 4") << refresh::cmd_disLP_data << 4 << 274 << true;
        QTest::newRow("low-pass 275 on 4") << refresh::cmd_disLP_data << 4 << 275 << false;
        QTest::newRow("high-pass 34 on 4") << refresh::cmd_disHP_data << 4 << 34 << false;
        QTest::newRow("high-pass 100 on 4") << refresh::cmd_disHP_data << 4 << 100 << true;
        QTest::newRow("high-pass 100 on 6: no boxes of its own") << refresh::cmd_disHP_data << 6 << 100 << false;
    }
    void slopeFollowsAFrequencyFromTheGraph()
    {
        QFETCH(int, cmd);
        QFETCH(int, ch);
        QFETCH(int, value);
        QFETCH(bool, writes);
        disconnectLink();
        device()->setOutHPFSlopec(ch, 1);
        device()->setOutLPFSlopec(ch, 1);
        selectChannel(ch);
        // Each steepness box is set to index 2 and each type box to index 0, so a written code is
        // 2 × 3 + 0 + 1 = 7, by the rule the slope fold rows follow.
        for (const char* box : {"cbxLPFdB_3", "cbxHPFdB_2", "cbxHPFdB"})
            w<QComboBox>(box)->setCurrentIndex(2);
        w<QComboBox>("cbxLPFSlope")->setCurrentIndex(0);
        w<QComboBox>("cbxHPFSlope")->setCurrentIndex(0);
        device()->notifyRefresh(cmd, value, 0);
        const bool lowPass = cmd == refresh::cmd_disLP_data;
        const int code = lowPass ? device()->getOutLPFSlope(ch) : device()->getOutHPFSlope(ch);
        QCOMPARE(code, writes ? 7 : 1);
        // At 34 or below, the high-pass box shows no suffix.
        if (!lowPass && value <= 34)
            QVERIFY(w<QSpinBox>("spbxOutHPFFreq")->suffix().isEmpty());
    }

    // The shelf button on band 3 sets type 3 and leaves highlight and focus where they were; the
    // parametric button on band 3 sets type 0 and moves both to that band's slider; band 12 has no
    // slider of its own.
    void typeButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("movesHighlight");
        QTest::newRow("btnls6_4") << "btnls6_4" << 3 << 3 << false;
        QTest::newRow("btnpeq_4") << "btnpeq_4" << 3 << 0 << true;
        QTest::newRow("btnpeq_13") << "btnpeq_13" << 12 << 0 << false;
    }
    void typeButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, band);
        QFETCH(int, type);
        QFETCH(bool, movesHighlight);
        disconnectLink();
        selectChannel(0);
        const QString slider = QStringLiteral("sldrOutEQGain_%1").arg(band + 1);
        // Band 12 has no slider, so the highlight check only runs for the first twelve bands.
        const bool highlightedBefore =
            band < 12 && w<QSlider>(qPrintable(slider))->styleSheet().contains("gain_handle03.png");
        w<QPushButton>(qPrintable(button))->click();
        QCOMPARE(int(device()->getEQIndex()), band);
        QCOMPARE(OutChannelProbe(*page).bandType(band), type);
        if (band < 12) {
            QCOMPARE(w<QSlider>(qPrintable(slider))->styleSheet().contains("gain_handle03.png"),
                     movesHighlight || highlightedBefore);
            QCOMPARE(w<QSlider>(qPrintable(slider))->hasFocus(), movesHighlight);
        }
    }

    // The rows follow code = steepness × 3 + type + 1: index 2 with type 1 gives 8, 1 with 2 gives
    // 6, 0 with 0 gives 1, 1 with 1 gives 5, and the same holds in both languages.
    void slopeFolds_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("ch");
        QTest::addColumn<QString>("steepnessBox");
        QTest::addColumn<int>("steepness");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("code");
        QTest::newRow("English, 0, 24 dB Butterworth") << 0 << 0 << "cbxHPFdB" << 2 << 1 << 8;
        QTest::newRow("Chinese, 0, 24 dB Butterworth") << 1 << 0 << "cbxHPFdB" << 2 << 1 << 8;
        QTest::newRow("English, 4, 18 dB Linkwitz-Riley") << 0 << 4 << "cbxHPFdB_2" << 1 << 2 << 6;
        QTest::newRow("Chinese, 5, 12 dB Bessel") << 1 << 5 << "cbxHPFdB_2" << 0 << 0 << 1;
        QTest::newRow("English, 9, 18 dB Butterworth") << 0 << 9 << "cbxHPFdB_3" << 1 << 1 << 5;
    }
    void slopeFolds()
    {
        QFETCH(int, language);
        QFETCH(int, ch);
        QFETCH(QString, steepnessBox);
        QFETCH(int, steepness);
        QFETCH(int, type);
        QFETCH(int, code);
        device()->SetLanguage(uchar(language));
        page->timeOut();
        // The channel starts from code 7, which none of the rows expects, so a match shows the box
        // wrote the code.
        device()->setOutHPFSlopec(ch, 7);
        selectChannel(ch);
        page->timeOut();
        w<QComboBox>("cbxHPFSlope")->setCurrentIndex(type);
        auto* box = w<QComboBox>(qPrintable(steepnessBox));
        QVERIFY(focus(box));
        // The box first moves to a different index and then to the wanted one, so the last change
        // always fires even if the box already showed that index.
        box->setCurrentIndex(steepness == box->currentIndex() ? (steepness + 1) % 3 : steepness);
        box->setCurrentIndex(steepness);
        QCOMPARE(int(device()->getOutHPFSlope(ch)), code);
    }

    // With the two microphones linked, one steepness change stores code 4 (index 1, type 0: 1 × 3
    // + 0 + 1) on both channels and logs four slope refreshes, but only the shown channel's frame
    // goes out.
    void linkedMicSlopeIsStoredForBothAndSentForTheShown()
    {
        zt_READ_DATA.data[zt::mic1_mic2_link] = 1;
        device()->setOutHPFFreqc(1, 100);
        selectChannel(1);
        page->timeOut();
        w<QComboBox>("cbxHPFSlope")->setCurrentIndex(0);
        auto* box = w<QComboBox>("cbxHPFdB");
        box->setCurrentIndex(0);
        QVERIFY(focus(box));
        peer->processor().clearFrames();
        RefreshLog log;
        box->setCurrentIndex(1); // 18 dB Bessel
        QCOMPARE(int(device()->getOutHPFSlope(0)), 4);
        QCOMPARE(int(device()->getOutHPFSlope(1)), 4);
        QCOMPARE(log.eventsOf(refresh::cmd_setOutHPFSlope).size(), 4);
        QVERIFY(peer->processor().waitForFrames(1, 3000));
        QCOMPARE(framesOf(peer->processor()).value(0), hex("11 22 33 A3 01 40 04 15 64 00 04 42 44 55 66"));

        // The same code again: nothing.
        w<QWidget>("spbxOutEQFreq")->setFocus();
        box->setCurrentIndex(0);
        QVERIFY(focus(box));
        log.clear();
        box->setCurrentIndex(1);
        // Choosing the code that is already stored logs no event at all.
        QVERIFY(log.events().isEmpty());
    }

    // Stored code 3 matches no type item on channel 0, so the type box shows no selection and a
    // steepness change keeps the stored code.
    void unrecognisedSlopeStoresNothing()
    {
        disconnectLink();
        device()->setOutHPFSlopec(0, 3); // Linkwitz-Riley: no such item on channel 0
        selectChannel(0);
        QCOMPARE(w<QComboBox>("cbxHPFSlope")->currentIndex(), -1);
        auto* box = w<QComboBox>("cbxHPFdB");
        QVERIFY(focus(box));
        box->setCurrentIndex(2);
        QCOMPARE(int(device()->getOutHPFSlope(0)), 3);
    }

    // On the echo channel a high-pass move sends only one frame, with command 0x41.
    void highPassOfTheEchoSendsOnlyItsFrequency()
    {
        selectChannel(6);
        page->timeOut();
        peer->processor().clearFrames();
        auto* slider = w<QSlider>("sldrOutHPFFreq");
        QVERIFY(focus(slider));
        slider->setValue(100);
        page->timeOut();
        QVERIFY(peer->processor().waitForFrames(1, 3000));
        QVERIFY(waitBehindMarker(peer->processor()));
        QCOMPARE(commandsOf(peer->processor()), QList<int>({0x41}));
    }

    // At the top of each channel's low-pass range the suffix reads as in the row, and no slope
    // refresh is logged; compare 274 on channel 4, which rewrites the slope.
    void lowSlopeEnds_data()
    {
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("0 at 395") << 0 << 395 << "";
        QTest::newRow("4 at 275") << 4 << 275 << " ";
    }
    void lowSlopeEnds()
    {
        QFETCH(int, ch);
        QFETCH(int, value);
        QFETCH(QString, suffix);
        selectChannel(ch);
        RefreshLog log;
        device()->notifyRefresh(refresh::cmd_disLP_data, value, 0);
        QCOMPARE(w<QSpinBox>("spbxOutLPFFreq")->suffix(), suffix);
        QVERIFY(log.eventsOf(refresh::cmd_setOutLPFSlope).isEmpty());
    }

    // Trims store (dB + 24) × 2 in their image byte and send at once, with no tick: 0.0 gives 48,
    // -12.0 gives 24 and -23.5 gives 1.
    void trimsSendAtOnce_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("raw");
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("Bluetooth 0.0") << "spinBox_bt" << "0.0" << zt::dsk_bt_gain_adjust << 48
                                       << hex("11 22 33 A3 01 50 02 27 30 2A 44 55 66");
        QTest::newRow("HDMI -12.0") << "spinBox_hdmi" << "-12.0" << zt::dsk_hdmi_gain_adjust << 24
                                    << requestFrame(0x50, hex("28 18"));
        QTest::newRow("USB -23.5") << "spinBox_upan" << "-23.5" << zt::dsk_upan_gain_adjust << 1
                                   << requestFrame(0x50, hex("29 01"));
    }
    void trimsSendAtOnce()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(int, byte);
        QFETCH(int, raw);
        QFETCH(QByteArray, frame);
        selectChannel(2);
        typeInto(w<QDoubleSpinBox>(qPrintable(control)), typed);
        // The image byte is written by typing alone.
        QCOMPARE(int(zt_READ_DATA.data[byte]), raw);
        QVERIFY(peer->processor().waitForFrames(1, 3000));
        QCOMPARE(framesOf(peer->processor()).value(0), frame);
    }

    // A trim slider sends at once and writes its own byte: the HDMI trim byte 191, the USB trim
    // byte 190; its box shows the step in dB.
    void trimSliderSendsAtOnceIntoItsOwnByte_data()
    {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("raw");
        QTest::addColumn<double>("shown");
        QTest::addColumn<int>("byte");
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("Bluetooth 40") << "noise_btSlider" << "spinBox_bt" << 40 << -4.0 << zt::dsk_bt_gain_adjust
                                      << requestFrame(0x50, hex("27 28"));
        QTest::newRow("HDMI 10") << "noise_hdmiSlider" << "spinBox_hdmi" << 10 << -19.0 << 191
                                 << requestFrame(0x50, hex("28 0A"));
        QTest::newRow("USB 47") << "noise_upanSlider" << "spinBox_upan" << 47 << -0.5 << 190
                                << requestFrame(0x50, hex("29 2F"));
    }
    // The frame is checked straight after setValue, with no tick, and the box shows raw / 2 − 24
    // dB: 40 shows -4.0, 10 shows -19.0 and 47 shows -0.5.
    void trimSliderSendsAtOnceIntoItsOwnByte()
    {
        QFETCH(QString, slider);
        QFETCH(QString, box);
        QFETCH(int, raw);
        QFETCH(double, shown);
        QFETCH(int, byte);
        QFETCH(QByteArray, frame);
        selectChannel(2);
        auto* trim = w<QSlider>(qPrintable(slider));
        QVERIFY(focus(trim));
        trim->setValue(raw);
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>{frame});
        QCOMPARE(int(zt_READ_DATA.data[byte]), raw);
        QCOMPARE(w<QDoubleSpinBox>(qPrintable(box))->value(), shown);
    }

    // The slider step is kept as six times its value: step 1 stores 6, and the box test below
    // sends 0C, twelve, for step 2; the frame waits for the tick.
    void digitalMusicGainSliderGoesOutOnTheTick()
    {
        selectChannel(2);
        auto* slider = w<QSlider>("Number_Slider");
        QVERIFY(focus(slider));
        slider->setValue(1); // -9 dB
        QCOMPARE(OutChannelProbe(*page).munberr(), uchar(6));
        QCOMPARE(w<QSpinBox>("SpinBoxNumber")->value(), 1);
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>{requestFrame(0x50, hex("22 06"))});
    }

    // Checking B1 clears A1, so only one input of the pair stays selected before the tick sends
    // the selection.
    void microphoneSelectionGoesOutOnTheTick()
    {
        auto* a1 = w<QCheckBox>("checkBox_A1");
        a1->setChecked(true);
        w<QCheckBox>("checkBox_B1")->click();
        QVERIFY(!a1->isChecked());
        page->timeOut();
        QVERIFY(peer->processor().waitForFrames(1, 3000));
        QCOMPARE(framesOf(peer->processor()).value(0), hex("11 22 33 A3 01 40 02 21 02 66 44 55 66"));
    }

    // A box change moves the slider to match and goes out on the tick.
    void digitalMusicGainGoesOutOnTheTick()
    {
        selectChannel(2);
        auto* box = w<QSpinBox>("SpinBoxNumber");
        QVERIFY(focus(box));
        box->setValue(2);
        QCOMPARE(w<QSlider>("Number_Slider")->value(), 2);
        page->timeOut();
        QVERIFY(peer->processor().waitForFrames(1, 3000));
        QCOMPARE(framesOf(peer->processor()).value(0), hex("11 22 33 A3 01 50 02 22 0C 01 44 55 66"));
    }

    // Offline, the link button still sets the link byte to 1.
    void microphoneLinkOffline()
    {
        disconnectLink();
        w<QPushButton>("ButtonMicLink")->click();
        QCOMPARE(int(zt_READ_DATA.data[zt::mic1_mic2_link]), 1);
        page->timeOut();
        // The link is closed: nothing can be on its way to the processor.
        QCOMPARE(commandsOf(peer->processor()).count(0x40), 0);
    }

    // With the music pair linked, the graphic EQ radio on channel 3 sets the mode of channel 3
    // only. Next, with the main pair linked, the bypass on channel 8 sets both 7 and 8 while
    // sending a single frame.
    void modeAndBypassFrames()
    {
        zt_READ_DATA.data[zt::music_L_music_R_link] = 1;
        selectChannel(3);
        w<QRadioButton>("radioButton_geq")->click();
        QVERIFY(peer->processor().waitForFrames(1, 3000));
        QCOMPARE(framesOf(peer->processor()).value(0), hex("11 22 33 A3 01 21 03 01 03 01 2A 44 55 66"));
        QCOMPARE(int(device()->getEQPeqgeq(3)), 1);
        QCOMPARE(int(device()->getEQPeqgeq(2)), 0);

        peer->processor().clearFrames();
        zt_READ_DATA.data[zt::main_L_mian_R_link] = 1;
        device()->setEQAllbypass(7, 0);
        device()->setEQAllbypass(8, 0);
        selectChannel(8);
        w<QPushButton>("btnBypass")->click();
        QVERIFY(peer->processor().waitForFrames(1, 3000));
        QCOMPARE(framesOf(peer->processor()).value(0), hex("11 22 33 A3 01 21 03 00 07 01 2D 44 55 66"));
        QVERIFY(device()->getEQAllbypass(7) != 0);
        QVERIFY(device()->getEQAllbypass(8) != 0);
    }

    // The all-bypass button of the music outputs writes no debug lines of its own.
    void bypass_ofTheMusicOutputsLogsNoStrayLines_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("linked");
        QTest::newRow("music L, linked") << 2 << 1;
        QTest::newRow("music R, linked") << 3 << 1;
        QTest::newRow("music L, alone") << 2 << 0;
        QTest::newRow("music R, alone") << 3 << 0;
    }

    // Whatever the link state or channel of the music pair, the click must print none of the
    // captured debug lines.
    void bypass_ofTheMusicOutputsLogsNoStrayLines()
    {
        QFETCH(int, channel);
        QFETCH(int, linked);
        zt_READ_DATA.data[zt::music_L_music_R_link] = uchar(linked);
        selectChannel(channel);
        DebugCapture capture;

        w<QPushButton>("btnBypass")->click();

        QVERIFY(peer->processor().waitForFrames(1, 3000));
        QCOMPARE(capture.count(QStringLiteral("123")), 0);
        QCOMPARE(capture.count(QStringLiteral("456")), 0);
    }

    // Band 2 stops counting at 2 while band 4 counts all five moves; both end on the last value,
    // 140, and the moved slider's band becomes the graphic selection.
    void graphicSlidersCount_data()
    {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("count");
        QTest::newRow("band 2 stops at 2") << "slider_g2" << 1 << 2;
        QTest::newRow("band 4 counts every move") << "slider_g4" << 3 << 5;
    }
    void graphicSlidersCount()
    {
        QFETCH(QString, slider);
        QFETCH(int, band);
        QFETCH(int, count);
        disconnectLink();
        auto* control = w<QSlider>(qPrintable(slider));
        // The graphic sliders sit in a hidden container, which is shown so the slider can take
        // focus.
        control->parentWidget()->parentWidget()->show();
        QVERIFY(focus(control));
        for (int value : {100, 110, 120, 130, 140})
            control->setValue(value);
        QCOMPARE(OutChannelProbe(*page).geqGainCount(band), count);
        QCOMPARE(OutChannelProbe(*page).geqGain(band), 140);
        QCOMPARE(int(device()->getGEQIndex()), band);
    }

    // Left on band 0 keeps the selection and the value. Right moves the selection by one band. On
    // channel 0, Right on band 11 stays on 11, Up raises the value by one, and Left moves both
    // selection and focus down one band.
    void arrowKeys()
    {
        disconnectLink();
        selectChannel(3);
        device()->setEQIndex(0);
        auto* slider = w<QSlider>("sldrOutEQGain");
        QVERIFY(focus(slider));
        const int before = slider->value();
        QTest::keyClick(slider, Qt::Key_Left);
        QCOMPARE(int(device()->getEQIndex()), 0);
        QCOMPARE(slider->value(), before);
        QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(int(device()->getEQIndex()), 1);
        QTest::keyClick(w<QSlider>("sldrOutEQGain_2"), Qt::Key_Right);
        QCOMPARE(int(device()->getEQIndex()), 1);

        selectChannel(0);
        device()->setEQIndex(10);
        QVERIFY(focus(w<QSlider>("sldrOutEQGain_11")));
        QTest::keyClick(w<QSlider>("sldrOutEQGain_11"), Qt::Key_Right);
        QCOMPARE(int(device()->getEQIndex()), 11);
        QTest::keyClick(w<QSlider>("sldrOutEQGain_12"), Qt::Key_Right);
        QCOMPARE(int(device()->getEQIndex()), 11);
        auto* last = w<QSlider>("sldrOutEQGain_12");
        last->setValue(200);
        QTest::keyClick(last, Qt::Key_Up);
        QCOMPARE(last->value(), 201);

        QTest::keyClick(last, Qt::Key_Left);
        QCOMPARE(int(device()->getEQIndex()), 10);
        QVERIFY(w<QSlider>("sldrOutEQGain_11")->hasFocus());
    }

    // Two moves and three ticks leave one frame sent and one pending. After a channel switch the
    // pending frame still goes out for channel 0, and six ticks on the new channel send nothing
    // and leave its band untouched.
    void pendingEditsStayWithTheirChannel()
    {
        selectChannel(0);
        auto* slider = w<QSlider>("sldrOutEQGain_4");
        QVERIFY(focus(slider));
        slider->setValue(250); // below the device's gain limit
        slider->setValue(260);
        tick(3); // one send; one still pending
        QVERIFY(focus(page.get())); // a focused slider would take the next channel's reload as an edit
        selectChannel(2);
        QVERIFY(peer->processor().waitForFrames(2, 3000));
        QCOMPARE(device()->getOutEQGain(0, 3), 260);
        peer->processor().clearFrames();
        const int otherChannelGain = device()->getOutEQGain(2, 3);
        device()->setEQIndex(3);
        tick(6);
        QVERIFY(waitBehindMarker(peer->processor()));
        QCOMPARE(commandsOf(peer->processor()).count(0x20), 0);
        QCOMPARE(device()->getOutEQGain(2, 3), otherChannelGain);
    }

    // A frequency typed on band 3 goes out for band 3 even after the selection moves to band 5
    // before the tick.
    void pendingBandOfAnotherSelectionGoesOut()
    {
        selectChannel(0);
        typeInto(w<QSpinBox>("spbxOutEQFreq_4"), "1000");
        device()->setEQIndex(5);
        page->timeOut();
        QVERIFY(peer->processor().waitForFrames(1, 3000));
        QCOMPARE(framesOf(peer->processor()).value(0).at(8), char(3));
        QCOMPARE(device()->getOutEQFreq(0, 3), 238);
    }

    void bandResetRequestWritesTheImageOnly_data()
    {
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("freq");
        // Microphone A's first four bands lie apart from their graphic EQ frequencies; the
        // others take them, the last at most index 393.
        QTest::newRow("mic A, band 0") << 0 << 0 << 119;
        QTest::newRow("mic A, band 1") << 0 << 1 << 197;
        QTest::newRow("mic A, band 2") << 0 << 2 << 274;
        QTest::newRow("mic A, band 3") << 0 << 3 << 352;
        QTest::newRow("mic A, band 4") << 0 << 4 << 166;
        QTest::newRow("mic A, band 13") << 0 << 13 << 382;
        QTest::newRow("mic A, band 14: 394 stops at 393") << 0 << 14 << 393;
        // The centre has a graphic EQ row of its own: 166, 214, 263, 310, 358, 382, then 394.
        const int centre[] = {166, 214, 263, 310, 358, 382};
        // Bands 0 to 5 of the centre take its own row; the rest take 393.
        for (int band = 0; band < 15; ++band)
            QTest::addRow("centre, band %d", band) << 5 << band << (band < 6 ? centre[band] : 393);
    }
    // The reset rewrites the selected band in the image to the row's frequency, gain 240, Q 11 and
    // type 0, clearing the 0x11 written first, and sends nothing.
    void bandResetRequestWritesTheImageOnly()
    {
        QFETCH(int, ch);
        QFETCH(int, band);
        QFETCH(int, freq);
        setBand(ch, band, 100, 200, 5, 0x11);
        selectChannel(ch);
        device()->setEQIndex(band);
        OutChannelProbe(*page).requestBandReset();
        page->timeOut();
        QVERIFY(waitBehindMarker(peer->processor()));
        const _struct_peq held = device()->GET_CMD_PEQ(uchar(ch), uchar(band));
        QCOMPARE(int(held.freq), freq);
        QCOMPARE(int(held.gain), 240);
        QCOMPARE(int(held.q), 11);
        QCOMPARE(int(held.type), 0);
        QCOMPARE(commandsOf(peer->processor()).count(0x20), 0);
    }

    void microphoneLinkOnlineReadsTheProgramBack()
    {
        FormProg programs;
        // The pointer is set only while the click and tick run, and cleared before the checks.
        testformprogmangent = &programs;
        w<QPushButton>("ButtonMicLink")->click();
        page->timeOut();
        testformprogmangent = nullptr;
        const QList<int> commands = commandsOf(peer->processor());
        QVERIFY(!commands.isEmpty());
        QCOMPARE(framesOf(peer->processor()).value(0), requestFrame(0x40, hex("25 01")));
        QVERIFY(commands.contains(0xF1));
        // After the link frame, the program is read back in 42 frames with command F1.
        QCOMPARE(commands.count(0xF1), 42);
    }

    void resetAsks_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("asked"); // title, text, accept, reject
        QTest::newRow("English") << 0 << QStringList{"Reset", "Do you want reset all eq?", "Yes", "No"};
        QTest::newRow("Chinese") << 1 << QStringList{"复位", "需要复位所有的均衡吗?", "是", "否"};
    }
    // Answering No shows one warning with the row's title, text and captions, leaves no delay and
    // no busy cursor, and sends no band.
    void resetAsks()
    {
        QFETCH(int, language);
        QFETCH(QStringList, asked);
        device()->SetLanguage(uchar(language));
        selectChannel(0);
        scriptedPrompt().shown.clear();
        scriptedPrompt().answer = QMessageBox::No;
        w<QPushButton>("btnOutEQReset")->click();
        QCOMPARE(scriptedPrompt().shown.size(), 1);
        const ScriptedPrompt::Shown& shown = scriptedPrompt().shown.first();
        QCOMPARE(shown.kind, IUserPrompt::Kind::Warning);
        QCOMPARE(QStringList({shown.title, shown.text}) + shown.captions, asked);
        QCOMPARE(device()->Get_delaytime(), 0);
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(waitBehindMarker(peer->processor()));
        QCOMPARE(commandsOf(peer->processor()).count(0x20), 0);
    }

    // Answering Yes resets channel 0's twelve parametric bands, one frame each; the linked
    // microphone B takes the same frequencies and Q 32 in the image.
    void resetOfTheParametricBands()
    {
        zt_READ_DATA.data[zt::mic1_mic2_link] = 1;
        selectChannel(0);
        device()->setEQPeqgeq(0, 0);
        scriptedPrompt().answer = QMessageBox::Yes;
        w<QPushButton>("btnOutEQReset")->click();
        // The answer is put back to No at once, so later prompts are declined.
        scriptedPrompt().answer = QMessageBox::No;
        QVERIFY(peer->processor().waitForFrames(12, 5000));
        const QList<ReceivedFrame> received = peer->processor().receivedFrames();
        QCOMPARE(received.size(), 12);
        QCOMPARE(received[0].bytes, hex("11 22 33 A3 01 20 08 00 00 3D 00 F0 00 20 00 76 44 55 66"));
        QCOMPARE(received[1].bytes.mid(7, 8), hex("00 01 60 00 F0 00 20 00"));
        const QList<int> expectedFrequencies = {61, 96, 130, 166, 191, 214, 238, 263, 286, 310, 346, 382};
        for (int b = 0; b < 12; ++b) {
            QCOMPARE(device()->getOutEQFreq(0, b), expectedFrequencies[b]);
            QCOMPARE(device()->getOutEQFreq(1, b), expectedFrequencies[b]);
            QCOMPARE(int(device()->getOutEQQ(1, b)), 32);
        }
        QCOMPARE(device()->Get_delaytime(), 0);
        QVERIFY(!QApplication::overrideCursor());
    }

    // On channel 11 in graphic mode, the reset sends band frames and brings band 0's gain from 100
    // to 240.
    void resetOfTheGraphicBands()
    {
        selectChannel(11);
        device()->setEQPeqgeq(11, 1);
        device()->setOutGEQGainView(11, 0, 100);
        scriptedPrompt().answer = QMessageBox::Yes;
        w<QPushButton>("btnOutEQReset")->click();
        scriptedPrompt().answer = QMessageBox::No;
        QVERIFY(peer->processor().waitForFrames(2, 3000));
        const QList<QByteArray> sent = framesOf(peer->processor());
        QCOMPARE(sent.value(0), hex("11 22 33 A3 01 22 05 0B 00 F0 00 00 23 44 55 66"));
        QCOMPARE(sent.value(1), hex("11 22 33 A3 01 22 05 0B 01 F0 00 00 24 44 55 66"));
        QCOMPARE(device()->getOutGEQGain(11, 0), 240);
        device()->setEQPeqgeq(11, 0);
    }

    // A gain typed on one channel and left by a click on the next channel's button goes out
    // for the channel it was typed on, and nothing for the next one; whether or not the
    // button takes the focus.
    void typedGain_leftByAChannelClick_goesToItsChannel_data()
    {
        QTest::addColumn<bool>("buttonTakesFocus");
        QTest::newRow("button takes the focus") << true;
        QTest::newRow("button takes no focus") << false;
    }
    void typedGain_leftByAChannelClick_goesToItsChannel()
    {
        QFETCH(bool, buttonTakesFocus);
        setBand(0, 0, 238, 240, 33, 0);
        setBand(1, 0, 238, 240, 33, 0);
        selectChannel(0);
        device()->notifyRefresh(refresh::cmd_disp_cur, 0, 0);
        tick(3);
        QVERIFY(waitUntilPeerQuiet(peer->processor()));
        peer->processor().clearFrames();
        // The button is a child of the page, and pressing it selects channel 1 before the release
        // ends the click.
        QPushButton nextChannel(QStringLiteral("next"), page.get());
        nextChannel.setFocusPolicy(buttonTakesFocus ? Qt::StrongFocus : Qt::NoFocus);
        nextChannel.show();
        connect(&nextChannel, &QPushButton::pressed, this, [this] { selectChannel(1); });

        auto* gain = w<QDoubleSpinBox>("spbxOutEQGain");
        QVERIFY(focus(gain));
        gain->selectAll();
        // Typing "3" over the selected text makes 3.0 dB, which is stored as 270.
        QTest::keyClicks(gain, QStringLiteral("3"));
        QTest::mouseClick(&nextChannel, Qt::LeftButton);
        tick(3);

        const QList<QByteArray> typedOnChannel0{requestFrame(0x20, hex("00 00 EE 00 0E 01 21 00"))};
        // The first ticks send exactly the one frame for channel 0.
        QCOMPARE(framesBeforeMarker(peer->processor(), typedOnChannel0.size()), typedOnChannel0);
        tick(3);
        // Further ticks add nothing, and channel 1 keeps 240.
        QCOMPARE(framesBeforeMarker(peer->processor()), typedOnChannel0);
        QCOMPARE(device()->getOutEQGain(0, 0), 270);
        QCOMPARE(device()->getOutEQGain(1, 0), 240);
    }

    // A digital trim typed as the user types it (its value text selected, the keys, Return)
    // goes out once, and the box then shows the half-dB step that went out. The minimum reads
    // "-24dB", which typing "-24" over the value text forms.
    void trimTyped_goesOutOnceAndShowsWhatWentOut_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Bluetooth -24") << "spinBox_bt" << "-24" << requestFrame(0x50, hex("27 00")) << "-24dB";
        QTest::newRow("Bluetooth -24dB") << "spinBox_bt" << "-24dB" << requestFrame(0x50, hex("27 00")) << "-24dB";
        QTest::newRow("Bluetooth -24.0") << "spinBox_bt" << "-24.0" << requestFrame(0x50, hex("27 00")) << "-24dB";
        QTest::newRow("HDMI -24") << "spinBox_hdmi" << "-24" << requestFrame(0x50, hex("28 00")) << "-24dB";
        QTest::newRow("USB -24") << "spinBox_upan" << "-24" << requestFrame(0x50, hex("29 00")) << "-24dB";
        QTest::newRow("Bluetooth -7.3 snaps") << "spinBox_bt" << "-7.3" << requestFrame(0x50, hex("27 21"))
                                              << "-7.5dB";
    }
    // Typing the minimum in any form gives raw 0. -7.3 gives raw 33 (0x21), shown as -7.5dB.
    // Return sends one frame at once.
    void trimTyped_goesOutOnceAndShowsWhatWentOut()
    {
        QFETCH(QString, control);
        QFETCH(QString, keys);
        QFETCH(QByteArray, frame);
        QFETCH(QString, shown);
        selectChannel(2);
        auto* trim = w<QDoubleSpinBox>(qPrintable(control));
        // The box starts away from the minimum, so typing -24 is always a change.
        typeInto(trim, QStringLiteral("-2.0")); // away from the minimum
        QVERIFY(waitUntilPeerQuiet(peer->processor()));
        peer->processor().clearFrames();

        trim->selectAll();
        QTest::keyClicks(trim, keys);
        QTest::keyClick(trim, Qt::Key_Return);
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>{frame});
        QCOMPARE(trim->text(), shown);
    }

    // Each channel group's lock bit alone takes away every control of the page lying under the
    // place the lock overlay takes for that group (the surround group names its EQ reset and
    // bypass beside it), and nothing else; another group's bits or the lock flag clear lock
    // nothing. A key on a locked slider sends nothing.
    void lockOfTheChannelsGroup_takesExactlyWhatLiesUnderItsOverlay_data()
    {
        QTest::addColumn<int>("ch");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QRect>("covered"); // null: nothing locked
        QTest::addColumn<QStringList>("beyond");
        QTest::addColumn<QString>("keyed"); // a slider of the page, or none
        // Rects in page coordinates: the overlay starts at y 2 or 15, and the surround group's
        // overlay is 650 wide and leaves its EQ reset and bypass uncovered, so the row names them
        // directly.
        const QRect top(0, 2, 950, 400);
        const QRect tall(0, 15, 950, 400);
        const QRect surround(0, 15, 650, 400);
        const QStringList eqButtons{"btnOutEQReset", "btnBypass"};
        QTest::newRow("mic A") << 0 << hex("01 02 00 00") << top << QStringList{} << "";
        QTest::newRow("mic B") << 1 << hex("01 02 00 00") << top << QStringList{} << "";
        QTest::newRow("music L") << 2 << hex("01 00 02 00") << top << QStringList{} << "sldrOutHPFFreq";
        QTest::newRow("music R") << 3 << hex("01 00 02 00") << top << QStringList{} << "";
        QTest::newRow("subwoofer") << 4 << hex("01 00 20 00") << tall << QStringList{} << "sldrOutHPFFreq";
        QTest::newRow("centre") << 5 << hex("01 00 80 00") << tall << QStringList{} << "";
        QTest::newRow("echo") << 6 << hex("01 04 00 00") << tall << QStringList{} << "";
        QTest::newRow("main L") << 7 << hex("01 00 00 01") << tall << QStringList{} << "";
        QTest::newRow("main R") << 8 << hex("01 00 00 01") << tall << QStringList{} << "";
        QTest::newRow("surround L") << 9 << hex("01 80 00 00") << surround << eqButtons << "";
        QTest::newRow("surround R") << 10 << hex("01 80 00 00") << surround << eqButtons << "sldrOutHPFFreq";
        QTest::newRow("reverb") << 11 << hex("01 04 00 00") << tall << QStringList{} << "";
        // Rows that set all bits except the group's own, or clear the lock flag, must lock
        // nothing, and the keyed slider must still send.
        QTest::newRow("mic A, every other bit") << 0 << hex("01 FD FF FF") << QRect() << QStringList{} << "";
        QTest::newRow("music L, every other bit") << 2 << hex("01 FF FD FF") << QRect() << QStringList{}
                                                  << "sldrOutHPFFreq";
        QTest::newRow("subwoofer, every other bit") << 4 << hex("01 FF DF FF") << QRect() << QStringList{}
                                                    << "sldrOutHPFFreq";
        QTest::newRow("centre, every other bit") << 5 << hex("01 FF 7F FF") << QRect() << QStringList{} << "";
        QTest::newRow("echo, every other bit") << 6 << hex("01 FB FF FF") << QRect() << QStringList{} << "";
        QTest::newRow("main L, every other bit") << 7 << hex("01 FF FF FE") << QRect() << QStringList{} << "";
        QTest::newRow("surround R, every other bit") << 10 << hex("01 7F FF FF") << QRect() << QStringList{}
                                                     << "sldrOutHPFFreq";
        QTest::newRow("surround R, lock off") << 10 << hex("00 FF FF FF") << QRect() << QStringList{}
                                              << "sldrOutHPFFreq";
    }
    void lockOfTheChannelsGroup_takesExactlyWhatLiesUnderItsOverlay()
    {
        QFETCH(int, ch);
        QFETCH(QByteArray, status);
        QFETCH(QRect, covered);
        QFETCH(QStringList, beyond);
        QFETCH(QString, keyed);
        selectChannel(ch);
        page->timeOut(); // lays the channel out
        // Only controls that are live before the lock count, so controls the channel already hides
        // are never expected to lock.
        const QList<QWidget*> liveBefore = liveInputControls(*page);
        setStatus(status);
        page->timeOut();

        QStringList locked = beyond;
        // Expected locks are direct children of the page that hold a live control and intersect
        // the covered rect, plus the names in beyond; a null rect adds none.
        for (QWidget* child : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            const bool holdsControls = std::any_of(liveBefore.begin(), liveBefore.end(), [child](QWidget* control) {
                return control == child || child->isAncestorOf(control);
            });
            if (!covered.isNull() && holdsControls && child->geometry().intersects(covered))
                locked << child->objectName();
        }
        verifyLockTakesExactly(*page, liveBefore, locked);
        // The overlay widget is shown exactly when something is covered.
        QCOMPARE(w<QWidget>("THR_param")->isHidden(), covered.isNull());
        if (keyed.isEmpty())
            return;

        QVERIFY(waitUntilPeerQuiet(peer->processor()));
        peer->processor().clearFrames();
        auto* slider = w<QSlider>(qPrintable(keyed));
        slider->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(slider, Qt::Key_Right);
        tick(2);
        // A key on the slider sends a frame over two ticks only when its group is not locked.
        QCOMPARE(framesBeforeMarker(peer->processor()).isEmpty(), !covered.isNull());
    }

private:

    std::unique_ptr<PtyPeer> peer;
    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
};

int runOutChannelEditTests(int argc, char** argv)
{
    // A single class runs with the given arguments, and qExec's failure count becomes the runner's
    // result.
    OutChannelEditTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_outchanneledit.moc"
