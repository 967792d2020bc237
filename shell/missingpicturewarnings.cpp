/*
 * Installs a process-wide message filter that drops repeats of Qt's missing-pixmap warning and
 * forwards every other message to the handler it replaced. The forward target and the set of
 * warnings already seen are file-level state behind one mutex. Each construction clears that state
 * and the destructor restores the previous handler. A second live object would make the filter
 * forward to itself.
 */
#include "missingpicturewarnings.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QString>

namespace {

const QString kMissingPicture = QStringLiteral("Could not create pixmap from ");

// Messages may come from any thread.
QMutex filterLock;
QtMessageHandler forwardTo = nullptr;
QSet<QString> reportedPictures;

void sayEachPictureOnce(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QtMessageHandler next = nullptr;
    {
        QMutexLocker locker(&filterLock);
        // The whole message, path included, is the key, so each missing picture is reported once.
        if (type == QtWarningMsg && message.startsWith(kMissingPicture)) {
            if (reportedPictures.contains(message))
                return;
            reportedPictures.insert(message);
        }
        // The next handler is called after the lock is released, so a handler that logs again does
        // not block on this non-recursive mutex.
        next = forwardTo;
    }
    if (next)
        next(type, context, message);
}

} // namespace

MissingPictureWarnings::MissingPictureWarnings()
{
    QMutexLocker locker(&filterLock);
    reportedPictures.clear();
    // Qt hands back its default handler when none was installed, so there is always one.
    previousHandler = qInstallMessageHandler(sayEachPictureOnce);
    forwardTo = previousHandler;
}

MissingPictureWarnings::~MissingPictureWarnings()
{
    QMutexLocker locker(&filterLock);
    qInstallMessageHandler(previousHandler);
    // With forwarding cleared, a message still reaching the filter is dropped rather than sent to
    // a stale handler.
    forwardTo = nullptr;
}
