#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "LinkTestKit.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "ToolbarTestKit.h"
#include "formmikeeffect.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "ui_formmikeeffect.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace {

using Member = uchar FormMikeEffect::*;

Member memberNamed(const QString& name)
{
    static const QHash<QString, Member> members = {
        {"direct_gain", &FormMikeEffect::direct_gain}, {"echo_delay", &FormMikeEffect::echo_delay},
        {"rev_time", &FormMikeEffect::rev_time},       {"echo_gain", &FormMikeEffect::echo_gain},
        {"rev_made_vol", &FormMikeEffect::rev_made_vol}, {"rev_predelay", &FormMikeEffect::rev_predelay},
        {"echo_phase", &FormMikeEffect::echo_phase},   {"direct_phase", &FormMikeEffect::direct_phase},
        {"echo_delay_2", &FormMikeEffect::echo_delay_2},
    };
    return members.value(name);
}

// What a spin box or slider shows, in the box's display units.
double shownValue(QWidget* widget)
{
    if (auto* slider = qobject_cast<QAbstractSlider*>(widget))
        return slider->value();
    if (auto* box = qobject_cast<QSpinBox*>(widget))
        return box->value();
    return qobject_cast<QDoubleSpinBox*>(widget)->value();
}

QByteArray effectRecord(int size, std::initializer_list<std::pair<int, uchar>> bytes)
{
    QByteArray record(size, '\0');
    for (const auto& [index, value] : bytes)
        record[index] = char(value);
    return record;
}

} // namespace

