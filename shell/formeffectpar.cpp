/*
 * Builds the panel's designer form on construction and frees it on destruction.
 */
#include "formeffectpar.h"

#include "ui_formeffectpar.h"

Formeffectpar::Formeffectpar(QWidget* parent) : QWidget(parent), ui(new Ui::Formeffectpar)
{
    ui->setupUi(this);
}

Formeffectpar::~Formeffectpar()
{
    delete ui;
}
