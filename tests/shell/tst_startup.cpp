#include "IDEVICE.h"
#include "IProtocol.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "application.h"
#include "mainwindow.h"
#include "missingpicturewarnings.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "widgetdevice.h"
#include "widgetingain.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QScreen>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_set>

// The menu's third page (refresh 228, argument 1).
constexpr int kSystemSettingsPage = 2;

// Counts the widgets polished while it is installed, and those among them whose style changed
// again afterwards (a sheet arriving after the polish makes every widget it reaches do so). A
// widget polished when it first shows is told of its style change right after its polish:
// that notice is part of the one polish.
class PolishWatch : public QObject
{
public:
    PolishWatch() { qApp->installEventFilter(this); }
    ~PolishWatch() override { qApp->removeEventFilter(this); }

    int polishedCount() const { return int(polished.size()); }
    int repolishedCount() const { return int(repolished.size()); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        if (event->type() == QEvent::Polish) {
            polished.insert(watched);
            lastPolished = watched;
        } else if (event->type() == QEvent::StyleChange && watched == lastPolished) {
            lastPolished = nullptr;
        } else if (event->type() == QEvent::StyleChange && polished.count(watched)) {
            repolished.insert(watched);
        }
        return false;
    }

private:
    std::unordered_set<const QObject*> polished;
    std::unordered_set<const QObject*> repolished;
    const QObject* lastPolished = nullptr;
};

// Start-up as the program runs it, offscreen, with the test peer behind the link's port name
// so that anything sent would show.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void openingPosition_liesInsideTheAvailableArea_data();
    void openingPosition_liesInsideTheAvailableArea();
    void openGl_isLeftUnloadedUnlessTheUserChose_data();
    void openGl_isLeftUnloadedUnlessTheUserChose();
    void startup_showsPondrakeWindowInsideTheScreen();
    void startup_graphShowsNeitherBypassNorLockVeil();
    void startup_broadcastsInOrderBeforeShowing();
    void startup_setsEnglishAndStyleSheet();
    void startup_polishesWidgetsOnceWithTheSheet();
    void startup_queuesNothingOnTheLink();
    void firstTick_reachesEveryObserver();
    void hiddenPage_isPolishedWhereItShowsWhenItFirstShows();

private:
    std::unique_ptr<PtyPeer> peer;
    std::unique_ptr<RefreshLog> observer;
    std::unique_ptr<CMainWindow> window;
    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
    int polishedAtStartup = 0;
    int repolishedAtStartup = 0;
};

void TestStartup::initTestCase()
{
    pictureWarnings.emplace();
    peer = std::make_unique<PtyPeer>();
    topmolt->getProtocol()->setSerialPortName(peer->portName());
    topmolt->getDevice()->SetLanguage(1);
    observer = std::make_unique<RefreshLog>(); // registered before every page
    const PolishWatch polishes;
    window = startMainWindow();
    polishedAtStartup = polishes.polishedCount();
    repolishedAtStartup = polishes.repolishedCount();
}

void TestStartup::cleanupTestCase()
{
    window.reset();
    observer.reset();
    topmolt->getProtocol()->setSerialPortName(QString());
    peer.reset();
    pictureWarnings.reset();
}

void TestStartup::openingPosition_liesInsideTheAvailableArea_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("topLeft");
    QTest::newRow("1920 x 1080") << QRect(0, 0, 1920, 1080) << QPoint(453, 184);
    QTest::newRow("exact fit") << QRect(0, 0, 1014, 712) << QPoint(0, 0);
    // A panel 27 pixels high along the top: the window centres in the 1053 pixels below it.
    QTest::newRow("below a panel") << QRect(0, 27, 1920, 1053) << QPoint(453, 197);
    QTest::newRow("second screen to the right") << QRect(1920, 0, 1280, 800) << QPoint(2053, 44);
    // Too low for the window: its top, the title bar, tool bar and menu, at the area's top.
    QTest::newRow("1280 x 600") << QRect(0, 0, 1280, 600) << QPoint(133, 0);
    QTest::newRow("800 x 600, smaller than the window") << QRect(0, 0, 800, 600) << QPoint(0, 0);
    QTest::newRow("smaller, below a panel") << QRect(0, 27, 800, 573) << QPoint(0, 27);
}

void TestStartup::openingPosition_liesInsideTheAvailableArea()
{
    QFETCH(QRect, available);
    QFETCH(QPoint, topLeft);
    QCOMPARE(openingPosition(available, QSize(1014, 712)), topLeft);
}

// The integration Qt reads while the guard lives, and the environment after it.
void TestStartup::openGl_isLeftUnloadedUnlessTheUserChose_data()
{
    QTest::addColumn<QByteArray>("chosen"); // null: not set
    QTest::addColumn<QByteArray>("integration");
    QTest::newRow("not set") << QByteArray() << QByteArray("none");
    QTest::newRow("set empty, which Qt reads as not set") << QByteArray("") << QByteArray("none");
    QTest::newRow("the user's GLX") << QByteArray("xcb_glx") << QByteArray("xcb_glx");
    QTest::newRow("the user's EGL") << QByteArray("xcb_egl") << QByteArray("xcb_egl");
}

