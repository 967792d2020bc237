/*
 * Draws the response graph from the device's parameter image. Each output channel has one summing
 * calculator that combines its band calculators and a high-pass and a low-pass crossover
 * calculator, and one audio curve renders that sum. The device getters are read, out-of-range
 * indexes are clamped, the calculators are fed and the shared hover points are placed. The band
 * and crossover points are shared by all channels, so they only show the channel placed last.
 * drawChannel is the full pass; the other methods redo one part of it. m_auxOutMode decides
 * whether the subwoofer and centre crossovers take effect and show.
 */
#include "graphdrawing.h"

#include "graphchannels.h"

#include <algorithm>

using namespace graph;

namespace {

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

// Where points and crossovers stop being drawn.
constexpr double kLowestDrawnHz = 19.7;  // a high-pass below it is off (index 34 is 19.3 Hz)
constexpr double kHighestDrawnHz = 20200.0; // a low-pass above it is off (index 395)
// On the subwoofer, a low-pass above this frequency is fed to the calculator as type 0 at
// kAboveTableHz, so the curve stays flat.
constexpr double kSubLowPassFlatAbove = 2000.0;
constexpr double kSubLowPassOffFrom = 2040.0; // index 275, the subwoofer's off position
constexpr double kAboveTableHz = 20400.0;
// A graphic centre below this frequency is drawn at kLowestDrawnHz, so its point stays on the
// graph.
constexpr double kGraphicLowestHz = 19.8;
// The pixel x where a high-pass point that is off is parked, on the 0 dB line.
constexpr int kOffPointX = 10;
constexpr int kGraphicSlopeCode = 2; // echo and reverb crossovers are drawn as 12 dB Butterworth
// showGraphic gives every band this Q; placeGraphicBands uses the channel's own GEQ_Q_VALUE
// instead.
constexpr double kSwitchedGraphicQ = 2.1471;

// Image values enter the drawing through these: a program file loads them unchecked.
constexpr int kMaxQIndex = int(PV_BW_TO_Q_TABLE.size()) - 1;

// Keeps indexToFreq inside its table; for example, an index of -3 read from a loaded file becomes
// 0.
int checkedFreqIndex(int index)
{
    return std::clamp(index, 0, kFreqIndexMax);
}

// Keeps the Q index inside the 40 entries of PV_BW_TO_Q_TABLE; for example, 55 becomes 39.
int checkedQIndex(int index)
{
    return std::clamp(index, 0, kMaxQIndex);
}

// Only in output modes 0 and 3 do the subwoofer and centre crossovers get a slope and show their
// points; in every other mode they are drawn off and hidden.
bool auxFeedsCentreAndSub(uchar auxMode)
{
    return auxMode == 0 || auxMode == 3;
}

// Groups of channels that share an EQ-gain maximum (the device setup page's numbering).
struct GainGroup
{
    int group;
    int channels[2]; // -1: unused
};

// setTopLevels scans every entry, so group 100 sets channels 0 and 1, while group 104 sets channel
// 4 alone because of its -1.
constexpr GainGroup kGainGroups[] = {
    {100, {0, 1}}, {102, {2, 3}}, {104, {4, -1}}, {105, {5, -1}},
    {106, {6, 11}}, {107, {7, 8}}, {109, {9, 10}},
};

// The slope types the graph draws a crossover with, by channel (the output modes decide for
// the subwoofer and the centre; echo and reverb always show a 12 dB Butterworth).
int highPassType(int ch, double hz, int slope, uchar auxMode, bool keepSlopeCode)
{
    // Unless keepSlopeCode is set, channels 6 and 11 ignore the stored slope: a cut-off at or
    // above 19.7 Hz draws as kGraphicSlopeCode, and one below it draws as type 0, which is off.
    if (ch == 6 || ch == 11)
        return keepSlopeCode ? slope : (hz < kLowestDrawnHz ? 0 : kGraphicSlopeCode);
    // Channels 7 and 8 fall to the default and never get a high-pass, while channels 9 and 10 keep
    // their slope even below the drawn range.
    switch (ch) {
    case 0: case 1: case 2: case 3:
        return hz < kLowestDrawnHz ? 0 : slope;
    case kSubChannel: case kCentreChannel:
        // For example, a 19.3 Hz high-pass, or any aux mode other than 0 or 3, draws as type 0.
        return hz < kLowestDrawnHz || !auxFeedsCentreAndSub(auxMode) ? 0 : slope;
    case 9: case 10:
        return slope;
    default:
        return 0;
    }
}

int lowPassType(int ch, double hz, int slope, uchar auxMode, bool keepSlopeCode)
{
    // Same rule as highPassType, but with the top of the drawn range as the off limit.
    if (ch == 6 || ch == 11)
        return keepSlopeCode ? slope : (hz > kHighestDrawnHz ? 0 : kGraphicSlopeCode);
    switch (ch) {
    case 0: case 1: case 2: case 3:
        return hz > kHighestDrawnHz ? 0 : slope;
    case kSubChannel:
        // The centre channel falls to the default, so it never draws a low-pass; the subwoofer's
        // frequency limit is handled in placeLowPass.
        return auxFeedsCentreAndSub(auxMode) ? slope : 0;
    case 9: case 10:
        return slope;
    default:
        return 0;
    }
}

QString offTip()
{
    // The two line breaks give this tip the same three lines as the peak tip.
    return QStringLiteral("关\n\n");
}

// Tips read the same on every system locale: a point, no group separator.
QString hzTip(double hz, int decimals)
{
    // The 'f' format of QString::number ignores the locale; for example, 1000 Hz with 1 decimal
    // gives "1000.0Hz".
    return QStringLiteral("%1Hz\n\n").arg(QString::number(hz, 'f', decimals));
}

} // namespace

