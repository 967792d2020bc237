/*
 * Drives the whole Formdelaycompress page through a DynamicsSetup fixture: construction, program
 * loads, refreshes, the compressor curve, per-channel layout and locks. A load is simulated by
 * writing bytes or 16-bit words into zt_READ_DATA and then raising CMD_DISP_DATA on the shared
 * device. Lock states come from reconnecting the link to a fake processor behind a pseudo-terminal
 * peer. Tests then read the page's members, its widgets, the device cache and the frames the
 * processor settled on after a tick. The device returned by topmolt is shared across tests, so
 * cleanup puts its channel back to 0 after each one.
 */
#include "DataConf.h"
#include "DynamicsTestKit.h"
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "LinkTestKit.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "ToolbarTestKit.h"
#include "formdelaycompress.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSlider>
#include <QTest>

namespace {

IDEVICE* device()
{
    // The device lives on the global topmolt object and survives from test to test; only the state
    // cleanup resets, or a test sets itself, is known.
    return topmolt->getDevice();
}

// Every change counter of the page, for the "nothing pending" checks.
QList<const ChangeCounter*> countersOf(const Formdelaycompress& p)
{
    return {&p.kc_Adelay, &p.kc_Bdelay, &p.kc_Sdelay, &p.kc_Cdelay, &p.kc_Ldelay, &p.kc_Rdelay, &p.kc_SUdelay,
            &p.kc_SURdelay, &p.kc_compAMIC_switch, &p.kc_compBMIC_switch, &p.kc_compLmus_switch,
            &p.kc_compRmus_switch, &p.kc_compsub_switch, &p.kc_compcent_switch, &p.kc_compLmain_switch,
            &p.kc_compRmain_switch, &p.kc_compLsurr_switch, &p.kc_compRsurr_switch, &p.kc_compMIC_threshold,
            &p.kc_compMIC2_threshold, &p.kc_compMUS_threshold, &p.kc_compMUS2_threshold, &p.kc_compsub_threshold,
            &p.kc_compcent_threshold, &p.kc_compMAIN_threshold, &p.kc_compMAIN2_threshold,
            &p.kc_compSURR_threshold, &p.kc_compSURR2_threshold, &p.kc_compMIC_ratio, &p.kc_compMIC2_ratio,
            &p.kc_compMUS_ratio, &p.kc_compMUS2_ratio, &p.kc_compsub_ratio, &p.kc_compcent_ratio,
            &p.kc_compMAIN_ratio, &p.kc_compMAIN2_ratio, &p.kc_compSURR_ratio, &p.kc_compSURR2_ratio,
            &p.kc_sub_attack, &p.kc_sub_release, &p.kc_phase_sub, &p.kc_phase_cent, &p.KC_COMmodel0,
            &p.KC_COMmodel1, &p.mic_onlink, &p.mus_onlink, &p.main_onlink, &p.surr_onlink};
}

// True only if every counter listed in countersOf reports zero pending changes, meaning that
// whatever the test did left nothing queued for sending.
bool nothingPending(const Formdelaycompress& p)
{
    for (const ChangeCounter* counter : countersOf(p)) {
        if (counter->pending() != 0)
            return false;
    }
    return true;
}

// The channels that have a compressor block. Channel 6, which the layout rows call echo, and the
// views from 11 upward are not in the list.
const int kCompressorChannels[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10};

// Compressor block byte of a channel: blocks of seven in the image's slot order.
int blockByte(int slot, int field)
{
    // Each channel's block is seven bytes long, and field picks a byte within it: 0 switch, 1
    // threshold, 2 ratio. For example blockByte(7, 1) is the centre's threshold byte, because the
    // centre sits in slot 7 of the slot order used by
    // programLoad_takesEachChannelFromItsOwnBlocks.
    return zt::mic1_compress_switch + 7 * slot + field;
}

} // namespace

// The page's construction, program loads and refreshes, the compressor curve and the layout of
// each channel's group with its lock.
class DynamicsPageTest : public QObject
{
    Q_OBJECT

private slots:
    // Drops the page and its fixture, then resets the shared device channel so that the next test
    // does not start on the channel the previous one left selected.
    void cleanup()
    {
        setup.reset();
        device()->setChannel(0);
    }

