/*
 * Tests the select-all base of the spin boxes. Clicking into a box from another field selects its
 * text once per entry, so typed digits replace the value, while a second click into the already
 * focused box only places the cursor. A second test expects each box of the family, the derived
 * ones included, to report its base's class name.
 */
#include "paramspinbox.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// Lets a std::shared_ptr to a box be a QTest data column, so each row owns and deletes its box.
Q_DECLARE_METATYPE(std::shared_ptr<QAbstractSpinBox>)

// The select-all base: entering a box selects its value text once, so typing replaces it.
class TestSpinBoxBase : public QObject
{
    Q_OBJECT

private slots:
    void clickIntoBox_selectsOncePerEntry();
    void familyReportsBaseClassName_data();
    void familyReportsBaseClassName();
};

namespace {

// A shown, active window with the box under test and a second field to move the focus to.
struct EntryFixture
{
    QWidget window;
    // Both widgets are children of the window, which deletes them.
    QSpinBoxCliced* box = new QSpinBoxCliced(&window);
    QLineEdit* elsewhere = new QLineEdit(&window);

    EntryFixture()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(elsewhere);
        box->setRange(0, 999);
        box->setValue(123);
        window.show();
        window.activateWindow();
    }

    void focusElsewhere()
    {
        elsewhere->setFocus();
        QTRY_VERIFY(elsewhere->hasFocus());
    }

    void clickIntoBox()
    {
        // The spin box edits through an internal QLineEdit, and a user's click lands on that
        // child.
        QLineEdit* edit = box->findChild<QLineEdit*>();
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    }

    QString selected() const { return box->findChild<QLineEdit*>()->selectedText(); }
};

} // namespace

void TestSpinBoxBase::clickIntoBox_selectsOncePerEntry()
{
    EntryFixture f;
    // Focus moves only inside an active window, so the window must be active first.
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.focusElsewhere();
    f.clickIntoBox();
    QTRY_VERIFY(f.box->hasFocus());
    QTRY_COMPARE(f.selected(), QStringLiteral("123"));
    // With 123 selected, typing 7 replaces it.
    QTest::keyClick(f.box, Qt::Key_7);
    QTest::keyClick(f.box, Qt::Key_Return);
    QCOMPARE(f.box->value(), 7);

    // A second click into the focused box places the cursor; no repaint selects again.
    f.clickIntoBox();
    // The repaint and event processing give any late selection the chance to appear before the
    // check.
    f.box->repaint();
    QCoreApplication::processEvents();
    QCOMPARE(f.selected(), QString());

    f.focusElsewhere();
    f.clickIntoBox();
    QTRY_COMPARE(f.selected(), QStringLiteral("7"));
}

void TestSpinBoxBase::familyReportsBaseClassName_data()
{
    QTest::addColumn<std::shared_ptr<QAbstractSpinBox>>("box");
    QTest::addColumn<QString>("className");
    QTest::newRow("QSpinBoxCliced") << std::shared_ptr<QAbstractSpinBox>(new QSpinBoxCliced) << "QSpinBoxCliced";
    QTest::newRow("QDoubleSpinBoxCliced")
        << std::shared_ptr<QAbstractSpinBox>(new QDoubleSpinBoxCliced) << "QDoubleSpinBoxCliced";
    // The derived boxes report their base's name, not their own.
    QTest::newRow("CFreqSpinBox") << std::shared_ptr<QAbstractSpinBox>(new CFreqSpinBox) << "QSpinBoxCliced";
    QTest::newRow("CMultSpinBox") << std::shared_ptr<QAbstractSpinBox>(new CMultSpinBox) << "QSpinBoxCliced";
    QTest::newRow("LOWFRQSpinBox") << std::shared_ptr<QAbstractSpinBox>(new LOWFRQSpinBox) << "QDoubleSpinBoxCliced";
}

void TestSpinBoxBase::familyReportsBaseClassName()
{
    QFETCH(std::shared_ptr<QAbstractSpinBox>, box);
    QFETCH(QString, className);
    QCOMPARE(QString::fromLatin1(box->metaObject()->className()), className);
}

int runSpinBoxBaseTests(int argc, char** argv)
{
    TestSpinBoxBase test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_spinboxbase.moc"
