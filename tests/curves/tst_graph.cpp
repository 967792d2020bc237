/*
 * Qt Test suite that drives one shared CWidgetGraph against the device model returned by dev(). It
 * checks how each output channel's EQ curve, band points and crossover points are drawn, how
 * drags, arrow keys and the wheel change stored values, which frames reach a PtyPeer standing in
 * for the processor, and how function and access locks veil the curve or take its input.
 * initTestCase builds the graph once; init resets links, lock status, aux mode and every channel's
 * bands and crossovers before each test; cleanup disconnects and ticks so queued sends drain.
 * Tests raise refreshes through notifyRefresh or setChannel, then inspect point places and tips,
 * curve pixels, device getters, RefreshLog events or frames captured before the peer's marker.
 */
#include "CurveTestKit.h"
#include "FakeProcessor.h"
#include "GraphTestKit.h"
#include "LinkTestKit.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"

#include <QKeyEvent>
#include <QScopeGuard>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

using Events = QList<RefreshLog::Event>;

// Slope code written to the edited channel in the crossover tests; the last byte of each expected
// crossover payload is this value, as the payload built in
// crossoverDrag_storesTheLinkedPartnerWhenSent shows.
constexpr uchar kSlope = 2;

// Builds the eight-byte band payload expected under command 0x20: channel, band, frequency index
// low then high byte, gain index low then high byte, Q, type. For example, bandFrame(0, 0, 238,
// 299, 32, 0) gives 00 00 EE 00 2B 01 20 00, since 299 is 0x12B.
QByteArray bandFrame(int ch, int band, int freq, int gain, int q, int type)
{
    // Each value is narrowed to one char, so frequency and gain must fit 16 bits and Q and type
    // one byte each for the frame to match.
    const char bytes[] = {char(ch), char(band), char(freq & 0xFF), char(freq >> 8), char(gain & 0xFF), char(gain >> 8),
                          char(q), char(type)};
    return QByteArray(bytes, sizeof bytes);
}