    // Preloads the device cache with nonzero limiter values so the test can prove that
    // constructing the page zeroes them for every compressor channel.
    void construction_clearsTheCacheAndRaisesNothing()
    {
        for (int ch : kCompressorChannels) {
            device()->setlimitswitch(ch, 1);
            device()->setOutLimitThr(ch, 2);
            device()->setOutLimitHold(ch, 3);
        }
        setup = std::make_unique<DynamicsSetup>();
        Formdelaycompress& p = *setup->page;
        for (int ch : kCompressorChannels) {
            QCOMPARE(int(device()->getOutLimitswitch(ch)), 0);
            QCOMPARE(int(device()->getOutLimitThr(ch)), 0);
            QCOMPARE(int(device()->getOutLimitHold(ch)), 0);
        }
        // The expected defaults apply to every curve: 180 at both ends of the 33 volume points, 45
        // at the first of the six control bytes and 3 at the last.
        for (const MultiPointCurve& curve : p.curves) {
            QCOMPARE(int(curve.pointvol[0]), 180);
            QCOMPARE(int(curve.pointvol[32]), 180);
            QCOMPARE(int(curve.point6[0]), 45);
            QCOMPARE(int(curve.point6[5]), 3);
        }
        QCOMPARE(int(p.COMmodel), 1);
        QVERIFY(nothingPending(p));
        // Each lock overlay must start hidden; the object name goes into the failure message so
        // the one left showing is named.
        for (QWidget* overlay : {p.widget_LOCKMI, p.widget_LOCKCENT, p.widget_LOCKMAIN, p.widget_LOCKMUS,
                                 p.widget_LOCKSUB, p.widget_LOCKSURR, p.AMwidgetlock, p.BMwidgetlock,
                                 p.CENTwidgetlock, p.SRwidgetlock, p.SUwidgetlock, p.HTR_com, p.HTR_com2})
            QVERIFY2(overlay->isHidden(), qPrintable(overlay->objectName()));
        QVERIFY(p.widget_duozhedian->isHidden());
        QCOMPARE(p.tableWidgetcom->currentRow(), 0);
    }

    // Captions are set on a tick, not in the constructor. The first tick uses the default language
    // with English texts, and after SetLanguage(1) the next tick switches to the Chinese texts and
    // smaller fonts.
    void firstTick_setsTheCaptionsOfTheLanguage()
    {
        setup = std::make_unique<DynamicsSetup>(false);
        Formdelaycompress& p = *setup->page;
        setup->tick();
        QCOMPARE(p.label_96->text(), QString("Delay"));
        QCOMPARE(p.label_96->font().pointSize(), 12);
        QCOMPARE(p.delaySpinBox_7->suffix(), QString("ms"));
        QCOMPARE(p.label_25->text(), QString("In\ndB"));
        device()->SetLanguage(1);
        setup->tick();
        QCOMPARE(p.label_96->text(), QString("延迟"));
        QCOMPARE(p.label_25->text(), QString("输\n入\ndB"));
        QCOMPARE(p.label_83->text(), QString("超低音压限器"));
        QCOMPARE(p.label_97->text(), QString("压缩上冲时间"));
        QCOMPARE(p.delaySpinBox_9->suffix(), QString("毫秒"));
        QCOMPARE(p.spinBox_sub10->suffix(), QString("毫秒"));
        QCOMPARE(p.label_100->font().pointSize(), 9);
    }

