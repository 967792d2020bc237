#pragma once

#include "DataConf.h"
#include "programcheck.h"
#include "programimage.h"
#include "tablecodes.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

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

// The three kinds of file and where their programs lie.
enum class FileKind { Single, Five, Unit };
struct Layout
{
    int size;
    int programsAt;
    int programs;
};
Layout layoutOf(FileKind kind);

// Why the import refuses a file of the right size. Export and import judge a file with the
// same function, so that every file an export writes is one the import takes back.
// A slot that is not what the file must hold there: a stored program (a single program), or a
// stored or an erased one (several); any other slot is damaged or foreign and must not reach
// the processor, which would erase what it cannot take.
struct SlotNotOurs
{
    int program; // from 1, its place in the file
};
// A value of a stored program that the pages cannot show and send.
struct FileBadValue
{
    int program; // from 1, its place in the file
    programcheck::BadValue bad;
};
// A code twice among the 64 bytes a whole-unit file holds of a control table.
struct RepeatedCodes
{
    tablecodes::TableKind table;
};
using Refusal = std::variant<SlotNotOurs, RepeatedCodes, FileBadValue>;

// The first reason to refuse the file: its slots first, then (whole unit) its table codes,
// then the values of its stored programs in order. Erased slots are not sent, so their values
// are not judged. Nothing when the import takes the file.
std::optional<Refusal> refusalOf(const QByteArray& file, FileKind kind);

// The control tables a whole-unit import hands on: the file's first 64 bytes of each over the
// rest of the current tables.
struct UnitTables
{
    _ir_data infrared;
    _rs232_data rs232;
    const tablecodes::TableBytes& codesOf(tablecodes::TableKind kind) const;
};
UnitTables unitTablesOf(const QByteArray& file, const _ir_data& infrared, const _rs232_data& rs232);

} // namespace programfiles
