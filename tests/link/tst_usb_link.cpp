/*
 * Tests the USB HID transport `usb_com` against a fake HID backend, first on its own and then as
 * the transport behind the `CProtocol` link. The transport side checks how frames are cut into
 * zero-padded 64-byte reports with a leading 00 byte, how replies are joined back from reports,
 * and how failures are logged once per run. The link side sends requests through `sendAndWait`,
 * which waits on the `RequestCollector` for the finished request. It checks opening, retries,
 * transport resets and recovery after an unplug. `init` builds fresh objects for every test, and
 * `hid` aliases the backend that `usb` owns.
 */
#include "FakeHidBackend.h"
#include "LinkTestKit.h"
#include "Protocol.h"
#include "usb_com.h"

#include <QtTest>

#include <memory>

namespace {

QByteArray zeros(int count)
{
    return QByteArray(count, '\0');
}

// Views the array's bytes as `uint8_t` without copying, so the pointer is valid only while the
// array lives and is unchanged.
const uint8_t* bytesOf(const QByteArray& bytes)
{
    return reinterpret_cast<const uint8_t*>(bytes.constData());
}

// 44 55 66 A3 01 DB 40, 64 data bytes 0..63, checksum, 11 22 33: a 75-byte reply.
// Checksum: 1 + 0xDB + 0x40 + (0 + 1 + ... + 63 = 2016) = 2300 -> 2300 mod 128 = 124 = 0x7C.
QByteArray seventyFiveByteReply()
{
    QByteArray data;
    for (int i = 0; i < 64; ++i)
        data += char(i);
    return hex("44 55 66 A3 01 DB 40") + data + hex("7C 11 22 33");
}

} // namespace

// Needed so `PeerFault` can be a QTest data column and be read back with `QFETCH`.
Q_DECLARE_METATYPE(PeerFault)

class UsbLinkTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // The transport on its own.
    void writeFrame_sendsWholeZeroPaddedReports_data();
    void writeFrame_sendsWholeZeroPaddedReports();
    void writeFrame_over128Bytes_refusedUnwritten();
    void writeData_failedOrClosed_returnsMinusOne();
    void reportsOfAReply_areJoinedOrRefused_data();
    void reportsOfAReply_areJoinedOrRefused();
    void readFrame_errorOrClosed_returnsMinusOne();
    void open_needsInitAndDevice();
    void failures_loggedOncePerRunWithLibraryText();
    void openRefusedForLackOfPermission_saysSoOncePerRunWithDeviceFile();

    // The link in USB mode.
    void firstRequestAfterSwitchingToUsb_opensDevice();
    void usbRequest_needsNoSerialPort();
    void usbWriteFailure_countsAsFailedAttempt_data();
    void usbWriteFailure_countsAsFailedAttempt();
    void usbReplyMissing_failsAndResetsTransport();
    void usbLongFrames_travelInTwoReports();
    void closeUsbCom_closesOnTheLinkThread();
    void unpluggedDuringAProgramRead_failsTheRestAndConnectsAfterReplug_data();
    void unpluggedDuringAProgramRead_failsTheRestAndConnectsAfterReplug();

private:
    bool connectOverUsb();
    void openTransport();
    _struct_request sendAndWait(_struct_request* request);

    // Raw alias into the backend that `usb` owns; it dangles once `usb` is destroyed, which is why
    // cleanup clears it.
    FakeHidBackend* hid = nullptr; // owned by usb
    std::unique_ptr<usb_com> usb;
    std::unique_ptr<DebugCapture> debug;
    std::unique_ptr<RecordingRefreshSink> sink;
    std::unique_ptr<RequestCollector> collector;
    std::unique_ptr<CProtocol> link;
};

void UsbLinkTest::init()
{
    // The backend is created separately so its address can be kept in `hid` before ownership moves
    // into `usb`.
    auto backend = std::make_unique<FakeHidBackend>();
    hid = backend.get();
    usb = std::make_unique<usb_com>(std::move(backend), fastLinkTiming());
    debug = std::make_unique<DebugCapture>();
    sink = std::make_unique<RecordingRefreshSink>();
    collector = std::make_unique<RequestCollector>();
    // The link gets the same fast timing as the transport, so retries and timeouts stay short in
    // every test.
    link = std::make_unique<CProtocol>(fastLinkTiming());
    link->registerProtocolEvent(collector.get());
    link->setUsbCom(usb.get());
    // Every test starts with the transport attached and model 1 set but the device not yet opened;
    // tests that need it open call `openTransport` themselves.
    link->setConnectModel(1);
}

