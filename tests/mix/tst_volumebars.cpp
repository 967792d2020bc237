/*
 * Runs two Qt test classes over the volume bars and the sing/dance bars. VolumeBarsTest builds one
 * bar at a time through MixPageFixture and drives it with clicks, knob moves and timeOut ticks. It
 * compares what reaches the fake processor with expected frames built by frame(). init starts the
 * peer and empties its frame record before each test, and cleanup stops it. SingDanceWiringTest
 * builds the widget container and the program manager, then checks through zt_READ_DATA and the
 * refresh log which pages reload after a dance click and how many bars announce themselves.
 * runVolumeBarsTests executes both classes in turn.
 */
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "MixPageFixture.h"
#include "PageTestKit.h"
#include "ToolbarTestKit.h"
#include "formcentervol.h"
#include "formcenterparams.h"
#include "formcinemavol.h"
#include "formmainvol.h"
#include "formmikevol.h"
#include "formprog.h"
#include "formsubparams.h"
#include "formsubvol.h"
#include "formsurroundparams.h"
#include "formsurroundvol.h"
#include "missingpicturewarnings.h"
#include "paramspinbox.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "rotaryslider.h"
#include "topmolt.h"
#include "widgetdevice.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <optional>

namespace {

using BarMaker = std::function<std::unique_ptr<VolumeBar>()>;

// Wraps construction of a concrete bar type in a factory that returns it as a VolumeBar, so a data
// row can carry which bar to build; each call of the returned function builds a fresh bar.
template <class Bar>
BarMaker maker()
{
    return [] { return std::unique_ptr<VolumeBar>(std::make_unique<Bar>()); };
}

// Builds an expected frame from its hex body alone by putting the fixed header and trailer around
// it, e.g. frame("520209015F") is the bytes of 112233A301, then 520209015F, then 445566.
QByteArray frame(const char* hex)
{
    return QByteArray::fromHex(QByteArray("112233A301") + hex + "445566");
}

// One knob group of a bar: mute button, knob, gain box.
struct GroupNames
{
    QString mute, knob, box;
};
using Groups = QList<GroupNames>;
using Edits = QList<std::function<void()>>;

} // namespace

// QFETCH and addColumn only accept types registered with the meta-type system, so the factory type
// must be declared before any data row can hold it.
Q_DECLARE_METATYPE(BarMaker)
Q_DECLARE_METATYPE(Groups)

// The four hidden volume bars alone against the fake processor: silence while untouched,
// their sends in order, the mute lock of a group, the maxima, the captions and the forms.
class VolumeBarsTest : public QObject, protected MixPageFixture<VolumeBar>
{
    Q_OBJECT

private slots:
    // The peer must be running and its frame record empty, so each test's counts see only its own
    // sends; if the peer fails to start, the test stops here.
    void init()
    {
        QVERIFY(startPeer());
        processor().clearFrames();
    }

    void cleanup() { stopPeer(); }

    // Ten ticks on each of the four bars with no edit at all; the wait behind the marker comes
    // before the zero count, so a frame that arrives late would still be counted.
    void untouched_theBarsNeverSend()
    {
        std::vector<std::unique_ptr<VolumeBar>> bars;
        for (const BarMaker& make : {maker<FormMikeVol>(), maker<FormCenterVol>(), maker<FormSubVol>(), maker<FormSurroundVol>()})
            bars.push_back(make());
        for (int tick = 0; tick < 10; ++tick)
            for (auto& bar : bars)
                bar->timeOut();
        QVERIFY(waitBehindMarker(processor()));
        QCOMPARE(processor().frameCount(), 0);
    }

