/*
 * Drives the delay and compressor page through its widgets as a user would and checks where each
 * edit lands: the page's members, the device cache read through device(), the shared image
 * zt_READ_DATA, the mirrored widgets, the change counters, and the frames the fake processor
 * receives on a tick. Each test gets a fresh DynamicsSetup from init, which zeroes the cache's
 * delays and switches around building the page, and cleanup drops it again. Data-driven tests pair
 * a _data table of widget object names, channels and expected raw values with a body that looks
 * the widgets up by name with findChild. A tick is driven by setting ktime_time before
 * setup->tick(), with 2 giving a delay tick and 1 a tick without delays, and settledFrames then
 * compares what went out.
 */
#include "DataConf.h"
#include "DynamicsTestKit.h"
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "formdelaycompress.h"
#include "programimage.h"
#include "topmolt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Shortcut to the device whose cache the page reads and writes; every check of delays, switches
// and compressor values goes through it.
IDEVICE* device()
{
    return topmolt->getDevice();
}

// Reads back what a control shows as one number, so rows from shownBy can be compared whatever the
// widget type: a checked button gives 1 and an unchecked one 0, a combo box its index, and
// anything else its value property, as a slider or spin box has.
double shownValue(const QWidget* widget)
{
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->isChecked() ? 1 : 0;
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentIndex();
    return widget->property("value").toDouble();
}

// An edit of the control as the user makes it: a click, a typed entry, or a value set on the
// focused slider or combo box.
void editControl(QWidget* control, int raw, double typed)
{
    // A button is clicked only when its checked state differs from raw != 0, so asking for the
    // state it already shows makes no edit and counts nothing.
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        if (button->isChecked() != (raw != 0))
            button->click();
    } else if (auto* box = qobject_cast<QAbstractSpinBox*>(control)) {
        // Spin boxes get the typed number, not raw; for thresholds the caller passes the value in
        // dB from thresholdDb.
        typeInto(box, QString::number(typed));
    } else if (auto* slider = qobject_cast<QSlider*>(control)) {
        // The slider and combo box take focus first because the page treats a value set on an
        // unfocused control as a load, not an edit (see aDelayLoadedWithoutFocus_isNoEdit).
        // QVERIFY returns from this function on failure, so no value is set then.
        QVERIFY(focus(slider));
        slider->setValue(raw);
    } else {
        // Anything that is not a button, spin box or slider is taken to be a combo box.
        auto* combo = qobject_cast<QComboBox*>(control);
        QVERIFY(focus(combo));
        combo->setCurrentIndex(raw);
    }
}

} // namespace

