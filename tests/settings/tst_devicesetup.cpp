/*
 * Tests FormDeviceSetup against the fake processor behind a PtyPeer, with the link connected to
 * the peer's port for each test. init clears the shared image zt_READ_DATA, shows the page and
 * runs two ticks. It then waits for the peer to go quiet and clears its frame log before starting
 * a RefreshLog. Tests change controls as a user would, call timeOut() as the page's tick, and
 * compare the frames the peer received before a marker and the refresh events logged. cleanup
 * clears the status and releases observer, page, link and peer in that order.
 */
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "LinkTestKit.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "SettingsTestKit.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "formdevicesetup.h"
#include "formprog.h"
#include "pagepointers.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "valuetables.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

using E = RefreshLog::Event;
using Events = QList<QList<int>>;        // refresh command, arg1, arg2

// The page's 33-byte block right after init, compared whole by startBlock_isWrittenAsOneFrame and
// expected whole in the 0xD2 frame.
QByteArray startBlock()
{
    const uchar bytes[] = {50, 50, 50, 61, 60, 61, 0, 0, 0, 60, 0, 0, 0, 60, 0, 61, 41,
                           0,  0,  0,  0,  0,  3, 3, 71, 41, 10, 9, 6, 0, 60, 60, 60};
    // sizeof gives the element count here because the array holds uchar.
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// What a control shows: a box's value, a combo's index, a check box's state.
double shownValue(const QWidget* widget)
{
    if (auto* decimal = qobject_cast<const QDoubleSpinBox*>(widget))
        return decimal->value();
    if (auto* whole = qobject_cast<const QSpinBox*>(widget))
        return whole->value();
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentIndex();
    // Anything that is neither a spin box nor a combo is read as a button, giving 1.0 when checked
    // and 0.0 otherwise.
    return qobject_cast<const QAbstractButton*>(widget)->isChecked();
}

// The user types text key by key, also characters that have no key of their own.
void typeText(QWidget* field, const QString& text)
{
    // Each character goes out as a press and a release with Key_unknown and the character as the
    // event text. The field takes the text from the event, and its validator still decides what
    // stays.
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        // sendEvent delivers at once, so the field's text is final when the loop ends.
        QApplication::sendEvent(field, &press);
        QApplication::sendEvent(field, &release);
    }
}

// The payload of one configuration item.
QByteArray item(int number, int value)
{
    // The item number byte comes first and the value byte second. For example, item(29, 60) gives
    // 1D 3C, the same payload the "music EQ 12.0" row writes as hex.
    return QByteArray(1, char(number)) + QByteArray(1, char(value));
}

// The user sets a spin box to a value in one step, as with the wheel: one edit. Beforehand the
// box is moved away from the value without focus, which is no edit.
void editTo(QAbstractSpinBox* box, const QString& text)
{
    // The box is first moved to whichever end differs from the target: the maximum when the target
    // is the minimum, else the minimum. The final focused setValue then always changes the value
    // and counts as one edit. If focus fails, QVERIFY marks the test failed and returns from this
    // helper only.
    box->clearFocus();
    if (auto* whole = qobject_cast<QSpinBox*>(box)) {
        whole->setValue(text.toInt() == whole->minimum() ? whole->maximum() : whole->minimum());
        QVERIFY(focus(box));
        whole->setValue(text.toInt());
    } else if (auto* decimal = qobject_cast<QDoubleSpinBox*>(box)) {
        decimal->setValue(text.toDouble() == decimal->minimum() ? decimal->maximum() : decimal->minimum());
        QVERIFY(focus(box));
        decimal->setValue(text.toDouble());
    }
}

// Counts the style and font changes a widget is told of.
class RestyleCounter : public QObject
{
public:
    // Counting starts at construction, so changes made while the page was built are not seen.
    explicit RestyleCounter(QWidget& watched) { watched.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
            ++count;
        // Returning false passes every event on, so the watched widget behaves as without the
        // filter.
        return false;
    }
};

// The sheet the page carries, and its controls carry in English. In Chinese, the test expects the
// microphone box to keep its own darker sheet instead.
const char* const kPageSheet = "background-color: rgba(63, 63, 63, 255);\ncolor: rgb(255, 255, 255);";

} // namespace

