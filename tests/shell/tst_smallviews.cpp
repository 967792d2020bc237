/*
 * Qt Test cases for the shell's small widgets and helpers, run by runSmallViewTests through
 * QTest::qExec. Each test builds its own widget, filter or image on the stack. The _data functions
 * feed rows that the matching test reads with QFETCH. Some tests go through the shared device
 * behind topmolt, so a test that changes its language sets it back to 0 before it compares. init
 * empties the scripted prompt record before every test, so each test counts only the prompts it
 * raised itself.
 */
#include "IDEVICE.h"
#include "LinkTestKit.h"
#include "ShellTestKit.h"
#include "application.h"
#include "connectmode.h"
#include "formgraphic.h"
#include "paramspinbox.h"
#include "shownfocus.h"
#include "topmolt.h"
#include "usereventfilter.h"
#include "widgetingain.h"
#include "widgetstatus.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

#include <thread>

// The small shell pieces: the input-blocking filter, the status line, the input-gain view,
// the graph frame, the connection-type setting, the start-up error box, the fonts and the
// lock veil picture.
class TestSmallViews : public QObject
{
    Q_OBJECT

private slots:
    // init runs before every test function, so the error-box tests never see prompts left over
    // from an earlier test.
    void init() { scriptedPrompt().shown.clear(); }

    void userEventFilter_consumesUserInputOnly_data();
    void userEventFilter_consumesUserInputOnly();
    void userEventFilter_installed_clickHasNoEffect();

    void status_startsByLanguage_data();
    void status_startsByLanguage();
    void status_textFromLinkThread_showsAfterEventsInOrder();

    void inGain_construction_countsTwoEdits();
    void inGain_editsReachDeviceOnePerTick();
    void inGain_boxShowsDecibels();

    void graphic_lockOverlayShownFromStart();

    void connectMode_defaultsThenKeepsChoice();

    void formFamilies_resolveToTheirMetricStandIns_data();
    void formFamilies_resolveToTheirMetricStandIns();
    void lockVeil_isTheDescribedPicture();

    void thrownText_showsErrorBox();
    void noThrow_returnsResultSilently();

    void tab_passesOverADisabledControl_data();
    void tab_passesOverADisabledControl();
};

void TestSmallViews::userEventFilter_consumesUserInputOnly_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("consumed");
    // The first eight event types must be consumed and the rest passed on; a non-client double
    // click or move is let through even though non-client presses and releases are not.
    const std::pair<QEvent::Type, bool> rows[] = {
        {QEvent::MouseButtonPress, true},
        {QEvent::MouseButtonRelease, true},
        {QEvent::MouseButtonDblClick, true},
        {QEvent::MouseMove, true},
        {QEvent::KeyPress, true},
        {QEvent::Wheel, true},
        {QEvent::NonClientAreaMouseButtonPress, true},
        {QEvent::NonClientAreaMouseButtonRelease, true},
        {QEvent::KeyRelease, false},
        {QEvent::Enter, false},
        {QEvent::Leave, false},
        {QEvent::FocusIn, false},
        {QEvent::Paint, false},
        {QEvent::NonClientAreaMouseButtonDblClick, false},
        {QEvent::NonClientAreaMouseMove, false},
    };
    // Each row is named by the numeric event type, so a failing row reports its QEvent::Type
    // value.
    for (const auto& [type, consumed] : rows)
        QTest::newRow(qPrintable(QString::number(int(type)))) << int(type) << consumed;
}

void TestSmallViews::userEventFilter_consumesUserInputOnly()
{
    QFETCH(int, type);
    QFETCH(bool, consumed);
    QUserEventFilter filter;
    QObject watched;
    // A bare QEvent carries nothing but its type, so the filter's answer here can depend only on
    // that type.
    QEvent event{QEvent::Type(type)};
    // DebugCapture records debug output while it lives; the filter must log exactly one line per
    // call, whether it consumes the event or not.
    DebugCapture debug;
    QCOMPARE(filter.eventFilter(&watched, &event), consumed);
    QCOMPARE(debug.count(QStringLiteral("WidgetDevice eventFilter")), 1);
}

