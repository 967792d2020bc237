#include "FullDisk.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <sys/mount.h>
#include <sys/resource.h>

namespace {

const QString kFilling = QStringLiteral(".filling");

// The size of the small file system: room for the old files, which are a few kilobytes.
constexpr const char* kMountOptions = "size=128k,mode=0700";

// The file-size limit for as long as it lives. A write past the limit also raises SIGXFSZ,
// which would end the process: it is ignored meanwhile, so the write only fails.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &previous);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = previous;
        limited.rlim_cur = rlim_t(bytes);
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous{};
    void (*previousHandler)(int) = SIG_DFL;
};

} // namespace

FullDisk::FullDisk(Kind kind, qint64 room) : kind(kind), room(room)
{
    if (!folder.isValid()) {
        whyNot = QStringLiteral("no temporary folder: ") + folder.errorString();
        return;
    }
    if (kind == Kind::FileSizeLimit)
        return;
    mounted = ::mount("pondrake-full-disk", QFile::encodeName(folder.path()).constData(), "tmpfs",
                      MS_NOSUID | MS_NODEV, kMountOptions)
              == 0;
    if (!mounted)
        whyNot = QStringLiteral("mounting a small tmpfs needs root (CAP_SYS_ADMIN): ") + qt_error_string(errno);
}

FullDisk::~FullDisk()
{
    // Detached, so that a file still open somewhere cannot keep the mount, and the folder
    // beneath it is removed.
    if (mounted)
        ::umount2(QFile::encodeName(folder.path()).constData(), MNT_DETACH);
}

QString FullDisk::filePath(const QString& name) const
{
    return folder.filePath(name);
}

bool FullDisk::holdFile(const QString& name, const QByteArray& bytes)
{
    QFile file(filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

void FullDisk::whileFull(const std::function<void()>& action)
{
    if (kind == Kind::FileSizeLimit) {
        FileSizeLimit limit(room);
        action();
        return;
    }
    if (fill())
        action();
    giveRoomBack();
}

QString FullDisk::refusal() const
{
    return qt_error_string(kind == Kind::SmallFileSystem ? ENOSPC : EFBIG);
}

QStringList FullDisk::files() const
{
    QStringList names = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    names.removeAll(kFilling);
    return names;
}

// Writes the filling page by page until the file system takes no more, then gives back
// `room` bytes of it.
bool FullDisk::fill()
{
    if (!mounted)
        return false; // never the machine's own disk
    QFile filling(filePath(kFilling));
    if (!filling.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray page(4096, '\0');
    while (filling.write(page) == page.size()) {
    }
    return filling.resize(std::max<qint64>(0, filling.size() - room));
}

void FullDisk::giveRoomBack()
{
    QFile::remove(filePath(kFilling));
}