    // Each row names a bar, its mute buttons and knobs, and every frame one tick must send, in the
    // order the bar emits them; the test always moves all knobs first and then clicks all mutes,
    // so the listed order is the bar's own.
    void edits_goOutInTheBarsOrder_data()
    {
        QTest::addColumn<BarMaker>("make");
        QTest::addColumn<QStringList>("mutes");
        QTest::addColumn<QStringList>("knobs");
        QTest::addColumn<QList<QByteArray>>("frames");
        QTest::newRow("subwoofer")
            << maker<FormSubVol>() << QStringList{"btn_mute", "btn_mike_mute", "btn_music_mute"}
            << QStringList{"slider_gain", "slider_mike_gain", "slider_music_gain"}
            << QList<QByteArray>{frame("520209015F"), frame("5202081E7B"), frame("5202001E73"), frame("5202010157"),
                                 frame("5202021E75"), frame("5202030159")};
        QTest::newRow("microphone")
            << maker<FormMikeVol>() << QStringList{"mute_input", "mute_effect"} << QStringList{"slider_input", "slider_effect"}
            << QList<QByteArray>{frame("4002000144"), frame("4002011E62"), frame("4002020146"), frame("4002031E64")};
        QTest::newRow("surround") << maker<FormSurroundVol>() << QStringList{"btn_mute"} << QStringList{"slider_gain"}
                                  << QList<QByteArray>{frame("5402131E08"), frame("540214016C")};
    }

    // All edits happen before the first tick. That tick must send the whole list, and a second
    // tick must add nothing; then every mute is clicked again to release its group.
    void edits_goOutInTheBarsOrder()
    {
        QFETCH(BarMaker, make);
        QFETCH(QStringList, mutes);
        QFETCH(QStringList, knobs);
        QFETCH(QList<QByteArray>, frames);
        page = make();
        QVERIFY(showActive(*page));
        for (const QString& knob : knobs)
            slide(knob, 30);
        for (const QString& mute : mutes)
            button(mute.toLatin1())->click();
        page->timeOut();
        // framesBeforeMarker is given the expected count and must return exactly those frames, in
        // the row's order.
        QCOMPARE(framesBeforeMarker(processor(), frames.size()), frames);
        page->timeOut();
        // After the second tick, the wait and the full comparison show that no further frame
        // followed the first tick's batch.
        QVERIFY(waitBehindMarker(processor()));
        QCOMPARE(framesOf(processor()), frames);
        // Muted groups take no edits of knob or box.
        for (const QString& knob : knobs)
            QVERIFY(!widget(knob.toLatin1())->isEnabled());
        // A second click on each mute releases it; a tick runs before the enabled check, as in the
        // centre test below.
        for (const QString& mute : mutes)
            button(mute.toLatin1())->click();
        page->timeOut();
        for (const QString& knob : knobs)
            QVERIFY(widget(knob.toLatin1())->isEnabled());
    }

    // One click on the centre mute goes out as the same frame on two ticks in a row; three ticks
    // give exactly two frames, and the release behaves the same way.
    void centreMute_oneClickGoesOutOnTwoTicks()
    {
        page = std::make_unique<FormCenterVol>();
        // A newly built centre bar is hidden until showActive shows it.
        QVERIFY(page->isHidden());
        QVERIFY(showActive(*page));
        button("btn_mute")->click();
        page->timeOut();
        // After the first tick the muted group's knob and gain box are both disabled.
        QVERIFY(!widget("slider_gain")->isEnabled());
        QVERIFY(!widget("spinbox_gain")->isEnabled());
        page->timeOut();
        page->timeOut();
        // Of three ticks after a single click, only two send, and both frames are identical.
        QCOMPARE(framesBeforeMarker(processor(), 2), (QList<QByteArray>{frame("53020A0161"), frame("53020A0161")}));
        QVERIFY(waitBehindMarker(processor()));
        // Exactly two frames after the wait, so the third tick sent nothing.
        QCOMPARE(processor().frameCount(), 2);

        // A second click releases the mute: 0 goes out twice and the group takes input again.
        processor().clearFrames();
        button("btn_mute")->click();
        page->timeOut();
        QVERIFY(widget("slider_gain")->isEnabled());
        page->timeOut();
        QCOMPARE(framesBeforeMarker(processor(), 2), (QList<QByteArray>{frame("53020A0060"), frame("53020A0060")}));
    }

