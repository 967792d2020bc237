#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class DialogComm;
}

// Tries the link by hand: search for the processor, go online or offline, set a music gain.
class DialogComm : public QDialog
{
    Q_OBJECT

public:
    explicit DialogComm(QWidget* parent = nullptr);
    ~DialogComm() override;

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_horizontalSlider_valueChanged(int value);
    void on_BtnGain_clicked();
    void on_BtnOffine_clicked();
    void on_BtnOnline_clicked();
    void on_BtnSearch_clicked();

private:
    std::unique_ptr<Ui::DialogComm> ui;
};
