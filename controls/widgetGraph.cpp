#include "widgetGraph.h"

#include "DataConf.h"
#include "IDEVICE.h"
#include "logcategories.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QDebug>
#include <QKeyEvent>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

IDEVICE* device()
{
    return topmolt->getDevice();
}

// Line and fill colour of each channel's curve.
const std::array<QColor, kOutChannelCount> CURVE_COLOR = {{
    QColor(255, 0, 0), QColor(0, 255, 0), QColor(255, 255, 0), QColor(255, 0, 255),
    QColor(255, 180, 0), QColor(0, 255, 0), QColor(255, 0, 255), QColor(0, 255, 255),
    QColor(0, 255, 0), QColor(0, 255, 255), QColor(255, 0, 0), QColor(0, 0, 255),
}};

// The filter Q of a band whose bandwidth is PV_Q_TABLE[i] octaves: sqrt(2^N) / (2^N - 1).
constexpr std::array<double, 40> PV_BW_TO_Q_TABLE = {{
    131.1538, 96.1792, 65.5764, 46.5377, 38.9907, 32.7873, 27.7426, 23.2675, 19.4937, 16.2075,
    13.6073, 11.4463, 9.487, 7.9216, 7.355, 6.8313, 6.321, 5.8575, 5.416, 5.001,
    4.615, 4.246, 3.8885, 3.5594, 3.2513, 2.9545, 2.6711, 2.4035, 2.1471, 1.8995,
    1.6589, 1.4276, 1.2021, 0.9806, 0.8708, 0.7613, 0.6515, 0.5406, 0.4285, 0.3136,
}};

const QColor kGridColor(91, 103, 103);
constexpr double kChannelLineAlpha = 0.15;
constexpr double kChannelFillAlpha = 0.1;
constexpr int kChannelLineWidth = 2;

constexpr int kSubChannel = 4;
constexpr int kCentreChannel = 5;
constexpr int kFirstChannel = 1; // made current when the graph is built

// Where points and crossovers stop being drawn.
constexpr double kLowestDrawnHz = 19.7;  // a high-pass below it is off (index 34 is 19.3 Hz)
constexpr double kHighestDrawnHz = 20200.0; // a low-pass above it is off (index 395)
constexpr double kSubLowPassFlatAbove = 2000.0;
constexpr double kSubLowPassOffFrom = 2040.0; // index 275, the subwoofer's off position
constexpr double kAboveTableHz = 20400.0;
constexpr double kGraphicLowestHz = 19.8;
constexpr double kTopDb = 12.0;
constexpr double kBottomDb = -24.0;
constexpr int kOffPointX = 10;
constexpr int kGraphicSlopeCode = 2; // echo and reverb crossovers are drawn as 12 dB Butterworth

// Image values enter the drawing through these: a program file loads them unchecked.
constexpr int kMaxQIndex = int(PV_BW_TO_Q_TABLE.size()) - 1;
constexpr int kMaxGainIndex = 360;
constexpr int kZeroDbGainIndex = 240;

int checkedFreqIndex(int index)
{
    return std::clamp(index, 0, kFreqIndexMax);
}

int checkedGainIndex(int index)
{
    return std::clamp(index, 0, kMaxGainIndex);
}

int checkedQIndex(int index)
{
    return std::clamp(index, 0, kMaxQIndex);
}

bool auxFeedsCentreAndSub(uchar auxMode)
{
    return auxMode == 0 || auxMode == 3;
}

// Linked channel pairs: an edit of either is also stored into the other while the link byte
// of the program image is set.
struct LinkedPair
{
    int low;
    int high;
    int linkByte;
};

constexpr LinkedPair kLinkedPairs[] = {
    {0, 1, zt::mic1_mic2_link},
    {2, 3, zt::music_L_music_R_link},
    {7, 8, zt::main_L_mian_R_link},
    {9, 10, zt::sur_L_sur_R_link},
};

const LinkedPair* linkedPairOf(int ch)
{
    for (const LinkedPair& pair : kLinkedPairs) {
        if ((pair.low == ch || pair.high == ch) && zt_READ_DATA.data[pair.linkByte] != 0)
            return &pair;
    }
    return nullptr;
}

bool micLinked()
{
    return zt_READ_DATA.data[zt::mic1_mic2_link] != 0;
}

bool surroundLinked()
{
    return zt_READ_DATA.data[zt::sur_L_sur_R_link] != 0;
}

// Groups of channels that share an EQ-gain maximum (the device setup page's numbering).
struct GainGroup
{
    int group;
    int channels[2]; // -1: unused
};

constexpr GainGroup kGainGroups[] = {
    {100, {0, 1}}, {102, {2, 3}}, {104, {4, -1}}, {105, {5, -1}},
    {106, {6, 11}}, {107, {7, 8}}, {109, {9, 10}},
};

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