    // Values set from code, not by a user, must leave the tick silent, and the bar's gain member
    // stays at its start value of 60 even though the knob was set to 10.
    void codeChanges_raiseNothing()
    {
        page = std::make_unique<FormSubVol>();
        qobject_cast<QAbstractSlider*>(widget("slider_gain"))->setValue(10);
        qobject_cast<QSpinBox*>(widget("spinbox_music_gain"))->setValue(12);
        verifyTickSendsNothing();
        QCOMPARE(int(static_cast<FormSubVol*>(page.get())->gain), 60);
    }

    // Each row gives the group index passed with the maximum refresh and the "Class:knob" keys
    // that must take it; group 5 limits no knob on any of the four bars.
    void maximum_limitsOnlyItsGroup_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QStringList>("limited"); // bar class: knob
        QTest::newRow("6: subwoofer") << 6 << QStringList{"FormSubVol:slider_gain"};
        QTest::newRow("2: centre") << 2 << QStringList{"FormCenterVol:slider_gain"};
        QTest::newRow("0: microphone input") << 0 << QStringList{"FormMikeVol:slider_input"};
        QTest::newRow("4: microphone effect") << 4 << QStringList{"FormMikeVol:slider_effect"};
        QTest::newRow("5: none") << 5 << QStringList{};
    }

    // All four bars are live when the maximum arrives, so a single refresh must limit the named
    // knobs on whichever bar holds them and leave every other knob at 60.
    void maximum_limitsOnlyItsGroup()
    {
        QFETCH(int, group);
        QFETCH(QStringList, limited);
        std::vector<std::unique_ptr<VolumeBar>> bars;
        for (const BarMaker& make : {maker<FormMikeVol>(), maker<FormCenterVol>(), maker<FormSubVol>(), maker<FormSurroundVol>()})
            bars.push_back(make());
        // The maximum of 25 goes to every live bar through the device's refresh; the check follows
        // without a tick.
        topmolt->getDevice()->notifyRefresh(refresh::CMD_MAX_VALUE, 25, group);
        for (auto& bar : bars) {
            const auto knobs = bar->findChildren<QRotarySlider*>();
            const auto boxes = bar->findChildren<QSpinBox*>();
            for (int index = 0; index < knobs.size(); ++index) {
                // The key joins the bar's class name and the knob's object name, the same form the
                // data rows use.
                const QString key = QString::fromLatin1(bar->metaObject()->className()) + ':' + knobs[index]->objectName();
                const int expected = limited.contains(key) ? 25 : 60;
                QCOMPARE(knobs[index]->maximum(), expected);
                // The gain box that shares the knob's parent widget must carry the same maximum as
                // the knob.
                QCOMPARE(knobs[index]->parentWidget()->findChild<QSpinBox*>()->maximum(), expected);
            }
            // Each group has one box per knob, so the two lists are the same size.
            QCOMPARE(boxes.size(), knobs.size());
        }
    }

    void captions_inBothLanguages_data()
    {
        QTest::addColumn<BarMaker>("make");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("english");
        QTest::addColumn<QStringList>("chinese");
        const QString mute = QString::fromUtf8("静音");
        QTest::newRow("subwoofer") << maker<FormSubVol>()
                                   << QStringList{"label1", "label2", "label3", "btn_mute", "btn_mike_mute", "btn_music_mute"}
                                   << QStringList{"Mike Vol", "Music Vol", "Subwoofer Vol", "Mute", "Mute", "Mute"}
                                   << QStringList{QString::fromUtf8("麦克风音量"), QString::fromUtf8("音乐音量"),
                                                  QString::fromUtf8("超低音音量"), mute, mute, mute};
        QTest::newRow("microphone") << maker<FormMikeVol>() << QStringList{"label1", "label2", "mute_input", "mute_effect"}
                                    << QStringList{"MIC Input Vol", "MIC effect Vol", "Mute", "Mute"}
                                    << QStringList{QString::fromUtf8("话筒输入音量"), QString::fromUtf8("话筒效果音量"), mute, mute};
        QTest::newRow("centre") << maker<FormCenterVol>() << QStringList{"label_2", "btn_mute"}
                                << QStringList{"Center Vol", "Mute"} << QStringList{QString::fromUtf8("中置音量"), mute};
        QTest::newRow("surround") << maker<FormSurroundVol>() << QStringList{"label", "btn_mute"}
                                  << QStringList{"Surround Vol", "Mute"} << QStringList{QString::fromUtf8("环绕声音量"), mute};
    }

    // Captions are set on the tick: one tick before the English check, then SetLanguage(1) and
    // another tick before the Chinese one.
    void captions_inBothLanguages()
    {
        QFETCH(BarMaker, make);
        QFETCH(QStringList, names);
        QFETCH(QStringList, english);
        QFETCH(QStringList, chinese);
        page = make();
        page->timeOut();
        for (int index = 0; index < names.size(); ++index)
            QCOMPARE(textOf(names[index]), english[index]);
        topmolt->getDevice()->SetLanguage(1);
        page->timeOut();
        for (int index = 0; index < names.size(); ++index)
            QCOMPARE(textOf(names[index]), chinese[index]);
    }

    // Each row gives an object name, its class name, the object name of its parent and its
    // geometry within that parent.
    void forms_placeTheirWidgets_data()
    {
        QTest::addColumn<BarMaker>("make");
        addPlacementColumns();
        QTest::newRow("sub caption") << maker<FormSubVol>() << "label3" << "QLabel" << "FormSubVol" << QRect(315, 13, 71, 16);
        QTest::newRow("sub group") << maker<FormSubVol>() << "groupBox_2" << "QGroupBox" << "FormSubVol" << QRect(264, 30, 128, 125);
        QTest::newRow("sub knob") << maker<FormSubVol>() << "slider_music_gain" << "QRotarySlider" << "groupBox_4" << QRect(3, 35, 96, 96);
        QTest::newRow("sub box") << maker<FormSubVol>() << "spinbox_gain" << "CSUBGainSpinBox" << "groupBox_2" << QRect(3, 5, 70, 22);
        QTest::newRow("sub mute") << maker<FormSubVol>() << "btn_mike_mute" << "QPushButton" << "groupBox_3" << QRect(75, 4, 44, 24);
        QTest::newRow("mike group") << maker<FormMikeVol>() << "groupBox" << "QGroupBox" << "FormMikeVol" << QRect(260, 29, 131, 125);
        QTest::newRow("mike box") << maker<FormMikeVol>() << "spinBox_input" << "CMICGainSpinBox" << "groupBox_2" << QRect(1, 5, 71, 22);
        QTest::newRow("mike mute") << maker<FormMikeVol>() << "mute_effect" << "QPushButton" << "groupBox" << QRect(76, 4, 44, 24);
        QTest::newRow("centre group") << maker<FormCenterVol>() << "groupBox_3" << "QGroupBox" << "FormCenterVol" << QRect(130, 33, 131, 151);
        QTest::newRow("centre box") << maker<FormCenterVol>() << "spinbox_gain" << "COKGainSpinBox" << "groupBox_3" << QRect(17, 5, 70, 22);
        QTest::newRow("centre mute") << maker<FormCenterVol>() << "btn_mute" << "QPushButton" << "FormCenterVol" << QRect(170, 8, 44, 24);
        QTest::newRow("centre caption") << maker<FormCenterVol>() << "label_2" << "QLabel" << "FormCenterVol" << QRect(280, 10, 101, 31);
        QTest::newRow("surround box") << maker<FormSurroundVol>() << "spinbox_gain" << "COKGainSpinBox" << "groupBox_2" << QRect(17, 5, 61, 22);
        QTest::newRow("surround knob") << maker<FormSurroundVol>() << "slider_gain" << "QRotarySlider" << "groupBox_2" << QRect(3, 29, 96, 96);
        QTest::newRow("surround mute") << maker<FormSurroundVol>() << "btn_mute" << "QPushButton" << "groupBox_2" << QRect(90, 5, 44, 24);
        QTest::newRow("surround caption") << maker<FormSurroundVol>() << "label" << "QLabel" << "FormSurroundVol" << QRect(150, 11, 101, 16);
    }

    // The lambda accepts a found widget only when the row's class name is one of the three gain
    // box classes and the widget really is of that type, checked by dynamic_cast; any other class
    // name returns false.
    void forms_placeTheirWidgets()
    {
        QFETCH(BarMaker, make);
        page = make();
        verifyPlacement(*page, [](const QWidget* found, const QString& className) {
            return (className == "CSUBGainSpinBox" && dynamic_cast<const CSUBGainSpinBox*>(found))
                || (className == "CMICGainSpinBox" && dynamic_cast<const CMICGainSpinBox*>(found))
                || (className == "COKGainSpinBox" && dynamic_cast<const COKGainSpinBox*>(found));
        });
    }

    // Window sizes and the creation order of the subwoofer bar's direct children are fixed; the
    // subwoofer and surround bars share the size 415 by 178.
    void forms_creationOrderSizesAndBoxTexts()
    {
        FormSubVol sub;
        QCOMPARE(sub.size(), QSize(415, 178));
        QCOMPARE(childWidgetNames(sub),
                 (QStringList{"label3", "groupBox_2", "groupBox_3", "label1", "groupBox_4", "label2"}));
        FormMikeVol mike;
        QCOMPARE(mike.size(), QSize(437, 171));
        FormCenterVol centre;
        QCOMPARE(centre.size(), QSize(796, 333));
        FormSurroundVol surround;
        QCOMPARE(surround.size(), QSize(415, 178));

        struct BoxText
        {
            QSpinBox* box;
            const char* atZero;
            const char* atSixty;
        };
        // The box texts at 0 and 60 give the step: the subwoofer gain runs from -20.0 to 10.0 dB,
        // which is 30 dB over 60 steps or 0.5 dB each, and the microphone input works out the
        // same; the subwoofer's microphone gain covers 6 dB, or 0.1 dB a step.
        const BoxText texts[] = {
            {sub.findChild<QSpinBox*>("spinbox_gain"), "-20.0dB", "10.0dB"},
            {mike.findChild<QSpinBox*>("spinBox_input"), "-24.0dB", "6.0dB"},
            {sub.findChild<QSpinBox*>("spinbox_mike_gain"), "-80.0dB", "-74.0dB"},
        };
        for (const BoxText& text : texts) {
            // Each box reports its value only when editing finishes, not on every key.
            QVERIFY(!text.box->keyboardTracking());
            QCOMPARE(text.box->maximum(), 60);
            text.box->setValue(0);
            QCOMPARE(text.box->text(), QString::fromLatin1(text.atZero));
            text.box->setValue(60);
            QCOMPARE(text.box->text(), QString::fromLatin1(text.atSixty));
        }
        // The subwoofer knob starts at its maximum of 60.
        QCOMPARE(sub.findChild<QRotarySlider*>("slider_gain")->value(), 60); // the start volume
        QCOMPARE(sub.findChild<QRotarySlider*>("slider_gain")->focusPolicy(), Qt::WheelFocus);
        QVERIFY(sub.findChild<QPushButton*>("btn_mute")->isCheckable());
        // A centre bar that has never been shown stays hidden, like the one built at the start of
        // the centre mute test.
        QVERIFY(centre.isHidden());
    }
};

