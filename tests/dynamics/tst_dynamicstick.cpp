/*
 * Drives the dynamics page's periodic tick and checks its effects from the outside: the frames the
 * processor on the other end of the peer records, the bytes written into the shared zt_READ_DATA
 * cache, and the visibility and enabled state of the page's widgets. Each test builds a fresh
 * DynamicsSetup, puts values into the page's fields, raises their change counters, runs one or
 * more ticks and compares settledFrames against frames built with frame(). Several globals outlive
 * a test (the topmolt device, zt_READ_DATA, testformprogmangent, the scripted prompt log), so init
 * and cleanup reset the ones the tests read. Data-driven cases pair a _data method with the test
 * of the same name.
 */
#include "DataConf.h"
#include "DynamicsTestKit.h"
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "formdelaycompress.h"
#include "formprog.h"
#include "pagepointers.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

IDEVICE* device()
{
    // Every test reaches the device through the topmolt global, so delay settings, language and
    // refresh notices set here act on the same device the page uses.
    return topmolt->getDevice();
}

int countOf(const QList<QByteArray>& frames, int cmd)
{
    // Counts frames whose byte at index 5 equals cmd; each frame in the list must be at least six
    // bytes long.
    return int(std::count_if(frames.begin(), frames.end(), [cmd](const QByteArray& f) { return uchar(f[5]) == cmd; }));
}

// The link procedure's progress dialog: the one top-level progress dialog titled as it.
QProgressDialog* linkProgress()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QProgressDialog*>(w); dialog && dialog->windowTitle() == "Linking")
            return dialog;
    }
    return nullptr;
}

} // namespace

// The page's 50 ms tick against the fake processor: the send order, the phases with the dance
// flag, the delay divider, the mode, the links with their re-read, the overlays and the table.
class DynamicsTickTest : public QObject
{
    Q_OBJECT

private slots:
    // Empties the record of prompts shown, so each test's prompt checks count only its own
    // dialogs.
    void init() { scriptedPrompt().shown.clear(); }

    // Order matters: the page goes before the program manager, and the global pointer is cleared
    // before the FormProg it points at is destroyed. The heartbeat is stopped first so it cannot
    // fire into a later test.
    void cleanup()
    {
        heartbeat.stop();
        setup.reset();
        testformprogmangent = nullptr;
        programs.reset();
    }

