// Teaches ThreadSanitizer the locks of Qt. Debian's Qt is not built with the sanitizer, and
// QMutex, QSemaphore and the mutex a QWaitCondition releases are futexes inside QtCore that it
// cannot see, so every access they guard would look like a race. Preloaded into the
// ThreadSanitizer run, this library stands in for the exported calls our code makes, forwards
// each to QtCore and tells the sanitizer the order it established. Calls QtCore makes to
// itself are bound inside it and stay unseen; qt.supp covers what they leave.
//
// A QThread is detached: its end reaches QThread::wait through QtCore's own mutex, never
// through a join, so the end of every thread is taught here as well. So is the hand-over of
// a queued signal or posted event, which QtCore makes under its own lock too: every signal
// and post publishes into one place, every delivered call event takes from it.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <QVariant>
#include <QWaitCondition>
#include <QWidget>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

extern "C" {
void __tsan_acquire(void* addr);
void __tsan_release(void* addr);
}

namespace {

// Qt's own definition of a function this library stands in for.
template<typename Function>
Function qtDefinition(const char* mangledName)
{
    void* found = dlsym(RTLD_NEXT, mangledName);
    if (!found) {
        std::fprintf(stderr, "QtSyncAnnotations: Qt has no %s\n", mangledName);
        std::abort();
    }
    return reinterpret_cast<Function>(found);
}

} // namespace

void QMutex::lock() QT_MUTEX_LOCK_NOEXCEPT
{
    static const auto real = qtDefinition<void (*)(QMutex*)>("_ZN6QMutex4lockEv");
    real(this);
    __tsan_acquire(this);
}

bool QMutex::tryLock(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
    static const auto real = qtDefinition<bool (*)(QMutex*, int)>("_ZN6QMutex7tryLockEi");
    const bool locked = real(this, timeout);
    if (locked)
        __tsan_acquire(this);
    return locked;
}

void QMutex::unlock() noexcept
{
    static const auto real = qtDefinition<void (*)(QMutex*)>("_ZN6QMutex6unlockEv");
    __tsan_release(this);
    real(this);
}

// A wait gives its mutex up and takes it back; what the waker did before its wake comes first.
bool QWaitCondition::wait(QMutex* mutex, unsigned long time)
{
    static const auto real =
        qtDefinition<bool (*)(QWaitCondition*, QMutex*, unsigned long)>("_ZN14QWaitCondition4waitEP6QMutexm");
    __tsan_release(mutex);
    const bool woken = real(this, mutex, time);
    __tsan_acquire(this);
    __tsan_acquire(mutex);
    return woken;
}

bool QWaitCondition::wait(QMutex* mutex, QDeadlineTimer deadline)
{
    static const auto real = qtDefinition<bool (*)(QWaitCondition*, QMutex*, QDeadlineTimer)>(
        "_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer");
    __tsan_release(mutex);
    const bool woken = real(this, mutex, deadline);
    __tsan_acquire(this);
    __tsan_acquire(mutex);
    return woken;
}

void QWaitCondition::wakeOne()
{
    static const auto real = qtDefinition<void (*)(QWaitCondition*)>("_ZN14QWaitCondition7wakeOneEv");
    __tsan_release(this);
    real(this);
}

void QWaitCondition::wakeAll()
{
    static const auto real = qtDefinition<void (*)(QWaitCondition*)>("_ZN14QWaitCondition7wakeAllEv");
    __tsan_release(this);
    real(this);
}

void QSemaphore::acquire(int n)
{
    static const auto real = qtDefinition<void (*)(QSemaphore*, int)>("_ZN10QSemaphore7acquireEi");
    real(this, n);
    __tsan_acquire(this);
}

bool QSemaphore::tryAcquire(int n)
{
    static const auto real = qtDefinition<bool (*)(QSemaphore*, int)>("_ZN10QSemaphore10tryAcquireEi");
    const bool acquired = real(this, n);
    if (acquired)
        __tsan_acquire(this);
    return acquired;
}

bool QSemaphore::tryAcquire(int n, int timeout)
{
    static const auto real = qtDefinition<bool (*)(QSemaphore*, int, int)>("_ZN10QSemaphore10tryAcquireEii");
    const bool acquired = real(this, n, timeout);
    if (acquired)
        __tsan_acquire(this);
    return acquired;
}

void QSemaphore::release(int n)
{
    static const auto real = qtDefinition<void (*)(QSemaphore*, int)>("_ZN10QSemaphore7releaseEi");
    __tsan_release(this);
    real(this, n);
}

namespace {
const char* const kEndAnnotated = "qtSyncAnnotationsEnd";
}

// The thread's last act that our code can see is its finished signal, sent from the thread
// itself before wait() can return; it publishes everything the thread did.
void QThread::start(Priority priority)
{
    static const auto real = qtDefinition<void (*)(QThread*, Priority)>("_ZN7QThread5startENS_8PriorityE");
    if (!property(kEndAnnotated).toBool()) {
        setProperty(kEndAnnotated, true);
        connect(this, &QThread::finished, this, [this] { __tsan_release(this); }, Qt::DirectConnection);
    }
    real(this, priority);
}

bool QThread::wait(QDeadlineTimer deadline)
{
    static const auto real = qtDefinition<bool (*)(QThread*, QDeadlineTimer)>("_ZN7QThread4waitE14QDeadlineTimer");
    const bool ended = real(this, deadline);
    if (ended)
        __tsan_acquire(this);
    return ended;
}

bool QThread::wait(unsigned long time)
{
    static const auto real = qtDefinition<bool (*)(QThread*, unsigned long)>("_ZN7QThread4waitEm");
    const bool ended = real(this, time);
    if (ended)
        __tsan_acquire(this);
    return ended;
}

namespace {
char postedEvents; // the address the hand-over of queued calls and posted events is taught on

bool deliversQueuedCall(const QEvent* event)
{
    return event->type() == QEvent::MetaCall;
}
} // namespace

void QCoreApplication::postEvent(QObject* receiver, QEvent* event, int priority)
{
    static const auto real =
        qtDefinition<void (*)(QObject*, QEvent*, int)>("_ZN16QCoreApplication9postEventEP7QObjectP6QEventi");
    __tsan_release(&postedEvents);
    real(receiver, event, priority);
}

void QMetaObject::activate(QObject* sender, const QMetaObject* meta, int localSignalIndex, void** argv)
{
    static const auto real = qtDefinition<void (*)(QObject*, const QMetaObject*, int, void**)>(
        "_ZN11QMetaObject8activateEP7QObjectPKS_iPPv");
    __tsan_release(&postedEvents);
    real(sender, meta, localSignalIndex, argv);
}

void QMetaObject::activate(QObject* sender, int signalIndex, void** argv)
{
    static const auto real = qtDefinition<void (*)(QObject*, int, void**)>("_ZN11QMetaObject8activateEP7QObjectiPPv");
    __tsan_release(&postedEvents);
    real(sender, signalIndex, argv);
}

bool QObject::event(QEvent* event)
{
    static const auto real = qtDefinition<bool (*)(QObject*, QEvent*)>("_ZN7QObject5eventEP6QEvent");
    if (deliversQueuedCall(event))
        __tsan_acquire(&postedEvents);
    return real(this, event);
}

bool QWidget::event(QEvent* event)
{
    static const auto real = qtDefinition<bool (*)(QWidget*, QEvent*)>("_ZN7QWidget5eventEP6QEvent");
    if (deliversQueuedCall(event))
        __tsan_acquire(&postedEvents);
    return real(this, event);
}
