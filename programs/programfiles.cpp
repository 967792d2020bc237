#include "programfiles.h"

#include "tablecodes.h"

#include <QFileInfo>

#include <algorithm>

namespace programfiles {

bool isSingleProgramName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const QString suffix = QStringLiteral(".sgd");
    return name.size() > suffix.size() && name.endsWith(suffix, Qt::CaseInsensitive);
}

_struct_zt_data programOf(const QByteArray& file, int programsAt, int k)
{
    _struct_zt_data program;
    const int at = programsAt + (k - 1) * kProgImageSize;
    if (k >= 1 && at + kProgImageSize <= file.size())
        std::copy_n(file.constData() + at, kProgImageSize, reinterpret_cast<char*>(program.data));
    return program;
}

bool isStored(const _struct_zt_data& program)
{
    return program.data[0] == kStoredProgram;
}

Slot slotOf(const _struct_zt_data& program)
{
    if (program.data[0] == kErasedProgram)
        return Slot::Erased;
    return isStored(program) && hasEndMarker(program) ? Slot::Stored : Slot::Foreign;
}

bool holdsOnlyOurPrograms(const QByteArray& file, int programsAt, int programs)
{
    for (int k = 1; k <= programs; ++k) {
        if (slotOf(programOf(file, programsAt, k)) == Slot::Foreign)
            return false;
    }
    return true;
}

std::optional<FileBadValue> firstBadValue(const QByteArray& file, int programsAt, int programs)
{
    for (int k = 1; k <= programs; ++k) {
        const _struct_zt_data program = programOf(file, programsAt, k);
        if (!isStored(program))
            continue;
        if (const std::optional<programcheck::BadValue> bad = programcheck::firstBadValue(program))
            return FileBadValue{k, *bad};
    }
    return std::nullopt;
}

bool UnitTables::fileCodesPassDuplicateCheck() const
{
    return tablecodes::passesDuplicateCheck(tablecodes::TableKind::Infrared, infrared.irdata, kTableHeadBytes)
        && tablecodes::passesDuplicateCheck(tablecodes::TableKind::Rs232, rs232.data, kTableHeadBytes);
}

UnitTables unitTablesOf(const QByteArray& file, const _ir_data& infrared, const _rs232_data& rs232)
{
    UnitTables tables{infrared, rs232};
    if (file.size() >= kUnitProgramsAt) {
        std::copy_n(file.constData(), kTableHeadBytes, reinterpret_cast<char*>(tables.infrared.irdata));
        std::copy_n(file.constData() + kTableHeadBytes, kTableHeadBytes, reinterpret_cast<char*>(tables.rs232.data));
    }
    return tables;
}

} // namespace programfiles
