/*
 * Tests the channel bar FormChTool through one bar built once for the whole run. Each test starts
 * from output mode menu entry 0 and view 2 with the refresh log cleared. Tests drive the bar with
 * channel_change, button clicks, menu actions and the device's refresh and tick notifications.
 * They then check the events RefreshLog recorded, the device's channel and EQ index, widget states
 * and style sheets, and the frames the PtyPeer's processor received over the link. Link and mode
 * bytes in the global zt_READ_DATA are shared across tests, so tests that set them put them back
 * to 0 afterwards.
 */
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
#include <QRegularExpression>
#include <QTest>

#include <iterator>
#include <memory>

using Events = QList<RefreshLog::Event>;
// Registers the event type with the meta-type system so that QTest columns of Events can hold it
// and QFETCH can read it back.
Q_DECLARE_METATYPE(RefreshLog::Event)

// Counts the style changes of a widget and everything inside it while it lives.
class StyleChangeCount : public QObject
{
public:
    // The filter goes on the whole application so it sees events sent to every descendant, not
    // just to root; eventFilter sorts out which events count.
    explicit StyleChangeCount(QWidget& root) : root(root) { qApp->installEventFilter(this); }
    // Removing the filter here stops the counting when the counter goes out of scope; root must
    // still exist until then, because eventFilter dereferences it.
    ~StyleChangeCount() override { qApp->removeEventFilter(this); }

    int count() const { return changes; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Checks isWidgetType before the static_cast, so only real widgets are tested for being
        // root or one of its descendants.
        if (event->type() == QEvent::StyleChange && watched->isWidgetType()
            && (watched == &root || root.isAncestorOf(static_cast<QWidget*>(watched))))
            ++changes;
        // Returning false lets every event reach its target unchanged; the filter only observes.
        return false;
    }

private:
    // Held by reference, so the watched widget must outlive the counter.
    QWidget& root;
    int changes = 0;
};

class ChannelBarTest : public QObject
{
    Q_OBJECT

private slots:
    // Every test shares this single bar, so its state carries from one test to the next; init()
    // brings it back to a common starting point.
    void initTestCase()
    {
        bar = std::make_unique<FormChTool>();
    }

    void cleanupTestCase()
    {
        // Destroys the bar when the test run ends instead of leaving it to the test object's
        // destructor.
        bar.reset();
    }

    void init()
    {
        // Output mode menu entry 0 restores what the tests with entry 1 change: the centre and
        // subwoofer buttons shown again.
        chooseAux(0);
        // View 2 (music L) is the baseline; several rows expect the channel to stay at 2
        // afterwards.
        bar->channel_change(2);
        // Clears after setup so that only the events a test causes are compared.
        log.clear();
    }

    void cleanup()
    {
        // Drops any link a test opened, then clears the four status bytes that the function lock
        // tests set.
        disconnectLink();
        for (uchar index : {0, 1, 2, 3})
            topmolt->getDevice()->Set_Status(index, 0);
    }

    // Views 0 to 11 raise three events, the paired views (0 to 3 and 7 to 10) add code 193, and
    // code 254 always comes last. For example, view 5 gives {224,5},{229,0},{235,5},{254,0}, and
    // view 8 inserts {193,8} before the last event. Views 12 and 13 raise only 235 and 254, view
    // 14 raises only 254, and the channel stays at init()'s 2 for these.
    void channelChange_raisesTheViewsRefreshes_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<Events>("events");
        QTest::addColumn<int>("channelAfter");

        for (int view = 0; view <= 11; ++view) {
            Events events = {{224, view, 0}, {229, 0, 0}, {235, view, 0}};
            // The same pairing rule as eventsOfView and the frame check below.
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

        // Setting the EQ index to 3 first shows whether the change resets it; it must stay at 3
        // for views 12 and above.
        topmolt->getDevice()->setEQIndex(3);
        // Cleared after setEQIndex so the comparison holds only the events of channel_change.
        log.clear();
        bar->channel_change(unsigned(view));

        QCOMPARE(log.events(), events);
        QCOMPARE(int(topmolt->getDevice()->getChannel()), channelAfter);
        // The index is checked only for the views that keep the channel.
        if (view >= 12)
            QCOMPARE(int(topmolt->getDevice()->getEQIndex()), 3);
    }

