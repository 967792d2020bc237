#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "LinkTestKit.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "SettingsTestKit.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "formdevicesetup.h"
#include "formprog.h"
#include "pagepointers.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

using E = RefreshLog::Event;

QByteArray startBlock()
{
    const uchar bytes[] = {50, 50, 50, 61, 60, 61, 0, 0, 0, 60, 0, 0, 0, 60, 0, 61, 41,
                           0,  0,  0,  0,  0,  3, 3, 71, 41, 10, 9, 6, 0, 60, 60, 60};
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// The user sets a spin box to a value in one step, as with the wheel: one edit. Beforehand the
// box is moved away from the value without focus, which is no edit.
void editTo(QAbstractSpinBox* box, const QString& text)
{
    box->clearFocus();
    if (auto* whole = qobject_cast<QSpinBox*>(box)) {
        whole->setValue(text.toInt() == whole->minimum() ? whole->maximum() : whole->minimum());
        QVERIFY(focus(box));
        whole->setValue(text.toInt());
    } else if (auto* decimal = qobject_cast<QDoubleSpinBox*>(box)) {
        decimal->setValue(text.toDouble() == decimal->minimum() ? decimal->maximum() : decimal->minimum());
        QVERIFY(focus(box));
        decimal->setValue(text.toDouble());
    }
}

// Counts the style and font changes a widget is told of.
class RestyleCounter : public QObject
{
public:
    explicit RestyleCounter(QWidget& watched) { watched.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
            ++count;
        return false;
    }
};

const char* const kPageSheet = "background-color: rgba(63, 63, 63, 255);\ncolor: rgb(255, 255, 255);";

} // namespace

