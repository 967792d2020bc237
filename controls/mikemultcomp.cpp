/*
 * Keeps three curve handles, the 33 curve bytes and the 6 handle bytes in step under mouse and
 * programmatic edits. A press selects the handle under the cursor; each move goes through
 * movePoint, which clamps the handle and pushes its neighbours, then keepHandlesInOrder, then
 * updateCurve, which rasterises and samples the curve, re-encodes both byte sets and sets the
 * change marker. Loading bytes sets handles or samples alone, without resampling.
 */
#include "mikemultcomp.h"

#include "curvegrid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

using namespace TransferCurve;

namespace {

const QPoint kStartHandles[] = {{90, 228}, {210, 108}, {kEndX, 4}};
constexpr uchar kStartCurveByte = 180;
constexpr ushort kStartHandleByte = 90;

// The first and last pixel rows and columns the handles are kept off, and the top row they
// stop at.
constexpr int kFirstInside = 1;
constexpr int kLastInside = 317;
constexpr int kTopY = 4;
constexpr int kHitHalf = 5;
constexpr int kHandleHalf = 4;

} // namespace

MikeMultComp::MikeMultComp(QWidget* parent)
    : QWidget(parent)
{
    // Handle bytes start at 90 whatever the start handles are; they match the handles only after
    // the first updateCurve.
    std::fill(std::begin(curveBytes), std::end(curveBytes), kStartCurveByte);
    std::fill(std::begin(handleBytes), std::end(handleBytes), kStartHandleByte);
    std::copy(std::begin(kStartHandles), std::end(kStartHandles), handles);
    for (int i = 0; i < kSampleCount; ++i)
        samples[i] = QPoint(sampleX(i), 0);
}

void MikeMultComp::setpoint6(const uchar* six)
{
    // Bytes 45 and 114 give handle (90, 228); curve bytes and samples are left as they were.
    for (int k = 0; k < kHandleCount; ++k)
        handles[k] = QPoint(2 * six[2 * k], 2 * six[2 * k + 1]);
    std::copy(six, six + kHandleByteCount, handleBytes);
    update();
}

void MikeMultComp::setpoints33(const uchar* bytes)
{
    std::copy(bytes, bytes + kSampleCount, curveBytes);
    // Handles stay as they are, so handles and sample points can disagree until the next
    // updateCurve.
    for (int i = 0; i < kSampleCount; ++i)
        samples[i].setY(decode(i, bytes[i]));
    update();
}

uchar MikeMultComp::get33point(uchar i) const
{
    return i < kSampleCount ? curveBytes[i] : 0;
}

ushort MikeMultComp::getChpoint6(uchar i) const
{
    return i < kHandleByteCount ? handleBytes[i] : 0;
}

QPoint MikeMultComp::getpointValue(int i) const
{
    return handles[std::clamp(i, 0, kHandleCount - 1)];
}

void MikeMultComp::setpointValue(uchar i, QPoint* p)
{
    // selected is not cleared afterwards, so the handle stays drawn red until a mouse release.
    selected = qint8(i);
    if (i < kHandleCount)
        movePoint(i, *p);
    keepHandlesInOrder();
    updateCurve();
}

void MikeMultComp::reset()
{
    std::copy(std::begin(kStartHandles), std::end(kStartHandles), handles);
    update();
}

double MikeMultComp::lineSlope(int x1, int y1, int x2, int y2)
{
    // Screen y grows downward, hence the negated rise: (0, 100) to (100, 0) gives slope 1.
    return x1 == x2 ? 0.0 : -double(y2 - y1) / (x2 - x1);
}

double MikeMultComp::lineIntercept(int x1, int y1, int x2, int y2)
{
    // From (100, 0) with slope 1 the line reaches y 100 at x 0.
    return y1 + x1 * lineSlope(x1, y1, x2, y2);
}

QPoint MikeMultComp::belowLimitLine(QPoint p) const
{
    // The limit is y = kSize - expandOffset - x: with offset 0 it is the diagonal from the
    // bottom-left corner, and offset 10 lets a handle at x 100 rise to kSize - 110.
    p.setY(std::max(p.y(), kSize - (expandOffset + p.x())));
    return p;
}

