/*
 * Tests the segmented and gradual level bars by painting them with picture() and reading single
 * pixels. PanelMeter places a bar as a shown 15 x 70 child with range 0 to 7. segmentColours
 * samples one pixel per segment at column 7, bottom segment first. The tests cover how setValue is
 * held to the range, how the segment count follows spacing and segment size, where segments and
 * gaps fall, and how colour stops choose colours. They also cover where the right edge lies, how
 * the gradual bar fills, and that a zero range paints nothing.
 */
#include "PaintedControlKit.h"
#include "levelbar.h"

#include <QtTest>

#include <memory>

using namespace PaintedControlKit;

namespace {

// Expected pixels are compared exactly; kBlack is an unlit segment and kClear a fully transparent
// pixel, as in the gaps and along the border.
const QRgb kGreen = qRgba(0, 255, 0, 255);
const QRgb kYellow = qRgba(255, 255, 0, 255);
const QRgb kRed = qRgba(255, 0, 0, 255);
const QRgb kBlack = qRgba(0, 0, 0, 255);
const QRgb kClear = qRgba(0, 0, 0, 0);

// A meter as the level panel places it: a child widget, 15 x 70, range 0 to 7, shown so that
// it gets its resize event.
template <class Bar>
struct PanelMeter
{
    explicit PanelMeter(QSize size = QSize(15, 70))
    {
        bar = new Bar(&panel);
        // Range 7 at a height of 70 gives the seven segments that segmentRow and segmentColours
        // assume.
        bar->setRange(0, 7);
        bar->setGeometry(QRect(QPoint(0, 0), size));
        panel.resize(200, 200);
        panel.show();
    }
    QWidget panel;
    Bar* bar;
};

// Segment i of a 70-pixel meter with range 7 and gap 2: rows 61 - 10i to 68 - 10i.
int segmentRow(int i)
{
    // Returns a middle row of the segment: i = 0 gives 64, inside 61 to 68, and i = 6 gives 4,
    // inside 1 to 8.
    return 64 - 10 * i;
}

using Colours = QVector<QRgb>;

Colours segmentColours(QWidget& bar, int column = 7)
{
    const QImage image = picture(bar);
    Colours colours;
    // Index 0 is the bottom segment, so a value of 3 lights indices 0 to 2.
    for (int i = 0; i < 7; ++i)
        colours.append(image.pixel(column, segmentRow(i)));
    return colours;
}

struct Stop
{
    // Kept as a QRgb so rows can compare it directly with painted pixels; the test turns it into a
    // QColor when adding the stop.
    int value;
    QRgb colour;
};

} // namespace

// Needed so QVector<Stop> can be a QTest data column.
Q_DECLARE_METATYPE(QVector<Stop>)

class LevelBarTest : public QObject
{
    Q_OBJECT

private slots:
    void setValue_limitsToTheRange_data();
    void setValue_limitsToTheRange();
    void segmentCount_andSpacing();

    void segmented_segmentGeometry();
    void segmented_coloursByStops_data();
    void segmented_coloursByStops();
    void segmented_barRightEdgeSetAtConstructionAndBySegmentSize();

    void gradual_fullAndEmpty();
    void zeroRange_paintsNothing_data();
    void zeroRange_paintsNothing();
};

void LevelBarTest::setValue_limitsToTheRange_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<Colours>("segments");
    // With stops at 5, 6 and 7, segments 1 to 5 are green, segment 6 yellow and segment 7 red when
    // fully lit.
    const Colours allLit = {kGreen, kGreen, kGreen, kGreen, kGreen, kYellow, kRed};
    QTest::newRow("maximum") << 7 << allLit;
    // A value above the maximum lights every segment, as the maximum does, and one below the
    // minimum lights none.
    QTest::newRow("above the maximum") << 100 << allLit;
    QTest::newRow("3") << 3 << Colours{kGreen, kGreen, kGreen, kBlack, kBlack, kBlack, kBlack};
    QTest::newRow("0") << 0 << Colours(7, kBlack);
    QTest::newRow("below the minimum") << -5 << Colours(7, kBlack);
}

void LevelBarTest::setValue_limitsToTheRange()
{
    QFETCH(int, value);
    PanelMeter<QSegmentedLevelBar> meter;
    meter.bar->addColorStop(5, Qt::green);
    meter.bar->addColorStop(6, Qt::yellow);
    meter.bar->addColorStop(7, Qt::red);
    meter.bar->setValue(value);
    QTEST(segmentColours(*meter.bar), "segments");
}

