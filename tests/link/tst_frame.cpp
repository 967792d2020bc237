/*
 * Checks the link framing: frame::encodeRequest wraps a command and payload in the header 11 22 33
 * A3 01, a length byte, a checksum and the trailer 44 55 66, while frame::parseReplyByte, a
 * byte-at-a-time state machine over a _struct_request, accepts replies with header 44 55 66 A3 01
 * and trailer 11 22 33. The checksum is 1 plus command, length and payload bytes, cut to 7 bits
 * only at the end. A complete reply leaves the parser in state 14 with its command and data in
 * ackCmd and ackData.
 */
#include "LinkTestKit.h"
#include "frame.h"

#include <QtTest>

#include <cstring>

namespace {

// A request frame around a payload, with its checksum written in by the caller.
QByteArray requestFrame(const char* cmdAndLength, const QByteArray& payload, const char* checksum)
{
    // Only header and trailer are fixed; the command, length and checksum bytes come in as hex
    // text.
    return hex("11 22 33 A3 01") + hex(cmdAndLength) + payload + hex(checksum) + hex("44 55 66");
}

} // namespace

class FrameTest : public QObject
{
    Q_OBJECT
private slots:
    void request_isFramedWithHeaderChecksumAndTrailer_data();
    void request_isFramedWithHeaderChecksumAndTrailer();
    void encodeRequest_resetsParserState();
    void replyBytes_leaveTheParserInItsStateWithCommandAndData_data();
    void replyBytes_leaveTheParserInItsStateWithCommandAndData();
};

void FrameTest::request_isFramedWithHeaderChecksumAndTrailer_data()
{
    QTest::addColumn<int>("cmd");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("expected");

    // 1 + 0x53 + 2 + 0x25 + 0x10 = 139, and 139 mod 128 = 11 = 0x0B.
    QTest::newRow("worked example 0x53 25 10")
        << 0x53 << hex("25 10") << hex("11 22 33 A3 01 53 02 25 10 0B 44 55 66");
    QTest::newRow("connect, no payload: checksum 1 + cmd")
        << 0x02 << QByteArray() << hex("11 22 33 A3 01 02 00 03 44 55 66");
    QTest::newRow("probe") << 0x01 << QByteArray() << hex("11 22 33 A3 01 01 00 02 44 55 66");
    // 1 + 0xF1 + 2 + 3 + 0x29 = 288, cut to 7 bits = 0x20
    QTest::newRow("program block 3/41, sum above 255")
        << 0xF1 << hex("03 29") << hex("11 22 33 A3 01 F1 02 03 29 20 44 55 66");
    // 1 + 0x10 + 8 + (1+2+3+4) + (0x31+0x32+0x33+0x34) = 237 -> 0x6D
    QTest::newRow("function lock")
        << 0x10 << hex("01 02 03 04 31 32 33 34")
        << hex("11 22 33 A3 01 10 08 01 02 03 04 31 32 33 34 6D 44 55 66");
    // 1 + 0xD4 + 70 + 70 * 0xFF = 18133 -> 18133 mod 128 = 85 = 0x55
    const QByteArray table(70, '\xFF');
    QTest::newRow("70-byte table, 81-byte frame")
        << 0xD4 << table << requestFrame("D4 46", table, "55");
    // A payload holding the request trailer is framed like any other: 1 + 0x15 + 3 + 0xFF = 0x118 -> 0x18
    QTest::newRow("payload containing 44 55 66")
        << 0x15 << hex("44 55 66") << hex("11 22 33 A3 01 15 03 44 55 66 18 44 55 66");
}

void FrameTest::request_isFramedWithHeaderChecksumAndTrailer()
{
    QFETCH(int, cmd);
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, expected);

    _struct_request r;
    r.cmd = static_cast<uint8_t>(cmd);
    r.dataLen = static_cast<uint8_t>(payload.size());
    std::memcpy(r.data, payload.constData(), payload.size());

    const QByteArray frame = frame::encodeRequest(r);
    QCOMPARE(frame.toHex(' '), expected.toHex(' '));
    // Framing always adds 11 bytes: five of header, command, length, checksum and three of
    // trailer.
    QCOMPARE(frame.size(), payload.size() + 11);
}

void FrameTest::encodeRequest_resetsParserState()
{
    _struct_request r;
    r.cmd = 0x02;
    r.state = 14;
    frame::encodeRequest(r);
    // Encoding sets the reply parser back to state 0, here from 14.
    QCOMPARE(r.state, 0);
}

