#pragma once

#include <QColor>
#include <QVector>
#include <QWidget>

// A vertical level meter's model: range, value, the geometry of its segments and the colour
// stops that colour them. The subclasses draw it.
class QLevelBar : public QWidget
{
public:
    explicit QLevelBar(QWidget* parent = nullptr);

    // Callers set a positive range before the bar is first shown.
    void setRange(int minimum, int maximum);
    // Limited to the maximum, then raised to the minimum.
    void setValue(int value);
    // Also takes the current width as the bar's extent; a later resize keeps that extent.
    void setSegmentSize(int size);
    // Pixels between segments; a negative spacing counts as 0.
    void setSpacing(int gap);
    // How many segments fit the height; 0 when a segment and its gap take no room.
    int segmentCount() const;
    // Adds a stop after every stop of a smaller or equal value.
    void addColorStop(int value, const QColor& colour);

protected:
    struct ColorStop
    {
        int value;
        QRgb colour;
    };

    int minimum = 0;
    int maximum = 99;
    int value = 0;
    // The right-most pixel column a segment covers.
    int barRightEdge;
    int segmentSize = 2;
    int gap = 1;
    QVector<ColorStop> colorStops;
};

// Draws the value as a column of separate segments, segment 0 at the bottom. A lit segment
// takes the colour of the stops it has passed; an unlit one is black.
class QSegmentedLevelBar : public QLevelBar
{
public:
    explicit QSegmentedLevelBar(QWidget* parent = nullptr);

    int range() const { return maximum - minimum; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // Sizes the segments so that one per unit of the range fills the height.
    void resizeEvent(QResizeEvent* event) override;
};

// Draws a column of segments filled with one vertical gradient of the stop colours, black
// above the level.
class QGradualLevelBar : public QLevelBar
{
public:
    explicit QGradualLevelBar(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
