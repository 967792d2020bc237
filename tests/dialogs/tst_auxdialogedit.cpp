/*
 * Checks how an auxiliary dialog turns user edits into stored members, mirrored controls,
 * program-image bytes and processor frames, and how its link boxes trigger a re-read of program 0.
 * Every case runs against a fake processor behind a pseudo-terminal peer. AuxDialogEditTest starts
 * each case from a cleared image with a connected link, a shown dialog and focus parked on a
 * neutral button. It changes a control, checks the state at once, then calls the dialog's timeOut
 * tick and inspects the frames the processor received. The kCompressorSides table drives generated
 * rows over ten compressor channels. AuxDialogLinkTest installs a real FormProg as
 * testformprogmangent so a link switch runs its full wait and re-read; runAuxDialogEditTests runs
 * both classes.
 */
#include "AuxDialogTestKit.h"
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "auxdialog.h"
#include "formchtool.h"
#include "formprog.h"
#include "linkprocedure.h"
#include "pagepointers.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

// One compressor channel as the dialog shows it: its controls, members, image block and pair.
struct CompressorSide
{
    // Used only to build the data-row names of the compressor cases.
    const char* label;
    // Sent as the first payload byte of the channel's compressor frames and used as the index into
    // the device's limit records.
    int channel;
    int block;    // its 7-byte block in the program image
    int pairByte; // the pair's link byte, or -1 for a channel without a partner
    // Pairs sit side by side in the table: a left side at an even index and its right side at the
    // next odd one. The edit test relies on this to choose slider or box editing.
    int partner;  // index into kCompressorSides, or -1
    bool wide;    // attack and release in ms 0..1000 (mic, centre, subwoofer), else table indexes
    bool knees;   // the seven-item knee list and nine ratios (mic, centre, subwoofer)
    // A threshold control shows thresholdFloor + raw * 0.5 dBu, so raw 30 on a -40 channel reads
    // -25.0dBu and raw 69 on a -20 channel reads 14.5dBu.
    int thresholdFloor; // -40 or -20 dBu at raw 0
    const char* attack[2];    // slider, spin box
    const char* release[2];   // slider, spin box
    const char* threshold[2]; // slider, spin box
    const char* ratio[2];     // slider, combo box
    const char* knee;         // combo box
    const char* members[5];   // switch, threshold, ratio, attack, release
};

// The first eight entries are four pairs that share a pairByte and point at each other through
// partner. Centre and subwoofer come last with no partner. Blocks lie 7 bytes apart from 0x7D5,
// though not in channel order, and the last one (0x814) ends at 0x81A. That is why
// compressorRegion covers exactly 70 bytes.
const CompressorSide kCompressorSides[] = {
    {"mic A", 0, 0x7D5, 0x14, 1, true, true, -40, {"micSlider_12", "spinBoxmic1"}, {"micSlider_14", "spinBox_mic3"},
     {"comp1_Slider_7", "compSpinBox_10"}, {"comp1_Slider_17", "comp_comboBox"}, "AMIC_switch",
     {"AMICswitch", "compMIC_threshold", "compMIC_ratio", "compMIC_attack", "compMIC_release"}},
    {"mic B", 1, 0x7DC, 0x14, 0, true, true, -40, {"micSlider_13", "spinBox_mic2"}, {"micSlider_15", "spinBox_mic4"},
     {"comp1_Slider_9", "compSpinBox_8"}, {"comp1_Slider_18", "comp_comboBox_2"}, "BMIC_switch",
     {"BMICswitch", "compMIC2_threshold", "compMIC2_ratio", "compMIC2_attack", "compMIC2_release"}},
    {"music L", 2, 0x7E3, 0xBA, 3, false, false, -40, {"musSlider_14", "spinBox_mus5"},
     {"musSlider_16", "spinBox_mus7"}, {"comp1_Slider_11", "compSpinBox_12"}, {"comp1_Slider_19", "comp_comboBox_3"},
     "Lmus_switch", {"Lmusswitch", "compMUS_threshold", "compMUS_ratio", "compMUS_attack", "compMUS_release"}},
    {"music R", 3, 0x7EA, 0xBA, 2, false, false, -40, {"musSlider_15", "spinBox_mus6"},
     {"musSlider_17", "spinBox_mus8"}, {"comp1_Slider_12", "compSpinBox_11"}, {"comp1_Slider_20", "comp_comboBox_4"},
     "Rmus_switch", {"Rmusswitch", "compMUS2_threshold", "compMUS2_ratio", "compMUS2_attack", "compMUS2_release"}},
    {"main L", 7, 0x7F1, 0x10D, 5, false, false, -40, {"mainSlider_16", "spinBox_main16"},
     {"mainSlider_19", "spinBox_main14"}, {"comp1_Slider_13", "compSpinBox_14"},
     {"comp1_Slider_21", "comp_comboBox_5"}, "Lmain_switch",
     {"Lmainswitch", "compMAIN_threshold", "compMAIN_ratio", "compMAIN_attack", "compMAIN_release"}},
    {"main R", 8, 0x7F8, 0x10D, 4, false, false, -40, {"mainSlider_17", "spinBox_main15"},
     {"mainSlider_18", "spinBox_main13"}, {"comp1_Slider_14", "compSpinBox_13"},
     {"comp1_Slider_22", "comp_comboBox_6"}, "Rmain_switch",
     {"Rmainswitch", "compMAIN2_threshold", "compMAIN2_ratio", "compMAIN2_attack", "compMAIN2_release"}},
    {"surround L", 9, 0x80D, 0x1B3, 7, false, false, -40, {"surrSlider_18", "spinBox_surr20"},
     {"surrSlider_20", "spinBox_surr18"}, {"comp1_Slider_15", "compSpinBox_16"},
     {"comp1_Slider_23", "comp_comboBox_7"}, "Lsurr_switch",
     {"Lsurrswitch", "compSURR_threshold", "compSURR_ratio", "compSURR_attack", "compSURR_release"}},
    {"surround R", 10, 0x814, 0x1B3, 6, false, false, -40, {"surrSlider_19", "spinBox_surr19"},
     {"surrSlider_21", "spinBox_surr17"}, {"comp1_Slider_16", "compSpinBox_15"},
     {"comp1_Slider_24", "comp_comboBox_15"}, "Rsurr_switch",
     {"Rsurrswitch", "compSURR2_threshold", "compSURR2_ratio", "compSURR2_attack", "compSURR2_release"}},
    {"centre", 5, 0x806, -1, -1, true, true, -20, {"centSlider_20", "spinBox_cent11"},
     {"centSlider_21", "spinBox_cent12"}, {"comp1_Slider_25", "compSpinBox_26"},
     {"comp1_Slider_27", "comp_comboBox_16"}, "cent_switch",
     {"centswitch", "centthreshold", "centratio", "centattack", "centrelease"}},
    {"subwoofer", 4, 0x7FF, -1, -1, true, true, -20, {"subSlider_21", "spinBox_sub9"},
     {"subSlider_22", "spinBox_sub10"}, {"comp1_Slider_26", "compSpinBox_25"},
     {"comp1_Slider_28", "comp_comboBox_17"}, "sub_switch",
     {"subswitch", "subthreshold", "subratio", "subattack", "subrelease"}},
};

// The five compressor values, in the order of a block's members and their commands.
enum CompressorValue { Switch, Threshold, Ratio, Attack, Release };

// What an edit stores: distinct per value, inside every channel's range.
int compressorRaw(const CompressorSide& side, CompressorValue value)
{
    // The values are chosen so a wrong member or offset shows up as a mismatch. Knee channels use
    // combo indexes that exist only in their longer lists, and wide channels use attack and
    // release values above 255 so the high byte of the word is exercised.
    switch (value) {
    case Switch: return side.knees ? 3 : 1;
    case Threshold: return 30;
    case Ratio: return side.knees ? 5 : 4;
    // 500 is 0x01F4, which sends the bytes F4 01 after the channel byte. For narrow channels 100
    // stays in one byte.
    case Attack: return side.wide ? 500 : 100;
    case Release: return side.wide ? 700 : 90;
    }
    // Reached only for an integer outside the enum's five values.
    return 0;
}

// The command and the block byte of each value: switch 0x30 at +0, threshold 0x31 at +1, ratio
// 0x32 at +2, attack 0x33 (a word) at +3, release 0x34 (a word) at +5.
int compressorCommand(CompressorValue value) { return 0x30 + int(value); }
// Release sits at +5 because attack is a word that takes both +3 and +4.
int compressorOffset(CompressorValue value) { return value == Release ? 5 : int(value); }

// Snapshots all ten compressor blocks at the moment of the call, so a comparison before and after
// the ticks sees two separate copies.
QByteArray compressorRegion()
{
    // The image's data is addressed as bytes from the first block, at 0x7D5.
    return QByteArray(reinterpret_cast<const char*>(zt_READ_DATA.data) + 0x7D5, 70);
}

} // namespace