// The echo and reverb page against the fake processor: edits, the tick's frames, the answers
// to the mode and room requests, program loads, the effect lock and the captions.
class MikeEffectTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        zt_READ_DATA = {};
        topmolt->getDevice()->SetLanguage(0);
        peer = std::make_unique<PtyPeer>();
        QVERIFY(connectLinkTo(peer->portName()));
        page = std::make_unique<FormMikeEffect>();
        page->resize(686, 300);
        QVERIFY(showActive(*page));
        QVERIFY(focus(widget("comboBox_echo_to_rev_1"))); // a control without a slot
        peer->processor().clearFrames();
    }

    void cleanup()
    {
        page.reset();
        disconnectLink();
        peer.reset();
        setStatus(QByteArray(4, '\0'));
    }

    void echoEdit_isStoredShownAndSentOnTheNextTick_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("input"); // a slider position, typed text or "click"
        QTest::addColumn<QString>("member");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("twin");
        QTest::addColumn<double>("twinShows");
        QTest::addColumn<int>("imageByte");
        QTest::addColumn<int>("imageAtEdit");
        QTest::addColumn<QByteArray>("frame");

        QTest::newRow("echo delay slider") << "sld_echo_delay" << "20" << "echo_delay" << 20 << "spinBox_echo_delay"
                                           << 200.0 << 0x79 << 20 << hex("112233A301410212146A445566");
        QTest::newRow("echo 2 delay slider") << "sld_echo_delay_2" << "20" << "echo_delay_2" << 20
                                             << "spinBox_echo_delay_2" << 200.0 << 0x7D << 20
                                             << requestFrame(0x41, hex("1614"));
        QTest::newRow("echo delay typed") << "spinBox_echo_delay" << "307" << "echo_delay" << 41 << "sld_echo_delay"
                                          << 41.0 << 0x79 << 41 << requestFrame(0x41, hex("1229"));
        QTest::newRow("reverb time typed") << "SpinBox_rev_delay" << "0.7" << "rev_time" << 2 << "sldr_rev_delay"
                                           << 2.0 << 0x9B << 2 << hex("112233A3014102330279445566");
        QTest::newRow("echo level typed") << "spinBox_echo_vol" << "-12.5" << "echo_gain" << 36 << "sldr_echo_vol"
                                          << 36.0 << 0x77 << 36 << hex("112233A3014102102478445566");
        QTest::newRow("warmth typed, stored by the tick") << "SpinBox_revVol" << "50" << "rev_made_vol" << 63
                                                          << "horizontalSlider_revVol" << 63.0 << 0xAD << 0
                                                          << hex("112233A3014102503F53445566");
        QTest::newRow("reverb pre-delay typed, shown again") << "spinBox_rev_predelay" << "57" << "rev_predelay" << 5
                                                             << "spinBox_rev_predelay" << 50.0 << 0x9A << 5
                                                             << requestFrame(0x41, hex("3205"));
        QTest::newRow("echo phase radio") << "btn_echo_phase_180" << "click" << "echo_phase" << 1 << "Echophase"
                                          << 0.0 << 0x78 << 1 << requestFrame(0x41, hex("1101"));
        QTest::newRow("direct phase radio") << "btn_direct_phase_180" << "click" << "direct_phase" << 1
                                            << "Drictphase" << 0.0 << 0x64 << 1 << requestFrame(0x41, hex("0701"));
        QTest::newRow("direct phase button") << "Drictphase" << "click" << "direct_phase" << 1
                                             << "Drictphase" << 1.0 << 0x64 << 1 << requestFrame(0x41, hex("0701"));
    }

    void echoEdit_isStoredShownAndSentOnTheNextTick()
    {
        QFETCH(QString, control);
        QFETCH(QString, input);
        QFETCH(QString, member);
        QFETCH(int, stored);
        QFETCH(QString, twin);
        QFETCH(double, twinShows);
        QFETCH(int, imageByte);
        QFETCH(int, imageAtEdit);
        QFETCH(QByteArray, frame);

        QWidget* edited = widget(control.toLatin1().constData());
        if (input == "click") {
            qobject_cast<QAbstractButton*>(edited)->click();
        } else if (auto* slider = qobject_cast<QSlider*>(edited)) {
            slider->setValue(0); // unfocused: not an edit
            QVERIFY(focus(slider));
            slider->setValue(input.toInt());
        } else {
            typeInto(qobject_cast<QAbstractSpinBox*>(edited), input);
        }

        QCOMPARE(int((*page).*memberNamed(member)), stored);
        QWidget* twinWidget = widget(twin.toLatin1().constData());
        if (auto* button = qobject_cast<QPushButton*>(twinWidget))
            QCOMPARE(button->isChecked(), twinShows != 0.0);
        else
            QCOMPARE(shownValue(twinWidget), twinShows);
        QCOMPARE(int(zt_READ_DATA.data[imageByte]), imageAtEdit);

        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({frame}));
        QCOMPARE(int(zt_READ_DATA.data[imageByte]), stored);
    }

    void displayFormats_ofTheReverbTimeLevelAndWarmth()
    {
        auto* time = page->findChild<QDoubleSpinBox*>("SpinBox_rev_delay");
        auto* echoLevel = page->findChild<QDoubleSpinBox*>("spinBox_echo_vol");
        auto* warmth = page->findChild<QSpinBox*>("SpinBox_revVol");
        page->rev_time = 55;
        page->echo_gain = 0;
        page->rev_made_vol = 63;
        page->loaddata();
        QCOMPARE(time->value(), 6.0);
        QCOMPARE(echoLevel->text(), QStringLiteral("静音")); // before the first tick: the form's text
        QCOMPARE(warmth->value(), 49);
        page->timeOut();
        QCOMPARE(echoLevel->text(), QStringLiteral("Mute"));
        topmolt->getDevice()->SetLanguage(1);
        page->timeOut();
        QCOMPARE(echoLevel->text(), QStringLiteral("静音"));
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
    }

    void pendingValues_goOutInTheTicksOrder()
    {
        slide("sld_direct_gain", 50);
        QVERIFY(focus(widget("comboBox_echo_type")));
        QTest::keyClick(widget("comboBox_echo_type"), Qt::Key_Down);
        slide("horizontalSlider_revVol", 100);
        slide("sldr_echo_predelay", 30);
        page->timeOut();

        QCOMPARE(receivedBeforeMarker(peer->processor(), 4).size(), 4);
        QList<QByteArray> payloads;
        for (const ReceivedFrame& frame : peer->processor().receivedFrames())
            payloads.append(frame.payload);
        QCOMPARE(payloads, QList<QByteArray>({hex("0132"), hex("1501"), hex("1E1E"), hex("5064")}));
    }

    void directGainMovedThreeTimes_goesOutOnTwoTicks()
    {
        QVERIFY(focus(widget("sld_direct_gain")));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(widget("sld_direct_gain"), Qt::Key_Left); // 99, 98, 97
        for (int tick = 0; tick < 3; ++tick)
            page->timeOut();
        slide("sldr_echo_depth", 10); // marks the end of the three ticks' frames
        page->timeOut();
        const QByteArray direct97 = requestFrame(0x41, hex("0161"));
        QCOMPARE(framesBeforeMarker(peer->processor(), 3),
                 QList<QByteArray>({direct97, direct97, requestFrame(0x41, hex("130A"))}));
    }

    void dualEcho_presetsTheSecondTapAndSendsOnlyTheModeRequest()
    {
        page->echo_delay = 1;
        page->echo_depth = 90;
        page->loaddata();
        peer->processor().setEffectReply(0x15, effectRecord(18, {{0, 0x15}, {1, 7}, {2, 80}, {3, 1}}));
        QVERIFY(focus(widget("comboBox_echo_type")));
        qobject_cast<QComboBox*>(widget("comboBox_echo_type"))->setCurrentIndex(2);

        QCOMPARE(int(page->echo_delay_2), 0);
        QCOMPARE(shownValue(widget("spinBox_echo_delay_2")), 100.0);
        QCOMPARE(int(page->echo_depth_2), 95);
        QCOMPARE(shownValue(widget("sldr_echo_depth_2")), 90.0);
        QCOMPARE(shownValue(widget("spinBox_echo_depth_2")), 90.0);
        QVERIFY(widget("echo2_disable_widget")->isHidden());
        QCOMPARE(int(zt_READ_DATA.data[zt::echo_mode]), 2);

        page->timeOut();
        QTRY_COMPARE_WITH_TIMEOUT(page->echo_delay_2, uchar(7), 5000);
        QCOMPARE(framesOf(peer->processor()), QList<QByteArray>({hex("112233A301410215025B445566")}));
        QCOMPARE(shownValue(widget("spinBox_echo_delay_2")), 135.0);
        QCOMPARE(shownValue(widget("sldr_echo_depth_2")), 80.0);
        QVERIFY(qobject_cast<QPushButton*>(widget("comboBox_echo_to_rev"))->isChecked());
        QCOMPARE(int(page->echo_to_rev), 1);
        QCOMPARE(int(zt_READ_DATA.data[zt::echo2_delay]), 0);
        QCOMPARE(int(zt_READ_DATA.data[zt::echo2_depth]), 0);
        page->timeOut();
        QCOMPARE(int(page->echo_delay_2), 7); // the answer is neither counted nor sent back
    }

    void room_showsItsTypicalTimeAtOnce_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("time");
        QTest::addColumn<double>("seconds");
        QTest::newRow("room") << 1 << 15 << 2.0;
        QTest::newRow("hall") << 2 << 23 << 2.8;
        QTest::newRow("church") << 3 << 31 << 3.6;
    }

    void room_showsItsTypicalTimeAtOnce()
    {
        QFETCH(int, room);
        QFETCH(int, time);
        QFETCH(double, seconds);
        QVERIFY(focus(widget("comboBox_rev_type")));
        qobject_cast<QComboBox*>(widget("comboBox_rev_type"))->setCurrentIndex(room);
        QCOMPARE(int(page->rev_time), time);
        QCOMPARE(shownValue(widget("SpinBox_rev_delay")), seconds);
        QCOMPARE(shownValue(widget("sldr_rev_delay")), double(time));
    }

    void hall_setsItsTimeAtOnce_andTheAnswerSetsTheReverb()
    {
        peer->processor().setEffectReply(0x34, effectRecord(14, {{0, 0x34}, {1, 3}, {2, 20}, {12, 100}}));
        QVERIFY(focus(widget("comboBox_rev_type")));
        qobject_cast<QComboBox*>(widget("comboBox_rev_type"))->setCurrentIndex(2);
        QCOMPARE(shownValue(widget("SpinBox_rev_delay")), 2.8);
        QCOMPARE(int(page->rev_time), 23);
        QCOMPARE(int(zt_READ_DATA.data[zt::rev_type]), 2);
        QCOMPARE(int(zt_READ_DATA.data[zt::rev_time]), 0);

        page->timeOut();
        QTRY_COMPARE_WITH_TIMEOUT(page->rev_time, uchar(20), 5000);
        QCOMPARE(framesOf(peer->processor()), QList<QByteArray>({hex("112233A301410234027A445566")}));
        QCOMPARE(shownValue(widget("spinBox_rev_predelay")), 30.0);
        QCOMPARE(shownValue(widget("SpinBox_rev_delay")), 2.5);
        QCOMPARE(shownValue(widget("SpinBox_revVol")), 78.0);
        QCOMPARE(int(page->rev_made_vol), 100);
    }

    void writeAnswerTaggedLikeAnEchoAnswer_leavesTheEchoAlone()
    {
        peer->processor().setEffectReply(0x15, effectRecord(18, {{0, 0x15}, {1, 7}, {2, 80}, {3, 1}}));
        QVERIFY(focus(widget("comboBox_echo_type")));
        QTest::keyClick(widget("comboBox_echo_type"), Qt::Key_Down);
        page->timeOut();
        QTRY_COMPARE_WITH_TIMEOUT(page->echo_depth_2, uchar(80), 5000);
        verifyEchoDepthKeptThroughAWriteAnsweredLikeAnEcho();
    }

    void echoModeChangedOnTwoTicks_appliesBothAnswers()
    {
        auto* mode = qobject_cast<QComboBox*>(widget("comboBox_echo_type"));
        QVERIFY(focus(mode));
        peer->processor().setEffectReply(0x15, effectRecord(18, {{0, 0x15}, {1, 5}, {2, 50}}));
        mode->setCurrentIndex(1);
        page->timeOut();
        QTRY_COMPARE_WITH_TIMEOUT(page->echo_delay_2, uchar(5), 5000);
        peer->processor().setEffectReply(0x15, effectRecord(18, {{0, 0x15}, {1, 9}, {2, 70}}));
        mode->setCurrentIndex(0);
        page->timeOut();
        QTRY_COMPARE_WITH_TIMEOUT(page->echo_delay_2, uchar(9), 5000);
        QCOMPARE(int(page->echo_depth_2), 70);
    }

    void echoModePickedOffline_expectsNoAnswer_onlyAnOnlinePicksAnswerApplies()
    {
        disconnectLink();
        auto* mode = qobject_cast<QComboBox*>(widget("comboBox_echo_type"));
        QVERIFY(focus(mode));
        mode->setCurrentIndex(2); // dual echo, which brings the second tap's controls
        page->timeOut(); // the mode request cannot go out
        QVERIFY(connectLinkTo(peer->portName()));
        verifyEchoDepthKeptThroughAWriteAnsweredLikeAnEcho();
        if (QTest::currentTestFailed())
            return;

        peer->processor().setEffectReply(0x15, effectRecord(18, {{0, 0x15}, {1, 7}, {2, 80}}));
        QVERIFY(focus(mode));
        mode->setCurrentIndex(1);
        page->timeOut();
        QTRY_COMPARE_WITH_TIMEOUT(page->echo_depth_2, uchar(80), 5000);
        QCOMPARE(shownValue(widget("sldr_echo_depth_2")), 80.0);
    }

    void programLoad_setsControlsAndMembersFromTheImage_data()
    {
        QTest::addColumn<int>("cmd");
        QTest::newRow("program loaded") << refresh::CMD_DISP_DATA;
        QTest::newRow("effect data") << refresh::cmd_yinchan_data;
    }

    void programLoad_setsControlsAndMembersFromTheImage()
    {
        QFETCH(int, cmd);
        zt_READ_DATA.data[zt::echo_to_rev] = 5;
        zt_READ_DATA.data[zt::echo_mode] = 7;
        zt_READ_DATA.data[zt::rev_type] = 4;
        zt_READ_DATA.data[zt::mic_dir_delay] = 6;
        zt_READ_DATA.data[zt::echo_delay] = 40;
        zt_READ_DATA.data[zt::rev_make_vol] = 127;
        topmolt->getDevice()->notifyRefresh(cmd, 0, 0);

        QVERIFY(qobject_cast<QPushButton*>(widget("comboBox_echo_to_rev"))->isChecked());
        QCOMPARE(int(page->echo_to_rev), 1);
        QCOMPARE(qobject_cast<QComboBox*>(widget("comboBox_echo_type"))->currentText(), QStringLiteral("双回声"));
        QCOMPARE(int(page->echo_type), 2);
        QVERIFY(widget("echo2_disable_widget")->isHidden());
        QCOMPARE(qobject_cast<QComboBox*>(widget("comboBox_rev_type"))->currentIndex(), -1);
        QCOMPARE(int(page->rev_type), 4);
        QCOMPARE(qobject_cast<QComboBox*>(widget("comboBox_Direct_marcodelay"))->currentText(), QStringLiteral("+3"));
        QCOMPARE(shownValue(widget("spinBox_echo_delay")), 300.0);
        QCOMPARE(shownValue(widget("SpinBox_revVol")), 100.0);
        QCOMPARE(int(page->direct_gain), 0);

        page->timeOut();
        page->timeOut();
        slide("sldr_echo_depth", 10); // marks the end: the load itself sent nothing
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({requestFrame(0x41, hex("130A"))}));
    }

    void stereoFromTheImage_keepsTheCoverHidden_monoShowsIt()
    {
        zt_READ_DATA.data[zt::echo_mode] = 1;
        topmolt->getDevice()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        QVERIFY(widget("echo2_disable_widget")->isHidden());

        QVERIFY(focus(widget("comboBox_echo_type")));
        qobject_cast<QComboBox*>(widget("comboBox_echo_type"))->setCurrentIndex(0);
        QVERIFY(!widget("echo2_disable_widget")->isHidden());
    }

    void channelView_choosesThePanel()
    {
        IDEVICE* device = topmolt->getDevice();
        device->setChannel(11);
        device->notifyRefresh(refresh::cmd_surround_mode, 11, 0);
        QCOMPARE(widget("revwidget")->geometry(), QRect(0, 0, 260, 330));
        QVERIFY(!widget("revwidget")->isHidden());
        QVERIFY(widget("echowidget")->isHidden());

        device->setChannel(3);
        device->notifyRefresh(refresh::cmd_surround_mode, 3, 0);
        QVERIFY(!widget("revwidget")->isHidden());
        QVERIFY(widget("echowidget")->isHidden());

        device->setChannel(6);
        device->notifyRefresh(refresh::cmd_surround_mode, 6, 0);
        QCOMPARE(widget("echowidget")->geometry(), QRect(0, 0, 260, 330));
        QVERIFY(!widget("echowidget")->isHidden());
        QVERIFY(widget("revwidget")->isHidden());
    }

    void effectLock_takesTheInputAway()
    {
        IDEVICE* device = topmolt->getDevice();
        device->Set_Status(0, 1);
        device->Set_Status(1, 0x04);
        device->notifyRefresh(refresh::CMD_CONNECT, 0, 0);
        QVERIFY(!widget("sld_echo_delay")->isEnabled());
        QVERIFY(!widget("sld_direct_gain")->isEnabled());
        QVERIFY(!widget("btn_echo_phase_180")->isEnabled());
        QVERIFY(!widget("THR_param")->isHidden());
        widget("sld_echo_delay")->setFocus();
        QTest::keyClick(widget("sld_echo_delay"), Qt::Key_Right);
        QCOMPARE(int(page->echo_delay), 20);
        page->timeOut();

        device->Set_Status(1, 0);
        device->notifyRefresh(refresh::CMD_CONNECT, 0, 0);
        QVERIFY(widget("sld_echo_delay")->isEnabled());
        QVERIFY(widget("sld_direct_gain")->isEnabled());
        QVERIFY(widget("THR_param")->isHidden());
        slide("sldr_echo_depth", 10);
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({requestFrame(0x41, hex("130A"))}));
    }

    // Group A bit 2 (the other effect parameters) takes every effect control away: the echo and
    // reverb panels, the mixer, the phase groups and all that lies beneath the overlay (the
    // effect ratio, feedback and tree groups, the link mode and echo-to-reverb boxes); no other
    // bit locks anything here. A key on a locked slider sends nothing.
    void effectLock_takesExactlyTheEffectControls_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QStringList>("locked");
        const QStringList effect{"echowidget",        "revwidget",          "groupBox",
                                 "groupBox_sub_phase12", "groupBox_sub_phase12_4", "groupBox_sub_phase12_5",
                                 "groupBox_Effec",    "groupBox_feedback",  "groupBox_effect",
                                 "comboBox_4",        "comboBox_echo_to_rev_1"};
        QTest::newRow("effect parameters") << hex("01 04 00 00") << effect;
        QTest::newRow("every other bit") << hex("01 FB FF FF") << QStringList{};
        QTest::newRow("lock off") << hex("00 FF FF FF") << QStringList{};
    }

    void effectLock_takesExactlyTheEffectControls()
    {
        QFETCH(QByteArray, status);
        QFETCH(QStringList, locked);
        const QList<QWidget*> liveBefore = liveInputControls(*page);
        connectWithStatus(status);
        verifyLockTakesExactly(*page, liveBefore, locked);
        QCOMPARE(widget("THR_param")->isHidden(), locked.isEmpty());

        widget("sld_echo_delay")->setFocus();
        QTest::keyClick(widget("sld_echo_delay"), Qt::Key_Right);
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor()).isEmpty(), !locked.isEmpty());
    }

    void captions_followTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("echoToReverb");
        QTest::addColumn<int>("echoToReverbPoints");
        QTest::addColumn<QString>("hall");
        QTest::addColumn<QString>("msSuffix");
        QTest::addColumn<QString>("sSuffix");
        QTest::newRow("English") << 0 << "EchoToReverb" << 8 << "Hall" << "ms" << "s";
        QTest::newRow("Chinese") << 1 << "回声到混响" << 9 << "大厅" << "毫秒" << "秒";
    }

    void captions_followTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, echoToReverb);
        QFETCH(int, echoToReverbPoints);
        QFETCH(QString, hall);
        QFETCH(QString, msSuffix);
        QFETCH(QString, sSuffix);
        topmolt->getDevice()->SetLanguage(uchar(language));
        page->timeOut(); // the first tick applies the language, whichever it is

        auto* label = page->findChild<QLabel*>("label_9");
        QCOMPARE(label->text(), echoToReverb);
        QCOMPARE(label->font().pointSize(), echoToReverbPoints);
        auto* rooms = page->findChild<QComboBox*>("comboBox_rev_type");
        QCOMPARE(rooms->count(), 4);
        QCOMPARE(rooms->itemText(2), hall);
        QCOMPARE(page->findChild<QSpinBox*>("spinBox_echo_delay")->suffix(), msSuffix);
        QCOMPARE(page->findChild<QSpinBox*>("spinBox_rev_predelay")->suffix(), msSuffix);
        QCOMPARE(page->findChild<QDoubleSpinBox*>("SpinBox_rev_delay")->suffix(), sSuffix);
        QCOMPARE(page->findChild<QSpinBox*>("spinBox_echo_delay_2")->suffix(), msSuffix); // the echo 2 units too
        QCOMPARE(page->font().family(), language == 0 ? topmolt->getDevice()->getFontEn().family()
                                                      : topmolt->getDevice()->getFontCn().family());
    }

    void controlsOutsideTheArea_keepTheirValuesButSendNothing()
    {
        slide("Slider_echoreverbdepth", 70);
        QCOMPARE(int(page->echoreverbdepth), 70);
        QCOMPARE(shownValue(widget("spinBox_echoreverbdepth")), 70.0);
        slide("horizontalSlider", 4);
        QCOMPARE(int(page->Effect_ratio), 4);
        QCOMPARE(qobject_cast<QComboBox*>(widget("comboBox"))->currentIndex(), 4);
        QVERIFY(focus(widget("comboBox_Direct_marcodelay")));
        QTest::keyClick(widget("comboBox_Direct_marcodelay"), Qt::Key_Down);
        QCOMPARE(int(page->Direct_marcodelay), 4);
        qobject_cast<QAbstractButton*>(widget("radioButton_2"))->click();
        QCOMPARE(int(page->FBC_MODE), 1);
        qobject_cast<QAbstractButton*>(widget("checkBox_FBC_SW"))->click();
        QCOMPARE(int(page->FBC_SW), 1);

        page->timeOut();
        page->timeOut();
        QCOMPARE(int(zt_READ_DATA.data[zt::mic_dir_delay]), 0);
        slide("sldr_echo_depth", 10); // marks the end: nothing went out before it
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({requestFrame(0x41, hex("130A"))}));
    }

    void form_roomItemsAndTheVisibleArea()
    {
        QWidget bare;
        Ui_FormMikeEffect form;
        form.setupUi(&bare);
        QCOMPARE(form.comboBox_rev_type->count(), 7);
        QCOMPARE(page->findChild<QComboBox*>("comboBox_rev_type")->count(), 4);

        const QRect shownArea(0, 0, 686, 300);
        for (const char* name : {"groupBox_Effec", "groupBox_feedback", "groupBox_effect", "comboBox_Direct_marcodelay",
                                 "groupBox_sub_phase12", "groupBox_sub_phase12_4", "groupBox_sub_phase12_5",
                                 "comboBox_4", "comboBox_echo_to_rev_1", "THR_param"}) {
            QWidget* legacy = widget(name);
            QVERIFY2(!legacy->isVisible() || !shownArea.intersects(legacy->geometry()), name);
        }
        QCOMPARE(page->children().indexOf(widget("THR_param")), 0);
    }

