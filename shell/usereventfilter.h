#pragma once

#include <QObject>

// Swallows user input (mouse buttons and moves, key presses, the wheel) for the widgets it is
// installed on. Key releases and everything that is not input pass, so widgets still repaint
// and take focus from code.
class QUserEventFilter : public QObject
{
    Q_OBJECT
public:
    QUserEventFilter();

    bool eventFilter(QObject* watched, QEvent* event) override;
};