// Edits and the tick of the auxiliary dialog against the fake processor.
class AuxDialogEditTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every case of this class, so no case inherits image, effect, link or dialog
    // state from another.
    void init()
    {
        // Clears the whole program image, including the four pair-link bytes, so every pair starts
        // unlinked.
        zt_READ_DATA = {};
        setEffectRecord({});
        // Language 0 gives the English captions that the caption test expects first.
        topmolt->getDevice()->SetLanguage(0);
        // The peer must exist before the link connects, because connectLinkTo needs its port name.
        peer = std::make_unique<PtyPeer>();
        QVERIFY(connectLinkTo(peer->portName()));
        // A new dialog is built after the image is cleared, so it loads zeros into all members and
        // controls.
        dialog = std::make_unique<AuxDialog>(nullptr);
        QVERIFY(showActive(*dialog));
        QVERIFY(focus(widget("pushButton_2"))); // a control that edits nothing
        // Drops whatever opening the dialog sent, so later frame checks see only what the case
        // itself caused.
        peer->processor().clearFrames();
    }

    // Tears down in reverse order: dialog first, then the link it talks through, then the peer
    // behind it.
    void cleanup()
    {
        dialog.reset();
        disconnectLink();
        peer.reset();
        // Lock tests set these four status bytes. Clearing them keeps a lock from leaking into the
        // next case's dialog.
        for (uchar index : {0, 1, 2, 3})
            topmolt->getDevice()->Set_Status(index, 0);
    }

    // Each row is one edit of one control, described by the column rules below.
    void edit_isStoredMirroredAndSentOnTheThirdTick_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("input"); // a slider position, typed text, "#index" or "click"
        QTest::addColumn<QString>("member");
        QTest::addColumn<int>("stored");
        // The control that must mirror the edit; it can be the edited control itself.
        QTest::addColumn<QString>("twin");
        // The text the twin must show. An empty value skips the mirror check.
        QTest::addColumn<QString>("twinShows");
        // The image byte to check after the send. Rows with 0 skip that final check and expect
        // data[0] to still be 0 at the edit.
        QTest::addColumn<int>("imageByte");
        // What the image byte holds right after the edit, before any tick. It is 0 where the byte
        // is written only when the value is sent, and the new value where the handler writes it at
        // once.
        QTest::addColumn<int>("imageAtEdit");
        // The exact frame the processor must receive on the third tick, either spelled out in hex
        // or built by requestFrame from a command and payload.
        QTest::addColumn<QByteArray>("frame");

        QTest::newRow("echo 1 to main L") << "echo1_to_ML_vol" << "30" << "echo1_ML_vol" << 30
                                          << "spinBoxecho1_to_ML_vol" << "30%" << 0x6A << 0
                                          << hex("112233A3014102201E02445566");
        QTest::newRow("echo level") << "sldr1_echo_vol" << "41" << "echo_gain" << 41 << "spinBox_echo_vol"
                                    << "-10.0dB" << 0x77 << 41 << requestFrame(0x41, hex("1029"));
        QTest::newRow("reverb time typed") << "SpinBox_rev_delay" << "4.2" << "rev_time" << 37 << "sldr1_rev_delay"
                                           << "37" << 0x9B << 37 << requestFrame(0x41, hex("3325"));
        QTest::newRow("reflection balance") << "reflection_balance" << "60" << "rev_balance" << 60
                                            << "text_reflection_balance" << "60%" << 0xAB << 0
                                            << requestFrame(0x41, hex("3F3C00"));
        QTest::newRow("gate threshold") << "horizontalSlider_8" << "100" << "rev_gate_threshold" << 100
                                        << "text_label8" << "100" << 0 << 0 << requestFrame(0xD9, hex("0764"));
        QTest::newRow("exciter bass") << "horizontalSlider" << "7" << "echo1_lowdamp" << 7 << "horizontalSlider_9"
                                      << "0" << 0x80 << 0 << requestFrame(0x41, hex("1A07"));
        QTest::newRow("warmth slider") << "horizontalSlider_revVol_1" << "64" << "rev_warmth" << 64
                                       << "SpinBox_revVol" << "50%" << 0xAD << 0 << requestFrame(0x41, hex("5040"));
        QTest::newRow("warmth typed") << "SpinBox_revVol" << "50" << "rev_warmth" << 63
                                      << "horizontalSlider_revVol_1" << "63" << 0xAD << 0
                                      << requestFrame(0x41, hex("503F"));
        QTest::newRow("pre-low-pass off") << "rev_pre_low_pass_filter" << "9" << "rev_prelowpass" << 9
                                          << "low_pass_filter_SpinBox" << "off " << 0xA7 << 0
                                          << requestFrame(0x41, hex("3A09"));
        QTest::newRow("pre-low-pass 16 kHz") << "rev_pre_low_pass_filter" << "8" << "rev_prelowpass" << 8
                                             << "low_pass_filter_SpinBox" << "16kHz" << 0xA7 << 0
                                             << requestFrame(0x41, hex("3A08"));
        QTest::newRow("echo phase 180") << "btn_echo_phase_180" << "click" << "echo_phase" << 1 << "btn_echo_phase_0"
                                        << "" << 0x78 << 1 << requestFrame(0x41, hex("1101"));
        QTest::newRow("music L attack, unlinked") << "musSlider_14" << "20" << "compMUS_attack" << 20
                                                  << "musSlider_14" << "20" << 0x7E6 << 0
                                                  << requestFrame(0x33, hex("021400"));
        QTest::newRow("mic A attack") << "micSlider_12" << "500" << "compMIC_attack" << 500 << "spinBoxmic1"
                                      << "500ms" << 0x7D8 << 0 << requestFrame(0x33, hex("00F401"));
        QTest::newRow("reverb threshold") << "horizontalSlider_11" << "100" << "rev_threshold" << 100 << "label_12"
                                          << "100" << 0x9F << 0 << requestFrame(0x41, hex("3964"));
        QTest::newRow("reverb type asks for its values") << "comboBox_rev_type" << "#3" << "rev_type" << 3 << ""
                                                         << "" << 0x9C << 3 << requestFrame(0x41, hex("3403"));
        QTest::newRow("stereo echo asks for its values") << "comboBox_echo_type" << "#1" << "echo_type" << 1
                                                         << "spinBox_echo_depth_2" << "0%" << 0x7C << 1
                                                         << requestFrame(0x41, hex("1501"));
        QTest::newRow("reverb pre-delay typed") << "spinBox_rev_predelay" << "57" << "rev_predelay" << 5
                                                << "spinBox_rev_predelay" << "50ms" << 0x9A << 5
                                                << requestFrame(0x41, hex("3205"));
    }

    void edit_isStoredMirroredAndSentOnTheThirdTick()
    {
        QFETCH(QString, control);
        QFETCH(QString, input);
        QFETCH(QString, member);
        QFETCH(int, stored);
        QFETCH(QString, twin);
        QFETCH(QString, twinShows);
        QFETCH(int, imageByte);
        QFETCH(int, imageAtEdit);
        QFETCH(QByteArray, frame);

        // The input column chooses how the control is driven: a button click, a focused combo
        // index, a focused slider position, or typing into a spin box.
        QWidget* edited = widget(control);
        if (input == "click") {
            qobject_cast<QAbstractButton*>(edited)->click();
        } else if (input.startsWith('#')) {
            QVERIFY(focus(edited));
            qobject_cast<QComboBox*>(edited)->setCurrentIndex(input.mid(1).toInt());
        } else if (auto* slider = qobject_cast<QSlider*>(edited)) {
            // Moving first to a different position while unfocused makes the focused setValue
            // below a real change, so valueChanged fires even if the slider already sat at the
            // target.
            slider->setValue(slider->minimum() + 1); // unfocused: not an edit
            QVERIFY(focus(slider));
            slider->setValue(input.toInt());
        } else {
            // The typeInto helper drives the spin box, so the value arrives through the box's own
            // text handling.
            typeInto(qobject_cast<QAbstractSpinBox*>(edited), input);
        }

        // At the edit, before any tick, the member holds the converted value, the twin mirrors it
        // and the image byte already shows imageAtEdit.
        QCOMPARE(memberValue(*dialog, member), stored);
        if (!twinShows.isEmpty())
            QCOMPARE(shown(widget(twin)), twinShows);
        QCOMPARE(int(zt_READ_DATA.data[imageByte]), imageAtEdit);

        // Two ticks must pass with nothing sent, because pending edits go out only on the third
        // tick.
        dialog->timeOut();
        dialog->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
        dialog->timeOut();
        // The third tick sends exactly the row's frame.
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({frame}));
        if (imageByte != 0)
            QCOMPARE(int(zt_READ_DATA.data[imageByte]), stored & 0xFF);
    }

    // Every compressor value of every channel, edited on either side of its pair, linked or not:
    // a linked partner shows the value; attack and release are copied into its member, while a
    // threshold, ratio or switch goes into both channels' device records and both image blocks
    // and leaves its member alone; only the edited channel's frame goes out. A channel without a
    // partner moves nothing else, whatever the link bytes say.
    void compressorEdit_reachesItsLinkedPartner_data()
    {
        // Rows are generated from the table: every side times five values, paired sides both
        // linked and unlinked. That gives 8 * 5 * 2 + 2 * 5 = 90 rows.
        QTest::addColumn<int>("sideIndex");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("linked");
        const char* valueNames[] = {"switch", "threshold", "ratio", "attack", "release"};
        for (int index = 0; index < int(std::size(kCompressorSides)); ++index) {
            for (int value = Switch; value <= Release; ++value) {
                const bool paired = kCompressorSides[index].partner >= 0;
                for (bool linked : {true, false}) {
                    // A channel without a partner keeps only its linked row, which the test reads
                    // as every pair's link byte being set.
                    if (!paired && !linked)
                        continue;
                    QTest::addRow("%s %s%s", kCompressorSides[index].label, valueNames[value],
                                  !paired ? ", all pairs linked" : linked ? ", linked" : ", unlinked")
                        << index << value << linked;
                }
            }
        }
    }

    void compressorEdit_reachesItsLinkedPartner()
    {
        QFETCH(int, sideIndex);
        QFETCH(int, value);
        QFETCH(bool, linked);
        const CompressorSide& side = kCompressorSides[sideIndex];
        const auto kind = CompressorValue(value);
        // Non-null only when the side has a partner and the row is linked. Every expectation below
        // about the other channel keys off this pointer.
        const CompressorSide* partner = side.partner >= 0 && linked ? &kCompressorSides[side.partner] : nullptr;
        // The single raw value that every control, member, record, block and payload check in this
        // case is compared against.
        const int raw = compressorRaw(side, kind);
        // The edited side's own device records start clear, the pair's link byte as the row says;
        // a channel without a partner sees every pair linked.
        IDEVICE* device = topmolt->getDevice();
        // Clears the three limit records of all ten channels, so the later checks can require zero
        // for every channel the edit must not reach.
        for (const CompressorSide& any : kCompressorSides) {
            device->setOutLimitHold(any.channel, 0);
            device->setOutLimitThr(any.channel, 0);
            device->setlimitswitch(any.channel, 0);
        }
        for (int pairByte : {0x14, 0xBA, 0x10D, 0x1B3})
            zt_READ_DATA.data[pairByte] = uchar(side.partner < 0 || (linked && pairByte == side.pairByte) ? 1 : 0);

        // A left side and the centre are edited by their sliders, a right side and the subwoofer
        // by their boxes or combos.
        const bool bySlider = side.partner < 0 ? side.channel == 5 : sideIndex % 2 == 0;
        // Converts a raw threshold into the dBu a box holds. With floor -40 and raw 30 the result
        // is -25.0, a multiple of 0.5 that a double holds exactly.
        const auto dB = [](const CompressorSide& s, int r) { return s.thresholdFloor + r * 0.5; };
        switch (kind) {
        // The switch value is the knee combo's index. It goes through a combo on every side,
        // because the struct keeps no slider for it.
        case Switch: {
            auto* combo = qobject_cast<QComboBox*>(widget(side.knee));
            QVERIFY(focus(combo));
            combo->setCurrentIndex(raw);
            break;
        }
        case Threshold:
            if (bySlider) {
                slide(side.threshold[0], raw);
            } else {
                auto* box = qobject_cast<QDoubleSpinBox*>(widget(side.threshold[1]));
                QVERIFY(focus(box));
                // The box gets the dBu value so the handler must convert it back to raw. On the
                // subwoofer, raw 30 is set as -5.0.
                box->setValue(dB(side, raw));
            }
            break;
        case Ratio:
            if (bySlider) {
                slide(side.ratio[0], raw);
            } else {
                auto* combo = qobject_cast<QComboBox*>(widget(side.ratio[1]));
                QVERIFY(focus(combo));
                combo->setCurrentIndex(raw);
            }
            break;
        case Attack:
        case Release: {
            const char* const* pair = kind == Attack ? side.attack : side.release;
            if (bySlider) {
                slide(pair[0], raw);
            } else {
                auto* box = qobject_cast<QSpinBox*>(widget(pair[1]));
                QVERIFY(focus(box));
                box->setValue(raw);
            }
            break;
        }
        }

        // What each side's controls show for the value: raw on a slider, box or combo, dBu in a
        // threshold box.
        const auto showsOf = [&](const CompressorSide& s, int r) {
            switch (kind) {
            case Switch:
                return qobject_cast<QComboBox*>(widget(s.knee))->currentIndex() == r;
            case Threshold:
                return shown(widget(s.threshold[0])) == QString::number(r)
                    && qobject_cast<QDoubleSpinBox*>(widget(s.threshold[1]))->value() == dB(s, r);
            case Ratio:
                return shown(widget(s.ratio[0])) == QString::number(r)
                    && qobject_cast<QComboBox*>(widget(s.ratio[1]))->currentIndex() == r;
            case Attack:
            case Release: {
                const char* const* pair = kind == Attack ? s.attack : s.release;
                return shown(widget(pair[0])) == QString::number(r)
                    && qobject_cast<QSpinBox*>(widget(pair[1]))->value() == r;
            }
            }
            return false;
        };
        QVERIFY2(showsOf(side, raw), "the edited channel");
        if (side.partner >= 0) {
            // An unlinked partner's controls must still show 0, as loaded from the cleared image.
            // For a threshold that is -40.0 in its box.
            QVERIFY2(showsOf(kCompressorSides[side.partner], partner ? raw : 0), "the partner's controls");
            if (kind == Threshold && partner)
                QCOMPARE(shown(widget(partner->threshold[1])), QStringLiteral("-25.0dBu"));
        }

        // Members and counters: the edited one, and a linked partner's attack or release.
        for (const CompressorSide& any : kCompressorSides) {
            for (int v = Switch; v <= Release; ++v) {
                const bool edited = &any == &side && v == value;
                const bool copied = &any == partner && v == value && (kind == Attack || kind == Release);
                QCOMPARE(memberValue(*dialog, any.members[v]), edited || copied ? raw : 0);
            }
        }
        // Only rows that have a counter are checked. Exactly the edited member's counter is
        // pending, so a linked partner's copied attack or release queues no send of its own.
        for (const ParamRow& row : const_cast<RowEngine&>(dialog->valueRows())) {
            if (row.counter)
                QCOMPARE(row.counter->pending(), QLatin1String(row.name) == side.members[value] ? 1 : 0);
        }

        // The device's records and the image blocks, at the edit and after the send.
        QByteArray blocks(70, '\0');
        const auto put = [&blocks, kind](const CompressorSide& s, int r) {
            // Example: mic B release goes to (0x7DC - 0x7D5) + 5 = 12. For 700 = 0x02BC, that
            // means 0xBC at 12 and 0x02 at 13.
            const int at = s.block - 0x7D5 + compressorOffset(kind);
            blocks[at] = char(r & 0xFF);
            if (kind == Attack || kind == Release)
                blocks[at + 1] = char(r >> 8);
        };
        // Relies on the enum order Switch, Threshold, Ratio. Those three are written to the image
        // at the edit, for the partner too when linked, while attack and release are not written
        // yet.
        if (kind <= Ratio) {
            put(side, raw);
            if (partner)
                put(*partner, raw);
        }
        QCOMPARE(compressorRegion().toHex(), blocks.toHex());
        // Each kind lands in its own record: the switch in OutLimitswitch, the threshold in
        // OutLimitHold, the ratio in OutLimitThr. Only the edited channel and a linked partner
        // hold raw, and attack and release touch none.
        for (const CompressorSide& any : kCompressorSides) {
            const int expected = kind <= Ratio && (&any == &side || &any == partner) ? raw : 0;
            QCOMPARE(int(device->getOutLimitswitch(any.channel)), kind == Switch ? expected : 0);
            QCOMPARE(int(device->getOutLimitHold(any.channel)), kind == Threshold ? expected : 0);
            QCOMPARE(int(device->getOutLimitThr(any.channel)), kind == Ratio ? expected : 0);
        }

        // Three ticks reach the send tick for the single pending value.
        for (int tick = 0; tick < 3; ++tick)
            dialog->timeOut();
        // The payload is the channel, the low byte and, for word values, the high byte. Music L
        // attack 20 gives 02 14 00.
        QByteArray payload = QByteArray(1, char(side.channel)) + char(raw & 0xFF);
        if (kind == Attack || kind == Release)
            payload += char(raw >> 8);
        // Only the edited channel's frame goes out, even when a linked partner shows or holds the
        // value.
        QCOMPARE(framesBeforeMarker(peer->processor(), 1),
                 QList<QByteArray>({requestFrame(compressorCommand(kind), payload)}));
        if (kind == Attack || kind == Release)
            put(side, raw); // written when sent, for the edited channel only
        // After the send a partner's block still lacks attack and release, so the image keeps only
        // the edited channel's word.
        QCOMPARE(compressorRegion().toHex(), blocks.toHex());
    }

    // Each of the four link boxes: loaded from its own byte only; a click stores the flag in its
    // member and byte, the byte the pair's compressor handlers read, tells the channel bar,
    // whose two boxes of the pair follow, and goes out on the next tick with the pair's command;
    // the channel bar's box brings the dialog's back.
    void linkBox_linksItsOwnPair_data()
    {
        // The four link boxes, each with its pair's image byte, its command, the channel bar's two
        // boxes of the pair and the pair's left side in the table.
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("imageByte");
        QTest::addColumn<int>("command");
        QTest::addColumn<QStringList>("barBoxes");
        QTest::addColumn<int>("sideIndex"); // the pair's left side in kCompressorSides
        QTest::newRow("microphones") << "checkBoxlinkmic" << 0x14 << 0x40
                                     << QStringList{"checkBox_mic_A", "checkBox_mic_B"} << 0;
        QTest::newRow("music") << "checkBoxlinmus" << 0xBA << 0x50
                               << QStringList{"checkBox_mus_L", "checkBox_mus_R"} << 2;
        QTest::newRow("main") << "checkBoxlinkmain" << 0x10D << 0x51
                              << QStringList{"checkBox_main_L", "checkBox_main_R"} << 4;
        QTest::newRow("surround") << "checkBoxlinsur" << 0x1B3 << 0x54
                                  << QStringList{"checkBox_surr_L", "checkBox_surr_R"} << 6;
    }

    void linkBox_linksItsOwnPair()
    {
        QFETCH(QString, box);
        QFETCH(int, imageByte);
        QFETCH(int, command);
        QFETCH(QStringList, barBoxes);
        QFETCH(int, sideIndex);
        // Listed in the same order as the flags in linkFlags, so an index into one is the same
        // pair in the other.
        const QStringList boxes{"checkBoxlinkmic", "checkBoxlinmus", "checkBoxlinkmain", "checkBoxlinsur"};
        // Returns the names of the dialog's link boxes that are ticked, in list order.
        const auto checkedBoxes = [this, &boxes] {
            QStringList checked;
            for (const QString& name : boxes)
                if (qobject_cast<QCheckBox*>(widget(name))->isChecked())
                    checked << name;
            return checked;
        };
        const auto linkFlags = [this] {
            return QList<int>{dialog->miclink, dialog->muslink, dialog->mainlink, dialog->surrlink};
        };
        // Only this row's pair may ever read as linked.
        QList<int> linkedFlags{0, 0, 0, 0};
        linkedFlags[boxes.indexOf(box)] = 1;

        // Kept so it can be restored after the first tick, once the link frame has gone out
        // without a re-read.
        IProgramReader* const programs = testformprogmangent;
        testformprogmangent = nullptr; // no re-read of program 0 here
        FormChTool bar; // links the music pair as it starts: unlink all again
        // Clears all four bytes after the bar's own start-up, then raises the link refresh so the
        // bar sees the cleared bytes too.
        for (int pairByte : {0x14, 0xBA, 0x10D, 0x1B3})
            zt_READ_DATA.data[pairByte] = 0;
        topmolt->getDevice()->notifyRefresh(refresh::cmd_link_info, 0, 0);

        zt_READ_DATA.data[imageByte] = 1;
        // Loading with only this pair's byte set must tick only this box and set only its flag.
        // Clearing the byte and loading again must untick it.
        dialog->loaddata();
        QCOMPARE(checkedBoxes(), QStringList{box});
        QCOMPARE(linkFlags(), linkedFlags);
        zt_READ_DATA.data[imageByte] = 0;
        dialog->loaddata();
        QCOMPARE(checkedBoxes(), QStringList());

        // Records refresh events from here on, so the count below covers only the click.
        RefreshLog observer;
        qobject_cast<QCheckBox*>(widget(box))->click();
        QCOMPARE(linkFlags(), linkedFlags);
        QCOMPARE(int(zt_READ_DATA.data[imageByte]), 1);
        for (int other : {0x14, 0xBA, 0x10D, 0x1B3})
            QCOMPARE(int(zt_READ_DATA.data[other]), other == imageByte ? 1 : 0);
        // Exactly one link refresh, which is what the channel bar follows.
        QCOMPARE(observer.events().count({refresh::cmd_link_info, 0, 0}), 1);
        for (const QString& name : barBoxes)
            QVERIFY2(bar.findChild<QCheckBox*>(name)->isChecked(), qPrintable(name));

        const CompressorSide& left = kCompressorSides[sideIndex];
        // With the byte just written, moving the left threshold also moves the partner's slider to
        // 30. This shows the compressor handler reads the same byte the box wrote.
        slide(left.threshold[0], 30);
        QCOMPARE(shown(widget(kCompressorSides[left.partner].threshold[0])), QStringLiteral("30"));

        // The first tick sends only the link frame. The threshold edit is still waiting for its
        // send tick.
        dialog->timeOut(); // tick 1: links only
        // Restored only after the tick, so that tick sent the link without reading program 0 back.
        testformprogmangent = programs;
        QCOMPARE(framesBeforeMarker(peer->processor(), 1),
                 QList<QByteArray>({requestFrame(command, hex("2501"))}));

        // Unlinking from the channel bar's side must untick every dialog box and clear every flag,
        // because the bar's change comes back to the dialog.
        bar.findChild<QCheckBox*>(barBoxes.last())->click();
        QCOMPARE(checkedBoxes(), QStringList());
        QCOMPARE(linkFlags(), (QList<int>{0, 0, 0, 0}));
    }

    // A slope change goes out in the frame that also carries the low-cut frequency loaded from the
    // image, here the word 100 written before loaddata.
    void slopeEdit_sendsItWithTheCurrentFrequency()
    {
        writeWord(zt_READ_DATA, zt::echo_lowcut_freq, 100);
        dialog->loaddata();
        auto* slope = qobject_cast<QComboBox*>(widget("comboBox_echo_LPS"));
        QVERIFY(focus(slope));
        slope->setCurrentIndex(3);
        QCOMPARE(dialog->echo_lowcut_slope, 3);
        for (int tick = 0; tick < 3; ++tick)
            dialog->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({hex("112233A30141041C64000349445566")}));
        // After the send the slope's image byte holds index 3.
        QCOMPARE(int(zt_READ_DATA.data[0x85]), 3);
    }

    void reverbTimeTyped_storesTheStepItsSliderShows()
    {
        auto* box = qobject_cast<QDoubleSpinBox*>(widget("SpinBox_rev_delay"));
        auto* slider = qobject_cast<QSlider*>(widget("sldr1_rev_delay"));
        // Types each 0.1 s step from 0.5 to 6.0. For example step 37 is typed as "4.2" and must
        // store 37 and move the slider to 37, the same value the reverb-time row expects.
        for (int step = 0; step <= 55; ++step) {
            typeInto(box, QString::number(step / 10.0 + 0.5, 'f', 1));
            QCOMPARE(int(dialog->rev_time), step);
            QCOMPARE(slider->value(), step);
        }
    }

    // Changes made without focus, and a reload, are not edits. Nothing goes out after three ticks,
    // and the member written by the unfocused slider change stays 0.
    void programmaticChanges_areNoEdits()
    {
        qobject_cast<QSlider*>(widget("echo1_to_ML_vol"))->setValue(30);
        qobject_cast<QSpinBox*>(widget("spinBoxmic1"))->setValue(30);
        dialog->loaddata();
        for (int tick = 0; tick < 3; ++tick)
            dialog->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
        QCOMPARE(dialog->echo1_ML_vol, 0);
    }

    void mainRelease_afterALoad_stepsFromItsOwnValue()
    {
        // Main L's release word sits at its block 0x7F1 + 5 = 0x7F6 and is set to 10. Main R's
        // word at 0x7F8 + 5 = 0x7FD is set to 100, so a step from the wrong one shows up in the
        // frame.
        writeWord(zt_READ_DATA, 0x7F6, 10);
        writeWord(zt_READ_DATA, 0x7FD, 100);
        dialog->loaddata();
        QVERIFY(focus(widget("mainSlider_19")));
        // One arrow key on the focused slider steps from the loaded 10. The expected frame carries
        // main L's channel and the next value.
        QTest::keyClick(widget("mainSlider_19"), Qt::Key_Right);
        for (int tick = 0; tick < 3; ++tick)
            dialog->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({hex("112233A3013403070B004A445566")}));
    }

    // With the mic pair linked, a mic A threshold edit moves both sliders and both boxes. It
    // writes both image bytes (0x7D6 and 0x7DD), but only mic A's counter is pending and mic B's
    // member stays 0.
    void linkedMicThreshold_movesThePartnerButNotItsMember()
    {
        zt_READ_DATA.data[zt::mic1_mic2_link] = 1;
        slide("comp1_Slider_7", 30);
        QCOMPARE(shown(widget("comp1_Slider_9")), QStringLiteral("30"));
        QCOMPARE(shown(widget("compSpinBox_10")), QStringLiteral("-25.0dBu"));
        QCOMPARE(shown(widget("compSpinBox_8")), QStringLiteral("-25.0dBu"));
        QCOMPARE(int(zt_READ_DATA.data[0x7D6]), 30);
        QCOMPARE(int(zt_READ_DATA.data[0x7DD]), 30);
        QCOMPARE(dialog->compMIC2_threshold, 0);
        QCOMPARE(dialog->kc_compMIC2_threshold.pending(), 0);
        QCOMPARE(dialog->kc_compMIC_threshold.pending(), 1);
        for (int tick = 0; tick < 3; ++tick)
            dialog->timeOut();
        // Only mic A's threshold frame goes out.
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({hex("112233A3013102001E52445566")}));
    }

    // Without the link byte mic B keeps its loaded 0 (-40.0dBu) and its image byte, while mic A's
    // byte still takes 30.
    void unlinkedMicThreshold_leavesMicBAlone()
    {
        slide("comp1_Slider_7", 30);
        QCOMPARE(shown(widget("comp1_Slider_9")), QStringLiteral("0"));
        QCOMPARE(shown(widget("compSpinBox_8")), QStringLiteral("-40.0dBu"));
        QCOMPARE(int(zt_READ_DATA.data[0x7DD]), 0);
        QCOMPARE(int(zt_READ_DATA.data[0x7D6]), 30);
    }

    // With the music pair linked, an attack edit copies 20 into music R's member and slider, but
    // not into its counter.
    void linkedMusicAttack_copiesTheMemberWithoutItsCounter()
    {
        zt_READ_DATA.data[zt::music_L_music_R_link] = 1;
        slide("musSlider_14", 20);
        QCOMPARE(shown(widget("musSlider_15")), QStringLiteral("20"));
        QCOMPARE(dialog->compMUS2_attack.value(), 20);
        QCOMPARE(dialog->kc_compMUS2_attack.pending(), 0);
        for (int tick = 0; tick < 3; ++tick)
            dialog->timeOut();
        // Frames cross the pseudo-terminal asynchronously, so the check polls for up to five
        // seconds. Only music L's payload may arrive on command 0x33.
        QTRY_COMPARE_WITH_TIMEOUT(peer->processor().payloadsOf(0x33), QList<QByteArray>({hex("021400")}), 5000);
        QVERIFY(waitBehindMarker(peer->processor()));
        // A single frame in total confirms the copied member never went out on its own.
        QCOMPARE(peer->processor().frameCount(), 1);
    }

    void thresholdTyped_showsItsStep_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("member");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shows");
        // A typed dBu value becomes raw (typed - floor) / 0.5. For example -30.0 on a -40 channel
        // gives 20.
        QTest::newRow("music -30.0") << "compSpinBox_12" << "-30.0" << "compMUS_threshold" << 20 << "-30.0dBu";
        // -12.3 gives 55.4, stored as 55, and the box then shows that step's -12.5dBu rather than
        // what was typed.
        QTest::newRow("music -12.3") << "compSpinBox_12" << "-12.3" << "compMUS_threshold" << 55 << "-12.5dBu";
        QTest::newRow("main -12.3") << "compSpinBox_14" << "-12.3" << "compMAIN_threshold" << 55 << "-12.5dBu";
        // The subwoofer's floor is -20, so 0.0 gives 40.
        QTest::newRow("subwoofer 0.0") << "compSpinBox_25" << "0.0" << "subthreshold" << 40 << "0.0dBu";
    }

    void thresholdTyped_showsItsStep()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, member);
        QFETCH(int, stored);
        QFETCH(QString, shows);
        typeInto(qobject_cast<QAbstractSpinBox*>(widget(box)), typed);
        QCOMPARE(memberValue(*dialog, member), stored);
        QCOMPARE(shown(widget(box)), shows);
    }

    // The send after the typed -12.3 carries the stored step 55, not anything derived from the
    // typed text.
    void musicThresholdTyped_goesOutAsItsStep()
    {
        typeInto(qobject_cast<QAbstractSpinBox*>(widget("compSpinBox_12")), "-12.3");
        for (int tick = 0; tick < 3; ++tick)
            dialog->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({hex("112233A3013102023" "76D445566")}));
    }

    void centreThresholdSlider_showsTheCentreScale()
    {
        // On the centre's -20 floor slider 69 shows -20 + 34.5 = 14.5dBu, and slider 0 shows the
        // floor itself.
        slide("comp1_Slider_25", 69);
        QCOMPARE(shown(widget("compSpinBox_26")), QStringLiteral("14.5dBu"));
        slide("comp1_Slider_25", 0);
        QCOMPARE(shown(widget("compSpinBox_26")), QStringLiteral("-20.0dBu"));
    }

    // Music R's ratio combo writes its block byte 0x7EA + 2 = 0x7EC. Music L's byte 0x7E3 + 2 =
    // 0x7E5 follows only once the pair byte is set.
    void musicRatio_writesThePartnersByteOnlyWhenLinked()
    {
        auto* ratio = qobject_cast<QComboBox*>(widget("comp_comboBox_4"));
        QVERIFY(focus(ratio));
        ratio->setCurrentIndex(3);
        QCOMPARE(int(zt_READ_DATA.data[0x7EC]), 3);
        QCOMPARE(int(zt_READ_DATA.data[0x7E5]), 0);
        zt_READ_DATA.data[zt::music_L_music_R_link] = 1;
        ratio->setCurrentIndex(4);
        QCOMPARE(int(zt_READ_DATA.data[0x7EC]), 4);
        QCOMPARE(int(zt_READ_DATA.data[0x7E5]), 4);
        // The partner's combo shows index 4 as 32:1, while music L's ratio member stays 0 because
        // only music R was edited.
        QCOMPARE(shown(widget("comp_comboBox_3")), QStringLiteral("32:1"));
        QCOMPARE(dialog->compMUS_ratio, 0);
    }

    // Loads the single-echo delay and depth, then switches to type 2 (dual). The echo-2 members
    // and boxes take preset values, but no counter and no echo-2 image byte changes.
    void dualEcho_presetsEcho2WithoutSendingIt()
    {
        zt_READ_DATA.data[zt::echo_delay] = 2;
        zt_READ_DATA.data[zt::echo_depth] = 90;
        // The reply the fake processor gives to the dialog's echo effect request, applied at the
        // end of the case.
        peer->processor().setEffectReply(FakeProcessor::kEchoTag,
                                         hex("15" "0A3C01" "0B0C0D0E0F1011" "12131415161718"));
        dialog->loaddata();
        auto* type = qobject_cast<QComboBox*>(widget("comboBox_echo_type"));
        QVERIFY(focus(type));
        type->setCurrentIndex(2);
        QCOMPARE(dialog->echo_delay_2, 0);
        QCOMPARE(dialog->echo_depth_2, 95);
        QCOMPARE(shown(widget("spinBox_echo_delay_2")), QStringLiteral("100ms"));
        QCOMPARE(shown(widget("spinBox_echo_depth_2")), QStringLiteral("90%"));
        QCOMPARE(dialog->kc_echo_delay_2.pending(), 0);
        QCOMPARE(dialog->kc_echo_depth_2.pending(), 0);
        QCOMPARE(int(zt_READ_DATA.data[0x7D]), 0);
        QCOMPARE(int(zt_READ_DATA.data[0x7E]), 0);
        for (int tick = 0; tick < 3; ++tick)
            dialog->timeOut();
        QVERIFY(waitBehindMarker(peer->processor(), 1));
        // Only the type change goes out on 0x41. The preset echo-2 values are never sent.
        QCOMPARE(peer->processor().payloadsOf(0x41), QList<QByteArray>({hex("1502")}));
        // The answer is one this dialog asked for: it is applied.
        QTRY_COMPARE_WITH_TIMEOUT(int(dialog->echo_delay_2), 10, 5000);
        QCOMPARE(dialog->echoAnswersDue, 0);
    }

    void pendingValues_goOutInTheSendTablesOrder()
    {
        // The trailing numbers are each value's place in the send table. The edits are made out of
        // that order on purpose.
        slide("rev_Diffusion", 40);             // 65
        slide("horizontalSlider_9", 3);         // 1
        slide("comp1_Slider_28", 2);            // 90: subwoofer ratio
        slide("comp1_Slider_27", 3);            // 91: centre ratio
        slide("sldr1_echo_vol", 41);            // 102
        slide("echo1_to_MR_vol", 9);            // 39
        for (int tick = 0; tick < 3; ++tick)
            dialog->timeOut();
        // All six values go out on the same send tick.
        QCOMPARE(receivedBeforeMarker(peer->processor(), 6).size(), 6);
        QList<QByteArray> frames;
        for (const ReceivedFrame& frame : peer->processor().receivedFrames())
            frames << QByteArray(1, char(frame.cmd)) + frame.payload;
        // Frames arrive sorted by table place (1, 39, 65, 90, 91, 102), not in edit order. The two
        // ratio frames carry channels 4 and 5 from kCompressorSides, followed by the slider
        // positions 2 and 3.
        QCOMPARE(frames, QList<QByteArray>({hex("411A03"), hex("412109"), hex("413C28"), hex("320402"),
                                            hex("320503"), hex("411029")}));
    }

    void threeEdits_goOutOnTwoSendTicks()
    {
        QVERIFY(focus(widget("echo1_to_ML_vol")));
        // Three focused changes of one slider before any tick.
        for (int value : {10, 20, 30})
            qobject_cast<QSlider*>(widget("echo1_to_ML_vol"))->setValue(value);
        for (int tick = 0; tick < 3; ++tick)
            dialog->timeOut();
        // The first send round carries one frame, and the next round carries a second one.
        QCOMPARE(receivedBeforeMarker(peer->processor(), 1).size(), 1);
        for (int tick = 0; tick < 3; ++tick)
            dialog->timeOut();
        QCOMPARE(receivedBeforeMarker(peer->processor(), 2).size(), 2);
        for (int tick = 0; tick < 3; ++tick)
            dialog->timeOut();
        QVERIFY(waitBehindMarker(peer->processor()));
        // Both frames carry the last value, 30, and no third frame follows, so the three changes
        // collapse into the latest value.
        QCOMPARE(peer->processor().payloadsOf(0x41), QList<QByteArray>({hex("201E"), hex("201E")}));
    }

    void tickCounterAt10000_wrapsToZeroAndSends()
    {
        slide("echo1_to_ML_vol", 30);
        // A counter at 10000 wraps to 0 on the next tick, and that tick is a send tick.
        dialog->ktime_time = 10000;
        dialog->timeOut();
        QCOMPARE(dialog->ktime_time, 0);
        QCOMPARE(receivedBeforeMarker(peer->processor(), 1).size(), 1);
    }

    // While the link is down the send ticks still consume the counter and write the image byte
    // (0x6A gets 30). After reconnecting nothing is sent late.
    void offline_consumesTheCounterAndWritesTheImage()
    {
        slide("echo1_to_ML_vol", 30);
        disconnectLink();
        for (int tick = 0; tick < 3; ++tick)
            dialog->timeOut();
        QCOMPARE(dialog->kc_echo1_ML_vol.pending(), 0);
        QCOMPARE(int(zt_READ_DATA.data[0x6A]), 30);
        QVERIFY(connectLinkTo(peer->portName()));
        peer->processor().clearFrames();
        for (int tick = 0; tick < 3; ++tick)
            dialog->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
    }

    void echoCaptions_followTheModeAndLanguage()
    {
        auto* type = qobject_cast<QComboBox*>(widget("comboBox_echo_type"));
        // Type changes here are made without focus, so they change captions and enabled states but
        // never count as edits.
        type->setCurrentIndex(2);
        dialog->timeOut();
        // Dual echo numbers the first echo and enables echo 2's slider and box. Single echo drops
        // the number and disables echo 2's controls.
        QCOMPARE(captions(), QStringLiteral("ECHO1 Delay|ECHO1 Depth|ECHO2 Delay|ECHO2 Depth"));
        QVERIFY(widget("sld1_echo_delay_2")->isEnabled());
        QVERIFY(widget("spinBox_Slider_5")->isEnabled());
        type->setCurrentIndex(0);
        dialog->timeOut();
        QCOMPARE(captions(), QStringLiteral("ECHO Delay|ECHO Depth|ECHO2 Delay|ECHO2 Depth"));
        QVERIFY(!widget("sld1_echo_delay_2")->isEnabled());
        QVERIFY(!widget("comecho2_to_MR_phase")->isEnabled());
        // The Chinese window shows no English caption, and back.
        topmolt->getDevice()->SetLanguage(1);
        dialog->timeOut();
        QCOMPARE(captions(), QStringLiteral("延时|深度|时间|深度"));
        type->setCurrentIndex(2);
        dialog->timeOut();
        QCOMPARE(captions(), QStringLiteral("延时|深度|延时|深度"));
        type->setCurrentIndex(0);
        topmolt->getDevice()->SetLanguage(0);
        dialog->timeOut();
        QCOMPARE(captions(), QStringLiteral("ECHO Delay|ECHO Depth|ECHO2 Delay|ECHO2 Depth"));
        // None of the caption or type changes sent anything.
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
    }

    void lock_disablesItsGroup_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QStringList>("shownOverlays");
        QTest::addColumn<QStringList>("disabled");
        QTest::addColumn<QStringList>("enabled");
        // The status bytes go to Set_Status indexes 0 to 3. The first byte switches locking on and
        // the other three carry group bits; each row lists the overlays that must show, the
        // controls that must be disabled and some that must stay enabled.
        QTest::newRow("effects") << hex("01040000") << QStringList{"HTR_com", "HTR_com_2"}
                                 << QStringList{"sldr1_echo_vol", "rev_HPFSlider_15", "sld1_echo_delay_2",
                                                "horizontalSlider_11", "horizontalSlider_8"}
                                 << QStringList{"micSlider_12", "comp1_Slider_25", "musSlider_14"};
        QTest::newRow("microphones") << hex("01020000") << QStringList{"HTR_mic_2"}
                                     << QStringList{"micSlider_12", "checkBoxlinkmic"}
                                     << QStringList{"comp1_Slider_25", "sldr1_echo_vol"};
        QTest::newRow("centre") << hex("01008000") << QStringList{"HTR_cent"} << QStringList{"comp1_Slider_25"}
                                << QStringList{"checkBoxlinkmic", "micSlider_12"};
        QTest::newRow("subwoofer") << hex("01002000") << QStringList{"HTR_sub"}
                                   << QStringList{"groupBox_9", "subSlider_21"} << QStringList{"comp1_Slider_25"};
        QTest::newRow("main") << hex("01000001") << QStringList{"HTR_main"}
                              << QStringList{"groupBox_8", "checkBoxlinkmain"} << QStringList{"musSlider_14"};
        QTest::newRow("surround") << hex("01800000") << QStringList{"HTR_surr"}
                                  << QStringList{"groupBox_2", "checkBoxlinsur"} << QStringList{"groupBox_8"};
        // With the first byte 0, every bit set still locks nothing.
        QTest::newRow("lock off") << hex("00FFFFFF") << QStringList{} << QStringList{}
                                  << QStringList{"micSlider_12", "sldr1_echo_vol", "groupBox_9", "groupBox_2"};
    }

    void lock_disablesItsGroup()
    {
        QFETCH(QByteArray, status);
        QFETCH(QStringList, shownOverlays);
        QFETCH(QStringList, disabled);
        QFETCH(QStringList, enabled);
        // Dual echo first, so echo 2's controls are enabled and a lock is the only reason for them
        // to be disabled.
        qobject_cast<QComboBox*>(widget("comboBox_echo_type"))->setCurrentIndex(2); // dual echo
        for (int i = 0; i < 4; ++i)
            topmolt->getDevice()->Set_Status(uchar(i), uchar(status[i]));
        // Lock state takes effect on the tick.
        dialog->timeOut();

        QStringList visible;
        for (const char* name : {"HTR_mic_2", "HTR_mus", "HTR_main", "HTR_surr", "HTR_sub", "HTR_cent", "HTR_com",
                                 "HTR_com_2"})
            if (!widget(name)->isHidden())
                visible << name;
        // Both lists are sorted so the comparison ignores order.
        shownOverlays.sort();
        visible.sort();
        QCOMPARE(visible, shownOverlays);
        for (const QString& name : disabled)
            QVERIFY2(!widget(name)->isEnabled(), qPrintable(name));
        for (const QString& name : enabled)
            QVERIFY2(widget(name)->isEnabled(), qPrintable(name));

        // A key on a locked control changes nothing.
        if (!disabled.isEmpty()) {
            QWidget* locked = widget(disabled.first());
            locked->setFocus();
            QTest::keyClick(locked, Qt::Key_Right);
            for (int tick = 0; tick < 3; ++tick)
                dialog->timeOut();
            QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
        }
    }

    // Each bit takes away every control of its group (a page, a compressor group with its
    // pair's link box) and nothing else; the flag alone, or the bits without it, take nothing.
    void lockBit_takesExactlyItsGroup_data()
    {
        // Containers stand for every control they hold; the link boxes go with the pair they
        // link, wherever the form places them.
        const QList<LockBit> bits{
            {1, 0x04,
             {"tab_2", "tab_3", "horizontalSlider", "horizontalSlider_2", "horizontalSlider_3", "horizontalSlider_8",
              "horizontalSlider_11"}},
            {1, 0x02, {"groupBox", "checkBoxlinkmic"}},
            {2, 0x02, {"groupBox_7", "checkBoxlinmus"}},
            {3, 0x01, {"groupBox_8", "checkBoxlinkmain"}},
            {1, 0x80, {"groupBox_2", "checkBoxlinsur"}},
            {2, 0x80, {"groupBox_6"}},
            {2, 0x20, {"groupBox_9"}},
        };
        // Rows come from addLockRows, and each row's expected locked controls are computed from
        // its status with the bit table above.
        addLockRows([bits](const QByteArray& status) { return lockedBy(status, bits); });
    }

    void lockBit_takesExactlyItsGroup()
    {
        QFETCH(QByteArray, status);
        QFETCH(QStringList, locked);
        qobject_cast<QComboBox*>(widget("comboBox_echo_type"))->setCurrentIndex(2); // dual echo
        // Dual echo and the reverb's extra rows make the largest set of controls visible before
        // locking.
        QTest::keyClick(dialog.get(), Qt::Key_M, Qt::AltModifier);        // the reverb's extra rows
        dialog->timeOut();
        // Turns containers in the expected list into the controls they hold.
        locked = controlsOf(locked);
        // A tab page's controls take input while their page is chosen, so each page is a surface
        // of its own, and the dialog the surface of the rest.
        const QList<std::pair<QWidget*, QStringList>> surfaces{
            {widget("tab_2"), controlsOf({"tab_2"})},
            {widget("tab_3"), controlsOf({"tab_3"})},
            {dialog.get(),
             controlsOf({"widget", "groupBox_9", "horizontalSlider", "horizontalSlider_2", "horizontalSlider_3",
                         "horizontalSlider_8", "pushButton", "pushButton_2"})},
        };
        // Records which controls take input on each surface before the lock, so the check compares
        // against that unlocked baseline.
        QList<QStringList> live;
        for (const auto& [surface, all] : surfaces)
            live.append(controlsTakingInput(*surface, all));

        for (int i = 0; i < 4; ++i)
            topmolt->getDevice()->Set_Status(uchar(i), uchar(status[i]));
        dialog->timeOut();
        for (int i = 0; i < surfaces.size(); ++i) {
            const QStringList& all = surfaces[i].second;
            QStringList lockedHere;
            // Gives each surface only the locked names it actually holds.
            for (const QString& name : locked) {
                if (all.contains(name))
                    lockedHere << name;
            }
            verifyLockTakesExactly(*surfaces[i].first, all, live[i], lockedHere);
        }
    }

    void lockOff_givesTheControlsBack()
    {
        // Status byte 0 switches locking on, and 0x06 in byte 1 sets the microphone (0x02) and
        // effects (0x04) bits.
        topmolt->getDevice()->Set_Status(0, 1);
        topmolt->getDevice()->Set_Status(1, 0x06);
        dialog->timeOut();
        QVERIFY(!widget("micSlider_12")->isEnabled());
        // Clearing only the first byte on the next tick gives back every control, the link box
        // included.
        topmolt->getDevice()->Set_Status(0, 0);
        dialog->timeOut();
        QVERIFY(widget("micSlider_12")->isEnabled());
        QVERIFY(widget("sldr1_echo_vol")->isEnabled());
        QVERIFY(widget("checkBoxlinkmic")->isEnabled());
    }

    // One click writes the music byte and raises exactly one link refresh. A second click clears
    // the byte.
    void linkBox_storesTheFlagAndTellsThePages()
    {
        RefreshLog observer;
        qobject_cast<QCheckBox*>(widget("checkBoxlinmus"))->click();
        QCOMPARE(int(zt_READ_DATA.data[zt::music_L_music_R_link]), 1);
        QCOMPARE(observer.events(), QList<RefreshLog::Event>({{refresh::cmd_link_info, 0, 0}}));
        qobject_cast<QCheckBox*>(widget("checkBoxlinmus"))->click();
        QCOMPARE(int(zt_READ_DATA.data[zt::music_L_music_R_link]), 0);
    }

    void unlinking_sendsTheFlagAndReadsNothing_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QByteArray>("frame");
        // Each link box's expected frame after unlinking, spelled out in hex.
        QTest::newRow("music") << "checkBoxlinmus" << hex("112233A30150022500" "78445566");
        QTest::newRow("mic") << "checkBoxlinkmic" << hex("112233A30140022500" "68445566");
        QTest::newRow("main") << "checkBoxlinkmain" << hex("112233A30151022500" "79445566");
        QTest::newRow("surround") << "checkBoxlinsur" << hex("112233A30154022500" "7C445566");
    }

    void unlinking_sendsTheFlagAndReadsNothing()
    {
        QFETCH(QString, box);
        QFETCH(QByteArray, frame);
        auto* check = qobject_cast<QCheckBox*>(widget(box));
        // Ticking the box without a click is not an edit. The click that follows unticks it, which
        // is the edit that gets sent.
        check->setChecked(true);
        check->click();
        dialog->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({frame}));
        // The plain call finds only the same single frame, so no program read follows an unlink.
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>({frame}));
    }

    void buttons_readTheAuxiliaryDataAndClose()
    {
        RefreshLog observer;
        // The first button sends a 0xDB request with an empty payload.
        qobject_cast<QAbstractButton*>(widget("pushButton"))->click();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({requestFrame(0xDB, {})}));
        qobject_cast<QAbstractButton*>(widget("pushButton_2"))->click();
        // Events from the read's answer are filtered out by type, so only the events raised by
        // closing are compared.
        QList<RefreshLog::Event> closing; // the answer to the read raises a refresh of its own
        const QList<RefreshLog::Event> events = observer.events();
        std::copy_if(events.begin(), events.end(), std::back_inserter(closing),
                     [](const RefreshLog::Event& event) {
                         return std::get<0>(event) != refresh::CMD_READ_AUX_DATA;
                     });
        QCOMPARE(closing, QList<RefreshLog::Event>({{refresh::cmd_yinchan_data, 0, 0},
                                                                   {refresh::cmd_yinchan_data, 0, 0}}));
        // The second button also hides the dialog.
        QVERIFY(!dialog->isVisible());
    }

    void linkOffline_waitsForTheLink()
    {
        disconnectLink();
        // Ticked without a click and then clicked to untick, so no program re-read is involved.
        qobject_cast<QCheckBox*>(widget("checkBoxlinkmic"))->setChecked(true);
        qobject_cast<QCheckBox*>(widget("checkBoxlinkmic"))->click(); // unlinks: no re-read
        dialog->timeOut();
        // Unlike a value edit, the link counter is kept while the link is down and waits for it.
        QCOMPARE(dialog->kc_miclink.pending(), 1);
        QVERIFY(connectLinkTo(peer->portName()));
        peer->processor().clearFrames();
        dialog->timeOut();
        QVERIFY(waitBehindMarker(peer->processor(), 1));
        QCOMPARE(peer->processor().payloadsOf(0x40), QList<QByteArray>({hex("2500")}));
        // After reconnecting, one tick sends the flag and clears the counter.
        QCOMPARE(dialog->kc_miclink.pending(), 0);
    }

    void linkDuringAnotherLinkProcedure_waitsForItsEnd()
    {
        qobject_cast<QCheckBox*>(widget("checkBoxlinsur"))->setChecked(true);
        qobject_cast<QCheckBox*>(widget("checkBoxlinsur"))->click();
        {
            // While this scope is alive another link procedure counts as running, and the dialog's
            // tick must keep the surround flag pending.
            const LinkProcedure::Scope otherPage;
            dialog->timeOut();
            QCOMPARE(dialog->kc_surrlink.pending(), 1);
        }
        // Once the scope ends, the next tick sends it.
        dialog->timeOut();
        QVERIFY(waitBehindMarker(peer->processor(), 1));
        QCOMPARE(peer->processor().payloadsOf(0x54), QList<QByteArray>({hex("2500")}));
    }

