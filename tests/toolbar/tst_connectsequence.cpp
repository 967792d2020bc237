#include "DeviceSearcher.h"
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "IProtocol.h"
#include "LinkTestKit.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "connectmode.h"
#include "formprog.h"
#include "formtoolbutton.h"
#include "pagepointers.h"
#include "topmolt.h"
#include "winSerialPort.h"

#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <memory>

namespace {

enum class Setup { NoPort, OnlySilentPort, WrongVersion, BadImageTrailer };
enum class LineLoss { FallsSilent, Unplugged };

constexpr int kDisconnect = 0x03;
constexpr int kLevelRead = 0x14;

qint64 msSince(std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point later)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(later - start).count();
}

// Holds the link thread a while before the device hears that a disconnect has ended, as a
// loaded machine may: the listener goes ahead of the device's own while it lives.
class DisconnectEndHeldBack : public IProtocolEvent
{
public:
    explicit DisconnectEndHeldBack(int ms) : heldMs(ms)
    {
        IPROTOCOL* link = topmolt->getProtocol();
        link->removeProtocolEvent(device);
        link->registerProtocolEvent(this);
        link->registerProtocolEvent(device);
    }
    ~DisconnectEndHeldBack() { topmolt->getProtocol()->removeProtocolEvent(this); }

    void onProtocolEvent(_struct_request* request) override
    {
        if (request->cmd == kDisconnect)
            QThread::msleep(heldMs);
    }

private:
    IProtocolEvent* const device = dynamic_cast<IProtocolEvent*>(topmolt->getDevice());
    const unsigned long heldMs;
};

QList<int> successfulConnectCommands()
{
    QList<int> commands = {0x01, 0x02, 0xD7, 0xD5};
    for (int block = 0; block < kProgBlockCount; ++block)
        commands.append(0xF1);
    return commands;
}

} // namespace

Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(LineLoss)

class ConnectSequenceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        CWinSerialPort::setPortListProvider([this] { return ports; });
        silent.processor().setFault(PeerFault::Silent);
        page = std::make_unique<FormProg>();
        page->setTransferTiming(generousTransfers());
        testformprogmangent = page.get();
        bar = std::make_unique<FormToolButton>();
        bar->setConnectTiming(generousConnectTiming(1000));
        connectButton = bar->findChild<QPushButton*>(QStringLiteral("btnConnect"));
        QVERIFY(connectButton);
    }

    void cleanupTestCase()
    {
        bar.reset();
        testformprogmangent = nullptr;
        page.reset();
        listNoSerialPorts();
    }

    void init()
    {
        ports = QStringList{peer.portName()};
        peer.processor().setFault(PeerFault::None);
        peer.processor().setLockBytes(0, 0, 0, 0);
        peer.processor().clearFrames();
        silent.processor().clearFrames();
        scriptedPrompt().shown.clear();
        topmolt->getDevice()->SetLanguage(0);
        topmolt->getProtocol()->setConnectModel(connectmodel::kSerial);
    }

    void cleanup()
    {
        disconnectLink();
        topmolt->getDevice()->SetLanguage(0);
    }

    void connect_probesThenConnectsReadsTablesAndProgram0()
    {
        bar->onlineButtonClicked();

        QCOMPARE(commandsOf(peer.processor()), successfulConnectCommands());
        const QList<ReceivedFrame> frames = peer.processor().receivedFrames();
        for (int block = 0; block < kProgBlockCount; ++block)
            QCOMPARE(frames[4 + block].payload, QByteArray().append(char(0)).append(char(block)));
        QCOMPARE(int(topmolt->getDevice()->getConnected()), 1);
        QVERIFY(connectButton->styleSheet().contains(QLatin1String(":/ve/VE/btn_offline_1.png")));
        QVERIFY(connectButton->isEnabled());
        QCOMPARE(topmolt->getDevice()->Get_delaytime(), 0);
        QVERIFY(scriptedPrompt().shown.isEmpty());
        QVERIFY(!bar->isConnectSequenceRunning());
    }

    void onlineButtonWhileOnline_disconnects()
    {
        QVERIFY(connectLinkTo(peer.portName()));
        bar->set_online_pic(1);
        peer.processor().clearFrames();

        bar->onlineButtonClicked();

        QCOMPARE(commandsOf(peer.processor()), QList<int>({0x03}));
        QTRY_VERIFY(connectButton->styleSheet().contains(QLatin1String(":/ve/VE/btn_online_1.png")));
        QCOMPARE(int(topmolt->getDevice()->getConnected()), 0);
        QVERIFY(scriptedPrompt().shown.isEmpty());
    }

    void onlineButtonAgainWhileDisconnecting_isIgnored()
    {
        QVERIFY(connectLinkTo(peer.portName()));
        peer.processor().clearFrames();
        bool clickedWhileRunning = false;
        QTimer::singleShot(100, this, [this, &clickedWhileRunning] {
            clickedWhileRunning = bar->isConnectSequenceRunning();
            bar->onlineButtonClicked();
        });

        bar->onlineButtonClicked();

        QVERIFY(clickedWhileRunning);
        QCOMPARE(commandsOf(peer.processor()), QList<int>({0x03}));
        QCOMPARE(int(topmolt->getDevice()->getConnected()), 0);
        QVERIFY(scriptedPrompt().shown.isEmpty());
    }

    // Offline while a request still waits for its reply on a line that fell silent, in the
    // processor's proportions (the link waits 5 s for a reply, the disconnect 350 ms): the
    // disconnect goes out at once, and the port is left to the next search. The click is over
    // once the device is offline, however late the link tells it that the unanswered
    // disconnect ended.
    void offlineWhileAReplyIsAwaited_leavesThePortToTheNextConnect()
    {
        bar->onlineButtonClicked();
        QCOMPARE(int(topmolt->getDevice()->getConnected()), 1);
        QVERIFY(waitUntilPeerQuiet(peer.processor())); // what the connect set off
        bar->setConnectTiming(generousConnectTiming(350));
        peer.processor().setFault(PeerFault::Silent);
        peer.processor().clearFrames();
        QVERIFY(topmolt->getDevice()->Send_CMD_READ_LEVEL());
        QVERIFY(peer.processor().waitForFrames(1, 5000)); // out, and waiting for its reply

        {
            const DisconnectEndHeldBack heldBack(200);
            bar->onlineButtonClicked();
            bar->setConnectTiming(generousConnectTiming(1000));
            QCOMPARE(int(topmolt->getDevice()->getConnected()), 0);
        }

        peer.processor().setFault(PeerFault::None);
        QVERIFY(waitUntilPeerQuiet(peer.processor()));
        QCOMPARE(commandsOf(peer.processor()), QList<int>({kLevelRead, kDisconnect}));
        QVERIFY(!topmolt->getProtocol()->isSerialPortOpen());
        peer.processor().clearFrames();

        bar->onlineButtonClicked();

        QCOMPARE(commandsOf(peer.processor()), successfulConnectCommands());
        QCOMPARE(int(topmolt->getDevice()->getConnected()), 1);
    }

    // From the connect command on the mouse waits: the input block holds while the control
    // tables are read, up to the program read.
    void connect_blocksTheMouseWhileTheTablesAreRead()
    {
        QList<int> blockWhileTables;
        QTimer sampler;
        connect(&sampler, &QTimer::timeout, this, [&] {
            const QList<int> commands = commandsOf(peer.processor());
            if (commands.contains(0xD7) && !commands.contains(0xF1))
                blockWhileTables.append(int(topmolt->getDevice()->Get_delaytime()));
        });
        sampler.start(1);
        bar->onlineButtonClicked();
        sampler.stop();

        QCOMPARE(int(topmolt->getDevice()->getConnected()), 1);
        QVERIFY(!blockWhileTables.isEmpty());
        QCOMPARE(blockWhileTables, QVector<int>(blockWhileTables.size(), 100).toList());
    }

    void connectDisconnectConnect_sendsTheSameSequenceAgain()
    {
        bar->onlineButtonClicked();
        QCOMPARE(commandsOf(peer.processor()), successfulConnectCommands());
        QCOMPARE(int(topmolt->getDevice()->getConnected()), 1);
        bar->onlineButtonClicked();
        QCOMPARE(int(topmolt->getDevice()->getConnected()), 0);
        QVERIFY(!topmolt->getProtocol()->isSerialPortOpen());
        peer.processor().clearFrames();

        bar->onlineButtonClicked();

        QCOMPARE(commandsOf(peer.processor()), successfulConnectCommands());
        QCOMPARE(int(topmolt->getDevice()->getConnected()), 1);
        QVERIFY(scriptedPrompt().shown.isEmpty());
    }

    void failedConnect_leavesThePortToTheNextSearch()
    {
        // The program read fails: the sequence disconnects and ends offline.
        peer.processor().setReply(0xF1, QByteArray());
        ProgramTransferTiming shortRead;
        shortRead.readPolls = 20;
        page->setTransferTiming(shortRead);
        bar->onlineButtonClicked();
        page->setTransferTiming(generousTransfers());
        QCOMPARE(int(topmolt->getDevice()->getConnected()), 0);
        QVERIFY(!topmolt->getProtocol()->isSerialPortOpen());
        peer.processor().clearReplies();
        peer.processor().clearFrames();

        bar->onlineButtonClicked();

        QCOMPARE(commandsOf(peer.processor()), successfulConnectCommands());
        QCOMPARE(int(topmolt->getDevice()->getConnected()), 1);
    }

    void silentPortBeforeTheProcessor_stillConnects()
    {
        ports = QStringList{silent.portName(), peer.portName()};
        bar->onlineButtonClicked();

        QCOMPARE(commandsOf(silent.processor()), QList<int>({0x01}));
        QCOMPARE(commandsOf(peer.processor()), successfulConnectCommands());
        QCOMPARE(int(topmolt->getDevice()->getConnected()), 1);
        QVERIFY(scriptedPrompt().shown.isEmpty());
    }

    void startWhileASequenceRuns_isIgnored()
    {
        // The search on a silent port keeps the sequence busy while both starts are tried.
        ports = QStringList{silent.portName()};
        QTimer::singleShot(400, this, [this] {
            QVERIFY(bar->isConnectSequenceRunning());
            bar->onlineButtonClicked();
            bar->on_btnComConnect();
        });
        bar->onlineButtonClicked();

        // A second sequence would have probed again or found the finder busy, and shown a
        // message of its own.
        QCOMPARE(commandsOf(silent.processor()), QList<int>({0x01}));
        QCOMPARE(scriptedPrompt().shown.size(), 1);
        QVERIFY(!bar->isConnectSequenceRunning());
    }

    void serialChoiceWhileConnected_closesTheLinkDownWithoutSearching()
    {
        connectThroughTheFinder();
        bar->set_online_pic(1);

        connectMenuAction(1)->trigger(); // "串口联机"

        QCOMPARE(commandsOf(peer.processor()), QList<int>({0x03}));
        QCOMPARE(int(topmolt->getDevice()->getConnected()), 0);
        QVERIFY(!topmolt->getProtocol()->isSerialPortOpen());
        QVERIFY(connectButton->styleSheet().contains(QLatin1String(":/ve/VE/btn_online_1.png")));
        QVERIFY(scriptedPrompt().shown.isEmpty());
        QCOMPARE(connectmode_setting::read(), connectmode_setting::kSerial);
    }

    void usbChoice_onlySwitchesTheLinkMode()
    {
        connectMenuAction(0)->trigger(); // "USB联机"

        QCOMPARE(int(topmolt->getProtocol()->getConnectModel()), connectmodel::kUsbHid);
        QCOMPARE(connectmode_setting::read(), connectmode_setting::kUsb);
        QCOMPARE(peer.processor().frameCount(), 0);
        QCOMPARE(int(topmolt->getDevice()->getConnected()), 0);
    }

    void unansweredInfraredTable_skipsTheProgramAndDisconnects()
    {
        // The processor answers the RS-232 table and then falls silent.
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [this] {
            if (commandsOf(peer.processor()).contains(0xD7))
                peer.processor().setFault(PeerFault::Silent);
        });
        watch.start(1);

        bar->onlineButtonClicked();

        QCOMPARE(commandsOf(peer.processor()), QList<int>({0x01, 0x02, 0xD7, 0xD5, 0x03}));
        // The disconnect request ends offline even without its reply.
        QTRY_COMPARE(int(topmolt->getDevice()->getConnected()), 0);
        QVERIFY(connectButton->styleSheet().contains(QLatin1String(":/ve/VE/btn_online_1.png")));
        QVERIFY(scriptedPrompt().shown.isEmpty());
        QCOMPARE(topmolt->getDevice()->Get_delaytime(), 0);
    }

    void failure_showsItsMessageAndEndsOffline_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("commands");

        const QList<int> dataError = successfulConnectCommands() << 0x03;
        const struct
        {
            const char* name;
            Setup setup;
            QList<int> commands;
            const char* title[2];
            const char* text[2];
        } rows[] = {
            {"no serial port", Setup::NoPort, {},
             {"Search Device", "搜索设备"},
             {"No communication port had been find.",
              "通讯端口未找到.\n1.请检查通讯线是否已正确连接好。\n2.请检查是否有程序占用通讯端口。"}},
            {"only a silent port", Setup::OnlySilentPort, {},
             {"Search Device", "搜索设备"},
             {"No device had been find.",
              "设备没有找到\n1.请检查通讯线是否已正确连接好。\n2.请检查设备是否正常上电初始化完成。"}},
            {"version 9", Setup::WrongVersion, {0x01, 0x02, 0x03, 0x03},
             {"Search Device", "搜索设备"},
             {"connect fail, pls check the line.", "连接失败，请检查连线."}},
            {"image trailer not A5 5A", Setup::BadImageTrailer, dataError,
             {"Online", "连机"},
             {"Data is error.", "读取参数出错."}},
        };
        for (const auto& row : rows) {
            for (int language : {0, 1}) {
                QTest::addRow("%s, %s", row.name, language == 0 ? "English" : "Chinese")
                    << row.setup << language << QString::fromUtf8(row.title[language])
                    << QString::fromUtf8(row.text[language]) << row.commands;
            }
        }
    }

    void failure_showsItsMessageAndEndsOffline()
    {
        QFETCH(Setup, setup);
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QList<int>, commands);

        switch (setup) {
        case Setup::NoPort:
            ports.clear();
            break;
        case Setup::OnlySilentPort:
            ports = QStringList{silent.portName()};
            break;
        case Setup::WrongVersion:
            peer.processor().setFault(PeerFault::WrongVersion);
            break;
        case Setup::BadImageTrailer:
            peer.processor().setFault(PeerFault::BadImageTrailer);
            break;
        }
        topmolt->getDevice()->SetLanguage(uchar(language));
        // The processor's function lock is on: a close-down leaves no lock behind it.
        peer.processor().setLockBytes(0x01, 0x82, 0x02, 0x11);

        bar->onlineButtonClicked();

        QCOMPARE(scriptedPrompt().shown.size(), 1);
        QCOMPARE(scriptedPrompt().shown[0].kind, IUserPrompt::Kind::Warning);
        QCOMPARE(scriptedPrompt().shown[0].title, title);
        QCOMPARE(scriptedPrompt().shown[0].text, text);
        QCOMPARE(commandsOf(peer.processor()), commands);
        QCOMPARE(int(topmolt->getDevice()->getConnected()), 0);
        QVERIFY(connectButton->styleSheet().contains(QLatin1String(":/ve/VE/btn_online_1.png")));
        QVERIFY(connectButton->isEnabled());
        QCOMPARE(topmolt->getDevice()->Get_delaytime(), 0);
        QVERIFY(!topmolt->getProtocol()->isSerialPortOpen());
        const ZTSTATES status = topmolt->getDevice()->Get_Status();
        QCOMPARE(QList<int>({status.front_locka, status.front_lockb, status.front_lockc}), QList<int>({0, 0, 0}));
    }

    void lineLostDuringTheProgramRead_endsOfflineQuietlyAndTheNextConnectWorks_data()
    {
        QTest::addColumn<LineLoss>("loss");
        QTest::addColumn<int>("blocksRead");
        QTest::addColumn<int>("readPolls");    // of 100 ms: how long the page waits for the program
        QTest::addColumn<int>("disconnectMs"); // how long the close-down waits for its disconnect

        for (int blocksRead : {0, 20, kProgBlockCount - 1}) {
            QTest::addRow("falls silent after %d blocks", blocksRead) << LineLoss::FallsSilent << blocksRead << 20 << 1000;
            QTest::addRow("unplugged after %d blocks", blocksRead) << LineLoss::Unplugged << blocksRead << 20 << 1000;
        }
        // In the processor's own proportions (a program read waits 10 s, the link 5 s for a
        // block's reply, the disconnect 350 ms): the page gives the read up while the link
        // still waits for the first block's reply, far longer than the disconnect's wait. The
        // disconnect must not queue behind that reply, or the port is closed under it, opened
        // again to send it and left open, and the next search finds the port taken.
        QTest::addRow("falls silent, read given up first") << LineLoss::FallsSilent << 0 << 3 << 350;
        QTest::addRow("unplugged, read given up first") << LineLoss::Unplugged << 0 << 3 << 350;
    }

    void lineLostDuringTheProgramRead_endsOfflineQuietlyAndTheNextConnectWorks()
    {
        QFETCH(LineLoss, loss);
        QFETCH(int, blocksRead);
        QFETCH(int, readPolls);
        QFETCH(int, disconnectMs);

        // The probe, the connect and the two tables come first; the unit answers no more once
        // this many block reads have been answered. Unplugged, its port goes as well, as soon
        // as the first unanswered block read has reached it.
        const int framesBeforeLoss = 4 + blocksRead;
        peer.processor().setFaultAfter(framesBeforeLoss, PeerFault::Silent);
        QTimer unplug;
        if (loss == LineLoss::Unplugged) {
            connect(&unplug, &QTimer::timeout, this, [this, &unplug, framesBeforeLoss] {
                if (peer.processor().frameCount() > framesBeforeLoss) {
                    unplug.stop();
                    peer.replug();
                }
            });
            unplug.start(1);
        }
        // A lost line is known only once the read has waited its wait out.
        ProgramTransferTiming shortRead;
        shortRead.readPolls = readPolls;
        page->setTransferTiming(shortRead);
        bar->setConnectTiming(generousConnectTiming(disconnectMs));

        bar->onlineButtonClicked();

        page->setTransferTiming(generousTransfers());
        bar->setConnectTiming(generousConnectTiming(1000));
        // An incomplete program ends the connect offline without a message.
        const QList<int> sent = commandsOf(peer.processor());
        QCOMPARE(sent.mid(0, 4), QList<int>({0x01, 0x02, 0xD7, 0xD5}));
        QVERIFY(sent.count(0xF1) > blocksRead);
        QTRY_COMPARE(int(topmolt->getDevice()->getConnected()), 0);
        QVERIFY(scriptedPrompt().shown.isEmpty());
        QVERIFY(!bar->isConnectSequenceRunning());
        QVERIFY(connectButton->isEnabled());
        QVERIFY(connectButton->styleSheet().contains(QLatin1String(":/ve/VE/btn_online_1.png")));
        QCOMPARE(topmolt->getDevice()->Get_delaytime(), 0);

        // The unit answers again: the next click connects as the first would have.
        peer.processor().setFault(PeerFault::None);
        QVERIFY(waitUntilPeerQuiet(peer.processor()));
        QVERIFY(!topmolt->getProtocol()->isSerialPortOpen()); // left to the next search
        peer.processor().clearFrames();

        bar->onlineButtonClicked();

        QCOMPARE(commandsOf(peer.processor()), successfulConnectCommands());
        QCOMPARE(int(topmolt->getDevice()->getConnected()), 1);
        QVERIFY(scriptedPrompt().shown.isEmpty());
    }

    void defaultTiming_isTheProcessorsOwn()
    {
        const ConnectTiming timing;
        const QList<int> waits = {timing.rxFlagClearMs, timing.searchStartMs, timing.searchSettleMs,
                                  timing.searchCaptionMs, timing.finderPollMs, timing.searchEndMs,
                                  timing.connectStartMs, timing.portStartMs, timing.connectReplyMs,
                                  timing.tablesStartMs, timing.rs232TableMs, timing.infraredTableMs,
                                  timing.programSettleMs, timing.disconnectMs, timing.finishMs};
        QCOMPARE(waits, QList<int>({30, 100, 200, 100, 50, 30, 100, 50, 200, 10, 200, 300, 200, 350, 30}));
    }

    void versionFailure_keepsTheRealWaitsBetweenItsRequests()
    {
        // A version failure ends the same way however late the connect reply is, so the real
        // waits can run on a loaded machine; a load only lengthens the gaps.
        bar->setConnectTiming(ConnectTiming());
        peer.processor().setFault(PeerFault::WrongVersion);
        // What an earlier test left on the link (a disconnect still in its wait) would hold the
        // connect back and shorten the gaps measured from its arrival.
        QVERIFY(waitUntilPeerQuiet(peer.processor()));
        peer.processor().clearFrames();
        const auto clicked = std::chrono::steady_clock::now();

        bar->onlineButtonClicked();

        const qint64 sequenceMs = msSince(clicked, std::chrono::steady_clock::now());
        bar->setConnectTiming(generousConnectTiming(1000));
        QCOMPARE(commandsOf(peer.processor()), QList<int>({0x01, 0x02, 0x03, 0x03}));
        QCOMPARE(scriptedPrompt().shown.size(), 1);
        const QList<ReceivedFrame> frames = peer.processor().receivedFrames();
        // Each frame arrives after every wait that comes before it is sent, counted from the
        // click: a loaded machine only delays it (a gap between two arrivals would shrink
        // when the earlier frame is read late).
        const qint64 toProbe = 30 + 100;                             // rx flag clears, finder start
        const qint64 toConnect = toProbe + 200 + 100 + 100 + 50 + 30 // search settles, captions, a poll
                                 + 100 + 50;                         // connect start, port start
        const qint64 toCloseDown = toConnect + 200 + 200 + 50;       // connect reply twice, port start
        const qint64 toSecondDisconnect = toCloseDown + 350 + 30 + 50; // disconnect reply, port start
        const qint64 waitsBefore[] = {toProbe, toConnect, toCloseDown, toSecondDisconnect};
        for (int i = 0; i < 4; ++i) {
            const qint64 arrivedMs = msSince(clicked, frames[i].arrived);
            QVERIFY2(arrivedMs >= waitsBefore[i],
                     qPrintable(QStringLiteral("frame %1 after %2 ms").arg(i).arg(arrivedMs)));
        }
        // Every wait of the sequence: the last disconnect keeps its reply wait too.
        QVERIFY2(sequenceMs >= toSecondDisconnect + 350, QByteArray::number(sequenceMs).constData());
        QVERIFY(!topmolt->getProtocol()->isSerialPortOpen());
    }

    void missingConnectReply_failsTheVersionTestDespiteAnEarlierConnection()
    {
        // An earlier connection left version 10 in the status record.
        topmolt->getDevice()->Set_Status(10, 10);
        // The processor answers the probe and then falls silent.
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [this] {
            if (peer.processor().frameCount() > 0)
                peer.processor().setFault(PeerFault::Silent);
        });
        watch.start(1);

        bar->onlineButtonClicked();

        QCOMPARE(scriptedPrompt().shown.size(), 1);
        QCOMPARE(scriptedPrompt().shown[0].text, QStringLiteral("connect fail, pls check the line."));
        QCOMPARE(commandsOf(peer.processor()).mid(0, 2), QList<int>({0x01, 0x02}));
        QVERIFY(!commandsOf(peer.processor()).contains(0xD7));
        QCOMPARE(int(topmolt->getDevice()->getConnected()), 0);
    }

private:
    // Lets the finder find the processor and opens the application's link on its port, as a
    // connect does, without the connect sequence's own waits.
    void connectThroughTheFinder()
    {
        QVERIFY(topmolt->devSearcher()->startSearch());
        QTRY_VERIFY(!topmolt->devSearcher()->isSearching());
        QCOMPARE(topmolt->devSearcher()->devicePortName(), peer.portName());
        QVERIFY(connectLinkTo(peer.portName()));
        peer.processor().clearFrames();
    }

    QAction* connectMenuAction(int index) const
    {
        return connectButton->menu()->actions().at(index);
    }

    PtyPeer peer;
    PtyPeer silent;
    QStringList ports;
    std::unique_ptr<FormProg> page;
    std::unique_ptr<FormToolButton> bar;
    QPushButton* connectButton = nullptr;
};

int runConnectSequenceTests(int argc, char** argv)
{
    ConnectSequenceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_connectsequence.moc"
