/*
 * Qt Test cases for the echo and reverb page, run against a fake processor on a pseudo-terminal
 * peer. Each case starts from init: the shared program image zt_READ_DATA is cleared, a fresh peer
 * is linked and a fresh page is shown. A case then edits a focused control so the page counts it
 * as the user's edit. It calls page->timeOut() in place of the periodic tick that sends pending
 * values, and compares what the fake processor received. Processor answers are scripted with
 * setEffectReply or queueReply. Program loads are simulated by writing zt_READ_DATA and raising a
 * refresh through the device.
 */
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "LinkTestKit.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "ToolbarTestKit.h"
#include "formmikeeffect.h"
#include "formmikeparams.h"
#include "pagepointers.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "ui_formmikeeffect.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QScopedValueRollback>
#include <QTest>

#include <memory>

namespace {

using Member = uchar FormMikeEffect::*;

// Maps a data column's member name to a pointer-to-member, so one data-driven case can read any of
// these uchar fields. An unknown name yields a null pointer-to-member, so every "member" column
// must use one of these keys exactly.
Member memberNamed(const QString& name)
{
    // Built once on first call; the static local keeps the lookup table for the whole run.
    static const QHash<QString, Member> members = {
        {"direct_gain", &FormMikeEffect::direct_gain}, {"echo_delay", &FormMikeEffect::echo_delay},
        {"rev_time", &FormMikeEffect::rev_time},       {"echo_gain", &FormMikeEffect::echo_gain},
        {"rev_made_vol", &FormMikeEffect::rev_made_vol}, {"rev_predelay", &FormMikeEffect::rev_predelay},
        {"echo_phase", &FormMikeEffect::echo_phase},   {"direct_phase", &FormMikeEffect::direct_phase},
        {"echo_delay_2", &FormMikeEffect::echo_delay_2}, {"echo_depth", &FormMikeEffect::echo_depth},
        {"echo_depth_2", &FormMikeEffect::echo_depth_2}, {"echo_to_rev", &FormMikeEffect::echo_to_rev},
        {"echo1_predelay", &FormMikeEffect::echo1_predelay}, {"echo2_predelay", &FormMikeEffect::echo2_predelay},
        {"rev_gain", &FormMikeEffect::rev_gain},       {"rev_phase", &FormMikeEffect::rev_phase},
    };
    // QHash::value returns a default-constructed Member, which is the null member pointer, when
    // the key is absent.
    return members.value(name);
}

// What a spin box or slider shows, in the box's display units.
double shownValue(QWidget* widget)
{
    // Tried first because QSlider derives from QAbstractSlider. Spin boxes do not, so they fall
    // through to the casts below.
    if (auto* slider = qobject_cast<QAbstractSlider*>(widget))
        return slider->value();
    if (auto* box = qobject_cast<QSpinBox*>(widget))
        return box->value();
    // The widget must be a slider, a QSpinBox or a QDoubleSpinBox; for anything else this cast
    // yields null.
    return qobject_cast<QDoubleSpinBox*>(widget)->value();
}

// Builds a zero-filled reply record of the given size and sets only the listed bytes. For example,
// {{0, 0x15}, {1, 7}} gives an 18-byte record starting 15 07 followed by zeros. Each index must
// lie below size, and a later pair for the same index overwrites an earlier one.
QByteArray effectRecord(int size, std::initializer_list<std::pair<int, uchar>> bytes)
{
    QByteArray record(size, '\0');
    // Structured binding over each (index, value) pair; the value is stored as char because
    // QByteArray holds chars.
    for (const auto& [index, value] : bytes)
        record[index] = char(value);
    return record;
}

} // namespace

