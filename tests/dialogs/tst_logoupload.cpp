/*
 * Tests LogoDialog's logo upload against a fake processor behind a pseudo-terminal. The dialog
 * sends the picture as nine 0x12 request frames, each carrying a block index and 64 picture bytes,
 * and ends the upload as answers come back. Each test checks the frames the processor received,
 * the refresh events the RefreshLog records, the boxes the scripted prompt was asked to show, and
 * the dialog's state afterwards: the OK button, logo_sending, the ten acknowledgement flags and
 * the device's delay time. init puts the processor and both logs back to a clean state before
 * every test. The link stays up for the whole class, so the offline test runs last and reconnects.
 */
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "LinkTestKit.h"
#include "LogoTestKit.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QCryptographicHash>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

using Prepare = std::function<void(LogoDialog&, PictureFolder&)>;

// The exact text of the information box a completed upload shows, trailing spaces included;
// successBoxes matches on it.
const QString kSuccessText = QStringLiteral("操作成功!          ");
constexpr int kUploadMs = 15000; // nine blocks, generous for a loaded machine

// Checksum of a 0x12 request frame, the fourth byte from its end.
int checksumOf(const ReceivedFrame& frame)
{
    // Read as unsigned, so checksums above 0x7F compare equal to the bytes of the expected table.
    return uchar(frame.bytes.at(frame.bytes.size() - 4));
}

// Keeps, in arrival order, the received frames whose command byte equals cmd.
QList<ReceivedFrame> framesOf(const FakeProcessor& processor, uint8_t cmd)
{
    QList<ReceivedFrame> matching;
    for (const ReceivedFrame& frame : processor.receivedFrames()) {
        if (frame.cmd == cmd)
            matching << frame;
    }
    return matching;
}

// Counts the information boxes titled LOGO with the success text among all prompts shown since the
// last clear; other boxes are not counted.
int successBoxes()
{
    int boxes = 0;
    for (const ScriptedPrompt::Shown& shown : scriptedPrompt().shown) {
        if (shown.kind == IUserPrompt::Kind::Information && shown.title == QLatin1String("LOGO")
            && shown.text == kSuccessText)
            ++boxes;
    }
    return boxes;
}

// What the dialog's button and the input block look like while the upload waits.
struct DuringUpload
{
    // Starts true while the test expects false, so a note that never ran fails the check instead
    // of passing it.
    bool buttonEnabled = true;
    // Starts at 0 while the test expects 100, for the same reason.
    int delaytime = 0;
};

// Notes the state at the first event the upload's waits let through.
void noteDuringUpload(LogoDialog& dialog, DuringUpload& during)
{
    // A zero-time single shot runs at the first event-loop pass, which falls inside the upload's
    // wait. Tying it to the dialog drops it if the dialog goes first. The lambda holds references,
    // so during must outlive that moment.
    QTimer::singleShot(0, &dialog, [&dialog, &during] {
        during.buttonEnabled = dialog.button("btnOkk")->isEnabled();
        during.delaytime = topmolt->getDevice()->Get_delaytime();
    });
}

} // namespace

// QTest data columns and QFETCH need the std::function type registered with the meta-type system.
Q_DECLARE_METATYPE(Prepare)

// The upload over the wire, with the fake processor answering (or not).
class LogoUploadTest : public QObject
{
    Q_OBJECT

private slots:
    // The link to the pseudo-terminal peer is opened once for all tests of the class.
    void initTestCase()
    {
        QVERIFY(connectLinkTo(peer.portName()));
    }

    void cleanupTestCase()
    {
        disconnectLink();
    }

    void init()
    {
        // Clears any failure mode, silenced requests, canned replies and recorded frames left by
        // the previous test, along with both logs and the scripted file name.
        peer.processor().setFault(PeerFault::None);
        peer.processor().clearSilence();
        peer.processor().clearReplies();
        peer.processor().clearFrames();
        log.clear();
        scriptedPrompt().shown.clear();
        scriptedPrompt().fileName.clear();
    }

