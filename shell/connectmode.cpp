/*
 * Reads and writes the preferred connection mode as one integer under a single key of the native
 * per-user settings, opening the store anew on each call; read gives kUnset until a value was
 * written.
 */
#include "connectmode.h"

#include <QSettings>

namespace connectmode_setting {

namespace {

// HKEY_CURRENT_USER\Software\Brindlecove\Connectmode on Windows.
QSettings openStore()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Brindlecove"),
                     QStringLiteral("Connectmode"));
}

const QString kKey = QStringLiteral("Connectmode");

} // namespace

int read()
{
    return openStore().value(kKey, kUnset).toInt();
}

void write(int mode)
{
    openStore().setValue(kKey, mode);
}

} // namespace connectmode_setting