void UsbLinkTest::cleanup()
{
    // The link was handed raw pointers to the collector and to `usb`, so it is destroyed first,
    // before either of those goes away.
    link.reset();
    collector.reset();
    sink.reset();
    debug.reset();
    usb.reset();
    // `usb` has just destroyed the backend, so the alias must not survive into the next test.
    hid = nullptr;
}

void UsbLinkTest::closeUsbCom_closesOnTheLinkThread()
{
    openTransport();
    // A completed request first proves the link is really using the open transport before it is
    // closed.
    QCOMPARE(sendAndWait(makeRequest(0xD3, {}, 33)).state, 14);

    link->closeUsbCom();

    QVERIFY(!usb->isOpen());
    // The cast shows `CProtocol` is a `QThread`; the close must run on the link's own thread, not
    // on the test thread that called `closeUsbCom`.
    QCOMPARE(hid->lastCloseThread(), static_cast<QThread*>(link.get()));
}

void UsbLinkTest::openTransport()
{
    // `open` returns 1 on success and 0 on failure, as `open_needsInitAndDevice` shows.
    QCOMPARE(usb->open(), 1);
    QVERIFY(usb->isOpen());
}

_struct_request UsbLinkTest::sendAndWait(_struct_request* request)
{
    // The collector keeps finished requests in order, so the one just sent lands at index
    // `before`.
    const int before = collector->finished().size();
    // If the link refuses the request or no result arrives within 3000 ms, a value-initialised
    // request is returned; its state is 0, which never matches 14.
    if (!link->sendRequest(request) || !collector->waitFor(before + 1, 3000))
        return _struct_request{};
    return collector->finished().at(before);
}

void UsbLinkTest::writeFrame_sendsWholeZeroPaddedReports_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QList<QByteArray>>("reports");

    // An 11-byte frame fits one report: the 00 byte, the 11 frame bytes and 53 zeros make 65
    // bytes.
    const QByteArray connect = hex("11 22 33 A3 01 02 00 03 44 55 66");
    QTest::newRow("11 bytes: one report")
        << connect << QList<QByteArray>{hex("00") + connect + zeros(53)};

    // 1 + 0xD4 + 70 + 70 * 0xFF = 18133 -> 0x55
    const QByteArray table = hex("11 22 33 A3 01 D4 46") + QByteArray(70, '\xFF') + hex("55 44 55 66");
    // 81 bytes split as 64 in the first report and 17 in the second, padded with 47 zeros to 64.
    QTest::newRow("81 bytes: two reports")
        << table << QList<QByteArray>{hex("00") + table.left(64), hex("00") + table.mid(64) + zeros(47)};

    // The trailer inside the payload does not cut the frame: 1 + 0x15 + 3 + 0xFF -> 0x18.
    const QByteArray trailerInPayload = hex("11 22 33 A3 01 15 03 44 55 66 18 44 55 66");
    QTest::newRow("payload holding 44 55 66 goes out whole")
        << trailerInPayload << QList<QByteArray>{hex("00") + trailerInPayload + zeros(50)};

    // 53 payload bytes: 1 + 0x12 + 0x35 = 0x48
    const QByteArray exact = hex("11 22 33 A3 01 12 35") + zeros(53) + hex("48 44 55 66");
    // A frame of exactly 64 bytes fills the report, so nothing is appended after the 00 byte.
    QTest::newRow("64 bytes: one report, no padding") << exact << QList<QByteArray>{hex("00") + exact};
}

void UsbLinkTest::writeFrame_sendsWholeZeroPaddedReports()
{
    QFETCH(QByteArray, frame);
    QFETCH(QList<QByteArray>, reports);
    openTransport();

    // The return value is the frame length, not the bytes handed to the device, which include the
    // 00 bytes and padding.
    QCOMPARE(usb->writeFrame(bytesOf(frame), frame.size()), frame.size());

    const QList<QByteArray> written = hid->outputReports();
    QCOMPARE(written.size(), reports.size());
    for (int i = 0; i < written.size(); ++i)
        QCOMPARE(written[i].toHex(' '), reports[i].toHex(' '));
    // The frames are the transport's test pieces, sized for the reports, not requests the
    // unit would take.
    hid->processor().takeViolations();
}

