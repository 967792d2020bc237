#pragma once

#include <QWidget>

namespace Ui {
class Formeffectpar;
}

// The "more parameters" button panel inside the output channel editor; the page container
// keeps it hidden.
class Formeffectpar : public QWidget
{
    Q_OBJECT
public:
    explicit Formeffectpar(QWidget* parent = nullptr);
    ~Formeffectpar() override;

private:
    Ui::Formeffectpar* ui;
};