void TestSmallViews::userEventFilter_installed_clickHasNoEffect()
{
    QPushButton button;
    QUserEventFilter filter;
    // An event filter installed on the button sees the button's events before the button does, so
    // the click's press and release never reach it.
    button.installEventFilter(&filter);
    button.show();
    QSignalSpy clicks(&button, &QPushButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicks.count(), 0);
    // The window must be active before setFocus takes effect; focus set from code is not user
    // input, and FocusIn passes the filter.
    QApplication::setActiveWindow(&button);
    QVERIFY(QTest::qWaitForWindowActive(&button));
    button.clearFocus();
    button.setFocus();
    QVERIFY(button.hasFocus()); // focus from code still works
    // Once the filter is removed, the same click emits clicked once, which shows the earlier count
    // of zero came from the filter.
    button.removeEventFilter(&filter);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
}

void TestSmallViews::status_startsByLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    // The label's text is fixed at construction: language 0 gives "  Offline", while 1 or any
    // other value gives only the two leading spaces.
    QTest::newRow("English") << 0 << "  Offline";
    QTest::newRow("Chinese") << 1 << "  ";
    QTest::newRow("other value") << 7 << "  ";
}

void TestSmallViews::status_startsByLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, text);
    topmolt->getDevice()->SetLanguage(uchar(language));
    CWidgetStatus status;
    // The language is restored before the comparison because a failing QCOMPARE returns at once
    // and would leave the shared device in language 1 or 7.
    topmolt->getDevice()->SetLanguage(0);
    QCOMPARE(status.lblStatus->text(), text);
}

void TestSmallViews::status_textFromLinkThread_showsAfterEventsInOrder()
{
    CWidgetStatus status;
    ICommStatus* sink = &status;
    QStringList seen; // the label after each text, in the order the texts are handled
    // This is a queued connection with status as the context, so the lambda runs on the GUI thread
    // and records the label as it stands when each notification is handled.
    connect(&status, &CWidgetStatus::notifyTextChanged, &status, [&] { seen << status.lblStatus->text(); },
            Qt::QueuedConnection);
    // The thread calls setText through the ICommStatus interface, just as a link thread would.
    std::thread link([sink] {
        sink->setText(QStringLiteral("Connecting"));
        sink->setText(QStringLiteral("Connected"));
    });
    link.join();
    // After join the label is still unchanged: text arriving from another thread is not applied
    // immediately, and QTRY_COMPARE spins the event loop until it is.
    QCOMPARE(status.lblStatus->text(), QStringLiteral("  Offline"));
    QTRY_COMPARE(status.lblStatus->text(), QStringLiteral("  Connected"));
    // Both texts arrive in the order they were sent, and each one is shown before the next is
    // handled.
    QTRY_COMPARE(seen, (QStringList{"  Connecting", "  Connected"}));

    status.setText(QStringLiteral("Disconnect")); // on the GUI thread: at once
    QCOMPARE(status.lblStatus->text(), QStringLiteral("  Disconnect"));
}

void TestSmallViews::inGain_construction_countsTwoEdits()
{
    CWidgetInGain view;
    // The view starts hidden with two pending changes, and both the slider and the box stand at 80
    // with a maximum of 92.
    QCOMPARE(view.pendingChanges(), 2);
    QVERIFY(view.isHidden());
    auto* slider = view.findChild<QSlider*>(QStringLiteral("sldrInGain"));
    auto* box = view.findChild<QSpinBox*>(QStringLiteral("spbxInGain"));
    QCOMPARE(slider->value(), 80);
    QCOMPARE(box->value(), 80);
    QCOMPARE(slider->maximum(), 92);
    QCOMPARE(box->maximum(), 92);
    // Each timeOut passes one pending change to the device, so two ticks empty the count; a third
    // tick leaves it at 0 rather than going below.
    view.timeOut();
    view.timeOut();
    QCOMPARE(view.pendingChanges(), 0);
    view.timeOut();
    QCOMPARE(view.pendingChanges(), 0);
}

