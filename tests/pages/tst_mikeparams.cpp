/*
 * Drives the microphone parameter page over a PtyPeer link and checks what its fake processor
 * records, together with the page's members, the device state and the program image. The image
 * zt_READ_DATA and the device behind topmolt are global, so init resets both before each test.
 * Init also builds a fresh peer, link and page, with language 0, channel 0 and both device gains
 * at 21. Cleanup tears these down and clears the four status bytes and the channel. The tests
 * change a control while another control holds focus to make a program change, then focus the
 * control to make a user edit. They call page->timeOut(), the page's tick, to make frames go out,
 * and they trigger refreshes through notifyRefresh and record them with RefreshLog.
 */
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "LinkTestKit.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "ToolbarTestKit.h"
#include "formmikeparams.h"
#include "mikemultcomp.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// The frame of a command 0x40 [id, value] write.
QByteArray micFrame(uchar id, uchar value)
{
    // The id and value form the two-byte payload that requestFrame wraps for command 0x40, so
    // micFrame(0x08, 5) is the frame that a mic A noise-gate write of index 5 is expected to
    // produce.
    QByteArray payload;
    payload.append(char(id));
    payload.append(char(value));
    return requestFrame(0x40, payload);
}

using Events = QList<RefreshLog::Event>;

} // namespace