GraphDrawing::GraphDrawing(CCurveWidget* surface) : m_surface(surface)
{
    // Every channel starts with a +12 dB label until setTopLevels changes it.
    m_topLevels.fill(12.0);
    // Every calculator gets the same -27 to +15 dB range, which is 3 dB beyond the point limits,
    // so all their y values agree.
    m_coordinateCalculator.setYRange(-27.0, 15.0);
    m_coordinateCurve.setCalculator(&m_coordinateCalculator);
    m_coordinateCurve.setCurveColor(kGridColor);
    surface->addCurve(&m_coordinateCurve);
    for (int ch = 0; ch < kOutChannelCount; ++ch) {
        CChannelCalculator& sum = m_channelCalculators[size_t(ch)];
        sum.setYRange(-27.0, 15.0);
        std::vector<CPEQCalculator>& bands = m_eqCalculator[size_t(ch)];
        // The summing calculator keeps pointers to these elements, so the vector must not be
        // resized after this point.
        bands.resize(PEQCH_MAX[size_t(ch)]);
        for (CPEQCalculator& band : bands) {
            band.setYRange(-27.0, 15.0);
            sum.addCalculator(&band);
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
        surface->addCurve(&curve);
    }
    surface->setCurrentCurve(&m_channelCurve[0]);

    // The band points are labelled "1" to "15".
    for (int j = 0; j < kBandPoints; ++j)
        setUpPoint(m_bandPoints[size_t(j)], QString::number(j + 1));
    setUpPoint(m_highPassPoint, QStringLiteral("H"));
    setUpPoint(m_lowPassPoint, QStringLiteral("L"));
}

void GraphDrawing::setUpPoint(CHoverPoint& point, const QString& label)
{
    point.setActive(0);
    point.setActiveImage(QStringLiteral(":/graph/images/hoverPoint_active.png"));
    point.setInactiveImage(QStringLiteral(":/graph/images/hoverPoint_inactive.png"));
    point.setText(label);
    point.setColor(Qt::white);
    m_surface->addHoverPoint(&point);
}

int GraphDrawing::bandIndex(const CHoverPoint* point) const
{
    for (int j = 0; j < kBandPoints; ++j) {
        // Matches by address, so only the members of m_bandPoints give a band; the H and L points,
        // or any other point, give -1.
        if (&m_bandPoints[size_t(j)] == point)
            return j;
    }
    return -1;
}

void GraphDrawing::setSize(int width, int height)
{
    // Every calculator must get the same size, or its curve and the points placed through the map
    // would not line up.
    m_coordinateCalculator.setSize(width, height);
    for (int ch = 0; ch < kOutChannelCount; ++ch) {
        m_channelCalculators[size_t(ch)].setSize(width, height);
        for (int j = 0; j < PEQCH_MAX[size_t(ch)]; ++j)
            m_eqCalculator[size_t(ch)][size_t(j)].setSize(width, height);
        m_highPassCalculators[size_t(ch)].setSize(width, height);
        m_lowPassCalculators[size_t(ch)].setSize(width, height);
    }
}

void GraphDrawing::setTopLevels(int group, int value)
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

void GraphDrawing::showOnlyCurveOf(int ch, bool curvesHidden)
{
    for (int i = 0; i < kOutChannelCount; ++i)
        m_channelCurve[size_t(i)].setVisible(i == ch && !curvesHidden);
}

void GraphDrawing::drawChannel(int ch)
{
    m_coordinateCurve.setLabelTop(m_topLevels[size_t(ch)]);
    // An EQ mode of 0 means parametric, as in showParametric. In graphic mode, placeGraphicBands
    // has already rendered the curve once before the render at the end.
    if (device()->getEQPeqgeq(ch) == 0) {
        for (int j = 0; j < PEQCH_MAX[size_t(ch)]; ++j)
            placeBand(ch, j);
    } else {
        placeGraphicBands(ch);
    }
    placeHighPass(ch, false);
    placeLowPass(ch, false);
    showPointsOf(ch);
    m_surface->setCurrentCurve(&m_channelCurve[size_t(ch)]);
    m_channelCurve[size_t(ch)].drawImage();
}

void GraphDrawing::renderChannel(int ch)
{
    m_surface->setCurrentCurve(&m_channelCurve[size_t(ch)]);
    m_channelCurve[size_t(ch)].drawImage();
}

// A band's image values as the drawing takes them: a program file loads them unchecked.
GraphDrawing::ParametricBand GraphDrawing::parametricBand(int ch, int band) const
{
    IDEVICE* dev = device();
    const CCoordinateCalculator& map = m_coordinateCalculator;
    // Only the type is passed through unchecked; the switch in placeBand leaves an unknown type
    // with an empty tip.
    return {map.indexToFreq(checkedFreqIndex(dev->getOutEQFreq(ch, band))),
            map.indexToGain(checkedGainIndex(dev->getOutEQGain(ch, band))), checkedQIndex(dev->getOutEQQ(ch, band)),
            dev->getOutEQType(ch, band)};
}

void GraphDrawing::feedBand(int ch, int band, const ParametricBand& values, bool bypassed)
{
    CPEQCalculator& calculator = m_eqCalculator[size_t(ch)][size_t(band)];
    calculator.setEQBypass(bypassed);
    calculator.setEQType(CPEQCalculator::EQTYPE(values.type));
    // The q index is safe here because parametricBand has already clamped it.
    calculator.setEQ(values.hz, values.db, PV_BW_TO_Q_TABLE[size_t(values.q)]);
}

void GraphDrawing::placeBand(int ch, int band)
{
    const CCoordinateCalculator& map = m_coordinateCalculator;
    const ParametricBand values = parametricBand(ch, band);
    const double f = values.hz;
    const double g = values.db;
    // A band counts as bypassed when the channel's all-bypass switch or the band's own bypass is
    // set.
    feedBand(ch, band, values, device()->getEQAllbypass(ch) != 0 || device()->getOutEQBypass(ch, band) > 0);

    const QString hz = QString::number(f, 'f', 1);
    const QString db = QString::number(g, 'f', 1);
    QString tip;
    switch (values.type) {
    case CPEQCalculator::Peak:
        // Only a peak shows its bandwidth, in octaves from PV_Q_TABLE with three decimals;
        // low-pass bands show only their frequency.
        tip = QStringLiteral("%1Hz\n%2dB\nBW:%3").arg(hz, db, QString::number(PV_Q_TABLE[size_t(values.q)], 'f', 3));
        break;
    case CPEQCalculator::LowShelf:
    case CPEQCalculator::HighShelf:
        tip = QStringLiteral("%1Hz\n%2dB").arg(hz, db);
        break;
    case CPEQCalculator::LowPass:
        tip = hzTip(f, 0);
        break;
    default:
        break;
    }
    CHoverPoint& point = m_bandPoints[size_t(band)];
    point.setTipText(tip);
    // A low-pass point sits on the 0 dB line. Other points are clamped to the drawn range; for
    // example, a gain of -30 dB is drawn at -24 dB, and 20 kHz and above is drawn at 20200 Hz.
    const double shownDb = values.type == CPEQCalculator::LowPass ? 0.0 : std::clamp(g, kBottomDb, kTopDb);
    point.setPos(map.freqToX(std::clamp(f, kLowestDrawnHz, kHighestDrawnHz)), map.gainToY(shownDb));
}

// The graphic bands sit at fixed centres with the channel's own Q; their points keep their tips.
void GraphDrawing::placeGraphicBands(int ch)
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
        // A centre from 19.8 Hz up is drawn where it is, capped at 20200 Hz.
        const double shownHz = f < kGraphicLowestHz ? kLowestDrawnHz : std::min(f, kHighestDrawnHz);
        m_bandPoints[size_t(j)].setPos(map.freqToX(shownHz), map.gainToY(std::clamp(g, kBottomDb, kTopDb)));
    }
    m_channelCurve[size_t(ch)].drawImage();
}

