/*
 * Qt Test cases for the application object CTOPMOLT, run through runTopmoltTests. They cover its
 * start values and setters, the route by which linkrefresh::raise reaches observers registered on
 * the application's device, and a device command travelling through usb_com to a fake HID backend.
 * They also cover the static TestData and sleep helpers and singleInstanceCheck. Each case that
 * needs an application builds its own CTOPMOLT. The USB case installs a backend factory only
 * around its construction and clears it again straight after.
 */
#include "ChangeCounterSteps.h"
#include "DeviceTestKit.h"
#include "FakeHidBackend.h"
#include "IDEVICE.h"
#include "IProtocol.h"
#include "LinkRefresh.h"
#include "LinkTestKit.h"
#include "topmolt.h"
#include "usb_com.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include <thread>

// The application object: its start state, the link-failure route, sleep and TestData.
class TestTopmolt : public QObject
{
    Q_OBJECT

private slots:
    void construction_startState();
    void linkFailures_reachDeviceObservers();
    void usbModel_deviceTalksThroughTheApplicationsTransport();
    void testData_consumesOneChange_data();
    void testData_consumesOneChange();
    void sleepZero_returnsAtOnce();
    void sleep_waitsAtLeastAndServesEvents_data();
    void sleep_waitsAtLeastAndServesEvents();
    void sleep900_waitsAtLeast900();
    void sleepOnThreadWithoutEventLoop_onlyWaits();
    void singleInstanceCheck_secondCallFails();
};

void TestTopmolt::construction_startState()
{
    CTOPMOLT app;
    QCOMPARE(app.graphWidth(), 878);
    QCOMPARE(app.graphHeight(), 202);
    QCOMPARE(app.get_rxflag(), uint8_t(0));
    QCOMPARE(app.get_read_fbc_flag(), uint8_t(0));
    QCOMPARE(app.getPort(), nullptr);
    QVERIFY(app.getDevice());
    QVERIFY(app.getProtocol());
    QVERIFY(app.devSearcher());
    QVERIFY(app.usbCom());
    QCOMPARE(app.getDevice()->getDeviceId(), uchar(1));
    QCOMPARE(app.getDevice()->getConnected(), uchar(0));

    // Values that differ from the start state, so each getter is shown to return what its setter
    // stored rather than a default.
    app.set_rxflag(99);
    app.set_read_fbc_flag(100);
    app.setGraphWidth(900);
    app.setGraphHeight(210);
    QCOMPARE(app.get_rxflag(), uint8_t(99));
    QCOMPARE(app.get_read_fbc_flag(), uint8_t(100));
    QCOMPARE(app.graphWidth(), 900);
    QCOMPARE(app.graphHeight(), 210);
}

void TestTopmolt::linkFailures_reachDeviceObservers()
{
    CTOPMOLT app;
    RefreshRecorder observer;
    // raise below names neither the application nor its device, so the recorder hearing the events
    // shows the failure route ends at the device this application owns.
    app.getDevice()->registerDispWidget(&observer);

    linkrefresh::raise(254, 0x41, 0);
    linkrefresh::raise(255, 0x01, 0);

    // Both events arrive in the order raised, each with its three values unchanged.
    QCOMPARE(observer.events(), (QList<RefreshRecorder::Event>{{254, 0x41, 0}, {255, 0x01, 0}}));
    // The recorder is declared after app and so is destroyed first; removing it keeps its address
    // out of the device's list once it is gone.
    app.getDevice()->removeDispWidget(&observer);
}

void TestTopmolt::usbModel_deviceTalksThroughTheApplicationsTransport()
{
    FakeHidBackend* hid = nullptr;
    // hid is captured by reference, so the test keeps a plain pointer to the backend it hands over
    // as a unique_ptr.
    usb_com::setBackendFactory([&hid] {
        auto backend = std::make_unique<FakeHidBackend>();
        hid = backend.get();
        return backend;
    });
    CTOPMOLT app(fastLinkTiming());
    // Cleared right after construction, so the lambda, which refers to the local hid, is not left
    // in usb_com's state after this frame.
    usb_com::setBackendFactory({});
    QVERIFY(hid);
    QCOMPARE(app.usbCom()->open(), 1);
    // Model 1 is the one under which the device is expected to send through the application's
    // usb_com.
    app.getProtocol()->setConnectModel(1);

    QVERIFY(app.getDevice()->Send_CMD_CONNECT());

    // QTRY_COMPARE keeps serving events while it polls, because the connected flag changes only
    // after the fake's answer has been processed.
    QTRY_COMPARE(app.getDevice()->getConnected(), uchar(1));
    // Exactly one frame reached the fake processor, and its cmd field is 0x02.
    QCOMPARE(hid->processor().frameCount(), 1);
    QCOMPARE(int(hid->processor().receivedFrames().first().cmd), 0x02);
}

