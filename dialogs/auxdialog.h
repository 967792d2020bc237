#pragma once

#include "IDISPWIDGET.h"
#include "captiontable.h"
#include "lockoverlays.h"
#include "pagepattern.h"
#include "rowengine.h"
#include "wordvalue.h"

#include <QDialog>
#include <QProgressDialog>

#include <array>
#include <vector>

class QAbstractSlider;
class QAbstractSpinBox;
class QCheckBox;
class QComboBox;
class Ui_AuxDialog;
struct VyEFFDATA;

// The auxiliary parameter dialog: the extended echo and reverb parameters (both echoes with
// their taps and sends, damping, cut filters, the reverb's tone, reflections, warmth and
// pre-filters), the compressors of ten channels and the four channel-pair links, in one
// window, captioned in the window's language. Nothing in the application opens it; whoever
// builds it gets a dialog that registers itself with the device, loads the program image and
// follows the effect answers.
class AuxDialog : public QDialog, public IDISPWIDGET
{
    Q_OBJECT
public:
    explicit AuxDialog(QWidget* parent);
    ~AuxDialog() override;

    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;

    void loaddata();

    // Compressors, per channel: switch or knee, threshold, ratio, attack and release.
    uchar AMICswitch = 0, compMIC_threshold = 0, compMIC_ratio = 0;
    WordValue compMIC_attack, compMIC_release;
    uchar BMICswitch = 0, compMIC2_threshold = 0, compMIC2_ratio = 0;
    WordValue compMIC2_attack, compMIC2_release;
    uchar Lmusswitch = 0, compMUS_threshold = 0, compMUS_ratio = 0;
    WordValue compMUS_attack, compMUS_release;
    uchar Rmusswitch = 0, compMUS2_threshold = 0, compMUS2_ratio = 0;
    WordValue compMUS2_attack, compMUS2_release;
    uchar Lmainswitch = 0, compMAIN_threshold = 0, compMAIN_ratio = 0;
    WordValue compMAIN_attack, compMAIN_release;
    uchar Rmainswitch = 0, compMAIN2_threshold = 0, compMAIN2_ratio = 0;
    WordValue compMAIN2_attack, compMAIN2_release;
    uchar subswitch = 0, subthreshold = 0, subratio = 0;
    WordValue subattack, subrelease;
    uchar centswitch = 0, centthreshold = 0, centratio = 0;
    WordValue centattack, centrelease;
    uchar Lsurrswitch = 0, compSURR_threshold = 0, compSURR_ratio = 0;
    WordValue compSURR_attack, compSURR_release;
    uchar Rsurrswitch = 0, compSURR2_threshold = 0, compSURR2_ratio = 0;
    WordValue compSURR2_attack, compSURR2_release;

    // Echo and reverb.
    uchar echo_gain = 0, echo_phase = 0, echo_delay = 0, echo_depth = 0, echo_to_rev = 0, echo_type = 0;
    uchar echo_delay_2 = 0, echo_depth_2 = 0;
    uchar echo1_highdamp = 0, echo2_highdamp = 0, echo1_lowdamp = 0, echo2_lowdamp = 0;
    uchar echo1_predelay = 0, echo2_predelay = 0;
    uchar rev_gain = 0, rev_phase = 0, rev_predelay = 0, rev_time = 0, rev_type = 0, rev_highdamp = 0;
    uchar rev_tone_gain = 0, rev_threshold = 0, rev_prehighpass = 0, rev_prelowpass = 0, rev_tonefreq = 0;
    uchar rev_diffusion = 0, rev_size = 0;
    WordValue rev_balance;
    uchar rev_warmth = 0, rev_speed = 0, rev_preset = 0, rev_gate_threshold = 0;

