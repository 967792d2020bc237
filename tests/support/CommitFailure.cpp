/*
 * Builds a temporary root holding a saves folder. While an action runs, it installs a commit hook
 * that, at the first commit, moves the folder aside and leaves a plain file under its name. The
 * save's commit then meets a file where a folder should be, and the moved folder shows what the
 * save left behind.
 */
#include "CommitFailure.h"

#include "filereplacement.h"

#include <QDir>
#include <QFile>

#include <cerrno>

namespace {

const QString kFolder = QStringLiteral("saves");
const QString kMoved = QStringLiteral("saves.moved");

// The hook for as long as it lives.
class BeforeCommitHook
{
public:
    explicit BeforeCommitHook(FileReplacement::BeforeCommit hook) { FileReplacement::setBeforeCommit(std::move(hook)); }
    ~BeforeCommitHook() { FileReplacement::setBeforeCommit(nullptr); }
    BeforeCommitHook(const BeforeCommitHook&) = delete;
    BeforeCommitHook& operator=(const BeforeCommitHook&) = delete;
};

} // namespace

CommitFailure::CommitFailure()
{
    // Without a valid root, nothing is made, which isValid() reports.
    if (root.isValid())
        QDir(root.path()).mkdir(kFolder);
}

QString CommitFailure::filePath(const QString& name) const
{
    return QDir(folderPath()).filePath(name);
}

bool CommitFailure::holdFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

void CommitFailure::whileCommitting(const std::function<void()>& action)
{
    // The hook is removed when this function returns, by exception too.
    BeforeCommitHook hook([this](const QString&) {
        // Only the first commit moves the folder; later commits are only counted.
        if (++reached == 1)
            takeTheFolderAway();
    });
    action();
}

QByteArray CommitFailure::oldBytes(const QString& name) const
{
    QFile file(QDir(movedPath()).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList CommitFailure::filesLeft() const
{
    return QDir(movedPath()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QString CommitFailure::refusal()
{
    return qt_error_string(ENOTDIR);
}

void CommitFailure::takeTheFolderAway()
{
    QDir(root.path()).rename(kFolder, kMoved);
    // An empty file under the old name puts a file in the save's path, the cause of the ENOTDIR
    // refusal() describes.
    QFile(folderPath()).open(QIODevice::WriteOnly);
}

QString CommitFailure::folderPath() const
{
    return QDir(root.path()).filePath(kFolder);
}

QString CommitFailure::movedPath() const
{
    return QDir(root.path()).filePath(kMoved);
}