void TestStartup::openGl_isLeftUnloadedUnlessTheUserChose()
{
    QFETCH(QByteArray, chosen);
    QFETCH(QByteArray, integration);
    const char* const name = "QT_XCB_GL_INTEGRATION";
    const QByteArray before = qgetenv(name);
    const bool wasSet = qEnvironmentVariableIsSet(name);
    if (chosen.isNull())
        qunsetenv(name);
    else
        qputenv(name, chosen);

    QByteArray whileHeld;
    {
        const OpenGlLeftUnloaded withoutOpenGl;
        whileHeld = qgetenv(name);
    }
    const bool setAfter = qEnvironmentVariableIsSet(name);
    const QByteArray after = qgetenv(name);

    if (wasSet)
        qputenv(name, before);
    else
        qunsetenv(name);
    QCOMPARE(whileHeld, integration);
    QCOMPARE(setAfter, !chosen.isNull());
    QCOMPARE(after, chosen.isNull() ? QByteArray() : chosen);
}

// The offscreen screen, 800 x 600, is smaller than the window: the window's top left, title bar
// included, lies at the screen's.
void TestStartup::startup_showsPondrakeWindowInsideTheScreen()
{
    QCOMPARE(window->windowTitle(), QStringLiteral("Pondrake"));
    QCOMPARE(window->size(), QSize(1014, 712));
    QVERIFY(window->isVisible());
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(available, QRect(0, 0, 800, 600));
    QCOMPARE(window->frameGeometry().topLeft(), QPoint(0, 0));
}

// No channel is bypassed and no function lock is on before a processor answers.
void TestStartup::startup_graphShowsNeitherBypassNorLockVeil()
{
    QWidget* graph = window->pageContainer()->widget_curve;
    QVERIFY(graph->isVisible());
    QVERIFY(!graph->findChild<QWidget*>(QStringLiteral("labelbypass"))->isVisible());
    QVERIFY(!graph->findChild<QWidget*>(QStringLiteral("THR_cur"))->isVisible());
    QVERIFY(graph->findChild<QWidget*>(QStringLiteral("label_10"))->isVisible());
}

void TestStartup::startup_broadcastsInOrderBeforeShowing()
{
    using E = RefreshLog::Event;
    QVERIFY(observer->events().size() >= 8);
    // Building the window: the response graph makes channel 1 current, redraws it and selects
    // its band 0.
    QCOMPARE(observer->events().mid(0, 2), (QList<E>{E{224, 1, 0}, E{254, 0, 0}}));
    // Then each of the three device settings pages (the container's two, then the one inside
    // the system settings page) shows its block: every maximum, then the curves' redraw (which
    // the graph answers in turn) and the block's announcement.
    const QList<E> maxima{E{226, 50, 0},   E{226, 50, 2},   E{226, 61, 4},   E{226, 50, 6},  E{226, 61, 5},
                          E{226, 60, 9},   E{226, 61, 7},   E{226, 60, 102}, E{226, 60, 100}, E{226, 60, 107},
                          E{226, 60, 109}, E{226, 60, 105}, E{226, 60, 104}, E{226, 60, 106}, E{236, 0, 0}};
    // Every device settings page (the container's two and the one inside the system settings
    // page) announces its maxima, ending with its own 194. Between the blocks the sing/dance
    // bars are built (the container's two, then, after the last block, the program manager's,
    // which the container also builds): each selects manual sing, band 0 and redraws the
    // current channel, which the graph answers.
    const QList<E> singDanceBar{E{229, 0, 0}, E{236, 1, 0}, E{254, 0, 0}};
    int first = 2;
    int bars = 0;
    const auto skipBars = [&] {
        while (observer->events().mid(first, singDanceBar.size()) == singDanceBar) {
            first += singDanceBar.size();
            ++bars;
        }
    };
    for (int page = 0; page < 3; ++page) {
        skipBars();
        QCOMPARE(observer->events().mid(first, maxima.size()), maxima);
        const int next = observer->events().indexOf(E{194, 0, 0}, first) + 1;
        QVERIFY(next > first);
        first = next;
    }
    skipBars();
    QCOMPARE(bars, 3);
    const QList<E> startup = observer->events().mid(first, 5);
    // The channel bar answers 239 by applying the aux-output mode, which raises 251 (5, mode)
    // nested inside the broadcast.
    QCOMPARE(startup, (QList<E>{E{234, 2, 0}, E{239, 0, 0}, E{251, 5, 0}, E{229, 0, 0}, E{0, 0, 0}}));
    // The EQ band chosen here (14) does not last: choosing the start-up view resets it to 0.
    QCOMPARE(int(topmolt->getDevice()->getEQIndex()), 0);
    // The first view comes next: view 6, then view 2 (235 announces each). Showing the window
    // then lays it out, which redraws the graph.
    const int echoView = observer->events().indexOf(E{235, 6, 0}, first + 5);
    const int musicView = observer->events().indexOf(E{235, 2, 0}, first + 5);
    const int shownRedraw = observer->events().indexOf(E{236, 2, 0}, first + 5);
    QCOMPARE(observer->events().at(first + 5), (E{224, 6, 0}));
    QVERIFY(echoView > first && musicView > echoView);
    QVERIFY2(shownRedraw > musicView, qPrintable(QString::number(shownRedraw)));
    QCOMPARE(int(window->pageContainer()->currentView()), 2);
}

