#include "heartbeat.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimerEvent>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// Every heartbeat alive, so that wake() reaches them from any thread.
std::mutex heartbeatsMutex;
std::vector<Heartbeat*> heartbeats;

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

Heartbeat::Heartbeat(std::function<void()> pass, std::function<bool()> keepBeating)
    : pass(std::move(pass))
    , keepBeating(std::move(keepBeating))
{
    std::lock_guard<std::mutex> lock(heartbeatsMutex);
    heartbeats.push_back(this);
}

Heartbeat::~Heartbeat()
{
    std::lock_guard<std::mutex> lock(heartbeatsMutex);
    heartbeats.erase(std::find(heartbeats.begin(), heartbeats.end(), this));
}

void Heartbeat::start()
{
    if (started.exchange(true))
        return;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
    resume();
}

void Heartbeat::wake()
{
    std::lock_guard<std::mutex> lock(heartbeatsMutex);
    for (Heartbeat* heartbeat : heartbeats)
        heartbeat->noteWake();
}

void Heartbeat::noteWake()
{
    woken.store(true);
    if (!started.load() || beating.load())
        return;
    if (QThread::currentThread() == thread()) {
        resume();
        return;
    }
    // One queued start is enough however many wakes come meanwhile; it dies with the object.
    if (!resumeQueued.exchange(true)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                resumeQueued.store(false);
                resume();
            },
            Qt::QueuedConnection);
    }
}

bool Heartbeat::eventFilter(QObject* watched, QEvent* event)
{
    if (isInput(event->type()))
        noteWake();
    return QObject::eventFilter(watched, event);
}

void Heartbeat::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    pass();
    // A wake between two passes or during one counts for the pass that follows it.
    if (woken.exchange(false) || keepBeating()) {
        quietPasses = 0;
        return;
    }
    if (++quietPasses >= kQuietPasses)
        sleep();
}

void Heartbeat::resume()
{
    if (!started.load() || beating.load())
        return;
    quietPasses = 0;
    timer.start(kTickMs, Qt::CoarseTimer, this);
    beating.store(true);
}

void Heartbeat::sleep()
{
    timer.stop();
    beating.store(false);
    // A wake from another thread after the last pass found the tick still beating and left
    // the start to it.
    if (woken.load())
        resume();
}
