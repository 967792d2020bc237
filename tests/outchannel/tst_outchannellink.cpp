/*
 * Qt Test cases drive the output channel editor page against a fake processor reached over a
 * pseudo-terminal link, and check both the device image and the request frames each edit sends.
 * The helpers in the anonymous namespace build the expected frames byte by byte, and write bands
 * straight into the image. Each test follows the same order: seed the image through device(),
 * select a channel, reload the page with a tick, wait behind the peer's marker and drop the
 * frames, then drive a widget, tick, and compare. init() zeroes the shared zt_READ_DATA image and
 * builds a fresh page, so no row sees another's state.
 */
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "LinkTestKit.h"
#include "OutChannelTestKit.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "missingpicturewarnings.h"
#include "programimage.h"
#include "widgetOutChannel.h"
#include "topmolt.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Bands of each channel 0 to 11.
constexpr std::array<int, 12> kBands = {12, 12, 5, 5, 3, 3, 3, 6, 6, 5, 5, 2};

// What an EQ reset puts into each band of a channel: the frequency index of the channel's default
// band frequency, and the channel's default Q index.
const QList<QList<int>> kResetFrequencies = {
    {61, 96, 130, 166, 191, 214, 238, 263, 286, 310, 346, 382},
    {35, 47, 83, 105, 119, 140, 155, 191, 227, 248, 263, 299},
    {96, 166, 238, 310, 382},
    {35, 47, 83, 105, 119},
    {61, 99, 128},
    {143, 263, 382},
    {143, 263, 382},
    {84, 143, 202, 263, 322, 382},
    {47, 83, 119, 155, 191, 227},
    {83, 119, 155, 191, 227},
    {83, 119, 155, 191, 227},
    {227, 367},
};
// One Q index per channel, the same for every band of that channel.
constexpr std::array<int, 12> kResetQ = {32, 32, 32, 32, 26, 39, 39, 35, 35, 26, 26, 39};

// The crossover frame of each channel: its parameter command and the base of its parameter ids.
struct FilterCommand
{
    // The request command that requestFrame() receives for this channel's crossover frames.
    int cmd;
    // Added to 5 for the high-pass id and to 6 for the low-pass id. For example, base 0x10 gives
    // 0x15 and 0x16.
    int base;
};
// Indexed by channel. Channels 0 and 1 share command 0x40 and differ only by base, as do 7 and 8
// and 9 and 10.
constexpr std::array<FilterCommand, 12> kFilterCommands = {{{0x40, 0x00}, {0x40, 0x10}, {0x50, 0x00},
                                                            {0x50, 0x10}, {0x52, 0x00}, {0x53, 0x00},
                                                            {0x41, 0x00}, {0x51, 0x00}, {0x51, 0x10},
                                                            {0x54, 0x00}, {0x54, 0x10}, {0x41, 0x03}}};

// Appends one char per value, in order. Callers split 16-bit values into low and high bytes
// themselves, so each value passed is meant as a single byte.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int value : values)
        out.append(char(value));
    return out;
}

// Command 0x20 carries a whole band: channel, band, frequency little-endian, gain little-endian,
// Q, then the packed type byte. The tests put the type in the low bits and 0x10 for bypass. For
// example, frequency 274 (0x112) goes out as 0x12, 0x01.
QByteArray bandFrame(int ch, int band, int freq, int gain, int q, int typeByte)
{
    return requestFrame(0x20, bytes({ch, band, freq & 0xFF, freq >> 8, gain & 0xFF, gain >> 8, q, typeByte}));
}

// Command 0x22 carries the channel, the band, the gain little-endian and a trailing zero byte.
// Gain 250 gives 0xFA, 0x00.
QByteArray graphicFrame(int ch, int band, int gain)
{
    return requestFrame(0x22, bytes({ch, band, gain & 0xFF, gain >> 8, 0}));
}

// Looks up the channel's command and base, then sends id, frequency little-endian and the slope
// code. Example: channel 9, low-pass, 390 Hz index (0x186) gives command 0x54, id 0x16, then 0x86,
// 0x01. The channel must be 0 to 11, because std::array's operator[] does not check it.
QByteArray filterFrame(int ch, bool lowPass, int freq, int slope)
{
    const FilterCommand& command = kFilterCommands[size_t(ch)];
    return requestFrame(command.cmd, bytes({command.base + (lowPass ? 6 : 5), freq & 0xFF, freq >> 8, slope}));
}

// Command 0x21. In these tests, kind 0 is the all-bypass switch and kind 1 the EQ mode, with value
// 1 for graphic.
QByteArray switchFrame(int kind, int ch, int value)
{
    return requestFrame(0x21, bytes({kind, ch, value}));
}

// Writes the band into the device image only, and sends nothing. Tests call it before the page's
// reload tick, so the controls load these values. typeAndBypass is the same packed byte that
// bandFrame() sends.
void setBand(int ch, int band, int freq, int gain, int q, int typeAndBypass)
{
    _struct_peq peq;
    peq.freq = uint16_t(freq);
    peq.gain = uint16_t(gain);
    peq.q = uint8_t(q);
    peq.type = uint8_t(typeAndBypass);
    device()->SET_CMD_PEQ_value(uchar(ch), uchar(band), peq);
}