void TestStartup::startup_setsEnglishAndStyleSheet()
{
    QCOMPARE(int(topmolt->getDevice()->GetLanguage()), 0);
    QVERIFY(window->styleSheet().contains(QStringLiteral("QMainWindow#MainWindow")));
}

// The window's sheet is there before its widgets are: each is polished with its final rules
// when it first shows. A sheet that came later would restyle every polished widget once more
// (a second pass over thousands); only the few whose own sheet the pages set as they refresh
// are restyled.
void TestStartup::startup_polishesWidgetsOnceWithTheSheet()
{
    QVERIFY2(polishedAtStartup > 1000, qPrintable(QString::number(polishedAtStartup)));
    // What is left are the scroll bars and headers of item views that uic builds on parentless
    // tab pages, the first marking of the channel bar's view and the first highlighted gain band.
    QVERIFY2(repolishedAtStartup <= 60,
             qPrintable(QStringLiteral("%1 of %2 polished widgets restyled").arg(repolishedAtStartup).arg(polishedAtStartup)));
}

void TestStartup::startup_queuesNothingOnTheLink()
{
    // The link opens its port before it takes the first request from its queue: with no request
    // waiting and the port never opened, nothing was queued and nothing is on its way.
    QCOMPARE(topmolt->getProtocol()->dropAllWaitingRequests(), 0);
    QVERIFY(!topmolt->getProtocol()->isSerialPortOpen());
    QCOMPARE(peer->processor().frameCount(), 0);
    QCOMPARE(int(topmolt->getDevice()->getConnected()), 0);
}

void TestStartup::firstTick_reachesEveryObserver()
{
    QTRY_VERIFY(observer->ticks() >= 1);
    CWidgetDevice* container = window->pageContainer();
    QCOMPARE(container->widget_online->styleSheet(), QStringLiteral("background:url(:/ve/VE/konline1.png);"));
    // Each gain view counted its own two start values and hands one to the device per tick.
    QTRY_COMPARE(container->widgetInGain1->pendingChanges(), 0);
    QCOMPARE(container->widgetInGain2->pendingChanges(), 0);
}

// The system settings page is hidden when the window first shows: it and what is in it wait
// unpolished. Opened, it is polished where it shows; what stays hidden in it still waits.
void TestStartup::hiddenPage_isPolishedWhereItShowsWhenItFirstShows()
{
    QWidget* settings = window->pageContainer()->formsystemsetup;
    const QList<QWidget*> inside = settings->findChildren<QWidget*>();
    QVERIFY(!settings->isVisible());
    QVERIFY(!settings->testAttribute(Qt::WA_WState_Polished));
    // Only the tab page that the tab widget showed while the page was built, before the
    // container hid the page, is polished.
    const auto polished = [&inside] {
        return std::count_if(inside.cbegin(), inside.cend(),
                             [](const QWidget* widget) { return widget->testAttribute(Qt::WA_WState_Polished); });
    };
    QVERIFY2(polished() <= 1, qPrintable(QString::number(polished())));

    // A picture of the window hands every widget its pending size, the hidden ones too.
    window->grab();
    topmolt->getDevice()->notifyRefresh(refresh::CMD_MENU_DISP, kSystemSettingsPage, 0);
    QVERIFY(settings->isVisible());
    QVERIFY(settings->testAttribute(Qt::WA_WState_Polished));
    int shown = 0;
    for (const QWidget* widget : inside) {
        QCOMPARE(widget->testAttribute(Qt::WA_WState_Polished), widget->isVisible());
        shown += widget->isVisible() ? 1 : 0;
    }
    QVERIFY2(shown > 100 && shown < inside.size(), qPrintable(QString::number(shown)));
    // So each spin box took its size before its polish: its text field lies where the polished
    // style puts it all the same (a style change would not move it).
    for (QAbstractSpinBox* box : settings->findChildren<QAbstractSpinBox*>()) {
        if (!box->isVisible())
            continue;
        const QWidget* field = box->findChild<QLineEdit*>();
        const QRect laidOut = field->geometry();
        QEvent styleChange(QEvent::StyleChange);
        QCoreApplication::sendEvent(box, &styleChange);
        QVERIFY2(field->geometry() == laidOut, qPrintable(box->objectName()));
    }
    topmolt->getDevice()->notifyRefresh(refresh::CMD_MENU_DISP, kSystemSettingsPage, 0);
    QVERIFY(!settings->isVisible());
}

int runStartupTests(int argc, char** argv)
{
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
