/*
 * Tests the system settings page built on its own against a fake processor on a pseudo-terminal
 * peer. It covers the tab caption and the built widget tree, and the infrared and RS-232
 * control-table editors, reading tables at connect or by button. It also covers the duplicate-code
 * check that stops writes and saves, table files with refused sizes and failed saves, the
 * whole-unit accessors, and the function lock with its password. init gives each test a fresh page
 * and peer with language 0, a cleared status and no scripted file name. Cleanup zeroes the status
 * and drops the page, the link and the peer in that order. Infrared writes are expected as command
 * 0xD4, RS-232 writes as 0xD6, and lock and unlock frames as 0x10.
 */
#include "CommitFailure.h"
#include "FakeProcessor.h"
#include "FullDisk.h"
#include "IDEVICE.h"
#include "LinkTestKit.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "SettingsTestKit.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "formdevicesetup.h"
#include "formsystemsetup.h"
#include "paramspinbox.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QValidator>

#include <memory>

namespace {

// Copies exactly kControlTableSize bytes from a table's raw array, so that array must hold at
// least that many.
QByteArray bytesOf(const uint8_t* table)
{
    return QByteArray(reinterpret_cast<const char*>(table), kControlTableSize);
}

// Copies every byte of bytes into the front of irdata; the tests pass kControlTableSize bytes.
_ir_data irTable(const QByteArray& bytes)
{
    _ir_data table;
    std::copy(bytes.cbegin(), bytes.cend(), table.irdata);
    return table;
}

// Copies every byte of bytes into the front of the RS-232 data array; the tests pass
// kControlTableSize bytes.
_rs232_data rs232Table(const QByteArray& bytes)
{
    _rs232_data table;
    std::copy(bytes.cbegin(), bytes.cend(), table.data);
    return table;
}

// Counts up from first over kControlTableSize bytes, wrapping past 0xFF through the char
// conversion; countingTable(0x80) runs from 0x80 to 0xC5.
QByteArray countingTable(int first)
{
    QByteArray bytes;
    for (int i = 0; i < kControlTableSize; ++i)
        bytes.append(char(first + i));
    return bytes;
}

// Names the widgets that are moved to another parent while they already hold widgets: a built
// tree moved under a styled parent is styled all over again.
class TreeMoves : public QObject
{
public:
    // Watches every object of the application from construction to destruction, so a scope around
    // a page's construction sees all its reparenting.
    TreeMoves() { qApp->installEventFilter(this); }
    ~TreeMoves() override { qApp->removeEventFilter(this); }
    // Object names of the widgets seen moving while they already held a child widget, in event
    // order.
    QStringList moved;

protected:
    // Records only named widgets that get a parent change while holding at least one direct child
    // widget. Returning false lets every event go on to its target unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::ParentChange && widget && !widget->objectName().isEmpty()
            && widget->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            moved << widget->objectName();
        return false;
    }
};

} // namespace

