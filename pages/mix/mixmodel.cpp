/*
 * Sends and reloads the values of one mix output. sendEach() walks the values in order and stops
 * at the first that ends the tick. send() takes the row's counter, checks the channel and the
 * link, and calls sendOnce(), which sends one id and writes the sing or dance image bytes.
 * reload() reads those bytes back into a row's member, unless ownRefresh shows the refresh is the
 * page's own and the row still waits to be sent.
 */
#include "mixmodel.h"

#include "IDEVICE.h"
#include "pagepattern.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QScopedValueRollback>

#include <algorithm>

MixOutput::MixOutput(Wire wire, int linkByte, int leftChannel, int rightChannel, bool anyChannel)
    : wire(wire), linkByte(linkByte), leftChannel(leftChannel), rightChannel(rightChannel), anyChannel(anyChannel)
{
}

bool MixOutput::isLinked() const
{
    return linkByte >= 0 && zt_READ_DATA.data[linkByte] != 0;
}

bool MixOutput::takesChannel(int channel) const
{
    return anyChannel || channel == leftChannel || channel == rightChannel;
}

MixOutput::Next MixOutput::send(RowEngine& rows, const Value& value, int channel)
{
    ParamRow& row = rows[value.row];
    if (!row.counter || !row.counter->take())
        return Next::GoOn;
    if (!takesChannel(channel))
        return Next::GoOn;
    const bool linked = value.linkable && value.right.sing >= 0 && isLinked();
    // Example: a linked, flagged value in sing mode. The first sendOnce goes out on the left id
    // and writes both sides. The second, unlinked, goes out on the left or right id by channel and
    // returns GoOn, so the tick goes on.
    const bool again = linked && value.againOnOwnIdInSing && RowEngine::mixCopy() == Copy::Sing;
    const Next next = sendOnce(rows, value, channel, linked);
    return again ? sendOnce(rows, value, channel, false) : next;
}

MixOutput::Next MixOutput::sendEach(RowEngine& rows, const std::vector<Value>& values, int channel)
{
    for (const Value& value : values) {
        if (send(rows, value, channel) == Next::EndTick)
            return Next::EndTick;
    }
    return Next::GoOn;
}

bool MixOutput::hasPending(const RowEngine& rows, const std::vector<Value>& values)
{
    return std::any_of(values.begin(), values.end(), [&rows](const Value& value) {
        const ChangeCounter* counter = rows[value.row].counter;
        return counter && counter->pending() > 0;
    });
}

MixOutput::Next MixOutput::sendOnce(RowEngine& rows, const Value& value, int channel, bool linked)
{
    const int raw = RowEngine::rawOf(rows[value.row]);
    const Copy copy = RowEngine::mixCopy();
    // The right side's id is the left id + 16, so 0x01 gives 0x11.
    const bool right = !linked && value.right.sing >= 0 && isRightSide(channel);
    RowEngine::sendValue(wire, right ? uchar(value.leftId + 16) : value.leftId, raw);
    if (linked || !right)
        zt_READ_DATA.data[offsetIn(value.left, copy)] = uchar(raw);
    if (linked || right)
        zt_READ_DATA.data[offsetIn(value.right, copy)] = uchar(raw);
    if (value.raises193)
        raiseGainRefresh(channel);
    return copy == Copy::Dance || linked ? Next::EndTick : Next::GoOn;
}

void MixOutput::raiseGainRefresh(int channel)
{
    // ownRefresh is true only for the notify call and returns to false after it, so a reload run
    // inside that call keeps pending edits.
    QScopedValueRollback<bool> own(ownRefresh, true);
    topmolt->getDevice()->notifyRefresh(refresh::cmd_gain_lov, channel, 0);
}

void MixOutput::reload(RowEngine& rows, int row, Bytes bytes) const
{
    ParamRow& target = rows[row];
    if (ownRefresh && target.counter && target.counter->pending() > 0)
        return;
    if (target.member)
        *target.member = zt_READ_DATA.data[offsetIn(bytes, RowEngine::mixCopy())];
}
