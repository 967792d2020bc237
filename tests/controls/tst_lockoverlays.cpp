/*
 * Tests that showing an overlay through LockOverlays disables a sibling button exactly when the
 * overlay's rectangle overlaps it, and that hiding the overlay enables the button again. Each row
 * places one button. The test shows and hides the overlay twice to check that the second cycle
 * behaves like the first.
 */
#include "lockoverlays.h"

#include <QPushButton>
#include <QtTest>

// Which controls a shown lock overlay takes away: every sibling it covers, even in part, and
// none that only touches its edge.
class TestLockOverlays : public QObject
{
    Q_OBJECT

private slots:
    void overlay_locksEverySiblingItCoversInPart_data();
    void overlay_locksEverySiblingItCoversInPart();
};

void TestLockOverlays::overlay_locksEverySiblingItCoversInPart_data()
{
    QTest::addColumn<QRect>("control");
    QTest::addColumn<bool>("locked");

    // The overlay spans x 100 to 299 and y 50 to 149.
    QTest::newRow("inside") << QRect(150, 80, 40, 20) << true;
    QTest::newRow("across the left edge") << QRect(80, 80, 40, 20) << true;
    QTest::newRow("across the right edge") << QRect(290, 80, 40, 20) << true;
    QTest::newRow("across the top edge") << QRect(150, 40, 40, 20) << true;
    QTest::newRow("across the bottom edge") << QRect(150, 140, 40, 20) << true;
    QTest::newRow("larger than the overlay") << QRect(90, 40, 220, 120) << true;
    // QRect(60, 80, 40, 20) ends at x 99, one short of the overlay's 100, so it only touches;
    // likewise the bottom row below starts at y 150, one past 149.
    QTest::newRow("touching the left edge") << QRect(60, 80, 40, 20) << false;
    QTest::newRow("touching the bottom edge") << QRect(150, 150, 40, 20) << false;
    QTest::newRow("away") << QRect(320, 10, 40, 20) << false;
}

void TestLockOverlays::overlay_locksEverySiblingItCoversInPart()
{
    QFETCH(QRect, control);
    QFETCH(bool, locked);

    QWidget page;
    page.resize(400, 200);
    auto* button = new QPushButton(QStringLiteral("control"), &page);
    button->setGeometry(control);
    auto* overlay = new QWidget(&page);
    overlay->setGeometry(100, 50, 200, 100);
    // The overlay starts hidden, so setShown(overlay, true) is what shows it.
    overlay->hide();

    LockOverlays overlays;
    overlays.setShown(overlay, true);
    QCOMPARE(button->isEnabled(), !locked);
    overlays.setShown(overlay, false);
    // Hiding must leave the button enabled even in rows where it was never disabled.
    QVERIFY(button->isEnabled());
    // Locked again, the same way.
    overlays.setShown(overlay, true);
    QCOMPARE(button->isEnabled(), !locked);
    overlays.setShown(overlay, false);
    QVERIFY(button->isEnabled());
}

int runLockOverlayTests(int argc, char** argv)
{
    TestLockOverlays test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lockoverlays.moc"
