/*
 * A small dialog, built from a runtime form, around one line edit for a program name. OK accepts
 * and Cancel rejects. The name goes in through setProgName and comes out through progName; editing
 * the text triggers nothing else.
 */
#include "dialoginput.h"

#include "runtimeform.h"

#include <QLineEdit>
#include <QPushButton>

CDialogInput::CDialogInput(QWidget* parent) : QDialog(parent)
{
    const QWidget* form = loadRuntimeFormInto(this, QStringLiteral(":/forms/DialogInput.ui"));
    btnOk = formWidget<QPushButton>(form, QStringLiteral("btnOk"));
    btnCancel = formWidget<QPushButton>(form, QStringLiteral("btnCancel"));
    edtProgName = formWidget<QLineEdit>(form, QStringLiteral("edtProgName"));

    connect(btnOk, &QPushButton::clicked, this, &CDialogInput::accept);
    connect(btnCancel, &QPushButton::clicked, this, &CDialogInput::reject);
    connect(edtProgName, &QLineEdit::textEdited, this, &CDialogInput::onProgNameEdited);
}

QString CDialogInput::progName() const
{
    // The text is returned as it stands; no length limit or trimming is applied here.
    return edtProgName->text();
}

void CDialogInput::setProgName(const QString& name)
{
    edtProgName->setText(name);
}

// The name is taken as typed; the caller makes the stored bytes of it.
void CDialogInput::onProgNameEdited(const QString&) {}
