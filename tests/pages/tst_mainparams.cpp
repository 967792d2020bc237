/*
 * Tests the music parameters page against a fake processor at the other end of a link. Editing a
 * focused control updates the page's fields or the program image, and the page's timeOut tick
 * sends pending writes as frames that the fake processor records. Each test starts from a zeroed
 * image, music channel 2, zero music gains, language 0 and a fresh page. A refresh recorder is
 * registered on the device to count refresh notifications and optionally intercept them. Program
 * loads are simulated by writing image bytes and raising a display refresh; locks are applied
 * through device status bytes and a connect refresh.
 */
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "LinkTestKit.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "ToolbarTestKit.h"
#include "formmainparams.h"
#include "missingpicturewarnings.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// The frame of a command 0x50 [id, value] write.
QByteArray musicFrame(uchar id, uchar value)
{
    QByteArray payload;
    payload.append(char(id));
    payload.append(char(value));
    // Id and value make up the whole payload; requestFrame wraps it into a full frame.
    return requestFrame(0x50, payload);
}

// The frame of a command 0xD1 configuration write.
QByteArray cfgFrame(std::initializer_list<uchar> payload)
{
    QByteArray bytes;
    // Each listed byte goes into the payload in order; for example, {6, 3} sets item 6 to source
    // 3.
    for (uchar byte : payload)
        bytes.append(char(byte));
    return requestFrame(0xD1, bytes);
}

} // namespace

// The music page against the fake processor: noise gate, volume, pitch, the configuration
// items, the background-music switch, the mode recall, program loads, locks and captions.
class MainParamsTest : public QObject
{
    Q_OBJECT

private slots:
    // The picture-warning handler lives for the whole class: it is installed before the first test
    // and removed after the last.
    void initTestCase() { pictureWarnings.emplace(); }
    void cleanupTestCase() { pictureWarnings.reset(); }
    void init()
    {
        zt_READ_DATA = {};
        IDEVICE* device = topmolt->getDevice();
        device->SetLanguage(0);
        // Channel 2 is music L and 3 is music R; other channel numbers view neither music side.
        device->setChannel(2);
        device->set_Gain12_value(2, 0);
        device->set_Gain12_value(3, 0);
        peer = std::make_unique<PtyPeer>();
        QVERIFY(connectLinkTo(peer->portName()));
        page = std::make_unique<FormMainParams>();
        page->resize(300, 213);
        QVERIFY(showActive(*page));
        QVERIFY(focus(widget("combobox_noisegate_1"))); // a control without a slot
        // The recorder is registered only once the page is up, and cleanup clears it, so counts
        // start at zero in each test.
        device->registerDispWidget(&refreshes);
        QVERIFY(waitUntilPeerQuiet(peer->processor())); // what the connect and the new page sent
        peer->processor().clearFrames();
    }

    void cleanup()
    {
        IDEVICE* device = topmolt->getDevice();
        device->removeDispWidget(&refreshes);
        refreshes.clear();
        refreshes.setOnRefresh(nullptr);
        page.reset();
        disconnectLink();
        peer.reset();
        // Status bytes 0 to 3 and 64 are zeroed, so a lock set by one test does not carry into the
        // next.
        for (uchar index : {0, 1, 2, 3, 64})
            device->Set_Status(index, 0);
    }

    void noiseGate_goesOutForTheChannelInView_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("noisegate");
        QTest::addColumn<int>("noisegate2");
        QTest::addColumn<QList<QByteArray>>("frames");

