#include "mainwindow.h"

#include "IDEVICE.h"
#include "IProtocol.h"
#include "logcategories.h"
#include "polishwhenshown.h"
#include "refreshcmd.h"
#include "shownfocus.h"
#include "topmolt.h"
#include "valuetables.h"
#include "widgetGraph.h"
#include "widgetdevice.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QFile>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace {

// The graph's gain labels: x, and y in steps of one fourteenth of the drawing height.
struct GainLabel
{
    const char* name;
    int x;
    int steps;
};

const GainLabel kGainLabels[] = {
    {"label_9", 0, 1},   // +12
    {"label_12", 3, 3},  // +6
    {"label_10", 0, 5},  // 0dB
    {"label_13", 3, 7},  // -6
    {"label_14", 0, 9},  // -12
    {"label_15", 0, 11}, // -18
    {"label_23", 0, 13}, // -24
};

// The graph's frequency labels: each spans from a to b pixels right of its frequency.
struct FrequencyLabel
{
    const char* name;
    double hz;
    int from;
    int to;
};

const FrequencyLabel kFrequencyLabels[] = {
    {"label_16", 20, 11, 45},    {"label_24", 50, 11, 45},    {"label_20", 100, 6, 45},
    {"label_17", 200, 6, 45},    {"label_25", 500, 11, 45},   {"label_21", 1000, 11, 50},
    {"label_18", 2000, 11, 50},  {"label_26", 5000, 11, 50},  {"label_22", 10000, 8, 47},
    {"label_19", 20000, 1, 40},
};

constexpr int kLabelWidth = 21;
constexpr int kLabelHeight = 16;
constexpr int kShutdownDeadlineMs = 300000;

// The frequency of the first table entry that reaches hz, if any does.
std::optional<double> tableFrequencyAtLeast(double hz)
{
    for (int i = 0; i <= kFreqIndexSearchTop; ++i) {
        const double entry = freqIndexToHz(i);
        if (entry >= hz)
            return entry;
    }
    return std::nullopt;
}

// The widths fit the texts in the forms' Windows font; a stand-in font may need a few pixels
// more, and the label grows to the right rather than cut its text.
void placeAxisLabel(QWidget* graph, const char* name, const QRect& place)
{
    auto* label = graph->findChild<QLabel*>(QLatin1String(name));
    const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
    label->setGeometry(place.x(), place.y(), std::max(place.width(), textWidth), place.height());
}

