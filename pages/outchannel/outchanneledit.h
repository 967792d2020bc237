#pragma once

#include "outchannelshared.h"

#include <QObject>

class QComboBox;
class QEvent;
namespace Ui {
class WidgetOutChannel;
}

// The editing side of the output channel editor: every widget's slot. The slots store the
// edited value in the shared edits and raise its change counter; the tick writes and sends.
// Trims, slopes, the EQ mode and the all-bypass are written and sent inside their slots. It
// also keeps the selection highlight of the band gain sliders and moves it with the arrow keys.
class OutChannelEditor : public QObject
{
public:
    OutChannelEditor(Ui::WidgetOutChannel& ui, const OutChannelControls& controls, OutChannelEdits& edits);

    // Connects the widgets of the page; the page calls it once its form and strips are there.
    void bindControls();
    // Band 0 to 11 gets the highlight; any other index only takes it away.
    void setCurSelectPeqIndex(int index);
    // Holds the highlight's restyling back while it lives: loading moves every band slider,
    // and each one selects its band; only the band selected last is restyled.
    class HighlightBatch
    {
    public:
        explicit HighlightBatch(OutChannelEditor& editor) : editor(editor) { ++editor.highlightBatches; }
        ~HighlightBatch()
        {
            if (--editor.highlightBatches == 0)
                editor.applyGainHighlight();
        }
        HighlightBatch(const HighlightBatch&) = delete;
        HighlightBatch& operator=(const HighlightBatch&) = delete;

    private:
        OutChannelEditor& editor;
    };
    // A band reset request for the current band, served by the tick. Nothing connects it.
    void onSetPEQReset();
    // The crossover boxes' suffixes and, on channels whose slope boxes hold their own slope,
    // the slope the boxes show.
    void SetHSlope(int value);
    void SetLSlope(int value);
    void setEqMode(uchar mode);
    void resetEq();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void editBand(int band, const QWidget* guard, std::array<int, 30>& values, std::array<int, 30>& counters,
                  int value);
    void onGainSlider(int band, int value);
    void onGainBox(int band, double value);
    void onZeroDb(int band);
    void onQ(int band, int value);
    void onTypeButton(int band, int type);
    void onOutEQGain_pressed(int band);
    void setSelectEqIndex(int index);
    void onGeqSlider(int band, int value);
    void onGeqZeroDb(int band);
    void onHighPassFreq(int value);
    void onLowPassFreq(int value);
    void onSteepness(bool highPass, QComboBox* steepness);
    void onSlopeType(bool highPass);
    QComboBox* highSteepnessBox() const;
    QComboBox* lowSteepnessBox() const;
    void writeSlope(bool highPass, int code);
    void storeTrim(int trim, uchar raw);
    void onTrimSlider(int trim);
    void onTrimBox(int trim);
    void onMicSelect(int row, bool columnB);
    void onMikeFilter(bool highPass, int index);
    void onSimulateSlider();
    void onSimulateBox();
    void onNumberSlider();
    void onNumberBox();
    void on_ButtonMicLink_clicked(bool);
    void on_btnBypass_clicked(bool checked);
    void preset_peq(int ch);
    void preset_geq(int ch);
    void GEQ_RESET();
    void keyPressLeftRight(int leftOrRight);
    void applyGainHighlight();

    Ui::WidgetOutChannel& ui;
    const std::array<BandStrip, kPeqBands>& bands;
    const std::array<GeqStrip, kGeqBands>& geqStrips;
    const std::array<TrimControl, 5>& trims;
    OutChannelEdits& edits;
    int curSelectPeqIndex = -1;
    int highlightedBand = -1; // the band whose gain slider wears the highlight
    int highlightBatches = 0;
};
