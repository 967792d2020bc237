#pragma once

#include "IDISPWIDGET.h"

#include <QDialog>

#include <array>

class QPushButton;
class QRadioButton;

// Asks for a source and a target among outputs 1 to 6 and has the device copy the source's
// settings to the target. An output is never offered as both.
class CDialogChCopy : public QDialog, public IDISPWIDGET
{
    Q_OBJECT

public:
    static constexpr int kOutputCount = 6;

    explicit CDialogChCopy(QWidget* parent = nullptr);
    ~CDialogChCopy() override;

    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;

signals:
    void notifyRefresh(int cmd, int arg1, int arg2);
    void notifyTimeOut();

private slots:
    void onRefresh(int cmd, int arg1, int arg2);
    void onTimeOut();
    void onSourceIndexChanged();
    void onTargetIndexChanged();
    void onChannelCopy();

private:
    using OutputButtons = std::array<QRadioButton*, kOutputCount>;

    static int checkedIndex(const OutputButtons& buttons); // -1 for none
    void takeChoice(const OutputButtons& buttons, int& chosen, int& opposite);
    void updateRadioButtons();

    QPushButton* btnOk;
    QPushButton* btnCancel;
    OutputButtons srcButtons;
    OutputButtons tagButtons;
    int srcIndex = -1;
    int tagIndex = -1;
};
