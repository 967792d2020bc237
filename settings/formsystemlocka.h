#pragma once

#include "IDISPWIDGET.h"
#include "captiontable.h"
#include "pagepattern.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace Ui {
class FormSystemLockA;
}

// The compact function-lock page: lock options, presets, the password and the lock and unlock
// buttons. The container builds it hidden and nothing shows it; it still follows the language
// and reads the lock back after every connect, so it is current whenever shown.
class FormSystemLockA : public QWidget, public IDISPWIDGET
{
    Q_OBJECT
public:
    explicit FormSystemLockA(QWidget* parent = nullptr);
    ~FormSystemLockA() override;

    void refresh(int cmd, int arg1, int arg2) override;
    // Follows the language itself; the page has nothing else to do on the tick.
    void timeOut() override;

    uchar front_locka = 0, front_lockb = 0;

signals:
    void notifyRefresh(int cmd, int arg1, int arg2);

public slots:
    void onRefresh(int cmd, int arg1, int arg2);

private slots:
    void on_btn_lock_clicked();
    void on_btn_unlock_clicked();
    void on_btnclose_clicked();
    void on_radioButton_clicked();
    void on_radioButton_2_clicked();
    void on_radioButton_3_clicked();

private:
    void language_run();
    void readLockBack();

    std::unique_ptr<Ui::FormSystemLockA> ui;
    std::vector<Caption> captions;
    LanguageWatch language{237};
};
