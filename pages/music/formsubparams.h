#pragma once

#include "DataConf.h"
#include "IDISPWIDGET.h"
#include "captiontable.h"
#include "lockoverlays.h"
#include "pagepattern.h"
#include "rowengine.h"
#include "ui_formsubparams.h"

#include <QWidget>

#include <vector>

// The page of the subwoofer output (channel view 4): its output level and the microphone
// direct sound, music, echo and reverb it receives, and its phase. Each edit goes out on the
// tick with command 0x52 and into the sing or the dance copy of the program image, whatever
// channel is shown. When the channel bar turns the auxiliary outputs into surround outputs the
// page serves as a surround page: its rows move and a reverb row shows; ids and bytes stay.
//
// Only the gain rows lie in view. The compressor, delay and sing/dance controls beside them
// keep their values in the page and are never sent.
class FormSubParams : public QWidget, private Ui::FormSubParams, public IDISPWIDGET
{
    Q_OBJECT
public:
    explicit FormSubParams(QWidget* parent = nullptr);
    ~FormSubParams() override;

    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;

    void loaddata();
    void SetDisMode(int mode);
    void language_run();
    // The output and echo captions of the layout the auxiliary output mode chose.
    std::vector<Caption> layoutCaptions() const;

    // The page's values, in the processor's encodings (gains: dB = value x 0.5 - 30.5).
    uchar comp_threshold = 40; // dBu = value x 0.5 - 20
    uchar comp_onoff = 0;
    uchar comp_ratio = 0; // 2:1 to 128:1
    uchar phase = 0;      // 0 normal, 1 inverted
    uchar delay = 0;      // tenths of a millisecond
    uchar output_gain = 41;
    uchar direct_gain = 41;
    uchar music_gain = 41;
    uchar effect_gain = 41;
    uchar effrev_gain = 0;
    // The sing/dance controls beside the rows: volumes (dB = value x 0.5 - 20.5), operating
    // mode (0 automatic, 1 manual) and the button last pressed (0 sing, 1 dance).
    uchar sub_sing_vol = 41;
    uchar sub_dance_vol = 41;
    uchar sub_mode = 0;
    uchar sub_sw_mode = 1;
    int AuxChannelMode = 0; // 0 and 3: subwoofer, other values: surround

public slots:
    void changedance();

signals:
    void notifyRefresh(int cmd, int arg1, int arg2);

private slots:
    void onRefresh(int cmd, int arg1, int arg2);

private:
    // The sent rows in the tick's order, then the rows kept in the page only.
    enum Row {
        Phase, Direct, Music, Output, Effect, Effrev,
        CompThreshold, CompRatio, CompSwitch, Delay, SingVolume, DanceVolume, SubMode, SubSwitch,
        RowCount
    };

    void declareRows();
    void declareCaptions();
    void declareLocks();
    void readSelectors();
    void sendMix();
    void showMix();
    void showSingDanceButtons();
    void showLocksOnConnect();
    void setOutputMaximum(int maximum);

    RowEngine rows;
    std::vector<Caption> captions;
    LockOverlays paramLock;  // decided on every tick
    LockOverlays volumeLock; // decided on connect only
    LanguageWatch language{37};
    bool surroundLayout = false;

    ChangeCounter kc_effect_gain, kc_effrev_gain, kc_comp_threshold, kc_comp_onoff, kc_comp_ratio, kc_phase,
        kc_delay, kc_output_gain, kc_direct_gain, kc_music_gain, kc_sub_sing_vol, kc_sub_dance_vol, kc_sub_mode,
        kc_sub_sw_mode;

    // Of the configuration block the page keeps only its copies of the sing/dance selector
    // (0x838) and the operating mode (0x839).
    _device_data pt{};
};
