/*
 * Tests CompressorCur, and CompressorGeometry, which turns a threshold, a ratio index and a shown
 * flag into the knee, the curve's end and the ratio handle's hit point. The geometry rows check
 * those points on their own. The mouse tests send events straight to the widget and read back the
 * threshold, the ratio index and the change mark, which the rows use as -1 for none, 0 for the
 * knee and 1 for the ratio handle. The paint tests render the widget without its background and
 * look for loose colour classes inside chosen boxes.
 */
#include "PaintedControlKit.h"
#include "compressorcur.h"
#include "compressorgeometry.h"

#include <QtTest>

using namespace PaintedControlKit;

namespace {

bool yellowish(QRgb pixel)
{
    // A loose class for an unselected handle: high red and green, little blue and enough alpha, so
    // antialiased edges still match.
    return qAlpha(pixel) > 100 && qRed(pixel) > 150 && qGreen(pixel) > 150 && qBlue(pixel) < 80;
}

bool greenish(QRgb pixel)
{
    // Matches the selected handle and the drawn curve, whose green stands more than 80 above both
    // red and blue.
    return qAlpha(pixel) > 100 && qGreen(pixel) - qRed(pixel) > 80
        && qGreen(pixel) - qBlue(pixel) > 80;
}

// Counts over the whole image, and the curve tests need more than 50 matches for a drawn curve and
// none when no curve is drawn.
int countPixels(const QImage& image, bool (*matches)(QRgb))
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += matches(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

// The compressor curve as the pages set it up.
struct PageCurve
{
    PageCurve()
    {
        // A 100 by 100 drawing over -40 to 0 dB, with flag 1 showing the ratio handle, the same
        // setup the geometry rows assume.
        curve.resize(100, 100);
        curve.setMax(0.0f);
        curve.setMin(-40.0f);
        curve.setFlag(1);
    }
    CompressorCur curve;
};

} // namespace

class CompressorCurveTest : public QObject
{
    Q_OBJECT

private slots:
    void geometry_followsThresholdAndRatio_data();
    void geometry_followsThresholdAndRatio();

    void newCurve_startValues();
    void setters_storeWithoutClamping();

    void kneeDrag_setsThresholdWithinLimits_data();
    void kneeDrag_setsThresholdWithinLimits();
    void kneeDrag_otherButtonOrAfterRelease_changesNothing();

    void ratioDrag_setsIndexAndMarksChange_data();
    void ratioDrag_setsIndexAndMarksChange();
    void ratioDrag_stopsOnceTheHandleIsHidden();
    void pressOnBothHandles_selectsRatioPoint();