// The control the linked-pair test drives. Rows carry it as an int and the test casts it back with
// Edit(edit), since QTest columns need a type Qt's meta-type system knows.
enum Edit {
    Frequency,
    Gain,
    Q,
    Type,
    Bypass,
    GraphicGain,
    HighPass,
    LowPass,
    HighSlope,
    LowSlope,
    AllBypass,
    Mode,
    Reset,
    GraphicReset,
    ModeParametric,
};

} // namespace

// The output channel editor on a processor that stays connected: what an edit writes into the
// image of each channel and which frames it sends, for the linked pairs, every channel's own
// defaults and the ends of the values' ranges. A tick is timeOut().
class OutChannelLinkTest : public QObject, private OutChannelFixture
{
    Q_OBJECT

private slots:
    // Runs once for the class. The warning filter goes in first, then the peer, then the link to
    // its port. Waiting until the peer is quiet keeps the connection's own traffic out of the
    // first test's frames.
    void initTestCase()
    {
        pictureWarnings.emplace();
        peer = std::make_unique<PtyPeer>();
        QVERIFY(connectLinkTo(peer->portName()));
        QVERIFY(waitUntilPeerQuiet(peer->processor()));
    }
    // Tears down in the reverse order of initTestCase(): the link before the peer it talks to,
    // then the warning filter.
    void cleanupTestCase()
    {
        disconnectLink();
        peer.reset();
        pictureWarnings.reset();
    }
    // Runs before every row, and leaves a freshly loaded page with no frames pending.
    void init()
    {
        // Zeroes every byte of the image, link flags included, so edits from one row never reach
        // the next.
        std::fill(std::begin(zt_READ_DATA.data), std::end(zt_READ_DATA.data), uint8_t(0));
        zt_READ_DATA.data[zt::sub_oper_mode] = 1;
        device()->SetLanguage(0);
        device()->setdance(0);
        // Every gain up to +12 dB stays as edited: the groups' maxima are 60 (300 + 60 = 360).
        for (uchar item : {uchar(23), uchar(24), uchar(25), uchar(26), uchar(27), uchar(28), uchar(29)})
            device()->set_CMD_CFG_PARA(item, 60);
        // A new page for every row, destroyed again in cleanup().
        page = std::make_unique<CWidgetOutChannel>();
        page->resize(951, 391);
        QVERIFY(showActive(*page));
        QVERIFY(focus(page.get())); // no control: reloads are no edits
        // The first tick loads the image into the controls. Waiting behind the marker and then
        // clearing drops whatever that load sent, so a test counts only its own frames.
        page->timeOut();
        QVERIFY(waitBehindMarker(processor()));
        processor().clearFrames();
    }
    // Sets the prompt back to No, so a reset click in a later row is declined unless that row asks
    // for Yes.
    void cleanup()
    {
        scriptedPrompt().answer = QMessageBox::No;
        page.reset();
    }

