/*
 * Gives tests read access to the edit state of a CWidgetOutChannel, held by reference, so the page
 * must outlive the probe. Each getter returns one member unchanged, and requestBandReset calls the
 * editor's band reset slot directly, with no button or prompt.
 */
#pragma once

#include "widgetOutChannel.h"

// Reads the page members the tests check; the widgets are found by their object names.
class OutChannelProbe
{
public:
    explicit OutChannelProbe(CWidgetOutChannel& page) : page(page) {}

    void requestBandReset() { page.editor.onSetPEQReset(); }

    int highPass() const { return page.edits.m_outHPFFreq; }
    int lowPass() const { return page.edits.m_outLPFFreq; }
    int channel() const { return page.edits.m_nChannel; }
    uchar auxMode() const { return page.AuxChannelMode; }
    uchar musDit() const { return page.edits.musDit; }
    uchar munberr() const { return page.edits.munberr; }
    // Row 0 reads Mic1, row 1 reads Mic24, and any other row reads Mic35.
    uchar micSelect(int row) const
    {
        return row == 0 ? page.edits.Mic1_in_select : row == 1 ? page.edits.Mic24_in_select : page.edits.Mic35_in_select;
    }
    QString gainText(int value) const { return page.get_str(value); }
    int bandGain(int band) const { return page.edits.m_eqGain[size_t(band)]; }
    int bandGainCount(int band) const { return page.edits.m_eqGainCnt[size_t(band)]; }
    int bandType(int band) const { return page.edits.m_eqType[size_t(band)]; }
    int geqGain(int band) const { return page.edits.m_GeqGain[size_t(band)]; }
    int geqGainCount(int band) const { return page.edits.m_GeqGainCnt[size_t(band)]; }

private:
    CWidgetOutChannel& page;
};
