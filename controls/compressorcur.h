#pragma once

#include <QImage>
#include <QWidget>

class CompressorGeometry;

// The static transfer curve of one compressor or limiter (input across, output up) with two
// handles the user drags: the threshold knee and, while shown, the ratio point. The widget
// talks to nobody: the page polls `change` on its tick and reads the dragged value back.
class CompressorCur : public QWidget
{
public:
    explicit CompressorCur(QWidget* parent = nullptr);

    // Limits of a dragged threshold (dB).
    void setMax(float dB);
    void setMin(float dB);
    void setTreshold(float dB);
    void setRatio(int index);
    // Knee mode: 0 no curve, 1 hard knee, 2 to 6 ever harder soft knees.
    void setSwith(int mode);
    // 1 shows and enables the ratio handle.
    void setFlag(int shown);

    float getMax() const { return maximum; }
    float getMin() const { return minimum; }
    float getTreshold() const { return threshold; }
    int getratio() const { return ratioIndex; }
    int getFlag() const { return ratioShown; }

    void clearchange() { change = kNoChange; }
    void setDefaultCurve();

    // What the last drag changed: -1 nothing, 0 the threshold, 1 the ratio. The page reads it
    // directly and clears it with clearchange(). It starts at "nothing", so a page does not take
    // the threshold it pushed in itself for a user's edit.
    qint8 change = kNoChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum Handle : qint8 { NoHandle = -1, KneeHandle = 0, RatioHandle = 1 };
    static constexpr qint8 kNoChange = -1;
    static constexpr qint8 kThresholdChanged = 0;
    static constexpr qint8 kRatioChanged = 1;

    CompressorGeometry geometry() const;
    void drawCurve(QPainter& painter, const CompressorGeometry& geometry) const;
    void dragRatio(int y);

    qint8 selected = NoHandle;
    uchar kneeMode = 0;
    QImage drawing;
    uchar ratioIndex = 0;
    uchar ratioShown = 0;
    float maximum = 0.0f;
    float minimum = -40.0f;
    float threshold = -40.0f;
};
