/*
 * Exercises the shared page helpers: change counters, the focus check for user edits, language
 * polling, caption fonts, sheet setting and, most of all, LockOverlays. LockablePage builds one
 * fixed 400 x 200 page: a button and a slider in the left group, a hidden overlay over that group,
 * and a free button to the right. Its inputsTaken probes the left group with a click, a key and a
 * wheel step. The overlay tests show, hide, move or regroup overlays through a single LockOverlays
 * and then read the enabled state and the child stacking order. The function-lock rows build
 * device status bytes with lockStatus and pass them to apply.
 */
#include "ChangeCounterSteps.h"
#include "DataConf.h"
#include "IDEVICE.h"
#include "lockoverlays.h"
#include "pagepattern.h"
#include "topmolt.h"

#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <memory>

namespace {

// Fills only the four front lock bytes that the overlay rows below vary; the tests never read any
// other field of the status.
ZTSTATES lockStatus(uchar front, uchar a, uchar b, uchar c)
{
    ZTSTATES status;
    status.front_status = front;
    status.front_locka = a;
    status.front_lockb = b;
    status.front_lockc = c;
    return status;
}

// A page with two groups of controls side by side, one overlay above the left group.
struct LockablePage
{
    // The overlay's 200 x 120 rectangle covers the locked button (10,10 to 90,40) and the slider
    // (10,60 to 160,90), but not the free button, which starts at x 250.
    LockablePage()
    {
        page.resize(400, 200);
        lockedButton = new QPushButton(QStringLiteral("Locked"), &page);
        lockedButton->setGeometry(10, 10, 80, 30);
        slider = new QSlider(Qt::Horizontal, &page);
        slider->setGeometry(10, 60, 150, 30);
        slider->setRange(0, 100);
        slider->setValue(50);
        freeButton = new QPushButton(QStringLiteral("Free"), &page);
        freeButton->setGeometry(250, 10, 80, 30);
        overlay = new QWidget(&page);
        overlay->setObjectName(QStringLiteral("THR_test"));
        overlay->setGeometry(0, 0, 200, 120);
        // Created last, the overlay would already be the top child. Lowering it to the bottom
        // means that finding it last in children() proves that setShown raised it.
        overlay->lower(); // whatever the form's z-order
        overlay->hide();
        page.show();
    }

    // Which inputs of the left group took effect: "click key wheel" when all did.
    QString inputsTaken()
    {
        QStringList taken;
        // The spy counts clicked emissions, so a click swallowed by a disabled button or a
        // covering widget shows as zero.
        QSignalSpy clicks(lockedButton, &QPushButton::clicked);
        QTest::mouseClick(lockedButton, Qt::LeftButton);
        if (clicks.count() == 1)
            taken << "click";
        int before = slider->value();
        slider->setFocus();
        // Right arrow moves the slider one step, 50 to 51, only if the slider takes key input.
        QTest::keyClick(slider, Qt::Key_Right);
        if (slider->value() != before)
            taken << "key";
        before = slider->value();
        // An angle delta of 120 is one wheel notch, aimed at local point (20,10) inside the
        // slider.
        QWheelEvent wheel(QPointF(20, 10), QPointF(slider->mapToGlobal(QPoint(20, 10))), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &wheel);
        if (slider->value() != before)
            taken << "wheel";
        // Returns an empty string when nothing took effect, which the lock tests compare against
        // QString().
        return taken.join(' ');
    }

    QWidget page;
    QPushButton* lockedButton;
    QSlider* slider;
    QPushButton* freeButton;
    QWidget* overlay;
};

} // namespace

// The pieces every page uses: change counters, the focus gate, language polling and the lock
// overlays.
class TestPagePattern : public QObject
{
    Q_OBJECT

private slots:
    void changeCounter_takesOnePendingChange_data();
    void changeCounter_takesOnePendingChange();
    void changeCounter_editedOnceOrOften_sendsOnceOrTwice();
    void userEdit_onlyWhileTheWidgetHasFocus();
    void languageWatch_appliesFirstTickAndEachSwitch();