    void startUpView_isEchoThenMusic()
    {
        bar->set_mike();
        // Two complete view sequences, eventsOfView(6) and then eventsOfView(2): only the second
        // has code 193, since 6 is not a paired view.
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
            // Starts once from view 0 and once from the right-hand view 3.
            bar->channel_change(before);
            button("btnmusic")->click();
            QCOMPARE(int(topmolt->getDevice()->getChannel()), 2);
            QVERIFY(button("btnmusic")->isChecked());
        }
    }

    // Every button of the bar that chooses a view, clicked from the views its pair button or its
    // twin leaves behind, with its channel pair linked or not.
    void viewButton_selectsItsChannelAndSendsNothing_data()
    {
        // Each row clicks a named button after choosing a starting view, optionally sets one
        // pair's link byte, and names the view expected afterwards and the row button expected
        // checked.
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("linkByte"); // the pair's link byte set before the click; -1 none
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("shownChecked"); // the row's button left checked; empty: not checked here

        // One entry per button; the rows are generated from it below.
        const struct
        {
            const char* button;
            int view;
            int partnerView; // the view of the pair's other side; -1 for a single view
            int linkByte;
            const char* shownChecked;
        } buttons[] = {
            {"btnmike", 0, 1, zt::mic1_mic2_link, "btnmike"},
            {"Button_MIC_A", 0, 1, zt::mic1_mic2_link, "btnmike"},
            {"btnmike_1", 1, 0, zt::mic1_mic2_link, ""},
            {"Button_MIC_B", 1, 0, zt::mic1_mic2_link, ""},
            {"Button_MUS_L", 2, 3, zt::music_L_music_R_link, "btnmusic"},
            {"Button_MUS_R", 3, 2, zt::music_L_music_R_link, "btnmusic"},
            {"btnmain", 7, 8, zt::main_L_mian_R_link, "btnmain"},
            {"Button_MAIN_L", 7, 8, zt::main_L_mian_R_link, "btnmain"},
            {"Button_MAIN_R", 8, 7, zt::main_L_mian_R_link, "btnmain"},
            {"Button_SURR_L", 9, 10, zt::sur_L_sur_R_link, ""},
            {"Button_SURR_R", 10, 9, zt::sur_L_sur_R_link, ""},
            {"echoButton", 6, 11, -1, "echoButton"},
            {"revButton", 11, 6, -1, "revButton"},
            // Not checkable: the row keeps the mark of the music view init() chose.
            {"btnsub", 4, 5, -1, "btnmusic"},
            {"btncenter", 5, 4, -1, "btnmusic"},
            {"Button_record", 12, 2, -1, ""},
            {"pushButton_delay_compress", 13, 2, -1, ""},
        };
        // Every button is clicked from its own view and from its partner's view, and paired
        // buttons are also clicked with the link on. This gives up to four rows per button, for
        // example "btnmike after 0", "btnmike after 0, linked", "btnmike after 1" and "btnmike
        // after 1, linked".
        for (const auto& row : buttons) {
            for (const int before : {row.view, row.partnerView}) {
                for (const bool linked : {false, true}) {
                    // Single views have no link byte, so they get only unlinked rows.
                    if (linked && row.linkByte < 0)
                        continue;
                    QTest::addRow("%s after %d%s", row.button, before, linked ? ", linked" : "")
                        << row.button << before << (linked ? row.linkByte : -1) << row.view << row.shownChecked;
                }
            }
        }
        // The buttons that choose a side: checking the button first clears the side selector
        // of the view before, so they land on the first side from either.
        for (const int before : {2, 3})
            QTest::addRow("btnmusic after %d", before) << "btnmusic" << before << -1 << 2 << "btnmusic";
        // Button_SURR lands on view 9 with no row button checked.
        for (const int before : {9, 10})
            QTest::addRow("Button_SURR after %d", before) << "Button_SURR" << before << -1 << 9 << "";
        // btnsurround lands on view 6 and leaves echoButton checked.
        for (const int before : {6, 11})
            QTest::addRow("btnsurround after %d", before) << "btnsurround" << before << -1 << 6 << "echoButton";
    }

    void viewButton_selectsItsChannelAndSendsNothing()
    {
        QFETCH(QString, button);
        QFETCH(int, before);
        QFETCH(int, linkByte);
        QFETCH(int, view);
        QFETCH(QString, shownChecked);
        IDEVICE* device = topmolt->getDevice();
        // The link is needed so the test can check that the click sends no frame.
        QVERIFY(connectLinkTo(peer.portName()));
        // The output mode init() and the tests before chose goes out first, once a tick.
        for (int tick = 0; tick < 4; ++tick)
            device->notifyTimeOut();
        // After this wait, the frames for the earlier output mode are discarded, so only what
        // follows the click is judged.
        QVERIFY(waitBehindMarker(peer.processor()));
        peer.processor().clearFrames();
        // Sets only the row's link byte, or none when linkByte is -1; the same bytes are cleared
        // at the end so later tests start unlinked.
        for (const int byte : {zt::mic1_mic2_link, zt::music_L_music_R_link, zt::main_L_mian_R_link,
                               zt::sur_L_sur_R_link})
            zt_READ_DATA.data[byte] = byte == linkByte ? 1 : 0;
        // The starting view is chosen before setting the EQ index to 3, because choosing a channel
        // view resets the index to 0.
        bar->channel_change(unsigned(before));
        device->setEQIndex(3);
        log.clear();

        QPushButton* clicked = bar->findChild<QPushButton*>(button);
        QVERIFY(clicked);
        clicked->click();
        // One tick after the click, so anything the click queued for sending would go out before
        // the marker.
        device->notifyTimeOut();

        // The link's answers (the marker's among them) raise refreshes of their own whenever
        // they come; the view's are these five.
        Events viewEvents;
        // Keeps only the five codes that choosing a view raises, dropping the refreshes that link
        // answers cause.
        for (const RefreshLog::Event& event : log.events()) {
            if (QList<int>{224, 229, 235, 193, 254}.contains(std::get<0>(event)))
                viewEvents.append(event);
        }
        QCOMPARE(viewEvents, eventsOfView(view));
        const bool channelView = view <= 11;
        // Views 0 to 11 become the channel; views 12 and 13 leave it at 2.
        QCOMPARE(int(device->getChannel()), channelView ? view : 2); // 12 and 13 keep init()'s music L
        // Choosing a channel view resets the EQ index to 0; views 12 and 13 keep the 3 set above.
        QCOMPARE(int(device->getEQIndex()), channelView ? 0 : 3);
        // An empty list means nothing went out between the click and the marker.
        QCOMPARE(framesBeforeMarker(peer.processor()), QList<QByteArray>());

        // The bar marks the view: the row's button, the side selector and the frames of the
        // view, and the frame of the linked other side. The views that check only hidden
        // buttons leave the row as the auto-exclusive rules and the views before have it.
        for (const char* name : {"btnmusic", "btnmike", "echoButton", "revButton", "btnmain"}) {
            // An empty shownChecked skips this check, because the row's state then depends on what
            // earlier views left.
            if (!shownChecked.isEmpty())
                QVERIFY2(this->button(name)->isChecked() == (shownChecked == QLatin1String(name)), name);
        }
        // Indexed by view; entries 4 to 6 are empty because those views have no side selector.
        // Only the selector at index view may be checked, so after view 8 only Button_MAIN_R is
        // checked.
        const char* const sideSelectors[] = {"Button_MIC_A", "Button_MIC_B", "Button_MUS_L", "Button_MUS_R", "",
                                             "",             "",             "Button_MAIN_L", "Button_MAIN_R",
                                             "Button_SURR_L", "Button_SURR_R"};
        for (int side = 0; side < int(std::size(sideSelectors)); ++side) {
            if (*sideSelectors[side])
                QVERIFY2(this->button(sideSelectors[side])->isChecked() == (side == view), sideSelectors[side]);
        }
        // Indexed by view 0 to 13, one frame each.
        const char* const frames[] = {"groupBox_MIC_A", "groupBox_MIC_B", "groupBox_mus_l", "groupBox_mus_r",
                                      "groupBox_sub",   "groupBox_cent",  "groupBox_eff",   "groupBox_MAIN_L",
                                      "groupBox_MAIN_R", "groupBox_SURR_L", "groupBox_SURR_R", "groupBox_rev",
                                      "groupBox_record", "groupBox_decom"};
        const QString pairSheet = QStringLiteral("background-image: url(:/ve/VE/groupBox.png);");
        // First sides are 0, 2, 7 and 9 and pair with the next view; the others pair with the
        // previous one, so view 3 gives partner 2 and view 10 gives partner 9. partner is used
        // only when paired is true.
        const bool paired = view <= 3 || (view >= 7 && view <= 10);
        const bool firstSide = view == 0 || view == 2 || view == 7 || view == 9;
        const int partner = firstSide ? view + 1 : view - 1;
        // The view's own frame gets the pair sheet, or the groupBox2 sheet when unpaired. The
        // partner frame gets the pair sheet only with the link on. Every other frame has an empty
        // sheet, so linked view 8 marks frames 7 and 8, while view 4 marks only frame 4.
        for (int frame = 0; frame < int(std::size(frames)); ++frame) {
            QString expected;
            if (frame == view)
                expected = paired ? pairSheet : QStringLiteral("background-image: url(:/ve/VE/groupBox2.png);");
            else if (paired && frame == partner && linkByte >= 0)
                expected = pairSheet;
            QCOMPARE(frameSheet(frames[frame]), expected);
        }
        for (const int byte : {zt::mic1_mic2_link, zt::music_L_music_R_link, zt::main_L_mian_R_link,
                               zt::sur_L_sur_R_link})
            zt_READ_DATA.data[byte] = 0;
    }

    void viewFrames_markTheViewAndALinkedPartner()
    {
        // With main linked, choosing main R marks both main frames.
        zt_READ_DATA.data[zt::main_L_mian_R_link] = 1;
        bar->channel_change(8);
        QCOMPARE(frameSheet("groupBox_MAIN_R"), QStringLiteral("background-image: url(:/ve/VE/groupBox.png);"));
        QCOMPARE(frameSheet("groupBox_MAIN_L"), QStringLiteral("background-image: url(:/ve/VE/groupBox.png);"));
        QCOMPARE(button("Button_MAIN_R")->styleSheet(),
                 QStringLiteral("background-color: rgb(162, 162, 162);\ncolor: rgb(255, 255,255);"));

        // Unlinking and choosing main L clears the main R frame.
        zt_READ_DATA.data[zt::main_L_mian_R_link] = 0;
        bar->channel_change(7);
        QCOMPARE(frameSheet("groupBox_MAIN_R"), QString());

        // Single view 4 uses the groupBox2 sheet and clears the main frames, and Button_MAIN_L
        // takes the other text colour.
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
        // The linked row uses main R with the main link byte set.
        QTest::newRow("linked pair") << 8 << 1;
        QTest::newRow("unlinked pair") << 7 << 0;
        QTest::newRow("single view") << 4 << 0;
        QTest::newRow("view 13") << 13 << 0;
    }

    void viewFrames_sameViewAgain_restylesNothing()
    {
        QFETCH(int, view);
        QFETCH(int, linked);
        // The link byte must be in place before both changes, so the second change finds the same
        // marks.
        zt_READ_DATA.data[zt::main_L_mian_R_link] = uchar(linked);
        bar->channel_change(unsigned(view));

        // The counter starts after the first change, so only the repeated change is counted.
        const StyleChangeCount restyled(*bar);
        bar->channel_change(unsigned(view));

        QCOMPARE(restyled.count(), 0);
        // Cleared so later tests start with main unlinked.
        zt_READ_DATA.data[zt::main_L_mian_R_link] = 0;
    }

    void preOnTheCentreView_movesToMainAndSendsTheModeOnTheNextTick()
    {
        QVERIFY(connectLinkTo(peer.portName()));
        // Starts on centre view 5, one of the two views that output mode entry 1 removes.
        bar->channel_change(5);
        peer.processor().clearFrames();
        log.clear();

        chooseAux(1);

        // The centre view moves to main L, view 7.
        QCOMPARE(int(topmolt->getDevice()->getChannel()), 7);
        // Exactly one mode event, {251,5,1}.
        QCOMPARE(log.eventsOf(refresh::cmd_disMode), Events({{251, 5, 1}}));
        QVERIFY(button("btncenter")->isHidden());
        QVERIFY(button("btnsub")->isHidden());
        // The output mode is stored in the image at once.
        QCOMPARE(zt_READ_DATA.data[zt::dsk_aux_out_mode], uchar(1));
        // Nothing is sent until the next tick.
        QCOMPARE(receivedBeforeMarker(peer.processor()).size(), 0);

        // The tick sends the mode as one 0xD1 frame.
        topmolt->getDevice()->notifyTimeOut();
        QVERIFY(peer.processor().waitForFrames(1, 2000));
        const ReceivedFrame frame = peer.processor().receivedFrames().first();
        QCOMPARE(frame.cmd, uint8_t(0xD1));
        QCOMPARE(frame.payload, QByteArray::fromHex("2101"));

        // Going back to entry 0 shows the centre button again but leaves the channel on main L.
        chooseAux(0);
        QVERIFY(!button("btncenter")->isHidden());
        QCOMPARE(int(topmolt->getDevice()->getChannel()), 7);
    }

    // Pre outputs leave no centre or subwoofer view: only those two move to main L.
    void preOutputs_leaveOnlyTheCentreAndSubwooferViews_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("viewAfter");
        // Only the subwoofer and centre views move, both to view 7; the others keep their view.
        QTest::newRow("subwoofer") << 4 << 7;
        QTest::newRow("centre") << 5 << 7;
        QTest::newRow("music R") << 3 << 3;
        QTest::newRow("echo") << 6 << 6;
        QTest::newRow("main R") << 8 << 8;
        QTest::newRow("surround 1") << 9 << 9;
    }

    void preOutputs_leaveOnlyTheCentreAndSubwooferViews()
    {
        QFETCH(int, view);
        QFETCH(int, viewAfter);
        bar->channel_change(unsigned(view));
        log.clear();

        chooseAux(1);

        QCOMPARE(int(topmolt->getDevice()->getChannel()), viewAfter);
        // A surround mode event is raised only when the view had to move.
        QCOMPARE(log.eventsOf(refresh::cmd_surround_mode).size(), view == viewAfter ? 0 : 1);
        QVERIFY(button("btncenter")->isHidden());
        QVERIFY(button("btnsub")->isHidden());
    }

    // A loaded program sets each pair's two link boxes from its link byte, and no other pair's.
    void loadedProgram_setsEachPairsLinkBoxes_data()
    {
        QTest::addColumn<int>("imageByte");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("microphones") << zt::mic1_mic2_link << QStringList{"checkBox_mic_A", "checkBox_mic_B"};
        QTest::newRow("music") << zt::music_L_music_R_link << QStringList{"checkBox_mus_L", "checkBox_mus_R"};
        QTest::newRow("main") << zt::main_L_mian_R_link << QStringList{"checkBox_main_L", "checkBox_main_R"};
        QTest::newRow("surround") << zt::sur_L_sur_R_link << QStringList{"checkBox_surr_L", "checkBox_surr_R"};
    }

    void loadedProgram_setsEachPairsLinkBoxes()
    {
        QFETCH(int, imageByte);
        QFETCH(QStringList, boxes);
        const int linkBytes[] = {zt::mic1_mic2_link, zt::music_L_music_R_link, zt::main_L_mian_R_link,
                                 zt::sur_L_sur_R_link};
        // The linked pass sets the boxes and the unlinked pass must clear them again, so both
        // directions are checked.
        for (const bool linked : {true, false}) {
            for (const int byte : linkBytes)
                zt_READ_DATA.data[byte] = linked && byte == imageByte ? 1 : 0;
            // Uses the same refresh arguments as the recall row of
            // loadedProgram_switchesToMusicButARecallKeepsTheView.
            topmolt->getDevice()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 100);
            // The pattern matches every pair link box; any box outside the row's pair must be
            // unchecked.
            for (QCheckBox* box : bar->findChildren<QCheckBox*>(QRegularExpression(QStringLiteral("^checkBox_(mic|mus|main|surr)_"))))
                QVERIFY2(box->isChecked() == (linked && boxes.contains(box->objectName())), qPrintable(box->objectName()));
        }
    }

    void linkBox_onTheTick_sendsTheLinkAndReadsTheProgramBack_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("twin");
        QTest::addColumn<int>("cmd");
        QTest::addColumn<int>("imageByte");
        // Either box of a pair links the pair.
        QTest::newRow("music L") << "checkBox_mus_L" << "checkBox_mus_R" << 0x50 << zt::music_L_music_R_link;
        QTest::newRow("music R") << "checkBox_mus_R" << "checkBox_mus_L" << 0x50 << zt::music_L_music_R_link;
        QTest::newRow("microphone A") << "checkBox_mic_A" << "checkBox_mic_B" << 0x40 << zt::mic1_mic2_link;
        QTest::newRow("microphone B") << "checkBox_mic_B" << "checkBox_mic_A" << 0x40 << zt::mic1_mic2_link;
        QTest::newRow("main L") << "checkBox_main_L" << "checkBox_main_R" << 0x51 << zt::main_L_mian_R_link;
        QTest::newRow("main R") << "checkBox_main_R" << "checkBox_main_L" << 0x51 << zt::main_L_mian_R_link;
        QTest::newRow("surround L") << "checkBox_surr_L" << "checkBox_surr_R" << 0x54 << zt::sur_L_sur_R_link;
        QTest::newRow("surround R") << "checkBox_surr_R" << "checkBox_surr_L" << 0x54 << zt::sur_L_sur_R_link;
    }

    void linkBox_onTheTick_sendsTheLinkAndReadsTheProgramBack()
    {
        QFETCH(QString, box);
        QFETCH(QString, twin);
        QFETCH(int, cmd);
        QFETCH(int, imageByte);
        // The program form is local, so the global pointer to it is reset to nullptr before the
        // test returns.
        FormProg programs;
        programs.setTransferTiming(generousTransfers());
        testformprogmangent = &programs;
        QVERIFY(connectLinkTo(peer.portName()));
        QCheckBox* check = bar->findChild<QCheckBox*>(box);
        QCheckBox* twinBox = bar->findChild<QCheckBox*>(twin);
        QVERIFY(check && twinBox);

        for (const bool on : {false, true}) {
            // When the box is already in the target state, one click and a tick first make the
            // next click a real change.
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
            // Clicking one box also sets its twin and the pair's byte in the image.
            QCOMPARE(check->isChecked(), on);
            QCOMPARE(twinBox->isChecked(), on);
            QCOMPARE(zt_READ_DATA.data[imageByte], uchar(on ? 1 : 0));

            topmolt->getDevice()->notifyTimeOut();

            // Unlinking sends the link command alone; linking also reads back the program, one
            // 0xF1 command per block, kProgBlockCount in all.
            QList<int> expected{cmd};
            for (int block = 0; on && block < kProgBlockCount; ++block)
                expected << 0xF1; // a linked pair runs on merged values: the program is read back
            // Compares only the leading commands, allowing up to 60 seconds for the read-back.
            QTRY_COMPARE_WITH_TIMEOUT(commandsOf(peer.processor()).mid(0, expected.size()), expected, 60000);
            // The program read back may reload another output mode, which the same tick sends.
            QVERIFY(waitBehindMarker(peer.processor()));
            const QList<int> after = commandsOf(peer.processor()).mid(expected.size());
            // After the expected commands, either nothing follows or exactly one 0xD1 frame does.
            QVERIFY2(after.isEmpty() || after == QList<int>{0xD1}, qPrintable(QString::number(after.size())));
            const ReceivedFrame link = peer.processor().receivedFrames().first();
            // The link frame's payload is 0x25 followed by 1 when linked or 0 when unlinked.
            QCOMPARE(link.payload, QByteArray(1, 0x25) + char(on ? 1 : 0));
        }
        testformprogmangent = nullptr;
    }

    void loadedProgram_switchesToMusicButARecallKeepsTheView_data()
    {
        QTest::addColumn<int>("arg2");
        QTest::addColumn<int>("channelAfter");
        // The loaded row moves the view to music L, 2; the recall row keeps main L, 7.
        QTest::newRow("loaded") << 0 << 2;
        QTest::newRow("recall") << 100 << 7;
    }

    void loadedProgram_switchesToMusicButARecallKeepsTheView()
    {
        QFETCH(int, arg2);
        QFETCH(int, channelAfter);
        bar->channel_change(7);
        // Sets output mode 0 in the image so the refresh reports {251,5,0}.
        zt_READ_DATA.data[zt::dsk_aux_out_mode] = 0;
        log.clear();
        topmolt->getDevice()->notifyRefresh(refresh::CMD_DISP_DATA, 0, arg2);
        QCOMPARE(int(topmolt->getDevice()->getChannel()), channelAfter);
        QVERIFY(log.eventsOf(refresh::cmd_disMode).contains({251, 5, 0}));
    }

    void functionLock_showsTheOverlaysAndLocksTheModeSwitch()
    {
        IDEVICE* device = topmolt->getDevice();
        // Status byte 0 = 1 turns the lock on, 0x02 in byte 1 shows the microphone picture and
        // 0x10 in byte 3 locks the mode switch.
        device->Set_Status(0, 1);
        device->Set_Status(1, 0x02);
        device->Set_Status(3, 0x10);
        device->notifyRefresh(refresh::CMD_CONNECT, 0, 0);
        QVERIFY(!overlay("HRT_mic")->isHidden());
        QVERIFY(overlay("HRT_mus")->isHidden());
        QVERIFY(overlay("HRT_main")->isHidden());
        QVERIFY(overlay("HRT_surr")->isHidden());
        QVERIFY(!button("SubSelcet")->isEnabled());

        // Clearing byte 0 alone hides the picture and unlocks the switch, even though bytes 1 and
        // 3 still hold their bits.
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
        // The four hex bytes are status bytes 0 to 3 in order.
        QTest::newRow("microphones") << hex("01 02 00 00") << QStringList{"HRT_mic"} << false;
        QTest::newRow("music") << hex("01 00 02 00") << QStringList{"HRT_mus"} << false;
        QTest::newRow("main") << hex("01 00 00 01") << QStringList{"HRT_main"} << false;
        QTest::newRow("surround") << hex("01 80 00 00") << QStringList{"HRT_surr"} << false;
        QTest::newRow("output mode") << hex("01 00 00 10") << QStringList{} << true;
        // Byte 0 sets the lock and bytes 1 to 3 hold every bit except 0x80 and 0x02, 0x02, and
        // 0x10 and 0x01, the bits tested above.
        QTest::newRow("every other bit") << hex("01 7D FD EE") << QStringList{} << false;
        // Every bit is set but byte 0 is 0, so nothing is shown or locked.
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
        // Clears the bytes and refreshes so the next test starts with every picture hidden and the
        // switch enabled.
        for (int index = 0; index < 4; ++index)
            device->Set_Status(uchar(index), 0);
        device->notifyRefresh(refresh::CMD_CONNECT, 0, 0);
    }

