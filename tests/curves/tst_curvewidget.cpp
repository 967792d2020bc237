/*
 * Drives CCurveWidget with synthetic mouse and wheel events and checks which hover point each
 * gesture reaches, which signal it raises and how the lists of points and curves get reordered.
 * RecordingCurve stands in for a drawn curve and writes each call it receives into a shared log,
 * so tests can compare the order of sizing, drawing and alpha calls. PointsFixture owns the hover
 * points, hands them to the widget in list order and spies on the widget's four hover signals, and
 * pointOf pulls the point out of a recorded emission. CHoverPoint is also drawn alone onto a black
 * image to check where its label, active picture and tip end up.
 */
#include "CurveTestKit.h"
#include "audiocurve.h"
#include "curvewidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

// A curve that only writes down what it is asked to do.
class RecordingCurve : public IAUDIOCURVE
{
public:
    // log is shared by every curve in a test and must outlive them all; name prefixes each entry
    // so calls from different curves can be told apart.
    RecordingCurve(QString name, QStringList* log) : name(std::move(name)), log(log) {}

    void setSize(int width, int height) override { note(QStringLiteral("setSize %1x%2").arg(width).arg(height)); }
    void draw(QPainter*) override { note(QStringLiteral("draw")); }
    void setVisible(bool) override {}
    // Always reports visible, and setVisible is not recorded.
    bool isVisible() const override { return true; }
    void setLineAlpha(double alpha) override { note(QStringLiteral("line %1").arg(alpha)); }
    void setFillAlpha(double alpha) override { note(QStringLiteral("fill %1").arg(alpha)); }
    void drawImage() override { note(QStringLiteral("drawImage")); }
    // Setters the tests do not follow are left empty.
    void setpeqgeq(unsigned char) override {}
    void setLabelTop(double) override {}
    void setLabelBottom(double) override {}
    void setCurveColor(const QColor&) override {}
    void setLineWidth(int) override {}
    void setFillColor(const QColor&) override {}
    void setXRange(double, double) override {}
    void setYRange(double, double) override {}
    void setFillEnabled(unsigned char) override {}

private:
    // Each entry reads as the name, a space and the call, for example "grid setSize 1014x712".
    void note(const QString& call) { log->append(name + QLatin1Char(' ') + call); }

    QString name;
    QStringList* log;
};

void sendMouse(QWidget* widget, QEvent::Type type, QPointF position)
{
    // A move names no button but reports the left one held, as during a drag. A press and a
    // release both name the left button, and only a release leaves nothing held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // The global position is derived from the widget position, so callers pass widget coordinates
    // only.
    QMouseEvent event(type, position, widget->mapToGlobal(position.toPoint()), button, held, Qt::NoModifier);
    // sendEvent delivers the event synchronously, so the widget has handled it by the time this
    // returns.
    QApplication::sendEvent(widget, &event);
}

