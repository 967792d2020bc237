/*
 * Renders a frequency-response curve into a cached image and paints the graph's grid background.
 * drawImage() samples the calculator at 395 table indexes into a Shape held as m_wanted.
 * renderIfDue(), reached from draw() or image(), repaints the image only when that Shape differs
 * from m_rendered, so repeated paints just copy pixels. CCoordinateCurve keeps no image and paints
 * its black field, grid and marks directly on every draw.
 */
#include "audiocurve.h"

#include "coordinatecalculator.h"
#include "topmolt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr int kMinWidth = 394;
constexpr int kMinHeight = 140;
constexpr int kLastPoint = 394; // the curve runs over table indexes 0 to 394 (10 Hz to 20200 Hz)
// -50 dB lies below the lowest grid line at -27 dB, so the fill's bottom edge starts under the
// visible graph.
constexpr double kBelowGraphDb = -50.0;
constexpr double kDrawnFillAlpha = 0.15;
const QColor kTransparentBackground(20, 20, 20, 0);

// The grid.
constexpr double kGridFrequencies[] = {
    10, 20, 30, 40, 50, 60, 70, 80, 90,
    100, 200, 300, 400, 500, 600, 700, 800, 900,
    1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000,
    10000, 20000, 30000,
};
constexpr double kGridBottomDb = -27.0;
constexpr double kGridTopDb = 15.0;
constexpr double kGridRightHz = 20200.0;
constexpr double kGridAlpha = 0.35;
const QColor kMarkColor(250, 20, 0);
constexpr double kMarkAlpha = 0.3;
// The background fill covers any widget up to 4000 x 3000 in one call.
const QRect kBackgroundField(0, 0, 4000, 3000);

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(alpha);
    return colour;
}

} // namespace

CAudioCurve::CAudioCurve() = default;

CAudioCurve::~CAudioCurve() = default;

void CAudioCurve::setSize(int width, int height)
{
    // Sizes below the minimum are raised: 200 x 100 becomes 394 x 140.
    m_width = std::max(width, kMinWidth);
    m_height = std::max(height, kMinHeight);
}

void CAudioCurve::draw(QPainter* painter)
{
    // An invisible curve returns before renderIfDue(), so hiding it skips rendering. image() below
    // renders whether or not the curve is visible.
    if (!m_calculator || !m_visible)
        return;
    renderIfDue();
    if (m_image)
        painter->drawImage(0, 0, *m_image);
}

const QImage* CAudioCurve::image() const
{
    renderIfDue();
    return m_image.get();
}

void CAudioCurve::setXRange(double min, double max)
{
    storeIncreasingRange(m_xMin, m_xMax, min, max);
}

void CAudioCurve::setYRange(double min, double max)
{
    storeIncreasingRange(m_yMin, m_yMax, min, max);
}

bool CAudioCurve::Shape::operator==(const Shape& other) const
{
    return size == other.size && line == other.line && lineWidth == other.lineWidth && filled == other.filled
           && fill == other.fill && belowGraph == other.belowGraph && points == other.points;
}

void CAudioCurve::drawImage()
{
    if (!m_calculator)
        return;
    const CCoordinateCalculator& calc = *m_calculator;
    Shape shape;
    shape.size = QSize(topmolt->graphWidth(), topmolt->graphHeight());
    shape.line = withAlpha(m_curveColor, m_lineAlpha);
    shape.lineWidth = m_lineWidth;
    shape.filled = m_fillEnabled != 0;
    if (shape.filled) {
        m_fillAlpha = kDrawnFillAlpha;
        shape.fill = withAlpha(m_fillColor, m_fillAlpha);
    }
    shape.belowGraph = calc.gainToY(kBelowGraphDb);
    shape.points.reserve(kLastPoint + 1);
    // Indexes 0 to 394 inclusive give 395 points, hence the reserve of kLastPoint + 1. Every
    // stored Shape therefore has points, so first() and last() in renderIfDue() are defined.
    for (int i = 0; i <= kLastPoint; ++i)
        shape.points.append(QPointF(calc.indexToX(i), calc.gainToY(calc.valueAtIndex(i))));
    m_wanted = std::move(shape);
}

void CAudioCurve::renderIfDue() const
{
    // Comparing whole Shapes, points included, makes a repeated unchanged drawImage() cost
    // nothing. Before the first drawImage() m_wanted is empty and m_image stays null.
    if (!m_wanted || m_rendered == m_wanted)
        return;
    const Shape& shape = *m_wanted;
    const int w = shape.size.width();
    const int h = shape.size.height();
    // The image is reallocated only on a size change; otherwise it is reused and cleared to fully
    // transparent.
    if (!m_image || m_image->size() != shape.size)
        m_image = std::make_unique<QImage>(w, h, QImage::Format_ARGB32);
    m_image->fill(kTransparentBackground);

    QPainter painter(m_image.get());
    painter.setRenderHint(QPainter::Antialiasing);
    // Logical coordinates equal pixels, so the calculator's points are used as they are.
    painter.setWindow(0, 0, w, h);
    const QPen pen(QBrush(shape.line), shape.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    const QPointF first = shape.points.first();
    QPainterPath path;
    if (shape.filled) {
        // The area's left edge rises from below the graph to the first point.
        path.moveTo(first.x(), shape.belowGraph);
        path.lineTo(first);
    } else {
        path.moveTo(first);
    }
    for (const QPointF& point : shape.points)
        path.lineTo(point);
    const QPointF last = shape.points.last();

    if (shape.filled) {
        path.lineTo(last);
        // Stroking before the closing drop to belowGraph leaves the right edge unstroked, while
        // the rise from belowGraph on the left is stroked.
        painter.strokePath(path, pen);
        path.lineTo(last.x(), shape.belowGraph);
        // The gradient has a single stop, so the fill is one colour across the whole area.
        QLinearGradient gradient(0, 0, 300, 300);
        gradient.setColorAt(0, shape.fill);
        painter.fillPath(path, gradient);
    } else {
        painter.strokePath(path, pen);
    }
    m_rendered = m_wanted;
}

void CCoordinateCurve::draw(QPainter* painter)
{
    if (!m_calculator)
        return;
    const CCoordinateCalculator& calc = *m_calculator;
    painter->fillRect(kBackgroundField, Qt::black);

    painter->setPen(QPen(withAlpha(m_curveColor, kGridAlpha), 1, Qt::SolidLine));
    // Vertical lines run from -27 dB up to +15 dB at 10 to 90, 100 to 900, 1000 to 9000 and 10000
    // to 30000 Hz.
    const int bottom = calc.gainToY(kGridBottomDb);
    const int top = calc.gainToY(kGridTopDb);
    for (double hz : kGridFrequencies) {
        const int x = calc.freqToX(hz);
        painter->drawLine(x, bottom, x, top);
    }
    // Level lines start at the left edge and end at 20200 Hz, where the curves end.
    const int right = calc.freqToX(kGridRightHz);
    for (double db : GRID_DB_LINES) {
        const int y = calc.gainToY(db);
        painter->drawLine(0, y, right, y);
    }

    painter->setPen(QPen(withAlpha(kMarkColor, kMarkAlpha), 1, Qt::SolidLine));
    // The two marks sit at the levels from setLabelTop() and setLabelBottom(), 13 dB and -24 dB
    // until these are set.
    for (double db : {m_labelTop, m_labelBottom}) {
        const int y = calc.gainToY(db);
        painter->drawLine(0, y, right, y);
    }
}
