#pragma once

#include "widgetOutChannel.h"

// Reads the page members the tests check; the widgets are found by their object names.
class OutChannelProbe
{
public:
    explicit OutChannelProbe(CWidgetOutChannel& page) : page(page) {}

    void requestBandReset() { page.onSetPEQReset(); }

    int highPass() const { return page.m_outHPFFreq; }
    int lowPass() const { return page.m_outLPFFreq; }
    int channel() const { return page.m_nChannel; }
    uchar auxMode() const { return page.AuxChannelMode; }
    uchar musDit() const { return page.musDit; }
    uchar munberr() const { return page.munberr; }
    uchar micSelect(int row) const
    {
        return row == 0 ? page.Mic1_in_select : row == 1 ? page.Mic24_in_select : page.Mic35_in_select;
    }
    QString gainText(int value) const { return page.get_str(value); }
    int bandGain(int band) const { return page.m_eqGain[size_t(band)]; }
    int bandGainCount(int band) const { return page.m_eqGainCnt[size_t(band)]; }
    int bandType(int band) const { return page.m_eqType[size_t(band)]; }
    int geqGain(int band) const { return page.m_GeqGain[size_t(band)]; }
    int geqGainCount(int band) const { return page.m_GeqGainCnt[size_t(band)]; }

private:
    CWidgetOutChannel& page;
};
