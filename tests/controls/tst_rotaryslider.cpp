/*
 * Checks the painted rotary knob QRotarySlider in two ways: its drag arithmetic and its pictures.
 * The drag tests set a range and a value, press at a point and expect valueFromMotion, or moves
 * and releases, to change the value by the larger of the horizontal and vertical movement since
 * the last point. Up and right raise the value. The paint tests size the knob to 96 by 96, render
 * it with picture and probe single pixels against the colour constants, using alongPointer to find
 * where a pointer at a given turn should lie. The last two tests read the dial and pointer
 * resource images directly.
 */
#include "PaintedControlKit.h"
#include "rotaryslider.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

using namespace PaintedControlKit;

namespace {

// Worked: 100 at alpha 250 over black gives 100 * 250 / 255, about 98, in each channel; the paint
// test allows a difference of 2.
const QRgb kArcGrey = qRgba(98, 98, 98, 255);       // (100, 100, 100, 250) over the black track
// Likewise 127 * 127 / 255 is about 63.
const QRgb kDisabledGrey = qRgba(63, 63, 63, 255);  // (127, 127, 127, 127) over the black track
const QRgb kTrack = qRgba(0, 0, 0, 255);

bool pointerColoured(QRgb pixel)
{
    // A pixel counts as the pointer only when it is nearly opaque, strong in blue and green and
    // weak in red, so neither the grey arc, the black track nor a transparent pixel passes.
    return qAlpha(pixel) > 200 && qBlue(pixel) > 150 && qGreen(pixel) > 150 && qRed(pixel) < 130;
}

// Where a point at the given distance from the knob's centre lies after the pointer's turn.
QPoint alongPointer(double degreesClockwise, double distance)
{
    // At rest the pointer runs towards the lower left, 225 degrees counter-clockwise.
    const double radians = (225.0 - degreesClockwise) * M_PI / 180.0;
    // The knob's centre is (48, 48) in a 96 by 96 widget, and y is subtracted because image rows
    // grow downward. Worked: at 0 degrees the angle is 225, cos and sin are both about -0.707, so
    // a distance of 20 gives (34, 62), down and left; at 135 degrees the angle is 90 and the point
    // is (48, 28), straight up.
    return QPoint(48 + int(std::lround(distance * std::cos(radians))),
                  48 - int(std::lround(distance * std::sin(radians))));
}

} // namespace

// Each _data slot feeds rows to the test slot of the same name, which QTest runs once per row.
class RotaryKnobTest : public QObject
{
    Q_OBJECT

private slots:
    void construction_clickFocusAndNoValue();

    void valueFromMotion_largerMovementCounts_data();
    void valueFromMotion_largerMovementCounts();
    void drag_changesValueByMovementFromTheLastPoint();
    void pressAndReleaseInPlace_keepValue();

    void paint_trackAndValueArc_data();
    void paint_trackAndValueArc();
    void paint_pointerTurnsClockwiseFromLowerLeft_data();
    void paint_pointerTurnsClockwiseFromLowerLeft();
    void paint_zeroRange_drawsNoValueArc();
    void paint_marksAtTheLowerCorners();

    void pictures_stayClearOutsideTheirCircle_data();
    void pictures_stayClearOutsideTheirCircle();
    void pointerPicture_pointsToTheLowerLeft();
};

void RotaryKnobTest::construction_clickFocusAndNoValue()
{
    QRotarySlider knob;
    QCOMPARE(knob.focusPolicy(), Qt::ClickFocus);
    QCOMPARE(knob.value(), 0);
    // Before any press the last point is the origin.
    knob.setMaximum(60);
    knob.setValue(30);
    // Worked: measured from the origin, (5, 0) is 5 pixels right, so 30 becomes 35.
    QCOMPARE(knob.valueFromMotion(QPoint(0, 0)), 30);
    QCOMPARE(knob.valueFromMotion(QPoint(5, 0)), 35);
}

