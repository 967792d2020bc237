#pragma once

#include "IDISPWIDGET.h"
#include "captiontable.h"
#include "lockoverlays.h"
#include "outchannellayout.h"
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
    };
    // The widgets of one graphic EQ strip, band index 0 to 9.
    struct GeqStrip
    {
        QWidget* strip = nullptr;
        QSlider* slider = nullptr;
        QLabel* gain = nullptr;
        QLabel* caption = nullptr;
    };

    void findStrips();
    void buildCaptions();
    void applyStripSheets();

    void language_run();
    void layoutChannel(int ch);
    void followLocks(const ChannelLayout& layout);

    void setupChannel();
    void displayRefresh();
    void showBandStrips();
    void syncFilterCaptions();
    void applyAuxMode(const AuxModeRule& rule, uchar mode);
    void loadProgramBytes();
    void readTrims();

    void loaddata();
    void SetData_HPandLP();
    void SetPEQType(int band, int type);
    QString get_str(int value) const;
    void setCurSelectPeqIndex(int index);

    // Widgets of a channel group and the page's own widgets, set once after the form.
    std::array<BandStrip, 15> bands;
    std::array<GeqStrip, 10> geqStrips;
    std::vector<Caption> captions;
    ChannelLayouts layouts;
    LockOverlays overlays;

    QProgressDialog progress;
    LanguageWatch language{237};
    uchar old_ch = 5;
    uchar old_peq = 9;
    uchar old_geq = 9;
    uchar old_count = 0;
    int ktime_time = 0;
    int curSelectPeqIndex = -1;
    int m_nChannel = 0;

    std::array<int, 30> m_eqGainCnt{};
    std::array<int, 30> m_eqFreqCnt{};
    std::array<int, 30> m_eqQCnt{};
    std::array<int, 60> m_eqreset{};
    std::array<int, 30> m_eqTypeCnt{};
    std::array<int, 30> m_eqPassCnt{};
    std::array<int, 30> m_eqGain{};
    std::array<int, 30> m_eqFreq{};
    std::array<int, 15> m_eqQ{};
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