// The device settings page against the fake processor: its block, edits sent as configuration
// items on the tick with the announcements around them, program loads, the function lock and
// the Bluetooth name.
class DeviceSetupTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The shared image is value-initialised, so program bytes set by one test do not reach the
        // next page.
        zt_READ_DATA = {};
        topmolt->getDevice()->SetLanguage(0);
        peer = std::make_unique<PtyPeer>();
        // The link must be open before the page is built, since the page's first ticks send to it.
        QVERIFY(connectLinkTo(peer->portName()));
        page = std::make_unique<FormDeviceSetup>();
        page->resize(691, 364);
        QVERIFY(showActive(*page));
        page->timeOut(); // the start maxima go out on the first two ticks
        page->timeOut();
        // Waits for at least six frames from showing and the two ticks, then for silence. Only
        // then is the log cleared, so each test starts from an empty log.
        QVERIFY(peer->processor().waitForFrames(6, 5000));
        QVERIFY(waitUntilPeerQuiet(peer->processor()));
        peer->processor().clearFrames();
        // The observer is made after the page, so it sees none of init's events and is notified
        // after the page.
        observer = std::make_unique<RefreshLog>();
    }

    void cleanup()
    {
        // The four status bytes are zeroed, so a lock set by a test is not left for the next
        // test's page.
        setStatus(QByteArray(4, '\0'));
        observer.reset();
        page.reset();
        disconnectLink();
        peer.reset();
    }

    void startBlock_isWrittenAsOneFrame()
    {
        // The page holds exactly the start block before anything is sent.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(page->pt.pdata), 33), startBlock());
        // Feeding the page its own block makes it write that block out: a 0x16 frame first, then
        // the block as one 0xD2 frame.
        page->all_input_device_data(page->all_get_device_data());
        const QList<QByteArray> frames = framesBeforeMarker(peer->processor(), 2);
        QCOMPARE(frames.size(), 2); // 0x16, then 0xD2
        const QByteArray frame = frames.last();
        QCOMPARE(frame, requestFrame(0xD2, startBlock()));
        // One byte four from the frame's end is checked on its own, beyond the payload comparison.
        QCOMPARE(uchar(frame.at(frame.size() - 4)), uchar(0x61));
    }

    void edit_isSentAsOneItemOnTheNextTick_data()
    {
        QTest::addColumn<QString>("control");
        // A leading "#" sets a combo's index and "=" sets a slider's value; any other text is the
        // target of a spin box.
        QTest::addColumn<QString>("input"); // typed text, or a combo index as "#n"
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("imageByte");
        // An image byte of -1 means the control has no byte in zt_READ_DATA to check.
        QTest::addColumn<int>("imageValue");

        QTest::newRow("microphone maximum") << "spinbox_mike_max" << "40" << hex("0128") << zt::mike_max << 40;
        // An EQ maximum goes out in tenths above 6.0: 6.6 gives 6, 6.1 gives 1 and 12.0 gives 60.
        QTest::newRow("music EQ 6.6") << "spinbox_music_peq_gain" << "6.6" << hex("1D06") << zt::music_peq_gain_max << 6;
        QTest::newRow("music EQ 6.1") << "spinbox_music_peq_gain" << "6.1" << hex("1D01") << zt::music_peq_gain_max << 1;
        QTest::newRow("music EQ 12.0") << "spinbox_music_peq_gain" << "12.0" << hex("1D3C") << zt::music_peq_gain_max
                                       << 60;
        // A volume maximum goes out as 61 plus two per dB: -30.5 gives 0 and 6.0 gives 73.
        QTest::newRow("centre mute") << "spinbox_cent_max" << "-30.5" << hex("0300") << zt::cent_max << 0;
        QTest::newRow("centre +6") << "spinbox_cent_max" << "6.0" << hex("0349") << zt::cent_max << 73;
        // The optical choice sends item 8 and sets the image's ad_spdif byte. IN1 and IN2 send
        // item 6 with 0 or 1.
        QTest::newRow("optical input") << "comboBox_music_line_input_select" << "#2" << hex("0801") << zt::ad_spdif << 1;
        QTest::newRow("IN2") << "comboBox_music_line_input_select" << "#1" << hex("0601") << zt::input_sel << 1;
        // Level thresholds go out as the dB value plus 61: -20 gives 0x29, that is 41.
        QTest::newRow("small signal") << "spinbox_AGC_lowsig_thre" << "-20" << hex("7B29") << -1 << 0;
        // The detection time combo shares item 0xD7 with the detection slider; its indexes 0, 1
        // and 2 go out as 5, 9 and 11.
        QTest::newRow("detection long") << "comboBox_att" << "#2" << hex("D70B") << -1 << 0;
        QTest::newRow("detection short") << "comboBox_att" << "#0" << hex("D705") << -1 << 0;
        QTest::newRow("boot Theater") << "comboBox_init_effect" << "#3" << hex("1104") << zt::init_effect << 4;
        QTest::newRow("boot Custom") << "comboBox_init_effect" << "#4" << hex("1105") << zt::init_effect << 5;
        // Every boot mode goes out and is stored as its index + 1.
        QTest::newRow("boot Popular") << "comboBox_init_effect" << "#0" << hex("1101") << zt::init_effect << 1;
        QTest::newRow("boot Pro") << "comboBox_init_effect" << "#1" << hex("1102") << zt::init_effect << 2;
        QTest::newRow("boot Rock") << "comboBox_init_effect" << "#2" << hex("1103") << zt::init_effect << 3;
        QTest::newRow("detection medium") << "comboBox_att" << "#1" << hex("D709") << -1 << 0;
        QTest::newRow("IN1") << "comboBox_music_line_input_select" << "#0" << hex("0600") << zt::input_sel << 0;

        // Each maximum volume at both ends of its box: its own item and image byte.
        QTest::newRow("microphone maximum 0") << "spinbox_mike_max" << "0" << hex("0100") << zt::mike_max << 0;
        QTest::newRow("microphone maximum 50") << "spinbox_mike_max" << "50" << hex("0132") << zt::mike_max << 50;
        QTest::newRow("music maximum 0") << "spinbox_music_max" << "0" << hex("0000") << zt::music_max << 0;
        QTest::newRow("music maximum 50") << "spinbox_music_max" << "50" << hex("0032") << zt::music_max << 50;
        QTest::newRow("effect maximum 0") << "spinbox_effect_max" << "0" << hex("0200") << zt::effect_max << 0;
        QTest::newRow("effect maximum 50") << "spinbox_effect_max" << "50" << hex("0232") << zt::effect_max << 50;
        QTest::newRow("surround mute") << "SpinBox_surr_max" << "-30.5" << hex("0400") << zt::surround_max << 0;
        QTest::newRow("surround +6") << "SpinBox_surr_max" << "6.0" << hex("0449") << zt::surround_max << 73;
        QTest::newRow("subwoofer mute") << "spinbox_sub_max" << "-30.5" << hex("0500") << zt::sub_max << 0;
        QTest::newRow("subwoofer +10") << "spinbox_sub_max" << "10.0" << hex("0551") << zt::sub_max << 81;
        QTest::newRow("main mute") << "SpinBox_main_max" << "-30.5" << hex("0D00") << zt::main_max << 0;
        QTest::newRow("main +6") << "SpinBox_main_max" << "6.0" << hex("0D49") << zt::main_max << 73;

        // Each maximum EQ gain at both ends: its own item and image byte.
        const struct
        {
            const char* group;
            const char* box;
            int item;
            int image;
        } eqMaxima[] = {
            {"microphone", "spinbox_mike_peq_gain", 28, zt::mike_peq_gain_max},
            {"music", "spinbox_music_peq_gain", 29, zt::music_peq_gain_max},
            {"main", "spinbox_main_peq_gain", 23, zt::main_peq_gain_max},
            {"surround", "spinbox_surr_peq_gain", 24, zt::surr_peq_gain_max},
            {"centre", "spinbox_cent_peq_gain", 25, zt::cent_peq_gain_max},
            {"subwoofer", "spinbox_sub_peq_gain", 26, zt::sub_peq_gain_max},
            {"effect", "spinbox_eff_peq_gain", 27, zt::eff_peq_gain_max},
        };
        for (const auto& eq : eqMaxima) {
            QTest::addRow("%s EQ 6.0", eq.group) << eq.box << "6.0" << item(eq.item, 0) << eq.image << 0;
            QTest::addRow("%s EQ 12.0", eq.group) << eq.box << "12.0" << item(eq.item, 60) << eq.image << 60;
        }

        // Signal detection, the level control and the pitch choice at the ends of their ranges.
        QTest::newRow("music threshold 0") << "spinbox_music_check_threshold" << "0" << hex("0900")
                                           << zt::music_check_threshold << 0;
        QTest::newRow("music threshold 60") << "spinbox_music_check_threshold" << "60" << hex("093C")
                                            << zt::music_check_threshold << 60;
        QTest::newRow("music time 0") << "spinbox_music_check_time" << "0" << hex("0A00") << zt::mus_chk_time << 0;
        QTest::newRow("music time 60") << "spinbox_music_check_time" << "60" << hex("0A3C") << zt::mus_chk_time << 60;
        QTest::newRow("microphone threshold 0") << "spinbox_mike_check_threshold" << "0" << hex("0B00")
                                                << zt::mic_chk_threshold << 0;
        QTest::newRow("microphone threshold 60") << "spinbox_mike_check_threshold" << "60" << hex("0B3C")
                                                 << zt::mic_chk_threshold << 60;
        QTest::newRow("microphone time 0") << "spinbox_mike_check_time" << "0" << hex("0C00") << zt::mic_chk_time << 0;
        QTest::newRow("microphone time 60") << "spinbox_mike_check_time" << "60" << hex("0C3C") << zt::mic_chk_time
                                            << 60;
        QTest::newRow("boost gain 0") << "spinbox_AGC_Attack_gain" << "0" << hex("1400") << -1 << 0;
        QTest::newRow("boost gain 12") << "spinbox_AGC_Attack_gain" << "12" << hex("140C") << -1 << 0;
        QTest::newRow("cut gain 0") << "spinbox_AGC_decay_gain" << "0" << hex("1500") << -1 << 0;
        QTest::newRow("cut gain 12") << "spinbox_AGC_decay_gain" << "12" << hex("150C") << -1 << 0;
        QTest::newRow("big signal +15") << "spinbox_AGC_bigsig_thre" << "15" << hex("164C") << -1 << 0;
        QTest::newRow("small signal +14") << "spinbox_AGC_lowsig_thre" << "14" << hex("7B4B") << -1 << 0;
        QTest::newRow("no signal +13") << "spinbox_AGC_nosig_thre" << "13" << hex("7C4A") << -1 << 0;
        QTest::newRow("no signal -60") << "spinbox_AGC_nosig_thre" << "-60" << hex("7C01") << -1 << 0;
        // Sliders send their raw value: position 2 goes out as 2.
        QTest::newRow("detection time 2") << "slider_agc_att" << "=2" << hex("D702") << -1 << 0;
        QTest::newRow("detection time 9") << "slider_agc_att" << "=9" << hex("D709") << -1 << 0;
        QTest::newRow("recovery time 2") << "slider_agc_decay" << "=2" << hex("7E02") << -1 << 0;
        QTest::newRow("recovery time 9") << "slider_agc_decay" << "=9" << hex("7E09") << -1 << 0;
        QTest::newRow("pitch stays") << "comboBox_ptif" << "#1" << hex("1E01") << zt::music_pitch_auto_resume << 1;
        QTest::newRow("pitch returns") << "comboBox_ptif" << "#0" << hex("1E00") << zt::music_pitch_auto_resume << 0;
        QTest::newRow("presets recalled") << "comboBox_program_select" << "#0" << hex("1000") << -1 << 0;
        QTest::newRow("user programs recalled") << "comboBox_program_select" << "#1" << hex("1001") << -1 << 0;
    }

    void edit_isSentAsOneItemOnTheNextTick()
    {
        QFETCH(QString, control);
        QFETCH(QString, input);
        QFETCH(QByteArray, payload);
        QFETCH(int, imageByte);
        QFETCH(int, imageValue);

        QWidget* edited = page->findChild<QWidget*>(control);
        QVERIFY(edited);
        if (input.startsWith('#')) {
            auto* combo = qobject_cast<QComboBox*>(edited);
            // If the combo already shows the target, it is first moved elsewhere without focus.
            // The focused change to the target is then a real edit.
            if (input.mid(1).toInt() == combo->currentIndex())
                combo->setCurrentIndex(input.mid(1).toInt() == 0 ? 1 : 0); // unfocused: no edit
            QVERIFY(focus(combo));
            combo->setCurrentIndex(input.mid(1).toInt());
        } else if (input.startsWith('=')) {
            auto* slider = qobject_cast<QSlider*>(edited);
            const int to = input.mid(1).toInt();
            slider->clearFocus();
            // The slider is first moved to an end away from the target while unfocused, so the
            // slide to the target changes the value.
            slider->setValue(to == slider->minimum() ? slider->maximum() : slider->minimum()); // unfocused: no edit
            slideTo(slider, to);
        } else {
            editTo(qobject_cast<QAbstractSpinBox*>(edited), input);
        }
        // The image byte is written at edit time, before any tick.
        if (imageByte >= 0)
            QCOMPARE(int(zt_READ_DATA.data[imageByte]), imageValue);

        page->timeOut();
        // The first tick sends the edit as exactly one 0xD1 frame.
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({requestFrame(0xD1, payload)}));
        page->timeOut();
        // The log is not cleared between ticks. The same single frame after the second tick shows
        // that one edit is sent on one tick only.
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>({requestFrame(0xD1, payload)}));
    }

    // Every maximum of the page: an edit announces the new raw value with its group's code; a
    // maximum EQ gain also takes the image's record of the maxima and the gains of exactly its
    // group's channels, then has the curves redraw.
    void maximumEdit_isAnnouncedForItsGroup_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");
        QTest::addColumn<Events>("events");
        QTest::addColumn<int>("setupByte");
        QTest::addColumn<QList<int>>("channels");

        QTest::newRow("microphone volume") << "spinbox_mike_max" << "40" << Events{{226, 40, 0}} << -1 << QList<int>{};
        QTest::newRow("music volume") << "spinbox_music_max" << "40" << Events{{226, 40, 2}} << -1 << QList<int>{};
        QTest::newRow("effect volume") << "spinbox_effect_max" << "40" << Events{{226, 40, 6}} << -1 << QList<int>{};
        QTest::newRow("centre volume") << "spinbox_cent_max" << "0.0" << Events{{226, 61, 5}} << -1 << QList<int>{};
        QTest::newRow("surround volume") << "SpinBox_surr_max" << "-1.0" << Events{{226, 59, 9}} << -1
                                         << QList<int>{};
        QTest::newRow("subwoofer volume") << "spinbox_sub_max" << "-1.0" << Events{{226, 59, 4}} << -1
                                          << QList<int>{};
        QTest::newRow("main volume") << "SpinBox_main_max" << "-1.0" << Events{{226, 59, 7}} << -1 << QList<int>{};
        const QList<int> redraw{236, 0, 0};
        // Each EQ group is announced with 100 plus its first channel. For example, main channels 7
        // and 8 go with 107, followed by a redraw event.
        QTest::newRow("microphone EQ") << "spinbox_mike_peq_gain" << "6.5" << Events{{226, 5, 100}, redraw} << 30
                                       << QList<int>{0, 1};
        QTest::newRow("music EQ") << "spinbox_music_peq_gain" << "6.5" << Events{{226, 5, 102}, redraw} << 31
                                  << QList<int>{2, 3};
        QTest::newRow("main EQ") << "spinbox_main_peq_gain" << "6.5" << Events{{226, 5, 107}, redraw} << 32
                                 << QList<int>{7, 8};
        QTest::newRow("surround EQ") << "spinbox_surr_peq_gain" << "6.5" << Events{{226, 5, 109}, redraw} << 33
                                     << QList<int>{9};
        QTest::newRow("centre EQ") << "spinbox_cent_peq_gain" << "6.5" << Events{{226, 5, 105}, redraw} << 34
                                   << QList<int>{5};
        QTest::newRow("subwoofer EQ") << "spinbox_sub_peq_gain" << "6.5" << Events{{226, 5, 104}, redraw} << 35
                                      << QList<int>{4};
        QTest::newRow("effect EQ") << "spinbox_eff_peq_gain" << "6.5" << Events{{226, 5, 106}, redraw} << 36
                                   << QList<int>{6};
    }

    void maximumEdit_isAnnouncedForItsGroup()
    {
        QFETCH(QString, control);
        QFETCH(QString, value);
        QFETCH(Events, events);
        QFETCH(int, setupByte);
        QFETCH(QList<int>, channels);

        IDEVICE* device = topmolt->getDevice();
        const QList<int> eqItems{28, 29, 23, 24, 25, 26, 27};
        for (int eqItem : eqItems)
            device->set_CMD_CFG_PARA(uchar(eqItem), 60); // every band may reach +12 dB
        for (int channel = 0; channel < kOutChannelCount; ++channel)
            device->setOutEQGain(channel, 0, 360, 0);
        // Events from the setup above are dropped, so only the edit's announcements are compared.
        observer->clear();

        editTo(childNamed<QAbstractSpinBox>(*page, qPrintable(control)), value);
        page->timeOut();

        Events announced;
        // Only max-value and current-display events are kept, so other refreshes, such as the name
        // read's answer, do not disturb the comparison.
        for (const auto& [cmd, arg1, arg2] : observer->events()) {
            if (cmd == refresh::CMD_MAX_VALUE || cmd == refresh::cmd_disp_cur)
                announced << QList<int>{cmd, arg1, arg2};
        }
        QCOMPARE(announced, events);
        const DeviceSetupBytes maxima = device->Get_device_setup();
        for (int byte = 30; byte <= 36; ++byte)
            QCOMPARE(int(maxima[byte]), byte == setupByte ? 5 : 60);
        for (int channel = 0; channel < kOutChannelCount; ++channel) {
            // Channels of the edited group are brought down from 360 to 305. For example, the
            // music rows expect channels 2 and 3 lowered and all others untouched.
            QVERIFY2(int(device->GET_CMD_PEQ(uchar(channel), 0).gain) == (channels.contains(channel) ? 305 : 360),
                     qPrintable(QStringLiteral("channel %1").arg(channel)));
        }
    }

    // A user's step past either end of a box leaves the value and sends nothing, for every box.
    void stepPastTheEnd_staysAndSendsNothing_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("below the low end") << -1;
        QTest::newRow("above the high end") << 1;
    }

    void stepPastTheEnd_staysAndSendsNothing()
    {
        QFETCH(int, step);
        const struct
        {
            const char* box;
            const char* low;
            const char* high;
        } boxes[] = {
            {"spinbox_mike_max", "0", "50"},
            {"spinbox_music_max", "0", "50"},
            {"spinbox_effect_max", "0", "50"},
            {"spinbox_cent_max", "-30.5", "6.0"},
            {"SpinBox_surr_max", "-30.5", "6.0"},
            {"SpinBox_main_max", "-30.5", "6.0"},
            {"spinbox_sub_max", "-30.5", "10.0"},
            {"spinbox_mike_peq_gain", "6.0", "12.0"},
            {"spinbox_music_peq_gain", "6.0", "12.0"},
            {"spinbox_main_peq_gain", "6.0", "12.0"},
            {"spinbox_surr_peq_gain", "6.0", "12.0"},
            {"spinbox_cent_peq_gain", "6.0", "12.0"},
            {"spinbox_sub_peq_gain", "6.0", "12.0"},
            {"spinbox_eff_peq_gain", "6.0", "12.0"},
            {"spinbox_music_check_threshold", "0", "60"},
            {"spinbox_music_check_time", "0", "60"},
            {"spinbox_mike_check_threshold", "0", "60"},
            {"spinbox_mike_check_time", "0", "60"},
            {"spinbox_AGC_Attack_gain", "0", "12"},
            {"spinbox_AGC_decay_gain", "0", "12"},
            {"spinbox_AGC_bigsig_thre", nullptr, "15"},
            {"spinbox_AGC_nosig_thre", "-60", nullptr},
        };
        for (const auto& entry : boxes) {
            // The low end of the big signal box and the high end of the no signal box are left
            // out. Those ends move with the neighbouring thresholds, as
            // levelThreshold_boundsItsNeighbours shows.
            const char* end = step < 0 ? entry.low : entry.high;
            if (!end)
                continue;
            auto* box = childNamed<QAbstractSpinBox>(*page, entry.box);
            // The box is set to its end without focus, which is no edit. Only the two focused
            // steps past the end are under test.
            box->clearFocus();
            if (auto* whole = qobject_cast<QSpinBox*>(box))
                whole->setValue(QString::fromLatin1(end).toInt());
            else
                qobject_cast<QDoubleSpinBox*>(box)->setValue(QString::fromLatin1(end).toDouble());
            const QString before = box->text();
            QVERIFY2(focus(box), entry.box);
            box->stepBy(step);
            box->stepBy(step);
            page->timeOut();
            page->timeOut();
            QVERIFY2(box->text() == before, entry.box);
        }
        // A single check after every box: no box, at either end, sent any frame.
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
    }

    // The three level-control thresholds keep big above small above no signal.
    void levelThreshold_boundsItsNeighbours_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("bigMinimum");
        QTest::addColumn<int>("smallMinimum");
        QTest::addColumn<int>("smallMaximum");
        QTest::addColumn<int>("noMaximum");
        // The form's ranges: big -60 to 15, small -60 to 14, no signal -60 to 13.
        QTest::newRow("big signal") << "spinbox_AGC_bigsig_thre" << 0 << -60 << -60 << -1 << 13;
        // With small at -20, big's minimum rises to -19 and no signal's maximum falls to -21.
        QTest::newRow("small signal") << "spinbox_AGC_lowsig_thre" << -20 << -19 << -60 << 14 << -21;
        // With no signal at -50, small's minimum rises to -49.
        QTest::newRow("no signal") << "spinbox_AGC_nosig_thre" << -50 << -60 << -49 << 14 << 13;
    }

    void levelThreshold_boundsItsNeighbours()
    {
        QFETCH(QString, control);
        QFETCH(int, value);
        QFETCH(int, bigMinimum);
        QFETCH(int, smallMinimum);
        QFETCH(int, smallMaximum);
        QFETCH(int, noMaximum);
        editTo(childNamed<QAbstractSpinBox>(*page, qPrintable(control)), QString::number(value));
        auto* big = childNamed<QSpinBox>(*page, "spinbox_AGC_bigsig_thre");
        auto* small = childNamed<QSpinBox>(*page, "spinbox_AGC_lowsig_thre");
        auto* none = childNamed<QSpinBox>(*page, "spinbox_AGC_nosig_thre");
        QCOMPARE(big->minimum(), bigMinimum);
        QCOMPARE(big->maximum(), 15);
        QCOMPARE(small->minimum(), smallMinimum);
        QCOMPARE(small->maximum(), smallMaximum);
        QCOMPARE(none->minimum(), -60);
        QCOMPARE(none->maximum(), noMaximum);
    }

    void maxima_areAnnouncedAroundTheirItem()
    {
        editTo(page->findChild<QAbstractSpinBox*>("spinbox_mike_max"), "40");
        page->timeOut();
        QCOMPARE(observer->events(), (QList<E>{E{226, 40, 0}}));
        // The whole frame around the item is compared, not only its payload.
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({hex("112233A301D10201287D445566")}));
        observer->clear();

        editTo(page->findChild<QAbstractSpinBox*>("spinbox_mike_peq_gain"), "9.0");
        page->timeOut();
        // An EQ maximum of 9.0 is raw 30. It is announced with the microphone group's 100, then
        // followed by a redraw.
        QCOMPARE(observer->events(), (QList<E>{E{226, 30, 100}, E{236, 0, 0}}));
        QCOMPARE(int(zt_READ_DATA.data[zt::mike_peq_gain_max]), 30);
        // The same raw value lands in both the image and the device's setup byte 30.
        QCOMPARE(int(topmolt->getDevice()->getDeviceSetupByte(30)), 30);
    }

    void twoStepsBetweenTicks_sendTheValueOnTwoTicks()
    {
        auto* box = page->findChild<QAbstractSpinBox*>("spinbox_music_check_threshold");
        QVERIFY(box);
        QVERIFY(focus(box));
        box->stepBy(-1); // 60 dB -> 59 -> 58
        box->stepBy(-1);
        // Two steps down from 60 leave 58, which is 0x3A; both ticks send that latest value.
        const QByteArray item = requestFrame(0xD1, hex("093A"));
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({item}));
        page->timeOut();
        // Two pending changes give two sends of the same item on two ticks; the third tick adds
        // none.
        QCOMPARE(framesBeforeMarker(peer->processor(), 2), QList<QByteArray>({item, item}));
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>({item, item}));
    }

    void everyRowRaised_sendsOneTickOfItemsInRowOrder()
    {
        // Every change counter is raised directly, without touching any widget, so the tick sends
        // every row's item.
        for (ChangeCounter* counter :
             {&page->kc_music_max, &page->kc_mike_peq_gain, &page->kc_music_peq_gain, &page->kc_pitch_auto_resume,
              &page->kc_main_peq_gain, &page->kc_surr_peq_gain, &page->kc_cent_peq_gain, &page->kc_sub_peq_gain,
              &page->kc_eff_peq_gain, &page->kc_music_line_input_select, &page->kc_music_start,
              &page->kc_music_spdif, &page->kc_music_check_threshold, &page->kc_music_check_time,
              &page->kc_mike_max, &page->kc_effect_max, &page->kc_mike_check_threshold,
              &page->kc_mike_check_time, &page->kc_cent_max, &page->kc_surround_max, &page->kc_main_max,
              &page->kc_sub_max, &page->kc_program_select, &page->kc_init_effect,
              &page->kc_mode_sw_para_is_change, &page->kc_auto_lock, &page->kc_AGC_ONOFF,
              &page->kc_AGC_Attack_gain, &page->kc_AGC_decay_gain, &page->kc_AGC_bigsig_threshold,
              &page->kc_AGC_lowsig_threshold, &page->kc_AGC_nosig_threshold, &page->kc_AGC_Attack_time,
              &page->kc_AGC_decay_time})
            counter->raise();

        page->timeOut();

        // The item numbers expected, in the order sent: 34 items, the first payload byte of each
        // 0xD1 frame.
        const QList<int> items{0,  28, 29, 30, 23, 24, 25, 26, 27, 6,  7,  8,  9,   10,  1,   2,   11,
                               12, 3,  4,  13, 5,  16, 17, 36, 18, 19, 20, 21, 22, 123, 124, 215, 126};
        // Thirty-four frames need a longer wait than the single-item tests.
        QVERIFY(peer->processor().waitForFrames(items.size(), 10000));
        QVERIFY(waitUntilPeerQuiet(peer->processor()));
        QList<int> sent;
        for (const ReceivedFrame& frame : peer->processor().receivedFrames()) {
            QCOMPARE(int(frame.cmd), 0xD1);
            sent.append(uchar(frame.payload.at(0)));
        }
        QCOMPARE(sent, items);
        const QList<QByteArray> oneTick = framesOf(peer->processor());
        page->timeOut();
        // A second tick adds nothing, so each raise is sent once.
        QCOMPARE(framesBeforeMarker(peer->processor()), oneTick);
    }

    void offlineEqMaximum_isAnnouncedAndLimitsItsChannels()
    {
        IDEVICE* device = topmolt->getDevice();
        device->set_CMD_CFG_PARA(29, 60); // music bands may reach +12 dB
        device->setOutEQGain(2, 0, 360, 0);
        device->setOutEQGain(3, 4, 350, 0);
        // Channel 7 is a main output below its own maximum, so the music edit must not change it.
        device->setOutEQGain(7, 0, 320, 0); // main, under its own maximum
        // With the link closed, the edit is handled entirely on the computer side.
        disconnectLink();
        QVERIFY(waitUntilPeerQuiet(peer->processor()));
        peer->processor().clearFrames();
        observer->clear();

        editTo(page->findChild<QAbstractSpinBox*>("spinbox_music_peq_gain"), "6.0");
        page->timeOut();

        // 6.0 is raw 0, announced for the music group's 102, then followed by a redraw.
        QCOMPARE(observer->events(), (QList<E>{E{226, 0, 102}, E{236, 0, 0}}));
        QCOMPARE(int(device->GET_CMD_PEQ(2, 0).gain), 300);
        // Channel 3's band 4 is lowered as well, so every band of the group's channels is bounded,
        // not only band 0.
        QCOMPARE(int(device->GET_CMD_PEQ(3, 4).gain), 300);
        QCOMPARE(int(device->GET_CMD_PEQ(7, 0).gain), 320);
        // The change counter is left empty, so nothing of this edit is waiting to be sent later.
        QCOMPARE(page->kc_music_peq_gain.pending(), uchar(0));
        // The link is closed: nothing can be on its way to the processor.
        QCOMPARE(peer->processor().frameCount(), 0);
    }

    void startTicks_announceTheStartMaximaTwice()
    {
        // A second page built on the stack. It is not shown and is destroyed when the test ends.
        FormDeviceSetup fresh;
        observer->clear();
        for (int tick = 0; tick < 3; ++tick)
            fresh.timeOut();
        // One round announces music, microphone and effect at raw 50. The round is expected on
        // each of the first two ticks and not on the third.
        const QList<E> once{E{226, 50, 2}, E{226, 50, 0}, E{226, 50, 6}};
        // The fixture's page has sent its own long ago; the name read's answer may come between.
        QCOMPARE(observer->eventsOf(refresh::CMD_MAX_VALUE), once + once);
    }

    void programLoad_reloadsTheBlockAndAnnouncesIt()
    {
        zt_READ_DATA.data[zt::mike_max] = 45;
        zt_READ_DATA.data[zt::cent_max] = 59;
        // Values past a range's end: sub 90 and main 129 are expected back at 81 and 73, and the
        // microphone EQ's 241 at 60.
        zt_READ_DATA.data[zt::sub_max] = 90;
        zt_READ_DATA.data[zt::main_max] = 129;
        zt_READ_DATA.data[zt::init_effect] = 0;
        zt_READ_DATA.data[zt::music_peq_gain_max] = 35;
        zt_READ_DATA.data[zt::mike_peq_gain_max] = 241;
        page->pt.pa.music_line_input_select = 1;
        // The input choice and optical setting are set on the page itself, to show that a program
        // load leaves them.
        page->pt.pa.music_spdif = 1;
        observer->clear();

        // The refresh that tells the page a program was loaded and the block should be taken from
        // the image.
        topmolt->getDevice()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);

        QCOMPARE(int(page->pt.pa.mike_max), 45);
        // Raw 59 shows -1.0, two raw steps per dB from 61.
        QCOMPARE(page->findChild<QDoubleSpinBox*>("spinbox_cent_max")->value(), -1.0);
        QCOMPARE(int(page->pt.pa.sub_max), 81);
        QCOMPARE(page->findChild<QDoubleSpinBox*>("spinbox_sub_max")->value(), 10.0);
        QCOMPARE(page->findChild<QDoubleSpinBox*>("SpinBox_main_max")->value(), 6.0);
        // Image byte 0 gives index 4, the last boot mode, as programLoad_takesEachImageByte also
        // expects of values past the end.
        QCOMPARE(page->findChild<QComboBox*>("comboBox_init_effect")->currentIndex(), 4);
        // Raw 35 shows as 6.0 plus 3.5, and the same value reaches setup byte 31.
        QCOMPARE(page->findChild<QDoubleSpinBox*>("spinbox_music_peq_gain")->value(), 9.5);
        QCOMPARE(int(topmolt->getDevice()->getDeviceSetupByte(31)), 35);
        QCOMPARE(int(page->pt.pa.mike_peq_gain_max), 60);
        QCOMPARE(int(page->pt.pa.music_line_input_select), 1);
        QCOMPARE(int(page->pt.pa.music_spdif), 1);

        const QList<E> round{E{226, 45, 0},   E{226, 0, 2},   E{226, 81, 4},   E{226, 0, 6},   E{226, 59, 5},
                             E{226, 0, 9},    E{226, 73, 7},  E{226, 35, 102}, E{226, 60, 100}, E{226, 0, 107},
                             E{226, 0, 109},  E{226, 0, 105}, E{226, 0, 104},  E{226, 0, 106},  E{236, 0, 0},
                             E{194, 0, 0}};
        // Registered after the page, the observer sees the page's round before the 225 itself;
        // the name read's answer comes from the link whenever it is ready.
        QCOMPARE(observer->eventsWithout(refresh::CMD_READ_BLT_NAME).mid(0, round.size()), round);
        // The load also sends one 0x16 request.
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({requestFrame(0x16, hex("00"))}));

        zt_READ_DATA.data[zt::init_effect] = 3;
        topmolt->getDevice()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        // Image byte 3 gives index 2, one less than the byte.
        QCOMPARE(page->findChild<QComboBox*>("comboBox_init_effect")->currentIndex(), 2);
    }

    void blockInput_limitsWhatItShows()
    {
        _device_data block = page->all_get_device_data();
        block.pa.sub_max = 50;
        block.pa.sub_dance = 61;
        block.pa.program_select = 7;
        page->all_input_device_data(block);
        // The dance volume is bounded by the subwoofer's 50. Dance shows raw minus 41 halved: 61
        // would show 10.0, while 50 shows 4.5.
        QCOMPARE(page->findChild<QDoubleSpinBox*>("spinbox_sub_dance")->value(), 4.5);
        // Program choice 7 is taken back to 1, the combo's last index.
        QCOMPARE(int(page->pt.pa.program_select), 1);
    }

    // Every byte the page shows is taken to its range before it is shown and written: the end
    // of each range is kept, one past it is taken back to it.
    void blockInput_takesEachByteToItsRange_data()
    {
        QTest::addColumn<int>("past");
        QTest::newRow("every byte at its end") << 0;
        QTest::newRow("every byte one past its end") << 1;
    }

    void blockInput_takesEachByteToItsRange()
    {
        QFETCH(int, past);
        const struct
        {
            int byte;
            int last;
            const char* control;
            double shown; // a box's value, a combo's index
        } ranges[] = {
            {0, 50, "spinbox_music_max", 50},
            {1, 50, "spinbox_mike_max", 50},
            {2, 50, "spinbox_effect_max", 50},
            {3, 73, "spinbox_cent_max", 6.0},
            {4, 73, "SpinBox_surr_max", 6.0},
            {5, 81, "spinbox_sub_max", 10.0},
            {15, 73, "SpinBox_main_max", 6.0},
            {7, 1, "comboBox_music_start", 1},
            {9, 60, "spinbox_music_check_threshold", 60},
            {12, 60, "spinbox_music_check_time", 60},
            {13, 60, "spinbox_mike_check_threshold", 60},
            {14, 60, "spinbox_mike_check_time", 60},
            {16, 61, "spinbox_sub_dance", 10.0},
            {17, 1, "comboBox_sub_mode", 1},
            {18, 1, "comboBox_program_select", 1},
            {19, 4, "comboBox_init_effect", 4},
            {29, 1, "comboBox_sub_vol_by_music", 1},
            {30, 60, "spinbox_mike_peq_gain", 12.0},
            {31, 60, "spinbox_music_peq_gain", 12.0},
            {32, 60, "spinbox_main_peq_gain", 12.0},
            {33, 60, "spinbox_surr_peq_gain", 12.0},
            {34, 60, "spinbox_cent_peq_gain", 12.0},
            {35, 60, "spinbox_sub_peq_gain", 12.0},
            {36, 60, "spinbox_eff_peq_gain", 12.0},
            {37, 1, "comboBox_ptif", 1},
        };
        _device_data block = page->all_get_device_data();
        // Every listed byte is set to its end, or one past it, in the same block. Byte 5 is then
        // 81 or more, so the dance row's 61 is never bounded by the subwoofer maximum.
        for (const auto& range : ranges)
            block.pdata[range.byte] = uint8_t(range.last + past);
        page->all_input_device_data(block);

        const QList<ReceivedFrame> frames = receivedBeforeMarker(peer->processor(), 2);
        QCOMPARE(frames.size(), 2); // 0x16, then 0xD2
        QCOMPARE(int(frames.last().cmd), 0xD2);
        for (const auto& range : ranges) {
            const QByteArray where = QByteArray("byte ") + QByteArray::number(range.byte);
            QVERIFY2(int(page->pt.pdata[range.byte]) == range.last, where);
            // The 0xD2 frame carries only the first 33 bytes, so byte 37 is checked in the block
            // and on screen only.
            if (range.byte < 33)
                QVERIFY2(int(uchar(frames.last().payload.at(range.byte))) == range.last, where);
            QVERIFY2(shownValue(childNamed(*page, range.control)) == range.shown, where);
        }
    }

    // The dance volume stays at or below 61 and never above the subwoofer's maximum.
    void blockInput_keepsTheDanceVolumeUnderItsMaximum_data()
    {
        QTest::addColumn<int>("subMax");
        QTest::addColumn<int>("dance");
        QTest::addColumn<int>("stored");
        QTest::addColumn<double>("shown");
        QTest::newRow("at 61") << 81 << 61 << 61 << 10.0;
        // 62 is taken back to 61, the dance volume's own end.
        QTest::newRow("at 62") << 81 << 62 << 61 << 10.0;
        QTest::newRow("at the subwoofer's maximum") << 49 << 49 << 49 << 4.0;
        // 50 is above the subwoofer maximum 49, so the dance volume stays at 49, which shows as
        // 4.0.
        QTest::newRow("above the subwoofer's maximum") << 49 << 50 << 49 << 4.0;
    }

    void blockInput_keepsTheDanceVolumeUnderItsMaximum()
    {
        QFETCH(int, subMax);
        QFETCH(int, dance);
        QFETCH(int, stored);
        QFETCH(double, shown);
        _device_data block = page->all_get_device_data();
        block.pa.sub_max = uint8_t(subMax);
        block.pa.sub_dance = uint8_t(dance);
        page->all_input_device_data(block);
        QCOMPARE(int(page->pt.pa.sub_dance), stored);
        QCOMPARE(childNamed<QDoubleSpinBox>(*page, "spinbox_sub_dance")->value(), shown);
        const QList<ReceivedFrame> frames = receivedBeforeMarker(peer->processor(), 2);
        QCOMPARE(frames.size(), 2);
        // Payload byte 16 is the dance volume within the written block.
        QCOMPARE(int(uchar(frames.last().payload.at(16))), stored);
    }

    // A program load takes each value the program carries from its image byte into the block
    // and onto the page; the boot mode is the image byte less one, at most the last mode.
    void programLoad_takesEachImageByte_data()
    {
        QTest::addColumn<int>("bootImage");
        QTest::addColumn<int>("bootIndex");
        QTest::newRow("boot mode Popular") << 1 << 0;
        QTest::newRow("boot mode Custom") << 5 << 4;
        QTest::newRow("boot mode past Custom") << 6 << 4;
    }

    void programLoad_takesEachImageByte()
    {
        QFETCH(int, bootImage);
        QFETCH(int, bootIndex);
        const struct
        {
            int image;
            int value;
            int byte;
            const char* control;
            double shown; // a box's value, a combo's index
        } carried[] = {
            {zt::music_max, 41, 0, "spinbox_music_max", 41},
            {zt::mike_max, 42, 1, "spinbox_mike_max", 42},
            {zt::effect_max, 43, 2, "spinbox_effect_max", 43},
            {zt::cent_max, 44, 3, "spinbox_cent_max", -8.5},
            {zt::surround_max, 45, 4, "SpinBox_surr_max", -8.0},
            {zt::sub_max, 46, 5, "spinbox_sub_max", -7.5},
            {zt::music_start, 1, 7, "comboBox_music_start", 1},
            {zt::music_check_threshold, 47, 9, "spinbox_music_check_threshold", 47},
            {zt::mus_chk_time, 48, 12, "spinbox_music_check_time", 48},
            {zt::mic_chk_threshold, 49, 13, "spinbox_mike_check_threshold", 49},
            {zt::mic_chk_time, 50, 14, "spinbox_mike_check_time", 50},
            {zt::main_max, 51, 15, "SpinBox_main_max", -5.0},
            {zt::mike_peq_gain_max, 16, 30, "spinbox_mike_peq_gain", 7.6},
            {zt::music_peq_gain_max, 17, 31, "spinbox_music_peq_gain", 7.7},
            {zt::main_peq_gain_max, 11, 32, "spinbox_main_peq_gain", 7.1},
            {zt::surr_peq_gain_max, 12, 33, "spinbox_surr_peq_gain", 7.2},
            {zt::cent_peq_gain_max, 13, 34, "spinbox_cent_peq_gain", 7.3},
            {zt::sub_peq_gain_max, 14, 35, "spinbox_sub_peq_gain", 7.4},
            {zt::eff_peq_gain_max, 15, 36, "spinbox_eff_peq_gain", 7.5},
            {zt::music_pitch_auto_resume, 1, 37, "comboBox_ptif", 1},
            {zt::modeSwParaIsChange, 0, 39, nullptr, 0},
        };
        for (const auto& value : carried)
            zt_READ_DATA.data[value.image] = uint8_t(value.value);
        zt_READ_DATA.data[zt::init_effect] = uint8_t(bootImage);

        topmolt->getDevice()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);

        for (const auto& value : carried) {
            const QByteArray where = QByteArray("image byte ") + QByteArray::number(value.image, 16);
            QVERIFY2(int(page->pt.pdata[value.byte]) == value.value, where);
            if (value.control)
                QVERIFY2(qAbs(shownValue(childNamed(*page, value.control)) - value.shown) < 1e-9, where);
        }
        QCOMPARE(int(page->pt.pa.init_effect), bootIndex);
        QCOMPARE(childNamed<QComboBox>(*page, "comboBox_init_effect")->currentIndex(), bootIndex);
    }

    void lockOverlays_followTheStatusAfterAConnect()
    {
        IDEVICE* device = topmolt->getDevice();
        // Byte 0 is the lock flag. Byte 1's 0x06 locks the microphone and effect groups, and byte
        // 3's 0x01 locks the main group, as deviceSetupLockBits lists them.
        const uchar locked[] = {1, 0x06, 0x00, 0x01};
        for (uchar index = 0; index < 4; ++index)
            device->Set_Status(index, locked[index]);
        // The connect refresh makes the page take up the new status; its overlays may appear only
        // after the event loop runs, hence QTRY_VERIFY.
        device->notifyRefresh(refresh::CMD_CONNECT, 0, 0);
        QTRY_VERIFY(page->findChild<QWidget*>("THR_mike")->isVisible());
        for (const char* shown : {"THR_mike", "THR_eff", "THR_main"})
            QVERIFY2(page->findChild<QWidget*>(shown)->isVisible(), shown);
        for (const char* hidden : {"THR_music", "THR_sub", "THR_center", "THR_sur"})
            QVERIFY2(!page->findChild<QWidget*>(hidden)->isVisible(), hidden);
        QVERIFY(!page->findChild<QWidget*>("spinbox_mike_max")->isEnabled());
        // The boot mode combo belongs to the microphone group's bit, so it is locked along with
        // the microphone boxes.
        QVERIFY(!page->findChild<QWidget*>("comboBox_init_effect")->isEnabled());
        QVERIFY(page->findChild<QWidget*>("spinbox_music_max")->isEnabled());

        // Only the flag is cleared, and every overlay goes away, though the group bits are still
        // set.
        device->Set_Status(0, 0);
        device->notifyRefresh(refresh::CMD_CONNECT, 0, 0);
        QTRY_VERIFY(!page->findChild<QWidget*>("THR_mike")->isVisible());
        QVERIFY(page->findChild<QWidget*>("spinbox_mike_max")->isEnabled());
        for (uchar index = 0; index < 4; ++index)
            device->Set_Status(index, 0);
    }

    // Each bit takes away every control of its group and nothing else; the flag alone, or the
    // bits without the flag, take nothing.
    void lockBit_takesExactlyItsGroupsControls_data()
    {
        addLockRows([](const QByteArray& status) { return lockedBy(status, deviceSetupLockBits()); });
    }

    void lockBit_takesExactlyItsGroupsControls()
    {
        QFETCH(QByteArray, status);
        QFETCH(QStringList, locked);
        const QStringList all = deviceSetupControls();
        // The reference is taken before any lock, so only controls that take input on the unlocked
        // page are expected to lose it.
        const QStringList live = controlsTakingInput(*page, all);
        connectWithStatus(status);
        verifyLockTakesExactly(*page, all, live, locked);
        // Connecting again with an all-zero status must give every control back.
        connectWithStatus(QByteArray(4, '\0'));
        verifyLockTakesExactly(*page, all, live, {});
    }

    void lockedMaximum_takesNoKeyOrWheelAndSendsNothing()
    {
        // Flag and byte 1's 0x02: the microphone group is locked.
        connectWithStatus(QByteArray::fromHex("01020000"));
        auto* box = childNamed<QAbstractSpinBox>(*page, "spinbox_mike_max");
        const QString before = box->text();
        box->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(box, Qt::Key_Down);
        // One notch downward of the wheel, with an angle delta of -120, sent straight to the
        // locked box.
        QWheelEvent wheel(QPointF(5, 5), QPointF(box->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
        page->timeOut();
        page->timeOut();
        QCOMPARE(box->text(), before);
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
    }

    void valueSetWithoutFocus_isNoEdit_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("microphone maximum") << "spinbox_mike_max";
        QTest::newRow("source choice") << "comboBox_music_line_input_select";
        QTest::newRow("detection time choice") << "comboBox_att";
    }

    void valueSetWithoutFocus_isNoEdit()
    {
        QFETCH(QString, control);
        QWidget* widget = childNamed(*page, qPrintable(control));
        // Without focus, a value change is not counted as an edit, so two ticks must send nothing.
        widget->clearFocus();
        if (auto* box = qobject_cast<QDoubleSpinBox*>(widget))
            box->setValue(box->minimum());
        else
            qobject_cast<QComboBox*>(widget)->setCurrentIndex(2);
        page->timeOut();
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
    }

    // The block's own buttons: Read asks the processor for its block, whose answer sets the
    // image's EQ maxima and leaves the page's block; Open shows the block and writes it; the
    // close button hides the page.
    void blockButtons_readWriteAndClose()
    {
        const QByteArray config = QByteArray::fromHex("0102030405060708090A0B0C0D0E0F101112131415161728191A1B1C1D1E1F2021");
        // The configuration the fake processor returns when Read asks for the block.
        peer->processor().setConfig(config);
        const _device_data before = page->all_get_device_data();
        childNamed<QPushButton>(*page, "btnread")->click();
        // Waits until the read's answer has been announced once, up to five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(observer->count(refresh::CMD_CFG_PARA_READ) == 1, 5000);
        const DeviceSetupBytes maxima = topmolt->getDevice()->Get_device_setup();
        QCOMPARE(int(maxima[32]), 0x28); // item 23, the main outputs
        QCOMPARE(int(maxima[30]), 0x1D); // item 28, the microphones
        // Read leaves the page's own block as it was before the click.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(page->pt.pdata), 64),
                 QByteArray(reinterpret_cast<const char*>(before.pdata), 64));
        // The page still shows its own block's main EQ value, 12.0, not the value just read.
        QCOMPARE(childNamed<QDoubleSpinBox>(*page, "spinbox_main_peq_gain")->value(), 12.0);
        QVERIFY(waitUntilPeerQuiet(peer->processor()));
        peer->processor().clearFrames();

        // A value past its end, set directly in the block, is taken back to 73 when Open shows and
        // writes the block.
        page->pt.pa.cent_max = 90;
        childNamed<QPushButton>(*page, "btnopen")->click();
        QCOMPARE(int(page->pt.pa.cent_max), 73);
        const QList<ReceivedFrame> frames = receivedBeforeMarker(peer->processor(), 2);
        QCOMPARE(frames.size(), 2);
        QCOMPARE(int(frames.last().cmd), 0xD2);
        QCOMPARE(int(uchar(frames.last().payload.at(3))), 73);

        QVERIFY(page->isVisible());
        childNamed<QPushButton>(*page, "btnclose")->click();
        QVERIFY(page->isHidden());
    }

    void bootEffectButtons_recallAndStoreProgram46()
    {
        FormProg programs;
        programs.setTransferTiming(generousTransfers());
        // The page reaches the program form through this pointer. It is cleared right after the
        // click because programs lives only in this test.
        testformprogmangent = &programs;
        page->findChild<QPushButton*>("reloadprog")->click(); // returns once the program is read
        testformprogmangent = nullptr;
        const QList<ReceivedFrame> frames = peer->processor().receivedFrames();
        QVERIFY(!frames.isEmpty());
        QCOMPARE(int(frames.first().cmd), 0xF3);
        // The first frame asks for program 0x2E, which is 46.
        QCOMPARE(frames.first().payload, QByteArray(1, 0x2E));
        // Reading a whole program can take many transfers, so up to a minute is allowed for all
        // blocks.
        QTRY_COMPARE_WITH_TIMEOUT(commandsOf(peer->processor()).count(0xF1), kProgBlockCount, 60000);
        QVERIFY(waitBehindMarker(peer->processor()));
        // After the marker the count is still exact, so no block was asked for twice.
        QCOMPARE(commandsOf(peer->processor()).count(0xF1), kProgBlockCount);
        QCOMPARE(int(topmolt->getDevice()->Get_delaytime()), 0);

        peer->processor().clearFrames();
        page->findChild<QPushButton*>("saveprog")->click();
        QVERIFY(peer->processor().waitForFrames(1, 5000));
        const ReceivedFrame store = peer->processor().receivedFrames().first();
        QCOMPARE(int(store.cmd), 0xF2);
        // The store names program 46 and pads the rest with fifteen blanks.
        QCOMPARE(store.payload, QByteArray(1, 0x2E) + QByteArray(15, ' '));
    }

    void bluetoothName_isSentOnceAndOnlyWhenNew()
    {
        auto* edit = page->findChild<QLineEdit*>("bleNameEdit");
        auto* modify = page->findChild<QPushButton*>("bleNameModifyBtn");
        edit->setText(QStringLiteral("  Living Room  "));
        modify->click();
        // The name is trimmed to eleven characters and padded with fifteen blanks to 26 bytes.
        QByteArray name = QByteArray("Living Room") + QByteArray(15, ' ');
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({requestFrame(0x15, name)}));
        // One raw frame byte right after the 26 name bytes is checked on its own.
        QCOMPARE(uchar(framesOf(peer->processor()).first().at(7 + 26)), uchar(0x36));
        // The page remembers the name it last sent; Modify compares the field against it.
        QCOMPARE(page->bleName, QStringLiteral("Living Room"));

        modify->click(); // the same name
        edit->clear();
        modify->click(); // too short
        // Repeating the same name, or clicking with an empty field, sends nothing more.
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>({requestFrame(0x15, name)}));

        disconnectLink();
        edit->setText(QStringLiteral("Stage 2"));
        modify->click();
        // Offline, Modify leaves the remembered name, so the new name is still new once the link
        // is back.
        QCOMPARE(page->bleName, QStringLiteral("Living Room"));
        QVERIFY(connectLinkTo(peer->portName()));
        peer->processor().clearFrames();
        modify->click();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1),
                 QList<QByteArray>({requestFrame(0x15, QByteArray("Stage 2") + QByteArray(19, ' '))}));

        edit->setText(QString());
        QTest::keyClicks(edit, QStringLiteral("a_b"));
        // The field refuses the underscore, so only "ab" remains.
        QCOMPARE(edit->text(), QStringLiteral("ab"));
    }

    // What the user types into the name field and what Modify then sends: the field takes 26
    // letters, digits, blanks and dashes; the name goes out trimmed, padded with blanks to 26
    // bytes, or not at all when nothing is left.
    void bluetoothName_typedIsSentToTwentySixBytes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("sent"); // empty: nothing
        const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        QTest::newRow("26 characters") << letters << letters << letters.toLatin1();
        // The 27th character is refused by the field.
        QTest::newRow("27 characters") << letters + "1" << letters << letters.toLatin1();
        QTest::newRow("one character") << "a" << "a" << QByteArray("a") + QByteArray(25, ' ');
        QTest::newRow("blanks and dashes") << "Room-2 b" << "Room-2 b" << QByteArray("Room-2 b") + QByteArray(18, ' ');
        // Only the leading blank is trimmed. The 24 letters and one trailing blank are then padded
        // to 26 bytes.
        QTest::newRow("26 with blanks around") << " " + letters.left(24) + " " << " " + letters.left(24) + " "
                                               << letters.left(24).toLatin1() + "  ";
        // The accented letter is refused, and the rest is padded from three characters.
        QTest::newRow("accented letter") << QStringLiteral("Café") << "Caf" << QByteArray("Caf") + QByteArray(23, ' ');
        QTest::newRow("Chinese") << QStringLiteral("客厅") << "" << QByteArray();
        // Blanks only trim to nothing, so Modify sends nothing.
        QTest::newRow("blanks only") << "   " << "   " << QByteArray();
    }

    void bluetoothName_typedIsSentToTwentySixBytes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QByteArray, sent);
        auto* edit = childNamed<QLineEdit>(*page, "bleNameEdit");
        edit->clear();
        typeText(edit, typed);
        QCOMPARE(edit->text(), shown);
        childNamed<QPushButton>(*page, "bleNameModifyBtn")->click();
        // When nothing is expected, the wait is for zero frames before the marker.
        const QList<QByteArray> frames = framesBeforeMarker(peer->processor(), sent.isEmpty() ? 0 : 1);
        QCOMPARE(frames, sent.isEmpty() ? QList<QByteArray>() : QList<QByteArray>({requestFrame(0x15, sent)}));
    }

    // The processor's name lands in the field as far as the field holds it; Modify then sends
    // what the field shows.
    void bluetoothName_reportedIsShownToTwentySixCharacters_data()
    {
        QTest::addColumn<QByteArray>("reported");
        QTest::addColumn<QString>("shown");
        const QByteArray letters("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        QTest::newRow("26 characters") << letters << QString::fromLatin1(letters);
        QTest::newRow("30 characters") << letters + "0123" << QString::fromLatin1(letters);
    }

    void bluetoothName_reportedIsShownToTwentySixCharacters()
    {
        QFETCH(QByteArray, reported);
        QFETCH(QString, shown);
        auto* edit = childNamed<QLineEdit>(*page, "bleNameEdit");
        peer->processor().setBluetoothName(reported);
        topmolt->getDevice()->Send_CMD_READ_BLT_NAME();
        // The device keeps the whole reported name, even when it is longer than the field.
        QTRY_COMPARE_WITH_TIMEOUT(topmolt->getDevice()->getBleName(), QString::fromLatin1(reported), 5000);
        QTRY_COMPARE(edit->text(), shown);
        QVERIFY(waitUntilPeerQuiet(peer->processor()));
        peer->processor().clearFrames();
        // The edited name differs from the one shown, so Modify sends it.
        edit->setText(shown.left(25) + "z"); // the user changes the last character
        childNamed<QPushButton>(*page, "bleNameModifyBtn")->click();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1),
                 QList<QByteArray>({requestFrame(0x15, shown.left(25).toLatin1() + "z")}));
    }

    void captions_followTheLanguage()
    {
        FormDeviceSetup fresh;
        auto* sub = fresh.findChild<QGroupBox*>("groupBox_2");
        // Before any tick, the new page shows this caption whatever the language.
        QCOMPARE(sub->title(), QStringLiteral("超低音"));
        topmolt->getDevice()->SetLanguage(1);
        // The caption changes only on a tick.
        fresh.timeOut();
        QCOMPARE(sub->title(), QStringLiteral("超低"));
        topmolt->getDevice()->SetLanguage(0);
        fresh.timeOut();
        QCOMPARE(sub->title(), QStringLiteral("Subwoofer"));
        QCOMPARE(fresh.findChild<QComboBox*>("comboBox_init_effect")->itemText(4), QStringLiteral("Custom"));

        QCOMPARE(fresh.findChild<QWidget*>("spinbox_mike_max")->styleSheet(), QString::fromLatin1(kPageSheet));

        auto* levels = fresh.findChild<QComboBox*>("comboBox1");
        // The level combo holds 75 choices, written in mVrms up to index 42 and in Vrms from 43.
        QCOMPARE(levels->count(), 75);
        QCOMPARE(levels->itemText(0), QStringLiteral("0.8mVrms"));
        QCOMPARE(levels->itemText(42), QStringLiteral("97.0mVrms"));
        QCOMPARE(levels->itemText(43), QStringLiteral("0.11Vrms"));
        QCOMPARE(levels->itemText(74), QStringLiteral("3.84Vrms"));
    }

    // The page is built in its colours and in the font of the language at hand; a language pass
    // sets captions, once for each change of the language, and restyles nothing.
    void languagePass_runsOncePerChangeAndRestylesNothing()
    {
        const QString pageSheet = QString::fromLatin1(kPageSheet);
        const QString ownSheet = QStringLiteral("background-color: rgb(63, 63, 63);");
        topmolt->getDevice()->SetLanguage(1);
        // The page is built while the language is 1, so it starts in the Chinese font.
        FormDeviceSetup fresh;
        auto* sub = fresh.findChild<QGroupBox*>("groupBox_2");
        auto* mikeMax = fresh.findChild<QWidget*>("spinbox_mike_max");
        QCOMPARE(fresh.styleSheet(), pageSheet);
        QCOMPARE(fresh.font().family(), topmolt->getDevice()->getFontCn().family());

        // The counters start after construction, so they count only what the ticks do.
        RestyleCounter pageChanges(fresh), groupChanges(*sub);
        fresh.timeOut();
        QCOMPARE(sub->title(), QStringLiteral("超低"));
        QCOMPARE(pageChanges.count, 0);
        QCOMPARE(groupChanges.count, 0);
        QCOMPARE(mikeMax->styleSheet(), ownSheet); // the Chinese pass leaves the form's colours

        // A caption set by hand survives two ticks without a language change, so the pass runs
        // only when the language changes.
        sub->setTitle(QStringLiteral("unchanged language"));
        fresh.timeOut();
        fresh.timeOut();
        QCOMPARE(sub->title(), QStringLiteral("unchanged language"));

        topmolt->getDevice()->SetLanguage(0);
        fresh.timeOut();
        QCOMPARE(sub->title(), QStringLiteral("Subwoofer"));
        QCOMPARE(fresh.font().family(), topmolt->getDevice()->getFontEn().family());
        QCOMPARE(mikeMax->styleSheet(), pageSheet);
        topmolt->getDevice()->SetLanguage(1);
        fresh.timeOut();
        QCOMPARE(sub->title(), QStringLiteral("超低"));
        QCOMPARE(fresh.styleSheet(), pageSheet);
        QCOMPARE(mikeMax->styleSheet(), ownSheet); // back in Chinese, as the page started in it
        // Language 0 is restored for the tests that follow.
        topmolt->getDevice()->SetLanguage(0);
    }

private:
    // Created in init and released in cleanup: observer first, then the page, then the link, and
    // the peer last.
    std::unique_ptr<PtyPeer> peer;
    std::unique_ptr<FormDeviceSetup> page;
    std::unique_ptr<RefreshLog> observer;
};

int runDeviceSetupTests(int argc, char** argv)
{
    DeviceSetupTest test;
    // qExec returns 0 only when every test function passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_devicesetup.moc"
