#pragma once

#include "transfercurve.h"

#include <QImage>
#include <QPoint>
#include <QVector>
#include <QWidget>

// The dynamics transfer curve the user shapes with three handles: a cubic Bezier from the
// bottom-left corner with handles 0 and 1 as control points, ending at handle 2 on x 312. The
// widget samples it into the 33 curve bytes and keeps the 6 handle bytes (half the pixel
// coordinates) that the processor stores. It talks to nobody: pages poll the change marker
// and `can_send` on their tick.
class MikeMultComp : public QWidget
{
public:
    explicit MikeMultComp(QWidget* parent = nullptr);

    // Loads a channel's stored handle bytes (x0, y0, x1, y1, x2, y2); each handle coordinate is
    // twice its byte.
    void setpoint6(const uchar* six);
    // Loads a channel's stored 33 curve bytes and shows them as the sample points.
    void setpoints33(const uchar* bytes);
    // Curve byte i (0 to 32) and handle byte i (0 to 5); 0 for any other index.
    uchar get33point(uchar i) const;
    ushort getChpoint6(uchar i) const;

    // Handle i; an index below 0 counts as 0, above 2 as 2.
    QPoint getpointValue(int i) const;
    // Moves handle i towards *p as a drag would and resamples the curve.
    void setpointValue(uchar i, QPoint* p);

    // The handle the last curve update moved, -1 when none since the last clear.
    qint8 getindexchange() const { return changeMarker; }
    void clearindexchange() { changeMarker = kNone; }
    // 1 from a left-button press to the release.
    uchar getfocus() const { return dragging; }
    // How far (pixels) a handle may go above the 1:1 line; only the low byte counts.
    void setexpanddb(int v) { expandOffset = uchar(v); }
    uchar getExpandDb() const { return expandOffset; }
    qint8 getMovedPoint() const { return movedHandle; }
    void clearMovedPoint() { movedHandle = kNone; }
    // Handles back to where they start; the curve bytes stay.
    void reset();

    // The line through two points: its slope in the upward sense and its value at x 0 (0 slope
    // for a vertical line).
    static double lineSlope(int x1, int y1, int x2, int y2);
    static double lineIntercept(int x1, int y1, int x2, int y2);

    // 10 after every mouse move; the page reads and clears it.
    uchar can_send = 0;
    // Never changed here; the microphone page sends it as the last byte of its curve block.
    uchar curr_point = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    static constexpr qint8 kNone = -1;
    static constexpr int kHandleCount = 3;
    static constexpr int kHandleByteCount = 6;

    void movePoint(int i, QPoint p);
    void keepHandlesInOrder();
    void updateCurve();
    // Keeps a position at or below the line the handles may not cross.
    QPoint belowLimitLine(QPoint p) const;

    qint8 selected = kNone;
    qint8 movedHandle = kNone;
    qint8 changeMarker = kNone;
    uchar dragging = 0;
    uchar curveBytes[TransferCurve::kSampleCount];
    ushort handleBytes[kHandleByteCount];
    QImage drawing;
    QPoint handles[kHandleCount];
    uchar expandOffset = 0;
    QPoint samples[TransferCurve::kSampleCount];
    QVector<QPoint> curve;
};
