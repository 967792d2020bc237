#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "MixPageFixture.h"
#include "PageTestKit.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "formmainvol.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "rotaryslider.h"
#include "topmolt.h"

#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

namespace {

QByteArray itemFrame(int item, int value)
{
    QByteArray payload;
    payload.append(char(item)).append(char(value));
    return requestFrame(0xD1, payload);
}

const QByteArray kManual = QByteArray::fromHex("112233A301D1020F0164445566");
const QByteArray kDance = QByteArray::fromHex("112233A301D1020E0163445566");
const QByteArray kAutomatic = QByteArray::fromHex("112233A301D1020F0063445566");
const QByteArray kCopy = QByteArray::fromHex("112233A301D102200175445566");

} // namespace

// The sing/dance bar alone against the fake processor: its start, the mode buttons and their
// items, the copy of the sing data, the program load and the other refreshes, the captions and
// the form.
class MainVolTest : public QObject, protected MixPageFixture<FormMainVol>
{
    Q_OBJECT

private slots:
    void init()
    {
        scriptedPrompt().shown.clear();
        scriptedPrompt().answer = QMessageBox::No;
        QVERIFY(startPeer());
        IDEVICE* device = topmolt->getDevice();
        device->setChannel(7);
        device->setdance(1);
        log = std::make_unique<RefreshLog>();
        page = std::make_unique<FormMainVol>();
        spy = std::make_unique<QSignalSpy>(page.get(), &FormMainVol::changedance);
        processor().clearFrames();
    }

    void cleanup()
    {
        spy.reset();
        log.reset();
        stopPeer();
        topmolt->getDevice()->setdance(0);
    }

    void construction_selectsManualSing()
    {
        QCOMPARE(int(zt_READ_DATA.data[zt::sub_oper_mode]), 1);
        QCOMPARE(int(zt_READ_DATA.data[zt::sing_or_disco]), 0);
        QVERIFY(button("pushButtonsing")->isChecked());
        QVERIFY(!button("pushButtondance")->isChecked());
        QVERIFY(!button("pushButtonauto")->isChecked());
        QCOMPARE(int(topmolt->getDevice()->getdance()), 0);
        QCOMPARE(log->eventsOf(refresh::cmd_disp_cur), (QList<RefreshLog::Event>{{refresh::cmd_disp_cur, 7, 0}}));
        QCOMPARE(log->eventsOf(refresh::cmd_setOutEQ).size(), 1);
        // Online, the first tick sends both items.
        page->timeOut();
        QCOMPARE(framesBeforeMarker(processor(), 2), (QList<QByteArray>{kManual, itemFrame(14, 0)}));
    }

    void offlineTicks_consumeTheCounters()
    {
        page.reset();
        disconnectLink();
        page = std::make_unique<FormMainVol>();
        page->timeOut();
        page->timeOut();
        QVERIFY(connectLinkTo(peer->portName()));
        processor().clearFrames();
        verifyTickSendsNothing();
    }

    void danceButton_sendsBothItemsAndSwitchesTheCopy()
    {
        takeStartItems();
        int eventsAtSignal = -1;
        connect(page.get(), &FormMainVol::changedance, this, [&] { eventsAtSignal = log->eventsOf(refresh::cmd_disp_cur).size(); });
        log->clear();
        button("pushButtondance")->click();
        QCOMPARE(int(zt_READ_DATA.data[zt::sing_or_disco]), 1);
        QCOMPARE(int(zt_READ_DATA.data[zt::sub_oper_mode]), 1);
        QCOMPARE(int(topmolt->getDevice()->getdance()), 1);
        QCOMPARE(spy->size(), 1);
        QCOMPARE(eventsAtSignal, 1); // the signal comes after 236
        QVERIFY(button("pushButtondance")->isChecked());
        QVERIFY(!button("pushButtonsing")->isChecked());
        page->timeOut();
        QCOMPARE(framesBeforeMarker(processor(), 2), (QList<QByteArray>{kManual, kDance}));
    }

