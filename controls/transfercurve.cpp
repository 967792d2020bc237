/*
 * Turns the editor's Bezier into pixel points, reads its heights at the 33 sample columns, and
 * converts each height to and from a device byte. rasterise feeds sample, encode turns the sampled
 * heights into bytes, and decode gives heights back for stored bytes.
 */
#include "transfercurve.h"

#include <QPointF>
#include <QtGlobal>

namespace TransferCurve {

namespace {

constexpr int kSteps = 801;
constexpr int kLastSample = kSampleCount - 1;

// Level of a height in half-dB steps above -99 dB.
int levelOf(int y)
{
    // Two levels per 3 pixels: y 0 gives 318 * 2 / 3 = 212 and y 318 gives 0. The division
    // truncates, so y 317 also gives 0.
    return (kSize - y) * 2 / 3;
}

// What a byte adds to the level of sample i: the first 32 samples count their gain from the
// input level -90 dB + 3 dB per sample, the last one from a fixed level.
int byteOffset(int i)
{
    return i < kLastSample ? 162 - 6 * i : -29;
}

} // namespace

int sampleX(int i)
{
    return i < kLastSample ? 27 + 9 * i : kEndX;
}

void rasterise(const QPoint& c0, const QPoint& c1, const QPoint& end, QVector<QPoint>& points)
{
    const QPointF p0(0, kSize);
    // Power-basis coefficients of the cubic, so that B(t) = a t^3 + b t^2 + c t + p0.
    const QPointF a = QPointF(end) - p0 + 3.0 * (QPointF(c0) - QPointF(c1));
    const QPointF b = 3.0 * (p0 - 2.0 * QPointF(c0) + QPointF(c1));
    const QPointF c = 3.0 * (QPointF(c0) - p0);
    const double h = 1.0 / kSteps;

    QPointF at = p0;
    // Forward differences at t = 0: the first, second and constant third difference for a step of
    // h. Each pass of the loop advances all three by one step.
    QPointF step = a * (h * h * h) + b * (h * h) + c * h;
    QPointF stepChange = a * (6 * h * h * h) + b * (2 * h * h);
    const QPointF stepChangeChange = a * (6 * h * h * h);

    points.resize(0);
    points.reserve(kSteps + 1);
    points.append(p0.toPoint());
    for (int k = 1; k < kSteps; ++k) {
        at += step;
        step += stepChange;
        stepChange += stepChangeChange;
        // Truncated toward zero, not rounded.
        points.append(QPoint(int(at.x()), int(at.y())));
    }
    points.append(end);
}

void sample(const QVector<QPoint>& curve, QPoint (&samples)[kSampleCount])
{
    bool exact[kSampleCount] = {};
    for (const QPoint& point : curve) {
        for (int i = 0; i < kSampleCount; ++i) {
            if (samples[i].x() == point.x()) {
                samples[i].setY(point.y());
                exact[i] = true;
            }
        }
    }
    for (int i = 0; i < kSampleCount; ++i) {
        if (exact[i])
            continue;
        const int x = samples[i].x();
        for (int k = 1; k < curve.size(); ++k) {
            const QPoint& from = curve[k - 1];
            const QPoint& to = curve[k];
            // The strict bounds skip points at exactly x, which the first pass already took. The
            // last segment that crosses x wins.
            if ((from.x() < x && x < to.x()) || (to.x() < x && x < from.x())) {
                const double along = double(x - from.x()) / (to.x() - from.x());
                samples[i].setY(int(from.y() + (to.y() - from.y()) * along));
            }
        }
    }
}

uchar encode(int i, int y)
{
    // On the 1:1 line the byte is 180: sample 0 at x 27, y 291 gives level 18, plus 162.
    return uchar(qBound(0, levelOf(y) + byteOffset(i), 255));
}

int decode(int i, uchar byte)
{
    // Adding 256 keeps the remainder non-negative when the byte lies below the offset.
    const int level = (byte - byteOffset(i) + 256) % 256;
    return kSize - 3 * level / 2;
}

} // namespace TransferCurve
