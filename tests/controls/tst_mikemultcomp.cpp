/*
 * Tests MikeMultComp, a widget with three draggable handles whose curve is kept as 33 sample bytes
 * and 6 handle bytes, and TransferCurve's conversion between a y position and a sample byte. The
 * helpers read the bytes and the three handle points, and press, move and release drive the mouse.
 * Several tests follow state the widget keeps across calls. This is the handle last changed
 * (getindexchange), the handle last moved (getMovedPoint), whether a handle is held (getfocus),
 * and can_send, which the mouse moves here set to 10. Data rows give the handle positions expected
 * after drags that would leave a handle's allowed area.
 */
#include "PaintedControlKit.h"
#include "mikemultcomp.h"

#include <QWheelEvent>
#include <QtTest>

#include <vector>

using namespace PaintedControlKit;

using Bytes = QVector<int>;
using Handles = QVector<QPoint>;

namespace {

Bytes curveBytes(const MikeMultComp& curve)
{
    Bytes bytes;
    for (int i = 0; i < 33; ++i)
        bytes.append(curve.get33point(uchar(i)));
    return bytes;
}

// Handle bytes hold each handle as x / 2 and then y / 2: handle 0 at (90, 228) gives 45 and 114,
// and setpoint6 maps them back by doubling.
Bytes handleBytes(const MikeMultComp& curve)
{
    Bytes bytes;
    for (int i = 0; i < 6; ++i)
        bytes.append(curve.getChpoint6(uchar(i)));
    return bytes;
}

Handles handles(const MikeMultComp& curve)
{
    return {curve.getpointValue(0), curve.getpointValue(1), curve.getpointValue(2)};
}

Bytes repeated(int count, int value)
{
    return Bytes(count, value);
}

// These are loose colour tests, because painted marks are looked for as any matching pixel in a
// small rectangle rather than compared exactly.
bool reddish(QRgb pixel)
{
    return qRed(pixel) > 100 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

bool greenish(QRgb pixel)
{
    return qGreen(pixel) > 100 && qRed(pixel) < 60 && qBlue(pixel) < 60;
}

// One drag of a handle by the mouse: press on it, move to a point.
struct Drag
{
    QPoint from;
    QPoint to;
};

} // namespace

Q_DECLARE_METATYPE(Drag)
Q_DECLARE_METATYPE(std::vector<Drag>)

class TransferCurveTest : public QObject
{
    Q_OBJECT

private slots:
    void deviceBytes_encodeAndDecode_data();
    void deviceBytes_encodeAndDecode();
    void newCurve_startValues();
    void pressOnAHandle_resamplesTheDefaultCurve();
    void rightPress_selectsNothingButResamples();

    void drag_keepsHandlesInTheirArea_data();
    void drag_keepsHandlesInTheirArea();
    void dragToTheFloor_curveBytesSaturateAtZero();

    void setpointValue_movesAndMarksTheHandle();
    void setpointValue_interpolatesSamplesTheCurveStepsOver();
    void setpointValue_otherIndexOnlyKeepsOrder();

    void loads_keepTheGivenBytes();
    void outOfRangeIndexes_readAsZero();
    void resetAndMovedPoint();
    void lineHelpers_data();
    void lineHelpers();
    void wheel_isTaken();

