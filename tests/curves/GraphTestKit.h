#pragma once

#include "DataConf.h"
#include "IDEVICE.h"
#include "curvewidget.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "widgetGraph.h"

#include <QApplication>
#include <QMouseEvent>

inline IDEVICE* dev()
{
    return topmolt->getDevice();
}

// One parametric band as a program brings it, unlimited by its type.
inline void setBand(int ch, int band, int freq, int gain, int q, int type)
{
    _struct_peq peq;
    peq.freq = uint16_t(freq);
    peq.gain = uint16_t(gain);
    peq.q = uint8_t(q);
    peq.type = uint8_t(type);
    dev()->SET_CMD_PEQ(uchar(ch), uchar(band), peq);
    if (type >= 4) // this path takes only the editor's types
        dev()->setOutEQType(ch, band, type);
}

inline void redraw()
{
    dev()->notifyRefresh(refresh::cmd_disp_cur, dev()->getChannel(), 0);
}

inline QPoint placeOf(const CHoverPoint& point)
{
    return QPoint(point.x(), point.y());
}

inline void sendMouse(QWidget* widget, QEvent::Type type, QPoint position)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, position, widget->mapToGlobal(position), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Presses a point where it is drawn and drags it to a place in a few steps, as a hand does.
inline void drag(CWidgetGraph& graph, const CHoverPoint& point, QPoint to)
{
    const QPoint from = placeOf(point);
    sendMouse(graph.widgetCurve, QEvent::MouseButtonPress, from);
    for (int step = 1; step <= 3; ++step)
        sendMouse(graph.widgetCurve, QEvent::MouseMove, from + (to - from) * step / 3);
    sendMouse(graph.widgetCurve, QEvent::MouseButtonRelease, to);
}