// Frequency ranges a drag may reach, by band type ([type][0 other channels, 1 subwoofer]);
// types above 3 move like a peak.
struct IndexRange
{
    int min;
    int max;
};

constexpr IndexRange kBandTypeRanges[4][2] = {
    {{35, 394}, {35, 394}},   // peak
    {{35, 382}, {35, 238}},   // low shelf
    {{65, 394}, {238, 394}},  // high shelf
    {{367, 394}, {367, 394}}, // low-pass
};

IndexRange bandRange(int ch, uchar type)
{
    return kBandTypeRanges[type < 4 ? type : 0][ch == kSubChannel ? 1 : 0];
}

// Crossover ranges by channel; a linked range also keeps the high-pass below the low-pass.
struct CrossoverRange
{
    int min;
    int max;
    bool linked;
};

constexpr std::array<CrossoverRange, kOutChannelCount> kHighPassRanges = {{
    {34, 394, true}, {34, 394, true}, {34, 155, false}, {34, 155, false},
    {34, 239, true}, {34, 176, false}, {34, 238, true}, {35, 155, false},
    {35, 155, false}, {34, 394, true}, {34, 394, true}, {34, 238, true},
}};
constexpr int kSubHighPassKeyMax = 238; // the arrow keys stop one step lower on the subwoofer

constexpr std::array<CrossoverRange, kOutChannelCount> kLowPassRanges = {{
    {35, 395, true}, {35, 395, true}, {367, 395, false}, {367, 395, false},
    {65, 275, true}, {286, 395, false}, {346, 395, true}, {367, 394, false},
    {367, 394, false}, {35, 395, true}, {35, 395, true}, {346, 395, true},
}};

// The slope types the graph draws a crossover with, by channel (the output modes decide for
// the subwoofer and the centre; echo and reverb always show a 12 dB Butterworth).
int highPassType(int ch, double hz, int slope, uchar auxMode, bool keepSlopeCode)
{
    if (ch == 6 || ch == 11)
        return keepSlopeCode ? slope : (hz < kLowestDrawnHz ? 0 : kGraphicSlopeCode);
    switch (ch) {
    case 0: case 1: case 2: case 3:
        return hz < kLowestDrawnHz ? 0 : slope;
    case kSubChannel: case kCentreChannel:
        return hz < kLowestDrawnHz || !auxFeedsCentreAndSub(auxMode) ? 0 : slope;
    case 9: case 10:
        return slope;
    default:
        return 0;
    }
}

int lowPassType(int ch, double hz, int slope, uchar auxMode, bool keepSlopeCode)
{
    if (ch == 6 || ch == 11)
        return keepSlopeCode ? slope : (hz > kHighestDrawnHz ? 0 : kGraphicSlopeCode);
    switch (ch) {
    case 0: case 1: case 2: case 3:
        return hz > kHighestDrawnHz ? 0 : slope;
    case kSubChannel:
        return auxFeedsCentreAndSub(auxMode) ? slope : 0;
    case 9: case 10:
        return slope;
    default:
        return 0;
    }
}

// Clamps a crossover index to the channel's range and, where the range is linked, keeps the
// high-pass below the low-pass (or the low-pass above the high-pass), then the range again.
int limitCrossover(int ch, int index, const CrossoverRange& range, bool highPass)
{
    int limited = std::clamp(index, range.min, range.max);
    if (range.linked) {
        if (highPass)
            limited = std::min(limited, device()->getOutLPFFreq(ch) - 1);
        else
            limited = std::max(limited, device()->getOutHPFFreq(ch) + 1);
        limited = std::clamp(limited, range.min, range.max);
    }
    return limited;
}

QString offTip()
{
    return QStringLiteral("关\n\n");
}

// While the window paints itself (the main window raises a redraw from its paintEvent), an
// immediate repaint would recurse; the graph then asks for a paint instead.
bool paintInProgress(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->testAttribute(Qt::WA_WState_InPaintEvent))
            return true;
    }
    return false;
}

} // namespace

