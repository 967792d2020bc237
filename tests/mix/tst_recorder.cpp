/*
 * Drives the recorder page through MixPageFixture against a fake processor reached over a pty
 * peer: init starts the peer and opens the page, and cleanup stops the peer. Edits move the six
 * send sliders or type into their boxes, page->timeOut() stands for one tick of the page's send
 * loop, and the frames the processor received are compared in order. The global program image
 * zt_READ_DATA feeds program loads, and status bytes given on connect drive the lock overlay
 * THR_record. The last tests check the form's fixed layout, texts and ranges.
 */
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "MixPageFixture.h"
#include "PageTestKit.h"
#include "formrecorder.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QSlider>
#include <QTest>

namespace {

// Builds the expected request for one send: command 0x55 with a two-byte payload of parameter id
// then raw level, each cut to a char; the levels used here, at most 73, fit in a byte.
QByteArray recordFrame(int id, int value)
{
    QByteArray payload;
    payload.append(char(id)).append(char(value));
    return requestFrame(0x55, payload);
}

// The sends in the page's tick order: slider, spin box, parameter id, image byte.
struct Send
{
    const char* slider;
    const char* box;
    int id;
    int imageByte;
};
// Tests index this table 0..5 as the page's tick order; left sends use ids 0x01..0x03, right sends
// the same ids with 0x10 added, and the image bytes run 0x1FA..0x1FF in the same order.
const Send kSends[] = {
    {"Mus_Recorder_Slider_L", "Mus_Recorder_spinBox_L", 0x01, 0x1FA},
    {"Dir_Recorder_Slider_L", "Dir_Recorder_spinBox_L", 0x02, 0x1FB},
    {"Eff_Recorder_Slider_L", "Eff_Recorder_spinBox_L", 0x03, 0x1FC},
    {"Mus_Recorder_Slider_R", "Mus_Recorder_spinBox_R", 0x11, 0x1FD},
    {"Dir_Recorder_Slider_R", "Dir_Recorder_spinBox_R", 0x12, 0x1FE},
    {"Eff_Recorder_Slider_R", "Eff_Recorder_spinBox_R", 0x13, 0x1FF},
};

} // namespace

