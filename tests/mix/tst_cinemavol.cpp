/*
 * Exercises the main output page, FormCinemaVol, on its own against the fake processor. init
 * starts a fresh peer, zeroes the delays and switches the device keeps for channels 7 and 8,
 * selects channel 7, builds the page at 462 by 265 and loads the cleared program into it. Tests
 * then edit widgets, raise refreshes or set image and device values, and compare the frames sent
 * on each tick, the image bytes, the device's delay records and what the widgets show. Main R's
 * ids are main L's plus 16, and the pair's link byte decides whether a level edit reaches one side
 * or both.
 */
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "MixPageFixture.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "ToolbarTestKit.h"
#include "compressorcur.h"
#include "formcinemavol.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <memory>

namespace {

// Wraps a hex payload of id and value in a request frame with code 0x51. For example, "0129" is id
// 1 with 41 (0x29); delay payloads carry a third byte.
QByteArray mainFrame(const char* payload)
{
    return requestFrame(0x51, QByteArray::fromHex(payload));
}

} // namespace

// The main output page alone against the fake processor: the mix rows and their tick, the
// volumes, the delays and their link, the refreshes, the locks and the captions.
class CinemaVolTest : public QObject, protected MixPageFixture<FormCinemaVol>
{
    Q_OBJECT

private slots:
    void init()
    {
        // startPeer clears only the image, so the delays and switches the device keeps per channel
        // are zeroed here for main L (7) and main R (8) before the page reads them.
        QVERIFY(startPeer());
        IDEVICE* device = topmolt->getDevice();
        for (int channel : {7, 8}) {
            device->setOutDelay(channel, 0);
            device->setDelaySwitch(channel, 0);
        }
        device->setChannel(7);
        QVERIFY(openPage(462, 265));
        // Start from the loaded (empty) program rather than the page's start values.
        device->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        device->notifyRefresh(refresh::CMD_DEVICE_DATA, 0, 0);
    }

    void cleanup() { stopPeer(); }

    // Each row sets the channel, 0x838 and the link byte, then expects frames per tick, image
    // bytes and gain refreshes. Channel 8 shows main R with ids 16 higher (music 17 = 0x11), and
    // channel 7 shows main L. Unlinked sing sends every edit in one tick into its side's sing
    // bytes, while dance sends one per tick into the dance bytes.
    void mixTick_sendsWritesAndRefreshesBySideCopyAndLink_data()
    {
        addSideTickColumns();
        QTest::newRow("main R, sing, unlinked: music id 17")
            << 8 << 0 << 0 << SliderEdits{{"sldr_music", 41}} << FramesPerTick{{mainFrame("1129")}}
            << ImageBytes{{0x12C, 41}, {0x101, 0}} << GainRefreshes{gainRefresh(8)};
        QTest::newRow("main L, sing, unlinked: music id 1")
            << 7 << 0 << 0 << SliderEdits{{"sldr_music", 41}} << FramesPerTick{{mainFrame("0129")}}
            << ImageBytes{{0x101, 41}, {0x12C, 0}} << GainRefreshes{gainRefresh(7)};
        // Linked in sing on main R: music goes out with main L's id and then main R's own in one
        // tick, and direct follows in the same tick. Each of the three raises a refresh for
        // channel 8 and writes both sides' sing bytes.
        QTest::newRow("linked, sing, main R: music twice in one tick")
            << 8 << 0 << 1 << SliderEdits{{"sldr_music", 41}, {"sldr_direct", 30}}
            << FramesPerTick{{mainFrame("0129"), mainFrame("1129"), mainFrame("021E")}}
            << ImageBytes{{0x101, 41}, {0x12C, 41}, {0x102, 30}, {0x12D, 30}}
            << GainRefreshes{gainRefresh(8), gainRefresh(8), gainRefresh(8)};
        QTest::newRow("linked, sing, main R: direct once with the left id")
            << 8 << 0 << 1 << SliderEdits{{"sldr_direct", 30}} << FramesPerTick{{mainFrame("021E")}}
            << ImageBytes{{0x102, 30}, {0x12D, 30}} << GainRefreshes{gainRefresh(8)};
        QTest::newRow("dance, unlinked, main R: one value per tick")
            << 8 << 1 << 0 << SliderEdits{{"sldr_direct", 20}, {"sldr_effect", 20}}
            << FramesPerTick{{mainFrame("1214")}, {mainFrame("1314")}}
            << ImageBytes{{0x13A, 20}, {0x13B, 20}, {0x12D, 0}, {0x12E, 0}}
            << GainRefreshes{gainRefresh(8), gainRefresh(8)};
        // Linked in dance, direct goes out with main L's id into both dance bytes, 0x110 and
        // 0x13A, and the sing byte stays 0.
        QTest::newRow("linked, dance: direct into both dance bytes")
            << 8 << 1 << 1 << SliderEdits{{"sldr_direct", 20}} << FramesPerTick{{mainFrame("0214")}}
            << ImageBytes{{0x110, 20}, {0x13A, 20}, {0x102, 0}} << GainRefreshes{gainRefresh(8)};
        // Channel 5 shows neither side: the edit is taken, but two ticks send nothing, write
        // nothing and raise no refresh.
        QTest::newRow("another channel: consumed, nothing sent or written")
            << 5 << 0 << 0 << SliderEdits{{"sldr_music", 41}} << FramesPerTick{{}, {}}
            << ImageBytes{{0x101, 0}, {0x12C, 0}} << GainRefreshes{};
        // Value 2 behaves as sing: both edits go out in one tick into the sing bytes, and the
        // dance byte 0x110 stays 0.
        QTest::newRow("0x838 = 2 counts as sing")
            << 7 << 2 << 0 << SliderEdits{{"sldr_direct", 20}, {"sldr_effect", 20}}
            << FramesPerTick{{mainFrame("0214"), mainFrame("0314")}}
            << ImageBytes{{0x102, 20}, {0x103, 20}, {0x110, 0}} << GainRefreshes{gainRefresh(7), gainRefresh(7)};
    }

    // The main pair's link byte is passed, so each row's link value lands where the page reads it.
    void mixTick_sendsWritesAndRefreshesBySideCopyAndLink() { verifySideTickRow(zt::main_L_mian_R_link); }

