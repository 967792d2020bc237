#pragma once

#include "IDISPWIDGET.h"
#include "captiontable.h"
#include "lockoverlays.h"
#include "outchannellayout.h"
#include "outchannelshared.h"
#include "pagepattern.h"
#include "ui_widgetoutchannel.h"

#include <QProgressDialog>
#include <QWidget>

#include <array>
#include <vector>

class QAbstractButton;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

// The output channel editor: parametric and graphic EQ, crossover filters, input trims,
// microphone input selection and music input gains of the device's current channel. The page
// container builds three; all of them follow every refresh and tick, and only the visible
// one is edited (its slots act only while their widget has focus).
class CWidgetOutChannel : public QWidget, public IDISPWIDGET, private Ui::WidgetOutChannel
{
    Q_OBJECT
public:
    explicit CWidgetOutChannel(QWidget* parent = nullptr);
    ~CWidgetOutChannel() override;

    // Only emit: the device may call refresh on the link thread.
    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;

    // Places the parametric EQ panel, its row captions and the two EQ buttons for a channel
    // view 0 to 13.
    void updateUI(int type);
    void toSetupUi(QWidget* parent);

signals:
    void notifyRefresh(int cmd, int arg1, int arg2);
    void notifyTimeOut();

public slots:
    void onRefresh(int cmd, int arg1, int arg2);
    void onTimeOut();

private slots:
    // Bound by name by the form.
    void on_radioButton_peq_clicked();
    void on_radioButton_geq_clicked();
    void on_btnOutEQReset_clicked();

private:
    // The widgets of one parametric band strip, band index 0 to 14.
    struct BandStrip
    {
        QWidget* strip = nullptr;
        QSlider* gainSlider = nullptr;
        QDoubleSpinBox* gainBox = nullptr;
        QSpinBox* freqBox = nullptr;
        QSpinBox* qBox = nullptr;
        QPushButton* bypass = nullptr;
        QPushButton* zeroDb = nullptr;
        std::array<QPushButton*, 5> typeButtons{}; // by band type 0 to 4
        QComboBox* typeCombo = nullptr;
    };
    // The widgets of one graphic EQ strip, band index 0 to 9.
    struct GeqStrip
    {
        QWidget* strip = nullptr;
        QSlider* slider = nullptr;
        QLabel* gain = nullptr;
        QLabel* caption = nullptr;
        QPushButton* zeroDb = nullptr;
    };
    // One input trim: shown dB = raw x 0.5 - offset; stored in the page and the program image
    // and sent at once with its parameter id.
    struct TrimControl
    {
        QSlider* slider;
        QDoubleSpinBox* box;
        double offset;
        uchar* member;
        int imageByte;
        uchar id;
    };
    const std::array<TrimControl, 5>& trimControls() const { return trims; }
    void storeTrim(int trim, uchar raw);

    void findStrips();
    void buildCaptions();
    void applyStripSheets();

    void language_run();
    // What the tick's layout step shows besides what a refresh or a view change may move:
    // the channel, the image's microphone link and sing/dance mode, the link button and the
    // function lock. The step runs again when one of them differs from its last run.
    struct LayoutInputs
    {
        int ch = -1;
        uchar micLink = 0;
        bool micLinkChecked = false;
        uchar operMode = 0;
        std::array<uchar, 4> lock{};
        bool operator==(const LayoutInputs& other) const;
    };
    LayoutInputs layoutInputs(int ch) const;
    void layoutChannel(int ch);
    void followLocks(const ChannelLayout& layout);

    void setupChannel();
    void displayRefresh();
    void showBandStrips();
    void syncFilterCaptions();
    void applyAuxMode(const AuxModeRule& rule, uchar mode);
    void loadProgramBytes();
    void readTrims();

