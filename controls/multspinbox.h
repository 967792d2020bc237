#pragma once

#include "parambox.h"

// One box that stands for many parameters: its type number (the position of the parameter in
// the effect page's list, or a fixed type a page chooses) selects the suffix, the validator,
// the maximum and both conversions. The minimum is left to the form.
class CMultSpinBox : public CParamSpinBox
{
public:
    explicit CMultSpinBox(QWidget* parent = nullptr);

    // Stores the type. A known type then takes its maximum (first, so the current value is
    // bounded before any text is made from it), its suffix and a new validator; an unknown
    // type keeps suffix, validator and maximum and shows an empty text.
    virtual void setType(int type);
    int currentType() const { return type; }

private:
    int type = 0;
};