void RotaryKnobTest::valueFromMotion_largerMovementCounts_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("expected");

    // The last point is the press at (50, 50).
    QTest::newRow("tie goes to the horizontal") << 0 << 60 << 30 << QPoint(53, 53) << 33;
    // Up is a smaller y, so 5 pixels up from (50, 50) adds 5.
    QTest::newRow("up raises") << 0 << 60 << 30 << QPoint(50, 45) << 35;
    QTest::newRow("left lowers") << 0 << 60 << 30 << QPoint(47, 50) << 27;
    QTest::newRow("down lowers") << 0 << 60 << 30 << QPoint(50, 60) << 20;
    // Worked: (46, 55) moves 4 left and 5 down; the vertical 5 is larger and down lowers, so 30
    // becomes 25.
    QTest::newRow("vertical wins") << 0 << 60 << 30 << QPoint(46, 55) << 25;
    QTest::newRow("same point") << 0 << 60 << 30 << QPoint(50, 50) << 30;
    QTest::newRow("stops at 0") << 0 << 60 << 2 << QPoint(50, 70) << 0;
    QTest::newRow("stops at the maximum") << 0 << 60 << 58 << QPoint(70, 50) << 60;
    // The expected value clamps at 0 although the minimum is 10: 12 - 20 gives 0, not 10.
    QTest::newRow("0 even above the minimum") << 10 << 60 << 12 << QPoint(50, 70) << 0;
    // A maximum under 20 halves the movement with integer division: 3 pixels give 1, so 5 becomes
    // 6, and a single pixel gives 0.
    QTest::newRow("small range halves") << 0 << 10 << 5 << QPoint(53, 50) << 6;
    QTest::newRow("small range, one pixel") << 0 << 10 << 5 << QPoint(51, 50) << 5;
    QTest::newRow("small range, down") << 0 << 19 << 5 << QPoint(50, 53) << 4;
    // At a maximum of 20 the full 3 pixels count, and 5 becomes 8.
    QTest::newRow("maximum 20 is full speed") << 0 << 20 << 5 << QPoint(53, 50) << 8;
}

void RotaryKnobTest::valueFromMotion_largerMovementCounts()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(QPoint, to);
    QRotarySlider knob;
    knob.setRange(minimum, maximum);
    knob.setValue(value);
    // The press sets the last point that motion is measured from, and it must leave the value
    // alone.
    press(knob, QPointF(50, 50));
    QCOMPARE(knob.value(), value);
    QTEST(knob.valueFromMotion(to), "expected");
}

void RotaryKnobTest::drag_changesValueByMovementFromTheLastPoint()
{
    QRotarySlider knob;
    knob.setMaximum(60);
    knob.setValue(30);
    QSignalSpy changes(&knob, &QAbstractSlider::valueChanged);
    // The value of 35 after the move to (50, 45) shows that this fractional press is taken as the
    // point (50, 50).
    press(knob, QPointF(50.4, 49.6));
    QVERIFY(knob.isSliderDown());
    move(knob, QPointF(50, 45));
    QCOMPARE(knob.value(), 35);
    // Each move is measured from the previous move, not from the press: going from (50, 45) to
    // (50, 43) adds 2.
    move(knob, QPointF(50, 43));
    QCOMPARE(knob.value(), 37);
    // Two pixels left lowers the value by 2, back to 35.
    move(knob, QPointF(48, 43));
    QCOMPARE(knob.value(), 35);
    release(knob, QPointF(48, 43));
    QVERIFY(!knob.isSliderDown());
    QCOMPARE(knob.value(), 35);
    // Three moves give three signals; the release at the last point emits none.
    QCOMPARE(changes.size(), 3);
    QCOMPARE(changes.last().at(0).toInt(), 35);
}

void RotaryKnobTest::pressAndReleaseInPlace_keepValue()
{
    QRotarySlider knob;
    knob.setMaximum(60);
    knob.setValue(30);
    QSignalSpy changes(&knob, &QAbstractSlider::valueChanged);
    press(knob, QPointF(50, 50));
    release(knob, QPointF(50, 50));
    QCOMPARE(knob.value(), 30);
    QCOMPARE(changes.size(), 0);

    // A release away from the last point sets the value it reaches.
    press(knob, QPointF(50, 50));
    // The release is 6 pixels left of the press, so 30 becomes 24.
    release(knob, QPointF(44, 50));
    QCOMPARE(knob.value(), 24);
    QCOMPARE(changes.size(), 1);
}