CWidgetGraph::CWidgetGraph(QWidget* parent) : QWidget(parent), m_fastTimer(new QTimer(this))
{
    setupUi(this);
    labelbypass->hide();
    m_topLevels.fill(12.0);
    m_visibleFlags.fill(1);

    m_coordinateCalculator.setYRange(-27.0, 15.0);
    m_coordinateCurve.setCalculator(&m_coordinateCalculator);
    m_coordinateCurve.setCurveColor(kGridColor);
    widgetCurve->addCurve(&m_coordinateCurve);
    for (int ch = 0; ch < kOutChannelCount; ++ch) {
        CChannelCalculator& sum = m_channelCalculators[size_t(ch)];
        sum.setYRange(-27.0, 15.0);
        for (int j = 0; j < PEQCH_MAX[size_t(ch)]; ++j) {
            m_eqCalculator[size_t(ch)][size_t(j)].setYRange(-27.0, 15.0);
            sum.addCalculator(&m_eqCalculator[size_t(ch)][size_t(j)]);
        }
        sum.addCalculator(&m_highPassCalculators[size_t(ch)]);
        sum.addCalculator(&m_lowPassCalculators[size_t(ch)]);

        CAudioCurve& curve = m_channelCurve[size_t(ch)];
        curve.setCalculator(&sum);
        curve.setCurveColor(CURVE_COLOR[size_t(ch)]);
        curve.setLineAlpha(kChannelLineAlpha);
        curve.setLineWidth(kChannelLineWidth);
        curve.setFillEnabled(1);
        curve.setFillColor(CURVE_COLOR[size_t(ch)]);
        curve.setFillAlpha(kChannelFillAlpha);
        widgetCurve->addCurve(&curve);
    }
    widgetCurve->setCurrentCurve(&m_channelCurve[0]);

    auto setUpPoint = [this](CHoverPoint& point, const QString& label) {
        point.setActive(0);
        point.setActiveImage(QStringLiteral(":/graph/images/hoverPoint_active.png"));
        point.setInactiveImage(QStringLiteral(":/graph/images/hoverPoint_inactive.png"));
        point.setText(label);
        point.setColor(Qt::white);
        widgetCurve->addHoverPoint(&point);
    };
    for (int j = 0; j < kBandPoints; ++j)
        setUpPoint(m_bandPoints[size_t(j)], QString::number(j + 1));
    setUpPoint(m_highPassPoint, QStringLiteral("H"));
    setUpPoint(m_lowPassPoint, QStringLiteral("L"));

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
    ++m_refreshDepth;
    IDEVICE* dev = device();
    const int ch = dev->getChannel();
    const uchar lockType = dev->getLockType();
    setEnabled(lockType == 0);
    const bool curvesHidden = lockType == 2 || lockType == 4;
    for (int i = 0; i < kOutChannelCount; ++i) {
        m_visibleFlags[size_t(i)] = i == ch ? 1 : 0;
        m_channelCurve[size_t(i)].setVisible(m_visibleFlags[size_t(i)] && !curvesHidden);
    }
    HoverPoint_turn(ch);
    updateLockVeil();

    switch (cmd) {
    case refresh::CMD_SET_EQ_PARA:
    case refresh::cmd_setOutChannel:
    case refresh::cmd_disp_cur:
        redrawChannel(ch);
        break;
    case refresh::cmd_disp_eq_all:
        placeGraphicBands(ch);
        break;
    case refresh::CMD_MAX_VALUE:
        setTopLevels(arg2, arg1);
        break;
    case refresh::cmd_setOutEQ: {
        widgetCurve->setCurrentCurve(&m_channelCurve[size_t(ch)]);
        const int band = dev->getEQIndex();
        if (band < kBandPoints) // the device keeps up to 30 bands; 15 have a point
            widgetCurve->setActiveHoverPoint(&m_bandPoints[size_t(band)]);
        m_channelCurve[size_t(ch)].drawImage();
        break;
    }
    case refresh::cmd_setOutHPFFreq:
    case refresh::cmd_setOutHPFSlope:
        widgetCurve->setActiveHoverPoint(&m_highPassPoint);
        placeHighPass(ch, true);
        break;
    case refresh::cmd_setOutLPFFreq:
    case refresh::cmd_setOutLPFSlope:
        widgetCurve->setActiveHoverPoint(&m_lowPassPoint);
        placeLowPass(ch, true);
        break;
    case refresh::cmd_disMode:
        if (arg1 == 5) {
            m_auxOutMode = uchar(arg2);
            if (ch == kSubChannel) {
                dev->setChannel(kSubChannel);
                dev->setEQIndex(0);
                dev->notifyRefresh(refresh::cmd_surround_mode, kSubChannel, 0);
            }
        }
        setTopLevels(arg2, arg1);
        break;
    default:
        break;
    }
    if (--m_refreshDepth == 0)
        repaintNow();
}

void CWidgetGraph::repaintNow()
{
    if (paintInProgress(this))
        update();
    else
        repaint();
}

void CWidgetGraph::setTopLevels(int group, int value)
{
    for (const GainGroup& entry : kGainGroups) {
        if (entry.group != group)
            continue;
        for (int ch : entry.channels) {
            if (ch >= 0)
                m_topLevels[size_t(ch)] = (value + 300) / 10.0 - 24.0;
        }
    }
}

void CWidgetGraph::redrawChannel(int ch)
{
    IDEVICE* dev = device();
    m_coordinateCurve.setLabelTop(m_topLevels[size_t(ch)]);
    const uchar allBypass = dev->getEQAllbypass(ch);
    qCDebug(lcControls) << "grahp cmd_disp_cur ch:" << ch << ", allbypass" << allBypass;
    labelbypass->setVisible(allBypass != 0);

    if (dev->getEQPeqgeq(ch) == 0) {
        for (int j = 0; j < PEQCH_MAX[size_t(ch)]; ++j)
            placeBand(ch, j);
    } else {
        placeGraphicBands(ch);
    }
    placeHighPass(ch, false);
    placeLowPass(ch, false);

    HoverPoint_turn(ch);
    widgetCurve->setCurrentCurve(&m_channelCurve[size_t(ch)]);
    m_channelCurve[size_t(ch)].drawImage();
    dev->notifyRefresh(refresh::UI_UPDATE_EQ_INDEX, dev->getEQIndex(), 0);
}

