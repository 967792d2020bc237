#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>

class IAUDIOCURVE;
class QPainter;

// A draggable marker of the response graph: a centre, a 20 x 20 hit area, a picture for the
// active and the inactive state, a short label inside it and a tip text beside it while it is
// active. Setters never repaint; the widget shows changes at its next paint.
class CHoverPoint
{
public:
    void setPos(int x, int y);
    int x() const { return m_x; }
    int y() const { return m_y; }
    void setSize(int width, int height);
    void setHidden(unsigned char hidden) { m_hidden = hidden; }
    void setVisible(unsigned char visible) { m_visible = visible; }
    void setActive(unsigned char active) { m_active = active; }
    bool isActive() const { return m_active != 0; }
    void setText(const QString& text) { m_text = text; }
    void setTipText(const QString& text) { m_tipText = text; }
    void setColor(const QColor& colour) { m_color = colour; }
    // The hit area centred on the point; drawn or not.
    QRect rect() const;
    void draw(QPainter* painter) const;
    void setActiveImage(const QString& path);
    void setInactiveImage(const QString& path);

    bool isHidden() const { return m_hidden != 0; }
    bool isVisible() const { return m_visible != 0; }
    // Whether draw() shows it.
    bool isDrawn() const { return !m_hidden && m_visible; }
    QString text() const { return m_text; }
    QString tipText() const { return m_tipText; }

private:
    unsigned char m_hidden = 0;
    int m_x = 0;
    int m_y = 0;
    int m_width = 20;
    int m_height = 20;
    unsigned char m_visible = 1;
    unsigned char m_active = 0;
    std::unique_ptr<QImage> m_activeImage;
    std::unique_ptr<QImage> m_inactiveImage;
    QString m_text;
    QString m_tipText;
    QColor m_color = Qt::black;
};

// The drawing surface of the response graph: paints its curves in list order and its hover
// points over them, and turns presses, drags and wheel turns over the points into signals.
// It knows nothing of bands or of the device. Keys it does not handle go on to its parent.
class CCurveWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CCurveWidget(QWidget* parent = nullptr);

    void addCurve(IAUDIOCURVE* curve);
    void addHoverPoint(CHoverPoint* point);
    // Makes the point the single selected one, at the head of the list (painted on top).
    void setActiveHoverPoint(CHoverPoint* point);
    // Brings the curve to the top, emphasised, and renders the one it leaves faded.
    void setCurrentCurve(IAUDIOCURVE* curve);
    void setHoverHidden(unsigned char hidden) { m_hoverHidden = hidden; }
    void removeCurve(IAUDIOCURVE* curve);
    void moveCurveToBack(IAUDIOCURVE* curve);

    const QList<IAUDIOCURVE*>& curves() const { return m_curves; }
    const QList<CHoverPoint*>& hoverPoints() const { return m_hoverPoints; }
    // The point being dragged, from the press that caught it to the release.
    CHoverPoint* currentPoint() const { return m_currentPoint; }

signals:
    void hoverActived(CHoverPoint* pHoverPoint);
    void hoverMoved(CHoverPoint* pHoverPoint);
    void hoverWheelUp(CHoverPoint* pHoverPoint);
    void hoverWheelDown(CHoverPoint* pHoverPoint);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    CHoverPoint* pointAt(const QPointF& position) const;

    QList<IAUDIOCURVE*> m_curves;
    QList<CHoverPoint*> m_hoverPoints;
    CHoverPoint* m_currentPoint = nullptr;
    unsigned char m_hoverHidden = 0;
};