    void paint_fillTintByKneeMode_data();
    void paint_fillTintByKneeMode();
    void paint_handlesFollowTheKneeAndSelection();
    void paint_curveByKneeMode_data();
    void paint_curveByKneeMode();
    void paint_softKneesDifferAndRatioBeyondTableIsLast();
};

void CompressorCurveTest::geometry_followsThresholdAndRatio_data()
{
    // Pixels come from 2.08 per dB above -40 and are truncated toward zero. At 0 dB, x = 40 x 2.08
    // = 83.2, giving 83, and y = 100 - 83.2 = 16.8, giving 16, and at -20 dB the knee is (41, 58).
    // With the handle hidden, the end stays level with the knee and the hit point sits at x 95 on
    // that level.
    QTest::addColumn<float>("threshold");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QPoint>("knee");
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<QPoint>("hit");

    QTest::newRow("floor") << -40.0f << 0 << true << QPoint(0, 100) << QPoint(100, 4)
                           << QPoint(95, 5);
    QTest::newRow("0 dB") << 0.0f << 0 << false << QPoint(83, 16) << QPoint(100, 16)
                          << QPoint(95, 16);
    QTest::newRow("-20 dB hidden") << -20.0f << 4 << false << QPoint(41, 58) << QPoint(100, 58)
                                   << QPoint(95, 58);
    QTest::newRow("-20 dB 1:2") << -20.0f << 4 << true << QPoint(41, 58) << QPoint(100, 30)
                                << QPoint(95, 31);
    // 1:1.19 is 0.8403361 in single precision: 100 - 96 x 0.8403361 = 19.33
    QTest::newRow("floor 1:1.19") << -40.0f << 1 << true << QPoint(0, 100) << QPoint(100, 19)
                                  << QPoint(95, 20);
    // At the floor the end lies 96 / R pixels above the bottom. For 1:64, 100 - 1.5 = 98.5 gives
    // 98, and for 1:128, 100 - 0.75 = 99.25 gives 99. Indices 23 and 30, past the table, come out
    // as 1:128.
    QTest::newRow("floor 1:64") << -40.0f << 21 << true << QPoint(0, 100) << QPoint(100, 98)
                                << QPoint(95, 98);
    QTest::newRow("floor 1:128") << -40.0f << 22 << true << QPoint(0, 100) << QPoint(100, 99)
                                 << QPoint(95, 99);
    QTest::newRow("index 23, one past the table, is 1:128") << -40.0f << 23 << true << QPoint(0, 100)
                                                            << QPoint(100, 99) << QPoint(95, 99);
    QTest::newRow("index 30 is 1:128") << -40.0f << 30 << true << QPoint(0, 100) << QPoint(100, 99)
                                       << QPoint(95, 99);
    // Beyond the maximum the knee leaves the drawing; truncation goes toward zero.
    QTest::newRow("+10 dB") << 10.0f << 0 << false << QPoint(104, -4) << QPoint(100, -4)
                            << QPoint(95, -4);
}

void CompressorCurveTest::geometry_followsThresholdAndRatio()
{
    QFETCH(float, threshold);
    QFETCH(int, ratio);
    QFETCH(bool, shown);
    // Built without a widget, so these rows test the arithmetic apart from painting and mouse
    // handling.
    const CompressorGeometry geometry(threshold, ratio, shown);
    QTEST(geometry.knee(), "knee");
    QTEST(geometry.end(), "end");
    QTEST(geometry.ratioHitPoint(), "hit");
}

void CompressorCurveTest::newCurve_startValues()
{
    CompressorCur curve;
    // A new curve marks no change (-1) and sits at the -40 floor with bounds of 0 and -40, ratio
    // index 0 and flag 0, so its ratio handle is hidden.
    QCOMPARE(int(curve.change), -1);
    QCOMPARE(curve.getTreshold(), -40.0f);
    QCOMPARE(curve.getMax(), 0.0f);
    QCOMPARE(curve.getMin(), -40.0f);
    QCOMPARE(curve.getratio(), 0);
    QCOMPARE(curve.getFlag(), 0);
}

void CompressorCurveTest::setters_storeWithoutClamping()
{
    CompressorCur curve;
    curve.setMax(6.5f);
    curve.setMin(-60.0f);
    curve.setTreshold(12.5f);
    curve.setRatio(30);
    curve.setFlag(2);
    QCOMPARE(curve.getMax(), 6.5f);
    QCOMPARE(curve.getMin(), -60.0f);
    QCOMPARE(curve.getTreshold(), 12.5f);
    QCOMPARE(curve.getratio(), 30);
    QCOMPARE(curve.getFlag(), 2);
    // Only the low byte of the index is kept, so 256 + 5 reads back as 5.
    curve.setRatio(256 + 5); // kept as one byte
    QCOMPARE(curve.getratio(), 5);
    // These defaults differ from a new curve's: threshold +40 and ratio index 7, with the change
    // mark cleared.
    curve.setDefaultCurve();
    QCOMPARE(curve.getTreshold(), 40.0f);
    QCOMPARE(curve.getratio(), 7);
    QCOMPARE(int(curve.change), -1);
}

void CompressorCurveTest::kneeDrag_setsThresholdWithinLimits_data()
{
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<float>("threshold");
    QTest::addColumn<float>("minimum");
    QTest::addColumn<float>("maximum");

    // T = (100 - y) / 2.08 - 40, limited to [minimum, maximum]; the pages set -40 and 0.
    QTest::newRow("y 50") << QPointF(50, 50) << -15.9615f << -40.0f << 0.0f;
    // Half pixels round up, so 49.5 counts as 50. A point whose y lies below 100 - x is held on
    // the diagonal: (20, 50) takes y 80, and 20 / 2.08 - 40 = -30.3846.
    QTest::newRow("halves round up") << QPointF(49.5, 49.5) << -15.9615f << -40.0f << 0.0f;
    QTest::newRow("held on the diagonal") << QPointF(20, 50) << -30.3846f << -40.0f << 0.0f;
    QTest::newRow("y 17") << QPointF(90, 17) << -0.0962f << -40.0f << 0.0f;
    QTest::newRow("y 16") << QPointF(90, 16) << 0.0f << -40.0f << 0.0f;
    // y 5 would give 95 / 2.08 - 40, about +5.7 dB, so the value is held at the 0 dB maximum.
    QTest::newRow("y 5") << QPointF(98, 5) << 0.0f << -40.0f << 0.0f;
    QTest::newRow("y 100") << QPointF(50, 100) << -40.0f << -40.0f << 0.0f;
    QTest::newRow("below the drawing") << QPointF(50, 140) << -40.0f << -40.0f << 0.0f;
    // Limits of the caller's own: y 58 is -19.8 dB, y 37 is -9.7 dB, y 79 is -29.9 dB and y 80
    // is -30.4 dB.
    QTest::newRow("narrow limits, inside") << QPointF(50, 58) << -19.8077f << -30.0f << -10.0f;
    QTest::newRow("narrow limits, at the top") << QPointF(70, 37) << -10.0f << -30.0f << -10.0f;
    QTest::newRow("narrow limits, at the bottom") << QPointF(50, 80) << -30.0f << -30.0f << -10.0f;
    QTest::newRow("narrow limits, one above the bottom") << QPointF(50, 79) << -29.9038f << -30.0f << -10.0f;
}

void CompressorCurveTest::kneeDrag_setsThresholdWithinLimits()
{
    QFETCH(QPointF, to);
    QFETCH(float, threshold);
    QFETCH(float, minimum);
    QFETCH(float, maximum);
    PageCurve page;
    page.curve.setMin(minimum);
    page.curve.setMax(maximum);
    // The point (0, 100) is the knee at -40 dB, so the press picks the knee. The change mark
    // becomes 0, and clearchange sets it back to -1.
    press(page.curve, QPointF(0, 100));
    move(page.curve, to);
    // Compared within 0.001, because the expected values are rounded to four places.
    QVERIFY2(std::abs(page.curve.getTreshold() - threshold) < 1e-3f,
             qPrintable(QString::number(double(page.curve.getTreshold()))));
    QCOMPARE(int(page.curve.change), 0);
    QCOMPARE(page.curve.getratio(), 0);
    page.curve.clearchange();
    QCOMPARE(int(page.curve.change), -1);
}

void CompressorCurveTest::kneeDrag_otherButtonOrAfterRelease_changesNothing()
{
    PageCurve page;
    press(page.curve, QPointF(0, 100), Qt::RightButton);
    move(page.curve, QPointF(50, 50), Qt::RightButton);
    QCOMPARE(page.curve.getTreshold(), -40.0f);
    QCOMPARE(int(page.curve.change), -1);

    // After the release, a move with the left button held still changes nothing, because the drag
    // ends with the release.
    press(page.curve, QPointF(2, 98));
    release(page.curve, QPointF(2, 98));
    move(page.curve, QPointF(50, 50));
    QCOMPARE(page.curve.getTreshold(), -40.0f);
    QCOMPARE(int(page.curve.change), -1);

    press(page.curve, QPointF(4, 100)); // just outside the knee's square
    move(page.curve, QPointF(50, 50));
    QCOMPARE(page.curve.getTreshold(), -40.0f);
}

void CompressorCurveTest::ratioDrag_setsIndexAndMarksChange_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("startRatio");
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<int>("change");

