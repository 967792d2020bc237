#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "IProtocol.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "application.h"
#include "formchtool.h"
#include "mainwindow.h"
#include "missingpicturewarnings.h"
#include "pagepointers.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "widgetdevice.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

constexpr int kTabPresses = 40;
constexpr int kProgramManager = 1;
constexpr int kSystemSettings = 2;
constexpr int kNoMenuPage = -1;

// What a user works with the mouse, the wheel or the keys.
bool isControl(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
        || qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QComboBox*>(widget);
}

// Covers a page shows over controls that take no input while it shows: the lock overlays, and
// the echo page's cover over the second echo while the echo mode has one echo.
bool isCover(const QWidget* widget)
{
    return widget && (widget->objectName().startsWith(QLatin1String("THR_"))
                      || widget->objectName() == QLatin1String("echo2_disable_widget"));
}

// Two controls side by side in one widget read the upper row first, a row from left to right.
// Controls in different widgets (pages, groups) read as their widgets do, which this leaves out.
bool readsBefore(const QWidget* later, const QWidget* earlier)
{
    if (!later || !earlier || later->parentWidget() != earlier->parentWidget())
        return false;
    const QRect a = earlier->geometry();
    const QRect b = later->geometry();
    const bool sameRow = (b.center().y() >= a.top() && b.center().y() <= a.bottom())
        || (a.center().y() >= b.top() && a.center().y() <= b.bottom());
    return sameRow ? b.center().x() < a.center().x() : b.bottom() < a.top();
}

QString nameOf(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("(none)");
    QString name = widget->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(widget->metaObject()->className());
    if (const QWidget* parent = widget->parentWidget())
        name = parent->objectName() + QLatin1Char('/') + name;
    return name;
}

} // namespace

// What the window shows takes input where it is drawn, and what it does not show takes none: the
// window walks every channel view and both menu pages, in both languages.
class TestScreenInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void shownControl_isWhatLiesUnderItsCentre_data() { addScreens(); }
    void shownControl_isWhatLiesUnderItsCentre();
    void shownControl_afterTheFunctionLockLifts_isWhatLiesUnderItsCentre_data() { addScreens(); }
    void shownControl_afterTheFunctionLockLifts_isWhatLiesUnderItsCentre();
    void tabFromFirstViewButton_stopsOnlyOnShownControlsInReadingOrder_data() { addScreens(); }
    void tabFromFirstViewButton_stopsOnlyOnShownControlsInReadingOrder();
    void clickThroughTheWindow_reachesTheDrawnControl_data();
    void clickThroughTheWindow_reachesTheDrawnControl();
    void tabFromMusic_visitsTheViewButtonsAlongTheRow();
    void tabsThenSpaceFromMusic_connected_sendNothing_data();
    void tabsThenSpaceFromMusic_connected_sendNothing();

private:
    static void addScreens();
    void showScreen();
    // Where the control's centre lies in the window, and whether the window finds it there.
    bool liesUnderItsCentre(const QWidget* control) const;
    // Each shown control that another widget, no cover, takes the clicks of, with that widget.
    QStringList unreachableShownControls() const;

    void focusMusic();

    std::unique_ptr<PtyPeer> peer;
    std::unique_ptr<CMainWindow> window;
    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
};

void TestScreenInput::initTestCase()
{
    pictureWarnings.emplace();
    peer = std::make_unique<PtyPeer>();
    topmolt->getProtocol()->setSerialPortName(peer->portName());
    window = startMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void TestScreenInput::cleanupTestCase()
{
    window.reset();
    topmolt->getProtocol()->setSerialPortName(QString());
    peer.reset();
    pictureWarnings.reset();
}

void TestScreenInput::cleanup()
{
    disconnectLink();
    // A channel view closes any menu page.
    formchtool->channel_change(2);
    topmolt->getDevice()->SetLanguage(0);
    topmolt->getDevice()->notifyTimeOut();
}

void TestScreenInput::addScreens()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("menuPage");
    for (const auto& [language, languageName] : {std::pair{0, "English"}, std::pair{1, "Chinese"}}) {
        for (int view = 0; view < CWidgetDevice::kViewCount; ++view)
            QTest::addRow("%s view %d", languageName, view) << language << view << kNoMenuPage;
        QTest::addRow("%s program manager", languageName) << language << 2 << kProgramManager;
        QTest::addRow("%s system settings", languageName) << language << 2 << kSystemSettings;
    }
}

// As the user gets there: the language button's flag, a view of the channel bar, a menu entry;
// the pages lay themselves out on the ticks that follow.
void TestScreenInput::showScreen()
{
    QFETCH(int, language);
    QFETCH(int, view);
    QFETCH(int, menuPage);
    IDEVICE* device = topmolt->getDevice();
    device->SetLanguage(uchar(language));
    formchtool->channel_change(unsigned(view));
    if (menuPage != kNoMenuPage)
        device->notifyRefresh(refresh::CMD_MENU_DISP, menuPage, 0);
    for (int tick = 0; tick < 3; ++tick) {
        device->notifyTimeOut();
        QCoreApplication::processEvents();
    }
}

bool TestScreenInput::liesUnderItsCentre(const QWidget* control) const
{
    const QPoint centre = control->mapTo(window.get(), control->rect().center());
    const QWidget* hit = window->childAt(centre);
    return hit && (hit == control || control->isAncestorOf(hit));
}

