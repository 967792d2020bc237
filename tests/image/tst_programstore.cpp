/*
 * Qt Test cases for CLocalDevice's program store: program names and valid marks, the packing of
 * channel settings into 16-byte program blocks and back, a save and load round trip, program file
 * calls with no file present, received program image bytes and the program name table. init builds
 * a fresh device before every test, so each case starts from construction defaults and nothing
 * carries over between cases. nameOf and blockOf copy a name or a block out of the device for
 * comparison.
 */
#include "LocalDevice.h"

#include <QtTest>

#include <memory>

namespace {

// Reads the name into a zeroed ProgName and returns all of it, so padding blanks take part in
// every comparison.
QByteArray nameOf(const CLocalDevice& d, int prog)
{
    ProgName name{};
    d.getProgName(prog, name);
    return QByteArray(name.data(), int(name.size()));
}

ProgBlock blockOf(const CLocalDevice& d, int prog, int block)
{
    ProgBlock bytes{};
    d.getProgBlock(prog, block, bytes);
    return bytes;
}

// Sixteen blanks: what nameOf gives on a fresh device and after delProg.
const QByteArray kBlankName(16, ' ');

} // namespace

class TestProgramStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void construction_onlyProgramZeroValidWithBlankName();
    void saveProg_marksValidAndKeepsName_delProgClearsMarkOnly();
    void saveProg_shortName_paddedWithBlanks();
    void packChannel_writesBandAndParameterBlocks();
    void packChannel_writesParameterBlocksInFieldOrder();
    void unpackChannel_keepsDelayBelowSwitchBit_data();
    void unpackChannel_keepsDelayBelowSwitchBit();
    void saveThenLoad_roundTripsChannels0To5();
    void saveProg_recordsLinkStateInBlock25();
    void saveProg_leavesNeighbourUntouched();
    void programFile_withoutFile_fails();
    void receivedProgramData_landsInImageAndRecord();
    void receivedProgramData_outsideImage_onlyRecord();
    void nameRows_copyWhatTheSourceHolds();

private:
    std::unique_ptr<CLocalDevice> m_device;
};

void TestProgramStore::init()
{
    m_device = std::make_unique<CLocalDevice>();
}

void TestProgramStore::construction_onlyProgramZeroValidWithBlankName()
{
    QCOMPARE(nameOf(*m_device, 0), kBlankName);
    QCOMPARE(nameOf(*m_device, 1), kBlankName);
    QVERIFY(m_device->isProgValid(0));
    QVERIFY(!m_device->isProgValid(1));
    // Program 0 holds the default channels: channel 0's high-pass is 34 = 0 * 128 + 34.
    const ProgBlock params = blockOf(*m_device, 0, 2);
    // Channel 0's parameter block is block 2 of program 0, since channel c uses blocks 4c to 4c +
    // 3 (channel 1 uses 4 to 7, channel 3's parameters sit in 14).
    QCOMPARE(params[0], uchar(80));
    QCOMPARE(params[4], uchar(0));
    QCOMPARE(params[5], uchar(34));
    QCOMPARE(params[7], uchar(3));   // 395 = 3 * 128 + 11
    QCOMPARE(params[8], uchar(11));
}

void TestProgramStore::saveProg_marksValidAndKeepsName_delProgClearsMarkOnly()
{
    m_device->saveProg(3, "ABCDEFGHIJKLMNOP");
    QVERIFY(m_device->isProgValid(3));
    QCOMPARE(nameOf(*m_device, 3), QByteArray("ABCDEFGHIJKLMNOP"));
    // delProg only clears the valid mark: nameOf then reads blanks, yet block 24 still holds the
    // sixteen name bytes.
    m_device->delProg(3);
    QVERIFY(!m_device->isProgValid(3));
    QCOMPARE(nameOf(*m_device, 3), kBlankName);
    const ProgBlock name = blockOf(*m_device, 3, 24);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(name.data()), 16), QByteArray("ABCDEFGHIJKLMNOP"));
}