    // Knee at the floor: D = 100, L(k) = 100 - 100/R(k): 0, 15.97, 29.08, 40.48, 50, ...
    // 99.22. Hit points: (95, 5) for 1:1, (95, 20) for 1:1.19.
    QTest::newRow("skips the windows") << 1 << 0 << QPoint(95, 5) << QPoint(95, 40) << 2 << 1;
    // From index 0 at the floor, y 40 lies past L(2) = 29.08 but short of L(3) = 40.48, so it
    // reads as index 2, while y 17 reads as index 1. Moving from index 1 to y 17 marks change 1
    // even though the index stays at 1, while y 20 leaves the mark at -1. Moving to y 100 reaches
    // index 22, and y 0 holds at index 0.
    QTest::newRow("into index 1's window") << 1 << 0 << QPoint(95, 5) << QPoint(95, 17) << 1 << 1;
    QTest::newRow("window, same index") << 1 << 1 << QPoint(95, 20) << QPoint(95, 17) << 1 << 1;
    QTest::newRow("same index, off the window") << 1 << 1 << QPoint(95, 20) << QPoint(95, 20) << 1
                                                << -1;
    QTest::newRow("to the floor") << 1 << 0 << QPoint(95, 5) << QPoint(95, 100) << 22 << 1;
    QTest::newRow("held on the diagonal") << 1 << 1 << QPoint(95, 20) << QPoint(95, 0) << 0 << 1;
    // A press counts within 3 pixels of the hit point: (98, 8) hits (95, 5), while (99, 5) misses,
    // and so does the drawn end at (100, 4).
    QTest::newRow("hit square edge") << 1 << 0 << QPoint(98, 8) << QPoint(95, 40) << 2 << 1;
    QTest::newRow("beside the hit square") << 1 << 0 << QPoint(99, 5) << QPoint(95, 40) << 0 << -1;
    QTest::newRow("drawn spot is no hit") << 1 << 0 << QPoint(100, 4) << QPoint(95, 40) << 0 << -1;
    // With flag 0, the same press and move change nothing.
    QTest::newRow("handle hidden") << 0 << 0 << QPoint(95, 5) << QPoint(95, 40) << 0 << -1;
}

