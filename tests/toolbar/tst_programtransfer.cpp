/*
 * Tests the program transfer of FormProg against a pseudo-terminal peer that runs a fake
 * processor: block reads into the shared image buffer zt_READ_DATA, block writes, timeouts, and
 * which failure notices end a transfer try. TransferPage exposes the page's protected transfer
 * state so that tests can set and check it directly. initTestCase makes the page
 * testformprogmangent and connects the link once for the whole run. Before each test, init resets
 * the peer's fault, queued replies and received frames, the refresh log, the recall flag and the
 * transfer timing. Each test then judges the result by the frames the peer received and the
 * refresh events the log caught.
 */
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "IProtocol.h"
#include "PtyPeer.h"
#include "ToolbarTestKit.h"
#include "formprog.h"
#include "pagepointers.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

namespace {

// Opens the transfer state to the test.
class TransferPage : public FormProg
{
public:
    using FormProg::blockFailed;
    using FormProg::downloadProgIsFail;
    using FormProg::isLoadProg;
    using FormProg::read_flag;
    using FormProg::read_prog;
    using FormProg::write_flag;
};

// Copies the first kProgImageSize bytes of the shared buffer, the part a successful read
// overwrites, so that they can be compared with the peer's stored program.
QByteArray imageBytes()
{
    return QByteArray(reinterpret_cast<const char*>(zt_READ_DATA.data), kProgImageSize);
}

// Fills the whole buffer, not only the image part, so that a later comparison with the fill value
// shows that nothing was written.
void fillImage(char value)
{
    std::fill(std::begin(zt_READ_DATA.data), std::end(zt_READ_DATA.data), uchar(value));
}

// Builds a reply in the form the peer sends for a block read: program byte, block byte, then
// kProgBlockSize fill bytes. For example, blockReply(0, 60, 0x11) gives 0x00, 0x3C and then only
// 0x11 bytes.
QByteArray blockReply(int program, int block, char fill)
{
    QByteArray reply;
    reply.append(char(program)).append(char(block)).append(QByteArray(kProgBlockSize, fill));
    return reply;
}

} // namespace

class ProgramTransferTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        page = std::make_unique<TransferPage>();
        testformprogmangent = page.get();
        // The link is opened once here and closed only in cleanupTestCase, so every test runs on
        // the same live link.
        QVERIFY(connectLinkTo(peer.portName()));
    }

    void cleanupTestCase()
    {
        disconnectLink();
        testformprogmangent = nullptr;
        page.reset();
    }

    void init()
    {
        peer.processor().setFault(PeerFault::None);
        peer.processor().clearReplies();
        peer.processor().clearFrames();
        log.clear();
        // The recall flag changes the third value of the display refresh (see readAfterRecall), so
        // each test starts with it cleared.
        page->isLoadProg = false;
        // Generous timing is the default for each test; the tests that measure the real waits
        // replace it with a default ProgramTransferTiming.
        page->setTransferTiming(generousTransfers());
    }

    void readOfProgram0_readsBlocksInOrderAndTakesTheImageOver()
    {
        fillImage(0);
        QVERIFY(page->read_single_program(0));

        QCOMPARE(imageBytes(), peer.processor().programImage(0));
        const QList<ReceivedFrame> frames = peer.processor().receivedFrames();
        // Exactly one read request per block, sent in block order, each carrying the program
        // number and then the block number.
        QCOMPARE(frames.size(), kProgBlockCount);
        for (int block = 0; block < kProgBlockCount; ++block) {
            QCOMPARE(frames[block].cmd, uint8_t(0xF1));
            QCOMPARE(frames[block].payload, QByteArray().append(char(0)).append(char(block)));
        }
        // A good read raises one display refresh and one current-channel refresh with these
        // values, raises no error notice and sets the delay time back to 0.
        QCOMPARE(log.eventsOf(refresh::CMD_DISP_DATA), QList<RefreshLog::Event>({{225, 0, 0}}));
        QCOMPARE(log.eventsOf(refresh::cmd_disp_cur), QList<RefreshLog::Event>({{236, 0, 0}}));
        QVERIFY(log.eventsOf(refresh::CMD_ERROR_VALUE).isEmpty());
        QCOMPARE(topmolt->getDevice()->Get_delaytime(), 0);
    }

    void readAfterRecall_tellsThePagesItWasOne()
    {
        page->isLoadProg = true;
        QVERIFY(page->read_single_program(0));
        // After a recall the display refresh carries 100 as its third value, and the read itself
        // clears the flag.
        QCOMPARE(log.eventsOf(refresh::CMD_DISP_DATA), QList<RefreshLog::Event>({{225, 0, 100}}));
        QVERIFY(!page->isLoadProg);
    }

    void imageWithoutEndMarker_raises227WithItsCheckBytes()
    {
        // The peer's image lacks its end marker. The read still returns true, but it raises 227
        // instead of the display refresh, and the two marker bytes read as zero.
        peer.processor().setFault(PeerFault::BadImageTrailer);
        QVERIFY(page->read_single_program(0));
        QCOMPARE(log.eventsOf(refresh::CMD_ERROR_VALUE), QList<RefreshLog::Event>({{227, 0, 0}}));
        QVERIFY(log.eventsOf(refresh::CMD_DISP_DATA).isEmpty());
        QCOMPARE(zt_READ_DATA.data[zt::end_marker], uchar(0));
        QCOMPARE(zt_READ_DATA.data[zt::end_marker + 1], uchar(0));
    }

    void readOfAProgramAbove17_readsProgram1()
    {
        // Program 18 goes out as program 1 in every request, and no display refresh follows.
        QVERIFY(page->read_single_program(18));
        const QList<ReceivedFrame> frames = peer.processor().receivedFrames();
        QCOMPARE(frames.size(), kProgBlockCount);
        for (const ReceivedFrame& frame : frames)
            QCOMPARE(int(frame.payload.at(0)), 1);
        QVERIFY(log.eventsOf(refresh::CMD_DISP_DATA).isEmpty());
    }

    void missingBlock_failsAfterTheFullWaitAndTakesNothingOver()
    {
        // The processor answers the read of block 0 with a block number outside the program.
        peer.processor().queueReply(0xF1, blockReply(0, 60, 0x11));
        // The 0x77 fill shows that nothing from the stray block reached the image.
        fillImage(0x77);
        page->setTransferTiming(ProgramTransferTiming()); // the real wait, which is measured

        QElapsedTimer clock;
        clock.start();
        QVERIFY(!page->read_single_program(0));
        // With the real timing the failure comes only after at least 10 s of waiting.
        QVERIFY(clock.elapsed() >= 10000);

        QCOMPARE(imageBytes(), QByteArray(kProgImageSize, 0x77));
        QVERIFY(log.eventsOf(refresh::CMD_DISP_DATA).isEmpty());
        QVERIFY(log.eventsOf(refresh::CMD_ERROR_VALUE).isEmpty());
        // The flag for block 0 stays clear because the reply named block 60, not block 0.
        QCOMPARE(page->read_flag[0][0], uchar(0));
        QCOMPARE(topmolt->getDevice()->Get_delaytime(), 0);
    }

    void abandonedRead_dropsItsWaitingBlockReads()
    {
        ProgramTransferTiming shortRead;
        // With only 20 polls the read gives up before every block read has gone out to the silent
        // peer.
        shortRead.readPolls = 20;
        page->setTransferTiming(shortRead);
        peer.processor().setFault(PeerFault::Silent);
        QVERIFY(!page->read_single_program(0));
        const int readsSent = peer.processor().frameCount();
        QVERIFY(readsSent < kProgBlockCount);

        // The next request goes out behind the one block read still in progress, not
        // behind the rest of the abandoned program.
        peer.processor().setFault(PeerFault::None);
        QVERIFY(topmolt->getDevice()->Send_CMD_CFG_PARA_READ());
        QTRY_VERIFY_WITH_TIMEOUT(!log.eventsOf(refresh::CMD_CFG_PARA_READ).isEmpty(), 10000);
        // The peer sees no block read beyond those sent before the read was abandoned, so the
        // reads still queued were dropped.
        QCOMPARE(commandsOf(peer.processor()).count(0xF1), readsSent);
    }

    void refusedRead_endsAtOnce()
    {
        peer.processor().setFault(PeerFault::Silent);
        IDEVICE* device = topmolt->getDevice();
        // Ten level reads to a silent peer take up room in the queue ahead of the program read.
        for (int i = 0; i < 10; ++i)
            QVERIFY(device->Send_CMD_READ_LEVEL()); // the queue has room for 33 more

        QElapsedTimer clock;
        clock.start();
        QVERIFY(!page->read_single_program(0));
        // The refused read returns within 2 s instead of polling, and it leaves the delay time at
        // 0.
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(device->Get_delaytime(), 0);

        // Its block reads that were queued went with it.
        topmolt->getProtocol()->dropWaitingRequests(0x14);
        peer.processor().setFault(PeerFault::None);
        QVERIFY(device->Send_CMD_CFG_PARA_READ());
        QTRY_VERIFY_WITH_TIMEOUT(!log.eventsOf(refresh::CMD_CFG_PARA_READ).isEmpty(), 10000);
        // No block read of the refused program ever reaches the peer.
        QCOMPARE(commandsOf(peer.processor()).count(0xF1), 0);
    }

    void unacknowledgedFirstBlock_endsDownloadOnceTheLinkGivesUp()
    {
        page->setTransferTiming(ProgramTransferTiming()); // the real waits
        peer.processor().setFault(PeerFault::Silent);
        _struct_zt_data program;
        QElapsedTimer clock;
        clock.start();

        QVERIFY(!page->Download_single(3, program));

        // The link reports the block as failed long before the page's own 1000 polls 20 ms
        // apart run out.
        QVERIFY2(clock.elapsed() < 1000 * 20, qPrintable(QString::number(clock.elapsed())));
        peer.processor().setFault(PeerFault::None);
        // Waits for the link to go idle first, so that any later block write would already show
        // among the frames.
        QTRY_VERIFY_WITH_TIMEOUT(topmolt->getDevice()->Get_busy() == 0, 10000);
        QCOMPARE(commandsOf(peer.processor()), QList<int>{0xF0}); // no block after the first
    }

    void unacknowledgedBlock7_sendsNoLaterBlock()
    {
        ProgramTransferTiming timing = generousTransfers();
        timing.ackPolls = 250; // 5 s: plenty for an acknowledge, short for a lost one
        page->setTransferTiming(timing);
        // The peer ignores only the write whose payload starts with program 3 and block 7. Blocks
        // 0 to 6 are acknowledged and block 7 is not, so exactly 8 frames arrive.
        peer.processor().setSilentFor(0xF0, QByteArray::fromHex("0307"));
        _struct_zt_data program;

        QVERIFY(!page->Download_single(3, program));

        QTRY_VERIFY_WITH_TIMEOUT(topmolt->getDevice()->Get_busy() == 0, 10000);
        const QList<ReceivedFrame> frames = peer.processor().receivedFrames();
        QCOMPARE(frames.size(), 8);
        for (int block = 0; block < 8; ++block) {
            QCOMPARE(frames[block].cmd, uint8_t(0xF0));
            QCOMPARE(frames[block].payload.left(2), QByteArray().append(char(3)).append(char(block)));
        }
    }

    void lastBlockAlone_takesNothingOver()
    {
        page->set_read_flag(0);
        fillImage(0x55);
        // A notice for block 41 of program 0 on its own neither copies into the image nor raises
        // any refresh.
        page->onRefresh(refresh::CMD_PROG_READ, 0, 41);
        QCOMPARE(imageBytes(), QByteArray(kProgImageSize, 0x55));
        QVERIFY(log.events().isEmpty());
    }

    void blockOutsideTheBuffer_isIgnored_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<int>("block");
        QTest::newRow("block 42") << 0 << 42;
        QTest::newRow("block 60") << 0 << 60;
        QTest::newRow("program 16") << 16 << 0;
        QTest::newRow("negative program") << -1 << 0;
    }

    void blockOutsideTheBuffer_isIgnored()
    {
        QFETCH(int, program);
        QFETCH(int, block);
        // Prepares all 50 rows, so that any flag reading 1 afterwards was set by the out-of-range
        // notice.
        for (uchar row = 0; row < 50; ++row)
            page->set_read_flag(row);
        const auto before = page->read_prog;
        page->onRefresh(refresh::CMD_PROG_READ, program, block);
        QVERIFY(page->read_prog == before);
        // Treats read_flag as a 50×50 array and counts the entries equal to 1; after the ignored
        // notice there are none.
        QCOMPARE(std::count(&page->read_flag[0][0], &page->read_flag[0][0] + 50 * 50, 1), 0L);
    }

    // A failure of a block read or write ends the try it belongs to (the program is tried
    // again); a failed erase also fails the import, which does not try it again. Failures of
    // other commands (254 also carries a band selection) touch neither.
    void receiveFailure_endsTheTryOnlyForBlockCommands_data()
    {
        QTest::addColumn<int>("cmd");
        QTest::addColumn<int>("arg1");
        QTest::addColumn<bool>("endsTheTry");
        QTest::addColumn<bool>("failsTheImport");
        // Each row gives the failure kind, the command that failed (passed as arg1), and whether
        // that failure ends the try and fails the import.
        QTest::newRow("block read") << refresh::CMD_COM_READ_FAIL << 0xF1 << true << false;
        QTest::newRow("block write") << refresh::CMD_COM_READ_FAIL << 0xF0 << true << false;
        QTest::newRow("erase") << refresh::CMD_COM_READ_FAIL << 0xF4 << true << true;
        QTest::newRow("block write not sent") << refresh::CMD_COM_SEND_FAIL << 0xF0 << true << false;
        QTest::newRow("erase not sent") << refresh::CMD_COM_SEND_FAIL << 0xF4 << true << true;
        QTest::newRow("band 5 selected") << refresh::CMD_COM_READ_FAIL << 5 << false << false;
        QTest::newRow("channel change (band 0)") << refresh::CMD_COM_READ_FAIL << 0 << false << false;
        QTest::newRow("table read") << refresh::CMD_COM_READ_FAIL << 0xD7 << false << false;
        QTest::newRow("name read") << refresh::CMD_COM_READ_FAIL << 0xF6 << false << false;
        QTest::newRow("table write not sent") << refresh::CMD_COM_SEND_FAIL << 0xD4 << false << false;
    }

    void receiveFailure_endsTheTryOnlyForBlockCommands()
    {
        QFETCH(int, cmd);
        QFETCH(int, arg1);
        QFETCH(bool, endsTheTry);
        QFETCH(bool, failsTheImport);
        page->blockFailed = false;
        page->downloadProgIsFail = false;
        // The failed command is passed as the notice's first argument; the second is 0.
        page->onRefresh(cmd, arg1, 0);
        QCOMPARE(page->blockFailed, endsTheTry);
        QCOMPARE(page->downloadProgIsFail, failsTheImport);
    }

    void downloadSingle_writesEveryBlockAcknowledged()
    {
        _struct_zt_data program;
        // i * 7 is truncated to a byte, so the blocks differ from one another; for example, byte
        // 37 gives 259, stored as 3.
        for (int i = 0; i < kProgImageSize; ++i)
            program.data[i] = uchar(i * 7);
        QVERIFY(page->Download_single(3, program));

        const QList<ReceivedFrame> frames = peer.processor().receivedFrames();
        QCOMPARE(frames.size(), kProgBlockCount);
        for (int block = 0; block < kProgBlockCount; ++block) {
            QCOMPARE(frames[block].cmd, uint8_t(0xF0));
            QCOMPARE(int(frames[block].payload.at(0)), 3);
            QCOMPARE(int(frames[block].payload.at(1)), block);
            // Block b carries the kProgBlockSize bytes that start at b * kProgBlockSize, right
            // after its program and block bytes.
            QCOMPARE(frames[block].payload.mid(2),
                     QByteArray(reinterpret_cast<const char*>(program.data) + block * kProgBlockSize,
                                kProgBlockSize));
        }
        // The peer's stored program 3 ends up equal to the whole image that was sent.
        QCOMPARE(peer.processor().programImage(3),
                 QByteArray(reinterpret_cast<const char*>(program.data), kProgImageSize));
    }

private:
    PtyPeer peer;
    RefreshLog log;
    std::unique_ptr<TransferPage> page;
};

int runProgramTransferTests(int argc, char** argv)
{
    ProgramTransferTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programtransfer.moc"