void GraphDrawing::placeHighPass(int ch, bool keepSlopeCode)
{
    IDEVICE* dev = device();
    const CCoordinateCalculator& map = m_coordinateCalculator;
    const double f = map.indexToFreq(checkedFreqIndex(dev->getOutHPFFreq(ch)));
    m_highPassCalculators[size_t(ch)].setHighPass(
        f, highPassType(ch, f, dev->getOutHPFSlope(ch), m_auxOutMode, keepSlopeCode));
    const int zeroDb = map.gainToY(0.0);
    // Below 19.7 Hz the high-pass counts as off: the point gets the off tip and is parked at x =
    // 10.
    if (f < kLowestDrawnHz) {
        m_highPassPoint.setTipText(offTip());
        m_highPassPoint.setPos(kOffPointX, zeroDb);
    } else {
        m_highPassPoint.setTipText(hzTip(f, 1));
        m_highPassPoint.setPos(map.freqToX(f), zeroDb);
    }
}

void GraphDrawing::placeLowPass(int ch, bool keepSlopeCode)
{
    IDEVICE* dev = device();
    const CCoordinateCalculator& map = m_coordinateCalculator;
    const double f = map.indexToFreq(checkedFreqIndex(dev->getOutLPFFreq(ch)));
    CXoverCalculator& calculator = m_lowPassCalculators[size_t(ch)];
    // Between kSubLowPassFlatAbove and kSubLowPassOffFrom, the subwoofer curve is already flat
    // while its point still shows a frequency tip.
    if (ch == kSubChannel && f > kSubLowPassFlatAbove)
        calculator.setLowPass(kAboveTableHz, 0);
    else
        calculator.setLowPass(f, lowPassType(ch, f, dev->getOutLPFSlope(ch), m_auxOutMode, keepSlopeCode));

    const int zeroDb = map.gainToY(0.0);
    // A subwoofer low-pass that is off is pinned at the right edge, while other channels keep the
    // x of their own frequency.
    if (ch == kSubChannel && f >= kSubLowPassOffFrom) {
        m_lowPassPoint.setTipText(offTip());
        m_lowPassPoint.setPos(map.freqToX(kHighestDrawnHz), zeroDb);
    } else if (f > kHighestDrawnHz) {
        m_lowPassPoint.setTipText(offTip());
        m_lowPassPoint.setPos(map.freqToX(f), zeroDb);
    } else {
        m_lowPassPoint.setTipText(hzTip(f, 1));
        m_lowPassPoint.setPos(map.freqToX(f), zeroDb);
    }
}