    void paint_samplesHandlesAndBackground();
};

void TransferCurveTest::deviceBytes_encodeAndDecode_data()
{
    QTest::addColumn<int>("sample");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("decodedY");

    // byte = level + 162 - 6i (sample 32: level - 29), level = trunc((318 - y) x 2 / 3), held
    // within 0 to 255; back: level = (byte + 94 + 6i) mod 256, y = 318 - floor(3 level / 2).
    QTest::newRow("1:1, first") << 0 << 291 << 180 << 291;
    QTest::newRow("1:1, 31") << 31 << 12 << 180 << 12;
    QTest::newRow("last sample") << 32 << 5 << 179 << 6;
    QTest::newRow("middle") << 16 << 100 << 211 << 101;
    // y 101 gives level trunc(434 / 3) = 144 and byte 144 + 162 - 96 = 210; decoding gives y 318 -
    // 216 = 102, one lower than given.
    QTest::newRow("odd level") << 16 << 101 << 210 << 102;
    QTest::newRow("floor, first") << 0 << 318 << 162 << 318;
    // Level 0 at sample 31 gives 162 - 186 = -24, held at 0; decoding 0 gives level (94 + 186) mod
    // 256 = 24 and y 282, so the round trip is not exact.
    QTest::newRow("floor, 31: held at 0") << 31 << 318 << 0 << 282;
    QTest::newRow("floor, last: held at 0") << 32 << 318 << 0 << 275;
    // y 0 gives level 212 and byte 374, held at 255, which decodes to level 93 and y 179.
    QTest::newRow("top, first: held at 255") << 0 << 0 << 255 << 179;
    QTest::newRow("top, last") << 32 << 0 << 183 << 0;
}

void TransferCurveTest::deviceBytes_encodeAndDecode()
{
    QFETCH(int, sample);
    QFETCH(int, y);
    QFETCH(int, byte);
    QCOMPARE(int(TransferCurve::encode(sample, y)), byte);
    QTEST(TransferCurve::decode(sample, uchar(byte)), "decodedY");
}

void TransferCurveTest::newCurve_startValues()
{
    MikeMultComp curve;
    // A new curve starts with every sample byte at 180 and every handle byte at 90, although the
    // handles would give other handle bytes; the first press rewrites both.
    QCOMPARE(handles(curve), Handles({{90, 228}, {210, 108}, {312, 4}}));
    QCOMPARE(curveBytes(curve), repeated(33, 180));
    QCOMPARE(handleBytes(curve), repeated(6, 90));
    // Handle indexes outside 0 to 2 read as the nearest end handle.
    QCOMPARE(curve.getpointValue(7), QPoint(312, 4));
    QCOMPARE(curve.getpointValue(-1), QPoint(90, 228));
    QCOMPARE(int(curve.getindexchange()), -1);
    QCOMPARE(int(curve.getMovedPoint()), -1);
    QCOMPARE(int(curve.can_send), 0);
    QCOMPARE(int(curve.curr_point), 0);
    QCOMPARE(int(curve.getfocus()), 0);
    QCOMPARE(int(curve.getExpandDb()), 0);
}

void TransferCurveTest::pressOnAHandle_resamplesTheDefaultCurve()
{
    MikeMultComp curve;
    // A press on a handle resamples the curve from the handles and writes their handle bytes
    // without marking any handle as changed.
    press(curve, QPointF(90, 228));
    QCOMPARE(curveBytes(curve), Bytes({180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 181,
                                       180, 181, 181, 180, 180, 181, 181, 181, 181, 181, 181,
                                       181, 181, 181, 181, 182, 181, 182, 182, 182, 182, 180}));
    QCOMPARE(handleBytes(curve), Bytes({45, 114, 105, 54, 156, 2}));
    QCOMPARE(int(curve.getindexchange()), -1);
    // Focus is 1 only while the handle is held; the release below clears it.
    QCOMPARE(int(curve.getfocus()), 1);
    QCOMPARE(int(curve.can_send), 0);
    release(curve, QPointF(90, 228));
    QCOMPARE(int(curve.getfocus()), 0);
}

void TransferCurveTest::rightPress_selectsNothingButResamples()
{
    MikeMultComp curve;
    // A right press also resamples (sample 10 becomes 181) but holds no handle, so the
    // right-button move below moves nothing, yet it still sets can_send.
    press(curve, QPointF(90, 228), Qt::RightButton);
    QCOMPARE(curve.get33point(10), uchar(181));
    QCOMPARE(int(curve.getfocus()), 0);
    move(curve, QPointF(150, 250), Qt::RightButton);
    QCOMPARE(handles(curve), Handles({{90, 228}, {210, 108}, {312, 4}}));
    QCOMPARE(int(curve.can_send), 10);
    QCOMPARE(int(curve.getindexchange()), -1);

    // Any press marks the handle moved last once more.
    press(curve, QPointF(210, 108));
    move(curve, QPointF(220, 120));
    release(curve, QPointF(220, 120));
    curve.clearindexchange();
    press(curve, QPointF(20, 20), Qt::RightButton);
    QCOMPARE(int(curve.getindexchange()), 1);
}

void TransferCurveTest::drag_keepsHandlesInTheirArea_data()
{
    QTest::addColumn<int>("expand");
    QTest::addColumn<std::vector<Drag>>("drags");
    QTest::addColumn<Handles>("expected");

    const QPoint h0(90, 228), h1(210, 108), h2(312, 4);
    QTest::newRow("handle 0 far out") << 0 << std::vector<Drag>{{h0, {400, 400}}}
                                      << Handles{{315, 312}, {315, 108}, h2};
    // The 1:1 line keeps handle 0 at a y of at least 318 - x: at x 200 the asked 100 becomes 118.
    QTest::newRow("handle 0 held by the 1:1 line") << 0 << std::vector<Drag>{{h0, {200, 100}}}
                                                   << Handles{{200, 118}, {210, 108}, h2};
    // Handle 1 must stay at or right of handle 0 and at or above it, so it is pulled to (250, 90)
    // as well.
    QTest::newRow("handle 0 pushes handle 1") << 0 << std::vector<Drag>{{h0, {250, 90}}}
                                              << Handles{{250, 90}, {250, 90}, h2};
    QTest::newRow("handle 0 to the left edge") << 0 << std::vector<Drag>{{h0, {0, 318}}}
                                               << Handles{{3, 312}, h1, h2};
    QTest::newRow("handle 0 to the top") << 0 << std::vector<Drag>{{h0, {316, 1}}}
                                         << Handles{{316, 4}, {316, 4}, h2};
    // Moving handle 1 left past handle 0 drags handle 0 with it; handle 1's y of 268 is 318 - 50
    // from the 1:1 line.
    QTest::newRow("handle 1 left of handle 0") << 0 << std::vector<Drag>{{h1, {50, 100}}}
                                               << Handles{{50, 268}, {50, 268}, h2};
    QTest::newRow("handle 1 past the end") << 0 << std::vector<Drag>{{h1, {330, 300}}}
                                           << Handles{{90, 300}, {312, 300}, {312, 4}};
    // Handle 2 is first lowered to y 100; then raising handle 1 to y 50 lifts handle 2 to 50,
    // keeping handle 2 at or above handle 1.
    QTest::newRow("handle 1 lifts handle 2")
        << 0 << std::vector<Drag>{{h2, {312, 100}}, {h1, {300, 50}}}
        << Handles{h0, {300, 50}, {312, 50}};
    QTest::newRow("handle 2 to the top corner") << 0 << std::vector<Drag>{{h2, {318, 2}}}
                                                << Handles{h0, h1, {312, 4}};
    QTest::newRow("handle 2 held by the 1:1 line") << 0 << std::vector<Drag>{{h2, {312, 2}}}
                                                   << Handles{h0, h1, {312, 6}};
    QTest::newRow("handle 2 lowers handle 1") << 0 << std::vector<Drag>{{h2, {280, 200}}}
                                              << Handles{h0, {210, 200}, {312, 200}};
    // The expand value shifts the line limit: at x 100 the lowest allowed y becomes 318 - 100 - 30
    // = 188 instead of 218.
    QTest::newRow("expand 30") << 30 << std::vector<Drag>{{h0, {100, 150}}}
                               << Handles{{100, 188}, h1, h2};
    // 286 has the low byte 30, so it gives the same limit as 30.
    QTest::newRow("expand keeps its low byte") << 256 + 30 << std::vector<Drag>{{h0, {100, 150}}}
                                               << Handles{{100, 188}, h1, h2};
    // The hit square runs from 5 left of a handle to 4 right of it, and the same way vertically:
    // 95 is 5 right of handle 0 and misses, while (85, 223) and (94, 232) hit.
    QTest::newRow("press beside every handle") << 0 << std::vector<Drag>{{{95, 228}, {150, 250}}}
                                               << Handles{h0, h1, h2};
    QTest::newRow("hit square corner") << 0 << std::vector<Drag>{{{85, 223}, {150, 250}}}
                                       << Handles{{150, 250}, h1, h2};
    QTest::newRow("hit square far corner") << 0 << std::vector<Drag>{{{94, 232}, {150, 250}}}
                                           << Handles{{150, 250}, h1, h2};
}

void TransferCurveTest::drag_keepsHandlesInTheirArea()
{
    QFETCH(int, expand);
    QFETCH(std::vector<Drag>, drags);
    MikeMultComp curve;
    curve.setexpanddb(expand);
    for (const Drag& drag : drags) {
        press(curve, drag.from);
        move(curve, drag.to);
        release(curve, drag.to);
    }
    QTEST(handles(curve), "expected");
}

void TransferCurveTest::dragToTheFloor_curveBytesSaturateAtZero()
{
    MikeMultComp curve;
    press(curve, QPointF(312, 4));
    // Dragging handle 2 to the bottom stops it at y 312 and pulls handles 1 and 0 down to 318,
    // below it.
    move(curve, QPointF(312, 318));
    QCOMPARE(handles(curve), Handles({{90, 318}, {210, 318}, {312, 312}}));
    const Bytes bytes = curveBytes(curve);
    QCOMPARE(bytes.mid(0, 28), Bytes({162, 156, 150, 144, 138, 132, 126, 120, 114, 108, 102, 96, 90,
                                      84, 78, 72, 67, 61, 55, 49, 43, 38, 32, 26, 20, 14, 8, 2}));
    // Far below -90 dB of gain the bytes stay at 0 instead of wrapping to a boost.
    QCOMPARE(bytes.mid(28), repeated(5, 0));
    QCOMPARE(handleBytes(curve), Bytes({45, 159, 105, 159, 156, 156}));
    QCOMPARE(int(curve.can_send), 10);
    QCOMPARE(int(curve.getindexchange()), 2);
    QCOMPARE(int(curve.getfocus()), 1);
    release(curve, QPointF(312, 318));
    QCOMPARE(int(curve.getfocus()), 0);
    // Cleared by hand, so the next check shows that a move with no handle held still sets it to
    // 10.
    curve.can_send = 0;
    move(curve, QPointF(200, 200)); // nothing selected after the release
    QCOMPARE(handles(curve), Handles({{90, 318}, {210, 318}, {312, 312}}));
    QCOMPARE(int(curve.can_send), 10);
}

void TransferCurveTest::setpointValue_movesAndMarksTheHandle()
{
    MikeMultComp curve;
    QPoint target(150, 200);
    // setpointValue moves the handle, marks it as the changed one and updates its handle bytes at
    // once, but leaves can_send at 0.
    curve.setpointValue(0, &target);
    QCOMPARE(handles(curve), Handles({{150, 200}, {210, 108}, {312, 4}}));
    QCOMPARE(int(curve.getindexchange()), 0);
    QCOMPARE(handleBytes(curve), Bytes({75, 100, 105, 54, 156, 2}));
    QCOMPARE(int(curve.can_send), 0);
    curve.clearindexchange();
    QCOMPARE(int(curve.getindexchange()), -1);
}

void TransferCurveTest::setpointValue_interpolatesSamplesTheCurveStepsOver()
{
    MikeMultComp curve;
    const std::vector<uchar> loaded(33, 100);
    curve.setpoints33(loaded.data());
    QPoint target(12, 150);
    // The asked y of 150 is above the 1:1 limit of 318 - 12 = 306, so handle 1 goes to (12, 306)
    // and handle 0 is pulled there too.
    curve.setpointValue(1, &target);
    QCOMPARE(handles(curve), Handles({{12, 306}, {12, 306}, {312, 4}}));
    // Near the end the curve steps over x 288 (sample 29); without interpolation that byte
    // would keep the loaded 100.
    QCOMPARE(curveBytes(curve).mid(26), Bytes({181, 181, 182, 182, 182, 182, 180}));
    QCOMPARE(int(curve.getindexchange()), 1);
    curve.clearindexchange();
    QCOMPARE(int(curve.getindexchange()), -1);
}

void TransferCurveTest::setpointValue_otherIndexOnlyKeepsOrder()
{
    MikeMultComp curve;
    const uchar six[] = {45, 50, 105, 54, 156, 100}; // handle 0 above handle 1, handle 2 below
    curve.setpoint6(six);
    QPoint target(10, 10);
    // Index 3 names no handle, so none is marked, but the order is restored around handle 1:
    // handle 0 drops and handle 2 rises to its y of 108.
    curve.setpointValue(3, &target);
    QCOMPARE(handles(curve), Handles({{90, 108}, {210, 108}, {312, 108}}));
    QCOMPARE(int(curve.getindexchange()), -1);
    QCOMPARE(handleBytes(curve), Bytes({45, 54, 105, 54, 156, 54}));
}

void TransferCurveTest::loads_keepTheGivenBytes()
{
    MikeMultComp curve;
    const uchar six[] = {10, 150, 100, 60, 156, 2};
    curve.setpoint6(six);
    // setpoint6 doubles each byte into a handle position and keeps the bytes as given.
    QCOMPARE(handles(curve), Handles({{20, 300}, {200, 120}, {312, 4}}));
    QCOMPARE(handleBytes(curve), Bytes({10, 150, 100, 60, 156, 2}));

    std::vector<uchar> bytes(33);
    for (int i = 0; i < 33; ++i)
        bytes[size_t(i)] = uchar(7 * i);
    curve.setpoints33(bytes.data());
    for (int i = 0; i < 33; ++i)
        QCOMPARE(int(curve.get33point(uchar(i))), 7 * i);
    // Loading does not mark a changed handle.
    QCOMPARE(int(curve.getindexchange()), -1);
}

void TransferCurveTest::outOfRangeIndexes_readAsZero()
{
    MikeMultComp curve;
    // Indexes 33 and 255, past the samples, and 6, past the handle bytes, read as 0.
    QCOMPARE(int(curve.get33point(33)), 0);
    QCOMPARE(int(curve.get33point(255)), 0);
    QCOMPARE(int(curve.getChpoint6(6)), 0);
}

void TransferCurveTest::resetAndMovedPoint()
{
    MikeMultComp curve;
    press(curve, QPointF(210, 108));
    move(curve, QPointF(250, 150));
    release(curve, QPointF(250, 150));
    QCOMPARE(int(curve.getMovedPoint()), 1);
    const Bytes dragged = curveBytes(curve);
    curve.clearMovedPoint();
    // clearMovedPoint clears only the moved handle; the changed index stays 1.
    QCOMPARE(int(curve.getMovedPoint()), -1);
    QCOMPARE(int(curve.getindexchange()), 1);

    // reset puts the handles back where a new curve has them but leaves the sample bytes as
    // dragged.
    curve.reset();
    QCOMPARE(handles(curve), Handles({{90, 228}, {210, 108}, {312, 4}}));
    QCOMPARE(curveBytes(curve), dragged);
}

void TransferCurveTest::lineHelpers_data()
{
    QTest::addColumn<QVector<int>>("points");
    QTest::addColumn<double>("slope");
    QTest::addColumn<double>("intercept");
    // Slope is measured with y pointing up, so (0, 318) to (318, 0) gives 1; the intercept is y1 +
    // slope times x1: 318 here, and 300 + 2 x 10 = 320 in the steep row.
    QTest::newRow("1:1 line") << QVector<int>{0, 318, 318, 0} << 1.0 << 318.0;
    QTest::newRow("flat") << QVector<int>{0, 5, 10, 5} << 0.0 << 5.0;
    // Equal x values give slope 0 and intercept y1.
    QTest::newRow("vertical") << QVector<int>{5, 5, 5, 20} << 0.0 << 5.0;
    QTest::newRow("steep") << QVector<int>{10, 300, 20, 280} << 2.0 << 320.0;
    QTest::newRow("falling") << QVector<int>{0, 0, 4, 2} << -0.5 << 0.0;
}

void TransferCurveTest::lineHelpers()
{
    QFETCH(QVector<int>, points);
    QTEST(MikeMultComp::lineSlope(points[0], points[1], points[2], points[3]), "slope");
    QTEST(MikeMultComp::lineIntercept(points[0], points[1], points[2], points[3]), "intercept");
}

void TransferCurveTest::wheel_isTaken()
{
    MikeMultComp curve;
    QWheelEvent wheel(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // The event starts ignored, so isAccepted afterwards shows that the widget took it; the
    // handles must not move.
    wheel.ignore();
    QApplication::sendEvent(&curve, &wheel);
    QVERIFY(wheel.isAccepted());
    QCOMPARE(handles(curve), Handles({{90, 228}, {210, 108}, {312, 4}}));
}

void TransferCurveTest::paint_samplesHandlesAndBackground()
{
    MikeMultComp curve;
    curve.resize(318, 318);
    QImage image = picture(curve);
    // At 318 x 318, (100, 100) is plain black background and (150, 100) falls on a grid line.
    QCOMPARE(image.pixel(100, 100), qRgba(0, 0, 0, 255));
    QCOMPARE(image.pixel(150, 100), qRgba(88, 88, 88, 255)); // grid line
    // Before any load or update the samples sit on the top row.
    QVERIFY(anyPixel(image, QRect(27, 0, 4, 4), reddish));
    QVERIFY(anyPixel(image, QRect(86, 224, 10, 10), greenish));

    const std::vector<uchar> unity(33, 180);
    // A byte of 180 puts sample 0 near y 291 and sample 31 near y 12, as the decode rows above
    // give, which is where the red marks are looked for.
    curve.setpoints33(unity.data());
    image = picture(curve);
    QVERIFY(anyPixel(image, QRect(27, 291, 4, 4), reddish));
    QVERIFY(anyPixel(image, QRect(306, 12, 4, 4), reddish));
    QVERIFY(anyPixel(image, QRect(312, 5, 4, 4), reddish));
    QVERIFY(!anyPixel(image, QRect(27, 0, 4, 4), reddish));

    // The dragged handle is outlined red, the others green.
    press(curve, QPointF(210, 108));
    image = picture(curve);
    QVERIFY(anyPixel(image, QRect(205, 103, 10, 10), reddish));
    QVERIFY(!anyPixel(image, QRect(205, 103, 10, 10), greenish));
    QVERIFY(anyPixel(image, QRect(86, 224, 10, 10), greenish));
    release(curve, QPointF(210, 108));

    // A loaded end handle off its line is drawn, and kept, on x 312.
    const uchar six[] = {45, 114, 105, 54, 100, 2};
    curve.setpoint6(six);
    // Right after the load, the end handle sits at x 200, twice its byte; only painting moves it
    // to x 312.
    QCOMPARE(curve.getpointValue(2), QPoint(200, 4));
    image = picture(curve);
    QCOMPARE(curve.getpointValue(2), QPoint(312, 4));
    QVERIFY(anyPixel(image, QRect(307, 0, 10, 9), greenish));
}

int runTransferCurveTests(int argc, char** argv)
{
    TransferCurveTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mikemultcomp.moc"