namespace {

// How often the events hold a bar's announcement: the sing copy (229), the current channel
// redrawn (236), band 0 selected (254).
int barsAnnounced(const QList<RefreshRecorder::Event>& events)
{
    // Counts windows of three consecutive events in that exact order; the window slides one event
    // at a time.
    int bars = 0;
    // The bound i + 2 < size keeps each window inside the list, so fewer than three events give 0.
    for (int i = 0; i + 2 < events.size(); ++i) {
        bars += std::get<0>(events[i]) == refresh::cmd_setOutEQ && std::get<0>(events[i + 1]) == refresh::cmd_disp_cur &&
                std::get<0>(events[i + 2]) == refresh::UI_UPDATE_EQ_INDEX;
    }
    return bars;
}

} // namespace

// The sing/dance bars inside the page container and the program manager.
class SingDanceWiringTest : public QObject
{
    Q_OBJECT

private slots:
    // One warning handler covers the whole class; it is built before the first test and removed
    // after the last.
    void initTestCase() { pictureWarnings.emplace(); }
    void cleanupTestCase() { pictureWarnings.reset(); }
    void init()
    {
        // Every test starts from a value-initialised image and the language of index 0.
        zt_READ_DATA = {};
        topmolt->getDevice()->SetLanguage(0);
    }

