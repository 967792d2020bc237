#include "IDEVICE.h"
#include "IProtocol.h"
#include "LinkTestKit.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "RefreshRecorder.h"
#include "ToolbarTestKit.h"
#include "heartbeat.h"
#include "mainwindow.h"
#include "missingpicturewarnings.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "widgetdevice.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <optional>
#include <thread>

namespace {

std::unique_ptr<QEvent> makeInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return std::make_unique<QKeyEvent>(type, Qt::Key_A, Qt::NoModifier);
    case QEvent::Wheel:
        return std::make_unique<QWheelEvent>(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                                             Qt::NoModifier, Qt::NoScrollPhase, false);
    default:
        return std::make_unique<QMouseEvent>(type, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    }
}

// Counts the mouse releases a widget receives.
class ReleaseCounter : public QObject
{
public:
    int releases = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            ++releases;
        return false;
    }
};

// Waits until the window's heartbeat sleeps; the events pending then bring no further tick.
bool waitUntilTicksStop(const CMainWindow& window, const RefreshRecorder& observer)
{
    if (!QTest::qWaitFor([&window] { return !window.isTicking(); }, 30000))
        return false;
    const int asleep = observer.ticks();
    QCoreApplication::processEvents();
    return observer.ticks() == asleep && !window.isTicking();
}

} // namespace

// The window's application-wide filter: mouse presses, double clicks and moves wait while a
// long operation holds the delay time above 2.
class TestInputBlocking : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        pictureWarnings.emplace();
        window = std::make_unique<CMainWindow>();
    }
    void cleanupTestCase()
    {
        window.reset();
        pictureWarnings.reset();
    }
    void cleanup() { topmolt->getDevice()->Set_delaytime(0); }

    void eventFilter_swallowsMouseOnlyDuringLongOperations_data();
    void eventFilter_swallowsMouseOnlyDuringLongOperations();
    void click_duringLongOperation_hasNoEffectButReleaseArrives();

private:
    std::unique_ptr<CMainWindow> window;
    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
};

void TestInputBlocking::eventFilter_swallowsMouseOnlyDuringLongOperations_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("delay");
    QTest::addColumn<bool>("swallowed");

    QTest::newRow("press at 100") << int(QEvent::MouseButtonPress) << 100 << true;
    QTest::newRow("double click at 100") << int(QEvent::MouseButtonDblClick) << 100 << true;
    QTest::newRow("move at 100") << int(QEvent::MouseMove) << 100 << true;
    QTest::newRow("press at 3") << int(QEvent::MouseButtonPress) << 3 << true;
    QTest::newRow("release at 100") << int(QEvent::MouseButtonRelease) << 100 << false;
    QTest::newRow("wheel at 100") << int(QEvent::Wheel) << 100 << false;
    QTest::newRow("key press at 100") << int(QEvent::KeyPress) << 100 << false;
    QTest::newRow("key release at 100") << int(QEvent::KeyRelease) << 100 << false;
    QTest::newRow("press at 2") << int(QEvent::MouseButtonPress) << 2 << false;
    QTest::newRow("double click at 2") << int(QEvent::MouseButtonDblClick) << 2 << false;
    QTest::newRow("move at 2") << int(QEvent::MouseMove) << 2 << false;
    QTest::newRow("press at 0") << int(QEvent::MouseButtonPress) << 0 << false;
}

void TestInputBlocking::eventFilter_swallowsMouseOnlyDuringLongOperations()
{
    QFETCH(int, type);
    QFETCH(int, delay);
    QFETCH(bool, swallowed);

    topmolt->getDevice()->Set_delaytime(delay);
    QPushButton target;
    const std::unique_ptr<QEvent> event = makeInputEvent(QEvent::Type(type));
    QCOMPARE(window->eventFilter(&target, event.get()), swallowed);
}

void TestInputBlocking::click_duringLongOperation_hasNoEffectButReleaseArrives()
{
    QPushButton button(QStringLiteral("Go"));
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    ReleaseCounter counter;
    button.installEventFilter(&counter);
    QSignalSpy clicks(&button, &QPushButton::clicked);

    topmolt->getDevice()->Set_delaytime(100);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(counter.releases, 1);

    topmolt->getDevice()->Set_delaytime(0);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
}

