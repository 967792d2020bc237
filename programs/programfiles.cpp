#include "programfiles.h"

#include <QFileInfo>

#include <algorithm>

namespace programfiles {

bool isSingleProgramName(const QString& path)
{
    return QFileInfo(path).fileName().indexOf(QStringLiteral(".sgd"), 0, Qt::CaseInsensitive) > 0;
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

bool storedSlotsAreWhole(const QByteArray& file, int programsAt, int programs)
{
    for (int k = 1; k <= programs; ++k) {
        const _struct_zt_data program = programOf(file, programsAt, k);
        if (isStored(program) && !hasEndMarker(program))
            return false;
    }
    return true;
}

} // namespace programfiles
