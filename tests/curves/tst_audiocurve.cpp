/*
 * Tests the curve images of the graph. CAudioCurve renders a channel's response into an image with
 * drawImage, and draw copies that image onto a painter only once it has been rendered and while it
 * is visible. CCoordinateCurve draws the grid and its two red marks straight onto the painter.
 * OneBandChannel wires one band into a channel calculator and that into a red, filled curve.
 * GraphSizeScope fixes the graph size at 878 by 202, so the probed pixels, such as those in the
 * peak column 524, stay put.
 */
#include "CurveTestKit.h"
#include "audiocurve.h"
#include "coordinatecalculator.h"

#include <QPainter>
#include <QTest>

#include <cstdlib>

namespace {

// A channel with one 1 kHz +6 dB band and its red curve, as the graph sets them up.
struct OneBandChannel
{
    OneBandChannel()
    {
        band.setEQ(1000, 6, 1.4276);
        channel.addCalculator(&band);
        curve.setCalculator(&channel);
        curve.setCurveColor(Qt::red);
        curve.setFillColor(Qt::red);
        curve.setLineWidth(2);
        curve.setLineAlpha(1.0);
        curve.setFillEnabled(1);
    }

    // Every test that reads this does so after drawImage has rendered the curve.
    QColor pixel(int x, int y) const { return curve.image()->pixelColor(x, y); }

    // Members are destroyed in reverse order, so the curve goes first, before the calculators it
    // was given.
    CPEQCalculator band;
    CChannelCalculator channel;
    CAudioCurve curve;
};

QImage blackImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::black);
    return image;
}

bool near(const QColor& colour, int r, int g, int b)
{
    // Allows a difference of 1 in each colour channel and ignores alpha.
    return std::abs(colour.red() - r) <= 1 && std::abs(colour.green() - g) <= 1 && std::abs(colour.blue() - b) <= 1;
}

QString describe(const QColor& c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

} // namespace

class TestAudioCurve : public QObject
{
    Q_OBJECT

private slots:
    void drawImage_strokesThePeakAndFillsBelowIt()
    {
        GraphSizeScope size(878, 202);
        OneBandChannel setup;
        setup.curve.setFillAlpha(0.5);
        setup.curve.drawImage();

        QCOMPARE(setup.curve.image()->size(), QSize(878, 202));
        QCOMPARE(setup.curve.image()->format(), QImage::Format_ARGB32);
        // Takes the strongest of rows 42 to 44 in the peak column, so a line one row off still
        // counts.
        int strongest = 0;
        for (int y = 42; y <= 44; ++y)
            strongest = std::max(strongest, setup.pixel(524, y).alpha());
        QVERIFY2(strongest >= 200, qPrintable(QString::number(strongest)));
        // Every fill is drawn at alpha 0.15, whatever was asked for.
        QCOMPARE(setup.pixel(524, 150), QColor(255, 0, 0, 38));
        QCOMPARE(setup.curve.fillAlpha(), 0.15);
        // Row 20, above the peak, is empty.
        QCOMPARE(setup.pixel(524, 20).alpha(), 0);
        // The curve ends at 20200 Hz (x 867).
        QCOMPARE(setup.pixel(870, 72).alpha(), 0);
    }

    void drawImage_withoutFillDrawsOnlyTheLine()
    {
        GraphSizeScope size(878, 202);
        OneBandChannel setup;
        setup.curve.setFillEnabled(0);
        setup.curve.drawImage();
        // Without fill, every pixel below the line at x 524 stays transparent, while row 43 keeps
        // the line.
        for (int y = 48; y < 202; ++y)
            QVERIFY2(setup.pixel(524, y).alpha() == 0, qPrintable(describe(setup.pixel(524, y))));
        QVERIFY(setup.pixel(524, 43).alpha() >= 200);
    }

    // The graph fades the curve it leaves and emphasises the one it shows, the band unchanged.
    void drawImage_followsANewLineAlphaOfTheSameCurve()
    {
        GraphSizeScope size(878, 202);
        OneBandChannel setup;
        setup.curve.setLineAlpha(0.15);
        setup.curve.drawImage();
        const auto lineAlpha = [&setup] {
            int strongest = 0;
            for (int y = 42; y <= 44; ++y)
                strongest = std::max(strongest, setup.pixel(524, y).alpha());
            return strongest;
        };
        // At line alpha 0.15 the line stays under alpha 100; after alpha 1.0 and a new render it
        // reaches 200.
        QVERIFY2(lineAlpha() < 100, qPrintable(QString::number(lineAlpha())));
        setup.curve.setLineAlpha(1.0);
        setup.curve.drawImage();
        QVERIFY2(lineAlpha() >= 200, qPrintable(QString::number(lineAlpha())));
    }

