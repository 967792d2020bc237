#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// A folder on which saving runs out of room, to see what a save leaves behind on a full disk.
// Two ways to get there, each a real refusal by the system:
// - SmallFileSystem: a tmpfs of its own (mounting needs root), filled until `room` bytes are
//   left; a write past them fails with ENOSPC;
// - FileSizeLimit: an ordinary temporary folder, with the process's file-size limit set to
//   `room` bytes while the save runs; a write past them fails with EFBIG. Needs no root.
class FullDisk
{
public:
    enum class Kind { SmallFileSystem, FileSizeLimit };

    FullDisk(Kind kind, qint64 room);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Why the disk cannot be had here (for QSKIP); empty when it is ready.
    QString unavailable() const { return whyNot; }
    QString filePath(const QString& name) const;
    // Puts a file on the disk while there is room.
    bool holdFile(const QString& name, const QByteArray& bytes);
    // Runs action with the disk full, then gives the room back. Check results after it: with
    // a file-size limit, even the test log could not grow while the action runs.
    void whileFull(const std::function<void()>& action);
    // The system's text for the refusal a save meets.
    QString refusal() const;
    // The names of the files on the disk, hidden ones included, apart from the filling.
    QStringList files() const;

private:
    bool fill();
    void giveRoomBack();

    Kind kind;
    qint64 room;
    QTemporaryDir folder;
    bool mounted = false;
    QString whyNot;
};

Q_DECLARE_METATYPE(FullDisk::Kind)