    void overlay_shown_raisesAndLocksItsGroup();
    void overlay_hidden_restoresInput();
    void overlay_keepsWhatThePageDisabled();
    void overlay_twoOverlappingOverlays_unlockWithTheLast();
    void overlay_coverOnly_sparesLaterSiblings();
    void overlay_moved_releasesWhatItLeft();
    void overlay_alsoLock_locksBeyondItsRectangle();
    void setSheet_unchangedSheet_isNotSetAgain();
    void captionFont_isTheLanguagesFont_data();
    void captionFont_isTheLanguagesFont();
    void overlays_followTheFunctionLock_data();
    void overlays_followTheFunctionLock();
};

void TestPagePattern::changeCounter_takesOnePendingChange_data()
{
    QTest::addColumn<int>("raises");
    QTest::addColumn<bool>("sends");
    QTest::addColumn<int>("left");
    // Each row of the shared step table gives how many changes are pending, whether one take
    // sends, and how many stay pending afterwards.
    for (const ChangeCounterStep& step : kChangeCounterSteps)
        QTest::newRow(step.name) << step.pending << step.sends << step.left;
}

void TestPagePattern::changeCounter_takesOnePendingChange()
{
    QFETCH(int, raises);
    QFETCH(bool, sends);
    QFETCH(int, left);
    ChangeCounter counter;
    for (int i = 0; i < raises; ++i)
        counter.raise();
    QCOMPARE(counter.take(), sends);
    QCOMPARE(int(counter.pending()), left);
}

void TestPagePattern::changeCounter_editedOnceOrOften_sendsOnceOrTwice()
{
    // Raises the counter edits times, then counts how many of four successive takes report a send.
    auto sendsOverTicks = [](int edits) {
        ChangeCounter counter;
        for (int i = 0; i < edits; ++i)
            counter.raise();
        int sent = 0;
        for (int tick = 0; tick < 4; ++tick)
            sent += counter.take();
        return sent;
    };
    QCOMPARE(sendsOverTicks(1), 1);
    QCOMPARE(sendsOverTicks(2), 2);
    // Nine edits still send only twice, so many pending edits collapse into at most two sends.
    QCOMPARE(sendsOverTicks(9), 2);
}

void TestPagePattern::userEdit_onlyWhileTheWidgetHasFocus()
{
    QWidget page;
    QSlider slider(&page);
    QSlider other(&page);
    page.show();
    // Qt reports focus only inside an active window. Without this wait, setFocus would leave
    // hasFocus false and both checks would read false.
    QVERIFY(QTest::qWaitForWindowActive(&page));
    other.setFocus();
    QVERIFY(!isUserEdit(&slider));
    slider.setFocus();
    QVERIFY(isUserEdit(&slider));
    QVERIFY(!isUserEdit(nullptr));
}

void TestPagePattern::languageWatch_appliesFirstTickAndEachSwitch()
{
    // Uses the global device, so the test ends by setting English again for the tests that follow.
    IDEVICE* device = topmolt->getDevice();
    device->SetLanguage(0);
    LanguageWatch watch;
    QVERIFY(watch.changed()); // English set before the first tick still applies
    QCOMPARE(int(watch.language()), 0);
    // changed reports each switch once; a second poll without a new language is false.
    QVERIFY(!watch.changed());
    device->SetLanguage(1);
    QVERIFY(watch.changed());
    QCOMPARE(int(watch.language()), 1);
    QVERIFY(!watch.changed());
    device->SetLanguage(0);
}

void TestPagePattern::overlay_shown_raisesAndLocksItsGroup()
{
    LockablePage page;
    QVERIFY(QTest::qWaitForWindowExposed(&page.page));
    QCOMPARE(page.inputsTaken(), QStringLiteral("click key wheel"));

    LockOverlays overlays;
    overlays.setShown(page.overlay, true);
    QVERIFY(page.overlay->isVisible());
    // Qt keeps children() in stacking order, so the last child is the topmost one.
    QCOMPARE(page.page.children().last(), page.overlay); // on top
    QCOMPARE(page.inputsTaken(), QString());
    // Controls beside the overlay stay usable.
    QSignalSpy freeClicks(page.freeButton, &QPushButton::clicked);
    QTest::mouseClick(page.freeButton, Qt::LeftButton);
    QCOMPARE(freeClicks.count(), 1);
}