// The echo and reverb page against the fake processor: edits, the tick's frames, the answers
// to the mode and room requests, program loads, the effect lock and the captions.
class MikeEffectTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every case so that no case sees another's image, link, frames or language.
    void init()
    {
        // Clears the whole shared program image, so every image byte starts at 0 and the image
        // checks below can tell an edit or a tick from a load.
        zt_READ_DATA = {};
        // Language 0 is English here, which the caption cases and the "Mute" text check rely on.
        topmolt->getDevice()->SetLanguage(0);
        peer = std::make_unique<PtyPeer>();
        QVERIFY(connectLinkTo(peer->portName()));
        page = std::make_unique<FormMikeEffect>();
        // The 686 by 300 size matches the shown area that form_roomItemsAndTheVisibleArea checks
        // the legacy widgets against.
        page->resize(686, 300);
        QVERIFY(showActive(*page));
        QVERIFY(focus(widget("comboBox_echo_to_rev_1"))); // a control without a slot
        // Drops whatever traffic the connection and showing produced, so each case's frame checks
        // count only its own sends.
        peer->processor().clearFrames();
    }

    // Tears down in the reverse order of init: the page goes before the link it sends on, and the
    // link before the peer it connects to.
    void cleanup()
    {
        page.reset();
        disconnectLink();
        peer.reset();
        // Zeroes the four status bytes so an effect lock set by one case does not carry into the
        // next.
        setStatus(QByteArray(4, '\0'));
    }

    // Each row names the edited control, what is done to it, the member it must set and the value
    // stored. It also gives the twin control that must follow and what the twin shows. The last
    // columns are the image byte with its value right after the edit and the frame the next tick
    // must send.
    void echoEdit_isStoredShownAndSentOnTheNextTick_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("input"); // a slider position, typed text or "click"
        QTest::addColumn<QString>("member");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("twin");
        QTest::addColumn<double>("twinShows");
        // The image offset written for this value; imageAtEdit is its value before the tick, and
        // after the tick it must equal stored.
        QTest::addColumn<int>("imageByte");
        QTest::addColumn<int>("imageAtEdit");
        QTest::addColumn<QByteArray>("frame");

        // The echo delay shows stored * 5 + 100 ms, so slider 20 shows 200 on the spin box. Some
        // rows spell the whole frame in hex, while others build it with requestFrame from command
        // 0x41 and a payload of a value id followed by the stored byte.
        QTest::newRow("echo delay slider") << "sld_echo_delay" << "20" << "echo_delay" << 20 << "spinBox_echo_delay"
                                           << 200.0 << 0x79 << 20 << hex("112233A301410212146A445566");
        QTest::newRow("echo 2 delay slider") << "sld_echo_delay_2" << "20" << "echo_delay_2" << 20
                                             << "spinBox_echo_delay_2" << 200.0 << 0x7D << 20
                                             << requestFrame(0x41, hex("1614"));
        // Typed 307 ms maps back through (307 - 100) / 5 = 41.4, which stores 41 (0x29); the spin
        // box snaps to the step, so the slider shows 41.
        QTest::newRow("echo delay typed") << "spinBox_echo_delay" << "307" << "echo_delay" << 41 << "sld_echo_delay"
                                          << 41.0 << 0x79 << 41 << requestFrame(0x41, hex("1229"));
        // Reverb time shows 0.5 + 0.1 * stored seconds: typed 0.7 stores 2, and at the top 55
        // shows 6.0.
        QTest::newRow("reverb time typed") << "SpinBox_rev_delay" << "0.7" << "rev_time" << 2 << "sldr_rev_delay"
                                           << 2.0 << 0x9B << 2 << hex("112233A3014102330279445566");
        // Echo level shows (stored - 61) * 0.5 dB: typed -12.5 gives 36, and 61 shows 0.
        QTest::newRow("echo level typed") << "spinBox_echo_vol" << "-12.5" << "echo_gain" << 36 << "sldr_echo_vol"
                                          << 36.0 << 0x77 << 36 << hex("112233A3014102102478445566");
        // Warmth maps 0..127 onto 0..100 with truncation: typed 50 gives 50 * 127 / 100 = 63.5,
        // stored as 63. Unlike the other rows, its image byte is still 0 at the edit and is
        // written only by the tick.
        QTest::newRow("warmth typed, stored by the tick") << "SpinBox_revVol" << "50" << "rev_made_vol" << 63
                                                          << "horizontalSlider_revVol" << 63.0 << 0xAD << 0
                                                          << hex("112233A3014102503F53445566");
        // Reverb pre-delay shows stored * 10 ms: typed 57 truncates to 5, and the box redisplays
        // 50, the value it now holds.
        QTest::newRow("reverb pre-delay typed, shown again") << "spinBox_rev_predelay" << "57" << "rev_predelay" << 5
                                                             << "spinBox_rev_predelay" << 50.0 << 0x9A << 5
                                                             << requestFrame(0x41, hex("3205"));
        // The 180 degree radio stores phase 1, but the Echophase push button twin is expected to
        // stay unchecked, which the 0.0 in twinShows encodes.
        QTest::newRow("echo phase radio") << "btn_echo_phase_180" << "click" << "echo_phase" << 1 << "Echophase"
                                          << 0.0 << 0x78 << 1 << requestFrame(0x41, hex("1101"));
        QTest::newRow("direct phase radio") << "btn_direct_phase_180" << "click" << "direct_phase" << 1
                                            << "Drictphase" << 0.0 << 0x64 << 1 << requestFrame(0x41, hex("0701"));
        // Clicking the push button itself checks it, so here the expected twin state is checked
        // (1.0).
        QTest::newRow("direct phase button") << "Drictphase" << "click" << "direct_phase" << 1
                                             << "Drictphase" << 1.0 << 0x64 << 1 << requestFrame(0x41, hex("0701"));
        // Every other value the page sends, with its twin, its image byte and its id; the
        // sliders at the top of their ranges.
        QTest::newRow("direct level slider") << "sld_direct_gain" << "50" << "direct_gain" << 50
                                             << "spinBox_direct_gain" << 50.0 << 0x5D << 50
                                             << requestFrame(0x41, hex("0132"));
        QTest::newRow("direct level typed") << "spinBox_direct_gain" << "75" << "direct_gain" << 75
                                            << "sld_direct_gain" << 75.0 << 0x5D << 75 << requestFrame(0x41, hex("014B"));
        // Level 61 is the top of the slider and shows as 0 dB on the spin box.
        QTest::newRow("echo level slider at the top") << "sldr_echo_vol" << "61" << "echo_gain" << 61
                                                      << "spinBox_echo_vol" << 0.0 << 0x77 << 61
                                                      << requestFrame(0x41, hex("103D"));
        QTest::newRow("echo phase button") << "Echophase" << "click" << "echo_phase" << 1 << "Echophase" << 1.0
                                           << 0x78 << 1 << requestFrame(0x41, hex("1101"));
        // At its top the echo delay slider gives 100 * 5 + 100 = 600 ms; the echo 2 delay rows
        // further down use the same mapping.
        QTest::newRow("echo delay slider at the top") << "sld_echo_delay" << "100" << "echo_delay" << 100
                                                      << "spinBox_echo_delay" << 600.0 << 0x79 << 100
                                                      << requestFrame(0x41, hex("1264"));
        QTest::newRow("echo depth slider at the top") << "sldr_echo_depth" << "90" << "echo_depth" << 90
                                                      << "spinBox_echo_depth" << 90.0 << 0x7A << 90
                                                      << requestFrame(0x41, hex("135A"));
        QTest::newRow("echo depth typed") << "spinBox_echo_depth" << "33" << "echo_depth" << 33 << "sldr_echo_depth"
                                          << 33.0 << 0x7A << 33 << requestFrame(0x41, hex("1321"));
        // The echo-to-reverb push button is its own twin; one click toggles it on and stores 1.
        QTest::newRow("echo into reverb") << "comboBox_echo_to_rev" << "click" << "echo_to_rev" << 1
                                          << "comboBox_echo_to_rev" << 1.0 << 0x7B << 1
                                          << requestFrame(0x41, hex("1401"));
        QTest::newRow("echo 2 delay typed") << "spinBox_echo_delay_2" << "455" << "echo_delay_2" << 71
                                            << "sld_echo_delay_2" << 71.0 << 0x7D << 71
                                            << requestFrame(0x41, hex("1647"));
        QTest::newRow("echo 2 delay slider at the top") << "sld_echo_delay_2" << "100" << "echo_delay_2" << 100
                                                        << "spinBox_echo_delay_2" << 600.0 << 0x7D << 100
                                                        << requestFrame(0x41, hex("1664"));
        QTest::newRow("echo 2 depth slider") << "sldr_echo_depth_2" << "70" << "echo_depth_2" << 70
                                             << "spinBox_echo_depth_2" << 70.0 << 0x7E << 70
                                             << requestFrame(0x41, hex("1746"));
        QTest::newRow("echo 2 depth typed") << "spinBox_echo_depth_2" << "12" << "echo_depth_2" << 12
                                            << "sldr_echo_depth_2" << 12.0 << 0x7E << 12
                                            << requestFrame(0x41, hex("170C"));
        QTest::newRow("echo 1 pre-delay slider at the top") << "sldr_echo_predelay" << "250" << "echo1_predelay"
                                                            << 250 << "spinBox_echo_predelay" << 250.0 << 0x89 << 250
                                                            << requestFrame(0x41, hex("1EFA"));
        QTest::newRow("echo 1 pre-delay typed") << "spinBox_echo_predelay" << "120" << "echo1_predelay" << 120
                                                << "sldr_echo_predelay" << 120.0 << 0x89 << 120
                                                << requestFrame(0x41, hex("1E78"));
        QTest::newRow("echo 2 pre-delay slider") << "sldr_echo2_predelay" << "99" << "echo2_predelay" << 99
                                                 << "spinBox_echo2_predelay" << 99.0 << 0x8A << 99
                                                 << requestFrame(0x41, hex("1F63"));
        QTest::newRow("echo 2 pre-delay typed at the top") << "spinBox_echo2_predelay" << "250" << "echo2_predelay"
                                                           << 250 << "sldr_echo2_predelay" << 250.0 << 0x8A << 250
                                                           << requestFrame(0x41, hex("1FFA"));
        QTest::newRow("reverb level slider at the top") << "sldr_rev_vol" << "61" << "rev_gain" << 61
                                                        << "spinBox_rev_vol" << 0.0 << 0x98 << 61
                                                        << requestFrame(0x41, hex("303D"));
        // The bottom of the reverb level, -30.5 dB, is (0 - 61) * 0.5, so it stores 0 and sends 30
        // 00.
        QTest::newRow("reverb level typed mute") << "spinBox_rev_vol" << "-30.5" << "rev_gain" << 0 << "sldr_rev_vol"
                                                 << 0.0 << 0x98 << 0 << requestFrame(0x41, hex("3000"));
        QTest::newRow("reverb phase button") << "Revphase" << "click" << "rev_phase" << 1 << "Revphase" << 1.0
                                             << 0x99 << 1 << requestFrame(0x41, hex("3101"));
        QTest::newRow("reverb phase radio") << "btn_rev_phase_180" << "click" << "rev_phase" << 1 << "Revphase"
                                            << 0.0 << 0x99 << 1 << requestFrame(0x41, hex("3101"));
        // The reverb pre-delay slider tops out at 25, which shows as 250 ms on the spin box.
        QTest::newRow("reverb pre-delay slider at the top") << "sldr_rev_predelay" << "25" << "rev_predelay" << 25
                                                            << "spinBox_rev_predelay" << 250.0 << 0x9A << 25
                                                            << requestFrame(0x41, hex("3219"));
        // Reverb time at its top of 55 shows 0.5 + 5.5 = 6.0 s.
        QTest::newRow("reverb time slider at the top") << "sldr_rev_delay" << "55" << "rev_time" << 55
                                                       << "SpinBox_rev_delay" << 6.0 << 0x9B << 55
                                                       << requestFrame(0x41, hex("3337"));
        // Warmth at its top of 127 shows 100; as in the typed row, the image byte stays 0 until
        // the tick.
        QTest::newRow("warmth slider at the top") << "horizontalSlider_revVol" << "127" << "rev_made_vol" << 127
                                                  << "SpinBox_revVol" << 100.0 << 0xAD << 0
                                                  << requestFrame(0x41, hex("507F"));
    }

    // One edit per row, then four checks: the member, the twin control, the image byte before the
    // tick, and the single frame plus the image byte after the tick.
    void echoEdit_isStoredShownAndSentOnTheNextTick()
    {
        QFETCH(QString, control);
        QFETCH(QString, input);
        QFETCH(QString, member);
        QFETCH(int, stored);
        QFETCH(QString, twin);
        QFETCH(double, twinShows);
        QFETCH(int, imageByte);
        QFETCH(int, imageAtEdit);
        QFETCH(QByteArray, frame);

        // Widget names are stored as QString in the data but looked up through findChild as
        // Latin-1 C strings.
        QWidget* edited = widget(control.toLatin1().constData());
        if (input == "click") {
            // Every "click" row names a button, a radio button or a push button, so the cast to
            // QAbstractButton holds.
            qobject_cast<QAbstractButton*>(edited)->click();
        } else if (auto* slider = qobject_cast<QSlider*>(edited)) {
            slider->setValue(0); // unfocused: not an edit
            QVERIFY(focus(slider));
            slider->setValue(input.toInt());
        } else {
            typeInto(qobject_cast<QAbstractSpinBox*>(edited), input);
        }

        // Reads the member through the pointer-to-member returned by memberNamed.
        QCOMPARE(int((*page).*memberNamed(member)), stored);
        QWidget* twinWidget = widget(twin.toLatin1().constData());
        // Push-button twins (the phase and echo-to-reverb buttons) are compared by checked state;
        // any nonzero twinShows means checked.
        if (auto* button = qobject_cast<QPushButton*>(twinWidget))
            QCOMPARE(button->isChecked(), twinShows != 0.0);
        else
            QCOMPARE(shownValue(twinWidget), twinShows);
        // Image bytes are compared as int so that a failure prints numbers rather than characters.
        QCOMPARE(int(zt_READ_DATA.data[imageByte]), imageAtEdit);

        // One tick sends the pending value. Exactly one frame must arrive before the marker, and
        // the tick must also leave the stored value in the image.
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({frame}));
        QCOMPARE(int(zt_READ_DATA.data[imageByte]), stored);
    }

    // The page is set directly and loaded with loaddata, which shows the members without any send.
    // The case then checks how the reverb time, echo level and warmth are formatted.
    void displayFormats_ofTheReverbTimeLevelAndWarmth()
    {
        auto* time = page->findChild<QDoubleSpinBox*>("SpinBox_rev_delay");
        auto* echoLevel = page->findChild<QDoubleSpinBox*>("spinBox_echo_vol");
        auto* warmth = page->findChild<QSpinBox*>("SpinBox_revVol");
        // 55 is the reverb time's top, 0 is the echo level's mute end, and 63 is a warmth that
        // does not map back to a round percentage.
        page->rev_time = 55;
        page->echo_gain = 0;
        page->rev_made_vol = 63;
        page->loaddata();
        QCOMPARE(time->value(), 6.0);
        QCOMPARE(echoLevel->text(), QStringLiteral("静音")); // before the first tick: the form's text
        // 63 * 100 / 127 = 49.6, which truncates to 49; this is why the typed 50 in the edit table
        // does not round-trip.
        QCOMPARE(warmth->value(), 49);
        // The tick applies the current language, English from init, so the mute text changes to
        // "Mute".
        page->timeOut();
        QCOMPARE(echoLevel->text(), QStringLiteral("Mute"));
        // Switching to language 1 and ticking again brings back the Chinese text. Neither tick
        // sends anything, as the last check shows.
        topmolt->getDevice()->SetLanguage(1);
        page->timeOut();
        QCOMPARE(echoLevel->text(), QStringLiteral("静音"));
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
    }

    // Four values edited in the order direct level, echo mode, warmth, echo 1 pre-delay go out in
    // one tick.
    void pendingValues_goOutInTheTicksOrder()
    {
        slide("sld_direct_gain", 50);
        QVERIFY(focus(widget("comboBox_echo_type")));
        QTest::keyClick(widget("comboBox_echo_type"), Qt::Key_Down);
        slide("horizontalSlider_revVol", 100);
        slide("sldr_echo_predelay", 30);
        page->timeOut();

        // Waits for four frames to arrive before reading every payload the fake processor
        // received.
        QCOMPARE(receivedBeforeMarker(peer->processor(), 4).size(), 4);
        QList<QByteArray> payloads;
        for (const ReceivedFrame& frame : peer->processor().receivedFrames())
            payloads.append(frame.payload);
        // The tick sends in ascending id order, not edit order: the pre-delay (1E) goes before the
        // warmth (50) although warmth was edited first.
        QCOMPARE(payloads, QList<QByteArray>({hex("0132"), hex("1501"), hex("1E1E"), hex("5064")}));
    }

    // Three key steps on the direct level slider, each a separate edit, are followed by three
    // ticks.
    void directGainMovedThreeTimes_goesOutOnTwoTicks()
    {
        QVERIFY(focus(widget("sld_direct_gain")));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(widget("sld_direct_gain"), Qt::Key_Left); // 99, 98, 97
        // The slider ends at 97 (0x61). The expected list shows two frames for it, both carrying
        // 97, and the third tick contributes none.
        for (int tick = 0; tick < 3; ++tick)
            page->timeOut();
        slide("sldr_echo_depth", 10); // marks the end of the three ticks' frames
        page->timeOut();
        const QByteArray direct97 = requestFrame(0x41, hex("0161"));
        // The marker frame for echo depth 10 (13 0A) ends the list, so exactly two direct-level
        // frames came before it.
        QCOMPARE(framesBeforeMarker(peer->processor(), 3),
                 QList<QByteArray>({direct97, direct97, requestFrame(0x41, hex("130A"))}));
    }

    // Choosing dual echo presets the second tap locally, then sends only the mode request. The
    // processor's answer to that request then sets the second tap.
    void dualEcho_presetsTheSecondTapAndSendsOnlyTheModeRequest()
    {
        page->echo_delay = 1;
        page->echo_depth = 90;
        page->loaddata();
        // Scripts the answer to the mode request: tag 0x15, then 7 for the echo 2 delay, 80 for
        // its depth, and 1 for echo-to-reverb.
        peer->processor().setEffectReply(0x15, effectRecord(18, {{0, 0x15}, {1, 7}, {2, 80}, {3, 1}}));
        QVERIFY(focus(widget("comboBox_echo_type")));
        qobject_cast<QComboBox*>(widget("comboBox_echo_type"))->setCurrentIndex(2);

        // Preset from the first tap: delay 1 - 3 is clamped to 0, and depth 90 + 5 gives 95.
        QCOMPARE(int(page->echo_delay_2), 0);
        // Delay 0 shows 0 * 5 + 100 = 100 ms.
        QCOMPARE(shownValue(widget("spinBox_echo_delay_2")), 100.0);
        QCOMPARE(int(page->echo_depth_2), 95);
        // The depth slider and spin box stop at 90, so the member's 95 shows as 90 on both.
        QCOMPARE(shownValue(widget("sldr_echo_depth_2")), 90.0);
        QCOMPARE(shownValue(widget("spinBox_echo_depth_2")), 90.0);
        QVERIFY(widget("echo2_disable_widget")->isHidden());
        // The mode goes into the image at once, while the preset second-tap bytes do not.
        QCOMPARE(int(zt_READ_DATA.data[zt::echo_mode]), 2);

        page->timeOut();
        // The answer arrives asynchronously over the peer, so the case polls for up to five
        // seconds until the answered delay of 7 is stored.
        QTRY_COMPARE_WITH_TIMEOUT(page->echo_delay_2, uchar(7), 5000);
        // The only frame sent is the mode request; the preset second-tap values never go out.
        QCOMPARE(framesOf(peer->processor()), QList<QByteArray>({hex("112233A301410215025B445566")}));
        // The answered delay 7 shows 7 * 5 + 100 = 135 ms, and the answered depth 80 moves the
        // slider.
        QCOMPARE(shownValue(widget("spinBox_echo_delay_2")), 135.0);
        QCOMPARE(shownValue(widget("sldr_echo_depth_2")), 80.0);
        // The answer's third byte turns echo-to-reverb on, both on the button and in the member.
        QVERIFY(qobject_cast<QPushButton*>(widget("comboBox_echo_to_rev"))->isChecked());
        QCOMPARE(int(page->echo_to_rev), 1);
        // The answer updates members and controls but leaves the second tap's image bytes at 0.
        QCOMPARE(int(zt_READ_DATA.data[zt::echo2_delay]), 0);
        QCOMPARE(int(zt_READ_DATA.data[zt::echo2_depth]), 0);
        page->timeOut();
        QCOMPARE(int(page->echo_delay_2), 7); // the answer is neither counted nor sent back
    }

    // Dual echo starts the second tap 3 steps before the first (never below 0) and 5 % deeper
    // (never above 100), shown on its controls, which stop at their own maxima.
    void dualEcho_presetsStayInTheirRanges_data()
    {
        // The first tap's delay and depth, and the second tap's preset expected from them.
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("delay2");
        QTest::addColumn<int>("depth2");
        // Delays 2 and 3 both clamp to 0 after subtracting 3, while 4 gives 1.
        QTest::newRow("delay 2") << 2 << 10 << 0 << 15;
        QTest::newRow("delay 3") << 3 << 10 << 0 << 15;
        QTest::newRow("delay 4") << 4 << 10 << 1 << 15;
        // The top delay of 100 gives 97; the spin box then shows 97 * 5 + 100 = 585.
        QTest::newRow("longest delay") << 100 << 40 << 97 << 45;
        // Depths 95 and 96 both clamp to 100.
        QTest::newRow("depth 95") << 20 << 95 << 17 << 100;
        QTest::newRow("depth 96") << 20 << 96 << 17 << 100;
    }

    void dualEcho_presetsStayInTheirRanges()
    {
        QFETCH(int, delay);
        QFETCH(int, depth);
        QFETCH(int, delay2);
        QFETCH(int, depth2);
        page->echo_delay = uchar(delay);
        page->echo_depth = uchar(depth);
        QVERIFY(focus(widget("comboBox_echo_type")));
        qobject_cast<QComboBox*>(widget("comboBox_echo_type"))->setCurrentIndex(2);
        QCOMPARE(int(page->echo_delay_2), delay2);
        QCOMPARE(int(page->echo_depth_2), depth2);
        QCOMPARE(shownValue(widget("sld_echo_delay_2")), double(delay2));
        QCOMPARE(shownValue(widget("spinBox_echo_delay_2")), delay2 * 5 + 100.0);
        // The depth slider stops at 90, so a preset of 100 shows as 90.
        QCOMPARE(shownValue(widget("sldr_echo_depth_2")), double(std::min(depth2, 90)));
        // 0x7D and 0x7E are the echo 2 delay and depth image bytes, as in the edit table. The
        // preset leaves both at 0.
        QCOMPARE(int(zt_READ_DATA.data[0x7D]), 0);
        QCOMPARE(int(zt_READ_DATA.data[0x7E]), 0);
    }

    // The three echo modes: mono and stereo cover the second tap, dual uncovers it and presets
    // it; each goes out as the echo mode request with the mode, and into image byte 0x7C.
    void echoMode_eachCoversOrPresetsTheSecondTap_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("covered");
        QTest::addColumn<bool>("preset");
        QTest::newRow("mono, from dual") << 2 << 0 << true << false;
        QTest::newRow("stereo, from mono") << 0 << 1 << true << false;
        QTest::newRow("stereo, from dual") << 2 << 1 << true << false;
        QTest::newRow("dual, from stereo") << 1 << 2 << false << true;
    }

    void echoMode_eachCoversOrPresetsTheSecondTap()
    {
        QFETCH(int, from);
        QFETCH(int, mode);
        QFETCH(bool, covered);
        QFETCH(bool, preset);
        // Starting from a loaded mode makes the combo's change to the new mode a real change.
        // setCurrentIndex with the index already current would emit no change.
        page->echo_type = uchar(from);
        page->echo_delay = 30;
        page->echo_depth = 50;
        page->loaddata();
        QCOMPARE(widget("echo2_disable_widget")->isHidden(), from != 0); // a loaded mode covers for mono alone
        QVERIFY(focus(widget("comboBox_echo_type")));
        qobject_cast<QComboBox*>(widget("comboBox_echo_type"))->setCurrentIndex(mode);
        QCOMPARE(int(page->echo_type), mode);
        QCOMPARE(int(zt_READ_DATA.data[0x7C]), mode);
        QCOMPARE(widget("echo2_disable_widget")->isHidden(), !covered);
        // Without a preset the second tap keeps the 20 and 60 it already held; dual gives 30 - 3 =
        // 27 and 50 + 5 = 55.
        QCOMPARE(int(page->echo_delay_2), preset ? 27 : 20);
        QCOMPARE(int(page->echo_depth_2), preset ? 55 : 60);
        page->timeOut();
        // The mode request's payload is id 0x15 followed by the mode number.
        QByteArray request = hex("15");
        request.append(char(mode));
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({requestFrame(0x41, request)}));
    }

    // A program's values at the top of their ranges show as they are; one past, the page keeps
    // the byte and its controls show their top; nothing goes out.
    void programLoad_valuesAtAndPastTheirRanges_data()
    {
        // Each row writes one image byte and raises a program-loaded refresh, then checks the
        // member and one control.
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("byte");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("control");
        QTest::addColumn<double>("shown");
        QTest::newRow("direct level 100") << 0x5D << 100 << "direct_gain" << "spinBox_direct_gain" << 100.0;
        QTest::newRow("direct level 101") << 0x5D << 101 << "direct_gain" << "sld_direct_gain" << 100.0;
        // The echo level's top value 61 shows as 0 dB. At 62 the slider shows its top, 61, while
        // the member keeps 62.
        QTest::newRow("echo level 61") << 0x77 << 61 << "echo_gain" << "spinBox_echo_vol" << 0.0;
        QTest::newRow("echo level 62") << 0x77 << 62 << "echo_gain" << "sldr_echo_vol" << 61.0;
        QTest::newRow("echo delay 100") << 0x79 << 100 << "echo_delay" << "spinBox_echo_delay" << 600.0;
        // Past the top, the member keeps 101 and the spin box shows its 600 ms maximum.
        QTest::newRow("echo delay 101") << 0x79 << 101 << "echo_delay" << "spinBox_echo_delay" << 600.0;
        QTest::newRow("echo depth 90") << 0x7A << 90 << "echo_depth" << "spinBox_echo_depth" << 90.0;
        QTest::newRow("echo depth 91") << 0x7A << 91 << "echo_depth" << "sldr_echo_depth" << 90.0;
        QTest::newRow("echo 2 delay 101") << 0x7D << 101 << "echo_delay_2" << "sld_echo_delay_2" << 100.0;
        QTest::newRow("echo 2 depth 91") << 0x7E << 91 << "echo_depth_2" << "spinBox_echo_depth_2" << 90.0;
        QTest::newRow("echo 1 pre-delay 250") << 0x89 << 250 << "echo1_predelay" << "spinBox_echo_predelay" << 250.0;
        QTest::newRow("echo 1 pre-delay 251") << 0x89 << 251 << "echo1_predelay" << "sldr_echo_predelay" << 250.0;
        QTest::newRow("echo 2 pre-delay 251") << 0x8A << 251 << "echo2_predelay" << "spinBox_echo2_predelay" << 250.0;
        QTest::newRow("reverb level 62") << 0x98 << 62 << "rev_gain" << "spinBox_rev_vol" << 0.0;
        QTest::newRow("reverb pre-delay 25") << 0x9A << 25 << "rev_predelay" << "spinBox_rev_predelay" << 250.0;
        QTest::newRow("reverb pre-delay 26") << 0x9A << 26 << "rev_predelay" << "sldr_rev_predelay" << 25.0;
        QTest::newRow("reverb time 55") << 0x9B << 55 << "rev_time" << "SpinBox_rev_delay" << 6.0;
        QTest::newRow("reverb time 56") << 0x9B << 56 << "rev_time" << "sldr_rev_delay" << 55.0;
        QTest::newRow("warmth 127") << 0xAD << 127 << "rev_made_vol" << "SpinBox_revVol" << 100.0;
        QTest::newRow("warmth 128") << 0xAD << 128 << "rev_made_vol" << "horizontalSlider_revVol" << 127.0;
    }

    void programLoad_valuesAtAndPastTheirRanges()
    {
        QFETCH(int, offset);
        QFETCH(int, byte);
        QFETCH(QString, member);
        QFETCH(QString, control);
        QFETCH(double, shown);
        // Writes the byte straight into the program image, as a program load would.
        zt_READ_DATA.data[offset] = uchar(byte);
        // The device's refresh notification drives the page's load, with no call into the page
        // itself.
        topmolt->getDevice()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        QCOMPARE(int((*page).*memberNamed(member)), byte);
        QCOMPARE(shownValue(widget(control.toLatin1().constData())), shown);
        page->timeOut();
        // The tick neither writes the out-of-range value back to the image nor sends it.
        QCOMPARE(int(zt_READ_DATA.data[offset]), byte);
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
    }

    // The echo mode and echo-into-reverb bytes at and past their limits: the mode's last value
    // is dual, anything above it loads as dual; echo-into-reverb above 1 loads as 1.
    void programLoad_modeAndEchoIntoReverbLimits_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("loadedMode");
        QTest::addColumn<int>("toReverb");
        QTest::addColumn<int>("loadedToReverb");
        QTest::newRow("stereo, off") << 1 << 1 << 0 << 0;
        QTest::newRow("dual, on") << 2 << 2 << 1 << 1;
        // Mode 3 loads as dual (2), and echo-to-reverb 2 loads as on (1).
        QTest::newRow("3, 2") << 3 << 2 << 2 << 1;
    }

    void programLoad_modeAndEchoIntoReverbLimits()
    {
        QFETCH(int, mode);
        QFETCH(int, loadedMode);
        QFETCH(int, toReverb);
        QFETCH(int, loadedToReverb);
        // 0x7C is the echo mode and 0x7B the echo-to-reverb byte of the image.
        zt_READ_DATA.data[0x7C] = uchar(mode);
        zt_READ_DATA.data[0x7B] = uchar(toReverb);
        topmolt->getDevice()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        QCOMPARE(int(page->echo_type), loadedMode);
        QCOMPARE(qobject_cast<QComboBox*>(widget("comboBox_echo_type"))->currentIndex(), loadedMode);
        QCOMPARE(int(page->echo_to_rev), loadedToReverb);
        QCOMPARE(qobject_cast<QPushButton*>(widget("comboBox_echo_to_rev"))->isChecked(), loadedToReverb == 1);
        // The image keeps the raw byte even when the page clamps it.
        QCOMPARE(int(zt_READ_DATA.data[0x7C]), mode);
    }

    void room_showsItsTypicalTimeAtOnce_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("time");
        QTest::addColumn<double>("seconds");
        // Each room sets a typical reverb time: 15 shows 0.5 + 1.5 = 2.0 s, 23 shows 2.8 and 31
        // shows 3.6.
        QTest::newRow("room") << 1 << 15 << 2.0;
        QTest::newRow("hall") << 2 << 23 << 2.8;
        QTest::newRow("church") << 3 << 31 << 3.6;
        QTest::newRow("off keeps the time") << 0 << 37 << 4.2;
    }

    void room_showsItsTypicalTimeAtOnce()
    {
        QFETCH(int, room);
        QFETCH(int, time);
        QFETCH(double, seconds);
        // For the off row the combo is first moved to room 3 via loaddata, so that picking index 0
        // is a change. The row then expects 37, the time the page already held, to stay.
        if (room == 0) {
            page->rev_type = 3;
            page->loaddata();
        }
        QVERIFY(focus(widget("comboBox_rev_type")));
        qobject_cast<QComboBox*>(widget("comboBox_rev_type"))->setCurrentIndex(room);
        QCOMPARE(int(page->rev_type), room);
        // The room's typical time is stored and shown at once, before any answer.
        QCOMPARE(int(page->rev_time), time);
        // For the off row this expects the unchanged 37, which shows 0.5 + 3.7 = 4.2 s.
        QCOMPARE(shownValue(widget("SpinBox_rev_delay")), seconds);
        QCOMPARE(shownValue(widget("sldr_rev_delay")), double(time));
        QCOMPARE(int(zt_READ_DATA.data[0x9C]), room);
        QCOMPARE(int(zt_READ_DATA.data[0x9B]), 0); // the time waits for the answer
        page->timeOut();
        QByteArray request = hex("34");
        request.append(char(room));
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({requestFrame(0x41, request)}));
    }

    void hall_setsItsTimeAtOnce_andTheAnswerSetsTheReverb()
    {
        // Scripts the room answer: tag 0x34, then 3 at byte 1, 20 at byte 2 and 100 at byte 12.
        peer->processor().setEffectReply(0x34, effectRecord(14, {{0, 0x34}, {1, 3}, {2, 20}, {12, 100}}));
        QVERIFY(focus(widget("comboBox_rev_type")));
        qobject_cast<QComboBox*>(widget("comboBox_rev_type"))->setCurrentIndex(2);
        // Picking hall shows its typical 2.8 s (23) at once; the room goes into the image but the
        // time does not.
        QCOMPARE(shownValue(widget("SpinBox_rev_delay")), 2.8);
        QCOMPARE(int(page->rev_time), 23);
        QCOMPARE(int(zt_READ_DATA.data[zt::rev_type]), 2);
        QCOMPARE(int(zt_READ_DATA.data[zt::rev_time]), 0);

        page->timeOut();
        // The answer is applied asynchronously; the case polls until the answered time 20 replaces
        // the typical 23.
        QTRY_COMPARE_WITH_TIMEOUT(page->rev_time, uchar(20), 5000);
        QCOMPARE(framesOf(peer->processor()), QList<QByteArray>({hex("112233A301410234027A445566")}));
        // The answer's byte 1 (3) becomes the reverb pre-delay, shown as 3 * 10 = 30 ms.
        QCOMPARE(shownValue(widget("spinBox_rev_predelay")), 30.0);
        QCOMPARE(shownValue(widget("SpinBox_rev_delay")), 2.5);
        // The answer's warmth of 100 shows as 100 * 100 / 127 = 78.7, truncated to 78, and the
        // member keeps 100.
        QCOMPARE(shownValue(widget("SpinBox_revVol")), 78.0);
        QCOMPARE(int(page->rev_made_vol), 100);
    }

    // A real echo answer is first received after a key press picks stereo. The shared check then
    // proves that a later write reply with the same tag is not taken as a second answer.
    void writeAnswerTaggedLikeAnEchoAnswer_leavesTheEchoAlone()
    {
        peer->processor().setEffectReply(0x15, effectRecord(18, {{0, 0x15}, {1, 7}, {2, 80}, {3, 1}}));
        QVERIFY(focus(widget("comboBox_echo_type")));
        // Key_Down on the focused combo moves from mono to stereo, which sends the mode request
        // the scripted answer replies to.
        QTest::keyClick(widget("comboBox_echo_type"), Qt::Key_Down);
        page->timeOut();
        QTRY_COMPARE_WITH_TIMEOUT(page->echo_depth_2, uchar(80), 5000);
        verifyEchoDepthKeptThroughAWriteAnsweredLikeAnEcho();
    }

    // A reverb write whose one-byte reply carries the room answer's tag: no room answer is due,
    // so the reverb keeps what was sent.
    void writeAnswerTaggedLikeARoomAnswer_leavesTheReverbAlone()
    {
        RefreshLog log;
        // Every later write to command 0x41 is answered with the single byte 0x34, the room
        // answer's tag.
        peer->processor().queueReply(0x41, hex("34"));
        // The reverb time is set to 40 and the reverb pre-delay to 7 before one tick sends both.
        slide("sldr_rev_delay", 40);
        slide("sldr_rev_predelay", 7);
        page->timeOut();
        // The page's handling of the reply ends in this refresh, so its arrival shows that the
        // reply was read.
        QTRY_VERIFY_WITH_TIMEOUT(log.eventsOf(refresh::CMD_READ_IN_MIC_FBC_PARA).size() >= 1, 5000);
        QCoreApplication::processEvents(); // the page's queued refresh
        // The sent values stay, and the time 40 shows 0.5 + 4.0 = 4.5 s.
        QCOMPARE(int(page->rev_time), 40);
        QCOMPARE(int(page->rev_predelay), 7);
        QCOMPARE(shownValue(widget("SpinBox_rev_delay")), 4.5);
        QCOMPARE(int(zt_READ_DATA.data[0x9B]), 40);
    }

    // The three feedback modes outside the page's area: each radio stores its mode; the two with
    // the second mode reset the microphone page's filters, which keep none. Nothing goes out.
    void feedbackMode_eachRadioStoresItsMode_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<int>("mode");
        QTest::newRow("mode 1") << "radioButton" << 0;
        QTest::newRow("mode 2") << "radioButton_2" << 1;
        QTest::newRow("modes 1 and 2") << "radioButton_3" << 2;
    }

    void feedbackMode_eachRadioStoresItsMode()
    {
        QFETCH(QString, radio);
        QFETCH(int, mode);
        FormMikeParams micPage;
        // Points the global formmikeparams at the local microphone page for this case; the
        // rollback restores the previous pointer when the case returns.
        const QScopedValueRollback<FormMikeParams*> pointer(formmikeparams, &micPage);
        // Starting at 9, outside all three modes, proves that each click stores its own mode.
        page->FBC_MODE = 9;
        qobject_cast<QAbstractButton*>(widget(radio.toLatin1().constData()))->click();
        QCOMPARE(int(page->FBC_MODE), mode);
        page->timeOut();
        // Both pages tick, so neither the effect page nor the microphone page may send anything.
        micPage.timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
    }

    // Two mode changes, each on its own tick with its own scripted answer; the second answer must
    // still be applied after the first.
    void echoModeChangedOnTwoTicks_appliesBothAnswers()
    {
        auto* mode = qobject_cast<QComboBox*>(widget("comboBox_echo_type"));
        QVERIFY(focus(mode));
        // Only bytes 1 and 2 are set, so each answer gives a second-tap delay and depth.
        peer->processor().setEffectReply(0x15, effectRecord(18, {{0, 0x15}, {1, 5}, {2, 50}}));
        mode->setCurrentIndex(1);
        page->timeOut();
        QTRY_COMPARE_WITH_TIMEOUT(page->echo_delay_2, uchar(5), 5000);
        // The reply is rescripted before the second change so that its values (9, 70) can be told
        // from the first (5, 50).
        peer->processor().setEffectReply(0x15, effectRecord(18, {{0, 0x15}, {1, 9}, {2, 70}}));
        mode->setCurrentIndex(0);
        page->timeOut();
        QTRY_COMPARE_WITH_TIMEOUT(page->echo_delay_2, uchar(9), 5000);
        QCOMPARE(int(page->echo_depth_2), 70);
    }

    // A mode picked while offline sends nothing. After reconnecting, a write reply tagged like an
    // echo answer must not be applied. A later online pick's answer still must be.
    void echoModePickedOffline_expectsNoAnswer_onlyAnOnlinePicksAnswerApplies()
    {
        disconnectLink();
        auto* mode = qobject_cast<QComboBox*>(widget("comboBox_echo_type"));
        QVERIFY(focus(mode));
        mode->setCurrentIndex(2); // dual echo, which brings the second tap's controls
        page->timeOut(); // the mode request cannot go out
        QVERIFY(connectLinkTo(peer->portName()));
        verifyEchoDepthKeptThroughAWriteAnsweredLikeAnEcho();
        // A failed QCOMPARE inside the helper only returns from the helper, so the case stops here
        // itself rather than running on.
        if (QTest::currentTestFailed())
            return;

        peer->processor().setEffectReply(0x15, effectRecord(18, {{0, 0x15}, {1, 7}, {2, 80}}));
        QVERIFY(focus(mode));
        // Picking stereo online sends a mode request, and its scripted answer (depth 80) is then
        // applied.
        mode->setCurrentIndex(1);
        page->timeOut();
        QTRY_COMPARE_WITH_TIMEOUT(page->echo_depth_2, uchar(80), 5000);
        QCOMPARE(shownValue(widget("sldr_echo_depth_2")), 80.0);
    }

    // Both the program-loaded and the effect-data refresh must load the page from the image.
    void programLoad_setsControlsAndMembersFromTheImage_data()
    {
        QTest::addColumn<int>("cmd");
        QTest::newRow("program loaded") << refresh::CMD_DISP_DATA;
        QTest::newRow("effect data") << refresh::cmd_yinchan_data;
    }

    void programLoad_setsControlsAndMembersFromTheImage()
    {
        QFETCH(int, cmd);
        // Writes out-of-range values for echo-to-reverb, echo mode and room, and in-range values
        // for the direct delay, echo delay and warmth.
        zt_READ_DATA.data[zt::echo_to_rev] = 5;
        zt_READ_DATA.data[zt::echo_mode] = 7;
        zt_READ_DATA.data[zt::rev_type] = 4;
        zt_READ_DATA.data[zt::mic_dir_delay] = 6;
        zt_READ_DATA.data[zt::echo_delay] = 40;
        zt_READ_DATA.data[zt::rev_make_vol] = 127;
        topmolt->getDevice()->notifyRefresh(cmd, 0, 0);

        // 5 loads as echo-to-reverb on (1), and mode 7 loads as dual, showing the Chinese item
        // text under the form's initial captions.
        QVERIFY(qobject_cast<QPushButton*>(widget("comboBox_echo_to_rev"))->isChecked());
        QCOMPARE(int(page->echo_to_rev), 1);
        QCOMPARE(qobject_cast<QComboBox*>(widget("comboBox_echo_type"))->currentText(), QStringLiteral("双回声"));
        QCOMPARE(int(page->echo_type), 2);
        QVERIFY(widget("echo2_disable_widget")->isHidden());
        // The room combo has four items, so room 4 leaves it with no current item (-1) while the
        // member keeps 4.
        QCOMPARE(qobject_cast<QComboBox*>(widget("comboBox_rev_type"))->currentIndex(), -1);
        QCOMPARE(int(page->rev_type), 4);
        // Direct delay 6 shows as the item "+3"; echo delay 40 shows 40 * 5 + 100 = 300 ms; warmth
        // 127 shows 100.
        QCOMPARE(qobject_cast<QComboBox*>(widget("comboBox_Direct_marcodelay"))->currentText(), QStringLiteral("+3"));
        QCOMPARE(shownValue(widget("spinBox_echo_delay")), 300.0);
        QCOMPARE(shownValue(widget("SpinBox_revVol")), 100.0);
        // The image's direct-level byte is still 0 from init, so the load sets the member to 0.
        QCOMPARE(int(page->direct_gain), 0);

        page->timeOut();
        page->timeOut();
        // Two ticks after the load are followed by one edit; only that edit's frame may come
        // before the marker.
        slide("sldr_echo_depth", 10); // marks the end: the load itself sent nothing
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({requestFrame(0x41, hex("130A"))}));
    }

    void stereoFromTheImage_keepsTheCoverHidden_monoShowsIt()
    {
        // Stereo (1) from the image leaves the second-tap cover hidden, and picking mono
        // afterwards shows it.
        zt_READ_DATA.data[zt::echo_mode] = 1;
        topmolt->getDevice()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        QVERIFY(widget("echo2_disable_widget")->isHidden());

        QVERIFY(focus(widget("comboBox_echo_type")));
        qobject_cast<QComboBox*>(widget("comboBox_echo_type"))->setCurrentIndex(0);
        QVERIFY(!widget("echo2_disable_widget")->isHidden());
    }

    // The channel set on the device and the surround-mode refresh decide which panel is shown at
    // the page's top left.
    void channelView_choosesThePanel()
    {
        IDEVICE* device = topmolt->getDevice();
        device->setChannel(11);
        device->notifyRefresh(refresh::cmd_surround_mode, 11, 0);
        // Channels 11 and 3 show the reverb panel at 0, 0, 260 by 330 and hide the echo panel.
        QCOMPARE(widget("revwidget")->geometry(), QRect(0, 0, 260, 330));
        QVERIFY(!widget("revwidget")->isHidden());
        QVERIFY(widget("echowidget")->isHidden());

        // The second reverb channel checks only visibility, not geometry.
        device->setChannel(3);
        device->notifyRefresh(refresh::cmd_surround_mode, 3, 0);
        QVERIFY(!widget("revwidget")->isHidden());
        QVERIFY(widget("echowidget")->isHidden());

        // Channel 6 swaps in the echo panel at the same place.
        device->setChannel(6);
        device->notifyRefresh(refresh::cmd_surround_mode, 6, 0);
        QCOMPARE(widget("echowidget")->geometry(), QRect(0, 0, 260, 330));
        QVERIFY(!widget("echowidget")->isHidden());
        QVERIFY(widget("revwidget")->isHidden());
    }

    // Status byte 0 set to 1 and byte 1 set to 0x04 lock the effect controls, and the connect
    // refresh applies the lock.
    void effectLock_takesTheInputAway()
    {
        IDEVICE* device = topmolt->getDevice();
        // The same status bytes as the "effect parameters" row of the next case, set one by one.
        device->Set_Status(0, 1);
        device->Set_Status(1, 0x04);
        device->notifyRefresh(refresh::CMD_CONNECT, 0, 0);
        QVERIFY(!widget("sld_echo_delay")->isEnabled());
        QVERIFY(!widget("sld_direct_gain")->isEnabled());
        QVERIFY(!widget("btn_echo_phase_180")->isEnabled());
        QVERIFY(!widget("THR_param")->isHidden());
        widget("sld_echo_delay")->setFocus();
        QTest::keyClick(widget("sld_echo_delay"), Qt::Key_Right);
        // The key on the disabled slider changes nothing, so the echo delay keeps the 20 it
        // already held.
        QCOMPARE(int(page->echo_delay), 20);
        page->timeOut();

        // Clearing byte 1 and refreshing again re-enables the controls and hides the overlay.
        device->Set_Status(1, 0);
        device->notifyRefresh(refresh::CMD_CONNECT, 0, 0);
        QVERIFY(widget("sld_echo_delay")->isEnabled());
        QVERIFY(widget("sld_direct_gain")->isEnabled());
        QVERIFY(widget("THR_param")->isHidden());
        slide("sldr_echo_depth", 10);
        page->timeOut();
        // The only frame is the later marker edit, so the locked key press sent nothing on the
        // earlier tick.
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({requestFrame(0x41, hex("130A"))}));
    }

    // Group A bit 2 (the other effect parameters) takes every effect control away: the echo and
    // reverb panels, the mixer, the phase groups and all that lies beneath the overlay (the
    // effect ratio, feedback and tree groups, the link mode and echo-to-reverb boxes); no other
    // bit locks anything here. A key on a locked slider sends nothing.
    void effectLock_takesExactlyTheEffectControls_data()
    {
        // Each row gives four status bytes and the controls they must lock; an empty list means
        // nothing may lock.
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QStringList>("locked");
        const QStringList effect{"echowidget",        "revwidget",          "groupBox",
                                 "groupBox_sub_phase12", "groupBox_sub_phase12_4", "groupBox_sub_phase12_5",
                                 "groupBox_Effec",    "groupBox_feedback",  "groupBox_effect",
                                 "comboBox_4",        "comboBox_echo_to_rev_1"};
        // Byte 0 is 1 with only bit 2 (0x04) set in byte 1.
        QTest::newRow("effect parameters") << hex("01 04 00 00") << effect;
        // Byte 0 is 1 with every bit but that one set, which must lock nothing. The lock-off row
        // then sets every bit with byte 0 cleared.
        QTest::newRow("every other bit") << hex("01 FB FF FF") << QStringList{};
        QTest::newRow("lock off") << hex("00 FF FF FF") << QStringList{};
    }

    void effectLock_takesExactlyTheEffectControls()
    {
        QFETCH(QByteArray, status);
        QFETCH(QStringList, locked);
        // Records which input controls are live before the status arrives, so the check can
        // compare the locked set against them.
        const QList<QWidget*> liveBefore = liveInputControls(*page);
        connectWithStatus(status);
        verifyLockTakesExactly(*page, liveBefore, locked);
        // The overlay shows exactly when something is locked.
        QCOMPARE(widget("THR_param")->isHidden(), locked.isEmpty());

        // Focus is forced on the slider even when it is disabled, so the key press reaches it only
        // when it is unlocked.
        widget("sld_echo_delay")->setFocus();
        QTest::keyClick(widget("sld_echo_delay"), Qt::Key_Right);
        page->timeOut();
        // Frames go out exactly when the slider was unlocked.
        QCOMPARE(framesBeforeMarker(peer->processor()).isEmpty(), !locked.isEmpty());
    }

    void captions_followTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("echoToReverb");
        QTest::addColumn<int>("echoToReverbPoints");
        QTest::addColumn<QString>("hall");
        QTest::addColumn<QString>("msSuffix");
        QTest::addColumn<QString>("sSuffix");
        // Each row gives the caption of label_9 and its point size, the hall item's text, and the
        // millisecond and second suffixes.
        QTest::newRow("English") << 0 << "EchoToReverb" << 8 << "Hall" << "ms" << "s";
        QTest::newRow("Chinese") << 1 << "回声到混响" << 9 << "大厅" << "毫秒" << "秒";
    }

    void captions_followTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, echoToReverb);
        QFETCH(int, echoToReverbPoints);
        QFETCH(QString, hall);
        QFETCH(QString, msSuffix);
        QFETCH(QString, sSuffix);
        topmolt->getDevice()->SetLanguage(uchar(language));
        // The language is set before the first tick. Since init already chose 0, the English row
        // only passes if the tick applies the language unconditionally.
        page->timeOut(); // the first tick applies the language, whichever it is

        auto* label = page->findChild<QLabel*>("label_9");
        QCOMPARE(label->text(), echoToReverb);
        QCOMPARE(label->font().pointSize(), echoToReverbPoints);
        auto* rooms = page->findChild<QComboBox*>("comboBox_rev_type");
        // The page keeps four room items in either language, with hall at index 2.
        QCOMPARE(rooms->count(), 4);
        QCOMPARE(rooms->itemText(2), hall);
        QCOMPARE(page->findChild<QSpinBox*>("spinBox_echo_delay")->suffix(), msSuffix);
        QCOMPARE(page->findChild<QSpinBox*>("spinBox_rev_predelay")->suffix(), msSuffix);
        QCOMPARE(page->findChild<QDoubleSpinBox*>("SpinBox_rev_delay")->suffix(), sSuffix);
        QCOMPARE(page->findChild<QSpinBox*>("spinBox_echo_delay_2")->suffix(), msSuffix); // the echo 2 units too
        // The page font follows the device's English font for language 0 and its Chinese font
        // otherwise.
        QCOMPARE(page->font().family(), language == 0 ? topmolt->getDevice()->getFontEn().family()
                                                      : topmolt->getDevice()->getFontCn().family());
    }

    // Controls outside the shown area store their values and update their twins. No tick sends
    // them, and the direct delay does not reach the image.
    void controlsOutsideTheArea_keepTheirValuesButSendNothing()
    {
        slide("Slider_echoreverbdepth", 70);
        QCOMPARE(int(page->echoreverbdepth), 70);
        QCOMPARE(shownValue(widget("spinBox_echoreverbdepth")), 70.0);
        // The effect ratio slider at 4 also sets the ratio combo to index 4.
        slide("horizontalSlider", 4);
        QCOMPARE(int(page->Effect_ratio), 4);
        QCOMPARE(qobject_cast<QComboBox*>(widget("comboBox"))->currentIndex(), 4);
        QVERIFY(focus(widget("comboBox_Direct_marcodelay")));
        QTest::keyClick(widget("comboBox_Direct_marcodelay"), Qt::Key_Down);
        // Key_Down on the direct delay combo stores 4 in the member.
        QCOMPARE(int(page->Direct_marcodelay), 4);
        qobject_cast<QAbstractButton*>(widget("radioButton_2"))->click();
        QCOMPARE(int(page->FBC_MODE), 1);
        qobject_cast<QAbstractButton*>(widget("checkBox_FBC_SW"))->click();
        QCOMPARE(int(page->FBC_SW), 1);

        page->timeOut();
        page->timeOut();
        // The direct delay's image byte stays 0 after two ticks.
        QCOMPARE(int(zt_READ_DATA.data[zt::mic_dir_delay]), 0);
        slide("sldr_echo_depth", 10); // marks the end: nothing went out before it
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({requestFrame(0x41, hex("130A"))}));
    }

    // Sets up a bare copy of the form to compare item counts: the form has seven room items and
    // the page keeps four.
    void form_roomItemsAndTheVisibleArea()
    {
        QWidget bare;
        Ui_FormMikeEffect form;
        form.setupUi(&bare);
        // Counts on the bare form, which the page's own setup does not alter.
        QCOMPARE(form.comboBox_rev_type->count(), 7);
        QCOMPARE(page->findChild<QComboBox*>("comboBox_rev_type")->count(), 4);

        const QRect shownArea(0, 0, 686, 300);
        // Each legacy control, and the lock overlay, is either hidden or lies wholly outside the
        // 686 by 300 area that init gives the page.
        for (const char* name : {"groupBox_Effec", "groupBox_feedback", "groupBox_effect", "comboBox_Direct_marcodelay",
                                 "groupBox_sub_phase12", "groupBox_sub_phase12_4", "groupBox_sub_phase12_5",
                                 "comboBox_4", "comboBox_echo_to_rev_1", "THR_param"}) {
            QWidget* legacy = widget(name);
            QVERIFY2(!legacy->isVisible() || !shownArea.intersects(legacy->geometry()), name);
        }
        // Index 0 among the page's children puts the overlay lowest in the sibling stacking order.
        QCOMPARE(page->children().indexOf(widget("THR_param")), 0);
    }

