#pragma once

#include <QAbstractSlider>
#include <QPoint>

// A slider drawn as a rotary knob: a 270-degree track open at the bottom, a value arc growing
// clockwise from its lower-left end, a dial and a pointer turned by the value. Dragging turns
// it by the mouse's movement, not by where the pointer points.
class QRotarySlider : public QAbstractSlider
{
    Q_OBJECT

public:
    explicit QRotarySlider(QWidget* parent = nullptr);

    // Which pointer picture to draw; every index names the same picture.
    void setpixmap(int index);
    // Sweep mode: 0 to 4 spread the range over the full 270 degrees, above 4 turn the pointer
    // 4.5 degrees per unit of the range (so a knob with maximum 30 sweeps 135 degrees).
    void set_max_can_change(unsigned char n);

    // The value a drag to p gives: the larger of the two movements since the last position
    // counts (a tie goes to the horizontal one), right and up raise it, one unit per pixel
    // (half a unit below a maximum of 20); p becomes the last position.
    int valueFromMotion(QPoint p);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    double sweepAngle() const;

    int pixmapIndex = 0;
    uchar maxCanChange = 0;
    QPoint lastPoint;
};