    void upload_sendsNineBlocksAndReportsOnce_data()
    {
        // Each row gives how to prepare the dialog, the 576 bytes expected across the nine blocks,
        // and one expected checksum per block.
        QTest::addColumn<Prepare>("prepare");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("checksums");

        QTest::newRow("diagonal picture")
            << Prepare([](LogoDialog& d, PictureFolder& f) { d.load(f.save("diagonal.png", diagonalPicture())); })
            << diagonalBitmap(kLogoUploadBytes) << hex("53 55 55 57 57 59 59 5B 5C");
        // With no picture every byte is zero, so only the block index differs and the checksums
        // rise by one from block to block.
        QTest::newRow("no picture loaded")
            << Prepare([](LogoDialog&, PictureFolder&) {}) << QByteArray(kLogoUploadBytes, '\0')
            << hex("54 55 56 57 58 59 5A 5B 5C");
        // A 132 by 32 all-black picture fills the bitmap with 0xFF. The 48 zero bytes after it pad
        // the nine 64-byte blocks out to 576, and only the last block, which holds that padding,
        // breaks the run of checksums.
        QTest::newRow("all-black picture")
            << Prepare([](LogoDialog& d, PictureFolder& f) {
                   d.load(f.save("black.png", filledPicture(132, 32, qRgb(0, 0, 0))));
               })
            << QByteArray(kLogoBitmapBytes, '\xFF') + QByteArray(48, '\0') << hex("14 15 16 17 18 19 1A 1B 4C");
        // Loading a file that holds no picture leaves the diagonal picture in place, so this row
        // expects the same bytes and checksums as the first.
        QTest::newRow("an unreadable file keeps the picture before")
            << Prepare([](LogoDialog& d, PictureFolder& f) {
                   d.load(f.save("diagonal.png", diagonalPicture()));
                   d.load(f.write("x.png", "no picture in here\n"));
               })
            << diagonalBitmap(kLogoUploadBytes) << hex("53 55 55 57 57 59 59 5B 5C");
    }

    void upload_sendsNineBlocksAndReportsOnce()
    {
        QFETCH(Prepare, prepare);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, checksums);

        PictureFolder folder;
        LogoDialog dialog;
        prepare(dialog, folder);
        // Loading may itself show boxes; clearing here means only the upload's boxes are counted.
        scriptedPrompt().shown.clear();
        DuringUpload during;
        // Armed before upload() so the note runs inside the upload's wait.
        noteDuringUpload(dialog, during);

        dialog.upload();

        // While the upload waits, the OK button is disabled and the device's delay time is 100.
        QVERIFY(!during.buttonEnabled);
        QCOMPARE(during.delaytime, 100);
        // The box and the nine refresh events may arrive in either order, so each is waited for.
        // The processEvents call then handles anything still queued behind the last event.
        QTRY_COMPARE_WITH_TIMEOUT(successBoxes(), 1, kUploadMs);
        QTRY_COMPARE_WITH_TIMEOUT(log.eventsOf(refresh::CMD_SET_LOGO).size(), kLogoBlocks, kUploadMs);
        QCoreApplication::processEvents();