private:
    // A drag of the second tap's depth to 60 whose write the processor answers with a reply
    // tagged like an echo answer: no echo answer is due, so the page keeps the 60 it sent.
    void verifyEchoDepthKeptThroughAWriteAnsweredLikeAnEcho()
    {
        // Logs refresh events from this point on, so the count below sees only this write's reply.
        RefreshLog log;
        // Every later write to command 0x41 is answered with the single byte 0x15, the echo
        // answer's tag.
        peer->processor().queueReply(0x41, hex("15"));
        slide("sldr_echo_depth_2", 60);
        page->timeOut();
        // Exactly one reply read has to be logged before the page's state is checked.
        QTRY_COMPARE_WITH_TIMEOUT(log.eventsOf(refresh::CMD_READ_IN_MIC_FBC_PARA).size(), 1, 5000);
        // Runs the page's queued refresh, which would otherwise run after the checks below.
        QCoreApplication::processEvents(); // the page's queued refresh
        QCOMPARE(int(page->echo_depth_2), 60);
        QCOMPARE(shownValue(widget("sldr_echo_depth_2")), 60.0);
    }

    // Finds a child of the page by object name; it returns null when no child has that name.
    QWidget* widget(const char* name) const { return page->findChild<QWidget*>(QLatin1String(name)); }

    // The user drags a slider to a position.
    void slide(const char* name, int position)
    {
        auto* slider = qobject_cast<QSlider*>(widget(name));
        QVERIFY(focus(slider));
        // The slider is focused first because an unfocused setValue is not taken as an edit.
        slider->setValue(position);
    }

    std::unique_ptr<PtyPeer> peer;
    std::unique_ptr<FormMikeEffect> page;
};

// Entry point for the test runner; it runs every private slot of MikeEffectTest with the given
// arguments and returns the QTest result.
int runMikeEffectTests(int argc, char** argv)
{
    MikeEffectTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mikeeffect.moc"
