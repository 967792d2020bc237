#include "widgetGraph.h"

#include "DataConf.h"
#include "graphchannels.h"
#include "logcategories.h"
#include "programimage.h"
#include "refreshcmd.h"

#include <QDebug>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>

using namespace graph;

namespace {

constexpr int kFirstChannel = 1; // made current when the graph is built

// The lock veil over the curve: which function-lock group bit covers a channel, and whether
// the channel is also covered while the output mode byte is 0.
struct VeilRule
{
    LockOverlays::Group group;
    uchar mask;
    bool coveredWithoutOutputMode;
};

constexpr std::array<VeilRule, kOutChannelCount> kVeilRules = {{
    {LockOverlays::Group::A, 0x02, false}, {LockOverlays::Group::A, 0x02, false}, // mic A, B
    {LockOverlays::Group::B, 0x02, false}, {LockOverlays::Group::B, 0x02, false}, // music L, R
    {LockOverlays::Group::B, 0x20, true},                                         // subwoofer
    {LockOverlays::Group::B, 0x80, true},                                         // centre
    {LockOverlays::Group::A, 0x04, false},                                        // echo
    {LockOverlays::Group::C, 0x01, true}, {LockOverlays::Group::C, 0x01, true},   // main L, R
    {LockOverlays::Group::A, 0x80, true}, {LockOverlays::Group::A, 0x80, true},   // surround L, R
    {LockOverlays::Group::A, 0x04, false},                                        // reverb
}};

} // namespace

CWidgetGraph::CWidgetGraph(QWidget* parent) : QWidget(parent), m_fastTimer(new QTimer(this))
{
    setupUi(this);
    labelbypass->hide();
    m_drawing = std::make_unique<GraphDrawing>(widgetCurve);
    m_editor = std::make_unique<GraphEditor>(*m_drawing, m_fastTimer);

    device()->registerDispWidget(this);
    connect(this, &CWidgetGraph::notifyRefresh, this, &CWidgetGraph::onRefresh);
    connect(this, &CWidgetGraph::notifyTimeOut, this, &CWidgetGraph::onTimeOut);
    connect(widgetCurve, &CCurveWidget::hoverMoved, this, &CWidgetGraph::hoverPointMoved);
    connect(widgetCurve, &CCurveWidget::hoverActived, this, &CWidgetGraph::hoverPointActived);
    connect(widgetCurve, &CCurveWidget::hoverWheelUp, this, &CWidgetGraph::hoverWheelUp);
    connect(widgetCurve, &CCurveWidget::hoverWheelDown, this, &CWidgetGraph::hoverWheelDown);

    device()->setChannel(kFirstChannel); // every page, this one too, redraws for channel 1

    // The fast timer only runs while band sends are due (a free-running 3 ms timer would wake
    // the process 333 times a second for nothing); the lock veil follows the refreshes and the
    // 50 ms tick instead.
    m_fastTimer->setObjectName(QStringLiteral("graphFastTimer"));
    m_fastTimer->setInterval(3);
    connect(m_fastTimer, &QTimer::timeout, this, &CWidgetGraph::timera_run);
    m_overlays.setShown(THR_cur, false);
    applyCurveInput();
}

CWidgetGraph::~CWidgetGraph()
{
    device()->removeDispWidget(this);
}

void CWidgetGraph::refresh(int cmd, int arg1, int arg2)
{
    emit notifyRefresh(cmd, arg1, arg2);
}

void CWidgetGraph::timeOut()
{
    emit notifyTimeOut();
}

int CWidgetGraph::freqToPixel(double f)
{
    constexpr unsigned kMinScale = 395;
    constexpr double kLnLabelSpan = 7.61085279039525; // ln 2020
    // The width is read as unsigned, so a negative width gives the widest scale.
    const unsigned width = unsigned(topmolt->graphWidth());
    return int(std::log(f / 10.0) * std::max(kMinScale, width) / kLnLabelSpan);
}

// ---- refresh --------------------------------------------------------------------------------