void UsbLinkTest::writeFrame_over128Bytes_refusedUnwritten()
{
    openTransport();
    // 129 bytes would need a third report; it is refused with -1 before anything is written.
    const QByteArray tooLong(129, '\x11');
    QCOMPARE(usb->writeFrame(bytesOf(tooLong), tooLong.size()), -1);
    QVERIFY(hid->outputReports().isEmpty());
    const QByteArray longest(128, '\x11');
    // 128 bytes, two full reports, is the largest frame accepted.
    QCOMPARE(usb->writeFrame(bytesOf(longest), longest.size()), 128);
}

void UsbLinkTest::writeData_failedOrClosed_returnsMinusOne()
{
    const QByteArray frame = hex("11 22 33 A3 01 02 00 03 44 55 66");
    QCOMPARE(usb->writeData(bytesOf(frame), frame.size()), -1); // not open
    openTransport();
    // Only the next write fails, so the second `writeData` below shows the transport is still
    // usable.
    hid->failNextWrites(1);
    QCOMPARE(usb->writeData(bytesOf(frame), frame.size()), -1);
    QCOMPARE(usb->writeData(bytesOf(frame), frame.size()), frame.size());
}

void UsbLinkTest::reportsOfAReply_areJoinedOrRefused_data()
{
    QTest::addColumn<QList<QByteArray>>("reports");
    QTest::addColumn<int>("expectedLength");
    // `expectedReads` counts the reports the transport asked for, which shows whether it stopped
    // early.
    QTest::addColumn<int>("expectedReads");

    // The length byte, the seventh, is 0, so the frame is 7 header bytes plus 0 data plus 4 for
    // checksum and trailer, 11 bytes.
    const QByteArray shortReply = hex("44 55 66 A3 01 53 00 54 11 22 33");
    const QByteArray longReply = seventyFiveByteReply();
    QTest::newRow("reply in one report") << QList<QByteArray>{shortReply} << 11 << 1;
    QTest::newRow("75-byte reply joined from two reports")
        << QList<QByteArray>{longReply.left(64), longReply.mid(64)} << 75 << 2;
    // The checksum is the parser's business; the transport looks at the trailer only.
    const QByteArray fullReport = hex("44 55 66 A3 01 41 35") + QByteArray(53, '\0') + hex("00 11 22 33");
    // 7 + 53 + 4 = 64: the largest reply that fits in a single report.
    QTest::newRow("53 data bytes: a 64-byte reply in one report") << QList<QByteArray>{fullReport} << 64 << 1;
    // 7 + 117 + 4 = 128, which fills the 128-byte target buffer.
    const QByteArray longest = hex("44 55 66 A3 01 41 75") + QByteArray(117, '\0') + hex("00 11 22 33");
    QTest::newRow("117 data bytes: the longest reply, 128 bytes in two reports")
        << QList<QByteArray>{longest.left(64), longest.mid(64)} << 128 << 2;
    // The leading 00 moves the header off the first byte, so the report is refused after one read.
    QTest::newRow("report not starting 44 55 66")
        << QList<QByteArray>{hex("00") + shortReply} << 0 << 1;
    // 0x76 is 118 data bytes, a 129-byte frame, so the transport refuses after the first report
    // and never reads the second.
    QTest::newRow("length above 117: no second read")
        << QList<QByteArray>{hex("44 55 66 A3 01 53 76"), hex("00")} << 0 << 1;
    QTest::newRow("length 200: no second read")
        << QList<QByteArray>{hex("44 55 66 A3 01 53 C8"), hex("00")} << 0 << 1;
    // Only the trailer's last byte differs, 00 instead of 33, which is enough to refuse the frame.
    QTest::newRow("wrong trailer in one report")
        << QList<QByteArray>{hex("44 55 66 A3 01 53 00 54 11 22 00")} << 0 << 1;
    // The header asks for 75 bytes, the second read finds nothing, and the partial frame yields 0.
    QTest::newRow("second report missing") << QList<QByteArray>{longReply.left(64)} << 0 << 2;
    QTest::newRow("no report at all") << QList<QByteArray>{} << 0 << 1;
}

