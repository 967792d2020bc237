#pragma once

#include "IDISPWIDGET.h"
#include "captiontable.h"
#include "pagepattern.h"
#include "rowengine.h"
#include "ui_formmainvol.h"

#include <QWidget>

#include <vector>

// The sing/dance bar: owns whether the output mix runs in automatic or manual mode and, in
// manual mode, whether the sing or the dance copy of the outputs is active. It keeps the two
// bytes in the program image (0x839, 0x838), sends them as configuration items 15 and 14 on
// the tick, switches the device object's active copy and announces a switch with
// changedance(), which makes the mix pages reload. It also copies the sing settings to the
// dance settings once the user confirms. The bar is never shown; its knob groups lie outside
// its area and only follow the music volume maximum and lock.
class FormMainVol : public QWidget, private Ui::FormMainVol, public IDISPWIDGET
{
    Q_OBJECT
public:
    explicit FormMainVol(QWidget* parent = nullptr);
    ~FormMainVol() override;

    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;

    void loaddata();
    void language_run();

    uchar sub_mode = 0;  // 0 automatic, 1 manual (image 0x839)
    uchar sub_dance = 0; // 0 sing, 1 dance (image 0x838)

signals:
    // The active copy was switched or applied again; the mix pages reload from it.
    void changedance();
    void notifyRefresh(int cmd, int arg1, int arg2);

private slots:
    void onRefresh(int cmd, int arg1, int arg2);
    void on_pushButtonauto_clicked();
    void on_pushButtonman_clicked();
    void on_pushButtonsing_clicked();
    void on_pushButtondance_clicked();
    void on_btn_copyto_clicked();

private:
    // The two configuration items in the tick's order.
    enum Row { Mode, Dance, RowCount };

    void declareRows();
    void showModeButtons(bool automatic, bool sing, bool dance);
    // Manual mode with the sing (0) or dance (1) copy active, announced to the pages.
    void selectCopy(uchar dance);
    void announceCopy();

    RowEngine rows;
    std::vector<Caption> captions;
    LanguageWatch language{237};
    ChangeCounter kc_sub_mode, kc_sub_sw_mode;
};