private:
    // Looks a control up by object name anywhere under the dialog. It returns null for an unknown
    // name, and callers use the result without checking.
    QWidget* widget(const QString& name) const { return dialog->findChild<QWidget*>(name); }

    // The controls that containers (tab pages, groups) hold, and named controls as they are. The
    // link boxes go with the pair they link, wherever the form places them.
    QStringList controlsOf(const QStringList& names) const
    {
        const QStringList links{"checkBoxlinkmic", "checkBoxlinmus", "checkBoxlinkmain", "checkBoxlinsur"};
        QStringList controls;
        for (const QString& name : names) {
            const QStringList held = inputControlsIn(*widget(name));
            for (const QString& control : held.isEmpty() ? QStringList{name} : held) {
                if (!links.contains(control) || names.contains(control) || name == QLatin1String("widget"))
                    controls << control;
            }
        }
        return controls;
    }

    // A focused setValue, so the change counts as an edit.
    void slide(const char* name, int position)
    {
        auto* slider = qobject_cast<QSlider*>(widget(name));
        QVERIFY(focus(slider));
        slider->setValue(position);
    }

    // The four echo caption labels, joined with "|" in a fixed order.
    QString captions() const
    {
        QStringList list;
        for (const char* name : {"label_79", "label_80", "label_112", "label_111"})
            list << shown(widget(name));
        return list.join('|');
    }

    std::unique_ptr<PtyPeer> peer;
    std::unique_ptr<AuxDialog> dialog;
};

