#pragma once

#include "IDEVICE.h"
#include "topmolt.h"

// The echo-mode and room-type requests (0x15, 0x34) are answered with that mode's effect
// parameters. A page applies such an answer only while it has one due, so it counts the
// requests it really queued; a refused or offline request expects no answer.
inline void requestEffectAnswer(int& answersDue, bool (IDEVICE::*request)(uchar), uchar value)
{
    if ((topmolt->getDevice()->*request)(value))
        ++answersDue;
}