void RotaryKnobTest::paint_trackAndValueArc_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("sweepMode");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRgb>("colour");

    // (48, 4) lies on the track at the top, (5, 48) at the left, (91, 48) at the right and (48,
    // 91) in the open gap at the bottom.
    QTest::newRow("top lit at 60") << 60 << 60 << 0 << true << QPoint(48, 4) << kArcGrey;
    // A third of the range lights the arc from the lower left past the left point, but not up to
    // the top.
    QTest::newRow("top dark at 20") << 60 << 20 << 0 << true << QPoint(48, 4) << kTrack;
    QTest::newRow("left lit at 20") << 60 << 20 << 0 << true << QPoint(5, 48) << kArcGrey;
    QTest::newRow("disabled") << 60 << 60 << 0 << false << QPoint(48, 4) << kDisabledGrey;
    QTest::newRow("mode 10 at 60 fills") << 60 << 60 << 10 << true << QPoint(91, 48) << kArcGrey;
    // Each row's mode goes to set_max_can_change. With a maximum of 30, modes 0 and 4 light the
    // arc as far as the right point, while modes 5, 10 and 30 stop short of it.
    QTest::newRow("mode 10, max 30: left") << 30 << 30 << 10 << true << QPoint(5, 48) << kArcGrey;
    QTest::newRow("mode 10, max 30: right") << 30 << 30 << 10 << true << QPoint(91, 48) << kTrack;
    QTest::newRow("mode 30, max 30: right") << 30 << 30 << 30 << true << QPoint(91, 48) << kTrack;
    QTest::newRow("mode 5, max 30: right") << 30 << 30 << 5 << true << QPoint(91, 48) << kTrack;
    QTest::newRow("mode 4, max 30: right") << 30 << 30 << 4 << true << QPoint(91, 48) << kArcGrey;
    QTest::newRow("mode 0, max 30: left") << 30 << 30 << 0 << true << QPoint(5, 48) << kArcGrey;
    QTest::newRow("mode 0, max 30: right") << 30 << 30 << 0 << true << QPoint(91, 48) << kArcGrey;
    // Fully transparent: the track leaves the bottom of the knob open.
    QTest::newRow("open at the bottom") << 60 << 60 << 0 << true << QPoint(48, 91)
                                        << qRgba(0, 0, 0, 0);
}

void RotaryKnobTest::paint_trackAndValueArc()
{
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(int, sweepMode);
    QFETCH(bool, enabled);
    QFETCH(QPoint, at);
    QFETCH(QRgb, colour);
    QRotarySlider knob;
    knob.resize(96, 96);
    knob.setMaximum(maximum);
    knob.setValue(value);
    knob.set_max_can_change(uchar(sweepMode));
    knob.setEnabled(enabled);
    const QImage image = picture(knob);
    // On failure the message prints the pixel found, in hexadecimal.
    QVERIFY2(near(image.pixel(at), colour, 2), qPrintable(QString::number(image.pixel(at), 16)));
}

void RotaryKnobTest::paint_pointerTurnsClockwiseFromLowerLeft_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("sweepMode");
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("pointer"); // the pointer index given

    QTest::newRow("at rest") << 60 << 0 << 0 << 0.0 << 1;
    // Half the range turns the pointer 135 degrees, straight up; the full range turns it 270
    // degrees.
    QTest::newRow("half way points up") << 60 << 30 << 0 << 135.0 << 1;
    QTest::newRow("full turn") << 60 << 60 << 0 << 270.0 << 1;
    // In mode 10 each unit turns 4.5 degrees, so 30 units of a maximum of 30 turn only 135
    // degrees, the same as half of a maximum of 60.
    QTest::newRow("4.5 degrees a unit") << 30 << 30 << 10 << 135.0 << 1;
    // Every pointer index, in its range or beyond it, draws the one pointer picture.
    QTest::newRow("pointer index 0") << 60 << 30 << 0 << 135.0 << 0;
    QTest::newRow("pointer index 4, the last") << 60 << 30 << 0 << 135.0 << 4;
    QTest::newRow("pointer index 5, one past") << 60 << 30 << 0 << 135.0 << 5;
    QTest::newRow("pointer index -1") << 60 << 30 << 0 << 135.0 << -1;
}

