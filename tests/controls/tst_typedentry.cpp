/*
 * Tests the typed-entry rule that TypedEntry gives the value boxes. EntryWindow puts a box from
 * one of the box makers into a shown, active window and gives it focus. It then records, for each
 * valueChanged, whether TypedEntry::isFinishing held for the box at that moment. The tests type
 * over the selected text, then finish or continue the entry in different ways and check the
 * recorded list. Typed text must yield one finishing change and a step one change at once. Values
 * set by the program, unchanged values and destroyed boxes must add no finishing change.
 */
#include "paramspinbox.h"
#include "typedentry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

// The typed-entry rule of every value box: what is typed applies once, when the entry is
// finished, and only when it changed; steps apply at once.
class TestTypedEntry : public QObject
{
    Q_OBJECT

private slots:
    void typedValue_appliesOnceWhenFinished_data();
    void typedValue_appliesOnceWhenFinished();
    void steps_applyAtOnce_data();
    void steps_applyAtOnce();
    void pressOnAButtonWithoutFocus_finishesBeforeItsClick();
    void workInsideTheBox_keepsTheEntryOpen_data();
    void workInsideTheBox_keepsTheEntryOpen();
    void valueSetByTheProgram_isNoEntry();
    void boxDestroyedWithAnOpenEntry_appliesNothing_data();
    void boxDestroyedWithAnOpenEntry_appliesNothing();
};

namespace {

using MakeBox = std::function<QAbstractSpinBox*(QWidget*)>;

// A shown, active window with the box under test (in a panel of its own), a field to move the
// focus to and a button that takes no focus (as a channel button may).
struct EntryWindow
{
    QWidget window;
    QWidget* panel = new QWidget(&window);
    // Declared after panel because its initialiser creates the box inside panel, and members are
    // initialised in declaration order.
    QAbstractSpinBox* box;
    QLineEdit* elsewhere = new QLineEdit(&window);
    QPushButton* noFocusButton = new QPushButton(QStringLiteral("next"), &window);
    // One entry per value change: was the box finishing an entry then?
    QList<bool> changes;

    explicit EntryWindow(const MakeBox& make) : box(make(panel))
    {
        (new QVBoxLayout(panel))->addWidget(box);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(panel);
        layout->addWidget(elsewhere);
        layout->addWidget(noFocusButton);
        noFocusButton->setFocusPolicy(Qt::NoFocus);
        // The C locale makes the dot the decimal separator, so keys such as -23.5 parse the same
        // on every system.
        box->setLocale(QLocale::c());
        // Only QSpinBox and QDoubleSpinBox boxes record changes; the window is the connection
        // context, so the connections end when the window is destroyed.
        if (auto* spin = qobject_cast<QSpinBox*>(box))
            QObject::connect(spin, qOverload<int>(&QSpinBox::valueChanged), &window,
                             [this] { changes.append(TypedEntry::isFinishing(box)); });
        else if (auto* spin = qobject_cast<QDoubleSpinBox*>(box))
            QObject::connect(spin, qOverload<double>(&QDoubleSpinBox::valueChanged), &window,
                             [this] { changes.append(TypedEntry::isFinishing(box)); });
        window.show();
        QApplication::setActiveWindow(&window);
        // A window that fails to activate only warns here; the focus check below still fails the
        // test if focus never arrives.
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the window did not become active");
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
    }

    // Key by key, over the selected value text.
    void type(const QString& keys)
    {
        // Selecting first makes the keys replace the current value instead of joining it.
        box->selectAll();
        QTest::keyClicks(box, keys);
    }
};

QAbstractSpinBox* integerBox(QWidget* parent)
{
    // Starting at 5 makes a typed 500 a real change.
    auto* box = new QSpinBoxCliced(parent);
    box->setRange(0, 999);
    box->setValue(5);
    return box;
}

QAbstractSpinBox* decibelBox(QWidget* parent)
{
    // Steps of 0.5 dB from -2.0 within -24 to 0, shown with one decimal and the dB suffix.
    auto* box = new QDoubleSpinBoxCliced(parent);
    box->setRange(-24.0, 0.0);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral("dB"));
    box->setValue(-2.0);
    return box;
}

