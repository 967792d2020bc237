/*
 * A message box built from a runtime form and fixed at the form's size. In paintEvent it draws one
 * of four icons, chosen by setType, at a fixed corner over the dialog. The icons are loaded from
 * resources once at construction, and setIcon can replace them. The OK button is hidden; Close
 * rejects.
 */
#include "dialogmessage.h"

#include "runtimeform.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {
const QPoint kIconCorner(10, 30);
// Indexed by type, in the enum's order: Information, Success, Alert, Error.
const char* const kIconPaths[CDialogMessage::kTypeCount] = {":/forms/images/msgInfo.png", ":/forms/images/msgOK.png",
                                  ":/forms/images/msgAlert.png", ":/forms/images/msgError.png"};
} // namespace

CDialogMessage::CDialogMessage(QWidget* parent) : QDialog(parent)
{
    const QWidget* form = loadRuntimeForm(QStringLiteral(":/forms/DialogMessage.ui"), this);
    lblText = formWidget<QLabel>(form, QStringLiteral("lblText"));
    btnOk = formWidget<QPushButton>(form, QStringLiteral("btnOk"));
    btnClose = formWidget<QPushButton>(form, QStringLiteral("btnClose"));

    // The dialog takes the form's size and keeps it, so the text label cannot grow the box.
    resize(form->size());
    setFixedSize(form->size());

    btnOk->hide();
    connect(btnOk, &QPushButton::clicked, this, &CDialogMessage::accept);
    connect(btnClose, &QPushButton::clicked, this, &CDialogMessage::reject);

    for (int type = 0; type < kTypeCount; ++type)
        icons[size_t(type)].load(QLatin1String(kIconPaths[type]));
}

void CDialogMessage::setText(const QString& text)
{
    lblText->setText(text);
}

void CDialogMessage::setType(int type)
{
    // No repaint is asked for here, so a new type's icon appears at the next paint.
    msgType = type;
}

void CDialogMessage::setIcon(int type, const QString& path)
{
    if (isIconType(type))
        icons[size_t(type)].load(path);
}

void CDialogMessage::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // Types outside 0 to 3 draw no icon, which also keeps the index inside icons.
    if (!isIconType(msgType))
        return;
    QPainter painter(this);
    // Drawn after the base class has painted, so the icon lies over the dialog's background.
    painter.drawPixmap(kIconCorner, icons[size_t(msgType)]);
}

bool CDialogMessage::isIconType(int type)
{
    return type >= 0 && type < kTypeCount;
}
