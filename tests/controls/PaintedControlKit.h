#pragma once

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPointF>
#include <QRect>
#include <QWidget>

#include <cstdlib>
#include <functional>

// What the tests of the painted controls share: mouse events delivered straight to a widget
// (the offscreen platform delivers no QTest::mouseMove to a widget) and the widget's own
// picture, rendered into a transparent image without its background.
namespace PaintedControlKit {

inline void sendMouse(QWidget& widget, QEvent::Type type, const QPointF& position,
                      Qt::MouseButton button = Qt::LeftButton)
{
    // A move carries no button of its own, only the ones held.
    const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, position, changed, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

inline void press(QWidget& widget, const QPointF& position, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(widget, QEvent::MouseButtonPress, position, button);
}

inline void move(QWidget& widget, const QPointF& position, Qt::MouseButton held = Qt::LeftButton)
{
    sendMouse(widget, QEvent::MouseMove, position, held);
}

inline void release(QWidget& widget, const QPointF& position, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(widget, QEvent::MouseButtonRelease, position, button);
}

inline QImage picture(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Whether any pixel of the box (clipped to the image) matches.
inline bool anyPixel(const QImage& image, const QRect& box, const std::function<bool(QRgb)>& matches)
{
    const QRect inside = box & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (matches(image.pixel(x, y)))
                return true;
        }
    }
    return false;
}

// A colour whose channels lie within a few steps of the expected ones.
inline bool near(QRgb actual, QRgb expected, int tolerance = 3)
{
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance
        && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance
        && std::abs(qAlpha(actual) - qAlpha(expected)) <= tolerance;
}

} // namespace PaintedControlKit
