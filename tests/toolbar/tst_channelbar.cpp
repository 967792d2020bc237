#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "LinkTestKit.h"
#include "PtyPeer.h"
#include "ToolbarTestKit.h"
#include "formchtool.h"
#include "formprog.h"
#include "pagepointers.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>

using Events = QList<RefreshLog::Event>;
Q_DECLARE_METATYPE(RefreshLog::Event)

// Counts the style changes of a widget and everything inside it while it lives.
class StyleChangeCount : public QObject
{
public:
    explicit StyleChangeCount(QWidget& root) : root(root) { qApp->installEventFilter(this); }
    ~StyleChangeCount() override { qApp->removeEventFilter(this); }

    int count() const { return changes; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::StyleChange && watched->isWidgetType()
            && (watched == &root || root.isAncestorOf(static_cast<QWidget*>(watched))))
            ++changes;
        return false;
    }

private:
    QWidget& root;
    int changes = 0;
};

class ChannelBarTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        bar = std::make_unique<FormChTool>();
    }

    void cleanupTestCase()
    {
        bar.reset();
    }

    void init()
    {
        chooseAux(0);
        bar->channel_change(2);
        log.clear();
    }

    void cleanup()
    {
        disconnectLink();
        for (uchar index : {0, 1, 2, 3})
            topmolt->getDevice()->Set_Status(index, 0);
    }

    void channelChange_raisesTheViewsRefreshes_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<Events>("events");
        QTest::addColumn<int>("channelAfter");

        for (int view = 0; view <= 11; ++view) {
            Events events = {{224, view, 0}, {229, 0, 0}, {235, view, 0}};
            const bool paired = view <= 3 || (view >= 7 && view <= 10);
            if (paired)
                events.append({193, view, 0});
            events.append({254, 0, 0});
            QTest::addRow("view %d", view) << view << events << view;
        }
        QTest::newRow("view 12 keeps the channel") << 12 << Events({{235, 12, 0}, {254, 0, 0}}) << 2;
        QTest::newRow("view 13 keeps the channel") << 13 << Events({{235, 13, 0}, {254, 0, 0}}) << 2;
        QTest::newRow("view 14 selects band 0 only") << 14 << Events({{254, 0, 0}}) << 2;
    }

    void channelChange_raisesTheViewsRefreshes()
    {
        QFETCH(int, view);
        QFETCH(Events, events);
        QFETCH(int, channelAfter);

        topmolt->getDevice()->setEQIndex(3);
        log.clear();
        bar->channel_change(unsigned(view));

        QCOMPARE(log.events(), events);
        QCOMPARE(int(topmolt->getDevice()->getChannel()), channelAfter);
        if (view >= 12)
            QCOMPARE(int(topmolt->getDevice()->getEQIndex()), 3);
    }

    void startUpView_isEchoThenMusic()
    {
        bar->set_mike();
        const Events expected = {{224, 6, 0}, {229, 0, 0}, {235, 6, 0}, {254, 0, 0},
                                 {224, 2, 0}, {229, 0, 0}, {235, 2, 0}, {193, 2, 0}, {254, 0, 0}};
        QCOMPARE(log.events(), expected);
        QVERIFY(button("btnmusic")->isChecked());
        QVERIFY(button("Button_MUS_L")->isChecked());
    }

    void musicButton_selectsTheLeftSide()
    {
        // Checking the music button first clears the right-side selector (one auto-exclusive
        // group), so the button lands on the left side even after view 3.
        for (unsigned before : {0u, 3u}) {
            bar->channel_change(before);
            button("btnmusic")->click();
            QCOMPARE(int(topmolt->getDevice()->getChannel()), 2);
            QVERIFY(button("btnmusic")->isChecked());
        }
    }

    void viewFrames_markTheViewAndALinkedPartner()
    {
        zt_READ_DATA.data[zt::main_L_mian_R_link] = 1;
        bar->channel_change(8);
        QCOMPARE(frameSheet("groupBox_MAIN_R"), QStringLiteral("background-image: url(:/ve/VE/groupBox.png);"));
        QCOMPARE(frameSheet("groupBox_MAIN_L"), QStringLiteral("background-image: url(:/ve/VE/groupBox.png);"));
        QCOMPARE(button("Button_MAIN_R")->styleSheet(),
                 QStringLiteral("background-color: rgb(162, 162, 162);\ncolor: rgb(255, 255,255);"));

        zt_READ_DATA.data[zt::main_L_mian_R_link] = 0;
        bar->channel_change(7);
        QCOMPARE(frameSheet("groupBox_MAIN_R"), QString());

        bar->channel_change(4);
        QCOMPARE(frameSheet("groupBox_sub"), QStringLiteral("background-image: url(:/ve/VE/groupBox2.png);"));
        QCOMPARE(frameSheet("groupBox_MAIN_L"), QString());
        QCOMPARE(button("Button_MAIN_L")->styleSheet(),
                 QStringLiteral("background-color: rgb(162, 162, 162);\ncolor: rgb(80, 80,80);"));
    }

    // Restyling a frame repolishes every control inside it, so choosing the view already shown
    // leaves every sheet alone.
    void viewFrames_sameViewAgain_restylesNothing_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("linked");
        QTest::newRow("linked pair") << 8 << 1;
        QTest::newRow("unlinked pair") << 7 << 0;
        QTest::newRow("single view") << 4 << 0;
        QTest::newRow("view 13") << 13 << 0;
    }

    void viewFrames_sameViewAgain_restylesNothing()
    {
        QFETCH(int, view);
        QFETCH(int, linked);
        zt_READ_DATA.data[zt::main_L_mian_R_link] = uchar(linked);
        bar->channel_change(unsigned(view));

        const StyleChangeCount restyled(*bar);
        bar->channel_change(unsigned(view));

        QCOMPARE(restyled.count(), 0);
        zt_READ_DATA.data[zt::main_L_mian_R_link] = 0;
    }

    void preOnTheCentreView_movesToMainAndSendsTheModeOnTheNextTick()
    {
        QVERIFY(connectLinkTo(peer.portName()));
        bar->channel_change(5);
        peer.processor().clearFrames();
        log.clear();

        chooseAux(1);

        QCOMPARE(int(topmolt->getDevice()->getChannel()), 7);
        QCOMPARE(log.eventsOf(refresh::cmd_disMode), Events({{251, 5, 1}}));
        QVERIFY(button("btncenter")->isHidden());
        QVERIFY(button("btnsub")->isHidden());
        QCOMPARE(zt_READ_DATA.data[zt::dsk_aux_out_mode], uchar(1));
        QCOMPARE(receivedBeforeMarker(peer.processor()).size(), 0);

        topmolt->getDevice()->notifyTimeOut();
        QVERIFY(peer.processor().waitForFrames(1, 2000));
        const ReceivedFrame frame = peer.processor().receivedFrames().first();
        QCOMPARE(frame.cmd, uint8_t(0xD1));
        QCOMPARE(frame.payload, QByteArray::fromHex("2101"));

        chooseAux(0);
        QVERIFY(!button("btncenter")->isHidden());
        QCOMPARE(int(topmolt->getDevice()->getChannel()), 7);
    }

    void linkBox_onTheTick_sendsTheLinkAndReadsTheProgramBack_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("cmd");
        QTest::addColumn<int>("imageByte");
        QTest::newRow("music") << "checkBox_mus_L" << 0x50 << zt::music_L_music_R_link;
        QTest::newRow("microphones") << "checkBox_mic_B" << 0x40 << zt::mic1_mic2_link;
        QTest::newRow("main") << "checkBox_main_R" << 0x51 << zt::main_L_mian_R_link;
        QTest::newRow("surround") << "checkBox_surr_L" << 0x54 << zt::sur_L_sur_R_link;
    }

    void linkBox_onTheTick_sendsTheLinkAndReadsTheProgramBack()
    {
        QFETCH(QString, box);
        QFETCH(int, cmd);
        QFETCH(int, imageByte);
        FormProg programs;
        programs.setTransferTiming(generousTransfers());
        testformprogmangent = &programs;
        QVERIFY(connectLinkTo(peer.portName()));
        QCheckBox* check = bar->findChild<QCheckBox*>(box);
        QVERIFY(check);

        for (const bool on : {false, true}) {
            if (check->isChecked() == on) {
                check->click(); // from the other state, so that the click is a change
                topmolt->getDevice()->notifyTimeOut();
            }
            // Let everything still pending go out first: the output mode init() chose and the
            // one a program read back reloads each take up to two ticks.
            for (int tick = 0; tick < 4; ++tick) {
                QTRY_COMPARE_WITH_TIMEOUT(topmolt->getDevice()->Get_busy(), uchar(0), 10000);
                topmolt->getDevice()->notifyTimeOut();
            }
            QTRY_COMPARE_WITH_TIMEOUT(topmolt->getDevice()->Get_busy(), uchar(0), 10000);
            peer.processor().clearFrames();

            check->click();
            QCOMPARE(check->isChecked(), on);
            QCOMPARE(zt_READ_DATA.data[imageByte], uchar(on ? 1 : 0));

            topmolt->getDevice()->notifyTimeOut();

            QList<int> expected{cmd};
            for (int block = 0; on && block < kProgBlockCount; ++block)
                expected << 0xF1; // a linked pair runs on merged values: the program is read back
            QTRY_COMPARE_WITH_TIMEOUT(commandsOf(peer.processor()).mid(0, expected.size()), expected, 60000);
            // The program read back may reload another output mode, which the same tick sends.
            QVERIFY(waitBehindMarker(peer.processor()));
            const QList<int> after = commandsOf(peer.processor()).mid(expected.size());
            QVERIFY2(after.isEmpty() || after == QList<int>{0xD1}, qPrintable(QString::number(after.size())));
            const ReceivedFrame link = peer.processor().receivedFrames().first();
            QCOMPARE(link.payload, QByteArray(1, 0x25) + char(on ? 1 : 0));
        }
        testformprogmangent = nullptr;
    }

    void loadedProgram_switchesToMusicButARecallKeepsTheView_data()
    {
        QTest::addColumn<int>("arg2");
        QTest::addColumn<int>("channelAfter");
        QTest::newRow("loaded") << 0 << 2;
        QTest::newRow("recall") << 100 << 7;
    }

    void loadedProgram_switchesToMusicButARecallKeepsTheView()
    {
        QFETCH(int, arg2);
        QFETCH(int, channelAfter);
        bar->channel_change(7);
        zt_READ_DATA.data[zt::dsk_aux_out_mode] = 0;
        log.clear();
        topmolt->getDevice()->notifyRefresh(refresh::CMD_DISP_DATA, 0, arg2);
        QCOMPARE(int(topmolt->getDevice()->getChannel()), channelAfter);
        QVERIFY(log.eventsOf(refresh::cmd_disMode).contains({251, 5, 0}));
    }

    void functionLock_showsTheOverlaysAndLocksTheModeSwitch()
    {
        IDEVICE* device = topmolt->getDevice();
        device->Set_Status(0, 1);
        device->Set_Status(1, 0x02);
        device->Set_Status(3, 0x10);
        device->notifyRefresh(refresh::CMD_CONNECT, 0, 0);
        QVERIFY(!overlay("HRT_mic")->isHidden());
        QVERIFY(overlay("HRT_mus")->isHidden());
        QVERIFY(overlay("HRT_main")->isHidden());
        QVERIFY(overlay("HRT_surr")->isHidden());
        QVERIFY(!button("SubSelcet")->isEnabled());

        device->Set_Status(0, 0);
        device->notifyRefresh(refresh::CMD_CONNECT, 0, 0);
        QVERIFY(overlay("HRT_mic")->isHidden());
        QVERIFY(button("SubSelcet")->isEnabled());
    }

    // Each lock bit alone shows its picture (microphones, music, main, surround) or locks the
    // output mode switch; the other bits and the lock flag clear show and lock nothing.
    void functionLock_eachBitShowsItsPictureOnly_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("modeSwitchLocked");
        QTest::newRow("microphones") << hex("01 02 00 00") << QStringList{"HRT_mic"} << false;
        QTest::newRow("music") << hex("01 00 02 00") << QStringList{"HRT_mus"} << false;
        QTest::newRow("main") << hex("01 00 00 01") << QStringList{"HRT_main"} << false;
        QTest::newRow("surround") << hex("01 80 00 00") << QStringList{"HRT_surr"} << false;
        QTest::newRow("output mode") << hex("01 00 00 10") << QStringList{} << true;
        QTest::newRow("every other bit") << hex("01 7D FD EE") << QStringList{} << false;
        QTest::newRow("lock flag clear") << hex("00 FF FF FF") << QStringList{} << false;
    }

    void functionLock_eachBitShowsItsPictureOnly()
    {
        QFETCH(QByteArray, status);
        QFETCH(QStringList, shown);
        QFETCH(bool, modeSwitchLocked);
        IDEVICE* device = topmolt->getDevice();
        for (int index = 0; index < 4; ++index)
            device->Set_Status(uchar(index), uchar(status[index]));
        device->notifyRefresh(refresh::CMD_CONNECT, 0, 0);
        for (const char* picture : {"HRT_mic", "HRT_mus", "HRT_main", "HRT_surr"})
            QVERIFY2(overlay(picture)->isHidden() != shown.contains(picture), picture);
        QCOMPARE(button("SubSelcet")->isEnabled(), !modeSwitchLocked);
        for (int index = 0; index < 4; ++index)
            device->Set_Status(uchar(index), 0);
        device->notifyRefresh(refresh::CMD_CONNECT, 0, 0);
    }

private:
    QPushButton* button(const char* name) const
    {
        return bar->findChild<QPushButton*>(QLatin1String(name));
    }

    QWidget* overlay(const char* name) const
    {
        return bar->findChild<QWidget*>(QLatin1String(name));
    }

    QString frameSheet(const char* name) const
    {
        return bar->findChild<QWidget*>(QLatin1String(name))->styleSheet();
    }

    void chooseAux(int mode)
    {
        button("SubSelcet")->menu()->actions().at(mode)->trigger();
    }

    PtyPeer peer;
    RefreshLog log;
    std::unique_ptr<FormChTool> bar;
};

int runChannelBarTests(int argc, char** argv)
{
    ChannelBarTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_channelbar.moc"
