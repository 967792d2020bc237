#pragma once

#include "IDISPWIDGET.h"
#include "captiontable.h"
#include "lockoverlays.h"
#include "pagepattern.h"
#include "rowengine.h"

#include <QWidget>

#include <vector>

class EffectParamTree;
class IDEVICE;
class Ui_FormMikeEffect;

// The microphone effect page of the channel views 6 (echo) and 11 (reverb): echo taps and
// mode, reverb room, pre-delay, time and warmth, and the direct/echo/reverb mix. Every edit is
// kept in a member, most also in the program image, and sent on the next tick as one command
// 0x41 frame. Choosing an echo mode or a room type asks the processor for that mode's or
// room's parameters; its answer (refresh 65) sets the dependent values.
class FormMikeEffect : public QWidget, public IDISPWIDGET
{
    Q_OBJECT
public:
    explicit FormMikeEffect(QWidget* parent = nullptr);
    ~FormMikeEffect() override;

    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;

    void loaddata();
    void language_run();
    void toSetupUI();

    // The parameter tree with its reverb room presets, kept inside the page.
    EffectParamTree& parameterTree() { return *paramTree; }

    // The page's values, in the processor's encodings.
    uchar direct_gain = 100;
    uchar direct_phase = 0;
    uchar echo_gain = 41;
    uchar echo_phase = 0;
    uchar echo_delay = 20;
    uchar echo_depth = 60;
    uchar echo_to_rev = 0;
    uchar rev_gain = 41;
    uchar rev_phase = 0;
    uchar rev_predelay = 0;
    uchar rev_time = 37;
    uchar rev_type = 0;
    uchar echo_type = 0;
    uchar Direct_marcodelay = 3; // direct sound image position; stored, never sent
    uchar echo1_predelay = 0;
    uchar echo2_predelay = 0;
    uchar echo_delay_2 = 20;
    uchar echo_depth_2 = 60;
    uchar rev_made_vol = 0;
    // Controls outside the page's visible area; kept, never sent.
    uchar Effect_ratio = 10;
    uchar FBC_SW = 0;
    uchar FBC_PREC = 0;
    uchar FBC_MODE = 0;
    uchar echoreverbdepth = 30;

signals:
    void notifyRefresh(int cmd, int arg1, int arg2);

public slots:
    void onRefresh(int cmd, int arg1, int arg2);

protected:
    void changeEvent(QEvent* e) override;

private slots:
    void on_comboBox_echo_type_currentIndexChanged(int index);
    void on_radioButton_clicked();
    void on_radioButton_2_clicked();
    void on_radioButton_3_clicked();

private:
    // The rows in the order the tick sends them.
    enum Row {
        DirectGain, DirectPhase, DirectMarcodelay, EchoGain, EchoPhase, EchoDelay, EchoDepth, EchoDelay2,
        EchoDepth2, EchoToRev, EchoType, RevGain, RevPhase, RevPredelay, RevTime, RevType, Echo1Predelay,
        Echo2Predelay, RevMadeVol,
    };

    void declareRows();
    void declareLegacyRows();
    void declareCaptions();
    void setDualEchoPresets();
    void setRoomTypeTime();
    void applyEffectAnswer();
    void showPanelOfChannel(uchar channel);

    Ui_FormMikeEffect* ui;
    LanguageWatch language{39};
    EffectParamTree* paramTree = nullptr;
    RowEngine rows;
    RowEngine legacyRows; // bound so their values are kept; never loaded or sent
    std::vector<Caption> captions;
    LockOverlays overlays;

    ChangeCounter kc_direct_gain, kc_direct_phase, kc_echo_gain, kc_echo_phase, kc_echo_delay, kc_echo_depth,
        kc_echo_to_rev, kc_rev_gain, kc_rev_phase, kc_rev_predelay, kc_rev_time, kc_rev_type, kc_echo_type,
        kc_Direct_marcodelay, kc_echo_delay_2, kc_echo_depth_2, kc_echo1_predelay, kc_echo2_predelay,
        kc_rev_made_vol;
    ChangeCounter kc_Effect_ratio, kc_FBC_SW, kc_FBC_PREC, kc_FBC_MODE, kc_echoreverbdepth;

    // Echo mode and room type requests whose answer has not come yet. A parameter write's
    // one-byte answer also raises refresh 65 and leaves the rest of the effect record as an
    // earlier answer left it; only a record that answers an outstanding request is applied.
    int echoAnswersDue = 0;
    int roomAnswersDue = 0;
};
