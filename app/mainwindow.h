#pragma once

#include "heartbeat.h"
#include "topmolt.h"
#include "ui_mainwindow.h"

#include <QMainWindow>

#include <optional>

class CWidgetDevice;

// The application's one window: it carries the application's style sheet, holds the page
// container, drives every page with the 50 ms heartbeat (asleep while nothing is pending),
// swallows mouse input application-wide while a long operation runs, lays out the container
// and the response graph on every size change, and disconnects from the processor when it
// closes.
class CMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Long operations raise the device's delay time above this while they run.
    static constexpr int kInputBlockedAbove = 2;
    // The window's fixed size, as its form gives it, in device-independent pixels: start-up
    // needs it before the window exists, to choose the screen's scale.
    static constexpr QSize kFixedSize{1014, 712};

    CMainWindow();

    CWidgetDevice* pageContainer() const { return ui.widget; }
    // Once the heartbeat sleeps, the window shows all it has been given and stays as it is
    // until input or the device wakes it.
    bool isTicking() const { return heartbeat.isBeating(); }

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Tab and Backtab move among the controls on screen, in reading order.
    bool focusNextPrevChild(bool next) override;

private:
    void layoutForSize();
    void layoutGraph();

    Ui::MainWindow ui;
    Heartbeat heartbeat;
    // From a close during a long operation on: that operation ends without another wait or
    // frame, so that the event loop can end.
    std::optional<AbandonedOperations> abandonedOperations;
    int lastWidth = 1014;
    int lastHeight = 700;
};
