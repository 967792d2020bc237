#pragma once

#include "IDEVICE.h"

#include <QString>

#include <cstdint>
#include <vector>

class QRegularExpressionValidator;
class QWidget;
struct ZTSTATES;

// The function lock as both lock pages build and read it: which option box stands for which
// group bit, the 0x10 frame and the password bytes. The boxes are found by object name below
// the page, so one table serves each page's form.
namespace functionlock {

// The group bytes of the frame and of the status record: A, B, C.
enum class GroupByte { A = 1, B = 2, C = 3 };

struct OptionBit
{
    const char* box; // object name of the option check box
    GroupByte byte;
    uint8_t mask;
};

struct GroupBits
{
    uint8_t a = 0, b = 0, c = 0;
    bool any() const { return a || b || c; }
};

// A preset: boxes it checks, boxes it unchecks (others keep their state).
struct Preset
{
    std::vector<const char*> checks;
    std::vector<const char*> unchecks;
};

// The three presets over a page's parameter boxes and its program box: parameters and
// programs, parameters only, programs only.
struct Presets
{
    Preset all, parametersOnly, programsOnly;
};
Presets presets(const std::vector<const char*>& parameterBoxes, const char* programBox);

// The system settings page's lock tab, and the compact lock page.
const std::vector<OptionBit>& systemSetupBits();
const std::vector<OptionBit>& compactPageBits();

// The bits of the checked boxes of the table.
GroupBits checkedBits(const QWidget& page, const std::vector<OptionBit>& bits);
// Every box of the table takes the state of its bit in the status record.
void showBits(QWidget& page, const std::vector<OptionBit>& bits, const GroupBits& status);
void applyPreset(QWidget& page, const Preset& preset);

GroupBits groupBits(const ZTSTATES& status);

// The password field's rule: up to four letters or digits.
QRegularExpressionValidator* passwordValidator(QWidget* field);

// Command 0x10: [1, A, B, C, password] locks, [0, 0, 0, 0, password] unlocks. Each password
// character is its Latin-1 code; the positions after the text hold blanks.
LockFrame lockFrame(const GroupBits& bits, const QString& password);
LockFrame unlockFrame(const QString& password);

// Locks (unlocks) with the frame under the input block, then asks twice for the status,
// whose reply brings the lock back to the pages.
void sendLock(const GroupBits& bits, const QString& password);
void sendUnlock(const QString& password);

// The warning when no option is checked.
QString noOptionTitle(uchar language);
QString noOptionText(uchar language);

} // namespace functionlock
