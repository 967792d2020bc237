#pragma once

#include "IDISPWIDGET.h"
#include "captiontable.h"
#include "lockoverlays.h"
#include "pagepattern.h"
#include "rowengine.h"
#include "ui_formrecorder.h"

#include <QWidget>

// The page of channel view 12: how much music, microphone direct sound and effect each of the
// two record outputs receives (gain bytes, dB = value x 0.5 - 30.5). A changed send goes out on
// the tick with command 0x55; a program load shows the loaded sends at once. The form's
// captions are Chinese; the English window shows them in English.
class FormRecorder : public QWidget, public Ui::FormRecorder, public IDISPWIDGET
{
    Q_OBJECT
public:
    explicit FormRecorder(QWidget* parent = nullptr);
    ~FormRecorder() override;

    void refresh(int cmd, int arg1, int arg2) override;
    // The sender itself: the sends are taken here, not through notifyTimeOut.
    void timeOut() override;

    void loaddata();

    uchar Redodermus = 0;   // music to record left
    uchar Redoderdir = 0;   // microphone direct sound to record left
    uchar Redodereff = 0;   // effect to record left
    uchar RRedodermus = 0;  // music to record right
    uchar RRedoderdir = 0;  // microphone direct sound to record right
    uchar RRedodereff = 0;  // effect to record right

signals:
    void notifyRefresh(int cmd, int arg1, int arg2);

protected slots:
    void onRefresh(int cmd, int arg1, int arg2);

private:
    // The sends in the tick's order.
    enum Row { LeftMusic, LeftDirect, LeftEffect, RightMusic, RightDirect, RightEffect, RowCount };

    void declareRows();
    void declareCaptions();

    RowEngine rows;
    std::vector<Caption> captions;
    LanguageWatch language;
    LockOverlays lock;
    ChangeCounter K_Redodermus, K_Redoderdir, K_Redodereff, K_RRedodermus, K_RRedoderdir, K_RRedodereff;
};