void TestTopmolt::testData_consumesOneChange_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<int>("after");
    // Each step's pending count becomes the value before TestData, and its left count the value
    // expected after it.
    for (const ChangeCounterStep& step : kChangeCounterSteps)
        QTest::newRow(step.name) << step.pending << step.left;
}

void TestTopmolt::testData_consumesOneChange()
{
    QFETCH(int, counter);
    QFETCH(int, after);
    uchar value = uchar(counter);
    // TestData changes the byte through the pointer, so the result is read back from value.
    CTOPMOLT::TestData(&value);
    QCOMPARE(int(value), after);
}

void TestTopmolt::sleepZero_returnsAtOnce()
{
    QElapsedTimer clock;
    clock.start();
    CTOPMOLT::sleep(0);
    // Not a wait. Only a hang is bounded, generously: a loaded machine may hold the thread a while.
    QVERIFY(clock.elapsed() < 5000);
}

void TestTopmolt::sleep_waitsAtLeastAndServesEvents_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("timerMs");
    // A 20 ms timer falls inside a 150 ms sleep, so the sleep must process timer events while it
    // waits.
    QTest::newRow("150 ms, a timer inside it") << 150 << 20;
    // The pages' polling loops wait 1 to 10 ms at a time; their events must come through too.
    QTest::newRow("10 ms, a queued timer") << 10 << 0;
    // A zero-delay timer is queued before the sleep starts; even a 2 ms wait must deliver it.
    QTest::newRow("2 ms, a queued timer") << 2 << 0;
}

void TestTopmolt::sleep_waitsAtLeastAndServesEvents()
{
    QFETCH(int, ms);
    QFETCH(int, timerMs);
    bool timerFired = false;
    // The timer is set up before sleep is entered, so timerFired can only turn true if sleep
    // itself served the event.
    QTimer::singleShot(timerMs, [&] { timerFired = true; });
    QElapsedTimer clock;
    clock.start();
    CTOPMOLT::sleep(unsigned(ms));
    // The sleep may run longer than asked, but never shorter.
    QVERIFY(clock.elapsed() >= ms);
    QVERIFY(timerFired);
}

void TestTopmolt::sleep900_waitsAtLeast900()
{
    QTest::qWait(137); // start at an arbitrary point of a second; load only moves that point
    QElapsedTimer clock;
    clock.start();
    // Started at an offset within the second, the check shows that the full 900 ms is kept
    // whatever the phase.
    CTOPMOLT::sleep(900);
    QVERIFY(clock.elapsed() >= 900);
}

void TestTopmolt::sleepOnThreadWithoutEventLoop_onlyWaits()
{
    qint64 elapsed = 0;
    // A std::thread has no Qt event loop; sleep must still wait the full 120 ms there.
    std::thread worker([&] {
        QElapsedTimer clock;
        clock.start();
        CTOPMOLT::sleep(120);
        elapsed = clock.elapsed();
    });
    // Joined before elapsed is read, so the worker's write is visible to this thread.
    worker.join();
    QVERIFY(elapsed >= 120);
}

void TestTopmolt::singleInstanceCheck_secondCallFails()
{
    // The process id makes the key differ between concurrent runs of the test.
    const QByteArray key = "pondrake-test-" + QByteArray::number(QCoreApplication::applicationPid());
    QCOMPARE(singleInstanceCheck(key.constData()), 0);
    // The same key a second time is refused with -1.
    QCOMPARE(singleInstanceCheck(key.constData()), -1);
    // After one success, any later check fails, whatever the key.
    QCOMPARE(singleInstanceCheck("another key"), -1);
}

int runTopmoltTests(int argc, char** argv)
{
    TestTopmolt test;
    // qExec returns the number of failed cases, which becomes this runner's result.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_topmolt.moc"
