#pragma once

#include "IDISPWIDGET.h"
#include "captiontable.h"
#include "lockoverlays.h"
#include "pagepattern.h"
#include "programimage.h"
#include "rowengine.h"
#include "wordvalue.h"
#include "ui_formdelaycompress.h"

#include <QProgressDialog>
#include <QWidget>

#include <array>
#include <vector>

class IDEVICE;

// One channel's multi-point curve: 33 curve bytes (the rest of the 40 never read) and the three
// control points as x, y byte pairs, each half the editor's pixel coordinate.
struct MultiPointCurve
{
    std::array<uchar, 40> pointvol{};
    std::array<uchar, 6> point6{};
};

// The delay and dynamics page of channel views 4, 5, 9, 10 (the output-channel area) and 13
// (alone): output delays with their switches, the compressors of ten channels, the subwoofer's
// attack and release, the multi-point curves, the pair links and the subwoofer and centre
// phases. Edits are kept in members and the device cache and sent by the 50 ms tick.
class Formdelaycompress : public QWidget, public Ui::Formdelaycompress, public IDISPWIDGET
{
    Q_OBJECT
public:
    explicit Formdelaycompress(QWidget* parent = nullptr);
    ~Formdelaycompress() override;

    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;

    void Initdata();
    void loaddata();
    void YinChanOrefresh();
    void OnrefshChCompress(int ch);
    void OnrefshChComDuo(int ch);
    static float getOutputdBu(int index, float value);
    void SetModech(int m);
    void SetDisMode(int mode);
    void language_run();

    // The page's values; channel numbers of the channel bar (0, 1 mics, 2, 3 music, 4 sub,
    // 5 centre, 7, 8 main, 9, 10 surround).
    WordValue Adelay, Bdelay, Sdelay, Cdelay, Ldelay, Rdelay, SUdelay, SURdelay;
    uchar flagvalue2 = 0, flagvalue3 = 0, flagvalue4 = 0, flagvalue5 = 0, flagvalue7 = 0, flagvalue8 = 0,
          flagvalue9 = 0, flagvalue10 = 0;
    uchar musdellink = 0, maindellink = 0, surrdellink = 0;

    uchar AMICswitch = 0, BMICswitch = 0, Lmusswitch = 0, Rmusswitch = 0, subswitch = 0, centswitch = 0,
          Lmainswitch = 0, Rmainswitch = 0, Lsurrswitch = 0, Rsurrswitch = 0;
    uchar compMIC_threshold = 0, compMIC2_threshold = 0, compMUS_threshold = 0, compMUS2_threshold = 0,
          subthreshold = 0, centthreshold = 0, compMAIN_threshold = 0, compMAIN2_threshold = 0,
          compSURR_threshold = 0, compSURR2_threshold = 0;
    uchar compMIC_ratio = 0, compMIC2_ratio = 0, compMUS_ratio = 0, compMUS2_ratio = 0, subratio = 0,
          centratio = 0, compMAIN_ratio = 0, compMAIN2_ratio = 0, compSURR_ratio = 0, compSURR2_ratio = 0;
    WordValue sub_attack, sub_release;

    // Curves by image slot: mic A, mic B, music L, music R, main L, main R, sub, centre,
    // surround L, surround R.
    std::array<MultiPointCurve, 10> curves;

    uchar miclink = 0, muslink = 0, mainlink = 0, surrlink = 0;
    uchar phase_sub = 0, phase_cent = 0;
    uchar COMmodel = 1;

    int curlimit = 0;
    int curch = 0;
    int ktime_time = 0;
    int ktime_times = 0;
    uchar AuxChannelMode = 0;

    // The two bytes of the device settings the page follows: dance copy current, sing/dance mode.
    uchar sub_dance = 0;
    uchar sub_mode = 0;
    // The program image as the last refresh found it; the phases are read from it.
    _struct_zt_data tem;

    ChangeCounter kc_Adelay, kc_Bdelay, kc_Sdelay, kc_Cdelay, kc_Ldelay, kc_Rdelay, kc_SUdelay, kc_SURdelay;
    ChangeCounter kc_compAMIC_switch, kc_compBMIC_switch, kc_compLmus_switch, kc_compRmus_switch,
        kc_compsub_switch, kc_compcent_switch, kc_compLmain_switch, kc_compRmain_switch, kc_compLsurr_switch,
        kc_compRsurr_switch;
    ChangeCounter kc_compMIC_threshold, kc_compMIC2_threshold, kc_compMUS_threshold, kc_compMUS2_threshold,
        kc_compsub_threshold, kc_compcent_threshold, kc_compMAIN_threshold, kc_compMAIN2_threshold,
        kc_compSURR_threshold, kc_compSURR2_threshold;
    ChangeCounter kc_compMIC_ratio, kc_compMIC2_ratio, kc_compMUS_ratio, kc_compMUS2_ratio, kc_compsub_ratio,
        kc_compcent_ratio, kc_compMAIN_ratio, kc_compMAIN2_ratio, kc_compSURR_ratio, kc_compSURR2_ratio;
    ChangeCounter kc_sub_attack, kc_sub_release, kc_phase_sub, kc_phase_cent, KC_COMmodel0, KC_COMmodel1;
    ChangeCounter mic_onlink, mus_onlink, main_onlink, surr_onlink;