        // noisegate holds music L's gate and noisegate2 music R's; when linked, both take the
        // edit. Id 0x08 goes with music L and 0x18 with music R. The first rows give whole frames
        // as literal bytes, and later rows build the same kind of frame with musicFrame.
        QTest::newRow("music L, combo") << 2 << false << "combobox_noisegate" << 5 << 5 << 0
                                        << QList<QByteArray>{hex("112233A3015002080560445566")};
        QTest::newRow("music L linked") << 2 << true << "combobox_noisegate" << 5 << 5 << 5
                                        << QList<QByteArray>{hex("112233A3015002080560445566")};
        QTest::newRow("music R, slider") << 3 << false << "noise_mus_Slider" << 5 << 0 << 5
                                         << QList<QByteArray>{hex("112233A3015002180570445566")};
        QTest::newRow("music R, combo") << 3 << false << "combobox_noisegate" << 6 << 0 << 6
                                        << QList<QByteArray>{musicFrame(0x18, 6)};
        QTest::newRow("music L, slider") << 2 << false << "noise_mus_Slider" << 7 << 7 << 0
                                         << QList<QByteArray>{musicFrame(0x08, 7)};
        QTest::newRow("music R linked, last index") << 3 << true << "combobox_noisegate" << 49 << 49 << 49
                                                    << QList<QByteArray>{musicFrame(0x18, 49)};
        QTest::newRow("music L linked, slider") << 2 << true << "noise_mus_Slider" << 1 << 1 << 1
                                                << QList<QByteArray>{musicFrame(0x08, 1)};
    }

    void noiseGate_goesOutForTheChannelInView()
    {
        QFETCH(int, channel);
        QFETCH(bool, linked);
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(int, noisegate);
        QFETCH(int, noisegate2);
        QFETCH(QList<QByteArray>, frames);

        topmolt->getDevice()->setChannel(channel);
        zt_READ_DATA.data[zt::music_L_music_R_link] = linked ? 1 : 0;
        QWidget* edited = widget(control);
        if (auto* combo = qobject_cast<QComboBox*>(edited)) // unfocused: the program's change, no edit
            combo->setCurrentIndex(index == 2 ? 3 : 2);
        else
            qobject_cast<QSlider*>(edited)->setValue(index == 2 ? 3 : 2);
        // Both fields are still 0, so the unfocused change was not taken as an edit.
        QCOMPARE(int(page->noisegate) + int(page->noisegate2), 0);
        QVERIFY(focus(edited));
        if (auto* combo = qobject_cast<QComboBox*>(edited))
            combo->setCurrentIndex(index);
        else
            qobject_cast<QSlider*>(edited)->setValue(index);
        QCOMPARE(int(page->noisegate), noisegate);
        QCOMPARE(int(page->noisegate2), noisegate2);

        // The tick sends the pending write; QTRY waits up to five seconds for the frames to
        // arrive.
        page->timeOut();
        QTRY_COMPARE_WITH_TIMEOUT(framesOf(peer->processor()), frames, 5000);
        // Each edit raises exactly one gain refresh.
        QCOMPARE(refreshes.count(refresh::cmd_gain_lov), 1);
        QCOMPARE(qobject_cast<QLabel*>(widget("label_4"))->text(),
                 channel == 2 ? QStringLiteral("音乐左音量") : QStringLiteral("音乐右音量"));
        QCOMPARE(qobject_cast<QComboBox*>(widget("combobox_noisegate"))->currentIndex(), index);
        QCOMPARE(slider("noise_mus_Slider")->value(), index);

        // The other side's view shows its own noise gate, the edit's when linked; neither image
        // byte takes the edit.
        const int other = channel == 2 ? 3 : 2;
        topmolt->getDevice()->setChannel(other);
        // The refresh makes the page reload its controls for the newly viewed channel.
        topmolt->getDevice()->notifyRefresh(refresh::cmd_gain_lov, other, 0);
        const int otherGate = other == 2 ? noisegate : noisegate2;
        QCOMPARE(qobject_cast<QComboBox*>(widget("combobox_noisegate"))->currentIndex(), otherGate);
        QCOMPARE(slider("noise_mus_Slider")->value(), otherGate);
        // 0xD3 is the byte that a program load shows as music L's noise gate.
        QCOMPARE(int(zt_READ_DATA.data[0xD3]), 0);
        QCOMPARE(int(zt_READ_DATA.data[0xEE]), 0);
    }

    // The volume of the music channel on view goes out with its own id; the device then holds
    // it for that channel, or for both while L and R are linked, and the other view shows its own.
    void volume_goesToTheChannelOnViewOrBoth_data()
    {
        QTest::addColumn<int>("link");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("position");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        // Both gains start at 21, so an untouched side reads 21; when linked, both sides take the
        // position.
        QTest::newRow("music L") << 0 << 2 << 40 << musicFrame(0x01, 40) << 40 << 21;
        QTest::newRow("music R") << 0 << 3 << 40 << musicFrame(0x11, 40) << 21 << 40;
        QTest::newRow("linked, music L") << 1 << 2 << 40 << musicFrame(0x01, 40) << 40 << 40;
        QTest::newRow("linked, music L at the top") << 1 << 2 << 61 << musicFrame(0x01, 61) << 61 << 61;
        QTest::newRow("music R muted") << 0 << 3 << 0 << musicFrame(0x11, 0) << 21 << 0;
    }

    void volume_goesToTheChannelOnViewOrBoth()
    {
        QFETCH(int, link);
        QFETCH(int, channel);
        QFETCH(int, position);
        QFETCH(QByteArray, frame);
        QFETCH(int, left);
        QFETCH(int, right);
        IDEVICE* device = topmolt->getDevice();
        device->set_Gain12_value(2, 21);
        device->set_Gain12_value(3, 21);
        zt_READ_DATA.data[0xBA] = uchar(link);
        device->setChannel(channel);
        device->notifyRefresh(refresh::cmd_gain_lov, channel, 0);
        slider("vol_mus_Slider")->setValue(30); // unfocused: the program's change, no edit
        qobject_cast<QDoubleSpinBox*>(widget("volmusSpinBox"))->setValue(-5.0);
        // musvol12 still holds the loaded 21, so neither unfocused change counted.
        QCOMPARE(int(page->musvol12), 21);
        QVERIFY(focus(slider("vol_mus_Slider")));
        slider("vol_mus_Slider")->setValue(position);
        // The box shows position * 0.5 - 30.5 dB: 40 gives -10.5, 61 gives 0.0 and 0 gives -30.5.
        QCOMPARE(qobject_cast<QDoubleSpinBox*>(widget("volmusSpinBox"))->value(), position * 0.5 - 30.5);
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({frame}));
        // The device holds the volume for each side; the page only shows the one in view.
        QCOMPARE(int(device->getOutGain12(2)), left);
        QCOMPARE(int(device->getOutGain12(3)), right);

        const int other = channel == 2 ? 3 : 2;
        device->setChannel(other);
        device->notifyRefresh(refresh::cmd_gain_lov, other, 0);
        const int otherVolume = other == 2 ? left : right;
        QCOMPARE(slider("vol_mus_Slider")->value(), otherVolume);
        QCOMPARE(qobject_cast<QDoubleSpinBox*>(widget("volmusSpinBox"))->value(), otherVolume * 0.5 - 30.5);
        QCOMPARE(int(page->musvol12), otherVolume);
        QCOMPARE(int(zt_READ_DATA.data[0xD5]), 0); // the volume lives in the device, not the image
        QCOMPARE(int(zt_READ_DATA.data[0xF0]), 0);
    }

    // Button n of the fifteen is key n - 1: flat 7 down to natural at button 8, up to sharp 7.
    void pitchButtons_eachGoesOutAsItsKey_data()
    {
        QTest::addColumn<int>("button");
        for (int button = 1; button <= 15; ++button)
            QTest::newRow(qPrintable(QStringLiteral("btnp%1").arg(button))) << button;
    }

    void pitchButtons_eachGoesOutAsItsKey()
    {
        QFETCH(int, button);
        // The button is clicked without focus, yet the click still counts as an edit, unlike the
        // sliders and combos.
        qobject_cast<QAbstractButton*>(widget(QStringLiteral("btnp%1").arg(button)))->click();
        QCOMPARE(int(page->pitch), button - 1);
        page->timeOut();
        // The key goes out with id 0x20; button 8, for example, sends 7.
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({musicFrame(0x20, uchar(button - 1))}));
        QCOMPARE(int(zt_READ_DATA.data[0xB7]), 0); // the pitch stays out of the image
    }

    // The seven sources in their order; each goes out as item 6 with its index, then the S/PDIF
    // flag 0 as item 8, and both into the image.
    void sources_eachGoesOutWithItsIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        const char* const names[] = {"KARAOKE", "AUX", "BLUETOOTH", "USB", "HDMI1", "HDMI2", "HDMI(ARC)"};
        for (int index = 0; index < 7; ++index)
            QTest::newRow(names[index]) << index << QString::fromLatin1(names[index]);
    }

    void sources_eachGoesOutWithItsIndex()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        auto* sources = qobject_cast<QComboBox*>(widget("comboBox_music_line_input_select"));
        QCOMPARE(sources->count(), 7);
        QCOMPARE(sources->itemText(index), text);
        // Byte 0x832 is set to 1 so the test can see the source edit clear it.
        zt_READ_DATA.data[0x832] = 1;
        sources->setCurrentIndex(index == 0 ? 1 : 0); // unfocused: not an edit
        QVERIFY(focus(sources));
        sources->setCurrentIndex(index);
        QCOMPARE(int(zt_READ_DATA.data[0x830]), index);
        QCOMPARE(int(zt_READ_DATA.data[0x832]), 0);
        page->timeOut();
        // Two frames go out in this order: item 6 with the index, then item 8 with 0.
        QCOMPARE(framesBeforeMarker(peer->processor(), 2),
                 QList<QByteArray>({cfgFrame({6, uchar(index)}), cfgFrame({8, 0})}));
    }

    // A loaded program's bytes at the top of their ranges show as they are; one past shows
    // clamped by the page or its control, or as no item. The image keeps the byte; nothing goes
    // out.
    void programLoad_bytesAtAndPastTheirLimits_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("value"); // a word at the check threshold
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("shown");
        // The threshold is a little-endian word at 0x84E and 0x84F; it is shown up to 800.
        QTest::newRow("threshold 800") << 0x84E << 800 << "spinbox_music_check_threshold" << 800;
        QTest::newRow("threshold 801") << 0x84E << 801 << "spinbox_music_check_threshold" << 800;
        QTest::newRow("check time 60") << 0x834 << 60 << "spinbox_music_check_time" << 60;
        QTest::newRow("check time 61") << 0x834 << 61 << "spinbox_music_check_time" << 60;
        // The digital gain rows fit six bytes per step: 24 shows step 4, the box's top, and 30 is
        // also shown as 4.
        QTest::newRow("digital gain 0 dB") << 0xB9 << 24 << "SpinBoxNumber" << 4;
        QTest::newRow("digital gain -12 dB") << 0xB9 << 0 << "SpinBoxNumber" << 0;
        QTest::newRow("digital gain byte 30") << 0xB9 << 30 << "SpinBoxNumber" << 4;
        QTest::newRow("source HDMI(ARC)") << 0x830 << 6 << "comboBox_music_line_input_select" << 6;
        // Source 7 is past the seven items, so the combo shows no selection, index -1.
        QTest::newRow("source 7, no item") << 0x830 << 7 << "comboBox_music_line_input_select" << -1;
        QTest::newRow("auto-resume manual") << 0x849 << 1 << "comboBox_ptif" << 1;
        QTest::newRow("music L noise gate -42dB") << 0xD3 << 49 << "combobox_noisegate" << 49;
    }

    void programLoad_bytesAtAndPastTheirLimits()
    {
        QFETCH(int, offset);
        QFETCH(int, value);
        QFETCH(QString, control);
        QFETCH(int, shown);
        // Only the low byte goes to offset; the threshold's high byte goes to 0x84F.
        zt_READ_DATA.data[offset] = uchar(value & 0xFF);
        if (offset == 0x84E)
            zt_READ_DATA.data[0x84F] = uchar(value >> 8);
        // A display refresh is how a program load reaches the page.
        topmolt->getDevice()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        if (auto* number = qobject_cast<QSpinBox*>(widget(control)))
            QCOMPARE(number->value(), shown);
        else
            QCOMPARE(qobject_cast<QComboBox*>(widget(control))->currentIndex(), shown);
        // The image keeps the loaded byte even when the control shows it clamped.
        QCOMPARE(int(zt_READ_DATA.data[offset]), value & 0xFF);
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
    }

    void noiseGate_countedOnAnotherChannel_sendsNothingButRefreshes()
    {
        // Channel 5 views neither music side: the tick sends nothing but still raises one gain
        // refresh.
        topmolt->getDevice()->setChannel(5);
        QVERIFY(focus(widget("combobox_noisegate")));
        qobject_cast<QComboBox*>(widget("combobox_noisegate"))->setCurrentIndex(5);
        page->timeOut();
        QCOMPARE(refreshes.count(refresh::cmd_gain_lov), 1);
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
    }

    void volume_typedSnapsAndGoesOutOnce()
    {
        // -10.2 is not a slider step. It snaps to position 40, shown as -10.5 (40 * 0.5 - 30.5),
        // and that position goes out once.
        typeInto(box("volmusSpinBox"), "-10.2");
        QCOMPARE(int(page->musvol12), 40);
        QCOMPARE(slider("vol_mus_Slider")->value(), 40);
        QCOMPARE(qobject_cast<QDoubleSpinBox*>(widget("volmusSpinBox"))->value(), -10.5);
        page->timeOut();
        QTRY_COMPARE_WITH_TIMEOUT(framesOf(peer->processor()), QList<QByteArray>({hex("112233A301500201287C445566")}),
                                  5000);
        QCOMPARE(int(topmolt->getDevice()->getOutGain12(2)), 40);
    }

    void volume_linkedRightSetsBothDeviceVolumes()
    {
        IDEVICE* device = topmolt->getDevice();
        device->setChannel(3);
        zt_READ_DATA.data[zt::music_L_music_R_link] = 1;
        QVERIFY(focus(slider("vol_mus_Slider")));
        slider("vol_mus_Slider")->setValue(41);
        page->timeOut();
        QTRY_COMPARE_WITH_TIMEOUT(framesOf(peer->processor()), QList<QByteArray>({hex("112233A301500211290D445566")}),
                                  5000);
        // Editing from the right side while linked stores position 41 for both channels 2 and 3.
        QCOMPARE(int(device->getOutGain12(2)), 41);
        QCOMPARE(int(device->getOutGain12(3)), 41);
        QCOMPARE(refreshes.count(refresh::cmd_gain_lov), 1);
    }

    // A volume counted while neither music channel is on view goes nowhere: the tick steps it,
    // sends nothing, stores nothing in the device and raises no refresh.
    void volume_countedOnAnotherView_sendsNothing()
    {
        IDEVICE* device = topmolt->getDevice();
        device->setChannel(5);
        QVERIFY(focus(slider("vol_mus_Slider")));
        slider("vol_mus_Slider")->setValue(40);
        // The page field takes the edit even off view; only the send and the device store are
        // skipped.
        QCOMPARE(int(page->musvol12), 40);
        page->timeOut();
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
        QCOMPARE(refreshes.count(refresh::cmd_gain_lov), 0);
        QCOMPARE(int(device->getOutGain12(2)), 0);
        QCOMPARE(int(device->getOutGain12(3)), 0);
    }

    // The background-music list of the source combo, which no caller asks for: its seven items
    // with Bluetooth written in Chinese.
    void sourceList_backgroundMusicItems()
    {
        // true switches the combo to the background-music list, and false switches it back to the
        // source names.
        page->set_line_input_item(true);
        auto* sources = qobject_cast<QComboBox*>(widget("comboBox_music_line_input_select"));
        QStringList items;
        for (int index = 0; index < sources->count(); ++index)
            items << sources->itemText(index);
        QCOMPARE(items, QStringList({"BGM", "DVD", QString::fromUtf8("蓝牙"), "BGM-6", "BGM-9", "BGM-12", "BGM-15"}));
        page->set_line_input_item(false);
        QCOMPARE(sources->itemText(2), QStringLiteral("BLUETOOTH"));
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
    }

    void volume_movedAwayAndBack_sendsNothing()
    {
        IDEVICE* device = topmolt->getDevice();
        device->setChannel(3);
        // The device already holds 41 for channel 3, so a slider that ends on 41 before the tick
        // leaves nothing to send and raises no refresh.
        device->set_Gain12_value(3, 41);
        QVERIFY(focus(slider("vol_mus_Slider")));
        slider("vol_mus_Slider")->setValue(30);
        slider("vol_mus_Slider")->setValue(41);
        page->timeOut();
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
        QCOMPARE(refreshes.count(refresh::cmd_gain_lov), 0);
    }

    void noiseGateAndVolumeOnOneTick_bothGoOut()
    {
        QVERIFY(focus(widget("combobox_noisegate")));
        qobject_cast<QComboBox*>(widget("combobox_noisegate"))->setCurrentIndex(5);
        QVERIFY(focus(slider("vol_mus_Slider")));
        slider("vol_mus_Slider")->setValue(40);
        page->timeOut();
        // Both edits land before a single tick, which sends the noise gate frame first and the
        // volume frame second.
        QTRY_COMPARE_WITH_TIMEOUT(framesOf(peer->processor()),
                                  QList<QByteArray>({hex("112233A3015002080560445566"),
                                                     hex("112233A301500201287C445566")}),
                                  5000);
    }

    void pitchButton_sendsAndLeavesTheOtherControls()
    {
        qobject_cast<QAbstractButton*>(widget("btnp1"))->click();
        QCOMPARE(int(page->pitch), 0);
        page->timeOut();
        QTRY_COMPARE_WITH_TIMEOUT(framesOf(peer->processor()), QList<QByteArray>({hex("112233A3015002200073445566")}),
                                  5000);
        // The pitch slider stays at 12, the page's start value, even though the pitch field went
        // to 0.
        QCOMPARE(slider("vol_mus_Slider_2")->value(), 12);
    }

    void programLoad_showsThePitch_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("checkedButton");
        QTest::addColumn<int>("comboIndex");

        // Keys 0 to 14 check button key + 1 and select that combo index. Keys past 14 fall back to
        // btnp8 and no combo item, while the slider clamps to 14.
        QTest::newRow("in range") << 3 << "btnp4" << 3;
        QTest::newRow("beyond the list") << 20 << "btnp8" << -1;
        QTest::newRow("first key") << 0 << "btnp1" << 0;
        QTest::newRow("last key") << 14 << "btnp15" << 14;
        QTest::newRow("one past the last") << 15 << "btnp8" << -1;
    }

    void programLoad_showsThePitch()
    {
        QFETCH(int, key);
        QFETCH(QString, checkedButton);
        QFETCH(int, comboIndex);

        // The page starts at pitch 12; a first load puts the buttons at the unshifted key.
        zt_READ_DATA.data[zt::mus_key] = 7;
        topmolt->getDevice()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        zt_READ_DATA.data[zt::mus_key] = uchar(key);
        topmolt->getDevice()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        QVERIFY(qobject_cast<QAbstractButton*>(widget(checkedButton))->isChecked());
        QCOMPARE(qobject_cast<QComboBox*>(widget("combobox_noisegate_2"))->currentIndex(), comboIndex);
        QCOMPARE(slider("vol_mus_Slider_2")->value(), std::min(key, 14));
        QCOMPARE(slider("vol_mus_Slider_2")->maximum(), 14);
    }

    void configurationItems_goOutAndAreStored_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("input"); // combo index or typed text
        QTest::addColumn<QList<QByteArray>>("frames");
        QTest::addColumn<int>("imageByte");
        QTest::addColumn<int>("imageValue");

        // Frames are compared literally. The threshold row types -50.0 and expects image byte
        // 0x84E to be 0x2C, with 0x84F = 0x01 checked below; the word 0x012C is 300, as in the
        // row's name.
        QTest::newRow("source USB") << "comboBox_music_line_input_select" << "3"
                                    << QList<QByteArray>{hex("112233A301D10206035D445566"),
                                                         hex("112233A301D10208005C445566")}
                                    << 0x830 << 3;
        QTest::newRow("threshold 300") << "spinbox_music_check_threshold" << "-50.0"
                                       << QList<QByteArray>{hex("112233A301D103092C010B445566")} << 0x84E << 0x2C;
        QTest::newRow("auto-resume manual") << "comboBox_ptif" << "1"
                                            << QList<QByteArray>{hex("112233A301D1021E0173445566")} << 0x849 << 1;
        QTest::newRow("check time 30") << "spinbox_music_check_time" << "30"
                                       << QList<QByteArray>{hex("112233A301D1020A1E7C445566")} << 0x834 << 30;
    }

    void configurationItems_goOutAndAreStored()
    {
        QFETCH(QString, control);
        QFETCH(QString, input);
        QFETCH(QList<QByteArray>, frames);
        QFETCH(int, imageByte);
        QFETCH(int, imageValue);

        // 0x832 starts at 1 so the source row can check that an edit clears it.
        zt_READ_DATA.data[0x832] = 1;
        QWidget* edited = widget(control);
        if (auto* combo = qobject_cast<QComboBox*>(edited)) {
            QVERIFY(focus(combo));
            combo->setCurrentIndex(input.toInt());
        } else {
            // Spin boxes are edited by typing, combos by focusing and setting the index.
            typeInto(qobject_cast<QAbstractSpinBox*>(edited), input);
        }
        QCOMPARE(int(zt_READ_DATA.data[imageByte]), imageValue);
        page->timeOut();
        QTRY_COMPARE_WITH_TIMEOUT(framesOf(peer->processor()), frames, 5000);
        if (control == "comboBox_music_line_input_select")
            QCOMPARE(int(zt_READ_DATA.data[0x832]), 0);
        if (control == "spinbox_music_check_threshold")
            QCOMPARE(int(zt_READ_DATA.data[0x84F]), 0x01);
    }

    void thresholdBeyondTheRange_isShownClampedAndNotSent()
    {
        zt_READ_DATA.data[0x84E] = 1000 & 0xFF;
        zt_READ_DATA.data[0x84F] = 1000 >> 8;
        topmolt->getDevice()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        QCOMPARE(qobject_cast<QSpinBox*>(widget("spinbox_music_check_threshold"))->value(), 800);
        // The image keeps 1000 although the box shows 800; nothing is written back or sent.
        QCOMPARE(int(zt_READ_DATA.data[0x84E]) | int(zt_READ_DATA.data[0x84F]) << 8, 1000);
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
    }

    void digitalGain_stepGoesOutAsItsByte()
    {
        auto* number = qobject_cast<QSpinBox*>(widget("SpinBoxNumber"));
        number->resize(79, 20); // the form gives it no height
        number->setValue(2); // unfocused: shown, not an edit
        // Step 2's text is read from the box itself, so the typed input matches its display
        // format.
        const QString minusSix = number->text();
        // Moving to 4 first makes typing step 2's text a real change.
        number->setValue(4);
        typeInto(number, minusSix);
        // Step 2 is stored as byte 12.
        QCOMPARE(int(page->munberr), 12);
        page->timeOut();
        QTRY_COMPARE_WITH_TIMEOUT(framesOf(peer->processor()), QList<QByteArray>({hex("112233A3015002220C01445566")}),
                                  5000);
        zt_READ_DATA.data[zt::music_digit_input_gain_adjust] = 7;
        topmolt->getDevice()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        // A loaded byte 7 shows as step 1.
        QCOMPARE(number->value(), 1);
    }

    void storedOnlyControls_neverGoOut()
    {
        QVERIFY(focus(slider("slider_comp_threshold1")));
        slider("slider_comp_threshold1")->setValue(30);
        QCOMPARE(int(page->comp_threshold), 30);
        // Slider 30 shows -5.0 in the threshold box.
        QCOMPARE(qobject_cast<QDoubleSpinBox*>(widget("spinbox_comp_threshold"))->value(), -5.0);
        QVERIFY(focus(widget("spinbox_comp_ratio1")));
        qobject_cast<QComboBox*>(widget("spinbox_comp_ratio1"))->setCurrentIndex(3);
        QCOMPARE(int(page->comp_ratio), 3);
        QCOMPARE(slider("slider_comp_ratio1")->value(), 3);
        qobject_cast<QAbstractButton*>(widget("radio_comp_on"))->click();
        QCOMPARE(int(page->comp_onoff), 1);
        qobject_cast<QAbstractButton*>(widget("radio_comp_off"))->click();
        QCOMPARE(int(page->comp_onoff), 0);
        qobject_cast<QAbstractButton*>(widget("radio_comp_on"))->click();
        QCOMPARE(int(page->comp_onoff), 1);
        QVERIFY(focus(widget("combobox_enhance")));
        qobject_cast<QComboBox*>(widget("combobox_enhance"))->setCurrentIndex(1);
        QCOMPARE(int(page->enhance), 1);
        QVERIFY(focus(slider("sldr_balancd")));
        slider("sldr_balancd")->setValue(10);
        QCOMPARE(int(page->balance), 10);
        QCOMPARE(qobject_cast<QComboBox*>(widget("comboBox_balance"))->currentText(), QStringLiteral("右 50%"));
        // Three ticks, with all these edits pending, still produce no frames.
        for (int tick = 0; tick < 3; ++tick)
            page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
    }

    void backgroundMusic_switchAndTime()
    {
        QCOMPARE(int(zt_READ_DATA.data[zt::dsk_bgm_auto_time]), 0);
        auto* button = qobject_cast<QAbstractButton*>(widget("bgmAuto_switch"));
        button->show();
        // The switch writes its byte and sends its frame at once, without waiting for a tick.
        button->click();
        QCOMPARE(int(zt_READ_DATA.data[zt::dsk_bgm_auto_switch]), 1);
        QTRY_COMPARE_WITH_TIMEOUT(framesOf(peer->processor()), QList<QByteArray>({hex("112233A301D102220177445566")}),
                                  5000);
        peer->processor().clearFrames();

        // Loading time 4 makes the page send that time even though nothing was edited.
        zt_READ_DATA.data[zt::dsk_bgm_auto_time] = 4;
        topmolt->getDevice()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        QTRY_COMPARE_WITH_TIMEOUT(framesOf(peer->processor()), QList<QByteArray>({hex("112233A301D10223047B445566")}),
                                  5000);
        peer->processor().clearFrames();

        // Time 20 is past the 15 items: it stays in the image, but nothing goes out.
        zt_READ_DATA.data[zt::dsk_bgm_auto_time] = 20;
        topmolt->getDevice()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
        QCOMPARE(int(zt_READ_DATA.data[zt::dsk_bgm_auto_time]), 20);

        // The last time, 15 s, is index 14; one past it is no time at all.
        auto* times = qobject_cast<QComboBox*>(widget("combobox_bgmAutoTime"));
        QCOMPARE(times->count(), 15);
        QCOMPARE(times->itemText(14), QStringLiteral("15s"));
        zt_READ_DATA.data[0x84D] = 14;
        topmolt->getDevice()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({cfgFrame({35, 14})}));
        peer->processor().clearFrames();
        zt_READ_DATA.data[0x84D] = 15;
        topmolt->getDevice()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
        QCOMPARE(int(zt_READ_DATA.data[0x84D]), 15);

        // A second click switches it off again, at once.
        button->click();
        QCOMPARE(int(zt_READ_DATA.data[0x84C]), 0);
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({cfgFrame({34, 0})}));
    }

    void modeRecall_recallsTheProgramUnderADialog()
    {
        IDEVICE* device = topmolt->getDevice();
        int delayDuringRecall = -1;
        int valueAtSwitch = -1;
        // The hook runs when the switch-mode refresh fires, in the middle of the recall, to
        // capture the device delay and the progress dialog as they are at that moment.
        refreshes.setOnRefresh([&](int cmd) {
            if (cmd != refresh::CMD_SWITCH_MODE)
                return;
            delayDuringRecall = device->Get_delaytime();
            const auto dialogs = findDialogs();
            QCOMPARE(dialogs.size(), 1);
            valueAtSwitch = dialogs.first()->value();
            QCOMPARE(dialogs.first()->labelText(), QStringLiteral("Recall Program..."));
        });
        auto* mode = qobject_cast<QComboBox*>(widget("comboBox_modeSwitch"));
        mode->show();
        QVERIFY(focus(mode));
        mode->setCurrentIndex(2);
        // The mode is stored on the device at once; the recall waits for the tick.
        QCOMPARE(int(device->Get_Status().curMode), 2);
        page->timeOut();
        // At the switch the dialog shows 49 and the delay is 100; after the recall the delay is
        // back to 0.
        QCOMPARE(valueAtSwitch, 49);
        QCOMPARE(delayDuringRecall, 100);
        QCOMPARE(device->Get_delaytime(), 0);
        QCOMPARE(refreshes.count(refresh::CMD_SWITCH_MODE), 1);
        QTRY_VERIFY_WITH_TIMEOUT(framesOf(peer->processor()).contains(hex("112233A301F3010378445566")), 5000);
        // The dialog closes once the recall is done.
        QTRY_VERIFY(findDialogs().isEmpty());
    }

    // Mode m recalls user program m + 1.
    void modeRecall_eachModeRecallsItsProgram_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::newRow("pop") << 0 << QString::fromUtf8("流行");
        QTest::newRow("singer") << 1 << QString::fromUtf8("唱将");
        QTest::newRow("theatre") << 3 << QString::fromUtf8("剧院");
        QTest::newRow("custom, the last") << 4 << QString::fromUtf8("自定义");
    }

    void modeRecall_eachModeRecallsItsProgram()
    {
        QFETCH(int, mode);
        QFETCH(QString, text);
        auto* modes = qobject_cast<QComboBox*>(widget("comboBox_modeSwitch"));
        QCOMPARE(modes->count(), 5);
        QCOMPARE(modes->itemText(mode), text);
        modes->show();
        modes->setCurrentIndex(mode == 0 ? 1 : 0); // unfocused: not a choice
        QVERIFY(focus(modes));
        modes->setCurrentIndex(mode);
        QCOMPARE(int(topmolt->getDevice()->Get_Status().curMode), mode);
        page->timeOut();
        QCOMPARE(refreshes.count(refresh::CMD_SWITCH_MODE), 1);
        // The recall frame is command 0xF3 with m + 1 as its payload; for example, theatre, mode
        // 3, recalls program 4.
        const QByteArray recall = requestFrame(0xF3, QByteArray(1, char(mode + 1)));
        QTRY_VERIFY_WITH_TIMEOUT(framesOf(peer->processor()).contains(recall), 5000);
        // The recall goes out exactly once.
        QCOMPARE(framesOf(peer->processor()).count(recall), 1);
    }

    void modeChangedTwice_recallsOneAfterTheOther()
    {
        IDEVICE* device = topmolt->getDevice();
        device->SetLanguage(1);
        int mostDialogs = 0;
        QString label;
        refreshes.setOnRefresh([&](int cmd) {
            if (cmd != refresh::CMD_SWITCH_MODE)
                return;
            mostDialogs = std::max<int>(mostDialogs, int(findDialogs().size()));
            // QList::value(0) gives null when no dialog is open, and label is then left empty.
            label = findDialogs().value(0) ? findDialogs().first()->labelText() : QString();
        });
        auto* mode = qobject_cast<QComboBox*>(widget("comboBox_modeSwitch"));
        mode->show();
        QVERIFY(focus(mode));
        mode->setCurrentIndex(1);
        // Two focused changes come before any tick: each tick runs one recall, and at most one
        // dialog is open at a time.
        mode->setCurrentIndex(3);
        page->timeOut(); // the heartbeat inside the recall runs this tick again
        QCOMPARE(refreshes.count(refresh::CMD_SWITCH_MODE), 1);
        page->timeOut();
        QCOMPARE(refreshes.count(refresh::CMD_SWITCH_MODE), 2);
        QCOMPARE(mostDialogs, 1);
        // Language 1 is in effect, so the label is the Chinese one.
        QCOMPARE(label, QStringLiteral("切换模式..."));
    }

    void programLoadOnAnotherChannel_keepsTheVolume()
    {
        IDEVICE* device = topmolt->getDevice();
        page->musvol12 = 33;
        // On channel 5, a load updates the device's gains for both music channels from the image
        // but leaves musvol12 alone.
        device->setChannel(5);
        zt_READ_DATA.data[zt::music_L_gain] = 50;
        zt_READ_DATA.data[zt::music_R_gain] = 45;
        device->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        QCOMPARE(int(page->musvol12), 33);
        QCOMPARE(int(device->getOutGain12(2)), 50);
        QCOMPARE(int(device->getOutGain12(3)), 45);
    }

    void programLoadOnAMusicChannel_showsItsOwnVolume_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("volume");
        QTest::newRow("music L") << 2 << 50;
        QTest::newRow("music R") << 3 << 45;
    }

    void programLoadOnAMusicChannel_showsItsOwnVolume()
    {
        QFETCH(int, channel);
        QFETCH(int, volume);
        IDEVICE* device = topmolt->getDevice();
        device->setChannel(channel);
        zt_READ_DATA.data[zt::music_L_gain] = 50;
        zt_READ_DATA.data[zt::music_R_gain] = 45;
        device->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        // On a music channel, the load shows that side's own gain: 50 for L and 45 for R.
        QCOMPARE(int(page->musvol12), volume);
        QCOMPARE(page->findChild<QSlider*>("vol_mus_Slider")->value(), volume);
    }

    // Each function lock takes every control of its group away (the music volume: the volume
    // slider and box; the music parameters: the noise gate and source rows, the latter with the
    // digital gain and the background-music switch and time, the EQ optimisation, the pitch
    // auto-resume and the detection boxes; the pitch: the selector, the slider and the fifteen
    // buttons) and leaves every other control of the page alone; a drag on a locked slider
    // sends nothing, the same drag without the lock goes out.
    void locks_takeTheirControlsAway_data()
    {
        QTest::addColumn<int>("status0");
        QTest::addColumn<int>("lockb");
        QTest::addColumn<QStringList>("locked");
        QTest::addColumn<QString>("dragged"); // a slider the page shows, or none

        const QStringList volume{"vol_mus_Slider", "volmusSpinBox"};
        const QStringList parameters{"combobox_noisegate", "noise_mus_Slider", "comboBox_music_line_input_select",
                                     "SpinBoxNumber", "bgmAuto_switch", "combobox_bgmAutoTime",
                                     "comboBox_optimize", "comboBox_ptif", "spinbox_music_check_threshold",
                                     "spinbox_music_check_time"};
        QStringList pitch{"combobox_noisegate_2", "vol_mus_Slider_2"};
        for (int button = 1; button <= 15; ++button)
            pitch << QStringLiteral("btnp%1").arg(button);

        // status0 1 turns the locks on, and lockb's bits pick them: 0x01 volume, 0x02 parameters,
        // 0x04 pitch. With status0 0, nothing is locked even with all bits set.
        QTest::newRow("volume") << 1 << 0x01 << volume << "";
        QTest::newRow("parameters") << 1 << 0x02 << parameters << "noise_mus_Slider";
        QTest::newRow("pitch") << 1 << 0x04 << pitch << "vol_mus_Slider_2";
        QTest::newRow("all three") << 1 << 0x07 << volume + parameters + pitch << "noise_mus_Slider";
        QTest::newRow("lock off") << 0 << 0x07 << QStringList{} << "noise_mus_Slider";
    }

    void locks_takeTheirControlsAway()
    {
        QFETCH(int, status0);
        QFETCH(int, lockb);
        QFETCH(QStringList, locked);
        QFETCH(QString, dragged);
        // These controls must stay enabled whenever their own lock is off; three of the fifteen
        // pitch buttons stand for the rest.
        const QStringList everyLockable = {"vol_mus_Slider", "volmusSpinBox", "combobox_noisegate", "noise_mus_Slider",
                                           "comboBox_music_line_input_select", "comboBox_optimize", "comboBox_ptif",
                                           "spinbox_music_check_threshold", "spinbox_music_check_time",
                                           "combobox_noisegate_2", "vol_mus_Slider_2", "btnp1", "btnp8", "btnp15"};

        IDEVICE* device = topmolt->getDevice();
        // The controls are recorded before the lock so verifyLockTakesExactly can compare against
        // them.
        const QList<QWidget*> liveBefore = liveInputControls(*page);
        device->Set_Status(0, uchar(status0));
        device->Set_Status(2, uchar(lockb));
        // A connect refresh makes the page apply the status bytes.
        device->notifyRefresh(refresh::CMD_CONNECT, 0, 0);
        verifyLockTakesExactly(*page, liveBefore, locked);
        for (const QString& name : locked)
            QVERIFY2(!widget(name)->isEnabled(), qPrintable(name));
        for (const QString& name : everyLockable) {
            if (!locked.contains(name))
                QVERIFY2(widget(name)->isEnabled(), qPrintable(name));
        }
        // With focus, a Right key moves the noise gate slider to 1 unless the slider is locked.
        widget("noise_mus_Slider")->setFocus();
        QTest::keyClick(widget("noise_mus_Slider"), Qt::Key_Right);
        QCOMPARE(int(page->noisegate), locked.contains("noise_mus_Slider") ? 0 : 1);
        page->timeOut(); // what the key sent is no part of the drag's frames
        QVERIFY(waitBehindMarker(peer->processor()));
        peer->processor().clearFrames();
        if (!dragged.isEmpty()) {
            dragAcross(qobject_cast<QSlider*>(widget(dragged)));
            page->timeOut();
            page->timeOut();
            const QList<QByteArray> sent = framesBeforeMarker(peer->processor());
            if (locked.contains(dragged))
                QCOMPARE(sent, QList<QByteArray>());
            else
                QCOMPARE(sent.value(sent.size() - 1), requestFrame(0x50, hex("08 31"))); // noise gate 49
        }
        // With locks off, the three lock overlays stay hidden.
        if (status0 == 0) {
            for (const char* overlay : {"THR_param", "THR_pitch", "THR_musicvol"})
                QVERIFY(widget(overlay)->isHidden());
        }
    }

    void captions_followTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("threshold");
        QTest::addColumn<int>("thresholdPoints");
        QTest::addColumn<QString>("manual");

        QTest::newRow("English") << 0 << "Key" << "Threshold" << 9 << "Manual";
        QTest::newRow("Chinese") << 1 << "变调器" << "检测阀值" << 10 << "不自动";
    }

    void captions_followTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, key);
        QFETCH(QString, threshold);
        QFETCH(int, thresholdPoints);
        QFETCH(QString, manual);

        topmolt->getDevice()->SetLanguage(uchar(language));
        // The tick applies the language just set.
        page->timeOut();
        QCOMPARE(qobject_cast<QLabel*>(widget("label_3"))->text(), key);
        QCOMPARE(qobject_cast<QLabel*>(widget("label_22"))->text(), threshold);
        // The Chinese threshold caption is one point larger: 10 against 9.
        QCOMPARE(widget("label_22")->font().pointSize(), thresholdPoints);
        QCOMPARE(qobject_cast<QComboBox*>(widget("comboBox_ptif"))->itemText(1), manual);
    }

private:
    QWidget* widget(const QString& name) const
    {
        // qFatal stops the run at once with the missing name, rather than letting a null pointer
        // fail later.
        auto* found = page->findChild<QWidget*>(name);
        if (!found)
            qFatal("no widget %s", qPrintable(name));
        return found;
    }
    QSlider* slider(const char* name) const { return qobject_cast<QSlider*>(widget(name)); }
    QAbstractSpinBox* box(const char* name) const { return qobject_cast<QAbstractSpinBox*>(widget(name)); }

    static QList<QProgressDialog*> findDialogs()
    {
        QList<QProgressDialog*> dialogs;
        // Only visible progress dialogs are counted, so a dialog left hidden after a recall does
        // not count.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QProgressDialog*>(top); dialog && dialog->isVisible())
                dialogs.append(dialog);
        return dialogs;
    }

    // Records the refresh commands the device raises while the recorder is registered, with an
    // optional hook per command.
    RefreshRecorder refreshes;
    std::unique_ptr<PtyPeer> peer;
    std::unique_ptr<FormMainParams> page;
    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
};

int runMainParamsTests(int argc, char** argv)
{
    // A fresh test object is built for each call, and QTest's exit status is returned.
    MainParamsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainparams.moc"