// The window lays out the container and the response graph for its size, and keeps the
// graph's drawing size in the application object.
class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase()
    {
        window.reset();
        pictureWarnings.reset();
    }

    void layout_placesContainerAndGraph_data();
    void layout_placesContainerAndGraph();
    void paint_withUnchangedSize_changesNothing();

private:
    std::unique_ptr<CMainWindow> window;
    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
};

void TestLayout::initTestCase()
{
    pictureWarnings.emplace();
    window = std::make_unique<CMainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestLayout::layout_placesContainerAndGraph_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("graph");
    QTest::addColumn<QRect>("editor");
    QTest::addColumn<QRect>("masterVolumes");
    QTest::addColumn<QSize>("drawing");
    QTest::addColumn<QRect>("bypass");
    QTest::addColumn<QRect>("gainPlus12");
    QTest::addColumn<QRect>("gainMinus24");
    // Frequency labels start a few pixels right of their frequency's x: the first table
    // entry at or above 20 Hz is 20.1 Hz, above 100 Hz 101 Hz, above 10 kHz 10.1 kHz.
    QTest::addColumn<QRect>("label20Hz");
    QTest::addColumn<QRect>("label100Hz");
    QTest::addColumn<QRect>("label1kHz");
    QTest::addColumn<QRect>("label10kHz");

    // The bypass label is 455 wide, centred. 954 x 232 graph, 919 x 201 drawing, row step 201 / 14 = 14, frequency row 14 x 14 + 15.
    // x(f) = trunc(ln(f / 10) x 919 / ln 2020): 84, 279, 556, 835.
    QTest::newRow("1014 x 712") << QSize(1014, 712) << QRect(35, 75, 954, 232) << QRect(35, 302, 954, 432)
                                << QRect(830, 512, 160, 108) << QSize(919, 201) << QRect(249, 45, 455, 141)
                                << QRect(0, 14, 21, 16) << QRect(0, 182, 21, 16) << QRect(95, 211, 35, 16)
                                << QRect(285, 211, 40, 16) << QRect(567, 211, 40, 16) << QRect(843, 211, 40, 16);
    // 1140 x 320 graph, 1105 x 289 drawing, step 20, row 295; x(f): 101, 335, 668, 1004.
    QTest::newRow("1200 x 800") << QSize(1200, 800) << QRect(35, 75, 1140, 320) << QRect(35, 390, 1140, 520)
                                << QRect(830, 600, 160, 108) << QSize(1105, 289) << QRect(342, 89, 455, 141)
                                << QRect(0, 20, 21, 16) << QRect(0, 260, 21, 16) << QRect(112, 295, 35, 16)
                                << QRect(341, 295, 40, 16) << QRect(679, 295, 40, 16)
                                << QRect(1012, 295, 40, 16);
}

void TestLayout::layout_placesContainerAndGraph()
{
    QFETCH(QSize, size);
    QFETCH(QRect, graph);
    QFETCH(QRect, editor);
    QFETCH(QRect, masterVolumes);
    QFETCH(QSize, drawing);
    QFETCH(QRect, bypass);
    QFETCH(QRect, gainPlus12);
    QFETCH(QRect, gainMinus24);
    QFETCH(QRect, label20Hz);
    QFETCH(QRect, label100Hz);
    QFETCH(QRect, label1kHz);
    QFETCH(QRect, label10kHz);

    const bool resized = window->size() != size;
    topmolt->getDevice()->setChannel(5); // the graph's own redraws then name channel 5
    RefreshLog observer;
    window->resize(size);
    CWidgetDevice* container = window->pageContainer();
    QTRY_COMPARE(container->widget_curve->geometry(), graph);
    // The graph redraws its curves for the new drawing area.
    QCOMPARE(observer.eventsOf(236).contains(RefreshLog::Event{236, 2, 0}), resized);
    QCOMPARE(container->geometry(), QRect(QPoint(0, 0), size));
    QCOMPARE(container->widget_3->geometry(), editor);
    QCOMPARE(container->widget_2->geometry(), masterVolumes);
    QCOMPARE(QSize(topmolt->graphWidth(), topmolt->graphHeight()), drawing);

    auto child = [&](const char* name) {
        return container->widget_curve->findChild<QWidget*>(QLatin1String(name))->geometry();
    };
    QCOMPARE(child("labelbypass"), bypass);
    QCOMPARE(child("widgetCurve"), QRect(QPoint(26, 5), drawing));
    QCOMPARE(child("THR_cur"), QRect(QPoint(26, 5), drawing));
    // An axis label may be wider than its place when the font needs it, never narrower.
    auto placedAt = [&](const char* name, const QRect& place) {
        const QRect placed = child(name);
        return placed.topLeft() == place.topLeft() && placed.height() == place.height()
               && placed.width() >= place.width();
    };
    QVERIFY(placedAt("label_9", gainPlus12));
    QVERIFY(placedAt("label_23", gainMinus24));
    QVERIFY(placedAt("label_16", label20Hz));
    QVERIFY(placedAt("label_20", label100Hz));
    QVERIFY(placedAt("label_21", label1kHz));
    QVERIFY(placedAt("label_22", label10kHz));

    // Every axis label shows its whole text, and the gain labels stay left of the curve.
    for (const QLabel* label : container->widget_curve->findChildren<QLabel*>()) {
        if (label->objectName() == QLatin1String("labelbypass"))
            continue;
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
        if (!label->text().endsWith(QLatin1String("Hz")))
            QVERIFY2(label->geometry().right() < 26, qPrintable(label->text()));
    }
}

