#pragma once

#include "graphdrawing.h"

#include <array>

class QTimer;

// The editing of the response graph: a dragged point or an arrow key writes the parameter image
// at once (and the linked partner's, see kLinkedPairs); the processor hears of it as each edit
// wants. Key steps go out at once, dragged bands on the 50 ms tick, throttled (every third
// tick, twice after the last move), dragged crossovers within one tick.
class GraphEditor
{
public:
    // fastTimer redraws while band sends are due; a drag starts it.
    GraphEditor(const GraphDrawing& drawing, QTimer* fastTimer);

    // A point dragged to where it now is, on the channel shown.
    void dragPoint(int ch, const CHoverPoint& point);
    // Left and Right: the selected crossover's frequency, else the current band's.
    void stepFrequency(int ch, int step);
    // Up and Down: the current band's gain; nothing while a crossover is selected.
    void stepGain(int ch, int step);

    // The 50 ms tick: sends what drags left due.
    void tick();
    // The fast timer: no band is due more than twice; how many of the channel's bands are due.
    int settleMarks(int ch);
    bool anyPendingMark() const;

    // Sends still due for a band.
    int pendingMark(int ch, int band) const { return m_pendingMarks[size_t(ch)][size_t(band)]; }
    unsigned int tickCount() const { return m_tickCounter; }

private:
    int nearestFreqIndex(int x, int min, int max) const;
    int gainIndexAtRow(int y) const;
    void dragBand(int ch, int band, const CHoverPoint& point);
    void dragCrossover(int ch, bool highPass, const CHoverPoint& point);
    void stepCrossover(int ch, bool highPass, int step);
    void stepBandFreq(int ch, int band, int step);
    void stepBandGain(int ch, int band, int step);
    void sendPendingBands();
    void sendPendingCrossover(bool highPass);
    bool crossoverKeysActive(const CHoverPoint& point) const;

    const GraphDrawing& m_drawing;
    QTimer* m_fastTimer;
    // Per channel and band: sends still due (0 to 3). A channel change keeps them with their
    // channel, so the dragged band goes out, not the new channel's.
    std::array<std::array<int, GraphDrawing::kBandPoints>, kOutChannelCount> m_pendingMarks{};
    // A dragged crossover waits for the tick; it keeps the channel it was dragged on.
    int m_highPassPending = 0;
    int m_highPassChannel = 0;
    int m_lowPassPending = 0;
    int m_lowPassChannel = 0;
    unsigned int m_tickCounter = 0;
};
