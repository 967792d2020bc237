#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>

// A folder taken away under a save: once the save has written every byte, and before its new
// file takes the old one's place, the folder is moved aside and a plain file takes its name.
// The commit then fails with the system's own reason, and the old file, moved with its folder,
// shows what the save left of it.
class CommitFailure
{
public:
    CommitFailure();
    CommitFailure(const CommitFailure&) = delete;
    CommitFailure& operator=(const CommitFailure&) = delete;

    bool isValid() const { return root.isValid(); }
    // Where a save puts the file of this name.
    QString filePath(const QString& name) const;
    // Puts an old file of this name into the folder.
    bool holdFile(const QString& name, const QByteArray& bytes) const;
    // Runs action with the folder taken away at the first commit.
    void whileCommitting(const std::function<void()>& action);
    // How many saves reached their commit during whileCommitting().
    int commits() const { return reached; }
    // The old file's bytes, wherever its folder now lies.
    QByteArray oldBytes(const QString& name) const;
    // The names of the files the moved folder holds, hidden ones included.
    QStringList filesLeft() const;
    // The system's text for the refusal the commit meets.
    static QString refusal();

private:
    void takeTheFolderAway();
    QString folderPath() const;
    QString movedPath() const;

    QTemporaryDir root;
    int reached = 0;
};