void sendWheel(QWidget* widget, QPointF position, int delta)
{
    // delta becomes the vertical angle delta, with the horizontal and pixel deltas left at zero;
    // 120 is one notch up and -120 one notch down.
    QWheelEvent event(position, widget->mapToGlobal(position.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// A curve widget with points placed where a test wants them, first in the list first.
struct PointsFixture
{
    // Points are added in the order given, so places[0] heads the widget's list and is the one hit
    // first where points overlap.
    explicit PointsFixture(const QList<QPoint>& places)
    {
        for (const QPoint& place : places) {
            // The fixture owns each point through unique_ptr; the widget is given only the raw
            // pointer.
            points.push_back(std::make_unique<CHoverPoint>());
            points.back()->setPos(place.x(), place.y());
            widget.addHoverPoint(points.back().get());
        }
    }

    // i counts points in the order of places.
    CHoverPoint* point(int i) { return points[size_t(i)].get(); }

    CCurveWidget widget;
    std::vector<std::unique_ptr<CHoverPoint>> points;
    // The spies are declared after widget because members are built in declaration order, and each
    // spy connects to widget as it is built.
    QSignalSpy actived{&widget, &CCurveWidget::hoverActived};
    QSignalSpy moved{&widget, &CCurveWidget::hoverMoved};
    QSignalSpy wheelUp{&widget, &CCurveWidget::hoverWheelUp};
    QSignalSpy wheelDown{&widget, &CCurveWidget::hoverWheelDown};
};

CHoverPoint* pointOf(const QSignalSpy& spy, int emission = 0)
{
    // Returns the first argument of the emission numbered emission; the spy must have recorded at
    // least emission + 1 emissions.
    return spy.at(emission).at(0).value<CHoverPoint*>();
}

} // namespace

// Lets CHoverPoint* travel inside the QVariant values that QSignalSpy stores for each signal
// argument.
Q_DECLARE_METATYPE(CHoverPoint*)

class TestCurveWidget : public QObject
{
    Q_OBJECT

private slots:
    // Registers the pointer type before any spy records a hover signal.
    void initTestCase() { qRegisterMetaType<CHoverPoint*>(); }

    void paint_sizesThenDrawsEachCurveInListOrder()
    {
        QStringList log;
        RecordingCurve grid(QStringLiteral("grid"), &log);
        RecordingCurve channel(QStringLiteral("channel"), &log);
        QWidget window;
        window.resize(1014, 712);
        auto* widget = new CCurveWidget(&window);
        widget->setGeometry(10, 10, 300, 200);
        widget->addCurve(&grid);
        widget->addCurve(&channel);
        widget->grab();
        // Both curves are sized to 1014x712, the window's size, not the widget's 300x200. Each
        // curve is sized right before it is drawn, in the order it was added.
        QCOMPARE(log, QStringList({"grid setSize 1014x712", "grid draw", "channel setSize 1014x712", "channel draw"}));

        log.clear();
        widget->setHoverHidden(1);
        widget->grab();
        // Hiding the hover points still leaves all four curve calls.
        QCOMPARE(log.size(), 4); // curves still painted
    }

    void press_takesTheFirstDrawnPointInListOrder_data()
    {
        QTest::addColumn<QPointF>("press");
        QTest::addColumn<int>("hit"); // -1: none
        // Point 0 covers x 90 to 109 and point 1 covers 100 to 119, so 105 hits both and the head
        // of the list wins, while 118 hits point 1 alone.
        QTest::newRow("overlap: nearer the head") << QPointF(105, 100) << 0;
        QTest::newRow("second alone") << QPointF(118, 100) << 1;
        QTest::newRow("nothing there") << QPointF(300, 100) << -1;
        // Halves round upward: x 2.5 is pixel 3, -2.5 is pixel -2.
        QTest::newRow("2.5 reaches 3") << QPointF(2.5, 50) << 2;
        QTest::newRow("2.4 stays at 2") << QPointF(2.4, 50) << -1;
        QTest::newRow("-2.5 reaches -2") << QPointF(-2.5, 150) << 3;
        QTest::newRow("-2.6 stays at -3") << QPointF(-2.6, 150) << -1;
    }

    void press_takesTheFirstDrawnPointInListOrder()
    {
        QFETCH(QPointF, press);
        QFETCH(int, hit);
        // Rectangles span x - 10 to x + 9: point 2 starts at x 3, point 3 at x -2.
        PointsFixture fixture({{100, 100}, {110, 100}, {13, 50}, {8, 150}});
        // At the default 20 x 20 size centred on (13, 50), the rectangle runs from x 3 to 22.
        QCOMPARE(fixture.point(2)->rect(), QRect(3, 40, 20, 20));
        fixture.point(3)->setActive(1); // the last point loses its selection on any press

        sendMouse(&fixture.widget, QEvent::MouseButtonPress, press);

        // Point 3 keeps its selection only when the press lands on it.
        QVERIFY(!fixture.point(3)->isActive() || hit == 3);
        if (hit < 0) {
            QCOMPARE(fixture.actived.count(), 0);
            QCOMPARE(fixture.widget.currentPoint(), nullptr);
            return;
        }
        QCOMPARE(fixture.actived.count(), 1);
        QCOMPARE(pointOf(fixture.actived), fixture.point(hit));
        QVERIFY(fixture.point(hit)->isActive());
        QCOMPARE(fixture.widget.currentPoint(), fixture.point(hit));
        // After a hit, the widget's focus policy is Qt::ClickFocus.
        QCOMPARE(fixture.widget.focusPolicy(), Qt::ClickFocus);
    }

    void press_onTheSelectedPointEmitsAgain()
    {
        PointsFixture fixture({{100, 100}});
        sendMouse(&fixture.widget, QEvent::MouseButtonPress, {100, 100});
        sendMouse(&fixture.widget, QEvent::MouseButtonRelease, {100, 100});
        // A second press on the point that is already active raises hoverActived again rather than
        // being skipped.
        sendMouse(&fixture.widget, QEvent::MouseButtonPress, {100, 100});
        QCOMPARE(fixture.actived.count(), 2);
    }

    void pointsNotDrawn_takeNoPartInPressOrWheel_data()
    {
        QTest::addColumn<bool>("visibleBeneath");
        QTest::newRow("over a visible point") << true;
        QTest::newRow("alone") << false;
    }

    void pointsNotDrawn_takeNoPartInPressOrWheel()
    {
        QFETCH(bool, visibleBeneath);
        // All three points share one spot. Point 0 is hidden and point 1 is not visible, and
        // though both are active and lie ahead of point 2 in the list, neither may take the press
        // or the wheel.
        PointsFixture fixture({{100, 100}, {100, 100}, {100, 100}});
        fixture.point(0)->setHidden(1);
        fixture.point(1)->setVisible(0);
        fixture.point(0)->setActive(1);
        fixture.point(1)->setActive(1);
        if (!visibleBeneath)
            fixture.point(2)->setHidden(1);

        sendMouse(&fixture.widget, QEvent::MouseButtonPress, {100, 100});
        // The wheel reaches point 2 only because the press has just made it active.
        sendWheel(&fixture.widget, {100, 100}, 120);

        if (visibleBeneath) {
            QCOMPARE(pointOf(fixture.actived), fixture.point(2));
            QCOMPARE(pointOf(fixture.wheelUp), fixture.point(2));
        } else {
            QCOMPARE(fixture.actived.count(), 0);
            QCOMPARE(fixture.wheelUp.count(), 0);
            QCOMPARE(fixture.widget.currentPoint(), nullptr);
        }
    }

    void drag_movesTheCaughtPointAnywhereUntilRelease()
    {
        PointsFixture fixture({{100, 100}});
        // A move with nothing pressed raises no hoverMoved.
        sendMouse(&fixture.widget, QEvent::MouseMove, {150, 150}); // nothing caught yet
        QCOMPARE(fixture.moved.count(), 0);

        sendMouse(&fixture.widget, QEvent::MouseButtonPress, {100, 100});
        // After the press, the point follows the pointer even to negative or far off-widget
        // places; -30.5 becomes -30 and 500.2 becomes 500, with halves rounded upward as in the
        // press rows.
        sendMouse(&fixture.widget, QEvent::MouseMove, {-30.5, 500.2});
        QCOMPARE(fixture.moved.count(), 1);
        QCOMPARE(QPoint(fixture.point(0)->x(), fixture.point(0)->y()), QPoint(-30, 500));

        sendMouse(&fixture.widget, QEvent::MouseButtonRelease, {-30, 500});
        // After the release, a move neither raises hoverMoved nor leaves a current point.
        sendMouse(&fixture.widget, QEvent::MouseMove, {40, 40});
        QCOMPARE(fixture.moved.count(), 1);
        QCOMPARE(fixture.widget.currentPoint(), nullptr);
    }

    void wheel_actsOnlyOverTheActivePoint_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("ups");
        QTest::addColumn<int>("downs");
        QTest::newRow("inactive") << false << 120 << 0 << 0;
        QTest::newRow("active, up") << true << 120 << 1 << 0;
        // A delta of 0 goes to hoverWheelDown, so only a positive delta counts as up.
        QTest::newRow("active, zero counts as down") << true << 0 << 0 << 1;
        QTest::newRow("active, down") << true << -120 << 0 << 1;
    }

    void wheel_actsOnlyOverTheActivePoint()
    {
        QFETCH(bool, active);
        QFETCH(int, delta);
        QFETCH(int, ups);
        QFETCH(int, downs);
        PointsFixture fixture({{100, 100}, {105, 100}});
        fixture.point(1)->setActive(1); // beneath: the wheel looks only at the first hit
        fixture.point(0)->setActive(active);
        // x 103 lies inside both rectangles, point 0's from 90 and point 1's from 95, and point 0
        // comes first, so point 0's active state alone decides.
        sendWheel(&fixture.widget, {103, 100}, delta);
        QCOMPARE(fixture.wheelUp.count(), ups);
        QCOMPARE(fixture.wheelDown.count(), downs);
        if (ups + downs)
            QCOMPARE(pointOf(ups ? fixture.wheelUp : fixture.wheelDown), fixture.point(0));
    }

    void setActiveHoverPoint_selectsOnePointAtTheHead()
    {
        PointsFixture fixture({{10, 10}, {50, 50}, {90, 90}});
        fixture.widget.setActiveHoverPoint(fixture.point(0)); // already at the head: nothing
        QVERIFY(!fixture.point(0)->isActive());

        fixture.point(0)->setActive(1);
        // The new point goes to the head, the old head drops to second place and loses its
        // selection, and the remaining points keep their order.
        fixture.widget.setActiveHoverPoint(fixture.point(2));
        QVERIFY(!fixture.point(0)->isActive());
        QVERIFY(fixture.point(2)->isActive());
        QCOMPARE(fixture.widget.hoverPoints(),
                 QList<CHoverPoint*>({fixture.point(2), fixture.point(0), fixture.point(1)}));
    }

    // On empty lists the first point and the first curve are taken as they come; a press finds
    // nothing to release.
    void emptyLists_takeTheFirstPointAndCurve()
    {
        CCurveWidget widget;
        QSignalSpy actived(&widget, &CCurveWidget::hoverActived);
        sendMouse(&widget, QEvent::MouseButtonPress, QPointF(10, 10));
        QCOMPARE(actived.count(), 0);

        CHoverPoint point;
        // With an empty list, the point is added as the new head and made active.
        widget.setActiveHoverPoint(&point);
        QVERIFY(point.isActive());
        QCOMPARE(widget.hoverPoints(), QList<CHoverPoint*>({&point}));

        QStringList log;
        RecordingCurve curve(QStringLiteral("only"), &log);
        widget.setCurrentCurve(&curve);
        QCOMPARE(log, QStringList({"only fill 0.5", "only line 1", "only drawImage"}));
        QCOMPARE(widget.curves(), QList<IAUDIOCURVE*>({&curve}));
    }

    // A point's hit area is its size centred on it, halves truncated.
    void hoverPoint_rectFollowsItsSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("rect");
        // At (50, 50) the default 20 x 20 starts at 50 - 10 = 40, and 7 x 5 starts at 50 - 3 = 47
        // and 50 - 2 = 48, with the halves of 7 and 5 cut to 3 and 2.
        QTest::newRow("default 20 x 20") << QSize(20, 20) << QRect(40, 40, 20, 20);
        QTest::newRow("40 x 10") << QSize(40, 10) << QRect(30, 45, 40, 10);
        QTest::newRow("odd 7 x 5") << QSize(7, 5) << QRect(47, 48, 7, 5);
    }

    void hoverPoint_rectFollowsItsSize()
    {
        QFETCH(QSize, size);
        QFETCH(QRect, rect);
        CHoverPoint point;
        point.setPos(50, 50);
        point.setSize(size.width(), size.height());
        QCOMPARE(point.rect(), rect);
    }

    // Without its pictures a point draws its label only: no picture and, active, no tip.
    void hoverPoint_withoutPicturesDrawsOnlyItsLabel_data()
    {
        QTest::addColumn<bool>("active");
        QTest::newRow("inactive") << false;
        QTest::newRow("active") << true;
    }

    void hoverPoint_withoutPicturesDrawsOnlyItsLabel()
    {
        QFETCH(bool, active);
        GraphSizeScope size(878, 202);
        CHoverPoint point;
        point.setPos(100, 50);
        point.setText(QStringLiteral("8"));
        point.setColor(Qt::white);
        // A tip text is set, so the active row checks that the tip is not drawn when there are no
        // pictures.
        point.setTipText(QStringLiteral("1000.0Hz\n6.0dB\nBW:0.991"));
        point.setActive(active ? 1 : 0);
        QImage target(300, 200, QImage::Format_ARGB32);
        target.fill(Qt::black);
        {
            QPainter painter(&target);
            point.draw(&painter);
        }
        // The label lies in the point's 20 x 20 rectangle around (100, 50); any changed pixel
        // outside it fails the test.
        const QRect label(90, 40, 20, 20);
        int labelPixels = 0;
        for (int y = 0; y < target.height(); ++y) {
            for (int x = 0; x < target.width(); ++x) {
                if (target.pixelColor(x, y) == QColor(Qt::black))
                    continue;
                QVERIFY2(label.contains(x, y), qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
                ++labelPixels;
            }
        }
        // At least one changed pixel shows the label was drawn.
        QVERIFY(labelPixels > 0);
    }

    void setCurrentCurve_emphasisesTheNewTopAndFadesTheOld()
    {
        QStringList log;
        RecordingCurve first(QStringLiteral("first"), &log);
        RecordingCurve second(QStringLiteral("second"), &log);
        CCurveWidget widget;
        widget.addCurve(&first);
        widget.addCurve(&second);

        // The current curve is the last in the list and is drawn on top, so asking for it again
        // changes nothing.
        widget.setCurrentCurve(&second); // already last
        QVERIFY(log.isEmpty());

        widget.setCurrentCurve(&first);
        QCOMPARE(log, QStringList({"second fill 0.1", "second line 0.15", "second drawImage", "first fill 0.5",
                                   "first line 1", "first drawImage"}));
        QCOMPARE(widget.curves(), QList<IAUDIOCURVE*>({&second, &first}));

        // moveCurveToBack puts the curve at the start of the list, so it is drawn first and lies
        // beneath the others.
        widget.moveCurveToBack(&first);
        QCOMPARE(widget.curves(), QList<IAUDIOCURVE*>({&first, &second}));
        widget.removeCurve(&first);
        QCOMPARE(widget.curves(), QList<IAUDIOCURVE*>({&second}));
    }

    void hoverPoint_drawsItsTipBesideItWhileActive_data()
    {
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QRect>("tipArea");
        // 878 x 202: the tip box moves up from row 101 and left from column 439.
        QTest::newRow("upper left") << QPoint(100, 50) << QRect(100, 55, 80, 80);
        QTest::newRow("lower right") << QPoint(800, 150) << QRect(650, 30, 230, 205);
        // Column 439 sends the box to the point's left while 438 keeps it on the right; row 101
        // sends it above while 100 keeps it below.
        QTest::newRow("on the middle column") << QPoint(439, 50) << QRect(289, 55, 230, 80);
        QTest::newRow("left of the middle column") << QPoint(438, 50) << QRect(438, 55, 80, 80);
        QTest::newRow("on the middle row") << QPoint(100, 101) << QRect(100, -19, 80, 205);
        QTest::newRow("above the middle row") << QPoint(100, 100) << QRect(100, 105, 80, 80);
    }

    void hoverPoint_drawsItsTipBesideItWhileActive()
    {
        QFETCH(QPoint, place);
        QFETCH(QRect, tipArea);
        GraphSizeScope size(878, 202);
        CHoverPoint point;
        point.setPos(place.x(), place.y());
        // The active picture comes from a Qt resource path, and the last check needs it drawn at
        // the point.
        point.setActiveImage(QStringLiteral(":/graph/images/hoverPoint_active.png"));
        point.setTipText(QStringLiteral("1000.0Hz\n6.0dB\nBW:0.991"));
        point.setActive(1);

        QImage target(1000, 300, QImage::Format_ARGB32);
        target.fill(Qt::black);
        {
            QPainter painter(&target);
            point.draw(&painter);
        }
        // The tip's text, in its blue, lies inside the tip box and nowhere else, centred in it.
        int tipPixels = 0;
        QRect textArea;
        for (int y = 0; y < target.height(); ++y) {
            for (int x = 0; x < target.width(); ++x) {
                const QColor c = target.pixelColor(x, y);
                // A pixel counts as tip text when it is strongly blue, has little red, and lies
                // more than 13 columns from the point, which leaves out the active picture around
                // it.
                const bool tipBlue = c.blue() > 150 && c.red() < 60 && std::abs(x - place.x()) > 13;
                if (!tipBlue)
                    continue;
                ++tipPixels;
                // textArea grows into the bounding box of every tip pixel.
                textArea |= QRect(x, y, 1, 1);
                QVERIFY2(tipArea.contains(x, y), qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
            }
        }
        QVERIFY(tipPixels > 20);
        const QPoint offCentre = textArea.center() - tipArea.center();
        // The centre of the text's bounding box must be within 12 pixels, x and y distances
        // summed, of the tip area's centre.
        QVERIFY2(offCentre.manhattanLength() <= 12, qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
        // The pixel under the point itself is not black, so the active picture was drawn.
        QVERIFY(target.pixelColor(place) != QColor(Qt::black)); // the active picture
    }
};

int runCurveWidgetTests(int argc, char** argv)
{
    // Runs every slot of TestCurveWidget with the given command-line arguments; QTest::qExec
    // returns 0 when all of them pass.
    TestCurveWidget test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_curvewidget.moc"