void TestLayout::paint_withUnchangedSize_changesNothing()
{
    RefreshLog observer;
    window->repaint();
    QCoreApplication::processEvents();
    QCOMPARE(observer.count(236), 0);
}

// The window and the container while a link to the test peer is up.
class TestLinked : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { pictureWarnings.emplace(); }
    void cleanupTestCase() { pictureWarnings.reset(); }
    void init();
    void cleanup();

    void onlineButton_followsTheLink();
    void linkLed_blinksTenTicksOnSixOff();
    void onlineButton_whileLinked_sendsDisconnect();
    void close_whileLinked_sendsDisconnectTwice();
    void close_offline_sendsNothing();
    void idleOfflineWindow_stopsTickingUntilInput();
    void linkedWindow_keepsTicking();

private:
    void connectToPeer();

    std::unique_ptr<PtyPeer> peer;
    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
};

void TestLinked::init()
{
    peer = std::make_unique<PtyPeer>();
    topmolt->getProtocol()->setSerialPortName(peer->portName());
}

void TestLinked::cleanup()
{
    if (topmolt->getDevice()->getConnected()) {
        topmolt->getDevice()->Send_CMD_DISCONNECT();
        QTRY_COMPARE(int(topmolt->getDevice()->getConnected()), 0);
    }
    topmolt->getProtocol()->closeSerialPort();
    topmolt->getProtocol()->setSerialPortName(QString());
    peer.reset();
}

void TestLinked::connectToPeer()
{
    RefreshLog connectRefresh;
    topmolt->getDevice()->Send_CMD_CONNECT();
    // Connected once the link has handed the reply over and raised the connect's refresh.
    QTRY_VERIFY(connectRefresh.count(refresh::CMD_CONNECT) > 0);
    QCOMPARE(int(topmolt->getDevice()->getConnected()), 1);
    // The pages of a shown window send their start values on their first ticks.
    QVERIFY(waitUntilPeerQuiet(peer->processor()));
    peer->processor().clearFrames();
}

void TestLinked::onlineButton_followsTheLink()
{
    // A container alone, so that only the test ticks it.
    CWidgetDevice container;
    const QString offline = QStringLiteral("background:url(:/ve/VE/konline1.png);");
    const QString online = QStringLiteral("background:url(:/ve/VE/konline2.png);");
    QCOMPARE(container.widget_online->styleSheet(), QString());
    container.timeOut();
    QCOMPARE(container.widget_online->styleSheet(), offline);

    connectToPeer();
    QCOMPARE(container.widget_online->styleSheet(), offline); // until the next tick
    container.timeOut();
    QCOMPARE(container.widget_online->styleSheet(), online);

    topmolt->getDevice()->Send_CMD_DISCONNECT();
    QTRY_COMPARE(int(topmolt->getDevice()->getConnected()), 0);
    container.timeOut();
    QCOMPARE(container.widget_online->styleSheet(), offline);
}

void TestLinked::linkLed_blinksTenTicksOnSixOff()
{
    CWidgetDevice container;
    connectToPeer();
    QString pattern;
    for (int tick = 0; tick < 32; ++tick) {
        container.timeOut();
        pattern += container.widget_online_2->styleSheet().contains(QLatin1String("led02")) ? '+' : '-';
    }
    QCOMPARE(pattern, QStringLiteral("++++++++++------++++++++++------"));
    QVERIFY(container.widget_online_2->isHidden());
}