// A band's image values as the drawing takes them: a program file loads them unchecked.
CWidgetGraph::ParametricBand CWidgetGraph::parametricBand(int ch, int band) const
{
    IDEVICE* dev = device();
    const CCoordinateCalculator& map = m_coordinateCalculator;
    return {map.indexToFreq(checkedFreqIndex(dev->getOutEQFreq(ch, band))),
            map.indexToGain(checkedGainIndex(dev->getOutEQGain(ch, band))), checkedQIndex(dev->getOutEQQ(ch, band)),
            dev->getOutEQType(ch, band)};
}

void CWidgetGraph::feedBand(int ch, int band, const ParametricBand& values, bool bypassed)
{
    CPEQCalculator& calculator = m_eqCalculator[size_t(ch)][size_t(band)];
    calculator.setEQBypass(bypassed);
    calculator.setEQType(CPEQCalculator::EQTYPE(values.type));
    calculator.setEQ(values.hz, values.db, PV_BW_TO_Q_TABLE[size_t(values.q)]);
}

void CWidgetGraph::placeBand(int ch, int band)
{
    const CCoordinateCalculator& map = m_coordinateCalculator;
    const ParametricBand values = parametricBand(ch, band);
    const double f = values.hz;
    const double g = values.db;
    const int q = values.q;
    const uchar type = values.type;
    feedBand(ch, band, values, device()->getEQAllbypass(ch) != 0 || device()->getOutEQBypass(ch, band) > 0);

    QString tip;
    switch (type) {
    case CPEQCalculator::Peak:
        tip = QStringLiteral("%1Hz\n%2dB\nBW:%3")
                  .arg(QString::number(f, 'f', 1), QString::number(g, 'f', 1), QString::number(PV_Q_TABLE[size_t(q)], 'f', 3));
        break;
    case CPEQCalculator::LowShelf:
    case CPEQCalculator::HighShelf:
        tip = QStringLiteral("%1Hz\n%2dB").arg(QString::number(f, 'f', 1), QString::number(g, 'f', 1));
        break;
    case CPEQCalculator::LowPass:
        tip = QStringLiteral("%1Hz\n\n").arg(QString::number(f, 'f', 0));
        break;
    default:
        break;
    }
    CHoverPoint& point = m_bandPoints[size_t(band)];
    point.setTipText(tip);
    const double shownDb = type == CPEQCalculator::LowPass ? 0.0 : std::clamp(g, kBottomDb, kTopDb);
    point.setPos(map.freqToX(std::clamp(f, kLowestDrawnHz, kHighestDrawnHz)), map.gainToY(shownDb));
}

// The graphic bands sit at fixed centres with the channel's own Q; their points keep their tips.
void CWidgetGraph::placeGraphicBands(int ch)
{
    IDEVICE* dev = device();
    const CCoordinateCalculator& map = m_coordinateCalculator;
    const bool bypassed = dev->getEQAllbypass(ch) != 0;
    for (int j = 0; j < PEQCH_MAX[size_t(ch)]; ++j) {
        const double f = GEQ_FREQ_VE_VALUE[size_t(ch)][size_t(j)];
        const double g = map.indexToGain(checkedGainIndex(dev->getOutGEQGain(ch, j)));
        CPEQCalculator& calculator = m_eqCalculator[size_t(ch)][size_t(j)];
        calculator.setEQBypass(bypassed);
        calculator.setEQType(CPEQCalculator::Peak);
        calculator.setEQ(f, g, GEQ_Q_VALUE[size_t(ch)]);
        const double shownHz = f < kGraphicLowestHz ? kLowestDrawnHz : std::min(f, kHighestDrawnHz);
        m_bandPoints[size_t(j)].setPos(map.freqToX(shownHz), map.gainToY(std::clamp(g, kBottomDb, kTopDb)));
    }
    m_channelCurve[size_t(ch)].drawImage();
}

void CWidgetGraph::placeHighPass(int ch, bool keepSlopeCode)
{
    IDEVICE* dev = device();
    const CCoordinateCalculator& map = m_coordinateCalculator;
    const double f = map.indexToFreq(checkedFreqIndex(dev->getOutHPFFreq(ch)));
    m_highPassCalculators[size_t(ch)].setHighPass(
        f, highPassType(ch, f, dev->getOutHPFSlope(ch), m_auxOutMode, keepSlopeCode));
    const int zeroDb = map.gainToY(0.0);
    if (f < kLowestDrawnHz) {
        m_highPassPoint.setTipText(offTip());
        m_highPassPoint.setPos(kOffPointX, zeroDb);
    } else {
        m_highPassPoint.setTipText(QStringLiteral("%1Hz\n\n").arg(QString::number(f, 'f', 1)));
        m_highPassPoint.setPos(map.freqToX(f), zeroDb);
    }
}