void UsbLinkTest::reportsOfAReply_areJoinedOrRefused()
{
    QFETCH(QList<QByteArray>, reports);
    QFETCH(int, expectedLength);
    QFETCH(int, expectedReads);
    openTransport();
    for (const QByteArray& report : reports)
        hid->queueInputReport(report);

    // 128 bytes is the longest frame `readFrame` may write here.
    uint8_t target[128] = {};
    const int length = usb->readFrame(target);

    QCOMPARE(length, expectedLength);
    QCOMPARE(hid->readCount(), expectedReads);
    // Each report read uses the per-report timeout from the timing given to `usb_com`.
    QCOMPARE(hid->lastReadTimeoutMs(), fastLinkTiming().reportReadMs);
    if (expectedLength > 0) {
        // The expected bytes are the reports laid end to end and cut at the frame length, dropping
        // padding after the trailer.
        const QByteArray joined = reports.join().left(expectedLength);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(target), length).toHex(' '), joined.toHex(' '));
    }
}

void UsbLinkTest::readFrame_errorOrClosed_returnsMinusOne()
{
    uint8_t target[128] = {};
    // On a closed transport the result is -1, unlike the 0 returned when a read simply yields no
    // valid frame.
    QCOMPARE(usb->readFrame(target), -1);
    openTransport();
    hid->setReadError(true);
    QCOMPARE(usb->readFrame(target), -1);
}

void UsbLinkTest::open_needsInitAndDevice()
{
    // An initialisation failure and a missing device both make `open` return 0 and leave the
    // transport closed.
    hid->setInitResult(-1);
    QCOMPARE(usb->open(), 0);
    hid->setInitResult(0);
    hid->setAttached(false);
    QCOMPARE(usb->open(), 0);
    QVERIFY(!usb->isOpen());
    hid->setAttached(true);
    QCOMPARE(usb->open(), 1);
    usb->close();
    QVERIFY(!usb->isOpen());
    // The default timing waits 5000 ms per report read; the tests use `fastLinkTiming` instead.
    QCOMPARE(LinkTiming().reportReadMs, 5000);
}

void UsbLinkTest::failures_loggedOncePerRunWithLibraryText()
{
    const QByteArray frame = hex("11 22 33 A3 01 02 00 03 44 55 66");
    uint8_t target[128] = {};
    openTransport();
    hid->setReadError(true);
    for (int attempt = 0; attempt < 3; ++attempt)
        QCOMPARE(usb->readFrame(target), -1);
    // Two failures are armed; one is used here, and the second is used after the run ends.
    hid->failNextWrites(2);
    // This write failure is part of the same run, so it adds no warning.
    QCOMPARE(usb->writeData(bytesOf(frame), frame.size()), -1);
    QCOMPARE(debug->warnings(), QStringList{"USB device failed: fake: read failed"});

    // A report that gets through ends the run; the next failure is logged again.
    hid->setReadError(false);
    hid->queueInputReport(hex("44 55 66 A3 01 53 00 54 11 22 33"));
    // A good 11-byte reply ends the run of failures.
    QCOMPARE(usb->readFrame(target), 11);
    // The second armed write failure now starts a new run and is logged.
    QCOMPARE(usb->writeData(bytesOf(frame), frame.size()), -1);
    QCOMPARE(debug->warnings(),
             QStringList({"USB device failed: fake: read failed", "USB device failed: fake: write failed"}));
}

void UsbLinkTest::openRefusedForLackOfPermission_saysSoOncePerRunWithDeviceFile()
{
    // The refusal names the device file and the udev rule to install, instead of the library's
    // text.
    const QString refused = QStringLiteral("permission denied opening /dev/hidraw3: install the udev rule "
                                           "70-pondrake.rules, then plug the processor in again");
    hid->setRefusingFile(QStringLiteral("/dev/hidraw3"));
    for (int attempt = 0; attempt < 3; ++attempt)
        QCOMPARE(usb->open(), 0);
    QCOMPARE(debug->warnings(), QStringList{refused});

    // With the rule in place the device opens; a later failure of another kind is told in
    // hidapi's words again.
    hid->setRefusingFile(QString());
    QCOMPARE(usb->open(), 1);
    hid->setAttached(false);
    // A different failure after a successful open is reported with the library's own message
    // again.
    QCOMPARE(usb->open(), 0);
    QCOMPARE(debug->warnings(), QStringList({refused, "USB device failed: fake: no device attached"}));
}