// The application's style sheet, read as Latin-1 up to a NUL byte should the file hold one.
QString applicationStyleSheet()
{
    QFile file(QStringLiteral(":/stylesheet/styleSheet.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray sheet = file.readAll();
    const int end = sheet.indexOf('\0');
    if (end >= 0)
        sheet.truncate(end);
    return QString::fromLatin1(sheet);
}

void tickPages()
{
    topmolt->getDevice()->notifyTimeOut();
}

// Work that comes without a wake: the level meters, the status polling and the link lamp of
// an open link, and a long operation.
bool linkKeepsTicking()
{
    const IDEVICE* device = topmolt->getDevice();
    return device->getConnected() != 0 || device->Get_delaytime() > 0;
}

} // namespace

CMainWindow::CMainWindow() : heartbeat(tickPages, linkKeepsTicking)
{
    // The sheet comes before any child, so that each widget is polished once, with its final
    // rules. Set on the built window, it would either restyle every widget a second time (the
    // window polished first) or miss those a page showed while it was built, which would keep
    // the rules, and the spin boxes the field geometry, worked out before it. The widgets hidden
    // when Qt would polish them wait until they first show.
    new PolishWhenShown(*this);
    setStyleSheet(applicationStyleSheet());
    ui.setupUi(this);
    setWindowTitle(QStringLiteral("Pondrake"));
    qApp->installEventFilter(this);
    heartbeat.start();
}

// Mouse presses, double clicks and moves anywhere in the application wait while a long
// operation runs; releases, the wheel and keys always pass.
bool CMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (topmolt->getDevice()->Get_delaytime() > kInputBlockedAbove)
            return true;
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainWindow::paintEvent(QPaintEvent*)
{
    layoutForSize();
}

void CMainWindow::resizeEvent(QResizeEvent*)
{
    layoutForSize();
}

void CMainWindow::layoutForSize()
{
    const int w = width();
    const int h = height();
    if (w == lastWidth && h == lastHeight)
        return;
    lastWidth = w;
    lastHeight = h;

    CWidgetDevice* container = ui.widget;
    ui.centralwidget->setGeometry(0, 0, w, h);
    container->setGeometry(0, 0, w, h);
    container->widget_curve->setGeometry(35, 75, w - 60, h - 480);
    container->widget_3->setGeometry(35, h - 410, w - 60, h - 280);
    container->widget_2->setGeometry(830, h - 200, 160, 108);
    layoutGraph();
    // The graph redraws for its new size.
    topmolt->getDevice()->notifyRefresh(refresh::cmd_disp_cur, 2, 0);
}

void CMainWindow::layoutGraph()
{
    QWidget* graph = ui.widget->widget_curve;
    const int graphWidth = graph->width();
    const int graphHeight = graph->height();
    const int drawWidth = graphWidth - 35;
    const int drawHeight = graphHeight - 31;

    // 455 wide: its "Bypassed" in 72 pt Arial needs 454 pixels.
    constexpr int kBypassWidth = 455;
    graph->findChild<QWidget*>(QStringLiteral("labelbypass"))
        ->setGeometry((graphWidth - kBypassWidth) / 2, (graphHeight - 141) / 2, kBypassWidth, 141);
    for (const char* name : {"widgetCurve", "THR_cur"})
        graph->findChild<QWidget*>(QLatin1String(name))->setGeometry(26, 5, drawWidth, drawHeight);
    topmolt->setGraphWidth(drawWidth);
    topmolt->setGraphHeight(drawHeight);

    const int step = drawHeight / 14;
    for (const GainLabel& label : kGainLabels)
        placeAxisLabel(graph, label.name, QRect(label.x, label.steps * step, kLabelWidth, kLabelHeight));
    const int frequencyRow = 14 * step + 15;
    for (const FrequencyLabel& label : kFrequencyLabels) {
        const std::optional<double> hz = tableFrequencyAtLeast(label.hz);
        if (!hz)
            continue;
        const int x = CWidgetGraph::freqToPixel(*hz);
        placeAxisLabel(graph, label.name,
                       QRect(x + label.from, frequencyRow, label.to - label.from + 1, kLabelHeight));
    }
}

bool CMainWindow::focusNextPrevChild(bool next)
{
    return focusNextShownControl(*this, next);
}

// Tells the processor that the editor goes away, then lets the window close. The waits keep
// the event loop running, so the link thread serves the disconnects meanwhile.
//
// A close can come while a long operation (a connect, a program transfer, a recall, a link
// procedure) waits beneath this call. That operation ends here: what it still had queued is
// dropped and its transfer stops waiting for a reply, so that the disconnects go out at once;
// once they are out, the operation is abandoned and unwinds without waiting or sending. The
// event loop then ends even though the operation's progress pop-up was showing at the close,
// which keeps Qt from ending it when the last window closes.
void CMainWindow::closeEvent(QCloseEvent* event)
{
    qCDebug(lcShell) << "rs: a";
    const bool endsOperation = CTOPMOLT::waitUnderWay();
    if (endsOperation) {
        topmolt->getProtocol()->dropAllWaitingRequests();
        topmolt->getProtocol()->endTransferUnderWay();
    }
    IDEVICE* device = topmolt->getDevice();
    if (device->getConnected() > 0) {
        device->Send_CMD_DISCONNECT();
        CTOPMOLT::sleep(50);
        device->sendOffline();
        // Should the event loop not end by itself, it ends after five minutes; the deadline is
        // this window's own and goes with it.
        QTimer::singleShot(kShutdownDeadlineMs, this, &QCoreApplication::quit);
        CTOPMOLT::sleep(200);
        device->setConnected(0);
        CTOPMOLT::sleep(50);
    }
    // The USB handle belongs to the link thread, which may sit in a read with it.
    topmolt->getProtocol()->closeUsbCom();
    CTOPMOLT::sleep(50);
    if (endsOperation) {
        abandonedOperations.emplace();
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    event->accept();
}
