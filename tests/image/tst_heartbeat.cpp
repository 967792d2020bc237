#include "IDISPWIDGET.h"
#include "LocalDevice.h"
#include "heartbeat.h"
#include "topmolt.h"

#include <QtTest>

#include <atomic>
#include <functional>
#include <thread>

using Cause = std::function<void()>;
Q_DECLARE_METATYPE(Cause)

namespace {

class SilentObserver : public IDISPWIDGET
{
public:
    void refresh(int, int, int) override {}
    void timeOut() override {}
};

// A heartbeat whose passes are counted; what keeps it beating is the test's to say.
struct CountedHeartbeat
{
    std::function<void(int)> duringPass;
    std::atomic<bool> keepBeating{false};
    int passes = 0;
    Heartbeat heartbeat{[this] {
                            ++passes;
                            if (duringPass)
                                duringPass(passes);
                        },
                        [this] { return keepBeating.load(); }};

    // Started and left alone until it sleeps.
    bool startAndSettle()
    {
        heartbeat.start();
        return QTest::qWaitFor([this] { return !heartbeat.isBeating(); }, 20000);
    }
};

constexpr int kBeatsToSeeStillness = 4;

} // namespace

// The application's tick beats only while a pass can have work.
class HeartbeatTest : public QObject
{
    Q_OBJECT

private slots:
    void idle_sleepsAfterTheQuietPassesAndStaysAsleep()
    {
        CountedHeartbeat beat;
        QVERIFY(beat.startAndSettle());
        QCOMPARE(beat.passes, Heartbeat::kQuietPasses);
        QTest::qWait(kBeatsToSeeStillness * Heartbeat::kTickMs);
        QCOMPARE(beat.passes, Heartbeat::kQuietPasses);
    }

    void notStarted_neverBeats()
    {
        CountedHeartbeat beat;
        Heartbeat::wake();
        QTest::qWait(kBeatsToSeeStillness * Heartbeat::kTickMs);
        QVERIFY(!beat.heartbeat.isBeating());
        QCOMPARE(beat.passes, 0);
    }

    void sleeping_wakesOnWhatCanGiveAPassWork_data()
    {
        QTest::addColumn<Cause>("cause");
        QTest::addColumn<bool>("wakes");
        auto event = [](QEvent::Type type) {
            return Cause([type] {
                QObject target;
                QEvent e(type);
                QCoreApplication::sendEvent(&target, &e);
            });
        };
        QTest::newRow("wake on this thread") << Cause(Heartbeat::wake) << true;
        QTest::newRow("wake from another thread")
            << Cause([] { std::thread(Heartbeat::wake).join(); }) << true;
        QTest::newRow("a refresh broadcast of the device") << Cause([] {
            CLocalDevice device;
            device.notifyRefresh(1, 0, 0);
        }) << true;
        QTest::newRow("a refresh broadcast from another thread") << Cause([] {
            CLocalDevice device;
            std::thread([&device] { device.notifyRefresh(1, 0, 0); }).join();
        }) << true;
        QTest::newRow("an observer registered") << Cause([] {
            CLocalDevice device;
            SilentObserver observer;
            device.registerDispWidget(&observer);
            device.removeDispWidget(&observer);
        }) << true;
        QTest::newRow("a pending change taken") << Cause([] {
            uchar counter = 2;
            CTOPMOLT::TestData(&counter);
        }) << true;
        QTest::newRow("no pending change to take") << Cause([] {
            uchar counter = 0;
            CTOPMOLT::TestData(&counter);
        }) << false;
        QTest::newRow("key press") << event(QEvent::KeyPress) << true;
        QTest::newRow("mouse press") << event(QEvent::MouseButtonPress) << true;
        QTest::newRow("mouse release") << event(QEvent::MouseButtonRelease) << true;
        QTest::newRow("wheel") << event(QEvent::Wheel) << true;
        QTest::newRow("focus in") << event(QEvent::FocusIn) << true;
        QTest::newRow("a paint") << event(QEvent::Paint) << false;
        QTest::newRow("a hover move") << event(QEvent::HoverMove) << false;
    }

    void sleeping_wakesOnWhatCanGiveAPassWork()
    {
        QFETCH(Cause, cause);
        QFETCH(bool, wakes);
        CountedHeartbeat beat;
        QVERIFY(beat.startAndSettle());
        cause();
        if (!wakes) {
            QTest::qWait(kBeatsToSeeStillness * Heartbeat::kTickMs);
            QCOMPARE(beat.passes, Heartbeat::kQuietPasses);
            return;
        }
        // Woken, it runs a full round of quiet passes again, then sleeps.
        QTRY_VERIFY(!beat.heartbeat.isBeating() && beat.passes > Heartbeat::kQuietPasses);
        QCOMPARE(beat.passes, 2 * Heartbeat::kQuietPasses + 1);
    }

    // A wake during a pass is work of that pass: the quiet passes count from the pass after it.
    void wakeDuringAPass_countsTheQuietPassesFromThere()
    {
        constexpr int kLastBusyPass = 4;
        CountedHeartbeat beat;
        beat.duringPass = [](int pass) {
            if (pass <= kLastBusyPass)
                Heartbeat::wake();
        };
        QVERIFY(beat.startAndSettle());
        QCOMPARE(beat.passes, kLastBusyPass + Heartbeat::kQuietPasses);
    }

    // The open link (level meters, status, the link lamp) and long operations keep it beating
    // for as long as they last; it sleeps a round of quiet passes after they end.
    void keptBeating_neverSleepsUntilReleased()
    {
        CountedHeartbeat beat;
        int releasedAtPass = 0;
        beat.keepBeating = true;
        beat.duringPass = [&](int pass) {
            if (pass == 3 * Heartbeat::kQuietPasses) {
                beat.keepBeating = false;
                releasedAtPass = pass;
            }
        };
        QVERIFY(beat.startAndSettle());
        QCOMPARE(releasedAtPass, 3 * Heartbeat::kQuietPasses);
        QCOMPARE(beat.passes, releasedAtPass + Heartbeat::kQuietPasses - 1);
    }

    // Wakes from another thread while the heartbeat goes to sleep are never lost.
    void wakesFromAnotherThread_neverLeaveItAsleepWithWorkPending()
    {
        CountedHeartbeat beat;
        QVERIFY(beat.startAndSettle());
        for (int round = 0; round < 3; ++round) {
            std::atomic<bool> done{false};
            const int before = beat.passes;
            std::thread waker([&done] {
                for (int i = 0; i < 200; ++i) {
                    Heartbeat::wake();
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                done = true;
            });
            QTRY_VERIFY(done.load());
            waker.join();
            // The last wake came after the last pass began, so at least a round follows it.
            QTRY_VERIFY(!beat.heartbeat.isBeating());
            QVERIFY(beat.passes >= before + Heartbeat::kQuietPasses);
        }
    }
};

int runHeartbeatTests(int argc, char** argv)
{
    HeartbeatTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_heartbeat.moc"
