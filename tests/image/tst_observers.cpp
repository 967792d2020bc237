#include "IDISPWIDGET.h"
#include "LocalDevice.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

// Records every call into a log shared by the observers of one test.
class RecordingObserver : public IDISPWIDGET
{
public:
    RecordingObserver(QStringList* log, QString name) : m_log(log), m_name(std::move(name)) {}
    std::function<void()> onRefresh;

    void refresh(int cmd, int arg1, int arg2) override
    {
        m_log->append(QStringLiteral("%1:%2,%3,%4").arg(m_name).arg(cmd).arg(arg1).arg(arg2));
        if (onRefresh)
            onRefresh();
    }
    void timeOut() override { m_log->append(m_name + QStringLiteral(":tick")); }

private:
    QStringList* m_log;
    QString m_name;
};

// Counts calls from any thread and flags a call that arrives after its removal returned.
class CountingObserver : public IDISPWIDGET
{
public:
    std::atomic<bool> removed{false};
    std::atomic<bool> calledAfterRemoval{false};
    std::atomic<int> calls{0};

    // The flag is checked at the end of the call: a call still running when its removal
    // returned is as wrong as one that starts afterwards.
    void refresh(int, int, int) override
    {
        ++calls;
        std::this_thread::sleep_for(std::chrono::microseconds(20));
        if (removed)
            calledAfterRemoval = true;
    }
    void timeOut() override {}
};

// Holds the thread that calls it inside refresh until released.
class BlockingObserver : public IDISPWIDGET
{
public:
    std::atomic<bool> entered{false};
    std::atomic<bool> released{false};

    void refresh(int, int, int) override
    {
        entered = true;
        while (!released)
            std::this_thread::yield();
    }
    void timeOut() override {}
};

bool waitFor(const std::atomic<bool>& flag, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!flag && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    return flag;
}

} // namespace

class TestObservers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void broadcast_callsInRegistrationOrder();
    void timeOut_callsInRegistrationOrder();
    void duplicate_notifiedTwiceUntilRemovedOnce();
    void null_isIgnored();
    void removeUnlisted_changesNothing();
    void broadcast_withoutObservers_returns();
    void registeredDuringBroadcast_calledFromNextBroadcast();
    void removedByEarlierObserver_notCalled();
    void observerRemovingItself_doesNotBlock();
    void crossThread_removalWaitsForRunningCall();
    void crossThread_removingOneOfTwoEntriesDoesNotWait();
    void crossThread_removedObserverIsNeverCalledAgain();

private:
    bool removalReturnsDuringCall(BlockingObserver& observer, std::chrono::milliseconds limit);

    std::unique_ptr<CLocalDevice> m_device;
    QStringList m_log;
};

void TestObservers::init()
{
    m_device = std::make_unique<CLocalDevice>();
    m_log.clear();
}

void TestObservers::broadcast_callsInRegistrationOrder()
{
    RecordingObserver a(&m_log, "a"), b(&m_log, "b"), c(&m_log, "c");
    m_device->registerDispWidget(&b);
    m_device->registerDispWidget(&a);
    m_device->registerDispWidget(&c);
    m_device->notifyRefresh(225, 1, 2);
    QCOMPARE(m_log, QStringList({"b:225,1,2", "a:225,1,2", "c:225,1,2"}));
}

void TestObservers::timeOut_callsInRegistrationOrder()
{
    RecordingObserver a(&m_log, "a"), b(&m_log, "b");
    m_device->registerDispWidget(&a);
    m_device->registerDispWidget(&b);
    m_device->notifyTimeOut();
    QCOMPARE(m_log, QStringList({"a:tick", "b:tick"}));
}

void TestObservers::duplicate_notifiedTwiceUntilRemovedOnce()
{
    RecordingObserver a(&m_log, "a"), b(&m_log, "b");
    m_device->registerDispWidget(&a);
    m_device->registerDispWidget(&b);
    m_device->registerDispWidget(&a);
    m_device->notifyRefresh(2, 0, 0);
    QCOMPARE(m_log, QStringList({"a:2,0,0", "b:2,0,0", "a:2,0,0"}));

    m_log.clear();
    m_device->removeDispWidget(&a);
    m_device->notifyRefresh(3, 0, 0);
    QCOMPARE(m_log, QStringList({"b:3,0,0", "a:3,0,0"}));
}

void TestObservers::null_isIgnored()
{
    RecordingObserver a(&m_log, "a");
    m_device->registerDispWidget(nullptr);
    m_device->registerDispWidget(&a);
    m_device->notifyRefresh(1, 0, 0);
    m_device->notifyTimeOut();
    QCOMPARE(m_log, QStringList({"a:1,0,0", "a:tick"}));
}

void TestObservers::removeUnlisted_changesNothing()
{
    RecordingObserver a(&m_log, "a"), stranger(&m_log, "x");
    m_device->registerDispWidget(&a);
    m_device->removeDispWidget(&stranger);
    m_device->removeDispWidget(nullptr);
    m_device->notifyRefresh(1, 0, 0);
    QCOMPARE(m_log, QStringList({"a:1,0,0"}));
}

