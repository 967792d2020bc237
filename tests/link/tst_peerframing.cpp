#include "FakeProcessor.h"
#include "LinkTestKit.h"
#include "PeerFraming.h"
#include "RequestFrameReader.h"

#include <QtTest>

namespace {

// What the peer made of one frame it cut out: command, data, size and the two checks.
QString described(const ReceivedFrame& frame)
{
    return QStringLiteral("cmd %1, data [%2], %3 bytes, checksum %4, trailer %5")
        .arg(QString::number(frame.cmd, 16).toUpper(), QString::fromLatin1(frame.payload.toHex(' ').toUpper()))
        .arg(frame.bytes.size())
        .arg(frame.checksumOk ? "ok" : "bad", frame.trailerOk ? "ok" : "bad");
}

// Checksum 1 + 0x53 + 2 + 0x25 + 0x10 = 139 = 0x8B, cut to 7 bits: 0x0B.
const char kWorkedExample[] = "11 22 33 A3 01 53 02 25 10 0B 44 55 66";
const QString kWorkedExampleRead = QStringLiteral("cmd 53, data [25 10], 13 bytes, checksum ok, trailer ok");

} // namespace

// The peer's own framing, against frames worked out by hand: it is what finds a fault in the
// application's frames, so it must not share one.
class PeerFramingTest : public QObject
{
    Q_OBJECT
private slots:
    void readsRequests_data();
    void readsRequests();
    void encodesFrames_data();
    void encodesFrames();
    void framesTaken_countARepeatStraightAfterItselfOnce_data();
    void framesTaken_countARepeatStraightAfterItselfOnce();
};

void PeerFramingTest::readsRequests_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("worked example") << QList<QByteArray>{hex(kWorkedExample)} << QStringList{kWorkedExampleRead};
    // 1 + 0x02 + 0 = 0x03
    QTest::newRow("no data")
        << QList<QByteArray>{hex("11 22 33 A3 01 02 00 03 44 55 66")}
        << QStringList{"cmd 2, data [], 11 bytes, checksum ok, trailer ok"};
    // 1 + 0xF1 + 2 + 0x03 + 0x29 = 288, cut to 7 bits: 0x20
    QTest::newRow("sum above 255")
        << QList<QByteArray>{hex("11 22 33 A3 01 F1 02 03 29 20 44 55 66")}
        << QStringList{"cmd F1, data [03 29], 13 bytes, checksum ok, trailer ok"};
    QTest::newRow("checksum one off")
        << QList<QByteArray>{hex("11 22 33 A3 01 53 02 25 10 0C 44 55 66")}
        << QStringList{"cmd 53, data [25 10], 13 bytes, checksum bad, trailer ok"};
    QTest::newRow("checksum without the leading 1")
        << QList<QByteArray>{hex("11 22 33 A3 01 53 02 25 10 0A 44 55 66")}
        << QStringList{"cmd 53, data [25 10], 13 bytes, checksum bad, trailer ok"};
    QTest::newRow("checksum not cut to 7 bits")
        << QList<QByteArray>{hex("11 22 33 A3 01 53 02 25 10 8B 44 55 66")}
        << QStringList{"cmd 53, data [25 10], 13 bytes, checksum bad, trailer ok"};
    QTest::newRow("wrong trailer")
        << QList<QByteArray>{hex("11 22 33 A3 01 53 02 25 10 0B 44 55 67")}
        << QStringList{"cmd 53, data [25 10], 13 bytes, checksum ok, trailer bad"};
    QTest::newRow("split into pieces, header split too")
        << QList<QByteArray>{hex("11 22"), hex("33 A3 01 53"), hex("02 25 10 0B 44"), hex("55 66")}
        << QStringList{kWorkedExampleRead};
    QTest::newRow("garbage before the header, with a header's start in it")
        << QList<QByteArray>{hex("00 11 22 13 37 44 55 66 11 22 33") + hex(kWorkedExample)}
        << QStringList{kWorkedExampleRead};
    QTest::newRow("garbage ending in a header's start, the header in the next piece")
        << QList<QByteArray>{hex("00 FF 11 22"), hex("33 A3 01 53 02 25 10 0B 44 55 66")}
        << QStringList{kWorkedExampleRead};
    // 1 + 0x15 + 5 + 0x11 + 0x22 + 0x33 + 0xA3 + 0x01 = 293, cut to 7 bits: 0x25
    QTest::newRow("data holding a request header is cut by the length byte")
        << QList<QByteArray>{hex("11 22 33 A3 01 15 05 11 22 33 A3 01 25 44 55 66")}
        << QStringList{"cmd 15, data [11 22 33 A3 01], 16 bytes, checksum ok, trailer ok"};
    QTest::newRow("two frames in one piece")
        << QList<QByteArray>{hex(kWorkedExample) + hex("11 22 33 A3 01 02 00 03 44 55 66")}
        << QStringList{kWorkedExampleRead, "cmd 2, data [], 11 bytes, checksum ok, trailer ok"};
    QTest::newRow("a frame short of its last byte is not cut yet")
        << QList<QByteArray>{hex("11 22 33 A3 01 53 02 25 10 0B 44 55")} << QStringList{};
}

