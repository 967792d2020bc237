#pragma once

#include <QColor>
#include <QPen>

// The pen of the grid that both curve editors draw under their curves.
inline QPen curveGridPen()
{
    return QPen(QColor(150, 150, 150, 150), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}