void TestSmallViews::inGain_editsReachDeviceOnePerTick()
{
    CWidgetInGain view;
    view.timeOut();
    view.timeOut();
    auto* slider = view.findChild<QSlider*>(QStringLiteral("sldrInGain"));
    auto* box = view.findChild<QSpinBox*>(QStringLiteral("spbxInGain"));
    slider->setValue(50); // no focus test: programmatic changes count too
    slider->setValue(60);
    box->setValue(70);
    QCOMPARE(slider->value(), 60); // the controls are not kept in step
    // Three edits are counted: 50 and 60 from the slider and 70 from the box. The loop then checks
    // that one is drained per tick, giving 2, 1 and 0.
    QCOMPARE(view.pendingChanges(), 3);
    for (int left = 2; left >= 0; --left) {
        view.timeOut();
        QCOMPARE(view.pendingChanges(), left);
    }
    // The device keeps no input gain (it reads 0), so the view's value became 0; the
    // controls keep showing the edit.
    QCOMPARE(topmolt->getDevice()->getInGain(0), 0);
    QCOMPARE(box->value(), 70);
}

void TestSmallViews::inGain_boxShowsDecibels()
{
    CWidgetInGain view;
    auto* box = view.findChild<QSpinBox*>(QStringLiteral("spbxInGain"));
    // The box is a COutGainSpinBox, which shows its value in decibels: 80 reads "0.0 dB" and 92
    // reads "6.0 dB".
    QVERIFY(dynamic_cast<COutGainSpinBox*>(box));
    QCOMPARE(box->text(), QStringLiteral("0.0 dB"));
    box->setValue(92);
    QCOMPARE(box->text(), QStringLiteral("6.0 dB"));
}

void TestSmallViews::graphic_lockOverlayShownFromStart()
{
    // The frame is shown so that isVisible reflects the overlay's own state. The lock overlay must
    // be visible, the curve widget disabled and the label reading "0dB".
    FormGraphic frame;
    frame.show();
    auto* overlay = frame.findChild<QWidget*>(QStringLiteral("THR_cur"));
    QVERIFY(overlay->isVisible());
    QVERIFY(!frame.findChild<QWidget*>(QStringLiteral("widgetCurve"))->isEnabled());
    QCOMPARE(frame.findChild<QLabel*>(QStringLiteral("label_10"))->text(), QStringLiteral("0dB"));
}

void TestSmallViews::connectMode_defaultsThenKeepsChoice()
{
    // Clearing the store first makes read() return its default of 256. Each write then replaces
    // the value: kUsb reads back as 1 and kSerial as 0. The last check reads the key directly from
    // the same store.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Brindlecove", "Connectmode").clear();
    QCOMPARE(connectmode_setting::read(), 256);
    connectmode_setting::write(connectmode_setting::kUsb);
    QCOMPARE(connectmode_setting::read(), 1);
    connectmode_setting::write(connectmode_setting::kSerial);
    QCOMPARE(connectmode_setting::read(), 0);
    const QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Brindlecove", "Connectmode");
    QCOMPARE(store.value("Connectmode").toInt(), 0);
}

// Each family the forms and pages name draws with a family of the same character widths
// (scripts/install-deps installs them).
void TestSmallViews::formFamilies_resolveToTheirMetricStandIns_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("standIn");
    const QString song = QStringLiteral("AR PL UMing CN");
    QTest::newRow("Arial") << "Arial" << "Liberation Sans";
    QTest::newRow("Arial Black") << "Arial Black" << "DejaVu Sans";
    QTest::newRow("Calibri") << "Calibri" << "Carlito";
    QTest::newRow("Cambria") << "Cambria" << "Caladea";
    for (const char* family : {"宋体", "新宋体", "SimSun", "Adobe 宋体 Std L"})
        QTest::newRow(family) << QString::fromUtf8(family) << song;
    QTest::newRow("黑体") << QStringLiteral("黑体") << "WenQuanYi Zen Hei Mono";
    QTest::newRow("微软雅黑") << QStringLiteral("微软雅黑") << "WenQuanYi Micro Hei";
    QTest::newRow("华文琥珀") << QStringLiteral("华文琥珀") << "WenQuanYi Micro Hei";
}

