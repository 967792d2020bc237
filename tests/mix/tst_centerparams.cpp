/*
 * Exercises the centre output page, FormCenterParams, on its own against the fake processor behind
 * a pseudo-terminal peer. Each test starts a fresh peer with a cleared image, selects channel 5,
 * builds the page at 491 by 181 and forgets what its set-up sent. It then edits widgets, raises
 * device refreshes or writes image bytes, and compares the frames the processor received, the
 * bytes in zt_READ_DATA and what the widgets show. Most slots are data-driven, with a _data twin
 * filling columns that the fixture or test kit declares, and cleanup stops the peer so that every
 * test starts alike.
 */
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "MixPageFixture.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "ToolbarTestKit.h"
#include "formcenterparams.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <memory>

namespace {

// Wraps a hex payload of parameter id and value in a request frame with code 0x53. For example,
// "0228" is id 2 with 40 (0x28), the direct value in the list below.
QByteArray centreFrame(const char* payload)
{
    return requestFrame(0x53, QByteArray::fromHex(payload));
}

// The seven values in the page's tick order, each counted once: phase 1, music 50, direct 40,
// echo 30, reverb 20, output 60, delay 7.
const QList<QByteArray> kAllSevenInOrder = {
    QByteArray::fromHex("112233A30153020701" "5E" "445566"),
    QByteArray::fromHex("112233A30153020132" "09" "445566"),
    centreFrame("0228"), centreFrame("031E"), centreFrame("0814"), centreFrame("003C"),
    QByteArray::fromHex("112233A30153020407" "61" "445566"),
};

} // namespace

// The centre output page alone against the fake processor: its tick, edits, refreshes, locks,
// captions and form.
class CenterParamsTest : public QObject, protected MixPageFixture<FormCenterParams>
{
    Q_OBJECT

private slots:
    // The channel is set before the page is built, and openPage clears the frames set-up sent, so
    // each test counts only what its own steps send.
    void init()
    {
        QVERIFY(startPeer());
        topmolt->getDevice()->setChannel(5);
        QVERIFY(openPage(491, 181));
    }

    void cleanup() { stopPeer(); }

    // Each row gives 0x838's value, the frames expected tick by tick, and image bytes with their
    // values after all ticks. Sing writes the sing copy (output 0x17D to echo 0x180, reverb 0x197,
    // phase 0x189) and leaves the dance copy at 0. Dance sends one value per tick into the dance
    // copy (0x18A to 0x18D, reverb 0x198, phase 0x196). The delay byte 0x181 stays 0 in both.
    void tick_sendsEveryRowInOrderAndWritesTheSelectedCopy_data()
    {
        QTest::addColumn<int>("singOrDisco");
        QTest::addColumn<FramesPerTick>("framesPerTick");
        QTest::addColumn<ImageBytes>("written");

        const QList<QByteArray>& all = kAllSevenInOrder;
        QTest::newRow("sing: all seven in one tick")
            << 0 << FramesPerTick{all}
            << ImageBytes{{0x189, 1}, {0x17E, 50}, {0x17F, 40}, {0x180, 30}, {0x197, 20}, {0x17D, 60},
                     {0x196, 0}, {0x18B, 0}, {0x181, 0}};
        QTest::newRow("dance: one row per tick, the delay on the seventh")
            << 1 << FramesPerTick{{all[0]}, {all[1]}, {all[2]}, {all[3]}, {all[4]}, {all[5]}, {all[6]}}
            << ImageBytes{{0x196, 1}, {0x18B, 50}, {0x18C, 40}, {0x18D, 30}, {0x198, 20}, {0x18A, 60},
                     {0x189, 0}, {0x17E, 0}, {0x181, 0}};
        // Value 2 is checked only for sending all seven in one tick and for writing music into the
        // sing byte rather than the dance one.
        QTest::newRow("0x838 = 2 counts as sing") << 2 << FramesPerTick{all} << ImageBytes{{0x17E, 50}, {0x18B, 0}};
    }

