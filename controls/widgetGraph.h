#pragma once

#include "IDISPWIDGET.h"
#include "graphdrawing.h"
#include "grapheditor.h"
#include "lockoverlays.h"
#include "ui_widgetgraph.h"

#include <QTimer>
#include <QWidget>

#include <memory>

// The EQ and crossover response graph of the current output channel: the page that follows the
// device's refreshes and ticks. What it draws is GraphDrawing's, how a point or a key edits the
// image and reaches the processor GraphEditor's; the page adds the lock veil and routes the
// input. It keeps no values of its own.
class CWidgetGraph : public QWidget, public Ui_WidgetGraph, public IDISPWIDGET
{
    Q_OBJECT
public:
    static constexpr int kBandPoints = GraphDrawing::kBandPoints;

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

    const CAudioCurve& channelCurve(int ch) const { return m_drawing->channelCurve(ch); }
    const CHoverPoint& bandPoint(int band) const { return m_drawing->bandPoint(band); }
    const CHoverPoint& highPassPoint() const { return m_drawing->highPassPoint(); }
    const CHoverPoint& lowPassPoint() const { return m_drawing->lowPassPoint(); }
    // Sends still due for a band: redraws follow while any is due.
    int pendingMark(int ch, int band) const { return m_editor->pendingMark(ch, band); }
    double topLevel(int ch) const { return m_drawing->topLevel(ch); }
    uchar auxOutputMode() const { return m_drawing->auxOutputMode(); }
    unsigned int tickCount() const { return m_editor->tickCount(); }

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
    void redrawChannel(int ch);
    // Lock veil and input.
    void updateLockVeil();
    void applyCurveInput();

    QTimer* m_fastTimer; // child "graphFastTimer"
    std::unique_ptr<GraphDrawing> m_drawing; // both built on the form's curve widget
    std::unique_ptr<GraphEditor> m_editor;
    uchar m_language = 237;
    LockOverlays m_overlays;
};