void CWidgetGraph::placeLowPass(int ch, bool keepSlopeCode)
{
    IDEVICE* dev = device();
    const CCoordinateCalculator& map = m_coordinateCalculator;
    const double f = map.indexToFreq(checkedFreqIndex(dev->getOutLPFFreq(ch)));
    CXoverCalculator& calculator = m_lowPassCalculators[size_t(ch)];
    if (ch == kSubChannel && f > kSubLowPassFlatAbove)
        calculator.setLowPass(kAboveTableHz, 0);
    else
        calculator.setLowPass(f, lowPassType(ch, f, dev->getOutLPFSlope(ch), m_auxOutMode, keepSlopeCode));

    const int zeroDb = map.gainToY(0.0);
    if (ch == kSubChannel && f >= kSubLowPassOffFrom) {
        m_lowPassPoint.setTipText(offTip());
        m_lowPassPoint.setPos(map.freqToX(kHighestDrawnHz), zeroDb);
    } else if (f > kHighestDrawnHz) {
        m_lowPassPoint.setTipText(offTip());
        m_lowPassPoint.setPos(map.freqToX(f), zeroDb);
    } else {
        m_lowPassPoint.setTipText(QStringLiteral("%1Hz\n\n").arg(QString::number(f, 'f', 1)));
        m_lowPassPoint.setPos(map.freqToX(f), zeroDb);
    }
}

void CWidgetGraph::HoverPoint_turn(int ch)
{
    const bool parametric = device()->getEQPeqgeq(ch) == 0;
    for (int j = 0; j < kBandPoints; ++j)
        m_bandPoints[size_t(j)].setVisible(parametric && j < PEQCH_MAX[size_t(ch)]);

    bool highPassShown = false;
    bool lowPassShown = false;
    switch (ch) {
    case 0: case 1: case 6: case 9: case 10: case 11:
        highPassShown = lowPassShown = true;
        break;
    case kSubChannel:
        highPassShown = lowPassShown = auxFeedsCentreAndSub(m_auxOutMode);
        break;
    case kCentreChannel:
        highPassShown = auxFeedsCentreAndSub(m_auxOutMode);
        break;
    default: // music and main outputs
        break;
    }
    m_highPassPoint.setVisible(highPassShown);
    m_lowPassPoint.setVisible(lowPassShown);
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
    const bool bypassed = dev->getEQAllbypass(ch) != 0; // the bands' own bypass is not read here
    for (int j = 0; j < PEQCH_MAX[size_t(ch)]; ++j)
        feedBand(ch, j, parametricBand(ch, j), bypassed);
    CAudioCurve& curve = m_channelCurve[size_t(ch)];
    curve.setpeqgeq(0);
    curve.drawImage();
    HoverPoint_turn(ch);
}

void CWidgetGraph::on_radioButton_geq_clicked()
{
    constexpr double kGraphicQ = 2.1471;
    IDEVICE* dev = device();
    const int ch = dev->getChannel();
    dev->Send_CMD_SET_EQ_TYPE_BYPASS(1, uchar(ch), 1);
    dev->setEQPeqgeq(ch, 1);
    const bool bypassed = dev->getEQAllbypass(ch) != 0;
    const auto& centres = ch == kCentreChannel ? freq_center : freq_ch01;
    for (int j = 0; j < PEQCH_MAX[size_t(ch)]; ++j) {
        CPEQCalculator& calculator = m_eqCalculator[size_t(ch)][size_t(j)];
        calculator.setEQBypass(bypassed);
        calculator.setEQType(CPEQCalculator::Peak);
        calculator.setEQ(centres[size_t(j)], calculator.indexToGain(checkedGainIndex(dev->getOutGEQGain(ch, j))),
                         kGraphicQ);
    }
    CAudioCurve& curve = m_channelCurve[size_t(ch)];
    curve.setpeqgeq(dev->getEQPeqgeq(ch));
    curve.drawImage();
    HoverPoint_turn(ch);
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
    const int w = widgetCurve->width() - 1;
    const int h = widgetCurve->height() - 1;
    m_coordinateCalculator.setSize(w, h);
    for (int ch = 0; ch < kOutChannelCount; ++ch) {
        m_channelCalculators[size_t(ch)].setSize(w, h);
        for (int j = 0; j < PEQCH_MAX[size_t(ch)]; ++j)
            m_eqCalculator[size_t(ch)][size_t(j)].setSize(w, h);
        m_highPassCalculators[size_t(ch)].setSize(w, h);
        m_lowPassCalculators[size_t(ch)].setSize(w, h);
    }
    device()->notifyRefresh(refresh::cmd_disp_cur, 0, 0);
}