// The system settings page against the fake processor: its tab and caption, the control tables
// (editors, reads at connect, the duplicate check, writes, files, the whole-unit accessors)
// and the function lock.
class SystemSetupTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Earlier prompts and a file name left by another test are cleared so that a dialog answer
        // cannot carry over.
        scriptedPrompt().shown.clear();
        scriptedPrompt().fileName.clear();
        topmolt->getDevice()->SetLanguage(0);
        for (uchar index = 0; index < 4; ++index)
            topmolt->getDevice()->Set_Status(index, 0);
        page = std::make_unique<FormSystemSetup>();
        peer = std::make_unique<PtyPeer>();
    }

    void cleanup()
    {
        // The status is cleared first; the page goes before the link, and the peer last.
        setStatus(QByteArray(4, '\0'));
        page.reset();
        disconnectLink();
        peer.reset();
    }

    void construction_showsOneTabAndTheDefaultTables()
    {
        auto* tabs = page->findChild<QTabWidget*>("setuptabWidget");
        QCOMPARE(tabs->count(), 1);
        // Before any tick the tab shows the Chinese caption whatever the language. The first
        // timeOut applies language 0 and gives "Setting".
        QCOMPARE(tabs->tabText(0), QStringLiteral("配置参数"));
        page->timeOut();
        QCOMPARE(tabs->tabText(0), QStringLiteral("Setting"));
        topmolt->getDevice()->SetLanguage(1);
        page->timeOut();
        QCOMPARE(tabs->tabText(0), QStringLiteral("配置参数"));

        // The default infrared editors hold their own byte index, so spinbox_IR1 shows 0 and
        // spinbox_IR55 shows 54.
        for (int byte = 0; byte < 55; ++byte)
            QCOMPARE(box(QStringLiteral("spinbox_IR%1").arg(byte + 1))->value(), byte);
        // spinbox_IRs12 is editor 68 in byte order and shows 0x44, which is 68.
        QCOMPARE(box("spinbox_IRs12")->value(), 0x44);
        // The complement of the default user code 0 is 0xFF, shown in hex as "FF".
        QCOMPARE(box("spinbox_des_user")->value(), 0xFF);
        QCOMPARE(box("spinbox_des_user")->text(), QStringLiteral("FF"));
        const QStringList rs232 = {"spinbox_st1", "spinbox_st2", "spinbox_st3", "spinbox_en1", "spinbox_en2",
                                   "spinbox_en3", "spinbox_return", "spinbox_music_a_2", "spinbox_pitch_s12"};
        QStringList shown;
        for (const QString& name : rs232)
            shown << box(name)->text();
        QCOMPARE(shown, QStringList({"99", "AA", "BB", "55", "66", "77", "FA", "01", "3F"}));
        QCOMPARE(box("spinbox_surround_a")->value(), 80); // a spare key box keeps the form's value
        // The default RS-232 table is seven fixed bytes then 63 bytes counting from 1. So
        // spinbox_music_a_2 at byte 7 shows "01" and spinbox_pitch_s12 at byte 69 shows "3F".
        QCOMPARE(bytesOf(page->all_get_rs232_data().data), hex("99AABB556677FA") + countingTable(1).left(63));
    }

    void construction_buildsTheFormsWidgets()
    {
        // The form is the parent of systemsetupwidget, so counting starts one level above it.
        auto* form = page->findChild<QWidget*>("systemsetupwidget")->parentWidget();
        auto* embedded = page->findChild<QWidget*>("widget_setup");
        QMap<QString, int> counts;
        for (QObject* child : form->findChildren<QObject*>()) {
            auto* widget = qobject_cast<QWidget*>(child);
            // Skips non-widgets, Qt's internal "qt_" children and everything inside the embedded
            // device page, though the embedded page itself is counted.
            if (!widget || child->objectName().startsWith("qt_") || (widget != embedded && embedded->isAncestorOf(widget)))
                continue;
            // Counts any CHEXSpinBox subclass under that one name, by dynamic_cast, and every
            // other widget by its exact class name.
            ++counts[dynamic_cast<CHEXSpinBox*>(widget) ? QStringLiteral("CHEXSpinBox")
                                                        : QString::fromLatin1(child->metaObject()->className())];
        }
        QCOMPARE(counts.value("QLabel"), 168); // every spare key box has its caption, the shared ones too
        QCOMPARE(counts.value("CHEXSpinBox"), 156);
        QCOMPARE(counts.value("QCheckBox"), 28);
        QCOMPARE(counts.value("QGroupBox"), 13);
        QCOMPARE(counts.value("QPushButton"), 12);
        QCOMPARE(counts.value("QWidget"), 10);
        QCOMPARE(counts.value("QRadioButton"), 3);
        QCOMPARE(counts.value("QLineEdit"), 1);
        QCOMPARE(counts.value("FormDeviceSetup"), 1);
        // The embedded device page keeps its own colours.
        QCOMPARE(embedded->styleSheet(),
                 QStringLiteral("background-color: rgba(63, 63, 63, 255);\ncolor: rgb(255, 255, 255);"));
        auto* password = page->findChild<QLineEdit*>("lineEdit");
        // The password field takes at most four characters and echoes them hidden.
        QCOMPARE(password->maxLength(), 4);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
    }

    void construction_buildsTheTabPagesInTheirTabs()
    {
        // The filter is installed before the page is built, so any built tree moved during
        // construction would be named.
        TreeMoves moves;
        FormSystemSetup fresh;
        QCOMPARE(moves.moved, QStringList());
        auto* tabs = fresh.findChild<QTabWidget*>("setuptabWidget");
        // The embedded device page sits in the page of the only tab.
        QCOMPARE(fresh.findChild<QWidget*>("widget_setup")->parentWidget(), tabs->widget(0));
        // The pages the page takes out of the tab widget stay hidden under it, built.
        for (const char* page : {"tab", "tab_3"}) {
            auto* hidden = fresh.findChild<QWidget*>(page);
            QVERIFY(tabs->isAncestorOf(hidden));
            // These pages are no longer tabs of the tab widget but are still its descendants, so
            // their children exist.
            QCOMPARE(tabs->indexOf(hidden), -1);
        }
        QVERIFY(fresh.findChild<QWidget*>("tab")->isAncestorOf(fresh.findChild<QWidget*>("spinbox_IR1")));
        QVERIFY(fresh.findChild<QWidget*>("tab_3")->isAncestorOf(fresh.findChild<QWidget*>("lockwidget")));
    }

    void userCode_showsItsComplement_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("complement");
        QTest::newRow("3C") << "3C" << 0x3C << "C3";
        QTest::newRow("highest code") << "FF" << 0xFF << "00";
        QTest::newRow("lowest code") << "0" << 0x00 << "FF";
        // Typing "100" stops at "10" because a third digit is refused, so the code is 0x10 and its
        // complement 0xEF.
        QTest::newRow("one past the highest") << "100" << 0x10 << "EF"; // a third digit is refused
    }

    void userCode_showsItsComplement()
    {
        QFETCH(QString, typed);
        QFETCH(int, code);
        QFETCH(QString, complement);
        QSpinBox* user = box("spinbox_IR1");
        // The box is set to another value and then cleared, so the typed text alone makes the new
        // value; Enter commits it.
        user->setValue(0x55);
        user->clear();
        QTest::keyClicks(user, typed);
        QTest::keyClick(user, Qt::Key_Enter);
        QCOMPARE(user->value(), code);
        // The complement is 0xFF minus the code, so 0x3C gives 0xC3.
        QCOMPARE(box("spinbox_des_user")->text(), complement);
    }

    // Every editor holds its own byte of its table, in both directions: a table handed over
    // shows byte by byte, and a write takes each editor back into its byte. The infrared
    // table's last byte has no editor and travels as it was.
    void editors_holdEachByteOfTheirTable_data()
    {
        QTest::addColumn<bool>("infrared");
        QTest::newRow("infrared") << true;
        QTest::newRow("RS-232") << false;
    }

    void editors_holdEachByteOfTheirTable()
    {
        QFETCH(bool, infrared);
        // Infrared has 55 key editors, four microphone editors and two runs of five steps, 69 in
        // all, one short of the table. RS-232 has 70 in all, and its pitch_b run goes from 7 down
        // to 1.
        QStringList editors; // in byte order
        if (infrared) {
            for (int byte = 0; byte < 55; ++byte)
                editors << QStringLiteral("spinbox_IR%1").arg(byte + 1);
            editors << "spinbox_mic1inc" << "spinbox_mic1dec" << "spinbox_mic2inc" << "spinbox_mic2dec";
            for (int step = 8; step <= 12; ++step)
                editors << QStringLiteral("spinbox_IRb%1").arg(step);
            for (int step = 8; step <= 12; ++step)
                editors << QStringLiteral("spinbox_IRs%1").arg(step);
        } else {
            editors << "spinbox_st1" << "spinbox_st2" << "spinbox_st3" << "spinbox_en1" << "spinbox_en2"
                    << "spinbox_en3" << "spinbox_return" << "spinbox_music_a_2" << "spinbox_music_d_2"
                    << "spinbox_mic_a_2" << "spinbox_mic_d_2" << "spinbox_effect_a_2" << "spinbox_effect_d_2"
                    << "spinbox_sub_a_2" << "spinbox_sub_d_2" << "spinbox_cent_a_2" << "spinbox_cent_d_2"
                    << "spinbox_fbe_2" << "spinbox_pitch_a_2" << "spinbox_pitch_d_2" << "spinbox_bgm_2"
                    << "spinbox_dvd_2" << "spinbox_aux_2";
            for (int step = 7; step >= 1; --step)
                editors << QStringLiteral("spinbox_pitch_b%1_2").arg(step);
            editors << "spinbox_pitch_p_2";
            for (int step = 1; step <= 7; ++step)
                editors << QStringLiteral("spinbox_pitch_p%1_2").arg(step);
            for (int user = 1; user <= 10; ++user)
                editors << QStringLiteral("spinbox_u%1_2").arg(user);
            for (int preset = 1; preset <= 5; ++preset)
                editors << QStringLiteral("spinbox_p%1_2").arg(preset);
            editors << "spinbox_gusnwisn" << "spinbox_passbyon" << "spinbox_passbyoff" << "spinbox_commic1inc"
                    << "spinbox_commic1dec" << "spinbox_commic2inc" << "spinbox_commic2dec";
            for (int step = 8; step <= 12; ++step)
                editors << QStringLiteral("spinbox_pitch_b%1").arg(step);
            for (int step = 8; step <= 12; ++step)
                editors << QStringLiteral("spinbox_pitch_s%1").arg(step);
        }
        // The list must cover every byte the page edits, so a renamed or missing editor fails here
        // before any value is compared.
        QCOMPARE(editors.size(), infrared ? kControlTableSize - 1 : kControlTableSize);

        QVERIFY(connectLinkTo(peer->portName()));
        const QByteArray handed = countingTable(0x80); // 0x80 to 0xC5, the last byte 0xC5
        if (infrared)
            page->all_input_ir_data(irTable(handed));
        else
            page->all_input_rs232_data(rs232Table(handed));
        // The handed table goes out to the unit as well: on a loaded machine it may not have left
        // yet, and must not be taken for the download below.
        QVERIFY(waitBehindMarker(peer->processor()));
        for (int byte = 0; byte < editors.size(); ++byte)
            QVERIFY2(box(editors[byte])->value() == uchar(handed[byte]), qPrintable(editors[byte]));

        // Each editor a code of its own, the last at the top of the range.
        QByteArray edited = handed;
        // Editor n gets 0xFF - n, so the infrared editors run from 0xFF down to 0xBB. The editors'
        // codes all differ, which the duplicate check needs before a write, and the infrared last
        // byte stays as handed.
        for (int byte = 0; byte < editors.size(); ++byte) {
            edited[byte] = char(0xFF - byte);
            box(editors[byte])->setValue(0xFF - byte);
        }
        peer->processor().clearFrames();
        // Clearing frames just before the click leaves only the write's frames to count.
        page->findChild<QPushButton*>(infrared ? "btn_down" : "btn_down_rs232")->click();
        QVERIFY(waitBehindMarker(peer->processor(), 1));
        // Exactly one write payload is taken, equal byte for byte to the edited table.
        QCOMPARE(peer->processor().payloadsTakenOf(infrared ? 0xD4 : 0xD6), QList<QByteArray>({edited}));
    }

    // Each lock option goes out as its own bit, and only that bit.
    void lockOption_sendsItsOwnBit_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QByteArray>("readBack"); // the status read back before the click
        QTest::addColumn<QByteArray>("frame");
        for (const LockBit& bit : systemSetupOptionBits()) {
            // Holds the flag 0x01 and an empty password, which goes out as four 0x20 bytes; only
            // the option's mask is added at its byte.
            QByteArray frame = hex("0100000020202020");
            frame[bit.byte] = char(bit.mask);
            // checkBox_9 cannot be clicked, so its row sets it through a readback of status
            // 00000002 instead.
            if (bit.controls.first() == QLatin1String("checkBox_9")) // hidden: only the readback sets it
                QTest::newRow("checkBox_9, read back") << QString() << hex("00000002") << frame;
            else
                QTest::newRow(qPrintable(bit.controls.first())) << bit.controls.first() << QByteArray() << frame;
        }
    }

    void lockOption_sendsItsOwnBit()
    {
        QFETCH(QString, option);
        QFETCH(QByteArray, readBack);
        QFETCH(QByteArray, frame);
        QVERIFY(connectLinkTo(peer->portName()));
        // The readback goes in before the click so that its checks are in place when the lock is
        // pressed.
        if (!readBack.isEmpty())
            connectWithStatus(readBack);
        if (!option.isEmpty())
            page->findChild<QCheckBox*>(option)->click();
        peer->processor().clearFrames();
        page->findChild<QPushButton*>("btn_lock")->click();
        // Waits for three frames behind the marker before reading the lock payload.
        QVERIFY(waitBehindMarker(peer->processor(), 3));
        QCOMPARE(peer->processor().payloadsTakenOf(0x10), QList<QByteArray>({frame}));
    }

    // The surround boxes stand for no bit: checked alone, they lock nothing.
    void lockOption_surroundBoxesAloneLockNothing()
    {
        QVERIFY(connectLinkTo(peer->portName()));
        // checkBox_survol and checkBox_8 carry no bit, so the lock still finds no option and
        // warns.
        page->findChild<QCheckBox*>("checkBox_survol")->click();
        page->findChild<QCheckBox*>("checkBox_8")->click();
        peer->processor().clearFrames();
        page->findChild<QPushButton*>("btn_lock")->click();
        QCOMPARE(scriptedPrompt().shown.size(), 1);
        QCOMPARE(scriptedPrompt().shown[0].text, QStringLiteral("Please select the lock option."));
        QVERIFY(waitBehindMarker(peer->processor()));
        // No lock frame with command 0x10 reached the processor.
        QCOMPARE(peer->processor().payloadsOf(0x10).size(), 0);
    }

    // A readback checks exactly the boxes of the bits the status sets, with or without the lock
    // flag; the pictures follow the flag, the buttons any set bit of byte 0.
    void readback_checksExactlyTheBoxesOfItsBits_data()
    {
        addLockRows([](const QByteArray& status) { return setBits(status, systemSetupOptionBits()); });
    }

    void readback_checksExactlyTheBoxesOfItsBits()
    {
        QFETCH(QByteArray, status);
        QFETCH(QStringList, locked);
        // The two surround boxes are set like the others, to watch that a readback leaves them
        // alone.
        QStringList options{"checkBox_survol", "checkBox_8"};
        for (const LockBit& bit : systemSetupOptionBits())
            options += bit.controls;
        for (const QString& name : options)
            page->findChild<QCheckBox*>(name)->setChecked(!locked.contains(name));
        setStatus(status);
        page->refresh(refresh::CMD_CONNECT, 0, 0);
        QStringList checked;
        for (const QString& name : options) {
            if (page->findChild<QCheckBox*>(name)->isChecked())
                checked << name;
        }
        // The surround boxes are never in locked, so they start checked and must still be checked.
        QStringList expected = locked + QStringList{"checkBox_survol", "checkBox_8"}; // no bit: kept
        expected.sort();
        checked.sort();
        QCOMPARE(checked, expected);
        // The lock pictures follow bit 0 of byte 0, and the lock and unlock buttons follow any
        // nonzero byte 0. So status 02000000 shows the unlock button without the lock picture.
        const bool flag = uchar(status[0]) & 0x01;
        QCOMPARE(!lockWidget("widget_lock")->isHidden(), flag);
        QCOMPARE(!lockWidget("label_Lock")->isHidden(), flag);
        QCOMPARE(lockWidget("widget_Unlock")->isHidden(), flag);
        QCOMPARE(!lockWidget("btn_unlock")->isHidden(), status.at(0) != 0);
        QCOMPARE(lockWidget("btn_lock")->isHidden(), status.at(0) != 0);
    }

    void tablesReadAtConnect_areShownAndWrittenBack()
    {
        QByteArray infrared = countingTable(0);
        // The default infrared table also counts from 0, so replacing bytes 14, 20 and 48 to 52
        // makes the read visible: spinbox_IR15, byte 14, then shows 0x61.
        infrared.replace(14, 1, "\x61");
        infrared.replace(20, 1, "\x62");
        infrared.replace(48, 5, "\x63\x64\x65\x66\x67");
        peer->processor().setControlTable(FakeProcessor::Table::Infrared, infrared);
        peer->processor().setControlTable(FakeProcessor::Table::Rs232, countingTable(0x80));
        QVERIFY(connectLinkTo(peer->portName()));
        // The RS-232 editor's text before the infrared read shows that reading one table leaves
        // the other's editors alone.
        const QString rs232Before = box("spinbox_music_a_2")->text();

        topmolt->set_rxflag(0);
        topmolt->getDevice()->Send_CMD_IRDA_PARA_READ();
        QTRY_COMPARE_WITH_TIMEOUT(int(topmolt->get_rxflag()), 100, 5000);
        QCOMPARE(box("spinbox_IR15")->value(), 0x61);
        QCOMPARE(box("spinbox_music_a_2")->text(), rs232Before);
        peer->processor().clearFrames();
        page->findChild<QPushButton*>("btn_down")->click();
        QVERIFY(waitBehindMarker(peer->processor(), 1));
        // The write carries exactly the table read, the last byte that has no editor included.
        QCOMPARE(peer->processor().payloadsTakenOf(0xD4), QList<QByteArray>({infrared}));

        topmolt->set_rxflag(0);
        topmolt->getDevice()->Send_CMD_EXT_COMM_PARA_READ();
        QTRY_COMPARE_WITH_TIMEOUT(int(topmolt->get_rxflag()), 100, 5000);
        QCOMPARE(bytesOf(page->all_get_rs232_data().data), countingTable(0x80));
        QCOMPARE(box("spinbox_st1")->value(), 0x80);
        // The later RS-232 read leaves the infrared editors as they were read.
        QCOMPARE(box("spinbox_IR15")->value(), 0x61);
    }

    void duplicateCode_warnsAndSendsNothing()
    {
        QVERIFY(connectLinkTo(peer->portName()));
        // spinbox_IR4 is byte 3. 0x05 is a code another entry already holds, as the warning's list
        // of names shows.
        box("spinbox_IR4")->setValue(0x05);
        peer->processor().clearFrames();
        page->findChild<QPushButton*>("btn_down")->click();
        QCOMPARE(scriptedPrompt().shown.size(), 1);
        QCOMPARE(scriptedPrompt().shown[0].title, QStringLiteral("Remote Control"));
        QCOMPARE(scriptedPrompt().shown[0].text, QStringLiteral("Data is wrong.\n\r05: Mic Vol Inc Effect Vol Inc"));
        // The refused code stays in the page's table although nothing went out.
        QCOMPARE(page->all_get_ir_data().irdata[3], uint8_t(0x05));
        // The language switch makes the next warning come in Chinese.
        topmolt->getDevice()->SetLanguage(1);
        box("spinbox_music_a_2")->setValue(0x30); // RS-232 music up against the optical code
        // The optical code is set to the same 0x30, so the RS-232 table now holds one code twice.
        box("spinbox_gusnwisn")->setValue(0x30);
        page->findChild<QPushButton*>("btn_down_rs232")->click();
        QCOMPARE(scriptedPrompt().shown.size(), 2);
        QCOMPARE(scriptedPrompt().shown[1].title, QStringLiteral("扩展RS232控制"));
        QCOMPARE(scriptedPrompt().shown[1].text, QStringLiteral("数据出错.\n\r30: 音乐音量加 passbyon"));
        QVERIFY(waitBehindMarker(peer->processor()));
        // Neither a 0xD4 nor a 0xD6 write reached the processor.
        QCOMPARE(peer->processor().payloadsOf(0xD4).size() + peer->processor().payloadsOf(0xD6).size(), 0);
    }

    void menuRefresh_selectsAnExistingTabOnly()
    {
        auto* tabs = page->findChild<QTabWidget*>("setuptabWidget");
        tabs->addTab(new QWidget, QStringLiteral("extra"));
        tabs->setCurrentIndex(1);
        // With 1 as the second argument, or with index 5 or -1, the current tab stays at 1; only 2
        // with index 0 moves it.
        page->refresh(refresh::CMD_MENU_DISP, 1, 0);
        page->refresh(refresh::CMD_MENU_DISP, 2, 5);
        page->refresh(refresh::CMD_MENU_DISP, 2, -1);
        QCOMPARE(tabs->currentIndex(), 1);
        page->refresh(refresh::CMD_MENU_DISP, 2, 0);
        QCOMPARE(tabs->currentIndex(), 0);
    }

    // The hidden read buttons ask for their own table, which then lands in its editors.
    void readButton_asksForItsTable_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("cmd");
        QTest::addColumn<QString>("editor");
        QTest::newRow("infrared") << "btn_read" << 0xD5 << "spinbox_IR2";
        QTest::newRow("RS-232") << "btn_read_rs232" << 0xD7 << "spinbox_st2";
    }

    void readButton_asksForItsTable()
    {
        QFETCH(QString, button);
        QFETCH(int, cmd);
        QFETCH(QString, editor);
        // Both tables count from 0x90, so editor byte 1 shows 0x91 whichever button asks.
        peer->processor().setControlTable(FakeProcessor::Table::Infrared, countingTable(0x90));
        peer->processor().setControlTable(FakeProcessor::Table::Rs232, countingTable(0x90));
        QVERIFY(connectLinkTo(peer->portName()));
        peer->processor().clearFrames();
        topmolt->set_rxflag(0);
        page->findChild<QPushButton*>(button)->click();
        QTRY_COMPARE_WITH_TIMEOUT(int(topmolt->get_rxflag()), 100, 5000);
        QCOMPARE(box(editor)->value(), 0x91);
        // The first frame the processor gets is the read request: 0xD5 for infrared, 0xD7 for
        // RS-232.
        QCOMPARE(peer->processor().receivedFrames().first().cmd, uint8_t(cmd));
    }

    // A code used twice keeps the table out of its file as well as off the processor.
    void duplicateCode_savesNoFile_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::newRow("infrared") << "spinbox_IR4" << "btn_filesave" << "Remote Control";
        // The RS-232 row expects the title "Remote Control" as well.
        QTest::newRow("RS-232") << "spinbox_mic_a_2" << "btn_save_rs232" << "Remote Control";
    }

    void duplicateCode_savesNoFile()
    {
        QFETCH(QString, editor);
        QFETCH(QString, button);
        QFETCH(QString, title);
        QTemporaryDir dir;
        scriptedPrompt().fileName = dir.filePath("table");
        // 0x01 clashes with a code the default table already uses, so the save is refused before
        // any file is written.
        box(editor)->setValue(0x01); // the music-up code
        page->findChild<QPushButton*>(button)->click();
        QCOMPARE(scriptedPrompt().shown.size(), 1);
        QCOMPARE(scriptedPrompt().shown[0].title, title);
        // The warning was the only prompt, and no file exists under the chosen name.
        QVERIFY(!QFile::exists(dir.filePath("table")));
    }

    // The names of the entries that hold one code, in the language at hand; an entry the check
    // leaves out is named all the same.
    void nameList_namesEveryEntryOfTheCode_data()
    {
        QTest::addColumn<bool>("infrared");
        QTest::addColumn<int>("code");
        QTest::addColumn<uchar>("language");
        QTest::addColumn<QString>("names");
        // Infrared names carry a leading space except the preset key entry. The user-code byte
        // 0x00 and the RS-232 start byte 0x99 have no entry name and give an empty string.
        QTest::newRow("infrared effect up") << true << 0x05 << uchar(0) << " Effect Vol Inc";
        QTest::newRow("infrared preset key") << true << 0x0E << uchar(0) << "Preset/User";
        QTest::newRow("infrared user code") << true << 0x00 << uchar(0) << "";
        QTest::newRow("infrared, Chinese") << true << 0x05 << uchar(1) << QStringLiteral(" 效果音量加");
        QTest::newRow("RS-232 last entry") << false << 0x3F << uchar(0) << " #12";
        QTest::newRow("RS-232 start byte") << false << 0x99 << uchar(0) << "";
    }

    void nameList_namesEveryEntryOfTheCode()
    {
        QFETCH(bool, infrared);
        QFETCH(int, code);
        QFETCH(uchar, language);
        QFETCH(QString, names);
        // The language is set before the call, since the names come in the language at hand.
        topmolt->getDevice()->SetLanguage(language);
        QCOMPARE(infrared ? page->Test_ir_value(uchar(code)) : page->Test_rs232_value(uchar(code)), names);
    }

    void closeButton_hidesThePage()
    {
        QVERIFY(showActive(*page));
        auto* close = page->findChild<QPushButton*>("btnclose", Qt::FindDirectChildrenOnly);
        // When the close button is not a direct child, one outside the embedded device page is
        // taken, skipping any inside it.
        if (!close) {
            for (QPushButton* button : page->findChildren<QPushButton*>("btnclose")) {
                if (!page->findChild<QWidget*>("widget_setup")->isAncestorOf(button))
                    close = button;
            }
        }
        QVERIFY(close);
        close->click();
        QVERIFY(page->isHidden());
    }

    void wholeUnitInput_showsAndSendsTheTable()
    {
        const QByteArray table = countingTable(0x10);
        page->all_input_ir_data(irTable(table)); // offline: kept and shown, nothing sent
        QCOMPARE(bytesOf(page->all_get_ir_data().irdata), table);
        QCOMPARE(box("spinbox_IR1")->value(), 0x10);

        QVERIFY(connectLinkTo(peer->portName()));
        peer->processor().clearFrames();
        page->all_input_ir_data(irTable(countingTable(0x20)));
        // Once the link is up, the same input also goes out as one 0xD4 write of the new table.
        QVERIFY(waitBehindMarker(peer->processor(), 1));
        QCOMPARE(peer->processor().payloadsTakenOf(0xD4), QList<QByteArray>({countingTable(0x20)}));
        QCOMPARE(box("spinbox_IR1")->value(), 0x20);
    }

    void tableFiles_saveAndReopenEveryByte()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("remote.kcf");
        page->all_input_ir_data(irTable(countingTable(0x30)));
        scriptedPrompt().fileName = path;
        page->findChild<QPushButton*>("btn_filesave")->click();
        // The save dialog is the only prompt, and its filter and parent are checked.
        QCOMPARE(scriptedPrompt().shown.size(), 1);
        QCOMPARE(scriptedPrompt().shown[0].filter, QStringLiteral("REMOTE CONTROL Files (*.kcf)"));
        QCOMPARE(scriptedPrompt().shown[0].parent, page.get());

        // The default table is put back, so the reopen must restore the 0x30 table from the file.
        page->all_input_ir_data(tablecodes::defaultInfrared());
        page->findChild<QPushButton*>("btn_fileopen")->click();
        QCOMPARE(bytesOf(page->all_get_ir_data().irdata), countingTable(0x30));
        QCOMPARE(box("spinbox_IR2")->value(), 0x31);

        scriptedPrompt().fileName.clear(); // cancelled: the table and its editors stay
        box("spinbox_IR2")->setValue(0x77);
        page->findChild<QPushButton*>("btn_fileopen")->click();
        // With no file chosen, neither the table nor an editor edited since changes; spinbox_IR2
        // stays at 0x77.
        QCOMPARE(bytesOf(page->all_get_ir_data().irdata), countingTable(0x30));
        QCOMPARE(box("spinbox_IR2")->value(), 0x77);
    }

    // The RS-232 table's file: its own filter, all 70 bytes, the last editor's byte included;
    // reopening it sends nothing.
    void rs232File_savesAndReopensEveryByte()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("commands.ks2");
        // Seven fixed bytes then 63 bytes counting from 0x40 make the full kControlTableSize.
        const QByteArray table = hex("99AABB556677FA") + countingTable(0x40).left(kControlTableSize - 7);
        page->all_input_rs232_data(rs232Table(table));
        scriptedPrompt().fileName = path;
        page->findChild<QPushButton*>("btn_save_rs232")->click();
        QCOMPARE(scriptedPrompt().shown.size(), 1);
        QCOMPARE(scriptedPrompt().shown[0].filter, QStringLiteral("rs232 Files (*.ks2)"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), table);

        QVERIFY(connectLinkTo(peer->portName()));
        page->all_input_rs232_data(tablecodes::defaultRs232());
        // The default table input sends a write. Waiting for it and then clearing frames leaves
        // only what the open sends.
        QVERIFY(waitBehindMarker(peer->processor(), 1));
        peer->processor().clearFrames();
        page->findChild<QPushButton*>("btn_open_rs232")->click();
        QCOMPARE(bytesOf(page->all_get_rs232_data().data), table);
        // The last editor holds the last file byte, 0x40 + 62 = 0x7E.
        QCOMPARE(box("spinbox_pitch_s12")->value(), uchar(table[kControlTableSize - 1]));
        QVERIFY(waitBehindMarker(peer->processor()));
        // Reopening the file sent no frame at all.
        QCOMPARE(peer->processor().frameCount(), 0);
    }

    void tableFiles_refuseTheWrongSizeAndFailedSaves_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("10 bytes") << 10;
        QTest::newRow("71 bytes") << 71;
        QTest::newRow("empty") << 0;
    }

    void tableFiles_refuseTheWrongSizeAndFailedSaves()
    {
        QFETCH(int, size);
        QTemporaryDir dir;
        const QString path = dir.filePath("short.ks2");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, '\x11'));
        file.close();
        QVERIFY(connectLinkTo(peer->portName()));
        peer->processor().clearFrames();
        scriptedPrompt().fileName = path;
        page->findChild<QPushButton*>("btn_open_rs232")->click();
        // shown[0] is the open dialog and shown[1] the size warning.
        QCOMPARE(scriptedPrompt().shown.size(), 2);
        QCOMPARE(scriptedPrompt().shown[1].title, QStringLiteral("Read File"));
        QCOMPARE(scriptedPrompt().shown[1].text,
                 QStringLiteral("Cannot read file %1: the file holds %2 bytes, not 70.").arg(path).arg(size));
        // The refused file leaves the default table and its editors in place, so spinbox_st1 is
        // still 0x99.
        QCOMPARE(bytesOf(page->all_get_rs232_data().data), bytesOf(tablecodes::defaultRs232().data));
        QCOMPARE(box("spinbox_st1")->value(), 0x99);

        // A folder that does not exist makes the save fail with a "Write File" warning naming the
        // path.
        scriptedPrompt().fileName = dir.filePath("missing/t.ks2");
        page->findChild<QPushButton*>("btn_save_rs232")->click();
        QCOMPARE(scriptedPrompt().shown.last().title, QStringLiteral("Write File"));
        QVERIFY(scriptedPrompt().shown.last().text.startsWith("Cannot write file " + dir.filePath("missing/t.ks2")));
        // savefile_rs232 reports the same failure by returning false.
        QVERIFY(!page->savefile_rs232());

        scriptedPrompt().fileName.clear(); // cancelled
        // With no file name chosen, openfile_rs232 returns false.
        QVERIFY(!page->openfile_rs232());
        QVERIFY(waitBehindMarker(peer->processor()));
        // Nothing in this test reached the processor.
        QCOMPARE(peer->processor().frameCount(), 0);
    }

    // Saving a table over its old file on a disk that has no room leaves the old file whole and
    // says why.
    void tableFiles_onAFullDisk_keepTheOldFileAndSayWhy_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<FullDisk::Kind>("disk");
        const std::pair<const char*, FullDisk::Kind> disks[] = {{"small file system", FullDisk::Kind::SmallFileSystem},
                                                                {"file-size limit", FullDisk::Kind::FileSizeLimit}};
        for (const auto& [name, disk] : disks) {
            QTest::newRow(QByteArray("infrared, ") + name) << "btn_filesave" << "remote.kcf" << disk;
            QTest::newRow(QByteArray("RS-232, ") + name) << "btn_save_rs232" << "commands.ks2" << disk;
        }
    }

    void tableFiles_onAFullDisk_keepTheOldFileAndSayWhy()
    {
        QFETCH(QString, button);
        QFETCH(QString, fileName);
        QFETCH(FullDisk::Kind, disk);
        FullDisk full(disk, 0);
        // The test is skipped where FullDisk cannot set up its kind of full disk.
        if (!full.unavailable().isEmpty())
            QSKIP(qPrintable(full.unavailable()));
        const QByteArray old = countingTable(0x50);
        // The old file is written first so that the failed save has a file to replace.
        QVERIFY(full.holdFile(fileName, old));
        const QString path = full.filePath(fileName);
        scriptedPrompt().fileName = path;

        full.whileFull([&] { page->findChild<QPushButton*>(button)->click(); });

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
        // Only the old file is left, with no partial new file beside it.
        QCOMPARE(full.files(), QStringList{fileName});
        QCOMPARE(scriptedPrompt().shown.size(), 2);
        QCOMPARE(scriptedPrompt().shown[1].kind, IUserPrompt::Kind::Warning);
        QCOMPARE(scriptedPrompt().shown[1].title, QStringLiteral("Write File"));
        // The warning ends with the reason FullDisk reports.
        QCOMPARE(scriptedPrompt().shown[1].text, QStringLiteral("Cannot write file %1: %2.").arg(path, full.refusal()));
    }

    // Saving a table whose bytes are all written and whose new file then cannot take the old
    // one's place (its folder was taken away) leaves the old file whole and says why.
    void tableFiles_whoseCommitFails_keepTheOldFileAndSayWhy_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("infrared") << "btn_filesave" << "remote.kcf";
        QTest::newRow("RS-232") << "btn_save_rs232" << "commands.ks2";
    }

    void tableFiles_whoseCommitFails_keepTheOldFileAndSayWhy()
    {
        QFETCH(QString, button);
        QFETCH(QString, fileName);
        CommitFailure commit;
        QVERIFY(commit.isValid());
        const QByteArray old = countingTable(0x50);
        QVERIFY(commit.holdFile(fileName, old));
        const QString path = commit.filePath(fileName);
        scriptedPrompt().fileName = path;

        // The click runs while the commit is made to fail.
        commit.whileCommitting([&] { page->findChild<QPushButton*>(button)->click(); });

        // Exactly one commit was tried, the old file's bytes are unchanged, and no other file is
        // left beside it.
        QCOMPARE(commit.commits(), 1);
        QCOMPARE(commit.oldBytes(fileName), old);
        QCOMPARE(commit.filesLeft(), QStringList{fileName});
        QCOMPARE(scriptedPrompt().shown.size(), 2);
        QCOMPARE(scriptedPrompt().shown[1].kind, IUserPrompt::Kind::Warning);
        QCOMPARE(scriptedPrompt().shown[1].title, QStringLiteral("Write File"));
        QCOMPARE(scriptedPrompt().shown[1].text,
                 QStringLiteral("Cannot write file %1: %2.").arg(path, CommitFailure::refusal()));
    }

    void lock_sendsTheFrameAndReadsTheLockBack_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("frame");
        // The two clicks set 0x04 in byte 2 and 0x10 in byte 3, with "ab12" as the last four
        // bytes.
        QTest::newRow("two options") << QStringList{"checkBox_12", "checkBox_Config"} << "ab12"
                                     << hex("0100041061623132");
        QTest::newRow("preset parameters and programs") << QStringList{"radioButton"} << "ab12"
                                                        << hex("011EA60061623132");
        // Select-all sets every option bit it covers, 3F FF 1D across bytes 1 to 3.
        QTest::newRow("select all") << QStringList{"checkBox_SelectAll"} << "ab12" << hex("013FFF1D61623132");
        // The single "a" is padded with three 0x20 bytes, and five typed characters keep their
        // first four.
        QTest::newRow("one-character password") << QStringList{"checkBox_micvol"} << "a" << hex("0101000061202020");
        QTest::newRow("five-character password") << QStringList{"checkBox_micvol"} << "abc12" << hex("0101000061626331");
    }

    void lock_sendsTheFrameAndReadsTheLockBack()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, password);
        QFETCH(QByteArray, frame);
        QVERIFY(connectLinkTo(peer->portName()));
        peer->processor().clearFrames();
        for (const QString& name : clicks)
            page->findChild<QAbstractButton*>(name)->click();
        page->findChild<QLineEdit*>("lineEdit")->setText(password);

        QElapsedTimer clock;
        clock.start();
        // -1 shows that the timer has not fired yet.
        int delayDuring = -1;
        // Runs at the first event the lock's waits let through, wherever that falls.
        QTimer::singleShot(0, [&delayDuring] { delayDuring = topmolt->getDevice()->Get_delaytime(); });
        page->findChild<QPushButton*>("btn_lock")->click();
        // While the lock runs, the device's delay time is 100, and it is back to 0 once the click
        // returns.
        QCOMPARE(delayDuring, 100);
        QCOMPARE(topmolt->getDevice()->Get_delaytime(), 0);
        // The lock's traffic includes two frames with command 0x02; the count is checked again
        // after the marker so that no third follows.
        QTRY_COMPARE_WITH_TIMEOUT(peer->processor().payloadsOf(0x02).size(), 2, 5000);
        QVERIFY(waitBehindMarker(peer->processor()));
        QCOMPARE(peer->processor().payloadsOf(0x02).size(), 2);
        const QList<ReceivedFrame> frames = peer->processor().receivedFrames();
        QCOMPARE(frames.first().cmd, uint8_t(0x10));
        QCOMPARE(frames.first().payload, frame);
        // The click and its replies take at least 300 ms.
        QVERIFY(clock.elapsed() >= 300);

        QTRY_VERIFY_WITH_TIMEOUT(!lockWidget("widget_lock")->isHidden(), 5000);
        QVERIFY(!lockWidget("label_Lock")->isHidden());
        QVERIFY(lockWidget("widget_Unlock")->isHidden());
        QVERIFY(!lockWidget("btn_unlock")->isHidden());
        QVERIFY(lockWidget("btn_lock")->isHidden());
        // The readback after the lock empties the password and leaves the hidden checkBox_9
        // unchecked.
        QVERIFY(page->findChild<QLineEdit*>("lineEdit")->text().isEmpty());
        QVERIFY(!page->findChild<QCheckBox*>("checkBox_9")->isChecked());
    }

    void unlock_opensOnlyWithThePassword()
    {
        QVERIFY(connectLinkTo(peer->portName()));
        page->findChild<QCheckBox*>("checkBox_micvol")->click();
        auto* field = page->findChild<QLineEdit*>("lineEdit");
        field->setText("ab12");
        page->findChild<QPushButton*>("btn_lock")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!lockWidget("widget_lock")->isHidden(), 5000);

        // A wrong password leaves the page locked with front_status 1, and the right one unlocks
        // it to 0.
        for (const auto& [password, locked] : {std::pair{"zz99", true}, std::pair{"ab12", false}}) {
            peer->processor().clearFrames();
            field->setText(QString::fromLatin1(password));
            page->findChild<QPushButton*>("btn_unlock")->click();
            QTRY_COMPARE_WITH_TIMEOUT(peer->processor().payloadsOf(0x02).size(), 2, 5000);
            QVERIFY(waitBehindMarker(peer->processor()));
            QCOMPARE(peer->processor().payloadsOf(0x02).size(), 2);
            QTRY_COMPARE_WITH_TIMEOUT(lockWidget("widget_lock")->isHidden(), !locked, 5000);
            QCOMPARE(int(page->front_status), locked ? 1 : 0);
        }
        peer->processor().clearFrames();
        page->findChild<QPushButton*>("btn_unlock")->click();
        // An unlock pressed on an unlocked page still sends its frame: no flag, no options, and
        // the emptied password as four 0x20 bytes.
        QCOMPARE(peer->processor().payloadsOf(0x10).value(0), hex("0000000020202020"));
        QCOMPARE(topmolt->getDevice()->Get_delaytime(), 0);
    }

    void lockAndUnlock_neverLogThePassword()
    {
        DebugCapture capture; // the link's and the device's lines on, as an application run has them
        QVERIFY(connectLinkTo(peer->portName()));
        page->findChild<QCheckBox*>("checkBox_micvol")->click();
        auto* field = page->findChild<QLineEdit*>("lineEdit");
        field->setText("zq9x");
        page->findChild<QPushButton*>("btn_lock")->click();
        // The 0x02 counts are cumulative: the lock raises them to three and the unlock to five.
        QTRY_COMPARE_WITH_TIMEOUT(peer->processor().payloadsOf(0x02).size(), 3, 5000);
        QVERIFY(waitBehindMarker(peer->processor()));
        QCOMPARE(peer->processor().payloadsOf(0x02).size(), 3);
        field->setText("zq9x");
        page->findChild<QPushButton*>("btn_unlock")->click();
        QTRY_COMPARE_WITH_TIMEOUT(peer->processor().payloadsOf(0x02).size(), 5, 5000);
        QVERIFY(waitBehindMarker(peer->processor())); // the last reply's lines are written too
        QCOMPARE(peer->processor().payloadsOf(0x02).size(), 5);
        // Debug lines and warnings are searched together.
        const QStringList lines = capture.lines() + capture.warnings();

        QVERIFY(!lines.isEmpty());
        // The second 0x10 payload is the unlock frame carrying "zq9x" as 7A713978, the hex a log
        // might print.
        QCOMPARE(peer->processor().payloadsOf(0x10).value(1), hex("000000007A713978"));
        for (QString line : lines) {
            // Spaces, commas and "0x" prefixes are dropped, so the password's hex is found however
            // a dump spaces its bytes.
            line.remove(QLatin1Char(' '));
            line.remove(QLatin1Char(','));
            line.remove(QStringLiteral("0x"), Qt::CaseInsensitive);
            QVERIFY2(!line.contains(QStringLiteral("zq9x"), Qt::CaseInsensitive), qPrintable(line));
            QVERIFY2(!line.contains(QStringLiteral("7a713978"), Qt::CaseInsensitive), qPrintable(line));
        }
    }

    void lockOrUnlock_withoutOptionOrLink_sendNothing()
    {
        auto* lock = page->findChild<QPushButton*>("btn_lock");
        page->findChild<QCheckBox*>("checkBox_micvol")->click();
        lock->click(); // offline: nothing, not even the warning
        QVERIFY(scriptedPrompt().shown.isEmpty());
        page->findChild<QPushButton*>("btn_unlock")->click(); // offline: no request waits for a link
        QCOMPARE(topmolt->getDevice()->Get_delaytime(), 0);

        QVERIFY(connectLinkTo(peer->portName()));
        // A second click unchecks the microphone box, so both online locks find no option.
        page->findChild<QCheckBox*>("checkBox_micvol")->click();
        peer->processor().clearFrames();
        lock->click();
        topmolt->getDevice()->SetLanguage(1);
        // The same click after the language switch gives the warning in Chinese.
        lock->click();
        QCOMPARE(scriptedPrompt().shown.size(), 2);
        QCOMPARE(scriptedPrompt().shown[0].title, QStringLiteral("lock"));
        QCOMPARE(scriptedPrompt().shown[0].text, QStringLiteral("Please select the lock option."));
        QCOMPARE(scriptedPrompt().shown[1].title, QStringLiteral("加锁"));
        QCOMPARE(scriptedPrompt().shown[1].text, QStringLiteral("请选择加锁选项."));
        QCOMPARE(topmolt->getDevice()->Get_delaytime(), 0);
        QVERIFY(waitBehindMarker(peer->processor()));
        // No lock frame went out in either language.
        QCOMPARE(peer->processor().payloadsOf(0x10).size(), 0);
    }

    void password_takesLettersAndDigitsOnly()
    {
        auto* field = page->findChild<QLineEdit*>("lineEdit");
        // The underscore is refused and the "x" would be a fifth character, leaving "ab12".
        QTest::keyClicks(field, "a_b12x");
        QCOMPARE(field->text(), QStringLiteral("ab12"));
        QString chinese = QStringLiteral("锁");
        int position = 0;
        // A non-Latin character is rejected outright by the field's validator.
        QCOMPARE(field->validator()->validate(chinese, position), QValidator::Invalid);
    }

    void readback_setsTheBoxesFromTheStatus_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<bool>("lockedPicture");
        QTest::addColumn<bool>("unlockButton");
        // Byte 0 0x01 is the flag and byte 1 0x21 the microphone and effect volume bits. 02000000
        // shows the unlock button without the picture, and 00000002 checks only the hidden
        // checkBox_9.
        QTest::newRow("microphone and effect volumes") << hex("01210000") << QStringList{"checkBox_micvol", "checkBox_effvol"}
                                                        << true << true;
        QTest::newRow("flag without bit 0") << hex("02000000") << QStringList{} << false << true;
        QTest::newRow("recording parameters") << hex("00000002") << QStringList{"checkBox_9"} << false << false;
    }

    void readback_setsTheBoxesFromTheStatus()
    {
        QFETCH(QByteArray, status);
        QFETCH(QStringList, checked);
        QFETCH(bool, lockedPicture);
        QFETCH(bool, unlockButton);
        // Select-all checks every option first, so the readback must uncheck all but the options
        // of its own bits.
        page->findChild<QCheckBox*>("checkBox_SelectAll")->click();
        page->findChild<QLineEdit*>("lineEdit")->setText("ab");
        for (uchar index = 0; index < 4; ++index)
            topmolt->getDevice()->Set_Status(index, uchar(status[index]));
        page->refresh(refresh::CMD_CONNECT, 0, 0);

        QStringList nowChecked;
        for (QCheckBox* option : page->findChild<QWidget*>("groupBox_2")->findChildren<QCheckBox*>()) {
            if (option->isChecked())
                nowChecked << option->objectName();
        }
        nowChecked.removeAll("checkBox_survol"); // no bit: select-all's tick stays
        nowChecked.removeAll("checkBox_8");
        QCOMPARE(nowChecked, checked);
        // Select-all keeps its tick through the readback.
        QVERIFY(page->findChild<QCheckBox*>("checkBox_SelectAll")->isChecked());
        QCOMPARE(!lockWidget("widget_lock")->isHidden(), lockedPicture);
        QCOMPARE(!lockWidget("btn_unlock")->isHidden(), unlockButton);
        QVERIFY(page->findChild<QLineEdit*>("lineEdit")->text().isEmpty());
    }

    // The device settings tab gives up each bit's group as the device settings page does; the
    // lock flag lays the lock picture over the lock tab's options and select-all, and leaves the
    // password for the unlock.
    void lockBit_takesExactlyItsControls_data()
    {
        // Each row expects the controls lockedBy names for its status among the device-setup lock
        // bits.
        addLockRows([](const QByteArray& status) { return lockedBy(status, deviceSetupLockBits()); });
    }

    void lockBit_takesExactlyItsControls()
    {
        QFETCH(QByteArray, status);
        QFETCH(QStringList, locked);
        const QStringList options{"checkBox_micvol", "checkBox_micvol_A", "checkBox_micvol_B", "checkBox_4",
                                  "checkBox_2", "checkBox_musicvol", "checkBox_12", "checkBox_11",
                                  "checkBox_effvol", "checkBox_3", "checkBox_mainvol", "checkBox_7",
                                  "checkBox_centvol", "checkBox_17", "checkBox_subvol", "checkBox_15",
                                  "checkBox_5", "checkBox_Config", "checkBox_SelectAll"};
        const QStringList lockTabControls = options + QStringList{"lineEdit"};
        // The embedded device page and the lock tab are checked as two separate scopes.
        const QWidget& setup = *childNamed(*page, "widget_setup");
        const QWidget& lockTab = *childNamed(*page, "lockwidget");
        const QStringList deviceControls = deviceSetupControls();
        const QStringList liveSetup = controlsTakingInput(setup, deviceControls);
        const QStringList liveLockTab = controlsTakingInput(lockTab, lockTabControls);

        connectWithStatus(status);
        verifyLockTakesExactly(setup, deviceControls, liveSetup, locked);
        // The lock flag takes every lock-tab option and select-all but leaves the password field
        // for the unlock.
        verifyLockTakesExactly(lockTab, lockTabControls, liveLockTab, status[0] & 0x01 ? options : QStringList{});
        connectWithStatus(QByteArray(4, '\0'));
        verifyLockTakesExactly(setup, deviceControls, liveSetup, {});
        verifyLockTakesExactly(lockTab, lockTabControls, liveLockTab, {});
    }

    void lockedMaximum_takesNoKeyAndSendsNothing()
    {
        auto* setup = page->findChild<FormDeviceSetup*>("widget_setup");
        QVERIFY(connectLinkTo(peer->portName()));
        QVERIFY(showActive(*page));
        setup->timeOut(); // the start maxima go out on the first two ticks
        setup->timeOut();
        // Waits until the peer stops receiving, so the start traffic is over before frames are
        // cleared.
        QVERIFY(waitUntilPeerQuiet(peer->processor()));
        peer->processor().clearFrames();

        // This status sets the flag and a bit in byte 3, which must lock the main maximum box.
        connectWithStatus(QByteArray::fromHex("01000001"));
        auto* box = childNamed<QAbstractSpinBox>(*setup, "SpinBox_main_max");
        const QString before = box->text();
        box->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(box, Qt::Key_Up);
        // Two more ticks would send any change the key had made.
        setup->timeOut();
        setup->timeOut();
        QCOMPARE(box->text(), before);
        QCOMPARE(framesBeforeMarker(peer->processor()), QList<QByteArray>());
    }

    void selectAllAndPresets_checkTheirOptionsAndLeaveTheVolumes()
    {
        auto* all = page->findChild<QCheckBox*>("checkBox_SelectAll");
        auto* music = page->findChild<QCheckBox*>("checkBox_musicvol");
        all->click();
        QVERIFY(music->isChecked());
        QVERIFY(page->findChild<QCheckBox*>("checkBox_survol")->isChecked());
        // The hidden checkBox_9 is not touched by select-all.
        QVERIFY(!page->findChild<QCheckBox*>("checkBox_9")->isChecked());
        music->click();
        QVERIFY(!all->isChecked());
        music->click();
        // Checking the one option again leaves select-all off.
        QVERIFY(!all->isChecked());

        page->findChild<QRadioButton*>("radioButton_3")->click();
        QVERIFY(page->findChild<QCheckBox*>("checkBox_5")->isChecked());
        QVERIFY(!page->findChild<QCheckBox*>("checkBox_2")->isChecked());
        QVERIFY(music->isChecked()); // presets leave the volumes
        page->findChild<QRadioButton*>("radioButton_2")->click();
        QVERIFY(!page->findChild<QCheckBox*>("checkBox_5")->isChecked());
        // The parameters-only preset unchecks checkBox_5 and checks checkBox_17.
        QVERIFY(page->findChild<QCheckBox*>("checkBox_17")->isChecked());
    }

private:
    // Looks editors up as QSpinBox; the name of a check box, or a missing name, gives null.
    QSpinBox* box(const QString& name) const { return page->findChild<QSpinBox*>(name); }
    QWidget* lockWidget(const char* name) const { return page->findChild<QWidget*>(name); }

    std::unique_ptr<FormSystemSetup> page;
    std::unique_ptr<PtyPeer> peer;
};

// Runs all slots of the class and returns qExec's result.
int runSystemSetupTests(int argc, char** argv)
{
    SystemSetupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_systemsetup.moc"
