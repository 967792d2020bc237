/*
 * Drives the surround page through MixPageFixture against a fake processor; init starts the pty
 * peer, puts the device on channel 9 and opens the page, and cleanup stops the peer. Channel 9 is
 * surround L and 10 surround R; each side has a sing and a dance copy of its bytes in the global
 * image zt_READ_DATA, chosen by zt::sing_or_disco, and zt::sur_L_sur_R_link joins the two sides.
 * Edits go through sliders, boxes and radios, page->timeOut() runs one tick, and refreshes sent
 * through the device's notifyRefresh load, redraw, set ranges or enter a channel. The frames
 * received, the image bytes and the widget states are compared after each step.
 */
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "MixPageFixture.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "ToolbarTestKit.h"
#include "formsurroundparams.h"
#include "paramspinbox.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <cstring>
#include <memory>

namespace {

// Wraps a hex payload, parameter id then raw value, in a command-0x54 request.
QByteArray surroundFrame(const char* payload)
{
    return requestFrame(0x54, QByteArray::fromHex(payload));
}

// Worked out byte by byte: command 0x54, two payload bytes, the 7-bit sum from the 01.
const QByteArray kOutput73OnR = QByteArray::fromHex("112233A30154021049" "30" "445566");
// Right-side ids are the left ids with 0x10 added: output 0x00 becomes 0x10, direct 0x02 becomes
// 0x12 and phase 0x07 becomes 0x17, while the linked frame keeps the left id 0x00; 0x28 is 40 and
// 0x49 is 73.
const QByteArray kDirect40OnR = QByteArray::fromHex("112233A30154021228" "11" "445566");
const QByteArray kOutput73Linked = QByteArray::fromHex("112233A30154020049" "20" "445566");
const QByteArray kPhaseOnR = QByteArray::fromHex("112233A30154021701" "6F" "445566");

} // namespace