// The device settings page against the fake processor: its block, edits sent as configuration
// items on the tick with the announcements around them, program loads, the function lock and
// the Bluetooth name.
class DeviceSetupTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        zt_READ_DATA = {};
        topmolt->getDevice()->SetLanguage(0);
        peer = std::make_unique<PtyPeer>();
        QVERIFY(connectLinkTo(peer->portName()));
        page = std::make_unique<FormDeviceSetup>();
        page->resize(691, 364);
        QVERIFY(showActive(*page));
        page->timeOut(); // the start maxima go out on the first two ticks
        page->timeOut();
        QVERIFY(peer->processor().waitForFrames(6, 5000));
        QVERIFY(waitUntilPeerQuiet(peer->processor()));
        peer->processor().clearFrames();
        observer = std::make_unique<RefreshLog>();
    }

    void cleanup()
    {
        setStatus(QByteArray(4, '\0'));
        observer.reset();
        page.reset();
        disconnectLink();
        peer.reset();
    }

    void startBlock_isWrittenAsOneFrame()
    {
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(page->pt.pdata), 33), startBlock());
        page->all_input_device_data(page->all_get_device_data());
        const QList<QByteArray> frames = framesBeforeMarker(peer->processor(), 2);
        QCOMPARE(frames.size(), 2); // 0x16, then 0xD2
        const QByteArray frame = frames.last();
        QCOMPARE(frame, requestFrame(0xD2, startBlock()));
        QCOMPARE(uchar(frame.at(frame.size() - 4)), uchar(0x61));
    }

    void edit_isSentAsOneItemOnTheNextTick_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("input"); // typed text, or a combo index as "#n"
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("imageByte");
        QTest::addColumn<int>("imageValue");

        QTest::newRow("microphone maximum") << "spinbox_mike_max" << "40" << hex("0128") << zt::mike_max << 40;
        QTest::newRow("music EQ 6.6") << "spinbox_music_peq_gain" << "6.6" << hex("1D06") << zt::music_peq_gain_max << 6;
        QTest::newRow("music EQ 6.1") << "spinbox_music_peq_gain" << "6.1" << hex("1D01") << zt::music_peq_gain_max << 1;
        QTest::newRow("music EQ 12.0") << "spinbox_music_peq_gain" << "12.0" << hex("1D3C") << zt::music_peq_gain_max
                                       << 60;
        QTest::newRow("centre mute") << "spinbox_cent_max" << "-30.5" << hex("0300") << zt::cent_max << 0;
        QTest::newRow("centre +6") << "spinbox_cent_max" << "6.0" << hex("0349") << zt::cent_max << 73;
        QTest::newRow("optical input") << "comboBox_music_line_input_select" << "#2" << hex("0801") << zt::ad_spdif << 1;
        QTest::newRow("IN2") << "comboBox_music_line_input_select" << "#1" << hex("0601") << zt::input_sel << 1;
        QTest::newRow("small signal") << "spinbox_AGC_lowsig_thre" << "-20" << hex("7B29") << -1 << 0;
        QTest::newRow("detection long") << "comboBox_att" << "#2" << hex("D70B") << -1 << 0;
        QTest::newRow("detection short") << "comboBox_att" << "#0" << hex("D705") << -1 << 0;
        QTest::newRow("boot Theater") << "comboBox_init_effect" << "#3" << hex("1104") << zt::init_effect << 4;
        QTest::newRow("boot Custom") << "comboBox_init_effect" << "#4" << hex("1105") << zt::init_effect << 5;
    }

    void edit_isSentAsOneItemOnTheNextTick()
    {
        QFETCH(QString, control);
        QFETCH(QString, input);
        QFETCH(QByteArray, payload);
        QFETCH(int, imageByte);
        QFETCH(int, imageValue);

        QWidget* edited = page->findChild<QWidget*>(control);
        QVERIFY(edited);
        if (input.startsWith('#')) {
            auto* combo = qobject_cast<QComboBox*>(edited);
            if (input.mid(1).toInt() == combo->currentIndex())
                combo->setCurrentIndex(input.mid(1).toInt() == 0 ? 1 : 0); // unfocused: no edit
            QVERIFY(focus(combo));
            combo->setCurrentIndex(input.mid(1).toInt());
        } else {
            editTo(qobject_cast<QAbstractSpinBox*>(edited), input);
        }
        if (imageByte >= 0)
            QCOMPARE(int(zt_READ_DATA.data[imageByte]), imageValue);

        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({requestFrame(0xD1, payload)}));
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>({requestFrame(0xD1, payload)}));
    }

    void maxima_areAnnouncedAroundTheirItem()
    {
        editTo(page->findChild<QAbstractSpinBox*>("spinbox_mike_max"), "40");
        page->timeOut();
        QCOMPARE(observer->events(), (QList<E>{E{226, 40, 0}}));
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({hex("112233A301D10201287D445566")}));
        observer->clear();

        editTo(page->findChild<QAbstractSpinBox*>("spinbox_mike_peq_gain"), "9.0");
        page->timeOut();
        QCOMPARE(observer->events(), (QList<E>{E{226, 30, 100}, E{236, 0, 0}}));
        QCOMPARE(int(zt_READ_DATA.data[zt::mike_peq_gain_max]), 30);
        QCOMPARE(int(topmolt->getDevice()->getDeviceSetupByte(30)), 30);
    }

    void twoStepsBetweenTicks_sendTheValueOnTwoTicks()
    {
        auto* box = page->findChild<QAbstractSpinBox*>("spinbox_music_check_threshold");
        QVERIFY(box);
        QVERIFY(focus(box));
        box->stepBy(-1); // 60 dB -> 59 -> 58
        box->stepBy(-1);
        const QByteArray item = requestFrame(0xD1, hex("093A"));
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({item}));
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor(), 2), QList<QByteArray>({item, item}));
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>({item, item}));
    }

    void everyRowRaised_sendsOneTickOfItemsInRowOrder()
    {
        for (ChangeCounter* counter :
             {&page->kc_music_max, &page->kc_mike_peq_gain, &page->kc_music_peq_gain, &page->kc_pitch_auto_resume,
              &page->kc_main_peq_gain, &page->kc_surr_peq_gain, &page->kc_cent_peq_gain, &page->kc_sub_peq_gain,
              &page->kc_eff_peq_gain, &page->kc_music_line_input_select, &page->kc_music_start,
              &page->kc_music_spdif, &page->kc_music_check_threshold, &page->kc_music_check_time,
              &page->kc_mike_max, &page->kc_effect_max, &page->kc_mike_check_threshold,
              &page->kc_mike_check_time, &page->kc_cent_max, &page->kc_surround_max, &page->kc_main_max,
              &page->kc_sub_max, &page->kc_program_select, &page->kc_init_effect,
              &page->kc_mode_sw_para_is_change, &page->kc_auto_lock, &page->kc_AGC_ONOFF,
              &page->kc_AGC_Attack_gain, &page->kc_AGC_decay_gain, &page->kc_AGC_bigsig_threshold,
              &page->kc_AGC_lowsig_threshold, &page->kc_AGC_nosig_threshold, &page->kc_AGC_Attack_time,
              &page->kc_AGC_decay_time})
            counter->raise();

        page->timeOut();

        const QList<int> items{0,  28, 29, 30, 23, 24, 25, 26, 27, 6,  7,  8,  9,   10,  1,   2,   11,
                               12, 3,  4,  13, 5,  16, 17, 36, 18, 19, 20, 21, 22, 123, 124, 215, 126};
        QVERIFY(peer->processor().waitForFrames(items.size(), 10000));
        QVERIFY(waitUntilPeerQuiet(peer->processor()));
        QList<int> sent;
        for (const ReceivedFrame& frame : peer->processor().receivedFrames()) {
            QCOMPARE(int(frame.cmd), 0xD1);
            sent.append(uchar(frame.payload.at(0)));
        }
        QCOMPARE(sent, items);
        const QList<QByteArray> oneTick = framesOf(peer->processor());
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor()), oneTick);
    }

    void offlineEqMaximum_isAnnouncedAndLimitsItsChannels()
    {
        IDEVICE* device = topmolt->getDevice();
        device->set_CMD_CFG_PARA(29, 60); // music bands may reach +12 dB
        device->setOutEQGain(2, 0, 360, 0);
        device->setOutEQGain(3, 4, 350, 0);
        device->setOutEQGain(7, 0, 320, 0); // main, under its own maximum
        disconnectLink();
        QVERIFY(waitUntilPeerQuiet(peer->processor()));
        peer->processor().clearFrames();
        observer->clear();

        editTo(page->findChild<QAbstractSpinBox*>("spinbox_music_peq_gain"), "6.0");
        page->timeOut();

        QCOMPARE(observer->events(), (QList<E>{E{226, 0, 102}, E{236, 0, 0}}));
        QCOMPARE(int(device->GET_CMD_PEQ(2, 0).gain), 300);
        QCOMPARE(int(device->GET_CMD_PEQ(3, 4).gain), 300);
        QCOMPARE(int(device->GET_CMD_PEQ(7, 0).gain), 320);
        QCOMPARE(page->kc_music_peq_gain.pending(), uchar(0));
        // The link is closed: nothing can be on its way to the processor.
        QCOMPARE(peer->processor().frameCount(), 0);
    }

    void startTicks_announceTheStartMaximaTwice()
    {
        FormDeviceSetup fresh;
        observer->clear();
        for (int tick = 0; tick < 3; ++tick)
            fresh.timeOut();
        const QList<E> once{E{226, 50, 2}, E{226, 50, 0}, E{226, 50, 6}};
        // The fixture's page has sent its own long ago; the name read's answer may come between.
        QCOMPARE(observer->eventsOf(refresh::CMD_MAX_VALUE), once + once);
    }

    void programLoad_reloadsTheBlockAndAnnouncesIt()
    {
        zt_READ_DATA.data[zt::mike_max] = 45;
        zt_READ_DATA.data[zt::cent_max] = 59;
        zt_READ_DATA.data[zt::sub_max] = 90;
        zt_READ_DATA.data[zt::main_max] = 129;
        zt_READ_DATA.data[zt::init_effect] = 0;
        zt_READ_DATA.data[zt::music_peq_gain_max] = 35;
        zt_READ_DATA.data[zt::mike_peq_gain_max] = 241;
        page->pt.pa.music_line_input_select = 1;
        page->pt.pa.music_spdif = 1;
        observer->clear();

        topmolt->getDevice()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);

        QCOMPARE(int(page->pt.pa.mike_max), 45);
        QCOMPARE(page->findChild<QDoubleSpinBox*>("spinbox_cent_max")->value(), -1.0);
        QCOMPARE(int(page->pt.pa.sub_max), 81);
        QCOMPARE(page->findChild<QDoubleSpinBox*>("spinbox_sub_max")->value(), 10.0);
        QCOMPARE(page->findChild<QDoubleSpinBox*>("SpinBox_main_max")->value(), 6.0);
        QCOMPARE(page->findChild<QComboBox*>("comboBox_init_effect")->currentIndex(), 4);
        QCOMPARE(page->findChild<QDoubleSpinBox*>("spinbox_music_peq_gain")->value(), 9.5);
        QCOMPARE(int(topmolt->getDevice()->getDeviceSetupByte(31)), 35);
        QCOMPARE(int(page->pt.pa.mike_peq_gain_max), 60);
        QCOMPARE(int(page->pt.pa.music_line_input_select), 1);
        QCOMPARE(int(page->pt.pa.music_spdif), 1);

        const QList<E> round{E{226, 45, 0},   E{226, 0, 2},   E{226, 81, 4},   E{226, 0, 6},   E{226, 59, 5},
                             E{226, 0, 9},    E{226, 73, 7},  E{226, 35, 102}, E{226, 60, 100}, E{226, 0, 107},
                             E{226, 0, 109},  E{226, 0, 105}, E{226, 0, 104},  E{226, 0, 106},  E{236, 0, 0},
                             E{194, 0, 0}};
        // Registered after the page, the observer sees the page's round before the 225 itself;
        // the name read's answer comes from the link whenever it is ready.
        QCOMPARE(observer->eventsWithout(refresh::CMD_READ_BLT_NAME).mid(0, round.size()), round);
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({requestFrame(0x16, hex("00"))}));

        zt_READ_DATA.data[zt::init_effect] = 3;
        topmolt->getDevice()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        QCOMPARE(page->findChild<QComboBox*>("comboBox_init_effect")->currentIndex(), 2);
    }

    void blockInput_limitsWhatItShows()
    {
        _device_data block = page->all_get_device_data();
        block.pa.sub_max = 50;
        block.pa.sub_dance = 61;
        block.pa.program_select = 7;
        page->all_input_device_data(block);
        QCOMPARE(page->findChild<QDoubleSpinBox*>("spinbox_sub_dance")->value(), 4.5);
        QCOMPARE(int(page->pt.pa.program_select), 1);
    }

    void lockOverlays_followTheStatusAfterAConnect()
    {
        IDEVICE* device = topmolt->getDevice();
        const uchar locked[] = {1, 0x06, 0x00, 0x01};
        for (uchar index = 0; index < 4; ++index)
            device->Set_Status(index, locked[index]);
        device->notifyRefresh(refresh::CMD_CONNECT, 0, 0);
        QTRY_VERIFY(page->findChild<QWidget*>("THR_mike")->isVisible());
        for (const char* shown : {"THR_mike", "THR_eff", "THR_main"})
            QVERIFY2(page->findChild<QWidget*>(shown)->isVisible(), shown);
        for (const char* hidden : {"THR_music", "THR_sub", "THR_center", "THR_sur"})
            QVERIFY2(!page->findChild<QWidget*>(hidden)->isVisible(), hidden);
        QVERIFY(!page->findChild<QWidget*>("spinbox_mike_max")->isEnabled());
        QVERIFY(!page->findChild<QWidget*>("comboBox_init_effect")->isEnabled());
        QVERIFY(page->findChild<QWidget*>("spinbox_music_max")->isEnabled());

        device->Set_Status(0, 0);
        device->notifyRefresh(refresh::CMD_CONNECT, 0, 0);
        QTRY_VERIFY(!page->findChild<QWidget*>("THR_mike")->isVisible());
        QVERIFY(page->findChild<QWidget*>("spinbox_mike_max")->isEnabled());
        for (uchar index = 0; index < 4; ++index)
            device->Set_Status(index, 0);
    }

    // Each bit takes away every control of its group and nothing else; the flag alone, or the
    // bits without the flag, take nothing.
    void lockBit_takesExactlyItsGroupsControls_data()
    {
        addLockRows([](const QByteArray& status) { return lockedBy(status, deviceSetupLockBits()); });
    }

    void lockBit_takesExactlyItsGroupsControls()
    {
        QFETCH(QByteArray, status);
        QFETCH(QStringList, locked);
        const QStringList all = deviceSetupControls();
        const QStringList live = controlsTakingInput(*page, all);
        connectWithStatus(status);
        verifyLockTakesExactly(*page, all, live, locked);
        connectWithStatus(QByteArray(4, '\0'));
        verifyLockTakesExactly(*page, all, live, {});
    }

    void lockedMaximum_takesNoKeyOrWheelAndSendsNothing()
    {
        connectWithStatus(QByteArray::fromHex("01020000"));
        auto* box = childNamed<QAbstractSpinBox>(*page, "spinbox_mike_max");
        const QString before = box->text();
        box->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(box, Qt::Key_Down);
        QWheelEvent wheel(QPointF(5, 5), QPointF(box->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
        page->timeOut();
        page->timeOut();
        QCOMPARE(box->text(), before);
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
    }

    void valueSetWithoutFocus_isNoEdit()
    {
        auto* box = page->findChild<QDoubleSpinBox*>("spinbox_mike_max");
        QVERIFY(box);
        box->clearFocus();
        box->setValue(box->minimum());
        page->timeOut();
        page->timeOut();
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
    }

    void bootEffectButtons_recallAndStoreProgram46()
    {
        FormProg programs;
        programs.setTransferTiming(generousTransfers());
        testformprogmangent = &programs;
        page->findChild<QPushButton*>("reloadprog")->click(); // returns once the program is read
        testformprogmangent = nullptr;
        const QList<ReceivedFrame> frames = peer->processor().receivedFrames();
        QVERIFY(!frames.isEmpty());
        QCOMPARE(int(frames.first().cmd), 0xF3);
        QCOMPARE(frames.first().payload, QByteArray(1, 0x2E));
        QTRY_COMPARE_WITH_TIMEOUT(commandsOf(peer->processor()).count(0xF1), kProgBlockCount, 60000);
        QVERIFY(waitBehindMarker(peer->processor()));
        QCOMPARE(commandsOf(peer->processor()).count(0xF1), kProgBlockCount);
        QCOMPARE(int(topmolt->getDevice()->Get_delaytime()), 0);

        peer->processor().clearFrames();
        page->findChild<QPushButton*>("saveprog")->click();
        QVERIFY(peer->processor().waitForFrames(1, 5000));
        const ReceivedFrame store = peer->processor().receivedFrames().first();
        QCOMPARE(int(store.cmd), 0xF2);
        QCOMPARE(store.payload, QByteArray(1, 0x2E) + QByteArray(15, ' '));
    }

    void bluetoothName_isSentOnceAndOnlyWhenNew()
    {
        auto* edit = page->findChild<QLineEdit*>("bleNameEdit");
        auto* modify = page->findChild<QPushButton*>("bleNameModifyBtn");
        edit->setText(QStringLiteral("  Living Room  "));
        modify->click();
        QByteArray name = QByteArray("Living Room") + QByteArray(15, ' ');
        QCOMPARE(framesBeforeMarker(peer->processor(), 1), QList<QByteArray>({requestFrame(0x15, name)}));
        QCOMPARE(uchar(framesOf(peer->processor()).first().at(7 + 26)), uchar(0x36));
        QCOMPARE(page->bleName, QStringLiteral("Living Room"));

        modify->click(); // the same name
        edit->clear();
        modify->click(); // too short
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>({requestFrame(0x15, name)}));

        disconnectLink();
        edit->setText(QStringLiteral("Stage 2"));
        modify->click();
        QCOMPARE(page->bleName, QStringLiteral("Living Room"));
        QVERIFY(connectLinkTo(peer->portName()));
        peer->processor().clearFrames();
        modify->click();
        QCOMPARE(framesBeforeMarker(peer->processor(), 1),
                 QList<QByteArray>({requestFrame(0x15, QByteArray("Stage 2") + QByteArray(19, ' '))}));

        edit->setText(QString());
        QTest::keyClicks(edit, QStringLiteral("a_b"));
        QCOMPARE(edit->text(), QStringLiteral("ab"));
    }

    void captions_followTheLanguage()
    {
        FormDeviceSetup fresh;
        auto* sub = fresh.findChild<QGroupBox*>("groupBox_2");
        QCOMPARE(sub->title(), QStringLiteral("超低音"));
        topmolt->getDevice()->SetLanguage(1);
        fresh.timeOut();
        QCOMPARE(sub->title(), QStringLiteral("超低"));
        topmolt->getDevice()->SetLanguage(0);
        fresh.timeOut();
        QCOMPARE(sub->title(), QStringLiteral("Subwoofer"));
        QCOMPARE(fresh.findChild<QComboBox*>("comboBox_init_effect")->itemText(4), QStringLiteral("Custom"));

        QCOMPARE(fresh.findChild<QWidget*>("spinbox_mike_max")->styleSheet(), QString::fromLatin1(kPageSheet));

        auto* levels = fresh.findChild<QComboBox*>("comboBox1");
        QCOMPARE(levels->count(), 75);
        QCOMPARE(levels->itemText(0), QStringLiteral("0.8mVrms"));
        QCOMPARE(levels->itemText(42), QStringLiteral("97.0mVrms"));
        QCOMPARE(levels->itemText(43), QStringLiteral("0.11Vrms"));
        QCOMPARE(levels->itemText(74), QStringLiteral("3.84Vrms"));
    }

    // The page is built in its colours and in the font of the language at hand; a language pass
    // sets captions, once for each change of the language, and restyles nothing.
    void languagePass_runsOncePerChangeAndRestylesNothing()
    {
        const QString pageSheet = QString::fromLatin1(kPageSheet);
        const QString ownSheet = QStringLiteral("background-color: rgb(63, 63, 63);");
        topmolt->getDevice()->SetLanguage(1);
        FormDeviceSetup fresh;
        auto* sub = fresh.findChild<QGroupBox*>("groupBox_2");
        auto* mikeMax = fresh.findChild<QWidget*>("spinbox_mike_max");
        QCOMPARE(fresh.styleSheet(), pageSheet);
        QCOMPARE(fresh.font().family(), topmolt->getDevice()->getFontCn().family());

        RestyleCounter pageChanges(fresh), groupChanges(*sub);
        fresh.timeOut();
        QCOMPARE(sub->title(), QStringLiteral("超低"));
        QCOMPARE(pageChanges.count, 0);
        QCOMPARE(groupChanges.count, 0);
        QCOMPARE(mikeMax->styleSheet(), ownSheet); // the Chinese pass leaves the form's colours

        sub->setTitle(QStringLiteral("unchanged language"));
        fresh.timeOut();
        fresh.timeOut();
        QCOMPARE(sub->title(), QStringLiteral("unchanged language"));

        topmolt->getDevice()->SetLanguage(0);
        fresh.timeOut();
        QCOMPARE(sub->title(), QStringLiteral("Subwoofer"));
        QCOMPARE(fresh.font().family(), topmolt->getDevice()->getFontEn().family());
        QCOMPARE(mikeMax->styleSheet(), pageSheet);
        topmolt->getDevice()->SetLanguage(1);
        fresh.timeOut();
        QCOMPARE(sub->title(), QStringLiteral("超低"));
        QCOMPARE(fresh.styleSheet(), pageSheet);
        QCOMPARE(mikeMax->styleSheet(), ownSheet); // back in Chinese, as the page started in it
        topmolt->getDevice()->SetLanguage(0);
    }

private:
    std::unique_ptr<PtyPeer> peer;
    std::unique_ptr<FormDeviceSetup> page;
    std::unique_ptr<RefreshLog> observer;
};

int runDeviceSetupTests(int argc, char** argv)
{
    DeviceSetupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_devicesetup.moc"