void CWidgetGraph::onRefresh(int cmd, int arg1, int arg2)
{
    IDEVICE* dev = device();
    const int ch = dev->getChannel();
    const uchar lockType = dev->getLockType();
    setEnabled(lockType == 0);
    m_drawing->showOnlyCurveOf(ch, lockType == 2 || lockType == 4);
    HoverPoint_turn(ch);
    updateLockVeil();

    switch (cmd) {
    case refresh::CMD_SET_EQ_PARA:
    case refresh::cmd_setOutChannel:
    case refresh::cmd_disp_cur:
        redrawChannel(ch);
        break;
    case refresh::cmd_disp_eq_all:
        m_drawing->placeGraphicBands(ch);
        break;
    case refresh::CMD_MAX_VALUE:
        m_drawing->setTopLevels(arg2, arg1);
        break;
    case refresh::cmd_setOutEQ: {
        const int band = dev->getEQIndex();
        if (band < kBandPoints) // the device keeps up to 30 bands; 15 have a point
            widgetCurve->setActiveHoverPoint(&m_drawing->bandPoint(band));
        m_drawing->renderChannel(ch);
        break;
    }
    case refresh::cmd_setOutHPFFreq:
    case refresh::cmd_setOutHPFSlope:
        widgetCurve->setActiveHoverPoint(&m_drawing->highPassPoint());
        m_drawing->placeHighPass(ch, true);
        break;
    case refresh::cmd_setOutLPFFreq:
    case refresh::cmd_setOutLPFSlope:
        widgetCurve->setActiveHoverPoint(&m_drawing->lowPassPoint());
        m_drawing->placeLowPass(ch, true);
        break;
    case refresh::cmd_disMode:
        if (arg1 == 5) {
            m_drawing->setAuxOutputMode(uchar(arg2));
            if (ch == kSubChannel) {
                dev->setChannel(kSubChannel);
                dev->setEQIndex(0);
                dev->notifyRefresh(refresh::cmd_surround_mode, kSubChannel, 0);
            }
        }
        m_drawing->setTopLevels(arg2, arg1);
        break;
    default:
        break;
    }
    // The page paints with the next pass of the event loop: the refreshes of one pass, and the
    // other pages' changes of that pass, reach the screen in one paint.
    update();
}

void CWidgetGraph::redrawChannel(int ch)
{
    IDEVICE* dev = device();
    const uchar allBypass = dev->getEQAllbypass(ch);
    qCDebug(lcControls) << "grahp cmd_disp_cur ch:" << ch << ", allbypass" << allBypass;
    labelbypass->setVisible(allBypass != 0);
    m_drawing->drawChannel(ch);
    applyCurveInput();
    dev->notifyRefresh(refresh::UI_UPDATE_EQ_INDEX, dev->getEQIndex(), 0);
}

void CWidgetGraph::HoverPoint_turn(int ch)
{
    m_drawing->showPointsOf(ch);
    applyCurveInput();
}

// ---- EQ mode and bypass switches --------------------------------------------------------------
// The form has no buttons for these; they switch the current channel as the output channel
// editor's own switches do.

void CWidgetGraph::on_radioButton_peq_clicked()
{
    IDEVICE* dev = device();
    const int ch = dev->getChannel();
    dev->Send_CMD_SET_EQ_TYPE_BYPASS(1, uchar(ch), 0);
    dev->setEQPeqgeq(ch, 0);
    m_drawing->showParametric(ch);
    applyCurveInput();
}

void CWidgetGraph::on_radioButton_geq_clicked()
{
    IDEVICE* dev = device();
    const int ch = dev->getChannel();
    dev->Send_CMD_SET_EQ_TYPE_BYPASS(1, uchar(ch), 1);
    dev->setEQPeqgeq(ch, 1);
    m_drawing->showGraphic(ch);
    applyCurveInput();
}

void CWidgetGraph::on_btnBypass_clicked(bool bypass)
{
    device()->Send_CMD_SET_EQ_TYPE_BYPASS(0, device()->getChannel(), bypass ? 1 : 0);
}