    // The second container bar, formchtool_2, must reload the mix pages on a dance click, while
    // formmainvol's click reaches no page.
    void secondBar_makesTheMixPagesReload_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("formchtool_2") << "formchtool_2" << true;
        QTest::newRow("formmainvol reaches nobody") << "formmainvol" << false;
    }

    void secondBar_makesTheMixPagesReload()
    {
        QFETCH(QString, bar);
        QFETCH(bool, reloads);
        // The container builds the bars and the mix pages the test reads back.
        CWidgetDevice container;
        // Dance copies of the music sends of main L, the centre, the subwoofer and surround L.
        zt_READ_DATA.data[zt::r_main_from_mus] = 33;
        zt_READ_DATA.data[zt::r_cent_from_mus] = 34;
        zt_READ_DATA.data[zt::sur_L_from_mus_r] = 35;
        zt_READ_DATA.data[zt::r_sub_from_mus] = 36;
        // Each bar has its own dance button, found inside the bar named by the row.
        auto* dance = container.findChild<QWidget*>(bar)->findChild<QPushButton*>("pushButtondance");
        IDEVICE* device = topmolt->getDevice();
        device->setChannel(7);
        dance->click();
        // With a reload the cinema, centre and subwoofer pages take 33, 34 and 36 from the image;
        // without one they still hold 41.
        QCOMPARE(int(container.formcinemavol->music_gain), reloads ? 33 : 41);
        QCOMPARE(int(container.formcenterparams->music_gain), reloads ? 34 : 41);
        QCOMPARE(int(container.formsubparams->music_gain), reloads ? 36 : 41);
        // A channel change makes the surround page reload by itself: it comes first, in sing.
        zt_READ_DATA.data[zt::sing_or_disco] = 0;
        device->setChannel(9);
        dance->click();
        QCOMPARE(int(container.formsurroundparams->Surrmus), reloads ? 35 : 0);
        // Resetting dance keeps this test's device state out of the next test.
        device->setdance(0);
    }

    // Three bars: the container's two and the program manager's, which has no parent and so
    // never shows. Each announces itself as it is built (manual sing, band 0, the current
    // channel redrawn) and leaves the observers with the container.
    void container_keepsTheProgramManagersBar()
    {
        // The log records refresh events for the whole test, both while the container lives and
        // after it is destroyed.
        RefreshLog log;
        {
            CWidgetDevice container;
            QCOMPARE(container.findChildren<FormMainVol*>().size(), 2);
            // Two bars in the container plus the program manager's make three announcements.
            QCOMPARE(barsAnnounced(log.events()), 3);
            // Building the program manager adds no fourth announcement.
            FormProg manager; // builds no bar of its own
            QCOMPARE(barsAnnounced(log.events()), 3);
        }
        // Once the container is gone, a redraw refresh and a timeout tick must reach no destroyed
        // page; one record of the redraw is left, so no page answered with another.
        log.clear();
        topmolt->getDevice()->notifyRefresh(refresh::cmd_disp_cur, 0, 0);
        topmolt->getDevice()->notifyTimeOut(); // AddressSanitizer watches these
        QCOMPARE(log.eventsOf(refresh::cmd_disp_cur).size(), 1);
        // Dance is reset so later tests start in sing.
        topmolt->getDevice()->setdance(0);
    }

private:
    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
};

// Both classes run with the same arguments; each qExec returns its failure count, so the sum is
// nonzero if either class fails.
int runVolumeBarsTests(int argc, char** argv)
{
    VolumeBarsTest bars;
    SingDanceWiringTest wiring;
    return QTest::qExec(&bars, argc, argv) + QTest::qExec(&wiring, argc, argv);
}

#include "tst_volumebars.moc"