private:
    // A drag of the second tap's depth to 60 whose write the processor answers with a reply
    // tagged like an echo answer: no echo answer is due, so the page keeps the 60 it sent.
    void verifyEchoDepthKeptThroughAWriteAnsweredLikeAnEcho()
    {
        RefreshLog log;
        peer->processor().queueReply(0x41, hex("15"));
        slide("sldr_echo_depth_2", 60);
        page->timeOut();
        QTRY_COMPARE_WITH_TIMEOUT(log.eventsOf(refresh::CMD_READ_IN_MIC_FBC_PARA).size(), 1, 5000);
        QCoreApplication::processEvents(); // the page's queued refresh
        QCOMPARE(int(page->echo_depth_2), 60);
        QCOMPARE(shownValue(widget("sldr_echo_depth_2")), 60.0);
    }

    QWidget* widget(const char* name) const { return page->findChild<QWidget*>(QLatin1String(name)); }

    // The user drags a slider to a position.
    void slide(const char* name, int position)
    {
        auto* slider = qobject_cast<QSlider*>(widget(name));
        QVERIFY(focus(slider));
        slider->setValue(position);
    }

    std::unique_ptr<PtyPeer> peer;
    std::unique_ptr<FormMikeEffect> page;
};

int runMikeEffectTests(int argc, char** argv)
{
    MikeEffectTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mikeeffect.moc"