void RotaryKnobTest::paint_pointerTurnsClockwiseFromLowerLeft()
{
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(int, sweepMode);
    QFETCH(double, angle);
    QFETCH(int, pointer);
    QRotarySlider knob;
    knob.resize(96, 96);
    knob.setMaximum(maximum);
    knob.setValue(value);
    knob.set_max_can_change(uchar(sweepMode));
    knob.setpixmap(pointer);
    const QImage image = picture(knob);
    // The pointer shows 20 pixels out along its turn and nowhere at a right angle on either side,
    // so only a narrow pointer passes, not a filled disc.
    QVERIFY(pointerColoured(image.pixel(alongPointer(angle, 20))));
    QVERIFY(!pointerColoured(image.pixel(alongPointer(angle + 90, 20))));
    QVERIFY(!pointerColoured(image.pixel(alongPointer(angle - 90, 20))));
}

void RotaryKnobTest::paint_zeroRange_drawsNoValueArc()
{
    QRotarySlider knob;
    knob.resize(96, 96);
    knob.setRange(30, 30);
    knob.setValue(30);
    const QImage image = picture(knob);
    // A range of zero width lights no arc at the top or at the left, and the pointer stays at
    // rest.
    QVERIFY(near(image.pixel(48, 4), kTrack, 2));
    QVERIFY(near(image.pixel(5, 48), kTrack, 2));
    QVERIFY(pointerColoured(image.pixel(alongPointer(0, 20))));
}

void RotaryKnobTest::paint_marksAtTheLowerCorners()
{
    QRotarySlider knob;
    knob.resize(96, 96);
    knob.setMaximum(60);
    const QImage image = picture(knob);
    const auto drawn = [](QRgb pixel) { return qAlpha(pixel) > 100; };
    // The marks stand on the baseline y 86 from x 5 and x 86, their lowest rows below the
    // ends of the track; between them the knob is open.
    QVERIFY(anyPixel(image, QRect(5, 83, 8, 4), drawn));
    QVERIFY(anyPixel(image, QRect(86, 83, 10, 4), drawn));
    QVERIFY(!anyPixel(image, QRect(30, 86, 36, 10), drawn));
}

void RotaryKnobTest::pictures_stayClearOutsideTheirCircle_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("dial") << QStringLiteral(":/buttons/images/but/rot_backup.png");
    QTest::newRow("pointer") << QStringLiteral(":/buttons/images/but/rot_slider.png");
}

void RotaryKnobTest::pictures_stayClearOutsideTheirCircle()
{
    QFETCH(QString, path);
    const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    // A null image means the resource did not load.
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(72, 72));
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Pixel centres are measured from the image centre (36, 36), so a pixel counts as
            // outside only when its centre lies beyond radius 36.
            const double dx = x + 0.5 - 36, dy = y + 0.5 - 36;
            if (dx * dx + dy * dy > 36.0 * 36.0)
                QCOMPARE(qAlpha(image.pixel(x, y)), 0);
            else if (qAlpha(image.pixel(x, y)) > 0)
                ++opaque;
        }
    }
    // More than 20 visible pixels must lie inside the circle, so an empty picture fails.
    QVERIFY(opaque > 20);
}

void RotaryKnobTest::pointerPicture_pointsToTheLowerLeft()
{
    const QImage image =
        QImage(":/buttons/images/but/rot_slider.png").convertToFormat(QImage::Format_ARGB32);
    double sumX = 0, sumY = 0, weight = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            // This forms an alpha-weighted centroid relative to the centre, so opaque pixels pull
            // it the most.
            sumX += alpha * (x + 0.5 - 36);
            sumY += alpha * (y + 0.5 - 36);
            weight += alpha;
        }
    }
    QVERIFY(weight > 0);
    // Image y grows downward, so y > 5 means below the centre, and x + y near 0 puts the centroid
    // on the 45-degree diagonal.
    const double x = sumX / weight, y = sumY / weight;
    // Down and to the left, along the diagonal.
    QVERIFY2(x < -5 && y > 5 && std::abs(x + y) < 2,
             qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
}

int runRotaryKnobTests(int argc, char** argv)
{
    // Runs every slot of the test object with the given arguments and returns QTest's result,
    // nonzero on failure.
    RotaryKnobTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_rotaryslider.moc"
