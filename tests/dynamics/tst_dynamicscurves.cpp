/*
 * Tests how the dynamics page takes edits of its compressor curve widgets and sends them on. Each
 * test gets a fresh DynamicsSetup and a cache with threshold, ratio and switch at 0 for channels 0
 * to 10. It works the widgets with mouse drags, typed boxes, clicks or direct setter calls, then
 * runs setup->tick() itself. Before a tick that should send, tests set ktime_time to 1 for the
 * plain controls or ktime_times to 2 for the multi-point curve. Expected frames are built with
 * frame and curveFrame and compared with what the fake processor received, with settledFrames
 * waiting until everything sent has arrived.
 */
#include "DynamicsTestKit.h"
#include "FakeProcessor.h"
#include "FullDisk.h"
#include "IDEVICE.h"
#include "PageTestKit.h"
#include "PaintedControlKit.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "compressorgeometry.h"
#include "formdelaycompress.h"
#include "linkprocedure.h"
#include "programimage.h"
#include "topmolt.h"

#include <QDir>
#include <QSpinBox>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace PaintedControlKit;

namespace {

// Shorthand for the device the page talks to.
IDEVICE* device()
{
    return topmolt->getDevice();
}

QList<QByteArray> framesWith(const QList<QByteArray>& frames, int cmd)
{
    QList<QByteArray> found;
    for (const QByteArray& f : frames) {
        // Byte 5 of a request frame is its command, as compared here.
        if (uchar(f[5]) == cmd)
            found.append(f);
    }
    return found;
}

// Command 0x35: the channel, the 33 curve bytes and the 6 control-point bytes.
QByteArray curveFrame(int ch, const QByteArray& curve, std::initializer_list<int> points)
{
    // The payload is 1 + 33 + 6 = 40 bytes, channel first.
    QByteArray payload(1, char(ch));
    payload += curve;
    for (int b : points)
        payload.append(char(b));
    return requestFrame(0x35, payload);
}

// 180 is the byte for zero gain, so 33 of them make the 1:1 line.
const QByteArray kUnityCurve(33, char(180));

// The curve with handle 2 moved down to y 100 from the unity handles.
const QByteArray kHandle2At100 = QByteArray(6, char(180)) +
                                 QByteArray::fromHex("B3 B3 B2 B2 B1 B0 AF AE AC AB AA A8 A6 A4 A2 9F 9C 9A "
                                                     "96 93 90 8C 88 83 7E 79 74");

void drag(QWidget& widget, QPointF from, QPointF to)
{
    press(widget, from);
    move(widget, to);
    release(widget, to);
}

// The knee of the compressor curve, from where the page shows it; the knee keeps to the right
// of the diagonal.
void dragKnee(CompressorCur& curve, QPointF to)
{
    // The knee is worked out from the widget's current threshold, ratio and flag, so the press
    // lands on it wherever the start value puts it.
    const CompressorGeometry geometry(curve.getTreshold(), curve.getratio(), curve.getFlag() == 1);
    drag(curve, geometry.knee(), to);
}

// The working folder of the application for one test, given back afterwards.
struct WorkingFolder
{
    // previous is taken before the body changes the current folder.
    WorkingFolder() : previous(QDir::currentPath()) { QDir::setCurrent(folder.path()); }
    // Restores the folder before the temporary one is removed along with the object.
    ~WorkingFolder() { QDir::setCurrent(previous); }
    QString file(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }

    QTemporaryDir folder;
    QString previous;
};

} // namespace