void PeerFramingTest::readsRequests()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QStringList, expected);

    RequestFrameReader reader;
    QStringList read;
    for (const QByteArray& piece : pieces) {
        for (const ReceivedFrame& frame : reader.feed(piece))
            read << described(frame);
    }
    QCOMPARE(read, expected);
}

void PeerFramingTest::encodesFrames_data()
{
    QTest::addColumn<bool>("reply");
    QTest::addColumn<int>("cmd");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("request, worked example") << false << 0x53 << hex("25 10") << hex(kWorkedExample);
    // 1 + 0xD1 + 2 + 0x7F + 0x00 = 339, cut to 7 bits: 0x53
    QTest::newRow("request, configuration item 7F")
        << false << 0xD1 << hex("7F 00") << hex("11 22 33 A3 01 D1 02 7F 00 53 44 55 66");
    // 1 + 0x53 + 0 = 0x54
    QTest::newRow("reply, worked example") << true << 0x53 << QByteArray() << hex("44 55 66 A3 01 53 00 54 11 22 33");
    // 1 + 0xD1 + 2 + 0x05 + 0x06 = 223, cut to 7 bits: 0x5F
    QTest::newRow("reply, two data bytes")
        << true << 0xD1 << hex("05 06") << hex("44 55 66 A3 01 D1 02 05 06 5F 11 22 33");
    // 1 + 0xF1 + 2 + 0xFF + 0xFF = 754, cut to 7 bits: 0x72
    QTest::newRow("reply, sum wraps only in the final cut")
        << true << 0xF1 << hex("FF FF") << hex("44 55 66 A3 01 F1 02 FF FF 72 11 22 33");
    // 1 + 0xD3 + 33 + 33 * 0x7E = 4403, cut to 7 bits: 0x33
    const QByteArray config(33, '\x7E');
    QTest::newRow("reply, 33-byte configuration")
        << true << 0xD3 << config << hex("44 55 66 A3 01 D3 21") + config + hex("33 11 22 33");
    // 1 + 0xD4 + 70 + 70 * 0xFF = 18133, cut to 7 bits: 0x55
    const QByteArray table(70, '\xFF');
    QTest::newRow("reply, 70-byte table")
        << true << 0xD4 << table << hex("44 55 66 A3 01 D4 46") + table + hex("55 11 22 33");
}

void PeerFramingTest::encodesFrames()
{
    QFETCH(bool, reply);
    QFETCH(int, cmd);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, expected);

    const QByteArray encoded = reply ? peerframing::reply(static_cast<uint8_t>(cmd), data)
                                     : peerframing::request(static_cast<uint8_t>(cmd), data);
    QCOMPARE(encoded.toHex(' '), expected.toHex(' '));
}

void PeerFramingTest::framesTaken_countARepeatStraightAfterItselfOnce_data()
{
    QTest::addColumn<QString>("sent"); // in order: t a table write (0xD4), s a status read (0x02)
    QTest::addColumn<QString>("taken");
    QTest::newRow("one table write") << "t" << "t";
    QTest::newRow("sent again straight after itself") << "tt" << "t";
    QTest::newRow("sent three times") << "ttt" << "t";
    QTest::newRow("the same write after a status read") << "tst" << "tst";
    QTest::newRow("two repeated runs") << "ttss" << "ts";
}

// What the unit took: a frame the link sent again straight after itself (its write was held up)
// counts once; the same frame after another one is a send of its own.
void PeerFramingTest::framesTaken_countARepeatStraightAfterItselfOnce()
{
    QFETCH(QString, sent);
    QFETCH(QString, taken);
    const QByteArray table(70, '\x21');
    FakeProcessor processor;
    RequestFrameReader reader;
    for (const QChar kind : sent) {
        const QByteArray bytes = kind == QLatin1Char('t') ? peerframing::request(0xD4, table)
                                                          : peerframing::request(0x02, {});
        for (const ReceivedFrame& frame : reader.feed(bytes))
            processor.handleFrame(frame);
    }

    QString kinds;
    for (const ReceivedFrame& frame : processor.framesTaken())
        kinds += frame.cmd == 0xD4 ? QLatin1Char('t') : QLatin1Char('s');
    QCOMPARE(kinds, taken);
    QList<QByteArray> tablesTaken;
    for (int write = 0; write < taken.count(QLatin1Char('t')); ++write)
        tablesTaken << table;
    QCOMPARE(processor.payloadsTakenOf(0xD4), tablesTaken);
    QCOMPARE(processor.payloadsOf(0xD4).size(), sent.count(QLatin1Char('t')));
    QCOMPARE(processor.violations(), QStringList());
}

QTEST_GUILESS_MAIN(PeerFramingTest)
#include "tst_peerframing.moc"
