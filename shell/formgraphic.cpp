/*
 * Sets up the graph frame's form, shows the lock overlay over THR_cur and frees the form on
 * destruction.
 */
#include "formgraphic.h"

#include "ui_formgraphic.h"

FormGraphic::FormGraphic(QWidget* parent) : QWidget(parent), ui(new Ui::FormGraphic)
{
    ui->setupUi(this);
    // Nothing ever unlocks this frame.
    overlays.setShown(ui->THR_cur, true);
}

FormGraphic::~FormGraphic()
{
    delete ui;
}