void CompressorCurveTest::ratioDrag_setsIndexAndMarksChange()
{
    QFETCH(int, shown);
    QFETCH(int, startRatio);
    QFETCH(QPoint, pressAt);
    QFETCH(QPoint, to);
    PageCurve page;
    page.curve.setFlag(shown);
    page.curve.setRatio(startRatio);
    page.curve.clearchange();
    press(page.curve, pressAt);
    move(page.curve, to);
    QTEST(page.curve.getratio(), "ratio");
    QTEST(int(page.curve.change), "change");
    // Ratio drags leave the threshold alone.
    QCOMPARE(page.curve.getTreshold(), -40.0f);
}

// A ratio handle hidden during its drag moves no more.
void CompressorCurveTest::ratioDrag_stopsOnceTheHandleIsHidden()
{
    PageCurve page;
    page.curve.clearchange();
    press(page.curve, QPointF(95, 5));
    move(page.curve, QPointF(95, 40));
    QCOMPARE(page.curve.getratio(), 2);
    page.curve.setFlag(0);
    move(page.curve, QPointF(95, 100));
    QCOMPARE(page.curve.getratio(), 2);
    QCOMPARE(page.curve.getTreshold(), -40.0f);
}

void CompressorCurveTest::pressOnBothHandles_selectsRatioPoint()
{
    PageCurve page;
    // Knee (92, 7); ratio hit point (95, 4): a press at (94, 5) lies in both squares.
    page.curve.setTreshold(4.3f);
    // 44.3 x 2.08 = 92.144 gives x 92, and 100 - 92.144 = 7.856 gives y 7. The press at (94, 5)
    // lies 2 pixels from the knee and 1 pixel from the hit point.
    QCOMPARE(CompressorGeometry(4.3f, 0, true).knee(), QPoint(92, 7));
    press(page.curve, QPointF(94, 5));
    move(page.curve, QPointF(94, 50));
    QCOMPARE(page.curve.getTreshold(), 4.3f);
    // The ratio handle wins: the threshold stays at 4.3, and y 50 drives the index to 22.
    QCOMPARE(page.curve.getratio(), 22);
    QCOMPARE(int(page.curve.change), 1);
}

void CompressorCurveTest::paint_fillTintByKneeMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QRgb>("fill");

    // (90, 60) lies at gradient position 0.25, before the first stop.
    QTest::newRow("no curve: white 0.15") << 0 << qRgba(255, 255, 255, 38);
    // 0.3 x 255 = 76.5 shows as 77, and 0.15 x 255 = 38.25 shows as 38. Every mode but 0, mode 9
    // included, fills red.
    QTest::newRow("hard knee: red 0.3") << 1 << qRgba(255, 0, 0, 77);
    QTest::newRow("softest knee") << 2 << qRgba(255, 0, 0, 77);
    QTest::newRow("unknown mode") << 9 << qRgba(255, 0, 0, 77);
}

