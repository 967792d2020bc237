#include "filereplacement.h"

namespace {

FileReplacement::BeforeCommit& beforeCommit()
{
    static FileReplacement::BeforeCommit hook;
    return hook;
}

} // namespace

FileReplacement::FileReplacement(const QString& path) : file(path) {}

bool FileReplacement::begin()
{
    // Unbuffered, each write reaches the system at once and comes back with the system's
    // answer, not with a buffer's.
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || fail();
}

bool FileReplacement::finish(const QByteArray& bytes)
{
    Q_ASSERT(file.isOpen());
    // A disk with a little room left takes part of a write; the next write says why it takes
    // no more.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return fail();
        done += written;
    }
    if (!file.flush())
        return fail();
    if (beforeCommit())
        beforeCommit()(file.fileName());
    return file.commit() || fail();
}

QString FileReplacement::reason() const
{
    return failure;
}

QString FileReplacement::path() const
{
    return file.fileName();
}

QString FileReplacement::replace(const QString& path, const QByteArray& bytes)
{
    FileReplacement replacement(path);
    if (replacement.begin())
        replacement.finish(bytes);
    return replacement.reason();
}

void FileReplacement::setBeforeCommit(BeforeCommit hook)
{
    beforeCommit() = std::move(hook);
}

bool FileReplacement::fail()
{
    failure = file.errorString();
    return false;
}
