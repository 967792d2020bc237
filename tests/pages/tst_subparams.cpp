/*
 * Qt Test suite that drives the subwoofer page, FormSubParams, against a fake processor reached
 * over a pseudo-terminal link. init gives every test the same start: a zeroed device image
 * zt_READ_DATA, language 0, channel 4, a fresh PtyPeer with the link connected to it, and a shown
 * page, with the frames logged so far cleared. cleanup undoes these steps in reverse. Each test
 * pokes the image, calls page slots (timeOut as the tick, loaddata, changedance) or raises
 * refreshes through the device, then checks the frames logged before the marker, the image bytes
 * and the widget states. Data-driven tests pair a _data function, which fills rows, with a body
 * that reads them through QFETCH.
 */
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "LinkTestKit.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "ToolbarTestKit.h"
#include "compressorcur.h"
#include "formsubparams.h"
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
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Phase inverted, music 41 and echo 30, in the tick's order.
const QList<QByteArray> kPhaseMusicEcho = {
    hex("112233A301520207015D445566"),
    hex("112233A301520201297F445566"),
    hex("112233A3015202031E76445566"),
};

// Style sheet the sing/dance buttons carry when not drawn pressed;
// singDanceButtons_followModeAndLastPress shows that it follows the last press, not the checked
// state.
const QString kUp = QStringLiteral("image: url(:/ve/VE/sub_pop.png);");
// Style sheet of the sing/dance button drawn pressed.
const QString kDown = QStringLiteral("image: url(:/ve/VE/sub_down.png);");

} // namespace