    // On a linked pair, edited from either channel: both channels' images hold the edit, one
    // frame goes out (band and all-bypass frames to the pair's first channel, crossover, slope
    // and reset frames to the channel shown), and the partner shows the edit once selected. The
    // EQ mode and the graphic EQ belong to the channel shown alone.
    void linkedPair_editOnEitherSide_reachesBothAsThePairRuleSays_data()
    {
        // Rows number 4 pairs × 2 shown sides × 15 edits, less the 4 crossover edits on each side
        // of the main pair: 120 − 8 = 112.
        QTest::addColumn<int>("linkFlag");
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("partner");
        QTest::addColumn<int>("edit");
        struct Pair
        {
            const char* name;
            int flag;
            int first;
            int second;
            bool crossover; // the main rows show no crossover controls
        };
        // In every pair the first channel is the lower number; the test relies on this when it
        // takes std::min as the pair's first.
        const Pair pairs[] = {
            {"microphones", zt::mic1_mic2_link, 0, 1, true},
            {"music", zt::music_L_music_R_link, 2, 3, true},
            {"main", zt::main_L_mian_R_link, 7, 8, false},
            {"surround", zt::sur_L_sur_R_link, 9, 10, true},
        };
        const std::pair<Edit, const char*> edits[] = {
            {Frequency, "band frequency"}, {Gain, "band gain"},
            {Q, "band Q"},                 {Type, "band type"},
            {Bypass, "band bypass"},       {GraphicGain, "graphic gain"},
            {HighPass, "high-pass"},       {LowPass, "low-pass"},
            {HighSlope, "high-pass slope"}, {LowSlope, "low-pass slope"},
            {AllBypass, "all-bypass"},     {Mode, "EQ mode"},
            {Reset, "EQ reset"},           {GraphicReset, "graphic EQ reset"},
            {ModeParametric, "parametric EQ mode"},
        };
        for (const Pair& pair : pairs) {
            for (const bool firstShown : {true, false}) {
                for (const auto& [edit, name] : edits) {
                    // Crossover edits are left out for pairs whose rows show no crossover
                    // controls.
                    const bool crossover = edit == HighPass || edit == LowPass || edit == HighSlope || edit == LowSlope;
                    if (crossover && !pair.crossover)
                        continue;
                    const int ch = firstShown ? pair.first : pair.second;
                    const int partner = firstShown ? pair.second : pair.first;
                    // Rows are named like "music 3, band Q".
                    QTest::addRow("%s %d, %s", pair.name, ch, name) << pair.flag << ch << partner << int(edit);
                }
            }
        }
    }
    // Both channels get identical known values before the link flag is set. After the edit, only
    // the expected frames, the two image values and the partner's display decide the row.
    void linkedPair_editOnEitherSide_reachesBothAsThePairRuleSays()
    {
        QFETCH(int, linkFlag);
        QFETCH(int, ch);
        QFETCH(int, partner);
        QFETCH(int, edit);
        // Band and all-bypass frames are addressed to this lower channel, whichever side was
        // edited.
        const int first = std::min(ch, partner);
        for (int channel : {ch, partner}) {
            // Seeds all 15 band slots, whatever kBands says, so every strip starts from 238, 240,
            // 10, peak.
            for (int band = 0; band < 15; ++band)
                setBand(channel, band, 238, 240, 10, 0);
            device()->setOutHPFFreqc(channel, 40);
            device()->setOutLPFFreqc(channel, 390);
            device()->setOutHPFSlopec(channel, 2); // 12 dB, Butterworth
            device()->setOutLPFSlopec(channel, 2);
            device()->setEQAllbypass(channel, 0);
            // Graphic edits need graphic mode for their sliders. The parametric mode edit needs it
            // too, so that clicking the parametric button changes the mode from 1 to 0.
            device()->setEQPeqgeq(channel, edit == GraphicGain || edit == GraphicReset || edit == ModeParametric ? 1 : 0);
            for (int band = 0; band < 10; ++band)
                device()->setOutGEQGainView(channel, band, 200);
        }
        // The link flag goes into the image directly; the reload tick after selecting the channel
        // lets the page pick it up.
        zt_READ_DATA.data[linkFlag] = 1;
        selectChannel(ch);
        page->timeOut();
        QVERIFY(waitBehindMarker(processor()));
        processor().clearFrames();

        // The edit, the frames it sends, the image value of a channel, the value before, the
        // value edited, whether the partner takes it, and the value the page shows.
        QList<QByteArray> frames;
        // Reads the edited value from a channel's image; it is called for both the shown channel
        // and the partner.
        std::function<int(int channel)> image;
        // Reads the edited value from the page, after the page has switched to the partner.
        std::function<int()> shown;
        int before = 0;
        int edited = 0;
        // True unless the edit belongs only to the channel shown: graphic gain, graphic reset and
        // both mode changes.
        bool partnerTakesIt = true;
        // Surround channels 9 and 10 use the steepness boxes with the _3 suffix.
        const bool surround = ch == 9 || ch == 10;
        switch (Edit(edit)) {
        case Frequency:
            QVERIFY(focus(w<QSpinBox>("spbxOutEQFreq_2")));
            w<QSpinBox>("spbxOutEQFreq_2")->setValue(274);
            // One tick sends a frequency edit.
            tick(1);
            // The frame carries the full band: the new frequency with the unchanged gain 240, Q 10
            // and peak type.
            frames = {bandFrame(first, 1, 274, 240, 10, 0)};
            image = [](int c) { return device()->getOutEQFreq(c, 1); };
            shown = [this] { return w<QSpinBox>("spbxOutEQFreq_2")->value(); };
            before = 238;
            edited = 274;
            break;
        case Gain:
            QVERIFY(focus(w<QSlider>("sldrOutEQGain_2")));
            w<QSlider>("sldrOutEQGain_2")->setValue(250);
            // Gains are paced by the tick counter, so the gain edits here give three ticks, which
            // lets a gain tick fall among them.
            tick(3);
            frames = {bandFrame(first, 1, 238, 250, 10, 0)};
            image = [](int c) { return device()->getOutEQGain(c, 1); };
            shown = [this] { return w<QSlider>("sldrOutEQGain_2")->value(); };
            before = 240;
            edited = 250;
            break;
        case Q:
            QVERIFY(focus(w<QSpinBox>("spbxOutEQQ_2")));
            w<QSpinBox>("spbxOutEQQ_2")->setValue(33);
            tick(1);
            frames = {bandFrame(first, 1, 238, 240, 33, 0)};
            image = [](int c) { return int(device()->getOutEQQ(c, 1)); };
            shown = [this] { return w<QSpinBox>("spbxOutEQQ_2")->value(); };
            before = 10;
            edited = 33;
            break;
        case Type:
            // Clicking the 12 dB low-shelf button sets type 1. The shown lambda maps button order
            // to type codes 0 to 4.
            w<QPushButton>("btnls12_2")->click();
            tick(1);
            frames = {bandFrame(first, 1, 238, 240, 10, 1)};
            image = [](int c) { return int(device()->getOutEQType(c, 1)); };
            shown = [this] {
                const char* buttons[] = {"btnpeq_2", "btnls12_2", "btnhs12_2", "btnls6_2", "btnhs6_2"};
                for (int type = 0; type < 5; ++type) {
                    if (w<QPushButton>(buttons[type])->isChecked())
                        return type;
                }
                return -1;
            };
            before = 0;
            edited = 1;
            break;
        case Bypass:
            QVERIFY(focus(w<QPushButton>("btnOutEQBypass_2")));
            w<QPushButton>("btnOutEQBypass_2")->click();
            tick(1);
            // Bypass sets 0x10 in the type byte, and the peak type 0 is kept.
            frames = {bandFrame(first, 1, 238, 240, 10, 0x10)};
            image = [](int c) { return device()->getOutEQBypass(c, 1) != 0 ? 1 : 0; };
            shown = [this] { return w<QPushButton>("btnOutEQBypass_2")->isChecked() ? 1 : 0; };
            before = 0;
            edited = 1;
            break;
        case GraphicGain:
            QVERIFY(focus(w<QSlider>("slider_g2")));
            w<QSlider>("slider_g2")->setValue(250);
            tick(3);
            // Graphic frames go to the channel shown, not to the pair's first, and the partner
            // keeps its 200.
            frames = {graphicFrame(ch, 1, 250)};
            image = [](int c) { return device()->getOutGEQGain(c, 1); };
            shown = [this] { return w<QSlider>("slider_g2")->value(); };
            before = 200;
            edited = 250;
            partnerTakesIt = false;
            break;
        case HighPass:
            QVERIFY(focus(w<QSlider>("sldrOutHPFFreq")));
            w<QSlider>("sldrOutHPFFreq")->setValue(100);
            tick(1);
            // The slope byte stays 2; only the frequency changes.
            frames = {filterFrame(ch, false, 100, 2)};
            image = [](int c) { return device()->getOutHPFFreq(c); };
            shown = [this] { return w<QSlider>("sldrOutHPFFreq")->value(); };
            before = 40;
            edited = 100;
            break;
        case LowPass:
            QVERIFY(focus(w<QSlider>("sldrOutLPFFreq")));
            w<QSlider>("sldrOutLPFFreq")->setValue(380);
            tick(1);
            frames = {filterFrame(ch, true, 380, 2)};
            image = [](int c) { return device()->getOutLPFFreq(c); };
            shown = [this] { return w<QSlider>("sldrOutLPFFreq")->value(); };
            before = 390;
            edited = 380;
            break;
        case HighSlope:
            // The type box to Bessel: 12 dB Bessel is code 1.
            QVERIFY(focus(w<QComboBox>("cbxHPFSlope")));
            // No tick follows: the expected frame is already sent on the change itself, and the
            // same holds for all-bypass, mode and reset.
            w<QComboBox>("cbxHPFSlope")->setCurrentIndex(0);
            frames = {filterFrame(ch, false, 40, 1)};
            image = [](int c) { return int(device()->getOutHPFSlope(c)); };
            shown = [this, surround] {
                const char* steepness = surround ? "cbxHPFdB_3" : "cbxHPFdB";
                // Code = 1 + 3 × steepness index + type index. Steepness 0 with type 1 gives 2,
                // the value before the edit; type 0 gives 1.
                return 1 + 3 * w<QComboBox>(steepness)->currentIndex() + w<QComboBox>("cbxHPFSlope")->currentIndex();
            };
            before = 2;
            edited = 1;
            break;
        case LowSlope:
            // The steepness box to 24 dB: 24 dB Butterworth is code 8. Music L shows no steepness
            // box: its type box to Bessel gives code 1.
            if (ch == 2) {
                QVERIFY(focus(w<QComboBox>("cbxLPFSlope")));
                w<QComboBox>("cbxLPFSlope")->setCurrentIndex(0);
                edited = 1;
            } else {
                auto* steepness = w<QComboBox>(surround ? "cbxLPFdB_3" : "cbxLPFdB");
                QVERIFY(focus(steepness));
                steepness->setCurrentIndex(2);
                // Steepness index 2 with type index 1 kept: 1 + 6 + 1 = 8.
                edited = 8;
            }
            // The slope byte is the code just chosen; the low-pass frequency stays 390.
            frames = {filterFrame(ch, true, 390, edited)};
            image = [](int c) { return int(device()->getOutLPFSlope(c)); };
            shown = [this, surround] {
                const char* steepness = surround ? "cbxLPFdB_3" : "cbxLPFdB";
                return 1 + 3 * w<QComboBox>(steepness)->currentIndex() + w<QComboBox>("cbxLPFSlope")->currentIndex();
            };
            before = 2;
            break;
        case AllBypass:
            w<QPushButton>("btnBypass")->click();
            // All-bypass goes to the pair's first channel, as the band frames do.
            frames = {switchFrame(0, first, 1)};
            image = [](int c) { return device()->getEQAllbypass(c) != 0 ? 1 : 0; };
            shown = [this] { return w<QPushButton>("btnBypass")->isChecked() ? 1 : 0; };
            before = 0;
            edited = 1;
            break;
        case Mode:
            w<QRadioButton>("radioButton_geq")->click();
            frames = {switchFrame(1, ch, 1)};
            image = [](int c) { return int(device()->getEQPeqgeq(c)); };
            shown = [this] { return w<QRadioButton>("radioButton_geq")->isChecked() ? 1 : 0; };
            before = 0;
            edited = 1;
            partnerTakesIt = false;
            break;
        case ModeParametric:
            w<QRadioButton>("radioButton_peq")->click();
            frames = {switchFrame(1, ch, 0)};
            image = [](int c) { return int(device()->getEQPeqgeq(c)); };
            // Reads the graphic radio, so a partner still in graphic mode shows 1, its value
            // before the edit.
            shown = [this] { return w<QRadioButton>("radioButton_geq")->isChecked() ? 1 : 0; };
            before = 1;
            edited = 0;
            partnerTakesIt = false;
            break;
        case Reset:
            // Yes lets the reset go ahead; cleanup() sets the prompt back to No.
            scriptedPrompt().answer = QMessageBox::Yes;
            w<QPushButton>("btnOutEQReset")->click();
            for (int band = 0; band < kBands[size_t(ch)]; ++band)
                frames << bandFrame(ch, band, kResetFrequencies[ch][band], 240, kResetQ[size_t(ch)], 0);
            image = [](int c) { return device()->getOutEQFreq(c, 1); };
            shown = [this] { return w<QSpinBox>("spbxOutEQFreq_2")->value(); };
            before = 238;
            // Band 1's default, for example 166 on channel 2.
            edited = kResetFrequencies[ch][1];
            break;
        case GraphicReset:
            scriptedPrompt().answer = QMessageBox::Yes;
            w<QPushButton>("btnOutEQReset")->click();
            for (int band = 0; band < kBands[size_t(ch)]; ++band)
                frames << graphicFrame(ch, band, 240);
            image = [](int c) { return device()->getOutGEQGain(c, 1); };
            shown = [this] { return w<QSlider>("slider_g2")->value(); };
            before = 200;
            edited = 240;
            partnerTakesIt = false;
            break;
        }

        // Compares the frames sent since the drain, in order, against the expected list.
        QCOMPARE(framesBeforeMarker(processor(), frames.size()), frames);
        QCOMPARE(image(ch), edited);
        QCOMPARE(image(partner), partnerTakesIt ? edited : before);
        // A parametric reset must reach every used band on both sides. kBands[ch] works for the
        // partner too, since both channels of each pair have the same band count.
        if (Edit(edit) == Reset) {
            for (int channel : {ch, partner}) {
                for (int band = 0; band < kBands[size_t(ch)]; ++band) {
                    const _struct_peq peq = device()->GET_CMD_PEQ(uchar(channel), uchar(band));
                    QCOMPARE(int(peq.freq), kResetFrequencies[ch][band]);
                    QCOMPARE(int(peq.gain), 240);
                    QCOMPARE(int(peq.q), kResetQ[size_t(ch)]);
                    QCOMPARE(int(peq.type), 0);
                }
            }
        }

        QVERIFY(showActive(*page)); // the reset's progress dialog took the active window
        QVERIFY(focus(page.get()));
        // Selecting the partner reloads the page from the partner's image, so the display check
        // shows what the partner holds.
        selectChannel(partner);
        QCOMPARE(shown(), partnerTakesIt ? edited : before);
    }