void TestObservers::broadcast_withoutObservers_returns()
{
    m_device->notifyRefresh(0, 0, 0);
    m_device->notifyTimeOut();
    QVERIFY(m_log.isEmpty());
}

void TestObservers::registeredDuringBroadcast_calledFromNextBroadcast()
{
    RecordingObserver a(&m_log, "a"), late(&m_log, "late");
    a.onRefresh = [&] { m_device->registerDispWidget(&late); a.onRefresh = nullptr; };
    m_device->registerDispWidget(&a);
    m_device->notifyRefresh(5, 0, 0);
    QCOMPARE(m_log, QStringList({"a:5,0,0"}));

    m_device->notifyRefresh(6, 0, 0);
    QCOMPARE(m_log, QStringList({"a:5,0,0", "a:6,0,0", "late:6,0,0"}));
}

void TestObservers::removedByEarlierObserver_notCalled()
{
    RecordingObserver a(&m_log, "a"), b(&m_log, "b"), c(&m_log, "c");
    a.onRefresh = [&] { m_device->removeDispWidget(&b); };
    m_device->registerDispWidget(&a);
    m_device->registerDispWidget(&b);
    m_device->registerDispWidget(&c);
    m_device->notifyRefresh(7, 0, 0);
    QCOMPARE(m_log, QStringList({"a:7,0,0", "c:7,0,0"}));
}

void TestObservers::observerRemovingItself_doesNotBlock()
{
    RecordingObserver a(&m_log, "a"), b(&m_log, "b");
    a.onRefresh = [&] { m_device->removeDispWidget(&a); };
    m_device->registerDispWidget(&a);
    m_device->registerDispWidget(&b);
    m_device->notifyRefresh(8, 0, 0);
    m_device->notifyRefresh(9, 0, 0);
    QCOMPARE(m_log, QStringList({"a:8,0,0", "b:8,0,0", "b:9,0,0"}));
}

// A broadcast on one thread is held inside the observer's call while another thread removes
// the observer; says whether the removal returned within the limit, before the call ended.
bool TestObservers::removalReturnsDuringCall(BlockingObserver& observer, std::chrono::milliseconds limit)
{
    std::thread linkThread([&] { m_device->notifyRefresh(65, 0, 0); });
    const bool entered = waitFor(observer.entered, std::chrono::seconds(5));
    std::atomic<bool> removed{false};
    std::thread guiThread([&] {
        m_device->removeDispWidget(&observer);
        removed = true;
    });
    const bool returnedDuringCall = entered && waitFor(removed, limit);
    observer.released = true;
    linkThread.join();
    guiThread.join();
    return returnedDuringCall;
}

void TestObservers::crossThread_removalWaitsForRunningCall()
{
    BlockingObserver observer;
    m_device->registerDispWidget(&observer);
    QVERIFY(!removalReturnsDuringCall(observer, std::chrono::milliseconds(100)));
    QVERIFY(observer.entered);
}

// With a second entry the observer stays listed and goes on being called, so the removal of
// one entry has nothing to wait for.
void TestObservers::crossThread_removingOneOfTwoEntriesDoesNotWait()
{
    BlockingObserver observer;
    m_device->registerDispWidget(&observer);
    m_device->registerDispWidget(&observer);
    QVERIFY(removalReturnsDuringCall(observer, std::chrono::seconds(5)));
    m_device->removeDispWidget(&observer);
}

// The link thread broadcasts while the GUI thread registers and removes observers. An
// observer is deleted right after its removal: a call after removal would be a use after
// free, which the sanitizers report, and is also flagged by the observer itself.
void TestObservers::crossThread_removedObserverIsNeverCalledAgain()
{
    CountingObserver resident;
    m_device->registerDispWidget(&resident);

    std::atomic<bool> stop{false};
    std::thread linkThread([&] {
        while (!stop)
            m_device->notifyRefresh(254, 1, 0);
    });

    int totalCalls = 0;
    bool anyLateCall = false;
    for (int round = 0; round < 200; ++round) {
        auto observer = std::make_unique<CountingObserver>();
        m_device->registerDispWidget(observer.get());
        m_device->registerDispWidget(observer.get());
        while (observer->calls == 0)
            std::this_thread::yield();
        m_device->removeDispWidget(observer.get());
        m_device->removeDispWidget(observer.get());
        observer->removed = true;
        std::this_thread::yield();
        anyLateCall |= observer->calledAfterRemoval;
        totalCalls += observer->calls;
    }
    stop = true;
    linkThread.join();

    QVERIFY(!anyLateCall);
    QVERIFY(totalCalls > 0);
    QVERIFY(resident.calls > 0);
}

int runObserverTests(int argc, char** argv)
{
    TestObservers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_observers.moc"
