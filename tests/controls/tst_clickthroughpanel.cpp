/*
 * Checks ClickThroughPanel by hit-testing. Each row builds a fresh window, wraps its panel, shows
 * the window, applies one change to the panel's children and asks QWidget::childAt which button
 * lies at a point. The answer "beneath" means the point passed through the panel to the full-size
 * button under it, while a child's name means the panel kept the point there. The wrapper has to
 * follow children that are hidden, shown, moved, resized, added or deleted after it was made.
 */
#include "clickthroughpanel.h"

#include <QPushButton>
#include <QtTest>

#include <functional>

// A panel that only holds other widgets takes the mouse where a shown child of it lies, and
// lets it through to what lies beneath everywhere else, as its children change.
class TestClickThroughPanel : public QObject
{
    Q_OBJECT

private slots:
    void pointer_reachesWhatIsDrawnThere_data();
    void pointer_reachesWhatIsDrawnThere();
};

namespace {

// A button filling the window, and above it an empty-looking panel with one child button.
struct PanelWindow
{
    QWidget window;
    QPushButton* beneath = new QPushButton(QStringLiteral("beneath"), &window);
    // It is made after beneath with the same parent, so it stacks above beneath and covers it
    // entirely.
    QWidget* panel = new QWidget(&window);
    QPushButton* child = new QPushButton(QStringLiteral("child"), panel);

    PanelWindow()
    {
        window.resize(300, 200);
        beneath->setGeometry(0, 0, 300, 200);
        panel->setGeometry(0, 0, 300, 200);
        child->setGeometry(20, 20, 60, 30);
    }

    QString under(QPoint at) const
    {
        const auto* button = qobject_cast<const QPushButton*>(window.childAt(at));
        // Anything but a button reads as "the panel itself", whether it is the panel or no widget
        // at all, so a failure shows that something other than a button took the point.
        return button ? button->text() : QStringLiteral("the panel itself");
    }
};

} // namespace

using Change = std::function<void(PanelWindow&)>;
// This lets a std::function travel in a QtTest data column, which stores its values as QVariant.
Q_DECLARE_METATYPE(Change)

void TestClickThroughPanel::pointer_reachesWhatIsDrawnThere_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("reached");

    const Change none = [](PanelWindow&) {};
    const Change hide = [](PanelWindow& w) { w.child->hide(); };
    const Change showAgain = [](PanelWindow& w) {
        w.child->hide();
        w.child->show();
    };
    const Change move = [](PanelWindow& w) { w.child->move(200, 120); };
    const Change resize = [](PanelWindow& w) { w.child->resize(200, 30); };
    const Change add = [](PanelWindow& w) {
        auto* second = new QPushButton(QStringLiteral("second"), w.panel);
        // A child created after the window is shown stays hidden until show is called, so this row
        // checks a child that appears late.
        second->setGeometry(150, 100, 60, 30);
        second->show();
    };
    const Change remove = [](PanelWindow& w) { delete w.child; };

    QTest::newRow("over the child") << none << QPoint(30, 30) << "child";
    QTest::newRow("beside the child") << none << QPoint(150, 30) << "beneath";
    QTest::newRow("child hidden") << hide << QPoint(30, 30) << "beneath";
    QTest::newRow("child shown again") << showAgain << QPoint(30, 30) << "child";
    QTest::newRow("child moved, its old place") << move << QPoint(30, 30) << "beneath";
    QTest::newRow("child moved, its new place") << move << QPoint(210, 130) << "child";
    QTest::newRow("child widened") << resize << QPoint(150, 30) << "child";
    QTest::newRow("child added") << add << QPoint(160, 110) << "second";
    QTest::newRow("child removed") << remove << QPoint(30, 30) << "beneath";
}

void TestClickThroughPanel::pointer_reachesWhatIsDrawnThere()
{
    QFETCH(Change, change);
    QFETCH(QPoint, at);
    QFETCH(QString, reached);

    PanelWindow w;
    // It is made before show and before the change, so each change happens to a panel that is
    // already wrapped.
    ClickThroughPanel clickThrough(*w.panel);
    w.window.show();
    change(w);
    QCOMPARE(w.under(at), reached);
}

int runClickThroughPanelTests(int argc, char** argv)
{
    TestClickThroughPanel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_clickthroughpanel.moc"
