#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QVector>

#include <array>
#include <memory>
#include <optional>

class CCoordinateCalculator;
class QPainter;

// One layer of the response graph, painted by the curve widget: on every paint it gets the
// window size, then draws.
class IAUDIOCURVE
{
public:
    virtual void setSize(int width, int height) = 0;
    virtual void draw(QPainter* painter) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    virtual void setLineAlpha(double alpha) = 0;
    virtual void setFillAlpha(double alpha) = 0;
    virtual void drawImage() = 0;
    virtual void setpeqgeq(unsigned char mode) = 0; // 0 parametric, 1 graphic EQ
    virtual void setLabelTop(double db) = 0;
    virtual void setLabelBottom(double db) = 0;
    virtual ~IAUDIOCURVE() = default;
    virtual void setCurveColor(const QColor& colour) = 0;
    virtual void setLineWidth(int pixels) = 0;
    virtual void setFillColor(const QColor& colour) = 0;
    virtual void setXRange(double min, double max) = 0;
    virtual void setYRange(double min, double max) = 0;
    virtual void setFillEnabled(unsigned char enabled) = 0;
};

// The response of one calculator as a stroked and, optionally, filled curve. drawImage(), which
// the graph calls after changing the values, takes the curve's points and looks; the image is
// rendered from them when it is first needed (a paint of the visible curve, image()) and only
// when they differ from those of the last rendering, so a hidden curve costs no rendering and
// a curve asked for again unchanged costs none either. A paint merely copies the image.
class CAudioCurve : public IAUDIOCURVE
{
public:
    CAudioCurve();
    ~CAudioCurve() override;

    void setCalculator(CCoordinateCalculator* calculator) { m_calculator = calculator; }

    // Stores the size, at least 394 x 140; drawing uses the graph drawing size instead.
    void setSize(int width, int height) override;
    void draw(QPainter* painter) override;
    void setVisible(bool visible) override { m_visible = visible ? 1 : 0; }
    bool isVisible() const override { return m_visible != 0; }
    void setLineAlpha(double alpha) override { m_lineAlpha = alpha; }
    void setFillAlpha(double alpha) override { m_fillAlpha = alpha; }
    // Takes the curve at the graph drawing size, to be rendered when needed. Every fill is
    // drawn at alpha 0.15, which the fill alpha then reads.
    void drawImage() override;
    void setpeqgeq(unsigned char mode) override { m_peqgeq = mode; }
    void setLabelTop(double) override {}
    void setLabelBottom(double) override {}
    void setCurveColor(const QColor& colour) override { m_curveColor = colour; }
    void setLineWidth(int pixels) override { m_lineWidth = pixels; }
    void setFillColor(const QColor& colour) override { m_fillColor = colour; }
    void setXRange(double min, double max) override;
    void setYRange(double min, double max) override;
    void setFillEnabled(unsigned char enabled) override { m_fillEnabled = enabled; }

    int width() const { return m_width; }
    int height() const { return m_height; }
    double lineAlpha() const { return m_lineAlpha; }
    double fillAlpha() const { return m_fillAlpha; }
    // The rendering of the last drawImage(); null before the first.
    const QImage* image() const;

protected:
    CCoordinateCalculator* m_calculator = nullptr;
    int m_width = 394;
    int m_height = 140;
    unsigned char m_peqgeq = 0;
    unsigned char m_visible = 1;
    unsigned char m_fillEnabled = 0;
    QColor m_curveColor = Qt::black;
    int m_lineWidth = 1;
    QColor m_fillColor = Qt::white;
    double m_xMin = 10.0;
    double m_xMax = 20400.0;
    double m_yMin = -27.0;
    double m_yMax = 15.0;
    double m_lineAlpha = 1.0;
    double m_fillAlpha = 1.0;

private:
    // Everything a rendering is made of.
    struct Shape
    {
        QSize size;
        QColor line;
        int lineWidth = 1;
        bool filled = false;
        QColor fill;
        int belowGraph = 0; // the row the fill's edges start from
        QVector<QPointF> points;
        bool operator==(const Shape& other) const;
    };

    void renderIfDue() const;

    std::optional<Shape> m_wanted; // from the last drawImage()
    mutable std::optional<Shape> m_rendered;
    mutable std::unique_ptr<QImage> m_image;
};

// Levels of the grid's horizontal lines, dB.
inline constexpr std::array<double, 15> GRID_DB_LINES = {{
    -27.0, -24.0, -21.0, -18.0, -15.0, -12.0, -9.0, -6.0, -3.0, 0.0, 3.0, 6.0, 9.0, 12.0, 15.0,
}};

// The graph's background: a black field, the frequency and level grid and two red level
// marks. It paints straight onto the widget every time (cheap) and keeps no image.
class CCoordinateCurve : public CAudioCurve
{
public:
    // Draws even while set invisible; without a calculator nothing.
    void draw(QPainter* painter) override;
    void setLabelTop(double db) override { m_labelTop = db; }
    void setLabelBottom(double db) override { m_labelBottom = db; }

    double labelTop() const { return m_labelTop; }

private:
    double m_labelTop = 13.0;
    double m_labelBottom = -24.0;
};