    void tick_sendsEveryRowInOrderAndWritesTheSelectedCopy()
    {
        QFETCH(int, singOrDisco);
        QFETCH(FramesPerTick, framesPerTick);
        QFETCH(ImageBytes, written);

        // The delay byte is zeroed first, so its 0 in the rows shows that the delay edit never
        // reaches the image.
        zt_READ_DATA.data[zt::sing_or_disco] = uchar(singOrDisco);
        zt_READ_DATA.data[zt::cent_delay] = 0;
        editAllSeven();
        verifyFramesPerTick(*page, processor(), framesPerTick);
        verifyImageBytes(written);
        // One tick beyond the listed ones must add nothing: the processor's whole list must equal
        // the listed frames joined.
        page->timeOut();
        QVERIFY(waitBehindMarker(processor()));
        QCOMPARE(framesOf(processor()), allFrames(framesPerTick));
    }

    void tick_sendsOnAnyChannelAndRaisesNoRefresh()
    {
        // Channel 9, not the 5 set in init, still lets the music edit go out on the next tick as
        // the one frame, and no gain refresh is raised.
        topmolt->getDevice()->setChannel(9);
        RefreshLog log;
        slide("sldr_music", 50);
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>{kAllSevenInOrder[1]});
        QVERIFY(log.eventsOf(refresh::cmd_gain_lov).isEmpty());
    }

    // The sing copy of the centre block (0x17D) and its reverb byte 0x197.
    void offline_editWritesTheImageAndSendsNothing_data()
    {
        addOfflineEditColumns();
        QTest::newRow("output") << "sldr_output" << 60 << 0x17D << 60;
        QTest::newRow("music") << "sldr_music" << 50 << 0x17E << 50;
        QTest::newRow("direct") << "sldr_direct" << 40 << 0x17F << 40;
        QTest::newRow("echo") << "sldr_effect" << 30 << 0x180 << 30;
        QTest::newRow("reverb") << "sldr_effrev" << 20 << 0x197 << 20;
        // The phase row clicks the inverted-phase radio, and the sing phase byte 0x189 takes 1.
        QTest::newRow("phase 180") << "radio_cenphase180_off" << 0 << 0x189 << 1;
        // The delay is held in the page's delay member, so the slider's 7 leaves 0x181 at 0.
        QTest::newRow("delay: the page's own, never written") << "sldr_music_delay" << 7 << 0x181 << 0;
    }

    void offline_editWritesTheImageAndSendsNothing() { verifyOfflineEditRow(*page, processor()); }

    // Typed milliseconds become tenths: 0.7 is 7, 2.3 is 23 and 10.0 is 100, each in both the
    // page's delay and its slider.
    void delayBox_roundsToTenths_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("delay");
        QTest::newRow("0.7") << "0.7" << 7;
        QTest::newRow("2.3") << "2.3" << 23;
        QTest::newRow("10.0") << "10.0" << 100;
    }

    void delayBox_roundsToTenths()
    {
        QFETCH(QString, typed);
        QFETCH(int, delay);
        typeInto(box("spinBox_music_delay"), typed);
        QCOMPARE(int(page->delay), delay);
        QCOMPARE(slider("sldr_music_delay")->value(), delay);
    }

    // Gain boxes show 0.5 dB per step counted from 61, which shows 0.0dB; 73 is (73 - 61) × 0.5 =
    // 6.0dB, and 0 shows the mute text. No tick has run, so the texts are still the page's Chinese
    // ones even though English is selected.
    void outputSlider_showsDecibels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("shown");
        QTest::newRow("output at the top") << "sldr_output" << 73 << "6.0dB";
        QTest::newRow("music at 0 dB") << "sldr_music" << 61 << "0.0dB";
        QTest::newRow("echo muted") << "sldr_effect" << 0 << QString::fromUtf8("静音");
        QTest::newRow("delay at the top") << "sldr_music_delay" << 100 << QString::fromUtf8("10.0毫秒");
    }

    void outputSlider_showsDecibels()
    {
        QFETCH(QString, name);
        QFETCH(int, position);
        QFETCH(QString, shown);
        // The slider goes to 1 first, so the final position is always a change even where the
        // slider already stands at it.
        slide(name, 1);
        slide(name, position);
        // Maps the slider to its box; any other name, here only the delay slider, takes the delay
        // box.
        const QString boxName = name == "sldr_output"       ? "spinBox_output"
                                : name == "sldr_music"      ? "spinBox_music"
                                : name == "sldr_effect"     ? "spinBox_effect"
                                                            : "spinBox_music_delay";
        QCOMPARE(box(boxName.toLatin1())->text(), shown);
    }

    // Each click checks its radio, unchecks the other and sets the page's phase. After 1 and then
    // 0 within one tick, only the last value (id 7 with 0) goes out.
    void phaseRadios_setEachOtherOnEveryClick()
    {
        auto* inverted = radio("radio_cenphase180_off");
        auto* normal = radio("radio_cenphase0_on");
        inverted->click();
        QVERIFY(inverted->isChecked());
        QVERIFY(!normal->isChecked());
        QCOMPARE(int(page->phase), 1);
        normal->click();
        QVERIFY(normal->isChecked());
        QVERIFY(!inverted->isChecked());
        QCOMPARE(int(page->phase), 0);
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>{centreFrame("0700")});
    }

    void displayData_loadsTheSelectedCopyAndTheSingDelay()
    {
        // Dance is selected, so the dance copy fills the page and the sing music byte 0x17E = 11
        // is passed over. The delay comes from 0x181 = 33 whatever the mode.
        zt_READ_DATA.data[zt::sing_or_disco] = 1;
        for (auto [offset, value] : {std::pair{0x18A, 60}, {0x18B, 50}, {0x18C, 40}, {0x18D, 30}, {0x198, 20},
                                     {0x196, 1}, {0x17E, 11}, {0x181, 33}, {0x182, 1}})
            zt_READ_DATA.data[offset] = uchar(value);
        IDEVICE* device = topmolt->getDevice();
        device->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        QCOMPARE(int(page->outputgain), 60);
        QCOMPARE(int(page->music_gain), 50);
        QCOMPARE(int(page->direct_gain), 40);
        QCOMPARE(int(page->effect_gain), 30);
        QCOMPARE(int(page->effrev_gain), 20);
        QCOMPARE(int(page->phase), 1);
        QCOMPARE(int(page->delay), 33);
        QCOMPARE(slider("sldr_music")->value(), 41); // redrawn only by 194
        // The second refresh draws the loaded members: music 50, delay 33 and the inverted phase,
        // with no frame sent for any of it.
        device->notifyRefresh(refresh::CMD_DEVICE_DATA, 0, 0);
        QCOMPARE(slider("sldr_music")->value(), 50);
        QCOMPARE(slider("sldr_music_delay")->value(), 33);
        QVERIFY(radio("radio_cenphase180_off")->isChecked());
        QCOMPARE(framesBeforeMarker(processor()), QList<QByteArray>());
    }

    // With the delay moved to 25 first, changedance reloads music from the dance byte (50) but
    // keeps both the page's delay and its slider at 25 rather than the image's 80.
    void changedance_showsTheOtherCopyAndKeepsTheDelay()
    {
        slide("sldr_music_delay", 25);
        zt_READ_DATA.data[zt::sing_or_disco] = 1;
        zt_READ_DATA.data[zt::r_cent_from_mus] = 50;
        zt_READ_DATA.data[zt::cent_delay] = 80;
        page->changedance();
        QCOMPARE(slider("sldr_music")->value(), 50);
        QCOMPARE(int(page->delay), 25);
        QCOMPARE(slider("sldr_music_delay")->value(), 25);
    }

    // Every value of the centre output shows from the copy 0x838 selects, whether a sing/dance
    // switch reloads it or a program load (225, then the 194 that redraws); 0x838 = 2 counts as
    // sing. Nothing goes out.
    void reload_showsEachValueOfTheSelectedCopy_data()
    {
        QTest::addColumn<bool>("programLoad");
        QTest::addColumn<int>("singOrDisco");
        for (bool programLoad : {false, true}) {
            const char* path = programLoad ? "program load" : "sing/dance switch";
            QTest::addRow("%s, sing", path) << programLoad << 0;
            QTest::addRow("%s, dance", path) << programLoad << 1;
            QTest::addRow("%s, 0x838 = 2", path) << programLoad << 2;
        }
    }

    // Sing bytes get 10 to 14 and dance bytes 30 to 34, so a slider reading the wrong copy stands
    // out. For example, sldr_effect (index 3) must show 33 in dance and 13 otherwise.
    void reload_showsEachValueOfTheSelectedCopy()
    {
        QFETCH(bool, programLoad);
        QFETCH(int, singOrDisco);
        struct Value
        {
            const char* slider;
            int sing;
            int dance;
        };
        const Value values[] = {{"sldr_output", 0x17D, 0x18A}, {"sldr_music", 0x17E, 0x18B},
                                {"sldr_direct", 0x17F, 0x18C}, {"sldr_effect", 0x180, 0x18D},
                                {"sldr_effrev", 0x197, 0x198}};
        // Only 1 selects dance; 0 and 2 both expect the sing copy and its phase byte.
        const bool dance = singOrDisco == 1;
        for (int index = 0; index < 5; ++index) {
            zt_READ_DATA.data[values[index].sing] = uchar(10 + index);
            zt_READ_DATA.data[values[index].dance] = uchar(30 + index);
        }
        zt_READ_DATA.data[dance ? 0x196 : 0x189] = 1; // the selected copy's phase is inverted
        zt_READ_DATA.data[zt::sing_or_disco] = uchar(singOrDisco);
        IDEVICE* device = topmolt->getDevice();
        // A program load is two refreshes, first the load and then the redraw; the switch path is
        // changedance alone.
        if (programLoad) {
            device->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
            device->notifyRefresh(refresh::CMD_DEVICE_DATA, 0, 0);
        } else {
            page->changedance();
        }
        for (int index = 0; index < 5; ++index)
            QCOMPARE(slider(values[index].slider)->value(), (dance ? 30 : 10) + index);
        QVERIFY(radio("radio_cenphase180_off")->isChecked());
        QVERIFY(!radio("radio_cenphase0_on")->isChecked());
        QCOMPARE(framesBeforeMarker(processor()), QList<QByteArray>());
    }

    // Refresh 252 loads the selected copy and the delay from the image and shows them all.
    void copyRefresh_loadsAndShowsTheSelectedCopyAndTheDelay()
    {
        // The two music copies differ (dance 33, sing 5), so the slider shows which copy
        // cmd_copydis read. The delay byte 12 shows as 12 on the slider and 1.2 in the box.
        zt_READ_DATA.data[zt::sing_or_disco] = 1;
        zt_READ_DATA.data[0x18B] = 33;
        zt_READ_DATA.data[0x17E] = 5;
        zt_READ_DATA.data[0x181] = 12;
        topmolt->getDevice()->notifyRefresh(refresh::cmd_copydis, 0, 0);
        QCOMPARE(slider("sldr_music")->value(), 33);
        QCOMPARE(slider("sldr_music_delay")->value(), 12);
        QCOMPARE(box("spinBox_music_delay")->value(), 1.2);
        QCOMPARE(framesBeforeMarker(processor()), QList<QByteArray>());
    }

    // Group 5 caps the output slider at 61, which its box shows as 0.0 dB, while group 9 leaves
    // the top at 73 and 6.0 dB.
    void maximum_followsTheCentreGroupOnly_data()
    {
        addMaximumColumns();
        QTest::newRow("centre group") << 5 << 61 << 0.0;
        QTest::newRow("surround group") << 9 << 73 << 6.0;
    }

    void maximum_followsTheCentreGroupOnly() { verifyMaximumRow(*page, 61, "sldr_output", "spinBox_output"); }

    // cmd_disMode with event 5 relabels label_6 by mode: 1 and 3 give their own captions and 0 and
    // 2 the usual one. Modes outside 0 to 3, and any other event, keep the English caption.
    void volumeCaption_followsTheAuxiliaryMode_data()
    {
        QTest::addColumn<int>("event");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("caption");
        const QString english = QStringLiteral("Center Volume");
        // The window is English: the mode's caption too.
        QTest::newRow("mode 0") << 5 << 0 << QStringLiteral("Center Volume");
        QTest::newRow("mode 1") << 5 << 1 << QStringLiteral("SUR L Volume");
        QTest::newRow("mode 2") << 5 << 2 << QStringLiteral("Center Volume");
        QTest::newRow("mode 3") << 5 << 3 << QStringLiteral("Surround Volume");
        QTest::newRow("mode 4: kept") << 5 << 4 << english;
        QTest::newRow("mode -1: kept") << 5 << -1 << english;
        QTest::newRow("another event: kept") << 4 << 1 << english;
    }

    void volumeCaption_followsTheAuxiliaryMode()
    {
        QFETCH(int, event);
        QFETCH(int, mode);
        QFETCH(QString, caption);
        page->timeOut(); // English
        topmolt->getDevice()->notifyRefresh(refresh::cmd_disMode, event, mode);
        QCOMPARE(label("label_6")->text(), caption);
    }

    // After mode 1 relabels the caption, switching the language and ticking sets the standard
    // caption in the new language, and switching back restores the English one.
    void volumeCaption_languageSwitchRestoresIt()
    {
        page->timeOut();
        topmolt->getDevice()->notifyRefresh(refresh::cmd_disMode, 5, 1);
        topmolt->getDevice()->SetLanguage(1);
        page->timeOut();
        QCOMPARE(label("label_6")->text(), QString::fromUtf8("中置音量"));
        topmolt->getDevice()->SetLanguage(0);
        page->timeOut();
        QCOMPARE(label("label_6")->text(), QStringLiteral("Center Volume"));
    }

    void captions_inBothLanguages_data()
    {
        addCaptionRows({
            {"label_6", "Center Volume", "中置音量"}, {"label_7", "Direct Volume", "直达声音量"},
            {"label_8", "Echo Volume", "回声音量"},   {"label_11", "Reverb Volume", "混响音量"},
            {"label_9", "Music Volume", "音乐音量"},
        });
    }

    void captions_inBothLanguages()
    {
        QFETCH(QString, name);
        QFETCH(QString, chinese);
        QCOMPARE(label(name.toLatin1())->text(), chinese); // before the first tick, whatever the flag
        verifyCaptionRow(*page, CaptionFont::Complete);
    }

    void levelBoxes_showMuteInBothLanguages()
    {
        verifyMuteTexts(*page,
                        {"spinBox_output", "spinBox_direct", "spinBox_effect", "spinBox_effrev", "spinBox_music"},
                        "spinBox_music");
    }

    // The first status byte turns locking on and the third holds group B: 0x40 is the centre
    // volume and 0x80 the other parameters. The fourth row sets every bit but those two, and the
    // last row has both bits set but a first byte of 0.
    void locks_takeTheirControlsAway_data()
    {
        addLockColumns();
        QTest::newRow("centre volume") << QByteArray::fromHex("01004000") << true << false;
        QTest::newRow("centre parameters") << QByteArray::fromHex("01008000") << false << true;
        QTest::newRow("both") << QByteArray::fromHex("0100C000") << true << true;
        QTest::newRow("another group's bits") << QByteArray::fromHex("01FF3FFF") << false << false;
        QTest::newRow("lock off") << QByteArray::fromHex("0000C000") << false << false;
    }

    void locks_takeTheirControlsAway()
    {
        QFETCH(QByteArray, status);
        QFETCH(bool, volumeLocked);
        QFETCH(bool, parametersLocked);
        // The live controls are taken before the status arrives, so the kit can tell exactly which
        // ones the lock disabled.
        const QList<QWidget*> liveBefore = liveInputControls(*page);
        connectWithStatus(status);
        // Locks are checked at once and again after a tick, so a tick must keep them in force.
        verifyLocks(volumeLocked, parametersLocked);
        page->timeOut();
        verifyLocks(volumeLocked, parametersLocked);
        verifyLockTakesExactly(*page, liveBefore,
                               (volumeLocked ? kVolume : QStringList()) + (parametersLocked ? kParameters : QStringList()));
        // sldr_direct is in kParameters, so a right-arrow key on it sends on the tick only when
        // that lock is off.
        verifyKeyOnSlider("sldr_direct", parametersLocked);
    }

    void automaticMode_tintsButLocksNothing() { verifyAutomaticModeTintsButLocksNothing("THR_vol"); }

    // Rows give object name, class, parent and geometry. The delay slider, the delay box and both
    // overlays sit on the form itself, outside groupBox.
    void form_placesItsWidgets_data()
    {
        addPlacementColumns();
        QTest::newRow("group") << "groupBox" << "QGroupBox" << "FormCenterParams" << QRect(0, 0, 491, 181);
        QTest::newRow("output slider") << "sldr_output" << "QSlider" << "groupBox" << QRect(13, 26, 131, 26);
        QTest::newRow("output box") << "spinBox_output" << "QDoubleSpinBoxCliced" << "groupBox" << QRect(155, 26, 80, 22);
        QTest::newRow("music slider") << "sldr_music" << "QSlider" << "groupBox" << QRect(258, 78, 131, 26);
        QTest::newRow("reverb box") << "spinBox_effrev" << "QDoubleSpinBoxCliced" << "groupBox" << QRect(400, 26, 80, 22);
        QTest::newRow("echo caption") << "label_8" << "QLabel" << "groupBox" << QRect(10, 110, 121, 20);
        QTest::newRow("delay slider") << "sldr_music_delay" << "QSlider" << "FormCenterParams" << QRect(410, 310, 120, 25);
        QTest::newRow("delay box") << "spinBox_music_delay" << "QDoubleSpinBoxCliced" << "FormCenterParams"
                                   << QRect(530, 310, 81, 22);
        QTest::newRow("inverted phase") << "radio_cenphase180_off" << "QRadioButton" << "groupBox_2"
                                        << QRect(70, 5, 71, 20);
        QTest::newRow("parameter overlay") << "THR_param" << "QWidget" << "FormCenterParams" << QRect(0, 50, 491, 121);
        QTest::newRow("volume overlay") << "THR_centvol" << "QWidget" << "FormCenterParams" << QRect(0, 0, 251, 51);
    }

    void form_placesItsWidgets() { verifyPlacement(*page); }

    // Children are listed in stacking order, so the overlays, listed first, lie beneath groupBox
    // and groupBox_2.
    void form_stacksTheOverlaysBeneathTheGroup()
    {
        QCOMPARE(childWidgetNames(*page),
                 QStringList({"THR_centvol", "THR_vol", "THR_param", "label", "sldr_music_delay", "label_10",
                              "spinBox_music_delay", "groupBox", "label_2", "groupBox_2"}));
    }

    // A fresh form before any tick: gain boxes run from -30.5 to 0.0 dB and the output box to 6.0
    // dB. The music box shows -10.0dB for its built-in 41, since (41 - 61) × 0.5 = -10. The delay
    // box steps by 0.1 ms, and every overlay starts hidden.
    void form_statesAfterSetUp()
    {
        topmolt->getDevice()->SetLanguage(0);
        FormCenterParams fresh;
        for (const char* name : {"spinBox_output", "spinBox_direct", "spinBox_effect", "spinBox_effrev", "spinBox_music"}) {
            auto* gainBox = fresh.findChild<QDoubleSpinBox*>(name);
            QCOMPARE(gainBox->minimum(), -30.5);
            QCOMPARE(gainBox->maximum(), QByteArray(name) == "spinBox_output" ? 6.0 : 0.0);
        }
        QCOMPARE(fresh.findChild<QDoubleSpinBox*>("spinBox_effrev")->text(), QString::fromUtf8("静音"));
        QCOMPARE(fresh.findChild<QDoubleSpinBox*>("spinBox_music")->text(), QStringLiteral("-10.0dB"));
        QVERIFY(fresh.findChild<QRadioButton*>("radio_cenphase0_on")->isChecked());
        QCOMPARE(fresh.findChild<QDoubleSpinBox*>("spinBox_music_delay")->singleStep(), 0.1);
        QVERIFY(fresh.isHidden());
        for (const char* overlay : {"THR_param", "THR_vol", "THR_centvol"})
            QVERIFY(fresh.findChild<QWidget*>(overlay)->isHidden());
        QCOMPARE(int(fresh.music_gain), 41); // no slot ran while the form was built
        QCOMPARE(int(fresh.effrev_gain), 0);
    }

