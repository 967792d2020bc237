#pragma once

#include "outchannelshared.h"

#include <QProgressDialog>

class OutChannelEditor;
namespace Ui {
class WidgetOutChannel;
}

// The serving side of the output channel editor's tick: the counted edits go into the image
// and out to the processor, linked pairs included. Only the current band of the channel shown
// is paced by the tick; other pending bands are served at once, so no edit waits for its band
// to be selected again or lands on another channel.
class OutChannelTick
{
public:
    OutChannelTick(Ui::WidgetOutChannel& ui, OutChannelEditor& editor, OutChannelEdits& edits);

    // One tick on channel ch with band e and graphic band g current.
    void serve(int ch, int e, int g);
    // Serves at once what is pending for channel ch outside the tick's own pacing: the band
    // items of bands other than exceptBand, the graphic EQ bands other than exceptGeq and,
    // with all, the Q values and both crossovers too.
    void flushPending(int ch, int exceptBand, int exceptGeq, bool all);
    // How many sends the counted band, graphic band and crossover edits still hold: what
    // flushPending with all serves.
    int pendingCount() const;

private:
    enum class BandItem { Freq, Type, Bypass, Q };
    void serveBandReset(int ch, int e);
    bool serveBandItem(int ch, int b, BandItem item, std::array<int, 30>& values, std::array<int, 30>& counters);
    void bandWrite(int ch, int b, BandItem item, int value);
    void serveGainShown(int ch, int e);
    void serveGainSent(int ch, int e);
    void serveGeq(int ch, int g);
    void serveHighPass(int ch);
    void serveLowPass(int ch);
    void serveInputs();
    void serveMicLink();

    Ui::WidgetOutChannel& ui;
    OutChannelEditor& editor;
    OutChannelEdits& edits;
    QProgressDialog progress;
    int ktime_time = 0;
};