void FrameTest::replyBytes_leaveTheParserInItsStateWithCommandAndData_data()
{
    QTest::addColumn<int>("ackLen");
    QTest::addColumn<int>("startState");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("expectedState");
    QTest::addColumn<int>("expectedAckCmd");
    QTest::addColumn<QByteArray>("expectedData");

    // 0x54 is 1 + 0x53 with a zero length, so there is no data phase.
    const QByteArray example = hex("44 55 66 A3 01 53 00 54 11 22 33");
    // 1 + 0xD1 + 2 + 5 + 6 = 223 -> 0x5F
    const QByteArray twoBytes = hex("44 55 66 A3 01 D1 02 05 06 5F 11 22 33");

    QTest::newRow("worked example, length 0 skips the data phase")
        << 0 << 0 << example << 14 << 0x53 << QByteArray();
    QTest::newRow("two data bytes") << 2 << 0 << twoBytes << 14 << 0xD1 << hex("05 06");
    QTest::newRow("garbage before the header is skipped")
        << 2 << 0 << hex("00 13 37 55 66 A3") + twoBytes << 14 << 0xD1 << hex("05 06");
    // The stray 00 leaves the parser where it was, still waiting for 0x66, instead of restarting
    // it.
    QTest::newRow("a mismatched header byte is waited out in place")
        << 0 << 0 << hex("44 55 00 66 A3 01 53 00 54 11 22 33") << 14 << 0x53 << QByteArray();
    // The checksum 5E differs from 5F, so the parser stops in state 10 with the data already
    // taken.
    QTest::newRow("wrong checksum never completes")
        << 2 << 0 << hex("44 55 66 A3 01 D1 02 05 06 5E 11 22 33") << 10 << 0xD1 << hex("05 06");
    // Length 3 with ackLen 2: two bytes are taken, then 07 is compared with 1+0xD1+3+5+6 = 0x60.
    QTest::newRow("data length comes from ackLen, not the length byte")
        << 2 << 0 << hex("44 55 66 A3 01 D1 03 05 06 07 67 11 22 33") << 10 << 0xD1 << hex("05 06");
    // 1 + 0x14 + 1 + 9 = 0x1F
    QTest::newRow("ackLen 0 with length 1 still takes one byte")
        << 0 << 0 << hex("44 55 66 A3 01 14 01 09 1F 11 22 33") << 14 << 0x14 << hex("09");
    // ackLen 2, length 1: the checksum 0x29 is taken as the second data byte.
    QTest::newRow("length below ackLen does not complete")
        << 2 << 0 << hex("44 55 66 A3 01 21 01 07 29 11 22 33") << 10 << 0x21 << hex("07 29");
    // 1 + 0xF1 + 2 + 0xFF + 0xFF = 754 -> 0x72
    QTest::newRow("sum wraps only in the final cut")
        << 2 << 0 << hex("44 55 66 A3 01 F1 02 FF FF 72 11 22 33") << 14 << 0xF1 << hex("FF FF");
    // Any command is accepted; 1 + 0x99 = 154 gives 0x1A after the cut.
    QTest::newRow("reply command is not compared with the request")
        << 0 << 0 << hex("44 55 66 A3 01 99 00 1A 11 22 33") << 14 << 0x99 << QByteArray();
    // Without the last 0x33 the parser rests in 13, one short of completion.
    QTest::newRow("missing last trailer byte stops in 13")
        << 0 << 0 << example.left(10) << 13 << 0x53 << QByteArray();
    // From state 14 the next byte, the second reply's 0x44, only restarts the parser at 0 instead
    // of starting a header, so the rest of that reply is skipped.
    QTest::newRow("a second reply loses its first 0x44 and does not complete")
        << 0 << 0 << example + example << 0 << 0x53 << QByteArray();
    // States 1 and 2 differ on 0x44: state 1 falls back to 0 while state 2 moves on to 3.
    QTest::newRow("state 1 goes to 0 on any byte") << 0 << 1 << hex("44") << 0 << 0 << QByteArray();
    QTest::newRow("state 2 waits for 0x44 like state 0") << 0 << 2 << hex("44") << 3 << 0 << QByteArray();
    QTest::newRow("a byte after a complete reply restarts")
        << 0 << 14 << hex("44") << 0 << 0 << QByteArray();
    QTest::newRow("states above 14 restart") << 0 << 20 << hex("00") << 0 << 0 << QByteArray();
}

void FrameTest::replyBytes_leaveTheParserInItsStateWithCommandAndData()
{
    QFETCH(int, ackLen);
    QFETCH(int, startState);
    QFETCH(QByteArray, bytes);
    QFETCH(int, expectedState);
    QFETCH(int, expectedAckCmd);
    QFETCH(QByteArray, expectedData);

    _struct_request r;
    r.ackLen = static_cast<uint8_t>(ackLen);
    r.state = startState;
    // Each byte of the row passes through parseReplyByte in order, with the state carried in r.
    for (char byte : bytes)
        frame::parseReplyByte(&r, static_cast<uint8_t>(byte));

    QCOMPARE(r.state, expectedState);
    QCOMPARE(int(r.ackCmd), expectedAckCmd);
    // Only as many bytes of ackData as the row expects are compared.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(r.ackData), expectedData.size()).toHex(' '),
             expectedData.toHex(' '));
}

// QTEST_GUILESS_MAIN gives this file its own main function running FrameTest.
QTEST_GUILESS_MAIN(FrameTest)
#include "tst_frame.moc"