void LevelBarTest::segmentCount_andSpacing()
{
    PanelMeter<QSegmentedLevelBar> meter;
    QCOMPARE(meter.bar->range(), 7);
    QCOMPARE(meter.bar->segmentCount(), 7); // (70 - 2 + 2) / (8 + 2)
    // A negative spacing counts as no gap, giving the same 8 as spacing 0 below.
    meter.bar->setSpacing(-3);
    QCOMPARE(meter.bar->segmentCount(), 8); // (70 - 2 + 0) / 8
    meter.bar->setSpacing(0);
    QCOMPARE(meter.bar->segmentCount(), 8);
    // A segment size of 0 gives no segments at all.
    meter.bar->setSegmentSize(0);
    QCOMPARE(meter.bar->segmentCount(), 0);

    QSegmentedLevelBar defaults;
    QCOMPARE(defaults.range(), 10);
    // The gradual bar is only resized, never shown, yet its count already follows the new height.
    QGradualLevelBar gradual;
    gradual.resize(15, 70);
    QCOMPARE(gradual.segmentCount(), 23); // size 2, gap 1: (70 - 2 + 1) / 3
}

void LevelBarTest::segmented_segmentGeometry()
{
    PanelMeter<QSegmentedLevelBar> meter;
    meter.bar->addColorStop(5, Qt::green);
    meter.bar->addColorStop(6, Qt::yellow);
    meter.bar->addColorStop(7, Qt::red);
    meter.bar->setValue(7);
    const QImage image = picture(*meter.bar);
    // Columns 1 to 14 carry the segments; the bottom segment spans rows 61 to 68 and the top one
    // rows 1 to 8, with two clear rows between segments and one clear row above and below.
    for (int x = 1; x <= 14; ++x) {
        for (int y = 61; y <= 68; ++y)
            QCOMPARE(image.pixel(x, y), kGreen);
        for (int y = 1; y <= 8; ++y)
            QCOMPARE(image.pixel(x, y), kRed);
        for (int y : {0, 9, 10, 59, 60, 69})
            QCOMPARE(image.pixel(x, y), kClear);
    }
    for (int y = 0; y < 70; ++y)
        QCOMPARE(image.pixel(0, y), kClear);
}

void LevelBarTest::segmented_coloursByStops_data()
{
    QTest::addColumn<QVector<Stop>>("stops");
    QTest::addColumn<Colours>("segments");

    QTest::newRow("panel stops") << QVector<Stop>{{5, kGreen}, {6, kYellow}, {7, kRed}}
                                 << Colours{kGreen, kGreen, kGreen, kGreen, kGreen, kYellow, kRed};
    QTest::newRow("added out of order") << QVector<Stop>{{7, kRed}, {5, kGreen}, {6, kYellow}}
                                        << Colours{kGreen, kGreen, kGreen, kGreen, kGreen, kYellow, kRed};
    // Stops of one value follow each other one segment apart, in the order added.
    QTest::newRow("equal values") << QVector<Stop>{{2, kGreen}, {2, kYellow}, {2, kRed}}
                                  << Colours{kGreen, kGreen, kYellow, kRed, kRed, kRed, kRed};
    QTest::newRow("equal values, other order") << QVector<Stop>{{2, kGreen}, {2, kRed}, {2, kYellow}}
                                               << Colours{kGreen, kGreen, kRed, kYellow, kYellow,
                                                          kYellow, kYellow};
    // Without any stop, every lit segment is painted white.
    QTest::newRow("no stops: white") << QVector<Stop>{} << Colours(7, qRgba(255, 255, 255, 255));
    // The segmented bar keeps a stop colour's alpha of 128 instead of painting it opaque.
    QTest::newRow("translucent stop kept") << QVector<Stop>{{7, qRgba(0, 0, 255, 128)}}
                                           << Colours(7, qRgba(0, 0, 255, 128));
}

