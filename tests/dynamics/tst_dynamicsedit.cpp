#include "DataConf.h"
#include "DynamicsTestKit.h"
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "formdelaycompress.h"
#include "programimage.h"
#include "topmolt.h"

#include <QTest>

namespace {

IDEVICE* device()
{
    return topmolt->getDevice();
}

QByteArray frame(int cmd, std::initializer_list<int> payload)
{
    QByteArray bytes;
    for (int b : payload)
        bytes.append(char(b));
    return requestFrame(cmd, bytes);
}

} // namespace

// The user's edits of the page: delays and their switches with the delay links, the
// subwoofer's attack and release and the phases, each into members, cache, widgets and
// counters, and out on the tick.
class DynamicsEditTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        scriptedPrompt().shown.clear();
        setup = std::make_unique<DynamicsSetup>();
        for (int ch : {2, 3, 4, 5, 7, 8, 9, 10}) {
            device()->setOutDelay(ch, 0);
            device()->setDelaySwitch(ch, 0);
        }
    }

    void cleanup() { setup.reset(); }

    void typedDelay_storesTenthsOfAMillisecond_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("main L 0.7") << "delaySpinBox_4" << "MaindelaySlider_L" << 7 << "0.7" << 7;
        QTest::newRow("music L 50.0") << "delaySpinBox" << "MusdelaySlider_A" << 2 << "50.0" << 500;
        QTest::newRow("surround R 12.3") << "delaySpinBox_5" << "SurrdelaySlider_R" << 10 << "12.3" << 123;
        QTest::newRow("subwoofer 21.0") << "delaySpinBox_9" << "SubdelaySlider" << 4 << "21.0" << 210;
    }

    void typedDelay_storesTenthsOfAMillisecond()
    {
        QFETCH(QString, box);
        QFETCH(QString, slider);
        QFETCH(int, channel);
        QFETCH(QString, text);
        QFETCH(int, expected);
        Formdelaycompress& p = *setup->page;
        auto* spin = p.findChild<QDoubleSpinBox*>(box);
        typeInto(spin, text);
        QTRY_COMPARE(device()->getOutDelay(channel), expected);
        QCOMPARE(p.findChild<QSlider*>(slider)->value(), expected);
        for (int other : {2, 3, 4, 5, 7, 8, 9, 10}) {
            if (other != channel)
                QCOMPARE(device()->getOutDelay(other), 0);
        }
    }

    void linkedMusicSlider_setsBothChannelsAndSendsBoth()
    {
        Formdelaycompress& p = *setup->page;
        p.musdellink = 1;
        QVERIFY(focus(p.MusdelaySlider_B));
        p.MusdelaySlider_B->setValue(120);
        QCOMPARE(device()->getOutDelay(2), 120);
        QCOMPARE(device()->getOutDelay(3), 120);
        QCOMPARE(p.MusdelaySlider_A->value(), 120);
        QCOMPARE(p.delaySpinBox->value(), 12.0);
        QCOMPARE(p.delaySpinBox_2->value(), 12.0);
        QCOMPARE(int(p.kc_Adelay.pending()), 1);
        QCOMPARE(int(p.kc_Bdelay.pending()), 1);
        QCOMPARE(p.Adelay.value(), 0); // the partner's member keeps its value
        QCOMPARE(p.Bdelay.value(), 120);

        p.ktime_time = 2; // the next tick is a delay tick
        setup->tick();
        QTRY_COMPARE(setup->frames(), (QList<QByteArray>{frame(0x50, {0x14, 0x78, 0x00}),
                                                         frame(0x50, {0x04, 0x78, 0x00})}));
    }

    void linkedMainSwitch_switchesBothChannels()
    {
        Formdelaycompress& p = *setup->page;
        p.maindellink = 1;
        p.RMIBut_switch->click();
        QVERIFY(p.RMIBut_switch->isChecked());
        QVERIFY(p.LMIBut_switch->isChecked());
        QCOMPARE(int(p.flagvalue7), 0x80);
        QCOMPARE(int(p.flagvalue8), 0x80);
        QCOMPARE(int(device()->getDelaySwitch(7)), 0x80);
        QCOMPARE(int(device()->getDelaySwitch(8)), 0x80);
        QCOMPARE(int(p.kc_Ldelay.pending()), 1);
        QCOMPARE(int(p.kc_Rdelay.pending()), 1);
    }

    void unlinkedSwitch_andDelay_touchOnlyTheirChannel_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("channel");
        QTest::newRow("subwoofer") << "SBut_switch" << "SubdelaySlider" << 4;
        QTest::newRow("centre") << "CBut_switch" << "CentdelaySlider" << 5;
        QTest::newRow("music R unlinked") << "BMBut_switch" << "MusdelaySlider_B" << 3;
        QTest::newRow("surround L unlinked") << "LSURBut_switch" << "SurrdelaySlider_L" << 9;
    }

    void unlinkedSwitch_andDelay_touchOnlyTheirChannel()
    {
        QFETCH(QString, button);
        QFETCH(QString, slider);
        QFETCH(int, channel);
        Formdelaycompress& p = *setup->page;
        p.findChild<QPushButton*>(button)->click();
        auto* s = p.findChild<QSlider*>(slider);
        QVERIFY(focus(s));
        s->setValue(100);
        for (int ch : {2, 3, 4, 5, 7, 8, 9, 10}) {
            QCOMPARE(int(device()->getDelaySwitch(ch)), ch == channel ? 0x80 : 0);
            QCOMPARE(device()->getOutDelay(ch), ch == channel ? 100 : 0);
        }
        const QHash<int, ChangeCounter*> counters = {{2, &p.kc_Adelay}, {3, &p.kc_Bdelay},  {4, &p.kc_Sdelay},
                                                     {5, &p.kc_Cdelay}, {7, &p.kc_Ldelay},  {8, &p.kc_Rdelay},
                                                     {9, &p.kc_SUdelay}, {10, &p.kc_SURdelay}};
        for (auto it = counters.begin(); it != counters.end(); ++it)
            QCOMPARE(int(it.value()->pending()), it.key() == channel ? 2 : 0);
    }

    void aDelayLoadedWithoutFocus_isNoEdit()
    {
        Formdelaycompress& p = *setup->page;
        QVERIFY(focus(p.delaySpinBox));
        p.MaindelaySlider_R->setValue(55);
        QCOMPARE(device()->getOutDelay(8), 0);
        QCOMPARE(int(p.kc_Rdelay.pending()), 0);
    }

    void linkBox_copiesTheClickedSideOntoItsPartner()
    {
        Formdelaycompress& p = *setup->page;
        device()->setOutDelay(8, 250);
        device()->setDelaySwitch(8, 0x80);
        p.delay_main_R->click();
        QVERIFY(p.delay_main_L->isChecked());
        QCOMPARE(int(p.maindellink), 1);
        QCOMPARE(device()->getOutDelay(7), 250);
        QCOMPARE(int(device()->getDelaySwitch(7)), 0x80);
        QCOMPARE(p.Ldelay.value(), 250);
        QCOMPARE(p.Rdelay.value(), 250);
        QCOMPARE(int(p.flagvalue7), 0x80);
        QCOMPARE(int(p.flagvalue8), 0x80);
        QVERIFY(p.LMIBut_switch->isChecked());
        QCOMPARE(p.MaindelaySlider_L->value(), 250);
        QCOMPARE(p.delaySpinBox_4->value(), 25.0);
        QCOMPARE(int(p.kc_Ldelay.pending()), 1);
        QCOMPARE(int(p.kc_Rdelay.pending()), 0);

        p.delay_main_R->click();
        QVERIFY(!p.delay_main_L->isChecked());
        QCOMPARE(int(p.maindellink), 0);
        QCOMPARE(device()->getOutDelay(7), 250);
        QCOMPARE(device()->getOutDelay(8), 250);
        QCOMPARE(int(p.kc_Ldelay.pending()), 1);
        QCOMPARE(int(p.kc_Rdelay.pending()), 0);

        // Unlinked again, an edit of the right channel stays there.
        QVERIFY(focus(p.MaindelaySlider_R));
        p.MaindelaySlider_R->setValue(10);
        QCOMPARE(device()->getOutDelay(7), 250);
    }

    void attackAndRelease_areMirroredAndSent()
    {
        Formdelaycompress& p = *setup->page;
        QVERIFY(focus(p.subSlider_21));
        p.subSlider_21->setValue(500);
        QCOMPARE(p.spinBox_sub9->value(), 500);
        typeInto(p.spinBox_sub10, "1000");
        QTRY_COMPARE(p.subSlider_22->value(), 1000);
        p.ktime_time = 1; // no delay tick: only the attack
        setup->tick();
        QTRY_COMPARE(setup->frames(), QList<QByteArray>{frame(0x33, {4, 0xF4, 0x01})});
        QCOMPARE(int(zt_READ_DATA.data[0x802]), 0xF4);
        QCOMPARE(int(zt_READ_DATA.data[0x803]), 0x01);
        setup->tick();
        QTRY_COMPARE(setup->frames().size(), 2);
        QCOMPARE(setup->frames()[1], frame(0x34, {4, 0xE8, 0x03}));
    }

    void phases_clickedAreSentOnTheTick()
    {
        Formdelaycompress& p = *setup->page;
        p.Centerphase->click();
        QCOMPARE(int(p.phase_cent), 1);
        p.ktime_time = 1;
        setup->tick();
        QTRY_COMPARE(setup->frames(), QList<QByteArray>{frame(0x53, {7, 1})});
        QCOMPARE(int(zt_READ_DATA.data[0x189]), 1);

        p.sub_dance = 1;
        p.Subphase->click();
        setup->tick();
        QTRY_COMPARE(setup->frames().size(), 2);
        QCOMPARE(setup->frames()[1], frame(0x52, {7, 1}));
        QCOMPARE(int(zt_READ_DATA.data[0x16D]), 1);
    }

private:
    std::unique_ptr<DynamicsSetup> setup;
};

int runDynamicsEditTests(int argc, char** argv)
{
    DynamicsEditTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dynamicsedit.moc"
