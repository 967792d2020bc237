#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// Files that come from outside (disks, mail, USB sticks) are read only once their kind and
// size are known to fit: a folder, a FIFO or a device file would block or never end, and a
// huge file would be held in memory only to be refused.
namespace inputfile {

// The reason a path is refused before it is opened, or empty when it names a regular file or
// nothing at all (opening it then tells why it cannot be read).
QString kindRefusal(const QString& path);

// Opens the regular file named by file's name for reading; the reason it cannot, or empty.
QString openRegularFile(QFile& file);

struct Contents
{
    enum class Outcome {
        Read,       // bytes holds the whole file
        CannotRead, // not a regular file, or it cannot be opened or read: error says why
        WrongSize,  // a regular file of another size (size); nothing was read
    };
    Outcome outcome = Outcome::CannotRead;
    QByteArray bytes;
    QString error;
    qint64 size = 0;
};

// Reads a regular file of exactly `size` bytes; anything else is refused before a byte of
// it is read, and never more than `size` bytes are read.
Contents read(const QString& path, qint64 size);

} // namespace inputfile