// The microphone parameter page against the fake processor: per-microphone and common edits,
// the tick's frames and refreshes, program loads, the function lock and the captions.
class MikeParamsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The image is global and outlives each test, so it is zeroed here; the tests rely on
        // untouched bytes reading 0, for example the link byte being off.
        zt_READ_DATA = {};
        IDEVICE* device = topmolt->getDevice();
        device->SetLanguage(0);
        device->setChannel(0);
        // Both device volumes start at 21. Volume rows that leave a microphone alone expect 21 for
        // it, and moving the slider back to 21 counts as no change.
        device->set_Gain12_value(0, 21);
        device->set_Gain12_value(1, 21);
        peer = std::make_unique<PtyPeer>();
        // The link must be up before the page is built so that the page's tick has somewhere to
        // send its frames.
        QVERIFY(connectLinkTo(peer->portName()));
        page = std::make_unique<FormMikeParams>();
        page->resize(586, 100);
        // The page must be shown and active, or the focus() calls that turn a change into an edit
        // would fail.
        QVERIFY(showActive(*page));
        // Anything the page sent while it was being built and shown is dropped here, so each test
        // sees only the frames it causes.
        peer->processor().clearFrames();
    }

    void cleanup()
    {
        // The page is destroyed before the link and the peer, so its tick no longer runs against a
        // closed link.
        page.reset();
        disconnectLink();
        peer.reset();
        // The lock statuses live in the global device, so they are cleared here; otherwise a
        // function-lock row would leave controls locked for the tests that follow.
        for (uchar index : {0, 1, 2, 3})
            topmolt->getDevice()->Set_Status(index, 0);
        topmolt->getDevice()->setChannel(0);
    }

    void noiseGate_editsTheMicOnViewOrBoth_data()
    {
        // Columns: the link byte, the channel on view, the control edited, the index set, the
        // expected mic A and mic B members, and the one expected frame. Mic A's noise gate goes
        // out with id 0x08 and mic B's with id 0x18.
        QTest::addColumn<int>("link");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("micA");
        QTest::addColumn<int>("micB");
        QTest::addColumn<QByteArray>("frame");

        QTest::newRow("mic A combo") << 0 << 0 << "comboBox_noisegate" << 5 << 5 << 0
                                     << hex("11 22 33 A3 01 40 02 08 05 50 44 55 66");
        QTest::newRow("linked, mic A") << 1 << 0 << "comboBox_noisegate" << 5 << 5 << 5
                                       << hex("11 22 33 A3 01 40 02 08 05 50 44 55 66");
        QTest::newRow("mic B slider") << 0 << 1 << "noise_mic_Slider" << 5 << 0 << 5
                                      << hex("11 22 33 A3 01 40 02 18 05 60 44 55 66");
        QTest::newRow("mic B combo") << 0 << 1 << "comboBox_noisegate" << 6 << 0 << 6 << micFrame(0x18, 6);
        QTest::newRow("mic A slider") << 0 << 0 << "noise_mic_Slider" << 7 << 7 << 0 << micFrame(0x08, 7);
        // Index 49 is the top of the noise-gate list; the program-load data shows byte 49 at
        // offset 0x2F as the combo's index 49.
        QTest::newRow("linked, mic B, last index") << 1 << 1 << "comboBox_noisegate" << 49 << 49 << 49
                                                   << micFrame(0x18, 49);
        QTest::newRow("linked, mic A slider") << 1 << 0 << "noise_mic_Slider" << 1 << 1 << 1 << micFrame(0x08, 1);
    }

    void noiseGate_editsTheMicOnViewOrBoth()
    {
        // The link byte decides whether an edit updates one microphone's member or both. The
        // channel decides which microphone is on view and so which id the frame carries.
        QFETCH(int, link);
        QFETCH(int, channel);
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(int, micA);
        QFETCH(int, micB);
        QFETCH(QByteArray, frame);
        zt_READ_DATA.data[zt::mic1_mic2_link] = uchar(link);
        topmolt->getDevice()->setChannel(channel);
        RefreshLog log;

        // Before the edit, the control is moved while a slot-less control holds focus. This makes
        // the later edit a real change: index 2 is avoided when the target is 2, so the value
        // always differs.
        QWidget* edited = widget(control);
        QVERIFY(focus(widget("comboBox_noisegate_1"))); // a control without a slot
        if (auto* box = qobject_cast<QComboBox*>(edited)) // unfocused: the program's change, no edit
            box->setCurrentIndex(index == 2 ? 3 : 2);
        else
            qobject_cast<QSlider*>(edited)->setValue(index == 2 ? 3 : 2);
        // The unfocused change must leave both microphone members at 0, which shows that only
        // focused changes count as edits.
        QCOMPARE(int(page->noisegate) + int(page->noisegate2), 0);
        QVERIFY(focus(edited));
        if (auto* combo = qobject_cast<QComboBox*>(edited))
            combo->setCurrentIndex(index);
        else
            qobject_cast<QSlider*>(edited)->setValue(index);
        QCOMPARE(int(page->noisegate), micA);
        QCOMPARE(int(page->noisegate2), micB);
        // A slider edit updates the members but not the twin combo box; the combo only catches up
        // when the tick's refresh redraws the view.
        if (control == "noise_mic_Slider")
            QCOMPARE(combo("comboBox_noisegate")->currentIndex(), 0); // the twin waits for the refresh

        // Focus is moved away before the tick so that the tick is not holding a focused control
        // that is still being edited.
        QVERIFY(focus(widget("comboBox_noisegate_1"))); // a control without a slot
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({frame}));
        // The tick sends exactly one frame and asks for one cmd_gain_lov refresh for the channel
        // on view. That refresh is what brings both the combo and the slider to the new index.
        QCOMPARE(log.eventsOf(refresh::cmd_gain_lov), Events({{refresh::cmd_gain_lov, channel, 0}}));
        QCOMPARE(combo("comboBox_noisegate")->currentIndex(), index);
        QCOMPARE(qobject_cast<QSlider*>(widget("noise_mic_Slider"))->value(), index);
        // The other view must show its own member: 0 when unlinked, or the edited index when
        // linked.
        verifyOtherMicShows("comboBox_noisegate", "noise_mic_Slider", channel == 0 ? micB : micA);
        // The edit stays in the page: neither microphone's image byte takes it.
        QCOMPARE(int(zt_READ_DATA.data[0x2F]), 0);
        QCOMPARE(int(zt_READ_DATA.data[0x49]), 0);
    }

    void eqOptimisation_goesOutWithTheIdOfTheMicOnView_data()
    {
        QTest::addColumn<int>("link");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("micA");
        QTest::addColumn<int>("micB");
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("mic A") << 0 << 0 << "comboBox_Optimize" << 1 << 0 << hex("11 22 33 A3 01 40 02 09 01 4D 44 55 66");
        QTest::newRow("mic B") << 0 << 1 << "comboBox_Optimize" << 0 << 1 << hex("11 22 33 A3 01 40 02 19 01 5D 44 55 66");
        QTest::newRow("mic A slider") << 0 << 0 << "Mic_option_Slider" << 1 << 0 << micFrame(0x09, 1);
        QTest::newRow("linked, mic A") << 1 << 0 << "comboBox_Optimize" << 1 << 1 << micFrame(0x09, 1);
        QTest::newRow("linked, mic B slider") << 1 << 1 << "Mic_option_Slider" << 1 << 1 << micFrame(0x19, 1);
    }

    void eqOptimisation_goesOutWithTheIdOfTheMicOnView()
    {
        QFETCH(int, link);
        QFETCH(int, channel);
        QFETCH(QString, control);
        QFETCH(int, micA);
        QFETCH(int, micB);
        QFETCH(QByteArray, frame);
        // Here the link byte is written at offset 0x14 of the image, not through the
        // zt::mic1_mic2_link name used elsewhere.
        zt_READ_DATA.data[0x14] = uchar(link);
        topmolt->getDevice()->setChannel(channel);
        QWidget* edited = widget(control);
        QVERIFY(focus(edited));
        // No unfocused pre-change is needed, because index 1 already differs from the zeroed
        // start. Mic A's EQ optimisation goes out with id 0x09 and mic B's with id 0x19.
        if (auto* box = qobject_cast<QComboBox*>(edited))
            box->setCurrentIndex(1);
        else
            qobject_cast<QSlider*>(edited)->setValue(1);
        QCOMPARE(int(page->EQoption), micA);
        QCOMPARE(int(page->EQoption2), micB);
        QVERIFY(focus(widget("comboBox_noisegate_1"))); // a control without a slot
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({frame}));
        QCOMPARE(combo("comboBox_Optimize")->currentIndex(), 1);
        QCOMPARE(qobject_cast<QSlider*>(widget("Mic_option_Slider"))->value(), 1);
        verifyOtherMicShows("comboBox_Optimize", "Mic_option_Slider", channel == 0 ? micB : micA);
        // The EQ optimisation edit changes the page's members only, so these two image bytes stay
        // 0.
        QCOMPARE(int(zt_READ_DATA.data[0x30]), 0);
        QCOMPARE(int(zt_READ_DATA.data[0x4A]), 0);
    }

    // What the view still had to send when it turns to another channel goes out for the
    // microphone it was edited on, once.
    void pendingEdit_turnToAnotherView_goesOutForTheMicLeft_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("position");
        QTest::addColumn<QList<QByteArray>>("frames");
        // The FBX is one value for both microphones, so a pending FBX edit leaves as two frames,
        // one for id 0x0B and one for 0x1B.
        QTest::newRow("FBX on mic A") << 0 << "comboBox_FBX" << 4
                                      << QList<QByteArray>({micFrame(0x0B, 4), micFrame(0x1B, 4)});
        QTest::newRow("volume on mic B") << 1 << "Slider_MikeVol_12" << 40 << QList<QByteArray>({micFrame(0x10, 40)});
        QTest::newRow("EQ optimisation on mic B") << 1 << "comboBox_Optimize" << 1
                                                  << QList<QByteArray>({micFrame(0x19, 1)});
        QTest::newRow("noise gate on mic A") << 0 << "noise_mic_Slider" << 9 << QList<QByteArray>({micFrame(0x08, 9)});
    }

    void pendingEdit_turnToAnotherView_goesOutForTheMicLeft()
    {
        QFETCH(int, channel);
        QFETCH(QString, control);
        QFETCH(int, position);
        QFETCH(QList<QByteArray>, frames);
        IDEVICE* device = topmolt->getDevice();
        device->setChannel(channel);
        // widget_4 starts hidden (see form_afterItsAdjustments) and holds the volume row. It is
        // shown so that the volume slider can take focus. The other controls are unaffected.
        widget("widget_4")->show();
        QWidget* edited = widget(control);
        QVERIFY(focus(edited));
        if (auto* box = qobject_cast<QComboBox*>(edited))
            box->setCurrentIndex(position);
        else
            qobject_cast<QSlider*>(edited)->setValue(position);
        // Turning to channel 6 alone flushes the pending edit, with no tick: the expected frames
        // are already there right after this line.
        device->setChannel(6);
        QCOMPARE(framesBeforeMarker(peer->processor(), frames.size()), frames);
        // Two further ticks must add nothing, which shows that the pending edit went out once
        // only.
        page->timeOut();
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor()), frames);
        // The volume flushed on leaving mic B is also stored as mic B's device volume.
        if (control == "Slider_MikeVol_12")
            QCOMPARE(int(device->getOutGain12(1)), 40);
    }

    void noiseGateChangedTwice_goesOutOnTwoTicks()
    {
        QVERIFY(focus(widget("comboBox_noisegate")));
        // Two edits land before any tick. The expected result is two frames over the ticks, and
        // both carry the last index, 4.
        combo("comboBox_noisegate")->setCurrentIndex(3);
        combo("comboBox_noisegate")->setCurrentIndex(4);
        QVERIFY(focus(widget("comboBox_noisegate_1")));
        // Three ticks are run so that a late third frame would also be caught.
        for (int tick = 0; tick < 3; ++tick)
            page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 2), QList<QByteArray>({micFrame(0x08, 4), micFrame(0x08, 4)}));
    }

    // The volume of the microphone on view goes out with its own id; the device then holds it
    // for that microphone, or for both while they are linked, and the other view shows its own.
    void volume_goesToTheMicOnViewOrBoth_data()
    {
        // The volume ids are 0x00 for mic A and 0x10 for mic B. Positions run from 0 to 61, and
        // the spin box shows position * 0.5 - 30.5 dB, so 40 shows -10.5, 61 shows 0.0 and 0 shows
        // -30.5.
        QTest::addColumn<int>("link");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("position");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("micA");
        QTest::addColumn<int>("micB");
        QTest::newRow("mic A") << 0 << 0 << 40 << micFrame(0x00, 40) << 40 << 21;
        QTest::newRow("mic B") << 0 << 1 << 40 << micFrame(0x10, 40) << 21 << 40;
        QTest::newRow("linked, mic A") << 1 << 0 << 40 << micFrame(0x00, 40) << 40 << 40;
        QTest::newRow("mic B at the top") << 0 << 1 << 61 << micFrame(0x10, 61) << 21 << 61;
        QTest::newRow("linked, mic A muted") << 1 << 0 << 0 << micFrame(0x00, 0) << 0 << 0;
    }

    void volume_goesToTheMicOnViewOrBoth()
    {
        QFETCH(int, link);
        QFETCH(int, channel);
        QFETCH(int, position);
        QFETCH(QByteArray, frame);
        QFETCH(int, micA);
        QFETCH(int, micB);
        IDEVICE* device = topmolt->getDevice();
        // When the microphones are linked, the device stores the new volume for both; otherwise
        // only the microphone on view changes and the other keeps its 21 from init.
        zt_READ_DATA.data[0x14] = uchar(link);
        device->setChannel(channel);
        widget("widget_4")->show();
        slide("Slider_MikeVol_12", position);
        QCOMPARE(qobject_cast<QDoubleSpinBox*>(widget("SpinBox_MikeVol_12"))->value(), position * 0.5 - 30.5);
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({frame}));
        QCOMPARE(int(device->getOutGain12(0)), micA);
        QCOMPARE(int(device->getOutGain12(1)), micB);
        // The test turns to the other microphone and sends the refresh that view gets. The slider,
        // spin box and mikevol12 must then all take that microphone's device volume, not the one
        // just edited.
        const int other = 1 - channel;
        device->setChannel(other);
        device->notifyRefresh(refresh::cmd_gain_lov, other, 0);
        const int otherVolume = other == 0 ? micA : micB;
        QCOMPARE(qobject_cast<QSlider*>(widget("Slider_MikeVol_12"))->value(), otherVolume);
        QCOMPARE(qobject_cast<QDoubleSpinBox*>(widget("SpinBox_MikeVol_12"))->value(), otherVolume * 0.5 - 30.5);
        QCOMPARE(int(page->mikevol12), otherVolume);
        QCOMPARE(int(zt_READ_DATA.data[0x28]), 0); // the volume lives in the device, not the image
        QCOMPARE(int(zt_READ_DATA.data[0x42]), 0);
    }

    // The tone option and the enhance are one value for both microphones: one id, whichever
    // view the edit was made on.
    void commonValues_goOutWithOneIdFromAnyView_data()
    {
        // The tone option goes out with id 0x06 and the enhance with id 0x07. Channels 6 and 4
        // check that even a view that is neither microphone sends the same id.
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("tone option, mic A") << 0 << "comboBox_option" << 1 << micFrame(0x06, 1);
        QTest::newRow("tone option, mic B, last item") << 1 << "comboBox_option" << 2 << micFrame(0x06, 2);
        QTest::newRow("tone option, another view") << 6 << "comboBox_option" << 1 << micFrame(0x06, 1);
        QTest::newRow("enhance, mic A") << 0 << "comboBox_enhance" << 50 << micFrame(0x07, 50);
        QTest::newRow("enhance, mic B, last item") << 1 << "comboBox_enhance" << 100 << micFrame(0x07, 100);
        QTest::newRow("enhance, another view") << 4 << "comboBox_enhance" << 0 << micFrame(0x07, 0);
    }

    void commonValues_goOutWithOneIdFromAnyView()
    {
        QFETCH(int, channel);
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(QByteArray, frame);
        topmolt->getDevice()->setChannel(channel);
        // The unfocused move to a different index makes the focused set that follows a real
        // change, even when the target is index 0.
        combo(control)->setCurrentIndex(index == 0 ? 1 : 0); // unfocused: not an edit
        QVERIFY(focus(widget(control)));
        combo(control)->setCurrentIndex(index);
        QVERIFY(focus(widget("comboBox_noisegate_1")));
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({frame}));
        // Offsets 0x32 and 0x4C are the tone option's and the enhance's image bytes (see the
        // program-load rows). An edit leaves them at 0; only the frame carries the value.
        QCOMPARE(int(zt_READ_DATA.data[0x32]), 0);
        QCOMPARE(int(zt_READ_DATA.data[0x4C]), 0);
    }

    // A loaded program's bytes at the top of their ranges show as they are; one past is shown
    // as the page's rules have it (the FBX and an enhance far out as off, the check items at
    // their maximum), the image keeping the byte and nothing going out.
    void programLoad_bytesAtAndPastTheirLimits_data()
    {
        // The rows pair an image offset and byte with the control that shows it and the index or
        // value expected, where -1 means no combo item is selected.
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("byte");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("shown");
        QTest::newRow("FBX level 5") << 0x31 << 5 << "comboBox_FBX" << 5;
        QTest::newRow("FBX 6 is off") << 0x31 << 6 << "comboBox_FBX" << 0;
        QTest::newRow("enhance +50%") << 0x4C << 100 << "comboBox_enhance" << 100;
        QTest::newRow("enhance 101, no item") << 0x4C << 101 << "comboBox_enhance" << -1;
        QTest::newRow("enhance 126, no item") << 0x4C << 126 << "comboBox_enhance" << -1;
        // Enhance bytes 101 to 126 select no item, while 127 selects item 0. The page treats that
        // byte differently from the bytes just below it.
        QTest::newRow("enhance 127 is the first item") << 0x4C << 127 << "comboBox_enhance" << 0;
        QTest::newRow("tone option, last item") << 0x32 << 2 << "comboBox_option" << 2;
        QTest::newRow("mic A noise gate -42dB") << 0x2F << 49 << "comboBox_noisegate" << 49;
        QTest::newRow("check threshold 60") << 0x835 << 60 << "spinbox_mike_check_threshold" << 60;
        // The check threshold and the check time show at most 60: a byte of 61 shows as 60, while
        // the image keeps 61.
        QTest::newRow("check threshold 61") << 0x835 << 61 << "spinbox_mike_check_threshold" << 60;
        QTest::newRow("check time 60") << 0x836 << 60 << "spinbox_mike_check_time" << 60;
        QTest::newRow("check time 61") << 0x836 << 61 << "spinbox_mike_check_time" << 60;
    }

    void programLoad_bytesAtAndPastTheirLimits()
    {
        QFETCH(int, offset);
        QFETCH(int, byte);
        QFETCH(QString, control);
        QFETCH(int, shown);
        zt_READ_DATA.data[offset] = uchar(byte);
        // A CMD_DISP_DATA refresh is what makes the page reload its controls from the image, as
        // happens on a program load.
        topmolt->getDevice()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        if (auto* box = qobject_cast<QSpinBox*>(widget(control)))
            QCOMPARE(box->value(), shown);
        else
            QCOMPARE(combo(control)->currentIndex(), shown);
        // For the FBX, the member follows what is shown, so a byte of 6 leaves mike_fbx2 at 0, not
        // 6.
        if (control == "comboBox_FBX")
            QCOMPARE(int(page->mike2_fbx), shown);
        QCOMPARE(int(zt_READ_DATA.data[offset]), byte);
        // A load must not send anything: the tick that follows records no frames.
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
    }

    void fbx_sendsBothIdsAndRefreshesBothMics_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<QByteArray>>("frames");
        // Channel 4 in the "music channel" row is not a microphone view, so the same FBX edit
        // there sends no frames.
        QTest::newRow("mic A") << 0 << "comboBox_FBX" << 3
                               << QList<QByteArray>({hex("11 22 33 A3 01 40 02 0B 03 51 44 55 66"),
                                                     hex("11 22 33 A3 01 40 02 1B 03 61 44 55 66")});
        QTest::newRow("music channel") << 4 << "comboBox_FBX" << 3 << QList<QByteArray>();
        QTest::newRow("mic B") << 1 << "comboBox_FBX" << 3 << QList<QByteArray>({micFrame(0x0B, 3), micFrame(0x1B, 3)});
        QTest::newRow("mic A slider, top level") << 0 << "slder_FBX" << 5
                                                 << QList<QByteArray>({micFrame(0x0B, 5), micFrame(0x1B, 5)});
        QTest::newRow("mic B slider, off") << 1 << "slder_FBX" << 0
                                           << QList<QByteArray>({micFrame(0x0B, 0), micFrame(0x1B, 0)});
    }

    void fbx_sendsBothIdsAndRefreshesBothMics()
    {
        QFETCH(int, channel);
        QFETCH(QString, control);
        QFETCH(int, level);
        QFETCH(QList<QByteArray>, frames);
        topmolt->getDevice()->setChannel(channel);
        // Both FBX members start at 2 and the controls are loaded from them. Every level in the
        // rows, including 0, is then a real change for both controls.
        page->mike_fbx = page->mike2_fbx = 2;
        page->loaddata();
        // The first tick applies the language. This keeps that tick's work out of the RefreshLog
        // and out of the frames checked below.
        page->timeOut(); // the language first
        RefreshLog log;
        QWidget* edited = widget(control);
        QVERIFY(focus(edited));
        if (auto* box = qobject_cast<QComboBox*>(edited))
            box->setCurrentIndex(level);
        else
            qobject_cast<QSlider*>(edited)->setValue(level);
        // The combo's items are "OFF" at index 0 and "Level n" above it. The combo and the slider
        // move together, whichever of the two was edited.
        QCOMPARE(combo("comboBox_FBX")->currentText(), level == 0 ? QStringLiteral("OFF") : QStringLiteral("Level %1").arg(level));
        QCOMPARE(qobject_cast<QSlider*>(widget("slder_FBX"))->value(), level);
        QCOMPARE(int(page->mike_fbx), level);
        QCOMPARE(int(page->mike2_fbx), level);
        page->timeOut();
        // One FBX edit asks for a cmd_gain_lov refresh of both microphones, channel 0 then channel
        // 1, whichever view it was made on.
        QCOMPARE(log.eventsOf(refresh::cmd_gain_lov),
                 Events({{refresh::cmd_gain_lov, 0, 0}, {refresh::cmd_gain_lov, 1, 0}}));
        markEnd();
        // Ending the expected list with the marker frame means any frame sent after the FBX frames
        // would break the match.
        frames.append(markFrame());
        QCOMPARE(framesBeforeMarker(peer->processor(), frames.size()), frames);
    }

    void volume_typedOrSlidGoesOutAsTheGainByte_data()
    {
        // Typed text, the stored gain byte, and the value the spin box then shows. "-12.3" stores
        // 36, which shows as 36 * 0.5 - 30.5 = -12.5, so the spin box snaps to the 0.5 dB steps.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::addColumn<double>("shown");
        QTest::newRow("-30.5 dB") << "-30.5" << 0 << -30.5;
        QTest::newRow("-25.0 dB") << "-25.0" << 11 << -25.0;
        QTest::newRow("0.0 dB") << "0.0" << 61 << 0.0;
        QTest::newRow("-12.3 dB") << "-12.3" << 36 << -12.5;
    }

    void volume_typedOrSlidGoesOutAsTheGainByte()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QFETCH(double, shown);
        widget("widget_4")->show();
        typeInto(qobject_cast<QAbstractSpinBox*>(widget("SpinBox_MikeVol_12")), typed);
        QCOMPARE(int(page->mikevol12), stored);
        QCOMPARE(qobject_cast<QDoubleSpinBox*>(widget("SpinBox_MikeVol_12"))->value(), shown);
        QCOMPARE(qobject_cast<QSlider*>(widget("Slider_MikeVol_12"))->value(), stored);
        page->timeOut();
        // The byte that goes out is the stored one, with mic A's volume id since init leaves
        // channel 0 on view.
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({micFrame(0x00, uchar(stored))}));
        QCOMPARE(int(topmolt->getDevice()->getOutGain12(0)), stored);
    }

    void volume_linkedOnMicB_setsBothDeviceVolumes()
    {
        // The link byte is set with mic B on view: the frame carries mic B's id 0x10, yet the
        // device takes 40 for both microphones.
        zt_READ_DATA.data[zt::mic1_mic2_link] = 1;
        topmolt->getDevice()->setChannel(1);
        widget("widget_4")->show();
        slide("Slider_MikeVol_12", 40);
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({micFrame(0x10, 40)}));
        QCOMPARE(int(topmolt->getDevice()->getOutGain12(0)), 40);
        QCOMPARE(int(topmolt->getDevice()->getOutGain12(1)), 40);
    }

    void volume_movedAwayAndBack_sendsNothing()
    {
        widget("widget_4")->show();
        slide("Slider_MikeVol_12", 30);
        // The slider ends at 21, the device volume from init. Since nothing has changed, two ticks
        // send no frame and ask for no refresh; only the marker frame comes after.
        slide("Slider_MikeVol_12", 21);
        RefreshLog log;
        page->timeOut();
        page->timeOut();
        QVERIFY(log.eventsOf(refresh::cmd_gain_lov).isEmpty());
        markEnd();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({markFrame()}));
    }

    void volume_pendingOverTheNoiseGatesRefresh_isStillSent()
    {
        QVERIFY(focus(widget("comboBox_noisegate")));
        // The noise-gate edit's tick asks for a volume refresh. The test checks that a volume
        // typed in the same interval is still sent on that tick, right after the noise-gate frame.
        combo("comboBox_noisegate")->setCurrentIndex(2);
        widget("widget_4")->show();
        typeInto(qobject_cast<QAbstractSpinBox*>(widget("SpinBox_MikeVol_12")), "-25.0");
        QVERIFY(focus(widget("comboBox_noisegate_1")));
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 2), QList<QByteArray>({micFrame(0x08, 2), micFrame(0x00, 11)}));
    }

    void checkItems_goOutAsConfigurationAndIntoTheImage_data()
    {
        // Check items go out as command 0xD1 frames, unlike the 0x40 microphone frames. The time
        // is stored at image byte 0x836 and the threshold at 0x835.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("imageByte");
        QTest::addColumn<int>("value");
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("time") << "spinbox_mike_check_time" << "30" << 0x836 << 30
                              << hex("11 22 33 A3 01 D1 02 0C 1E 7E 44 55 66");
        // The threshold box shows its raw value as a level; the user steps it there.
        QTest::newRow("threshold") << "spinbox_mike_check_threshold" << "" << 0x835 << 40
                                   << hex("11 22 33 A3 01 D1 02 0B 28 07 44 55 66");
    }

    void checkItems_goOutAsConfigurationAndIntoTheImage()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(int, imageByte);
        QFETCH(int, value);
        QFETCH(QByteArray, frame);
        // widget_3 holds the check rows and starts hidden; it is shown so that the boxes can be
        // focused and typed into.
        widget("widget_3")->show();
        if (typed.isEmpty()) {
            QVERIFY(focus(widget(box)));
            qobject_cast<QSpinBox*>(widget(box))->setValue(value);
        } else {
            typeInto(qobject_cast<QAbstractSpinBox*>(widget(box)), typed);
        }
        // The image byte takes the value at once, before any tick, unlike the microphone values,
        // which only go out as frames.
        QCOMPARE(int(zt_READ_DATA.data[imageByte]), value);
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({frame}));
    }

    void curveBlock_dragAndSwitch()
    {
        // can_send is the curve editor's countdown to send. A tick that finds it set sends the
        // curve block once and sets it back to 0.
        auto* editor = page->findChild<MikeMultComp*>("MultComp");
        const QByteArray drag = hex("11 22 33 A3 01 40 0F 70 00 5A DC D2 54 38 BC 38 BC 38 BC 38 BC 00 6C 44 55 66");
        const QByteArray switchOn = hex("11 22 33 A3 01 40 0E 70 01 5A DC D2 54 38 BC 38 BC 38 BC 38 BC 6C 44 55 66");
        editor->can_send = 10; // as after a mouse move
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({drag}));
        QCOMPARE(int(editor->can_send), 0);

        peer->processor().clearFrames();
        // Clicking radioButton makes the next tick send two frames. The curve block comes first,
        // and its switch byte now differs from the first drag frame; the switch frame follows it.
        qobject_cast<QRadioButton*>(widget("radioButton"))->click();
        editor->can_send = 10;
        page->timeOut();
        const QByteArray dragOn = hex("11 22 33 A3 01 40 0F 70 01 5A DC D2 54 38 BC 38 BC 38 BC 38 BC 00 6D 44 55 66");
        QCOMPARE(framesBeforeMarker(peer->processor(), 2), QList<QByteArray>({dragOn, switchOn}));
    }

    void curveBlock_offline_isConsumedAndNeverSentLater()
    {
        // With the link down, the tick still consumes can_send and the radio click. After
        // reconnecting, a tick sends nothing but the marker, so nothing was held back for later.
        disconnectLink();
        auto* editor = page->findChild<MikeMultComp*>("MultComp");
        editor->can_send = 10;
        qobject_cast<QRadioButton*>(widget("radioButton_2"))->click();
        page->timeOut();
        QCOMPARE(int(editor->can_send), 0);
        QVERIFY(connectLinkTo(peer->portName()));
        peer->processor().clearFrames();
        page->timeOut();
        markEnd();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({markFrame()}));
    }

    void readFeedbackFlag_everySeventhTick()
    {
        disconnectLink();
        // With the link down, the flag keeps 55 for six ticks and becomes 0 on the seventh.
        topmolt->set_read_fbc_flag(55);
        for (int tick = 0; tick < 6; ++tick)
            page->timeOut();
        QCOMPARE(int(topmolt->get_read_fbc_flag()), 55);
        page->timeOut();
        QCOMPARE(int(topmolt->get_read_fbc_flag()), 0);

        QVERIFY(connectLinkTo(peer->portName()));
        // With the link up and tab 2 current, seven ticks leave the flag at 100.
        page->findChild<QTabWidget*>("tabWidget")->setCurrentIndex(2);
        for (int tick = 0; tick < 7; ++tick)
            page->timeOut();
        QCOMPARE(int(topmolt->get_read_fbc_flag()), 100);
    }

    void programLoad_setsTheMembersAndDeviceVolumes()
    {
        // Mic B is on view, so mikevol12 and the noise-gate combo show mic B's bytes after the
        // load, while the device gets both microphones' gains.
        topmolt->getDevice()->setChannel(1);
        // An FBX byte of 6 is out of range and loads as 0 into both members, which start at 2 so
        // the reset is visible.
        zt_READ_DATA.data[zt::mic_FBX] = 6;
        // An enhance of 120 is kept in the member but selects no combo item; 200, below, resets
        // the member to 0 and selects item 0.
        zt_READ_DATA.data[zt::mic_enhance2] = 120;
        // A threshold byte of 70 shows as 60, the box's top.
        zt_READ_DATA.data[zt::mic_chk_threshold] = 70;
        zt_READ_DATA.data[zt::mic1_gain] = 30;
        zt_READ_DATA.data[zt::mic2_gain] = 44;
        zt_READ_DATA.data[zt::mic2_noise_gate] = 7;
        page->mike_fbx = page->mike2_fbx = 2;
        topmolt->getDevice()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        QCOMPARE(int(page->mike_fbx), 0);
        QCOMPARE(int(page->mike2_fbx), 0);
        QCOMPARE(int(page->enhance), 120);
        QCOMPARE(combo("comboBox_enhance")->currentIndex(), -1);
        QCOMPARE(int(page->mikevol12), 44);
        QCOMPARE(int(topmolt->getDevice()->getOutGain12(0)), 30);
        QCOMPARE(int(topmolt->getDevice()->getOutGain12(1)), 44);
        QCOMPARE(qobject_cast<QSpinBox*>(widget("spinbox_mike_check_threshold"))->value(), 60);
        QCOMPARE(combo("comboBox_noisegate")->currentIndex(), 7);

        zt_READ_DATA.data[zt::mic_enhance2] = 200;
        topmolt->getDevice()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        QCOMPARE(int(page->enhance), 0);
        QCOMPARE(combo("comboBox_enhance")->currentIndex(), 0);
    }

    void volumeRefresh_onMicB_showsMicBsValues_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 0;
        QTest::newRow("Chinese") << 1;
    }

    void volumeRefresh_onMicB_showsMicBsValues()
    {
        QFETCH(int, language);
        // The same caption text for label_42 is expected under both language rows, so this caption
        // does not follow the language.
        topmolt->getDevice()->SetLanguage(uchar(language));
        page->timeOut();
        // The mic B members and mic B's device volume are set directly, and the cmd_gain_lov
        // refresh for channel 1 must bring all three into view.
        page->EQoption2 = 1;
        page->noisegate2 = 9;
        topmolt->getDevice()->set_Gain12_value(1, 50);
        topmolt->getDevice()->setChannel(1);
        topmolt->getDevice()->notifyRefresh(refresh::cmd_gain_lov, 1, 0);
        QCOMPARE(qobject_cast<QLabel*>(widget("label_42"))->text(), QStringLiteral("话筒B音量"));
        QCOMPARE(combo("comboBox_Optimize")->currentIndex(), 1);
        QCOMPARE(combo("comboBox_noisegate")->currentIndex(), 9);
        QCOMPARE(int(page->mikevol12), 50);
    }

    void functionLock_coversAndDisablesItsRows_data()
    {
        // Each row gives the four status bytes, the overlays expected visible, a slider that must
        // ignore a key press, or none, and the expected micthr_a.
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("lockedControl");
        QTest::addColumn<int>("micthrA");
        QTest::newRow("other mic params") << hex("01 02 00 00") << QStringList({"THR_mike", "THR_mike_3"})
                                          << "noise_mic_Slider" << 0;
        QTest::newRow("feedback") << hex("01 08 00 00") << QStringList({"THR_mike4"}) << "slder_FBX" << 0;
        QTest::newRow("mic A volume") << hex("01 00 00 04") << QStringList({"THR_mikevolA"}) << "" << 1;
        QTest::newRow("lock off") << hex("00 FF FF FF") << QStringList() << "" << 0;
    }

    void functionLock_coversAndDisablesItsRows()
    {
        QFETCH(QByteArray, status);
        QFETCH(QStringList, shown);
        QFETCH(QString, lockedControl);
        QFETCH(int, micthrA);
        // The status bytes are set on the device, then a CMD_CONNECT refresh makes the page apply
        // them.
        for (int i = 0; i < 4; ++i)
            topmolt->getDevice()->Set_Status(uchar(i), uchar(status[i]));
        topmolt->getDevice()->notifyRefresh(refresh::CMD_CONNECT, 0, 0);
        // Each of the five overlays must be visible exactly when its row lists it, so an overlay
        // shown by mistake fails as well.
        for (const char* overlay : {"THR_mike", "THR_mike_3", "THR_mike4", "THR_mikevolA", "THR_mikevolB"})
            QCOMPARE(!widget(overlay)->isHidden(), shown.contains(overlay));
        QCOMPARE(int(page->micthr_a), micthrA);
        // micthr_b stays 0 in every row, including the mic A volume lock.
        QCOMPARE(int(page->micthr_b), 0);
        if (lockedControl.isEmpty())
            return;
        auto* slider = qobject_cast<QSlider*>(widget(lockedControl));
        // A Right key on a locked slider must leave it at 0, so the lock holds against keyboard
        // input as well as the mouse.
        focus(slider);
        QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(slider->value(), 0);
    }

    // Each lock bit takes exactly its rows away: the other microphone parameters (group A bit 1)
    // the noise gate and check rows, the EQ optimisation, tone option and enhance controls and
    // the enhance tab; feedback suppression (A bit 3) the FBX row; a microphone's volume (C bits
    // 2 and 3) the volume row, while that microphone is in view (refresh 193) and, for mic A,
    // from the connect on. A key on a locked slider sends nothing.
    void functionLock_takesExactlyItsRows_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<int>("volumeChannel"); // the microphone a refresh 193 then shows, or -1
        QTest::addColumn<QStringList>("locked");
        const QStringList otherParameters{"widget_5",         "widget_3",          "comboBox_option", "comboBox_enhance",
                                          "comboBox_Optimize", "Mic_option_Slider", "groupBox"};
        QTest::newRow("other mic params") << hex("01 02 00 00") << -1 << otherParameters;
        QTest::newRow("feedback") << hex("01 08 00 00") << -1 << QStringList{"widget_7"};
        QTest::newRow("mic A volume") << hex("01 00 00 04") << -1 << QStringList{"widget_4"};
        QTest::newRow("mic A volume, mic A in view") << hex("01 00 00 04") << 0 << QStringList{"widget_4"};
        QTest::newRow("mic A volume, mic B in view") << hex("01 00 00 04") << 1 << QStringList{};
        QTest::newRow("mic B volume on connect") << hex("01 00 00 08") << -1 << QStringList{};
        QTest::newRow("mic B volume, mic B in view") << hex("01 00 00 08") << 1 << QStringList{"widget_4"};
        QTest::newRow("mic B volume, mic A in view") << hex("01 00 00 08") << 0 << QStringList{};
        QTest::newRow("every other bit") << hex("01 F5 FF F3") << 1 << QStringList{};
        QTest::newRow("all four") << hex("01 0A 00 0C") << -1 << otherParameters + QStringList{"widget_7", "widget_4"};
        QTest::newRow("lock off") << hex("00 FF FF FF") << 1 << QStringList{};
    }

    void functionLock_takesExactlyItsRows()
    {
        QFETCH(QByteArray, status);
        QFETCH(int, volumeChannel);
        QFETCH(QStringList, locked);
        IDEVICE* device = topmolt->getDevice();
        // The input controls that are live before the connect form the baseline.
        // verifyLockTakesExactly checks that the lock disables exactly the listed widgets out of
        // that set.
        const QList<QWidget*> liveBefore = liveInputControls(*page);
        connectWithStatus(status);
        // The volume rows need the refresh the page gets when a microphone comes into view; -1
        // skips it and tests the state right after the connect.
        if (volumeChannel >= 0) {
            device->setChannel(volumeChannel);
            device->notifyRefresh(refresh::cmd_gain_lov, volumeChannel, 0);
        }
        verifyLockTakesExactly(*page, liveBefore, locked);

        auto* noiseGate = widget("noise_mic_Slider");
        // setFocus is called without the focus() check, since on a locked row the slider may not
        // take focus.
        noiseGate->setFocus();
        QTest::keyClick(noiseGate, Qt::Key_Right);
        page->timeOut();
        // A Right key on the noise-gate slider sends a frame unless widget_5 is locked. So the
        // frames are empty exactly when the row lists widget_5.
        QCOMPARE(framesBeforeMarker(peer->processor()).isEmpty(), locked.contains("widget_5"));
    }

    void captions_followTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("level3");
        QTest::addColumn<QString>("fbxCaption");
        QTest::addColumn<QString>("firstTab");
        QTest::newRow("English") << 0 << "Level 3" << "FBE" << "Enhance";
        QTest::newRow("Chinese") << 1 << "3级" << "反馈抑制" << "话筒音色优化";
    }

    void captions_followTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, level3);
        QFETCH(QString, fbxCaption);
        QFETCH(QString, firstTab);
        topmolt->getDevice()->SetLanguage(uchar(language));
        // One tick applies the language set on the device to the captions, the FBX items and the
        // tab titles.
        page->timeOut();
        QCOMPARE(combo("comboBox_FBX")->itemText(3), level3);
        auto* caption = qobject_cast<QLabel*>(widget("label_43"));
        QCOMPARE(caption->text(), fbxCaption);
        // The point size of 10 is checked for the English caption only.
        if (language == 0)
            QCOMPARE(caption->font().pointSize(), 10);
        QCOMPARE(page->findChild<QTabWidget*>("tabWidget")->tabText(0), firstTab);
    }

    void form_afterItsAdjustments()
    {
        // After the page's adjustments, the FBX has six items, OFF and levels 1 to 5, matching the
        // slider's maximum of 5. The enhance has 101 items, from -50% at index 0 to +50% at index
        // 100.
        QCOMPARE(combo("comboBox_FBX")->count(), 6);
        QCOMPARE(qobject_cast<QSlider*>(widget("slder_FBX"))->maximum(), 5);
        QVERIFY(widget("widget_4")->isHidden());
        QVERIFY(widget("widget_3")->isHidden());
        QCOMPARE(combo("comboBox_enhance")->count(), 101);
        QCOMPARE(combo("comboBox_enhance")->itemText(0), QStringLiteral("-50%(关)"));
        QCOMPARE(combo("comboBox_enhance")->itemText(100), QStringLiteral("+50%"));
    }