// The surround page alone against the fake processor: its tick by side, copy and link, its own
// refresh, the ranges, the locks, the captions and the form.
class SurroundParamsTest : public QObject, protected MixPageFixture<FormSurroundParams>
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(startPeer());
        topmolt->getDevice()->setChannel(9);
        QVERIFY(openPage(231, 300));
    }

    void cleanup() { stopPeer(); }

    void tick_sendsBySideCopyAndLink_data()
    {
        // Each row gives the channel, the copy (0 sing, 1 dance), the link byte, the edits in
        // order, the frames expected on each tick, the image bytes expected afterwards and the
        // gain refreshes expected; sing rows send every pending value in one tick, dance and
        // linked rows one value per tick.
        addSideTickColumns(); // an edit named "phase" clicks the inverted phase
        QTest::newRow("R, sing, unlinked: output id 0x10")
            << 10 << 0 << 0 << SliderEdits{{"slider_output_gain", 73}} << FramesPerTick{{kOutput73OnR}}
            << ImageBytes{{0x1D1, 73}, {0x1DE, 0}, {0x1A6, 0}} << GainRefreshes{gainRefresh(10)};
        QTest::newRow("R, dance, unlinked: the dance byte")
            << 10 << 1 << 0 << SliderEdits{{"slider_output_gain", 73}} << FramesPerTick{{kOutput73OnR}}
            << ImageBytes{{0x1DE, 73}, {0x1D1, 0}} << GainRefreshes{gainRefresh(10)};
        QTest::newRow("R, sing: the own refresh keeps the pending direct")
            << 10 << 0 << 0 << SliderEdits{{"slider_output_gain", 73}, {"slider_direct_2", 40}}
            << FramesPerTick{{kOutput73OnR, kDirect40OnR}} << ImageBytes{{0x1D1, 73}, {0x1D3, 40}}
            << GainRefreshes{gainRefresh(10), gainRefresh(10)};
        QTest::newRow("R, dance: one value per tick")
            << 10 << 1 << 0 << SliderEdits{{"slider_output_gain", 73}, {"slider_direct_2", 40}}
            << FramesPerTick{{kOutput73OnR}, {kDirect40OnR}} << ImageBytes{{0x1DE, 73}, {0x1E0, 40}}
            << GainRefreshes{gainRefresh(10), gainRefresh(10)};
        QTest::newRow("R, linked: the left id into both sides, the tick ends")
            << 10 << 0 << 1 << SliderEdits{{"slider_output_gain", 73}, {"slider_direct_2", 40}}
            << FramesPerTick{{kOutput73Linked}, {surroundFrame("0228")}}
            << ImageBytes{{0x1A6, 73}, {0x1D1, 73}, {0x1A8, 40}, {0x1D3, 40}}
            << GainRefreshes{gainRefresh(10), gainRefresh(10)};
        // The phase click raises no gain refresh and does not end the tick, so the output level
        // follows in the same tick; surround R's phase byte 0x1DD gets 1 while surround L's 0x1B2
        // stays 0.
        QTest::newRow("R, phase: no refresh, the tick goes on")
            << 10 << 0 << 0 << SliderEdits{{"phase", 1}, {"slider_output_gain", 73}}
            << FramesPerTick{{kPhaseOnR, kOutput73OnR}} << ImageBytes{{0x1DD, 1}, {0x1B2, 0}, {0x1D1, 73}}
            << GainRefreshes{gainRefresh(10)};
        // Music is edited first and reverb second, yet reverb (id 0x08, value 20) goes out before
        // music (id 0x01, value 40): the tick follows the page's order, not the order of the
        // edits.
        QTest::newRow("L, sing: the left ids and bytes")
            << 9 << 0 << 0 << SliderEdits{{"slider_music_2", 40}, {"slider_rev", 20}}
            << FramesPerTick{{surroundFrame("0814"), surroundFrame("0128")}}
            << ImageBytes{{0x1C2, 20}, {0x1A7, 40}, {0x1D2, 0}}
            << GainRefreshes{gainRefresh(9), gainRefresh(9)};
        // Channel 4 is neither side: the edit is used up over two ticks with no frame, no image
        // write and no gain refresh.
        QTest::newRow("another channel: consumed, nothing sent or written")
            << 4 << 0 << 0 << SliderEdits{{"slider_output_gain", 73}} << FramesPerTick{{}, {}}
            << ImageBytes{{0x1A6, 0}, {0x1D1, 0}} << GainRefreshes{};
    }

    void tick_sendsBySideCopyAndLink()
    {
        // The lambda applies each edit in turn; an edit named "phase" clicks radio_surrphase_off
        // instead of moving a slider.
        verifySideTickRow(zt::sur_L_sur_R_link, [this](const QString& name, int position) {
            if (name == "phase")
                radio("radio_surrphase_off")->click();
            else
                slide(name, position);
        });
        QFETCH(FramesPerTick, framesPerTick);
        page->timeOut(); // nothing left over
        QVERIFY(waitBehindMarker(processor()));
        // allFrames joins the per-tick lists, so the order across ticks is checked as well as the
        // total.
        QCOMPARE(framesOf(processor()), allFrames(framesPerTick));
    }

    // Surround L/R linked (0x1B3 = 1): each value edited on either side goes out once with
    // surround L's id, is written into both sides' bytes of the copy 0x838 selects (the other
    // copy keeps its bytes) and ends the tick, so the music level edited after it follows on the
    // next tick; the gains raise 193 with the channel, the phase none. The other side then shows
    // the value.
    void linkedSurroundPair_editGoesOutOnceIntoBothSides_data()
    {
        addSideTickColumns(); // an edit named "phase" clicks the inverted phase
        // The partner columns take the control name and shown value appended last to each row.
        addPartnerColumns();
        struct Value
        {
            const char* name;
            const char* control;
            int id;
            int left[2];  // surround L's bytes: sing, dance
            int right[2]; // surround R's bytes: sing, dance
        };
        // Each value's left id and its four image bytes, sing and dance for each side; music comes
        // last because it is also the follow-up edit.
        const Value values[] = {
            {"phase", "radio_surrphase_off", 0x07, {0x1B2, 0x1C0}, {0x1DD, 0x1EA}},
            {"output", "slider_output_gain", 0x00, {0x1A6, 0x1B4}, {0x1D1, 0x1DE}},
            {"direct", "slider_direct_2", 0x02, {0x1A8, 0x1B6}, {0x1D3, 0x1E0}},
            {"reverb", "slider_rev", 0x08, {0x1C2, 0x1C3}, {0x1EB, 0x1EC}},
            {"echo", "slider_echo_2", 0x03, {0x1A9, 0x1B7}, {0x1D4, 0x1E1}},
            {"music", "slider_music_2", 0x01, {0x1A7, 0x1B5}, {0x1D2, 0x1DF}},
        };
        const Value& music = values[5];
        for (const Value& value : values) {
            const bool phase = value.id == 0x07;
            // Levels are edited to 44 and the phase to 1; unless the value is music itself, music
            // is then moved to 30, giving a second frame 011E (id 0x01, value 30) on the next
            // tick. For direct on surround R, dance: 44 goes to 0x1B6 and 0x1E0, 0x1A8 and 0x1D3
            // stay 0, 30 goes to 0x1B5 and 0x1DF, and two gain refreshes come for channel 10.
            const int shown = phase ? 1 : 44;
            const bool last = value.id == music.id; // nothing follows the music level
            // Six values, two sides and two copies give 24 rows, each with the link byte set to 1.
            for (int channel : {9, 10}) {
                for (int dance : {0, 1}) {
                    SliderEdits edits{{phase ? "phase" : value.control, shown}};
                    FramesPerTick frames{{requestFrame(0x54, idAndValue(value.id, shown))}};
                    // The other copy's bytes on both sides are expected to stay 0, which shows
                    // that the write goes only to the copy zt::sing_or_disco selects.
                    ImageBytes written{{value.left[dance], shown}, {value.right[dance], shown},
                                       {value.left[1 - dance], 0}, {value.right[1 - dance], 0}};
                    GainRefreshes refreshes;
                    // Level edits raise one gain refresh each for the current channel; the phase
                    // raises none.
                    if (!phase)
                        refreshes << gainRefresh(channel);
                    if (!last) {
                        edits << qMakePair(QString::fromLatin1(music.control), 30);
                        frames << QList<QByteArray>{surroundFrame("011E")};
                        written << qMakePair(music.left[dance], 30) << qMakePair(music.right[dance], 30);
                        refreshes << gainRefresh(channel);
                    }
                    QTest::addRow("%s on surround %s, %s", value.name, channel == 9 ? "L" : "R", dance ? "dance" : "sing")
                        << channel << dance << 1 << edits << frames << written << refreshes
                        << QString::fromLatin1(value.control) << shown;
                }
            }
        }
    }

    void linkedSurroundPair_editGoesOutOnceIntoBothSides()
    {
        QFETCH(int, channel);
        // Runs the shared tick check on the row, then checks that the other side, 10 for 9 and 9
        // for 10, shows the row's value.
        tick_sendsBySideCopyAndLink();
        verifyPartnerShows(channel == 9 ? 10 : 9);
    }

    // Surround R (channel 10): the sing copy of its block (0x1D1) and its reverb byte 0x1EB.
    void offline_editWritesTheImageAndSendsNothing_data()
    {
        // Each row gives the control, the position to set, the image byte and the value it must
        // hold; the phase row clicks radio_surrphase_off and expects 1 at 0x1DD.
        addOfflineEditColumns();
        QTest::newRow("output") << "slider_output_gain" << 73 << 0x1D1 << 73;
        QTest::newRow("music") << "slider_music_2" << 50 << 0x1D2 << 50;
        QTest::newRow("direct") << "slider_direct_2" << 40 << 0x1D3 << 40;
        QTest::newRow("echo") << "slider_echo_2" << 30 << 0x1D4 << 30;
        QTest::newRow("reverb") << "slider_rev" << 20 << 0x1EB << 20;
        QTest::newRow("phase inverted") << "radio_surrphase_off" << 0 << 0x1DD << 1;
    }

    void offline_editWritesTheImageAndSendsNothing()
    {
        // Set before the row runs so that the edits land in surround R's bytes.
        topmolt->getDevice()->setChannel(10);
        verifyOfflineEditRow(*page, processor());
    }

    // An edit still pending when the channel turns belongs to the side it was made on: it goes
    // out for that side, and the new side shows its own value and sends nothing.
    void pendingEdit_goesToItsSideWhenTheChannelTurns()
    {
        // The direct edit is made on channel 9 and left pending; the channel then turns to 10, and
        // cmd_gain_lov reloads the slider from surround R's byte, 30, without sending anything.
        slide("slider_direct_2", 40); // on channel 9
        zt_READ_DATA.data[zt::sur_R_from_mic_dir] = 30;
        IDEVICE* device = topmolt->getDevice();
        device->setChannel(10);
        device->notifyRefresh(refresh::cmd_gain_lov, 10, 0);
        QCOMPARE(slider("slider_direct_2")->value(), 30);
        page->timeOut();
        // The pending 40 still goes out under surround L's id 0x02 and lands in
        // sur_L_from_mic_dir, while surround R's byte keeps its 30.
        QCOMPARE(framesBeforeMarker(processor()), QList<QByteArray>{surroundFrame("0228")});
        QCOMPARE(int(zt_READ_DATA.data[zt::sur_L_from_mic_dir]), 40);
        QCOMPARE(int(zt_READ_DATA.data[zt::sur_R_from_mic_dir]), 30);
    }

    void displayData_loadsTheSideWithoutRedrawing()
    {
        IDEVICE* device = topmolt->getDevice();
        device->setChannel(10);
        zt_READ_DATA.data[zt::sing_or_disco] = 1;
        zt_READ_DATA.data[zt::sur_R_gain_r] = 50;
        zt_READ_DATA.data[zt::sur_R_phase_r] = 1;
        // CMD_DISP_DATA only loads the page's fields from the image (Surroutput 50, phase 1) and
        // leaves the slider where it was; CMD_DEVICE_DATA then redraws the controls from those
        // fields.
        device->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        QCOMPARE(int(page->Surroutput), 50);
        QCOMPARE(int(page->phase), 1);
        QCOMPARE(slider("slider_output_gain")->value(), 0);
        device->notifyRefresh(refresh::CMD_DEVICE_DATA, 0, 0);
        QCOMPARE(slider("slider_output_gain")->value(), 50);
        QVERIFY(radio("radio_surrphase_off")->isChecked());
    }

    void changedance_showsTheOtherCopyOfTheSide()
    {
        zt_READ_DATA.data[zt::sing_or_disco] = 1;
        zt_READ_DATA.data[zt::sur_L_from_mus_r] = 44;
        zt_READ_DATA.data[zt::sur_R_from_mus_r] = 55;
        // With zt::sing_or_disco at 1 and the page still on channel 9 from init, changedance shows
        // surround L's 44, not surround R's 55, and sends nothing.
        page->changedance();
        QCOMPARE(slider("slider_music_2")->value(), 44);
        QCOMPARE(framesBeforeMarker(processor()), QList<QByteArray>());
    }

    // Every value of the side shown comes from that side's bytes in the copy 0x838 selects,
    // whether a sing/dance switch reloads it, the channel bar enters the side (193) or a program
    // load (225, then the 194 that redraws); 0x838 = 2 counts as sing. Nothing goes out.
    void reload_showsEachValueOfTheSideAndCopy_data()
    {
        QTest::addColumn<int>("path"); // 0 sing/dance switch, 1 channel entry, 2 program load
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("singOrDisco");
        const char* paths[] = {"sing/dance switch", "channel entry", "program load"};
        // Three paths, two sides and three zt::sing_or_disco values give 18 rows.
        for (int path = 0; path < 3; ++path) {
            for (int channel : {9, 10}) {
                for (int singOrDisco : {0, 1, 2})
                    QTest::addRow("%s, surround %s, 0x838 = %d", paths[path], channel == 9 ? "L" : "R", singOrDisco)
                        << path << channel << singOrDisco;
            }
        }
    }

    void reload_showsEachValueOfTheSideAndCopy()
    {
        QFETCH(int, path);
        QFETCH(int, channel);
        QFETCH(int, singOrDisco);
        struct Value
        {
            const char* slider;
            int bytes[2][2]; // [side L, R][sing, dance]
        };
        const Value values[] = {
            {"slider_output_gain", {{0x1A6, 0x1B4}, {0x1D1, 0x1DE}}}, {"slider_direct_2", {{0x1A8, 0x1B6}, {0x1D3, 0x1E0}}},
            {"slider_rev", {{0x1C2, 0x1C3}, {0x1EB, 0x1EC}}},         {"slider_echo_2", {{0x1A9, 0x1B7}, {0x1D4, 0x1E1}}},
            {"slider_music_2", {{0x1A7, 0x1B5}, {0x1D2, 0x1DF}}},
        };
        // Phase bytes in the same [side][copy] layout as the level bytes.
        const int phases[2][2] = {{0x1B2, 0x1C0}, {0x1DD, 0x1EA}};
        const int side = channel == 10 ? 1 : 0;
        // Any zt::sing_or_disco other than 1, including 2, selects the sing copy.
        const int copy = singOrDisco == 1 ? 1 : 0;
        for (int index = 0; index < 5; ++index) {
            for (int s = 0; s < 2; ++s) {
                for (int c = 0; c < 2; ++c)
                    zt_READ_DATA.data[values[index].bytes[s][c]] = uchar(5 + 12 * (2 * s + c) + index);
            }
        }
        zt_READ_DATA.data[phases[side][copy]] = 1; // only the selected phase is inverted
        zt_READ_DATA.data[zt::sing_or_disco] = uchar(singOrDisco);
        IDEVICE* device = topmolt->getDevice();
        device->setChannel(channel);
        if (path == 0) {
            page->changedance();
        } else if (path == 1) {
            device->notifyRefresh(refresh::cmd_gain_lov, channel, 0);
        } else {
            device->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
            device->notifyRefresh(refresh::CMD_DEVICE_DATA, 0, 0);
        }
        // The expected level comes from the selected side and copy only, so reading any other side
        // or copy would give a different number.
        for (int index = 0; index < 5; ++index)
            QCOMPARE(slider(values[index].slider)->value(), 5 + 12 * (2 * side + copy) + index);
        // The inverted radio is checked only if the page read the one phase byte set to 1, so the
        // phase must follow the same side and copy as the levels.
        QVERIFY(radio("radio_surrphase_off")->isChecked());
        QVERIFY(!radio("radio_surrphase_on")->isChecked());
        QCOMPARE(framesBeforeMarker(processor()), QList<QByteArray>());
    }

    void typedDecibels_truncateToTheGainByte_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("raw");
        // Typed decibels become raw as (dB + 30.5) / 0.5 truncated: −10.3 gives 40.4, so 40; −30.5
        // gives 0 and 6.0 gives 73.
        QTest::newRow("off the grid") << "spinbox_direct_2" << "-10.3" << 40;
        QTest::newRow("mute") << "spinbox_output_gain" << "-30.5" << 0;
        QTest::newRow("top") << "spinbox_output_gain" << "6.0" << 73;
    }

    void typedDecibels_truncateToTheGainByte()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, typed);
        QFETCH(int, raw);
        // Starting at 5 makes each typed value a change, and the box name picks the slider that
        // must follow.
        slide(boxName == "spinbox_direct_2" ? "slider_direct_2" : "slider_output_gain", 5);
        typeInto(box(boxName.toLatin1()), typed);
        QCOMPARE(slider(boxName == "spinbox_direct_2" ? "slider_direct_2" : "slider_output_gain")->value(), raw);
    }

    void maximum_appliesOnTheNextChannelEntry()
    {
        IDEVICE* device = topmolt->getDevice();
        device->setChannel(10);
        // cmd_setOutChannel enters the channel and applies the current maximum: 73 raw, which the
        // box shows as 6.0 dB.
        device->notifyRefresh(refresh::cmd_setOutChannel, 10, 0);
        QCOMPARE(slider("slider_output_gain")->maximum(), 73);
        QCOMPARE(box("spinbox_output_gain")->maximum(), 6.0);
        device->notifyRefresh(refresh::CMD_MAX_VALUE, 60, 9);
        QCOMPARE(slider("slider_output_gain")->maximum(), 73); // not before the next 224
        // Once a channel is entered again both channels get 60 raw, shown as 60 × 0.5 − 30.5 =
        // −0.5 dB.
        for (int channel : {10, 9}) {
            device->setChannel(channel);
            device->notifyRefresh(refresh::cmd_setOutChannel, channel, 0);
            QCOMPARE(slider("slider_output_gain")->maximum(), 60);
            QCOMPARE(box("spinbox_output_gain")->maximum(), -0.5);
        }
        // After a CMD_MAX_VALUE of 50 with 10 as its last argument, entering channel 9 still gives
        // 60.
        device->notifyRefresh(refresh::CMD_MAX_VALUE, 50, 10);
        device->notifyRefresh(refresh::cmd_setOutChannel, 9, 0);
        QCOMPARE(slider("slider_output_gain")->maximum(), 60); // channel 9 keeps its own
    }

    void volumeCaption_namesTheSideInBothLanguages()
    {
        IDEVICE* device = topmolt->getDevice();
        page->timeOut(); // English
        // label_4 names the side once cmd_gain_lov enters it: Aux1 for channel 9 and Aux2 for
        // channel 10; the language switch shows on the next tick.
        device->notifyRefresh(refresh::cmd_gain_lov, 9, 0);
        QCOMPARE(label("label_4")->text(), QStringLiteral("Aux1 Volume"));
        device->setChannel(10);
        device->notifyRefresh(refresh::cmd_gain_lov, 10, 0);
        QCOMPARE(label("label_4")->text(), QStringLiteral("Aux2 Volume"));
        device->SetLanguage(1);
        page->timeOut();
        QCOMPARE(label("label_4")->text(), QString::fromUtf8("辅助2总音量"));
    }

    // Surround L (channel 9) locks its volume by group A bit 6 and its mix values and phase by
    // group A bit 7 or group B bit 7 (the centre and left surround parameters); surround R
    // (channel 10) by group B bits 6 and 7. Nothing else on the page is locked, and a key on a
    // locked slider sends nothing.
    void locks_followTheSidesGroup_data()
    {
        QTest::addColumn<int>("channel");
        // Status bytes read as the lock switch, group A, group B and one more byte, where 0x40 is
        // bit 6 and 0x80 bit 7; the row ends with whether the volume and the mix values are
        // expected locked.
        addLockColumns();
        QTest::newRow("L, group A mix") << 9 << QByteArray::fromHex("01800000") << false << true;
        QTest::newRow("L, group A volume") << 9 << QByteArray::fromHex("01400000") << true << false;
        QTest::newRow("L, group A both") << 9 << QByteArray::fromHex("01C00000") << true << true;
        QTest::newRow("L, group B mix") << 9 << QByteArray::fromHex("01008000") << false << true;
        // 3F clears bits 6 and 7 in both groups while every other bit stays set, so nothing locks.
        QTest::newRow("L, every other bit") << 9 << QByteArray::fromHex("013F3FFF") << false << false;
        QTest::newRow("R, group B volume") << 10 << QByteArray::fromHex("01004000") << true << false;
        QTest::newRow("R, group B mix") << 10 << QByteArray::fromHex("01008000") << false << true;
        QTest::newRow("R, group B both") << 10 << QByteArray::fromHex("0100C000") << true << true;
        // Group A is full here, yet surround R stays live because only group B bits 6 and 7 count
        // for it.
        QTest::newRow("R, every other bit") << 10 << QByteArray::fromHex("01FF3FFF") << false << false;
        QTest::newRow("lock off") << 10 << QByteArray::fromHex("00FFFFFF") << false << false;
    }

    void locks_followTheSidesGroup()
    {
        QFETCH(int, channel);
        QFETCH(QByteArray, status);
        QFETCH(bool, volumeLocked);
        QFETCH(bool, parametersLocked);
        IDEVICE* device = topmolt->getDevice();
        // Taken before the status is set, so verifyLockTakesExactly can check that the overlays
        // take exactly kVolume, kParameters, both or neither.
        const QList<QWidget*> liveBefore = liveInputControls(*page);
        setStatus(status);
        device->setChannel(channel);
        device->notifyRefresh(refresh::cmd_gain_lov, channel, 0);
        // Checked right after entering the channel and again after a tick, so the tick must keep
        // the overlays as the channel entry set them.
        verifyLocks(volumeLocked, parametersLocked);
        page->timeOut();
        verifyLocks(volumeLocked, parametersLocked);
        verifyLockTakesExactly(*page, liveBefore,
                               (volumeLocked ? kVolume : QStringList()) + (parametersLocked ? kParameters : QStringList()));
        verifyKeyOnSlider("slider_direct_2", parametersLocked);
        device->setChannel(4); // other channels leave the overlays as they are
        page->timeOut();
        verifyLocks(volumeLocked, parametersLocked);
    }

    void automaticMode_tintsButLocksNothing() { verifyAutomaticModeTintsButLocksNothing("THR_vol"); }

    void captions_inBothLanguages_data()
    {
        // Each row gives an object name, its English caption and its Chinese one; "Muisc" is the
        // caption the page is expected to show.
        addCaptionRows({
            {"label_6", "MIC Direct", "话筒直达声"}, {"label_7", "MIC Echo", "话筒回声"},
            {"label_8", "MIC Reverb", "话筒混响"},   {"label_9", "Muisc", "音乐"},
            {"btn_direct", "Mute", "静音"},          {"btn_music", "Mute", "静音"},
            {"label_2", "Left Spatial", "左空间效果"}, {"label_3", "Right Spatial", "右空间效果"},
            {"label", "Surround Parameter", "环绕参数"},
        });
    }

    void captions_inBothLanguages() { verifyCaptionRow(*page, CaptionFont::Kept); }

    void captions_tabsGroupAndModesByIndex()
    {
        auto* tabs = qobject_cast<QTabWidget*>(widget("tabWidget_2"));
        auto* mode = qobject_cast<QComboBox*>(widget("combobox_surround_mode"));
        auto* group = qobject_cast<QGroupBox*>(widget("groupBox_2"));
        // A first tick sets the English texts; after switching to language 1 another tick sets the
        // Chinese ones, found by tab and item index.
        page->timeOut();
        QCOMPARE(tabs->tabText(0), QStringLiteral("Spatial Effect"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Vol"));
        QCOMPARE(group->title(), QStringLiteral("Mode"));
        QCOMPARE(mode->itemText(1), QStringLiteral("Mode A"));
        topmolt->getDevice()->SetLanguage(1);
        page->timeOut();
        QCOMPARE(tabs->tabText(0), QString::fromUtf8("空间效果"));
        QCOMPARE(tabs->tabText(1), QString::fromUtf8("音量"));
        QCOMPARE(group->title(), QString::fromUtf8("模式"));
        QCOMPARE(mode->itemText(0), QString::fromUtf8("关"));
        QCOMPARE(mode->itemText(2), QString::fromUtf8("模式 B"));
    }

    void legacyControls_keepInStepAndSendNothing()
    {
        // A whole copy of the image is taken first so the memcmp at the end shows none of these
        // controls wrote to it.
        const _struct_zt_data before = zt_READ_DATA;
        slide("slider_echo", 33);
        // slider_echo and spinbox_echo, and slider_music_ratio and comboBox_music (item index
        // equal to slider position), keep each other in step and update the page's fields.
        QCOMPARE(int(page->echo_gain), 33);
        QCOMPARE(qobject_cast<QSpinBox*>(widget("spinbox_echo"))->value(), 33);
        slide("slider_music_ratio", 12);
        QCOMPARE(int(page->music_ratio), 12);
        QCOMPARE(qobject_cast<QComboBox*>(widget("comboBox_music"))->currentIndex(), 12);
        qobject_cast<QPushButton*>(widget("btn_reverb"))->click();
        QCOMPARE(int(page->reverb_mute), 1);
        // The two direct-phase radios set direct_phase to 1 and back to 0.
        radio("radioButton_direct180")->click();
        QCOMPARE(int(page->direct_phase), 1);
        radio("radioButton_direct0")->click();
        QCOMPARE(int(page->direct_phase), 0);
        // Three ticks in a row send nothing for any of these edits.
        for (int tick = 0; tick < 3; ++tick)
            verifyTickSendsNothing();
        QVERIFY(std::memcmp(zt_READ_DATA.data, before.data, sizeof before.data) == 0);
    }

    void form_placesItsWidgets_data()
    {
        // Each row gives an object name, class name, parent name and rectangle within that parent.
        addPlacementColumns();
        QTest::newRow("group") << "groupBox" << "QGroupBox" << "FormSurroundParams" << QRect(0, 0, 231, 261);
        QTest::newRow("output slider") << "slider_output_gain" << "QSlider" << "groupBox" << QRect(10, 26, 131, 26);
        QTest::newRow("music box") << "spinbox_music_2" << "QDoubleSpinBoxCliced" << "groupBox" << QRect(150, 230, 80, 22);
        QTest::newRow("reverb caption") << "label_18" << "QLabel" << "groupBox" << QRect(10, 160, 101, 21);
        QTest::newRow("phase off") << "radio_surrphase_off" << "QRadioButton" << "groupBox_3" << QRect(56, 3, 50, 16);
        QTest::newRow("tabs") << "tabWidget_2" << "QTabWidget" << "FormSurroundParams" << QRect(720, 570, 181, 91);
        QTest::newRow("legacy gain box") << "spinbox_echo" << "COKGainSpinBox" << "groupBox_5" << QRect(6, 9, 70, 22);
        QTest::newRow("legacy echo column") << "groupBox_5" << "QGroupBox" << "tab" << QRect(82, 50, 81, 231);
        QTest::newRow("mode") << "combobox_surround_mode" << "LazyPopupComboBox" << "groupBox_2" << QRect(100, 20, 74, 22);
        QTest::newRow("compressor") << "groupBox_music_limit" << "QGroupBox" << "FormSurroundParams"
                                    << QRect(10, 450, 281, 201);
        QTest::newRow("volume veil") << "THR_param1" << "QWidget" << "FormSurroundParams" << QRect(-10, 0, 251, 51);
        QTest::newRow("mix veil") << "THR_param" << "QWidget" << "FormSurroundParams" << QRect(-10, 50, 251, 251);
    }

    void form_placesItsWidgets()
    {
        verifyPlacement(*page, [](const QWidget* found, const QString& className) {
            // Accepts a widget for the COKGainSpinBox row only when dynamic_cast shows it is one.
            return className == "COKGainSpinBox" && dynamic_cast<const COKGainSpinBox*>(found);
        });
    }

    void form_stacksTheVeils()
    {
        // Children are listed in stacking order, bottom first: THR_param and THR_vol lie under
        // every other child, and the volume overlay THR_param1 is last, on top.
        QCOMPARE(childWidgetNames(*page),
                 QStringList({"THR_param", "THR_vol", "label", "tabWidget_2", "groupBox", "groupBox_music_limit",
                              "spinbox_output_delayr", "slider_output_delayl", "label_15", "slider_output_delayr",
                              "spinbox_output_delayl", "label_14", "comboBox_direct_2", "sldr_music_delay_3",
                              "label_13", "comboBox_phase_direct_2", "label_17", "label_16", "comboBox_phase_direct",
                              "label_5", "groupBox_3", "THR_param1"}));
    }

    void form_statesAfterSetUp()
    {
        FormSurroundParams fresh;
        // The form starts on tab 1; the balance combo holds 41 items in steps of 5%, from R 0%
        // through LR100% at index 20 to L 0% at index 40.
        QCOMPARE(fresh.findChild<QTabWidget*>("tabWidget_2")->currentIndex(), 1);
        auto* balance = fresh.findChild<QComboBox*>("comboBox_echo");
        QCOMPARE(balance->count(), 41);
        QCOMPARE(balance->itemText(0), QStringLiteral("R  0%"));
        QCOMPARE(balance->itemText(1), QStringLiteral("R  5%"));
        QCOMPARE(balance->itemText(2), QStringLiteral("R 10%"));
        QCOMPARE(balance->itemText(20), QStringLiteral("LR100%"));
        QCOMPARE(balance->itemText(39), QStringLiteral("L 5%"));
        QCOMPARE(balance->itemText(40), QStringLiteral("L 0%"));
        QCOMPARE(balance->currentIndex(), 0);
        QCOMPARE(fresh.findChild<QComboBox*>("comboBox_direct_2")->currentIndex(), 0);
        QCOMPARE(fresh.findChild<QComboBox*>("comboBox_phase_direct")->itemText(0), QStringLiteral("0 "));
        QCOMPARE(fresh.findChild<QComboBox*>("spinbox_comp_ratio1")->currentText(), QStringLiteral("2:1"));
        // All five level boxes start at their minimum and so show the mute text.
        for (const char* name : {"spinbox_output_gain", "spinbox_direct_2", "spinbox_echo_2", "spinbox_rev", "spinbox_music_2"})
            QCOMPARE(fresh.findChild<QDoubleSpinBox*>(name)->text(), QString::fromUtf8("静音"));
        QCOMPARE(fresh.findChild<QDoubleSpinBox*>("spinbox_output_gain")->maximum(), 6.0);
        // The reverb box tops out at 0.0 dB while the output box reaches 6.0.
        QCOMPARE(fresh.findChild<QDoubleSpinBox*>("spinbox_rev")->maximum(), 0.0);
        QCOMPARE(fresh.findChild<QLabel*>("label_4")->font().pointSize(), 10);
        QCOMPARE(fresh.findChild<QLabel*>("label_36")->font().pointSize(), 9);
        QVERIFY(fresh.findChild<QRadioButton*>("radio_surrphase_on")->isChecked());
        // The page's own set-up: two veils hidden, the volume veil left for the first 193.
        QVERIFY(fresh.findChild<QWidget*>("THR_param")->isHidden());
        QVERIFY(fresh.findChild<QWidget*>("THR_vol")->isHidden());
        QVERIFY(!fresh.findChild<QWidget*>("THR_param1")->isHidden());
        QCOMPARE(fresh.findChild<QSlider*>("slider_direct_ratio")->value(), 20);
        QCOMPARE(fresh.findChild<QComboBox*>("comboBox_direct")->currentIndex(), 20);
        QCOMPARE(int(fresh.sp_mode), 0); // no slot ran while the form was built
        QCOMPARE(int(fresh.direct_ratio), 20);
    }

private:
    // The side's volume row, and its four send rows with the phase.
    inline static const QStringList kVolume{"slider_output_gain", "spinbox_output_gain"};
    inline static const QStringList kParameters{"slider_direct_2", "spinbox_direct_2", "slider_echo_2",
                                                "spinbox_echo_2",  "slider_rev",       "spinbox_rev",
                                                "slider_music_2",  "spinbox_music_2",  "radio_surrphase_on",
                                                "radio_surrphase_off"};

    void verifyLocks(bool volumeLocked, bool parametersLocked)
    {
        // Volume controls are checked against THR_param1, the mix values and phase against
        // THR_param.
        verifyLock(*page, {"THR_param1"}, kVolume, volumeLocked);
        verifyLock(*page, {"THR_param"}, kParameters, parametersLocked);
    }
};

// Runs every slot of SurroundParamsTest with the given command-line arguments and returns QTest's
// result, 0 when all pass.
int runSurroundParamsTests(int argc, char** argv)
{
    SurroundParamsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_surroundparams.moc"