    // Editing (outchanneledit.cpp).
    enum class BandItem { Freq, Type, Bypass, Q };
    void bindControls();
    void editBand(int band, const QWidget* guard, std::array<int, 30>& values, std::array<int, 30>& counters,
                  int value);
    void onGainSlider(int band, int value);
    void onGainBox(int band, double value);
    void onZeroDb(int band);
    void onQ(int band, int value);
    void onTypeButton(int band, int type);
    void onOutEQGain_pressed(int band);
    void setSelectEqIndex(int index);
    void onSetPEQReset();
    void onGeqSlider(int band, int value);
    void onGeqZeroDb(int band);
    void onHighPassFreq(int value);
    void onLowPassFreq(int value);
    void onSteepness(bool highPass, QComboBox* steepness);
    void onSlopeType(bool highPass);
    void SetHSlope(int value);
    void SetLSlope(int value);
    QComboBox* highSteepnessBox() const;
    QComboBox* lowSteepnessBox() const;
    void writeSlope(bool highPass, int code);
    void onTrimSlider(int trim);
    void onTrimBox(int trim);
    void onMicSelect(int row, bool columnB);
    void onMikeFilter(bool highPass, int index);
    void onSimulateSlider();
    void onSimulateBox();
    void onNumberSlider();
    void onNumberBox();
    void on_ButtonMicLink_clicked(bool);
    void setEqMode(uchar mode);
    void on_btnBypass_clicked(bool checked);
    void preset_peq(int ch);
    void preset_geq(int ch);
    void GEQ_RESET();
    void keyPressLeftRight(int leftOrRight);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The tick's serving (outchanneltick.cpp).
    void serveBandReset(int ch, int e);
    bool serveBandItem(int ch, int b, BandItem item, std::array<int, 30>& values, std::array<int, 30>& counters);
    void bandWrite(int ch, int b, BandItem item, int value);
    void serveGainShown(int ch, int e);
    void serveGainSent(int ch, int e);
    void serveGeq(int ch, int g);
    void serveHighPass(int ch);
    void serveLowPass(int ch);
    void serveInputs();
    void serveMicLink();
    void flushPending(int ch, int exceptBand, int exceptGeq, bool all);

    void loaddata();
    void SetData_HPandLP();
    void SetPEQType(int band, int type);
    QString get_str(int value) const;
    void setCurSelectPeqIndex(int index);
    void applyGainHighlight();
    // Holds the highlight's restyling back while it lives: loaddata moves every band slider,
    // and each one selects its band; only the band selected last is restyled.
    class HighlightBatch
    {
    public:
        explicit HighlightBatch(CWidgetOutChannel& page) : page(page) { ++page.highlightBatches; }
        ~HighlightBatch()
        {
            if (--page.highlightBatches == 0)
                page.applyGainHighlight();
        }
        HighlightBatch(const HighlightBatch&) = delete;
        HighlightBatch& operator=(const HighlightBatch&) = delete;

    private:
        CWidgetOutChannel& page;
    };

    // Widgets of a channel group and the page's own widgets, set once after the form.
    std::array<BandStrip, kPeqBands> bands;
    std::array<GeqStrip, kGeqBands> geqStrips;
    std::array<TrimControl, 5> trims{};
    std::vector<Caption> captions;
    ChannelLayouts layouts;
    LockOverlays overlays;

    QProgressDialog progress;
    LanguageWatch language{237};
    LayoutInputs laidOut;
    bool layoutStale = true; // a refresh or a view change may have moved what the step places
    uchar old_ch = 5;
    uchar old_peq = 9;
    uchar old_geq = 9;
    uchar old_count = 0;
    int ktime_time = 0;
    int curSelectPeqIndex = -1;
    int highlightedBand = -1; // the band whose gain slider wears the highlight
    int highlightBatches = 0;
    int m_nChannel = 0;
    // The channel the user's pending edits were made on: the one the last tick or channel
    // change laid out. Every event refreshes m_nChannel, a band selection before 224 too.
    int editedChannel = 0;

    std::array<int, 30> m_eqGainCnt{};
    std::array<int, 30> m_eqFreqCnt{};
    std::array<int, 30> m_eqQCnt{};
    std::array<int, 60> m_eqreset{};
    std::array<int, 30> m_eqTypeCnt{};
    std::array<int, 30> m_eqPassCnt{};
    std::array<int, 30> m_eqGain{};
    std::array<int, 30> m_eqFreq{};
    std::array<int, 30> m_eqQ{};
    std::array<int, 30> m_GeqGainCnt{};
    std::array<int, 30> m_GeqGain{};
    std::array<int, 30> m_eqType{};
    std::array<int, 30> m_eqPass{};

    uchar Mic1_in_select = 1;
    uchar Mic24_in_select = 1;
    uchar Mic35_in_select = 2;
    uchar mic1_selece = 0;
    uchar mic24_selece = 0;
    uchar mic35_selece = 0;
    uchar musDit = 0;
    uchar munberr = 24;
    uchar musDit_change = 0;
    uchar munber_change = 0;
    int m_outHPFFreqCnt = 0;
    int m_outLPFFreqCnt = 0;
    int m_outHPFFreq = 34;
    int m_outLPFFreq = 395;
    uchar dsk_analogBgmGain = 0;
    uchar dsk_analogDvdGain = 0;
    uchar dsk_btGain = 0;
    uchar dsk_hdmiGain = 0;
    uchar dsk_upanGain = 0;
    uchar miclink = 1;
    uchar mic_onlink = 0;
    // The form shows the crossover rows of mode 0 (centre and subwoofer) until a mode arrives.
    uchar AuxChannelMode = 0;

    friend class OutChannelProbe; // tests read the members they check
};
