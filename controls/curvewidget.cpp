/*
 * Paints the response graph's curves and the draggable markers over them, and turns mouse input on
 * those markers into signals. CHoverPoint holds one marker's centre, state, pictures and texts.
 * CCurveWidget keeps the curves and the points in lists whose order decides stacking: curves paint
 * first to last, so the last is on top, and points paint last to first, so the head is on top.
 * pointAt searches from the head, so the topmost drawn point is caught first. A press picks the
 * point, moves drag it, and the release ends the drag.
 */
#include "curvewidget.h"

#include "audiocurve.h"
#include "topmolt.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace {

constexpr int kLabelSize = 20;
constexpr int kTipSize = 80;
constexpr int kTipRaise = 120; // a point in the lower half shows its tip above it
constexpr int kTipShiftLeft = 150; // a point in the right half shows its tip to its left
const QColor kTipColor(15, 143, 235);

// Pointer positions snap to whole pixels, halves upward (2.5 -> 3, -2.5 -> -2).
QPoint roundedPosition(const QPointF& position)
{
    return QPoint(int(std::floor(position.x() + 0.5)), int(std::floor(position.y() + 0.5)));
}

} // namespace

// ---- hover point ----------------------------------------------------------------------------

void CHoverPoint::setPos(int x, int y)
{
    m_x = x;
    m_y = y;
}

void CHoverPoint::setSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

QRect CHoverPoint::rect() const
{
    // The area is centred on the point; for example, centre (50, 40) at 20 x 20 gives x 40 to 59
    // and y 30 to 49.
    return QRect(m_x - m_width / 2, m_y - m_height / 2, m_width, m_height);
}

void CHoverPoint::setActiveImage(const QString& path)
{
    m_activeImage = std::make_unique<QImage>(path);
}

void CHoverPoint::setInactiveImage(const QString& path)
{
    m_inactiveImage = std::make_unique<QImage>(path);
}

void CHoverPoint::draw(QPainter* painter) const
{
    if (!isDrawn())
        return;
    const QRect label(m_x - kLabelSize / 2, m_y - kLabelSize / 2, kLabelSize, kLabelSize);
    // setTop and setLeft move one edge and keep the opposite one, so the tip rectangle grows
    // rather than shifts; for example, y 150 on a 200 high graph spans y 30 to 234, with the text
    // centred in it.
    QRect tip(m_x, m_y + 5, kTipSize, kTipSize);
    if (m_y >= topmolt->graphHeight() / 2)
        tip.setTop(m_y - kTipRaise);
    if (m_x >= topmolt->graphWidth() / 2)
        tip.setLeft(m_x - kTipShiftLeft);

    // An active point without an active picture shows neither picture nor tip, only its label.
    if (m_active) {
        if (m_activeImage) {
            painter->drawImage(m_x - 12, m_y - 12, *m_activeImage);
            painter->setPen(kTipColor);
            painter->drawText(tip, Qt::AlignCenter, m_tipText);
        }
    } else if (m_inactiveImage) {
        painter->drawImage(m_x - 13, m_y - 12, *m_inactiveImage);
    }
    painter->setPen(m_color);
    painter->drawText(label, Qt::AlignCenter, m_text);
}

// ---- curve widget ---------------------------------------------------------------------------

CCurveWidget::CCurveWidget(QWidget* parent) : QWidget(parent) {}

void CCurveWidget::addCurve(IAUDIOCURVE* curve)
{
    m_curves.append(curve);
}

void CCurveWidget::addHoverPoint(CHoverPoint* point)
{
    m_hoverPoints.append(point);
}

void CCurveWidget::setActiveHoverPoint(CHoverPoint* point)
{
    if (!m_hoverPoints.isEmpty() && m_hoverPoints.first() == point)
        return;
    // Only the old head loses its active flag, since setActiveHoverPoint keeps the active point at
    // the head.
    if (!m_hoverPoints.isEmpty())
        m_hoverPoints.first()->setActive(0);
    // The point is removed before it is prepended, so it stays listed once; a point not yet in the
    // list is added this way.
    m_hoverPoints.removeAll(point);
    point->setActive(1);
    m_hoverPoints.prepend(point);
}

void CCurveWidget::setCurrentCurve(IAUDIOCURVE* curve)
{
    // The current curve is the last one, painted on top.
    if (!m_curves.isEmpty() && m_curves.last() == curve)
        return;
    if (!m_curves.isEmpty()) {
        IAUDIOCURVE* previous = m_curves.last();
        previous->setFillAlpha(0.1);
        previous->setLineAlpha(0.15);
        previous->drawImage();
    }
    // A curve not yet in the list is added here, at the end.
    m_curves.removeAll(curve);
    m_curves.append(curve);
    curve->setFillAlpha(0.5);
    curve->setLineAlpha(1.0);
    curve->drawImage();
}

void CCurveWidget::removeCurve(IAUDIOCURVE* curve)
{
    m_curves.removeAll(curve);
}

void CCurveWidget::moveCurveToBack(IAUDIOCURVE* curve)
{
    m_curves.removeAll(curve);
    m_curves.prepend(curve);
}

void CCurveWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QWidget* top = window();
    for (IAUDIOCURVE* curve : qAsConst(m_curves)) {
        // Each curve is sized from the top-level window rather than from this widget, on every
        // paint.
        curve->setSize(top->width(), top->height());
        curve->draw(&painter);
    }
    if (m_hoverHidden)
        return;
    // The head of the list is painted last, on top.
    for (auto it = m_hoverPoints.crbegin(); it != m_hoverPoints.crend(); ++it)
        (*it)->draw(&painter);
}

// Only a point that is drawn can be caught; the next one in list order may lie beneath it.
CHoverPoint* CCurveWidget::pointAt(const QPointF& position) const
{
    const QPoint rounded = roundedPosition(position);
    for (CHoverPoint* point : m_hoverPoints) {
        if (point->isDrawn() && point->rect().contains(rounded))
            return point;
    }
    return nullptr;
}

void CCurveWidget::mousePressEvent(QMouseEvent* event)
{
    if (!m_hoverPoints.isEmpty())
        m_hoverPoints.last()->setActive(0);
    CHoverPoint* point = pointAt(event->localPos());
    if (!point)
        return;
    m_currentPoint = point;
    point->setActive(1);
    // From now on a click focuses the widget, and the arrow keys it passes on reach the graph.
    setFocusPolicy(Qt::ClickFocus);
    emit hoverActived(point);
}

void CCurveWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_currentPoint)
        return;
    const QPoint rounded = roundedPosition(event->localPos());
    // The position is not limited to the widget, and hoverMoved fires on every move event while a
    // point is held.
    m_currentPoint->setPos(rounded.x(), rounded.y());
    emit hoverMoved(m_currentPoint);
}

void CCurveWidget::mouseReleaseEvent(QMouseEvent*)
{
    m_currentPoint = nullptr;
}

void CCurveWidget::wheelEvent(QWheelEvent* event)
{
    CHoverPoint* point = pointAt(event->position());
    if (!point || !point->isActive())
        return;
    // A wheel turn with no vertical movement, such as a sideways scroll, counts as down.
    if (event->angleDelta().y() > 0)
        emit hoverWheelUp(point);
    else
        emit hoverWheelDown(point);
}
