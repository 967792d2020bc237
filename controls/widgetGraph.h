#pragma once

#include "IDISPWIDGET.h"
#include "audiocurve.h"
#include "coordinatecalculator.h"
#include "curvewidget.h"
#include "lockoverlays.h"
#include "ui_widgetgraph.h"
#include "valuetables.h"

#include <QTimer>
#include <QWidget>

#include <array>

// The EQ and crossover response graph of the current output channel. It draws one curve per
// channel (only the current one shown) over the grid, a point per parametric band ("1" to
// "15") and one for each crossover ("H", "L"), and lets the user drag a point, wheel over it or
// step it with the arrow keys. The page keeps no values of its own: it draws from the
// parameter image and writes edits back into it at once; bands reach the processor throttled
// by the 50 ms tick (at most every 150 ms, twice after the last move), crossovers within one tick.
class CWidgetGraph : public QWidget, public Ui_WidgetGraph, public IDISPWIDGET
{
    Q_OBJECT
public:
    static constexpr int kBandPoints = 15;
    static constexpr int kBandCalculators = 20; // per channel; a channel uses PEQCH_MAX of them

    explicit CWidgetGraph(QWidget* parent = nullptr);
    ~CWidgetGraph() override;

    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;

    // The x pixel of a frequency on the axis-label scale of the main window.
    static int freqToPixel(double f);

    // Shows and hides the points for a channel and its EQ mode.
    void HoverPoint_turn(int ch);

    // Switch the current channel's EQ mode (parametric, graphic) and its all-bypass flag on the
    // processor. No control of this page calls them; they are plain functions, so that the
    // form's connect-by-name looks for no such buttons.
    void on_radioButton_peq_clicked();
    void on_radioButton_geq_clicked();
    void on_btnBypass_clicked(bool bypass);

    const CAudioCurve& channelCurve(int ch) const { return m_channelCurve[size_t(ch)]; }
    const CHoverPoint& bandPoint(int band) const { return m_bandPoints[size_t(band)]; }
    const CHoverPoint& highPassPoint() const { return m_highPassPoint; }
    const CHoverPoint& lowPassPoint() const { return m_lowPassPoint; }
    // Sends still due for a band: redraws follow while any is due.
    int pendingMark(int ch, int band) const { return m_pendingMarks[size_t(ch)][size_t(band)]; }
    double topLevel(int ch) const { return m_topLevels[size_t(ch)]; }
    uchar auxOutputMode() const { return m_auxOutMode; }
    unsigned int tickCount() const { return m_tickCounter; }

signals:
    void notifyRefresh(int cmd, int arg1, int arg2);
    void notifyTimeOut();

public slots:
    void onRefresh(int cmd, int arg1, int arg2);
    void onTimeOut();
    void hoverPointActived(CHoverPoint* pHoverPoint);
    void hoverPointMoved(CHoverPoint* pHoverPoint);
    void hoverWheelUp(CHoverPoint* pHoverPoint);
    void hoverWheelDown(CHoverPoint* pHoverPoint);
    // The fast timer: redraws while band sends are due, and the lock veil.
    void timera_run();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Presses and drags beside the points stop here.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct ParametricBand
    {
        double hz;
        double db;
        int q; // 0 to 39
        uchar type;
    };

    // Redraw from the image.
    ParametricBand parametricBand(int ch, int band) const;
    void feedBand(int ch, int band, const ParametricBand& values, bool bypassed);
    void redrawChannel(int ch);
    void placeBand(int ch, int band);
    void placeHighPass(int ch, bool keepSlopeCode);
    void placeLowPass(int ch, bool keepSlopeCode);
    void placeGraphicBands(int ch);
    void setTopLevels(int group, int value);
    void repaintNow();

    // Lock veil and input.
    void updateLockVeil();
    void applyCurveInput();

    // Editing.
    int bandIndex(const CHoverPoint* point) const;
    int nearestFreqIndex(int x, int min, int max) const;
    int gainIndexAtRow(int y) const;
    void dragBand(int ch, int band, const CHoverPoint& point);
    void dragCrossover(int ch, bool highPass, const CHoverPoint& point);
    void stepCrossover(int ch, bool highPass, int step);
    void stepBandFreq(int ch, int band, int step);
    void stepBandGain(int ch, int band, int step);
    void sendPendingBands();
    void sendPendingCrossover(bool highPass);
    bool anyPendingMark() const;
    bool crossoverKeysActive(const CHoverPoint& point) const;

    uchar m_language = 237;
    std::array<double, kOutChannelCount> m_topLevels;
    uchar m_auxOutMode = 0;
    CCoordinateCalculator m_coordinateCalculator;
    CCoordinateCurve m_coordinateCurve;
    std::array<CAudioCurve, kOutChannelCount> m_channelCurve;
    std::array<uchar, kOutChannelCount> m_visibleFlags;
    std::array<CChannelCalculator, kOutChannelCount> m_channelCalculators;
    std::array<std::array<CPEQCalculator, kBandCalculators>, kOutChannelCount> m_eqCalculator;
    std::array<CXoverCalculator, kOutChannelCount> m_highPassCalculators;
    std::array<CXoverCalculator, kOutChannelCount> m_lowPassCalculators;
    std::array<CHoverPoint, kBandPoints> m_bandPoints;
    CHoverPoint m_highPassPoint;
    CHoverPoint m_lowPassPoint;
    // Per channel and band: sends still due (0 to 3). A channel change keeps them with their
    // channel, so the dragged band goes out, not the new channel's.
    std::array<std::array<int, kBandPoints>, kOutChannelCount> m_pendingMarks{};
    // A dragged crossover waits for the tick; it keeps the channel it was dragged on.
    int m_highPassPending = 0;
    int m_highPassChannel = 0;
    int m_lowPassPending = 0;
    int m_lowPassChannel = 0;
    unsigned int m_tickCounter = 0;
    int m_refreshDepth = 0; // refreshes raised while one is handled repaint with the outer one
    QTimer* m_fastTimer; // child "graphFastTimer"
    LockOverlays m_overlays;
};