void LevelBarTest::segmented_coloursByStops()
{
    QFETCH(QVector<Stop>, stops);
    PanelMeter<QSegmentedLevelBar> meter;
    for (const Stop& stop : stops)
        meter.bar->addColorStop(stop.value, QColor::fromRgba(stop.colour));
    meter.bar->setValue(7);
    const Colours colours = segmentColours(*meter.bar);
    QFETCH(Colours, segments);
    for (int i = 0; i < 7; ++i)
        QVERIFY2(near(colours[i], segments[i], 1), qPrintable(QString::number(i)));
}

void LevelBarTest::segmented_barRightEdgeSetAtConstructionAndBySegmentSize()
{
    // Built as a child of width 100, the bar covers columns 1 to 98 whatever its later width.
    PanelMeter<QSegmentedLevelBar> meter(QSize(120, 70));
    meter.bar->addColorStop(7, Qt::red);
    meter.bar->setValue(7);
    QImage image = picture(*meter.bar);
    QCOMPARE(image.pixel(98, segmentRow(0)), kRed);
    QCOMPARE(image.pixel(99, segmentRow(0)), kClear);

    // Setting the segment size moves the right edge to the bar's current width of 120: column 118
    // is now lit and 119 clear.
    meter.bar->setSegmentSize(8);
    image = picture(*meter.bar);
    QCOMPARE(image.pixel(118, segmentRow(0)), kRed);
    QCOMPARE(image.pixel(119, segmentRow(0)), kClear);
}

void LevelBarTest::gradual_fullAndEmpty()
{
    PanelMeter<QGradualLevelBar> meter;
    meter.bar->addColorStop(0, QColor(0, 255, 0, 100)); // drawn opaque
    meter.bar->addColorStop(7, Qt::red);

    meter.bar->setValue(7);
    QImage image = picture(*meter.bar);
    // Segments of 2 rows every 3 rows from row 1: the top one red, the bottom one green.
    const QRgb top = image.pixel(7, 1);
    const QRgb bottom = image.pixel(7, 67);
    QVERIFY2(qRed(top) > 240 && qGreen(top) < 15 && qAlpha(top) == 255, qPrintable(QString::number(top, 16)));
    QVERIFY2(qGreen(bottom) > 230 && qRed(bottom) < 25 && qAlpha(bottom) == 255,
             qPrintable(QString::number(bottom, 16)));
    QCOMPARE(image.pixel(7, 3), kClear); // a gap
    QCOMPARE(image.pixel(0, 1), kClear);

    meter.bar->setValue(0);
    image = picture(*meter.bar);
    // At value 0, every segment row is black while the gap row between them stays clear.
    for (int y : {1, 2, 34, 35, 67, 68})
        QCOMPARE(image.pixel(7, y), kBlack);
    QCOMPARE(image.pixel(7, 3), kClear);

    // Half way: black above the level, the gradient below it.
    meter.bar->setValue(4); // unlit height 70 - 4 x 70 / 7 = 30
    image = picture(*meter.bar);
    // Row 28 lies above the unlit height of 30 and is black; row 31 lies below it and must be lit
    // and opaque.
    QCOMPARE(image.pixel(7, 28), kBlack);
    QVERIFY(image.pixel(7, 31) != kBlack);
    QCOMPARE(qAlpha(image.pixel(7, 31)), 255);
}

void LevelBarTest::zeroRange_paintsNothing_data()
{
    QTest::addColumn<bool>("gradual");
    QTest::newRow("segmented") << false;
    QTest::newRow("gradual") << true;
}

void LevelBarTest::zeroRange_paintsNothing()
{
    QFETCH(bool, gradual);
    QWidget panel;
    // The cast gives both branches of the conditional the common QLevelBar type.
    QLevelBar* bar = gradual ? static_cast<QLevelBar*>(new QGradualLevelBar(&panel))
                             : new QSegmentedLevelBar(&panel);
    // A range from 3 to 3 has zero width, and the stop and the value both sit on that single
    // value.
    bar->setRange(3, 3);
    bar->addColorStop(3, Qt::red);
    bar->setValue(3);
    bar->setGeometry(0, 0, 15, 70);
    panel.show();
    // Resized after showing, so a resize event reaches the bar with the zero range already set.
    bar->resize(15, 80);
    const QImage image = picture(*bar);
    QVERIFY(anyPixel(image, image.rect(), [](QRgb pixel) { return qAlpha(pixel) != 0; }) == false);
}

int runLevelBarTests(int argc, char** argv)
{
    LevelBarTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_levelbar.moc"
