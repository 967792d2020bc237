/*
 * Tests the compact lock page on its own against a fake processor reached through a
 * pseudo-terminal peer. It covers the start state, the captions in both languages, how a status
 * readback sets the options and hides the option group, what a lock or unlock click sends, and
 * what the presets do. Every test gets a fresh page and peer from init, with the language at 0 and
 * the four status bytes cleared. Cleanup zeroes the status again and then drops the page, the link
 * and the peer in that order. Status and frame bytes are written as hex: byte 0 holds the lock
 * flag, bytes 1 to 3 the option bits, and a lock frame adds four password bytes.
 */
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "SettingsTestKit.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "formsystemlocka.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <memory>
#include <utility>

namespace {

// The controls of the option group: the options with their bits, those without, the presets.
const QStringList kGroupControls{"checkBox_2", "checkBox_3",  "checkBox_4",  "checkBox_5",    "checkBox_7",
                                 "checkBox_8", "checkBox_10", "checkBox_12", "radioButton", "radioButton_2",
                                 "radioButton_3"};

} // namespace

// The compact lock page: its captions, the readback, lock and unlock against the fake processor.
class SystemLockATest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        scriptedPrompt().shown.clear();
        topmolt->getDevice()->SetLanguage(0);
        // All four status bytes are zeroed through the device so a readback from an earlier test
        // cannot leave the new page locked.
        for (uchar index = 0; index < 4; ++index)
            topmolt->getDevice()->Set_Status(index, 0);
        page = std::make_unique<FormSystemLockA>();
        peer = std::make_unique<PtyPeer>();
    }

    void cleanup()
    {
        // Clears the shared status first, then destroys the page before the link drops; the peer,
        // whose port the link uses, goes last.
        setStatus(QByteArray(4, '\0'));
        page.reset();
        disconnectLink();
        peer.reset();
    }

    void construction_isHiddenAndUnlocked()
    {
        QVERIFY(page->isHidden());
        // The constructed page has the fixed size 820 by 289 and starts unlocked, with the lock
        // button showing and the unlock button hidden.
        QCOMPARE(page->size(), QSize(820, 289));
        QVERIFY(widget("btn_unlock")->isHidden());
        QVERIFY(!widget("btn_lock")->isHidden());
    }

    // English from the start, every lock choice included; Chinese after a switch, as the form.
    void captions_followTheLanguageFromTheStart()
    {
        QCOMPARE(box("checkBox_9")->text(), QStringLiteral("Master Volume"));
        QCOMPARE(page->findChild<QGroupBox*>("groupBox_2")->title(), QStringLiteral("Lock flag"));
        QCOMPARE(page->findChild<QPushButton*>("btn_unlock")->text(), QStringLiteral("unlock"));
        const QList<std::pair<const char*, QString>> lockChoices{
            {"checkBox_10", QStringLiteral("Sub Params")},      {"checkBox_11", QStringLiteral("Center Volume")},
            {"checkBox_12", QStringLiteral("Center Params")},   {"radioButton", QStringLiteral("Lock All")},
            {"radioButton_2", QStringLiteral("Params Only")},   {"radioButton_3", QStringLiteral("Program Only")},
        };
        for (const auto& [name, english] : lockChoices)
            QCOMPARE(box(name)->text(), english);
        // The new language shows only after the page's tick runs, which timeOut drives here.
        topmolt->getDevice()->SetLanguage(1);
        page->timeOut();
        QCOMPARE(box("checkBox_8")->text(), QStringLiteral("音量变调"));
        QCOMPARE(page->findChild<QLabel*>("label")->text(), QStringLiteral("密码(字母或数字):"));
        QCOMPARE(page->findChild<QGroupBox*>("groupBox")->title(), QStringLiteral("密码"));
        QCOMPARE(box("checkBox_10")->text(), QStringLiteral("低音参数"));
        QCOMPARE(box("checkBox_11")->text(), QStringLiteral("中置音量"));
        QCOMPARE(box("checkBox_12")->text(), QStringLiteral("中置参数"));
        QCOMPARE(box("radioButton")->text(), QStringLiteral("锁参数+程式"));
        QCOMPARE(box("radioButton_2")->text(), QStringLiteral("只锁参数"));
        QCOMPARE(box("radioButton_3")->text(), QStringLiteral("只锁程式"));
    }

    void readback_showsTheGroupBitsOnly_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<bool>("locked");
        // 0x08 in byte 2 is the master-volume bit, so checkBox_9 alone ends checked and the page
        // shows as locked. 0x01 in byte 0 alone is the flag, which checks nothing and leaves the
        // page unlocked.
        QTest::newRow("master volume") << QByteArray::fromHex("00000800") << QStringList{"checkBox_9"} << true;
        QTest::newRow("flag alone") << QByteArray::fromHex("01000000") << QStringList{} << false;
    }

    void readback_showsTheGroupBitsOnly()
    {
        QFETCH(QByteArray, status);
        QFETCH(QStringList, checked);
        QFETCH(bool, locked);
        // A checked microphone box and a typed password before the readback show that it clears
        // options outside its bits and empties the field.
        box("checkBox")->setChecked(true);
        page->findChild<QLineEdit*>("lineEdit")->setText("ab");
        for (uchar index = 0; index < 4; ++index)
            topmolt->getDevice()->Set_Status(index, uchar(status[index]));
        page->refresh(refresh::CMD_CONNECT, 0, 0);
        QStringList nowChecked;
        // Scans every check box of the page, not just the option group, so a stray check anywhere
        // fails.
        for (QCheckBox* option : page->findChildren<QCheckBox*>()) {
            if (option->isChecked())
                nowChecked << option->objectName();
        }
        QCOMPARE(nowChecked, checked);
        QCOMPARE(widget("groupBox_2")->isHidden(), locked);
        QCOMPARE(widget("btn_unlock")->isHidden(), !locked);
        QVERIFY(page->findChild<QLineEdit*>("lineEdit")->text().isEmpty());
    }

    // A readback checks exactly the options of the bits set in groups A and B; group C and the
    // lock flag change none of them.
    void readback_checksExactlyTheOptionsOfItsBits_data()
    {
        // Each row from addLockRows carries a status and, as the controls expected checked, those
        // that setBits names for that status among the compact page's option bits.
        addLockRows([](const QByteArray& status) { return setBits(status, compactLockOptionBits()); });
    }

    void readback_checksExactlyTheOptionsOfItsBits()
    {
        QFETCH(QByteArray, status);
        QFETCH(QStringList, locked);
        QStringList options;
        for (const LockBit& bit : compactLockOptionBits())
            options += bit.controls;
        // Each option starts opposite to its expected state, so only a readback that writes every
        // option both ways can pass.
        for (const QString& name : options)
            box(name)->setChecked(!locked.contains(name));
        setStatus(status);
        page->refresh(refresh::CMD_CONNECT, 0, 0);
        QStringList checked;
        for (const QString& name : options) {
            if (box(name)->isChecked())
                checked << name;
        }
        QCOMPARE(checked, locked);
        // Only bytes 1 and 2 decide the locked look. For example, status 01000004 gives
        // anyGroupBit false, so the group and the lock button stay shown.
        const bool anyGroupBit = status.at(1) != 0 || status.at(2) != 0;
        QCOMPARE(widget("groupBox_2")->isHidden(), anyGroupBit);
        QCOMPARE(widget("btn_unlock")->isHidden(), !anyGroupBit);
        QCOMPARE(widget("btn_lock")->isHidden(), anyGroupBit);
    }

    // Any bit of groups A and B counts as locked, whatever the flag says: the option group with
    // its presets hides, the options placed outside it and the password stay.
    void lockBit_hidesTheOptionGroup_data()
    {
        addLockRows([](const QByteArray& status) {
            // Any nonzero byte 1 or 2 expects the whole option group with its presets to be taken;
            // otherwise none of it.
            return status[1] || status[2] ? kGroupControls : QStringList{};
        });
    }

    void lockBit_hidesTheOptionGroup()
    {
        QFETCH(QByteArray, status);
        QFETCH(QStringList, locked);
        const QStringList all =
            kGroupControls + QStringList{"checkBox", "checkBox_6", "checkBox_9", "checkBox_11", "lineEdit"};
        // Records which controls take input before the lock, so controls disabled for other
        // reasons are not counted as taken.
        const QStringList live = controlsTakingInput(*page, all);
        connectWithStatus(status);
        verifyLockTakesExactly(*page, all, live, locked);
        // A zero status must give back every control the lock took.
        connectWithStatus(QByteArray(4, '\0'));
        verifyLockTakesExactly(*page, all, live, {});
    }

    void lockedPreset_takesNoClickAndSendsNothing()
    {
        QVERIFY(connectLinkTo(peer->portName()));
        QVERIFY(showActive(*page));
        auto* preset = page->findChild<QRadioButton*>("radioButton");
        // The click point is worked out while the preset is still usable, before the status locks
        // the group.
        const QPoint where = preset->mapTo(page.get(), preset->rect().center());
        peer->processor().clearFrames();
        // 0x10 in byte 1 is a group bit, which locks the option group.
        connectWithStatus(QByteArray::fromHex("01100000"));
        QTest::mouseClick(page->windowHandle(), Qt::LeftButton, Qt::NoModifier, where); // lands where it is drawn
        QVERIFY(!preset->isChecked());
        QVERIFY(!box("checkBox_2")->isChecked());
        // No frame may reach the processor before the marker, so the blocked click sent nothing.
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
    }

    void lock_sendsTheFrame_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("frame");
        // In 0101080061623132, byte 0 is the flag, checkBox sets 0x01 in byte 1, checkBox_9 sets
        // 0x08 in byte 2, and the last four bytes are "ab12".
        QTest::newRow("microphone and master volume") << QStringList{"checkBox", "checkBox_9"} << "ab12"
                                                       << QByteArray::fromHex("0101080061623132");
        QTest::newRow("first preset") << QStringList{"radioButton"} << "ab12" << QByteArray::fromHex("011EA60061623132");
        // Each option with a bit of its own sends that bit alone.
        for (const LockBit& bit : compactLockOptionBits()) {
            // A frame with only the flag and the password "ab12"; the option's mask is written at
            // its own byte.
            QByteArray frame = QByteArray::fromHex("0100000061623132");
            frame[bit.byte] = char(bit.mask);
            QTest::newRow(qPrintable(bit.controls.first())) << bit.controls << "ab12" << frame;
        }
        // The password field takes four characters.
        QTest::newRow("one-character password") << QStringList{"checkBox"} << "z" << QByteArray::fromHex("010100007A202020");
        QTest::newRow("five characters typed") << QStringList{"checkBox"} << "abc12" << QByteArray::fromHex("0101000061626331");
        QTest::newRow("no password") << QStringList{"checkBox"} << "" << QByteArray::fromHex("0101000020202020");
    }

    void lock_sendsTheFrame()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, typed);
        QFETCH(QByteArray, frame);
        QVERIFY(connectLinkTo(peer->portName()));
        peer->processor().clearFrames();
        for (const QString& name : clicks)
            box(name)->click();
        auto* field = page->findChild<QLineEdit*>("lineEdit");
        QTest::keyClicks(field, typed);
        // The field stops at four characters, so typing "abc12" reads back as "abc1".
        QCOMPARE(field->text(), typed.left(4));
        page->findChild<QPushButton*>("btn_lock")->click();
        // The click returns with the device's delay time back at 0.
        QCOMPARE(topmolt->getDevice()->Get_delaytime(), 0);
        // Waits for three frames before the marker. The first is the lock frame with command 0x10,
        // and the second has command 0x02.
        QCOMPARE(receivedBeforeMarker(peer->processor(), 3).size(), 3);
        const QList<ReceivedFrame> frames = peer->processor().receivedFrames();
        QCOMPARE(frames[0].cmd, uint8_t(0x10));
        QCOMPARE(frames[0].payload, frame);
        QCOMPARE(frames[1].cmd, uint8_t(0x02));
        // The unlock button shows only once the reply is back, within five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!widget("btn_unlock")->isHidden(), 5000);
    }

    void lock_withoutOption_warnsAlsoOffline()
    {
        // No link is connected here, yet the missing-option warning still appears.
        page->findChild<QPushButton*>("btn_lock")->click();
        QCOMPARE(scriptedPrompt().shown.size(), 1);
        QCOMPARE(scriptedPrompt().shown[0].title, QStringLiteral("lock"));
        QCOMPARE(scriptedPrompt().shown[0].text, QStringLiteral("Please select the lock option."));
        // With one option checked, the second click passes the check, so no second prompt is
        // added.
        box("checkBox_10")->click(); // stands for a bit of its own
        page->findChild<QPushButton*>("btn_lock")->click();
        QCOMPARE(scriptedPrompt().shown.size(), 1);
    }

    // Each preset checks and unchecks its options and leaves the volume options.
    void preset_setsItsOptionsAndLeavesTheVolumes_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<QStringList>("unchecked");
        // The parameter options. The first preset checks these together with checkBox_5, and the
        // programs-only preset clears them.
        const QStringList parameters{"checkBox_2", "checkBox_3", "checkBox_4", "checkBox_7",
                                     "checkBox_8", "checkBox_10", "checkBox_12"};
        QTest::newRow("parameters and programs") << "radioButton" << parameters + QStringList{"checkBox_5"}
                                                 << QStringList{};
        QTest::newRow("parameters only") << "radioButton_2" << parameters << QStringList{"checkBox_5"};
        QTest::newRow("programs only") << "radioButton_3" << QStringList{"checkBox_5"} << parameters;
    }

    void preset_setsItsOptionsAndLeavesTheVolumes()
    {
        QFETCH(QString, preset);
        QFETCH(QStringList, checked);
        QFETCH(QStringList, unchecked);
        const QStringList volumes{"checkBox", "checkBox_6", "checkBox_9", "checkBox_11"};
        // Runs once with every check box on and once with all off. Each preset must therefore both
        // check and uncheck, and the volume boxes must keep whichever state they had.
        for (const QStringList& start : {QStringList{"all"}, QStringList{}}) {
            const bool on = !start.isEmpty();
            for (QCheckBox* option : page->findChildren<QCheckBox*>())
                option->setChecked(on);
            box(preset)->click();
            for (const QString& name : checked)
                QVERIFY2(box(name)->isChecked(), qPrintable(name));
            for (const QString& name : unchecked)
                QVERIFY2(!box(name)->isChecked(), qPrintable(name));
            for (const QString& name : volumes)
                QVERIFY2(box(name)->isChecked() == on, qPrintable(name));
        }
    }

    void closeButton_hidesThePage()
    {
        QVERIFY(showActive(*page));
        page->findChild<QPushButton*>("btnclose")->click();
        QVERIFY(page->isHidden());
    }

    void unlock_sendsTheFrameThenOneConnect()
    {
        QVERIFY(connectLinkTo(peer->portName()));
        peer->processor().clearFrames();
        page->findChild<QLineEdit*>("lineEdit")->setText("ab12");
        QElapsedTimer clock;
        clock.start();
        page->findChild<QPushButton*>("btn_unlock")->click();
        // The unlock click blocks for at least 30 ms before it returns.
        QVERIFY(clock.elapsed() >= 30);
        QCOMPARE(receivedBeforeMarker(peer->processor(), 2).size(), 2);
        // After the marker there must still be exactly two frames, so the unlock sends no third.
        QVERIFY(waitBehindMarker(peer->processor()));
        const QList<ReceivedFrame> frames = peer->processor().receivedFrames();
        QCOMPARE(frames.size(), 2);
        QCOMPARE(frames[0].cmd, uint8_t(0x10));
        // The unlock frame clears the flag and every option byte and carries the typed password.
        QCOMPARE(frames[0].payload, QByteArray::fromHex("0000000061623132"));
        QCOMPARE(frames[1].cmd, uint8_t(0x02));
    }

private:
    // Finds check boxes and radio buttons alike by object name; a missing name gives null.
    QAbstractButton* box(const QString& name) const { return page->findChild<QAbstractButton*>(name); }
    QWidget* widget(const char* name) const { return page->findChild<QWidget*>(name); }

    std::unique_ptr<FormSystemLockA> page;
    std::unique_ptr<PtyPeer> peer;
};

// Runs all slots of the class and returns qExec's result.
int runSystemLockATests(int argc, char** argv)
{
    SystemLockATest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_systemlocka.moc"