    void sendTable_goesOutInItsOrderWithChannelAndValue()
    {
        setup = std::make_unique<DynamicsSetup>();
        Formdelaycompress& p = *setup->page;
        struct Send
        {
            uchar* value;
            ChangeCounter* counter;
            int cmd;
            int ch;
        };
        // Each entry pairs a page field and its counter with the command and channel the frame
        // must carry. The entries are listed in the order the tick is expected to send them.
        const Send table[] = {
            {&p.AMICswitch, &p.kc_compAMIC_switch, 0x30, 0}, {&p.BMICswitch, &p.kc_compBMIC_switch, 0x30, 1},
            {&p.compMIC_ratio, &p.kc_compMIC_ratio, 0x32, 0}, {&p.compMIC2_ratio, &p.kc_compMIC2_ratio, 0x32, 1},
            {&p.compMIC_threshold, &p.kc_compMIC_threshold, 0x31, 0},
            {&p.compMIC2_threshold, &p.kc_compMIC2_threshold, 0x31, 1},
            {&p.phase_sub, &p.kc_phase_sub, 0x52, 7}, {&p.phase_cent, &p.kc_phase_cent, 0x53, 7},
            {&p.Lmusswitch, &p.kc_compLmus_switch, 0x30, 2}, {&p.Rmusswitch, &p.kc_compRmus_switch, 0x30, 3},
            {&p.compMUS_ratio, &p.kc_compMUS_ratio, 0x32, 2}, {&p.compMUS2_ratio, &p.kc_compMUS2_ratio, 0x32, 3},
            {&p.compMUS_threshold, &p.kc_compMUS_threshold, 0x31, 2},
            {&p.compMUS2_threshold, &p.kc_compMUS2_threshold, 0x31, 3},
            {&p.Lmainswitch, &p.kc_compLmain_switch, 0x30, 7}, {&p.Rmainswitch, &p.kc_compRmain_switch, 0x30, 8},
            {&p.compMAIN_ratio, &p.kc_compMAIN_ratio, 0x32, 7}, {&p.compMAIN2_ratio, &p.kc_compMAIN2_ratio, 0x32, 8},
            {&p.compMAIN_threshold, &p.kc_compMAIN_threshold, 0x31, 7},
            {&p.compMAIN2_threshold, &p.kc_compMAIN2_threshold, 0x31, 8},
            {&p.Lsurrswitch, &p.kc_compLsurr_switch, 0x30, 9}, {&p.Rsurrswitch, &p.kc_compRsurr_switch, 0x30, 10},
            {&p.compSURR_ratio, &p.kc_compSURR_ratio, 0x32, 9}, {&p.compSURR2_ratio, &p.kc_compSURR2_ratio, 0x32, 10},
            {&p.compSURR_threshold, &p.kc_compSURR_threshold, 0x31, 9},
            {&p.compSURR2_threshold, &p.kc_compSURR2_threshold, 0x31, 10},
            {&p.centswitch, &p.kc_compcent_switch, 0x30, 5}, {&p.centratio, &p.kc_compcent_ratio, 0x32, 5},
            {&p.centthreshold, &p.kc_compcent_threshold, 0x31, 5}, {&p.subswitch, &p.kc_compsub_switch, 0x30, 4},
            {&p.subratio, &p.kc_compsub_ratio, 0x32, 4}, {&p.subthreshold, &p.kc_compsub_threshold, 0x31, 4},
        };
        QList<QByteArray> expected;
        // Every entry gets its own value, counting up from 10, so a frame sent on the wrong
        // channel or in the wrong place no longer matches. The values run from 10 to 41, and each
        // fits the uchar field.
        int value = 10;
        for (const Send& s : table) {
            *s.value = uchar(value);
            s.counter->raise();
            expected.append(frame(s.cmd, {s.ch, value}));
            ++value;
        }
        p.ktime_time = 1; // no delay tick
        setup->tick();
        QCOMPARE(setup->settledFrames(expected.size()), expected);
        // phase_sub is the seventh entry and phase_cent the eighth, so they got 16 and 17. The
        // cache must hold the same values, because with the dance flag clear the phases go to the
        // plain copies.
        QCOMPARE(int(zt_READ_DATA.data[zt::sub_phase]), 16);
        QCOMPARE(int(zt_READ_DATA.data[zt::cent_phase]), 17);
    }

    void phases_withTheDanceFlag_goToTheDanceCopyOneTickEach()
    {
        setup = std::make_unique<DynamicsSetup>();
        Formdelaycompress& p = *setup->page;
        // With sing_or_disco set, the phase writes are expected to go to the r_ copies of the
        // cache. The refresh notice that follows makes the page take its snapshot of that flag.
        zt_READ_DATA.data[zt::sing_or_disco] = 1;
        device()->notifyRefresh(refresh::cmd_surround_mode, 13, 0); // takes the snapshot
        p.phase_sub = 1;
        p.phase_cent = 1;
        p.kc_phase_sub.raise();
        p.kc_phase_cent.raise();
        p.kc_compsub_switch.raise();
        p.ktime_time = 1;
        setup->tick();
        // Only the sub phase goes out on the first tick, although three counters are raised. The
        // cent phase stays pending and the sub switch waits as well.
        QCOMPARE(setup->settledFrames(1), QList<QByteArray>{frame(0x52, {7, 1})});
        QCOMPARE(int(zt_READ_DATA.data[zt::r_sub_phase]), 1);
        QCOMPARE(int(zt_READ_DATA.data[zt::sub_phase]), 0);
        QCOMPARE(int(p.kc_phase_cent.pending()), 1);
        setup->tick();
        QCOMPARE(setup->settledFrames(2), (QList<QByteArray>{frame(0x52, {7, 1}), frame(0x53, {7, 1})}));
        QCOMPARE(int(zt_READ_DATA.data[zt::cent_phase_r]), 1);
        setup->tick();
        QCOMPARE(setup->settledFrames(3).size(), 3);
        // The third tick finally sends the subwoofer switch raised before the first tick. Its
        // value is 0 because the page field was never set.
        QCOMPARE(setup->frames().last(), frame(0x30, {4, 0}));
    }