// Switching a link on re-reads program 0 from the processor; these cases run the real waits.
class AuxDialogLinkTest : public QObject
{
    Q_OBJECT

private slots:
    // Unlike the edit class, this one keeps a real program manager installed and does not show the
    // dialog.
    void init()
    {
        zt_READ_DATA = {};
        topmolt->getDevice()->SetLanguage(0);
        peer = std::make_unique<PtyPeer>();
        // The FormProg must outlive the dialog's link waits, so cleanup clears the global pointer
        // before destroying it.
        programs = std::make_unique<FormProg>();
        testformprogmangent = programs.get();
        QVERIFY(connectLinkTo(peer->portName()));
        dialog = std::make_unique<AuxDialog>(nullptr);
        // Clears any prompts recorded by earlier cases, so a case can count the warnings it raises
        // itself.
        scriptedPrompt().shown.clear();
        peer->processor().clearFrames();
    }

    void cleanup()
    {
        dialog.reset();
        disconnectLink();
        testformprogmangent = nullptr;
        programs.reset();
        peer.reset();
    }

    void musicLinkOn_sendsWaitsRereadsAndReloads()
    {
        // Changes one byte of the processor's program 0, so a reload after the re-read can be seen
        // in label_12.
        QByteArray image = peer->processor().programImage(0);
        image[zt::rev_threshold] = char(77);
        peer->processor().setProgramImage(0, image);
        qobject_cast<QCheckBox*>(dialog->findChild<QWidget*>("checkBoxlinmus"))->click();

        QElapsedTimer clock;
        clock.start();
        // A single tick runs the whole procedure: the link frame, a wait of at least 100 ms, 42
        // block reads of program 0 and the reload.
        dialog->timeOut();
        const QList<ReceivedFrame> frames = peer->processor().receivedFrames();
        QVERIFY(frames.size() >= 43);
        QCOMPARE(frames.first().bytes, hex("112233A30150022501" "79445566"));
        for (int block = 0; block < 42; ++block) {
            QCOMPARE(frames[block + 1].cmd, uint8_t(0xF1));
            // Each read asks for program 0 and block n, in order from 0 to 41.
            QCOMPARE(frames[block + 1].payload, QByteArray(1, 0) + QByteArray(1, char(block)));
        }
        QVERIFY(clock.elapsed() >= 100);
        QCOMPARE(dialog->findChild<QLabel*>("label_12")->text(), QStringLiteral("77"));
        auto* progress = findProgress();
        QVERIFY(progress);
        // The progress dialog titled "Linking" shows this text and is hidden when the procedure
        // ends.
        QCOMPARE(progress->labelText(), QStringLiteral("Reading the linked channels..."));
        QVERIFY(progress->isHidden());
        QVERIFY(scriptedPrompt().shown.isEmpty());
        // No warning was shown and no link procedure is left running.
        QVERIFY(!LinkProcedure::running());
    }