void CWidgetGraph::mousePressEvent(QMouseEvent*) {}

void CWidgetGraph::mouseMoveEvent(QMouseEvent*) {}

// ---- the fast timer -------------------------------------------------------------------------

void CWidgetGraph::timera_run()
{
    const int ch = device()->getChannel();
    for (auto& channelMarks : m_pendingMarks) {
        for (int& mark : channelMarks)
            mark = std::min(mark, 2);
    }
    if (ch < kOutChannelCount) {
        for (int j = 0; j < PEQCH_MAX[size_t(ch)]; ++j) {
            if (m_pendingMarks[size_t(ch)][size_t(j)] >= 1)
                device()->notifyRefresh(refresh::cmd_disp_cur, ch, 0);
        }
    }
    updateLockVeil();
    if (!anyPendingMark())
        m_fastTimer->stop();
}

bool CWidgetGraph::anyPendingMark() const
{
    for (const auto& channelMarks : m_pendingMarks) {
        for (int mark : channelMarks) {
            if (mark > 0)
                return true;
        }
    }
    return false;
}

// ---- pointer editing ------------------------------------------------------------------------

int CWidgetGraph::bandIndex(const CHoverPoint* point) const
{
    for (int j = 0; j < kBandPoints; ++j) {
        if (&m_bandPoints[size_t(j)] == point)
            return j;
    }
    return -1;
}

void CWidgetGraph::hoverPointActived(CHoverPoint* pHoverPoint)
{
    qCDebug(lcControls) << "hoverPointActived";
    if (pHoverPoint == &m_highPassPoint || pHoverPoint == &m_lowPassPoint) {
        widgetCurve->setActiveHoverPoint(pHoverPoint);
        repaintNow();
        return;
    }
    const int band = bandIndex(pHoverPoint);
    if (band < 0 || band >= PEQCH_MAX[device()->getChannel()])
        return;
    device()->setEQIndex(band);
    repaintNow();
    device()->notifyRefresh(refresh::UI_UPDATE_EQ_INDEX, band, 0);
}

void CWidgetGraph::hoverPointMoved(CHoverPoint* pHoverPoint)
{
    const int ch = device()->getChannel();
    if (pHoverPoint == &m_highPassPoint || pHoverPoint == &m_lowPassPoint) {
        dragCrossover(ch, pHoverPoint == &m_highPassPoint, *pHoverPoint);
        return;
    }
    const int band = bandIndex(pHoverPoint);
    if (band >= 0 && band < PEQCH_MAX[size_t(ch)])
        dragBand(ch, band, *pHoverPoint);
}

