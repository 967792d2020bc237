#pragma once

#include "DataConf.h"
#include "IDISPWIDGET.h"
#include "captiontable.h"
#include "lockoverlays.h"
#include "pagepattern.h"
#include "rowengine.h"

#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

class Ui_FormDeviceSetup;

// The device settings page: the unit's configuration block (maxima of volume and EQ gain of
// each output group, input selection, signal detection, boot mode, music level control). An
// edit changes the block (and the program image where the block has a place there) and goes
// out on the next tick as one configuration item (command 0xD1); changed maxima are announced
// to the other pages (refresh 226, 236). A program load reloads the block from the image. The
// application builds several instances, each with its own block and counters.
class FormDeviceSetup : public QWidget, public IDISPWIDGET
{
    Q_OBJECT
public:
    explicit FormDeviceSetup(QWidget* parent = nullptr);
    ~FormDeviceSetup() override;

    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;

    void toSetupUi();
    void language_run();
    void loaddata();

    // The block as a whole: a copy of it, or a new block shown and written to the processor.
    _device_data all_get_device_data() const { return pt; }
    void all_input_device_data(const _device_data& block);
    // The block has no file of its own.
    bool openfile() { return true; }
    bool savefile() { return true; }

    _device_data pt;
    QString bleName; // the Bluetooth name the processor holds, as far as the page knows

    ChangeCounter kc_mike_max, kc_mike_init, kc_music_max, kc_music_init, kc_sub_max, kc_sub_init, kc_cent_max,
        kc_cent_init, kc_surround_max, kc_surround_max2, kc_surround_init, kc_main_max, kc_sub_sing, kc_sub_dance,
        kc_sub_mode, kc_program_select, kc_init_effect, kc_music_start, kc_music_line_input_select,
        kc_music_spdif, kc_pitch_auto_resume, kc_effect_max, kc_effect_init, kc_music_check_threshold,
        kc_music_check_time, kc_mike_check_threshold, kc_mike_check_time, kc_auto_lock, kc_sub_vol_by_music,
        kc_eff_peq_gain, kc_mike_peq_gain, kc_main_peq_gain, kc_surr_peq_gain, kc_surr_peq_gain2,
        kc_music_peq_gain, kc_cent_peq_gain, kc_sub_peq_gain, kc_AGC_ONOFF, kc_AGC_Attack_gain, kc_AGC_decay_gain,
        kc_AGC_bigsig_threshold, kc_AGC_lowsig_threshold, kc_AGC_nosig_threshold, kc_AGC_Attack_time,
        kc_AGC_decay_time, kc_mode_sw_para_is_change;

    // The maxima last announced to the other pages, and the mode-switch choice.
    uchar SUB_MAX = 61, CENTER_MAX = 50, MIKE_MAX = 50, EFFECT_MAX = 50, SURROUND_MAX = 60, SURROUND_MAX2 = 60,
          MUSIC_MAX = 50, MAIN_MAX = 61, MUSIC_PEQ_GAIN_MAX = 58, MIKE_PEQ_GAIN_MAX = 28, MAIN_PEQ_GAIN_MAX = 28,
          SURR_PEQ_GAIN_MAX = 28, CENT_PEQ_GAIN_MAX = 28, SURR_PEQ_GAIN_MAX2 = 0, SUB_PEQ_GAIN_MAX = 28,
          EFF_PEQ_GAIN_MAX = 28, MODE_SW_PARA_IS_CHANGE = 1;

signals:
    void notifyRefresh(int cmd, int arg1, int arg2);
    void notifyTimeOut();

public slots:
    void onRefresh(int cmd, int arg1, int arg2);
    void onTimeOut();
    void TimeOutSlot();

protected:
    void changeEvent(QEvent* e) override;

private slots:
    void on_comboBox_music_line_input_select_currentIndexChanged(int index);
    void on_comboBox_att_currentIndexChanged(int index);
    void on_spinbox_music_max_valueChanged(double value);
    void on_spinbox_sub_max_valueChanged(double value);
    void on_btnclose_clicked();
    void on_bleNameModifyBtn_clicked();
    void on_reloadprog_clicked();
    void on_saveprog_clicked();
    void on_btnopen_clicked();
    void on_btnread_clicked();

private:
    // The rows in the order the tick sends them.
    enum Row {
        MusicMax, MikePeqGain, MusicPeqGain, PitchAutoResume, MainPeqGain, SurrPeqGain, CentPeqGain, SubPeqGain,
        EffPeqGain, LineInputSelect, MusicStart, MusicSpdif, MusicCheckThreshold, MusicCheckTime, MikeMax,
        EffectMax, MikeCheckThreshold, MikeCheckTime, CentMax, SurroundMax, MainMax, SubMax, ProgramSelect,
        InitEffect, ModeSwitch, AutoLock, AgcOnOff, AgcAttackGain, AgcDecayGain, AgcBigThreshold,
        AgcLowThreshold, AgcNoThreshold, AgcAttackTime, AgcDecayTime, RowCount
    };
    // Values the page keeps and counts but never sends on its own.
    enum KeptRow { SubDance, SubMode, SubVolByMusic, SurroundMax2, SurrPeqGain2, KeptRowCount };

    void setDefaults();
    void declareRows();
    void declareKeptRows();
    void declareCaptions();
    void fillLevelTexts();
    void followOverlays();
    struct Maximum;
    static const Maximum kVolumeMaxima[7];
    static const Maximum kEqMaxima[7];

    ParamRow maximumRow(const Maximum& maximum);
    void sendMaximum(const Maximum& maximum);
    void sendEqMaximum(const Maximum& maximum);
    void loadFromImage();
    void showMaxima();
    void showChoices();
    void showEqMaxima();
    void showBleName();
    void setThresholdLimits(int edited);

    Ui_FormDeviceSetup* ui;
    RowEngine rows;
    RowEngine keptRows;
    std::vector<Caption> captions;
    // The keys the English window gives the page's sheet, with the sheets their form gave them.
    std::vector<std::pair<QWidget*, QString>> formSheetsOfEnglishStyled;
    LockOverlays overlays;
    LanguageWatch language;
};