// ---- lock veil and input --------------------------------------------------------------------

// The veil follows the function lock and, for the output channels, the output mode byte; it is
// touched only when its state changes.
void CWidgetGraph::updateLockVeil()
{
    const int ch = device()->getChannel();
    if (ch >= kOutChannelCount)
        return;
    const ZTSTATES status = device()->Get_Status();
    const VeilRule& rule = kVeilRules[size_t(ch)];
    const bool locked = LockOverlays::isLocked(status, rule.group, rule.mask);
    const bool shown = locked || (rule.coveredWithoutOutputMode && zt_READ_DATA.data[zt::sub_oper_mode] == 0);
    if (shown == !THR_cur->isHidden())
        return;
    m_overlays.setShown(THR_cur, shown);
    applyCurveInput();
}

// One rule for the drawing surface: it takes input in parametric mode while no veil covers it.
void CWidgetGraph::applyCurveInput()
{
    widgetCurve->setEnabled(device()->getEQPeqgeq(device()->getChannel()) == 0 && THR_cur->isHidden());
}

void CWidgetGraph::resizeEvent(QResizeEvent*)
{
    m_drawing->setSize(widgetCurve->width() - 1, widgetCurve->height() - 1);
    device()->notifyRefresh(refresh::cmd_disp_cur, 0, 0);
}

void CWidgetGraph::mousePressEvent(QMouseEvent*) {}

void CWidgetGraph::mouseMoveEvent(QMouseEvent*) {}

// ---- input ----------------------------------------------------------------------------------

void CWidgetGraph::timera_run()
{
    const int ch = device()->getChannel();
    for (int due = m_editor->settleMarks(ch); due > 0; --due)
        device()->notifyRefresh(refresh::cmd_disp_cur, ch, 0);
    updateLockVeil();
    if (!m_editor->anyPendingMark())
        m_fastTimer->stop();
}

void CWidgetGraph::hoverPointActived(CHoverPoint* pHoverPoint)
{
    qCDebug(lcControls) << "hoverPointActived";
    if (pHoverPoint == &m_drawing->highPassPoint() || pHoverPoint == &m_drawing->lowPassPoint()) {
        widgetCurve->setActiveHoverPoint(pHoverPoint);
        update();
        return;
    }
    const int band = m_drawing->bandIndex(pHoverPoint);
    if (band < 0 || band >= PEQCH_MAX[device()->getChannel()])
        return;
    device()->setEQIndex(band);
    update();
    device()->notifyRefresh(refresh::UI_UPDATE_EQ_INDEX, band, 0);
}

void CWidgetGraph::hoverPointMoved(CHoverPoint* pHoverPoint)
{
    m_editor->dragPoint(device()->getChannel(), *pHoverPoint);
}

void CWidgetGraph::hoverWheelUp(CHoverPoint*)
{
    device()->notifyRefresh(refresh::cmd_disp_cur, 0, 0);
}

void CWidgetGraph::hoverWheelDown(CHoverPoint* pHoverPoint)
{
    const int band = m_drawing->bandIndex(pHoverPoint);
    if (band < 0 || band >= PEQCH_MAX[device()->getChannel()])
        return;
    if (band != device()->getEQIndex())
        device()->setEQIndex(band);
}

void CWidgetGraph::keyPressEvent(QKeyEvent* event)
{
    qCDebug(lcControls) << "WidgetGraph keyPressEvent";
    if (!THR_cur->isHidden())
        return; // a locked curve takes no keys either
    const int ch = device()->getChannel();
    if (ch >= kOutChannelCount)
        return;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        m_editor->stepFrequency(ch, event->key() == Qt::Key_Left ? -1 : 1);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        m_editor->stepGain(ch, event->key() == Qt::Key_Up ? 1 : -1);
        break;
    default:
        break;
    }
}

// ---- the 50 ms tick -------------------------------------------------------------------------

void CWidgetGraph::onTimeOut()
{
    const uchar language = device()->GetLanguage();
    if (language != m_language)
        m_language = language;
    m_editor->tick();
    updateLockVeil();
}