    // Main L/R linked (0x10D = 1): each mix level edited on either side goes out once with main
    // L's id, is written into both sides' bytes of the copy 0x838 selects (the other copy keeps
    // its bytes), raises 193 with the channel and ends the tick, so the delay edited after it
    // follows on the next tick; the other side then shows it. The music level in sing mode goes
    // out a second time with the side's own id and the tick goes on. The phases are never
    // linked: each keeps its own id (7, 23) and byte and raises no 193; the output volumes keep
    // their own ids (0, 16) and sing bytes.
    void linkedMainPair_gainEditGoesOutOnceIntoBothSides_data()
    {
        addSideTickColumns();
        addPartnerColumns();
        const QByteArray delay = mainFrame("041900"); // main L's delay of 2.5 ms, switch off
        struct Level
        {
            const char* name;
            const char* slider;
            int id;
            int left[2];  // main L's bytes: sing, dance
            int right[2]; // main R's bytes: sing, dance
        };
        const Level levels[] = {
            {"music", "sldr_music", 1, {0x101, 0x10F}, {0x12C, 0x139}},
            {"direct", "sldr_direct", 2, {0x102, 0x110}, {0x12D, 0x13A}},
            {"reverb", "sldr_effrev", 8, {0x11C, 0x11D}, {0x145, 0x146}},
            {"echo", "sldr_effect", 3, {0x103, 0x111}, {0x12E, 0x13B}},
        };
        for (const Level& level : levels) {
            for (int channel : {7, 8}) {
                for (int dance : {0, 1}) {
                    // Main L's id with 44 (0x2C), sent whichever side is shown.
                    const QByteArray once = requestFrame(0x51, idAndValue(level.id, 44));
                    // Only music in sing goes out twice, and only then does the tick go on to the
                    // delay.
                    const bool again = level.id == 1 && dance == 0;
                    // The shown side's own id: main R adds 16, so music becomes 17.
                    const QByteArray own = requestFrame(0x51, idAndValue(level.id + (channel == 8 ? 16 : 0), 44));
                    // With the second send, the level and the delay share one tick; otherwise the
                    // level ends its tick and the delay follows on the next.
                    const FramesPerTick frames =
                        again ? FramesPerTick{{once, own, delay}} : FramesPerTick{{once}, {delay}};
                    const GainRefreshes refreshes = again ? GainRefreshes{gainRefresh(channel), gainRefresh(channel)}
                                                          : GainRefreshes{gainRefresh(channel)};
                    // Both sides' bytes of the selected copy must hold 44 and the other copy's
                    // bytes must stay 0. The partner columns name the same slider, expected at 44
                    // on the other side.
                    QTest::addRow("%s on main %s, %s", level.name, channel == 7 ? "L" : "R", dance ? "dance" : "sing")
                        << channel << dance << 1 << SliderEdits{{level.slider, 44}, {"MaindelaySlider_L", 25}}
                        << frames
                        << ImageBytes{{level.left[dance], 44}, {level.right[dance], 44}, {level.left[1 - dance], 0},
                                      {level.right[1 - dance], 0}}
                        << refreshes << QString::fromLatin1(level.slider) << 44;
                }
            }
        }
        // In sing, a phase edit lets the delay follow in the same tick; in dance, it ends the
        // tick. The empty control name skips the partner check.
        QTest::newRow("main L phase on main R, sing: its own id and byte, the tick goes on")
            << 8 << 0 << 1 << SliderEdits{{"MainphaseL", 1}, {"MaindelaySlider_L", 25}}
            << FramesPerTick{{mainFrame("0701"), delay}} << ImageBytes{{0x10C, 1}, {0x137, 0}, {0x11A, 0}}
            << GainRefreshes{} << QString() << 0;
        QTest::newRow("main R phase on main L, sing: its own id and byte, the tick goes on")
            << 7 << 0 << 1 << SliderEdits{{"MainphaseR", 1}, {"MaindelaySlider_L", 25}}
            << FramesPerTick{{mainFrame("1701"), delay}} << ImageBytes{{0x137, 1}, {0x10C, 0}, {0x144, 0}}
            << GainRefreshes{} << QString() << 0;
        QTest::newRow("main L phase on main L, dance: its own dance byte, the tick ends")
            << 7 << 1 << 1 << SliderEdits{{"MainphaseL", 1}, {"MaindelaySlider_L", 25}}
            << FramesPerTick{{mainFrame("0701")}, {delay}} << ImageBytes{{0x11A, 1}, {0x144, 0}, {0x10C, 0}}
            << GainRefreshes{} << QString() << 0;
        QTest::newRow("main R phase on main R, dance: its own dance byte, the tick ends")
            << 8 << 1 << 1 << SliderEdits{{"MainphaseR", 1}, {"MaindelaySlider_L", 25}}
            << FramesPerTick{{mainFrame("1701")}, {delay}} << ImageBytes{{0x144, 1}, {0x11A, 0}, {0x137, 0}}
            << GainRefreshes{} << QString() << 0;
        // Output rows raise no gain refresh and write the side's sing byte even in dance, leaving
        // the other bytes at 0.
        QTest::newRow("main R output on main L: id 16 into its own byte")
            << 7 << 0 << 1 << SliderEdits{{"sldr_output_r", 44}} << FramesPerTick{{mainFrame("102C")}}
            << ImageBytes{{0x12B, 44}, {0x100, 0}, {0x138, 0}} << GainRefreshes{} << QString() << 0;
        QTest::newRow("main L output on main R, dance: id 0 into the sing byte")
            << 8 << 1 << 1 << SliderEdits{{"sldr_output", 44}} << FramesPerTick{{mainFrame("002C")}}
            << ImageBytes{{0x100, 44}, {0x12B, 0}, {0x10E, 0}} << GainRefreshes{} << QString() << 0;
    }

    // The edit callback clicks the phase buttons and slides everything else. After the listed
    // ticks, one more must send nothing, and then the other side is entered to see what it shows.
    void linkedMainPair_gainEditGoesOutOnceIntoBothSides()
    {
        QFETCH(int, channel);
        verifySideTickRow(0x10D, [this](const QString& name, int position) {
            if (name.startsWith("Mainphase"))
                button(name.toLatin1())->click();
            else
                slide(name, position);
        });
        page->timeOut(); // nothing left over
        QVERIFY(waitBehindMarker(processor()));
        QFETCH(FramesPerTick, framesPerTick);
        QCOMPARE(framesOf(processor()), allFrames(framesPerTick));
        verifyPartnerShows(channel == 7 ? 8 : 7);
    }