void UsbLinkTest::firstRequestAfterSwitchingToUsb_opensDevice()
{
    // The fifth argument to `makeRequest` is the number of tries; a single try is used up by
    // opening the device, so the request fails and nothing is written.
    const _struct_request first = sendAndWait(makeRequest(0xD3, {}, 33, 300, 1));

    QCOMPARE(int(first.failed), 1);
    QCOMPARE(hid->openCount(), 1);
    QVERIFY(usb->isOpen());
    QVERIFY(hid->outputReports().isEmpty());

    const _struct_request second = sendAndWait(makeRequest(0xD3, {}, 33, 300, 1));

    QCOMPARE(second.state, 14);
    // The 33 acknowledgement bytes must equal the fake processor's configuration block.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(second.ackData), 33), hid->processor().config());
    QVERIFY(sink->events().isEmpty());
}

void UsbLinkTest::usbRequest_needsNoSerialPort()
{
    // No serial port name at all: the run goes on over USB and opens no serial port.
    const _struct_request r = sendAndWait(makeRequest(0xD5, {}, 70, 300, 2));

    QCOMPARE(r.state, 14);
    QCOMPARE(int(r.failed), 0);
    // No debug line may start with the serial-port prefix, which shows the link did not try the
    // serial path.
    for (const QString& line : debug->lines())
        QVERIFY2(!line.startsWith(QStringLiteral("串口打开")), qPrintable(line));
    QVERIFY(!link->isSerialPortOpen());
}

void UsbLinkTest::usbWriteFailure_countsAsFailedAttempt_data()
{
    QTest::addColumn<int>("tries");
    QTest::addColumn<bool>("complete");
    // With two tries the failed write is retried and the request completes; with one try it fails.
    QTest::newRow("second try goes out") << 2 << true;
    QTest::newRow("single try fails") << 1 << false;
}

void UsbLinkTest::usbWriteFailure_countsAsFailedAttempt()
{
    QFETCH(int, tries);
    QFETCH(bool, complete);
    openTransport();
    hid->failNextWrites(1);

    const _struct_request r = sendAndWait(makeRequest(0xD3, {}, 33, 300, uint8_t(tries)));

    QCOMPARE(r.state, complete ? 14 : 0);
    QCOMPARE(int(r.failed), complete ? 0 : 1);
    // In both rows the failed write closed the device once to reset it.
    QCOMPARE(hid->closeCount(), 1); // the failed attempt reset the device
    // The processor only counts frames that reached it, so the failed write is not counted.
    QCOMPARE(hid->processor().frameCount(), complete ? 1 : 0);
    QVERIFY(sink->events().isEmpty());
}

void UsbLinkTest::usbReplyMissing_failsAndResetsTransport()
{
    openTransport();
    // The processor now takes frames but never answers.
    hid->processor().setFault(PeerFault::Silent);

    const _struct_request r = sendAndWait(makeRequest(0xD3, {}, 33, 300, 2));

    QCOMPARE(int(r.failed), 1);
    QCOMPARE(r.state, 0);
    QCOMPARE(hid->processor().frameCount(), 1); // a receive is not retried
    QCOMPARE(hid->closeCount(), 1);
    // One open comes from `openTransport`; the second reopens the device after the reset that
    // followed the missing reply.
    QCOMPARE(hid->openCount(), 2);
    QVERIFY(usb->isOpen());
    QVERIFY(sink->events().isEmpty());
}

