#pragma once

#include "DataConf.h"
#include "IDISPWIDGET.h"
#include "captiontable.h"
#include "channelpair.h"
#include "lockoverlays.h"
#include "pagepattern.h"
#include "programimage.h"
#include "rowengine.h"
#include "ui_formmikeparams.h"

#include <QWidget>

#include <vector>

// The parameter page of the two microphone inputs (channel views 0 and 1): feedback
// suppression and noise gate in view; tone option, enhance, EQ optimisation, volume, the
// microphone check settings and the enhance curve block behind them. One instance serves both
// microphones: its controls always show the microphone of the current channel. Edits go out
// on the tick as command 0x40 and 0xD1 frames and the 0x40 curve block.
class FormMikeParams : public QWidget, private Ui::FormMikeParams, public IDISPWIDGET
{
    Q_OBJECT
public:
    explicit FormMikeParams(QWidget* parent = nullptr);
    ~FormMikeParams() override;

    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;

    void toSetupUi(QWidget* parent);
    void loaddata();
    void language_run();
    // Fills the curve block: tag, switch, the six handle points, the editor's current point.
    void get_senddata();

    // Called by the echo page's feedback mode buttons; this page keeps no filters.
    void FFBBCC_reset() {}
    void send_filter(uchar, uchar, uchar, uchar) {}
    void disp_static_filter() {}

    // The page's values, in the processor's encodings.
    uchar mult_band_enhance_onoff = 0;
    uchar mikevol12 = 21; // the volume of the microphone on view
    uchar mike_fbx = 0;
    uchar mike2_fbx = 0;
    uchar noisegate = 0;
    uchar enhance = 0;
    uchar option = 0;
    uchar EQoption = 0;
    uchar EQoption2 = 0;
    uchar noisegate2 = 0;
    uchar timecount = 0;
    uchar micthr_a = 0;
    uchar micthr_b = 0;
    uchar sendata[30] = {};

signals:
    void notifyRefresh(int cmd, int arg1, int arg2);
    void notifyTimeOut();

public slots:
    void onRefresh(int cmd, int arg1, int arg2);
    void onTimeOut() {}

private slots:
    void on_comboBox_noisegate_currentIndexChanged(int index);
    void on_noise_mic_Slider_valueChanged(int value);
    void on_comboBox_Optimize_currentIndexChanged(int index);
    void on_Mic_option_Slider_valueChanged(int value);
    void on_radioButton_clicked();
    void on_radioButton_2_clicked();

private:
    // The rows the kit sends, in tick order; the noise gate and the EQ optimisation are the
    // page's own steps, since their member depends on the channel and the microphone link.
    enum Row { Option, Enhance, Fbx, Volume, CheckTime, CheckThreshold, EnhanceSwitch };

    void declareRows();
    void declareCaptions();
    void declareOverlays();
    void editPerMic(PairedValue& value, int raw);
    void sendPerMic(PairedValue& value, int channel);
    void sendPerChannel(int channel);
    void sendVolume(int channel);
    void sendFbx(int channel);
    void sendEnhanceSwitch();
    void sendCurveBlock();
    void stepReadFeedbackFlag();
    void showVolumeOfChannel();
    void loadImage();

    _device_data pt;
    int m_nChannel = 0;
    RowEngine rows;
    std::vector<Caption> captions;
    LockOverlays overlays;
    LanguageWatch language{37};
    OwnGainRefresh ownRefresh;

    ChangeCounter mike_fbx_change, kc_mult_band_enhance_onoff, mikevol12_change, kc_noisegate, kc_enhance, kc_option,
        kc_EQ_option, kc_mike_check_threshold, kc_mike_check_time;

    static constexpr StereoChannels kMics{0, 1, zt::mic1_mic2_link};
    PairedValue noiseGate{kMics, noisegate, noisegate2, kc_noisegate, Wire::MicPara, 0x08, 0x18};
    PairedValue eqOption{kMics, EQoption, EQoption2, kc_EQ_option, Wire::MicPara, 0x09, 0x19};
    HeldVolume volume{kMics, mikevol12, mikevol12_change, Wire::MicPara, 0x00, 0x10};
    ShownChannel shownChannel{[this] {
                                  return kc_noisegate.pending() > 0 || mike_fbx_change.pending() > 0
                                         || kc_EQ_option.pending() > 0 || mikevol12_change.pending() > 0;
                              },
                              [this](int channel) { sendPerChannel(channel); }};
};