    void draw_copiesOnlyARenderedVisibleCurve()
    {
        GraphSizeScope size(878, 202);
        OneBandChannel setup;
        QImage target = blackImage(878, 202);
        {
            QPainter painter(&target);
            setup.curve.draw(&painter); // nothing rendered yet
        }
        // Comparing QImages checks every pixel, so any drawing at all would fail this.
        QCOMPARE(target, blackImage(878, 202));

        setup.curve.drawImage();
        // Rendered but hidden, the curve draws nothing.
        setup.curve.setVisible(false);
        {
            QPainter painter(&target);
            setup.curve.draw(&painter);
        }
        QCOMPARE(target, blackImage(878, 202));

        setup.curve.setVisible(true);
        {
            QPainter painter(&target);
            setup.curve.draw(&painter);
        }
        // Rendered and visible, the curve's fill reaches the target below the peak.
        QVERIFY(target.pixelColor(524, 150) != QColor(Qt::black));
    }

    void setSize_keepsAMinimumOf394By140_data()
    {
        QTest::addColumn<QSize>("given");
        QTest::addColumn<QSize>("stored");
        // A size below the minimum becomes 394 by 140 in both dimensions; 395 by 140 is kept as
        // given.
        QTest::newRow("small") << QSize(100, 100) << QSize(394, 140);
        QTest::newRow("just above") << QSize(395, 140) << QSize(395, 140);
        QTest::newRow("window") << QSize(1014, 712) << QSize(1014, 712);
    }

    void setSize_keepsAMinimumOf394By140()
    {
        QFETCH(QSize, given);
        QFETCH(QSize, stored);
        CAudioCurve curve;
        curve.setSize(given.width(), given.height());
        QCOMPARE(QSize(curve.width(), curve.height()), stored);
    }

    void drawImage_followsTheGraphSizeOnlyWhenRenderedAgain()
    {
        GraphSizeScope size(878, 202);
        OneBandChannel setup;
        setup.curve.drawImage();
        topmolt->setGraphWidth(919);
        topmolt->setGraphHeight(201);
        // The old image keeps its size until drawImage runs again.
        QCOMPARE(setup.curve.image()->size(), QSize(878, 202));
        setup.curve.drawImage();
        QCOMPARE(setup.curve.image()->size(), QSize(919, 201));
    }

    void grid_drawsLinesAndMarksOverBlack()
    {
        GraphSizeScope size(878, 202);
        CCoordinateCalculator calculator;
        CCoordinateCurve grid;
        grid.setCalculator(&calculator);
        grid.setCurveColor(QColor(91, 103, 103));
        grid.setVisible(false); // the grid ignores it

        QImage target = blackImage(878, 202);
        {
            QPainter painter(&target);
            grid.draw(&painter);
        }
        QVERIFY2(near(target.pixelColor(524, 110), 32, 36, 36), qPrintable(describe(target.pixelColor(524, 110))));
        // The column left of the grid line is black, so the line is one pixel wide here.
        QCOMPARE(target.pixelColor(523, 110), QColor(Qt::black));
        QVERIFY2(near(target.pixelColor(100, 9), 75, 6, 0), qPrintable(describe(target.pixelColor(100, 9))));
        QCOMPARE(target.pixelColor(870, 72), QColor(Qt::black));
    }

    // The two red marks sit at the levels given; the grid lines stay grey.
    void grid_drawsItsMarksAtTheLevelsGiven()
    {
        GraphSizeScope size(878, 202);
        CCoordinateCalculator calculator;
        CCoordinateCurve grid;
        grid.setCalculator(&calculator);
        grid.setCurveColor(QColor(91, 103, 103));
        grid.setLabelTop(10.5);     // row 21, between the 12 and 9 dB lines
        grid.setLabelBottom(-19.5); // row 165, between the -18 and -21 dB lines
        QImage target = blackImage(878, 202);
        {
            QPainter painter(&target);
            grid.draw(&painter);
        }
        QVERIFY2(near(target.pixelColor(100, 21), 75, 6, 0), qPrintable(describe(target.pixelColor(100, 21))));
        QVERIFY2(near(target.pixelColor(100, 165), 75, 6, 0), qPrintable(describe(target.pixelColor(100, 165))));
        QCOMPARE(target.pixelColor(100, 9), QColor(Qt::black)); // the default top mark is gone
        // The grid line at row 187 keeps its grey tone.
        QVERIFY2(near(target.pixelColor(100, 187), 32, 36, 36), qPrintable(describe(target.pixelColor(100, 187))));
    }

    // A channel curve without a calculator renders nothing and then draws nothing.
    void drawImage_withoutACalculatorRendersNothing()
    {
        GraphSizeScope size(878, 202);
        CAudioCurve curve;
        // With no calculator, drawImage renders nothing and draw then leaves the target black.
        curve.drawImage();
        QImage target = blackImage(878, 202);
        {
            QPainter painter(&target);
            curve.draw(&painter);
        }
        QCOMPARE(target, blackImage(878, 202));
    }

    void grid_drawsNothingWithoutACalculator()
    {
        CCoordinateCurve grid;
        // With no size scope and no calculator, the white target stays white.
        QImage target(100, 100, QImage::Format_ARGB32);
        target.fill(Qt::white);
        {
            QPainter painter(&target);
            grid.draw(&painter);
        }
        QCOMPARE(target.pixelColor(50, 50), QColor(Qt::white));
    }
};

int runAudioCurveTests(int argc, char** argv)
{
    // Runs every slot of this test object and returns QTest's result.
    TestAudioCurve test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_audiocurve.moc"
