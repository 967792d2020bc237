/*
 * Tests read and write access to a device file, counting only EACCES as a refusal.
 */
#include "deviceaccess.h"

#include <QFile>

#include <cerrno>
#include <unistd.h>

bool accessRefused(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), R_OK | W_OK) != 0 && errno == EACCES;
}
