#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <functional>

// Saves a file so that it is either replaced whole or left as it was. The new content goes to
// a temporary file beside the old one, which takes the old one's place only once every byte of
// it is written. QSaveFile alone is not enough: it buffers the writes, and when the buffer
// cannot reach a full disk at commit() it still commits what did, an empty file at worst.
class FileReplacement
{
public:
    explicit FileReplacement(const QString& path);

    // Creates the temporary file; false when it cannot be, with reason() saying why. A save
    // that cannot begin is told before anything is read for it.
    bool begin();
    // Writes bytes as the file's whole new content and puts it in place of the old file; false
    // when anything fails, with reason() saying why and the old file as it was.
    bool finish(const QByteArray& bytes);
    // The system's reason for the failure of begin() or finish().
    QString reason() const;
    QString path() const;

    // begin() and finish() in one: the system's reason for a failure, or an empty string once
    // the file holds bytes.
    static QString replace(const QString& path, const QByteArray& bytes);

    // Runs once every byte of a save is written, just before the new file takes the old one's
    // place, with the file's path; none by default. Tests stand there to change the folder
    // under a save, as another program could, and see what a failed commit leaves behind.
    using BeforeCommit = std::function<void(const QString& path)>;
    static void setBeforeCommit(BeforeCommit hook);

private:
    bool fail();

    QSaveFile file;
    QString failure;
};
