/*
 * Tests the row engine that binds parameter rows to widgets, together with caption tables, lock
 * overlays, the sleeping heartbeat and the channel-turn sender. KitPage builds one page of four
 * rows, each driven by a different widget kind. Most tests edit a widget by key or typed text,
 * then call the engine's send, fetch, load or writeImage. They then check the bound byte, the
 * change counter, the shared image zt_READ_DATA and the frames a PtyPeer read off the link. The
 * image is zeroed before each test, and the link is dropped and the device language set back to 0
 * after each, so every test starts offline with an empty image.
 */
#include "DataConf.h"
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "LinkTestKit.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "ToolbarTestKit.h"
#include "captiontable.h"
#include "channelpair.h"
#include "heartbeat.h"
#include "lockoverlays.h"
#include "pagepattern.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "rowengine.h"
#include "topmolt.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

// A tiny page of four rows, one of each kind of widget the kit serves.
struct KitPage
{
    // Row indexes match the order given to setRows below, so rows[KitPage::Gain] and the others
    // pick the right row; reorder both together or the lookups point at the wrong row.
    enum Row { Gain, Gate, Phase, Threshold };

    // Gain keeps one image field per copy; the tick and writeImage tests check that a write
    // reaches only the field of the copy used, the other staying at the 0 init left.
    static constexpr int kGainSing = 0x157;
    static constexpr int kGainDance = 0x164;

    // resnapGain only sets the gain row's resnap flag, so the typed-value test can run both ways.
    // The constructor ends with load(), so widgets start showing the member values.
    explicit KitPage(bool resnapGain = false)
    {
        page.resize(400, 300);
        slider = new QSlider(Qt::Horizontal, &page);
        slider->setGeometry(10, 10, 120, 20);
        // The slider covers the raw gain value; load clamps a larger stored value to this maximum,
        // 200 becoming 61 in the fetch test.
        slider->setRange(0, 61);
        gainBox = new QDoubleSpinBox(&page);
        gainBox->setGeometry(140, 10, 80, 22);
        // 61 steps of 0.5 from -30.5 land on 0.0, so one slider step is one box step; the expected
        // values in the tests follow box = -30.5 + 0.5 × raw.
        gainBox->setRange(-30.5, 0.0);
        gainBox->setDecimals(1);
        gainBox->setSingleStep(0.5);
        combo = new QComboBox(&page);
        combo->setGeometry(10, 50, 80, 22);
        combo->addItems({"a", "b", "c"});
        button = new QPushButton(&page);
        button->setGeometry(10, 90, 45, 20);
        button->setCheckable(true);
        wordBox = new QSpinBox(&page);
        wordBox->setGeometry(10, 130, 80, 22);
        // The range goes past 255, so the threshold row has to carry its value in two bytes.
        wordBox->setRange(0, 800);

        // Gain is the only row with both a slider and a box, and the tests expect the engine to
        // keep the two in step; its image write waits for the send.
        ParamRow gain;
        gain.name = "gain";
        gain.slider = slider;
        gain.box = gainBox;
        gain.member = &gainValue;
        gain.counter = &kc_gain;
        gain.codec = codecs::gainByte;
        gain.resnap = resnapGain;
        gain.wire = Wire::SubPara;
        gain.id = 3;
        gain.image = {kGainSing, kGainDance};
        gain.write = ImageWrite::OnSend;

        ParamRow gate;
        gate.name = "gate";
        gate.combo = combo;
        gate.member = &gateValue;
        gate.counter = &kc_gate;
        // With mirror off the combo edit is copied nowhere else, yet the combo test shows it still
        // reaches the member and the image at once.
        gate.mirror = false;
        gate.wire = Wire::MusicPara;
        gate.id = 0x08;
        gate.image = {zt::mus_noise_gate};
        gate.write = ImageWrite::OnEdit;

        ParamRow phase;
        phase.name = "phase";
        phase.button = button;
        phase.member = &phaseValue;
        phase.counter = &kc_phase;
        phase.wire = Wire::EffectPara;
        // Phase sets no image field, so writeImage leaves zt_READ_DATA unchanged for it; tests
        // click its button to put one more, later frame on the wire.
        phase.id = 0x07;

        ParamRow threshold;
        threshold.name = "threshold";
        threshold.box = wordBox;
        // The word is split over two members, low then high: 300 (0x012C) is kept as 0x2C and
        // 0x01.
        threshold.member = &thresholdLow;
        threshold.memberHigh = &thresholdHigh;
        threshold.counter = &kc_threshold;
        threshold.wire = Wire::CfgItemWord;
        threshold.id = 9;
        // The tests show this entry writes the word at mus_chk_threshold in two image bytes, low
        // byte first, at the time of the edit.
        threshold.image = {zt::mus_chk_threshold, -1, true};
        threshold.write = ImageWrite::OnEdit;

        // Row order here sets the order pending rows go out in a send, whatever order the edits
        // came in.
        rows.setRows({gain, gate, phase, threshold});
        rows.bind(&page);
        // load fills widgets from members without raising any counter, so each kit starts with
        // nothing pending.
        rows.load();
    }

