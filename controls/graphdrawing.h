#pragma once

#include "audiocurve.h"
#include "coordinatecalculator.h"
#include "curvewidget.h"
#include "valuetables.h"

#include <array>
#include <vector>

// The drawing of the response graph: the grid, one curve per output channel (the sum of its
// bands and crossovers), a point per parametric band ("1" to "15") and one per crossover ("H",
// "L"), all placed from the parameter image on the curve widget. It reads the image and writes
// nothing back.
class GraphDrawing
{
public:
    static constexpr int kBandPoints = 15;

    // Puts the grid, the curves and the points on the surface, the first channel's curve on top.
    explicit GraphDrawing(CCurveWidget* surface);
    GraphDrawing(const GraphDrawing&) = delete;
    GraphDrawing& operator=(const GraphDrawing&) = delete;

    // The whole channel from the image: its level mark, its bands (parametric or graphic), its
    // crossovers and points; its curve goes on top and is rendered.
    void drawChannel(int ch);
    // The graphic bands at their fixed centres, and the curve rendered.
    void placeGraphicBands(int ch);
    // A crossover and its point. keepSlopeCode draws echo and reverb with their own slope.
    void placeHighPass(int ch, bool keepSlopeCode);
    void placeLowPass(int ch, bool keepSlopeCode);
    // The points the channel shows in its EQ mode and the output mode.
    void showPointsOf(int ch);
    // Only the channel's curve is shown, and none while curvesHidden.
    void showOnlyCurveOf(int ch, bool curvesHidden);
    // The channel switched to parametric mode: its bands from the image, the curve rendered.
    void showParametric(int ch);
    // The channel switched to graphic mode: its graphic gains at the standard centres.
    void showGraphic(int ch);
    // The curve of the current channel rendered again (after a band was selected).
    void renderChannel(int ch);
    // An EQ-gain maximum of a group of channels (the device setup page's numbering).
    void setTopLevels(int group, int value);
    void setAuxOutputMode(uchar mode) { m_auxOutMode = mode; }
    void setSize(int width, int height);

    // The pixel mapping points are placed with, and read back through.
    const CCoordinateCalculator& map() const { return m_coordinateCalculator; }
    const CAudioCurve& channelCurve(int ch) const { return m_channelCurve[size_t(ch)]; }
    CHoverPoint& bandPoint(int band) { return m_bandPoints[size_t(band)]; }
    const CHoverPoint& bandPoint(int band) const { return m_bandPoints[size_t(band)]; }
    CHoverPoint& highPassPoint() { return m_highPassPoint; }
    const CHoverPoint& highPassPoint() const { return m_highPassPoint; }
    CHoverPoint& lowPassPoint() { return m_lowPassPoint; }
    const CHoverPoint& lowPassPoint() const { return m_lowPassPoint; }
    // The band of a band point; -1 for the crossovers' points.
    int bandIndex(const CHoverPoint* point) const;
    double topLevel(int ch) const { return m_topLevels[size_t(ch)]; }
    uchar auxOutputMode() const { return m_auxOutMode; }

private:
    struct ParametricBand
    {
        double hz;
        double db;
        int q; // 0 to 39
        uchar type;
    };

    ParametricBand parametricBand(int ch, int band) const;
    void feedBand(int ch, int band, const ParametricBand& values, bool bypassed);
    void placeBand(int ch, int band);
    void setUpPoint(CHoverPoint& point, const QString& label);

    CCurveWidget* m_surface;
    std::array<double, kOutChannelCount> m_topLevels;
    uchar m_auxOutMode = 0;
    CCoordinateCalculator m_coordinateCalculator;
    CCoordinateCurve m_coordinateCurve;
    std::array<CAudioCurve, kOutChannelCount> m_channelCurve;
    std::array<CChannelCalculator, kOutChannelCount> m_channelCalculators;
    std::array<std::vector<CPEQCalculator>, kOutChannelCount> m_eqCalculator; // PEQCH_MAX of each channel
    std::array<CXoverCalculator, kOutChannelCount> m_highPassCalculators;
    std::array<CXoverCalculator, kOutChannelCount> m_lowPassCalculators;
    std::array<CHoverPoint, kBandPoints> m_bandPoints;
    CHoverPoint m_highPassPoint;
    CHoverPoint m_lowPassPoint;
};