    void mainRaisedDuringMusicsWait_goesOutAfterMusicsReads()
    {
        qobject_cast<QCheckBox*>(dialog->findChild<QWidget*>("checkBoxlinmus"))->click();
        // Fires 50 ms into music's wait and runs a tick nested inside it.
        QTimer::singleShot(50, dialog.get(), [this] {
            qobject_cast<QCheckBox*>(dialog->findChild<QWidget*>("checkBoxlinkmain"))->click();
            dialog->timeOut(); // a heartbeat nested in music's wait
        });
        dialog->timeOut();
        QList<uint8_t> commands;
        for (const ReceivedFrame& frame : peer->processor().receivedFrames())
            commands << frame.cmd;
        QCOMPARE(commands.first(), uint8_t(0x50));
        QCOMPARE(commands.count(0xF1), 84);
        // Main's flag waits for music's 1 + 42 frames and goes out at index 43. Its own re-read
        // then makes 84 reads in total.
        QCOMPARE(commands.indexOf(0x51), 43);
    }

    void channelBarLinkDuringTheReread_goesOutAfterIt()
    {
        FormChTool bar;
        qobject_cast<QCheckBox*>(dialog->findChild<QWidget*>("checkBoxlinmus"))->click();
        // Links the mic pair from the channel bar during the dialog's re-read, again with a nested
        // tick.
        QTimer::singleShot(50, &bar, [&bar] {
            bar.findChild<QCheckBox*>("checkBox_mic_A")->click();
            bar.timeOut(); // the channel bar's heartbeat, nested in the dialog's wait
        });
        dialog->timeOut();
        // Nothing from the bar goes out within the dialog's tick. The bar's next tick sends it
        // after the 43 frames of music's link and reads.
        QCOMPARE(peer->processor().payloadsOf(0x40), QList<QByteArray>());
        bar.timeOut();
        QList<uint8_t> commands;
        for (const ReceivedFrame& frame : peer->processor().receivedFrames())
            commands << frame.cmd;
        QCOMPARE(commands.indexOf(0x40), 43);
    }