    // Echo send sets, in the order to main L, R, reverb volume, the three phases, tap delay,
    // tap to main L, R, reverb volume and the tap's three phases.
    uchar echo1_ML_vol = 0, echo1_MR_vol = 0, echo1_REV_vol = 0, echo1_ML_phase = 0, echo1_MR_phase = 0;
    uchar echo1_REV_phase = 0, echo1_tap_delay = 0, echo1_tap_ML_vol = 0, echo1_tap_MR_vol = 0;
    uchar echo1_tap_REV_vol = 0, echo1_tap_ML_phase = 0, echo1_tap_MR_phase = 0, echo1_tap_REV_phase = 0;
    uchar echo2_ML_vol = 0, echo2_MR_vol = 0, echo2_REV_vol = 0, echo2_ML_phase = 0, echo2_MR_phase = 0;
    uchar echo2_REV_phase = 0, echo2_tap_delay = 0, echo2_tap_ML_vol = 0, echo2_tap_MR_vol = 0;
    uchar echo2_tap_REV_vol = 0, echo2_tap_ML_phase = 0, echo2_tap_MR_phase = 0, echo2_tap_REV_phase = 0;

    // Cut filters: frequency table indexes and slope indexes.
    WordValue echo_lowcut_freq, echo_highcut_freq, rev_lowcut_freq, rev_highcut_freq;
    uchar echo_lowcut_slope = 0, echo_highcut_slope = 0, rev_lowcut_slope = 0, rev_highcut_slope = 0;

    // Channel-pair links, 0 or 1.
    uchar miclink = 0, muslink = 0, mainlink = 0, surrlink = 0;

    uchar rev_extra_hidden = 1; // 1 while the reverb modulation and preset rows are hidden
    int ktime_time = 0;

    // Pending changes, one per value.
    ChangeCounter kc_AMICswitch, kc_compMIC_threshold, kc_compMIC_ratio, kc_compMIC_attack, kc_compMIC_release;
    ChangeCounter kc_BMICswitch, kc_compMIC2_threshold, kc_compMIC2_ratio, kc_compMIC2_attack,
        kc_compMIC2_release;
    ChangeCounter kc_Lmusswitch, kc_compMUS_threshold, kc_compMUS_ratio, kc_compMUS_attack, kc_compMUS_release;
    ChangeCounter kc_Rmusswitch, kc_compMUS2_threshold, kc_compMUS2_ratio, kc_compMUS2_attack,
        kc_compMUS2_release;
    ChangeCounter kc_Lmainswitch, kc_compMAIN_threshold, kc_compMAIN_ratio, kc_compMAIN_attack,
        kc_compMAIN_release;
    ChangeCounter kc_Rmainswitch, kc_compMAIN2_threshold, kc_compMAIN2_ratio, kc_compMAIN2_attack,
        kc_compMAIN2_release;
    ChangeCounter kc_subswitch, kc_subthreshold, kc_subratio, kc_subattack, kc_subrelease;
    ChangeCounter kc_centswitch, kc_centthreshold, kc_centratio, kc_centattack, kc_centrelease;
    ChangeCounter kc_Lsurrswitch, kc_compSURR_threshold, kc_compSURR_ratio, kc_compSURR_attack,
        kc_compSURR_release;
    ChangeCounter kc_Rsurrswitch, kc_compSURR2_threshold, kc_compSURR2_ratio, kc_compSURR2_attack,
        kc_compSURR2_release;
    ChangeCounter kc_echo_gain, kc_echo_phase, kc_echo_delay, kc_echo_depth, kc_echo_to_rev, kc_echo_type;
    ChangeCounter kc_echo_delay_2, kc_echo_depth_2, kc_echo1_highdamp, kc_echo2_highdamp, kc_echo1_lowdamp,
        kc_echo2_lowdamp, kc_echo1_predelay, kc_echo2_predelay;
    ChangeCounter kc_rev_gain, kc_rev_phase, kc_rev_predelay, kc_rev_time, kc_rev_type, kc_rev_highdamp,
        kc_rev_tone_gain, kc_rev_threshold, kc_rev_prehighpass, kc_rev_prelowpass, kc_rev_tonefreq,
        kc_rev_diffusion, kc_rev_size, kc_rev_balance, kc_rev_warmth, kc_rev_speed, kc_rev_preset,
        kc_rev_gate_threshold;
    ChangeCounter kc_echo1_ML_vol, kc_echo1_MR_vol, kc_echo1_REV_vol, kc_echo1_ML_phase, kc_echo1_MR_phase,
        kc_echo1_REV_phase, kc_echo1_tap_delay, kc_echo1_tap_ML_vol, kc_echo1_tap_MR_vol, kc_echo1_tap_REV_vol,
        kc_echo1_tap_ML_phase, kc_echo1_tap_MR_phase, kc_echo1_tap_REV_phase;
    ChangeCounter kc_echo2_ML_vol, kc_echo2_MR_vol, kc_echo2_REV_vol, kc_echo2_ML_phase, kc_echo2_MR_phase,
        kc_echo2_REV_phase, kc_echo2_tap_delay, kc_echo2_tap_ML_vol, kc_echo2_tap_MR_vol, kc_echo2_tap_REV_vol,
        kc_echo2_tap_ML_phase, kc_echo2_tap_MR_phase, kc_echo2_tap_REV_phase;
    ChangeCounter kc_echo_lowcut_freq, kc_echo_lowcut_slope, kc_echo_highcut_freq, kc_echo_highcut_slope,
        kc_rev_lowcut_freq, kc_rev_lowcut_slope, kc_rev_highcut_freq, kc_rev_highcut_slope;
    ChangeCounter kc_muslink, kc_miclink, kc_mainlink, kc_surrlink;