// A level whose minimum shows a text of its own, as the number it stands for.
QAbstractSpinBox* floorTextBox(QWidget* parent)
{
    auto* box = decibelBox(parent);
    // Typing -24 must still reach the minimum, although the minimum is shown as this text.
    box->setSpecialValueText(QStringLiteral("-24dB"));
    return box;
}

QAbstractSpinBox* levelBox(QWidget* parent)
{
    // The data expects a typed -12 to be stored as 680, so in this box the typed value and the
    // stored value differ.
    auto* box = new COKGainSpinBox(parent);
    box->setRange(0, 1000);
    box->setSuffix(QStringLiteral("dB"));
    box->setValue(800);
    return box;
}

// A plain toolkit box a page puts under the rule itself.
QAbstractSpinBox* plainBox(QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(0, 999);
    box->setValue(5);
    // TypedEntry::apply puts the rule on a plain QSpinBox, with no class of its own.
    TypedEntry::apply(box);
    return box;
}

// The five ways an entry can be finished, carried out by finishEntry.
enum class Finish { Return, Enter, Tab, FocusElsewhere, ClickElsewhere };

void finishEntry(EntryWindow& w, Finish how)
{
    switch (how) {
    case Finish::Return:
        QTest::keyClick(w.box, Qt::Key_Return);
        break;
    case Finish::Enter:
        QTest::keyClick(w.box, Qt::Key_Enter);
        break;
    case Finish::Tab:
        QTest::keyClick(w.box, Qt::Key_Tab);
        break;
    case Finish::FocusElsewhere:
        // The program moves the focus here, with no key or mouse on the box.
        w.elsewhere->setFocus();
        break;
    case Finish::ClickElsewhere:
        QTest::mouseClick(w.elsewhere, Qt::LeftButton);
        break;
    }
}

} // namespace

// Registers the maker function and Finish so they can serve as QTest data columns.
Q_DECLARE_METATYPE(MakeBox)
Q_DECLARE_METATYPE(Finish)

void TestTypedEntry::typedValue_appliesOnceWhenFinished_data()
{
    QTest::addColumn<MakeBox>("make");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<Finish>("finish");
    QTest::addColumn<double>("value");

    const struct
    {
        const char* name;
        MakeBox make;
        const char* keys;
        double value;
    } boxes[] = {
        {"integer", integerBox, "500", 500},
        {"decibels", decibelBox, "-23.5", -23.5},
        {"level", levelBox, "-12", 680},
        {"plain", plainBox, "30", 30},
        {"minimum's own text", floorTextBox, "-24", -24},
    };
    const struct
    {
        const char* name;
        Finish finish;
    } finishes[] = {
        {"Return", Finish::Return},
        {"Enter", Finish::Enter},
        {"Tab", Finish::Tab},
        {"focus elsewhere", Finish::FocusElsewhere},
        {"click elsewhere", Finish::ClickElsewhere},
    };
    // Crosses every box with every finish: 5 times 5 gives 25 rows, each named "box, finish".
    for (const auto& box : boxes) {
        for (const auto& finish : finishes)
            QTest::addRow("%s, %s", box.name, finish.name) << box.make << box.keys << finish.finish << box.value;
    }
}

