/*
 * Reads the raw bytes of the three program file kinds and judges whether an import may take them.
 * layoutOf gives each kind's size, first program byte and program count, and programOf cuts
 * program k out by that layout. refusalOf runs three checks in a fixed order and returns the first
 * refusal: every slot must be stored or erased, then for a whole-unit file the two table heads
 * must hold no counted code twice, then every stored program must pass programcheck. unitTablesOf
 * lays the file's two 64-byte table heads over tables the caller passes in.
 */
#include "programfiles.h"

#include "tablecodes.h"

#include <QFileInfo>

#include <algorithm>

namespace programfiles {

bool isSingleProgramName(const QString& path)
{
    // QFileInfo::fileName drops the folders, so only the last part of the path is tested.
    const QString name = QFileInfo(path).fileName();
    const QString suffix = QStringLiteral(".sgd");
    // The size test needs at least one character before the suffix: ".sgd" alone gives false,
    // while "a.SGD" gives true.
    return name.size() > suffix.size() && name.endsWith(suffix, Qt::CaseInsensitive);
}

// Slot k starts at programsAt + (k - 1) * kProgImageSize. A program image is 2688 bytes, since
// 13440 / 5 = 2688, so in a whole-unit file program 2 starts at 128 + 2688 = 2816.
_struct_zt_data programOf(const QByteArray& file, int programsAt, int k)
{
    _struct_zt_data program;
    const int at = programsAt + (k - 1) * kProgImageSize;
    // A k below 1, or a slot that runs past the end of the file, copies nothing and returns the
    // program exactly as it was constructed.
    if (k >= 1 && at + kProgImageSize <= file.size())
        std::copy_n(file.constData() + at, kProgImageSize, reinterpret_cast<char*>(program.data));
    return program;
}

bool isStored(const _struct_zt_data& program)
{
    // Only byte 0 is tested; the end marker is judged apart, in slotOf.
    return program.data[0] == kStoredProgram;
}

Layout layoutOf(FileKind kind)
{
    switch (kind) {
    case FileKind::Single:
        return {kSingleSize, 0, 1};
    case FileKind::Five:
        return {kFiveSize, 0, kFivePrograms};
    case FileKind::Unit:
        break;
    }
    // Unit leaves the switch through break, so this return also covers any value outside the three
    // enumerators.
    return {kUnitSize, kUnitProgramsAt, kUnitPrograms};
}

namespace {

// What a program slot of a file holds: a stored program (the stored mark and the end
// marker), an erased one (byte 0 is 0), or nothing of ours.
enum class Slot { Stored, Erased, Foreign };

Slot slotOf(const _struct_zt_data& program)
{
    // An erased slot is known by byte 0 alone, before any end marker is looked at. A slot that has
    // the stored mark but no end marker is foreign.
    if (program.data[0] == kErasedProgram)
        return Slot::Erased;
    return isStored(program) && hasEndMarker(program) ? Slot::Stored : Slot::Foreign;
}

// Walks the slots from 1 and refuses at the first foreign slot. An erased slot is refused only in
// a single-program file; five-program and unit files let erased slots through.
std::optional<Refusal> slotNotOurs(const QByteArray& file, FileKind kind)
{
    const Layout layout = layoutOf(kind);
    for (int k = 1; k <= layout.programs; ++k) {
        const Slot slot = slotOf(programOf(file, layout.programsAt, k));
        // An erased single program has nothing to send.
        if (slot == Slot::Foreign || (slot == Slot::Erased && kind == FileKind::Single))
            return SlotNotOurs{k};
    }
    return std::nullopt;
}

// The file's 64 bytes of each table, judged on what they hold; whether a whole table fits the
// unit is the hand-over's question.
std::optional<Refusal> repeatedCodes(const QByteArray& file)
{
    // Empty tables are the base because only the file's first 64 bytes of each table are counted,
    // so the bytes of the current tables play no part here.
    const UnitTables tables = unitTablesOf(file, _ir_data{}, _rs232_data{});
    for (const tablecodes::TableKind table : {tablecodes::TableKind::Infrared, tablecodes::TableKind::Rs232}) {
        if (!tablecodes::passesDuplicateCheck(table, tables.codesOf(table), kTableHeadBytes))
            return RepeatedCodes{table};
    }
    return std::nullopt;
}

// Every slot that is not stored is skipped. The first bad value, in slot order, decides the
// refusal.
std::optional<Refusal> firstBadValue(const QByteArray& file, FileKind kind)
{
    const Layout layout = layoutOf(kind);
    for (int k = 1; k <= layout.programs; ++k) {
        const _struct_zt_data program = programOf(file, layout.programsAt, k);
        if (!isStored(program))
            continue;
        if (const std::optional<programcheck::BadValue> bad = programcheck::firstBadValue(program))
            return FileBadValue{k, *bad};
    }
    return std::nullopt;
}

} // namespace

std::optional<Refusal> refusalOf(const QByteArray& file, FileKind kind)
{
    if (std::optional<Refusal> refusal = slotNotOurs(file, kind))
        return refusal;
    // Only a whole-unit file holds table bytes, so only that kind gets the table check.
    if (kind == FileKind::Unit) {
        if (std::optional<Refusal> refusal = repeatedCodes(file))
            return refusal;
    }
    return firstBadValue(file, kind);
}

const tablecodes::TableBytes& UnitTables::codesOf(tablecodes::TableKind kind) const
{
    // Any kind other than Infrared gives the RS-232 bytes.
    return kind == tablecodes::TableKind::Infrared ? infrared.irdata : rs232.data;
}

UnitTables unitTablesOf(const QByteArray& file, const _ir_data& infrared, const _rs232_data& rs232)
{
    UnitTables tables{infrared, rs232};
    // A file shorter than the two table heads (128 bytes) leaves both tables as they were passed
    // in. Otherwise bytes 0 to 63 go to the infrared table and bytes 64 to 127 to the RS-232
    // table, and each table's bytes after 63 stay as the caller gave them.
    if (file.size() >= kUnitProgramsAt) {
        std::copy_n(file.constData(), kTableHeadBytes, reinterpret_cast<char*>(tables.infrared.irdata));
        std::copy_n(file.constData() + kTableHeadBytes, kTableHeadBytes, reinterpret_cast<char*>(tables.rs232.data));
    }
    return tables;
}

} // namespace programfiles
