/*
 * Reads a file from outside only when it is a regular file of the expected size. read refuses
 * other kinds and other sizes from the path's metadata, opens through openRegularFile, and then
 * checks the size again on the open handle and on the bytes it actually got.
 */
#include "inputfile.h"

#include <QFile>
#include <QFileInfo>

namespace inputfile {

namespace {

QString notARegularFile()
{
    return QStringLiteral("not a regular file");
}

Contents cannotRead(const QString& error)
{
    return {Contents::Outcome::CannotRead, {}, error, 0};
}

Contents wrongSize(qint64 size)
{
    return {Contents::Outcome::WrongSize, {}, {}, size};
}

} // namespace

QString kindRefusal(const QString& path)
{
    const QFileInfo info(path);
    // A missing path is not refused here, so the open that follows reports why it fails.
    return info.exists() && !info.isFile() ? notARegularFile() : QString();
}

QString openRegularFile(QFile& file)
{
    if (const QString refusal = kindRefusal(file.fileName()); !refusal.isEmpty())
        return refusal;
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    // The path may have been replaced between the look and the open.
    if (file.isSequential()) {
        file.close();
        return notARegularFile();
    }
    return {};
}

Contents read(const QString& path, qint64 size)
{
    if (const QString refusal = kindRefusal(path); !refusal.isEmpty())
        return cannotRead(refusal);
    const QFileInfo info(path);
    // A file of the wrong size is refused here before it is opened; the size is checked again
    // below on the open handle.
    if (info.exists() && info.size() != size)
        return wrongSize(info.size());

    QFile file(path);
    if (const QString refusal = openRegularFile(file); !refusal.isEmpty())
        return cannotRead(refusal);
    if (file.size() != size)
        return wrongSize(file.size());
    QByteArray bytes = file.read(size);
    if (file.error() != QFileDevice::NoError)
        return cannotRead(file.errorString());
    // A file that shrank after the size check yields fewer bytes, and that count is reported as
    // the size.
    if (bytes.size() != size)
        return wrongSize(bytes.size());
    return {Contents::Outcome::Read, std::move(bytes), {}, size};
}

} // namespace inputfile