void TestSmallViews::formFamilies_resolveToTheirMetricStandIns()
{
    QFETCH(QString, family);
    QFETCH(QString, standIn);
    const QStringList installed = QFontDatabase().families();
    // If the requested family is itself installed, no substitution happens and there is nothing to
    // check.
    if (installed.contains(family))
        QSKIP("the family itself is installed");
    QVERIFY2(installed.contains(standIn), qPrintable(standIn + QStringLiteral(" is missing: run scripts/install-deps")));
    // QFontInfo reports the family actually resolved for a 9-point request, after substitution.
    QCOMPARE(QFontInfo(QFont(family, 9)).family(), standIn);
}

// 1014 x 700, rgb(153, 153, 188) at alpha 187, the two leftmost columns clear.
void TestSmallViews::lockVeil_isTheDescribedPicture()
{
    // Converting to ARGB32 makes pixel() return an unpremultiplied QRgb, which can be compared
    // directly with qRgba.
    const QImage veil = QImage(QStringLiteral(":/ve/VE/tt.png")).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(veil.size(), QSize(1014, 700));
    const QRgb shade = qRgba(153, 153, 188, 187);
    // Columns 0 and 1 must be fully transparent at the top, the middle and the bottom, while
    // column 2 onward, out to the far corners, carries the shade.
    for (const QPoint& clear : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 699), QPoint(1, 350)})
        QCOMPARE(qAlpha(veil.pixel(clear)), 0);
    for (const QPoint& shaded : {QPoint(2, 0), QPoint(2, 699), QPoint(500, 0), QPoint(1013, 699), QPoint(700, 350)})
        QCOMPARE(veil.pixel(shaded), shade);
}

void TestSmallViews::thrownText_showsErrorBox()
{
    DebugCapture debug;
    // A QString thrown by the callable makes reportThrownText return 0, show one box titled
    // "Error" with the thrown text, and log one debug line.
    const int result = reportThrownText([]() -> int { throw QStringLiteral("端口错误"); });
    QCOMPARE(result, 0);
    QCOMPARE(scriptedPrompt().shown.size(), 1);
    QCOMPARE(scriptedPrompt().shown[0].title, QStringLiteral("Error"));
    QCOMPARE(scriptedPrompt().shown[0].text, QStringLiteral("端口错误"));
    QCOMPARE(debug.count(QStringLiteral("Errrrrrrr QMessage error")), 1);
}

void TestSmallViews::noThrow_returnsResultSilently()
{
    // With no throw, the callable's result of 7 passes straight through and no box is shown.
    QCOMPARE(reportThrownText([] { return 7; }), 7);
    QVERIFY(scriptedPrompt().shown.isEmpty());
}

int runSmallViewTests(int argc, char** argv)
{
    // qExec runs every private slot of the object, together with its _data rows, using the
    // command-line options in argc and argv.
    TestSmallViews test;
    return QTest::qExec(&test, argc, argv);
}

// Tab and Backtab move past a control that takes no input to the next one that does.
void TestSmallViews::tab_passesOverADisabledControl_data()
{
    QTest::addColumn<bool>("next");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // The middle button is disabled: Tab from button 0 must land on 2, and Backtab from 2 must
    // land on 0.
    QTest::newRow("Tab") << true << 0 << 2;
    QTest::newRow("Backtab") << false << 2 << 0;
}

void TestSmallViews::tab_passesOverADisabledControl()
{
    QFETCH(bool, next);
    QFETCH(int, from);
    QFETCH(int, to);
    QWidget window;
    window.resize(300, 60);
    QList<QPushButton*> row;
    for (int i = 0; i < 3; ++i) {
        row << new QPushButton(QStringLiteral("Key %1").arg(i), &window);
        // Fixed geometry places the buttons side by side, 90 pixels apart, without using a layout.
        row.last()->setGeometry(10 + 90 * i, 10, 80, 30);
    }
    row[1]->setEnabled(false);
    window.show();
    // Focus set from code takes effect only in the active window, and QTRY_VERIFY waits until the
    // focus change is delivered.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    row[from]->setFocus();
    QTRY_VERIFY(row[from]->hasFocus());

    // The helper must report that it moved focus; the check that follows waits because the new
    // focus may arrive later.
    QVERIFY(focusNextShownControl(window, next));

    QTRY_VERIFY(row[to]->hasFocus());
}

#include "tst_smallviews.moc"