    // The page is declared first so it is destroyed last, after rows, which holds pointers to its
    // child widgets, the value bytes and the counters declared between them.
    QWidget page;
    QSlider* slider;
    QDoubleSpinBox* gainBox;
    QComboBox* combo;
    QPushButton* button;
    QSpinBox* wordBox;
    // 41 is the point the key tests step from: Right gives 42, Left gives 40.
    uchar gainValue = 41;
    uchar gateValue = 0;
    uchar phaseValue = 0;
    uchar thresholdLow = 0;
    uchar thresholdHigh = 0;
    // One counter per row; pending() counts user edits not yet taken by a send, and neither
    // programmatic widget changes nor load() raise it.
    ChangeCounter kc_gain;
    ChangeCounter kc_gate;
    ChangeCounter kc_phase;
    ChangeCounter kc_threshold;
    RowEngine rows;
};

} // namespace

// The page kit: rows bound to widgets, loaded, sent on the tick and stored in the image.
class PageKitTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Zeroing the image lets tests read an untouched field as 0.
        zt_READ_DATA = {};
    }

    void cleanup()
    {
        // Dropping the link makes the next test start offline, which the offline-edit test relies
        // on.
        disconnectLink();
        // Language 0 gives the English captions, so a caption test that applies another language
        // cannot leak into the next one.
        topmolt->getDevice()->SetLanguage(0);
    }

    void keyOnFocusedSlider_storesMirrorsAndCountsOnce()
    {
        // One Right press from 41 gives 42 in the member, -9.5 in the box (-30.5 + 42 × 0.5) and
        // exactly one pending change.
        KitPage kit;
        QVERIFY(showActive(kit.page));
        QVERIFY(focus(kit.slider));
        QTest::keyClick(kit.slider, Qt::Key_Right);

        QCOMPARE(int(kit.gainValue), 42);
        QCOMPARE(kit.gainBox->value(), -9.5);
        QCOMPARE(int(kit.kc_gain.pending()), 1);
    }

    void programmaticChanges_countNothing()
    {
        KitPage kit;
        QVERIFY(showActive(kit.page));
        QVERIFY(focus(kit.combo));
        kit.slider->setValue(20); // the slider has no focus
        QCOMPARE(int(kit.kc_gain.pending()), 0);
        QCOMPARE(int(kit.gainValue), 41);

        QVERIFY(focus(kit.slider));
        // Writing the member and loading moves the slider to 10 and the box to -25.5 (-30.5 + 10 ×
        // 0.5), but counts nothing even though the slider now has focus.
        kit.gainValue = 10;
        kit.rows.load();
        QCOMPARE(kit.slider->value(), 10);
        QCOMPARE(kit.gainBox->value(), -25.5);
        QCOMPARE(int(kit.kc_gain.pending()), 0);
    }

    // A finished entry shows the value the row keeps, whether or not the row also resnaps
    // after steps.
    void typedValue_goesBackThroughTheCodec_data()
    {
        QTest::addColumn<bool>("resnap");
        QTest::newRow("resnapping row") << true;
        QTest::newRow("row without resnap") << false;
    }

    void typedValue_goesBackThroughTheCodec()
    {
        QFETCH(bool, resnap);
        KitPage kit(resnap);
        QVERIFY(showActive(kit.page));
        // -10.3 lies between steps: (-10.3 + 30.5) / 0.5 = 40.4, so the row keeps 40, the slider
        // follows and the box shows -10.5, with or without resnap.
        typeInto(kit.gainBox, "-10.3");

        QCOMPARE(int(kit.gainValue), 40);
        QCOMPARE(kit.slider->value(), 40);
        QCOMPARE(kit.gainBox->value(), -10.5);
    }

    void tick_sendsAValueChangedThreeTimesOnTwoTicks_data()
    {
        QTest::addColumn<int>("copy");
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("untouched");
        QTest::newRow("sing") << int(Copy::Sing) << KitPage::kGainSing << KitPage::kGainDance;
        QTest::newRow("dance") << int(Copy::Dance) << KitPage::kGainDance << KitPage::kGainSing;
    }

    void tick_sendsAValueChangedThreeTimesOnTwoTicks()
    {
        QFETCH(int, copy);
        QFETCH(int, written);
        QFETCH(int, untouched);
        PtyPeer peer;
        QVERIFY(connectLinkTo(peer.portName()));
        peer.processor().clearFrames();
        KitPage kit;
        QVERIFY(showActive(kit.page));
        QVERIFY(focus(kit.slider));
        for (Qt::Key key : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Right}) // 40, 39, 40
            QTest::keyClick(kit.slider, key);
        QCOMPARE(int(kit.gainValue), 40);
        // Each press is one count, so three are pending though the value ends at 40.
        QCOMPARE(int(kit.kc_gain.pending()), 3);

        // Two sends take all three counts; the frames show gain going out twice, and because gain
        // writes at send, only the chosen copy's field gets 40.
        kit.rows.send(Copy(copy));
        kit.rows.send(Copy(copy));
        QCOMPARE(int(kit.kc_gain.pending()), 0);
        // With nothing pending, sendRow returns false, the result the dance loop in the next test
        // uses to tell that a row sent nothing.
        QVERIFY(!kit.rows.sendRow(kit.rows[KitPage::Gain], Copy(copy)));
        QCOMPARE(int(zt_READ_DATA.data[written]), 40);
        QCOMPARE(int(zt_READ_DATA.data[untouched]), 0);

        // A later row's send marks the end of what the three ticks put on the wire.
        kit.button->click();
        kit.rows.send(Copy(copy));
        // Both gain frames are the same, since the member held 40 at each send.
        const QByteArray gainFrame = hex("112233A3015202032800445566");
        const QList<QByteArray> expected = {gainFrame, gainFrame, requestFrame(0x41, hex("0701"))};
        QCOMPARE(framesBeforeMarker(peer.processor(), expected.size()), expected);
    }

    void pendingRows_goOutInRowOrder_andADanceLoopSendsOnePerTick()
    {
        PtyPeer peer;
        QVERIFY(connectLinkTo(peer.portName()));
        peer.processor().clearFrames();
        KitPage kit;
        QVERIFY(showActive(kit.page));
        // The phase click and the gain step leave two rows pending; one send puts gain out before
        // phase, the row order, not the order of the edits.
        kit.button->click();
        QVERIFY(focus(kit.slider));
        QTest::keyClick(kit.slider, Qt::Key_Right);
        kit.rows.send();
        const QByteArray gain42 = requestFrame(0x52, hex("032A"));
        const QByteArray phase1 = requestFrame(0x41, hex("0701"));
        QCOMPARE(framesBeforeMarker(peer.processor(), 2), QList<QByteArray>({gain42, phase1}));

        // The pattern "the tick ends after the first dance-copy write".
        peer.processor().clearFrames();
        kit.button->click();
        QTest::keyClick(kit.slider, Qt::Key_Right);
        // sendRow returns true when the row sent, so the loop stops after the first row that sent
        // and each pass sends at most one row.
        const auto danceTick = [&kit] {
            for (ParamRow& row : kit.rows) {
                if (kit.rows.sendRow(row, Copy::Dance))
                    break;
            }
        };
        danceTick();
        QCOMPARE(framesBeforeMarker(peer.processor(), 1), QList<QByteArray>({requestFrame(0x52, hex("032B"))}));
        // Phase is still pending after the first pass because the loop stopped at gain.
        QCOMPARE(int(kit.kc_phase.pending()), 1);
        danceTick();
        QCOMPARE(receivedBeforeMarker(peer.processor(), 2).size(), 2);
        // The second click turned phase back off, so its last frame carries 0.
        QCOMPARE(framesOf(peer.processor()).last(), requestFrame(0x41, hex("0700")));
    }

    void offlineEdit_isConsumedAndStoredButNeverSentLater()
    {
        KitPage kit;
        QVERIFY(showActive(kit.page));
        QVERIFY(focus(kit.slider));
        QTest::keyClick(kit.slider, Qt::Key_Left);
        // With no link the send still takes the count and, gain writing at send, stores 40 in the
        // sing field.
        kit.rows.send();
        QCOMPARE(int(kit.kc_gain.pending()), 0);
        QCOMPARE(int(zt_READ_DATA.data[KitPage::kGainSing]), 40);

        PtyPeer peer;
        QVERIFY(connectLinkTo(peer.portName()));
        peer.processor().clearFrames();
        // Once the link is up this send finds nothing pending for gain, so the only frame is
        // phase's after the click: an offline edit is not replayed.
        kit.rows.send();
        kit.button->click();
        kit.rows.send();
        QCOMPARE(framesBeforeMarker(peer.processor(), 1), QList<QByteArray>({requestFrame(0x41, hex("0701"))}));
    }

    void wordValue_goesOutAsTwoBytesAndIntoTheImageAtTheEdit()
    {
        PtyPeer peer;
        QVERIFY(connectLinkTo(peer.portName()));
        peer.processor().clearFrames();
        KitPage kit;
        QVERIFY(showActive(kit.page));
        // Threshold writes on edit, so the image holds both bytes of 300 before any send; the send
        // then carries them in the frame.
        typeInto(kit.wordBox, "300");
        QCOMPARE(int(zt_READ_DATA.data[zt::mus_chk_threshold]), 0x2C);
        QCOMPARE(int(zt_READ_DATA.data[zt::mus_chk_threshold + 1]), 0x01);
        QCOMPARE(int(kit.thresholdLow), 0x2C);
        QCOMPARE(int(kit.thresholdHigh), 0x01);
        kit.rows.send();
        QCOMPARE(framesBeforeMarker(peer.processor(), 1), QList<QByteArray>({hex("112233A301D103092C010B445566")}));
    }

    // The tick sleeps on an idle page; the user's edit wakes it, and the value goes out on the
    // first pass after the edit, as it would with the tick never asleep. The link is up only
    // to watch the wire: this heartbeat leaves out the link's keep-alive.
    void sleepingTick_wakesOnAnEditAndSendsItOnTheNextPass()
    {
        PtyPeer peer;
        QVERIFY(connectLinkTo(peer.portName()));
        peer.processor().clearFrames();
        KitPage kit;
        QVERIFY(showActive(kit.page));
        QVERIFY(focus(kit.slider));
        // takenAtPass records the pass whose send cleared a gain count that was pending before it.
        int passes = 0;
        int takenAtPass = 0;
        Heartbeat heartbeat(
            [&] {
                ++passes;
                const bool pending = kit.kc_gain.pending() > 0;
                kit.rows.send();
                if (pending && kit.kc_gain.pending() == 0)
                    takenAtPass = passes;
            },
            [] { return false; });
        heartbeat.start();
        // Waiting until it stops beating shows the tick goes to sleep on an idle page.
        QTRY_VERIFY_WITH_TIMEOUT(!heartbeat.isBeating(), 20000);
        const int passesAtEdit = passes;

        QTest::keyClick(kit.slider, Qt::Key_Right);
        // The heartbeat is beating right after the key press, before any wait.
        QVERIFY(heartbeat.isBeating());
        // The send that takes the edit must be the very next pass, as if the tick had never slept.
        QTRY_COMPARE_WITH_TIMEOUT(takenAtPass, passesAtEdit + 1, 5000);
        QCOMPARE(framesBeforeMarker(peer.processor(), 1), QList<QByteArray>({requestFrame(0x52, hex("032A"))}));
        QTRY_VERIFY_WITH_TIMEOUT(!heartbeat.isBeating(), 20000);
    }

    // A count raised by the page itself, with no input around it, wakes the tick as well.
    void sleepingTick_wakesOnACountRaisedWithoutInput()
    {
        KitPage kit;
        Heartbeat heartbeat([&kit] { kit.rows.send(); }, [] { return false; });
        heartbeat.start();
        QTRY_VERIFY_WITH_TIMEOUT(!heartbeat.isBeating(), 20000);
        // raise() adds a count with no widget input and must wake the tick at once; the running
        // tick then takes it.
        kit.kc_phase.raise();
        QVERIFY(heartbeat.isBeating());
        QTRY_COMPARE_WITH_TIMEOUT(int(kit.kc_phase.pending()), 0, 5000);

        // So does a counter that starts with changes pending (a page built later).
        QTRY_VERIFY_WITH_TIMEOUT(!heartbeat.isBeating(), 20000);
        // Assigning a counter built with two pending wakes the tick too.
        kit.kc_gate = ChangeCounter(2);
        QVERIFY(heartbeat.isBeating());
        QTRY_COMPARE_WITH_TIMEOUT(int(kit.kc_gate.pending()), 0, 5000);
    }

    void comboEdit_isStoredAtOnceAndNotMirrored()
    {
        KitPage kit;
        QVERIFY(showActive(kit.page));
        QVERIFY(focus(kit.combo));
        // Down moves the combo from index 0 to 1; gate writes on edit, so the image holds 1 before
        // any send.
        QTest::keyClick(kit.combo, Qt::Key_Down);
        QCOMPARE(int(kit.gateValue), 1);
        QCOMPARE(int(zt_READ_DATA.data[zt::mus_noise_gate]), 1);
        QCOMPARE(int(kit.kc_gate.pending()), 1);
    }

    // A page reaches a row by the member it edits, whatever place its table gave the row.
    void rowOf_findsTheRowHoldingTheMember()
    {
        KitPage kit;
        QCOMPARE(&kit.rows.rowOf(&kit.gateValue), &kit.rows[KitPage::Gate]);
        // Threshold is found by its low byte, the one bound as member.
        QCOMPARE(&kit.rows.rowOf(&kit.thresholdLow), &kit.rows[KitPage::Threshold]);
        QCOMPARE(&kit.rows.rowOf(&kit.gainValue), &kit.rows[KitPage::Gain]);
    }

    // A write outside an edit (a linked partner's value) lands in the copy's field, a word in
    // two bytes, and leaves the image alone for a row without a field.
    void writeImage_storesTheValueInTheCopysField()
    {
        KitPage kit;
        // Copy::Dance picks the dance field; the sing field stays 0.
        RowEngine::writeImage(kit.rows[KitPage::Gain], 50, Copy::Dance);
        QCOMPARE(int(zt_READ_DATA.data[KitPage::kGainDance]), 50);
        QCOMPARE(int(zt_READ_DATA.data[KitPage::kGainSing]), 0);
        // 0x2BC = 700 goes in as 0xBC then 0x02; no copy is passed here.
        RowEngine::writeImage(kit.rows[KitPage::Threshold], 0x2BC);
        QCOMPARE(int(zt_READ_DATA.data[zt::mus_chk_threshold]), 0xBC);
        QCOMPARE(int(zt_READ_DATA.data[zt::mus_chk_threshold + 1]), 0x02);
        // Comparing the whole image byte by byte checks that the phase row, having no field,
        // writes nothing.
        const _struct_zt_data before = zt_READ_DATA;
        RowEngine::writeImage(kit.rows[KitPage::Phase], 1);
        QVERIFY(std::equal(std::begin(before.data), std::end(before.data), std::begin(zt_READ_DATA.data)));
    }

    void fetch_setsMembersOnly_loadClampsWidgetsOnly()
    {
        KitPage kit;
        zt_READ_DATA.data[KitPage::kGainSing] = 200;
        zt_READ_DATA.data[KitPage::kGainDance] = 7;
        zt_READ_DATA.data[zt::mus_noise_gate] = 9;
        writeWord(zt_READ_DATA, zt::mus_chk_threshold, 700);

        // fetch copies image bytes into members only; the widgets keep what the constructor's load
        // set (slider 41, combo 0), and threshold's raw value is rebuilt from its two bytes.
        kit.rows.fetch(Copy::Sing);
        QCOMPARE(int(kit.gainValue), 200);
        QCOMPARE(int(kit.gateValue), 9);
        QCOMPARE(RowEngine::rawOf(kit.rows[KitPage::Threshold]), 700);
        QCOMPARE(kit.slider->value(), 41);
        QCOMPARE(kit.combo->currentIndex(), 0);

        // load then pushes members into widgets: 200 is clamped to the slider's 61, index 9 of a
        // three-item combo leaves no selection, 700 fits the spin box, the members keep their
        // values and nothing is counted.
        kit.rows.load();
        QCOMPARE(kit.slider->value(), 61);
        QCOMPARE(kit.combo->currentIndex(), -1);
        QCOMPARE(kit.wordBox->value(), 700);
        QCOMPARE(int(kit.gainValue), 200);
        QCOMPARE(int(kit.gateValue), 9);
        QCOMPARE(int(kit.kc_gain.pending()), 0);

        // The per-row fetch reads the dance field, 7, into the gain member.
        kit.rows.fetch(kit.rows[KitPage::Gain], Copy::Dance);
        QCOMPARE(int(kit.gainValue), 7);
    }

    void captions_followTheLanguageWithTheirSizes_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("labelPoints");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("English") << 0 << "EchoToReverb" << 8 << "Hall" << "ms";
        QTest::newRow("Chinese") << 1 << "回声到混响" << 9 << "大厅" << "毫秒";
        // Language 2 shows that any nonzero value selects the Chinese strings and sizes.
        QTest::newRow("any other value is Chinese") << 2 << "回声到混响" << 9 << "大厅" << "毫秒";
    }

    void captions_followTheLanguageWithTheirSizes()
    {
        QFETCH(int, language);
        QFETCH(QString, label);
        QFETCH(int, labelPoints);
        QFETCH(QString, item);
        QFETCH(QString, suffix);
        KitPage kit;
        QLabel caption(&kit.page);
        // A font unlike the device fonts lets the test see that a caption with 0 points leaves the
        // widget's font as it was.
        QFont untouched(QStringLiteral("Courier"), 13);
        kit.wordBox->setFont(untouched);
        // Fields in order, as the checks read them: widget, property, index, English text, Chinese
        // text, English points, Chinese points.
        const std::vector<Caption> table = {
            {&caption, Caption::Prop::Text, 0, "EchoToReverb", "回声到混响", 8, 9},
            {kit.combo, Caption::Prop::ItemText, 1, "Hall", "大厅", 9, 9},
            {kit.wordBox, Caption::Prop::Suffix, 0, "ms", "毫秒", 0, 0},
        };
        applyCaptions(table, uchar(language));

        const IDEVICE* device = topmolt->getDevice();
        // The family comes from the device's English or Chinese font; the point size comes from
        // the caption.
        const QFont expectedFont = language == 0 ? device->getFontEn() : device->getFontCn();
        QCOMPARE(caption.text(), label);
        QCOMPARE(caption.font().family(), expectedFont.family());
        QCOMPARE(caption.font().pointSize(), labelPoints);
        QCOMPARE(kit.combo->itemText(1), item);
        QCOMPARE(kit.combo->font().pointSize(), 9);
        QCOMPARE(kit.wordBox->suffix(), suffix);
        QCOMPARE(kit.wordBox->font().family(), untouched.family());
        QCOMPARE(kit.wordBox->font().pointSize(), 13);
    }

    void captionBlocks_reachEveryWidgetAndItemInOrder_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("echo");
        QTest::addColumn<QString>("mute");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("English") << 0 << "Echo" << "Mute" << QStringList{"Hall", "Room", "Plate"};
        QTest::newRow("Chinese") << 1 << "回声" << "静音" << QStringList{"大厅", "房间", "板式"};
    }

    // A caption added for several widgets reaches each of them, and a combo box's item texts
    // are numbered from its first item, after what the table held.
    void captionBlocks_reachEveryWidgetAndItemInOrder()
    {
        QFETCH(int, language);
        QFETCH(QString, echo);
        QFETCH(QString, mute);
        QFETCH(QStringList, items);
        KitPage kit;
        QLabel left(&kit.page);
        QLabel right(&kit.page);
        std::vector<Caption> table = {{&left, Caption::Prop::Text, 0, "Echo", "回声", 0, 0}};
        // One entry per widget, so right and the button add two, and the three combo items add
        // three: six with the first entry.
        addCaptionToEach(table, {&right, kit.button}, Caption::Prop::Text, "Mute", "静音");
        addItemCaptions(table, kit.combo, {{"Hall", "大厅"}, {"Room", "房间"}, {"Plate", "板式"}});
        QCOMPARE(int(table.size()), 6);

        applyCaptions(table, uchar(language));
        QCOMPARE(left.text(), echo);
        QCOMPARE(right.text(), mute);
        QCOMPARE(kit.button->text(), mute);
        const QStringList shown = {kit.combo->itemText(0), kit.combo->itemText(1), kit.combo->itemText(2)};
        QCOMPARE(shown, items);
    }

    // Each caption property reaches its kind of widget; one a widget lacks (a title on a label,
    // an item text on a label...) changes nothing, and a caption without a widget is passed
    // over, the next still applied.
    void captionProperty_reachesItsKindOfWidgetOnly_data()
    {
        QTest::addColumn<int>("prop");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("changed"); // what the caption sets, or nothing
        using P = Caption::Prop;
        QTest::newRow("text of a label") << int(P::Text) << "label" << "text";
        QTest::newRow("text of a button") << int(P::Text) << "button" << "text";
        QTest::newRow("text of a group box") << int(P::Text) << "group" << "";
        QTest::newRow("title of a group box") << int(P::Title) << "group" << "title";
        QTest::newRow("title of a label") << int(P::Title) << "label" << "";
        QTest::newRow("suffix of a spin box") << int(P::Suffix) << "spin" << "suffix";
        QTest::newRow("suffix of a double spin box") << int(P::Suffix) << "double" << "suffix";
        QTest::newRow("suffix of a label") << int(P::Suffix) << "label" << "";
        QTest::newRow("special text of a double spin box") << int(P::SpecialValueText) << "double" << "special";
        QTest::newRow("special text of a label") << int(P::SpecialValueText) << "label" << "";
        QTest::newRow("item text of a combo box") << int(P::ItemText) << "combo" << "item";
        QTest::newRow("item text of a label") << int(P::ItemText) << "label" << "";
        QTest::newRow("tab text of a tab widget") << int(P::TabText) << "tabs" << "tab";
        QTest::newRow("tab text of a label") << int(P::TabText) << "label" << "";
        QTest::newRow("tool tip of a label") << int(P::ToolTip) << "label" << "tip";
        QTest::newRow("font alone") << int(P::FontOnly) << "label" << "";
    }

    void captionProperty_reachesItsKindOfWidgetOnly()
    {
        QFETCH(int, prop);
        QFETCH(QString, kind);
        QFETCH(QString, changed);
        QWidget page;
        QLabel label(QStringLiteral("form"), &page);
        QPushButton button(QStringLiteral("form"), &page);
        QGroupBox group(QStringLiteral("form"), &page);
        QSpinBox spin(&page);
        QDoubleSpinBox doubleSpin(&page);
        QComboBox combo(&page);
        combo.addItems({QStringLiteral("form"), QStringLiteral("form")});
        QTabWidget tabs(&page);
        tabs.addTab(new QWidget, QStringLiteral("form"));
        tabs.addTab(new QWidget, QStringLiteral("form"));
        const QHash<QString, QWidget*> widgets = {{"label", &label}, {"button", &button}, {"group", &group},
                                                  {"spin", &spin},   {"double", &doubleSpin}, {"combo", &combo},
                                                  {"tabs", &tabs}};
        // texts reads every property a caption could set, so comparing before and after shows
        // exactly which one changed.
        const auto texts = [&] {
            return QHash<QString, QString>{
                {"text", kind == "button" ? button.text() : label.text()},
                {"title", group.title()},
                {"suffix", kind == "spin" ? spin.suffix() : doubleSpin.suffix()},
                {"special", doubleSpin.specialValueText()},
                {"item", combo.itemText(1) + combo.itemText(0)},
                {"tab", tabs.tabText(1) + tabs.tabText(0)},
                {"tip", label.toolTip()},
            };
        };
        QHash<QString, QString> expected = texts();
        QLabel next(&page);
        // The null first entry must be skipped, and the last must still be applied after it and
        // after a property the widget lacks.
        const std::vector<Caption> table = {
            {nullptr, Caption::Prop::Text, 0, "Lost", "丢失", 9, 9},
            {widgets.value(kind), Caption::Prop(prop), 1, "Caption", "标题", 12, 12},
            {&next, Caption::Prop::Text, 0, "Next", "下一个", 0, 0},
        };
        applyCaptions(table, 0);
        if (!changed.isEmpty())
            expected[changed] = changed == "item" || changed == "tab" ? QStringLiteral("Captionform")
                                                                        : QStringLiteral("Caption");
        QCOMPARE(texts(), expected);
        QCOMPARE(widgets.value(kind)->font().pointSize(), 12); // the caption's font, whatever it sets
        QCOMPARE(next.text(), QStringLiteral("Next"));
    }

    void mixCopy_isDanceExactlyWhenTheSelectorHoldsOne_data()
    {
        QTest::addColumn<int>("selector");
        QTest::addColumn<int>("copy");
        QTest::newRow("0 sing") << 0 << int(Copy::Sing);
        QTest::newRow("1 dance") << 1 << int(Copy::Dance);
        QTest::newRow("2 sing") << 2 << int(Copy::Sing);
    }

    void mixCopy_isDanceExactlyWhenTheSelectorHoldsOne()
    {
        QFETCH(int, selector);
        QFETCH(int, copy);
        // mixCopy reads its selector from this image byte: 1 gives Dance, 0 and 2 give Sing.
        zt_READ_DATA.data[0x838] = uchar(selector);
        QCOMPARE(int(RowEngine::mixCopy()), copy);
    }

    void lockControls_disablesTheListedControlsWithoutRaisingTheOverlay()
    {
        KitPage kit;
        auto* overlay = new QWidget(&kit.page);
        overlay->setGeometry(0, 250, 400, 50); // below every control, as a form may place it
        // Lowering makes the overlay the page's first child, the position the check below expects
        // to survive apply.
        overlay->lower();
        overlay->hide();
        LockOverlays overlays;
        // The overlay follows group A with mask 0x04; a status with front_status 1 and that bit in
        // front_locka shows it and disables the controls listed for it.
        overlays.follow(overlay, LockOverlays::Group::A, 0x04);
        overlays.lockControls(overlay, {kit.slider, kit.combo});

        ZTSTATES status;
        status.front_status = 1;
        status.front_locka = 0x04;
        overlays.apply(status);
        QVERIFY(overlay->isVisibleTo(&kit.page));
        QVERIFY(!kit.slider->isEnabled());
        QVERIFY(!kit.combo->isEnabled());
        // Only the listed controls are locked; the button and the box stay enabled.
        QVERIFY(kit.button->isEnabled());
        QVERIFY(kit.gainBox->isEnabled());
        QCOMPARE(kit.page.children().indexOf(overlay), 0); // still lowest

        // Clearing the bit hides the overlay and enables the same controls again.
        status.front_locka = 0;
        overlays.apply(status);
        QVERIFY(!overlay->isVisibleTo(&kit.page));
        QVERIFY(kit.slider->isEnabled());
        QVERIFY(kit.combo->isEnabled());
    }

    // A turn to another channel sends what is pending for the channel left, however many of
    // the page's sends that takes; a send that takes nothing cannot hold the turn.
    void shownChannel_turn_sendsThePendingChangesForTheChannelLeft_data()
    {
        QTest::addColumn<int>("takenPerSend");
        QTest::addColumn<QList<int>>("sentFor");
        QTest::newRow("one change per send") << 1 << QList<int>{2, 2, 2};
        QTest::newRow("every change in one send") << 3 << QList<int>{2};
        QTest::newRow("a send that takes none") << 0 << QList<int>{2, 2, 2};
    }
    void shownChannel_turn_sendsThePendingChangesForTheChannelLeft()
    {
        QFETCH(int, takenPerSend);
        QFETCH(QList<int>, sentFor);
        IDEVICE* device = topmolt->getDevice();
        device->setChannel(2);
        int pending = 3;
        QList<int> sends;
        // The first callback reports how many changes are pending; the second sends for a channel
        // and takes takenPerSend of them, never below zero.
        ShownChannel shown([&pending] { return pending; },
                           [&](int channel) {
                               sends.append(channel);
                               pending = std::max(pending - takenPerSend, 0);
                           });

        // The channel is still 2, so this follow sends nothing.
        shown.follow(refresh::cmd_setOutChannel); // no turn yet
        QCOMPARE(sends, QList<int>{});
        device->setChannel(3);
        // Another command is not a turn, even after the channel moved.
        shown.follow(refresh::cmd_gain_lov); // not a turn
        QCOMPARE(sends, QList<int>{});
        // The turn sends for channel 2, the one left: three sends at one per send, one when a send
        // takes all, and three, the starting count, when sends take none.
        shown.follow(refresh::cmd_setOutChannel);
        QCOMPARE(sends, sentFor);
    }
};

int runPageKitTests(int argc, char** argv)
{
    // qExec returns 0 when every test passes and nonzero otherwise, and that result is passed back
    // to the caller.
    PageKitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pagekit.moc"