void TestTypedEntry::typedValue_appliesOnceWhenFinished()
{
    QFETCH(MakeBox, make);
    QFETCH(QString, keys);
    QFETCH(Finish, finish);
    QFETCH(double, value);

    EntryWindow w(make);
    w.type(keys);
    // Typing alone applies nothing.
    QCOMPARE(w.changes, QList<bool>());

    finishEntry(w, finish);
    // Exactly one change, made while the box was finishing.
    QCOMPARE(w.changes, QList<bool>({true}));
    if (auto* spin = qobject_cast<QSpinBox*>(w.box))
        QCOMPARE(spin->value(), int(value));
    else
        QCOMPARE(qobject_cast<QDoubleSpinBox*>(w.box)->value(), value);

    // The same value finished again applies nothing.
    w.box->setFocus();
    QTRY_VERIFY(w.box->hasFocus());
    w.type(keys);
    // Retyping the same text and finishing twice adds no change, since the value stays the same.
    QTest::keyClick(w.box, Qt::Key_Return);
    QTest::keyClick(w.box, Qt::Key_Return);
    QCOMPARE(w.changes, QList<bool>({true}));
}

void TestTypedEntry::steps_applyAtOnce_data()
{
    QTest::addColumn<MakeBox>("make");
    QTest::addColumn<int>("key");
    QTest::newRow("integer, Up") << MakeBox(integerBox) << int(Qt::Key_Up);
    QTest::newRow("integer, Page Up") << MakeBox(integerBox) << int(Qt::Key_PageUp);
    QTest::newRow("decibels, Down") << MakeBox(decibelBox) << int(Qt::Key_Down);
    QTest::newRow("plain, Up") << MakeBox(plainBox) << int(Qt::Key_Up);
    // A key of 0 selects one wheel notch instead of a key.
    QTest::newRow("integer, wheel") << MakeBox(integerBox) << 0;
}

void TestTypedEntry::steps_applyAtOnce()
{
    QFETCH(MakeBox, make);
    QFETCH(int, key);

    EntryWindow w(make);
    if (key != 0) {
        QTest::keyClick(w.box, Qt::Key(key));
    } else {
        // An angle delta of 120 is one upward notch, sent straight to the box.
        QWheelEvent wheel(QPointF(5, 5), w.box->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.box, &wheel);
    }
    // A step applies at once, outside any finishing entry.
    QCOMPARE(w.changes, QList<bool>({false}));
    QTest::keyClick(w.box, Qt::Key_Return);
    // A Return after a step has nothing typed to apply.
    QCOMPARE(w.changes, QList<bool>({false}));
}

// The box's value changes before the button's click, so a page still shows the channel the
// value was typed for when it stores it.
void TestTypedEntry::pressOnAButtonWithoutFocus_finishesBeforeItsClick()
{
    EntryWindow w(integerBox);
    QList<QString> order;
    QObject::connect(qobject_cast<QSpinBox*>(w.box), qOverload<int>(&QSpinBox::valueChanged), &w.window,
                     [&order](int value) { order.append(QString::number(value)); });
    QObject::connect(w.noFocusButton, &QPushButton::pressed, &w.window, [&order] { order.append("pressed"); });
    w.type(QStringLiteral("42"));
    QTest::mouseClick(w.noFocusButton, Qt::LeftButton);
    // The typed 42 is applied before the button reports its press.
    QCOMPARE(order, QStringList({"42", "pressed"}));
    // The button takes no focus, so the box keeps it.
    QVERIFY(w.box->hasFocus());
    QCOMPARE(w.changes, QList<bool>({true}));
}

enum class Inside { ClickInText, DoubleClickInText, Left, Home, Backspace, Delete };
Q_DECLARE_METATYPE(Inside)

void TestTypedEntry::workInsideTheBox_keepsTheEntryOpen_data()
{
    QTest::addColumn<Inside>("work");
    QTest::addColumn<int>("value");
    // "42" typed over the value 5, then the work, then Return.
    QTest::newRow("click in its text") << Inside::ClickInText << 42;
    QTest::newRow("double-click in its text") << Inside::DoubleClickInText << 42;
    QTest::newRow("Left") << Inside::Left << 42;
    QTest::newRow("Home") << Inside::Home << 42;
    // Backspace removes the 2 at the end of 42, leaving 4; Delete after Home removes the 4,
    // leaving 2.
    QTest::newRow("Backspace") << Inside::Backspace << 4;
    QTest::newRow("Delete after Home") << Inside::Delete << 2;
}