    void failedReread_warnsOnce()
    {
        // The fake processor stops answering block reads, so the re-read fails.
        peer->processor().setSilentFor(0xF1, 0);
        qobject_cast<QCheckBox*>(dialog->findChild<QWidget*>("checkBoxlinkmic"))->click();
        dialog->timeOut();
        // Two rounds: each starts with block 0 of program 0 (the link sends what it queued later).
        QTRY_COMPARE_WITH_TIMEOUT(peer->processor().payloadsOf(0xF1).count(hex("0000")), 2, 30000);
        // Both failed rounds lead to a single warning, with this title and text.
        QCOMPARE(scriptedPrompt().shown.size(), 1);
        QCOMPARE(scriptedPrompt().shown.first().title, QStringLiteral("Read"));
        QCOMPARE(scriptedPrompt().shown.first().text, QStringLiteral("Read error."));
    }

    void noProgramManager_noRereadNoWarning()
    {
        // Without a program manager the link flag still goes out, but nothing is read and no
        // warning is shown.
        testformprogmangent = nullptr;
        qobject_cast<QCheckBox*>(dialog->findChild<QWidget*>("checkBoxlinsur"))->click();
        dialog->timeOut();
        QCOMPARE(peer->processor().payloadsOf(0x54), QList<QByteArray>({hex("2501")}));
        QVERIFY(waitBehindMarker(peer->processor()));
        QVERIFY(peer->processor().payloadsOf(0xF1).isEmpty());
        QVERIFY(scriptedPrompt().shown.isEmpty());
    }

private:
    // Looks among top-level widgets for the progress dialog titled "Linking", and returns null if
    // there is none.
    QProgressDialog* findProgress() const
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(top))
                if (progress->windowTitle() == QStringLiteral("Linking"))
                    return progress;
        return nullptr;
    }

    std::unique_ptr<PtyPeer> peer;
    std::unique_ptr<FormProg> programs;
    std::unique_ptr<AuxDialog> dialog;
};

// Runs both classes with the same arguments and returns the sum of their results, so any failing
// case gives a nonzero result.
int runAuxDialogEditTests(int argc, char** argv)
{
    int failures = 0;
    AuxDialogEditTest edits;
    failures += QTest::qExec(&edits, argc, argv);
    AuxDialogLinkTest links;
    failures += QTest::qExec(&links, argc, argv);
    return failures;
}

#include "tst_auxdialogedit.moc"