// The subwoofer page against the fake processor: the tick and its copies, edits, program loads,
// the surround layout, locks, the sing/dance buttons beside the rows, captions and form.
class SubParamsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so no row sees another's image, frames
    // or page.
    void init()
    {
        // Value-initialising the whole image clears bytes left by an earlier test, for example a
        // copy written by a mix edit, so the untouched-copy checks can expect 0.
        zt_READ_DATA = {};
        // With sub_oper_mode 1 a tick keeps the THR_vol overlay hidden;
        // automaticMode_tintsAndOnConnectLocksTheParameters sets 0 to show it.
        zt_READ_DATA.data[zt::sub_oper_mode] = 1;
        IDEVICE* device = topmolt->getDevice();
        device->SetLanguage(0);
        device->setChannel(4);
        peer = std::make_unique<PtyPeer>();
        // The link must be up before the page is built, so the page's ticks have a processor to
        // send to.
        QVERIFY(connectLinkTo(peer->portName()));
        page = std::make_unique<FormSubParams>();
        // The width 240 matches the gain group's 240 in form_placesItsWidgets.
        page->resize(240, 250);
        QVERIFY(showActive(*page));
        // Drops whatever the connect and the first show produced, so each test sees only its own
        // traffic.
        peer->processor().clearFrames();
    }

    // Tears down in reverse order of init: the page goes first so no tick runs against a closed
    // link, then the link, then the peer.
    void cleanup()
    {
        page.reset();
        disconnectLink();
        peer.reset();
        // Resets the four status bytes so lock bits set by locks_takeTheirRowsAway do not carry
        // into the next test.
        setStatus(QByteArray(4, '\0'));
    }

    // Columns: the sing/dance selector, the frames expected on each successive tick, and the image
    // bytes expected after all the ticks.
    void tick_sendsTheMixRowsInOrderIntoTheSelectedCopy_data()
    {
        QTest::addColumn<int>("singOrDisco");
        QTest::addColumn<FramesPerTick>("framesPerTick");
        QTest::addColumn<ImageBytes>("written");

        const QList<QByteArray>& all = kPhaseMusicEcho;
        // Phase, music and echo land in the sing copy (0x160, 0x155, 0x157) while the dance copy
        // (0x16D, 0x162, 0x164) stays 0.
        const ImageBytes sing{{0x160, 1}, {0x155, 41}, {0x157, 30}, {0x16D, 0}, {0x162, 0}, {0x164, 0}};
        QTest::newRow("sing: one tick") << 0 << FramesPerTick{all} << sing;
        // With the dance copy selected the same three frames come out one per tick instead of
        // together, and the copies swap roles.
        QTest::newRow("dance: one row per tick")
            << 1 << FramesPerTick{{all[0]}, {all[1]}, {all[2]}}
            << ImageBytes{{0x16D, 1}, {0x162, 41}, {0x164, 30}, {0x160, 0}, {0x155, 0}, {0x157, 0}};
        // A selector value of 2 behaves as 0: the same single tick and the same sing bytes.
        QTest::newRow("0x838 = 2 counts as sing") << 2 << FramesPerTick{all} << sing;
    }

    void tick_sendsTheMixRowsInOrderIntoTheSelectedCopy()
    {
        QFETCH(int, singOrDisco);
        QFETCH(FramesPerTick, framesPerTick);
        QFETCH(ImageBytes, written);

        // The selector is written straight into the image before the edits, so the page picks the
        // copy when the edits are made.
        zt_READ_DATA.data[zt::sing_or_disco] = uchar(singOrDisco);
        // A fresh page holds music 41, the value slid below; the member is zeroed and loaddata run
        // before the slide.
        page->music_gain = 0;
        page->loaddata();
        find<QRadioButton>("btn_phase_180")->click();
        slide("sldr_musicgain", 41);
        slide("sldr_effect", 30);
        // Ticks the page once per expected entry and compares each tick's frames in order.
        verifyFramesPerTick(*page, peer->processor(), framesPerTick);
        verifyImageBytes(written);
        // One extra tick after the rows have gone out; the whole log before the marker must still
        // equal the expected frames joined, so this tick repeats nothing.
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor()), allFrames(framesPerTick));
    }

    // Each mix value of the subwoofer goes out with its id into the copy the selector names,
    // the other copy untouched; the reload of either copy then shows what each copy holds.
    void mixValue_goesIntoTheSelectedCopyAndReloadsFromIt_data()
    {
        // Columns: the selector, the control to edit, its new position, the parameter id sent in
        // the frame, and the image addresses of that value in the sing and dance copies.
        QTest::addColumn<int>("singOrDisco");
        QTest::addColumn<QString>("control"); // a slider, or the inverted phase radio
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("singByte");
        QTest::addColumn<int>("danceByte");
        // Table of the mix values. Output is tried at 70 and at its top, 81. The phase row uses
        // the 180 radio, whose position 1 is the value a click gives. Reverb has its own pair of
        // addresses, 0x16E and 0x16F.
        const struct
        {
            const char* name;
            const char* control;
            int position;
            int id;
            int sing;
            int dance;
        } values[] = {
            {"output", "sldr_outputgain", 70, 0, 0x154, 0x161},
            {"output at the top", "sldr_outputgain", 81, 0, 0x154, 0x161},
            {"music", "sldr_musicgain", 45, 1, 0x155, 0x162},
            {"direct", "sldr_directgain", 50, 2, 0x156, 0x163},
            {"echo", "sldr_effect", 61, 3, 0x157, 0x164},
            {"phase", "btn_phase_180", 1, 7, 0x160, 0x16D},
            {"reverb", "sldr_effrev", 30, 8, 0x16E, 0x16F},
        };
        // Each value is run once per copy, giving row names such as "music, dance".
        for (int copy : {0, 1}) {
            for (const auto& value : values)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(value.name, copy ? "dance" : "sing")))
                    << copy << value.control << value.position << value.id << value.sing << value.dance;
        }
    }

    void mixValue_goesIntoTheSelectedCopyAndReloadsFromIt()
    {
        QFETCH(int, singOrDisco);
        QFETCH(QString, control);
        QFETCH(int, position);
        QFETCH(int, id);
        QFETCH(int, singByte);
        QFETCH(int, danceByte);
        IDEVICE* device = topmolt->getDevice();
        // The selector is set by its raw address here, where other tests use zt::sing_or_disco.
        zt_READ_DATA.data[0x838] = uchar(singOrDisco);
        device->notifyRefresh(refresh::cmd_disMode, 5, 2); // the reverb row shows in the surround layout
        // The control may be a slider or the phase radio, so it is fetched as a plain QWidget and
        // cast below.
        QWidget* edited = find(control.toLatin1().constData());
        if (auto* radio = qobject_cast<QRadioButton*>(edited))
            radio->click();
        else
            slide(control.toLatin1().constData(), position);
        // One tick must send exactly one request frame (command 0x52) whose payload is the id
        // followed by the new value, for example id 1 and 45 for the music row.
        page->timeOut();
        QByteArray payload;
        payload.append(char(id));
        payload.append(char(position));
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({requestFrame(0x52, payload)}));
        // Selector 1 names the dance copy; any other value used here (0) names the sing copy.
        const int written = singOrDisco == 1 ? danceByte : singByte;
        const int other = singOrDisco == 1 ? singByte : danceByte;
        QCOMPARE(int(zt_READ_DATA.data[written]), position);
        // The copy not selected still holds the 0 that init gave it.
        QCOMPARE(int(zt_READ_DATA.data[other]), 0);

        // The other copy holds 0: switching to it shows 0, switching back the value.
        for (const int selector : {1 - singOrDisco, singOrDisco}) {
            zt_READ_DATA.data[0x838] = uchar(selector);
            // changedance reloads the controls from the copy the selector now names, without a
            // tick.
            page->changedance();
            const int shown = selector == singOrDisco ? position : 0;
            // For the phase the shown value is read off the pair of radios: 1 checks the 180
            // radio, 0 checks the 0 radio.
            if (auto* radio = qobject_cast<QRadioButton*>(edited)) {
                QCOMPARE(radio->isChecked(), shown == 1);
                QCOMPARE(find<QRadioButton>("btn_phase_0")->isChecked(), shown == 0);
            } else {
                QCOMPARE(qobject_cast<QSlider*>(edited)->value(), shown);
            }
        }
        // The log was not cleared, so the single frame from the edit being all it holds proves the
        // two reloads and this tick sent nothing.
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>({requestFrame(0x52, payload)}));
    }

    // Three edits to one row before any tick: over three ticks the log holds the frame direct52
    // exactly twice and nothing for 50 or 51, and the image keeps 52.
    void tick_aRowEditedThreeTimesGoesOutOnTwoTicks()
    {
        slide("sldr_directgain", 50);
        slide("sldr_directgain", 51);
        slide("sldr_directgain", 52);
        const QByteArray direct52 = hex("112233A301520202340B445566");
        for (int tick = 0; tick < 3; ++tick)
            page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor()), (QList<QByteArray>{direct52, direct52}));
        QCOMPARE(int(zt_READ_DATA.data[zt::sub_from_mic_dir]), 52);
    }

    // Reverb uses 0x16E for sing and 0x16F for dance; the copy not selected must stay 0.
    void reverbLevel_goesOutIntoTheSelectedCopy_data()
    {
        QTest::addColumn<int>("singOrDisco");
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("untouched");
        QTest::newRow("sing") << 0 << 0x16E << 0x16F;
        QTest::newRow("dance") << 1 << 0x16F << 0x16E;
    }

    void reverbLevel_goesOutIntoTheSelectedCopy()
    {
        QFETCH(int, singOrDisco);
        QFETCH(int, written);
        QFETCH(int, untouched);
        zt_READ_DATA.data[zt::sing_or_disco] = uchar(singOrDisco);
        // The reverb slider is hidden outside the surround layout, so aux mode 2 is raised first.
        topmolt->getDevice()->notifyRefresh(refresh::cmd_disMode, 5, 2); // shows the reverb row
        slide("sldr_effrev", 30);
        page->timeOut();
        // One tick sends exactly this one frame for the reverb at 30.
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>{hex("112233A3015202081E7B445566")});
        QCOMPARE(int(zt_READ_DATA.data[written]), 30);
        QCOMPARE(int(zt_READ_DATA.data[untouched]), 0);
    }

    // The sing copy of the subwoofer block (0x154); the reverb row shows only in the surround
    // layout. The music level starts at 41.
    void offline_editWritesTheImageAndSendsNothing_data()
    {
        // The kit's columns: control, position used, image address, expected byte. For the phase
        // radio the position is unused and a click writes 1.
        addOfflineEditColumns();
        QTest::newRow("output") << "sldr_outputgain" << 60 << 0x154 << 60;
        QTest::newRow("music") << "sldr_musicgain" << 45 << 0x155 << 45;
        QTest::newRow("direct") << "sldr_directgain" << 50 << 0x156 << 50;
        QTest::newRow("echo") << "sldr_effect" << 30 << 0x157 << 30;
        QTest::newRow("phase 180") << "btn_phase_180" << 0 << 0x160 << 1;
    }

    // The kit edits the control with the link offline and checks that the image byte changes while
    // no frame goes out.
    void offline_editWritesTheImageAndSendsNothing() { verifyOfflineEditRow(*page, peer->processor()); }

    // The five level boxes share a half-decibel scale: step 61 shows 0.0 and step 81 shows 10.0,
    // so step 40 shows -10.5 (21 steps below 61).
    void typedLevel_showsTheStepThatIsKept_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("sliderName");
        QTest::addColumn<double>("shown");
        QTest::newRow("echo") << "spinBox_effect" << "sldr_effect" << -10.5;
        QTest::newRow("reverb") << "spinBox_effrev" << "sldr_effrev" << -10.5;
        QTest::newRow("output") << "spinBox_outputgain" << "sldr_outputgain" << -10.5;
        QTest::newRow("direct") << "spinBox_direct_gain" << "sldr_directgain" << -10.5;
        QTest::newRow("music") << "spinBox_music_gain" << "sldr_musicgain" << -10.5;
    }

    // Typing -10.3, which lies between step 40 (-10.5) and step 41 (-10.0), must leave the slider
    // on 40 and the box on the kept step's -10.5.
    void typedLevel_showsTheStepThatIsKept()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, sliderName);
        QFETCH(double, shown);
        // The reverb box and slider only take input in the surround layout.
        topmolt->getDevice()->notifyRefresh(refresh::cmd_disMode, 5, 2); // shows the reverb row
        typeInto(find<QDoubleSpinBox>(boxName.toLatin1().constData()), QStringLiteral("-10.3"));
        QCOMPARE(find<QSlider>(sliderName.toLatin1().constData())->value(), 40);
        QCOMPARE(find<QDoubleSpinBox>(boxName.toLatin1().constData())->value(), shown);
    }

    // Typing 0.0 dB sets output step 61, the top of the subwoofer group, and the next tick sends
    // it.
    void typedOutput_atTheTopGoesOut()
    {
        typeInto(find<QDoubleSpinBox>("spinBox_outputgain"), QStringLiteral("0.0"));
        QCOMPARE(int(page->output_gain), 61);
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>{hex("112233A3015202003D12445566")});
    }

    // Clicking either phase radio unchecks the other and sets the phase member to 1 for 180 and 0
    // for 0.
    void phaseRadios_setEachOtherOnEveryClick()
    {
        find<QRadioButton>("btn_phase_180")->click();
        QVERIFY(!find<QRadioButton>("btn_phase_0")->isChecked());
        QCOMPARE(int(page->phase), 1);
        find<QRadioButton>("btn_phase_0")->click();
        QVERIFY(!find<QRadioButton>("btn_phase_180")->isChecked());
        QCOMPARE(int(page->phase), 0);
    }

    // CMD_DISP_DATA copies the image into the members but leaves the widgets; only CMD_DEVICE_DATA
    // shows them. The delay word is written with its top bit set and the member reads 50, so that
    // bit is dropped.
    void programLoad_setsMembersAndOnlyTheDeviceDataShowsThem()
    {
        zt_READ_DATA.data[zt::sub_from_mus] = 50;
        zt_READ_DATA.data[zt::sub_phase] = 1;
        zt_READ_DATA.data[zt::sub_compress_threshold] = 60;
        zt_READ_DATA.data[zt::sub_compress_switch] = 1;
        zt_READ_DATA.data[zt::sub_compress_ratio] = 3;
        writeWord(zt_READ_DATA, zt::sub_delay, 0x8000 | 50);
        IDEVICE* device = topmolt->getDevice();
        device->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        QCOMPARE(int(page->music_gain), 50);
        QCOMPARE(int(page->phase), 1);
        QCOMPARE(int(page->comp_threshold), 60);
        QCOMPARE(int(page->comp_onoff), 1);
        QCOMPARE(int(page->comp_ratio), 3);
        QCOMPARE(int(page->delay), 50);
        // After the member-only load the slider still shows the construction value 41 and the 0
        // radio stays checked.
        QCOMPARE(find<QSlider>("sldr_musicgain")->value(), 41);
        QVERIFY(find<QRadioButton>("btn_phase_0")->isChecked());

        device->notifyRefresh(refresh::CMD_DEVICE_DATA, 0, 0);
        QCOMPARE(find<QSlider>("sldr_musicgain")->value(), 50);
        QVERIFY(find<QRadioButton>("btn_phase_180")->isChecked());
        // Delay step 50 shows 5.0, a tenth per step; threshold step 60 shows 10.0 on the same
        // half-step scale as the levels.
        QCOMPARE(find<QDoubleSpinBox>("spinBox_delay")->value(), 5.0);
        QCOMPARE(find<QSlider>("slider_comp_threshold")->value(), 60);
        QCOMPARE(find<QDoubleSpinBox>("spinbox_comp_threshold")->value(), 10.0);
        QVERIFY(find<QRadioButton>("btn_comp_on")->isChecked());
        QCOMPARE(find<QComboBox>("spinbox_comp_ratio")->currentIndex(), 3);
        // Neither refresh sends anything, even on the next tick.
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
    }

    // Columns: the selector, the refresh number to raise (0 calls changedance instead), the music
    // level expected in the member, and whether the slider shows it.
    void reloads_takeTheCopyTheSelectorNames_data()
    {
        QTest::addColumn<int>("singOrDisco");
        QTest::addColumn<int>("event"); // a refresh, or 0 for changedance()
        QTest::addColumn<int>("music");
        QTest::addColumn<bool>("shown");
        QTest::newRow("changedance, dance") << 1 << 0 << 62 << true;
        QTest::newRow("changedance, 2 is sing") << 2 << 0 << 50 << true;
        QTest::newRow("252, dance") << 1 << refresh::cmd_copydis << 62 << true;
        QTest::newRow("252, sing") << 0 << refresh::cmd_copydis << 50 << true;
        // Event 225 loads the sing copy into the member but does not move the slider, which stays
        // at 41.
        QTest::newRow("225, 2 is sing") << 2 << int(refresh::CMD_DISP_DATA) << 50 << false;
    }

    void reloads_takeTheCopyTheSelectorNames()
    {
        QFETCH(int, singOrDisco);
        QFETCH(int, event);
        QFETCH(int, music);
        QFETCH(bool, shown);
        // The delay is moved to 25 first, so the check at the end can tell which reload reads the
        // image's delay (0).
        slide("sldr_delay", 25);
        zt_READ_DATA.data[zt::sing_or_disco] = uchar(singOrDisco);
        zt_READ_DATA.data[zt::sub_from_mus] = 50;
        // The dance copy gets different values (music 62, direct 7, phase 1) from the sing copy's
        // music 50, so the member shows which copy was read.
        zt_READ_DATA.data[zt::r_sub_from_mus] = 62;
        zt_READ_DATA.data[zt::r_sub_from_mic_dir] = 7;
        zt_READ_DATA.data[zt::r_sub_phase] = 1;
        if (event == 0)
            page->changedance();
        else
            topmolt->getDevice()->notifyRefresh(event, 0, 0);
        QCOMPARE(int(page->music_gain), music);
        // The music slider tops out at 61 on this channel, so dance's 62 shows as 61; when the
        // slider does not follow, it keeps 41.
        QCOMPARE(find<QSlider>("sldr_musicgain")->value(), shown ? std::min(music, 61) : 41);
        if (singOrDisco == 1) {
            QCOMPARE(int(page->direct_gain), 7);
            QVERIFY(find<QRadioButton>("btn_phase_180")->isChecked());
        }
        // changedance leaves the delay alone; 252 brings the image's.
        QCOMPARE(int(page->delay), event == 0 ? 25 : 0);
    }

    // Kit columns: the channel group, the slider maximum and the box maximum. Only group 4 clamps
    // to 61 and 0.0 dB; groups 5 and 9 keep 81 and 10.0.
    void maximum_followsTheSubwooferGroupOnly_data()
    {
        addMaximumColumns();
        QTest::newRow("subwoofer group") << 4 << 61 << 0.0;
        QTest::newRow("centre group") << 5 << 81 << 10.0;
        QTest::newRow("surround group") << 9 << 81 << 10.0;
    }

    void maximum_followsTheSubwooferGroupOnly()
    {
        // Output is set to 70, above the subwoofer clamp, and sent before the maximum is checked.
        slide("sldr_outputgain", 70);
        page->timeOut();
        // Moving focus to a control that has no slot takes it off the output slider before the kit
        // checks the maximum.
        QVERIFY(focus(find("slider_EFF_LOVE"))); // a control without a slot
        verifyMaximumRow(*page, 61, "sldr_outputgain", "spinBox_outputgain");
        // The member and the image keep the higher value; nothing goes out for the clamp.
        QCOMPARE(int(page->output_gain), 70);
        QCOMPARE(int(zt_READ_DATA.data[zt::sub_gain]), 70);
        page->timeOut();
        // The log holds only the frame from the first tick, with 70; the clamp to 61 sends
        // nothing.
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>{hex("112233A301520200461B445566")});
    }

    // Columns: the refresh number, the aux mode, whether the surround layout should result, and
    // the expected caption of label_6.
    void auxiliaryMode_laysOutTheRows_data()
    {
        QTest::addColumn<int>("event");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("surround");
        QTest::addColumn<QString>("caption");
        // The window is English: the layout's captions too.
        QTest::newRow("mode 0") << 5 << 0 << false << QStringLiteral("Subwoofer Volume");
        QTest::newRow("mode 3") << 5 << 3 << false << QStringLiteral("Subwoofer Volume");
        // Mode 1 gives its own caption; modes 2 and 7 share one; modes 0 and 3 keep the subwoofer
        // layout.
        QTest::newRow("mode 1") << 5 << 1 << true << QStringLiteral("SUR R Volume");
        QTest::newRow("mode 2") << 5 << 2 << true << QStringLiteral("Surround Volume");
        QTest::newRow("mode 7") << 5 << 7 << true << QStringLiteral("Surround Volume");
        // The same refresh with event 4 instead of 5 leaves the subwoofer layout in place even
        // with mode 1.
        QTest::newRow("another event") << 4 << 1 << false << QStringLiteral("Subwoofer Volume");
    }

    void auxiliaryMode_laysOutTheRows()
    {
        QFETCH(int, event);
        QFETCH(int, mode);
        QFETCH(bool, surround);
        QFETCH(QString, caption);
        page->timeOut(); // English captions
        topmolt->getDevice()->notifyRefresh(refresh::cmd_disMode, event, mode);
        // In the surround layout the reverb row (slider, box and label_9) shows, the gain group
        // grows from 218 to 262 pixels, and the music and echo sliders swap places: echo moves up
        // to y 133 and music down to y 230.
        QCOMPARE(find<QLabel>("label_6")->text(), caption);
        QCOMPARE(!find("sldr_effrev")->isHidden(), surround);
        QCOMPARE(!find("spinBox_effrev")->isHidden(), surround);
        QCOMPARE(!find("label_9")->isHidden(), surround);
        QCOMPARE(find("groupBox_3")->height(), surround ? 262 : 218);
        QCOMPARE(find("sldr_musicgain")->geometry(), surround ? QRect(13, 230, 131, 26) : QRect(13, 133, 131, 26));
        QCOMPARE(find("sldr_effect")->geometry(), surround ? QRect(13, 133, 131, 26) : QRect(13, 186, 131, 26));
        // AuxChannelMode and the echo/reverb caption are only checked for event 5, the event that
        // lays out the rows.
        if (event == 5) {
            QCOMPARE(page->AuxChannelMode, mode);
            QCOMPARE(find<QLabel>("label_8")->text(), surround ? QStringLiteral("Reverb Volume") : QStringLiteral("Echo Volume"));
        }
    }

    // Surround captions are kept through ticks in either language, and going back to mode 0 hides
    // the reverb row again.
    void auxiliaryMode_surroundCaptionsOutlastALanguageSwitch()
    {
        IDEVICE* device = topmolt->getDevice();
        page->timeOut();
        device->notifyRefresh(refresh::cmd_disMode, 5, 2);
        // Switches to language 1, then back to 0; each switch takes effect on the following tick.
        for (uchar language : {1, 0}) {
            device->SetLanguage(language);
            page->timeOut();
            QCOMPARE(find<QLabel>("label_6")->text(),
                     language == 0 ? QStringLiteral("Surround Volume") : QString::fromUtf8("环绕音量"));
            QCOMPARE(find<QLabel>("label_8")->text(),
                     language == 0 ? QStringLiteral("Reverb Volume") : QString::fromUtf8("混响音量"));
            QCOMPARE(find<QLabel>("label_7")->text(),
                     language == 0 ? QStringLiteral("Direct Volume") : QString::fromUtf8("直达声音量"));
        }
        device->notifyRefresh(refresh::cmd_disMode, 5, 0);
        QVERIFY(find("sldr_effrev")->isHidden());
        QVERIFY(find("label_9")->isHidden());
        device->SetLanguage(1);
        page->timeOut();
        // Once the surround layout is gone, label_8 shows the same Chinese echo caption the
        // captions test expects.
        QCOMPARE(find<QLabel>("label_8")->text(), QString::fromUtf8("效果音量"));
    }

    // The subwoofer volume (group B bit 4, decided on connect) takes the output row; its other
    // parameters (bit 5, decided on every tick) the direct, music, echo and reverb rows and the
    // phase; nothing else on the page is locked. A key on a locked slider sends nothing.
    void locks_takeTheirRowsAway_data()
    {
        // Columns: the four status bytes, whether they arrive with a connect or on a tick, which
        // overlay should show, and the exact controls expected to lose input.
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<bool>("onConnect"); // refresh 2, else a tick
        QTest::addColumn<bool>("volumeLocked");
        QTest::addColumn<bool>("parametersLocked");
        QTest::addColumn<QStringList>("locked");
        const QStringList volume{"sldr_outputgain", "spinBox_outputgain"};
        const QStringList parameters{"sldr_directgain", "spinBox_direct_gain", "sldr_musicgain", "spinBox_music_gain",
                                     "sldr_effect",     "spinBox_effect",      "sldr_effrev",    "spinBox_effrev",
                                     "groupBox_sub_phase12"};
        // The volume bit locks the output row only when it comes with a connect; the same bytes on
        // a tick lock nothing.
        QTest::newRow("volume, on connect") << hex("01001000") << true << true << false << volume;
        QTest::newRow("volume bit on a tick: only connect decides") << hex("01001000") << false << false << false
                                                                    << QStringList{};
        QTest::newRow("parameters on a tick") << hex("01002000") << false << false << true << parameters;
        // A status with every bit set except this group's two bits locks nothing; the lock-off row
        // sets both bits and still locks nothing.
        QTest::newRow("another group's bits") << hex("01FFCFFF") << true << false << false << QStringList{};
        QTest::newRow("lock off") << hex("00003000") << true << false << false << QStringList{};
    }

    void locks_takeTheirRowsAway()
    {
        QFETCH(QByteArray, status);
        QFETCH(bool, onConnect);
        QFETCH(bool, volumeLocked);
        QFETCH(bool, parametersLocked);
        QFETCH(QStringList, locked);
        page->timeOut(); // the tick sets the sing/dance buttons' state first
        // Records which inputs were live beforehand, so the check can require that exactly the
        // listed controls were taken away.
        const QList<QWidget*> liveBefore = liveInputControls(*page);
        if (onConnect) {
            connectWithStatus(status);
        } else {
            setStatus(status);
            page->timeOut();
        }
        verifyLockTakesExactly(*page, liveBefore, locked);
        // The volume lock shows the THR_subvol overlay over the output box; the parameter lock
        // shows THR_param over the other boxes, the reverb slider and the phase radios.
        verifyLock(*page, {"THR_subvol"}, {"spinBox_outputgain"}, volumeLocked);
        verifyLock(*page, {"THR_param"},
                   {"spinBox_direct_gain", "spinBox_music_gain", "spinBox_effect", "sldr_effrev", "spinBox_effrev",
                    "btn_phase_0", "btn_phase_180"},
                   parametersLocked);
        // takesKey presses and undoes a key on each unlocked slider; those presses may queue
        // frames.
        QCOMPARE(takesKey("sldr_outputgain"), !volumeLocked);
        for (const char* name : {"sldr_directgain", "sldr_musicgain", "sldr_effect"})
            QCOMPARE(takesKey(name), !parametersLocked);

        page->timeOut(); // what the keys sent goes out on two ticks
        page->timeOut();
        // The two ticks flush those frames; after the marker arrives the log is cleared, so only
        // the next key shows below.
        QVERIFY(waitBehindMarker(peer->processor()));
        peer->processor().clearFrames();
        auto* music = find<QSlider>("sldr_musicgain");
        music->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(music, Qt::Key_Right);
        page->timeOut();
        // A key on the locked music slider sends nothing on the next tick; unlocked, it sends a
        // frame.
        QCOMPARE(framesBeforeMarker(peer->processor()).isEmpty(), parametersLocked);
    }

    // sub_oper_mode 0 shows the THR_vol overlay on the next tick but leaves the sliders taking
    // keys.
    void automaticMode_tintsAndOnConnectLocksTheParameters()
    {
        zt_READ_DATA.data[zt::sub_oper_mode] = 0;
        page->timeOut();
        QVERIFY(!find("THR_vol")->isHidden());
        QVERIFY(takesKey("sldr_outputgain"));
        QVERIFY(takesKey("sldr_musicgain"));

        // A connect in this mode shows THR_param and stops the music slider taking keys, until the
        // next tick.
        topmolt->getDevice()->notifyRefresh(refresh::CMD_CONNECT, 0, 0);
        QVERIFY(!find("THR_param")->isHidden());
        QVERIFY(!takesKey("sldr_musicgain"));
        page->timeOut(); // no function lock: the tick frees them
        QVERIFY(find("THR_param")->isHidden());
        QVERIFY(takesKey("sldr_musicgain"));

        // Setting sub_oper_mode back to 1 hides THR_vol on the next tick.
        zt_READ_DATA.data[zt::sub_oper_mode] = 1;
        page->timeOut();
        QVERIFY(find("THR_vol")->isHidden());
    }

    void singDanceButtons_followModeAndLastPress()
    {
        auto* sing = find<QPushButton>("pushButton_sing");
        auto* dance = find<QPushButton>("pushButton_dance");
        page->timeOut(); // automatic: both rest
        QVERIFY(!sing->isEnabled());
        QVERIFY(!dance->isEnabled());
        QCOMPARE(sing->styleSheet(), kUp);
        QCOMPARE(dance->styleSheet(), kUp);

        // Index 1 of the mode combo sets sub_mode 1 at once; the buttons only change on the next
        // tick.
        auto* mode = find<QComboBox>("comboBox_sub_mode");
        QVERIFY(focus(mode));
        mode->setCurrentIndex(1);
        QCOMPARE(int(page->sub_mode), 1);
        page->timeOut();
        QVERIFY(sing->isEnabled());
        // The tick enables the buttons and checks dance, matching the sub_sw_mode 1 a fresh page
        // starts with.
        QVERIFY(dance->isChecked());
        QVERIFY(!sing->isChecked());
        QCOMPARE(dance->styleSheet(), kDown);
        QCOMPARE(sing->styleSheet(), kUp);

        // A click on sing sets sub_sw_mode 0 at once; the style follows on the tick, while dance
        // is still left checked.
        sing->click();
        QCOMPARE(int(page->sub_sw_mode), 0);
        page->timeOut();
        QVERIFY(sing->isChecked());
        QVERIFY(dance->isChecked()); // neither held: the dance button ends checked too
        QCOMPARE(sing->styleSheet(), kDown);
        QCOMPARE(dance->styleSheet(), kUp);

        dance->click();
        page->timeOut();
        QVERIFY(!sing->isChecked());
        QVERIFY(dance->isChecked());

        // While the user holds a button down the tick leaves the dance button as the last press
        // has it.
        for (QPushButton* held : {sing, dance}) {
            sing->click();
            held->setDown(true);
            page->timeOut();
            QVERIFY(sing->isChecked());
            QVERIFY(!dance->isChecked());
            held->setDown(false);
        }
        // No part of the button and mode handling sends a frame.
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
    }

    // Compressor, delay and sing-volume controls keep their values in page members: nothing goes
    // out over three ticks and the image's threshold byte stays 0.
    void outerControls_keepTheirValuesInThePage()
    {
        slide("slider_comp_threshold", 60);
        QCOMPARE(int(page->comp_threshold), 60);
        QCOMPARE(find<QDoubleSpinBox>("spinbox_comp_threshold")->value(), 10.0);
        // Typing 3.3 lands on threshold step 46, shown as 3.0, on the same half-step scale where
        // 60 shows 10.0 and 40 shows 0.0.
        typeInto(find<QDoubleSpinBox>("spinbox_comp_threshold"), QStringLiteral("3.3"));
        QCOMPARE(int(page->comp_threshold), 46);
        QCOMPARE(find<QDoubleSpinBox>("spinbox_comp_threshold")->value(), 3.0);
        auto* ratio = find<QComboBox>("spinbox_comp_ratio");
        QVERIFY(focus(ratio));
        ratio->setCurrentIndex(4);
        QCOMPARE(int(page->comp_ratio), 4);
        QCOMPARE(find<QSlider>("slider_comp_ratio")->value(), 4);
        find<QRadioButton>("btn_comp_off")->click();
        QCOMPARE(int(page->comp_onoff), 0);
        // The delay has a tenth per step: typing 2.3 gives step 23 on both the member and the
        // slider.
        typeInto(find<QDoubleSpinBox>("spinBox_delay"), QStringLiteral("2.3"));
        QCOMPARE(int(page->delay), 23);
        QCOMPARE(find<QSlider>("sldr_delay")->value(), 23);
        typeInto(find<QDoubleSpinBox>("spinbox_sub_sing"), QStringLiteral("-10.2"));
        QCOMPARE(int(page->sub_sing_vol), 20);
        for (int tick = 0; tick < 3; ++tick)
            page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
        QCOMPARE(int(zt_READ_DATA.data[zt::sub_compress_threshold]), 0);
    }

    // Each row names a label with its English and Chinese caption.
    void captions_inBothLanguagesFromTheFirstTick_data()
    {
        addCaptionRows({
            {"label_6", "Subwoofer Volume", "超低音量"},
            {"label_7", "Direct Volume", "直达声音量"},
            {"label_17", "Music Volume", "音乐音量"},
            {"label_8", "Echo Volume", "效果音量"},
        });
    }

    // The kit checks each caption in both languages from the first tick, with the complete caption
    // font.
    void captions_inBothLanguagesFromTheFirstTick() { verifyCaptionRow(*page, CaptionFont::Complete); }

    void levelBoxes_showMuteInBothLanguagesFromTheFirstTick()
    {
        // The four level boxes show a mute text in both languages; the echo box is also passed on
        // its own as the box the kit treats separately.
        verifyMuteTexts(*page, {"spinBox_outputgain", "spinBox_direct_gain", "spinBox_music_gain", "spinBox_effect"},
                        "spinBox_effect");
    }

    // Kit columns: object name, class name, parent name and geometry.
    void form_placesItsWidgets_data()
    {
        addPlacementColumns();
        QTest::newRow("gain group") << "groupBox_3" << "QGroupBox" << "FormSubParams" << QRect(0, 0, 240, 218);
        QTest::newRow("output slider") << "sldr_outputgain" << "QSlider" << "groupBox_3" << QRect(13, 26, 131, 26);
        QTest::newRow("output box") << "spinBox_outputgain" << "QDoubleSpinBoxCliced" << "groupBox_3"
                                    << QRect(150, 26, 80, 22);
        QTest::newRow("echo caption") << "label_8" << "QLabel" << "groupBox_3" << QRect(10, 163, 131, 20);
        QTest::newRow("echo box") << "spinBox_effect" << "QDoubleSpinBoxCliced" << "groupBox_3"
                                  << QRect(150, 186, 80, 22);
        QTest::newRow("reverb panel") << "widget_3" << "QWidget" << "groupBox_3" << QRect(260, 230, 224, 95);
        QTest::newRow("phase group") << "groupBox_sub_phase12" << "QGroupBox" << "FormSubParams"
                                     << QRect(370, 40, 141, 21);
        QTest::newRow("delay box") << "spinBox_delay" << "QDoubleSpinBox" << "FormSubParams" << QRect(220, 400, 81, 22);
        QTest::newRow("sing button") << "pushButton_sing" << "QPushButton" << "groupBox_2" << QRect(10, 95, 52, 25);
        QTest::newRow("parameter overlay") << "THR_param" << "QWidget" << "FormSubParams" << QRect(80, 30, 251, 241);
        QTest::newRow("automatic overlay") << "THR_vol" << "QWidget" << "FormSubParams" << QRect(90, 0, 251, 271);
        QTest::newRow("volume overlay") << "THR_subvol" << "QWidget" << "FormSubParams" << QRect(0, -30, 251, 61);
    }

    // The kit finds each named widget and compares its class, parent and geometry.
    void form_placesItsWidgets() { verifyPlacement(*page); }

    // Qt paints later siblings over earlier ones, so listing the three overlays first means they
    // lie beneath groupBox_3 and the other controls.
    void form_stacksTheOverlaysBeneathTheGainGroup()
    {
        QCOMPARE(childWidgetNames(*page),
                 QStringList({"THR_subvol", "THR_param", "THR_vol", "groupBox_phase", "groupBox_sub_phase12",
                              "groupBox_comp", "label_title", "label_delay", "groupBox", "sldr_delay", "groupBox_2",
                              "spinBox_delay", "groupBox_3", "spinbox_EFF_LOVE", "label_11", "slider_EFF_LOVE"}));
    }

    // A page built here is never shown, ticked or reached by a refresh, so these are the states
    // construction alone leaves.
    void form_statesAfterConstruction()
    {
        FormSubParams fresh;
        QCOMPARE(childNamed<QDoubleSpinBox>(fresh, "spinBox_outputgain")->maximum(), 10.0);
        // With the maximum at 10.0 the output box starts on -10.0dB, the text for step 41 (20
        // half-steps below 61).
        QCOMPARE(childNamed<QDoubleSpinBox>(fresh, "spinBox_outputgain")->text(), QStringLiteral("-10.0dB"));
        // The reverb box starts on its Chinese mute text, and label_6 on its Chinese caption, even
        // though the suite sets language 0.
        QCOMPARE(childNamed<QDoubleSpinBox>(fresh, "spinBox_effrev")->text(), QString::fromUtf8("静音"));
        QCOMPARE(childNamed<QDoubleSpinBox>(fresh, "spinBox_music_gain")->styleSheet(),
                 QStringLiteral("color: rgb(255, 255, 255);\nbackground-color: rgb(63, 66, 71);"));
        auto* curve = dynamic_cast<CompressorCur*>(childNamed<QWidget>(fresh, "Compwidget"));
        QVERIFY(curve);
        // Calling QWidget::geometry explicitly reads the widget geometry even if CompressorCur
        // declares its own member of that name.
        QCOMPARE(curve->QWidget::geometry(), QRect(22, 22, 152, 152));
        QCOMPARE(childNamed<QSlider>(fresh, "slider_comp_threshold")->value(), 40);
        QCOMPARE(childNamed<QDoubleSpinBox>(fresh, "spinbox_comp_threshold")->value(), 0.0);
        QVERIFY(childNamed<QRadioButton>(fresh, "btn_comp_off")->isChecked());
        QVERIFY(childNamed<QRadioButton>(fresh, "btn_phase_0")->isChecked());
        // Sing starts checked while sub_sw_mode already holds 1; the first tick moves the check to
        // dance.
        QVERIFY(childNamed<QPushButton>(fresh, "pushButton_sing")->isChecked());
        QVERIFY(!childNamed<QPushButton>(fresh, "pushButton_dance")->isChecked());
        for (const char* hidden : {"groupBox_limit", "THR_param", "THR_vol", "THR_subvol", "label_9", "sldr_effrev",
                                   "spinBox_effrev"})
            QVERIFY2(childNamed<QWidget>(fresh, hidden)->isHidden(), hidden);
        QCOMPARE(childNamed<QLabel>(fresh, "label_6")->text(), QString::fromUtf8("超低音量"));
        QCOMPARE(childNamed<QComboBox>(fresh, "spinbox_comp_ratio")->itemText(6), QStringLiteral("128:1"));
        QCOMPARE(int(fresh.music_gain), 41); // no slot ran while the form was built
        QCOMPARE(int(fresh.sub_sw_mode), 1);
    }

private:
    // Whether the slider takes the user's key: focused, a step to the right moves it.
    bool takesKey(const char* name)
    {
        // Returns whether one Right key moves the slider. A move is undone with Left, so the value
        // ends where it began; a locked slider stays put and needs no undo.
        auto* target = find<QSlider>(name);
        const int before = target->value();
        target->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(target, Qt::Key_Right);
        const bool moved = target->value() != before;
        if (moved)
            QTest::keyClick(target, Qt::Key_Left);
        return moved;
    }

    // Looks a widget up by object name among the page's children, as a QWidget unless another type
    // is given.
    template <class T = QWidget>
    T* find(const char* name) const
    {
        return childNamed<T>(*page, name);
    }

    // Moves the named slider to the value through the kit's slideTo.
    void slide(const char* name, int value) { slideTo(find<QSlider>(name), value); }

    // Owned here and created in init; cleanup destroys the page before the peer.
    std::unique_ptr<PtyPeer> peer;
    std::unique_ptr<FormSubParams> page;
};

// Entry point for the suite; it passes the arguments to QTest::qExec and returns its result, 0
// when every test passed.
int runSubParamsTests(int argc, char** argv)
{
    SubParamsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_subparams.moc"
