#pragma once

#include "DataConf.h"
#include "programcheck.h"
#include "programimage.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Layout of the program files: raw bytes, no header. A single-program file (".sgd") is one
// program image, a five-program file (".agd") the user programs 1 to 5 in order, a whole-unit
// file (".adf") the first 64 bytes of the infrared and of the RS-232 control table followed by
// programs 1 to 15.
namespace programfiles {

inline constexpr int kFivePrograms = 5;
inline constexpr int kUnitPrograms = 15;
inline constexpr int kTableHeadBytes = 64;
inline constexpr int kSingleSize = kProgImageSize;
inline constexpr int kFiveSize = kFivePrograms * kProgImageSize;
inline constexpr int kUnitProgramsAt = 2 * kTableHeadBytes;
inline constexpr int kUnitSize = kUnitProgramsAt + kUnitPrograms * kProgImageSize;
static_assert(kFiveSize == 13440 && kUnitSize == 40448);

// Byte 0 of a program slot that holds a stored program, and of one that is erased.
inline constexpr uint8_t kStoredProgram = 0x01;
inline constexpr uint8_t kErasedProgram = 0x00;

// A name stands for a single program when its file name (not a folder) ends in ".sgd", in any
// case, after at least one character; otherwise for the five user programs.
bool isSingleProgramName(const QString& path);

// Program k (from 1) of a five-program or whole-unit file.
_struct_zt_data programOf(const QByteArray& file, int programsAt, int k);
bool isStored(const _struct_zt_data& program);

// What a program slot of a file holds: a stored program (the stored mark and the end
// marker), an erased one (byte 0 is 0), or nothing of ours.
enum class Slot { Stored, Erased, Foreign };
Slot slotOf(const _struct_zt_data& program);
// True when every slot holds a stored or an erased program: a file with any other slot is
// damaged or foreign and must not reach the processor, which would erase what it cannot take.
bool holdsOnlyOurPrograms(const QByteArray& file, int programsAt, int programs);

// A value of a stored program of a file that the pages cannot show and send.
struct FileBadValue
{
    int program; // from 1, its place in the file
    programcheck::BadValue bad;
};
// The first one among the stored programs 1 to `programs`, in order; nothing when every value
// fits. Erased slots are not sent, so they are not judged.
std::optional<FileBadValue> firstBadValue(const QByteArray& file, int programsAt, int programs);

// The control tables a whole-unit import hands on: the file's first 64 bytes of each over the
// rest of the current tables.
struct UnitTables
{
    _ir_data infrared;
    _rs232_data rs232;
    // The file is judged on what it holds: no code twice among the codes of its 64 bytes of
    // either table. Whether a whole table fits the unit is the hand-over's question.
    bool fileCodesPassDuplicateCheck() const;
};
UnitTables unitTablesOf(const QByteArray& file, const _ir_data& infrared, const _rs232_data& rs232);

} // namespace programfiles