void TestPagePattern::overlay_hidden_restoresInput()
{
    LockablePage page;
    LockOverlays overlays;
    overlays.setShown(page.overlay, true);
    overlays.setShown(page.overlay, true); // shown again: nothing changes
    overlays.setShown(page.overlay, false);
    QVERIFY(page.overlay->isHidden());
    QCOMPARE(page.inputsTaken(), QStringLiteral("click key wheel"));
}

void TestPagePattern::overlay_keepsWhatThePageDisabled()
{
    LockablePage page;
    // Disabled before the overlay appears. After the overlay hides, the button must still be
    // disabled while the slider is enabled again.
    page.lockedButton->setEnabled(false);
    LockOverlays overlays;
    overlays.setShown(page.overlay, true);
    overlays.setShown(page.overlay, false);
    QVERIFY(!page.lockedButton->isEnabled());
    QVERIFY(page.slider->isEnabled());
}

void TestPagePattern::overlay_twoOverlappingOverlays_unlockWithTheLast()
{
    LockablePage page;
    auto* second = new QWidget(&page.page);
    second->setGeometry(0, 50, 200, 60); // over the slider only
    LockOverlays overlays;
    overlays.setShown(page.overlay, true);
    overlays.setShown(second, true);
    // The locked button was under the first overlay only and is released now. The slider is still
    // under the second overlay and stays locked until that one hides.
    overlays.setShown(page.overlay, false);
    QVERIFY(page.lockedButton->isEnabled());
    QVERIFY(!page.slider->isEnabled());
    overlays.setShown(second, false);
    QVERIFY(page.slider->isEnabled());
}

void TestPagePattern::overlay_coverOnly_sparesLaterSiblings()
{
    LockablePage page;
    LockOverlays overlays;
    // The list holds only the direct children that exist now: the two buttons, the slider and the
    // overlay.
    overlays.coverOnly(page.overlay, page.page.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    auto* inner = new QPushButton(QStringLiteral("Inner page"), &page.page); // added later, under the overlay
    inner->setGeometry(10, 130, 80, 30);
    // The resized overlay now covers the inner button's rectangle (10,130 to 90,160), yet that
    // button is not in the coverOnly list.
    page.overlay->setGeometry(0, 0, 200, 170);
    overlays.setShown(page.overlay, true);
    QCOMPARE(page.inputsTaken(), QString());
    QVERIFY(inner->isEnabled());
    const QObjectList stack = page.page.children();
    // The overlay is raised above the listed siblings but stays below the widget added after
    // coverOnly.
    QVERIFY(stack.indexOf(inner) > stack.indexOf(page.overlay));
    QVERIFY(stack.indexOf(page.overlay) > stack.indexOf(page.lockedButton));
}

void TestPagePattern::overlay_moved_releasesWhatItLeft()
{
    LockablePage page;
    LockOverlays overlays;
    overlays.setShown(page.overlay, true);
    QVERIFY(!page.lockedButton->isEnabled());
    page.overlay->setGeometry(0, 50, 200, 60); // over the slider only
    // Showing an overlay that is already shown re-checks which widgets it covers, releasing those
    // it no longer covers.
    overlays.setShown(page.overlay, true);
    QVERIFY(page.lockedButton->isEnabled());
    QVERIFY(!page.slider->isEnabled());
    overlays.setShown(page.overlay, false);
    QVERIFY(page.slider->isEnabled());
}

void TestPagePattern::overlay_alsoLock_locksBeyondItsRectangle()
{
    LockablePage page;
    LockOverlays overlays;
    // Adds the free button to what this overlay locks, although it lies outside the overlay's
    // rectangle.
    overlays.alsoLock(page.overlay, {page.freeButton});
    overlays.setShown(page.overlay, true);
    QVERIFY(!page.freeButton->isEnabled());
    // An empty list clears the extra widgets. Locking by rectangle still applies, as the locked
    // button shows.
    overlays.alsoLock(page.overlay, {});
    overlays.setShown(page.overlay, true);
    QVERIFY(page.freeButton->isEnabled());
    QVERIFY(!page.lockedButton->isEnabled());
}

void TestPagePattern::setSheet_unchangedSheet_isNotSetAgain()
{
    QWidget widget;
    // Counts StyleChange events, so a second setSheet with the same text must add none.
    int polished = 0;
    struct PolishCounter : QObject
    {
        int* count;
        explicit PolishCounter(int* count) : count(count) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::StyleChange)
                ++*count;
            return false;
        }
    } counter(&polished);
    widget.installEventFilter(&counter);
    setSheet(&widget, QStringLiteral("color: red;"));
    const int afterFirst = polished;
    QVERIFY(afterFirst > 0);
    setSheet(&widget, QStringLiteral("color: red;"));
    QCOMPARE(polished, afterFirst);
    QCOMPARE(widget.styleSheet(), QStringLiteral("color: red;"));
}