// The recorder page alone against the fake processor: its six sends, their encoding, the
// program load, the lock of the record group and its fixed form.
class RecorderTest : public QObject, protected MixPageFixture<FormRecorder>
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(startPeer());
        QVERIFY(openPage(910, 554));
    }

    void cleanup() { stopPeer(); }

    void tick_sendsTheSixInTheirOrder()
    {
        // Moved right to left: the tick's order is the page's, not the user's.
        for (int index = 5; index >= 0; --index)
            slide(kSends[index].slider, 60 + index * 2 + (index == 5 ? 3 : 0));
        page->timeOut();
        const QList<QByteArray> expected = {
            QByteArray::fromHex("112233A3015502013C15445566"), recordFrame(0x02, 62), recordFrame(0x03, 64),
            recordFrame(0x11, 66), recordFrame(0x12, 68), QByteArray::fromHex("112233A3015502134934445566"),
        };
        QCOMPARE(framesBeforeMarker(processor(), expected.size()), expected);
        // The second tick must add nothing: once the marker is passed, the full frame list still
        // equals the six frames of the first tick.
        page->timeOut();
        QVERIFY(waitBehindMarker(processor()));
        QCOMPARE(framesOf(processor()), expected);
        QCOMPARE(int(zt_READ_DATA.data[0x1FA]), 0); // edits stay out of the image
    }

    // Rows pair a raw slider position with the box text; the box shows raw × 0.5 − 30.5 dB, so 1
    // gives −30.0, 61 gives 0.0 and 73 gives 6.0, while 0 shows the special mute text.
    void slider_showsItsLevelInTheBox_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("mute") << 0 << QString::fromUtf8("静音");
        QTest::newRow("one step up") << 1 << "-30.0dB";
        QTest::newRow("0 dB") << 61 << "0.0dB";
        QTest::newRow("top") << 73 << "6.0dB";
    }

    void slider_showsItsLevelInTheBox()
    {
        QFETCH(int, value);
        QFETCH(QString, shown);
        // Moving to 5 first makes every row's value a change from the current position, 0
        // included, so the box and RRedoderdir are updated by the row's own move.
        slide("Dir_Recorder_Slider_R", 5);
        slide("Dir_Recorder_Slider_R", value);
        QCOMPARE(box("Dir_Recorder_spinBox_R")->text(), shown);
        QCOMPARE(int(page->RRedoderdir), value);
    }

    void box_typedLevelGoesOutTruncatedAndShowsItsStep()
    {
        // Typing −0.2 dB truncates: (−0.2 + 30.5) / 0.5 = 60.6 becomes raw 60, the box then snaps
        // to that step, 60 × 0.5 − 30.5 = −0.5, and the tick sends raw 60 for id 0x01.
        typeInto(box("Mus_Recorder_spinBox_L"), QStringLiteral("-0.2"));
        QCOMPARE(slider("Mus_Recorder_Slider_L")->value(), 60);
        QCOMPARE(box("Mus_Recorder_spinBox_L")->value(), -0.5);
        page->timeOut();
        QCOMPARE(framesBeforeMarker(processor(), 1),
                 QList<QByteArray>{QByteArray::fromHex("112233A3015502013C15445566")});
    }

    void tick_aValueChangedTwiceGoesOutOnTwoTicks()
    {
        // Two changes to the effect send and one to the direct send: the first tick sends each
        // pending send once in page order with its latest value, the second sends the effect send
        // again, and the third sends nothing, so exactly three frames arrive.
        slide("Eff_Recorder_Slider_L", 10);
        slide("Eff_Recorder_Slider_L", 20);
        slide("Dir_Recorder_Slider_L", 30);
        page->timeOut();
        page->timeOut();
        page->timeOut();
        const QList<QByteArray> expected = {recordFrame(0x02, 30), recordFrame(0x03, 20), recordFrame(0x03, 20)};
        QCOMPARE(framesBeforeMarker(processor(), expected.size()), expected);
        QVERIFY(waitBehindMarker(processor()));
        QCOMPARE(processor().frameCount(), 3);
    }

    void offline_consumesTheCounters()
    {
        // A tick run while the link is down still uses up the pending change: after reconnecting
        // and clearing the frames held so far, the next tick sends nothing.
        disconnectLink();
        slide("Mus_Recorder_Slider_R", 40);
        page->timeOut();
        QVERIFY(connectLinkTo(peer->portName()));
        processor().clearFrames();
        verifyTickSendsNothing();
    }

    void programLoad_showsTheSendsAtOnce()
    {
        // Send index i gets 10i + 3 in its image byte, e.g. index 5 gets 53, so its slider shows
        // 53 and its box 53 × 0.5 − 30.5 = −4.0; CMD_DISP_DATA alone shows them and nothing is
        // sent.
        for (int index = 0; index < 6; ++index)
            zt_READ_DATA.data[kSends[index].imageByte] = uchar(10 * index + 3);
        topmolt->getDevice()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        for (int index = 0; index < 6; ++index) {
            QCOMPARE(slider(kSends[index].slider)->value(), 10 * index + 3);
            QCOMPARE(box(kSends[index].box)->value(), (10 * index + 3) * 0.5 - 30.5);
        }
        QCOMPARE(int(page->RRedodereff), 53);
        verifyTickSendsNothing();
    }

    void language_changesNoText()
    {
        // Captions and the box's special text are read before and after switching to language 1
        // and ticking once; this page keeps both as they were.
        QStringList before;
        for (QLabel* caption : page->findChildren<QLabel*>())
            before << caption->text();
        const QString special = box("Mus_Recorder_spinBox_L")->specialValueText();
        topmolt->getDevice()->SetLanguage(1);
        page->timeOut();
        QStringList after;
        for (QLabel* caption : page->findChildren<QLabel*>())
            after << caption->text();
        QCOMPARE(after, before);
        QCOMPARE(box("Mus_Recorder_spinBox_L")->specialValueText(), special);
    }

    void lock_takesTheSendsAway_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<bool>("locked");
        // The fourth status byte holds the record group: 02 sets that bit and FD clears only that
        // bit, so only the first row, with first byte 01, locks; first byte 00 leaves everything
        // live even with every group bit set.
        QTest::newRow("record group") << QByteArray::fromHex("01000002") << true;
        QTest::newRow("lock on, other groups") << QByteArray::fromHex("01FFFFFD") << false;
        QTest::newRow("lock off") << QByteArray::fromHex("00FFFFFF") << false;
    }

    void lock_takesTheSendsAway()
    {
        QFETCH(QByteArray, status);
        QFETCH(bool, locked);
        // Read before connecting so verifyLockTakesExactly can tell what the status took away: the
        // six sliders and six boxes in the locked row, nothing otherwise.
        const QList<QWidget*> liveBefore = liveInputControls(*page);
        connectWithStatus(status);
        QStringList sends;
        for (const Send& send : kSends)
            sends << send.slider << send.box;
        verifyLock(*page, {"THR_record"}, sends, locked);
        verifyLockTakesExactly(*page, liveBefore, locked ? sends : QStringList());
        verifyKeyOnSlider("Eff_Recorder_Slider_R", locked);
        QCOMPARE(page->children().last(), widget("THR_record")); // topmost, where the form put it
        // A maximum-value refresh changes neither the overlay's visibility nor the slider range on
        // this page.
        topmolt->getDevice()->notifyRefresh(refresh::CMD_MAX_VALUE, 10, 2);
        QCOMPARE(!widget("THR_record")->isHidden(), locked);
        QCOMPARE(slider("Mus_Recorder_Slider_L")->maximum(), 73);
    }

    void form_placesItsWidgets_data()
    {
        // Each row gives an object name, class name, parent name and rectangle within that parent.
        addPlacementColumns();
        QTest::newRow("left") << "LRecorderwidget" << "QWidget" << "FormRecorder" << QRect(125, 30, 687, 208);
        QTest::newRow("right") << "RRecorderwidget" << "QWidget" << "FormRecorder" << QRect(125, 270, 687, 208);
        QTest::newRow("left music") << "Mus_Recorder_Slider_L" << "QSlider" << "LRecorderwidget" << QRect(70, 76, 315, 28);
        QTest::newRow("left direct") << "Dir_Recorder_Slider_L" << "QSlider" << "LRecorderwidget" << QRect(70, 125, 315, 28);
        QTest::newRow("right effect") << "Eff_Recorder_Slider_R" << "QSlider" << "RRecorderwidget" << QRect(70, 174, 315, 28);
        QTest::newRow("left music box") << "Mus_Recorder_spinBox_L" << "QDoubleSpinBoxCliced" << "LRecorderwidget" << QRect(390, 79, 69, 23);
        QTest::newRow("right direct box") << "Dir_Recorder_spinBox_R" << "QDoubleSpinBoxCliced" << "RRecorderwidget" << QRect(390, 130, 69, 23);
        QTest::newRow("right effect box") << "Eff_Recorder_spinBox_R" << "QDoubleSpinBoxCliced" << "RRecorderwidget" << QRect(390, 176, 69, 23);
        QTest::newRow("-3dB") << "label_13" << "QLabel" << "LRecorderwidget" << QRect(567, 78, 35, 24);
        QTest::newRow("plus") << "label_15" << "QLabel" << "RRecorderwidget" << QRect(506, 131, 18, 20);
        QTest::newRow("left") << "label_7" << "QLabel" << "FormRecorder" << QRect(10, 20, 71, 50);
        QTest::newRow("aux right") << "label_12" << "QLabel" << "FormRecorder" << QRect(830, 396, 56, 25);
        QTest::newRow("music row") << "label" << "QLabel" << "FormRecorder" << QRect(80, 107, 41, 25);
        QTest::newRow("lock") << "THR_record" << "QWidget" << "FormRecorder" << QRect(140, 10, 681, 481);
    }

    void form_placesItsWidgets() { verifyPlacement(*page); }

    void form_textsOrderAndRanges()
    {
        // Built directly rather than through the fixture, so these are the form's values before
        // any refresh or tick; the right boxes come in child order, which is Dir, Eff, Mus.
        FormRecorder fresh;
        QCOMPARE(fresh.size(), QSize(1038, 625));
        QCOMPARE(fresh.label_9->text(), QString::fromUtf8("录音左"));
        QCOMPARE(fresh.label_5->text(), QString::fromUtf8("话筒直达声"));
        QCOMPARE(fresh.label_8->font().pointSize(), 38);
        QCOMPARE(fresh.label_13->text(), QStringLiteral("-3dB"));
        QCOMPARE(fresh.label_16->font().pointSize(), 20);
        QVERIFY(fresh.THR_record->isHidden());
        QCOMPARE(fresh.THR_record->styleSheet(), QStringLiteral("background-image: url(:/ve/VE/tt.png);"));
        QStringList rightBoxes;
        for (QObject* child : fresh.RRecorderwidget->children())
            if (qobject_cast<QDoubleSpinBox*>(child))
                rightBoxes << child->objectName();
        QCOMPARE(rightBoxes, (QStringList{"Dir_Recorder_spinBox_R", "Eff_Recorder_spinBox_R", "Mus_Recorder_spinBox_R"}));
        QCOMPARE(fresh.Mus_Recorder_Slider_L->maximum(), 73);
        QCOMPARE(fresh.Mus_Recorder_Slider_L->focusPolicy(), Qt::WheelFocus);
        QCOMPARE(fresh.Eff_Recorder_spinBox_R->minimum(), -30.5);
        QCOMPARE(fresh.Eff_Recorder_spinBox_R->singleStep(), 0.5);
        QCOMPARE(fresh.Eff_Recorder_spinBox_R->text(), QString::fromUtf8("静音"));
    }
};

// Runs every slot of RecorderTest with the given command-line arguments and returns QTest's
// result, 0 when all pass.
int runRecorderTests(int argc, char** argv)
{
    RecorderTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recorder.moc"
