#include "compressorgeometry.h"

namespace {

constexpr float kRatios[CompressorGeometry::kRatioCount] = {
    1.0f,  1.19f, 1.41f, 1.68f,  2.0f,   2.38f,  2.83f,  3.36f,  4.0f,  4.76f, 5.66f, 6.73f,
    8.0f,  9.51f, 11.31f, 13.45f, 16.0f, 19.03f, 22.63f, 26.91f, 32.0f, 64.0f, 128.0f,
};

// Pixels per dB of threshold above the -40 dB floor.
constexpr double kPixelsPerDb = 2.08;
constexpr float kFloorDb = 40.0f;

} // namespace

float CompressorGeometry::ratio(int index)
{
    if (index < 0 || index >= kRatioCount)
        return kRatios[kRatioCount - 1];
    return kRatios[index];
}

CompressorGeometry::CompressorGeometry(float threshold, int ratioIndex, bool ratioShown)
    : slope(ratioShown ? 1.0f / ratio(ratioIndex) : 0.0f)
{
    const double above = (threshold + kFloorDb) * kPixelsPerDb;
    kneePoint = QPoint(int(above), int(kSize - above));
    // The ratio line is measured from x 96, not from the right edge, as on the processor.
    endPoint = QPoint(kSize, int(kneePoint.y() - (96 - kneePoint.x()) * slope));
}

QPoint CompressorGeometry::ratioHitPoint() const
{
    return {95, int(kneePoint.y() - slope * (95 - kneePoint.x()))};
}

float CompressorGeometry::thresholdAtHeight(int y)
{
    return float((kSize - y) / kPixelsPerDb - kFloorDb);
}
