/*
 * Stores a level meter's range, clamped value, segment geometry and value-sorted colour stops, and
 * paints it two ways, each building the frame in a transparent off-screen image and drawing that
 * to the widget at once. The segmented bar colours lit segments by walking the stops from the
 * bottom; the gradual bar fills grey segment shapes with a vertical gradient of the stops and
 * blacks out the rows above the level.
 */
#include "levelbar.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

QLevelBar::QLevelBar(QWidget* parent)
    : QWidget(parent)
    , barRightEdge(width() - 2)
{
}

void QLevelBar::setRange(int newMinimum, int newMaximum)
{
    // Neither the value nor the painting is redone here; the next setValue clamps to the new
    // range.
    minimum = newMinimum;
    maximum = newMaximum;
}

void QLevelBar::setValue(int newValue)
{
    value = std::max(std::min(newValue, maximum), minimum);
    update();
}

void QLevelBar::setSegmentSize(int size)
{
    segmentSize = size;
    barRightEdge = width() - 2;
}

void QLevelBar::setSpacing(int newGap)
{
    gap = std::max(newGap, 0);
}

int QLevelBar::segmentCount() const
{
    const int pitch = segmentSize + gap;
    // The last segment needs no trailing gap: height 102, size 2, gap 1 gives (100 + 1) / 3 = 33
    // segments over 98 rows.
    return pitch > 0 ? (height() - 2 + gap) / pitch : 0;
}

void QLevelBar::addColorStop(int stopValue, const QColor& colour)
{
    const auto after = std::upper_bound(colorStops.begin(), colorStops.end(), stopValue,
                                        [](int v, const ColorStop& stop) { return v < stop.value; });
    colorStops.insert(after, ColorStop{stopValue, colour.rgba()});
}

QSegmentedLevelBar::QSegmentedLevelBar(QWidget* parent)
    : QLevelBar(parent)
{
    minimum = 0;
    maximum = 10;
    gap = 2;
}

void QSegmentedLevelBar::resizeEvent(QResizeEvent*)
{
    // Height 122, gap 2, range 10 gives (120 + 2) / 10 - 2 = 10-pixel segments; a range of 0 keeps
    // the old size.
    if (range() > 0)
        segmentSize = (height() - 2 + gap) / range() - gap;
}

void QSegmentedLevelBar::paintEvent(QPaintEvent*)
{
    QImage drawing(size(), QImage::Format_ARGB32_Premultiplied);
    drawing.fill(Qt::transparent);
    const int segments = range();
    {
        QPainter painter(&drawing);
        QRgb running = colorStops.isEmpty() ? qRgba(255, 255, 255, 255) : colorStops.first().colour;
        int stop = 0;
        // Stop values are compared with the segment index: stops 3 green and 7 red make segments 0
        // to 2 green and 3 upward red, the last colour holding past the last stop.
        for (int i = 0; i < segments; ++i) {
            // At most one stop is passed per segment.
            if (stop < colorStops.size() && colorStops[stop].value <= i) {
                ++stop;
                if (stop < colorStops.size())
                    running = colorStops[stop].colour;
            }
            const QRect segment(1, (segments - 1 - i) * (segmentSize + gap) + 1, barRightEdge,
                                segmentSize);
            painter.fillRect(segment, i < value ? QColor::fromRgba(running) : QColor(Qt::black));
        }
    }
    QPainter(this).drawImage(0, 0, drawing);
}

QGradualLevelBar::QGradualLevelBar(QWidget* parent)
    : QLevelBar(parent)
{
}

void QGradualLevelBar::paintEvent(QPaintEvent*)
{
    const int range = maximum - minimum;
    if (range <= 0)
        return;
    const int h = height();
    QLinearGradient gradient(0, 0, 0, h);
    for (const ColorStop& stop : colorStops) {
        QColor opaque = QColor::fromRgba(stop.colour);
        opaque.setAlpha(255);
        gradient.setColorAt(1.0 - double(stop.value - minimum) / range, opaque);
    }

    QImage segment(barRightEdge, segmentSize, QImage::Format_ARGB32_Premultiplied);
    segment.fill(Qt::gray);
    // Height 200, range 0 to 100, value 30 gives 200 - 60 = 140 black rows from the top.
    QImage unlit(width(), h - (value - minimum) * h / range, QImage::Format_ARGB32_Premultiplied);
    unlit.fill(Qt::black);

    QImage drawing(size(), QImage::Format_ARGB32_Premultiplied);
    drawing.fill(Qt::transparent);
    {
        QPainter painter(&drawing);
        const int count = segmentCount();
        for (int i = 0; i < count; ++i)
            painter.drawImage(1, i * (segmentSize + gap) + 1, segment);
        // Source-in keeps the segments' shape: the gradient, then black above the level, land
        // only where a segment was drawn.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(drawing.rect(), gradient);
        painter.drawImage(1, 0, unlit);
    }
    QPainter(this).drawImage(0, 0, drawing);
}
