/*
 * Sets or clears the editor lock on the device. With no lock set (a lock type of 0 or below), the
 * user picks one of four lock types and types the password twice. With a lock set, the type group
 * is disabled, only the first password field shows, and OK tries to unlock. Passwords pass through
 * printableBytes at kPasswordSize before they reach the device. The dialog is registered as a
 * display widget, and every device refresh reads the lock type again and redraws the view.
 */
#include "dialoglock.h"

#include "IDEVICE.h"
#include "printablebytes.h"
#include "runtimeform.h"
#include "topmolt.h"
#include "userprompt.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// The password size handed to printableBytes, both when a lock is set and when it is lifted.
constexpr int kPasswordSize = 4;
}

CDialogLock::CDialogLock(QWidget* parent) : QDialog(parent)
{
    const QWidget* form = loadRuntimeFormInto(this, QStringLiteral(":/forms/DialogLock.ui"));
    setWindowTitle(tr("Lock/Unlock"));

    gbxLockType = formWidget<QGroupBox>(form, QStringLiteral("gbxLockType"));
    btnOk = formWidget<QPushButton>(form, QStringLiteral("btnOk"));
    btnCancel = formWidget<QPushButton>(form, QStringLiteral("btnCancel"));
    rBtnChangesOnly = formWidget<QRadioButton>(form, QStringLiteral("rBtnChangesOnly"));
    rBtnChangesAndView = formWidget<QRadioButton>(form, QStringLiteral("rBtnChangesAndView"));
    rBtnChangesAndMutes = formWidget<QRadioButton>(form, QStringLiteral("rBtnChangesAndMutes"));
    rBtnEverthing = formWidget<QRadioButton>(form, QStringLiteral("rBtnEverthing"));
    edtPasswd1 = formWidget<QLineEdit>(form, QStringLiteral("edtPasswd1"));
    edtPasswd2 = formWidget<QLineEdit>(form, QStringLiteral("edtPasswd2"));
    lblPasswd1 = formWidget<QLabel>(form, QStringLiteral("lblPasswd1"));
    lblPasswd2 = formWidget<QLabel>(form, QStringLiteral("lblPasswd2"));

    connect(btnOk, &QPushButton::clicked, this, &CDialogLock::onBtnOkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &CDialogLock::reject);
    for (QRadioButton* button : lockTypeButtons())
        connect(button, &QRadioButton::clicked, this, &CDialogLock::onLockTypeChanged);
    connect(this, &CDialogLock::notifyRefresh, this, &CDialogLock::onRefresh);
    connect(this, &CDialogLock::notifyTimeOut, this, &CDialogLock::onTimeOut);

    topmolt->getDevice()->registerDispWidget(this);
    // Called directly once, so the form matches the device's lock type before any refresh arrives.
    onRefresh(0, 0, 0);
}

CDialogLock::~CDialogLock()
{
    topmolt->getDevice()->removeDispWidget(this);
}

void CDialogLock::refresh(int cmd, int arg1, int arg2)
{
    emit notifyRefresh(cmd, arg1, arg2);
}

void CDialogLock::timeOut()
{
    emit notifyTimeOut();
}

// While a lock is set only the unlock password is asked for. Unchecking the checked button of
// an exclusive group does nothing, so with no lock set the form's choice stays selected.
void CDialogLock::onRefresh(int, int, int)
{
    const int type = topmolt->getDevice()->getLockType();
    // Example: with lock type 3 the group is disabled, the second field and its label are hidden,
    // and only the third button is checked.
    gbxLockType->setEnabled(type <= 0);
    lblPasswd2->setVisible(type <= 0);
    edtPasswd2->setVisible(type <= 0);
    const QList<QRadioButton*> buttons = lockTypeButtons();
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setChecked(type == i + 1);
}

void CDialogLock::onTimeOut() {}

void CDialogLock::onLockTypeChanged()
{
    const QList<QRadioButton*> buttons = lockTypeButtons();
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked()) {
            // The buttons map to lock types counting from 1: the first button is type 1.
            // setChecked from onRefresh emits no clicked signal, so lockTypeSel keeps its default
            // of 1 until the user clicks a button.
            lockTypeSel = i + 1;
            return;
        }
    }
}

void CDialogLock::onBtnOkClicked()
{
    IDEVICE* device = topmolt->getDevice();
    // Both entries go through printableBytes in the same way, so they are compared in the form the
    // device receives.
    const QByteArray password = printableBytes(edtPasswd1->text(), kPasswordSize);
    if (device->getLockType() < 1) {
        // Two different entries end the click without an effect.
        if (password != printableBytes(edtPasswd2->text(), kPasswordSize))
            return;
        device->setLockType(lockTypeSel, password);
        close();
        return;
    }
    // Unlocking sends type 0 with the password. Success is judged only by reading the lock type
    // back: if it is still above 0, the device kept the lock.
    device->setLockType(0, password);
    if (device->getLockType() > 0) {
        userPrompt().message(IUserPrompt::Kind::Warning, this, tr("Lock/Unlock"), tr("Wrong password."));
        // Only the first field is cleared, and the dialog stays open for another try.
        edtPasswd1->clear();
        return;
    }
    close();
}

QList<QRadioButton*> CDialogLock::lockTypeButtons() const
{
    return {rBtnChangesOnly, rBtnChangesAndView, rBtnChangesAndMutes, rBtnEverthing};
}