void UsbLinkTest::usbLongFrames_travelInTwoReports()
{
    openTransport();
    // A 70-byte table makes a 7 + 70 + 4 = 81-byte frame, which needs two reports.
    const QByteArray table(70, '\x5A');

    const _struct_request write = sendAndWait(makeRequest(0xD4, table, 0, 300, 2));
    const _struct_request read = sendAndWait(makeRequest(0xDB, {}, 64, 300, 2));

    QCOMPARE(write.state, 14);
    QCOMPARE(hid->outputReports().size(), 3); // two for the 81-byte frame, one for the read
    QCOMPARE(hid->processor().controlTable(FakeProcessor::Table::Infrared), table);
    QCOMPARE(read.state, 14);
    QCOMPARE(read.ackCmd, uint8_t(0xDB));
}

// The connect pair as the connect sequence sends it: the probe, then the connect with its
// 16-byte status.
bool UsbLinkTest::connectOverUsb()
{
    // The probe takes no acknowledgement data; the connect expects 16 bytes. The second is only
    // sent if the first completes.
    return sendAndWait(makeRequest(0x01, {}, 0, 120, 1)).state == 14
        && sendAndWait(makeRequest(0x02, {}, 16, 350, 1)).state == 14;
}

void UsbLinkTest::unpluggedDuringAProgramRead_failsTheRestAndConnectsAfterReplug_data()
{
    QTest::addColumn<PeerFault>("delivery");
    QTest::newRow("replies at once") << PeerFault::None;
    QTest::newRow("replies late") << PeerFault::LateReply;
    QTest::newRow("replies split") << PeerFault::SplitBytes;
}

// A program is read as 42 block reads of 66 bytes each; the device is pulled out while they
// are under way.
void UsbLinkTest::unpluggedDuringAProgramRead_failsTheRestAndConnectsAfterReplug()
{
    QFETCH(PeerFault, delivery);
    // `kBlocks` is the number of block reads queued; `kReadBeforeUnplug` is the number of frames
    // the device takes before it disappears.
    constexpr int kBlocks = 42;
    constexpr int kReadBeforeUnplug = 10;
    // These set the delay for `LateReply` and the gap between pieces for `SplitBytes`, the two
    // slower delivery rows.
    hid->processor().setLateReplyMs(100);
    hid->processor().setSplitGapMs(2);
    openTransport();
    QVERIFY(connectOverUsb());
    hid->processor().setFault(delivery);
    // The fake device disconnects after this many frames, in the middle of the queued reads.
    hid->unplugAfterFrames(kReadBeforeUnplug);
    const int before = collector->finished().size();
    // All reads are queued at once; each carries a zero byte and the block number, expects 66
    // bytes, and has two tries.
    for (int block = 0; block < kBlocks; ++block)
        QVERIFY(link->sendRequest(makeRequest(0xF1, QByteArray(1, 0) + char(block), 66, 1000, 2)));

    // Every block read ends, the ones behind the unplug failed, and none hangs the link.
    QVERIFY(collector->waitFor(before + kBlocks, 120000));
    const QList<_struct_request> reads = collector->finished().mid(before);
    int answered = 0;
    // Counts the leading run of completed reads; the checks below need every read after it to have
    // failed.
    while (answered < reads.size() && reads[answered].state == 14)
        ++answered;
    // The last block read before the unplug may lose its reply with the device.
    QVERIFY2(answered == kReadBeforeUnplug || answered == kReadBeforeUnplug - 1,
             QByteArray::number(answered).constData());
    for (int i = answered; i < reads.size(); ++i) {
        QVERIFY2(reads[i].failed == 1 && reads[i].state != 14, QByteArray::number(i).constData());
    }
    // While the device is still unplugged, the connect pair must fail.
    QVERIFY(!connectOverUsb());

    hid->setAttached(true);
    hid->processor().setFault(PeerFault::None);

    // Plugged in again: the probe's single try only opens the device again, and the next
    // connect goes through.
    QCOMPARE(int(sendAndWait(makeRequest(0x01, {}, 0, 120, 1)).failed), 1);
    QVERIFY(usb->isOpen());
    QVERIFY(connectOverUsb());
    // A block read after reconnecting completes and carries the right command in its
    // acknowledgement.
    const _struct_request read = sendAndWait(makeRequest(0xF1, QByteArray(1, 0) + char(7), 66, 1000, 2));
    QCOMPARE(read.state, 14);
    QCOMPARE(read.ackCmd, uint8_t(0xF1));
}

QTEST_GUILESS_MAIN(UsbLinkTest)
#include "tst_usb_link.moc"
