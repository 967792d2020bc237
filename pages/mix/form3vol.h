#pragma once

#include "IDISPWIDGET.h"
#include "captiontable.h"
#include "lockoverlays.h"
#include "pagepattern.h"
#include "rowengine.h"

#include <QWidget>

#include <vector>

class QAbstractSlider;

namespace Ui {
class Form3Vol;
}

// The master volume bar beside the parameter pages of channel views 0 to 11: the music,
// microphone and effect master volumes (raw steps 0 to 50), each within the maximum the device
// setup page announces, and the feedback suppression (FBX) level. A changed value goes out on
// the tick, music, effect, microphone and FBX in this order; none is written into the image.
class Form3Vol : public QWidget, public IDISPWIDGET
{
    Q_OBJECT
public:
    explicit Form3Vol(QWidget* parent = nullptr);
    ~Form3Vol() override;

    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;

    void loaddata();

    uchar musicvol = 0;
    uchar mikevol = 0;
    uchar effectvol = 0;
    uchar mike_fbx = 0; // index of the comboBox_FBX item, 0 (strongest) to 5 (off)
    // The maxima before the device setup page's first announcement: what the maximum
    // sliders show at start.
    uchar dmusicvol = kTopStep;
    uchar dmikevol = kTopStep;
    uchar deffectvol = kTopStep;

    static constexpr uchar kTopStep = 50;

public slots:
    // One step of a master volume, ignoring its maximum; refused while its group is locked.
    void music_dec_slot();
    void music_add_slot();
    void mike_dec_slot();
    void mike_add_slot();
    void effect_dec_slot();
    void effect_add_slot();
    void language_run();

signals:
    void notifyRefresh(int cmd, int arg1, int arg2);
    void notifyTimeOut();

protected slots:
    void onRefresh(int cmd, int arg1, int arg2);
    void onTimeOut();

private:
    // The rows in the tick's order; the maximum sliders last (they only write the image).
    enum Row { Music, Effect, Mike, Fbx, MusicMax, MikeMax, EffectMax, RowCount };

    void toSetupUi();
    void declareRows();
    void declareCaptions();
    void declareLocks();
    void limitToMaximum(Row row, uchar maximum);
    void setMaximum(Row row, uchar& maximum, Row maxRow, int value);
    static void showMaximumTip(QAbstractSlider* maximumSlider, uchar maximum, uchar language);
    void step(Row row, QWidget* overlay, int delta);

    Ui::Form3Vol* ui;
    RowEngine rows;
    std::vector<Caption> captions;
    LockOverlays locks;
    LanguageWatch language;
    ChangeCounter musicvol_change, mikevol_change, effectvol_change, mike_fbx_change;
};
