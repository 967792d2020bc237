#pragma once

#include "paramrow.h"

#include <QtGlobal>

#include <functional>

class ChangeCounter;
class QAbstractSlider;
class QComboBox;

// The two channels of a stereo input page (microphones A and B, music L and R): one set of
// controls shows whichever of them is the device's current channel, and the image's link byte
// says whether an edit takes both.
struct StereoChannels
{
    int first;
    int second;
    int linkByte;

    bool holds(int channel) const { return channel == first || channel == second; }
    bool linked() const;
};

// The volume refresh (193) a page's tick raises after a send, so that every page shows the new
// value. While it runs the page can tell the refresh is its own.
class OwnGainRefresh
{
public:
    void raise(int channel);
    bool running() const { return raising; }

private:
    bool raising = false;
};

// A value each channel of the pair keeps apart (a noise gate, an EQ optimisation), edited
// through the controls of the channel on view: a linked pair takes the edit on both sides. The
// tick sends the value of the channel on view with that channel's id.
class PairedValue
{
public:
    PairedValue(StereoChannels pair, uchar& first, uchar& second, ChangeCounter& counter, Wire wire, uchar firstId,
                uchar secondId);

    // Stores an edit made while `channel` is on view and counts it once.
    void edit(int channel, int value);
    // The value of `channel`'s side (the second's for any channel not the first).
    uchar of(int channel) const { return channel == pair.first ? first : second; }
    // Shows the value of `channel`'s side on the controls, their signals blocked.
    void show(int channel, QComboBox* combo, QAbstractSlider* slider) const;
    // Takes one pending change and sends it for `channel` when it is one of the pair's; true
    // when a change was taken.
    bool send(int channel);

private:
    StereoChannels pair;
    uchar& first;
    uchar& second;
    ChangeCounter& counter;
    Wire wire;
    uchar firstId;
    uchar secondId;
};

// The volume of the channel on view, whose value the device object holds for both channels:
// only a value the device does not hold yet goes out, and the device then holds it for the
// channel (both, when linked). On the volume refresh the page takes the device's value, except
// on its own refresh while an edit is still to be sent.
class HeldVolume
{
public:
    HeldVolume(StereoChannels pair, uchar& member, const ChangeCounter& counter, Wire wire, uchar firstId, uchar secondId);

    // Sends the member for `channel`; true when it went out.
    bool send(int channel);
    void takeFromDevice(int channel, bool ownRefresh);

private:
    StereoChannels pair;
    uchar& member;
    const ChangeCounter& counter;
    Wire wire;
    uchar firstId;
    uchar secondId;
};

// The channel whose values a page's controls hold: the device's current channel as the page
// last followed it. The device turns to another channel with refresh 224, before the new view
// shows or reloads anything; what the page still has to send was edited on the channel it
// showed until then, so it goes out for that channel first. A value typed and left by a click
// on another view so reaches the output it was typed for, once, whatever is on screen when the
// tick comes.
class ShownChannel
{
public:
    // pending() tells whether the page holds a change whose send depends on the channel;
    // sendFor(channel) runs those sends as the page's tick does, taking at least one of them.
    ShownChannel(std::function<bool()> pending, std::function<void(int channel)> sendFor);

    // Each refresh, before the page reads the device's channel: on a turn to another channel,
    // everything pending goes out for the channel left.
    void follow(int cmd);

private:
    std::function<bool()> pending;
    std::function<void(int)> sendFor;
    int shown;
};
