#pragma once

#include "IDISPWIDGET.h"
#include "captiontable.h"
#include "lockoverlays.h"
#include "mixmodel.h"
#include "pagepattern.h"
#include "programimage.h"
#include "rowengine.h"
#include "ui_formcenterparams.h"

#include <QWidget>

#include <vector>

// The page of the centre output (channel view 5): the centre volume, the microphone direct
// sound, echo, reverb and music fed to it, its phase and its music delay. Each edit goes out on
// the tick with command 0x53 and, the delay excepted, into the sing or the dance copy of the
// program image; the tick sends whatever channel is shown.
class FormCenterParams : public QWidget, private Ui::FormCenterParams, public IDISPWIDGET
{
    Q_OBJECT
public:
    explicit FormCenterParams(QWidget* parent = nullptr);
    ~FormCenterParams() override;

    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;

    void loaddata();
    void language_run();

    // The page's values, in the processor's encodings (gains: dB = value x 0.5 - 30.5).
    uchar music_gain = 41;
    uchar direct_gain = 41;
    uchar effect_gain = 41;
    uchar effrev_gain = 0;
    uchar delay = 0; // tenths of a millisecond, 0 to 100
    uchar outputgain = 41;
    uchar phase = 0; // 0 normal, 1 inverted
    uchar sub_dance = 0; // copies of image 0x838 and 0x839
    uchar sub_mode = 0;

public slots:
    void changedance();

signals:
    void notifyRefresh(int cmd, int arg1, int arg2);
    void notifyTimeOut();

private slots:
    void onRefresh(int cmd, int arg1, int arg2);
    void onTimeOut();

private:
    // The rows in the tick's order.
    enum Row { Phase, Music, Direct, Effect, Effrev, Output, Delay, RowCount };

    void declareRows();
    void declareCaptions();
    void declareLocks();
    void readSelectors(const _struct_zt_data& image);
    void loadFromImage();
    void showMix();
    void showAutoMode();
    void setOutputMaximum(int maximum);
    void showVolumeCaption(int auxMode);

    RowEngine rows;
    MixOutput output{Wire::CentrePara, -1, 5, 5, true};
    std::vector<MixOutput::Value> mixValues; // phase, music, direct, echo, reverb, output
    std::vector<Caption> captions;
    LockOverlays paramLock;  // decided on every tick
    LockOverlays volumeLock; // decided on connect only
    LanguageWatch language{236};
    _struct_zt_data tem{}; // the image as the last refresh or sing/dance switch found it

    ChangeCounter kc_music_gain, kc_direct_gain, kc_effect_gain, kc_effrev_gain, kc_delay, kc_outputgain, kc_phase;
};