void MikeMultComp::movePoint(int i, QPoint p)
{
    if (i < 0 || i >= kHandleCount)
        return;
    p.setY(std::min(p.y(), kSize));
    p = belowLimitLine(p);
    int x = p.x();
    int y = p.y();
    QPoint& h0 = handles[0];
    QPoint& h1 = handles[1];
    QPoint& h2 = handles[2];
    // Control handles are kept off the outer columns (x below 1 becomes 3, above 317 becomes 315),
    // off the bottom row kSize (to 312) and no higher than row kTopY.
    if (i < 2) {
        if (x < kFirstInside)
            x = 3;
        if (x > kLastInside)
            x = 315;
        if (y == kSize)
            y = 312;
        if (y <= kTopY)
            y = kTopY;
    }
    switch (i) {
    case 0:
        // Handle 1 never lies left of handle 0 nor below it.
        if (h1.x() < x)
            h1.setX(x);
        if (y < h1.y())
            h1.setY(y);
        h0 = QPoint(x, y);
        break;
    case 1:
        // Handle 1 stops at the end handle's x; raising it raises the end handle to match, and
        // moving it left or down pushes handle 0 the same way.
        x = std::min(x, h2.x());
        if (y < h2.y())
            h2.setY(y);
        if (x < h0.x())
            h0.setX(x);
        if (h0.y() < y)
            h0.setY(y);
        h1 = QPoint(x, y);
        break;
    default:
        // The end handle moves only up and down on x 312. Handle 1 is lowered with it before
        // the end handle itself is kept above the bottom row.
        if (y <= kTopY) {
            h2.setY(kTopY);
            if (h1.y() < kTopY)
                h1.setY(kTopY);
        } else {
            h1.setY(std::max(h1.y(), y));
            if (y > kLastInside)
                y = 312;
            h2.setY(y);
        }
        h2.setX(kEndX);
        break;
    }
    update();
    movedHandle = selected;
}

void MikeMultComp::keepHandlesInOrder()
{
    // Whichever handle moved, the end handle ends at or above handle 1 and handle 0 at or below
    // it.
    handles[2].setY(std::min(handles[2].y(), handles[1].y()));
    handles[0].setY(std::max(handles[0].y(), handles[1].y()));
}

void MikeMultComp::updateCurve()
{
    rasterise(handles[0], handles[1], handles[2], curve);
    sample(curve, samples);
    for (int i = 0; i < kSampleCount; ++i)
        curveBytes[i] = encode(i, samples[i].y());
    for (int k = 0; k < kHandleCount; ++k) {
        // Halving truncates: x 315 stores 157 and reloads through setpoint6 as 314.
        handleBytes[2 * k] = ushort(handles[k].x() / 2);
        handleBytes[2 * k + 1] = ushort(handles[k].y() / 2);
    }
    update();
    changeMarker = movedHandle;
}

void MikeMultComp::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        dragging = 1;
        const QPoint position = event->localPos().toPoint();
        // Where hit areas overlap the later handle wins; a press on no handle leaves selected as
        // it was.
        for (int k = 0; k < kHandleCount; ++k) {
            const QRect hitArea(handles[k] - QPoint(kHitHalf, kHitHalf),
                                QSize(2 * kHitHalf, 2 * kHitHalf));
            if (hitArea.contains(position))
                selected = qint8(k);
        }
    }
    updateCurve();
}

void MikeMultComp::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = belowLimitLine(event->localPos().toPoint());
    if (selected != kNone) {
        movePoint(selected, position);
        keepHandlesInOrder();
    }
    updateCurve();
    // Set on every move event, whether or not a handle moved.
    can_send = 10;
}

void MikeMultComp::mouseReleaseEvent(QMouseEvent*)
{
    selected = kNone;
    update();
    dragging = 0;
}

void MikeMultComp::wheelEvent(QWheelEvent* event)
{
    // Taken, so that a wheel over the curve does not scroll the page around it.
    event->accept();
}

void MikeMultComp::paintEvent(QPaintEvent*)
{
    if (drawing.isNull())
        drawing = QImage(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    drawing.fill(Qt::black);

    QPainter painter(&drawing);
    painter.setPen(curveGridPen());
    painter.drawRect(0, 0, kSize, kSize);
    for (int x = 30; x <= 300; x += 30)
        painter.drawLine(x, 0, x, kSize);
    painter.drawLine(312, 0, 312, kSize);
    for (int y = 18; y <= 288; y += 30)
        painter.drawLine(0, y, kSize, y);
    painter.drawLine(0, 312, kSize, 312);

    painter.setRenderHint(QPainter::Antialiasing);
    // A loaded end handle may lie off its line; it is drawn, and kept, on x 312.
    handles[2].setX(kEndX);
    // Rasterised again on every paint, so handles loaded by setpoint6 show their curve before any
    // resample.
    rasterise(handles[0], handles[1], handles[2], curve);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawPolyline(curve.constData(), curve.size());

    painter.setPen(QPen(Qt::red, 1));
    for (const QPoint& point : samples)
        painter.drawRect(point.x(), point.y(), 2, 2);

    for (int k = 0; k < kHandleCount; ++k) {
        painter.setPen(QPen(k == selected ? Qt::red : Qt::green, 1));
        painter.drawRect(handles[k].x() - kHandleHalf, handles[k].y() - kHandleHalf,
                         2 * kHandleHalf, 2 * kHandleHalf);
    }
    painter.end();

    QPainter(this).drawImage(0, 0, drawing);
}
