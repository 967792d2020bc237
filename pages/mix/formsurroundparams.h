#pragma once

#include "IDISPWIDGET.h"
#include "captiontable.h"
#include "channelpair.h"
#include "lockoverlays.h"
#include "mixmodel.h"
#include "pagepattern.h"
#include "programimage.h"
#include "rowengine.h"
#include "ui_formsurroundparams.h"

#include <QWidget>

#include <vector>

// The page of the two auxiliary (surround) outputs, channel views 9 and 10: one set of controls
// edits the side that is the current channel: its volume, the microphone direct sound, echo,
// reverb and music fed to it, and its phase. Each edit goes out on the tick with command 0x54
// into the sing or the dance copy, following the surround L/R link, and the page reloads the
// side through the refresh 193 it raises. The legacy controls outside the page's area keep
// their values in step and are never sent.
class FormSurroundParams : public QWidget, private Ui::FormSurroundParams, public IDISPWIDGET
{
    Q_OBJECT
public:
    explicit FormSurroundParams(QWidget* parent = nullptr);
    ~FormSurroundParams() override;

    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;

    void loaddata();
    void language_run();
    // The caption of the output volume for the surround channel shown.
    Caption volumeCaption() const;

    // The current side's values, in the processor's encodings (gains: dB = value x 0.5 - 30.5).
    uchar phase = 0;
    uchar Surroutput = 0;
    uchar Surrdirect = 0;
    uchar Surrrev = 0;
    uchar Surreff = 0;
    uchar Surrmus = 0;
    // The raw output maxima of channels 9 and 10 that the next refresh 224 applies.
    int maxout1 = 73;
    int maxout2 = 73;
    uchar sub_dance = 0; // copies of image 0x838 and 0x839
    uchar sub_mode = 0;
    int m_nChannel = 0;

    // The legacy controls' values: gain 0 to 60, mute, balance index 0 to 40, phase.
    uchar direct_gain = 60, direct_mute = 0, direct_ratio = 20, direct_phase = 0;
    uchar echo_gain = 60, echo_mute = 0, echo_ratio = 20, echo_phase = 0;
    uchar reverb_gain = 60, reverb_mute = 0, reverb_ratio = 20, reverb_phase = 0;
    uchar music_gain = 60, music_mute = 0, music_ratio = 20, music_phase = 0;
    uchar sp_left_delay = 0, sp_right_delay = 0, sp_mode = 0;

public slots:
    void changedance();

signals:
    void notifyRefresh(int cmd, int arg1, int arg2);

private slots:
    void onRefresh(int cmd, int arg1, int arg2);

private:
    // The rows in the tick's order.
    enum Row { Phase, Output, Direct, Rev, Eff, Mus, RowCount };

    void declareRows();
    void declareLegacyRows();
    void declareCaptions();
    void declareLocks();
    void readSelectors();
    void reloadSide();
    void showMembers();
    void applyLocks();
    void showAutoMode();
    void applyMaximum();

    RowEngine rows;
    RowEngine legacyRows; // bound so their values are kept; never sent
    MixOutput output{Wire::SurroundPara, zt::sur_L_sur_R_link, 9, 10};
    std::vector<MixOutput::Value> mixValues; // in the rows' order
    ShownChannel shownChannel{[this] { return MixOutput::hasPending(rows, mixValues); },
                              [this](int channel) { output.sendEach(rows, mixValues, channel); }};
    std::vector<Caption> captions;
    LockOverlays overlays;
    LanguageWatch language{37};

    ChangeCounter kc_phase, K_Surroutput, K_Surrdirect, K_Surrrev, K_Surreff, K_Surrmus;
};
