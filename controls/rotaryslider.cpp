#include "rotaryslider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <cstdlib>

namespace {

constexpr int kPenWidth = 7;
constexpr int kFullSweep = 270;
// The track's lower-left end, in degrees counter-clockwise from three o'clock.
constexpr int kSweepStart = 225;
// Above this sweep mode the pointer turns a fixed angle per unit instead of filling the track.
constexpr uchar kLastFullSweepMode = 4;
// The maximum that fills the whole track at a fixed angle per unit.
constexpr int kFullSweepMaximum = 60;
// Below this maximum a drag moves half a unit per pixel.
constexpr int kFineMaximum = 20;

QPixmap picture(const char* name)
{
    return QPixmap(QStringLiteral(":/buttons/images/but/") + QLatin1String(name));
}

// Draws a picture centred on the painter's origin.
void drawCentred(QPainter& painter, const QPixmap& pixmap)
{
    painter.drawPixmap(-pixmap.width() / 2, -pixmap.height() / 2, pixmap);
}

} // namespace

QRotarySlider::QRotarySlider(QWidget* parent)
    : QAbstractSlider(parent)
{
    setFocusPolicy(Qt::ClickFocus);
}

void QRotarySlider::setpixmap(int index)
{
    pixmapIndex = index;
}

void QRotarySlider::set_max_can_change(unsigned char n)
{
    maxCanChange = n;
    update();
}

int QRotarySlider::valueFromMotion(QPoint p)
{
    if (p == lastPoint)
        return value();
    const int dx = p.x() - lastPoint.x();
    const int dy = p.y() - lastPoint.y();
    int delta = std::abs(dy) > std::abs(dx) ? dy : -dx;
    if (maximum() < kFineMaximum)
        delta /= 2;
    // The lower clamp is 0 whatever the minimum, as the volume pages expect.
    const int v = std::max(value() - delta, 0);
    lastPoint = p;
    return std::min(v, maximum());
}

void QRotarySlider::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    setSliderDown(true);
    lastPoint = event->localPos().toPoint();
}

void QRotarySlider::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    setSliderPosition(valueFromMotion(event->localPos().toPoint()));
}

void QRotarySlider::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    setValue(valueFromMotion(event->localPos().toPoint()));
    setSliderDown(false);
}

double QRotarySlider::sweepAngle() const
{
    const int range = maximum() - minimum();
    if (range == 0)
        return 0.0;
    const double share = double(value() - minimum()) / range;
    if (maxCanChange > kLastFullSweepMode)
        return share * (maximum() * kFullSweep / kFullSweepMaximum);
    return share * kFullSweep;
}

void QRotarySlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPen pen(QColor(0, 0, 0, 255), kPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);

    const QRect arcArea = rect().adjusted(5, 4, -4, -4);
    painter.drawArc(arcArea, -45 * 16, kFullSweep * 16);
    // The marks are placed for the forms' 96 x 96 knob and read the same in both languages.
    painter.drawText(5, 86, tr("小"));
    painter.drawText(86, 86, tr("大"));

    const double angle = sweepAngle();
    painter.setRenderHint(QPainter::Antialiasing);
    pen.setColor(isEnabled() ? QColor(100, 100, 100, 250) : QColor(127, 127, 127, 127));
    painter.setPen(pen);
    if (maximum() != minimum())
        painter.drawArc(arcArea, 16 * int(kSweepStart - angle), 16 * int(angle));

    const QPoint centre(width() / 2, height() / 2);
    painter.translate(centre);
    drawCentred(painter, picture("rot_backup.png"));
    painter.resetTransform();

    // Every pointer index names the one pointer picture.
    painter.translate(centre);
    painter.rotate(angle);
    drawCentred(painter, picture("rot_slider.png"));
}
