#pragma once

#include "IDISPWIDGET.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Locks the editor with a lock type and a four-character password typed twice, or, while a
// lock is set, unlocks it with that password. The view follows the device's lock type on
// every refresh.
class CDialogLock : public QDialog, public IDISPWIDGET
{
    Q_OBJECT

public:
    explicit CDialogLock(QWidget* parent = nullptr);
    ~CDialogLock() override;

    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;

signals:
    void notifyRefresh(int cmd, int arg1, int arg2);
    void notifyTimeOut();

private slots:
    void onRefresh(int cmd, int arg1, int arg2);
    void onTimeOut();
    void onLockTypeChanged();
    void onBtnOkClicked();

private:
    QList<QRadioButton*> lockTypeButtons() const; // lock types 1 to 4

    QGroupBox* gbxLockType;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QRadioButton* rBtnChangesOnly;
    QRadioButton* rBtnChangesAndView;
    QRadioButton* rBtnChangesAndMutes;
    QRadioButton* rBtnEverthing;
    QLineEdit* edtPasswd1;
    QLineEdit* edtPasswd2;
    QLabel* lblPasswd1;
    QLabel* lblPasswd2;
    int lockTypeSel = 1;
};
