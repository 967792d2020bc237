#include "compressorcur.h"

#include "compressorgeometry.h"
#include "curvegrid.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kSize = CompressorGeometry::kSize;
constexpr int kHandleSize = 6;
constexpr int kGridSteps = 6;

QColor withAlpha(Qt::GlobalColor colour, qreal alpha)
{
    QColor result(colour);
    result.setAlphaF(alpha);
    return result;
}

// A press or move position in whole pixels, halves rounded upwards.
QPoint pixelOf(const QMouseEvent* event)
{
    return event->localPos().toPoint();
}

// The square of side 6 around a handle, edges included.
bool nearHandle(const QPoint& position, const QPoint& handle)
{
    const QPoint offset = position - handle;
    return std::abs(offset.x()) <= kHandleSize / 2 && std::abs(offset.y()) <= kHandleSize / 2;
}

} // namespace

CompressorCur::CompressorCur(QWidget* parent)
    : QWidget(parent)
{
}

void CompressorCur::setMax(float dB)
{
    maximum = dB;
    update();
}

void CompressorCur::setMin(float dB)
{
    minimum = dB;
    update();
}

void CompressorCur::setTreshold(float dB)
{
    threshold = dB;
    update();
}

void CompressorCur::setRatio(int index)
{
    ratioIndex = uchar(index);
    update();
}

void CompressorCur::setSwith(int mode)
{
    kneeMode = uchar(mode);
    update();
}

void CompressorCur::setFlag(int shown)
{
    ratioShown = uchar(shown);
    update();
}

void CompressorCur::setDefaultCurve()
{
    threshold = 40.0f;
    ratioIndex = 7;
    update();
}

CompressorGeometry CompressorCur::geometry() const
{
    return CompressorGeometry(threshold, ratioIndex, ratioShown == 1);
}

void CompressorCur::paintEvent(QPaintEvent*)
{
    if (drawing.isNull())
        drawing = QImage(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    drawing.fill(Qt::transparent);

    const CompressorGeometry points = geometry();
    QPainter painter(&drawing);
    painter.setPen(curveGridPen());
    painter.drawRect(0, 0, kSize, kSize);
    for (int k = 1; k <= kGridSteps; ++k) {
        const int at = int(double(kSize) / kGridSteps * k);
        painter.drawLine(at, 0, at, kSize);
        painter.drawLine(0, at, kSize, at);
    }

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::green, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    drawCurve(painter, points);

    painter.setPen(curveGridPen());
    painter.drawLine(kSize, 0, kSize, kSize);

    const auto drawHandle = [&](Handle handle, const QPoint& centre) {
        painter.setPen(QPen(selected == handle ? Qt::green : Qt::yellow, 1));
        painter.drawRect(centre.x() - kHandleSize / 2, centre.y() - kHandleSize / 2, kHandleSize,
                         kHandleSize);
    };
    drawHandle(KneeHandle, points.knee());
    if (ratioShown == 1)
        drawHandle(RatioHandle, points.end());

    QLinearGradient fill(0, 0, 300, 300);
    if (kneeMode == 0) {
        fill.setColorAt(0.0, withAlpha(Qt::white, 0.15));
    } else {
        fill.setColorAt(0.3, withAlpha(Qt::red, 0.3));
        fill.setColorAt(0.6, withAlpha(Qt::yellow, 0.4));
        fill.setColorAt(0.9, withAlpha(Qt::green, 0.6));
    }
    painter.setPen(curveGridPen());
    painter.setBrush(fill);
    const QPoint area[] = {{0, kSize}, points.knee(), points.end(), {kSize, kSize}};
    painter.drawPolygon(area, 4);
    painter.end();

    QPainter(this).drawImage(0, 0, drawing);
}

void CompressorCur::drawCurve(QPainter& painter, const CompressorGeometry& points) const
{
    const QPoint start(0, kSize);
    if (kneeMode == 1) {
        const QPoint line[] = {start, points.knee(), points.end()};
        painter.drawPolyline(line, 3);
        return;
    }
    // Soft knees: one cubic from the floor to the ratio point whose two control points sit
    // d pixels above the knee; the smaller d, the harder the knee.
    static constexpr int kKneeLift[] = {4, 3, 2, 1, 0};
    if (kneeMode < 2 || kneeMode > 6)
        return;
    const QPoint control = points.kneeControl(kKneeLift[kneeMode - 2]);
    QPainterPath curve(start);
    curve.cubicTo(control, control, points.end());
    painter.drawPath(curve);
}

void CompressorCur::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint position = pixelOf(event);
        const CompressorGeometry points = geometry();
        if (nearHandle(position, points.knee()))
            selected = KneeHandle;
        if (ratioShown == 1 && nearHandle(position, points.ratioHitPoint()))
            selected = RatioHandle;
    }
    update();
}

void CompressorCur::mouseMoveEvent(QMouseEvent* event)
{
    QPoint position = pixelOf(event);
    // The pointer is held on or below the 1:1 diagonal.
    position.setY(std::max(position.y(), kSize - position.x()));
    const int y = std::min(position.y(), kSize);
    if (selected == KneeHandle) {
        threshold = std::min(std::max(CompressorGeometry::thresholdAtHeight(y), minimum), maximum);
        change = kThresholdChanged;
    } else if (selected == RatioHandle && ratioShown == 1) {
        dragRatio(y);
    }
    update();
}

void CompressorCur::dragRatio(int y)
{
    // Level L(k) = D - D/R(k), D the width right of the knee: the ratio becomes the largest
    // index whose level the pointer has reached.
    const int width = kSize - geometry().knee().x();
    int newIndex = 0;
    bool onLevel = false;
    for (int k = 0; k < CompressorGeometry::kRatioCount; ++k) {
        const float level = width - width / CompressorGeometry::ratio(k);
        if (level <= y)
            newIndex = k;
        if (y >= level && y <= level + 2)
            onLevel = true;
    }
    // A quick drag may skip every 2-pixel window; a new index is a change all the same, so the
    // page never shows one ratio while the processor keeps another.
    if (onLevel || newIndex != ratioIndex)
        change = kRatioChanged;
    ratioIndex = uchar(newIndex);
}

void CompressorCur::mouseReleaseEvent(QMouseEvent*)
{
    selected = NoHandle;
    update();
}
