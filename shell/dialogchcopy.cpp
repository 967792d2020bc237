/*
 * Lets the user pick a source and a target output from two rows of six radio buttons, then asks
 * the device to copy the source channel onto the target. Each click in a row sets that side's
 * index. It then hides, in the other row, the button of the chosen output, so one output is not
 * offered on both sides at once. The dialog is registered with the device as a display widget for
 * its whole lifetime. The device's refresh and timeOut calls are passed on as signals to slots
 * that do nothing.
 */
#include "dialogchcopy.h"

#include "IDEVICE.h"
#include "runtimeform.h"
#include "topmolt.h"

#include <QPushButton>
#include <QRadioButton>

CDialogChCopy::CDialogChCopy(QWidget* parent) : QDialog(parent)
{
    const QWidget* form = loadRuntimeFormInto(this, QStringLiteral(":/forms/DialogChCopy.ui"));
    // The form's names count from 1 and the arrays count from 0, so rBtnSrcOut3 is stored at index
    // 2, and index 2 is also the output number handed to the device.
    for (int n = 1; n <= kOutputCount; ++n) {
        srcButtons[size_t(n - 1)] = formWidget<QRadioButton>(form, QStringLiteral("rBtnSrcOut%1").arg(n));
        tagButtons[size_t(n - 1)] = formWidget<QRadioButton>(form, QStringLiteral("rBtnTagOut%1").arg(n));
    }
    setWindowTitle(tr("Channel Copy"));

    btnOk = formWidget<QPushButton>(form, QStringLiteral("btnOk"));
    btnCancel = formWidget<QPushButton>(form, QStringLiteral("btnCancel"));
    connect(btnOk, &QPushButton::clicked, this, &CDialogChCopy::onChannelCopy);
    connect(btnCancel, &QPushButton::clicked, this, &CDialogChCopy::reject);
    for (QRadioButton* button : srcButtons)
        connect(button, &QRadioButton::clicked, this, &CDialogChCopy::onSourceIndexChanged);
    for (QRadioButton* button : tagButtons)
        connect(button, &QRadioButton::clicked, this, &CDialogChCopy::onTargetIndexChanged);
    // The device's calls come in through refresh and timeOut and reach the slots only through
    // these two signals.
    connect(this, &CDialogChCopy::notifyRefresh, this, &CDialogChCopy::onRefresh);
    connect(this, &CDialogChCopy::notifyTimeOut, this, &CDialogChCopy::onTimeOut);

    topmolt->getDevice()->registerDispWidget(this);
}

CDialogChCopy::~CDialogChCopy()
{
    // Unregistering here stops the device from calling refresh on a dialog that is being
    // destroyed.
    topmolt->getDevice()->removeDispWidget(this);
}

void CDialogChCopy::refresh(int cmd, int arg1, int arg2)
{
    emit notifyRefresh(cmd, arg1, arg2);
}

void CDialogChCopy::timeOut()
{
    emit notifyTimeOut();
}

void CDialogChCopy::onRefresh(int, int, int) {}

void CDialogChCopy::onTimeOut() {}

void CDialogChCopy::onSourceIndexChanged()
{
    takeChoice(srcButtons, srcIndex, tagIndex);
}

void CDialogChCopy::onTargetIndexChanged()
{
    takeChoice(tagButtons, tagIndex, srcIndex);
}

// The first checked button of one side becomes its choice; the other side lets go of the same
// output.
void CDialogChCopy::takeChoice(const OutputButtons& buttons, int& chosen, int& opposite)
{
    const int index = checkedIndex(buttons);
    // A click that leaves no button checked in that row changes neither index.
    if (index < 0)
        return;
    chosen = index;
    // If the other side already holds the same output, it is cleared to -1, and OK does nothing
    // until that side is picked again.
    if (opposite == index)
        opposite = -1;
    updateRadioButtons();
}

void CDialogChCopy::onChannelCopy()
{
    // Both sides must be chosen; otherwise the click is ignored and the dialog stays open.
    if (srcIndex < 0 || tagIndex < 0)
        return;
    topmolt->getDevice()->copyOutChannel(srcIndex, tagIndex);
    close();
}

int CDialogChCopy::checkedIndex(const OutputButtons& buttons)
{
    for (int i = 0; i < kOutputCount; ++i) {
        if (buttons[size_t(i)]->isChecked())
            return i;
    }
    return -1;
}

void CDialogChCopy::updateRadioButtons()
{
    for (int i = 0; i < kOutputCount; ++i) {
        // Example: with source 2 and target 4, the target row hides its button 2 and the source
        // row hides its button 4. An index of -1 hides nothing.
        tagButtons[size_t(i)]->setVisible(i != srcIndex);
        srcButtons[size_t(i)]->setVisible(i != tagIndex);
    }
}