private:
    // findChild returns nullptr when no child has that name and type, so a misspelt name fails the
    // test at its first use.
    QWidget* widget(const QString& name) const { return page->findChild<QWidget*>(name); }
    QComboBox* combo(const QString& name) const { return page->findChild<QComboBox*>(name); }

    // The other microphone's view shows its own side of a per-microphone value.
    void verifyOtherMicShows(const QString& comboName, const QString& sliderName, int value)
    {
        IDEVICE* device = topmolt->getDevice();
        // Only channels 0 and 1 are microphones, so 1 - channel flips between them; the helper is
        // only called with one of the two on view.
        const int other = 1 - device->getChannel();
        device->setChannel(other);
        // This refresh is what the page gets when a microphone comes into view. Without it, the
        // controls would still show the microphone just left.
        device->notifyRefresh(refresh::cmd_gain_lov, other, 0);
        QCOMPARE(combo(comboName)->currentIndex(), value);
        QCOMPARE(qobject_cast<QSlider*>(widget(sliderName))->value(), value);
    }

    void slide(const QString& name, int position)
    {
        auto* slider = qobject_cast<QSlider*>(widget(name));
        // The slider is focused first so that setValue counts as a user edit.
        QVERIFY(focus(slider));
        slider->setValue(position);
    }

    // A tone option change: its frame marks the end of what the ticks before it sent.
    void markEnd()
    {
        // The tone option is a common value with its own id, 0x06. Its frame therefore makes an
        // end marker that none of the other edits produce.
        QVERIFY(focus(widget("comboBox_option")));
        // Index 2 differs from 0, the tone option's value after init. A test that already set the
        // tone option to 2 would get no marker.
        combo("comboBox_option")->setCurrentIndex(2);
        page->timeOut();
    }
    static QByteArray markFrame() { return micFrame(0x06, 2); }

    std::unique_ptr<PtyPeer> peer;
    std::unique_ptr<FormMikeParams> page;
};

int runMikeParamsTests(int argc, char** argv)
{
    // qExec runs each private slot as a test, wrapped by init and cleanup, and once per row for
    // the slots that have _data rows. It returns the number of failures.
    MikeParamsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mikeparams.moc"