// The user's edits of the page: delays and their switches with the delay links, the
// subwoofer's attack and release and the phases, each into members, cache, widgets and
// counters, and out on the tick.
class DynamicsEditTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Empties the list of prompts shown during the previous test.
        scriptedPrompt().shown.clear();
        // The page shows the cache's delays when it is built: a clean cache first.
        const auto clearDelays = [] {
            // These eight are the delay channels the tests use: music 2 and 3, subwoofer 4, centre
            // 5, main 7 and 8, surround 9 and 10, as the rows below name them.
            for (int ch : {2, 3, 4, 5, 7, 8, 9, 10}) {
                device()->setOutDelay(ch, 0);
                device()->setDelaySwitch(ch, 0);
            }
        };
        clearDelays();
        setup = std::make_unique<DynamicsSetup>();
        // Cleared again once the page exists, so every test starts with zero delays and switches
        // off in the cache whatever the build left there.
        clearDelays();
    }

    // Destroys the page and its setup so the next init builds them anew.
    void cleanup() { setup.reset(); }

    void typedDelay_storesTenthsOfAMillisecond_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        // Each row types a delay in milliseconds and expects the cache and the slider to hold
        // tenths, so 12.3 becomes 123. The rows at each top give the ranges: 30.0 for main, 21.0
        // for the subwoofer, 100.0 for the centre and 50.0 for music and surround.
        QTest::newRow("main L 0.7") << "delaySpinBox_4" << "MaindelaySlider_L" << 7 << "0.7" << 7;
        QTest::newRow("music L 50.0") << "delaySpinBox" << "MusdelaySlider_A" << 2 << "50.0" << 500;
        QTest::newRow("surround R 12.3") << "delaySpinBox_5" << "SurrdelaySlider_R" << 10 << "12.3" << 123;
        QTest::newRow("subwoofer 21.0") << "delaySpinBox_9" << "SubdelaySlider" << 4 << "21.0" << 210;
        QTest::newRow("main R at its top 30.0") << "delaySpinBox_3" << "MaindelaySlider_R" << 8 << "30.0" << 300;
        QTest::newRow("centre at its top 100.0") << "delaySpinBox_7" << "CentdelaySlider" << 5 << "100.0" << 1000;
        QTest::newRow("music R at its top 50.0") << "delaySpinBox_2" << "MusdelaySlider_B" << 3 << "50.0" << 500;
        QTest::newRow("surround L at its top 50.0") << "delaySpinBox_6" << "SurrdelaySlider_L" << 9 << "50.0" << 500;
        // One step past the top is refused: the channel keeps its delay.
        QTest::newRow("main L 30.1 refused") << "delaySpinBox_4" << "MaindelaySlider_L" << 7 << "30.1" << 0;
        QTest::newRow("subwoofer 21.1 refused") << "delaySpinBox_9" << "SubdelaySlider" << 4 << "21.1" << 0;
        QTest::newRow("centre 100.1 refused") << "delaySpinBox_7" << "CentdelaySlider" << 5 << "100.1" << 0;
        QTest::newRow("surround R 50.1 refused") << "delaySpinBox_5" << "SurrdelaySlider_R" << 10 << "50.1" << 0;
    }

    void typedDelay_storesTenthsOfAMillisecond()
    {
        QFETCH(QString, box);
        QFETCH(QString, slider);
        QFETCH(int, channel);
        QFETCH(QString, text);
        QFETCH(int, expected);
        Formdelaycompress& p = *setup->page;
        auto* spin = p.findChild<QDoubleSpinBox*>(box);
        // QTRY_COMPARE polls while events run, so an entry the page applies from a queued event is
        // still seen.
        typeInto(spin, text);
        QTRY_COMPARE(device()->getOutDelay(channel), expected);
        // The slider holds the same tenths as the cache: 50.0 typed puts 500 on both.
        QCOMPARE(p.findChild<QSlider*>(slider)->value(), expected);
        // Only the edited channel may change; a refused entry leaves all eight at the zero init
        // set.
        for (int other : {2, 3, 4, 5, 7, 8, 9, 10}) {
            if (other != channel)
                QCOMPARE(device()->getOutDelay(other), 0);
        }
    }

    void linkedMusicSlider_setsBothChannelsAndSendsBoth()
    {
        Formdelaycompress& p = *setup->page;
        // The page's music link flag is set directly, so an edit of either side reaches both.
        p.musdellink = 1;
        QVERIFY(focus(p.MusdelaySlider_B));
        p.MusdelaySlider_B->setValue(120);
        QCOMPARE(device()->getOutDelay(2), 120);
        QCOMPARE(device()->getOutDelay(3), 120);
        QCOMPARE(p.MusdelaySlider_A->value(), 120);
        // The spin boxes show milliseconds: 120 tenths read back as 12.0.
        QCOMPARE(p.delaySpinBox->value(), 12.0);
        QCOMPARE(p.delaySpinBox_2->value(), 12.0);
        // Each linked channel is counted once, so both delays are queued for sending.
        QCOMPARE(int(p.kc_Adelay.pending()), 1);
        QCOMPARE(int(p.kc_Bdelay.pending()), 1);
        QCOMPARE(p.Adelay.value(), 0); // the partner's member keeps its value
        QCOMPARE(p.Bdelay.value(), 120);

        p.ktime_time = 2; // the next tick is a delay tick
        setup->tick();
        // Channel 3 (id 0x14) comes out before channel 2 (id 4), each frame carrying 120 split
        // into low byte 0x78 and high byte 0x00.
        QCOMPARE(setup->settledFrames(2), (QList<QByteArray>{frame(0x50, {0x14, 0x78, 0x00}),
                                                          frame(0x50, {0x04, 0x78, 0x00})}));
    }

    void linkedMainSwitch_switchesBothChannels()
    {
        Formdelaycompress& p = *setup->page;
        // With the main link set, clicking the right switch also checks the left one, and 0x80 is
        // the value a switched-on delay has in the page's flag and in the cache.
        p.maindellink = 1;
        p.RMIBut_switch->click();
        QVERIFY(p.RMIBut_switch->isChecked());
        QVERIFY(p.LMIBut_switch->isChecked());
        QCOMPARE(int(p.flagvalue7), 0x80);
        QCOMPARE(int(p.flagvalue8), 0x80);
        QCOMPARE(int(device()->getDelaySwitch(7)), 0x80);
        QCOMPARE(int(device()->getDelaySwitch(8)), 0x80);
        QCOMPARE(int(p.kc_Ldelay.pending()), 1);
        QCOMPARE(int(p.kc_Rdelay.pending()), 1);
    }

    void unlinkedSwitch_andDelay_touchOnlyTheirChannel_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("channel");
        // No link flag is set in these rows, so only the named channel may change, including one
        // side of the music and surround pairs.
        QTest::newRow("subwoofer") << "SBut_switch" << "SubdelaySlider" << 4;
        QTest::newRow("centre") << "CBut_switch" << "CentdelaySlider" << 5;
        QTest::newRow("music R unlinked") << "BMBut_switch" << "MusdelaySlider_B" << 3;
        QTest::newRow("surround L unlinked") << "LSURBut_switch" << "SurrdelaySlider_L" << 9;
    }

    void unlinkedSwitch_andDelay_touchOnlyTheirChannel()
    {
        QFETCH(QString, button);
        QFETCH(QString, slider);
        QFETCH(int, channel);
        Formdelaycompress& p = *setup->page;
        // The click and the slider edit are two edits of the same channel, hence the pending count
        // of 2 below.
        p.findChild<QPushButton*>(button)->click();
        auto* s = p.findChild<QSlider*>(slider);
        QVERIFY(focus(s));
        s->setValue(100);
        for (int ch : {2, 3, 4, 5, 7, 8, 9, 10}) {
            QCOMPARE(int(device()->getDelaySwitch(ch)), ch == channel ? 0x80 : 0);
            QCOMPARE(device()->getOutDelay(ch), ch == channel ? 100 : 0);
        }
        // Maps each delay channel to its change counter; only the edited channel's counter may
        // have counted.
        const QHash<int, ChangeCounter*> counters = {{2, &p.kc_Adelay}, {3, &p.kc_Bdelay},  {4, &p.kc_Sdelay},
                                                     {5, &p.kc_Cdelay}, {7, &p.kc_Ldelay},  {8, &p.kc_Rdelay},
                                                     {9, &p.kc_SUdelay}, {10, &p.kc_SURdelay}};
        for (auto it = counters.begin(); it != counters.end(); ++it)
            QCOMPARE(int(it.value()->pending()), it.key() == channel ? 2 : 0);
    }

    void aDelayLoadedWithoutFocus_isNoEdit()
    {
        Formdelaycompress& p = *setup->page;
        // Focus sits on a spin box, so the right main slider is set without focus, as when the
        // page loads a value; neither the cache nor the counter may change.
        QVERIFY(focus(p.delaySpinBox));
        p.MaindelaySlider_R->setValue(55);
        QCOMPARE(device()->getOutDelay(8), 0);
        QCOMPARE(int(p.kc_Rdelay.pending()), 0);
    }

    void linkBox_copiesTheClickedSideOntoItsPartner()
    {
        Formdelaycompress& p = *setup->page;
        // The right main channel gets a delay of 250 and its switch on in the cache before the
        // link box is clicked, so the copy onto the left side can be seen.
        device()->setOutDelay(8, 250);
        device()->setDelaySwitch(8, 0x80);
        // Clicking the right link box checks its partner, sets maindellink and copies channel 8's
        // delay and switch onto channel 7's members, flags, widgets (25.0 ms in the box) and
        // cache. Only the channel that received the copy counts an edit.
        p.delay_main_R->click();
        QVERIFY(p.delay_main_L->isChecked());
        QCOMPARE(int(p.maindellink), 1);
        QCOMPARE(device()->getOutDelay(7), 250);
        QCOMPARE(int(device()->getDelaySwitch(7)), 0x80);
        QCOMPARE(p.Ldelay.value(), 250);
        QCOMPARE(p.Rdelay.value(), 250);
        QCOMPARE(int(p.flagvalue7), 0x80);
        QCOMPARE(int(p.flagvalue8), 0x80);
        QVERIFY(p.LMIBut_switch->isChecked());
        QCOMPARE(p.MaindelaySlider_L->value(), 250);
        QCOMPARE(p.delaySpinBox_4->value(), 25.0);
        QCOMPARE(int(p.kc_Ldelay.pending()), 1);
        QCOMPARE(int(p.kc_Rdelay.pending()), 0);

        // A second click unlinks both boxes but leaves the copied values and counters as they
        // were.
        p.delay_main_R->click();
        QVERIFY(!p.delay_main_L->isChecked());
        QCOMPARE(int(p.maindellink), 0);
        QCOMPARE(device()->getOutDelay(7), 250);
        QCOMPARE(device()->getOutDelay(8), 250);
        QCOMPARE(int(p.kc_Ldelay.pending()), 1);
        QCOMPARE(int(p.kc_Rdelay.pending()), 0);

        // Unlinked again, an edit of the right channel stays there.
        QVERIFY(focus(p.MaindelaySlider_R));
        p.MaindelaySlider_R->setValue(10);
        QCOMPARE(device()->getOutDelay(7), 250);
    }

    void attackAndRelease_areMirroredAndSent()
    {
        Formdelaycompress& p = *setup->page;
        QVERIFY(focus(p.subSlider_21));
        p.subSlider_21->setValue(500);
        QCOMPARE(p.spinBox_sub9->value(), 500);
        // A typed release of 1000 moves subSlider_22; it is polled because the entry may be
        // applied only after events run.
        typeInto(p.spinBox_sub10, "1000");
        QTRY_COMPARE(p.subSlider_22->value(), 1000);
        p.ktime_time = 1; // no delay tick: only the attack
        setup->tick();
        // 500 is 0x01F4, sent low byte first as 0xF4, 0x01 after the leading 4, and the image
        // holds the same two bytes at 0x802 and 0x803.
        QCOMPARE(setup->settledFrames(1), QList<QByteArray>{frame(0x33, {4, 0xF4, 0x01})});
        QCOMPARE(int(zt_READ_DATA.data[0x802]), 0xF4);
        QCOMPARE(int(zt_READ_DATA.data[0x803]), 0x01);
        // The second tick sends the release, 1000 as 0xE8, 0x03; frames accumulate across ticks,
        // so it is the second frame seen.
        setup->tick();
        QCOMPARE(setup->settledFrames(2).size(), 2);
        QCOMPARE(setup->frames()[1], frame(0x34, {4, 0xE8, 0x03}));
    }

    void phases_clickedAreSentOnTheTick()
    {
        Formdelaycompress& p = *setup->page;
        // Clicking the centre phase sets phase_cent to 1, which the next tick sends and the image
        // keeps at 0x189.
        p.Centerphase->click();
        QCOMPARE(int(p.phase_cent), 1);
        p.ktime_time = 1;
        setup->tick();
        QCOMPARE(setup->settledFrames(1), QList<QByteArray>{frame(0x53, {7, 1})});
        QCOMPARE(int(zt_READ_DATA.data[0x189]), 1);

        p.sub_dance = 1;
        p.Subphase->click();
        setup->tick();
        // The frames are not cleared between ticks, so the subwoofer phase frame follows the
        // centre's.
        QCOMPARE(setup->settledFrames(2).size(), 2);
        QCOMPARE(setup->frames()[1], frame(0x52, {7, 1}));
        QCOMPARE(int(zt_READ_DATA.data[0x16D]), 1);
    }

    // A threshold edit on one channel: member and cache by channel and family, the image byte,
    // the widget mirrored, the value on the tick.
    void compressorEdit_reachesCacheImageTwinAndWire_data()
    {
        // Columns: the control edited by object name, what is typed or, for a slider or combo box,
        // the value or index set, the channel and which cached family to check, the raw value
        // expected, the image address that must hold it, a widget that must mirror it with the
        // number it shows, and the single frame the tick must send.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("image");
        QTest::addColumn<QString>("twin");
        QTest::addColumn<double>("twinValue");
        QTest::addColumn<QByteArray>("expected");
        // Thresholds are half-dB steps: for music L, (-10.3 + 40) × 2 = 59.4 lands on step 59,
        // which the box shows back as -10.5.
        QTest::newRow("music L box resnaps") << "compSpinBox_12" << "-10.3" << 2 << "threshold" << 59 << 0x7E4
                                             << "compSpinBox_12" << -10.5 << frame(0x31, {2, 0x3B});
        QTest::newRow("main L box shows its step") << "compSpinBox_14" << "-10.3" << 7 << "threshold" << 59 << 0x7F2
                                                   << "compSpinBox_14" << -10.5 << frame(0x31, {7, 0x3B});
        QTest::newRow("main L box moves slider") << "compSpinBox_14" << "-10.3" << 7 << "threshold" << 59 << 0x7F2
                                                 << "comp_Slider_13" << 59.0 << frame(0x31, {7, 0x3B});
        // The centre's scale starts at -20 dB instead: step 69 shows as -20 + 69 / 2 = 14.5.
        QTest::newRow("centre slider top") << "comp_Slider_25" << "69" << 5 << "threshold" << 69 << 0x807
                                           << "compSpinBox_26" << 14.5 << frame(0x31, {5, 69});
        // Surround R step 60 shows as -40 + 60 / 2 = -10.0 in its box.
        QTest::newRow("surround R slider") << "comp_Slider_16" << "60" << 10 << "threshold" << 60 << 0x815
                                           << "compSpinBox_15" << -10.0 << frame(0x31, {10, 60});
        // The knee control is edited as a combo box, by index, so its twin is the same widget read
        // by currentIndex.
        QTest::newRow("centre soft knee 5") << "cent_switch" << "6" << 5 << "switch" << 6 << 0x806 << "cent_switch"
                                            << 6.0 << frame(0x30, {5, 6});
        // For ratios the combo index and the slider value are the same number, so music L's slider
        // reads 2 after 8:1 is chosen.
        QTest::newRow("music L 8:1") << "comp_comboBox_3" << "2" << 2 << "ratio" << 2 << 0x7E5 << "comp_Slider_19"
                                     << 2.0 << frame(0x32, {2, 2});
        // The ends of the lists and ranges; a slider set past its end stays there.
        QTest::newRow("surround L 128:1") << "comp_comboBox_7" << "6" << 9 << "ratio" << 6 << 0x80F << "comp_Slider_23"
                                          << 6.0 << frame(0x32, {9, 6});
        // Set to 7, the slider stays at its maximum 6, the same step as the last combo entry.
        QTest::newRow("surround L ratio slider past its end") << "comp_Slider_23" << "7" << 9 << "ratio" << 6
                                                               << 0x80F << "comp_comboBox_7" << 6.0
                                                               << frame(0x32, {9, 6});
        QTest::newRow("centre 16:1") << "comp_comboBox_16" << "8" << 5 << "ratio" << 8 << 0x808 << "comp_Slider_27"
                                     << 8.0 << frame(0x32, {5, 8});
        QTest::newRow("subwoofer 128.00") << "comp_comboBox_17" << "22" << 4 << "ratio" << 22 << 0x801
                                          << "comp_Slider_28" << 22.0 << frame(0x32, {4, 22});
        QTest::newRow("subwoofer ratio slider past its end") << "comp_Slider_28" << "23" << 4 << "ratio" << 22
                                                              << 0x801 << "comp_comboBox_17" << 22.0
                                                              << frame(0x32, {4, 22});
        QTest::newRow("centre threshold slider past its end") << "comp_Slider_25" << "70" << 5 << "threshold" << 69
                                                               << 0x807 << "compSpinBox_26" << 14.5
                                                               << frame(0x31, {5, 69});
        // Typing 0 dB, the top of mic B's box, gives step 80, since -40 + 80 / 2 = 0.
        QTest::newRow("mic B box at its top") << "compSpinBox_8" << "0" << 1 << "threshold" << 80 << 0x7DD
                                              << "comp_Slider_9" << 80.0 << frame(0x31, {1, 80});
        QTest::newRow("subwoofer slider at its top") << "comp_Slider_26" << "80" << 4 << "threshold" << 80 << 0x800
                                                     << "compSpinBox_25" << 0.0 << frame(0x31, {4, 80});
        // Every knee of the centre's list.
        for (int knee = 1; knee <= 5; ++knee)
            QTest::newRow(qPrintable(QString("centre knee %1").arg(knee)))
                << "cent_switch" << QString::number(knee) << 5 << "switch" << knee << 0x806 << "cent_switch"
                << double(knee) << frame(0x30, {5, knee});
    }

    void compressorEdit_reachesCacheImageTwinAndWire()
    {
        QFETCH(QString, control);
        QFETCH(QString, input);
        QFETCH(int, channel);
        QFETCH(QString, family);
        QFETCH(int, raw);
        QFETCH(int, image);
        QFETCH(QString, twin);
        QFETCH(double, twinValue);
        QFETCH(QByteArray, expected);
        Formdelaycompress& p = *setup->page;
        QWidget* widget = p.findChild<QWidget*>(control);
        QVERIFY(widget);
        // Spin boxes are typed into; sliders and combo boxes get focus first so the set value
        // counts as an edit.
        if (auto* box = qobject_cast<QAbstractSpinBox*>(widget)) {
            typeInto(box, input);
        } else if (auto* slider = qobject_cast<QSlider*>(widget)) {
            QVERIFY(focus(slider));
            slider->setValue(input.toInt());
        } else {
            auto* combo = qobject_cast<QComboBox*>(widget);
            QVERIFY(focus(combo));
            combo->setCurrentIndex(input.toInt());
        }
        // Going by the code, the threshold family is read back with getOutLimitHold, ratio with
        // getOutLimitThr and the switch with getOutLimitswitch.
        const QHash<QString, int> cached = {{"threshold", device()->getOutLimitHold(channel)},
                                            {"ratio", device()->getOutLimitThr(channel)},
                                            {"switch", device()->getOutLimitswitch(channel)}};
        QTRY_COMPARE(int(zt_READ_DATA.data[image]), raw);
        QCOMPARE(cached[family], raw);
        // curlimit follows the channel of the last compressor edit.
        QCOMPARE(p.curlimit, channel);
        QWidget* twinWidget = p.findChild<QWidget*>(twin);
        // A combo box twin is read by its index, any other widget by its value property.
        const char* property = qobject_cast<QComboBox*>(twinWidget) ? "currentIndex" : "value";
        QCOMPARE(twinWidget->property(property).toDouble(), twinValue);
        p.ktime_time = 1;
        // With ktime_time at 1 the tick sends no delays, so the one compressor frame is all that
        // goes out.
        setup->tick();
        QCOMPARE(setup->settledFrames(1), QList<QByteArray>{expected});
    }

    void centreThreshold_isDrawnOnTheGraph()
    {
        // The graph widget takes the centre threshold in dB: step 69 gives 14.5 and step 0 the
        // bottom of the centre scale, -20, which the box shows too.
        Formdelaycompress& p = *setup->page;
        QVERIFY(focus(p.comp_Slider_25));
        p.comp_Slider_25->setValue(69);
        QCOMPARE(p.Compwidget->getTreshold(), 14.5f);
        p.comp_Slider_25->setValue(0);
        QCOMPARE(p.Compwidget->getTreshold(), -20.0f);
        QCOMPARE(p.compSpinBox_26->value(), -20.0);
    }

    void linkedMusicRatio_setsBothSidesButCountsOne()
    {
        Formdelaycompress& p = *setup->page;
        zt_READ_DATA.data[zt::music_L_music_R_link] = 1; // linked on the channel bar; the boxes stay unchecked
        QVERIFY(focus(p.comp_comboBox_4));
        // Index 3 on the combo whose member is compMUS2_ratio sets both channels' cache, image
        // bytes 0x7E5 and 0x7EC and both sliders, and the other combo shows 16:1.
        p.comp_comboBox_4->setCurrentIndex(3);
        QCOMPARE(int(p.compMUS2_ratio), 3);
        QCOMPARE(int(device()->getOutLimitThr(2)), 3);
        QCOMPARE(int(device()->getOutLimitThr(3)), 3);
        QCOMPARE(int(zt_READ_DATA.data[0x7E5]), 3);
        QCOMPARE(int(zt_READ_DATA.data[0x7EC]), 3);
        QCOMPARE(p.comp_Slider_19->value(), 3);
        QCOMPARE(p.comp_Slider_20->value(), 3);
        QCOMPARE(p.comp_comboBox_3->currentText(), QString("16:1"));
        // Only the edited side counts, so a single ratio frame would go out even though both sides
        // show the change.
        QCOMPARE(int(p.kc_compMUS2_ratio.pending()), 1);
        QCOMPARE(int(p.kc_compMUS_ratio.pending()), 0);
        QCOMPARE(int(p.compMUS_ratio), 0); // the partner's member keeps its value
    }

    void linkedMicSwitch_reachesTheOtherMic()
    {
        Formdelaycompress& p = *setup->page;
        // The mics are linked only through the image's link byte.
        zt_READ_DATA.data[zt::mic1_mic2_link] = 1;
        QVERIFY(focus(p.BMIC_switch));
        // Mic B's switch is a combo box set by index, mic A's a button; index 1 checks the button
        // and writes both channels' cache and image bytes.
        p.BMIC_switch->setCurrentIndex(1);
        QVERIFY(p.AMIC_switch->isChecked());
        QCOMPARE(int(zt_READ_DATA.data[0x7D5]), 1);
        QCOMPARE(int(zt_READ_DATA.data[0x7DC]), 1);
        QCOMPARE(int(device()->getOutLimitswitch(0)), 1);
        QCOMPARE(int(device()->getOutLimitswitch(1)), 1);
        // Mic A's counter stays at zero: the partner's controls follow without an edit counted for
        // it.
        QCOMPARE(int(p.kc_compAMIC_switch.pending()), 0);

        p.AMIC_switch->click(); // off again, from mic A's button
        QCOMPARE(p.BMIC_switch->currentIndex(), 0);
        QCOMPARE(int(device()->getOutLimitswitch(1)), 0);
        QCOMPARE(int(zt_READ_DATA.data[0x7DC]), 0);
        // curlimit moves to channel 0, the side edited last.
        QCOMPARE(p.curlimit, 0);
        p.ktime_time = 1;
        setup->tick();
        // Each side sends its own member, mic A the 0 from its click and mic B the 1 from its
        // combo edit, channel 0 first.
        QCOMPARE(setup->settledFrames(), (QList<QByteArray>{frame(0x30, {0, 0}), frame(0x30, {1, 1})}));
    }

    void subwooferSwitch_isChannelFour()
    {
        Formdelaycompress& p = *setup->page;
        // The subwoofer is compressor channel 4: its switch sets subswitch, image byte 0x7FF and
        // the cache, and the tick sends it.
        p.sub_switch->click();
        QCOMPARE(int(p.subswitch), 1);
        QCOMPARE(int(zt_READ_DATA.data[0x7FF]), 1);
        QCOMPARE(int(device()->getOutLimitswitch(4)), 1);
        QCOMPARE(p.curlimit, 4);
        p.ktime_time = 1;
        setup->tick();
        QCOMPARE(setup->settledFrames(1), QList<QByteArray>{frame(0x30, {4, 1})});
    }

    void compressorLinkBoxes_setFlagImageAndBroadcast()
    {
        Formdelaycompress& p = *setup->page;
        // notifyRefresh is spied on to count the broadcasts the link boxes raise.
        QSignalSpy refreshes(&p, &Formdelaycompress::notifyRefresh);
        p.comp_main_L->click();
        QVERIFY(p.comp_main_R->isChecked());
        QCOMPARE(int(p.mainlink), 1);
        QCOMPARE(int(zt_READ_DATA.data[0x10D]), 1);
        // Clicking the other box of the pair unlinks both, so a link toggles from either side.
        p.comp_main_R->click();
        QVERIFY(!p.comp_main_L->isChecked());
        QCOMPARE(int(p.mainlink), 0);
        QCOMPARE(int(zt_READ_DATA.data[0x10D]), 0);
        // Each toggle counts once on the main pair's link counter, leaving the music pair's at
        // zero.
        QCOMPARE(int(p.main_onlink.pending()), 2);
        QCOMPARE(int(p.mus_onlink.pending()), 0);
        const QList<QVariant> linkInfo{192, 0, 0};
        QCOMPARE(refreshes.count(), 2);
        QCOMPARE(refreshes.last(), linkInfo);
    }

    // Every member of the four compressor pairs, each family by one of its controls: while the
    // pair's image link byte is set the edit reaches the partner's cache, image byte and
    // controls, only the edited channel's member and counter change and only its value goes
    // out; with the byte clear the partner keeps what it had.
    void pairedCompressorEdit_followsTheImageLink_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("control");
        // Channels without a partner are skipped. Even channels are edited through the ratio combo
        // and the threshold slider, odd ones through the ratio slider and the threshold box, so
        // both kinds of control are tried for each family.
        for (const CompressorChannel& c : kCompressorLayout) {
            if (c.partner < 0)
                continue;
            const bool alternate = c.ch % 2 == 0;
            const QByteArray name = QByteArray::number(c.ch);
            QTest::newRow(name + " switch") << c.ch << int(Switch) << QString(c.switchControl);
            QTest::newRow(name + " ratio") << c.ch << int(Ratio) << QString(alternate ? c.ratioCombo : c.ratioSlider);
            QTest::newRow(name + " threshold")
                << c.ch << int(Threshold) << QString(alternate ? c.thresholdSlider : c.thresholdBox);
        }
    }

    void pairedCompressorEdit_followsTheImageLink()
    {
        QFETCH(int, channel);
        QFETCH(int, family);
        QFETCH(QString, control);
        Formdelaycompress& p = *setup->page;
        const Family f = Family(family);
        const int partner = compressorChannel(channel).partner;
        // Switch, Threshold and Ratio go out with commands 0x30, 0x31 and 0x32.
        const int cmd = f == Switch ? 0x30 : f == Threshold ? 0x31 : 0x32;
        QWidget* edited = p.findChild<QWidget*>(control);
        QVERIFY(edited);
        // shownBy lists, for a channel, family and raw value, each control name with the number it
        // should show; every one is read through shownValue.
        const auto verifyShown = [&p](int ch, Family fam, int raw) {
            for (const auto& [name, shown] : shownBy(ch, fam, raw))
                QVERIFY2(shownValue(p.findChild<QWidget*>(name)) == shown, qPrintable(name));
        };
        // The family doubles as an offset into the channel's block of the image, the byte at block
        // + f.
        const auto imageByte = [f](int ch) { return int(zt_READ_DATA.data[compressorChannel(ch).block + f]); };
        // compressorValue hands back the page member and the change counter for a channel and
        // family, here for the edited side and its partner.
        const auto [member, counter] = compressorValue(p, channel, f);
        const auto [partnerMember, partnerCounter] = compressorValue(p, partner, f);

        // With the pair's link byte set, 1, 5 or 50 is applied; thresholdDb turns the raw step
        // into the dB value a box would take.
        zt_READ_DATA.data[pairLinkByte(channel)] = 1;
        const int linked = f == Switch ? 1 : f == Ratio ? 5 : 50;
        editControl(edited, linked, thresholdDb(channel, linked));
        for (int ch : {channel, partner}) {
            QCOMPARE(cached(ch, f), linked);
            QCOMPARE(imageByte(ch), linked);
            verifyShown(ch, f, linked);
        }
        // Only the edited side's member and counter change; the partner's member stays at 0.
        QCOMPARE(int(*member), linked);
        QCOMPARE(int(*partnerMember), 0);
        QCOMPARE(int(counter->pending()), 1);
        QCOMPARE(int(partnerCounter->pending()), 0);
        QCOMPARE(p.curlimit, channel);
        p.ktime_time = 1;
        setup->tick();
        QCOMPARE(setup->settledFrames(1), QList<QByteArray>{frame(cmd, {channel, linked})});

        // Clearing the link byte and the processor's frames isolates the unlinked edit, so only
        // its one frame may arrive.
        zt_READ_DATA.data[pairLinkByte(channel)] = 0;
        setup->peer->processor().clearFrames();
        const int alone = f == Switch ? 0 : f == Ratio ? 2 : 30;
        editControl(edited, alone, thresholdDb(channel, alone));
        QCOMPARE(cached(channel, f), alone);
        QCOMPARE(imageByte(channel), alone);
        verifyShown(channel, f, alone);
        // The partner still holds the linked value from the first edit.
        QCOMPARE(cached(partner, f), linked);
        QCOMPARE(imageByte(partner), linked);
        verifyShown(partner, f, linked);
        QCOMPARE(int(partnerCounter->pending()), 0);
        setup->tick();
        QCOMPARE(setup->settledFrames(1), QList<QByteArray>{frame(cmd, {channel, alone})});
    }

    // Every member of the three delay pairs: while the page's delay link is set, a slider, a
    // typed delay or a switch reaches both channels' cache and widgets and counts both
    // channels, so both delay frames go out on the next delay tick.
    void linkedDelayEdit_reachesBothChannels_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text"); // typed, or empty
        QTest::addColumn<int>("delay");    // -1: the switch is clicked on
        // Each pair member's slider, box and switch button, with a delay inside the range of both
        // channels.
        const struct
        {
            int ch;
            const char* slider;
            const char* box;
            const char* button;
            int delay;
        } channels[] = {
            {2, "MusdelaySlider_A", "delaySpinBox", "AMBut_switch", 450},
            {3, "MusdelaySlider_B", "delaySpinBox_2", "BMBut_switch", 450},
            {7, "MaindelaySlider_L", "delaySpinBox_4", "LMIBut_switch", 250},
            {8, "MaindelaySlider_R", "delaySpinBox_3", "RMIBut_switch", 250},
            {9, "SurrdelaySlider_L", "delaySpinBox_6", "LSURBut_switch", 450},
            {10, "SurrdelaySlider_R", "delaySpinBox_5", "RSURBut_switch", 450},
        };
        for (const auto& c : channels) {
            const QByteArray name = QByteArray::number(c.ch);
            QTest::newRow(name + " slider") << c.ch << QString(c.slider) << QString() << c.delay;
            // Typed rows enter the delay in milliseconds with one decimal, so 450 becomes "45.0".
            QTest::newRow(name + " typed") << c.ch << QString(c.box) << QString::number(c.delay / 10.0, 'f', 1)
                                           << c.delay;
            // -1 marks a switch row: the button is clicked instead of a delay being set.
            QTest::newRow(name + " switch") << c.ch << QString(c.button) << QString() << -1;
        }
    }

    void linkedDelayEdit_reachesBothChannels()
    {
        QFETCH(int, channel);
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(int, delay);
        Formdelaycompress& p = *setup->page;
        // Collects, per channel, the page member, switch flag, change counter and widgets, plus
        // the frame command and id the tick uses for it.
        struct Side
        {
            WordValue* delay;
            uchar* sw;
            ChangeCounter* counter;
            QSlider* slider;
            QDoubleSpinBox* box;
            QPushButton* button;
            int cmd;
            int id;
        };
        const QHash<int, Side> sides = {
            {2, {&p.Adelay, &p.flagvalue2, &p.kc_Adelay, p.MusdelaySlider_A, p.delaySpinBox, p.AMBut_switch, 0x50, 4}},
            {3, {&p.Bdelay, &p.flagvalue3, &p.kc_Bdelay, p.MusdelaySlider_B, p.delaySpinBox_2, p.BMBut_switch, 0x50,
                 0x14}},
            {7, {&p.Ldelay, &p.flagvalue7, &p.kc_Ldelay, p.MaindelaySlider_L, p.delaySpinBox_4, p.LMIBut_switch, 0x51,
                 4}},
            {8, {&p.Rdelay, &p.flagvalue8, &p.kc_Rdelay, p.MaindelaySlider_R, p.delaySpinBox_3, p.RMIBut_switch, 0x51,
                 0x14}},
            {9, {&p.SUdelay, &p.flagvalue9, &p.kc_SUdelay, p.SurrdelaySlider_L, p.delaySpinBox_6, p.LSURBut_switch,
                 0x54, 4}},
            {10, {&p.SURdelay, &p.flagvalue10, &p.kc_SURdelay, p.SurrdelaySlider_R, p.delaySpinBox_5,
                  p.RSURBut_switch, 0x54, 0x14}},
        };
        // The partner is the other channel of the pair, and the lower of the two picks which delay
        // link flag to set.
        const int partner = QHash<int, int>{{2, 3}, {3, 2}, {7, 8}, {8, 7}, {9, 10}, {10, 9}}.value(channel);
        const int first = std::min(channel, partner);
        (first == 2 ? p.musdellink : first == 7 ? p.maindellink : p.surrdellink) = 1;
        QWidget* edited = p.findChild<QWidget*>(control);
        QVERIFY(edited);
        // Switch rows click, typed rows type, and slider rows focus the slider first so the value
        // counts as an edit.
        if (delay < 0) {
            static_cast<QPushButton*>(edited)->click();
        } else if (!text.isEmpty()) {
            typeInto(static_cast<QDoubleSpinBox*>(edited), text);
        } else {
            QVERIFY(focus(edited));
            static_cast<QSlider*>(edited)->setValue(delay);
        }
        for (int ch : {channel, partner}) {
            const Side& side = sides[ch];
            // Both channels must have counted exactly once so both frames go out; on failure the
            // message gives the channel and its count.
            QVERIFY2(side.counter->pending() == 1, qPrintable(QString("%1: %2").arg(ch).arg(side.counter->pending())));
            if (delay < 0) {
                QCOMPARE(int(device()->getDelaySwitch(ch)), 0x80);
                QCOMPARE(int(*side.sw), 0x80);
                QVERIFY(side.button->isChecked());
                // A switch click leaves the delay at the zero init set.
                QCOMPARE(device()->getOutDelay(ch), 0);
            } else {
                QCOMPARE(device()->getOutDelay(ch), delay);
                QCOMPARE(side.slider->value(), delay);
                QCOMPARE(side.box->value(), delay / 10.0);
                QCOMPARE(int(device()->getDelaySwitch(ch)), 0);
                QCOMPARE(side.delay->value(), ch == channel ? delay : 0); // the partner's member keeps its value
            }
        }
        p.ktime_time = 2; // the next tick is a delay tick
        setup->tick();
        // Frames carry the delay as low and high byte, with 0x80 added to the high byte for a
        // clicked switch: 450 gives 0xC2 and 0x01, a switch row 0x00 and 0x80.
        const int shown = std::max(delay, 0);
        QList<QByteArray> expected;
        // Expected order is ascending channel, except for the music pair below.
        for (int ch : {std::min(channel, partner), std::max(channel, partner)}) {
            const int high = (shown >> 8) | (delay < 0 ? 0x80 : 0);
            expected.append(frame(sides[ch].cmd, {sides[ch].id, shown & 0xFF, high}));
        }
        if (first == 2) // the tick sends music right before music left
            std::swap(expected[0], expected[1]);
        QCOMPARE(setup->settledFrames(2), expected);
    }

    // Each of the eight compressor link boxes: its partner box follows, the page's flag and the
    // image's link byte take the state, channel bar's refresh is raised, and the tick sends the
    // pair's link state with its own command.
    void compressorLinkBox_linksItsPairAndSendsIt_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("partnerBox");
        // linkByte is the image address of the pair's link byte, cmd the command its state goes
        // out with.
        QTest::addColumn<int>("linkByte");
        QTest::addColumn<int>("cmd");
        QTest::newRow("mic A") << "comp_mic_A" << "comp_mic_B" << 0x14 << 0x40;
        QTest::newRow("mic B") << "comp_mic_B" << "comp_mic_A" << 0x14 << 0x40;
        QTest::newRow("music L") << "comp_mus_L" << "comp_mus_R" << 0xBA << 0x50;
        QTest::newRow("music R") << "comp_mus_R" << "comp_mus_L" << 0xBA << 0x50;
        QTest::newRow("main L") << "comp_main_L" << "comp_main_R" << 0x10D << 0x51;
        QTest::newRow("main R") << "comp_main_R" << "comp_main_L" << 0x10D << 0x51;
        QTest::newRow("surround L") << "comp_surr_L" << "comp_surr_R" << 0x1B3 << 0x54;
        QTest::newRow("surround R") << "comp_surr_R" << "comp_surr_L" << 0x1B3 << 0x54;
    }

    void compressorLinkBox_linksItsPairAndSendsIt()
    {
        QFETCH(QString, box);
        QFETCH(QString, partnerBox);
        QFETCH(int, linkByte);
        QFETCH(int, cmd);
        Formdelaycompress& p = *setup->page;
        // Maps each link byte address to the page's flag and change counter for that pair.
        const QHash<int, std::pair<uchar*, ChangeCounter*>> links = {
            {0x14, {&p.miclink, &p.mic_onlink}},
            {0xBA, {&p.muslink, &p.mus_onlink}},
            {0x10D, {&p.mainlink, &p.main_onlink}},
            {0x1B3, {&p.surrlink, &p.surr_onlink}},
        };
        const auto [flag, counter] = links[linkByte];
        auto* clicked = p.findChild<QCheckBox*>(box);
        auto* partner = p.findChild<QCheckBox*>(partnerBox);
        QSignalSpy refreshes(&p, &Formdelaycompress::notifyRefresh);
        const QList<QVariant> linkInfo{192, 0, 0};

        clicked->click();
        QVERIFY(partner->isChecked());
        QCOMPARE(int(*flag), 1);
        QCOMPARE(int(zt_READ_DATA.data[linkByte]), 1);
        // The other three pairs' image bytes and counters must stay untouched.
        for (int other : {0x14, 0xBA, 0x10D, 0x1B3}) {
            if (other != linkByte) {
                QCOMPARE(int(zt_READ_DATA.data[other]), 0);
                QCOMPARE(int(links[other].second->pending()), 0);
            }
        }
        QCOMPARE(refreshes.count(), 1);
        QCOMPARE(refreshes.last(), linkInfo);
        // The link goes out as one frame of 0x25 and the state, and sending leaves the pair's
        // counter at zero.
        setup->tick();
        QCOMPARE(setup->settledFrames(1), QList<QByteArray>{frame(cmd, {0x25, 1})});
        QCOMPARE(int(counter->pending()), 0);

        // A second click unlinks; frames accumulate, so the unlink frame follows the first one.
        clicked->click();
        QVERIFY(!partner->isChecked());
        QCOMPARE(int(*flag), 0);
        QCOMPARE(int(zt_READ_DATA.data[linkByte]), 0);
        QCOMPARE(refreshes.count(), 2);
        setup->tick();
        QCOMPARE(setup->settledFrames(2), (QList<QByteArray>{frame(cmd, {0x25, 1}), frame(cmd, {0x25, 0})}));
    }

private:
    // Owns the page under test and its peer for one test; init makes it and cleanup drops it.
    std::unique_ptr<DynamicsSetup> setup;
};

// Runs every test slot of the class with the given command line and returns the result of
// QTest::qExec, the number of failed tests.
int runDynamicsEditTests(int argc, char** argv)
{
    DynamicsEditTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dynamicsedit.moc"