private:
    // What choosing a view raises: views 0 to 11 select their channel and band 0, the views of a
    // channel pair also their gain, 12 and 13 only announce themselves; band 0 last in each case.
    static Events eventsOfView(int view)
    {
        // Views 12 and 13 only announce themselves.
        if (view >= 12)
            return {{235, view, 0}, {254, 0, 0}};
        Events events = {{224, view, 0}, {229, 0, 0}, {235, view, 0}};
        if (view <= 3 || (view >= 7 && view <= 10))
            events.append({193, view, 0});
        events.append({254, 0, 0});
        return events;
    }

    // Looks up a push button by object name; it returns nullptr when no such button exists.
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
        // Reads the style sheet of a frame looked up by object name.
        return bar->findChild<QWidget*>(QLatin1String(name))->styleSheet();
    }

    void chooseAux(int mode)
    {
        // Triggers output mode menu entry mode: 0 in init() and 1 in the tests that use the other
        // outputs.
        button("SubSelcet")->menu()->actions().at(mode)->trigger();
    }

    // Shared by every test; tests that need the link connect to its port.
    PtyPeer peer;
    // Records the refreshes the device raises; tests clear it before the step they judge.
    RefreshLog log;
    std::unique_ptr<FormChTool> bar;
};

// Runs every test function of ChannelBarTest; QTest::qExec returns nonzero when any test fails.
int runChannelBarTests(int argc, char** argv)
{
    ChannelBarTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_channelbar.moc"
