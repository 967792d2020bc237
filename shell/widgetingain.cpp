#include "widgetingain.h"

#include "IDEVICE.h"
#include "topmolt.h"

CWidgetInGain::CWidgetInGain(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    // Connected before the controls get their start values, so those count as two edits.
    connect(sldrInGain, &QSlider::valueChanged, this, &CWidgetInGain::onGainChanged);
    connect(spbxInGain, qOverload<int>(&QSpinBox::valueChanged), this, &CWidgetInGain::onGainChanged);
    spbxInGain->setRange(0, kGainMax);
    sldrInGain->setRange(0, kGainMax);
    spbxInGain->setValue(kGainUnity);
    sldrInGain->setValue(kGainUnity);
    connect(this, &CWidgetInGain::notifyTimeOut, this, &CWidgetInGain::onTimeOut);
    topmolt->getDevice()->registerDispWidget(this);
    hide();
}

CWidgetInGain::~CWidgetInGain()
{
    topmolt->getDevice()->removeDispWidget(this);
}

// The view shows no device values, so no refresh concerns it.
void CWidgetInGain::refresh(int, int, int) {}

void CWidgetInGain::timeOut()
{
    emit notifyTimeOut();
}

void CWidgetInGain::setChannel(int newChannel)
{
    channel = newChannel;
}

void CWidgetInGain::onGainChanged(int newValue)
{
    value = newValue;
    ++pending;
}

// One pending change per tick.
void CWidgetInGain::onTimeOut()
{
    if (pending <= 0)
        return;
    IDEVICE* device = topmolt->getDevice();
    if (device->getInGain(channel) != value) {
        device->setInGain(channel, value);
        value = device->getInGain(channel);
    }
    --pending;
}