// The pointer is read back through the drawing's own mapping, so the redrawn point lands
// under it: of the indexes allowed, the one drawn nearest x (the lower on a tie).
int CWidgetGraph::nearestFreqIndex(int x, int min, int max) const
{
    int best = min;
    int bestDistance = INT_MAX;
    for (int i = min; i <= max; ++i) {
        const int distance = std::abs(m_coordinateCalculator.indexToX(i) - x);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// Rows at or above +12 dB give 360, at or below -24 dB give 0; between them the gain index
// drawn nearest the row, of several on one row the one nearest 0 dB.
int CWidgetGraph::gainIndexAtRow(int y) const
{
    const CCoordinateCalculator& map = m_coordinateCalculator;
    if (y <= map.gainToY(kTopDb))
        return kMaxGainIndex;
    if (y >= map.gainToY(kBottomDb))
        return 0;
    int best = kZeroDbGainIndex;
    int bestDistance = INT_MAX;
    for (int g = 0; g <= kMaxGainIndex; ++g) {
        const int distance = std::abs(map.gainToY(map.indexToGain(g)) - y);
        if (distance < bestDistance
            || (distance == bestDistance && std::abs(g - kZeroDbGainIndex) < std::abs(best - kZeroDbGainIndex))) {
            best = g;
            bestDistance = distance;
        }
    }
    return best;
}

void CWidgetGraph::dragBand(int ch, int band, const CHoverPoint& point)
{
    IDEVICE* dev = device();
    const uchar type = dev->getOutEQType(ch, band);
    const IndexRange range = bandRange(ch, type);
    const int freq = nearestFreqIndex(point.x(), range.min, range.max);
    const int gain = type == CPEQCalculator::LowPass ? kZeroDbGainIndex : gainIndexAtRow(point.y());
    if (band != dev->getEQIndex())
        dev->setEQIndex(band);
    const uchar q = dev->getOutEQQ(ch, band);

    int& mark = m_pendingMarks[size_t(ch)][size_t(band)];
    mark = mark <= 2 ? mark + 1 : 2;
    if (const LinkedPair* pair = linkedPairOf(ch)) {
        dev->setOutEQ(pair->low, band, freq, gain, q);
        dev->setOutEQ(pair->high, band, freq, gain, q);
    }
    dev->setOutEQ(ch, band, freq, gain, q);
    if (!m_fastTimer->isActive())
        m_fastTimer->start();
}

void CWidgetGraph::dragCrossover(int ch, bool highPass, const CHoverPoint& point)
{
    const CrossoverRange& range = (highPass ? kHighPassRanges : kLowPassRanges)[size_t(ch)];
    const int index = limitCrossover(ch, nearestFreqIndex(point.x(), range.min, range.max), range, highPass);
    if (highPass) {
        ++m_highPassPending;
        m_highPassChannel = ch;
        device()->setOutHPFFreqc(ch, index);
    } else {
        ++m_lowPassPending;
        m_lowPassChannel = ch;
        device()->setOutLPFFreqc(ch, index);
    }
    device()->notifyRefresh(refresh::cmd_disp_cur, ch, 0);
}

void CWidgetGraph::hoverWheelUp(CHoverPoint*)
{
    device()->notifyRefresh(refresh::cmd_disp_cur, 0, 0);
}

void CWidgetGraph::hoverWheelDown(CHoverPoint* pHoverPoint)
{
    const int band = bandIndex(pHoverPoint);
    if (band < 0 || band >= PEQCH_MAX[device()->getChannel()])
        return;
    if (band != device()->getEQIndex())
        device()->setEQIndex(band);
}

// ---- keys -----------------------------------------------------------------------------------

// A crossover point takes the arrow keys while it is selected and drawn on this channel.
bool CWidgetGraph::crossoverKeysActive(const CHoverPoint& point) const
{
    return point.isActive() && point.isDrawn();
}

void CWidgetGraph::keyPressEvent(QKeyEvent* event)
{
    qCDebug(lcControls) << "WidgetGraph keyPressEvent";
    if (!THR_cur->isHidden())
        return; // a locked curve takes no keys either
    const int ch = device()->getChannel();
    if (ch >= kOutChannelCount)
        return;
    const bool highPass = crossoverKeysActive(m_highPassPoint);
    const bool lowPass = crossoverKeysActive(m_lowPassPoint);
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int step = event->key() == Qt::Key_Left ? -1 : 1;
        if (highPass)
            stepCrossover(ch, true, step);
        else if (lowPass)
            stepCrossover(ch, false, step);
        else
            stepBandFreq(ch, device()->getEQIndex(), step);
        break;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!highPass && !lowPass)
            stepBandGain(ch, device()->getEQIndex(), event->key() == Qt::Key_Up ? 1 : -1);
        break;
    default:
        break;
    }
}

void CWidgetGraph::stepCrossover(int ch, bool highPass, int step)
{
    IDEVICE* dev = device();
    CrossoverRange range = (highPass ? kHighPassRanges : kLowPassRanges)[size_t(ch)];
    if (highPass && ch == kSubChannel)
        range.max = kSubHighPassKeyMax;
    const int from = highPass ? dev->getOutHPFFreq(ch) : dev->getOutLPFFreq(ch);
    const int index = limitCrossover(ch, from + step, range, highPass);

    dev->notifyRefresh(highPass ? refresh::cmd_disHP_data : refresh::cmd_disLP_data, index, 0);
    if ((ch == 0 || ch == 1) && micLinked()) {
        for (int partner : {0, 1}) {
            if (highPass)
                dev->setOutHPFFreqc(partner, index);
            else
                dev->setOutLPFFreqc(partner, index);
        }
    }
    if (highPass) {
        dev->setOutHPFFreqc(ch, index);
        dev->setOutHPFFreq(ch, index);
    } else {
        dev->setOutLPFFreqc(ch, index);
        dev->setOutLPFFreq(ch, index);
    }
    dev->notifyRefresh(refresh::cmd_disp_cur, ch, 0);
}

void CWidgetGraph::stepBandFreq(int ch, int band, int step)
{
    if (band >= PEQCH_MAX[size_t(ch)])
        return;
    IDEVICE* dev = device();
    qCDebug(lcControls) << "ch:" << ch << "eqindex" << band;
    const int freq = std::clamp(dev->getOutEQFreq(ch, band) + step, 35, 394);
    if ((ch == 0 || ch == 1) && micLinked()) {
        dev->setOutEQFreq(0, band, freq);
        dev->setOutEQFreq(1, band, freq);
        dev->Send_CMD_PEQ(0, band, dev->GET_CMD_PEQ(uchar(ch), uchar(band)));
        dev->notifyRefresh(refresh::cmd_disp_cur, 0, 0);
        dev->notifyRefresh(refresh::cmd_disp_cur, 1, 0);
    } else if ((ch == kSubChannel || ch == kCentreChannel) && m_auxOutMode == 1 && surroundLinked()) {
        dev->setOutEQFreq(kSubChannel, band, freq);
        dev->setOutEQFreq(kCentreChannel, band, freq);
        dev->Send_CMD_PEQ(kCentreChannel, band, dev->GET_CMD_PEQ(kCentreChannel, uchar(band)));
        dev->notifyRefresh(refresh::cmd_disp_cur, kSubChannel, 0);
        dev->notifyRefresh(refresh::cmd_disp_cur, kCentreChannel, 0);
        return;
    }
    dev->setOutEQFreq(ch, band, freq);
    dev->Send_CMD_PEQ(ch, band, dev->GET_CMD_PEQ(uchar(ch), uchar(band)));
    dev->notifyRefresh(refresh::cmd_disp_cur, ch, 0);
}