    // An EQ reset gives every band a channel uses its channel's own default frequency, 0 dB, the
    // channel's default Q and the peak type, not bypassed, and sends them band by band to that
    // channel; the band after the last one it uses and the unlinked partner keep what they held.
    void eqReset_givesEachChannelItsOwnDefaults_data()
    {
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("partner"); // -1: a single channel
        const char* names[] = {"mic A", "mic B", "music L", "music R", "subwoofer", "centre",
                               "echo", "main L", "main R", "surround L", "surround R", "reverb"};
        // Partners are symmetric: 0↔1, 2↔3, 7↔8 and 9↔10. The rest stand alone.
        const int partners[] = {1, 0, 3, 2, -1, -1, -1, 8, 7, 10, 9, -1};
        for (int ch = 0; ch < 12; ++ch)
            QTest::addRow("%d, %s", ch, names[ch]) << ch << partners[ch];
    }
    void eqReset_givesEachChannelItsOwnDefaults()
    {
        QFETCH(int, ch);
        QFETCH(int, partner);
        const int n = kBands[size_t(ch)];
        // Seeds all 15 slots with values no reset produces, so any slot the reset leaves alone
        // still reads 100, 200, 5, 0x11.
        for (int band = 0; band < 15; ++band)
            setBand(ch, band, 100, 200, 5, 0x11); // a low shelf, bypassed
        // init() left every link flag at zero, so the partner here is unlinked; only its band 0 is
        // seeded.
        if (partner >= 0)
            setBand(partner, 0, 100, 200, 5, 0x11);
        // Parametric mode, so the reset button resets the parametric bands.
        device()->setEQPeqgeq(ch, 0);
        selectChannel(ch);
        page->timeOut();
        QVERIFY(waitBehindMarker(processor()));
        processor().clearFrames();

        scriptedPrompt().answer = QMessageBox::Yes;
        w<QPushButton>("btnOutEQReset")->click();

        QList<QByteArray> frames;
        for (int band = 0; band < n; ++band)
            frames << bandFrame(ch, band, kResetFrequencies[ch][band], 240, kResetQ[size_t(ch)], 0);
        // Exactly n frames, one per used band. Subwoofer channel 4 sends 3.
        QCOMPARE(framesBeforeMarker(processor(), n), frames);
        for (int band = 0; band < n; ++band) {
            const _struct_peq peq = device()->GET_CMD_PEQ(uchar(ch), uchar(band));
            QCOMPARE(int(peq.freq), kResetFrequencies[ch][band]);
            QCOMPARE(int(peq.gain), 240);
            QCOMPARE(int(peq.q), kResetQ[size_t(ch)]);
            QCOMPARE(int(peq.type), 0);
        }
        // The slot right after the last used band. For channel 4 that is band 3, which must keep
        // its seeded values.
        const _struct_peq after = device()->GET_CMD_PEQ(uchar(ch), uchar(n));
        QCOMPARE(QList<int>({after.freq, after.gain, after.q, after.type}), QList<int>({100, 200, 5, 0x11}));
        if (partner >= 0) {
            const _struct_peq untouched = device()->GET_CMD_PEQ(uchar(partner), 0);
            QCOMPARE(QList<int>({untouched.freq, untouched.gain, untouched.q, untouched.type}),
                     QList<int>({100, 200, 5, 0x11}));
        }
        // The first strip shows band 0's default, for example 61 on channel 0.
        QCOMPARE(w<QSpinBox>("spbxOutEQFreq")->value(), kResetFrequencies[ch][0]);
    }

