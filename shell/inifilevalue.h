#pragma once

#include <QString>
#include <QVariant>

// Sets one value in an INI file the user keeps, in Qt's INI format, the way every save of the
// application goes: afterwards the file holds its keys with the new value or, when anything
// fails, what it held before. Returns the reason for a failure, or an empty string once the
// file holds the value.
QString setIniFileValue(const QString& path, const QString& key, const QVariant& value);
