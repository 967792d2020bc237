/*
 * Tests the serial-port device searcher against two pseudo-terminal peers by swapping the port
 * list for a provider that returns only their names. Each test starts a search and checks the
 * status texts, the receive flag (99 once a device is found), the found port name and the frames
 * each peer received. `init` builds a fresh application object for every test and points the
 * global `topmolt` at it, since the searcher is always reached through that pointer. `cleanup`
 * destroys the application, then clears the pointer and the peers, and finally empties the port
 * list again.
 */
#include "DeviceSearcher.h"
#include "DeviceTestKit.h"
#include "IDEVICE.h"
#include "LinkTestKit.h"
#include "PtyPeer.h"
#include "topmolt.h"
#include "winSerialPort.h"

#include <QElapsedTimer>
#include <QtTest>

// The serial-port finder against pseudo-terminals: one peer that stays silent, one that
// answers. No port of the machine itself is ever listed.
class TestFinder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void silentThenAnswering_findsSecondPort();
    void onlySilentPorts_reportsNoDevice();
    void noPorts_startSearchReturnsFalse();
    void searchLimit_coversEveryPortsWaits();
    void searchUnderWay_refusesNewSearch();
    void withoutStatusSink_reportsThroughFlagAndPort();
    void chineseTexts();
    void replyToOtherCommand_changesNothing();
    void shutdownWhileProbing_endsCleanly();

private:
    void listPorts(const QStringList& ports);

    std::unique_ptr<CTOPMOLT> app;
    RecordingStatus status;
    std::unique_ptr<PtyPeer> silent;
    std::unique_ptr<PtyPeer> answering;
};

void TestFinder::init()
{
    // `fastLinkTiming` gives the short link waits that `searchLimit_coversEveryPortsWaits` also
    // uses in its expected limit.
    app = std::make_unique<CTOPMOLT>(fastLinkTiming());
    topmolt = app.get();
    topmolt->getDevice()->SetLanguage(0);
    status.clear();
    topmolt->devSearcher()->setCommStatus(&status);
    silent = std::make_unique<PtyPeer>();
    // This peer receives and records frames but never answers them.
    silent->processor().setFault(PeerFault::Silent);
    answering = std::make_unique<PtyPeer>();
}

void TestFinder::cleanup()
{
    app.reset();
    topmolt = nullptr;
    silent.reset();
    answering.reset();
    // Restores an empty port list so that no provider holding names of destroyed peers outlives
    // the test.
    listNoSerialPorts();
}

void TestFinder::listPorts(const QStringList& ports)
{
    // The lambda keeps its own copy of the list and returns it on every call.
    CWinSerialPort::setPortListProvider([ports] { return ports; });
}

void TestFinder::silentThenAnswering_findsSecondPort()
{
    listPorts({silent->portName(), answering->portName()});

    QVERIFY(topmolt->devSearcher()->startSearch());
    QVERIFY(topmolt->devSearcher()->isSearching());

    // The connect sequence reads isSearching, then the flag: once the search has ended the
    // flag and the port must already be there.
    QTRY_VERIFY_WITH_TIMEOUT(!topmolt->devSearcher()->isSearching(), 10000);
    // Flag value 99 marks a device found; the search-failed test expects 0.
    QCOMPARE(topmolt->get_rxflag(), uint8_t(99));
    QCOMPARE(topmolt->devSearcher()->devicePortName(), answering->portName());
    // Each probed port gives one "Search Device..." text, so two ports give two before the result
    // line.
    QTRY_COMPARE(status.texts(), (QStringList{" Search Device...", " Search Device...",
                                              " Searched on " + answering->portName()}));
    // The silent port saw exactly one frame, the 0x01 probe, so a port that does not answer is
    // probed once and then left.
    QCOMPARE(silent->processor().receivedFrames().size(), 1);
    QCOMPARE(int(silent->processor().receivedFrames().first().cmd), 0x01);
    QCOMPARE(answering->processor().receivedFrames().size(), 1);
    // The finder has let the port go: the application's link opens it next.
    CWinSerialPort port;
    port.setPortName(topmolt->devSearcher()->devicePortName());
    // Opening succeeds here only because the searcher has already closed the port it found.
    QVERIFY(port.open());
}

void TestFinder::onlySilentPorts_reportsNoDevice()
{
    listPorts({silent->portName()});
    QElapsedTimer clock;
    clock.start();

    QVERIFY(topmolt->devSearcher()->startSearch());

    QTRY_COMPARE_WITH_TIMEOUT(status.texts(), (QStringList{" Search Device...", "No Device."}), 10000);
    QVERIFY2(clock.elapsed() >= 200, "the probe waits 200 ms before it reads the reply");
    QVERIFY(!topmolt->devSearcher()->isSearching());
    QCOMPARE(topmolt->get_rxflag(), uint8_t(0));
    QCOMPARE(topmolt->devSearcher()->devicePortName(), QString());
}

