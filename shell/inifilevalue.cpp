#include "inifilevalue.h"

#include "filereplacement.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>

namespace {

QString readWhole(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError ? QString() : file.errorString();
}

bool holdTheSame(const QSettings& one, const QSettings& other)
{
    const QStringList keys = one.allKeys();
    return keys == other.allKeys() && std::all_of(keys.cbegin(), keys.cend(), [&](const QString& key) {
               return one.value(key).toString() == other.value(key).toString();
           });
}

} // namespace

// QSettings renders Qt's INI format but writes it as QSaveFile does: on a full disk it leaves
// a short or empty file and reports no error. So it renders a copy in a scratch folder; the
// rendering is read back as a file QSettings has never seen (it keeps the files it has read),
// and only a rendering that holds every key and value replaces the user's file.
QString setIniFileValue(const QString& path, const QString& key, const QVariant& value)
{
    QByteArray original;
    if (const QString reason = readWhole(path, original); !reason.isEmpty())
        return reason;
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return scratch.errorString();
    const QString draftPath = scratch.filePath(QStringLiteral("draft.ini"));
    if (const QString reason = FileReplacement::replace(draftPath, original); !reason.isEmpty())
        return reason;
    QSettings draft(draftPath, QSettings::IniFormat);
    draft.setValue(key, value);
    draft.sync();

    QByteArray rendered;
    if (const QString reason = readWhole(draftPath, rendered); !reason.isEmpty())
        return reason;
    const QString checkPath = scratch.filePath(QStringLiteral("check.ini"));
    if (const QString reason = FileReplacement::replace(checkPath, rendered); !reason.isEmpty())
        return reason;
    const QSettings check(checkPath, QSettings::IniFormat);
    if (draft.status() != QSettings::NoError || !holdTheSame(draft, check))
        return QStringLiteral("the settings could not be written whole");
    return FileReplacement::replace(path, rendered);
}
