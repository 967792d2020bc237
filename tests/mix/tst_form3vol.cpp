/*
 * Drives the Form3Vol master volume bar through its fixture against the fake processor peer. Each
 * test edits the bar with slider moves, typed values, slot calls or notifyRefresh, calls timeOut
 * to make the page send, and compares the frames the processor received with frames built by
 * frame() or requestFrame. init starts the peer and opens the page before every test function, and
 * cleanup stops the peer after it, so every test has its own link. Maximum refreshes, program
 * loads, lock statuses and language switches all reach the page through the device object that
 * topmolt hands out.
 */
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "MixPageFixture.h"
#include "PageTestKit.h"
#include "form3vol.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSlider>
#include <QTest>

namespace {

// Builds an expected frame by putting the hex payload between a constant head and a constant tail
// and converting the whole text with fromHex. For example, frame("5002001E71") gives those five
// payload bytes with the same head and tail as every other frame here.
QByteArray frame(const char* hex)
{
    return QByteArray::fromHex(QByteArray("112233A301") + hex + "445566");
}

} // namespace

// The master volume bar alone against the fake processor: its tick order, the maxima and
// their snap-back, the program load, the step slots, the locks and the captions.
class Form3VolTest : public QObject, protected MixPageFixture<Form3Vol>
{
    Q_OBJECT

private slots:
    // QVERIFY ends the test function at once if the peer cannot start or the page cannot open, so
    // no test body runs without a link.
    void init()
    {
        QVERIFY(startPeer());
        QVERIFY(openPage(160, 108));
    }

    // Stops the peer after every test function, so the next init starts a new one.
    void cleanup() { stopPeer(); }

    // All four controls are edited before one tick, so a single tick must carry one frame for each
    // of them, in the order music, effect, microphone, FBX.
    void tick_sendsMusicEffectMicrophoneAndFbxInThisOrder()
    {
        slide("sldrmusicvol", 25);
        slide("sldreffectvol", 25);
        slide("sldrmikevol", 25);
        // The combo is focused before its index changes, as it would be for a user edit; the test
        // stops if focus cannot be set.
        QVERIFY(focus(widget("comboBox_FBX")));
        qobject_cast<QComboBox*>(widget("comboBox_FBX"))->setCurrentIndex(3);
        page->timeOut();
        // The first three payloads use the command and id bytes that the step-slot table builds
        // with requestFrame (music 0x50/0x00, effect 0x41/0x00, microphone 0x40/0x20). The FBX
        // frame shares the microphone command but has another id byte.
        const QList<QByteArray> expected = {frame("500200196C"), frame("410200195D"), frame("400220197C"),
                                            frame("400205034B")};
        // The frames received up to the marker after the first tick must be exactly the four
        // expected frames.
        QCOMPARE(framesBeforeMarker(processor(), expected.size()), expected);
        // After a second tick and the wait behind its marker, the full received list must still
        // equal these four frames.
        page->timeOut();
        QVERIFY(waitBehindMarker(processor()));
        QCOMPARE(framesOf(processor()), expected);
        QCOMPARE(int(zt_READ_DATA.data[zt::mus_gain]), 0); // edits stay out of the image
    }

    // Runs the same over-maximum edit twice: once by dragging the slider and once by typing into
    // the spin box.
    void edit_aboveTheMaximumSnapsBackAndGoesOutOnTwoTicks_data()
    {
        QTest::addColumn<bool>("byBox");
        QTest::newRow("slider") << false;
        QTest::newRow("spin box") << true;
    }