void CWidgetGraph::stepBandGain(int ch, int band, int step)
{
    if (band >= PEQCH_MAX[size_t(ch)])
        return;
    IDEVICE* dev = device();
    qCDebug(lcControls) << "ch:" << ch << "eqindex" << band;
    // The image then applies the channel's EQ-gain maximum.
    int gain = checkedGainIndex(dev->getOutEQGain(ch, band) + step);
    if (ch == kSubChannel || ch == kCentreChannel) {
        qCDebug(lcControls) << (step > 0 ? "uplink:" : "downlink:") << zt_READ_DATA.data[zt::sur_L_sur_R_link];
        qCDebug(lcControls) << "model:" << m_auxOutMode;
    }
    if ((ch == 0 || ch == 1) && micLinked()) {
        dev->setOutEQGainView(0, band, gain, 0);
        dev->setOutEQGainView(1, band, gain, 0);
        gain = dev->getOutEQGain(ch, band);
        dev->notifyRefresh(refresh::cmd_disp_cur, 0, 0);
        dev->notifyRefresh(refresh::cmd_disp_cur, 1, 0);
        dev->setOutEQGain(ch, band, gain, 0);
    } else if ((ch == kSubChannel || ch == kCentreChannel) && m_auxOutMode == 1 && surroundLinked()) {
        dev->setOutEQGainView(kSubChannel, band, gain, 0);
        dev->setOutEQGainView(kCentreChannel, band, gain, 0);
        gain = dev->getOutEQGain(kCentreChannel, band);
        dev->notifyRefresh(refresh::cmd_disp_cur, kSubChannel, 0);
        dev->notifyRefresh(refresh::cmd_disp_cur, kCentreChannel, 0);
        dev->setOutEQGain(kCentreChannel, band, gain, 0);
        return;
    }
    dev->setOutEQGainView(ch, band, gain, 0);
    gain = dev->getOutEQGain(ch, band);
    dev->notifyRefresh(refresh::cmd_disp_cur, ch, 0);
    dev->setOutEQGain(ch, band, gain, 0);
}

// ---- the 50 ms tick -------------------------------------------------------------------------

void CWidgetGraph::onTimeOut()
{
    const uchar language = device()->GetLanguage();
    if (language != m_language)
        m_language = language;

    ++m_tickCounter;
    bool sendingTick = m_tickCounter % 3 == 0;
    if (m_tickCounter > 10000) {
        m_tickCounter = 0;
        sendingTick = true;
    }
    if (sendingTick)
        sendPendingBands();
    sendPendingCrossover(false);
    sendPendingCrossover(true);
    updateLockVeil();
}

// Every channel's due bands, in channel order: a band dragged before a channel change still
// goes out for the channel it was dragged on.
void CWidgetGraph::sendPendingBands()
{
    IDEVICE* dev = device();
    for (int ch = 0; ch < kOutChannelCount; ++ch) {
        for (int j = 0; j < PEQCH_MAX[size_t(ch)]; ++j) {
            int& mark = m_pendingMarks[size_t(ch)][size_t(j)];
            if (mark <= 0)
                continue;
            mark = std::min(mark, 2);
            dev->setOutEQGain(ch, j, dev->getOutEQGain(ch, j), 0); // sends the whole band
            --mark;
        }
    }
}

void CWidgetGraph::sendPendingCrossover(bool highPass)
{
    int& pending = highPass ? m_highPassPending : m_lowPassPending;
    if (pending <= 0)
        return;
    IDEVICE* dev = device();
    const int ch = highPass ? m_highPassChannel : m_lowPassChannel;
    const int index = highPass ? dev->getOutHPFFreq(ch) : dev->getOutLPFFreq(ch);
    if (ch == dev->getChannel())
        dev->notifyRefresh(highPass ? refresh::cmd_disHP_data : refresh::cmd_disLP_data, index, 0);
    auto store = [dev, highPass, index](int c) {
        if (highPass)
            dev->setOutHPFFreqc(c, index);
        else
            dev->setOutLPFFreqc(c, index);
    };
    if (const LinkedPair* pair = linkedPairOf(ch)) {
        store(pair->low);
        store(pair->high);
    }
    store(ch);
    if (highPass)
        dev->setOutHPFFreq(ch, index);
    else
        dev->setOutLPFFreq(ch, index);
    pending = 0;
}