    void automaticThenManual_keepTheHeldCopy()
    {
        takeStartItems();
        button("pushButtondance")->click();
        page->timeOut();
        QCOMPARE(receivedBeforeMarker(processor(), 2).size(), 2);
        processor().clearFrames();
        spy->clear();
        log->clear();

        button("pushButtonauto")->click();
        QCOMPARE(int(zt_READ_DATA.data[zt::sub_oper_mode]), 0);
        QCOMPARE(int(zt_READ_DATA.data[zt::sing_or_disco]), 1);
        QCOMPARE(int(topmolt->getDevice()->getdance()), 1);
        QVERIFY(button("pushButtonauto")->isChecked());
        QVERIFY(!button("pushButtondance")->isChecked());
        page->timeOut();
        QCOMPARE(framesBeforeMarker(processor(), 1), QList<QByteArray>{kAutomatic});

        button("pushButtonman")->click();
        QVERIFY(button("pushButtondance")->isChecked());
        QVERIFY(!button("pushButtonsing")->isChecked());
        QVERIFY(!button("pushButtonauto")->isChecked());
        QCOMPARE(int(zt_READ_DATA.data[zt::sub_oper_mode]), 1);
        page->timeOut();
        QCOMPARE(framesBeforeMarker(processor(), 2), (QList<QByteArray>{kAutomatic, kManual}));
        QVERIFY(waitBehindMarker(processor()));
        QCOMPARE(processor().frameCount(), 2);
        QCOMPARE(spy->size(), 0);
        QVERIFY(log->eventsOf(refresh::cmd_disp_cur).isEmpty());
    }

    void copy_confirmedCopiesTheSingData()
    {
        takeStartItems();
        for (int offset = 0x100; offset <= 0x1EC; ++offset)
            zt_READ_DATA.data[offset] = uchar(offset * 7);
        const _struct_zt_data before = zt_READ_DATA;
        scriptedPrompt().answer = QMessageBox::Yes;
        log->clear();
        button("btn_copyto")->click();
        QCOMPARE(framesBeforeMarker(processor(), 1), QList<QByteArray>{kCopy});
        for (int index = 0; index < 4; ++index)
            QCOMPARE(zt_READ_DATA.data[0x10E + index], before.data[0x100 + index]);
        QCOMPARE(zt_READ_DATA.data[0x11A], before.data[0x10C]);
        QCOMPARE(zt_READ_DATA.data[0x11D], before.data[0x11C]);
        for (int offset : {0x1B4, 0x1B5, 0x1C0, 0x1C3, 0x1DE, 0x1EA, 0x1EC})
            QCOMPARE(zt_READ_DATA.data[offset], before.data[offset]);
        QCOMPARE(log->eventsOf(refresh::cmd_disp_cur).size(), 1);
        QCOMPARE(spy->size(), 1);
        QCOMPARE(int(topmolt->getDevice()->getdance()), 0);
        page->timeOut();
        QCOMPARE(framesBeforeMarker(processor(), 3), (QList<QByteArray>{kCopy, kManual, itemFrame(14, 0)}));
    }

    void copy_inDanceReappliesDance()
    {
        button("pushButtondance")->click();
        scriptedPrompt().answer = QMessageBox::Yes;
        spy->clear();
        topmolt->getDevice()->setdance(0);
        button("btn_copyto")->click();
        QCOMPARE(int(topmolt->getDevice()->getdance()), 1);
        QCOMPARE(int(zt_READ_DATA.data[zt::sing_or_disco]), 1);
        QCOMPARE(spy->size(), 1);
    }

    void copy_refusedChangesNothing()
    {
        takeStartItems();
        zt_READ_DATA.data[0x100] = 9;
        log->clear();
        button("btn_copyto")->click(); // the scripted prompt answers No, as closing the box does
        QCOMPARE(scriptedPrompt().shown.size(), 1);
        QCOMPARE(int(zt_READ_DATA.data[0x10E]), 0);
        QVERIFY(log->events().isEmpty());
        QCOMPARE(spy->size(), 0);
        verifyTickSendsNothing();
    }

