/*
 * Tests the lock of CLocalDevice through setLockType and getLockType alone. The data-driven test
 * replays an ordered list of setLockType calls on a fresh device and compares the lock type that
 * results. The rows pin these rules: types 1 to 4 lock an open device, type 0 opens it only with
 * the password of that lock, and types 5 and -1 are ignored. While locked, a second lock call is
 * refused whatever its password. A separate test checks that resetState opens the lock and that
 * the next lock takes a new password.
 */
#include "LocalDevice.h"

#include <QtTest>

#include <utility>

// The access lock of the image: it opens only with the password it was set with.
class TestAccessLock : public QObject
{
    Q_OBJECT

private slots:
    void setLockType_opensOnlyWithItsPassword_data();
    void setLockType_opensOnlyWithItsPassword();
    void resetState_forgetsTheLockAndItsPassword();
};

namespace {

// The setLockType calls of one case, in order: lock type and password.
using LockCalls = QList<std::pair<int, QByteArray>>;

// The password of most rows; the wrong-password rows differ from it in the last byte or by being
// one byte short.
const QByteArray kPassword("12 4");

} // namespace

// Needed so LockCalls can be a QTest column type; QFETCH of an undeclared type does not compile.
Q_DECLARE_METATYPE(LockCalls)

void TestAccessLock::setLockType_opensOnlyWithItsPassword_data()
{
    QTest::addColumn<LockCalls>("calls");
    QTest::addColumn<int>("lockType");

    for (int type = 1; type <= 4; ++type)
        QTest::newRow(qPrintable(QStringLiteral("lock type %1").arg(type))) << LockCalls{{type, kPassword}} << type;
    QTest::newRow("type 5 while open") << LockCalls{{5, kPassword}} << 0;
    QTest::newRow("type -1 while open") << LockCalls{{-1, kPassword}} << 0;
    QTest::newRow("unlock while open") << LockCalls{{0, kPassword}} << 0;
    // While locked, a lock call with any password changes neither the type nor the password that
    // opens it.
    QTest::newRow("relock keeps the first lock") << LockCalls{{3, kPassword}, {1, "abcd"}} << 3;
    QTest::newRow("relock with the same password") << LockCalls{{3, kPassword}, {4, kPassword}} << 3;
    QTest::newRow("wrong password") << LockCalls{{2, kPassword}, {0, "12 5"}} << 2;
    QTest::newRow("short password") << LockCalls{{2, kPassword}, {0, "12 "}} << 2;
    // The password of a refused relock is never stored, so it cannot open the first lock.
    QTest::newRow("password of a refused relock") << LockCalls{{2, kPassword}, {1, "abcd"}, {0, "abcd"}} << 2;
    QTest::newRow("right password") << LockCalls{{2, kPassword}, {0, kPassword}} << 0;
    QTest::newRow("type 5 while locked") << LockCalls{{2, kPassword}, {5, kPassword}} << 2;
    // Once open, a new lock replaces the password, so the old one no longer opens it (next row).
    QTest::newRow("lock again after unlocking") << LockCalls{{2, kPassword}, {0, kPassword}, {4, "abcd"}} << 4;
    QTest::newRow("old password after relocking")
        << LockCalls{{2, kPassword}, {0, kPassword}, {4, "abcd"}, {0, kPassword}} << 4;
}

void TestAccessLock::setLockType_opensOnlyWithItsPassword()
{
    QFETCH(LockCalls, calls);
    QFETCH(int, lockType);
    // A fresh device per row, so no row inherits another's lock.
    CLocalDevice device;
    for (const auto& [type, password] : calls)
        device.setLockType(type, password);
    QCOMPARE(int(device.getLockType()), lockType);
}

void TestAccessLock::resetState_forgetsTheLockAndItsPassword()
{
    CLocalDevice device;
    device.setLockType(3, kPassword);
    device.resetState();
    QCOMPARE(int(device.getLockType()), 0);

    // Unlocking with the pre-reset password must fail, which shows resetState dropped it.
    device.setLockType(1, "abcd"); // a new lock takes a new password
    device.setLockType(0, kPassword);
    QCOMPARE(int(device.getLockType()), 1);
    device.setLockType(0, "abcd");
    QCOMPARE(int(device.getLockType()), 0);
}

int runAccessLockTests(int argc, char** argv)
{
    TestAccessLock test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accesslock.moc"