void TestProgramStore::saveProg_shortName_paddedWithBlanks()
{
    m_device->saveProg(2, "AB");
    // A two-letter name is padded with fourteen blanks, and a 26-letter one keeps only its first
    // 16 letters.
    QCOMPARE(nameOf(*m_device, 2), QByteArray("AB              "));
    m_device->saveProg(2, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QCOMPARE(nameOf(*m_device, 2), QByteArray("ABCDEFGHIJKLMNOP"));
}

void TestProgramStore::packChannel_writesBandAndParameterBlocks()
{
    m_device->SET_CMD_PEQ_value(1, 0, {300, 260, 20, 0x12});
    m_device->SET_CMD_PEQ_value(1, 4, {395, 360, 39, 0x04});
    m_device->setOutDelay(1, 1000);
    m_device->packChannel(7, 1);

    const ProgBlock first = blockOf(*m_device, 7, 4);
    const ProgBlock second = blockOf(*m_device, 7, 5);
    // Each band takes six bytes: frequency 300 as 2 * 128 + 44, gain 260 as 2 * 128 + 4, then Q 20
    // and the type byte 0x12 as given.
    QCOMPARE(first[0], uchar(2));
    QCOMPARE(first[1], uchar(44));
    QCOMPARE(first[2], uchar(2));
    QCOMPARE(first[3], uchar(4));
    QCOMPARE(first[4], uchar(20));
    QCOMPARE(first[5], uchar(0x12));
    // Band 4 starts at byte 24, the ninth byte of the second block.
    QCOMPARE(second[8], uchar(3));
    QCOMPARE(second[9], uchar(11));
    // Band 4's gain 360 is 2 * 128 + 104; bytes 14 and 15 are bytes 30 and 31 of the pair, past
    // five six-byte bands, and stay zero.
    QCOMPARE(second[10], uchar(2));
    QCOMPARE(second[11], uchar(104));
    QCOMPARE(second[12], uchar(39));
    QCOMPARE(second[13], uchar(0x04));
    QCOMPARE(second[14], uchar(0));
    QCOMPARE(second[15], uchar(0));
}

// Every field of the parameter block at its place, each with a value of its own so that two
// swapped fields show.
void TestProgramStore::packChannel_writesParameterBlocksInFieldOrder()
{
    m_device->setOutParamA(1, 81);
    m_device->setOutParamC(1, 82);
    m_device->setOutDelay(1, 1000);             // 7 * 128 + 104
    m_device->set_OutHPFFreq_value(1, 200);     // 1 * 128 + 72
    m_device->set_OutHPFSlope_value(1, 3);
    m_device->setOutLPFFreqc(1, 300);           // 2 * 128 + 44
    m_device->set_OutLPFSlope_value(1, 4);
    m_device->setOutLimitThr(1, 31);
    m_device->setOutLimitAtt(1, 12);
    m_device->setOutLimitHold(1, 13);
    m_device->setOutLimitRel(1, 14);
    m_device->setOutAuxA(1, 15);
    m_device->setOutAuxB(1, 16);
    m_device->setOutParamB(1, 9);
    m_device->packChannel(7, 1);

    // The setters above run in the field order of block 6; parameter B is the only byte written to
    // block 7, the rest of which stays zero.
    const ProgBlock params = {81, 82, 7, 104, 1, 72, 3, 2, 44, 4, 31, 12, 13, 14, 15, 16};
    QCOMPARE(blockOf(*m_device, 7, 6), params);
    const ProgBlock paramB = {9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QCOMPARE(blockOf(*m_device, 7, 7), paramB);
}

// A stored delay is two 7-bit halves; their largest sum must not reach the switch bit.
void TestProgramStore::unpackChannel_keepsDelayBelowSwitchBit_data()
{
    // Each row writes high and low into bytes 2 and 3 of a parameter block and gives the delay
    // unpackChannel must produce.
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("delay");
    QTest::newRow("1000") << 7 << 104 << 1000;
    QTest::newRow("top of 15 bits") << 255 << 127 << 0x7FFF;
    // 255 and 255 read as 0x7FFF rather than 255 * 128 + 255 = 32895, so the result stays within
    // 15 bits.
    QTest::newRow("low byte above 7 bits") << 255 << 255 << 0x7FFF;
    // A low byte of 200 is not cut to 7 bits: it reads back as 200.
    QTest::newRow("low byte taken whole") << 0 << 200 << 200;
}

void TestProgramStore::unpackChannel_keepsDelayBelowSwitchBit()
{
    QFETCH(int, high);
    QFETCH(int, low);
    // Block 4 * 3 + 2 is channel 3's parameter block in program 0; only its delay bytes are
    // replaced before unpacking.
    ProgBlock params = blockOf(*m_device, 0, 4 * 3 + 2);
    params[2] = uchar(high);
    params[3] = uchar(low);
    m_device->setProgBlock(0, 4 * 3 + 2, params);
    m_device->unpackChannel(0, 3);
    QTEST(m_device->getOutDelay(3), "delay");
}

void TestProgramStore::saveThenLoad_roundTripsChannels0To5()
{
    for (int ch = 0; ch < 6; ++ch) {
        m_device->SET_CMD_PEQ_value(uchar(ch), 2, {uint16_t(300 + ch), uint16_t(200 + ch), uchar(5 + ch), 0x13});
        m_device->setOutHPFFreqc(ch, 40 + ch);
        m_device->setOutLPFSlopec(ch, uchar(ch));
        m_device->setOutDelay(ch, 12345 + ch);
        m_device->setOutLimitHold(ch, uchar(60 + ch));
        m_device->setOutAuxB(ch, 70 + ch);
        m_device->setOutParamB(ch, uchar(90 + ch));
        m_device->setOutEQGain(ch, 6, 100, 0); // band 6 is not stored
    }
    m_device->setInLink(1);
    // Saving program 5 records the channel values and the input link; the defaults and link reset
    // that follow make loadProg, not leftover state, the source of what is checked.
    m_device->saveProg(5, "round trip name!");
    for (int ch = 0; ch < 12; ++ch)
        m_device->setChannelDefault(ch);
    m_device->setInLink(0);

    m_device->loadProg(5);

    for (int ch = 0; ch < 6; ++ch) {
        QCOMPARE(m_device->getOutEQFreq(ch, 2), 300 + ch);
        QCOMPARE(m_device->getOutEQGain(ch, 2), 200 + ch);
        QCOMPARE(int(m_device->getOutEQQ(ch, 2)), 5 + ch);
        // The single type byte 0x13 comes back split into type 3 and bypass 1.
        QCOMPARE(m_device->getOutEQType(ch, 2), uchar(3));
        QCOMPARE(m_device->getOutEQBypass(ch, 2), uchar(1));
        QCOMPARE(m_device->getOutHPFFreq(ch), 40 + ch);
        QCOMPARE(int(m_device->getOutLPFSlope(ch)), ch);
        QCOMPARE(m_device->getOutDelay(ch), 12345 + ch);
        QCOMPARE(int(m_device->getOutLimitHold(ch)), 60 + ch);
        QCOMPARE(int(m_device->getOutAuxB(ch)), 70 + ch);
        QCOMPARE(int(m_device->getOutParamB(ch)), 90 + ch);
        // Band 6 was not saved, so after loading it reads 240, not the 100 set before saving.
        QCOMPARE(m_device->getOutEQGain(ch, 6), 240);
    }
    QCOMPARE(m_device->getInLink(), uchar(1));
}

void TestProgramStore::saveProg_recordsLinkStateInBlock25()
{
    m_device->setChannelLink(1);
    m_device->setInLink(1);
    m_device->saveProg(4, "x");
    const ProgBlock links = blockOf(*m_device, 4, 25);
    // With channel and input link both 1, block 25 carries 1 in bytes 2 and 5 and 0x5A in byte 4,
    // every other byte zero.
    const ProgBlock expected = {0, 0, 1, 0, 0x5A, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QCOMPARE(links, expected);
}

void TestProgramStore::saveProg_leavesNeighbourUntouched()
{
    // Every block of program 17 is copied before program 16 is saved, and each must compare equal
    // afterwards.
    std::array<ProgBlock, kStoreBlockCount> before;
    for (int block = 0; block < kStoreBlockCount; ++block)
        before[block] = blockOf(*m_device, 17, block);
    m_device->setOutEQGain(0, 0, 100, 0);
    m_device->saveProg(16, "sixteen");
    for (int block = 0; block < kStoreBlockCount; ++block)
        QCOMPARE(blockOf(*m_device, 17, block), before[block]);
}

void TestProgramStore::programFile_withoutFile_fails()
{
    // Opening with no such file present returns 1, and every later read or write call then reports
    // failure.
    QCOMPARE(m_device->openProgFile(QStringLiteral("programs.dpo"), 0), 1);
    QVERIFY(!m_device->readProgFile(0));
    QVERIFY(!m_device->writeProgFile(0));
    QVERIFY(!m_device->readAllProgFile());
    QVERIFY(!m_device->writeAllProgFile());
    QVERIFY(!m_device->readProgBlock(0, 0));
    m_device->closeProgFile();
}

void TestProgramStore::receivedProgramData_landsInImageAndRecord()
{
    // Byte 7 of block 5 of program 2 is set; the read-back block holds it, its neighbour reads
    // 0x20, and the current record holds it at 5 * 64 + 7 = 327.
    m_device->setProgImageByte(2, 5, 7, 0xAB);
    ProgImageBlock block{};
    m_device->Pop_CMD_PROG_READ(2, 5, block);
    QCOMPARE(block[7], uchar(0xAB));
    QCOMPARE(block[6], uchar(0x20));
    QCOMPARE(m_device->Get_struct_zt_data(0).data[5 * 64 + 7], uchar(0xAB));
    m_device->Pop_CMD_PROG_READ(2, 4, block);
    QCOMPARE(block[7], uchar(0x20));
}

// Program 17 lies beyond the received data; the current record still takes the byte.
void TestProgramStore::receivedProgramData_outsideImage_onlyRecord()
{
    m_device->setProgImageByte(17, 41, 63, 0x5A);
    // 41 * 64 + 63 is the record's last index, so the record spans 42 blocks of 64 bytes.
    QCOMPARE(m_device->Get_struct_zt_data(0).data[kProgImageSize - 1], uchar(0x5A));
    ProgImageBlock block{};
    m_device->Pop_CMD_PROG_READ(15, 41, block);
    QCOMPARE(block[63], uchar(0x20));
}

void TestProgramStore::nameRows_copyWhatTheSourceHolds()
{
    m_device->setProgNameRow(40, "short");
    QByteArray out("x");
    // Pop_CMD_PROG_GET_NAME appends 17 bytes to out: the five letters of row 40 and twelve zero
    // bytes after them.
    m_device->Pop_CMD_PROG_GET_NAME(40, &out);
    QCOMPARE(out, QByteArray("xshort") + QByteArray(12, '\0'));
    m_device->setProgNameRow(0, "0123456789ABCDEFGHIJ");
    out.clear();
    m_device->Pop_CMD_PROG_GET_NAME(0, &out);
    QCOMPARE(out, QByteArray("0123456789ABCDEFG"));
    // The table's last byte is its own: neither its row nor its position spills over.
    const uchar besideInRow = m_device->getProgNameByte(50, 19);
    const uchar besideInColumn = m_device->getProgNameByte(49, 20);
    m_device->setProgNameByte(50, 20, 'z');
    QCOMPARE(m_device->getProgNameByte(50, 20), uchar('z'));
    QCOMPARE(m_device->getProgNameByte(50, 19), besideInRow);
    QCOMPARE(m_device->getProgNameByte(49, 20), besideInColumn);
}

int runProgramStoreTests(int argc, char** argv)
{
    TestProgramStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programstore.moc"
