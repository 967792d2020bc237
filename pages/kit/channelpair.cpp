/*
 * Lets one set of controls on a stereo input page serve both channels of a pair. StereoChannels
 * reads the pair's link byte from the program image. PairedValue and HeldVolume store edits per
 * side and send them from the page's tick. ShownChannel flushes pending sends for the channel left
 * when the device turns to another channel.
 */
#include "channelpair.h"

#include "IDEVICE.h"
#include "pagepattern.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "rowengine.h"
#include "topmolt.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QSignalBlocker>

#include <utility>

bool StereoChannels::linked() const
{
    return programImageByte(linkByte) != 0;
}

void OwnGainRefresh::raise(int channel)
{
    // The flag is up only while notifyRefresh runs, so only a handler reached from that call sees
    // running() true.
    raising = true;
    topmolt->getDevice()->notifyRefresh(refresh::cmd_gain_lov, channel, 0);
    raising = false;
}

PairedValue::PairedValue(StereoChannels pair, uchar& first, uchar& second, ChangeCounter& counter, Wire wire,
                         uchar firstId, uchar secondId)
    : pair(pair), first(first), second(second), counter(counter), wire(wire), firstId(firstId), secondId(secondId)
{
}

void PairedValue::edit(int channel, int value)
{
    // A linked pair takes the edit on both sides whichever channel is shown: with pair 0/1 linked,
    // edit(1, 20) sets both members to 20.
    if (pair.linked()) {
        first = second = uchar(value);
    } else if (channel == pair.first) {
        first = uchar(value);
    } else if (channel == pair.second) {
        second = uchar(value);
    }
    counter.raise();
}

void PairedValue::show(int channel, QComboBox* combo, QAbstractSlider* slider) const
{
    // The blockers keep these updates from firing the controls' signals back into edit().
    const QSignalBlocker comboQuiet(combo);
    const QSignalBlocker sliderQuiet(slider);
    combo->setCurrentIndex(of(channel));
    slider->setValue(of(channel));
}

bool PairedValue::send(int channel)
{
    if (!counter.take())
        return false;
    if (channel == pair.first)
        RowEngine::sendValue(wire, firstId, first);
    else if (channel == pair.second)
        RowEngine::sendValue(wire, secondId, second);
    return true;
}

HeldVolume::HeldVolume(StereoChannels pair, uchar& member, const ChangeCounter& counter, Wire wire, uchar firstId,
                       uchar secondId)
    : pair(pair), member(member), counter(counter), wire(wire), firstId(firstId), secondId(secondId)
{
}

bool HeldVolume::send(int channel)
{
    IDEVICE* device = topmolt->getDevice();
    // Comparing against the device's held gain means an unchanged volume costs no send. The cache
    // update below makes the next tick find the values equal.
    if (!pair.holds(channel) || device->getOutGain12(channel) == member)
        return false;
    RowEngine::sendValue(wire, channel == pair.first ? firstId : secondId, member);
    if (pair.linked()) {
        device->set_Gain12_value(pair.first, member);
        device->set_Gain12_value(pair.second, member);
    } else {
        device->set_Gain12_value(channel, member);
    }
    return true;
}

void HeldVolume::takeFromDevice(int channel, bool ownRefresh)
{
    // On the page's own refresh with a change still pending, the device's value is ignored so that
    // the unsent edit is not overwritten.
    if (!(ownRefresh && counter.pending() > 0))
        member = topmolt->getDevice()->getOutGain12(channel);
}

ShownChannel::ShownChannel(std::function<bool()> pending, std::function<void(int)> sendFor)
    : pending(std::move(pending)), sendFor(std::move(sendFor)), shown(topmolt->getDevice()->getChannel())
{
}

void ShownChannel::follow(int cmd)
{
    if (cmd != refresh::cmd_setOutChannel)
        return;
    const int now = topmolt->getDevice()->getChannel();
    if (now == shown)
        return;
    // The new channel is recorded before the sends. The loop ends only because sendFor takes at
    // least one change per call.
    const int left = std::exchange(shown, now);
    // A tick may send one value and end; the turn cannot wait for the next.
    while (pending())
        sendFor(left);
}