void GraphDrawing::showPointsOf(int ch)
{
    const bool parametric = device()->getEQPeqgeq(ch) == 0;
    // Band points show only in parametric mode, and only the first PEQCH_MAX of the channel.
    for (int j = 0; j < kBandPoints; ++j)
        m_bandPoints[size_t(j)].setVisible(parametric && j < PEQCH_MAX[size_t(ch)]);

    bool highPassShown = false;
    bool lowPassShown = false;
    switch (ch) {
    // Channels 2, 3, 7 and 8 fall to the default and show no crossover points; the centre shows
    // only its high-pass point.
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
}

// Only the all-bypass switch is read here, not the bands' own bypass.
void GraphDrawing::showParametric(int ch)
{
    // The points are neither moved nor retipped here, only shown or hidden, so their places and
    // tips are whatever they were last set to.
    const bool bypassed = device()->getEQAllbypass(ch) != 0;
    for (int j = 0; j < PEQCH_MAX[size_t(ch)]; ++j)
        feedBand(ch, j, parametricBand(ch, j), bypassed);
    CAudioCurve& curve = m_channelCurve[size_t(ch)];
    curve.setpeqgeq(0);
    curve.drawImage();
    showPointsOf(ch);
}

void GraphDrawing::showGraphic(int ch)
{
    IDEVICE* dev = device();
    const bool bypassed = dev->getEQAllbypass(ch) != 0;
    // The centre channel takes its centres from freq_center and every other channel from
    // freq_ch01, not from the GEQ_FREQ_VE_VALUE that placeGraphicBands uses.
    const auto& centres = ch == kCentreChannel ? freq_center : freq_ch01;
    for (int j = 0; j < PEQCH_MAX[size_t(ch)]; ++j) {
        CPEQCalculator& calculator = m_eqCalculator[size_t(ch)][size_t(j)];
        calculator.setEQBypass(bypassed);
        calculator.setEQType(CPEQCalculator::Peak);
        // The gain is mapped through the band calculator's own indexToGain, not through the shared
        // coordinate map.
        calculator.setEQ(centres[size_t(j)], calculator.indexToGain(checkedGainIndex(dev->getOutGEQGain(ch, j))),
                         kSwitchedGraphicQ);
    }
    CAudioCurve& curve = m_channelCurve[size_t(ch)];
    // The curve is given the device's EQ mode value as it stands, not a fixed one as in
    // showParametric.
    curve.setpeqgeq(dev->getEQPeqgeq(ch));
    curve.drawImage();
    showPointsOf(ch);
}