void TestFinder::searchLimit_coversEveryPortsWaits()
{
    // The same silent port is listed twice and each listing counts as its own port.
    listPorts({silent->portName(), silent->portName(), answering->portName()});
    QVERIFY(topmolt->devSearcher()->startSearch());

    // Per port: up to 10 x 100 ms for the port to open, the probe's 200 ms, one byte wait.
    QCOMPARE(topmolt->devSearcher()->searchLimitMs(), 3 * (1000 + 200 + fastLinkTiming().byteReadMs));
    QTRY_VERIFY_WITH_TIMEOUT(!topmolt->devSearcher()->isSearching(), 20000);
}

void TestFinder::noPorts_startSearchReturnsFalse()
{
    listPorts({});
    QVERIFY(!topmolt->devSearcher()->startSearch());
    QVERIFY(status.texts().isEmpty());
}

void TestFinder::searchUnderWay_refusesNewSearch()
{
    listPorts({silent->portName()});
    QVERIFY(topmolt->devSearcher()->startSearch());
    // A second start is refused while the first search runs.
    QVERIFY(!topmolt->devSearcher()->startSearch());
    // Two texts ("Search Device..." and "No Device.") mark the end of the first search.
    QTRY_COMPARE_WITH_TIMEOUT(status.texts().size(), 2, 10000);

    // Once it has ended, a new search may start.
    listPorts({answering->portName()});
    QVERIFY(topmolt->devSearcher()->startSearch());
    QTRY_COMPARE_WITH_TIMEOUT(topmolt->get_rxflag(), uint8_t(99), 10000);
    QCOMPARE(topmolt->devSearcher()->devicePortName(), answering->portName());
}

void TestFinder::withoutStatusSink_reportsThroughFlagAndPort()
{
    // With no status sink, the result is seen only through the flag and the port name.
    topmolt->devSearcher()->setCommStatus(nullptr);
    listPorts({answering->portName()});
    QVERIFY(topmolt->devSearcher()->startSearch());
    QTRY_COMPARE_WITH_TIMEOUT(topmolt->get_rxflag(), uint8_t(99), 10000);
    QCOMPARE(topmolt->devSearcher()->devicePortName(), answering->portName());
    QVERIFY(status.texts().isEmpty());
}

void TestFinder::chineseTexts()
{
    // Language 1 selects the Chinese texts.
    topmolt->getDevice()->SetLanguage(1);
    listPorts({silent->portName(), answering->portName()});
    QVERIFY(topmolt->devSearcher()->startSearch());
    QTRY_COMPARE_WITH_TIMEOUT(status.texts(),
                              (QStringList{"查找设备...", "查找设备...", "发现设备 " + answering->portName() + "."}),
                              10000);

    status.clear();
    listPorts({silent->portName()});
    QVERIFY(topmolt->devSearcher()->startSearch());
    QTRY_COMPARE_WITH_TIMEOUT(status.texts(), (QStringList{"查找设备...", "没有发现设备."}), 10000);
}

void TestFinder::replyToOtherCommand_changesNothing()
{
    // A complete reply to 0x02 instead of the probe's 0x01 leaves the flag, the texts and the port
    // name untouched.
    topmolt->devSearcher()->onProtocolEvent(completeReply(0x02, QByteArray(16, '\0')));
    QCOMPARE(topmolt->get_rxflag(), uint8_t(0));
    QVERIFY(status.texts().isEmpty());
    QCOMPARE(topmolt->devSearcher()->devicePortName(), QString());
}

// Entry point called by the test runner's main.
int runFinderTests(int argc, char** argv)
{
    TestFinder test;
    return QTest::qExec(&test, argc, argv);
}


void TestFinder::shutdownWhileProbing_endsCleanly()
{
    // Three silent ports keep the search running long enough to destroy the application mid-probe.
    listPorts({silent->portName(), silent->portName(), silent->portName()});
    QVERIFY(topmolt->devSearcher()->startSearch());
    // Waits until the first probe has reached the peer.
    QVERIFY(silent->processor().waitForFrames(1, 5000));

    // The probe is still waiting for its reply: its link thread calls the finder, and the
    // finder its link and the device, while the application object goes down.
    app.reset();
    topmolt = nullptr;
    // Still one frame: once the application was destroyed, no later port was probed.
    QCOMPARE(silent->processor().frameCount(), 1);
}

#include "tst_finder.moc"