// English captions take the device's English font; Chinese ones its Chinese font in the Hei
// family.
void TestPagePattern::captionFont_isTheLanguagesFont_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("family");
    // The English family is read from the device's English font, while the Chinese family is a
    // fixed name.
    QTest::newRow("English") << 0 << topmolt->getDevice()->getFontEn().family();
    QTest::newRow("Chinese") << 1 << QStringLiteral("黑体");
}

void TestPagePattern::captionFont_isTheLanguagesFont()
{
    QFETCH(int, language);
    QFETCH(QString, family);
    // The requested point size of 11 must come through unchanged for both languages.
    const QFont font = captionFont(uchar(language), 11);
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pointSize(), 11);
}

void TestPagePattern::overlays_followTheFunctionLock_data()
{
    QTest::addColumn<int>("front");
    QTest::addColumn<int>("groupA");
    QTest::addColumn<int>("groupB");
    QTest::addColumn<bool>("aShown");
    QTest::addColumn<bool>("bShown");
    // Overlay A follows group A mask 0x04 and overlay B follows group B mask 0x01. An overlay
    // shows only when bit 0 of the front byte is set and its group byte has the mask bit; for
    // example, 0x80 with both bits set shows neither.
    QTest::newRow("lock off, bits set") << 0 << 0xFF << 0xFF << false << false;
    QTest::newRow("lock on, A bit") << 1 << 0x04 << 0x00 << true << false;
    QTest::newRow("lock on, other A bit") << 1 << 0x02 << 0x00 << false << false;
    QTest::newRow("lock on, both") << 1 << 0x04 << 0x01 << true << true;
    QTest::newRow("lock on, front byte with more bits") << 0x81 << 0x00 << 0x01 << false << true;
    QTest::newRow("front byte without bit 0") << 0x80 << 0x04 << 0x01 << false << false;
}

void TestPagePattern::overlays_followTheFunctionLock()
{
    QFETCH(int, front);
    QFETCH(int, groupA);
    QFETCH(int, groupB);
    QFETCH(bool, aShown);
    QFETCH(bool, bShown);

    LockablePage page;
    // Covers the free button (250,10 to 330,40), so showing overlay B must disable it.
    auto* overlayB = new QWidget(&page.page);
    overlayB->setGeometry(240, 0, 120, 60);
    overlayB->hide();
    LockOverlays overlays;
    overlays.follow(page.overlay, LockOverlays::Group::A, 0x04);
    overlays.follow(overlayB, LockOverlays::Group::B, 0x01);
    overlays.apply(lockStatus(uchar(front), uchar(groupA), uchar(groupB), 0xFF));
    QCOMPARE(!page.overlay->isHidden(), aShown);
    QCOMPARE(!overlayB->isHidden(), bShown);
    QCOMPARE(page.slider->isEnabled(), !aShown);
    QCOMPARE(page.freeButton->isEnabled(), !bShown);

    // All-zero bytes turn the lock off, so both overlays must hide and release what they locked.
    overlays.apply(lockStatus(0, 0, 0, 0));
    QVERIFY(page.overlay->isHidden() && overlayB->isHidden());
    QVERIFY(page.slider->isEnabled() && page.freeButton->isEnabled());
}

int runPagePatternTests(int argc, char** argv)
{
    // Returns qExec's result, which is zero only when every test in the class passed.
    TestPagePattern test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pagepattern.moc"