    // A band's frequency, gain and Q at the ends of their ranges go out as they are; one past an
    // end the control stops at the end. The gain also stops at the group's maximum (300 + its
    // maximum byte).
    void bandValueAtTheEndsOfItsRange_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("gainMaximum");
        QTest::addColumn<QByteArray>("frame");
        // Columns: the control, the value set, the microphones' gain maximum byte and the one
        // frame expected.
        QTest::newRow("frequency 35, 19.7 Hz") << "spbxOutEQFreq_2" << 35 << 60 << bandFrame(0, 1, 35, 240, 10, 0);
        QTest::newRow("frequency 34: stops at 35") << "spbxOutEQFreq_2" << 34 << 60 << bandFrame(0, 1, 35, 240, 10, 0);
        QTest::newRow("frequency 0: stops at 35") << "spbxOutEQFreq_2" << 0 << 60 << bandFrame(0, 1, 35, 240, 10, 0);
        QTest::newRow("frequency 394, 20200 Hz") << "spbxOutEQFreq_2" << 394 << 60 << bandFrame(0, 1, 394, 240, 10, 0);
        QTest::newRow("frequency 395: stops at 394") << "spbxOutEQFreq_2" << 395 << 60
                                                     << bandFrame(0, 1, 394, 240, 10, 0);
        QTest::newRow("Q 0") << "spbxOutEQQ_2" << 0 << 60 << bandFrame(0, 1, 238, 240, 0, 0);
        QTest::newRow("Q 39") << "spbxOutEQQ_2" << 39 << 60 << bandFrame(0, 1, 238, 240, 39, 0);
        QTest::newRow("Q 40: stops at 39") << "spbxOutEQQ_2" << 40 << 60 << bandFrame(0, 1, 238, 240, 39, 0);
        QTest::newRow("gain 0, -24 dB") << "sldrOutEQGain_2" << 0 << 60 << bandFrame(0, 1, 238, 0, 10, 0);
        QTest::newRow("gain 360, +12 dB") << "sldrOutEQGain_2" << 360 << 60 << bandFrame(0, 1, 238, 360, 10, 0);
        QTest::newRow("gain 361: stops at 360") << "sldrOutEQGain_2" << 361 << 60
                                                << bandFrame(0, 1, 238, 360, 10, 0);
        // The gain maximum is 300 + 10 = 310, so 360 stops at 310.
        QTest::newRow("gain 360 over a maximum of 10: 310") << "sldrOutEQGain_2" << 360 << 10
                                                            << bandFrame(0, 1, 238, 310, 10, 0);
        QTest::newRow("gain 310 at a maximum of 10") << "sldrOutEQGain_2" << 310 << 10
                                                     << bandFrame(0, 1, 238, 310, 10, 0);
    }
    void bandValueAtTheEndsOfItsRange()
    {
        QFETCH(QString, control);
        QFETCH(int, value);
        QFETCH(int, gainMaximum);
        QFETCH(QByteArray, frame);
        // Overrides the 60 that init() set for this item.
        device()->set_CMD_CFG_PARA(28, uchar(gainMaximum)); // the microphones' maximum
        setBand(0, 1, 238, 240, 10, 0);
        selectChannel(0);
        page->timeOut();
        QVERIFY(waitBehindMarker(processor()));
        processor().clearFrames();

        QWidget* edited = w<QWidget>(qPrintable(control));
        QVERIFY(focus(edited));
        // Gain rows drive the slider; frequency and Q rows drive spin boxes.
        if (auto* slider = qobject_cast<QSlider*>(edited))
            slider->setValue(value);
        else
            qobject_cast<QSpinBox*>(edited)->setValue(value);
        // Three ticks, enough for the paced gain rows as well as the others.
        tick(3);

        QCOMPARE(framesBeforeMarker(processor(), 1), QList<QByteArray>{frame});
        const _struct_peq held = device()->GET_CMD_PEQ(0, 1);
        // Rebuilds a band frame from the image, so the image must hold exactly the clamped value
        // that was sent.
        QCOMPARE(requestFrame(0x20, bytes({0, 1, held.freq & 0xFF, held.freq >> 8, held.gain & 0xFF, held.gain >> 8,
                                           held.q, held.type})),
                 frame);
    }

    // A crossover frequency dragged to the other filter's index goes to the index beside it, and
    // to the index beside it stays there: the low-pass stays above the high-pass of the image.
    void crossoverAtTheOtherFiltersIndex_staysBesideIt_data()
    {
        QTest::addColumn<int>("ch");
        QTest::addColumn<bool>("lowPass");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("stored");
        // A microphone, the subwoofer and surround L, each with the high-pass at 100 and the
        // low-pass at 200.
        for (int ch : {0, 4, 9}) {
            // The high-pass stands at 100, the low-pass at 200.
            QTest::addRow("%d, high-pass at 199", ch) << ch << false << 199 << 199;
            QTest::addRow("%d, high-pass at 200: 199", ch) << ch << false << 200 << 199;
            QTest::addRow("%d, low-pass at 101", ch) << ch << true << 101 << 101;
            QTest::addRow("%d, low-pass at 100: 101", ch) << ch << true << 100 << 101;
        }
    }
    void crossoverAtTheOtherFiltersIndex_staysBesideIt()
    {
        QFETCH(int, ch);
        QFETCH(bool, lowPass);
        QFETCH(int, value);
        QFETCH(int, stored);
        device()->setOutHPFFreqc(ch, 100);
        device()->setOutLPFFreqc(ch, 200);
        device()->setOutHPFSlopec(ch, 2);
        device()->setOutLPFSlopec(ch, 2);
        selectChannel(ch);
        page->timeOut();
        QVERIFY(waitBehindMarker(processor()));
        processor().clearFrames();

        auto* slider = w<QSlider>(lowPass ? "sldrOutLPFFreq" : "sldrOutHPFFreq");
        QVERIFY(focus(slider));
        slider->setValue(value);
        // The slider stops beside the other filter at setValue itself, before any tick: 200
        // becomes 199 and 100 becomes 101.
        QCOMPARE(slider->value(), stored);
        tick(1);

        QCOMPARE(framesBeforeMarker(processor(), 1), QList<QByteArray>{filterFrame(ch, lowPass, stored, 2)});
        // Only the edited filter changes; the other keeps its 100 or 200.
        QCOMPARE(device()->getOutHPFFreq(ch), lowPass ? 100 : stored);
        QCOMPARE(device()->getOutLPFFreq(ch), lowPass ? stored : 200);
    }

    // The last band a channel uses is shown and goes out; the strip after it is hidden.
    void lastBandOfEachChannel_goesOutAndTheNextStripIsHidden_data()
    {
        QTest::addColumn<int>("ch");
        for (int ch = 0; ch < 12; ++ch)
            QTest::addRow("%d, %d bands", ch, kBands[size_t(ch)]) << ch;
    }
    // Strip names count from 1, so widgetEQ_n shows band n − 1. On channel 11 (2 bands),
    // widgetEQ_2 is shown and widgetEQ_3 hidden.
    void lastBandOfEachChannel_goesOutAndTheNextStripIsHidden()
    {
        QFETCH(int, ch);
        const int n = kBands[size_t(ch)];
        // Only the last used band is seeded, so the frame shows its own 238, 240 and the new Q.
        setBand(ch, n - 1, 238, 240, 10, 0);
        selectChannel(ch);
        page->timeOut();
        QVERIFY(waitBehindMarker(processor()));
        processor().clearFrames();

        QVERIFY(!w<QWidget>(qPrintable(QStringLiteral("widgetEQ_%1").arg(n)))->isHidden());
        QVERIFY(w<QWidget>(qPrintable(QStringLiteral("widgetEQ_%1").arg(n + 1)))->isHidden());
        auto* q = w<QSpinBox>(qPrintable(QStringLiteral("spbxOutEQQ_%1").arg(n)));
        QVERIFY(focus(q));
        q->setValue(20);
        tick(1);
        // The Q of the last strip goes out for band n − 1 of the channel.
        QCOMPARE(framesBeforeMarker(processor(), 1), QList<QByteArray>{bandFrame(ch, n - 1, 238, 240, 20, 0)});
        QCOMPARE(int(device()->getOutEQQ(ch, n - 1)), 20);
    }

    // On the subwoofer the tick keeps the order once more against the image as it is then: an
    // edit that the image's other filter has passed meanwhile goes out beside it.
    void subwooferTickKeepsTheOrderAgainstTheImageOfItsTurn_data()
    {
        // Rows: the filter edited to 150, the other filter's value written into the image before
        // the tick, and the value that must then go out.
        QTest::addColumn<bool>("lowPass");
        QTest::addColumn<int>("otherMeanwhile");
        QTest::addColumn<int>("stored");
        // The high-pass stands at 100, the low-pass at 200; the edit takes 150.
        QTest::newRow("high-pass, low-pass meanwhile 140") << false << 140 << 139;
        // The low-pass at 151 is still above 150, so the edit goes out unchanged.
        QTest::newRow("high-pass, low-pass meanwhile 151") << false << 151 << 150;
        QTest::newRow("low-pass, high-pass meanwhile 160") << true << 160 << 161;
        QTest::newRow("low-pass, high-pass meanwhile 149") << true << 149 << 150;
    }
    void subwooferTickKeepsTheOrderAgainstTheImageOfItsTurn()
    {
        QFETCH(bool, lowPass);
        QFETCH(int, otherMeanwhile);
        QFETCH(int, stored);
        device()->setOutHPFFreqc(4, 100);
        device()->setOutLPFFreqc(4, 200);
        device()->setOutHPFSlopec(4, 2);
        device()->setOutLPFSlopec(4, 2);
        selectChannel(4);
        page->timeOut();
        QVERIFY(waitBehindMarker(processor()));
        processor().clearFrames();

        auto* slider = w<QSlider>(lowPass ? "sldrOutLPFFreq" : "sldrOutHPFFreq");
        QVERIFY(focus(slider));
        slider->setValue(150);
        // Moves focus off the slider before the image changes, leaving the edit pending until the
        // tick.
        QVERIFY(focus(page.get()));
        if (lowPass)
            device()->setOutHPFFreqc(4, otherMeanwhile);
        else
            device()->setOutLPFFreqc(4, otherMeanwhile);
        // This tick checks the pending 150 against the image's other filter as it is now.
        tick(1);

        QCOMPARE(framesBeforeMarker(processor(), 1), QList<QByteArray>{filterFrame(4, lowPass, stored, 2)});
        QCOMPARE(lowPass ? device()->getOutLPFFreq(4) : device()->getOutHPFFreq(4), stored);
    }

    // The tick counter that paces the gains runs to 10000 and then starts at 0 again: the tick
    // after 10000 is the first of a new count, a gain tick.
    void gainPaceGoesOnOverTheTickCounterWrap()
    {
        // The band is seeded before the 9998 ticks, so those ticks load it and the gain edit
        // starts from 240.
        setBand(0, 1, 238, 240, 10, 0);
        selectChannel(0);
        tick(9998); // and the tick of init(): 9999
        QVERIFY(waitBehindMarker(processor()));
        processor().clearFrames();
        QVERIFY(focus(w<QSlider>("sldrOutEQGain_2")));
        w<QSlider>("sldrOutEQGain_2")->setValue(250);
        tick(1); // 10000: no gain tick
        // Nothing goes out on tick 10000, though the gain edit is pending.
        QVERIFY(framesBeforeMarker(processor()).isEmpty());
        tick(1); // 0
        // After the wrap the counter is at 0, a gain tick, and the band goes out with its new
        // gain.
        QCOMPARE(framesBeforeMarker(processor(), 1), QList<QByteArray>{bandFrame(0, 1, 238, 250, 10, 0)});
    }

private:
    // The fake processor inside the peer. It is usable only between initTestCase() and
    // cleanupTestCase(), while peer is set.
    FakeProcessor& processor() { return peer->processor(); }

    // Created in initTestCase() and kept for the whole class, so every row talks to the same
    // connected processor.
    std::unique_ptr<PtyPeer> peer;
    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
};

// Runs this class through QTest::qExec with the given arguments and returns its exit code; the
// test object lives on the stack for the run.
int runOutChannelLinkTests(int argc, char** argv)
{
    OutChannelLinkTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_outchannellink.moc"
