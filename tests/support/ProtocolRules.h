#pragma once

#include "RequestFrameReader.h"

#include <QString>

// What the processor takes on its line, as the command set gives it: the commands it knows,
// the payload lengths their senders build, and the ranges of the program, block and channel
// numbers they carry. Returns why the unit would refuse the frame, or an empty text.
QString protocolViolation(const ReceivedFrame& frame);