    // The rows in send order; tests and the bench find them by name.
    const RowEngine& valueRows() const { return rows; }
    // Effect-type requests sent that the processor has not answered yet.
    int echoAnswersDue = 0;
    int reverbAnswersDue = 0;

signals:
    void notifyRefresh(int cmd, int arg1, int arg2);
    void notifyTimeOut();

public slots:
    void onRefresh(int cmd, int arg1, int arg2);
    void onTimeOut();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // One compressor channel: its processor channel number, image block, members, counters and
    // widgets, in the order the tick sends attack, release, threshold and switch.
    struct Compressor
    {
        int channel;
        int block;
        const char* names[5]; // switch, threshold, ratio, attack, release
        uchar* sw;
        uchar* threshold;
        uchar* ratio;
        WordValue* attack;
        WordValue* release;
        ChangeCounter* counters[5];
        QComboBox* switchCombo;
        QAbstractSlider* thresholdSlider;
        QAbstractSpinBox* thresholdBox;
        QAbstractSlider* ratioSlider;
        QComboBox* ratioCombo;
        QAbstractSlider* attackSlider;
        QAbstractSpinBox* attackBox;
        QAbstractSlider* releaseSlider;
        QAbstractSpinBox* releaseBox;
        Codec thresholdCodec;
        int partner;  // index of the other channel of the pair, or -1
        int pairByte; // the pair's link byte in the program image, or -1
    };
    // A compressor's one-byte settings by their place in the image block.
    enum class Limit { Switch = 0, Threshold = 1, Ratio = 2 };

    void declareRows();
    void declareCompressors();
    void bindControls();
    void declareLocks();
    ParamRow& rowOf(const uchar* member);
    const Compressor* linkedPartner(const Compressor& c) const;
    void copyTimeToPartner(const Compressor& c, WordValue* Compressor::*time);
    void applyLimit(const Compressor& c, Limit limit);
    void setDualEchoPresets();
    void setLink(QCheckBox* box);
    void followLanguage();
    void showEchoMode();
    void sendLinks();
    void rereadLinkedProgram();
    void showRevExtras(bool shown);
    void takeEffectRecord(const VyEFFDATA& record);
    void applyEffectAnswer();
    void readLinks();
    void showPhases();
    void showPreLowPassSuffix();
    void loadRows(std::initializer_list<const uchar*> members);

    Ui_AuxDialog* ui;
    QProgressDialog progress;
    RowEngine rows;
    std::array<Compressor, 10> compressors{};
    LockOverlays overlays;
    std::vector<Caption> captions;
    LanguageWatch language;
};
