#include "DeviceTestKit.h"
#include "IDEVICE.h"
#include "IProtocol.h"
#include "LinkTestKit.h"
#include "PtyPeer.h"
#include "topmolt.h"

#include <QtTest>

// A whole session with the test peer over the application's own link: connect, read both
// control tables and program 0, disconnect.
class TestSession : public QObject
{
    Q_OBJECT

private slots:
    void connectReadTablesAndProgram_thenDisconnect();
};

void TestSession::connectReadTablesAndProgram_thenDisconnect()
{
    PtyPeer peer;
    FakeProcessor& unit = peer.processor();
    unit.setLockBytes(1, 0x0F, 0x03, 0x01);
    unit.setPlayMode(2);
    unit.setControlTable(FakeProcessor::Table::Infrared, counting(70, 1));
    unit.setControlTable(FakeProcessor::Table::Rs232, counting(70, 100));
    QByteArray image;
    for (int i = 0; i < FakeProcessor::kImageSize - 2; ++i)
        image.append(char(i * 7));
    image.append("\xA5\x5A", 2);
    unit.setProgramImage(0, image);

    // Nothing here tests a failure path, so a reply byte may take as long as a loaded machine
    // needs; the other waits stay short.
    LinkTiming timing = fastLinkTiming();
    timing.byteReadMs = 2000;
    CTOPMOLT app(timing);
    IDEVICE* device = app.getDevice();
    RefreshRecorder observer;
    device->registerDispWidget(&observer);
    app.getProtocol()->setSerialPortName(peer.portName());
    app.getProtocol()->startRunProtocol();

    QVERIFY(device->Send_CMD_CONNECT());
    QTRY_COMPARE_WITH_TIMEOUT(observer.count(2), 1, 5000);
    QCOMPARE(device->getConnected(), uchar(1));
    const ZTSTATES status = device->Get_Status();
    QCOMPARE(int(status.version), 10);
    QCOMPARE(int(status.front_status), 1);
    QCOMPARE(int(status.front_locka), 0x0F);
    QCOMPARE(int(status.curMode), 1);

    QVERIFY(device->Send_CMD_EXT_COMM_PARA_READ());
    QVERIFY(device->Send_CMD_IRDA_PARA_READ());
    QTRY_COMPARE_WITH_TIMEOUT(observer.count(215), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(observer.count(213), 1, 5000);
    // The 42 block reads fill the queue up to its limit of 43 waiting requests, so they go
    // out once the table reads have left it, as in the connect sequence.
    QVERIFY(device->Send_CMD_PROG_READ(0, 0));
    QTRY_COMPARE_WITH_TIMEOUT(observer.count(241), 42, 40000);

    const _ir_data ir = device->Get_ir_data();
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(ir.irdata), 70), counting(70, 1));
    const _rs232_data rs232 = device->Get_rs232_data();
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(rs232.data), 70), counting(70, 100));
    QByteArray received;
    for (int block = 0; block < 42; ++block) {
        ProgImageBlock bytes{};
        device->Pop_CMD_PROG_READ(0, uchar(block), bytes);
        received.append(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
    }
    QCOMPARE(received, image);

    QVERIFY(device->Send_CMD_DISCONNECT());
    QTRY_COMPARE_WITH_TIMEOUT(observer.count(3), 1, 5000);
    QCOMPARE(device->getConnected(), uchar(0));
    QCOMPARE(device->Get_busy(), uchar(0));

    QList<int> commands;
    for (const ReceivedFrame& frame : unit.receivedFrames()) {
        QVERIFY(frame.valid());
        commands << frame.cmd;
    }
    QList<int> expected{0x02, 0xD7, 0xD5};
    for (int block = 0; block < 42; ++block)
        expected << 0xF1;
    expected << 0x03;
    QCOMPARE(commands, expected);
    device->removeDispWidget(&observer);
}

int runSessionTests(int argc, char** argv)
{
    TestSession test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_session.moc"
