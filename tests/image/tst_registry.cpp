/*
 * Qt Test cases for DeviceRegistry over CLocalDevice: lookup and creation by id, neighbours in
 * list order, and removal. Each case builds its own registry through makeRegistry, whose factory
 * makes each new device.
 */
#include "DeviceRegistry.h"
#include "LocalDevice.h"

#include <QtTest>

class TestRegistry : public QObject
{
    Q_OBJECT

private slots:
    void findOrCreate_twice_returnsSameDevice();
    void prevAndNext_followListOrder();
    void remove_unknownId_leavesList();
    void remove_destroysFirstEntryOfId();
};

namespace {
DeviceRegistry<CLocalDevice> makeRegistry()
{
    // findOrCreateDevice gives a device from this factory the requested id, as the getDeviceId
    // check shows.
    return DeviceRegistry<CLocalDevice>([] { return std::make_unique<CLocalDevice>(); });
}
} // namespace

void TestRegistry::findOrCreate_twice_returnsSameDevice()
{
    auto registry = makeRegistry();
    QCOMPARE(registry.findDevice(3), nullptr);
    CLocalDevice* first = registry.findOrCreateDevice(3);
    QCOMPARE(first->getDeviceId(), uchar(3));
    // A second call with the same id returns the same pointer and adds no entry.
    QCOMPARE(registry.findOrCreateDevice(3), first);
    QCOMPARE(registry.count(), 1);
    QCOMPARE(registry.findDevice(3), first);
}

void TestRegistry::prevAndNext_followListOrder()
{
    auto registry = makeRegistry();
    CLocalDevice* one = registry.findOrCreateDevice(1);
    CLocalDevice* two = registry.findOrCreateDevice(2);
    CLocalDevice* three = registry.findOrCreateDevice(3);
    // Neighbours follow creation order; both ends give nullptr.
    QCOMPARE(registry.prevDevice(one), nullptr);
    QCOMPARE(registry.nextDevice(one), two);
    QCOMPARE(registry.prevDevice(three), two);
    QCOMPARE(registry.nextDevice(three), nullptr);

    // Only the id counts: an unlisted device with a listed id finds its neighbours.
    CLocalDevice outsider;
    outsider.setDeviceId(2);
    QCOMPARE(registry.prevDevice(&outsider), one);
    QCOMPARE(registry.nextDevice(&outsider), three);
    outsider.setDeviceId(7);
    // An id that is not listed has no next device.
    QCOMPARE(registry.nextDevice(&outsider), nullptr);
}

void TestRegistry::remove_unknownId_leavesList()
{
    auto registry = makeRegistry();
    registry.findOrCreateDevice(1);
    // Removing an unlisted id changes nothing.
    registry.removeDevice(9);
    QCOMPARE(registry.count(), 1);
}

void TestRegistry::remove_destroysFirstEntryOfId()
{
    auto registry = makeRegistry();
    registry.findOrCreateDevice(1);
    CLocalDevice* two = registry.findOrCreateDevice(2);
    // Removing id 1 leaves device 2 at the same address.
    registry.removeDevice(1);
    QCOMPARE(registry.count(), 1);
    QCOMPARE(registry.findDevice(1), nullptr);
    QCOMPARE(registry.findDevice(2), two);
}

int runRegistryTests(int argc, char** argv)
{
    TestRegistry test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_registry.moc"
