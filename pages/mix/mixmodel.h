#pragma once

#include "rowengine.h"

#include <vector>

class ChangeCounter;

// The outputs' mix model shared by the mix pages: one output (or left/right pair) with its
// sender and link byte, and the send of one mix value on the tick.
//
// A mix value lives in a page member beside its change counter (a kit row); the tick hands
// the rows to sendEach(), which steps each counter and, when the page's channel is one of the
// output's, sends [id, value] and writes the value into the sing or the dance copy of the
// program image:
//   - the right output of a pair uses the left id + 16 and its own bytes;
//   - a linked pair (link byte non-zero) sends the left id once and writes both sides;
//   - gain rows then raise refresh 193 with the channel;
//   - a dance-copy write, and a linked write, end the tick: in dance mode one value goes out
//     per tick.
// The image is written whether or not a link is up, so a later store carries the edit. The
// channel is the one the value was edited on: the tick's, or the one a page turning to another
// channel leaves (ShownChannel).
class MixOutput
{
public:
    // Which image bytes one side of an output holds a value in.
    struct Bytes
    {
        int sing = -1;
        int dance = -1;
    };

    // One mix value: the kit row holding its member and counter, and how it goes out.
    struct Value
    {
        int row = 0;          // index of the page's kit row
        uchar leftId = 0;     // parameter id of the left or single output
        Bytes left;           // the left or single output's bytes
        Bytes right;          // the right output's bytes; none: the value belongs to the left side alone
        bool raises193 = false;
        bool linkable = false;
        // Linked in sing mode it goes out once more on the side's own id, and the tick goes on.
        bool againOnOwnIdInSing = false;
    };

    // What the tick does after a value.
    enum class Next { GoOn, EndTick };

    // A single output takes its values on every channel (anyChannel), a pair only on its own.
    MixOutput(Wire wire, int linkByte, int leftChannel, int rightChannel, bool anyChannel = false);

    // The tick's values in their order, for the side `channel` shows, until one ends the tick;
    // nothing for a value whose counter is not raised.
    Next sendEach(RowEngine& rows, const std::vector<Value>& values, int channel);
    static bool hasPending(const RowEngine& rows, const std::vector<Value>& values);

    // True while this page's own tick raises refresh 193: its reload then keeps every member
    // whose counter is still raised, so an edit that waits for a later tick is not undone.
    bool inOwnRefresh() const { return ownRefresh; }
    // Loads a row's member from the side's bytes of the copy that 0x838 selects, unless the
    // refresh is the page's own and the row still has a change to send.
    void reload(RowEngine& rows, int row, Bytes bytes) const;
    static int offsetIn(Bytes bytes, Copy copy) { return copy == Copy::Dance && bytes.dance >= 0 ? bytes.dance : bytes.sing; }

private:
    Next send(RowEngine& rows, const Value& value, int channel);
    Next sendOnce(RowEngine& rows, const Value& value, int channel, bool linked);
    void raiseGainRefresh(int channel);
    bool isLinked() const;
    bool takesChannel(int channel) const;
    bool isRightSide(int channel) const { return channel == rightChannel; }

    Wire wire;
    int linkByte;
    int leftChannel;
    int rightChannel;
    bool anyChannel;
    bool ownRefresh = false;
};