    // The curve of a channel; null for a channel without one.
    MultiPointCurve* curveOf(int ch);
    // The ratio index the compressor curve draws for a channel's ratio list position.
    static int curveRatioIndex(int ch, int position);
    // The channel's ratio list position whose curve index lies nearest to a dragged curve index,
    // the lower one on a tie; the subwoofer's list is the curve's own scale.
    static int ratioPosition(int ch, int curveIndex);

signals:
    void notifyRefresh(int cmd, int arg1, int arg2);
    void notifyTimeOut();

public slots:
    void onRefresh(int cmd, int arg1, int arg2);
    void onTimeOut();
    void changedance();

private:
    // The rows in the order the tick sends them; the delay switches share their delay's counter
    // and are sent with it.
    enum Row {
        ModelTo0, ModelTo1,
        DelayB, DelayA, DelayL, DelayR, DelayS, DelayC, DelaySU, DelaySUR,
        Release, Attack,
        LinkMusic, LinkMain, LinkSurround, LinkMic,
        MicASwitch, MicBSwitch, MicARatio, MicBRatio, MicAThreshold, MicBThreshold, PhaseSub, PhaseCent,
        MusLSwitch, MusRSwitch, MusLRatio, MusRRatio, MusLThreshold, MusRThreshold,
        MainLSwitch, MainRSwitch, MainLRatio, MainRRatio, MainLThreshold, MainRThreshold,
        SurLSwitch, SurRSwitch, SurLRatio, SurRRatio, SurLThreshold, SurRThreshold,
        CentSwitch, CentRatio, CentThreshold, SubSwitch, SubRatio, SubThreshold,
        SwitchB, SwitchA, SwitchL, SwitchR, SwitchS, SwitchC, SwitchSU, SwitchSUR,
        RowCount
    };

    // One compressor's rows and channel.
    struct Compressor
    {
        int ch;
        Row sw, ratio, threshold;
    };
    // The delay row of a channel and its program-image word.
    struct Delay
    {
        int ch;
        Row delay, sw;
        int imageWord;
    };

    void declareRows();
    void bindEditedRows();
    void delayEdited(const Delay& d);
    void compressorEdited(const Compressor& c, Row Compressor::*family, void (IDEVICE::*setCache)(int, uchar));
    // The other channel of a linked compressor pair; null when the pair's image link byte is 0
    // (a pair linked on the channel bar counts) and for the centre and the subwoofer.
    static const Compressor* linkedCompressor(const Compressor& c);
    // The other channel of a pair whose image link byte is set; -1 when unlinked or unpaired.
    static int linkedChannel(int ch);
    static const Compressor* compressorOf(int ch);
    // Shows a raw value on a row's widgets, its member left as it is (a linked partner).
    static void showRaw(ParamRow& row, int raw);
    void compressorLinkClicked(QCheckBox* partnerBox, uchar* flag, ChangeCounter* counter, int image, bool checked);
    void delaySwitchClicked(const Delay& d);
    void delayLinkClicked(const Delay& source, const Delay& target, QCheckBox* partnerBox, bool checked);
    // The other channel of a delay pair; null for the subwoofer and the centre.
    static const Delay* delayPartner(const Delay& d);
    // The page's delay-link flag of a channel's pair; null without a pair.
    uchar* delayLinkFlag(int ch);
    void declareDelayRows(std::vector<ParamRow>& list);
    void declareCompressorRows(std::vector<ParamRow>& list);
    void declareCaptions();
    // The delay titles of the subwoofer group, which follow the auxiliary output mode.
    std::vector<Caption> delayTitles(int mode) const;
    void loadProgram();
    void loadLinkFlags();
    void takePhases();
    void showPhases();
    void showCompressor(const Compressor& c, bool toCache);
    void applyCurveOverlays(const ZTSTATES& status);
    // Tick steps 4 and 5: a moved multi-point handle or compressor-curve handle taken into the
    // page; false when the tick ends there (a linked pair).
    bool takeMultiPointChange();
    bool takeCompressorCurveChange();
    bool takeCurveThreshold(const Compressor& c);
    bool takeCurveRatio(const Compressor& c);
    // A value dragged on the compressor curve stored as the row's own edit; false when linked.
    bool storeCurveValue(const Compressor& c, Row Compressor::*family, int raw);

    void bindMultiPointControls();
    void switchView(bool multiPoint);
    void closeMultiPointView();
    void showSingleCurveView(bool shown);
    // The single compressor curve and its labels.
    std::array<QWidget*, 4> singleCurveWidgets() const;
    void selectCurveChannel(int position);
    void controlPointEdited(int handle, bool vertical, int value);
    void resetCurve();
    void sendCurve(int ch);
    // The control-point boxes show a curve's points; their signals blocked, they move no handle.
    void showControlPoints(const MultiPointCurve& curve);
    void expanderEdited(int dB);
    static void storeExpanderMaximum(int dB);
    bool serveLinks();
    void rereadAfterLink();
    void fillOutputTable();
    Copy phaseCopy() const { return sub_dance == 1 ? Copy::Dance : Copy::Sing; }

    static const std::array<Compressor, 10> kCompressors; // in the order loads show them
    static const std::array<Delay, 8> kDelays;            // in the order loads show them

    // The output column's cells as the tick last filled them: a cell is made once, its text
    // set again only when its curve point changed.
    struct OutputCell
    {
        QTableWidgetItem* item = nullptr;
        uchar point = 0;
    };
    std::array<OutputCell, zt::kCurvePointCount> outputCells{};

    RowEngine rows;
    std::vector<Caption> captions;
    LockOverlays overlays;
    LanguageWatch language{10};
    QProgressDialog progress;
};
