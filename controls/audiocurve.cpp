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
    m_width = std::max(width, kMinWidth);
    m_height = std::max(height, kMinHeight);
}

void CAudioCurve::draw(QPainter* painter)
{
    if (m_image && m_calculator && m_visible)
        painter->drawImage(0, 0, *m_image);
}

void CAudioCurve::setXRange(double min, double max)
{
    storeIncreasingRange(m_xMin, m_xMax, min, max);
}

void CAudioCurve::setYRange(double min, double max)
{
    storeIncreasingRange(m_yMin, m_yMax, min, max);
}

void CAudioCurve::drawImage()
{
    if (!m_calculator)
        return;
    const int w = topmolt->graphWidth();
    const int h = topmolt->graphHeight();
    if (!m_image || m_image->width() != w || m_image->height() != h)
        m_image = std::make_unique<QImage>(w, h, QImage::Format_ARGB32);
    m_image->fill(kTransparentBackground);

    QPainter painter(m_image.get());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setWindow(0, 0, w, h);
    const QColor lineColour = withAlpha(m_curveColor, m_lineAlpha);
    const QPen pen(QBrush(lineColour), m_lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    const CCoordinateCalculator& calc = *m_calculator;
    auto pointAt = [&calc](int i) {
        return QPointF(calc.indexToX(i), calc.gainToY(calc.valueAt(calc.indexToFreq(i))));
    };
    const QPointF first = pointAt(0);
    const int belowGraph = calc.gainToY(kBelowGraphDb);

    QPainterPath path;
    if (m_fillEnabled) {
        // The area's left edge rises from below the graph to the first point.
        path.moveTo(first.x(), belowGraph);
        path.lineTo(first);
    } else {
        path.moveTo(first);
    }
    QPointF last = first;
    for (int i = 0; i <= kLastPoint; ++i) {
        last = pointAt(i);
        path.lineTo(last);
    }

    if (m_fillEnabled) {
        path.lineTo(last);
        painter.strokePath(path, pen);
        path.lineTo(last.x(), belowGraph);
        m_fillAlpha = kDrawnFillAlpha;
        QLinearGradient gradient(0, 0, 300, 300);
        gradient.setColorAt(0, withAlpha(m_fillColor, m_fillAlpha));
        painter.fillPath(path, gradient);
    } else {
        painter.strokePath(path, pen);
    }
}

void CCoordinateCurve::draw(QPainter* painter)
{
    if (!m_calculator)
        return;
    const CCoordinateCalculator& calc = *m_calculator;
    painter->fillRect(kBackgroundField, Qt::black);

    painter->setPen(QPen(withAlpha(m_curveColor, kGridAlpha), 1, Qt::SolidLine));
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
    for (double db : {m_labelTop, m_labelBottom}) {
        const int y = calc.gainToY(db);
        painter->drawLine(0, y, right, y);
    }
}
