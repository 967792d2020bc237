#pragma once

#include <QBasicTimer>
#include <QObject>

#include <atomic>
#include <functional>

// The application's 50 ms tick. Each beat runs one pass: the pages send what they have
// pending and show what changed. An idle window gives a pass nothing to do, so the tick
// sleeps after kQuietPasses passes in a row in which nothing woke it and nothing kept it
// beating, and starts again within one beat on whatever can give a pass work:
//   - input to any window of the application (mouse, keys, wheel, focus);
//   - wake(): the device's refresh broadcasts (replies, link events, a connect), a page's
//     change counter raised, and a pending change taken by a pass.
// While keepBeating() holds (the link is up: level meters, status polling and the link lamp's
// blink; a long operation runs) it never sleeps.
//
// The quiet passes outlast the pages' paced sends: a pending value may wait for every third
// pass, and the output channel editor serves up to three graphic EQ steps that way, nine passes
// in all, while its band counters count down one a pass.
class Heartbeat : public QObject
{
public:
    static constexpr int kTickMs = 50;
    static constexpr int kQuietPasses = 10;

    Heartbeat(std::function<void()> pass, std::function<bool()> keepBeating);
    ~Heartbeat() override;

    Heartbeat(const Heartbeat&) = delete;
    Heartbeat& operator=(const Heartbeat&) = delete;

    // Starts beating and watching the application's input; on the thread the heartbeat lives in.
    void start();
    bool isBeating() const { return beating.load(); }

    // A pass may have work: every started heartbeat beats on, or starts again within a beat.
    // Any thread.
    static void wake();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void noteWake();
    void resume();
    void sleep();

    std::function<void()> pass;
    std::function<bool()> keepBeating;
    QBasicTimer timer;
    std::atomic<bool> started{false};
    std::atomic<bool> beating{false};
    std::atomic<bool> woken{false};
    std::atomic<bool> resumeQueued{false};
    int quietPasses = 0;
};