void TestLinked::onlineButton_whileLinked_sendsDisconnect()
{
    CWidgetDevice container;
    connectToPeer();
    QElapsedTimer clock;
    clock.start();
    container.offline_click();
    QVERIFY(clock.elapsed() >= 350);
    QVERIFY(peer->processor().waitForFrames(1, 2000));
    QCOMPARE(int(peer->processor().receivedFrames().first().cmd), 0x03);
    QTRY_COMPARE(int(topmolt->getDevice()->getConnected()), 0);
}

void TestLinked::close_whileLinked_sendsDisconnectTwice()
{
    CMainWindow window;
    window.show();
    connectToPeer();

    // The frames are timed on a thread of their own while the close sequence runs its waits.
    qint64 firstMs = -1;
    qint64 secondMs = -1;
    QElapsedTimer clock;
    clock.start();
    std::thread watcher([&] {
        if (peer->processor().waitForFrames(1, 3000))
            firstMs = clock.elapsed();
        if (peer->processor().waitForFrames(2, 3000))
            secondMs = clock.elapsed();
    });
    DebugCapture debug;
    window.close();
    const qint64 closeMs = clock.elapsed();
    watcher.join();

    const QList<ReceivedFrame> frames = peer->processor().receivedFrames();
    QCOMPARE(frames.size(), 2);
    QCOMPARE(int(frames[0].cmd), 0x03);
    QCOMPARE(int(frames[1].cmd), 0x03);
    QVERIFY(frames[0].valid() && frames[1].valid());
    // The second one is queued 50 ms after the close began, so it arrives no sooner; counted
    // from the close, a loaded machine can only make it later (a gap between the two
    // arrivals would shrink when the first is noticed late).
    QVERIFY(firstMs >= 0);
    QVERIFY2(secondMs >= 50, qPrintable(QString::number(secondMs)));
    QVERIFY(closeMs >= 350); // 50 + 200 + 50 + 50 ms of waits
    QCOMPARE(debug.count(QStringLiteral("rs: a")), 1);
    QCOMPARE(debug.count(QStringLiteral("rs: c")), 1);
    QVERIFY(!window.isVisible());
}

void TestLinked::close_offline_sendsNothing()
{
    CMainWindow window;
    window.show();
    QElapsedTimer clock;
    clock.start();
    window.close();
    QVERIFY(clock.elapsed() >= 50);
    // The link was never opened: nothing can be on its way to the processor.
    QVERIFY(!topmolt->getProtocol()->isSerialPortOpen());
    QCOMPARE(peer->processor().frameCount(), 0);
}

// Offline and idle, nothing gives a pass work: the window stops ticking, and input to it starts
// the tick again at once.
void TestLinked::idleOfflineWindow_stopsTickingUntilInput()
{
    CMainWindow window;
    window.show();
    RefreshLog observer;
    QVERIFY(waitUntilTicksStop(window, observer));
    const int asleep = observer.ticks();

    QTest::keyClick(&window, Qt::Key_Shift);
    QTRY_VERIFY(observer.ticks() > asleep);
    QVERIFY(waitUntilTicksStop(window, observer));
    QVERIFY(observer.ticks() >= asleep + Heartbeat::kQuietPasses);
    QCOMPARE(peer->processor().frameCount(), 0);
}

// The open link keeps the tick going without input: the level meters, the status and the link
// lamp's blink live on it.
void TestLinked::linkedWindow_keepsTicking()
{
    CMainWindow window;
    window.show();
    RefreshLog observer;
    connectToPeer();
    // Twice the passes after which an idle heartbeat sleeps: one that slept never gets there.
    const int before = observer.ticks();
    QTRY_VERIFY_WITH_TIMEOUT(observer.ticks() >= before + 2 * Heartbeat::kQuietPasses, 30000);
    QVERIFY(window.isTicking());
}

int runMainWindowTests(int argc, char** argv)
{
    int failures = 0;
    TestInputBlocking blocking;
    failures += QTest::qExec(&blocking, argc, argv);
    TestLayout layout;
    failures += QTest::qExec(&layout, argc, argv);
    TestLinked linked;
    failures += QTest::qExec(&linked, argc, argv);
    return failures;
}

#include "tst_mainwindow.moc"