    // Each row gives the word offset of a channel's delay in the image and the device channel that
    // must receive it; the row names give the channel.
    void programLoad_takesEveryChannelsDelayWord_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("ch");
        QTest::newRow("music L") << 0x0CA << 2;
        QTest::newRow("music R") << 0x0E5 << 3;
        QTest::newRow("main L") << 0x104 << 7;
        QTest::newRow("main R") << 0x12F << 8;
        QTest::newRow("subwoofer") << 0x158 << 4;
        QTest::newRow("centre") << 0x181 << 5;
        QTest::newRow("surround L") << 0x1AA << 9;
        QTest::newRow("surround R") << 0x1D5 << 10;
    }

    void programLoad_takesEveryChannelsDelayWord()
    {
        QFETCH(int, word);
        QFETCH(int, ch);
        setup = std::make_unique<DynamicsSetup>();
        // The top bit of the word must come out as delay switch 0x80, and the low bits as the
        // delay of 250.
        writeWord(zt_READ_DATA, word, 0x8000 | 250);
        device()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        QCOMPARE(device()->getOutDelay(ch), 250);
        QCOMPARE(int(device()->getDelaySwitch(ch)), 0x80);
    }

    // A full program load with known bytes, checked at the page's members, its widgets and the
    // device cache.
    void programLoad_reachesMembersCacheAndWidgetsAndSendsNothing()
    {
        setup = std::make_unique<DynamicsSetup>();
        Formdelaycompress& p = *setup->page;
        // 0x8064 carries the switch bit and delay 100, which the box shows in tenths as "10.0毫秒";
        // music R gets 100 without the switch bit, so its flag stays 0 and its button unchecked.
        writeWord(zt_READ_DATA, zt::music_L_delay, 0x8064);
        writeWord(zt_READ_DATA, zt::music_R_delay, 0x0064);
        writeWord(zt_READ_DATA, zt::cent_delay, 0x83E8);
        zt_READ_DATA.data[zt::music_L_music_R_link] = 1;
        zt_READ_DATA.data[blockByte(2, 0)] = 1;  // music L switch
        zt_READ_DATA.data[blockByte(2, 1)] = 54; // threshold
        zt_READ_DATA.data[blockByte(2, 2)] = 3;  // ratio 16:1
        // The centre's threshold byte 69 is the top of its box, 14.5 dB.
        zt_READ_DATA.data[blockByte(7, 1)] = 69; // centre threshold 14.5 dB
        zt_READ_DATA.data[blockByte(9, 1)] = 20; // surround R threshold
        zt_READ_DATA.data[blockByte(9, 2)] = 6;
        writeWord(zt_READ_DATA, zt::sub_compress_attack, 500);
        writeWord(zt_READ_DATA, zt::sub_compress_decay, 1000);
        zt_READ_DATA.data[zt::Comp_type] = 0;
        zt_READ_DATA.data[zt::sing_or_disco] = 1;
        zt_READ_DATA.data[zt::r_sub_phase] = 1;
        zt_READ_DATA.data[zt::cent_phase_r] = 1;
        device()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);

        QCOMPARE(p.Adelay.value(), 100);
        QCOMPARE(int(p.flagvalue2), 0x80);
        QCOMPARE(p.delaySpinBox->text(), QString("10.0毫秒"));
        QVERIFY(p.AMBut_switch->isChecked());
        QCOMPARE(p.Bdelay.value(), 100);
        QCOMPARE(int(p.flagvalue3), 0);
        QVERIFY(!p.BMBut_switch->isChecked());
        QCOMPARE(device()->getOutDelay(5), 1000);
        QCOMPARE(int(device()->getDelaySwitch(5)), 0x80);
        QCOMPARE(p.CentdelaySlider->value(), 1000);
        QCOMPARE(int(p.muslink), 1);
        QCOMPARE(int(p.Lmusswitch), 1);
        QCOMPARE(p.Lmus_switch->currentIndex(), 1);
        QCOMPARE(p.comp_comboBox_3->currentText(), QString("16:1"));
        QCOMPARE(p.comp_Slider_11->value(), 54);
        // Threshold byte 54 shows as -13.0, which fits half-dB steps up from the box's -40
        // minimum: -40 + 54 × 0.5 = -13.
        QCOMPARE(p.compSpinBox_12->value(), -13.0);
        QCOMPARE(int(device()->getOutLimitHold(2)), 54);
        QCOMPARE(p.compSpinBox_26->value(), 14.5);
        QCOMPARE(p.spinBox_sub9->value(), 500);
        QCOMPARE(p.subSlider_22->value(), 1000);
        QCOMPARE(int(p.COMmodel), 0);
        QCOMPARE(int(p.phase_sub), 1);
        QCOMPARE(int(p.phase_cent), 1);
        QVERIFY(p.Subphase->isChecked());
        QVERIFY(p.Centerphase->isChecked());
        // The curve ends showing surround right: threshold byte 20 is -30 dB, 128:1 is step 22.
        QCOMPARE(p.Compwidget->getTreshold(), -30.0f);
        QCOMPARE(p.Compwidget->getratio(), 22);
        QVERIFY(nothingPending(p));
        // After six ticks the processor must have received nothing, so a load only fills the page
        // and never echoes back what it read.
        setup->tick(6);
        QVERIFY(setup->settledFrames().isEmpty());
    }

    // The editor, its boxes and the curve a drag starts from show the loaded program.
    void programLoad_redrawsTheMultiPointEditor()
    {
        setup = std::make_unique<DynamicsSetup>(false);
        Formdelaycompress& p = *setup->page;
        // All 33 threshold points of the first curve become 150, and the six control bytes are
        // written at Mic1points.
        std::fill_n(zt_READ_DATA.data + zt::mic1_compress_thres_point, 33, 150);
        const uint8_t points[] = {40, 120, 100, 60, 156, 10};
        std::copy(std::begin(points), std::end(points), zt_READ_DATA.data + zt::Mic1points);
        device()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        QCOMPARE(int(p.Compwidget_3->get33point(0)), 150);
        // The boxes show twice the stored bytes: 40 becomes 80 in PX, 120 becomes 240 in PY, and
        // the last byte 10 becomes 20 in PY_3.
        QCOMPARE(p.PX->value(), 80);
        QCOMPARE(p.PY->value(), 240);
        QCOMPARE(p.PY_3->value(), 20);
    }

    void refreshes_yinchanDisModeAndSurroundModes()
    {
        setup = std::make_unique<DynamicsSetup>(false);
        Formdelaycompress& p = *setup->page;
        device()->setOutLimitHold(4, 40);
        // A yinchan refresh copies the subwoofer's stored threshold 40 into subthreshold and shows
        // it as -20.0 dB in the box.
        device()->notifyRefresh(refresh::cmd_yinchan_data, 0, 0);
        QCOMPARE(p.compSpinBox_25->value(), -20.0);
        QCOMPARE(int(p.subthreshold), 40);

        // A disMode refresh with first argument 4 leaves the auxiliary mode at 0; only the refresh
        // with first argument 5 below sets it to 1, retitles the delays for the surround pair and
        // shrinks the subwoofer group.
        device()->notifyRefresh(refresh::cmd_disMode, 4, 1);
        QCOMPARE(int(p.AuxChannelMode), 0);
        QCOMPARE(p.label_96->text(), QString("延时"));
        device()->notifyRefresh(refresh::cmd_disMode, 5, 1);
        QCOMPARE(int(p.AuxChannelMode), 1);
        QCOMPARE(p.label_102->text(), QString("环绕右延时"));
        QCOMPARE(p.label_96->text(), QString("环绕左延时"));
        QCOMPARE(p.Sub_groupBox->geometry(), QRect(0, 0, 301, 261));
        QVERIFY(p.widget->isHidden());

        // Surround mode 3 hides both surround groups, and mode 6 shows them again.
        device()->notifyRefresh(refresh::cmd_surround_mode3, 0, 0);
        QVERIFY(p.widget_surr->isHidden());
        QVERIFY(p.widget_Surr_Delay->isHidden());
        device()->notifyRefresh(refresh::cmd_surround_mode6, 0, 0);
        QVERIFY(!p.widget_surr->isHidden());
        QVERIFY(!p.widget_Surr_Delay->isHidden());
    }

    // Each row stores a threshold byte and a ratio index for one channel and gives what the curve
    // widget must show after OnrefshChCompress. The same ratio index maps to different curve steps
    // per channel: centre 3 shows 10, music 2 shows 12. A music index past its list shows 22, and
    // the subwoofer passes both values through on the widget's own scale.
    void compressorCurve_drawsTheChannelsThresholdAndRatio_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<float>("shownThreshold");
        QTest::addColumn<int>("shownRatio");
        QTest::newRow("centre 0 dB, 6:1") << 5 << 40 << 3 << 0.0f << 10;
        QTest::newRow("centre top, 16:1") << 5 << 69 << 8 << 14.5f << 16;
        QTest::newRow("music 8:1") << 2 << 54 << 2 << -13.0f << 12;
        QTest::newRow("music beyond its list") << 2 << 0 << 9 << -40.0f << 22;
        QTest::newRow("subwoofer on the widget's scale") << 4 << 80 << 7 << 0.0f << 7;
    }

    void compressorCurve_drawsTheChannelsThresholdAndRatio()
    {
        QFETCH(int, channel);
        QFETCH(int, threshold);
        QFETCH(int, ratio);
        QFETCH(float, shownThreshold);
        QFETCH(int, shownRatio);
        setup = std::make_unique<DynamicsSetup>(false);
        device()->setOutLimitHold(channel, uchar(threshold));
        device()->setOutLimitThr(channel, uchar(ratio));
        setup->page->OnrefshChCompress(channel);
        QCOMPARE(setup->page->Compwidget->getTreshold(), shownThreshold);
        QCOMPARE(setup->page->Compwidget->getratio(), shownRatio);
    }

    // For each channel the row gives which pair group and which switch must be the only ones
    // visible, that group's geometry, and whether the subwoofer switch, the centre group, the
    // curve area and the subwoofer group show. Empty strings mean that no pair group or switch
    // shows.
    void channelLayout_showsTheChannelsGroup_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("group"); // empty: no pair group
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("switchControl"); // shown, empty for none
        QTest::addColumn<bool>("subSwitch");
        QTest::addColumn<bool>("centre");
        QTest::addColumn<bool>("curveArea");
        QTest::addColumn<bool>("subGroup");
        QTest::newRow("mic A") << 0 << "widget_micA" << QRect(0, 160, 271, 120) << "AMIC_switch" << false << false
                               << true << true;
        QTest::newRow("mic B") << 1 << "widget_micB" << QRect(0, 160, 271, 120) << "BMIC_switch" << false << false
                               << true << true;
        QTest::newRow("music L") << 2 << "widget_musicl" << QRect(0, 160, 271, 120) << "Lmus_switch" << false << false
                                 << true << true;
        QTest::newRow("music R") << 3 << "widget_musicr" << QRect(0, 160, 271, 120) << "Rmus_switch" << false << false
                                 << true << true;
        QTest::newRow("subwoofer") << 4 << "" << QRect() << "" << true << false << true << true;
        QTest::newRow("centre") << 5 << "" << QRect() << "" << false << true << false << false;
        QTest::newRow("echo") << 6 << "" << QRect() << "" << false << true << true << true;
        QTest::newRow("main L") << 7 << "widget_mainl" << QRect(0, 0, 271, 131) << "" << false << false << false
                                << true;
        QTest::newRow("main R") << 8 << "widget_mainr" << QRect(0, 0, 271, 131) << "" << false << false << false
                                << true;
        // The surround column takes the subwoofer group's place in its smaller panel.
        QTest::newRow("surround L") << 9 << "widget_surl" << QRect(0, 24, 209, 144) << "" << false << false << true
                                    << false;
        QTest::newRow("surround R") << 10 << "widget_surR" << QRect(0, 24, 209, 144) << "Rsurr_switch" << false
                                    << false << true << false;
        // Views 11 to 13 and a negative channel fall to the same layout as echo: no pair group,
        // with the centre group, curve area and subwoofer group shown.
        QTest::newRow("reverb") << 11 << "" << QRect() << "" << false << true << true << true;
        QTest::newRow("record view") << 12 << "" << QRect() << "" << false << true << true << true;
        QTest::newRow("delay view") << 13 << "" << QRect() << "" << false << true << true << true;
        QTest::newRow("negative") << -1 << "" << QRect() << "" << false << true << true << true;
    }

    void channelLayout_showsTheChannelsGroup()
    {
        QFETCH(int, channel);
        QFETCH(QString, group);
        QFETCH(QRect, geometry);
        QFETCH(QString, switchControl);
        QFETCH(bool, subSwitch);
        QFETCH(bool, centre);
        QFETCH(bool, curveArea);
        QFETCH(bool, subGroup);
        setup = std::make_unique<DynamicsSetup>(false);
        Formdelaycompress& p = *setup->page;
        // The channel is stored in curlimit as it was passed, -1 included.
        p.SetModech(channel);
        QCOMPARE(p.curlimit, channel);
        const QStringList pairGroups = {"widget_micA", "widget_micB", "widget_musicl", "widget_musicr",
                                        "widget_mainl", "widget_mainr", "widget_surl", "widget_surR"};
        const QStringList switches = {"AMIC_switch", "BMIC_switch", "Lmus_switch", "Rmus_switch",
                                      "Lmain_switch", "Rmain_switch", "Lsurr_switch", "Rsurr_switch"};
        // Every pair group except the expected one must be hidden, and the expected one shown.
        for (const QString& name : pairGroups)
            QCOMPARE(!p.findChild<QWidget*>(name)->isHidden(), name == group);
        for (const QString& name : switches)
            QCOMPARE(!p.findChild<QWidget*>(name)->isHidden(), name == switchControl);
        if (!group.isEmpty())
            QCOMPARE(p.findChild<QWidget*>(group)->geometry(), geometry);
        QCOMPARE(!p.sub_switch->isHidden(), subSwitch);
        QCOMPARE(!p.widget_cent->isHidden(), centre);
        QCOMPARE(!p.comp_widget_comp->isHidden(), curveArea);
        QCOMPARE(!p.Sub_groupBox->isHidden(), subGroup);
        // With no lock set, the lock overlay stays hidden on every channel.
        QVERIFY(p.Thr_compress->isHidden());
    }

    void channelLayout_subwooferInAuxiliaryMode()
    {
        setup = std::make_unique<DynamicsSetup>(false);
        Formdelaycompress& p = *setup->page;
        // Switches to auxiliary mode 1 first, so SetModech(4) must lay the subwoofer out with the
        // auxiliary widgets rather than the plain subwoofer ones.
        device()->notifyRefresh(refresh::cmd_disMode, 5, 1);
        p.SetModech(4);
        QVERIFY(p.widget->isHidden());
        QVERIFY(!p.widget_4->isHidden());
        QCOMPARE(p.widget_4->geometry(), QRect(40, 130, 224, 95));
        QCOMPARE(p.label_102->text(), QString("环绕右延时"));
        QCOMPARE(p.widget_Sub->geometry(), QRect(5, 140, 301, 87));
    }

    void channelLayout_locksTheGroupOfALockedChannel()
    {
        setup = std::make_unique<DynamicsSetup>(false);
        Formdelaycompress& p = *setup->page;
        // relock's arguments are front, a, b and c. The first row locks through a = 0x80, which
        // takes both surround groups together with the curve.
        relock(0x01, 0x80, 0x00, 0x00);
        p.SetModech(9);
        QVERIFY(!p.Thr_compress->isHidden());
        QVERIFY(!p.widget_surl->isEnabled());
        QVERIFY(!p.Compwidget->isEnabled());
        p.SetModech(10);
        QVERIFY(!p.Thr_compress->isHidden());
        QVERIFY(!p.widget_surR->isEnabled());
        QVERIFY(p.widget_surl->isEnabled());

        // A centre lock through b = 0x80 must be released again when the view moves to a channel
        // that is not locked.
        relock(0x01, 0x00, 0x80, 0x00);
        p.SetModech(5);
        QVERIFY(!p.Thr_compress->isHidden());
        QVERIFY(!p.widget_cent->isEnabled());
        p.SetModech(10);
        QVERIFY(p.Thr_compress->isHidden());
        QVERIFY(p.widget_cent->isEnabled());
        QVERIFY(p.widget_surR->isEnabled());
        QVERIFY(p.Compwidget->isEnabled());

        // With a front byte of 0 none of the other bits lock anything, so the overlay stays hidden
        // even for surround.
        relock(0x00, 0x80, 0x80, 0x01);
        p.SetModech(9);
        QVERIFY(p.Thr_compress->isHidden());
    }

    // A channel's lock bit alone takes away exactly the group laid out for it with its switch
    // (the subwoofer its whole group, the centre its delay group); every other control of the
    // page stays live, the microphones have no lock here, and a key on a locked compressor
    // slider sends nothing.
    void channelLayout_lockTakesExactlyTheChannelsGroup_data()
    {
        // The status column holds the four lock bytes in relock's order. The single-channel rows
        // set only that channel's bit in a, b or c, and the "every other bit" rows set all bits
        // except that one.
        QTest::addColumn<int>("channel");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QStringList>("locked");
        QTest::addColumn<QString>("keyed"); // a compressor slider of the channel's group, or none
        QTest::newRow("music L") << 2 << hex("01 00 02 00") << QStringList{"widget_musicl", "Lmus_switch"}
                                 << "comp_Slider_11";
        QTest::newRow("music R") << 3 << hex("01 00 02 00") << QStringList{"widget_musicr", "Rmus_switch"}
                                 << "comp_Slider_12";
        QTest::newRow("subwoofer") << 4 << hex("01 00 20 00") << QStringList{"Sub_groupBox"} << "comp_Slider_28";
        QTest::newRow("centre") << 5 << hex("01 00 80 00") << QStringList{"widget_cent"} << "";
        QTest::newRow("main L") << 7 << hex("01 00 00 01") << QStringList{"widget_mainl", "Lmain_switch"} << "";
        QTest::newRow("main R") << 8 << hex("01 00 00 01") << QStringList{"Rmain_switch"} << ""; // its group is empty
        QTest::newRow("surround L") << 9 << hex("01 80 00 00") << QStringList{"widget_surl", "Lsurr_switch"}
                                    << "comp_Slider_15";
        QTest::newRow("surround R") << 10 << hex("01 80 00 00") << QStringList{"widget_surR", "Rsurr_switch"}
                                    << "comp_Slider_16";
        QTest::newRow("mic A: no lock here") << 0 << hex("01 FF FF FF") << QStringList{} << "";
        QTest::newRow("music L, every other bit") << 2 << hex("01 FF FD FF") << QStringList{} << "comp_Slider_11";
        QTest::newRow("subwoofer, every other bit") << 4 << hex("01 FF DF FF") << QStringList{} << "comp_Slider_28";
        QTest::newRow("centre, every other bit") << 5 << hex("01 FF 7F FF") << QStringList{} << "";
        QTest::newRow("main L, every other bit") << 7 << hex("01 FF FF FE") << QStringList{} << "";
        QTest::newRow("surround R, every other bit") << 10 << hex("01 7F FF FF") << QStringList{} << "comp_Slider_16";
        QTest::newRow("surround R, lock off") << 10 << hex("00 FF FF FF") << QStringList{} << "comp_Slider_16";
    }

    void channelLayout_lockTakesExactlyTheChannelsGroup()
    {
        QFETCH(int, channel);
        QFETCH(QByteArray, status);
        QFETCH(QStringList, locked);
        QFETCH(QString, keyed);
        setup = std::make_unique<DynamicsSetup>(false);
        Formdelaycompress& p = *setup->page;
        // The controls that accept input are captured before locking, so the check below can tell
        // exactly which of them the lock took away.
        const QList<QWidget*> liveBefore = liveInputControls(p);
        relock(uchar(status[0]), uchar(status[1]), uchar(status[2]), uchar(status[3]));
        p.SetModech(channel);
        verifyLockTakesExactly(p, liveBefore, locked);
        // The overlay shows if and only if the row expects something to be locked.
        QCOMPARE(p.Thr_compress->isHidden(), locked.isEmpty());
        if (keyed.isEmpty())
            return;

        // Waits until the processor is past everything queued so far and then clears its frames,
        // so that only frames caused by the key press are counted.
        QVERIFY(waitBehindMarker(setup->peer->processor()));
        setup->peer->processor().clearFrames();
        auto* slider = p.findChild<QSlider*>(keyed);
        slider->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(slider, Qt::Key_Right);
        setup->tick();
        // A key on a locked slider must send nothing, while an unlocked one must send at least one
        // frame.
        QCOMPARE(setup->settledFrames().isEmpty(), !locked.isEmpty());
    }

    // Each channel's compressor block and curves come from the image slot of that channel: a
    // load fills its members, controls and cache, and its curve arrays, and no other channel's.
    void programLoad_takesEachChannelFromItsOwnBlocks_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("slot");        // compressor block and curve, mic A to surround R
        QTest::addColumn<int>("points");      // control-point bytes
        QTest::addColumn<int>("switchValue"); // the centre's knee list reaches 6
        QTest::addColumn<int>("ratio");       // within the channel's list
        const struct
        {
            // Maps each device channel to its image slot: the slot order runs mic A, mic B, music
            // L and R, main L and R, subwoofer, centre, surround L and R. points is where that
            // channel's six control bytes start.
            int ch, slot, points, sw, ratio;
        } rows[] = {{0, 0, 0x874, 1, 6}, {1, 1, 0x87A, 1, 5},  {2, 2, 0x9CA, 1, 4}, {3, 3, 0x9D0, 1, 3},
                    {7, 4, 0x9D6, 1, 2}, {8, 5, 0x9DC, 1, 1},  {4, 6, 0x9E2, 1, 22}, {5, 7, 0x9E8, 6, 8},
                    {9, 8, 0x9EE, 1, 6}, {10, 9, 0x9F4, 1, 5}};
        for (const auto& r : rows)
            QTest::newRow(QByteArray::number(r.ch)) << r.ch << r.slot << r.points << r.sw << r.ratio;
    }

    void programLoad_takesEachChannelFromItsOwnBlocks()
    {
        QFETCH(int, channel);
        QFETCH(int, slot);
        QFETCH(int, points);
        QFETCH(int, switchValue);
        QFETCH(int, ratio);
        setup = std::make_unique<DynamicsSetup>(false);
        Formdelaycompress& p = *setup->page;
        // The same base as blockByte: a channel in slot 2 finds its block at 0x7D5 + 14.
        const int block = 0x7D5 + 7 * slot;
        // 69 is the centre box's top, 14.5 dB; 80 shows as 0.0 on the other channels' scale.
        const int threshold = channel == 5 ? 69 : 80;
        zt_READ_DATA.data[block] = uchar(switchValue);
        zt_READ_DATA.data[block + 1] = uchar(threshold);
        zt_READ_DATA.data[block + 2] = uchar(ratio);
        // Curves take 33 bytes each in slot order, so slot 7 starts at 0x880 + 231.
        const int curve = 0x880 + 33 * slot;
        zt_READ_DATA.data[curve] = 100;
        zt_READ_DATA.data[curve + 32] = 150; // the last of its 33 points
        const uint8_t handles[] = {40, 120, 100, 60, 156, 10};
        std::copy(std::begin(handles), std::end(handles), zt_READ_DATA.data + points);
        device()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);

        const CompressorChannel& c = compressorChannel(channel);
        QCOMPARE(cached(channel, Switch), switchValue);
        QCOMPARE(cached(channel, Threshold), threshold);
        QCOMPARE(cached(channel, Ratio), ratio);
        QCOMPARE(int(*compressorValue(p, channel, Ratio).first), ratio);
        QWidget* sw = p.findChild<QWidget*>(c.switchControl);
        // The switch is a combo on some channels and a checkable button on others: a combo must
        // show the stored index, and a button must be checked.
        QCOMPARE(sw->property(qobject_cast<QComboBox*>(sw) ? "currentIndex" : "checked").toInt(),
                 qobject_cast<QComboBox*>(sw) ? switchValue : 1);
        QCOMPARE(p.findChild<QComboBox*>(c.ratioCombo)->currentIndex(), ratio);
        QCOMPARE(p.findChild<QSlider*>(c.thresholdSlider)->value(), threshold);
        QCOMPARE(p.findChild<QDoubleSpinBox*>(c.thresholdBox)->value(), channel == 5 ? 14.5 : 0.0);
        // Only the loaded channel's curve gets the written values; the test expects zero in every
        // other channel's curve and cache.
        for (int other : kCompressorChannels) {
            const MultiPointCurve& loaded = *p.curveOf(other);
            const bool own = other == channel;
            QCOMPARE(int(loaded.pointvol[0]), own ? 100 : 0);
            QCOMPARE(int(loaded.pointvol[32]), own ? 150 : 0);
            QCOMPARE(int(loaded.point6[1]), own ? 120 : 0);
            QCOMPARE(int(loaded.point6[5]), own ? 10 : 0);
            if (!own) {
                QCOMPARE(cached(other, Threshold), 0);
                QCOMPARE(cached(other, Ratio), 0);
            }
        }
        QVERIFY(nothingPending(p));
    }

    // The phases follow the image's copy the dance flag names, on refresh 236 and on
    // changedance; refresh 194 only shows the phases the page holds.
    void phases_followTheCopyOfTheDanceFlag_data()
    {
        QTest::addColumn<int>("source"); // 236, 194, or 0 for changedance
        QTest::addColumn<int>("dance");
        QTest::addColumn<int>("sub");
        QTest::addColumn<int>("centre");
        // Sing copy: sub 1, centre 0; dance copy: sub 0, centre 1.
        QTest::newRow("236 sing") << 236 << 0 << 1 << 0;
        QTest::newRow("236 dance") << 236 << 1 << 0 << 1;
        QTest::newRow("changedance sing") << 0 << 0 << 1 << 0;
        QTest::newRow("changedance dance") << 0 << 1 << 0 << 1;
        QTest::newRow("194 keeps the page's phases") << 194 << 1 << 1 << 1;
    }

    void phases_followTheCopyOfTheDanceFlag()
    {
        QFETCH(int, source);
        QFETCH(int, dance);
        QFETCH(int, sub);
        QFETCH(int, centre);
        setup = std::make_unique<DynamicsSetup>(false);
        Formdelaycompress& p = *setup->page;
        // Both page phases start at 1 so the 194 row can show that it does not read the image: an
        // update would have brought one phase down to 0.
        p.phase_sub = 1;
        p.phase_cent = 1;
        zt_READ_DATA.data[zt::sing_or_disco] = uchar(dance);
        zt_READ_DATA.data[zt::sub_phase] = 1;
        zt_READ_DATA.data[zt::cent_phase] = 0;
        zt_READ_DATA.data[zt::r_sub_phase] = 0;
        zt_READ_DATA.data[zt::cent_phase_r] = 1;
        if (source == 0)
            p.changedance();
        else
            device()->notifyRefresh(source, 0, 0);
        QCOMPARE(int(p.phase_sub), sub);
        QCOMPARE(int(p.phase_cent), centre);
        QCOMPARE(p.Subphase->isChecked(), sub == 1);
        QCOMPARE(p.Centerphase->isChecked(), centre == 1);
        // Taking the phases must not queue anything for the processor.
        QVERIFY(nothingPending(p));
    }

    // Each auxiliary output mode lays out the subwoofer group: the subwoofer layout for 0 and
    // 3, the auxiliary layout for the others, with the surround delay titles for mode 1 only.
    void auxiliaryMode_laysOutTheSubwooferGroup_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("auxiliary");
        QTest::addColumn<QString>("rightTitle"); // label_102
        QTest::addColumn<QString>("leftTitle");  // label_96
        QTest::newRow("0") << 0 << false << "延时" << "延时";
        QTest::newRow("1") << 1 << true << "环绕右延时" << "环绕左延时";
        QTest::newRow("2") << 2 << true << "延时" << "延时";
        QTest::newRow("3") << 3 << false << "延时" << "延时";
        QTest::newRow("4 as 2") << 4 << true << "延时" << "延时";
    }

    void auxiliaryMode_laysOutTheSubwooferGroup()
    {
        QFETCH(int, mode);
        QFETCH(bool, auxiliary);
        QFETCH(QString, rightTitle);
        QFETCH(QString, leftTitle);
        setup = std::make_unique<DynamicsSetup>(false);
        Formdelaycompress& p = *setup->page;
        // Chinese captions are set first, because the titles checked below are the Chinese ones.
        device()->SetLanguage(1);
        setup->tick();
        // From the other layout, so every widget has to move.
        device()->notifyRefresh(refresh::cmd_disMode, 5, auxiliary ? 0 : 1);
        device()->notifyRefresh(refresh::cmd_disMode, 5, mode);
        QCOMPARE(int(p.AuxChannelMode), mode);
        QCOMPARE(p.widget->isHidden(), auxiliary);
        QCOMPARE(p.label_102->isHidden(), !auxiliary);
        QCOMPARE(p.label_100->isHidden(), auxiliary);
        QCOMPARE(p.widget_4->isHidden(), !auxiliary);
        QVERIFY(!p.SBut_switch->isHidden());
        // The auxiliary layout shortens the subwoofer group to 261 pixels high, and the subwoofer
        // layout keeps it at 275.
        QCOMPARE(p.Sub_groupBox->geometry(), auxiliary ? QRect(0, 0, 301, 261) : QRect(0, 0, 301, 275));
        if (auxiliary) {
            QCOMPARE(p.label_102->geometry(), QRect(10, 20, 100, 25));
            QCOMPARE(p.widget_4->geometry(), QRect(40, 130, 224, 95));
        }
        QCOMPARE(p.label_102->text(), rightTitle);
        QCOMPARE(p.label_96->text(), leftTitle);
    }

    // On the subwoofer view a load shows the single compressor curve again, also after the
    // multi-point view hid it.
    void programLoad_onTheSubwooferView_showsTheSingleCurve()
    {
        setup = std::make_unique<DynamicsSetup>(false);
        Formdelaycompress& p = *setup->page;
        // The multi-point button hides the single-curve widgets.
        p.ButDuozd->click();
        const QList<QWidget*> singleCurve{p.label_8, p.label_9, p.comp_widget_comp, p.widget_Ratio_Threshold};
        for (QWidget* w : singleCurve)
            QVERIFY(w->isHidden());
        device()->setChannel(5);
        // A load on the centre view leaves them hidden.
        device()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        for (QWidget* w : singleCurve)
            QVERIFY(w->isHidden());
        device()->setChannel(4);
        // The same load on the subwoofer view shows every one of them again.
        device()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        for (QWidget* w : singleCurve)
            QVERIFY2(!w->isHidden(), qPrintable(w->objectName()));
    }

private:
    // The processor's lock bytes as a fresh connect reports them.
    void relock(uchar front, uchar a, uchar b, uchar c)
    {
        // The lock bytes only reach the device on a connect, so the link is dropped and the new
        // bytes are set on the fake processor before reconnecting.
        disconnectLink();
        setup->peer->processor().setLockBytes(front, a, b, c);
        QVERIFY(connectLinkTo(setup->peer->portName()));
        // Confirms that the device now holds the new front_lockb, which must equal the third byte.
        QCOMPARE(int(device()->Get_Status().front_lockb), int(b));
    }

    // Created by each test with its own constructor argument, and reset in cleanup.
    std::unique_ptr<DynamicsSetup> setup;
};

int runDynamicsPageTests(int argc, char** argv)
{
    // Runs every private slot with the given arguments and returns QTest's result, 0 when all
    // pass.
    DynamicsPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dynamicspage.moc"