    void edit_aboveTheMaximumSnapsBackAndGoesOutOnTwoTicks()
    {
        QFETCH(bool, byBox);
        // Announces a maximum of 30 for group 2, which the maximum table ties to the music row's
        // MAXSlider.
        topmolt->getDevice()->notifyRefresh(refresh::CMD_MAX_VALUE, 30, 2);
        // Either way the edit asks for 40, which is above the announced 30.
        if (byBox)
            typeInto(box("spinBox_musicvol"), QStringLiteral("40"));
        else
            slide("sldrmusicvol", 40);
        // The slider, the box and the member must all show 30 afterwards, so the clamp reaches
        // every view, whichever one was edited.
        QCOMPARE(slider("sldrmusicvol")->value(), 30);
        QCOMPARE(box("spinBox_musicvol")->value(), 30.0);
        QCOMPARE(int(page->musicvol), 30);
        page->timeOut();
        // The first tick sends the clamped value and not the 40 that was asked for.
        QCOMPARE(framesBeforeMarker(processor(), 1), QList<QByteArray>{frame("5002001E71")});
        page->timeOut();
        // The second tick repeats the same frame, so the clamped value goes out on two ticks; the
        // check after it expects nothing more to follow.
        QCOMPARE(framesBeforeMarker(processor(), 2), (QList<QByteArray>{frame("5002001E71"), frame("5002001E71")}));
        verifyTickSendsNothing(2);
    }

