/*
 * Tests a PolishWhenShown attached to a styled window: the window's hidden widgets are not
 * polished when it shows, only when they show. init builds a fresh StyledWindow and PolishRecorder
 * per test, sharing polishedNames, and cleanup destroys them in reverse order. Tests check the
 * polish attribute, the order of recorded polish events, and whether the sheet's colour reached a
 * label's palette. A dialog parented to the window is its own window, so its hidden children are
 * polished as usual.
 */
#include "polishwhenshown.h"

#include <QDialog>
#include <QLabel>
#include <QSpinBox>
#include <QtTest>

#include <memory>

namespace {

// Equals the rgb(10, 20, 30) of the QLabel rule set in StyledWindow. A label's palette shows it
// only once polish has applied the sheet.
const QColor kSheetText(10, 20, 30);

// A window under a style sheet, with a shown label and a hidden page holding a label, a spin box
// and an overlay that stays hidden when the page shows. The recorder, installed before the
// window's filter, sees the polish events that pass it.
struct StyledWindow
{
    explicit StyledWindow(QObject& recorder)
    {
        qApp->installEventFilter(&recorder);
        new PolishWhenShown(window);
        window.setStyleSheet(QStringLiteral("QLabel { color: rgb(10, 20, 30); }"));
        window.resize(400, 300);
        shownLabel->setObjectName(QStringLiteral("shownLabel"));
        page->setObjectName(QStringLiteral("page"));
        page->setGeometry(150, 0, 250, 300);
        pageLabel->setObjectName(QStringLiteral("pageLabel"));
        pageSpin->setObjectName(QStringLiteral("pageSpin"));
        overlay->setObjectName(QStringLiteral("overlay"));
        // The overlay is hidden before the page, so it stays hidden when the page is shown.
        overlay->hide();
        page->hide();
        window.show();
    }

    QWidget window;
    QLabel* shownLabel = new QLabel(QStringLiteral("shown"), &window);
    QWidget* page = new QWidget(&window);
    QLabel* pageLabel = new QLabel(QStringLiteral("on the page"), page);
    QSpinBox* pageSpin = new QSpinBox(page);
    QWidget* overlay = new QWidget(page);
};

bool isPolished(const QWidget* widget)
{
    return widget->testAttribute(Qt::WA_WState_Polished);
}

// Records, in order, the object names of the widgets whose polish event reaches them.
class PolishRecorder : public QObject
{
public:
    explicit PolishRecorder(QStringList& names) : names(names) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Unnamed widgets, such as a spin box's inner line edit, are left out so the recorded
        // order lists only the test's own widgets. Returning false lets every event go on to its
        // target.
        if (event->type() == QEvent::Polish && watched->isWidgetType() && !watched->objectName().isEmpty())
            names.append(watched->objectName());
        return false;
    }

private:
    QStringList& names;
};

} // namespace

class TestPolishWhenShown : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowShows_polishesWhatShowsOnly();
    void pageShows_isPolishedFirstThenItsShownChildren();
    void otherWindow_hiddenChildPolishedAsUsual();

private:
    QStringList polishedNames;
    std::unique_ptr<QObject> recorder;
    std::unique_ptr<StyledWindow> styled;
};

void TestPolishWhenShown::init()
{
    polishedNames.clear();
    recorder = std::make_unique<PolishRecorder>(polishedNames);
    // Takes the recorder before the window exists, so the recorder's filter is installed first.
    styled = std::make_unique<StyledWindow>(*recorder);
    QVERIFY(QTest::qWaitForWindowExposed(&styled->window));
}

void TestPolishWhenShown::cleanup()
{
    styled.reset();
    recorder.reset();
}

void TestPolishWhenShown::windowShows_polishesWhatShowsOnly()
{
    QVERIFY(isPolished(styled->shownLabel));
    QCOMPARE(styled->shownLabel->palette().color(QPalette::WindowText), kSheetText);
    for (const QWidget* waiting : {styled->page, static_cast<QWidget*>(styled->pageLabel),
                                   static_cast<QWidget*>(styled->pageSpin), styled->overlay})
        QVERIFY2(!isPolished(waiting), qPrintable(waiting->objectName()));
    // A hidden page gets no polish event at all, not just an unapplied one.
    QVERIFY(!polishedNames.contains(QStringLiteral("page")));
}

void TestPolishWhenShown::pageShows_isPolishedFirstThenItsShownChildren()
{
    polishedNames.clear();
    styled->page->show();

    QCOMPARE(polishedNames.mid(0, 3), (QStringList{"page", "pageLabel", "pageSpin"}));
    QCOMPARE(styled->pageLabel->palette().color(QPalette::WindowText), kSheetText);
    QVERIFY(!isPolished(styled->overlay));

    styled->overlay->show();
    QVERIFY(isPolished(styled->overlay));
    // One count means showing the overlay did not polish the already polished label again.
    QCOMPARE(polishedNames.count(QStringLiteral("pageLabel")), 1);
}

void TestPolishWhenShown::otherWindow_hiddenChildPolishedAsUsual()
{
    QDialog dialog(&styled->window);
    auto* hidden = new QLabel(QStringLiteral("hidden"), &dialog);
    hidden->hide();
    dialog.show();
    // No PolishWhenShown is attached to the dialog.
    QVERIFY(isPolished(&dialog));
    QVERIFY(isPolished(hidden));
}

int runPolishWhenShownTests(int argc, char** argv)
{
    TestPolishWhenShown test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_polishwhenshown.moc"
