#pragma once

#include "DataConf.h"
#include "IDISPWIDGET.h"
#include "captiontable.h"
#include "channelpair.h"
#include "lockoverlays.h"
#include "pagepattern.h"
#include "programimage.h"
#include "rowengine.h"
#include "ui_formmainparams.h"

#include <QWidget>

#include <vector>

// The page of the stereo music input, shown for channel views 2 (music L) and 3 (music R): it
// always edits whichever of the two is the device's current channel. Noise gate, volume,
// pitch, EQ optimisation, digital source gain, source selection, pitch auto-resume, signal
// detection and the mode recall go out on the tick; the compressor, enhance and balance
// controls keep their values in the page only.
class FormMainParams : public QWidget, public IDISPWIDGET, private Ui::FormMainParams
{
    Q_OBJECT
public:
    explicit FormMainParams(QWidget* parent = nullptr);
    ~FormMainParams() override;

    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;

    void loaddata();
    void language_run();
    void toSetupUi(QWidget* parent);
    void pitch_click();
    void set_line_input_item(bool BgmDisplay);

    uchar comp_onoff = 0;
    uchar comp_threshold = 20;
    uchar comp_ratio = 0;
    uchar balance = 20;
    uchar noisegate = 0;
    uchar enhance = 0;
    uchar pitch = 12;
    uchar EQPtion = 0;
    uchar noisegate2 = 0;
    uchar musvol12 = 0;
    uchar munberr = 24;
    uchar bgmAutoSwitch = 0;
    uchar bgmAutoSwitchTime = 0;
    int m_nChannel = 0;

signals:
    void notifyRefresh(int cmd, int arg1, int arg2);

public slots:
    void onRefresh(int cmd, int arg1, int arg2);

private slots:
    void on_combobox_noisegate_currentIndexChanged(int index);
    void on_noise_mus_Slider_valueChanged(int value);
    void on_vol_mus_Slider_valueChanged(int value);
    void on_volmusSpinBox_valueChanged(double dB);
    void on_radio_comp_on_clicked(bool checked);
    void on_radio_comp_off_clicked(bool checked);
    void on_comboBox_modeSwitch_currentIndexChanged(int index);
    void on_bgmAuto_switch_clicked();
    void on_combobox_bgmAutoTime_currentIndexChanged(int index);

private:
    // The rows the kit carries, in the order the tick sends them; the stored-only rows last.
    enum Row {
        Pitch, EqOptimise, LineInput, Spdif, DigitalGain, PitchAutoResume, CheckThreshold, CheckTime,
        CompThreshold, CompRatio, CompSwitch, Enhance, Balance,
    };

    void declareRows();
    void declareCaptions();
    void storeNoiseGate(const QWidget* source, int index);
    void sendNoiseGate(int channel);
    void sendVolume(int channel);
    void showVolume(const QWidget* except);
    void showPitchButtons();
    void recallMode();

    RowEngine rows;
    std::vector<Caption> captions;
    LockOverlays overlays;
    LanguageWatch language{37};
    std::vector<QAbstractButton*> pitchButtons;

    ChangeCounter kc_comp_onoff, kc_comp_threshold, kc_comp_ratio, kc_balance, kc_noisegate, kc_enhance, kc_pitch,
        Kc_EQPtion, musvol12_change, kc_music_line_input_select, kc_music_spdif, kc_modeSwitch, munber_change,
        kc_pitch_auto_resume, kc_music_check_threshold, kc_music_check_time;

    // The configuration items the page holds, at their places in the device configuration block.
    _device_data pt;
    OwnGainRefresh ownRefresh;
    static constexpr StereoChannels kMusic{2, 3, zt::music_L_music_R_link};
    PairedValue noiseGate{kMusic, noisegate, noisegate2, kc_noisegate, Wire::MusicPara, 0x08, 0x18};
    HeldVolume volume{kMusic, musvol12, musvol12_change, Wire::MusicPara, 0x01, 0x11};
    ShownChannel shownChannel{[this] { return kc_noisegate.pending() > 0 || musvol12_change.pending() > 0; },
                              [this](int channel) {
                                  sendNoiseGate(channel);
                                  sendVolume(channel);
                              }};
    // True while the mode recall runs; its event loop runs this tick again.
    bool recalling = false;
};