    // Rows tie each group to one maximum slider: groups 2 and 3 to MAXSlider, 0 and 1 to
    // MAXSlider_2, and 6 to MAXSlider_3. The tool tip is "Mute", or its Chinese caption when the
    // language is 1, for a maximum of 0; any other maximum shows with one decimal, as 30 shows
    // "30.0".
    void maximum_showsOnItsSliderAndToolTip_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("maxSlider");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<int>("language");
        QTest::newRow("music group 2") << 2 << 30 << "MAXSlider" << "30.0" << 0;
        QTest::newRow("music group 3") << 3 << 12 << "MAXSlider" << "12.0" << 0;
        QTest::newRow("microphone group 0 at 0") << 0 << 0 << "MAXSlider_2" << "Mute" << 0;
        QTest::newRow("microphone group 0 at 0, Chinese") << 0 << 0 << "MAXSlider_2" << QString::fromUtf8("静音") << 1;
        QTest::newRow("microphone group 1 at 50") << 1 << 50 << "MAXSlider_2" << "50.0" << 0;
        QTest::newRow("effect group 6") << 6 << 7 << "MAXSlider_3" << "7.0" << 0;
    }

    void maximum_showsOnItsSliderAndToolTip()
    {
        QFETCH(int, group);
        QFETCH(int, maximum);
        QFETCH(QString, maxSlider);
        QFETCH(QString, toolTip);
        QFETCH(int, language);
        // The language is set before the refresh arrives, so the row checks the tool tip that is
        // written in that language.
        topmolt->getDevice()->SetLanguage(uchar(language));
        topmolt->getDevice()->notifyRefresh(refresh::CMD_MAX_VALUE, maximum, group);
        // The maximum slider itself moves to the announced value; for example, group 3 with 12
        // puts MAXSlider at 12 with the tip "12.0".
        QCOMPARE(slider(maxSlider.toLatin1())->value(), maximum);
        QCOMPARE(slider(maxSlider.toLatin1())->toolTip(), toolTip);
    }

    // A maximum of 0 shows "Mute" in the language of the moment, not of its arrival.
    void maximum_muteToolTipFollowsALaterLanguageSwitch()
    {
        IDEVICE* device = topmolt->getDevice();
        // Chinese is set and taken by a tick before any maximum arrives, so the mute tip for group
        // 6 is first written in Chinese.
        device->SetLanguage(1);
        page->timeOut();
        device->notifyRefresh(refresh::CMD_MAX_VALUE, 0, 6);
        // Group 2 gets a numeric maximum, so the test can show that a later language switch
        // rewrites only the mute tip.
        device->notifyRefresh(refresh::CMD_MAX_VALUE, 9, 2);
        QCOMPARE(slider("MAXSlider_3")->toolTip(), QString::fromUtf8("静音"));
        // After a switch to English and one tick, the mute tip reads "Mute", while the numeric tip
        // "9.0" stays as it was.
        device->SetLanguage(0);
        page->timeOut();
        QCOMPARE(slider("MAXSlider_3")->toolTip(), QStringLiteral("Mute"));
        QCOMPARE(slider("MAXSlider")->toolTip(), QStringLiteral("9.0"));
        QVERIFY(slider("MAXSlider_2")->toolTip().isEmpty()); // no maximum announced yet
        // Switching back to Chinese proves that the tick rewrites the mute tip in both directions.
        device->SetLanguage(1);
        page->timeOut();
        QCOMPARE(slider("MAXSlider_3")->toolTip(), QString::fromUtf8("静音"));
    }

    // Groups 4, 5, 9 and 100 map to no maximum slider; all three sliders keep their start value of
    // 50 and an empty tip.
    void maximum_otherGroupsChangeNothing()
    {
        for (int group : {4, 5, 9, 100})
            topmolt->getDevice()->notifyRefresh(refresh::CMD_MAX_VALUE, 10, group);
        for (const char* name : {"MAXSlider", "MAXSlider_2", "MAXSlider_3"}) {
            QCOMPARE(slider(name)->value(), 50);
            QVERIFY(slider(name)->toolTip().isEmpty());
        }
    }

    void maximum_belowTheVolumeLowersItWithoutSending()
    {
        // The microphone is first set to 40 and sent, so the later check sees only what the
        // maximum causes.
        slide("sldrmikevol", 40);
        page->timeOut();
        // Exactly one frame has arrived for the 40, so the link is known to be working before the
        // maximum comes in.
        QCOMPARE(receivedBeforeMarker(processor(), 1).size(), 1);
        page->setFocus();
        // A maximum of 20 for group 0 lowers the microphone from 40 to 20 in the member, the
        // slider and the box. Unlike an edit above the maximum, this lowering is not sent on the
        // next tick.
        topmolt->getDevice()->notifyRefresh(refresh::CMD_MAX_VALUE, 20, 0);
        QCOMPARE(int(page->mikevol), 20);
        QCOMPARE(slider("sldrmikevol")->value(), 20);
        QCOMPARE(box("spinBox_mikevol")->value(), 20.0);
        verifyTickSendsNothing(1);
    }

    void programLoad_fillsTheMembersAndTheNext194ShowsThem()
    {
        // Loads distinct values into the program image, so each one can be traced to its widget.
        zt_READ_DATA.data[zt::mus_gain] = 11;
        zt_READ_DATA.data[zt::mic_gain] = 22;
        zt_READ_DATA.data[zt::eff_gain] = 33;
        zt_READ_DATA.data[zt::mic_FBX] = 2;
        IDEVICE* device = topmolt->getDevice();
        // The display-data refresh fills the members only: musicvol becomes 11 and mike_fbx 2,
        // while the slider and combo still show their start value of 0.
        device->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        QCOMPARE(int(page->musicvol), 11);
        QCOMPARE(int(page->mike_fbx), 2);
        QCOMPARE(slider("sldrmusicvol")->value(), 0);
        QCOMPARE(qobject_cast<QComboBox*>(widget("comboBox_FBX"))->currentIndex(), 0);
        // The device-data refresh then puts the members on the widgets. The load is not echoed to
        // the processor on the next tick.
        device->notifyRefresh(refresh::CMD_DEVICE_DATA, 0, 0);
        QCOMPARE(slider("sldrmusicvol")->value(), 11);
        QCOMPARE(box("spinBox_mikevol")->value(), 22.0);
        QCOMPARE(slider("sldreffectvol")->value(), 33);
        QCOMPARE(qobject_cast<QComboBox*>(widget("comboBox_FBX"))->currentIndex(), 2);
        verifyTickSendsNothing();
    }

    // An FBX byte of 87 lies past the six combo items.
    void programLoad_fbxAboveTheListBecomesTheFirstItem()
    {
        zt_READ_DATA.data[zt::mic_FBX] = 87;
        IDEVICE* device = topmolt->getDevice();
        device->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        device->notifyRefresh(refresh::CMD_DEVICE_DATA, 0, 0);
        auto* fbx = qobject_cast<QComboBox*>(widget("comboBox_FBX"));
        // After both refreshes the combo sits at index 0 and the member reads 0, so an
        // out-of-range value falls back to the first item.
        QCOMPARE(fbx->currentIndex(), 0);
        QCOMPARE(fbx->currentText(), QString::fromUtf8("5级(强)"));
        QCOMPARE(int(page->mike_fbx), 0);
    }

    void stepSlots_stepWithoutTheMaximumUnlessLocked()
    {
        // Sets a music maximum of 10 and then puts the member at 50, above it, to show that the
        // step slots ignore the maximum.
        topmolt->getDevice()->notifyRefresh(refresh::CMD_MAX_VALUE, 10, 2);
        page->musicvol = 50;
        // Stepping up at 50 stays at 50, and the tick still sends 50 even though the maximum is
        // 10.
        page->music_add_slot();
        QCOMPARE(slider("sldrmusicvol")->value(), 50);
        page->timeOut();
        QCOMPARE(framesBeforeMarker(processor(), 1), QList<QByteArray>{frame("5002003205")});
        page->mike_dec_slot(); // already 0: counted all the same
        page->effect_add_slot();
        page->timeOut();
        // The list still begins with the music frame from the first tick, so mid(1) keeps only the
        // microphone and effect frames that this tick added.
        QCOMPARE(framesBeforeMarker(processor(), 3).mid(1),
                 (QList<QByteArray>{frame("4102000145"), frame("4002200063")}));

        // Clears the frames and applies the status that the lock table pairs with the music row; a
        // music step then sends nothing and leaves musicvol at 50.
        processor().clearFrames();
        connectWithStatus(QByteArray::fromHex("01000100"));
        page->music_dec_slot();
        verifyTickSendsNothing();
        QCOMPARE(int(page->musicvol), 50);
    }

    // Each master volume's step slots, at and next to the ends of its 0 to 50 steps; the step
    // goes out on the tick with the volume's command and id.
    void stepSlots_stayWithinZeroAndFifty_data()
    {
        QTest::addColumn<int>("volume"); // 0 music, 1 microphone, 2 effect
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("stepped");
        const char* names[] = {"music", "microphone", "effect"};
        // Each volume gets four rows: a step onto each end of the 0 to 50 range and a step at each
        // end.
        for (int volume = 0; volume < 3; ++volume) {
            QTest::addRow("%s up to the top", names[volume]) << volume << 49 << 1 << 50;
            QTest::addRow("%s up at the top", names[volume]) << volume << 50 << 1 << 50;
            QTest::addRow("%s down to mute", names[volume]) << volume << 1 << -1 << 0;
            QTest::addRow("%s down at mute", names[volume]) << volume << 0 << -1 << 0;
        }
    }

    void stepSlots_stayWithinZeroAndFifty()
    {
        QFETCH(int, volume);
        QFETCH(int, start);
        QFETCH(int, delta);
        QFETCH(int, stepped);
        // members, sliders, boxes and frames share one index order: 0 music, 1 microphone, 2
        // effect.
        uchar* members[] = {&page->musicvol, &page->mikevol, &page->effectvol};
        const char* sliders[] = {"sldrmusicvol", "sldrmikevol", "sldreffectvol"};
        const char* boxes[] = {"spinBox_musicvol", "spinBox_mikevol", "spinBox_effectvol"};
        // Expected frames use the volume's command and id with the stepped value: music 0x50/0x00,
        // microphone 0x40/0x20, effect 0x41/0x00.
        const QByteArray frames[] = {requestFrame(0x50, idAndValue(0x00, stepped)),
                                     requestFrame(0x40, idAndValue(0x20, stepped)),
                                     requestFrame(0x41, idAndValue(0x00, stepped))};
        *members[volume] = uchar(start);
        // The key is volume times two plus one for a step up; for example, the microphone stepping
        // up gives 3 and calls mike_add_slot, and the effect stepping up gives 5 and falls to
        // default.
        switch (volume * 2 + (delta > 0 ? 1 : 0)) {
        case 0: page->music_dec_slot(); break;
        case 1: page->music_add_slot(); break;
        case 2: page->mike_dec_slot(); break;
        case 3: page->mike_add_slot(); break;
        case 4: page->effect_dec_slot(); break;
        default: page->effect_add_slot(); break;
        }
        // The member, the slider and the box must already show the stepped value right after the
        // slot, before any tick.
        QCOMPARE(int(*members[volume]), stepped);
        QCOMPARE(slider(sliders[volume])->value(), stepped);
        QCOMPARE(int(box(boxes[volume])->value()), stepped);
        page->timeOut();
        // The value goes out even when the step cannot move it, as with 50 stepped up, which still
        // sends 50.
        QCOMPARE(framesBeforeMarker(processor(), 1), QList<QByteArray>{frames[volume]});
    }

    void locks_takeTheirRowsAway_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QStringList>("shown");
        // Each status is paired with the overlays that must show; in the rows with no overlays,
        // "lock off" and "every other bit" show nothing although most of their other bits are set.
        QTest::newRow("music") << QByteArray::fromHex("01000100") << QStringList{"THR_music"};
        QTest::newRow("microphone") << QByteArray::fromHex("01010000") << QStringList{"THR_mike"};
        QTest::newRow("effect") << QByteArray::fromHex("01200000") << QStringList{"THR_effect"};
        QTest::newRow("microphone and effect") << QByteArray::fromHex("01210000") << QStringList{"THR_mike", "THR_effect"};
        QTest::newRow("fbx") << QByteArray::fromHex("01080000") << QStringList{"THR_FBX"};
        QTest::newRow("lock on, no group") << QByteArray::fromHex("01000000") << QStringList{};
        QTest::newRow("every other bit") << QByteArray::fromHex("01D6FEFF") << QStringList{};
        QTest::newRow("lock off") << QByteArray::fromHex("00FFFFFF") << QStringList{};
    }

    void locks_takeTheirRowsAway()
    {
        QFETCH(QByteArray, status);
        QFETCH(QStringList, shown);
        // Each overlay with the input controls it covers when it shows.
        const QList<QPair<QString, QStringList>> rowsOfOverlay = {
            {"THR_music", {"sldrmusicvol", "spinBox_musicvol"}},
            {"THR_mike", {"sldrmikevol", "spinBox_mikevol"}},
            {"THR_effect", {"sldreffectvol", "spinBox_effectvol"}},
            {"THR_FBX", {"comboBox_FBX"}},
        };
        // Snapshots the controls that take input before the status arrives, so the lock can be
        // checked for exactly what it removes.
        const QList<QWidget*> liveBefore = liveInputControls(*page);
        connectWithStatus(status);
        QStringList locked;
        for (const auto& [overlay, controls] : rowsOfOverlay) {
            // Every overlay is checked, shown or not, against the controls of its row.
            verifyLock(*page, {overlay}, controls, shown.contains(overlay));
            if (shown.contains(overlay))
                locked += controls;
        }
        // The controls that lose input must be exactly the controls of the shown rows, and no
        // others.
        verifyLockTakesExactly(*page, liveBefore, locked);
        // Key input on the music slider must follow whether the music row is locked.
        verifyKeyOnSlider("sldrmusicvol", shown.contains("THR_music"));
        // The overlays stay where the form stacks them: beneath the row's slider.
        QVERIFY(page->children().indexOf(widget("THR_music")) < page->children().indexOf(widget("sldrmusicvol")));
    }

    void captions_followTheLanguageFlag()
    {
        IDEVICE* device = topmolt->getDevice();
        // The bar built in English shows "MUSIC", "MIC" and "ECHO", while a tick after a switch to
        // English writes "Mus", "Mic" and "Echo". The built captions differ from the ones a tick
        // writes.
        QCOMPARE(textOf("label"), QStringLiteral("MUSIC"));
        QCOMPARE(textOf("label_2"), QStringLiteral("MIC"));
        QCOMPARE(textOf("label_3"), QStringLiteral("ECHO"));
        // At 0 the spin box shows the Chinese mute caption, even though the bar was built in
        // English.
        QCOMPARE(box("spinBox_musicvol")->text(), QString::fromUtf8("静音"));
        page->timeOut();
        // A tick with no language change leaves the built captions in place.
        QCOMPARE(textOf("label"), QStringLiteral("MUSIC")); // nothing changed yet

        // After a switch to Chinese, the labels use the device's Chinese font at 12 pt and the
        // boxes use 11 pt.
        device->SetLanguage(1);
        page->timeOut();
        QCOMPARE(textOf("label"), QString::fromUtf8("音乐"));
        QCOMPARE(textOf("label_2"), QString::fromUtf8("话筒"));
        QCOMPARE(textOf("label_3"), QString::fromUtf8("效果"));
        QCOMPARE(label("label")->font().pointSize(), 12);
        QCOMPARE(label("label")->font().family(), device->getFontCn().family());
        QCOMPARE(box("spinBox_effectvol")->font().pointSize(), 11);
        QCOMPARE(box("spinBox_effectvol")->text(), QString::fromUtf8("静音"));

        // After a switch to English, the labels use the device's English font and the boxes show
        // "Mute" at 0.
        device->SetLanguage(0);
        page->timeOut();
        QCOMPARE(textOf("label"), QStringLiteral("Mus"));
        QCOMPARE(textOf("label_2"), QStringLiteral("Mic"));
        QCOMPARE(textOf("label_3"), QStringLiteral("Echo"));
        QCOMPARE(box("spinBox_mikevol")->text(), QStringLiteral("Mute"));
        QCOMPARE(label("label_2")->font().family(), device->getFontEn().family());
        // The FBX items are not translated: the last item stays Chinese in English.
        QCOMPARE(qobject_cast<QComboBox*>(widget("comboBox_FBX"))->itemText(5), QString::fromUtf8("关"));
    }

    void captions_inChineseWhenBuiltInChinese()
    {
        // The old page is destroyed before the language changes, so the new bar takes the Chinese
        // flag at construction.
        page.reset();
        topmolt->getDevice()->SetLanguage(1);
        page = std::make_unique<Form3Vol>();
        QCOMPARE(textOf("label"), QString::fromUtf8("音乐"));
        page->timeOut(); // the flag was taken when the bar was built
        QCOMPARE(label("label")->font().pointSize(), 12);
    }

    void form_placesItsWidgetsAndStacksThem_data()
    {
        // Each row gives an object name, its class, its parent and its geometry in the parent.
        addPlacementColumns();
        QTest::newRow("music slider") << "sldrmusicvol" << "QSlider" << "Form3Vol" << QRect(38, 6, 64, 24);
        QTest::newRow("microphone slider") << "sldrmikevol" << "QSlider" << "Form3Vol" << QRect(38, 43, 64, 24);
        QTest::newRow("effect slider") << "sldreffectvol" << "QSlider" << "Form3Vol" << QRect(38, 78, 64, 24);
        // The FBX combo and its lock overlay sit at 780 and 740 across, beyond the 160 pixel width
        // of the bar.
        QTest::newRow("fbx") << "comboBox_FBX" << "LazyPopupComboBox" << "Form3Vol" << QRect(780, 220, 61, 20);
        // The boxes reach left to the sliders' end, so that "Mute" fits beside their arrows.
        QTest::newRow("microphone box") << "spinBox_mikevol" << "QDoubleSpinBoxCliced" << "Form3Vol" << QRect(102, 45, 58, 20);
        QTest::newRow("music box") << "spinBox_musicvol" << "QDoubleSpinBoxCliced" << "Form3Vol" << QRect(102, 7, 58, 20);
        QTest::newRow("effect box") << "spinBox_effectvol" << "QDoubleSpinBoxCliced" << "Form3Vol" << QRect(102, 80, 58, 20);
        QTest::newRow("music lock") << "THR_music" << "QWidget" << "Form3Vol" << QRect(0, 0, 160, 35);
        QTest::newRow("effect lock") << "THR_effect" << "QWidget" << "Form3Vol" << QRect(0, 72, 160, 35);
        QTest::newRow("fbx lock") << "THR_FBX" << "QWidget" << "Form3Vol" << QRect(740, 220, 31, 26);
        QTest::newRow("microphone lock") << "THR_mike" << "QWidget" << "Form3Vol" << QRect(0, 37, 6, 35);
        QTest::newRow("music caption") << "label" << "QLabel" << "Form3Vol" << QRect(0, 7, 35, 20);
        QTest::newRow("microphone caption") << "label_2" << "QLabel" << "Form3Vol" << QRect(0, 43, 35, 20);
        // 38 wide rather than 35, so that "Echo" in Arial 9 pt (37 pixels) fits.
        QTest::newRow("effect caption") << "label_3" << "QLabel" << "Form3Vol" << QRect(0, 78, 38, 20);
        QTest::newRow("music maximum") << "MAXSlider" << "QSlider" << "Form3Vol" << QRect(38, 24, 64, 12);
        QTest::newRow("microphone maximum") << "MAXSlider_2" << "QSlider" << "Form3Vol" << QRect(38, 61, 64, 12);
        QTest::newRow("effect maximum") << "MAXSlider_3" << "QSlider" << "Form3Vol" << QRect(38, 96, 64, 12);
    }

    // Checks every placement row against the fixture's page.
    void form_placesItsWidgetsAndStacksThem() { verifyPlacement(*page); }

    void form_stackingOrderAndStartStates()
    {
        // Child order is stacking order, bottom to top: the lock overlays, the maximum sliders,
        // the volume controls, the FBX lock, then the captions.
        const QStringList bottomToTop = {"THR_effect", "THR_mike", "THR_music", "MAXSlider_3", "MAXSlider_2", "MAXSlider",
                                         "sldrmusicvol", "sldrmikevol", "sldreffectvol", "comboBox_FBX",
                                         "spinBox_mikevol", "spinBox_musicvol", "spinBox_effectvol", "THR_FBX",
                                         "label", "label_2", "label_3"};
        QStringList stacked;
        // Only the listed names are kept, so other children of the page do not affect the order.
        for (QObject* child : page->children())
            if (bottomToTop.contains(child->objectName()))
                stacked << child->objectName();
        QCOMPARE(stacked, bottomToTop);
        // A separate bar built on the stack reports the form's own size, 160 by 105, and its 10 pt
        // font.
        Form3Vol fresh;
        QCOMPARE(fresh.size(), QSize(160, 105));
        QCOMPARE(fresh.font().pointSize(), 10);
        // The maximum sliders are disabled, so they only display the maximum, and their range tops
        // out at 50, as the volumes' does.
        for (const char* name : {"MAXSlider", "MAXSlider_2", "MAXSlider_3"}) {
            QVERIFY(!slider(name)->isEnabled());
            QCOMPARE(slider(name)->maximum(), 50);
        }
        QCOMPARE(box("spinBox_musicvol")->decimals(), 0);
        QCOMPARE(box("spinBox_musicvol")->maximum(), 50.0);
        QCOMPARE(slider("sldrmusicvol")->focusPolicy(), Qt::WheelFocus);
        // All four lock overlays start hidden.
        for (const char* overlay : {"THR_mike", "THR_effect", "THR_FBX", "THR_music"})
            QVERIFY(widget(overlay)->isHidden());
        // The six FBX items, in combo order; an out-of-range load falls back to item 0.
        const QStringList items = {"5级(强)", "4级", "3级", "2级", "1级(弱)", "关"};
        auto* fbx = qobject_cast<QComboBox*>(widget("comboBox_FBX"));
        QCOMPARE(fbx->count(), items.size());
        for (int index = 0; index < items.size(); ++index)
            QCOMPARE(fbx->itemText(index), items[index]);
    }
};

// Runs this test object with QTest's arguments and returns qExec's result, which is nonzero when
// any test fails.
int runForm3VolTests(int argc, char** argv)
{
    Form3VolTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form3vol.moc"