// The curve widgets picked up by the tick (threshold and ratio drags, the multi-point editor),
// the multi-point view with its selectors, boxes and reset, the expander maximum, the mic A
// limiter button and the shared link procedure.
class DynamicsCurveTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Prompts shown by the previous test would spoil the empty-box checks.
        scriptedPrompt().shown.clear();
        setup = std::make_unique<DynamicsSetup>();
        // Channel 6 is cleared too, though the page has no compressor on it.
        for (int ch = 0; ch <= 10; ++ch) {
            device()->setOutLimitHold(ch, 0);
            device()->setOutLimitThr(ch, 0);
            device()->setlimitswitch(ch, 0);
        }
    }

    // Destroys the page and closes the link after each test.
    void cleanup() { setup.reset(); }

    void thresholdDrag_isStoredAndSentOnTheSameTick_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("start");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<int>("raw");
        QTest::addColumn<QString>("slider");
        QTest::addColumn<QString>("box");
        QTest::addColumn<double>("dB");
        // The image byte is the channel's block plus 1.
        QTest::addColumn<int>("image");
        // From the start byte's knee; dB = (100 - y) / 2.08 - 40 on the widget, cut to whole dB.
        QTest::newRow("music L to -15.96")
            << 2 << 0 << QPointF(50, 50) << 48 << "comp_Slider_11" << "compSpinBox_12" << -16.0 << 0x7E4;
        QTest::newRow("subwoofer to -15.96")
            << 4 << 0 << QPointF(50, 50) << 48 << "comp_Slider_26" << "compSpinBox_25" << -16.0 << 0x800;
        // Raw 8 is -16 dB on the centre's scale, which starts at -20 dB.
        QTest::newRow("centre to -15.96")
            << 5 << 0 << QPointF(50, 50) << 8 << "comp_Slider_25" << "compSpinBox_26" << -16.0 << 0x807;
        // Start 40 puts the centre's knee at 0 dB. y 60 reaches 40 / 2.08 - 40 = -20.77 dB, below
        // the centre's floor, so the byte is 0, shown as -20.
        QTest::newRow("centre below -20")
            << 5 << 40 << QPointF(50, 60) << 0 << "comp_Slider_25" << "compSpinBox_26" << -20.0 << 0x807;
        // y 16 gives 84 / 2.08 - 40 = 0.38 dB, cut to 0 dB, so the byte is (0 + 40) * 2 = 80.
        QTest::newRow("mic A at the top")
            << 0 << 0 << QPointF(90, 16) << 80 << "comp_Slider_7" << "compSpinBox_10" << 0.0 << 0x7D6;
        // y 100 is -40 dB, byte 0.
        QTest::newRow("mic A at the floor")
            << 0 << 40 << QPointF(50, 100) << 0 << "comp_Slider_7" << "compSpinBox_10" << -40.0 << 0x7D6;
        QTest::newRow("surround L writes its byte")
            << 9 << 0 << QPointF(50, 50) << 48 << "comp_Slider_15" << "compSpinBox_16" << -16.0 << 0x80E;
        QTest::newRow("mic B") << 1 << 0 << QPointF(50, 50) << 48 << "comp_Slider_9" << "compSpinBox_8" << -16.0
                               << 0x7DD;
        QTest::newRow("music R") << 3 << 0 << QPointF(50, 50) << 48 << "comp_Slider_12" << "compSpinBox_11" << -16.0
                                 << 0x7EB;
        QTest::newRow("main L") << 7 << 0 << QPointF(50, 50) << 48 << "comp_Slider_13" << "compSpinBox_14" << -16.0
                                << 0x7F2;
        QTest::newRow("main R") << 8 << 0 << QPointF(50, 50) << 48 << "comp_Slider_14" << "compSpinBox_13" << -16.0
                                << 0x7F9;
        QTest::newRow("surround R") << 10 << 0 << QPointF(50, 50) << 48 << "comp_Slider_16" << "compSpinBox_15"
                                    << -16.0 << 0x815;
    }

    void thresholdDrag_isStoredAndSentOnTheSameTick()
    {
        QFETCH(int, channel);
        QFETCH(int, start);
        QFETCH(QPointF, to);
        QFETCH(int, raw);
        QFETCH(QString, slider);
        QFETCH(QString, box);
        QFETCH(double, dB);
        QFETCH(int, image);
        Formdelaycompress& p = *setup->page;
        // 0xEE marks the byte, so the check below shows it was rewritten.
        zt_READ_DATA.data[image] = 0xEE;
        device()->setOutLimitHold(channel, uchar(start));
        // Shows the channel's curve in the single-curve widget.
        p.SetModech(channel);
        dragKnee(*p.Compwidget, to);
        // Makes the next tick one that sends the plain controls.
        p.ktime_time = 1;
        setup->tick();
        QCOMPARE(int(device()->getOutLimitHold(channel)), raw);
        QCOMPARE(int(zt_READ_DATA.data[image]), raw);
        QCOMPARE(p.findChild<QSlider*>(slider)->value(), raw);
        QCOMPARE(p.findChild<QDoubleSpinBox*>(box)->value(), dB);
        QCOMPARE(double(p.Compwidget->getTreshold()), dB); // the knee stays where it was dropped
        // -1 after the tick means the widget's change was taken.
        QCOMPARE(int(p.Compwidget->change), -1);
        // Exactly one threshold frame, carrying the channel and the byte.
        QCOMPARE(setup->settledFrames(1), QList<QByteArray>{frame(0x31, {channel, raw})});
    }

    // A drag on the curve of a linked channel, threshold or ratio, for every member of the four
    // pairs: both channels' controls, cache and image bytes take it, only the dragged channel's
    // member and counter, and the tick ends there; the next one sends the dragged channel only.
    void curveDrag_onALinkedPair_setsBothAndEndsTheTick_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("family");
        // Only channels with a partner: eight channels, two rows each.
        for (const CompressorChannel& c : kCompressorLayout) {
            if (c.partner < 0)
                continue;
            const QByteArray name = QByteArray::number(c.ch);
            QTest::newRow(name + " threshold") << c.ch << int(Threshold);
            QTest::newRow(name + " ratio") << c.ch << int(Ratio);
        }
    }

    void curveDrag_onALinkedPair_setsBothAndEndsTheTick()
    {
        QFETCH(int, channel);
        QFETCH(int, family);
        Formdelaycompress& p = *setup->page;
        const Family f = Family(family);
        const int partner = compressorChannel(channel).partner;
        // Links the pair through its image byte.
        zt_READ_DATA.data[pairLinkByte(channel)] = 1;
        p.SetModech(channel);
        p.kc_compsub_switch.raise(); // would go out if the tick went on
        // Threshold: the knee from -40 dB up to y 50, -15.96 dB, byte 48. Ratio: the point of
        // 2:1 (curve index 4) down to y 80, index 9, nearest to 4:1 at position 1.
        int raw = 48;
        if (f == Threshold) {
            dragKnee(*p.Compwidget, QPointF(50, 50));
        } else {
            raw = 1;
            drag(*p.Compwidget, QPointF(95, 52), QPointF(95, 80));
        }
        p.ktime_time = 1;
        setup->tick();
        // The member and counter of the dragged channel and of its partner.
        const auto [member, counter] = compressorValue(p, channel, f);
        const auto [partnerMember, partnerCounter] = compressorValue(p, partner, f);
        QCOMPARE(int(*member), raw);
        QCOMPARE(int(*partnerMember), 0); // the partner's member keeps its value
        // Only the dragged channel's counter is left pending, and the next tick sends it.
        QCOMPARE(int(counter->pending()), 1);
        QCOMPARE(int(partnerCounter->pending()), 0);
        for (int ch : {channel, partner}) {
            QCOMPARE(cached(ch, f), raw);
            QCOMPARE(int(zt_READ_DATA.data[compressorChannel(ch).block + f]), raw);
            for (const auto& [name, shown] : shownBy(ch, f, raw))
                QCOMPARE(p.findChild<QWidget*>(name)->property(name.contains("comboBox") ? "currentIndex" : "value")
                             .toDouble(),
                         shown);
        }
        QCOMPARE(p.ktime_time, 1); // the tick ended before the delay divider
        // The tick that took the drag sent nothing.
        QVERIFY(setup->settledFrames().isEmpty());
        setup->tick();
        // The second tick sends the dragged channel's 0x31 or 0x32, then the held subwoofer switch
        // as 0x30 with channel 4 and value 0.
        QCOMPARE(setup->settledFrames(2),
                 (QList<QByteArray>{frame(f == Threshold ? 0x31 : 0x32, {channel, raw}), frame(0x30, {4, 0})}));
    }

    void ratioDrag_takesTheNearestListPosition_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<int>("toY");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("image");
        // The curve index the widget shows afterwards, which is that of the chosen list position.
        QTest::addColumn<int>("shownIndex");
        // Music L at 2:1 (curve index 4): the drag to y 80 reaches index 9, nearest to 8 (4:1).
        QTest::newRow("music L") << 2 << QPoint(95, 52) << 80 << 1 << "comp_comboBox_3" << "4:1" << "comp_Slider_19"
                                 << 0x7E5 << 8;
        // The subwoofer's list is the curve's own scale.
        QTest::newRow("subwoofer") << 4 << QPoint(95, 5) << 80 << 9 << "comp_comboBox_17" << "4.76"
                                   << "comp_Slider_28" << 0x801 << 9;
        // The other 2:1 to 128:1 lists as music L's.
        QTest::newRow("mic A") << 0 << QPoint(95, 52) << 80 << 1 << "comp_comboBox" << "4:1" << "comp_Slider_17"
                               << 0x7D7 << 8;
        QTest::newRow("mic B") << 1 << QPoint(95, 52) << 80 << 1 << "comp_comboBox_2" << "4:1" << "comp_Slider_18"
                               << 0x7DE << 8;
        QTest::newRow("music R") << 3 << QPoint(95, 52) << 80 << 1 << "comp_comboBox_4" << "4:1" << "comp_Slider_20"
                                 << 0x7EC << 8;
        QTest::newRow("main L") << 7 << QPoint(95, 52) << 80 << 1 << "comp_comboBox_5" << "4:1" << "comp_Slider_21"
                                << 0x7F3 << 8;
        QTest::newRow("main R") << 8 << QPoint(95, 52) << 80 << 1 << "comp_comboBox_6" << "4:1" << "comp_Slider_22"
                                << 0x7FA << 8;
        QTest::newRow("surround L") << 9 << QPoint(95, 52) << 80 << 1 << "comp_comboBox_7" << "4:1"
                                    << "comp_Slider_23" << 0x80F << 8;
        QTest::newRow("surround R") << 10 << QPoint(95, 52) << 80 << 1 << "comp_comboBox_15" << "4:1"
                                    << "comp_Slider_24" << 0x816 << 8;
        // The centre at 1:1 (curve index 0, slope 1) with its knee at -20 dB, (41, 58): the
        // ratio point is hit at (95, 4); y 49 reaches index 10 (5.66, level 48.58), which is
        // the centre's 6:1.
        QTest::newRow("centre") << 5 << QPoint(95, 5) << 49 << 3 << "comp_comboBox_16" << "6:1" << "comp_Slider_27"
                                << 0x808 << 10;
    }

    void ratioDrag_takesTheNearestListPosition()
    {
        QFETCH(int, channel);
        QFETCH(QPoint, from);
        QFETCH(int, toY);
        QFETCH(int, position);
        QFETCH(QString, combo);
        QFETCH(QString, text);
        QFETCH(QString, slider);
        QFETCH(int, image);
        QFETCH(int, shownIndex);
        Formdelaycompress& p = *setup->page;
        p.SetModech(channel);
        drag(*p.Compwidget, from, QPointF(from.x(), toY));
        // 1 marks a ratio change waiting for the tick.
        QCOMPARE(int(p.Compwidget->change), 1);
        p.ktime_time = 1;
        setup->tick();
        QCOMPARE(p.findChild<QComboBox*>(combo)->currentIndex(), position);
        QCOMPARE(p.findChild<QComboBox*>(combo)->currentText(), text);
        // The slider, the cache and the image byte all hold the list position, not the curve
        // index.
        QCOMPARE(p.findChild<QSlider*>(slider)->value(), position);
        QCOMPARE(int(device()->getOutLimitThr(channel)), position);
        QCOMPARE(int(zt_READ_DATA.data[image]), position);
        // The widget is snapped to the chosen position's curve index: music L was dragged to 9 and
        // shows 8.
        QCOMPARE(p.Compwidget->getratio(), shownIndex);
        QCOMPARE(setup->settledFrames(1), QList<QByteArray>{frame(0x32, {channel, position})});
    }

    void ratioPosition_nearestCurveIndexLowerOnATie()
    {
        // The 2:1 to 128:1 lists put 2:1 at index 4 and 4:1 at 8. Index 6, equally near both,
        // takes the lower position 0, and index 7 takes 1.
        const int sevenRatios[23] = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 5, 6};
        // The centre list starts at 1:1 on index 0. Index 10 is its 6:1 at position 3, and every
        // index from 16 on maps to 8.
        const int centre[23] = {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4, 5, 6, 7, 8, 8, 8, 8, 8, 8, 8};
        for (int index = 0; index < 23; ++index) {
            QCOMPARE(Formdelaycompress::ratioPosition(2, index), sevenRatios[index]);
            QCOMPARE(Formdelaycompress::ratioPosition(10, index), sevenRatios[index]);
            QCOMPARE(Formdelaycompress::ratioPosition(5, index), centre[index]);
            // The subwoofer's list is the curve's own scale, so the position equals the index.
            QCOMPARE(Formdelaycompress::ratioPosition(4, index), index);
        }
    }

    void curveChangeOutsideTheChannels_isConsumed()
    {
        Formdelaycompress& p = *setup->page;
        // There is no compressor channel 6, so the drag is taken without a send.
        p.curlimit = 6;
        dragKnee(*p.Compwidget, QPointF(50, 50));
        setup->tick();
        QCOMPARE(int(p.Compwidget->change), -1);
        QCOMPARE(setup->settledFrames(), QList<QByteArray>{});

        // A change other than the threshold's or the ratio's is consumed the same way.
        p.curlimit = 2;
        // Sets the widget's change to 2 by hand.
        p.Compwidget->change = 2;
        setup->tick();
        QCOMPARE(int(p.Compwidget->change), -1);
        // Neither music L counter is raised.
        QCOMPARE(int(p.kc_compMUS_threshold.pending()), 0);
        QCOMPARE(int(p.kc_compMUS_ratio.pending()), 0);
        QCOMPARE(setup->settledFrames(), QList<QByteArray>{});
    }

    // A moved handle while the view names no curve channel (the echo) is consumed: nothing is
    // copied or sent, and the tick goes on.
    void handleMovedOutsideTheChannels_isConsumed()
    {
        Formdelaycompress& p = *setup->page;
        // 6 is the echo, which has no curve.
        p.curch = 6;
        p.kc_compsub_switch.raise();
        QPoint point = p.Compwidget_3->getpointValue(2);
        point.setY(100);
        p.Compwidget_3->setpointValue(2, &point);
        // Makes this a curve-sending tick.
        p.ktime_times = 2;
        setup->tick();
        QCOMPARE(int(p.Compwidget_3->getindexchange()), -1);
        // Only the pending subwoofer switch goes out, so the tick went on past the curve.
        QCOMPARE(setup->settledFrames(1), QList<QByteArray>{frame(0x30, {4, 0})});
        // Each curve keeps its last control point at 3, the unity handle's y of 6 halved.
        for (const MultiPointCurve& curve : p.curves)
            QCOMPARE(int(curve.point6[5]), 3);
        // curveOf gives no curve for 6, 11 or -1.
        QVERIFY(!p.curveOf(6));
        QVERIFY(!p.curveOf(11));
        QVERIFY(!p.curveOf(-1));
    }

    // The multi-point divider restarts at 0 after 10000, and 0 is a sending tick.
    void curveDivider_restartsAtZeroAndSends()
    {
        Formdelaycompress& p = *setup->page;
        QPoint point = p.Compwidget_3->getpointValue(2);
        point.setY(100);
        p.Compwidget_3->setpointValue(2, &point);
        // The next tick steps the divider past 10000 and back to 0.
        p.ktime_times = 10000;
        setup->tick();
        QCOMPARE(p.ktime_times, 0);
        QCOMPARE(framesWith(setup->settledFrames(1), 0x35).size(), 1);
    }

    // While the left button is held on the curve editor the panel takes the keyboard focus,
    // so a box that held it is finished and a wheel turn goes to no box.
    void dragOnTheEditor_takesTheFocusToThePanel()
    {
        Formdelaycompress& p = *setup->page;
        showMultiPointView();
        // The box holds the keyboard focus before the press.
        QVERIFY(focus(p.PY));
        setup->tick();
        QVERIFY(p.PY->hasFocus());
        // (90, 228) is handle 0 of the unity curve.
        press(*p.Compwidget_3, QPointF(90, 228));
        setup->tick();
        // Retried, as the focus may move on a later event.
        QTRY_VERIFY(p.widget_duozhedian->hasFocus());
        // Releases, so no drag is left on the widget.
        release(*p.Compwidget_3, QPointF(90, 228));
    }

    // Values program code puts into the channel combo box or a control-point box move nothing.
    void selectorsAndBoxesSetWithoutFocus_moveNothing()
    {
        Formdelaycompress& p = *setup->page;
        showMultiPointView();
        // The focus sits on the close button, so neither the combo nor the boxes have it.
        QVERIFY(focus(p.ButClose));
        p.comboBox_curch->setCurrentIndex(4);
        // The combo's new index did not change the channel.
        QCOMPARE(p.curch, 0);
        const QPoint before = p.Compwidget_3->getpointValue(0);
        p.PY->setValue(260);
        p.PX->setValue(150);
        QCOMPARE(p.Compwidget_3->getpointValue(0), before);
        // The boxes moved no handle either.
        QCOMPARE(int(p.Compwidget_3->getindexchange()), -1);
    }

    // Channels outside the page's tables leave both curve widgets as they were.
    void curveWidgets_ignoreChannelsOutsideTheTables()
    {
        Formdelaycompress& p = *setup->page;
        // A known threshold on channel 10 to compare against.
        device()->setOutLimitHold(10, 20);
        p.OnrefshChCompress(10);
        const float threshold = p.Compwidget->getTreshold();
        for (int ch : {-1, 12})
            p.OnrefshChCompress(ch);
        QCOMPARE(p.Compwidget->getTreshold(), threshold);
        // point6 bytes are half the box values, so 100 shows as 200 in PY.
        p.curveOf(9)->point6[1] = 100;
        p.OnrefshChComDuo(9);
        for (int ch : {-1, 6, 11})
            p.OnrefshChComDuo(ch);
        // Still channel 9's handle after the refreshes with -1, 6 and 11.
        QCOMPARE(p.PY->value(), 200);
        QCOMPARE(p.Compwidget_3->getpointValue(0).y(), 200);
        // For channels outside the tables, ratioPosition returns the index unchanged.
        QCOMPARE(Formdelaycompress::ratioPosition(12, 9), 9);
        QCOMPARE(Formdelaycompress::ratioPosition(-1, 9), 9);
    }

    // The output level of a curve point: its input level, 33 of them to 14.5 dBu, and the
    // byte's gain in half decibels over 180; none past the last point.
    void outputLevel_ofEachPointToTheLast_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<float>("value");
        QTest::addColumn<float>("level");
        // Point 0 sits at -81 dBu input, and byte 180 adds nothing.
        QTest::newRow("first") << 0 << 180.0f << -81.0f;
        // (0 - 180) / 2 = -90 dB of gain on a 0 dBu input.
        QTest::newRow("27 at 0 dBu, byte 0") << 27 << 0.0f << -90.0f;
        // 184 adds (184 - 180) / 2 = 2 dB, so point 31 sits at 12 dBu input.
        QTest::newRow("31") << 31 << 184.0f << 14.0f;
        QTest::newRow("last") << 32 << 180.0f << 14.5f;
        // Indices out of range give 0.
        QTest::newRow("one past the last") << 33 << 180.0f << 0.0f;
        QTest::newRow("before the first") << -1 << 180.0f << 0.0f;
    }

    void outputLevel_ofEachPointToTheLast()
    {
        QFETCH(int, index);
        QFETCH(float, value);
        QFETCH(float, level);
        QCOMPARE(Formdelaycompress::getOutputdBu(index, value), level);
    }

    void controlPointBox_sendsTheCurveOnTheNextSendingTick()
    {
        Formdelaycompress& p = *setup->page;
        showMultiPointView();
        // Row 4 of the table is the subwoofer.
        chooseTableRow(4);
        QCOMPARE(p.curch, 4);
        p.kc_compsub_switch.raise(); // the tick goes on after the curve
        // Moves handle 2 down to y 100, which is stored as byte 50.
        typeInto(p.PY_3, "100");
        p.ktime_times = 2;
        p.ktime_time = 1;
        setup->tick();
        // The same 33 bytes as kHandle2At100, written out in decimal.
        QByteArray expected(6, char(180));
        for (int b : {179, 179, 178, 178, 177, 176, 175, 174, 172, 171, 170, 168, 166, 164, 162, 159, 156, 154,
                      150, 147, 144, 140, 136, 131, 126, 121, 116})
            expected.append(char(b));
        QCOMPARE(setup->settledFrames(2).size(), 2);
        // The control points are the box values halved: 90, 228, 210, 108, 312 and 100 give 0x2D,
        // 0x72, 0x69, 0x36, 0x9C and 0x32. The held subwoofer switch follows the curve.
        QCOMPARE(setup->frames(), (QList<QByteArray>{curveFrame(4, expected, {0x2D, 0x72, 0x69, 0x36, 0x9C, 0x32}),
                                                     frame(0x30, {4, 0})}));
        const MultiPointCurve& sub = *p.curveOf(4);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(sub.pointvol.data()), 33), expected);
        QCOMPARE(sub.point6[5], uchar(0x32));
        QCOMPARE(p.PY_3->value(), 100);
        // The last point's output is 14.5 dBu input plus (116 - 180) / 2 = -32 dB, giving -17.5.
        QCOMPARE(p.tableWidgetshow->item(32, 1)->text(), QString("-17.5"));
    }

    void curveDragOnALinkedPair_writesBothAndEndsTheTick()
    {
        Formdelaycompress& p = *setup->page;
        zt_READ_DATA.data[zt::main_L_mian_R_link] = 1;
        showMultiPointView();
        // The combo holds the focus, so its change counts as a choice.
        QVERIFY(focus(p.comboBox_curch));
        // The combo skips channel 6, so position 7 is main R, channel 8.
        p.comboBox_curch->setCurrentIndex(7);
        QCOMPARE(p.curch, 8);
        p.kc_compsub_switch.raise();
        drag(*p.Compwidget_3, QPointF(210, 108), QPointF(220, 140));
        p.ktime_times = 2;
        setup->tick();
        // Only one frame, channel 8's curve; the partner's copy is not sent.
        QCOMPARE(setup->settledFrames(1).size(), 1);
        // Handle 1 moves from (210, 108) to (220, 140); the curve from (0, 318) through the
        // handles (90, 228) and (220, 140) to (312, 6), sampled at x = 27, 36, ..., 306 and 312,
        // lies at y = 291, 282, 274, 266, 258, 250, 242, 235, 227, 219, 211, 203, 196, 187, 179,
        // 171, 163, 155, 146, 137, 128, 119, 110, 101, 91, 81, 70, 60, 49, 37, 25, 13, 6; each
        // sample's byte is 180 plus twice its gain over the 1:1 line, in half-dB steps.
        const QByteArray curve = QByteArray::fromHex("B4 B4 B3 B2 B2 B1 B0 AF AE AE AD AC AB AB AA AA A9 "
                                                     "A8 A8 A8 A8 A8 A8 A8 A9 AA AB AC AD AF B1 B3 B3");
        // The handle pixels halved give the control-point bytes.
        const std::initializer_list<int> handles{90 / 2, 228 / 2, 220 / 2, 140 / 2, 312 / 2, 6 / 2};
        QCOMPARE(setup->frames(), QList<QByteArray>{curveFrame(8, curve, handles)});
        // The linked left channel holds the same curve and handles.
        const MultiPointCurve& left = *p.curveOf(7);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(left.pointvol.data()), 33), curve);
        QCOMPARE(QList<int>(left.point6.begin(), left.point6.end()), QList<int>(handles));
        QCOMPARE(p.PX_2->value(), 220);
        QCOMPARE(p.PY_2->value(), 140);
        QCOMPARE(int(p.kc_compsub_switch.pending()), 1); // the tick ended after the curve
    }

    // Each handle moved on the curve of every channel: the channel's curve and control points
    // go out with command 0x35 on the next sending tick and into the channel's arrays, and
    // into its partner's too while the pair is linked (the tick then ends); no other channel's
    // curve changes.
    void handleMoved_goesToTheChannelsCurve_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("handle");
        QTest::addColumn<bool>("linked");
        // One unlinked row for every channel, with the handle cycling 0, 1, 2 by channel.
        for (int ch : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10})
            QTest::newRow(QByteArray::number(ch) + " handle " + QByteArray::number(ch % 3)) << ch << ch % 3 << false;
        // Linked rows for the eight paired channels, with the handle shifted by one so they move a
        // different handle than the same channel's unlinked row.
        for (int ch : {0, 1, 2, 3, 7, 8, 9, 10})
            QTest::newRow(QByteArray::number(ch) + " linked, handle " + QByteArray::number((ch + 1) % 3))
                << ch << (ch + 1) % 3 << true;
        // Handle 0 moved sideways by its X box.
        QTest::newRow("3 handle 0 sideways") << 3 << 3 << false;
        QTest::newRow("9 linked, handle 0 sideways") << 9 << 3 << true;
    }

    void handleMoved_goesToTheChannelsCurve()
    {
        QFETCH(int, channel);
        QFETCH(int, handle);
        QFETCH(bool, linked);
        Formdelaycompress& p = *setup->page;
        const int partner = compressorChannel(channel).partner;
        if (linked)
            zt_READ_DATA.data[pairLinkByte(channel)] = 1;
        showMultiPointView();
        // The combo omits channel 6: channels up to 5 keep their number as the position, and later
        // ones shift down by one.
        const int position = channel <= 5 ? channel : channel - 1;
        if (position == 0) { // the combo box stands there already; the table loads it
            chooseTableRow(0);
        } else {
            QVERIFY(focus(p.comboBox_curch));
            p.comboBox_curch->setCurrentIndex(position);
        }
        QCOMPARE(p.curch, channel);
        p.kc_compsub_switch.raise(); // goes out only when the tick goes on
        // From the unity handles (90, 228), (210, 108), (312, 6): handle 0 down to y 260,
        // handle 1 down to y 150, handle 2 down to y 100, handle 0 right to x 150.
        const struct
        {
            QSpinBox* box;
            const char* typed;
            std::array<int, 6> points;
        } moves[] = {
            {p.PY, "260", {45, 130, 105, 54, 156, 3}},
            {p.PY_2, "150", {45, 114, 105, 75, 156, 3}},
            {p.PY_3, "100", {45, 114, 105, 54, 156, 50}},
            {p.PX, "150", {75, 114, 105, 54, 156, 3}},
        };
        const auto& move = moves[handle];
        typeInto(move.box, move.typed);
        QByteArray curve;
        for (int i = 0; i < 33; ++i)
            curve.append(char(p.Compwidget_3->get33point(uchar(i))));
        // The typed value did bend the curve.
        QVERIFY(curve != kUnityCurve);
        if (handle == 2) // the curve worked out by hand for handle 2 at y 100
            QCOMPARE(curve, kHandle2At100);
        // Sets both dividers so this tick sends the curve and the plain controls.
        p.ktime_times = 2;
        p.ktime_time = 1;
        setup->tick();
        const QByteArray sent =
            curveFrame(channel, curve, {move.points[0], move.points[1], move.points[2], move.points[3],
                                        move.points[4], move.points[5]});
        if (linked) {
            // When linked, only the curve goes out and the subwoofer switch stays pending, since
            // the tick ended.
            QCOMPARE(setup->settledFrames(1), QList<QByteArray>{sent});
            QCOMPARE(int(p.kc_compsub_switch.pending()), 1);
        } else {
            // When unlinked, the curve goes out, then the subwoofer switch.
            QCOMPARE(setup->settledFrames(2), (QList<QByteArray>{sent, frame(0x30, {4, 0})}));
        }
        const QList<int> boxes{p.PX->value(), p.PY->value(), p.PX_2->value(),
                               p.PY_2->value(), p.PX_3->value(), p.PY_3->value()};
        QList<int> shown;
        // The boxes show each stored point doubled.
        for (int b : move.points)
            shown.append(2 * b);
        QCOMPARE(boxes, shown);
        // The unity handles (90, 228), (210, 108) and (312, 6), halved.
        const QList<int> defaultPoints{45, 114, 105, 54, 156, 3};
        for (int ch : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10}) {
            const MultiPointCurve& c = *p.curveOf(ch);
            // Only the channel and, when linked, its partner take the new curve.
            const bool moved = ch == channel || (linked && ch == partner);
            QVERIFY2(QByteArray(reinterpret_cast<const char*>(c.pointvol.data()), 33) == (moved ? curve : kUnityCurve),
                     qPrintable(QString::number(ch)));
            QCOMPARE(QList<int>(c.point6.begin(), c.point6.end()),
                     moved ? QList<int>(move.points.begin(), move.points.end()) : defaultPoints);
        }
    }

    void curveMarkedAfterASendingTick_goesOutTwoTicksLater()
    {
        Formdelaycompress& p = *setup->page;
        p.ktime_times = 2;
        // With ktime_times at 2 the first tick sends; the mark below comes after it.
        setup->tick(2); // a sending tick with nothing marked, then one more
        QPoint point = p.Compwidget_3->getpointValue(2);
        point.setY(100);
        p.Compwidget_3->setpointValue(2, &point);
        setup->tick();
        // The first tick after the mark leaves it pending.
        QVERIFY(p.Compwidget_3->getindexchange() >= 0);
        setup->tick();
        QCOMPARE(int(p.Compwidget_3->getindexchange()), -1);
        // The next tick sends it, once.
        QCOMPARE(framesWith(setup->settledFrames(1), 0x35).size(), 1);
    }

    void curveOffline_isTakenAndNotSentLater()
    {
        setup.reset();
        // Offline: the link stays down.
        setup = std::make_unique<DynamicsSetup>(false);
        Formdelaycompress& p = *setup->page;
        QPoint point = p.Compwidget_3->getpointValue(2);
        point.setY(100);
        p.Compwidget_3->setpointValue(2, &point);
        p.ktime_times = 2;
        setup->tick();
        // The change is taken while offline and stored in channel 0's arrays: point6[5] is 50, y
        // 100 halved.
        QCOMPARE(int(p.Compwidget_3->getindexchange()), -1);
        QCOMPARE(p.curveOf(0)->point6[5], uchar(50));
        QCOMPARE(p.curveOf(0)->pointvol[32], p.Compwidget_3->get33point(32));
        QVERIFY(connectLinkTo(setup->peer->portName()));
        setup->peer->processor().clearFrames();
        setup->tick(3);
        // After reconnecting, no later tick sends the curve taken offline.
        QCOMPARE(framesWith(setup->settledFrames(), 0x35).size(), 0);
    }

    void selectors_skipTheEcho_data()
    {
        QTest::addColumn<bool>("table");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("channel");
        QTest::newRow("combo 4") << false << 4 << 4;
        // Both selectors skip channel 6: combo position 6 and table row 6 are channel 7.
        QTest::newRow("combo 6") << false << 6 << 7;
        QTest::newRow("combo 9") << false << 9 << 10;
        QTest::newRow("table 5") << true << 5 << 5;
        QTest::newRow("table 6") << true << 6 << 7;
    }

    void selectors_skipTheEcho()
    {
        QFETCH(bool, table);
        QFETCH(int, position);
        QFETCH(int, channel);
        Formdelaycompress& p = *setup->page;
        // Set before the view opens, so the boxes show it once the channel is chosen.
        p.curveOf(channel)->point6[1] = 100;
        showMultiPointView();
        if (table) {
            chooseTableRow(position);
        } else {
            QVERIFY(focus(p.comboBox_curch));
            p.comboBox_curch->setCurrentIndex(position);
        }
        QCOMPARE(p.curch, channel);
        QCOMPARE(p.PY->value(), 200);
        QCOMPARE(p.Compwidget_3->getpointValue(0).y(), 200);
        // The selectors are independent.
        QCOMPARE(p.comboBox_curch->currentIndex(), table ? 0 : position);
        QCOMPARE(p.tableWidgetcom->currentRow(), table ? position : 0);
    }

    void reset_sendsTheUnityCurveAtOnce()
    {
        Formdelaycompress& p = *setup->page;
        // Filler values in channel 8's arrays for the reset to overwrite.
        p.curveOf(8)->pointvol.fill(7);
        p.curveOf(8)->point6 = {1, 2, 3, 4, 5, 6};
        showMultiPointView();
        // Row 7 is channel 8.
        chooseTableRow(7);
        p.pushButton->click();
        // The reset sends at once, without a tick; the control points are the unity handles
        // halved.
        QCOMPARE(setup->settledFrames(1),
                 QList<QByteArray>{curveFrame(8, kUnityCurve, {0x2D, 0x72, 0x69, 0x36, 0x9C, 3})});
        const QList<int> boxes{p.PX->value(),   p.PY->value(),   p.PX_2->value(),
                               p.PY_2->value(), p.PX_3->value(), p.PY_3->value()};
        QCOMPARE(boxes, (QList<int>{90, 228, 210, 108, 312, 6}));
        QCOMPARE(int(p.curveOf(8)->pointvol[0]), 180);
        // The reset writes only the first 33 curve bytes.
        QCOMPARE(int(p.curveOf(8)->pointvol[33]), 7); // beyond the 33 curve bytes
    }

    void reset_afterAComboChoice_resetsTheShownChannel()
    {
        Formdelaycompress& p = *setup->page;
        p.curveOf(0)->pointvol[0] = 7;
        p.curveOf(9)->pointvol[0] = 7;
        showMultiPointView();
        chooseTableRow(0);
        QVERIFY(focus(p.comboBox_curch));
        // Combo position 8 is channel 9, chosen after the table had picked channel 0.
        p.comboBox_curch->setCurrentIndex(8);
        p.pushButton->click();
        QCOMPARE(setup->settledFrames(1),
                 QList<QByteArray>{curveFrame(9, kUnityCurve, {0x2D, 0x72, 0x69, 0x36, 0x9C, 3})});
        QCOMPARE(int(p.curveOf(9)->pointvol[0]), 180);
        // Channel 0, chosen earlier through the table, is untouched.
        QCOMPARE(int(p.curveOf(0)->pointvol[0]), 7);
    }

    void viewButton_switchesViewAndMode()
    {
        Formdelaycompress& p = *setup->page;
        p.ButDuozd->click();
        QVERIFY(p.widget_duozhedian->isVisible());
        // The multi-point view at its fixed geometry.
        QCOMPARE(p.widget_duozhedian->geometry(), QRect(0, 255, 1010, 555));
        QCOMPARE(p.ButDuozd->text(), QString("切换到单折线"));
        QCOMPARE(p.ButDuozd->styleSheet(), QString("background-color: rgb(255, 170, 0);\ncolor: rgb(0, 0,0);"));
        for (QWidget* w : singleCurveWidgets(p))
            QVERIFY(w->isHidden());
        QVERIFY(p.label_26->isHidden());
        // 1 is the multi-point mode, sent as the payload of command 0x36 on the next tick.
        QCOMPARE(int(p.COMmodel), 1);
        setup->tick();
        QCOMPARE(setup->settledFrames(1), QList<QByteArray>{frame(0x36, {1})});

        p.ButDuozd->click();
        QVERIFY(p.widget_duozhedian->isHidden());
        QCOMPARE(p.ButDuozd->text(), QString("切换到多折线"));
        QCOMPARE(p.ButDuozd->styleSheet(), QString("background-color: rgb(200, 200, 200);\ncolor: rgb(0, 0,0);"));
        for (QWidget* w : singleCurveWidgets(p))
            QVERIFY(!w->isHidden());
        QVERIFY(!p.label_26->isHidden());
        setup->tick();
        QCOMPARE(setup->settledFrames(2).size(), 2);
        // The first 0x36 frame stays in the list; the second carries mode 0.
        QCOMPARE(setup->frames()[1], frame(0x36, {0}));

        // Both ways within one tick: two sends with the mode as it stands.
        p.ButDuozd->click();
        p.ButDuozd->click();
        setup->tick();
        QCOMPARE(setup->settledFrames(4).size(), 4);
        // Both sends carry mode 0, the mode that stands at the tick.
        QCOMPARE(setup->frames().mid(2), (QList<QByteArray>{frame(0x36, {0}), frame(0x36, {0})}));
    }

    void closeButton_leavesTheViewButtonChecked()
    {
        Formdelaycompress& p = *setup->page;
        p.ButDuozd->click();
        p.ButClose->click();
        QVERIFY(p.widget_duozhedian->isHidden());
        for (QWidget* w : singleCurveWidgets(p))
            QVERIFY(!w->isHidden());
        // Closing hides the view and sets the mode to 0, but leaves the button checked with its
        // text.
        QVERIFY(p.ButDuozd->isChecked());
        QCOMPARE(p.ButDuozd->text(), QString("切换到单折线"));
        QVERIFY(p.label_26->isHidden());
        QCOMPARE(int(p.COMmodel), 0);
        setup->tick();
        // Both clicks, the view button and close, each produce a 0x36 with mode 0.
        QCOMPARE(setup->settledFrames(2), (QList<QByteArray>{frame(0x36, {0}), frame(0x36, {0})}));

        p.ButDuozd->click();
        // The next click unchecks the button and sends mode 0 again.
        QVERIFY(!p.ButDuozd->isChecked());
        setup->tick();
        QCOMPARE(setup->settledFrames(3).size(), 3);
        QCOMPARE(setup->frames()[2], frame(0x36, {0}));
    }

    void expander_raisesTheAllowanceAndKeepsTheSettingsFile()
    {
        Formdelaycompress& p = *setup->page;
        const WorkingFolder folder;
        // A settings file with another group, to check that it survives.
        QFile file(folder.file("VyConfig.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Other]\nk=1\n");
        file.close();
        showMultiPointView();
        QVERIFY(focus(p.Slider_expanddb));
        p.Slider_expanddb->setValue(6);
        // The widget takes three times the slider value: 6 gives 18.
        QCOMPARE(int(p.Compwidget_3->getExpandDb()), 18);
        QCOMPARE(p.label_db->text(), QString("6dBu"));
        QSettings written(folder.file("VyConfig.ini"), QSettings::IniFormat);
        // ExMax lands in the General group, next to the untouched Other/k.
        QCOMPARE(written.value("ExMax").toInt(), 6);
        QCOMPARE(written.value("Other/k").toInt(), 1);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("[General]\nExMax=6"));
    }

    void expander_withoutSettingsFile_createsNone()
    {
        Formdelaycompress& p = *setup->page;
        const WorkingFolder folder;
        showMultiPointView();
        QVERIFY(focus(p.Slider_expanddb));
        p.Slider_expanddb->setValue(4);
        QCOMPARE(p.label_db->text(), QString("4dBu"));
        // The folder stays empty: no settings file is created.
        QCOMPARE(QDir(folder.folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
    }

    void expander_unwritableSettings_isADebugLineOnly()
    {
        Formdelaycompress& p = *setup->page;
        const WorkingFolder folder;
        // A folder with the settings file's name makes the write fail.
        QVERIFY(QDir(folder.folder.path()).mkdir("VyConfig.ini"));
        showMultiPointView();
        QVERIFY(focus(p.Slider_expanddb));
        // The failure is a warning with this text, and no box is shown.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("VyConfig.ini: the expander maximum was not written"));
        p.Slider_expanddb->setValue(2);
        QCOMPARE(p.label_db->text(), QString("2dBu"));
        QVERIFY(scriptedPrompt().shown.isEmpty());
    }

    // A full disk under the settings file, or under the scratch copy it is rendered in: the
    // file keeps every key it held, and the failure is a log line only.
    void expander_onAFullDisk_keepsTheSettingsFileWhole_data()
    {
        QTest::addColumn<FullDisk::Kind>("disk");
        QTest::addColumn<qint64>("room");
        QTest::addColumn<bool>("scratchOnTheDisk"); // else the settings file is on it
        QTest::newRow("settings file, small file system") << FullDisk::Kind::SmallFileSystem << qint64(4096) << false;
        QTest::newRow("scratch copy, small file system") << FullDisk::Kind::SmallFileSystem << qint64(3 * 4096) << true;
        QTest::newRow("file-size limit") << FullDisk::Kind::FileSizeLimit << qint64(100) << false;
    }

    void expander_onAFullDisk_keepsTheSettingsFileWhole()
    {
        QFETCH(FullDisk::Kind, disk);
        QFETCH(qint64, room);
        QFETCH(bool, scratchOnTheDisk);
        Formdelaycompress& p = *setup->page;
        FullDisk full(disk, room);
        // Skipped where the full disk cannot be set up.
        if (!full.unavailable().isEmpty())
            QSKIP(qPrintable(full.unavailable()));
        const WorkingFolder folder;
        // The settings file goes on the full disk, or, in the scratch case, stays in the ordinary
        // folder.
        const QString settingsFolder = scratchOnTheDisk ? folder.folder.path() : full.filePath(QStringLiteral("."));
        const QString path = settingsFolder + QStringLiteral("/VyConfig.ini");
        // About 6 KB of content that must come back byte for byte.
        const QByteArray old = "[Other]\nk=1\nnote=" + QByteArray(6000, 'x') + "\n";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), old.size());
        file.close();
        QVERIFY(QDir::setCurrent(settingsFolder));
        // Kept so TMPDIR can be restored after the write; a null value means it was unset.
        const QByteArray temporaryFolder = qgetenv("TMPDIR");
        if (scratchOnTheDisk)
            qputenv("TMPDIR", QFile::encodeName(full.filePath(QStringLiteral("."))));
        showMultiPointView();
        QVERIFY(focus(p.Slider_expanddb));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("VyConfig.ini: the expander maximum was not written"));

        // The edit happens while the disk is full.
        full.whileFull([&] { p.Slider_expanddb->setValue(5); });

        if (temporaryFolder.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", temporaryFolder);
        QVERIFY(QDir::setCurrent(folder.folder.path())); // off the disk before it goes
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is byte for byte the old one.
        QCOMPARE(file.readAll(), old);
        QCOMPARE(p.label_db->text(), QString("5dBu"));
        QVERIFY(scriptedPrompt().shown.isEmpty());
    }

    void expanderLoadedWithoutFocus_isNoEdit()
    {
        Formdelaycompress& p = *setup->page;
        // Set without focus, as loading values does.
        p.Slider_expanddb->setValue(3);
        QCOMPARE(int(p.Compwidget_3->getExpandDb()), 0);
        QCOMPARE(p.label_db->text(), QString("0dBu"));
    }

    void micASwitch_reachesMicBOnlyWhenLinked_data()
    {
        QTest::addColumn<int>("link");
        QTest::newRow("linked") << 1;
        QTest::newRow("unlinked") << 0;
    }

    void micASwitch_reachesMicBOnlyWhenLinked()
    {
        QFETCH(int, link);
        Formdelaycompress& p = *setup->page;
        zt_READ_DATA.data[zt::mic1_mic2_link] = uchar(link);
        // Mic A's switch is a push button; a click turns it on.
        p.AMIC_switch->click();
        QCOMPARE(int(p.AMICswitch), 1);
        // Mic B's combo follows only while the pair is linked.
        QCOMPARE(p.BMIC_switch->currentIndex(), link);
        QCOMPARE(int(zt_READ_DATA.data[0x7D5]), 1);
        QCOMPARE(int(zt_READ_DATA.data[0x7DC]), link);
        QCOMPARE(int(device()->getOutLimitswitch(0)), 1);
        QCOMPARE(int(device()->getOutLimitswitch(1)), link);
        QCOMPARE(int(p.BMICswitch), 0); // mic B's member and counter stay
        QCOMPARE(int(p.kc_compBMIC_switch.pending()), 0);
        QCOMPARE(p.curlimit, 0);
        p.ktime_time = 1;
        setup->tick();
        // Only mic A's switch goes out, even when linked.
        QCOMPARE(setup->settledFrames(), QList<QByteArray>{frame(0x30, {0, 1})});
    }

    void linkDuringAnotherPagesLinkProcedure_waits()
    {
        Formdelaycompress& p = *setup->page;
        // Music link off, with the link change pending.
        p.muslink = 0;
        p.mus_onlink.raise();
        {
            // While another page's link procedure runs, the tick leaves the change pending.
            const LinkProcedure::Scope otherPage;
            setup->tick();
            QCOMPARE(int(p.mus_onlink.pending()), 1);
        }
        setup->tick();
        // Once the scope ends, the next tick sends the link frame.
        QCOMPARE(setup->settledFrames(1), QList<QByteArray>{frame(0x50, {0x25, 0})});
        QCOMPARE(int(p.mus_onlink.pending()), 0);
    }

private:
    void showMultiPointView()
    {
        // Opens the view, clears the recorded frames and takes the mode counter, so a later tick
        // sends no 0x36.
        setup->page->ButDuozd->click();
        setup->peer->processor().clearFrames();
        setup->page->KC_COMmodel1.take();
    }

    void chooseTableRow(int row)
    {
        QTableWidget* table = setup->page->tableWidgetcom;
        const QModelIndex index = table->model()->index(row, 0);
        // Scrolls the row into view so its rectangle lies on the viewport for the click.
        table->scrollTo(index);
        const QPoint at = table->visualRect(index).center();
        // A real mouse click, so the table handles it as a user's choice.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(table->currentRow(), row);
    }

    static QList<QWidget*> singleCurveWidgets(Formdelaycompress& p)
    {
        // The widgets of the single-curve view, hidden while the multi-point view shows.
        return {p.label_8, p.label_9, p.comp_widget_comp, p.widget_Ratio_Threshold};
    }

    // Recreated in init and destroyed in cleanup.
    std::unique_ptr<DynamicsSetup> setup;
};

int runDynamicsCurveTests(int argc, char** argv)
{
    // Entry point the shell test program calls to run this class.
    DynamicsCurveTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dynamicscurves.moc"