    void phaseWithThePairLinked_keepsItsOwnIdAndByte()
    {
        // Even with the pair linked, on channel 8 the main L phase button sends id 7 alone, writes
        // only main L's phase byte and raises no gain refresh.
        selectChannel(8);
        zt_READ_DATA.data[zt::main_L_mian_R_link] = 1;
        RefreshLog log;
        button("MainphaseL")->click();
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>{mainFrame("0701")});
        QCOMPARE(int(zt_READ_DATA.data[zt::main_L_phase]), 1);
        QCOMPARE(int(zt_READ_DATA.data[zt::main_R_phase]), 0);
        QVERIFY(log.eventsOf(refresh::cmd_gain_lov).isEmpty());
    }

    // Main L (channel 7): the sing copy of its block (0x100) and its reverb byte 0x11C.
    void offline_editWritesTheImageAndSendsNothing_data()
    {
        addOfflineEditColumns();
        QTest::newRow("output") << "sldr_output" << 73 << 0x100 << 73;
        QTest::newRow("music") << "sldr_music" << 41 << 0x101 << 41;
        QTest::newRow("direct") << "sldr_direct" << 30 << 0x102 << 30;
        QTest::newRow("echo") << "sldr_effect" << 20 << 0x103 << 20;
        QTest::newRow("reverb") << "sldr_effrev" << 10 << 0x11C << 10;
        QTest::newRow("phase inverted") << "MainphaseL" << 0 << 0x10C << 1;
    }

    void offline_editWritesTheImageAndSendsNothing()
    {
        // Channel 7 shows main L, so the edits land in the bytes the rows name.
        selectChannel(7);
        verifyOfflineEditRow(*page, processor());
    }

    // Two values moved within one tick: the first one's refresh must not undo the second.
    void ownRefresh_keepsAnEditStillToBeSent()
    {
        selectChannel(7);
        slide("sldr_music", 41);
        slide("sldr_direct", 30);
        // Music's own refresh for channel 7 reloads the side while direct still waits. Both must
        // go out in this one tick, and the image and slider must keep 30.
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 2), QList<QByteArray>({mainFrame("0129"), mainFrame("021E")}));
        QCOMPARE(int(zt_READ_DATA.data[zt::main_from_mic_dir]), 30);
        QCOMPARE(slider("sldr_direct")->value(), 30);
    }

    // A gain refresh for channel 7 from outside reloads the side from the image, whose direct byte
    // is 0, so the unsent edit is dropped from both the member and the slider.
    void foreignRefresh_reloadsOverAPendingEdit()
    {
        selectChannel(7);
        slide("sldr_direct", 30);
        topmolt->getDevice()->notifyRefresh(refresh::cmd_gain_lov, 7, 0);
        QCOMPARE(int(page->direct_gain), 0);
        QCOMPARE(slider("sldr_direct")->value(), 0);
    }

    // On channel 3, the output slider runs up to 73, drops back to 67 and climbs to 73 again. Each
    // value writes main_gain at once, but nothing leaves before the tick, which sends only the
    // last value, 73 (0x49), shown as 6.0dB.
    void fastOutputDrag_endsWithItsLastValueOnTheWire()
    {
        selectChannel(3);
        QSlider* output = slider("sldr_output");
        QVERIFY(focus(output));
        for (int value = 0; value <= 73; ++value)
            output->setValue(value);
        for (int value = 67; value <= 73; ++value)
            output->setValue(value);
        QCOMPARE(int(zt_READ_DATA.data[zt::main_gain]), 73);
        QVERIFY(waitBehindMarker(processor()));
        QCOMPARE(peer->processor().frameCount(), 0);
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>{mainFrame("0049")});
        QCOMPARE(box("spinBox_output")->text(), QStringLiteral("6.0dB"));
    }

    // Each output slider uses its own id (0 or 16) and its own byte, and 50 goes out as 0x32.
    void outputVolume_goesOutWithItsSidesIdAndByte_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("imageByte");
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("main L: id 0") << "sldr_output" << 0x100 << mainFrame("0032");
        QTest::newRow("main R: id 16") << "sldr_output_r" << 0x12B << mainFrame("1032");
    }

    void outputVolume_goesOutWithItsSidesIdAndByte()
    {
        QFETCH(QString, control);
        QFETCH(int, imageByte);
        QFETCH(QByteArray, frame);
        slide(control, 50);
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>{frame});
        QCOMPARE(int(zt_READ_DATA.data[imageByte]), 50);
    }

    // The right mute switch needs no tick: its frame, id 0x27 with 1, is on the wire right after
    // the click, and its image byte holds 1.
    void muteSwitch_goesOutAtOnce()
    {
        button("mainout_r_switch")->click();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>{mainFrame("2701")});
        QCOMPARE(int(zt_READ_DATA.data[zt::dsk_main_R_gain_mute]), 1);
    }

    void recordVolume_goesOutOnTheNextTickAndShowsMuteAtTheBottom_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("mute");
        QTest::newRow("English") << 0 << "Mute";
        QTest::newRow("Chinese") << 1 << "静音";
    }

    // The first tick applies the language. The byte is the box value plus 38: -30 gives 8, and -38
    // gives 0, which shows as that language's mute text. On the next tick only the last value goes
    // out, with code 0x55 and id 0x26.
    void recordVolume_goesOutOnTheNextTickAndShowsMuteAtTheBottom()
    {
        QFETCH(int, language);
        QFETCH(QString, mute);
        topmolt->getDevice()->SetLanguage(uchar(language));
        page->timeOut();
        typeInto(box("spinBox_record"), "-30");
        QCOMPARE(int(zt_READ_DATA.data[zt::dsk_recordGain]), 8);
        typeInto(box("spinBox_record"), "-38");
        QCOMPARE(int(zt_READ_DATA.data[zt::dsk_recordGain]), 0);
        QCOMPARE(box("spinBox_record")->text(), mute);
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1),
                 QList<QByteArray>{requestFrame(0x55, QByteArray::fromHex("2600"))});
    }

    // Main L holds 12.5 ms as 125 tenths with switch 0x80, and loaddata shows it. Ticking Link To
    // R then ticks the other link box and copies delay and switch into main R's record, button and
    // slider. The tick sends main R's id 20 (0x14) with low byte 0x7D and the switch bit as high
    // byte 0x80.
    void linkToR_copiesMainLsDelayAndSwitch()
    {
        IDEVICE* device = topmolt->getDevice();
        device->setOutDelay(7, 125);
        device->setDelaySwitch(7, 0x80);
        page->loaddata();
        QCOMPARE(box("delaySpinBox_4")->value(), 12.5);
        qobject_cast<QCheckBox*>(widget("delay_main_L"))->click();
        QVERIFY(qobject_cast<QCheckBox*>(widget("delay_main_R"))->isChecked());
        QCOMPARE(device->getOutDelay(8), 125);
        QCOMPARE(int(device->getDelaySwitch(8)), 0x80);
        QVERIFY(button("RMIBut_switch")->isChecked());
        QCOMPARE(slider("MaindelaySlider_R")->value(), 125);
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>{mainFrame("147D80")});
    }

    // Link To R links both sides, so 3.0 typed into main R's box sets both records and both
    // sliders to 30. The tick then sends main L (id 4) and main R (id 20), each 0x1E with a high
    // byte of 0.
    void linkedDelayTyped_setsBothAndSendsMainLFirst()
    {
        qobject_cast<QCheckBox*>(widget("delay_main_L"))->click();
        typeInto(box("delaySpinBox_3"), "3.0");
        IDEVICE* device = topmolt->getDevice();
        QCOMPARE(device->getOutDelay(7), 30);
        QCOMPARE(device->getOutDelay(8), 30);
        QCOMPARE(slider("MaindelaySlider_L")->value(), 30);
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 2),
                 QList<QByteArray>({mainFrame("041E00"), mainFrame("141E00")}));

        peer->processor().clearFrames();
        // Unticking Link To L unticks both boxes and clears maindellink, so the next entry sets
        // main R alone and nothing leaves without a tick.
        qobject_cast<QCheckBox*>(widget("delay_main_R"))->click();
        QVERIFY(!qobject_cast<QCheckBox*>(widget("delay_main_L"))->isChecked());
        QVERIFY(!qobject_cast<QCheckBox*>(widget("delay_main_R"))->isChecked());
        QCOMPARE(int(page->maindellink), 0);
        typeInto(box("delaySpinBox_3"), "5.0"); // unlinked: main L keeps its delay
        QCOMPARE(device->getOutDelay(7), 30);
        QCOMPARE(device->getOutDelay(8), 50);
        QVERIFY(waitBehindMarker(processor()));
        QCOMPARE(peer->processor().frameCount(), 0);
    }

    // The main L and R delays and their switches, unlinked and linked by a delay link box: an
    // edit goes into the device's record of its side (linked: of both sides, the other side's
    // controls following) and out on the next tick with the side's delay id, 4 or 20 (linked:
    // both, main L first), as delay low byte and high byte with the switch in its top bit; the
    // slider's top, 30.0 ms, takes the high byte.
    void delayEdit_goesIntoItsSideOrBothAndOutOnTheTick_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed"); // a box's text; empty: a slider's position or a click
        QTest::addColumn<int>("position");  // -1: a click
        QTest::addColumn<int>("linkBox");   // 0 unlinked; 1 "Link To R" ticked first; 2 "Link To L"
        QTest::addColumn<FramesPerTick>("framesPerTick");
        QTest::addColumn<QList<int>>("delays");   // main L, main R in the device's records
        QTest::addColumn<QList<int>>("switches"); // main L, main R
        QTest::addColumn<QList<int>>("sliders");  // MaindelaySlider_L, MaindelaySlider_R
        // 125 tenths (12.5 ms) is low byte 0x7D and high byte 0 with the switch off.
        const QByteArray left125 = mainFrame("047D00"), right125 = mainFrame("147D00");
        QTest::newRow("L slider") << "MaindelaySlider_L" << "" << 125 << 0 << FramesPerTick{{left125}}
                                  << QList<int>{125, 0} << QList<int>{0, 0} << QList<int>{125, 0};
        QTest::newRow("R slider") << "MaindelaySlider_R" << "" << 125 << 0 << FramesPerTick{{right125}}
                                  << QList<int>{0, 125} << QList<int>{0, 0} << QList<int>{0, 125};
        QTest::newRow("L box") << "delaySpinBox_4" << "12.5" << 0 << 0 << FramesPerTick{{left125}}
                               << QList<int>{125, 0} << QList<int>{0, 0} << QList<int>{125, 0};
        // 300 tenths is 0x012C: low byte 0x2C, high byte 0x01.
        QTest::newRow("L slider at its top: 30.0 ms") << "MaindelaySlider_L" << "" << 300 << 0
                                                      << FramesPerTick{{mainFrame("042C01")}} << QList<int>{300, 0}
                                                      << QList<int>{0, 0} << QList<int>{300, 0};
        // A switch click sets 0x80 in the record and in the high byte, while the delay stays 0.
        QTest::newRow("L switch") << "LMIBut_switch" << "" << -1 << 0 << FramesPerTick{{mainFrame("040080")}}
                                  << QList<int>{0, 0} << QList<int>{0x80, 0} << QList<int>{0, 0};
        QTest::newRow("R switch") << "RMIBut_switch" << "" << -1 << 0 << FramesPerTick{{mainFrame("140080")}}
                                  << QList<int>{0, 0} << QList<int>{0, 0x80} << QList<int>{0, 0};
        // Either link box links both sides, so any edit then goes into both records and out as
        // main L followed by main R.
        for (int linkBox : {1, 2}) {
            const char* box = linkBox == 1 ? "Link To R" : "Link To L";
            QTest::addRow("L slider, %s", box) << "MaindelaySlider_L" << "" << 125 << linkBox
                                               << FramesPerTick{{left125, right125}} << QList<int>{125, 125}
                                               << QList<int>{0, 0} << QList<int>{125, 125};
            QTest::addRow("R slider, %s", box) << "MaindelaySlider_R" << "" << 125 << linkBox
                                               << FramesPerTick{{left125, right125}} << QList<int>{125, 125}
                                               << QList<int>{0, 0} << QList<int>{125, 125};
            QTest::addRow("L box, %s", box) << "delaySpinBox_4" << "12.5" << 0 << linkBox
                                            << FramesPerTick{{left125, right125}} << QList<int>{125, 125}
                                            << QList<int>{0, 0} << QList<int>{125, 125};
            QTest::addRow("L switch, %s", box) << "LMIBut_switch" << "" << -1 << linkBox
                                               << FramesPerTick{{mainFrame("040080"), mainFrame("140080")}}
                                               << QList<int>{0, 0} << QList<int>{0x80, 0x80} << QList<int>{0, 0};
            QTest::addRow("R switch, %s", box) << "RMIBut_switch" << "" << -1 << linkBox
                                               << FramesPerTick{{mainFrame("040080"), mainFrame("140080")}}
                                               << QList<int>{0, 0} << QList<int>{0x80, 0x80} << QList<int>{0, 0};
        }
    }

    void delayEdit_goesIntoItsSideOrBothAndOutOnTheTick()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(int, position);
        QFETCH(int, linkBox);
        QFETCH(FramesPerTick, framesPerTick);
        QFETCH(QList<int>, delays);
        QFETCH(QList<int>, switches);
        QFETCH(QList<int>, sliders);
        // The link is made and its tick drained and cleared beforehand, so the frames compared are
        // the edit's alone.
        if (linkBox != 0) {
            qobject_cast<QCheckBox*>(widget(linkBox == 1 ? "delay_main_L" : "delay_main_R"))->click();
            page->timeOut(); // the linked side's copy goes out first
            QVERIFY(waitBehindMarker(processor()));
            processor().clearFrames();
        }
        // A typed text means typing, position -1 means a click, and anything else means a slide.
        if (!typed.isEmpty())
            typeInto(box(control.toLatin1()), typed);
        else if (position < 0)
            button(control.toLatin1())->click();
        else
            slide(control, position);
        verifyFramesPerTick(*page, processor(), framesPerTick);
        IDEVICE* device = topmolt->getDevice();
        QCOMPARE((QList<int>{device->getOutDelay(7), device->getOutDelay(8)}), delays);
        QCOMPARE((QList<int>{device->getDelaySwitch(7), device->getDelaySwitch(8)}), switches);
        QCOMPARE((QList<int>{slider("MaindelaySlider_L")->value(), slider("MaindelaySlider_R")->value()}), sliders);
        // Each switch button must be checked exactly when its side's record holds a switch bit.
        QCOMPARE(button("LMIBut_switch")->isChecked(), switches[0] != 0);
        QCOMPARE(button("RMIBut_switch")->isChecked(), switches[1] != 0);
    }

    // Ticking "Link To L" copies main R's delay and switch to main L and sends main L's delay on
    // the next tick, as "Link To R" does the other way.
    void linkToL_copiesMainRsDelayAndSwitch()
    {
        IDEVICE* device = topmolt->getDevice();
        device->setOutDelay(8, 77);
        device->setDelaySwitch(8, 0x80);
        page->loaddata();
        qobject_cast<QCheckBox*>(widget("delay_main_R"))->click();
        QVERIFY(qobject_cast<QCheckBox*>(widget("delay_main_L"))->isChecked());
        QCOMPARE(device->getOutDelay(7), 77);
        QCOMPARE(int(device->getDelaySwitch(7)), 0x80);
        QVERIFY(button("LMIBut_switch")->isChecked());
        QCOMPARE(slider("MaindelaySlider_L")->value(), 77);
        // 77 tenths shows as 7.7 in main L's box, and the tick sends id 4 with low byte 0x4D and
        // high byte 0x80.
        QCOMPARE(box("delaySpinBox_4")->value(), 7.7);
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>{mainFrame("044D80")});
    }

    // The refresh with 60 and 5 leaves the main outputs at 73. With 60 and 8 it caps both sliders
    // at 60, whose boxes then top at -0.5 dB, 13 steps of 0.5 dB below the 6.0 that 73 shows.
    void outputMaximum_followsTheMainOutputsGroupOnly()
    {
        IDEVICE* device = topmolt->getDevice();
        device->notifyRefresh(refresh::CMD_MAX_VALUE, 60, 5);
        QCOMPARE(slider("sldr_output")->maximum(), 73);
        device->notifyRefresh(refresh::CMD_MAX_VALUE, 60, 8);
        for (const char* name : {"sldr_output", "sldr_output_r"})
            QCOMPARE(slider(name)->maximum(), 60);
        for (const char* name : {"spinBox_output", "spinBox_output_r"})
            QCOMPARE(box(name)->maximum(), -0.5);
    }

    // The phase radio pairs outside the page's area: a click sets the phase of its side and
    // the pair's other radio, and the phase goes out on the tick like the phase buttons' (main
    // L id 7 into 0x10C, main R id 23 into 0x137).
    void phaseRadios_setTheirSidesPhaseForTheTick_data()
    {
        QTest::addColumn<QString>("first");   // clicked and sent before, or empty
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("twin");    // the pair's other radio, unchecked after
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("imageByte");
        QTest::addColumn<int>("phase");
        QTest::newRow("main L 180") << "" << "radio_mainphase_180" << "radio_mainphase_0" << mainFrame("0701") << 0x10C << 1;
        QTest::newRow("main L 0") << "radio_mainphase_180" << "radio_mainphase_0" << "radio_mainphase_180"
                                  << mainFrame("0700") << 0x10C << 0;
        QTest::newRow("main R 180") << "" << "radio_mainphase_181" << "radio_mainphase_1" << mainFrame("1701") << 0x137 << 1;
        QTest::newRow("main R 0") << "radio_mainphase_181" << "radio_mainphase_1" << "radio_mainphase_181"
                                  << mainFrame("1700") << 0x137 << 0;
    }

    void phaseRadios_setTheirSidesPhaseForTheTick()
    {
        QFETCH(QString, first);
        QFETCH(QString, clicked);
        QFETCH(QString, twin);
        QFETCH(QByteArray, frame);
        QFETCH(int, imageByte);
        QFETCH(int, phase);
        selectChannel(7);
        // A first click sets the phase to 1 and is sent and cleared, so clicking back to 0 is a
        // change the tick must send.
        if (!first.isEmpty()) {
            radio(first.toLatin1())->click();
            page->timeOut();
            QVERIFY(waitBehindMarker(processor()));
            processor().clearFrames();
        }
        radio(clicked.toLatin1())->click();
        QVERIFY(radio(clicked.toLatin1())->isChecked());
        QVERIFY(!radio(twin.toLatin1())->isChecked());
        page->timeOut();
        QCOMPARE(framesBeforeMarker(processor(), 1), QList<QByteArray>{frame});
        QCOMPARE(int(zt_READ_DATA.data[imageByte]), phase);
    }

    // The compressor switch outside the page's area keeps its value in the page and sends nothing.
    void compressorRadios_keepTheSwitchAndSendNothing()
    {
        radio("radio_comp_on")->click();
        QCOMPARE(int(page->comp_onoff), 1);
        verifyTickSendsNothing();
        radio("radio_comp_off")->click();
        QCOMPARE(int(page->comp_onoff), 0);
        verifyTickSendsNothing();
    }

    // Refresh 252 reloads the side its arg1 names, whatever the channel, and shows it.
    void copyRefresh_showsTheSideItNames_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("music");
        QTest::newRow("main L") << 7 << 11;
        QTest::newRow("main R") << 8 << 22;
    }

    // Channel 5 shows neither side; the distinct music bytes, 11 for main L and 22 for main R,
    // tell which side loaded, and nothing goes out.
    void copyRefresh_showsTheSideItNames()
    {
        QFETCH(int, side);
        QFETCH(int, music);
        selectChannel(5);
        zt_READ_DATA.data[0x101] = 11;
        zt_READ_DATA.data[0x12C] = 22;
        topmolt->getDevice()->notifyRefresh(refresh::cmd_copydis, side, 0);
        QCOMPARE(slider("sldr_music")->value(), music);
        QCOMPARE(framesBeforeMarker(processor()), QList<QByteArray>());
    }

    // Mode 0 disables both record rows and greys the box text. Each mode from 1 to 3 is followed
    // by 0 again, so every switch is checked both ways, and the enabled box ends with white text.
    void auxiliaryMode_enablesTheRecordControls()
    {
        IDEVICE* device = topmolt->getDevice();
        device->notifyRefresh(refresh::cmd_disMode, 5, 0);
        for (const char* name : {"sldr_record", "sldr_record_2", "spinBox_record", "spinBox_record_2"})
            QVERIFY(!widget(name)->isEnabled());
        QCOMPARE(box("spinBox_record")->styleSheet(), QStringLiteral("color:rgb(180, 180, 180);"));
        device->notifyRefresh(refresh::cmd_disMode, 4, 1); // another event: nothing changes
        QVERIFY(!widget("sldr_record")->isEnabled());
        // Every mode but 0 has the record outputs.
        for (int mode : {0, 1, 0, 2, 0, 3}) {
            device->notifyRefresh(refresh::cmd_disMode, 5, mode);
            for (const char* name : {"sldr_record", "sldr_record_2", "spinBox_record", "spinBox_record_2"})
                QCOMPARE(widget(name)->isEnabled(), mode != 0);
        }
        QCOMPARE(box("spinBox_record_2")->styleSheet(), QStringLiteral("color:white;"));
    }

    void programLoad_thenDeviceData_showsTheLoadedSide()
    {
        // Each main R byte gets its own value so that a wrong byte stands out. CMD_DISP_DATA loads
        // without drawing and CMD_DEVICE_DATA draws, with the right record byte 21 shown as 21 -
        // 38 = -17.0.
        selectChannel(8);
        zt_READ_DATA.data[zt::main_R_from_mus_gain] = 11;
        zt_READ_DATA.data[zt::main_R_from_mic_dir_gain] = 12;
        zt_READ_DATA.data[zt::main_R_from_eff_gain] = 13;
        zt_READ_DATA.data[zt::main_R_from_rev_gain] = 14;
        zt_READ_DATA.data[zt::main_gain] = 50;
        zt_READ_DATA.data[zt::main_R_gain] = 51;
        zt_READ_DATA.data[zt::dsk_recordGain] = 20;
        zt_READ_DATA.data[zt::dsk_recordGain_r] = 21;
        zt_READ_DATA.data[zt::main_L_phase] = 1;
        IDEVICE* device = topmolt->getDevice();
        device->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        QCOMPARE(slider("sldr_music")->value(), 0); // nothing shown yet
        device->notifyRefresh(refresh::CMD_DEVICE_DATA, 0, 0);
        QCOMPARE(slider("sldr_music")->value(), 11);
        QCOMPARE(slider("sldr_direct")->value(), 12);
        QCOMPARE(slider("sldr_effect")->value(), 13);
        QCOMPARE(slider("sldr_effrev")->value(), 14);
        QCOMPARE(slider("sldr_output")->value(), 50);
        QCOMPARE(slider("sldr_output_r")->value(), 51);
        QCOMPARE(slider("sldr_record")->value(), 20);
        QCOMPARE(box("spinBox_record_2")->value(), -17.0);
        QVERIFY(button("MainphaseL")->isChecked()); // main L's phase comes along on main R
    }

    // A gain refresh for main R reloads main L's phase too, so its button turns checked.
    void gainRefreshOnMainR_takesMainLsPhaseToo()
    {
        selectChannel(8);
        zt_READ_DATA.data[zt::main_L_phase] = 1;
        IDEVICE* device = topmolt->getDevice();
        device->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        device->notifyRefresh(refresh::cmd_gain_lov, 8, 0);
        QVERIFY(button("MainphaseL")->isChecked());
    }

    void changedance_loadsTheDanceBytesOfTheSide()
    {
        // changedance reads main R's four dance level bytes and both dance phase bytes; the volume
        // bytes set here must stay off the page, and nothing goes out.
        selectChannel(8);
        zt_READ_DATA.data[zt::sing_or_disco] = 1;
        zt_READ_DATA.data[zt::main_R_from_mus_gain_r] = 21;
        zt_READ_DATA.data[zt::main_R_from_mic_dir_gain_r] = 22;
        zt_READ_DATA.data[zt::main_R_from_eff_gain_r] = 23;
        zt_READ_DATA.data[zt::main_R_from_rev_gain_r] = 24;
        zt_READ_DATA.data[zt::main_L_phase_r] = 1;
        zt_READ_DATA.data[zt::main_R_phase_r] = 1;
        zt_READ_DATA.data[zt::main_gain] = 30;
        zt_READ_DATA.data[zt::main_R_gain_r] = 99; // the output volume stays on the sing byte
        page->changedance();
        QCOMPARE(slider("sldr_music")->value(), 21);
        QCOMPARE(slider("sldr_direct")->value(), 22);
        QCOMPARE(slider("sldr_effect")->value(), 23);
        QCOMPARE(slider("sldr_effrev")->value(), 24);
        QVERIFY(button("MainphaseL")->isChecked());
        QVERIFY(button("MainphaseR")->isChecked());
        QCOMPARE(int(page->mainout_l_gain), 0); // changedance takes no volume
        QCOMPARE(framesBeforeMarker(processor()), QList<QByteArray>());
    }

    // The main output volume (group B bit 3) takes both volume rows with their switches; the
    // other main output parameters (group C bit 0) the level rows of the left column and the
    // delay, phase, link and PRE controls of the right one; nothing else on the page is locked.
    void locks_takeTheirControlsAway_data()
    {
        // The first status byte turns locking on. The third carries group B, where 0x08 locks the
        // volumes, and the fourth carries group C, where 0x01 locks the parameters. The fourth row
        // sets every other bit, and the last row has both bits set with locking off.
        addLockColumns();
        QTest::addColumn<QStringList>("locked");
        const QStringList volume{"sldr_output",   "spinBox_output",   "mainout_l_switch",
                                 "sldr_output_r", "spinBox_output_r", "mainout_r_switch"};
        const QStringList parameters{
            "groupBox_4",                                                                             // left column
            "LMIBut_switch", "MainphaseL", "delay_main_L", "MaindelaySlider_L", "delaySpinBox_4",      // left delay
            "RMIBut_switch", "MainphaseR", "delay_main_R", "MaindelaySlider_R", "delaySpinBox_3",      // right delay
            "sldr_record_2", "spinBox_record_2",                                                      // right PRE
        };
        QTest::newRow("main volume") << QByteArray::fromHex("01000800") << true << false << volume;
        QTest::newRow("other parameters") << QByteArray::fromHex("01000001") << false << true << parameters;
        QTest::newRow("both") << QByteArray::fromHex("01000801") << true << true << volume + parameters;
        QTest::newRow("every other bit") << QByteArray::fromHex("01FFF7FE") << false << false << QStringList{};
        QTest::newRow("lock off") << QByteArray::fromHex("00000801") << false << false << QStringList{};
    }

    void locks_takeTheirControlsAway()
    {
        QFETCH(QByteArray, status);
        QFETCH(bool, volumeLocked);
        QFETCH(bool, parametersLocked);
        QFETCH(QStringList, locked);
        // The live controls are taken before the status arrives, so the kit can tell exactly which
        // ones the lock disabled.
        const QList<QWidget*> liveBefore = liveInputControls(*page);
        connectWithStatus(status);
        verifyLockTakesExactly(*page, liveBefore, locked);
        verifyLock(*page, {"THR_mainvol"},
                   {"sldr_output", "spinBox_output", "sldr_output_r", "spinBox_output_r", "mainout_l_switch",
                    "mainout_r_switch"},
                   volumeLocked);
        verifyLock(*page, {"THR_param", "THR_param1"},
                   {"sldr_direct", "spinBox_music", "sldr_record_2", "MaindelaySlider_L", "delaySpinBox_3",
                    "LMIBut_switch", "MainphaseR", "delay_main_L"},
                   parametersLocked);
        // The overlays stay beneath the group boxes.
        QVERIFY(page->children().indexOf(widget("THR_param")) < page->children().indexOf(widget("groupBox_4")));

        // A click near the right end of the 131-wide slider moves it. Under the volume lock the
        // tick must send nothing; unlocked, the frame count is not compared.
        QTest::mouseClick(slider("sldr_output"), Qt::LeftButton, {}, QPoint(120, 13));
        page->timeOut();
        QVERIFY(waitBehindMarker(processor()));
        if (volumeLocked)
            QCOMPARE(peer->processor().frameCount(), 0);
        verifyKeyOnSlider("sldr_direct", parametersLocked);
    }

    void automaticMode_tintsButLocksNothing() { verifyAutomaticModeTintsButLocksNothing("THR_param_2"); }

    // Rows give a control, its English caption and its Chinese caption; the link boxes and mute
    // switches are checked alongside the labels.
    void captions_inBothLanguages_data()
    {
        addCaptionRows({
            {"label_8", "Direct Vol", "直达声音量"}, {"label_11", "Echo Vol", "回声音量"},
            {"label_13", "Revb Vol", "混响音量"},    {"label_9", "Music Vol", "音乐音量"},
            {"label_14", "PRE_L Vol", "PRE输出左"},  {"label_16", "PRE_R Vol", "PRE输出右"},
            {"label_95", "L Delay", "左延时"},        {"label_101", "R Delay", "右延时"},
            {"label_12", "Out_L Vol", "主输出音量左"}, {"label_15", "Out_R Vol", "主输出音量右"},
            {"delay_main_L", "Link To R", "链接到右延时"}, {"delay_main_R", "Link To L", "链接到左延时"},
            {"mainout_l_switch", "Mute", "静音"},     {"mainout_r_switch", "Mute", "静音"},
        });
    }

    void captions_inBothLanguages() { verifyCaptionRow(*page, CaptionFont::Family); }

    // Before a tick the boxes keep their built-in texts. The tick applies English (Mute, ms), and
    // language 1 with another tick gives the Chinese ones.
    void boxTexts_followTheLanguage()
    {
        page->timeOut();
        QCOMPARE(box("spinBox_direct")->text(), QStringLiteral("Mute"));
        QCOMPARE(box("delaySpinBox_4")->suffix(), QStringLiteral("ms"));
        topmolt->getDevice()->SetLanguage(1);
        page->timeOut();
        QCOMPARE(box("spinBox_output_r")->text(), QStringLiteral("静音"));
        QCOMPARE(box("delaySpinBox_3")->suffix(), QStringLiteral("毫秒"));
    }

    // Rows give object name, class, parent and geometry on the 462 by 265 form; the legacy
    // container lies outside the form's area.
    void form_placesItsWidgets_data()
    {
        addPlacementColumns();
        QTest::newRow("left column") << "groupBox_4" << "QGroupBox" << "FormCinemaVol" << QRect(0, 0, 150, 261);
        QTest::newRow("right column") << "groupBox_7" << "QGroupBox" << "FormCinemaVol" << QRect(152, 0, 261, 261);
        QTest::newRow("legacy container") << "widget" << "QWidget" << "FormCinemaVol" << QRect(680, 360, 16, 21);
        QTest::newRow("direct box") << "spinBox_direct" << "QDoubleSpinBoxCliced" << "groupBox_4"
                                    << QRect(77, 10, 65, 22);
        QTest::newRow("music slider") << "sldr_music" << "QSlider" << "groupBox_4" << QRect(10, 184, 131, 26);
        QTest::newRow("output box") << "spinBox_output" << "QDoubleSpinBoxCliced" << "groupBox_7"
                                    << QRect(144, 135, 60, 22);
        QTest::newRow("link box") << "delay_main_L" << "QCheckBox" << "groupBox_7" << QRect(150, 10, 111, 16);
        QTest::newRow("right delay box") << "delaySpinBox_3" << "QDoubleSpinBoxCliced" << "groupBox_7"
                                         << QRect(160, 92, 70, 20);
        QTest::newRow("curve") << "Compwidget" << "CompressorCur" << "groupBox_music_limit" << QRect(26, 28, 152, 152);
        QTest::newRow("legacy box") << "spinbox_sur_left_gain" << "QSpinBoxCliced" << "groupBox3"
                                    << QRect(2, 90, 48, 22);
        QTest::newRow("main panel") << "THR_param_2" << "QWidget" << "FormCinemaVol" << QRect(-10, 0, 541, 271);
        QTest::newRow("volume panel") << "THR_mainvol" << "QWidget" << "FormCinemaVol" << QRect(0, 0, 241, 61);
    }

    void form_placesItsWidgets()
    {
        // The callback accepts the curve row by its C++ type, so a CompressorCur counts as a match
        // for its class name.
        verifyPlacement(*page, [](const QWidget* found, const QString& className) {
            return className == "CompressorCur" && dynamic_cast<const CompressorCur*>(found);
        });
    }

    // Children are listed in stacking order, so the four overlay panels, listed first, lie beneath
    // the group boxes.
    void form_stacksThePanelsBeneathTheColumns()
    {
        QCOMPARE(childWidgetNames(*page),
                 QStringList({"THR_param1", "THR_mainvol", "THR_param_2", "THR_param", "widget", "sldr_balancd",
                              "groupBox_music_limit", "groupBox", "groupBox_2", "groupBox_3", "groupBox_4",
                              "groupBox_5", "label", "groupBox_6", "label_10", "groupBox_7"}));
    }

    // A fresh form: the balance combo has 41 steps with the middle one, index 20, selected, and
    // the ratio combo starts at 2:1. The off and 0 radios are checked, the level boxes show the
    // built-in mute text, and the test line edit is hidden.
    void form_statesAfterSetUp()
    {
        FormCinemaVol fresh; // before any refresh or tick
        auto* balance = fresh.findChild<QComboBox*>("comboBox_balance");
        QCOMPARE(balance->count(), 41);
        QCOMPARE(balance->currentIndex(), 20);
        QCOMPARE(balance->itemText(0), QStringLiteral("右  0%"));
        QCOMPARE(balance->itemText(1), QStringLiteral("右  5%"));
        QCOMPARE(balance->itemText(20), QStringLiteral("左右100%"));
        QCOMPARE(balance->itemText(39), QStringLiteral("左 5%"));
        QCOMPARE(balance->itemText(40), QStringLiteral("左 0%"));
        QCOMPARE(fresh.findChild<QComboBox*>("spinbox_comp_ratio1")->currentText(), QStringLiteral("2:1"));
        QCOMPARE(fresh.findChild<QComboBox*>("spinbox_comp_ratio1")->itemText(6), QStringLiteral("128:1"));
        for (const char* name : {"radio_comp_off", "radio_mainphase_0", "radio_mainphase_1"})
            QVERIFY(fresh.findChild<QRadioButton*>(name)->isChecked());
        for (const char* name : {"spinBox_effrev", "spinBox_record", "spinBox_record_2", "spinBox_output"})
            QCOMPARE(fresh.findChild<QDoubleSpinBox*>(name)->text(), QStringLiteral("静音"));
        QCOMPARE(fresh.findChild<QSpinBox*>("spinbox_sub_gain")->value(), 60);
        QCOMPARE(fresh.findChild<QCheckBox*>("delay_main_R")->font().family(), QStringLiteral("宋体"));
        QCOMPARE(fresh.findChild<QLabel*>("label_39")->font().pointSize(), 9);
        QVERIFY(fresh.findChild<QWidget*>("lineEdit")->isHidden());
        QCOMPARE(int(fresh.balance), 20); // no slot ran while the form was built
        QCOMPARE(int(fresh.comp_ratio), 0);
    }

    // Typing AB and clicking the hidden button sets its caption to the text's character codes, 65
    // and 66, followed by zeros, ten values in all.
    void hiddenTestButton_showsTheTextsBytes()
    {
        qobject_cast<QLineEdit*>(widget("lineEdit"))->setText("AB");
        button("pushButton")->click();
        QCOMPARE(button("pushButton")->text(), QStringLiteral("65 66 0 0 0 0 0 0 0 0 "));
    }

private:
    // Selects the side shown: 7 is main L and 8 is main R, while 3 and 5, as used here, show
    // neither.
    void selectChannel(int channel)
    {
        topmolt->getDevice()->setChannel(channel);
    }

};

// Runs every slot of this class; main.cpp calls it by the class name.
int runCinemaVolTests(int argc, char** argv)
{
    CinemaVolTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cinemavol.moc"