// Moving the cursor or correcting a digit is still typing: nothing reaches the page until the
// entry is finished, and then the corrected value once.
void TestTypedEntry::workInsideTheBox_keepsTheEntryOpen()
{
    QFETCH(Inside, work);
    QFETCH(int, value);

    EntryWindow w(integerBox);
    w.type(QStringLiteral("42"));
    QLineEdit* text = w.box->findChild<QLineEdit*>();
    switch (work) {
    case Inside::ClickInText:
        // Clicks 3 pixels from the left edge, half way down, inside the box's own text.
        QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, QPoint(3, text->height() / 2));
        break;
    case Inside::DoubleClickInText:
        QTest::mouseDClick(text, Qt::LeftButton, Qt::NoModifier, QPoint(3, text->height() / 2));
        break;
    case Inside::Left:
        QTest::keyClick(w.box, Qt::Key_Left);
        break;
    case Inside::Home:
        QTest::keyClick(w.box, Qt::Key_Home);
        break;
    case Inside::Backspace:
        QTest::keyClick(w.box, Qt::Key_Backspace);
        break;
    case Inside::Delete:
        QTest::keyClick(w.box, Qt::Key_Home);
        QTest::keyClick(w.box, Qt::Key_Delete);
        break;
    }
    // Moving the cursor and correcting digits apply nothing, and the box keeps the focus.
    QCOMPARE(w.changes, QList<bool>());
    QVERIFY(w.box->hasFocus());

    QTest::keyClick(w.box, Qt::Key_Return);
    QCOMPARE(w.changes, QList<bool>({true}));
    QCOMPARE(qobject_cast<QSpinBox*>(w.box)->value(), value);
}

void TestTypedEntry::valueSetByTheProgram_isNoEntry()
{
    EntryWindow w(integerBox);
    qobject_cast<QSpinBox*>(w.box)->setValue(9);
    // A value set by the program counts as one change, made while not finishing.
    QCOMPARE(w.changes, QList<bool>({false}));
    QTest::keyClick(w.box, Qt::Key_Return);
    w.elsewhere->setFocus();
    QTRY_VERIFY(w.elsewhere->hasFocus());
    // Neither Return nor leaving the box applies anything afterwards.
    QCOMPARE(w.changes, QList<bool>({false}));
}

void TestTypedEntry::boxDestroyedWithAnOpenEntry_appliesNothing_data()
{
    QTest::addColumn<MakeBox>("make");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("withPanel");
    QTest::newRow("integer box") << MakeBox(integerBox) << "500" << false;
    QTest::newRow("integer box, with its panel") << MakeBox(integerBox) << "500" << true;
    QTest::newRow("decibel box") << MakeBox(decibelBox) << "-23.5" << false;
    QTest::newRow("decibel box, with its panel") << MakeBox(decibelBox) << "-23.5" << true;
}

// The box still holds the focus when the toolkit destroys it: what was typed dies with it, and
// the application's input goes on as before.
void TestTypedEntry::boxDestroyedWithAnOpenEntry_appliesNothing()
{
    QFETCH(MakeBox, make);
    QFETCH(QString, keys);
    QFETCH(bool, withPanel);

    EntryWindow w(make);
    w.type(keys);
    if (withPanel)
        delete w.panel;
    else
        delete w.box;
    // Deleting the panel removes the box as its child; either way, the unfinished text emits no
    // change.
    QCOMPARE(w.changes, QList<bool>());

    // The line edit still takes clicks and keys after the box is gone.
    QTest::mouseClick(w.elsewhere, Qt::LeftButton);
    QTest::keyClicks(w.elsewhere, QStringLiteral("7"));
    QCOMPARE(w.elsewhere->text(), QStringLiteral("7"));
    QCOMPARE(w.changes, QList<bool>());
}

int runTypedEntryTests(int argc, char** argv)
{
    // Runs all slots of this test object and returns QTest's result.
    TestTypedEntry test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_typedentry.moc"
