/*
 * Builds and reads the function lock for both lock pages. Tables tie object-named option boxes to
 * one bit of group byte A, B or C: checkedBits gathers the checked boxes into GroupBits, and
 * showBits sets each box from a status record's bits. lockFrame and unlockFrame pack a flag, the
 * three group bytes and up to four password characters into one frame. sendLock or sendUnlock
 * passes that frame to the device under the input block and then asks for the status.
 */
#include "functionlock.h"

#include "DataConf.h"
#include "topmolt.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QWidget>

namespace functionlock {

namespace {

// The password takes frame positions 4 to 7; any position the text leaves empty keeps the blank
// fill.
constexpr int kPasswordOffset = 4;
constexpr int kPasswordSize = 4;
constexpr uchar kPasswordFill = 0x20;
constexpr uchar kLockOn = 1;
// Passed to Set_delaytime for the whole exchange; 0 lifts it at the end.
constexpr int kInputBlocked = 100;
constexpr unsigned kLockSettleMs = 300;
constexpr unsigned kUnlockSettleMs = 180;
constexpr unsigned kConnectSettleMs = 180;

// Gives null when the page has no child of that name; every caller skips null, so a table entry
// absent from a page's form is ignored.
QAbstractButton* box(const QWidget& page, const char* name)
{
    return page.findChild<QAbstractButton*>(QString::fromLatin1(name));
}

// The return after the switch serves GroupByte::C and any value outside the three named ones, so
// every path yields a byte.
uint8_t& byteOf(GroupBits& bits, GroupByte byte)
{
    switch (byte) {
    case GroupByte::A:
        return bits.a;
    case GroupByte::B:
        return bits.b;
    case GroupByte::C:
        break;
    }
    return bits.c;
}

// Example: flag 1, A=0x05, B=0, C=0 and password "ab" give 1, 0x05, 0, 0, 0x61, 0x62, 0x20, 0x20;
// text past four characters is dropped.
LockFrame frame(uchar flag, const GroupBits& bits, const QString& password)
{
    LockFrame out{flag, bits.a, bits.b, bits.c, kPasswordFill, kPasswordFill, kPasswordFill, kPasswordFill};
    const QString text = password.left(kPasswordSize);
    for (int i = 0; i < text.size(); ++i) {
        const ushort code = text[i].unicode();
        out[kPasswordOffset + i] = code > 0xFF ? 0 : uchar(code); // outside Latin-1: 0
    }
    return out;
}

// The frame under the input block, a pause for the processor to take it, then the status
// asked for twice: its reply brings the lock back to the pages.
void sendLockFrame(const LockFrame& bytes, unsigned settleMs)
{
    // Input stays blocked from before the frame until after the last pause, and only then is the
    // delay cleared.
    IDEVICE* device = topmolt->getDevice();
    device->Set_delaytime(kInputBlocked);
    device->Send_CMD_SET_LOCK(bytes);
    CTOPMOLT::sleep(settleMs);
    device->Send_CMD_CONNECT();
    device->Send_CMD_CONNECT();
    CTOPMOLT::sleep(kConnectSettleMs);
    device->Set_delaytime(0);
}

} // namespace

// With boxes {"p1","p2"} and "prog": all checks p1, p2 and prog; parametersOnly checks p1 and p2
// and unchecks prog; programsOnly checks prog and unchecks p1 and p2.
Presets presets(const std::vector<const char*>& parameterBoxes, const char* programBox)
{
    std::vector<const char*> everything = parameterBoxes;
    everything.push_back(programBox);
    return {{everything, {}}, {parameterBoxes, {programBox}}, {{programBox}, parameterBoxes}};
}

void sendLock(const GroupBits& bits, const QString& password)
{
    sendLockFrame(lockFrame(bits, password), kLockSettleMs);
}

void sendUnlock(const QString& password)
{
    sendLockFrame(unlockFrame(password), kUnlockSettleMs);
}

const std::vector<OptionBit>& systemSetupBits()
{
    // Built once on first call. A uses bits 0x01 to 0x20, B all eight bits, C bits 0x01 to 0x10.
    static const std::vector<OptionBit> bits = {
        {"checkBox_micvol", GroupByte::A, 0x01},   {"checkBox_2", GroupByte::A, 0x02},
        {"checkBox_3", GroupByte::A, 0x04},        {"checkBox_4", GroupByte::A, 0x08},
        {"checkBox_5", GroupByte::A, 0x10},        {"checkBox_effvol", GroupByte::A, 0x20},
        {"checkBox_musicvol", GroupByte::B, 0x01}, {"checkBox_11", GroupByte::B, 0x02},
        {"checkBox_12", GroupByte::B, 0x04},       {"checkBox_mainvol", GroupByte::B, 0x08},
        {"checkBox_subvol", GroupByte::B, 0x10},   {"checkBox_15", GroupByte::B, 0x20},
        {"checkBox_centvol", GroupByte::B, 0x40},  {"checkBox_17", GroupByte::B, 0x80},
        {"checkBox_7", GroupByte::C, 0x01},        {"checkBox_9", GroupByte::C, 0x02},
        {"checkBox_micvol_A", GroupByte::C, 0x04}, {"checkBox_micvol_B", GroupByte::C, 0x08},
        {"checkBox_Config", GroupByte::C, 0x10},
    };
    return bits;
}

// No box here maps to B's 0x10 or to group C, so from this page those bits stay 0.
const std::vector<OptionBit>& compactPageBits()
{
    // checkBox_10 to checkBox_12 stand for the subwoofer parameters, the centre volume and the
    // centre parameters, so that both pages' presets give the same frame.
    static const std::vector<OptionBit> bits = {
        {"checkBox", GroupByte::A, 0x01},    {"checkBox_2", GroupByte::A, 0x02},
        {"checkBox_3", GroupByte::A, 0x04},  {"checkBox_4", GroupByte::A, 0x08},
        {"checkBox_5", GroupByte::A, 0x10},  {"checkBox_6", GroupByte::B, 0x01},
        {"checkBox_7", GroupByte::B, 0x02},  {"checkBox_8", GroupByte::B, 0x04},
        {"checkBox_9", GroupByte::B, 0x08},  {"checkBox_10", GroupByte::B, 0x20},
        {"checkBox_11", GroupByte::B, 0x40}, {"checkBox_12", GroupByte::B, 0x80},
    };
    return bits;
}

// Starts from all-zero bytes and ORs each checked box's mask in; for example, checkBox_2 and
// checkBox_11 on the system page give A=0x02, B=0x02.
GroupBits checkedBits(const QWidget& page, const std::vector<OptionBit>& bits)
{
    GroupBits out;
    for (const OptionBit& bit : bits) {
        if (QAbstractButton* option = box(page, bit.box); option && option->isChecked())
            byteOf(out, bit.byte) |= bit.mask;
    }
    return out;
}

// Works on a copy because byteOf needs a non-const reference; a box whose bit is clear is
// unchecked.
void showBits(QWidget& page, const std::vector<OptionBit>& bits, const GroupBits& status)
{
    GroupBits state = status;
    for (const OptionBit& bit : bits) {
        if (QAbstractButton* option = box(page, bit.box))
            option->setChecked(byteOf(state, bit.byte) & bit.mask);
    }
}

// Checks run before unchecks, so a name in both lists ends unchecked.
void applyPreset(QWidget& page, const Preset& preset)
{
    for (const char* name : preset.checks) {
        if (QAbstractButton* option = box(page, name))
            option->setChecked(true);
    }
    for (const char* name : preset.unchecks) {
        if (QAbstractButton* option = box(page, name))
            option->setChecked(false);
    }
}

GroupBits groupBits(const ZTSTATES& status)
{
    return {status.front_locka, status.front_lockb, status.front_lockc};
}

// The field becomes the validator's parent and deletes it with itself.
QRegularExpressionValidator* passwordValidator(QWidget* field)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z]{0,4}")), field);
}

LockFrame lockFrame(const GroupBits& bits, const QString& password)
{
    return frame(kLockOn, bits, password);
}

LockFrame unlockFrame(const QString& password)
{
    return frame(0, {}, password);
}

// Language 0 selects the English wording, any other value the other wording.
QString noOptionTitle(uchar language)
{
    return language != 0 ? QStringLiteral("加锁") : QStringLiteral("lock");
}

QString noOptionText(uchar language)
{
    return language != 0 ? QStringLiteral("请选择加锁选项.") : QStringLiteral("Please select the lock option.");
}

} // namespace functionlock