        const QList<ReceivedFrame> frames = peer.processor().receivedFrames();
        // Exactly nine frames: no block is sent twice and nothing else goes out.
        QCOMPARE(frames.size(), kLogoBlocks);
        QByteArray sent;
        for (int block = 0; block < kLogoBlocks; ++block) {
            const ReceivedFrame& frame = frames[block];
            QCOMPARE(int(frame.cmd), 0x12);
            // The payload is one index byte followed by 64 picture bytes, so block 3 carries bytes
            // 192 to 255.
            QCOMPARE(frame.payload.size(), 65);
            QCOMPARE(int(frame.payload.at(0)), block);
            QCOMPARE(frame.payload.mid(1), bytes.mid(64 * block, 64));
            QCOMPARE(checksumOf(frame), int(uchar(checksums.at(block))));
            sent += frame.payload.mid(1);
        }
        // In every row the last 48 bytes sent are zero padding.
        QCOMPARE(sent.right(48), QByteArray(48, '\0'));
        // Only the diagonal-picture row pins the whole upload by its digest.
        if (QByteArray(QTest::currentDataTag()).startsWith("diagonal")) {
            QCOMPARE(QCryptographicHash::hash(sent, QCryptographicHash::Sha256).toHex(),
                     QByteArray("5800e114174008496c7ffaf14848e842e1325f65b5d39ec7562e02e151d95faf"));
        }
        QCOMPARE(scriptedPrompt().shown.size(), 1);
        QCOMPARE(successBoxes(), 1);
        // The box opened with the delay time back at 0, that is, after the input block ended.
        QCOMPARE(scriptedPrompt().shown.first().delaytime, 0);
        QVERIFY(dialog.button("btnOkk")->isEnabled());
        // Afterwards the dialog is idle and its ten flags are cleared.
        QCOMPARE(int(dialog.logo_sending), 0);
        QCOMPARE(dialog.ackFlags(), QByteArray(10, '\0'));
        QCOMPARE(topmolt->getDevice()->Get_delaytime(), 0);
    }

    void unansweredBlock_endsTheUploadWithoutBox_data()
    {
        // The index of the block the processor leaves unanswered.
        QTest::addColumn<int>("silentBlock");

        QTest::newRow("block 0") << 0;
        QTest::newRow("block 4") << 4;
        QTest::newRow("block 8") << 8;
    }

    void unansweredBlock_endsTheUploadWithoutBox()
    {
        QFETCH(int, silentBlock);

        PictureFolder folder;
        LogoDialog dialog;
        dialog.load(folder.save("diagonal.png", diagonalPicture()));
        scriptedPrompt().shown.clear();
        // The processor stays silent for any 0x12 request whose payload starts with that index
        // byte.
        peer.processor().setSilentFor(0x12, QByteArray(1, char(silentBlock)));

        dialog.upload();

        // Every block still produces a refresh event; the silent one appears as {18, -1, 0},
        // command 0x12 with no block.
        QTRY_COMPARE_WITH_TIMEOUT(log.eventsOf(refresh::CMD_SET_LOGO).size(), kLogoBlocks, kUploadMs);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.button("btnOkk")->isEnabled(), kUploadMs);
        // An upload with a missing answer ends without any box.
        QVERIFY(scriptedPrompt().shown.isEmpty());
        QVERIFY(log.eventsOf(refresh::CMD_SET_LOGO).contains({18, -1, 0}));
        QCOMPARE(framesOf(peer.processor(), 0x12).size(), kLogoBlocks);
        QCOMPARE(int(dialog.logo_sending), 0);
        // Answered blocks book 10 in their flag, while the silent block's flag and the unused
        // tenth flag at index 9 stay 0. For example, a silent block 4 gives 10 10 10 10 0 10 10 10
        // 10 0.
        QByteArray booked(10, char(10));
        booked[silentBlock] = 0;
        booked[9] = 0;
        QCOMPARE(dialog.ackFlags(), booked);
        QCOMPARE(topmolt->getDevice()->Get_delaytime(), 0);

        // The next upload starts from nothing and completes.
        peer.processor().clearSilence();
        // The flags booked by the failed upload do not stop the next upload from completing.
        dialog.upload();
        QTRY_COMPARE_WITH_TIMEOUT(successBoxes(), 1, kUploadMs);
    }

    void keyboardClickDuringUpload_isIgnored()
    {
        PictureFolder folder;
        LogoDialog dialog;
        dialog.load(folder.save("diagonal.png", diagonalPicture()));
        scriptedPrompt().shown.clear();
        dialog.show();
        QPushButton* ok = dialog.button("btnOkk");
        ok->setFocus();
        // The space key is pressed at the first event inside the upload, while the button is
        // disabled; the focus set above makes the button the key's target.
        QTimer::singleShot(0, ok, [ok] { QTest::keyClick(ok, Qt::Key_Space); });

        dialog.upload();

        QTRY_COMPARE_WITH_TIMEOUT(successBoxes(), 1, kUploadMs);
        QTRY_COMPARE_WITH_TIMEOUT(log.eventsOf(refresh::CMD_SET_LOGO).size(), kLogoBlocks, kUploadMs);
        QCoreApplication::processEvents();
        // The key started no second upload: there are still nine frames and one box.
        QCOMPARE(framesOf(peer.processor(), 0x12).size(), kLogoBlocks);
        QCOMPARE(successBoxes(), 1);
        QVERIFY(ok->isEnabled());
    }

    void injectedAnswers_completeOnlyWithAllNineBlocks_data()
    {
        QTest::addColumn<QList<int>>("blocks");
        // The flags expected after the answers, whether the upload still runs, and how many
        // success boxes opened.
        QTest::addColumn<QByteArray>("flags");
        QTest::addColumn<bool>("stillSending");
        QTest::addColumn<int>("boxes");

        const QByteArray none(10, '\0');
        // Order does not matter: nine distinct blocks complete the upload and clear the flags.
        QTest::newRow("in reverse order") << QList<int>{8, 7, 6, 5, 4, 3, 2, 1, 0} << none << false << 1;
        QTest::newRow("shuffled") << QList<int>{4, 0, 8, 2, 6, 1, 7, 3, 5} << none << false << 1;
        // Index 9 has a flag slot but is not one of the nine blocks, so booking it completes
        // nothing.
        QTest::newRow("block 9 is booked, not needed") << QList<int>{9} << bytesWith(10, {{9, 10}}) << true << 0;
        // Out-of-range indices book nothing.
        QTest::newRow("10, 255 and -1 name no block") << QList<int>{10, 255, -1} << none << true << 0;
        // A repeated answer books the same flag once, and the upload keeps waiting.
        QTest::newRow("a repeat changes nothing") << QList<int>{3, 3} << bytesWith(10, {{3, 10}}) << true << 0;
        // Nine answers end the upload even with a repeat among them, but without block 8 no
        // success box opens and the booked flags stay.
        QTest::newRow("nine answers without block 8 end it")
            << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 7} << QByteArray(8, char(10)) + QByteArray(2, '\0') << false << 0;
    }

    // The blocks stay queued behind a slow reply while the test answers in their place.
    void injectedAnswers_completeOnlyWithAllNineBlocks()
    {
        QFETCH(QList<int>, blocks);
        QFETCH(QByteArray, flags);
        QFETCH(bool, stillSending);
        QFETCH(int, boxes);

        // Held in a unique_ptr so it can be destroyed before the queued real answers arrive.
        auto dialog = std::make_unique<LogoDialog>();
        holdLinkBusy();
        dialog->upload();
        // 16 marks an upload in progress; 0 is idle.
        QCOMPARE(int(dialog->logo_sending), 16);

        // These answers are injected as refresh notifications in place of the processor's, which
        // are still queued behind the slow connect reply.
        for (int block : blocks)
            topmolt->getDevice()->notifyRefresh(refresh::CMD_SET_LOGO, block, 0);

        QCOMPARE(dialog->ackFlags(), flags);
        QCOMPARE(int(dialog->logo_sending), stillSending ? 16 : 0);
        QCOMPARE(dialog->button("btnOkk")->isEnabled(), !stillSending);
        QCOMPARE(successBoxes(), boxes);
        QCOMPARE(scriptedPrompt().shown.size(), boxes);

        // Destroys the dialog mid-upload; the real answers that arrive after it is gone are logged
        // next to the injected ones.
        dialog.reset();
        QTRY_COMPARE_WITH_TIMEOUT(log.eventsOf(refresh::CMD_SET_LOGO).size(), kLogoBlocks + blocks.size(), kUploadMs);
    }

    // Every answer is in while the send still blocks input: the box opens once the block is
    // over, so that its button takes the mouse.
    void answersWithinTheInputBlock_boxOpensAfterIt()
    {
        auto dialog = std::make_unique<LogoDialog>();
        holdLinkBusy();
        QTimer answer;
        // Polls every millisecond until the upload has started, then answers all nine blocks at
        // once, still within upload().
        connect(&answer, &QTimer::timeout, this, [&dialog, &answer] {
            if (dialog->logo_sending != 16)
                return;
            answer.stop();
            for (int block = 0; block < kLogoBlocks; ++block)
                topmolt->getDevice()->notifyRefresh(refresh::CMD_SET_LOGO, block, 0);
        });
        answer.start(1);

        dialog->upload();

        // The timer has already fired and stopped, so the answers came in before upload()
        // returned; even so, the box showed with delay time 0.
        QVERIFY(!answer.isActive());
        QCOMPARE(successBoxes(), 1);
        QCOMPARE(scriptedPrompt().shown.first().delaytime, 0);
        dialog.reset();
        // Nine injected events plus the nine real answers that come in after the dialog is gone.
        QTRY_COMPARE_WITH_TIMEOUT(log.eventsOf(refresh::CMD_SET_LOGO).size(), 2 * kLogoBlocks, kUploadMs);
    }

    void device_raisesTheBlockOnlyForAnAnswer()
    {
        // Goes to the device directly, with no dialog involved.
        IDEVICE* device = topmolt->getDevice();
        LogoBitmap bytes{};
        QVERIFY(device->Send_CMD_SET_LOGO(5, bytes));
        // An answered request raises the event with its block index, 5 here.
        QTRY_COMPARE_WITH_TIMEOUT(log.eventsOf(refresh::CMD_SET_LOGO), QList<RefreshLog::Event>({{18, 5, 0}}), kUploadMs);

        log.clear();
        peer.processor().setFault(PeerFault::Silent);
        QVERIFY(device->Send_CMD_SET_LOGO(0, bytes));
        // An unanswered request raises the event with -1, not with its block index 0.
        QTRY_COMPARE_WITH_TIMEOUT(log.eventsOf(refresh::CMD_SET_LOGO), QList<RefreshLog::Event>({{18, -1, 0}}), kUploadMs);
    }

    // Kept last: it takes the link down and brings it back.
    void offline_sendsNothingAndGoesIdleAtOnce()
    {
        LogoDialog dialog;
        // A flag booked while no upload runs is cleared by the next upload.
        topmolt->getDevice()->notifyRefresh(refresh::CMD_SET_LOGO, 2, 0); // booked while idle
        disconnectLink();
        peer.processor().clearFrames();
        // With the link down, the send reports failure.
        QVERIFY(!topmolt->getDevice()->Send_CMD_SET_LOGO(0, LogoBitmap{}));

        dialog.upload();

        QVERIFY(dialog.button("btnOkk")->isEnabled());
        QCOMPARE(int(dialog.logo_sending), 0);
        QCOMPARE(dialog.ackFlags(), QByteArray(10, '\0')); // the click cleared them
        QCOMPARE(topmolt->getDevice()->Get_delaytime(), 0);
        QVERIFY(scriptedPrompt().shown.isEmpty());
        QVERIFY(peer.processor().receivedFrames().isEmpty());
        // Brings the link back for any test that follows.
        QVERIFY(connectLinkTo(peer.portName()));
    }

private:
    // Sends a connect whose reply the processor trickles out byte by byte for a few seconds;
    // requests queued meanwhile wait behind it.
    void holdLinkBusy()
    {
        // Each byte of the reply comes out 100 ms after the previous one, which gives the blocks
        // time to queue.
        peer.processor().setSplitGapMs(100);
        peer.processor().setFault(PeerFault::SplitBytes);
        topmolt->getDevice()->Send_CMD_CONNECT();
        // Waits up to five seconds for the connect request to arrive before the failure mode is
        // switched back.
        QVERIFY(peer.processor().waitForFrames(1, 5000));
        peer.processor().setFault(PeerFault::None); // the blocks after it are answered at once
    }

    // One fake processor shared by every test of the class; init resets it.
    PtyPeer peer;
    // Collects the refresh events that the tests count and compare.
    RefreshLog log;
};

// Entry point the shell test program calls to run this class with the given arguments.
int runLogoUploadTests(int argc, char** argv)
{
    LogoUploadTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_logoupload.moc"