QStringList TestScreenInput::unreachableShownControls() const
{
    QStringList unreachable;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!isControl(widget) || !widget->isVisible() || !widget->isEnabled() || widget->visibleRegion().isEmpty())
            continue;
        const QWidget* hit = window->childAt(widget->mapTo(window.get(), widget->rect().center()));
        if (!liesUnderItsCentre(widget) && !isCover(hit))
            unreachable << nameOf(widget) + QStringLiteral(" under ") + nameOf(hit);
    }
    return unreachable;
}

void TestScreenInput::shownControl_isWhatLiesUnderItsCentre()
{
    showScreen();
    const QStringList unreachable = unreachableShownControls();
    QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.join(QStringLiteral(", "))));
}

// The processor's front panel locks every group and frees them again while the screen shows:
// the lock overlays come and go, and what they covered takes input again where it is drawn.
void TestScreenInput::shownControl_afterTheFunctionLockLifts_isWhatLiesUnderItsCentre()
{
    showScreen();
    IDEVICE* device = topmolt->getDevice();
    const QByteArray everyGroupLocked("\x01\xff\xff\xff", 4);
    for (int index = 0; index < everyGroupLocked.size(); ++index)
        device->Set_Status(uchar(index), uchar(everyGroupLocked[index]));
    device->notifyTimeOut();
    for (int index = 0; index < everyGroupLocked.size(); ++index)
        device->Set_Status(uchar(index), 0);
    device->notifyTimeOut();

    const QStringList unreachable = unreachableShownControls();
    QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.join(QStringLiteral(", "))));
}

void TestScreenInput::tabFromFirstViewButton_stopsOnlyOnShownControlsInReadingOrder()
{
    showScreen();
    focusMusic();
    const QWidget* first = QApplication::focusWidget();

    QStringList stops;
    QStringList offScreen;
    QStringList backwards;
    const QWidget* previous = first;
    for (int press = 0; press < kTabPresses; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget* stop = QApplication::focusWidget();
        stops << nameOf(stop);
        if (!stop || !stop->isVisible() || !liesUnderItsCentre(stop))
            offScreen << nameOf(stop);
        else if (readsBefore(stop, previous))
            backwards << nameOf(previous) + QStringLiteral(" -> ") + nameOf(stop);
        previous = stop;
    }
    const QString told = QStringLiteral("\nstops: ") + stops.join(QStringLiteral(", "));
    QVERIFY2(offScreen.isEmpty(), qPrintable(offScreen.join(QStringLiteral(", ")) + told));
    QVERIFY2(backwards.isEmpty(), qPrintable(backwards.join(QStringLiteral(", ")) + told));
}

void TestScreenInput::focusMusic()
{
    QWidget* music = formchtool->findChild<QWidget*>(QStringLiteral("btnmusic"));
    music->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(music->hasFocus());
}

void TestScreenInput::clickThroughTheWindow_reachesTheDrawnControl_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("control");
    // On the surround views the band panel lies over the surround page and its delay panel.
    QTest::newRow("surround L phase") << 9 << "radio_surrphase_on";
    QTest::newRow("surround L delay switch") << 9 << "LSURBut_switch";
    QTest::newRow("surround R delay switch") << 10 << "RSURBut_switch";
}

// A quick click where the control is drawn, as the window delivers it: to what lies there.
void TestScreenInput::clickThroughTheWindow_reachesTheDrawnControl()
{
    QFETCH(int, view);
    QFETCH(QString, control);
    formchtool->channel_change(unsigned(view));
    for (int tick = 0; tick < 3; ++tick)
        topmolt->getDevice()->notifyTimeOut();
    auto* button = window->findChild<QAbstractButton*>(control);
    QVERIFY(button && button->isVisible());
    QSignalSpy clicks(button, &QAbstractButton::clicked);

    const QPoint centre = button->mapTo(window.get(), button->rect().center());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);

    QCOMPARE(clicks.size(), 1);
}

// The channel bar's view buttons, in the row as drawn: Music, Mic, Echo, Revb, OutL/R, Center, Sub.
void TestScreenInput::tabFromMusic_visitsTheViewButtonsAlongTheRow()
{
    formchtool->channel_change(2);
    focusMusic();
    QStringList visited;
    for (int press = 0; press < 6; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{"btnmike", "echoButton", "revButton", "btnmain", "btncenter", "btnsub"}));
}

void TestScreenInput::tabsThenSpaceFromMusic_connected_sendNothing_data()
{
    QTest::addColumn<int>("tabs");
    for (int tabs = 1; tabs <= 5; ++tabs)
        QTest::addRow("%d Tab", tabs) << tabs;
}

// A view button the keys reach changes the view only; the channel bar's link boxes, which
// the bar does not show, are never reached.
void TestScreenInput::tabsThenSpaceFromMusic_connected_sendNothing()
{
    QFETCH(int, tabs);
    QVERIFY(connectLinkTo(peer->portName()));
    QVERIFY(waitUntilPeerQuiet(peer->processor()));
    formchtool->channel_change(2);
    peer->processor().clearFrames();
    focusMusic();

    for (int press = 0; press < tabs; ++press)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // A button's menu would wait for the user; it sends nothing before an entry is chosen.
    auto* reached = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (!reached || !reached->menu())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    for (int tick = 0; tick < 3; ++tick)
        topmolt->getDevice()->notifyTimeOut();

    QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
}

int runScreenInputTests(int argc, char** argv)
{
    TestScreenInput test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screeninput.moc"
