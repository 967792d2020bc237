#pragma once

#include "lockoverlays.h"

#include <QWidget>

namespace Ui {
class FormGraphic;
}

// An EQ graph frame: axis labels around a curve area, under a lock overlay that stays shown.
class FormGraphic : public QWidget
{
    Q_OBJECT
public:
    explicit FormGraphic(QWidget* parent = nullptr);
    ~FormGraphic() override;

private:
    Ui::FormGraphic* ui;
    LockOverlays overlays;
};
