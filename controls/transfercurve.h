#pragma once

#include <QPoint>
#include <QVector>

// The arithmetic of the transfer-curve editor, apart from the widget: its 318 x 318 pixel
// area carries 3 pixels per dB on both axes (x = 3 x (input dB + 99), y = 318 - 3 x (output
// dB + 99)), so the 1:1 line is y = 318 - x.
namespace TransferCurve {

constexpr int kSize = 318;
constexpr int kSampleCount = 33;
// Every point of the curve lies at x 312 or left of it.
constexpr int kEndX = 312;

// Input level of sample i, in pixels: 27 + 9i for the first 32, the end of the curve for 32.
int sampleX(int i);

// The cubic Bezier from the bottom-left corner (0, 318) with control points c0 and c1 to end:
// the start, 800 points at t = k/801 by forward differencing, each truncated to whole pixels,
// and the end; 802 points in all, replacing what `points` held.
void rasterise(const QPoint& c0, const QPoint& c1, const QPoint& end, QVector<QPoint>& points);

// Takes the curve's height at every sample's x into `samples` (whose x stay as they are). A
// point of the curve at exactly that x decides (the last one wins); where the curve steps over
// the x, the height is interpolated between the two points on either side, truncated toward
// zero; a sample the curve never reaches keeps its height.
void sample(const QVector<QPoint>& curve, QPoint (&samples)[kSampleCount]);

// The device byte of sample i at height y: 180 plus twice the gain in dB, in half-dB steps,
// held at 0 and 255 where the gain lies beyond what a byte carries.
uchar encode(int i, int y);
// The height of sample i that a stored device byte gives back.
int decode(int i, uchar byte);

} // namespace TransferCurve