void CompressorCurveTest::paint_fillTintByKneeMode()
{
    QFETCH(int, mode);
    QFETCH(QRgb, fill);
    CompressorCur curve;
    curve.resize(100, 100);
    curve.setTreshold(0.0f);
    curve.setSwith(mode);
    const QImage image = picture(curve);
    // near allows 3 steps per channel to absorb blending.
    QVERIFY2(near(image.pixel(90, 60), fill),
             qPrintable(QString::number(image.pixel(90, 60), 16)));
    // The point (10, 20) lies outside the fill and stays fully transparent.
    QCOMPARE(qAlpha(image.pixel(10, 20)), 0);
}

void CompressorCurveTest::paint_handlesFollowTheKneeAndSelection()
{
    CompressorCur curve;
    curve.resize(152, 152);
    curve.setTreshold(0.0f);
    // A 9 by 9 box centred on the knee at 0 dB, which sits at (83, 16).
    const QRect aroundKnee(83 - 4, 16 - 4, 9, 9);
    QImage image = picture(curve);
    QVERIFY(anyPixel(image, aroundKnee, yellowish));
    // The drawing keeps its 100 x 100 at the top left of a larger widget.
    QCOMPARE(qAlpha(image.pixel(120, 120)), 0);
    QCOMPARE(qAlpha(image.pixel(101, 50)), 0);

    // Pressing the knee selects it, and its handle turns from yellow to green.
    press(curve, QPointF(83, 16));
    image = picture(curve);
    QVERIFY(!anyPixel(image, aroundKnee, yellowish));
    QVERIFY(anyPixel(image, aroundKnee, greenish));
    release(curve, QPointF(83, 16));

    curve.setTreshold(-40.0f);
    image = picture(curve);
    QVERIFY(!anyPixel(image, aroundKnee, yellowish));
    // At -40 dB the knee moves to (0, 100), so its handle shows in the bottom-left corner.
    QVERIFY(anyPixel(image, QRect(0, 96, 4, 4), yellowish));
    // The ratio handle shows only with the flag.
    QVERIFY(!anyPixel(image, QRect(96, 0, 4, 10), yellowish));
    curve.setFlag(1);
    QVERIFY(anyPixel(picture(curve), QRect(96, 0, 4, 10), yellowish));
}

void CompressorCurveTest::paint_curveByKneeMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("drawn");
    // Only modes 1 to 6 draw the curve, and mode 0 and modes from 7 on draw none, even though mode
    // 9 still tints the fill red.
    QTest::newRow("0") << 0 << false;
    for (int mode = 1; mode <= 6; ++mode)
        QTest::newRow(qPrintable(QString::number(mode))) << mode << true;
    QTest::newRow("7") << 7 << false;
    QTest::newRow("200") << 200 << false;
}

void CompressorCurveTest::paint_curveByKneeMode()
{
    QFETCH(int, mode);
    QFETCH(bool, drawn);
    CompressorCur curve;
    curve.resize(100, 100);
    curve.setTreshold(-20.0f);
    curve.setSwith(mode);
    const int green = countPixels(picture(curve), greenish);
    // A drawn curve needs more than 50 green pixels, and a missing curve needs none.
    QVERIFY2(drawn ? green > 50 : green == 0, qPrintable(QString::number(green)));
}

void CompressorCurveTest::paint_softKneesDifferAndRatioBeyondTableIsLast()
{
    CompressorCur curve;
    curve.resize(100, 100);
    curve.setTreshold(-20.0f);
    curve.setFlag(1);
    curve.setRatio(8);
    QList<QImage> softKnees;
    for (int mode = 2; mode <= 6; ++mode) {
        curve.setSwith(mode);
        const QImage image = picture(curve);
        // Each soft mode from 2 to 6 must render unlike every mode before it, so no two soft knees
        // share a picture.
        QVERIFY2(!softKnees.contains(image), qPrintable(QString::number(mode)));
        softKnees.append(image);
    }

    // At the floor the end of 1:64 and 1:128 lie one pixel apart.
    curve.setTreshold(-40.0f);
    curve.setRatio(22);
    const QImage steepest = picture(curve);
    curve.setRatio(30);
    QCOMPARE(picture(curve), steepest);
    curve.setRatio(21);
    // Index 30 draws exactly as index 22, while index 21 (1:64) ends at y 98 instead of 99, so its
    // picture differs.
    QVERIFY(picture(curve) != steepest);
}

int runCompressorCurveTests(int argc, char** argv)
{
    // The suite's entry point, listed in main under "CompressorCurve".
    CompressorCurveTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_compressorcur.moc"