private:
    // Edits the seven values in the order kAllSevenInOrder lists them, with the phase click first.
    void editAllSeven()
    {
        radio("radio_cenphase180_off")->click();
        slide("sldr_music", 50);
        slide("sldr_direct", 40);
        slide("sldr_effect", 30);
        slide("sldr_effrev", 20);
        slide("sldr_output", 60);
        slide("sldr_music_delay", 7);
    }

    // The centre volume (group B bit 6) takes the total volume row; the other centre parameters
    // (bit 7) the four source rows, the delay and the phase.
    inline static const QStringList kVolume{"sldr_output", "spinBox_output"};
    inline static const QStringList kParameters{"sldr_direct",         "spinBox_direct",     "sldr_effect",
                                                "spinBox_effect",      "sldr_effrev",        "spinBox_effrev",
                                                "sldr_music",          "spinBox_music",      "sldr_music_delay",
                                                "spinBox_music_delay", "radio_cenphase0_on", "radio_cenphase180_off"};

    // Pairs each overlay with the controls its lock must take: THR_centvol with the volume row and
    // THR_param with the rest.
    void verifyLocks(bool volumeLocked, bool parametersLocked)
    {
        verifyLock(*page, {"THR_centvol"}, kVolume, volumeLocked);
        verifyLock(*page, {"THR_param"}, kParameters, parametersLocked);
    }
};

// Runs every slot of this class; main.cpp calls it by the class name.
int runCenterParamsTests(int argc, char** argv)
{
    CenterParamsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_centerparams.moc"