    void delays_goOutOnEveryThirdTickFromTheCache_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("delay");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QByteArray>("expected");
        // In these rows the second byte is the delay's low byte (120 is 0x78, 1000 is 0xE8). The
        // third byte is the high byte with 0x80 added when the switch is on: 300 (0x12C) gives
        // 0x81, and 1000 (0x3E8) gives 0x83.
        QTest::newRow("music R on") << 3 << 120 << true << frame(0x50, {0x14, 0x78, 0x80});
        QTest::newRow("main R on") << 8 << 300 << true << frame(0x51, {0x14, 0x2C, 0x81});
        QTest::newRow("subwoofer off") << 4 << 200 << false << frame(0x52, {0x04, 0xC8, 0x00});
        QTest::newRow("centre on") << 5 << 1000 << true << frame(0x53, {0x04, 0xE8, 0x83});
        QTest::newRow("surround L") << 9 << 5 << false << frame(0x54, {0x04, 0x05, 0x00});
    }

    void delays_goOutOnEveryThirdTickFromTheCache()
    {
        QFETCH(int, channel);
        QFETCH(int, delay);
        QFETCH(bool, on);
        QFETCH(QByteArray, expected);
        setup = std::make_unique<DynamicsSetup>();
        Formdelaycompress& p = *setup->page;
        device()->setOutDelay(channel, delay);
        device()->setDelaySwitch(channel, on ? 0x80 : 0);
        // Maps each channel under test to the counter the page watches for that channel's delay.
        const QHash<int, ChangeCounter*> counters = {{3, &p.kc_Bdelay}, {8, &p.kc_Rdelay}, {4, &p.kc_Sdelay},
                                                     {5, &p.kc_Cdelay}, {9, &p.kc_SUdelay}};
        counters[channel]->raise();
        // With the divider starting at 0, the first two ticks must stay silent and the third must
        // send.
        p.ktime_time = 0;
        setup->tick(2); // 1 and 2 are no delay ticks
        QVERIFY(setup->settledFrames().isEmpty());
        setup->tick();
        QCOMPARE(setup->settledFrames(1), QList<QByteArray>{expected});
    }

    void delays_aCounterOfThreeSendsTwiceThreeTicksApart()
    {
        setup = std::make_unique<DynamicsSetup>();
        Formdelaycompress& p = *setup->page;
        device()->setOutDelay(2, 10);
        device()->setDelaySwitch(2, 0);
        // Raising the counter three times leaves three pending changes. The test expects two
        // frames from them and an empty counter at the end.
        for (int i = 0; i < 3; ++i)
            p.kc_Adelay.raise();
        // Starting the divider at 2 makes the very next tick a delay tick.
        p.ktime_time = 2;
        setup->tick();
        QCOMPARE(setup->settledFrames(1).size(), 1);
        setup->tick(2);
        QCOMPARE(setup->settledFrames().size(), 1);
        setup->tick();
        QCOMPARE(setup->settledFrames(2).size(), 2);
        // Channel 2's delay of 10 appears as 0x0A, with 0x00 after it because the switch is off.
        QCOMPARE(setup->frames().last(), frame(0x50, {0x04, 0x0A, 0x00}));
        QCOMPARE(int(p.kc_Adelay.pending()), 0);
    }

    void delays_theDividerRestartsAtZeroAndSends()
    {
        setup = std::make_unique<DynamicsSetup>();
        Formdelaycompress& p = *setup->page;
        device()->setOutDelay(10, 1);
        device()->setDelaySwitch(10, 0x80);
        p.kc_SURdelay.raise();
        // A divider far above the period is expected to be sent on at once and set back to 0.
        p.ktime_time = 10000;
        setup->tick();
        QCOMPARE(p.ktime_time, 0);
        QCOMPARE(setup->settledFrames(1), QList<QByteArray>{frame(0x54, {0x14, 0x01, 0x80})});
    }

    void releaseAndAttack_areWrittenAndSent()
    {
        setup = std::make_unique<DynamicsSetup>();
        Formdelaycompress& p = *setup->page;
        device()->setOutDelay(5, 7);
        device()->setDelaySwitch(5, 0);
        p.kc_Cdelay.raise();
        // The attack and release are words: 500 is 0x01F4 and 1000 is 0x03E8. Each goes out low
        // byte first on channel 4, as {4, 0xF4, 0x01} and {4, 0xE8, 0x03}.
        p.sub_release.set(1000);
        p.kc_sub_release.raise();
        p.sub_attack.set(500);
        p.kc_sub_attack.raise();
        p.ktime_time = 1; // no delay tick: only the attack
        setup->tick();
        QCOMPARE(setup->settledFrames(1), QList<QByteArray>{frame(0x33, {4, 0xF4, 0x01})});
        QCOMPARE(int(readWord(zt_READ_DATA, zt::sub_compress_attack)), 500);
        // After the first tick only the attack has reached the cache. The release must still read
        // 0 in both bytes.
        QCOMPARE(int(readWord(zt_READ_DATA, zt::sub_compress_decay)), 0);
        setup->tick();
        QCOMPARE(setup->settledFrames(3).size(), 3);
        // On the second tick, which is a delay tick, the centre delay goes out before the release.
        QCOMPARE(setup->frames()[1], frame(0x53, {0x04, 0x07, 0x00}));
        QCOMPARE(setup->frames()[2], frame(0x34, {4, 0xE8, 0x03}));
        QCOMPARE(int(zt_READ_DATA.data[zt::sub_compress_decay]), 0xE8);
        QCOMPARE(int(zt_READ_DATA.data[zt::sub_compress_decay + 1]), 0x03);
    }

    void viewMode_bothCountersSendTheCurrentMode()
    {
        setup = std::make_unique<DynamicsSetup>();
        Formdelaycompress& p = *setup->page;
        p.COMmodel = 1;
        p.KC_COMmodel0.raise();
        p.KC_COMmodel1.raise();
        p.ktime_time = 1;
        setup->tick();
        // Each of the two mode counters sends the current COMmodel on its own, so raising both
        // gives two identical frames.
        QCOMPARE(setup->settledFrames(2), (QList<QByteArray>{frame(0x36, {1}), frame(0x36, {1})}));
    }

    void offline_consumesTheCounterAndSendsNothingLater()
    {
        // Passing false gives a page with no live link. Link-dependent behaviour is then tested by
        // connecting later with connectLinkTo.
        setup = std::make_unique<DynamicsSetup>(false);
        Formdelaycompress& p = *setup->page;
        p.compMIC_ratio = 2;
        p.kc_compMIC_ratio.raise();
        setup->tick();
        // With no link the tick still consumes the counter. After connecting, no ratio frame may
        // appear, which shows the change was dropped and not held back.
        QCOMPARE(int(p.kc_compMIC_ratio.pending()), 0);
        QVERIFY(connectLinkTo(setup->peer->portName()));
        setup->peer->processor().clearFrames();
        setup->tick(3);
        QCOMPARE(countOf(setup->settledFrames(), 0x32), 0);
    }

    void offline_aLinkCounterStopsTheTickBeforeTheLanguage()
    {
        setup = std::make_unique<DynamicsSetup>(false);
        Formdelaycompress& p = *setup->page;
        p.mus_onlink.raise();
        p.compMIC_ratio = 2;
        p.kc_compMIC_ratio.raise();
        setup->tick(2);
        // Both counters are still pending after two ticks. The tick returns at the link counter
        // before it handles the ratio or applies any language text.
        QCOMPARE(int(p.mus_onlink.pending()), 1);
        QCOMPARE(int(p.kc_compMIC_ratio.pending()), 1);
        QCOMPARE(p.label_96->text(), QString("延时")); // the form's text: no language yet
    }

    void link_sendsWaitsAndRereadsTheProgram()
    {
        setup = std::make_unique<DynamicsSetup>();
        installPrograms();
        Formdelaycompress& p = *setup->page;
        RefreshLog refreshes;
        p.muslink = 1;
        p.mus_onlink.raise();
        // The link procedure waits inside the tick, so the tick must take at least 290 ms of wall
        // time.
        QElapsedTimer clock;
        clock.start();
        setup->tick();
        QVERIFY(clock.elapsed() >= 290);
        const QList<QByteArray> frames = setup->frames();
        QCOMPARE(frames.first(), frame(0x50, {0x25, 1}));
        // The re-read after linking is expected to be 42 reads, the first of them {0, 0}.
        QCOMPARE(countOf(frames, 0xF1), 42);
        QCOMPARE(frames[1], frame(0xF1, {0, 0}));
        // The display-data refresh arrives after the tick returns, so QTRY polls for it.
        QTRY_VERIFY(!refreshes.eventsOf(refresh::CMD_DISP_DATA).isEmpty());
        QProgressDialog* dialog = linkProgress();
        QVERIFY(dialog);
        QCOMPARE(dialog->labelText(), QString("Reading the linked channels..."));
        QVERIFY(scriptedPrompt().shown.isEmpty());
    }

    void unlink_sendsWithoutTheReread()
    {
        setup = std::make_unique<DynamicsSetup>();
        installPrograms();
        Formdelaycompress& p = *setup->page;
        p.mainlink = 0;
        p.main_onlink.raise();
        setup->tick();
        // The link procedure runs within the tick: a re-read would be queued by now.
        QCOMPARE(setup->settledFrames(), QList<QByteArray>{frame(0x51, {0x25, 0})});
    }

    // A tick nested in the wait of a link procedure does not start a second one; the link the
    // user sets meanwhile goes out as set once the first procedure, re-read and all, is over.
    void link_aNestedTickWaitsForTheRunningProcedure()
    {
        setup = std::make_unique<DynamicsSetup>();
        installPrograms();
        Formdelaycompress& p = *setup->page;
        // The processor's program holds the music pair linked and the main pair not, so the
        // first procedure's re-read brings the main pair's flag as 0.
        QByteArray image = setup->peer->processor().programImage(0);
        // The processor's stored program says music is linked and main is not. The first
        // procedure's re-read will therefore load main's flag as 0, unless the second procedure
        // runs after it.
        image[zt::music_L_music_R_link] = 1;
        image[zt::main_L_mian_R_link] = 0;
        setup->peer->processor().setProgramImage(0, image);
        p.comp_main_L->setChecked(false);
        p.muslink = 1;
        p.mus_onlink.raise();
        // 50 ms into the music procedure the user links the main pair.
        QTimer::singleShot(50, this, [&p] { p.comp_main_L->click(); });
        // For the first 250 ms of the music procedure's wait, the device gets a timeout notice
        // every 50 ms. This keeps the wait going while the click and the nested tick happen.
        connect(&heartbeat, &QTimer::timeout, this, [] { device()->notifyTimeOut(); });
        heartbeat.start(50);
        QTimer::singleShot(250, &heartbeat, &QTimer::stop);
        setup->tick();
        // The click during the wait raised main's counter. After the outer tick that counter must
        // be empty, with its procedure queued and not dropped.
        QCOMPARE(int(p.main_onlink.pending()), 0);
        // The link commands and each run of reads, in order.
        auto order = [this] {
            QList<int> runs;
            for (const QByteArray& f : setup->frames()) {
                const int cmd = uchar(f[5]);
                // Keeps each link command and collapses each run of consecutive reads into a
                // single 0xF1 entry. Two separate re-reads therefore show up as two entries.
                if (cmd == 0x50 || cmd == 0x51 || (cmd == 0xF1 && (runs.isEmpty() || runs.last() != 0xF1)))
                    runs.append(cmd);
            }
            return runs;
        };
        // Two full re-reads of 42 reads each make 84. The generous timeout covers both procedures
        // with their waits.
        QTRY_COMPARE_WITH_TIMEOUT(countOf(setup->frames(), 0xF1), 84, 40000);
        QCOMPARE(countOf(setup->settledFrames(), 0xF1), 84);
        QCOMPARE(order(), (QList<int>{0x50, 0xF1, 0x51, 0xF1}));
        QVERIFY(setup->frames().contains(frame(0x51, {0x25, 1})));
        // The main link must go out as the user set it (1) and never as the 0 that the first
        // re-read brought back.
        QVERIFY(!setup->frames().contains(frame(0x51, {0x25, 0})));
        QTRY_COMPARE(int(p.mainlink), 1);
        QVERIFY(p.comp_main_L->isChecked());
        QCOMPARE(int(zt_READ_DATA.data[zt::main_L_mian_R_link]), 1);
    }

    void link_aFailedRereadIsReported_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("English") << 0 << "Read" << "Read error.";
        QTest::newRow("Chinese") << 1 << "读参数" << "读参数出错";
    }

    void link_aFailedRereadIsReported()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, text);
        setup = std::make_unique<DynamicsSetup>();
        // The language is set before the procedure runs, because the error prompt's title and text
        // follow it.
        device()->SetLanguage(uchar(language));
        installPrograms();
        Formdelaycompress& p = *setup->page;
        // Sets the processor to stop answering read commands, so the re-read fails and a prompt is
        // expected.
        setup->peer->processor().setSilentFor(0xF1, 0);
        p.surrlink = 1;
        p.surr_onlink.raise();
        setup->tick();
        // A failed re-read produces exactly one prompt, with no repeats for the later reads.
        QCOMPARE(scriptedPrompt().shown.size(), 1);
        QCOMPARE(scriptedPrompt().shown.first().title, title);
        QCOMPARE(scriptedPrompt().shown.first().text, text);
    }

    void link_withoutAProgramManagerOnlySends()
    {
        setup = std::make_unique<DynamicsSetup>();
        // testformprogmangent is still null here because cleanup cleared it and installPrograms is
        // not called. The link frame goes out with no re-read and no prompt.
        Formdelaycompress& p = *setup->page;
        p.miclink = 1;
        p.mic_onlink.raise();
        setup->tick();
        QCOMPARE(setup->settledFrames(1), QList<QByteArray>{frame(0x40, {0x25, 1})});
        QVERIFY(scriptedPrompt().shown.isEmpty());
    }

    void curveOverlays_followTheLockOfTheViewShown()
    {
        setup = std::make_unique<DynamicsSetup>(false);
        Formdelaycompress& p = *setup->page;
        disconnectLink();
        // The lock bytes are set while the link is down, so the status is read when connectLinkTo
        // reconnects.
        setup->peer->processor().setLockBytes(0x01, 0x00, 0x20, 0x00);
        QVERIFY(connectLinkTo(setup->peer->portName()));
        p.curlimit = 4;
        p.COMmodel = 0;
        setup->tick();
        // Limit 4 in view 0 shows the first overlay and disables the compressor widget. The second
        // overlay stays hidden.
        QVERIFY(!p.HTR_com->isHidden());
        QVERIFY(!p.Compwidget->isEnabled());
        QVERIFY(p.HTR_com2->isHidden());
        p.curlimit = 6;
        setup->tick();
        QVERIFY(!p.HTR_com->isHidden());
        // Switching to view 1 hides the first overlay and enables the widget again, whatever the
        // limit.
        p.COMmodel = 1;
        setup->tick();
        QVERIFY(p.HTR_com->isHidden());
        QVERIFY(p.Compwidget->isEnabled());
    }

    // In the multi-point view the curve channel's lock bit alone takes the curve editor, its
    // handle boxes and its reset away, and nothing else; the other bits or the lock flag clear
    // leave the page live.
    void multiPointView_lockTakesExactlyTheCurveOfItsChannel_data()
    {
        QTest::addColumn<int>("curveChannel");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<bool>("locked");
        QTest::newRow("mic A") << 0 << QByteArray::fromHex("01020000") << true;
        QTest::newRow("music R") << 3 << QByteArray::fromHex("01000200") << true;
        QTest::newRow("subwoofer") << 4 << QByteArray::fromHex("01002000") << true;
        QTest::newRow("centre") << 5 << QByteArray::fromHex("01008000") << true;
        QTest::newRow("main L") << 7 << QByteArray::fromHex("01000001") << true;
        QTest::newRow("surround R") << 10 << QByteArray::fromHex("01800000") << true;
        QTest::newRow("mic A, every other bit") << 0 << QByteArray::fromHex("01FDFFFF") << false;
        QTest::newRow("subwoofer, every other bit") << 4 << QByteArray::fromHex("01FFDFFF") << false;
        QTest::newRow("main L, every other bit") << 7 << QByteArray::fromHex("01FFFFFE") << false;
        QTest::newRow("surround R, every other bit") << 10 << QByteArray::fromHex("017FFFFF") << false;
        QTest::newRow("centre, lock flag clear") << 5 << QByteArray::fromHex("00FFFFFF") << false;
    }

    void multiPointView_lockTakesExactlyTheCurveOfItsChannel()
    {
        QFETCH(int, curveChannel);
        QFETCH(QByteArray, status);
        QFETCH(bool, locked);
        setup = std::make_unique<DynamicsSetup>(false);
        Formdelaycompress& p = *setup->page;
        p.COMmodel = 1;
        p.curch = curveChannel;
        setup->tick();
        // Records which input controls are live before the lock, so the check afterwards can tell
        // exactly which ones the lock took away.
        const QList<QWidget*> liveBefore = liveInputControls(p);
        disconnectLink();
        setup->peer->processor().setLockBytes(uchar(status[0]), uchar(status[1]), uchar(status[2]), uchar(status[3]));
        QVERIFY(connectLinkTo(setup->peer->portName()));
        setup->tick();
        verifyLockTakesExactly(p, liveBefore,
                               locked ? QStringList{"Compwidget_3", "PX", "PY", "PX_2", "PY_2", "PX_3", "PY_3", "pushButton"}
                                      : QStringList{});
        // The multi-point overlay is shown exactly when the curve's channel is locked.
        QCOMPARE(p.HTR_com2->isHidden(), !locked);
    }

    void automaticMode_showsItsOverlayAndLocksNothing()
    {
        setup = std::make_unique<DynamicsSetup>(false);
        Formdelaycompress& p = *setup->page;
        // With the subwoofer in mode 0, the overlay must show while the subwoofer group stays
        // enabled. Mode 1 then hides the overlay.
        zt_READ_DATA.data[zt::sub_oper_mode] = 0;
        setup->tick();
        QVERIFY(!p.THR_param_3->isHidden());
        QVERIFY(p.Sub_groupBox->isEnabled());
        zt_READ_DATA.data[zt::sub_oper_mode] = 1;
        setup->tick();
        QVERIFY(p.THR_param_3->isHidden());
    }

    void outputTable_showsTheCurveOfTheChannel()
    {
        setup = std::make_unique<DynamicsSetup>(false);
        Formdelaycompress& p = *setup->page;
        p.COMmodel = 1;
        setup->tick();
        QTableWidget* table = p.tableWidgetshow;
        // Column 1 shows the output level of each curve point, with one decimal place.
        QCOMPARE(table->item(0, 1)->text(), QString("-81.0"));
        QCOMPARE(table->item(31, 1)->text(), QString("12.0"));
        QCOMPARE(table->item(32, 1)->text(), QString("14.5"));
        // These points of curves[0] are changed directly. The next tick must redraw them: 0 shows
        // as -90.0, 116 as -17.5 and 162 as -30.0.
        p.curves[0].pointvol[27] = 0;
        p.curves[0].pointvol[32] = 116;
        p.curves[0].pointvol[20] = 162;
        setup->tick();
        QCOMPARE(table->item(27, 1)->text(), QString("-90.0"));
        QCOMPARE(table->item(32, 1)->text(), QString("-17.5"));
        QCOMPARE(table->item(20, 1)->text(), QString("-30.0"));

        p.curves[0].pointvol[0] = 0;
        // In view 0 the table is not updated, so row 0 keeps -81.0 although point 0 was just set
        // to 0.
        p.COMmodel = 0;
        setup->tick();
        QCOMPARE(table->item(0, 1)->text(), QString("-81.0"));
        p.COMmodel = 1;
        // With curch 6, row 0 reads -81.0 again and not the -90.0 that the zeroed point would
        // give, so the table follows the chosen channel.
        p.curch = 6;
        setup->tick();
        QCOMPARE(table->item(0, 1)->text(), QString("-81.0"));
    }

    // An idle tick leaves the output column's cells alone; a changed point changes only the
    // text of its own cell.
    void outputTable_idleTickKeepsItsCells()
    {
        setup = std::make_unique<DynamicsSetup>(false);
        Formdelaycompress& p = *setup->page;
        p.COMmodel = 1;
        setup->tick();
        QTableWidget* table = p.tableWidgetshow;
        // Keeps the item pointers so the test can check afterwards that ticks update the text in
        // place and never replace the items.
        std::vector<QTableWidgetItem*> cells;
        for (int r = 0; r < zt::kCurvePointCount; ++r)
            cells.push_back(table->item(r, 1));
        // Counts dataChanged emissions. A tick that writes no text must emit none, and one changed
        // point must emit exactly one, for row 20, column 1.
        QSignalSpy changes(table->model(), &QAbstractItemModel::dataChanged);
        setup->tick();
        setup->tick();
        QCOMPARE(changes.count(), 0);

        p.curves[0].pointvol[20] = 162;
        setup->tick();
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).value<QModelIndex>(), table->model()->index(20, 1));
        QCOMPARE(table->item(20, 1)->text(), QString("-30.0"));
        for (int r = 0; r < zt::kCurvePointCount; ++r)
            QCOMPARE(table->item(r, 1), cells[std::size_t(r)]);
    }

private:
    void installPrograms()
    {
        // Creates the program manager and publishes it through the global the page reads. The
        // recorded frames are then cleared, so a test's counts start from its own tick.
        programs = std::make_unique<FormProg>();
        testformprogmangent = programs.get();
        setup->peer->processor().clearFrames();
    }

    // A new setup is created in each test and dropped in cleanup.
    std::unique_ptr<DynamicsSetup> setup;
    // Set only when a test needs a program manager; testformprogmangent points into it.
    std::unique_ptr<FormProg> programs;
    // Used only by the nested-link test, which connects it to the device's timeout notice and
    // stops it after 250 ms.
    QTimer heartbeat;
};

int runDynamicsTickTests(int argc, char** argv)
{
    DynamicsTickTest test;
    // Returns qExec's result, which is zero when every test passes.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dynamicstick.moc"