// Sends only a KeyPress, synchronously through sendEvent, so any stored change and any immediate
// send are done when it returns.
void sendKey(QWidget* widget, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The vertical angle delta carries the step: 120 is one notch up and -120 one notch down, with no
// pixel delta and no modifiers; the global position is mapped from the widget so handlers that use
// either agree.
void sendWheel(QWidget* widget, QPoint position, int delta)
{
    QWheelEvent event(position, widget->mapToGlobal(position), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// A linked pair whose crossovers stand apart, at 119 and 300 on both channels, the edited
// channel's slopes at kSlope.
void linkCrossoverPair(int ch, int partner, int linkByte)
{
    // Only the named link byte is set; init cleared all four, so no other pair is linked. The
    // partner's slopes keep init's 0 unless the caller overwrites them.
    zt_READ_DATA.data[linkByte] = 1;
    for (int c : {ch, partner}) {
        dev()->set_OutHPFFreq_value(c, 119);
        dev()->set_OutLPFFreq_value(c, 300);
    }
    dev()->set_OutHPFSlope_value(ch, kSlope);
    dev()->set_OutLPFSlope_value(ch, kSlope);
}

// One timeout of the device's timer; the graph's tickCount advances on it and queued band and
// crossover sends go out on chosen ticks, so tests tick to flush them.
void tick()
{
    dev()->notifyTimeOut();
}

} // namespace

// Each slot runs against the same graph and device; init restores shared state, so tests may rely
// on it but must undo any state init does not reset.
class TestGraph : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The C locale makes tip text use a dot, as in "1000.0Hz", whatever the system locale is.
        QLocale::setDefault(QLocale::c());
        // The pixel places the tests expect, such as x 549 for 1 kHz and y 71 for 0 dB, belong to
        // this size.
        size = std::make_unique<GraphSizeScope>(919, 201);
        graph = std::make_unique<CWidgetGraph>();
        // The graph's own size; the access-lock test gives its second graph the same size so the
        // same places apply.
        graph->resize(954, 232);
        // Every EQ-gain maximum at its default, +12 dB.
        for (uchar item : {23, 24, 25, 26, 27, 28, 29})
            dev()->set_CMD_CFG_PARA(item, 60);
    }

    // The graph goes before the size scope, so it never outlives the scope it was built under.
    void cleanupTestCase()
    {
        graph.reset();
        size.reset();
    }

    void init()
    {
        // Every pair unlinked; tests set just the one link byte they study.
        for (int link : {zt::mic1_mic2_link, zt::music_L_music_R_link, zt::main_L_mian_R_link, zt::sur_L_sur_R_link})
            zt_READ_DATA.data[link] = 0;
        zt_READ_DATA.data[zt::sub_oper_mode] = 1; // else the veil covers the output channels
        // Status bytes 0 to 3 cleared: byte 0 turns the function lock on and bytes 1 to 3 carry
        // the group bits in the lock tests.
        for (uchar index : {0, 1, 2, 3})
            dev()->Set_Status(index, 0);
        // A first number of 5 makes the refresh set the output mode; this one sets aux mode 0,
        // which the hover-point and crossover rows compare against.
        dev()->notifyRefresh(refresh::cmd_disMode, 5, 0);
        // Every output channel back to parametric mode, bypass off, each band at index 238 and
        // gain 240 (1 kHz, 0 dB in the drag rows) with Q 32 and type 0, and both crossovers at
        // their off ends 34 and 395 with slope code 0.
        for (int ch = 0; ch < kOutChannelCount; ++ch) {
            dev()->setEQPeqgeq(ch, 0);
            dev()->setEQAllbypass(ch, 0);
            for (int j = 0; j < PEQCH_MAX[size_t(ch)]; ++j)
                setBand(ch, j, 238, 240, 32, 0);
            dev()->set_OutHPFFreq_value(ch, 34);
            dev()->set_OutHPFSlope_value(ch, 0);
            dev()->set_OutLPFFreq_value(ch, 395);
            dev()->set_OutLPFSlope_value(ch, 0);
        }
        // Set last, so the redraw it raises shows channel 0 with the reset values.
        dev()->setChannel(0);
    }

    void cleanup()
    {
        // The link goes first, so the ticks below send into no peer.
        disconnectLink();
        // Let every pending send run out, offline.
        for (int i = 0; i < 7; ++i)
            tick();
    }

    // ---- redraw ----------------------------------------------------------------------------

    void hoverPointTurn_showsThePointsOfTheChannel_data()
    {
        // Expected visibility of the H and L points for a channel under an aux mode; band points
        // are checked against PEQCH_MAX in the test itself.
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("aux");
        QTest::addColumn<bool>("high");
        QTest::addColumn<bool>("low");
        // Channels 2, 3, 7 and 8 show neither crossover; the subwoofer shows both only in aux
        // modes 0 and 3; the centre then shows H alone, and in aux 1 and 2 neither.
        const struct { int ch; int aux; bool high; bool low; } rows[] = {
            {0, 0, true, true},   {1, 1, true, true},   {2, 0, false, false}, {3, 3, false, false},
            {4, 0, true, true},   {4, 1, false, false}, {4, 2, false, false}, {4, 3, true, true},   {5, 0, true, false}, {5, 2, false, false},
            {5, 1, false, false}, {5, 3, true, false},  {6, 1, true, true},   {7, 0, false, false},
            {8, 3, false, false}, {9, 1, true, true},   {10, 0, true, true},  {11, 3, true, true},
        };
        for (const auto& row : rows)
            QTest::addRow("channel %d, aux %d", row.ch, row.aux) << row.ch << row.aux << row.high << row.low;
    }

    void hoverPointTurn_showsThePointsOfTheChannel()
    {
        QFETCH(int, ch);
        QFETCH(int, aux);
        QFETCH(bool, high);
        QFETCH(bool, low);
        // The mode is set before the channel, so the redraw setChannel raises uses it.
        dev()->notifyRefresh(refresh::cmd_disMode, 5, aux);
        dev()->setChannel(ch);
        QCOMPARE(graph->highPassPoint().isVisible(), high);
        QCOMPARE(graph->lowPassPoint().isVisible(), low);
        // Band points up to the channel's own band count show and the rest of the kBandPoints
        // hide.
        for (int j = 0; j < CWidgetGraph::kBandPoints; ++j)
            QCOMPARE(graph->bandPoint(j).isVisible(), j < PEQCH_MAX[size_t(ch)]);
        // Parametric mode keeps the curve taking input, whatever crossovers show.
        QVERIFY(graph->widgetCurve->isEnabled());
    }

    void graphicMode_hidesTheBandPointsAndTakesNoInput()
    {
        // Channel 0 to graphic mode; redraw then hides every band point and disables the curve.
        dev()->setEQPeqgeq(0, 1);
        redraw();
        for (int j = 0; j < CWidgetGraph::kBandPoints; ++j)
            QVERIFY(!graph->bandPoint(j).isVisible());
        QVERIFY(!graph->widgetCurve->isEnabled());
        // Back to parametric so later tests start with the curve enabled.
        dev()->setEQPeqgeq(0, 0);
        redraw();
        QVERIFY(graph->widgetCurve->isEnabled());
    }

    void modeSwitches_tellTheProcessorAndSwitchTheBandPoints()
    {
        PtyPeer peer;
        // The peer plays the processor; frames it receives are read back through
        // receivedBeforeMarker.
        QVERIFY(connectLinkTo(peer.portName()));
        dev()->setChannel(2);
        // Setup sends are dropped, so only the four slot calls below count.
        peer.processor().clearFrames();

        // The slots are called directly, not by clicks, and act on the current channel 2.
        graph->on_radioButton_geq_clicked();
        QCOMPARE(int(dev()->getEQPeqgeq(2)), 1);
        QVERIFY(!graph->bandPoint(0).isVisible());
        QVERIFY(!graph->widgetCurve->isEnabled());
        graph->on_radioButton_peq_clicked();
        QCOMPARE(int(dev()->getEQPeqgeq(2)), 0);
        QVERIFY(graph->bandPoint(0).isVisible());
        QVERIFY(graph->widgetCurve->isEnabled());
        graph->on_btnBypass_clicked(true);
        graph->on_btnBypass_clicked(false);

        // Exactly one 0x21 payload per slot call, in call order: graphic, parametric, bypass on,
        // bypass off.
        QCOMPARE(payloadsIn(receivedBeforeMarker(peer.processor()), 0x21),
                 (QList<QByteArray>{QByteArray::fromHex("010201"), QByteArray::fromHex("010200"),
                                    QByteArray::fromHex("000201"), QByteArray::fromHex("000200")}));
    }

    void redraw_writesTipsAndPlacesPoints_data()
    {
        // Band 0 sits at index 238 and gain 300: gain index 240 is 0 dB in steps of 0.1 dB, so 300
        // gives 6.0 dB and y 43, 1 kHz giving x 549.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QPoint>("place");
        // A peak shows frequency, gain and bandwidth; a low shelf drops the bandwidth line.
        QTest::newRow("peak") << 0 << "1000.0Hz\n6.0dB\nBW:0.991" << QPoint(549, 43);
        QTest::newRow("low shelf") << 1 << "1000.0Hz\n6.0dB" << QPoint(549, 43);
        // A low-pass band shows a whole-hertz frequency, empty gain and bandwidth lines, and is
        // placed on the 0 dB row whatever its gain.
        QTest::newRow("low-pass: on the 0 dB line") << 3 << "1000Hz\n\n" << QPoint(549, 71);
        // An unknown type gets no tip but is still placed at its gain.
        QTest::newRow("unknown type") << 9 << "" << QPoint(549, 43);
    }

    void redraw_writesTipsAndPlacesPoints()
    {
        QFETCH(int, type);
        QFETCH(QString, tip);
        QFETCH(QPoint, place);
        // Arguments are channel, band, frequency index, gain index, Q and type, as in bandFrame.
        setBand(0, 0, 238, 300, 31, type);
        redraw();
        QCOMPARE(graph->bandPoint(0).tipText(), tip);
        QCOMPARE(placeOf(graph->bandPoint(0)), place);
    }

    void redraw_showsCrossoversOffAtTheirEnds()
    {
        // Index 34, init's high-pass value, is the off position: the tip shows the off caption and
        // the point sits at x 10 on the 0 dB row.
        redraw(); // channel 0, high-pass at 34
        QCOMPARE(graph->highPassPoint().tipText(), QStringLiteral("关\n\n"));
        QCOMPARE(placeOf(graph->highPassPoint()), QPoint(10, 71));

        // Index 119 shows as 101.0 Hz.
        dev()->set_OutHPFFreq_value(0, 119);
        redraw();
        QCOMPARE(graph->highPassPoint().tipText(), QStringLiteral("101.0Hz\n\n"));

        dev()->set_OutLPFFreq_value(4, 275); // 2040 Hz, the subwoofer's off position
        dev()->set_OutLPFSlope_value(4, kSlope);
        dev()->setChannel(4);
        // The low-pass at its subwoofer off index shows the off caption and sits at x 907 near the
        // right edge.
        QCOMPARE(graph->lowPassPoint().tipText(), QStringLiteral("关\n\n"));
        QCOMPARE(placeOf(graph->lowPassPoint()), QPoint(907, 71));
        const QImage* image = graph->channelCurve(4).image();
        // An opaque pixel on the 0 dB row near the right edge shows no roll-off is drawn.
        QVERIFY(image->pixelColor(900, 71).alpha() >= 200); // drawn flat up to 20200 Hz
    }

    void redraw_drawsAnOffHighPassOnlyOnTheSurround_data()
    {
        // With the high-pass off at 34 but slope code kSlope, only the surround channels 9 and 10
        // draw its slope, reaching -12 dB at 10 Hz; other channels stay flat.
        QTest::addColumn<int>("ch");
        QTest::addColumn<bool>("sloped");
        QTest::newRow("mic A: flat") << 0 << false;
        QTest::newRow("music L: flat") << 2 << false;
        QTest::newRow("surround L: -12 dB at 10 Hz") << 9 << true;
        QTest::newRow("surround R: -12 dB at 10 Hz") << 10 << true;
    }

    void redraw_drawsAnOffHighPassOnlyOnTheSurround()
    {
        QFETCH(int, ch);
        QFETCH(bool, sloped);
        dev()->set_OutHPFSlope_value(ch, kSlope);
        dev()->setChannel(ch);
        const QImage& image = *graph->channelCurve(ch).image();
        // An opaque pixel at x 2 (10 Hz) within one row of y counts as the stroke passing there.
        auto strokeNear = [&image](int y) {
            for (int row = y - 1; row <= y + 1; ++row) {
                if (image.pixelColor(2, row).alpha() >= 200)
                    return true;
            }
            return false;
        };
        QCOMPARE(strokeNear(71), !sloped);  // 0 dB
        QCOMPARE(strokeNear(129), sloped);  // -12 dB
    }

    void redraw_drawsTheCrossoversEachChannelsOutputTakes_data()
    {
        // Each row sets both filters of the channel, applies an aux mode and says whether the
        // high-pass bends the curve at 10 Hz and the low-pass at 18700 Hz.
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("aux");
        QTest::addColumn<int>("slope");
        QTest::addColumn<int>("lowPass");
        QTest::addColumn<bool>("highSloped");
        QTest::addColumn<bool>("lowSloped");
        // The high-pass at 101 Hz, the low-pass at 481 Hz unless the row says otherwise.
        QTest::newRow("mic A") << 0 << 0 << 2 << 200 << true << true;
        QTest::newRow("music R") << 3 << 0 << 2 << 200 << true << true;
        QTest::newRow("subwoofer, aux 0") << 4 << 0 << 2 << 200 << true << true;
        // In aux modes 1 and 2 the subwoofer draws neither crossover, while in aux 0 and 3 it
        // draws both.
        QTest::newRow("subwoofer, aux 1") << 4 << 1 << 2 << 200 << false << false;
        QTest::newRow("subwoofer, aux 3") << 4 << 3 << 2 << 200 << true << true;
        // The low-pass at 275 is the subwoofer's off position, so that end stays flat while the
        // high-pass still bends.
        QTest::newRow("subwoofer, low-pass at 2040 Hz") << 4 << 0 << 2 << 275 << true << false;
        // The centre draws only its high-pass in aux 0 and 3.
        QTest::newRow("centre, aux 0") << 5 << 0 << 2 << 200 << true << false;
        QTest::newRow("centre, aux 1") << 5 << 1 << 2 << 200 << false << false;
        QTest::newRow("subwoofer, aux 2") << 4 << 2 << 2 << 200 << false << false;
        QTest::newRow("centre, aux 2") << 5 << 2 << 2 << 200 << false << false;
        QTest::newRow("centre, aux 3") << 5 << 3 << 2 << 200 << true << false;
        // Echo and reverb still bend with slope code 0.
        QTest::newRow("echo, slope code 0") << 6 << 0 << 0 << 200 << true << true;
        // Main L draws neither filter.
        QTest::newRow("main L") << 7 << 0 << 2 << 200 << false << false;
        QTest::newRow("surround R") << 10 << 0 << 2 << 200 << true << true;
        QTest::newRow("reverb, slope code 0") << 11 << 0 << 0 << 200 << true << true;
    }

    void redraw_drawsTheCrossoversEachChannelsOutputTakes()
    {
        QFETCH(int, ch);
        QFETCH(int, aux);
        QFETCH(int, slope);
        QFETCH(int, lowPass);
        QFETCH(bool, highSloped);
        QFETCH(bool, lowSloped);
        dev()->set_OutHPFFreq_value(ch, 119);
        dev()->set_OutHPFSlope_value(ch, uchar(slope));
        dev()->set_OutLPFFreq_value(ch, lowPass);
        dev()->set_OutLPFSlope_value(ch, uchar(slope));
        // Mode first, then channel, so the redraw setChannel raises uses both.
        dev()->notifyRefresh(refresh::cmd_disMode, 5, aux);
        dev()->setChannel(ch);
        const QImage& image = *graph->channelCurve(ch).image();
        // True when any of rows 70 to 72 at column x is opaque, that is, the curve still lies on
        // the 0 dB line there.
        auto flatAt = [&image](int x) {
            for (int row = 70; row <= 72; ++row) {
                if (image.pixelColor(x, row).alpha() >= 200)
                    return true;
            }
            return false;
        };
        const CCoordinateCalculator map;
        QCOMPARE(!flatAt(2), highSloped);                  // 10 Hz
        // indexToX turns a frequency index into its column, 390 being 18700 Hz.
        QCOMPARE(!flatAt(map.indexToX(390)), lowSloped); // 18700 Hz
    }

    // A crossover refresh feeds the filter as a full redraw does, except that the echo and
    // the reverb keep their slope code there: at their off positions, where a full redraw draws
    // them flat, the slope then shows.
    void crossoverRefresh_drawsTheChannelsOwnTypes_data()
    {
        // Each row raises one refresh for each filter, by frequency or by slope command, and
        // compares the curve before and after.
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("highCmd");
        QTest::addColumn<int>("lowCmd");
        QTest::addColumn<bool>("slopedByRedraw");  // both filters, after a full redraw
        QTest::addColumn<bool>("slopedByRefresh"); // after the crossover refreshes
        const int hpFreq = refresh::cmd_setOutHPFFreq;
        const int hpSlope = refresh::cmd_setOutHPFSlope;
        const int lpFreq = refresh::cmd_setOutLPFFreq;
        const int lpSlope = refresh::cmd_setOutLPFSlope;
        // Most channels draw their off crossovers flat both ways; surround L bends both ways; echo
        // and reverb bend only after the refreshes.
        QTest::newRow("mic A") << 0 << hpFreq << lpFreq << false << false;
        QTest::newRow("music R") << 3 << hpSlope << lpSlope << false << false;
        QTest::newRow("subwoofer") << 4 << hpFreq << lpFreq << false << false;
        QTest::newRow("centre") << 5 << hpSlope << lpSlope << false << false;
        QTest::newRow("echo, frequency") << 6 << hpFreq << lpFreq << false << true;
        QTest::newRow("echo, slope") << 6 << hpSlope << lpSlope << false << true;
        QTest::newRow("main R") << 8 << hpFreq << lpFreq << false << false;
        QTest::newRow("surround L") << 9 << hpFreq << lpFreq << true << true;
        QTest::newRow("reverb, frequency") << 11 << hpFreq << lpFreq << false << true;
        QTest::newRow("reverb, slope") << 11 << hpSlope << lpSlope << false << true;
    }

    void crossoverRefresh_drawsTheChannelsOwnTypes()
    {
        QFETCH(int, ch);
        QFETCH(int, highCmd);
        QFETCH(int, lowCmd);
        QFETCH(bool, slopedByRedraw);
        QFETCH(bool, slopedByRefresh);
        constexpr uchar kSteepSlope = 5; // 18 dB Butterworth
        dev()->set_OutHPFFreq_value(ch, 34); // both off
        dev()->set_OutHPFSlope_value(ch, kSteepSlope);
        dev()->set_OutLPFFreq_value(ch, 395);
        dev()->set_OutLPFSlope_value(ch, kSteepSlope);
        dev()->setChannel(ch);
        const CCoordinateCalculator map;
        // The image is fetched inside each call, so the checks after the refreshes see the curve
        // rendered then, not the one captured before.
        const auto sloped = [&](int x) {
            const QImage& image = *graph->channelCurve(ch).image();
            for (int row = 70; row <= 72; ++row) {
                if (image.pixelColor(x, row).alpha() >= 200)
                    return false;
            }
            return true;
        };
        // At the off positions 34 and 395 a full redraw decides whether the steep slope shows.
        QCOMPARE(sloped(2), slopedByRedraw);                  // 10 Hz
        QCOMPARE(sloped(map.indexToX(392)), slopedByRedraw); // 19400 Hz

        // The channel goes as the refreshes' first number.
        dev()->notifyRefresh(highCmd, ch, 0);
        dev()->notifyRefresh(lowCmd, ch, 0);
        dev()->setEQIndex(0); // renders the curve from the filters as they now are
        QCOMPARE(sloped(2), slopedByRefresh);
        QCOMPARE(sloped(map.indexToX(392)), slopedByRefresh);
    }

    void maxValue_setsTheTopLevelOfAGroup_data()
    {
        // The first number is the maximum value and the second the group; the rows imply a level
        // of 6 dB plus 0.1 dB per unit, so 60 gives 12.0, 15 gives 7.5 and 0 gives 6.0.
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("group");
        QTest::addColumn<double>("level");
        QTest::newRow("default maximum") << 60 << 104 << 12.0;
        QTest::newRow("lowest") << 0 << 104 << 6.0;
        // Group 103 matches no channel, so the 7.5 dB set first stays on the subwoofer.
        QTest::newRow("no such group") << 60 << 103 << 7.5;
    }

    void maxValue_setsTheTopLevelOfAGroup()
    {
        QFETCH(int, value);
        QFETCH(int, group);
        QFETCH(double, level);
        dev()->notifyRefresh(refresh::CMD_MAX_VALUE, 15, 104); // 7.5 dB first
        dev()->notifyRefresh(refresh::CMD_MAX_VALUE, value, group);
        // Channel 4, the subwoofer, is in group 104, while channel 5 keeps the default maximum.
        QCOMPARE(graph->topLevel(4), level);
        QCOMPARE(graph->topLevel(5), 12.0);
        // Back to 60 so later tests see the subwoofer at 12 dB.
        dev()->notifyRefresh(refresh::CMD_MAX_VALUE, 60, 104);
    }

    void maxValue_setsTheTopLevelOfEveryChannelOfItsGroup_data()
    {
        // Groups and the channels they reach: 100 the microphones, 102 music, 104 subwoofer, 105
        // centre, 106 echo with reverb, 107 main, 109 surround.
        QTest::addColumn<int>("group");
        QTest::addColumn<QList<int>>("channels");
        QTest::newRow("microphones") << 100 << QList<int>({0, 1});
        QTest::newRow("music") << 102 << QList<int>({2, 3});
        QTest::newRow("subwoofer") << 104 << QList<int>({4});
        QTest::newRow("centre") << 105 << QList<int>({5});
        QTest::newRow("echo and reverb") << 106 << QList<int>({6, 11});
        QTest::newRow("main") << 107 << QList<int>({7, 8});
        QTest::newRow("surround") << 109 << QList<int>({9, 10});
    }

    void maxValue_setsTheTopLevelOfEveryChannelOfItsGroup()
    {
        QFETCH(int, group);
        QFETCH(QList<int>, channels);
        dev()->notifyRefresh(refresh::CMD_MAX_VALUE, 30, group); // 9 dB
        // Every channel's level is read before the maximum is restored, so the restore runs before
        // any comparison.
        QList<double> levels;
        for (int ch = 0; ch < kOutChannelCount; ++ch)
            levels.append(graph->topLevel(ch));
        dev()->notifyRefresh(refresh::CMD_MAX_VALUE, 60, group);
        for (int ch = 0; ch < kOutChannelCount; ++ch)
            QCOMPARE(levels.at(ch), channels.contains(ch) ? 9.0 : 12.0);
    }

    // The output-mode refresh names a group by its second number too: with a first number other
    // than 5 it is a group's new maximum, with 5 it is also the output mode.
    void disMode_setsTheTopLevelOfTheGroupItNames_data()
    {
        QTest::addColumn<int>("arg1");
        QTest::addColumn<int>("arg2");
        QTest::addColumn<double>("subLevel");
        QTest::addColumn<int>("auxMode");
        // A first number of 30 acts as a maximum: 6 + 3.0 gives 9.0 dB for group 104, and the aux
        // mode stays at init's 0.
        QTest::newRow("a maximum for the subwoofer") << 30 << 104 << 9.0 << 0;
        QTest::newRow("a maximum for no group") << 30 << 103 << 12.0 << 0;
        // With 5 first, the second number 104 becomes the aux mode and also names the subwoofer's
        // group, whose maximum becomes 6 + 0.5, that is 6.5 dB.
        QTest::newRow("mode 104 is the subwoofer's group too") << 5 << 104 << 6.5 << 104;
        // Mode 2 names no group, so every level stays at 12 dB.
        QTest::newRow("mode 2 names no group") << 5 << 2 << 12.0 << 2;
    }

    void disMode_setsTheTopLevelOfTheGroupItNames()
    {
        QFETCH(int, arg1);
        QFETCH(int, arg2);
        QFETCH(double, subLevel);
        QFETCH(int, auxMode);
        dev()->notifyRefresh(refresh::cmd_disMode, arg1, arg2);
        // Level and mode are read before the restore below, which puts group 104 back at 60 before
        // any comparison.
        const double level = graph->topLevel(4);
        const int mode = graph->auxOutputMode();
        dev()->notifyRefresh(refresh::CMD_MAX_VALUE, 60, 104);
        QCOMPARE(level, subLevel);
        QCOMPARE(graph->topLevel(5), 12.0);
        QCOMPARE(mode, auxMode);
    }

    // Nothing raises it, but the graphic-EQ refresh places every band of the channel at its
    // centre and gain, within the drawn levels.
    void graphicRefresh_placesTheBandsAtTheirCentresAndGains()
    {
        // Channel 1 in graphic mode, so the refresh places graphic bands; the guard puts it back
        // to parametric even when a comparison returns early.
        dev()->setEQPeqgeq(1, 1);
        dev()->setChannel(1);
        const auto restore = qScopeGuard([] { dev()->setEQPeqgeq(1, 0); });
        // Gains 360, 0, 290 and 240 stand for +12, -24, +5 and 0 dB at 0.1 dB per step from 240.
        const int gains[] = {360, 0, 290, 240};
        for (int j = 0; j < 4; ++j)
            dev()->setOutGEQGain(1, j, gains[j]);
        // Only this refresh places the points; setChannel above ran before the gains were set.
        dev()->notifyRefresh(refresh::cmd_disp_eq_all, 0, 0);
        const CCoordinateCalculator map;
        // The first four graphic bands sit at 19.7, 25, 50 and 76 Hz.
        QCOMPARE(placeOf(graph->bandPoint(0)), QPoint(map.freqToX(19.7), map.gainToY(12.0)));
        QCOMPARE(placeOf(graph->bandPoint(1)), QPoint(map.freqToX(25.0), map.gainToY(-24.0)));
        QCOMPARE(placeOf(graph->bandPoint(2)), QPoint(map.freqToX(50.0), map.gainToY(5.0)));
        QCOMPARE(placeOf(graph->bandPoint(3)), QPoint(map.freqToX(76.0), map.gainToY(0.0)));
        // Placed but hidden, since graphic mode never shows band points.
        for (int j = 0; j < CWidgetGraph::kBandPoints; ++j)
            QVERIFY(!graph->bandPoint(j).isVisible());
    }

    void auxMode_onTheSubwooferSelectsItAgain()
    {
        dev()->setChannel(4);
        // Records the refreshes raised from here on, while the subwoofer is on screen.
        RefreshLog observer;
        // Aux mode 2 while channel 4 is shown; per the hover-point rows it shows no crossovers in
        // this mode.
        dev()->notifyRefresh(refresh::cmd_disMode, 5, 2);
        QCOMPARE(int(graph->auxOutputMode()), 2);
        Events raised;
        for (const auto& event : observer.events()) {
            // The mode refresh itself and EQ index updates are dropped; what remains is what the
            // graph raised to select the subwoofer again.
            if (std::get<0>(event) != refresh::cmd_disMode && std::get<0>(event) != refresh::UI_UPDATE_EQ_INDEX)
                raised.append(event);
        }
        // Three events in this order, two of them carrying channel 4.
        QCOMPARE(raised, (Events{{224, 4, 0}, {229, 0, 0}, {235, 4, 0}}));
    }

    void referenceCurve_followsTheChannelsValues()
    {
        // A size of its own for this test: here 1 kHz is at x 524 instead of 549.
        GraphSizeScope startSize(878, 202);
        // Surround L, band 0 at +6 dB, with its high-pass at 101 Hz and a slope, so one curve has
        // both a boost and a roll-off.
        setBand(9, 0, 238, 300, 31, 0);
        dev()->set_OutHPFFreq_value(9, 119);
        dev()->set_OutHPFSlope_value(9, kSlope);
        dev()->setChannel(9);
        const QImage& image = *graph->channelCurve(9).image();
        // An opaque pixel within one row of y at column x counts as the stroke passing there.
        auto strokeNear = [&image](int x, int y) {
            for (int row = y - 1; row <= y + 1; ++row) {
                if (image.pixelColor(x, row).alpha() >= 200)
                    return true;
            }
            return false;
        };
        QVERIFY(strokeNear(524, 43));  // +6.0 dB at 1 kHz
        QVERIFY(strokeNear(184, 129)); // -12.0 dB at 50.6 Hz
        QVERIFY(strokeNear(105, 173)); // -21.0 dB at 25.3 Hz
        // The area under the stroke is filled with translucent cyan, alpha 38.
        QCOMPARE(image.pixelColor(524, 150), QColor(0, 255, 255, 38));
    }

    void bypass_drawsFlatAndCaptionsOnlyTheWholeEqualiser_data()
    {
        // Band 0 of surround L at +6 dB, bypassed either alone or with the whole equaliser; the
        // stroke at 1 kHz must move to 0 dB in both cases.
        QTest::addColumn<bool>("bandBypassed");
        QTest::addColumn<bool>("allBypassed");
        QTest::addColumn<int>("strokeY"); // at 1 kHz
        QTest::newRow("neither") << false << false << 43; // +6 dB
        QTest::newRow("the band") << true << false << 72; // 0 dB
        QTest::newRow("the whole equaliser") << false << true << 72;
    }

    void bypass_drawsFlatAndCaptionsOnlyTheWholeEqualiser()
    {
        QFETCH(bool, bandBypassed);
        QFETCH(bool, allBypassed);
        QFETCH(int, strokeY);
        GraphSizeScope startSize(878, 202);
        setBand(9, 0, 238, 300, 31, 0);
        // The per-band switch of band 0.
        dev()->setOutEQBypass(9, 0, bandBypassed ? 1 : 0);
        // The whole-equaliser switch, reset by init's setEQAllbypass.
        dev()->setEQAllbypass(9, allBypassed ? 1 : 0);
        dev()->setChannel(9);
        // Read before the band bypass is undone below.
        const bool captionShown = !graph->labelbypass->isHidden();
        const QImage& image = *graph->channelCurve(9).image();
        // The most opaque row of the 1 kHz column is taken as the stroke; on equal alpha the upper
        // row stays, since only a stronger pixel replaces it.
        int strongestRow = -1;
        for (int y = 0; y < image.height(); ++y) {
            if (strongestRow < 0 || image.pixelColor(524, y).alpha() > image.pixelColor(524, strongestRow).alpha())
                strongestRow = y;
        }
        // Band bypass undone before the checks, since init does not reset it.
        dev()->setOutEQBypass(9, 0, 0);
        QVERIFY2(std::abs(strongestRow - strokeY) <= 1, qPrintable(QString::number(strongestRow)));
        // The "Bypassed" caption tells the whole equaliser's switch only.
        QCOMPARE(captionShown, allBypassed);
    }

    // ---- drag ------------------------------------------------------------------------------

    void dragBand_landsUnderThePointer_data()
    {
        // Cursor place and the band-0 frequency and gain indices it must store on channel 0.
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<int>("freq");
        QTest::addColumn<int>("gain");
        QTest::newRow("1 kHz, 0 dB") << QPoint(549, 71) << 238 << 240;
        // Row 43 stores 299, +5.9 dB, not 300.
        QTest::newRow("1 kHz, +5.9 dB") << QPoint(549, 43) << 238 << 299;
        QTest::newRow("upper left") << QPoint(200, 20) << 87 << 347;
        // Row 100 draws -5.9, -6.0 and -6.1 dB: the one nearest 0 dB.
        QTest::newRow("1 kHz, row of three levels") << QPoint(549, 100) << 238 << 181;
        // Corners clamp the band to frequency index 35, one above the crossover off index 34, and
        // 394, and to gain 360 (+12 dB) and 0 (-24 dB).
        QTest::newRow("top left corner") << QPoint(0, 0) << 35 << 360;
        QTest::newRow("bottom right corner") << QPoint(918, 200) << 394 << 0;
    }

    void dragBand_landsUnderThePointer()
    {
        QFETCH(QPoint, cursor);
        QFETCH(int, freq);
        QFETCH(int, gain);
        // Places the points, so the drag starts where band 0 is.
        redraw();
        drag(*graph, graph->bandPoint(0), cursor);
        QCOMPARE(dev()->getOutEQFreq(0, 0), freq);
        QCOMPARE(dev()->getOutEQGain(0, 0), gain);
    }

    void dragBand_redrawsThePointOnTheCursorsRowAndColumn()
    {
        const CCoordinateCalculator map;
        // Every row strictly between +12 and -24 dB must round-trip from pointer to stored gain
        // and back to the same row.
        const int top = map.gainToY(12.0);
        const int bottom = map.gainToY(-24.0);
        for (int y = top + 1; y < bottom; ++y) {
            // Redraw before each drag so the point is found at its current place, and after, so y
            // is read from the stored value.
            redraw();
            drag(*graph, graph->bandPoint(0), QPoint(549, y));
            redraw();
            QCOMPARE(graph->bandPoint(0).y(), y);
        }
        // Between 90.1 and 94 Hz the stored frequency may land two columns from the pointer;
        // elsewhere one.
        const int gapFrom = map.freqToX(90.1);
        const int gapTo = map.freqToX(94.0);
        // Columns from index 35 to 394, the whole band range, on the 0 dB row.
        for (int x = map.indexToX(35); x <= map.indexToX(394); ++x) {
            redraw();
            drag(*graph, graph->bandPoint(0), QPoint(x, 71));
            redraw();
            const int allowed = x >= gapFrom && x <= gapTo ? 2 : 1;
            QVERIFY2(std::abs(graph->bandPoint(0).x() - x) <= allowed, qPrintable(QString::number(x)));
        }
    }

    void dragBand_staysInTheRangeOfItsType_data()
    {
        // Each row starts band 0 at index 300 and gain 240 and drags it to an edge; the type and
        // channel bound where it may go.
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("type");
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<int>("freq");
        QTest::addColumn<int>("gain");
        // A low shelf on the subwoofer cannot pass 238 and on a mic stops at 382.
        QTest::newRow("low shelf, subwoofer, right edge") << 4 << 1 << QPoint(918, 71) << 238 << 240;
        QTest::newRow("low shelf, mic, right edge") << 0 << 1 << QPoint(918, 71) << 382 << 240;
        // A high shelf on a mic stops at 65 on the left.
        QTest::newRow("high shelf, mic, left edge") << 0 << 2 << QPoint(0, 71) << 65 << 240;
        // A low-pass band takes frequency index 367 and keeps gain 240 wherever it is dropped.
        QTest::newRow("low-pass anywhere") << 0 << 3 << QPoint(100, 10) << 367 << 240;
        // Type 4 moves like a peak, across the whole range 35 to 394.
        QTest::newRow("type 4 like a peak, subwoofer, right edge") << 4 << 4 << QPoint(918, 71) << 394 << 240;
        QTest::newRow("type 4 like a peak, mic, left edge") << 0 << 4 << QPoint(0, 71) << 35 << 240;
    }

    void dragBand_staysInTheRangeOfItsType()
    {
        QFETCH(int, ch);
        QFETCH(int, type);
        QFETCH(QPoint, cursor);
        QFETCH(int, freq);
        QFETCH(int, gain);
        // Index 300 and gain 240, away from every edge, so any move shows.
        setBand(ch, 0, 300, 240, 32, type);
        dev()->setChannel(ch);
        drag(*graph, graph->bandPoint(0), cursor);
        QCOMPARE(dev()->getOutEQFreq(ch, 0), freq);
        QCOMPARE(dev()->getOutEQGain(ch, 0), gain);
    }

    void dragHighPass_toTheFarLeftSwitchesItOff()
    {
        dev()->set_OutHPFFreq_value(0, 119);
        redraw();
        // Far past the left edge the high-pass goes to 34, the off index.
        drag(*graph, graph->highPassPoint(), QPoint(-50, 71));
        QCOMPARE(dev()->getOutHPFFreq(0), 34);
        redraw();
        // Redrawn off, the point is back at x 10 on the 0 dB row.
        QCOMPARE(placeOf(graph->highPassPoint()), QPoint(10, 71));
    }

    void dragCrossover_staysInTheRangeOfItsChannel_data()
    {
        // Each row sets the other filter of the channel, drags one crossover to x -50 or 1000 and
        // expects the index stored.
        QTest::addColumn<int>("ch");
        QTest::addColumn<bool>("highPass");
        QTest::addColumn<int>("otherIndex"); // the other filter of the channel
        QTest::addColumn<int>("cursorX");
        QTest::addColumn<int>("index");
        // The channels whose "H" and "L" are drawn; far left is x -50, far right x 1000.
        QTest::newRow("mic H, far right") << 0 << true << 395 << 1000 << 394;
        // A high-pass stops one index below its low-pass: 200 gives 199.
        QTest::newRow("mic H, below its low-pass") << 1 << true << 200 << 1000 << 199;
        QTest::newRow("mic L, far left") << 0 << false << 34 << -50 << 35;
        // A low-pass stops one index above its high-pass: 100 gives 101.
        QTest::newRow("mic L, above its high-pass") << 1 << false << 100 << -50 << 101;
        // Channel caps: the subwoofer high-pass stops at 239, its low-pass between 65 and 275; the
        // centre high-pass at 176.
        QTest::newRow("subwoofer H, far right") << 4 << true << 395 << 1000 << 239;
        QTest::newRow("subwoofer H, below its low-pass") << 4 << true << 150 << 1000 << 149;
        QTest::newRow("subwoofer L, far left") << 4 << false << 34 << -50 << 65;
        QTest::newRow("subwoofer L, far right") << 4 << false << 34 << 1000 << 275;
        QTest::newRow("centre H, far right") << 5 << true << 395 << 1000 << 176;
        // Echo and reverb high-passes stop at 238; the echo low-pass starts at 346 and the reverb
        // low-pass reaches 395.
        QTest::newRow("echo H, far right") << 6 << true << 395 << 1000 << 238;
        QTest::newRow("echo L, far left") << 6 << false << 34 << -50 << 346;
        QTest::newRow("echo L, above its high-pass") << 6 << false << 360 << -50 << 361;
        QTest::newRow("reverb H, far right") << 11 << true << 395 << 1000 << 238;
        QTest::newRow("reverb L, far right") << 11 << false << 34 << 1000 << 395;
        // Surround filters cover the whole table, held only by the other filter.
        QTest::newRow("surround H, far right") << 9 << true << 395 << 1000 << 394;
        QTest::newRow("surround L, far left") << 10 << false << 34 << -50 << 35;
        QTest::newRow("surround L, far right") << 10 << false << 34 << 1000 << 395;
    }

    void dragCrossover_staysInTheRangeOfItsChannel()
    {
        QFETCH(int, ch);
        QFETCH(bool, highPass);
        QFETCH(int, otherIndex);
        QFETCH(int, cursorX);
        QFETCH(int, index);
        // The dragged filter starts at 119 (high-pass) or 370 (low-pass), the other at the row's
        // index.
        if (highPass) {
            dev()->set_OutHPFFreq_value(ch, 119);
            dev()->set_OutLPFFreq_value(ch, otherIndex);
        } else {
            dev()->set_OutHPFFreq_value(ch, otherIndex);
            dev()->set_OutLPFFreq_value(ch, 370);
        }
        dev()->setChannel(ch);
        const CHoverPoint& point = highPass ? graph->highPassPoint() : graph->lowPassPoint();
        // The point must be drawn on this channel before dragging it means anything.
        QVERIFY(point.isDrawn());
        drag(*graph, point, QPoint(cursorX, 71));
        QCOMPARE(highPass ? dev()->getOutHPFFreq(ch) : dev()->getOutLPFFreq(ch), index);
    }

    void press_selectsABandInTheEditorButNotForACrossover_data()
    {
        // -1 presses the high-pass point, any other value that band's point.
        QTest::addColumn<int>("point"); // -1 the high-pass, else a band
        QTest::addColumn<int>("band");  // the current band afterwards
        QTest::newRow("band 4") << 3 << 3;
        QTest::newRow("high-pass") << -1 << 0;
    }

    void press_selectsABandInTheEditorButNotForACrossover()
    {
        QFETCH(int, point);
        QFETCH(int, band);
        // Band 3 at index 300, so its point does not overlap bands 0 to 2 at 238.
        setBand(0, 3, 300, 240, 32, 0); // apart from the other bands
        dev()->set_OutHPFFreq_value(0, 119);
        redraw();
        const CHoverPoint& pressed = point < 0 ? graph->highPassPoint() : graph->bandPoint(point);
        RefreshLog observer;
        // Press and release at the point's place, with no move between.
        sendMouse(graph->widgetCurve, QEvent::MouseButtonPress, placeOf(pressed));
        sendMouse(graph->widgetCurve, QEvent::MouseButtonRelease, placeOf(pressed));
        // Current band and point state are read before band 0 is selected again below.
        const int current = dev()->getEQIndex();
        const bool active = pressed.isActive();
        bool editorTold = false;
        for (const RefreshLog::Event& event : observer.events())
            editorTold = editorTold || event == RefreshLog::Event{refresh::UI_UPDATE_EQ_INDEX, 3, 0};
        dev()->setEQIndex(0); // band 0 selected again, its point on top, for the tests that follow
        QCOMPARE(current, band);
        QCOMPARE(editorTold, point >= 0);
        // A pressed crossover becomes the active point too, though it selects no band.
        QVERIFY(active);
    }

    // ---- sends -----------------------------------------------------------------------------

    void bandDrag_goesOutTwiceOnTheSendingTicks()
    {
        PtyPeer peer;
        QVERIFY(connectLinkTo(peer.portName()));
        redraw();
        // Setup frames dropped, so only the drag's sends are counted.
        peer.processor().clearFrames();

        // Dropped where band 0 already is, so the values stay 238 and 240 and still go out.
        drag(*graph, graph->bandPoint(0), QPoint(549, 71));
        // A drag sends nothing by itself; sends wait for ticks.
        QCOMPARE(receivedBeforeMarker(peer.processor()).size(), 0);
        QList<unsigned> sendingTicks;
        for (int i = 0; i < 9; ++i) {
            tick();
            const QList<QByteArray> sent = payloadsIn(receivedBeforeMarker(peer.processor()), 0x20);
            peer.processor().clearFrames();
            for (const QByteArray& payload : sent) {
                QCOMPARE(payload, bandFrame(0, 0, 238, 240, 32, 0));
                // The graph's tick count is noted for each band frame seen after a tick.
                sendingTicks.append(graph->tickCount());
            }
        }
        // Two sends in nine ticks: the first on a multiple of three, the second three ticks later.
        QCOMPARE(sendingTicks.size(), 2);
        QCOMPARE(sendingTicks[0] % 3, 0u);
        QCOMPARE(sendingTicks[1], sendingTicks[0] + 3);
    }

    void bandDrag_theTickAfter10000AlsoSends()
    {
        // The tick count carries over from earlier tests, since the graph is shared, so it is
        // ticked up to 10000 first.
        while (graph->tickCount() != 10000)
            tick();
        PtyPeer peer;
        QVERIFY(connectLinkTo(peer.portName()));
        redraw();
        drag(*graph, graph->bandPoint(0), QPoint(549, 71));
        peer.processor().clearFrames();
        tick(); // 10001: back to 0, and sends
        // The count goes from 10000 back to 0, and 0 is a multiple of three, so this tick is a
        // sending tick.
        QCOMPARE(graph->tickCount(), 0u);
        QCOMPARE(payloadsIn(receivedBeforeMarker(peer.processor()), 0x20).size(), 1);
    }

    void bandDrag_onALinkedMicStoresBothSendsItsOwn()
    {
        // Microphones linked, mic B edited below.
        zt_READ_DATA.data[zt::mic1_mic2_link] = 1;
        PtyPeer peer;
        QVERIFY(connectLinkTo(peer.portName()));
        dev()->setChannel(1);
        peer.processor().clearFrames();
        drag(*graph, graph->bandPoint(0), QPoint(549, 43));
        // Both microphones store the dragged gain at once, before any tick.
        QCOMPARE(dev()->getOutEQGain(0, 0), 299);
        QCOMPARE(dev()->getOutEQGain(1, 0), 299);
        for (int i = 0; i < 6; ++i)
            tick();
        const QList<QByteArray> sent = payloadsIn(receivedBeforeMarker(peer.processor()), 0x20);
        // Both sends carry mic B's channel, 1, and none goes out for mic A.
        QCOMPARE(sent, (QList<QByteArray>{bandFrame(1, 0, 238, 299, 32, 0), bandFrame(1, 0, 238, 299, 32, 0)}));
    }

    // The dragged band, its Q with it, goes into the partner's record too; the processor hears
    // of the dragged channel's band only, twice. On the output channels the copy in use takes it
    // and the other copy keeps its band.
    void bandDrag_storesTheLinkedPartnerOnly_data()
    {
        // Each row drags band 0 of ch to +5.9 dB with one link byte set and says whether the
        // partner's stored band follows.
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("partner");
        QTest::addColumn<int>("linkByte"); // the one link byte set
        QTest::addColumn<bool>("partnerFollows");
        QTest::addColumn<bool>("dance"); // the dance copies in use
        const struct
        {
            const char* name;
            int ch;
            int partner;
            int linkByte;
        } pairs[] = {
            {"mic A", 0, 1, zt::mic1_mic2_link},         {"mic B", 1, 0, zt::mic1_mic2_link},
            {"music L", 2, 3, zt::music_L_music_R_link}, {"music R", 3, 2, zt::music_L_music_R_link},
            {"main L", 7, 8, zt::main_L_mian_R_link},    {"main R", 8, 7, zt::main_L_mian_R_link},
            {"surround L", 9, 10, zt::sur_L_sur_R_link}, {"surround R", 10, 9, zt::sur_L_sur_R_link},
        };
        // Every pair with its own link byte: the partner follows.
        for (const auto& pair : pairs)
            QTest::addRow("%s, its link", pair.name) << pair.ch << pair.partner << pair.linkByte << true << false;
        // Channels 7 to 10 also run with the dance copies in use.
        for (const auto& pair : pairs) {
            if (pair.ch >= 7)
                QTest::addRow("%s, its link, dance copy", pair.name)
                    << pair.ch << pair.partner << pair.linkByte << true << true;
        }
        // A link byte of another pair: the partner keeps its band.
        QTest::newRow("music L, mic link") << 2 << 3 << int(zt::mic1_mic2_link) << false << false;
        QTest::newRow("main R, surround link") << 8 << 7 << int(zt::sur_L_sur_R_link) << false << false;
        QTest::newRow("surround L, main link") << 9 << 10 << int(zt::main_L_mian_R_link) << false << false;
        QTest::newRow("mic B, music link") << 1 << 0 << int(zt::music_L_music_R_link) << false << false;
    }

    void bandDrag_storesTheLinkedPartnerOnly()
    {
        QFETCH(int, ch);
        QFETCH(int, partner);
        QFETCH(int, linkByte);
        QFETCH(bool, partnerFollows);
        QFETCH(bool, dance);
        // The dance copies are turned off even when a comparison returns early.
        const auto restoreSing = qScopeGuard([] { dev()->setdance(0); });
        if (dance) {
            dev()->setdance(1);
            // With dance on, the band is written here, and the test checks after turning dance off
            // that the other copy kept gain 240 on both channels.
            for (int c : {ch, partner})
                setBand(c, 0, 238, 240, 32, 0);
        }
        // Q 20 on the partner, so a following partner shows the dragged band's Q of 32 was copied
        // too.
        setBand(partner, 0, 238, 240, 20, 0); // a Q of its own
        zt_READ_DATA.data[linkByte] = 1;
        PtyPeer peer;
        QVERIFY(connectLinkTo(peer.portName()));
        dev()->setChannel(ch);
        peer.processor().clearFrames();

        drag(*graph, graph->bandPoint(0), QPoint(549, 43));
        // The stored record of band 0 as frequency, gain, Q and type.
        const auto record = [](int c) {
            const _struct_peq peq = dev()->GET_CMD_PEQ(uchar(c), 0);
            return QList<int>{peq.freq, peq.gain, peq.q, peq.type};
        };
        QCOMPARE(record(ch), (QList<int>{238, 299, 32, 0}));
        QCOMPARE(record(partner), partnerFollows ? (QList<int>{238, 299, 32, 0}) : (QList<int>{238, 240, 20, 0}));
        for (int i = 0; i < 6; ++i)
            tick();
        // Two identical sends, both for the dragged channel ch, never for the partner.
        QCOMPARE(payloadsIn(receivedBeforeMarker(peer.processor()), 0x20),
                 (QList<QByteArray>{bandFrame(ch, 0, 238, 299, 32, 0), bandFrame(ch, 0, 238, 299, 32, 0)}));
        if (dance) {
            dev()->setdance(0);
            QCOMPARE(dev()->getOutEQGain(ch, 0), 240);
            QCOMPARE(dev()->getOutEQGain(partner, 0), 240);
        }
    }

    // Like a dragged band, a dragged crossover goes out for the channel it was dragged on; the
    // editor, now on another channel, is not told of it.
    void crossoverDrag_thenChannelChange_goesOutForTheDraggedChannel()
    {
        // Channel 0 gets a sloped high-pass at 119; channel 9 gets 119 too, to show it is left
        // alone.
        dev()->set_OutHPFFreq_value(0, 119);
        dev()->set_OutHPFSlope_value(0, kSlope);
        dev()->set_OutHPFFreq_value(9, 119);
        PtyPeer peer;
        QVERIFY(connectLinkTo(peer.portName()));
        redraw();
        // To x 0, the off end, index 34.
        drag(*graph, graph->highPassPoint(), QPoint(0, 71));
        // The channel changes before the tick that sends.
        dev()->setChannel(9);
        peer.processor().clearFrames();
        RefreshLog observer;
        tick();
        const QList<ReceivedFrame> frames = receivedBeforeMarker(peer.processor());
        QCOMPARE(frames.size(), 1);
        // One 0x40 frame, the command the microphones' crossovers use, for channel 0's high-pass.
        QCOMPARE(frames[0].cmd, uint8_t(0x40));
        QCOMPARE(frames[0].payload, QByteArray::fromHex("05220002"));
        // No cmd_disHP_data reaches the editor, now on channel 9.
        QVERIFY(observer.eventsOf(refresh::cmd_disHP_data).isEmpty());
        QCOMPARE(dev()->getOutHPFFreq(0), 34);
        QCOMPARE(dev()->getOutHPFFreq(9), 119);
    }

    void bandDrag_thenChannelChange_stillSendsTheDraggedBand()
    {
        PtyPeer peer;
        QVERIFY(connectLinkTo(peer.portName()));
        // Band 2 at index 200, away from bands 0 and 1 at 238.
        setBand(0, 2, 200, 240, 32, 0); // apart from bands 0 and 1
        redraw();
        drag(*graph, graph->bandPoint(2), QPoint(549, 43));
        // The channel changes before the ticks that send.
        dev()->setChannel(2);
        peer.processor().clearFrames();
        for (int i = 0; i < 6; ++i)
            tick();
        const QList<QByteArray> sent = payloadsIn(receivedBeforeMarker(peer.processor()), 0x20);
        // Both sends still name channel 0, band 2.
        QCOMPARE(sent, (QList<QByteArray>{bandFrame(0, 2, 238, 299, 32, 0), bandFrame(0, 2, 238, 299, 32, 0)}));
        QCOMPARE(graph->pendingMark(2, 2), 0);
    }

    void crossoverDrag_goesOutOnTheNextTick()
    {
        // Microphones linked; both start with the high-pass at 119, mic A with a slope.
        zt_READ_DATA.data[zt::mic1_mic2_link] = 1;
        dev()->set_OutHPFFreq_value(0, 119);
        dev()->set_OutHPFSlope_value(0, kSlope);
        dev()->set_OutHPFFreq_value(1, 119);
        PtyPeer peer;
        QVERIFY(connectLinkTo(peer.portName()));
        redraw();
        drag(*graph, graph->highPassPoint(), QPoint(0, 71));
        QCOMPARE(dev()->getOutHPFFreq(1), 119); // the partner follows at the send
        peer.processor().clearFrames();
        RefreshLog observer;
        tick();
        const QList<ReceivedFrame> frames = receivedBeforeMarker(peer.processor());
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frames[0].cmd, uint8_t(0x40));
        QCOMPARE(frames[0].payload, QByteArray::fromHex("05220002"));
        // The send raises cmd_disHP_data with the new index 34, and mic B's high-pass is updated
        // then.
        QVERIFY(observer.events().contains({refresh::cmd_disHP_data, 34, 0}));
        QCOMPARE(dev()->getOutHPFFreq(1), 34);
    }

    // A dragged crossover goes into the partner when it is sent; the processor hears of the
    // dragged channel's filter only, with the channel's own slope. The crossovers of the music
    // and main channels are never drawn, so no drag reaches their link.
    void crossoverDrag_storesTheLinkedPartnerWhenSent_data()
    {
        // Each row drags one crossover of ch with one link byte set and expects one frame with the
        // command and parameter id below.
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("partner");
        QTest::addColumn<bool>("highPass");
        QTest::addColumn<int>("linkByte"); // the one link byte set
        QTest::addColumn<bool>("partnerFollows");
        QTest::addColumn<int>("cmd");  // of the dragged channel's frame
        QTest::addColumn<int>("base"); // its parameter ids: base + 5 high-pass, base + 6 low-pass
        const struct
        {
            const char* name;
            int ch;
            int partner;
            int linkByte;
            int cmd;
            int base;
        } pairs[] = {
            {"mic A", 0, 1, zt::mic1_mic2_link, 0x40, 0x00},
            {"mic B", 1, 0, zt::mic1_mic2_link, 0x40, 0x10},
            {"surround L", 9, 10, zt::sur_L_sur_R_link, 0x54, 0x00},
            {"surround R", 10, 9, zt::sur_L_sur_R_link, 0x54, 0x10},
        };
        for (const auto& pair : pairs) {
            for (bool highPass : {true, false})
                QTest::addRow("%s %s, its link", pair.name, highPass ? "H" : "L")
                    << pair.ch << pair.partner << highPass << pair.linkByte << true << pair.cmd << pair.base;
        }
        // A link byte of another pair: the partner keeps its crossover.
        QTest::newRow("surround L H, main link") << 9 << 10 << true << int(zt::main_L_mian_R_link) << false << 0x54 << 0;
        QTest::newRow("mic A H, surround link") << 0 << 1 << true << int(zt::sur_L_sur_R_link) << false << 0x40 << 0;
        QTest::newRow("mic B L, music link") << 1 << 0 << false << int(zt::music_L_music_R_link) << false << 0x40 << 0x10;
    }

    void crossoverDrag_storesTheLinkedPartnerWhenSent()
    {
        QFETCH(int, ch);
        QFETCH(int, partner);
        QFETCH(bool, highPass);
        QFETCH(int, linkByte);
        QFETCH(bool, partnerFollows);
        QFETCH(int, cmd);
        QFETCH(int, base);
        // Both channels at 119 and 300 with the edited channel's slopes at kSlope.
        linkCrossoverPair(ch, partner, linkByte);
        // The partner gets slope code 5, checked after the send to show a following partner keeps
        // its own slope.
        dev()->set_OutHPFSlope_value(partner, 5);
        dev()->set_OutLPFSlope_value(partner, 5);
        PtyPeer peer;
        QVERIFY(connectLinkTo(peer.portName()));
        dev()->setChannel(ch);
        peer.processor().clearFrames();

        const CHoverPoint& point = highPass ? graph->highPassPoint() : graph->lowPassPoint();
        // 60 pixels outward, the high-pass left and the low-pass right, so neither is held by the
        // other filter.
        drag(*graph, point, QPoint(highPass ? placeOf(point).x() - 60 : placeOf(point).x() + 60, 71));
        const auto indexOf = [highPass](int c) { return highPass ? dev()->getOutHPFFreq(c) : dev()->getOutLPFFreq(c); };
        const auto slopeOf = [highPass](int c) { return highPass ? dev()->getOutHPFSlope(c) : dev()->getOutLPFSlope(c); };
        const int dragged = indexOf(ch);
        // The dragged value changed; it is stored at once.
        QVERIFY(dragged != (highPass ? 119 : 300));
        QCOMPARE(indexOf(partner), highPass ? 119 : 300); // the partner follows at the send
        // Nothing is sent before the tick.
        QCOMPARE(receivedBeforeMarker(peer.processor()).size(), 0);
        tick();
        QCOMPARE(indexOf(ch), dragged);
        QCOMPARE(indexOf(partner), partnerFollows ? dragged : (highPass ? 119 : 300));
        QCOMPARE(int(slopeOf(partner)), 5);
        const QList<ReceivedFrame> frames = receivedBeforeMarker(peer.processor());
        QCOMPARE(frames.size(), 1);
        QCOMPARE(int(frames[0].cmd), cmd);
        // Parameter id, index low and high byte, and the edited channel's slope: mic B's low-pass
        // uses id 0x16.
        const char payload[] = {char(base + (highPass ? 5 : 6)), char(dragged & 0xFF), char(dragged >> 8), char(kSlope)};
        QCOMPARE(frames[0].payload, QByteArray(payload, sizeof payload));
    }

    // ---- keys and wheel --------------------------------------------------------------------

    void keys_stepTheSelectedValueAndSendAtOnce_data()
    {
        // Each row sets the crossovers and band-0 gain of ch, selects a point, presses one key and
        // expects either one immediate frame or, with cmd 0, none.
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("point"); // -1 high-pass, -2 low-pass, else the band of getEQIndex
        // The high-pass starts at 0 here, below the table's 34.
        QTest::addColumn<int>("hp");
        QTest::addColumn<int>("lp");
        QTest::addColumn<int>("gain");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("cmd");
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("surround H below the table, Left")
            << 9 << -1 << 0 << 395 << 240 << int(Qt::Key_Left) << 0x54 << QByteArray::fromHex("05220002");
        QTest::newRow("surround L at the top, Right")
            << 9 << -2 << 34 << 395 << 240 << int(Qt::Key_Right) << 0x54 << QByteArray::fromHex("068b0102");
        QTest::newRow("mic H stays below its low-pass")
            << 0 << -1 << 200 << 150 << 240 << int(Qt::Key_Right) << 0x40 << QByteArray::fromHex("05950002");
        // At gain 0, Down still sends, with gain 0.
        QTest::newRow("mic band gain at 0, Down")
            << 0 << 0 << 34 << 395 << 0 << int(Qt::Key_Down) << 0x20 << bandFrame(0, 0, 238, 0, 32, 0);
        QTest::newRow("mic band gain, Up")
            << 0 << 0 << 34 << 395 << 240 << int(Qt::Key_Up) << 0x20 << bandFrame(0, 0, 238, 241, 32, 0);
        // Band 12 of a mic gets no frame for any key.
        QTest::newRow("band 12 of the mic, Right: none")
            << 0 << 12 << 34 << 395 << 240 << int(Qt::Key_Right) << 0 << QByteArray();
        // Up and Down move no crossover.
        QTest::newRow("mic H selected, Up: none")
            << 0 << -1 << 119 << 395 << 240 << int(Qt::Key_Up) << 0 << QByteArray();
        QTest::newRow("mic L selected, Down: none")
            << 0 << -2 << 34 << 300 << 240 << int(Qt::Key_Down) << 0 << QByteArray();
        QTest::newRow("another key: none")
            << 0 << 0 << 34 << 395 << 240 << int(Qt::Key_Home) << 0 << QByteArray();
        QTest::newRow("band 12 of the mic: none")
            << 0 << 12 << 34 << 395 << 240 << int(Qt::Key_Up) << 0 << QByteArray();
        // Subwoofer high-pass at its 238 limit stays there on Right; echo low-pass at its 346
        // limit stays on Left.
        QTest::newRow("subwoofer H stops at 238")
            << 4 << -1 << 238 << 395 << 240 << int(Qt::Key_Right) << 0x52 << QByteArray::fromHex("05ee0002");
        QTest::newRow("echo L stops at 346")
            << 6 << -2 << 34 << 346 << 240 << int(Qt::Key_Left) << 0x41 << QByteArray::fromHex("065a0102");
        // The subwoofer's L steps its own channel only, whatever the surround link says.
        QTest::newRow("subwoofer L, aux 0, surround linked")
            << 4 << -2 << 34 << 200 << 240 << int(Qt::Key_Right) << 0x52 << QByteArray::fromHex("06c90002");
    }

    void keys_stepTheSelectedValueAndSendAtOnce()
    {
        QFETCH(int, ch);
        QFETCH(int, point);
        QFETCH(int, hp);
        QFETCH(int, lp);
        QFETCH(int, gain);
        QFETCH(int, key);
        QFETCH(int, cmd);
        QFETCH(QByteArray, payload);
        // Surround link set in every row, to show which channels it does not reach.
        zt_READ_DATA.data[zt::sur_L_sur_R_link] = 1;
        dev()->set_OutHPFFreq_value(ch, hp);
        dev()->set_OutHPFSlope_value(ch, kSlope);
        dev()->set_OutLPFFreq_value(ch, lp);
        dev()->set_OutLPFSlope_value(ch, kSlope);
        // Checked after a send, to show no key step reaches the centre's low-pass.
        dev()->set_OutLPFFreq_value(5, 300);
        setBand(ch, 0, 238, gain, 32, 0);
        dev()->setChannel(ch);
        // Crossover points are made active directly; a band is selected through setEQIndex.
        if (point == -1)
            graph->widgetCurve->setActiveHoverPoint(const_cast<CHoverPoint*>(&graph->highPassPoint()));
        else if (point == -2)
            graph->widgetCurve->setActiveHoverPoint(const_cast<CHoverPoint*>(&graph->lowPassPoint()));
        else
            dev()->setEQIndex(point);
        PtyPeer peer;
        QVERIFY(connectLinkTo(peer.portName()));
        peer.processor().clearFrames();

        // No tick is needed: key steps go out at once.
        sendKey(graph.get(), key);

        const QList<ReceivedFrame> frames = receivedBeforeMarker(peer.processor());
        // Rows with cmd 0 expect no frame at all.
        if (cmd == 0) {
            QCOMPARE(frames.size(), 0);
            return;
        }
        QCOMPARE(frames.size(), 1);
        QCOMPARE(int(frames[0].cmd), cmd);
        QCOMPARE(frames[0].payload, payload);
        QCOMPARE(dev()->getOutLPFFreq(5), 300);
    }

    // The arrow keys share a band step with the partner on the microphones, and between the
    // subwoofer and the centre while the pre outputs are linked; the other pairs step the
    // edited channel alone, linked or not.
    void keys_onLinkedChannelsStoreBothAndSendAsTheProcessorTakesIt_data()
    {
        // Each row sets one link byte and an aux mode, steps band 0 of ch with one key and expects
        // the stored values of both channels and the band frames sent.
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("partner");
        QTest::addColumn<int>("aux");
        QTest::addColumn<int>("linkByte");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("partnerFollows");
        QTest::addColumn<QList<QByteArray>>("frames");
        const int right = Qt::Key_Right;
        const int left = Qt::Key_Left;
        const int up = Qt::Key_Up;
        const int down = Qt::Key_Down;
        // Mic B's frequency step sends mic A's frame first, then its own.
        QTest::newRow("mic B frequency: mic A's address first")
            << 1 << 0 << 0 << int(zt::mic1_mic2_link) << right << true
            << QList<QByteArray>{bandFrame(0, 0, 239, 240, 32, 0), bandFrame(1, 0, 239, 240, 32, 0)};
        // Mic A's frequency step and every gain step send the edited channel's frame twice.
        QTest::newRow("mic A frequency down: its own address twice")
            << 0 << 1 << 0 << int(zt::mic1_mic2_link) << left << true
            << QList<QByteArray>{bandFrame(0, 0, 237, 240, 32, 0), bandFrame(0, 0, 237, 240, 32, 0)};
        QTest::newRow("mic A gain: sent twice")
            << 0 << 1 << 0 << int(zt::mic1_mic2_link) << up << true
            << QList<QByteArray>{bandFrame(0, 0, 238, 241, 32, 0), bandFrame(0, 0, 238, 241, 32, 0)};
        QTest::newRow("mic B gain down: sent twice for mic B")
            << 1 << 0 << 0 << int(zt::mic1_mic2_link) << down << true
            << QList<QByteArray>{bandFrame(1, 0, 238, 239, 32, 0), bandFrame(1, 0, 238, 239, 32, 0)};
        // With aux 1 and the surround link byte set, subwoofer and centre share the step and only
        // the centre's frame goes out, whichever is edited.
        QTest::newRow("subwoofer frequency, pre outputs linked: the centre only")
            << 4 << 5 << 1 << int(zt::sur_L_sur_R_link) << right << true
            << QList<QByteArray>{bandFrame(5, 0, 239, 240, 32, 0)};
        QTest::newRow("subwoofer gain down, pre outputs linked: the centre only")
            << 4 << 5 << 1 << int(zt::sur_L_sur_R_link) << down << true
            << QList<QByteArray>{bandFrame(5, 0, 238, 239, 32, 0)};
        QTest::newRow("centre frequency down, pre outputs linked: the centre only")
            << 5 << 4 << 1 << int(zt::sur_L_sur_R_link) << left << true
            << QList<QByteArray>{bandFrame(5, 0, 237, 240, 32, 0)};
        QTest::newRow("centre gain, pre outputs linked: the centre only")
            << 5 << 4 << 1 << int(zt::sur_L_sur_R_link) << up << true
            << QList<QByteArray>{bandFrame(5, 0, 238, 241, 32, 0)};
        // Not a pair for the keys.
        QTest::newRow("subwoofer gain, aux 0, surround linked")
            << 4 << 5 << 0 << int(zt::sur_L_sur_R_link) << up << false
            << QList<QByteArray>{bandFrame(4, 0, 238, 241, 32, 0)};
        QTest::newRow("centre frequency, aux 3, surround linked")
            << 5 << 4 << 3 << int(zt::sur_L_sur_R_link) << right << false
            << QList<QByteArray>{bandFrame(5, 0, 239, 240, 32, 0)};
        QTest::newRow("subwoofer frequency, pre outputs, main linked")
            << 4 << 5 << 1 << int(zt::main_L_mian_R_link) << right << false
            << QList<QByteArray>{bandFrame(4, 0, 239, 240, 32, 0)};
        const struct
        {
            const char* name;
            int ch;
            int partner;
            int linkByte;
        } ownOnly[] = {
            {"music L", 2, 3, zt::music_L_music_R_link}, {"music R", 3, 2, zt::music_L_music_R_link},
            {"main L", 7, 8, zt::main_L_mian_R_link},    {"main R", 8, 7, zt::main_L_mian_R_link},
            {"surround L", 9, 10, zt::sur_L_sur_R_link}, {"surround R", 10, 9, zt::sur_L_sur_R_link},
        };
        // Music, main and surround, each with its own link byte set, step and send only the edited
        // channel.
        for (const auto& pair : ownOnly) {
            QTest::addRow("%s frequency, linked: its own only", pair.name)
                << pair.ch << pair.partner << 1 << pair.linkByte << right << false
                << QList<QByteArray>{bandFrame(pair.ch, 0, 239, 240, 32, 0)};
            QTest::addRow("%s gain, linked: its own only", pair.name)
                << pair.ch << pair.partner << 1 << pair.linkByte << up << false
                << QList<QByteArray>{bandFrame(pair.ch, 0, 238, 241, 32, 0)};
        }
    }

    void keys_onLinkedChannelsStoreBothAndSendAsTheProcessorTakesIt()
    {
        QFETCH(int, ch);
        QFETCH(int, partner);
        QFETCH(int, aux);
        QFETCH(int, linkByte);
        QFETCH(int, key);
        QFETCH(bool, partnerFollows);
        QFETCH(QList<QByteArray>, frames);
        zt_READ_DATA.data[linkByte] = 1;
        dev()->notifyRefresh(refresh::cmd_disMode, 5, aux);
        dev()->setChannel(ch);
        dev()->setEQIndex(0);
        PtyPeer peer;
        QVERIFY(connectLinkTo(peer.portName()));
        peer.processor().clearFrames();

        sendKey(graph.get(), key);

        QCOMPARE(payloadsIn(receivedBeforeMarker(peer.processor()), 0x20), frames);
        // From 238 and 240, Right and Left move the frequency index one step and Up and Down the
        // gain.
        const int freq = key == Qt::Key_Right ? 239 : key == Qt::Key_Left ? 237 : 238;
        const int gain = key == Qt::Key_Up ? 241 : key == Qt::Key_Down ? 239 : 240;
        QCOMPARE(dev()->getOutEQFreq(ch, 0), freq);
        QCOMPARE(dev()->getOutEQGain(ch, 0), gain);
        // A following partner holds the same values, otherwise init's 238 and 240.
        QCOMPARE(dev()->getOutEQFreq(partner, 0), partnerFollows ? freq : 238);
        QCOMPARE(dev()->getOutEQGain(partner, 0), partnerFollows ? gain : 240);
    }

    // A stepped crossover goes into both microphones while they are linked; it goes out at once
    // for the edited channel only. The keys share no crossover of another pair.
    void keys_onALinkedCrossoverStoreThePartnerAndSendTheOwn_data()
    {
        // Each row links a pair with crossovers at 119 and 300, makes one filter active, presses a
        // key and expects the stored index and one frame.
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("partner");
        QTest::addColumn<bool>("highPass");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("linkByte");
        QTest::addColumn<bool>("partnerFollows");
        QTest::addColumn<int>("cmd");
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("index");
        // The high-pass starts at 119, the low-pass at 300.
        QTest::newRow("mic A H, Right") << 0 << 1 << true << int(Qt::Key_Right) << int(zt::mic1_mic2_link) << true
                                        << 0x40 << 0x00 << 120;
        QTest::newRow("mic A L, Left") << 0 << 1 << false << int(Qt::Key_Left) << int(zt::mic1_mic2_link) << true
                                       << 0x40 << 0x00 << 299;
        QTest::newRow("mic B H, Left") << 1 << 0 << true << int(Qt::Key_Left) << int(zt::mic1_mic2_link) << true
                                       << 0x40 << 0x10 << 118;
        QTest::newRow("mic B L, Right") << 1 << 0 << false << int(Qt::Key_Right) << int(zt::mic1_mic2_link) << true
                                        << 0x40 << 0x10 << 301;
        // Mic B with the surround link byte: its partner keeps 119.
        QTest::newRow("mic B H, surround link") << 1 << 0 << true << int(Qt::Key_Right) << int(zt::sur_L_sur_R_link)
                                                << false << 0x40 << 0x10 << 120;
        // The surround pair, even with its own link byte, steps only the edited channel.
        QTest::newRow("surround L H, surround link") << 9 << 10 << true << int(Qt::Key_Right)
                                                     << int(zt::sur_L_sur_R_link) << false << 0x54 << 0x00 << 120;
        QTest::newRow("surround R L, surround link") << 10 << 9 << false << int(Qt::Key_Left)
                                                     << int(zt::sur_L_sur_R_link) << false << 0x54 << 0x10 << 299;
    }

    void keys_onALinkedCrossoverStoreThePartnerAndSendTheOwn()
    {
        QFETCH(int, ch);
        QFETCH(int, partner);
        QFETCH(bool, highPass);
        QFETCH(int, key);
        QFETCH(int, linkByte);
        QFETCH(bool, partnerFollows);
        QFETCH(int, cmd);
        QFETCH(int, base);
        QFETCH(int, index);
        linkCrossoverPair(ch, partner, linkByte);
        dev()->setChannel(ch);
        const CHoverPoint& point = highPass ? graph->highPassPoint() : graph->lowPassPoint();
        // The crossover point is made active directly, so the key steps it and not band 0.
        graph->widgetCurve->setActiveHoverPoint(const_cast<CHoverPoint*>(&point));
        PtyPeer peer;
        QVERIFY(connectLinkTo(peer.portName()));
        peer.processor().clearFrames();

        sendKey(graph.get(), key);

        const auto indexOf = [highPass](int c) { return highPass ? dev()->getOutHPFFreq(c) : dev()->getOutLPFFreq(c); };
        QCOMPARE(indexOf(ch), index);
        QCOMPARE(indexOf(partner), partnerFollows ? index : (highPass ? 119 : 300));
        const QList<ReceivedFrame> frames = receivedBeforeMarker(peer.processor());
        QCOMPARE(frames.size(), 1);
        QCOMPARE(int(frames[0].cmd), cmd);
        // Same layout as the crossover drag frames: parameter id, index low and high byte, kSlope.
        const char payload[] = {char(base + (highPass ? 5 : 6)), char(index & 0xFF), char(index >> 8), char(kSlope)};
        QCOMPARE(frames[0].payload, QByteArray(payload, sizeof payload));
        QCOMPARE(dev()->getOutEQFreq(ch, 0), 238); // the band stays
    }

    // The wheel edits nothing: over the selected point of a linked channel it writes neither
    // channel and sends nothing.
    void wheel_onALinkedChannelWritesNeitherAndSendsNothing_data()
    {
        // Wheel up or down over band 1's point on each linked pair.
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("partner");
        QTest::addColumn<int>("linkByte");
        QTest::addColumn<int>("delta");
        QTest::newRow("mic A, up") << 0 << 1 << int(zt::mic1_mic2_link) << 120;
        QTest::newRow("mic B, down") << 1 << 0 << int(zt::mic1_mic2_link) << -120;
        QTest::newRow("music L, up") << 2 << 3 << int(zt::music_L_music_R_link) << 120;
        QTest::newRow("music R, down") << 3 << 2 << int(zt::music_L_music_R_link) << -120;
        QTest::newRow("main L, down") << 7 << 8 << int(zt::main_L_mian_R_link) << -120;
        QTest::newRow("main R, up") << 8 << 7 << int(zt::main_L_mian_R_link) << 120;
        QTest::newRow("surround L, up") << 9 << 10 << int(zt::sur_L_sur_R_link) << 120;
        QTest::newRow("surround R, down") << 10 << 9 << int(zt::sur_L_sur_R_link) << -120;
    }

    void wheel_onALinkedChannelWritesNeitherAndSendsNothing()
    {
        QFETCH(int, ch);
        QFETCH(int, partner);
        QFETCH(int, linkByte);
        QFETCH(int, delta);
        zt_READ_DATA.data[linkByte] = 1;
        // Band 1 at 300 and 250, apart from band 0 and different from the partner's 238 and 240.
        setBand(ch, 1, 300, 250, 32, 0); // apart from band 0
        PtyPeer peer;
        QVERIFY(connectLinkTo(peer.portName()));
        dev()->setChannel(ch);
        // Band 1 then band 0 made current, leaving band 0 current.
        dev()->setEQIndex(1);
        dev()->setEQIndex(0);
        // Band 1's point made active while band 0 stays current.
        graph->widgetCurve->setActiveHoverPoint(const_cast<CHoverPoint*>(&graph->bandPoint(1)));
        peer.processor().clearFrames();

        sendWheel(graph->widgetCurve, placeOf(graph->bandPoint(1)), delta);
        // Ticks would flush any queued send; none is expected.
        for (int i = 0; i < 6; ++i)
            tick();

        QCOMPARE(receivedBeforeMarker(peer.processor()).size(), 0);
        // Wheel down makes band 1 current; wheel up leaves band 0.
        QCOMPARE(int(dev()->getEQIndex()), delta < 0 ? 1 : 0);
        QCOMPARE(dev()->getOutEQFreq(ch, 1), 300);
        QCOMPARE(dev()->getOutEQGain(ch, 1), 250);
        QCOMPARE(dev()->getOutEQFreq(partner, 1), 238);
        QCOMPARE(dev()->getOutEQGain(partner, 1), 240);
    }

    void keys_onAHiddenCrossoverStepTheBand()
    {
        // Channel 7, main L, whose crossovers are never drawn.
        dev()->setChannel(7);
        dev()->setOutHPFFreqc(7, 60); // raises 230: "H" becomes the active point, hidden here
        QVERIFY(graph->highPassPoint().isActive());
        PtyPeer peer;
        QVERIFY(connectLinkTo(peer.portName()));
        peer.processor().clearFrames();
        // Right steps band 0 of channel 7, not the active hidden high-pass.
        sendKey(graph.get(), Qt::Key_Right);
        const QList<ReceivedFrame> frames = receivedBeforeMarker(peer.processor());
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frames[0].payload, bandFrame(7, 0, 239, 240, 32, 0));
        // The high-pass keeps the 60 set above.
        QCOMPARE(dev()->getOutHPFFreq(7), 60);
    }

    // A channel change makes band 0 current but leaves the point selected before it active.
    void wheelDown_overTheActiveBandPointMakesItsBandCurrent()
    {
        // Band 3 at index 300, apart from the others.
        setBand(0, 3, 300, 240, 32, 0);
        dev()->setEQIndex(3);
        dev()->setChannel(0);
        // The channel change made band 0 current while band 3's point stays active.
        QCOMPARE(int(dev()->getEQIndex()), 0);
        QVERIFY(graph->bandPoint(3).isActive());
        // Wheel down over the active point makes band 3 current and changes none of its values.
        sendWheel(graph->widgetCurve, placeOf(graph->bandPoint(3)), -120);
        QCOMPARE(int(dev()->getEQIndex()), 3);
        QCOMPARE(dev()->getOutEQFreq(0, 3), 300);
        QCOMPARE(dev()->getOutEQGain(0, 3), 240);
    }

    // Presses and drags beside the curve end at the page: the window around it never sees them.
    void pressBesideTheCurve_endsAtThePage()
    {
        // A parent that counts the presses and moves reaching it.
        struct Surround : QWidget
        {
            int presses = 0;
            int moves = 0;
            void mousePressEvent(QMouseEvent*) override { ++presses; }
            void mouseMoveEvent(QMouseEvent*) override { ++moves; }
        } surround;
        graph->setParent(&surround);
        // Declared after surround, so it is destroyed first and removes the graph from it before
        // surround's destructor would delete its children; the graph stays owned by the
        // unique_ptr.
        const auto restore = qScopeGuard([this] { graph->setParent(nullptr); });
        const QPoint beside(5, 240); // the axis labels' corner, off the curve
        // The press point must lie outside the curve widget for this to test anything.
        QVERIFY(!graph->widgetCurve->geometry().contains(beside));
        sendMouse(graph.get(), QEvent::MouseButtonPress, beside);
        sendMouse(graph.get(), QEvent::MouseMove, beside + QPoint(3, 0));
        sendMouse(graph.get(), QEvent::MouseButtonRelease, beside + QPoint(3, 0));
        // The graph takes the events, so none reaches the parent.
        QCOMPARE(surround.presses, 0);
        QCOMPARE(surround.moves, 0);
    }

    // Wheel down selects a band point's band only: over a selected crossover it does nothing.
    void wheelDown_overTheActiveCrossoverSelectsNoBand()
    {
        dev()->set_OutHPFFreq_value(0, 119);
        setBand(0, 3, 300, 240, 32, 0);
        dev()->setEQIndex(3);
        redraw();
        // The high-pass point active while band 3 is current.
        graph->widgetCurve->setActiveHoverPoint(const_cast<CHoverPoint*>(&graph->highPassPoint()));
        RefreshLog observer;
        sendWheel(graph->widgetCurve, placeOf(graph->highPassPoint()), -120);
        QCOMPARE(int(dev()->getEQIndex()), 3);
        // No refresh is raised at all, and the high-pass keeps 119.
        QVERIFY(observer.events().isEmpty());
        QCOMPARE(dev()->getOutHPFFreq(0), 119);
    }

    void wheelUp_overTheActivePointOnlyRedraws()
    {
        redraw();
        // Band 0's point active while band 0 is current.
        graph->widgetCurve->setActiveHoverPoint(const_cast<CHoverPoint*>(&graph->bandPoint(0)));
        RefreshLog observer;
        sendWheel(graph->widgetCurve, placeOf(graph->bandPoint(0)), 120);
        // The redraw it asks for selects the current band again on the way.
        QCOMPARE(observer.events(), (Events{{refresh::UI_UPDATE_EQ_INDEX, 0, 0}, {refresh::cmd_disp_cur, 0, 0}}));
        QCOMPARE(dev()->getOutEQFreq(0, 0), 238);
        QCOMPARE(dev()->getOutEQGain(0, 0), 240);
    }

    // ---- lock ------------------------------------------------------------------------------

    void functionLock_veilsTheCurveAndDropsItsKeys()
    {
        PtyPeer peer;
        QVERIFY(connectLinkTo(peer.portName()));
        redraw();
        graph->widgetCurve->setFocus();
        // Status byte 0 turns the function lock on.
        dev()->Set_Status(0, 1);
        dev()->Set_Status(1, 0x02); // group A: the microphones
        // The lock is applied on a tick, not when the status is set.
        tick();
        // THR_cur is the veil; it shows and the curve stops taking input.
        QVERIFY(!graph->THR_cur->isHidden());
        QVERIFY(!graph->widgetCurve->isEnabled());
        // Neither a redraw nor a data refresh enables the curve again while locked.
        redraw();
        dev()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        QVERIFY(!graph->widgetCurve->isEnabled());

        peer.processor().clearFrames();
        // Keys sent to the curve itself change and send nothing.
        for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
            sendKey(graph->widgetCurve, key);
        QCOMPARE(receivedBeforeMarker(peer.processor()).size(), 0);
        QCOMPARE(dev()->getOutEQFreq(0, 0), 238);
        QCOMPARE(dev()->getOutEQGain(0, 0), 240);

        // Lock off takes effect on the next tick, which hides the veil and enables the curve.
        dev()->Set_Status(0, 0);
        tick();
        QVERIFY(graph->THR_cur->isHidden());
        QVERIFY(graph->widgetCurve->isEnabled());
    }

    void functionLock_veilsEachChannelByItsOwnBit_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QList<int>>("lockBytes"); // status bytes 1 to 3, the function lock on
        QTest::addColumn<bool>("modeSet");         // the output mode byte of the program
        QTest::addColumn<bool>("veiled");

        const struct
        {
            // For each group, its channels, the status byte and bit that lock them, and whether
            // they are veiled while sub_oper_mode is still 0.
            QList<int> channels;
            int byte; // 1 group A, 2 group B, 3 group C
            int bit;
            bool veiledWithoutMode;
        } groups[] = {
            {{0, 1}, 1, 0x02, false}, {{2, 3}, 2, 0x02, false}, {{4}, 2, 0x20, true},   {{5}, 2, 0x80, true},
            {{6, 11}, 1, 0x04, false}, {{7, 8}, 3, 0x01, true}, {{9, 10}, 1, 0x80, true},
        };
        for (const auto& group : groups) {
            // Only the group's bit, in its own byte: veiled. For the subwoofer this is {0, 0x20,
            // 0}.
            QList<int> own = {0, 0, 0};
            own[group.byte - 1] = group.bit;
            // Every other bit of the three bytes, and this bit in the other two.
            QList<int> others = {0xFF, 0xFF, 0xFF};
            // Every bit but the group's in its byte, all bits in the other two: not veiled. For
            // the subwoofer this is {0xFF, 0xDF, 0xFF}.
            others[group.byte - 1] = 0xFF & ~group.bit;
            for (int ch : group.channels) {
                QTest::addRow("channel %d, its bit", ch) << ch << own << true << true;
                QTest::addRow("channel %d, every other bit", ch) << ch << others << true << false;
                // No lock bits and no mode: only the subwoofer, centre, main and surround channels
                // are veiled.
                QTest::addRow("channel %d, no mode yet", ch) << ch << QList<int>({0, 0, 0}) << false
                                                             << group.veiledWithoutMode;
            }
        }
    }

    void functionLock_veilsEachChannelByItsOwnBit()
    {
        QFETCH(int, channel);
        QFETCH(QList<int>, lockBytes);
        QFETCH(bool, modeSet);
        QFETCH(bool, veiled);

        // Mode byte set or cleared per row; init puts it back to 1.
        zt_READ_DATA.data[zt::sub_oper_mode] = modeSet ? 1 : 0;
        dev()->Set_Status(0, 1);
        for (uchar index : {1, 2, 3})
            dev()->Set_Status(index, uchar(lockBytes.at(index - 1)));
        dev()->setChannel(channel);
        // The lock status is applied on a tick.
        tick();
        QCOMPARE(!graph->THR_cur->isHidden(), veiled);
        QCOMPARE(graph->widgetCurve->isEnabled(), !veiled);
    }

    // The access lock: any type takes the page's input; "changes and view" and "everything"
    // also hide the curves. The lock lives in the image, so an image stands in for the device
    // and a graph of its own is built on it.
    void accessLock_takesTheInputAndByItsTypeTheCurves_data()
    {
        // Each lock type against whether the channel's curve shows and whether the graph takes
        // input.
        QTest::addColumn<int>("lockType");
        QTest::addColumn<bool>("curveShown");
        QTest::addColumn<bool>("takesInput");
        QTest::newRow("0 no lock") << 0 << true << true;
        QTest::newRow("1 changes only") << 1 << true << false;
        QTest::newRow("2 changes and view") << 2 << false << false;
        QTest::newRow("3 changes and mutes") << 3 << true << false;
        QTest::newRow("4 everything") << 4 << false << false;
    }

    void accessLock_takesTheInputAndByItsTypeTheCurves()
    {
        QFETCH(int, lockType);
        QFETCH(bool, curveShown);
        QFETCH(bool, takesInput);
        constexpr int ch = 2;
        OfflineImage image; // before the graph, so that it goes after it
        // A second graph built on the image, sized like the shared one so the same pixel places
        // apply.
        CWidgetGraph lockedGraph;
        lockedGraph.resize(954, 232);
        image.setEQPeqgeq(ch, 0);
        setBand(ch, 0, 238, 240, 32, 0);
        // Lock type set with its password "1234".
        image.setLockType(lockType, "1234");
        image.setChannel(ch); // a refresh brings the lock in

        // The image keeps the type set.
        QCOMPARE(int(image.getLockType()), lockType);
        QCOMPARE(lockedGraph.channelCurve(ch).isVisible(), curveShown);
        // Only the edited channel's curve may show; all others are hidden under every lock type.
        for (int other = 0; other < kOutChannelCount; ++other) {
            if (other != ch)
                QVERIFY2(!lockedGraph.channelCurve(other).isVisible(), qPrintable(QString::number(other)));
        }
        QCOMPARE(lockedGraph.isEnabled(), takesInput);
        QVERIFY(lockedGraph.bandPoint(0).isDrawn()); // the points stay; only the input goes

        // A key on the locked graph: the gain moves to 241 only when input is taken.
        sendKey(&lockedGraph, Qt::Key_Up);
        QCOMPARE(image.getOutEQGain(ch, 0), takesInput ? 241 : 240);
        // A drag to +5.9 dB stores 299 only when input is taken.
        drag(lockedGraph, lockedGraph.bandPoint(0), QPoint(549, 43));
        QCOMPARE(image.getOutEQGain(ch, 0), takesInput ? 299 : 240);

        // Lifted with its password, the next refresh gives both back.
        image.setLockType(0, "1234");
        // Lifting the lock takes effect on this refresh.
        image.notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        QVERIFY(lockedGraph.isEnabled());
        QVERIFY(lockedGraph.channelCurve(ch).isVisible());
    }

    void outputChannels_areVeiledUntilAProgramSetsTheMode()
    {
        // sub_oper_mode 0 veils the output channels until a program sets it.
        zt_READ_DATA.data[zt::sub_oper_mode] = 0;
        // Main L, an output channel, is veiled.
        dev()->setChannel(7);
        QVERIFY(!graph->THR_cur->isHidden());
        // A microphone is never veiled for want of the mode.
        dev()->setChannel(0);
        QVERIFY(graph->THR_cur->isHidden());
    }

    // ---- values a program file brought -----------------------------------------------------

    void uncheckedImageValues_drawWithinTheTables()
    {
        dev()->setOutEQ(10, 0, 65535, 65535, 200); // unchecked; channel 10 has no gain maximum
        // Low-pass index 0 and slope code 25, both off their tables.
        dev()->set_OutLPFFreq_value(10, 0);
        dev()->set_OutLPFSlope_value(10, 25);
        dev()->setChannel(10);
        // The tip shows the stored values clamped: 20400.0 Hz, 12.0 dB, and a bandwidth from Q
        // 200.
        QCOMPARE(graph->bandPoint(0).tipText(), QStringLiteral("20400.0Hz\n12.0dB\nBW:3.595"));
        // The point is placed at the top of the gain range and at 20200 Hz, not the 20400 the tip
        // shows.
        QCOMPARE(graph->bandPoint(0).y(), CCoordinateCalculator().gainToY(12.0));
        QCOMPARE(graph->bandPoint(0).x(), CCoordinateCalculator().freqToX(20200.0));

        // The device keeps more bands than the graph has points: no point is selected.
        CHoverPoint* selected = graph->widgetCurve->hoverPoints().first();
        dev()->setEQIndex(20);
        // The device stores index 20 as given.
        QCOMPARE(int(dev()->getEQIndex()), 20);
        QCOMPARE(graph->widgetCurve->hoverPoints().first(), selected);
    }

private:
    // Built first in initTestCase and released after the graph in cleanupTestCase, so the graph
    // never outlives it.
    std::unique_ptr<GraphSizeScope> size;
    // The one graph every test but the access-lock test drives; its tick count and active point
    // carry over between tests.
    std::unique_ptr<CWidgetGraph> graph;
};

// Runs every TestGraph slot with the given command line and returns qExec's result, 0 when all
// pass.
int runGraphTests(int argc, char** argv)
{
    TestGraph test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_graph.moc"