    void copy_asksInTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("English") << 0 << "Copy" << "Do You Want To Copy Sing Data To Disco ?" << QStringList{"Yes", "No"};
        QTest::newRow("Chinese") << 1 << QString::fromUtf8("复制") << QString::fromUtf8("确定将演唱数据复制到热舞模式?")
                                 << QStringList{QString::fromUtf8("是"), QString::fromUtf8("否")};
    }

    void copy_asksInTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QStringList, captions);
        topmolt->getDevice()->SetLanguage(uchar(language));
        button("btn_copyto")->click();
        QCOMPARE(scriptedPrompt().shown.size(), 1);
        const ScriptedPrompt::Shown& asked = scriptedPrompt().shown.first();
        QCOMPARE(asked.kind, IUserPrompt::Kind::Warning);
        QCOMPARE(asked.title, title);
        QCOMPARE(asked.text, text);
        QCOMPARE(asked.captions, captions);
        QCOMPARE(asked.parent, page.get());
    }

    void programLoad_showsTheModeAndSetsTheActiveCopy_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("dance");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<int>("activeCopy");
        QTest::newRow("manual dance") << 1 << 1 << "pushButtondance" << 1;
        QTest::newRow("manual, 0x838 = 2 counts as sing") << 1 << 2 << "pushButtonsing" << 0;
        QTest::newRow("automatic, dance held") << 0 << 1 << "pushButtonauto" << 1;
        QTest::newRow("manual sing") << 1 << 0 << "pushButtonsing" << 0;
    }

    void programLoad_showsTheModeAndSetsTheActiveCopy()
    {
        QFETCH(int, mode);
        QFETCH(int, dance);
        QFETCH(QString, checked);
        QFETCH(int, activeCopy);
        takeStartItems();
        topmolt->getDevice()->setdance(uchar(1 - activeCopy));
        zt_READ_DATA.data[zt::sub_oper_mode] = uchar(mode);
        zt_READ_DATA.data[zt::sing_or_disco] = uchar(dance);
        log->clear();
        topmolt->getDevice()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        for (const char* name : {"pushButtonauto", "pushButtonsing", "pushButtondance"})
            QCOMPARE(button(name)->isChecked(), checked == QLatin1String(name));
        QCOMPARE(int(topmolt->getDevice()->getdance()), activeCopy);
        QCOMPARE(spy->size(), 0);
        QCOMPARE(log->events().size(), 1); // the load itself
        verifyTickSendsNothing();
    }

    void refreshes_limitAndLockTheInputGroup()
    {
        auto* inputBox = page->findChild<QSpinBox*>("spinbox_input_gain");
        auto* inputKnob = page->findChild<QRotarySlider*>("slider_input_gain");
        IDEVICE* device = topmolt->getDevice();
        for (int group : {0, 1, 3, 6})
            device->notifyRefresh(refresh::CMD_MAX_VALUE, 20, group);
        QCOMPARE(inputBox->maximum(), 60);
        device->notifyRefresh(refresh::CMD_MAX_VALUE, 40, 2);
        QCOMPARE(inputBox->maximum(), 40);
        QCOMPARE(inputKnob->maximum(), 40);
        QCOMPARE(inputBox->minimum(), 0);
        QCOMPARE(inputKnob->minimum(), 0);
        QCOMPARE(page->findChild<QSpinBox*>("spinbox_left_gain")->maximum(), 60);

        // The group follows its bit whether or not the function lock is on.
        connectWithStatus(QByteArray::fromHex("00000100"));
        QVERIFY(!widget("groupBox_3")->isEnabled());
        connectWithStatus(QByteArray::fromHex("01FFFEFF"));
        QVERIFY(widget("groupBox_3")->isEnabled());
    }

    // The music volume bit (group B bit 0) takes the music input group away, whether or not the
    // lock flag is set; the mode buttons and the two gain groups stay live, and no other bit
    // locks anything here.
    void musicVolumeBit_takesExactlyTheInputGroup_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QStringList>("locked");
        QTest::newRow("lock on") << QByteArray::fromHex("01000100") << QStringList{"groupBox_3"};
        QTest::newRow("lock flag clear") << QByteArray::fromHex("00000100") << QStringList{"groupBox_3"};
        QTest::newRow("every other bit") << QByteArray::fromHex("01FFFEFF") << QStringList{};
    }

    void musicVolumeBit_takesExactlyTheInputGroup()
    {
        QFETCH(QByteArray, status);
        QFETCH(QStringList, locked);
        const QList<QWidget*> liveBefore = liveInputControls(*page);
        connectWithStatus(status);
        verifyLockTakesExactly(*page, liveBefore, locked);
    }

    void captions_followTheLanguage()
    {
        IDEVICE* device = topmolt->getDevice();
        page->timeOut();
        QCOMPARE(textOf("label1"), QStringLiteral("Music Input Vol"));
        QCOMPARE(textOf("label2"), QStringLiteral("Left Vol"));
        QCOMPARE(textOf("label3"), QStringLiteral("Right Vol"));
        for (const char* mute : {"btn_input_mute", "btn_left_mute", "btn_right_mute"})
            QCOMPARE(textOf(mute), QStringLiteral("Mute"));
        device->SetLanguage(1);
        page->timeOut();
        QCOMPARE(textOf("label1"), QString::fromUtf8("音乐输入音量"));
        QCOMPARE(textOf("label2"), QString::fromUtf8("左音量"));
        QCOMPARE(textOf("label3"), QString::fromUtf8("右音量"));
        for (const char* mute : {"btn_input_mute", "btn_left_mute", "btn_right_mute"})
            QCOMPARE(textOf(mute), QString::fromUtf8("静音"));
        QCOMPARE(textOf("pushButtonauto"), QString::fromUtf8("自动"));
        QCOMPARE(textOf("pushButtondance"), QString::fromUtf8("热舞"));
        QCOMPARE(textOf("btn_copyto"), QStringLiteral("Copy To >>"));
    }

    void form_showsFourButtonsInItsArea()
    {
        QCOMPARE(page->size(), QSize(321, 41));
        QStringList inside;
        for (QWidget* child : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (page->rect().contains(child->geometry()))
                inside << child->objectName();
        QCOMPARE(inside, (QStringList{"pushButtonauto", "pushButtonsing", "pushButtondance", "btn_copyto"}));
        for (const char* name : {"pushButtonauto", "pushButtonman", "pushButtonsing", "pushButtondance"}) {
            QVERIFY(button(name)->isCheckable());
            QVERIFY(!button(name)->autoExclusive());
            QCOMPARE(button(name)->font().pointSize(), 11);
        }
        auto* copy = qobject_cast<QPushButton*>(widget("btn_copyto"));
        QVERIFY(copy->isFlat());
        QCOMPARE(copy->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(copy->styleSheet(), QStringLiteral("color: rgb(204, 136, 0);"));
        QCOMPARE(widget("pushButtonman")->geometry(), QRect(350, 180, 77, 30));
        QCOMPARE(widget("groupBox_3")->geometry(), QRect(184, 268, 128, 125));
        QCOMPARE(widget("btn_input_mute")->parentWidget(), widget("groupBox_3"));
    }

private:
    // The items 15 and 14 that the construction raised, sent and answered.
    void takeStartItems()
    {
        page->timeOut();
        QCOMPARE(receivedBeforeMarker(processor(), 2).size(), 2);
        processor().clearFrames();
    }

    std::unique_ptr<RefreshLog> log;
    std::unique_ptr<QSignalSpy> spy;
};

int runMainVolTests(int argc, char** argv)
{
    MainVolTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainvol.moc"
