#include "DeviceRegistry.h"
#include "DeviceTestKit.h"
#include "RemoteDevice.h"

#include <QtTest>

// What the application device does with the operations it does not send: forwards them to its
// image, or ignores them.
class TestDeviceOps : public QObject
{
    Q_OBJECT

private slots:
    void ignoredOperations_leaveImageUnchanged();
    void programFile_reportsSuccessWithoutReading();
    void forwardedOperations_reachImage();
    void registry_createsRemoteDevicesWithoutLink();
};

void TestDeviceOps::ignoredOperations_leaveImageUnchanged()
{
    CRemoteDevice device;
    const bool valid = device.isProgValid(3);
    device.saveProg(3, "Name");
    QCOMPARE(device.isProgValid(3), valid);

    device.setConnected(1);
    QCOMPARE(device.getConnected(), uchar(0));
    device.setLockType(3, "1234");
    QCOMPARE(device.getLockType(), uchar(0));
    device.setInLink(5);
    QCOMPARE(device.getInLink(), uchar(0));
    const uchar auxA = device.getOutAuxA(7);
    device.setOutAuxA(7, auxA + 1);
    QCOMPARE(device.getOutAuxA(7), auxA);
    const uchar attack = device.getOutLimitAtt(7);
    device.setOutLimitAtt(7, attack + 1);
    QCOMPARE(device.getOutLimitAtt(7), attack);
    device.setInGain(0, 12);
    QCOMPARE(device.getInGain(0), 0);
}

void TestDeviceOps::programFile_reportsSuccessWithoutReading()
{
    CRemoteDevice device;
    ProgBlock before{};
    device.getProgBlock(1, 0, before);
    QVERIFY(device.readProgFile(1));
    QVERIFY(device.writeProgFile(1));
    QVERIFY(device.readAllProgFile());
    QVERIFY(device.writeAllProgFile());
    ProgBlock after{};
    device.getProgBlock(1, 0, after);
    QCOMPARE(after, before);
}

void TestDeviceOps::forwardedOperations_reachImage()
{
    CRemoteDevice device;
    device.setOutDelay(8, 1234);
    device.setDelaySwitch(8, 0x80);
    device.SetLanguage(1);
    device.setBleName(QStringLiteral("Pondrake"));
    device.Set_busy(100);
    device.setOutLimitThr(7, 11);
    device.setOutLimitHold(7, 22);
    device.setlimitswitch(7, 1);
    device.setdance(1);
    device.setdanceauto(2);
    QCOMPARE(device.getOutDelay(8), 1234);
    QCOMPARE(device.getDelaySwitch(8), uchar(0x80));
    QCOMPARE(device.GetLanguage(), uchar(1));
    QCOMPARE(device.getBleName(), QStringLiteral("Pondrake"));
    QCOMPARE(device.Get_busy(), uchar(100));
    QCOMPARE(device.getOutLimitThr(7), uchar(11));
    QCOMPARE(device.getOutLimitHold(7), uchar(22));
    QCOMPARE(device.getOutLimitswitch(7), uchar(1));
    QCOMPARE(device.getdance(), uchar(1));
    QCOMPARE(device.getmode(), uchar(2));
}

void TestDeviceOps::registry_createsRemoteDevicesWithoutLink()
{
    IDEVICE* three = findOrCreateDevice(3);
    QCOMPARE(findOrCreateDevice(3), three);
    QCOMPARE(findDevice(3), three);
    QCOMPARE(three->getDeviceId(), uchar(3));
    QVERIFY(dynamic_cast<CRemoteDevice*>(three));

    // Without a link nothing is queued, so nothing is marked busy.
    three->Send_CMD_CONNECT();
    QCOMPARE(three->Get_busy(), uchar(0));

    IDEVICE* four = findOrCreateDevice(4);
    QCOMPARE(nextDevice(three), four);
    QCOMPARE(prevDevice(four), three);
    removeDevice(3);
    removeDevice(4);
    QCOMPARE(findDevice(3), nullptr);
    QCOMPARE(deviceList.count(), 0);
}

int runDeviceOpsTests(int argc, char** argv)
{
    TestDeviceOps test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_deviceops.moc"
