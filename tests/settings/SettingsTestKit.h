#pragma once

#include "PageTestKit.h"

// The device settings page's lock groups as the processor's bits name them: the boot mode and
// microphone, effect, surround, music, subwoofer, centre and main output groups, each with
// every control it holds that the page leaves in use.
QList<LockBit> deviceSetupLockBits();
// Every control of the device settings page that the user or the tests can reach: those of the
// lock groups and those that no lock covers (the Bluetooth name, inputs, detection, the level
// control, subwoofer mode, program choice).
QStringList deviceSetupControls();

// The lock tab's option boxes of the system settings page, each with the one bit it stands for;
// the recording box among them, though hidden.
QList<LockBit> systemSetupOptionBits();
// The compact lock page's options that have a bit of their own.
QList<LockBit> compactLockOptionBits();
// The controls of the bits that a status sets in its group bytes, whatever its lock flag says.
QStringList setBits(const QByteArray& status, const QList<LockBit>& bits);
