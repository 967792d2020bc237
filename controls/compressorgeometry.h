#pragma once

#include <QPoint>

// Where the compressor curve's points lie in its 100 x 100 drawing (origin top left, y down),
// for one threshold and ratio. Every conversion to whole pixels truncates toward zero, and the
// slopes are single precision, as the processor's own display computes them.
class CompressorGeometry
{
public:
    static constexpr int kSize = 100;
    static constexpr int kRatioCount = 23;

    // The ratio R of a ratio index (the slope above the threshold is 1/R); an index above the
    // table counts as its last entry, 1:128.
    static float ratio(int index);

    CompressorGeometry(float threshold, int ratioIndex, bool ratioShown);

    // Threshold knee.
    QPoint knee() const { return kneePoint; }
    // Ratio point on the right edge; level with the knee while the ratio handle is hidden.
    QPoint end() const { return endPoint; }
    // Where a press picks the ratio point: 5 pixels left of where it is drawn.
    QPoint ratioHitPoint() const;
    // Control point of a soft knee, d pixels above the knee.
    QPoint kneeControl(int d) const { return {kneePoint.x(), kneePoint.y() - d}; }

    // The threshold (dB) of a knee dragged to height y.
    static float thresholdAtHeight(int y);

private:
    QPoint kneePoint;
    QPoint endPoint;
    float slope;
};
