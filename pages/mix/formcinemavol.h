#pragma once

#include "IDISPWIDGET.h"
#include "captiontable.h"
#include "channelpair.h"
#include "lockoverlays.h"
#include "mixmodel.h"
#include "pagepattern.h"
#include "rowengine.h"

#include <QWidget>

#include <vector>

class QAbstractButton;
class Ui_FormCinemaVol;

// The page of the main outputs (channel views 7 and 8). It edits the microphone direct sound,
// echo, reverb and music fed to the current side and both phases, sent on the tick with
// command 0x51 into the sing or the dance copy, following the main L/R link; the main L and R
// output volumes and mutes and the record (PRE) volumes; and the main delays with their
// switches and their L/R link, kept in the device's channel records and sent on the tick.
class FormCinemaVol : public QWidget, public IDISPWIDGET
{
    Q_OBJECT
public:
    explicit FormCinemaVol(QWidget* parent = nullptr);
    ~FormCinemaVol() override;

    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;

    void loaddata();
    void language_run();

    // The page's values, in the processor's encodings.
    uchar music_gain = 41;
    uchar direct_gain = 41;
    uchar effect_gain = 41;
    uchar effrev_gain = 0;
    uchar record_gain = 0;   // dB = value - 38
    uchar record_gain_r = 0;
    uchar delay = 0;   // the music delay controls outside the page's area: kept, never sent
    uchar delay_2 = 0;
    // The legacy gain strips outside the page's area: kept, never sent.
    uchar music_left_gain = 60, music_left_gain_mute = 0, music_right_gain = 60, music_right_gain_mute = 0;
    uchar sur_left_gain = 60, sur_left_gain_mute = 0, sur_right_gain = 60, sur_right_gain_mute = 0;
    uchar cent_gain = 60, cent_gain_mute = 0, sub_gain = 60, sub_gain_mute = 0;
    // The compressor and balance controls outside the page's area: kept, never sent.
    uchar comp_onoff = 0;
    uchar comp_threshold = 20; // dB = value x 0.5 - 20
    uchar comp_ratio = 0;
    uchar balance = 20;
    uchar phase = 0;  // main L
    uchar phaser = 0; // main R
    // Main L and R delays in tenths of a millisecond (low and high byte) and their switches.
    uchar Ldelay = 0, LdelayHigh = 0;
    uchar Rdelay = 0, RdelayHigh = 0;
    uchar flagvalue8 = 0, flagvalue7 = 0;
    uchar maindellink = 0;
    uchar mainout_l_gain = 0, mainout_l_gain_mute = 0, mainout_r_gain = 0, mainout_r_gain_mute = 0;
    uchar sub_dance = 0; // copies of image 0x838 and 0x839
    uchar sub_mode = 0;
    int m_nChannel = 0;

public slots:
    void changedance();
    void onRefresh(int cmd, int arg1, int arg2);

signals:
    void notifyRefresh(int cmd, int arg1, int arg2);

private slots:
    void on_pushButton_clicked();

private:
    // The rows: first the output and record volumes the tick sends on any channel, then the
    // mix values in the tick's order, then the values edited here and sent otherwise or not.
    enum Row {
        OutputL, OutputR, RecordL, RecordR, Phase, Phaser, Music, Direct, Effrev, Effect, LeftDelay, RightDelay,
        LeftSwitch, RightSwitch, MuteL, MuteR, MusicDelay, MusicDelay2, Balance, CompThreshold, CompRatio,
        RowCount
    };
    enum class Side { Left, Right };

    void toSetupUi();
    void declareRows();
    void declareLegacyRows();
    void declareDelayRows(std::vector<ParamRow>& list);
    void declareCaptions();
    void declareLocks();
    void connectExtraControls();

    void reloadSide(int channel);
    void showMix();
    void readSelectors();
    void readVolumes();
    void showAutoMode();
    void showRecordEnabled(bool enabled);
    void setOutputMaximum(int maximum);

    void delayEdited(Side side);
    void switchEdited(Side side);
    void linkBoxClicked(Side side, bool checked);
    void setPhaseFromRadios(uchar& member, Row row, bool inverted, QAbstractButton* twin, bool twinChecked);
    void compressorOnOffClicked();

    Ui_FormCinemaVol* ui;
    RowEngine rows;
    RowEngine legacyRows; // bound so their values are kept; never loaded or sent
    MixOutput output{Wire::MainPara, 0x10D, 7, 8};
    std::vector<MixOutput::Value> mixValues; // phase, phaser, music, direct, reverb, echo
    ShownChannel shownChannel{[this] { return MixOutput::hasPending(rows, mixValues); },
                              [this](int channel) { output.sendEach(rows, mixValues, channel); }};
    std::vector<Caption> captions;
    LockOverlays overlays;
    LanguageWatch language{35};

    ChangeCounter kc_music_gain, kc_direct_gain, kc_effect_gain, kc_effrev_gain, kc_delay, kc_delay_2;
    ChangeCounter kc_music_left_gain, kc_music_left_gain_mute, kc_music_right_gain, kc_music_right_gain_mute,
        kc_sur_left_gain, kc_sur_left_gain_mute, kc_sur_right_gain, kc_sur_right_gain_mute, kc_cent_gain,
        kc_cent_gain_mute, kc_sub_gain, kc_sub_gain_mute;
    ChangeCounter kc_phase, kc_phaser, kc_comp_onoff, kc_comp_threshold, kc_comp_ratio, kc_balance;
    ChangeCounter kc_Ldelay, kc_Rdelay;
    // The volumes wait for the tick, so a fast drag ends with its last value on the wire.
    ChangeCounter kc_mainout_l_gain, kc_mainout_r_gain, kc_record_gain, kc_record_gain_r;
};
