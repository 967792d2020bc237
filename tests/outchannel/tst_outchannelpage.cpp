/*
 * Drives the output channel editor CWidgetOutChannel through Qt Test, one fresh page per test
 * function, and checks the editor's widgets by object name: texts, fonts, ranges, checked states,
 * visibility, enablement and geometry. Inputs arrive the way the running program delivers them:
 * the channel, language and status bytes set on device(), bytes written straight into
 * zt_READ_DATA, refresh commands sent through notifyRefresh or onRefresh, and ticks made by
 * calling timeOut() by hand. init() resets that shared state before it builds the page, so the
 * constructor and every test see the same start, and cleanup() drops the page before it restores
 * lock and language. runOutChannelPageTests runs every private slot of the class through
 * QTest::qExec.
 */
#include "IDEVICE.h"
#include "OutChannelProbe.h"
#include "OutChannelTestKit.h"
#include "PtyPeer.h"
#include "FakeProcessor.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "formprog.h"
#include "datadef.h"
#include "missingpicturewarnings.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "widgetdevice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// Selects a channel as the channel bar does: the device channel, then 224.
void selectChannel(int ch)
{
    // The tests check the page right after this call, with no tick in between, so they expect the
    // new channel's layout and values to be in place by the time setChannel returns.
    device()->setChannel(ch);
}

// The slider's handle, not only its pressed handle, shows the highlight picture.
bool highlighted(const QSlider* slider)
{
    // The pattern requires the picture to sit inside the block opened by "::handle:vertical{"; a
    // rule such as "::handle:vertical:pressed{...gain_handle03.png}" fails to match because ':'
    // follows "vertical" where '{' is required, so a picture present only on the pressed handle
    // does not count.
    return slider->styleSheet().contains(QRegularExpression("::handle:vertical\\{[^}]*gain_handle03\\.png"));
}

// Writes status slots 0 to 3, the front byte first. The lock tests switch locks on with 0x01 in
// the front byte and lift them by writing 0x00 there while the group bytes stay set, so the front
// byte alone decides whether an overlay shows.
void setLock(uchar frontStatus, uchar lockA, uchar lockB, uchar lockC)
{
    device()->Set_Status(0, frontStatus);
    device()->Set_Status(1, lockA);
    device()->Set_Status(2, lockB);
    device()->Set_Status(3, lockC);
}

} // namespace

// One output channel editor built alone on the application's device; a tick is timeOut().
class OutChannelPageTest : public QObject
{
    Q_OBJECT

private slots:
    // Built before the first test function and destroyed after the last one, so it covers every
    // test of this class and no other.
    void initTestCase() { pictureWarnings.emplace(); }
    void cleanupTestCase() { pictureWarnings.reset(); }
    void init()
    {
        // The whole image is zeroed so bytes written by an earlier test, such as the band record
        // or the gain bytes, cannot reach the next page.
        std::fill(std::begin(zt_READ_DATA.data), std::end(zt_READ_DATA.data), uint8_t(0));
        // Mode byte 1 keeps the automatic-mode overlays THR_param_3 and THR_param_3_1 hidden; only
        // tests that write 0 here see them.
        zt_READ_DATA.data[zt::sub_oper_mode] = 1;
        // Locks, language 0 (English) and channel 0 are set before the page exists, so the
        // constructor reads this state and not whatever the previous test left behind.
        setLock(0, 0, 0, 0);
        device()->SetLanguage(0);
        device()->setChannel(0);
        // A new page for each test means widget texts, geometry and visibility changed by one test
        // never carry over into the next.
        page = std::make_unique<CWidgetOutChannel>();
        page->resize(951, 391);
        // Showing the page matters for isVisible() checks, which are true only when every ancestor
        // is shown; isHidden() checks would pass without this.
        page->show();
    }
    void cleanup()
    {
        // The page goes first, so the device state is restored with no editor alive, and init()
        // then builds a new one against that state.
        page.reset();
        setLock(0, 0, 0, 0);
        device()->SetLanguage(0);
    }

    // Everything here is read straight after construction, with no tick and no refresh. The stored
    // low-pass value (395) is one above what the low-pass spin box and slider show (394).
    void constructionSetsStartValues()
    {
        QCOMPARE(w<QSpinBox>("spbxOutLPFFreq")->value(), 394);
        QCOMPARE(w<QSlider>("sldrOutLPFFreq")->value(), 394);
        QCOMPARE(OutChannelProbe(*page).lowPass(), 395);
        QCOMPARE(OutChannelProbe(*page).highPass(), 34);
        QCOMPARE(OutChannelProbe(*page).munberr(), uchar(24));

        // The two microphone crossover lists hold 38 and 17 entries; the first high-pass entry is
        // "Flat" because init() left the device on language 0.
        auto* highPass = w<QComboBox>("spbxOutHPFFreq_mike");
        QCOMPARE(highPass->count(), 38);
        QCOMPARE(highPass->itemText(0), QStringLiteral("Flat"));
        QCOMPARE(highPass->itemText(1), QStringLiteral("20Hz"));
        QCOMPARE(highPass->itemText(37), QStringLiteral("200Hz"));
        auto* lowPass = w<QComboBox>("spbxOutLPFFreq_mike");
        QCOMPARE(lowPass->count(), 17);
        QCOMPARE(lowPass->itemText(0), QStringLiteral("12.0KHz"));
        QCOMPARE(lowPass->itemText(16), QStringLiteral("20.0KHz"));

        // Qt shows specialValueText when a spin box sits at its minimum, so the BGM box shows 静音
        // at -24.5 and the Bluetooth box shows "-24dB" at -24.0.
        auto* bgm = w<QDoubleSpinBox>("spinBox_analogBgm");
        QCOMPARE(bgm->minimum(), -24.5);
        QCOMPARE(bgm->maximum(), 14.0);
        QCOMPARE(bgm->specialValueText(), QStringLiteral("静音"));
        auto* bt = w<QDoubleSpinBox>("spinBox_bt");
        QCOMPARE(bt->minimum(), -24.0);
        QCOMPARE(bt->maximum(), 0.0);
        QCOMPARE(bt->specialValueText(), QStringLiteral("-24dB"));
        QCOMPARE(bt->suffix(), QStringLiteral("dB"));
        QCOMPARE(w<QSlider>("noise_analogDvdSlider")->maximum(), 77);
        QCOMPARE(w<QSlider>("noise_upanSlider")->maximum(), 48);
        // These sensitivity captions, sliders and boxes start hidden.
        for (const char* name : {"label_analogSense_2", "noise_analogBgmSlider", "spinBox_analogBgm", "label_analogSense",
                                 "noise_analogDvdSlider", "spinBox_analogDvd"})
            QVERIFY2(w<QWidget>(name)->isHidden(), name);

        // At start only band one's gain slider carries the highlight picture; band two's does not.
        QVERIFY(highlighted(w<QSlider>("sldrOutEQGain")));
        QVERIFY(!highlighted(w<QSlider>("sldrOutEQGain_2")));
        QCOMPARE(w<QSlider>("slider_g1")->styleSheet(), QStringLiteral("image: none;"));
        QVERIFY(w<QPushButton>("btnhs12_12")->styleSheet().contains("#btnhs12_12:checked"));
        QVERIFY(w<QPushButton>("btnOutEQBypass_3")->styleSheet().contains("bypasskey02.png"));
        QCOMPARE(w<QPushButton>("btnOutEQBypass_13")->styleSheet(), QStringLiteral("color: rgb(255, 255, 255);"));
    }

    void mikeListStartsInTheDeviceLanguage()
    {
        // The page is destroyed and built again after the language changes, so the Chinese first
        // entry has to come from the constructor, since no tick runs here.
        page.reset();
        device()->SetLanguage(1);
        page = std::make_unique<CWidgetOutChannel>();
        QCOMPARE(w<QComboBox>("spbxOutHPFFreq_mike")->itemText(0), QStringLiteral("平直"));
    }

    // Each of the 19 rows is expanded once for flags 0, 1 and 7, 57 cases in all. Only flag 0
    // counts as English, so any other flag, here 1 or 7, expects the Chinese text in 微软雅黑 at 9
    // points.
    void languageSwitchSetsTexts_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");

        struct Row
        {
            const char* name;
            const char* en;
            const char* cn;
            // Point size used for the English text; 10 for the HDMI and USB trim captions and 9
            // for the rest.
            int enPoints;
        };
        const Row rows[] = {
            {"label", "Freq", "频率", 9},           {"label_2", "Gain", "增益", 9},
            {"label_12", "Type", "类型", 9},        {"label_3", "Width", "带宽", 9},
            {"label_btSense", "Bluetooth Trim", "蓝牙灵敏度", 9},
            {"label_hdmiSense", "HDMI Trim", "HDMI灵敏度", 10},
            {"label_upanSense", "USB Trim", "USB灵敏度", 10},
            {"label_23", "Slope", "斜率", 9},       {"label_7", "Type", "类型", 9},
            {"label_24", "Slope", "斜率", 9},       {"label_8", "Type", "类型", 9},
            {"btnOutEQReset", "AllReset", "均衡全复位", 9}, {"btnBypass", "AllBypass", "均衡全直通", 9},
            {"label_5", "LCut", "低切", 9},         {"label_15", "Freq", "频率", 9},
            {"label_6", "HCut", "高切", 9},         {"label_16", "Freq", "频率", 9},
            {"btnOutEQBypass", "Bypass", "直通", 9}, {"btnOutEQBypass_12", "Bypass", "直通", 9},
        };
        for (int flag : {0, 1, 7}) {
            for (const Row& row : rows) {
                const bool english = flag == 0;
                // For example "label_hdmiSense, flag 7" expects HDMI灵敏度 in 微软雅黑 at 9 points, while
                // "label_hdmiSense, flag 0" expects "HDMI Trim" in Arial at 10 points.
                QTest::addRow("%s, flag %d", row.name, flag)
                    << flag << row.name << QString::fromUtf8(english ? row.en : row.cn)
                    << (english ? QStringLiteral("Arial") : QStringLiteral("微软雅黑")) << (english ? row.enPoints : 9);
            }
        }
    }
    void languageSwitchSetsTexts()
    {
        QFETCH(int, flag);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, family);
        QFETCH(int, points);
        device()->SetLanguage(uchar(flag));
        // The language is applied on the tick, not when SetLanguage is called, so the texts are
        // read only after timeOut().
        page->timeOut();
        QWidget* widget = w<QWidget>(qPrintable(name));
        // Every row names either a QLabel or a QPushButton, so the text is read through whichever
        // cast succeeds.
        const QString shown = qobject_cast<QLabel*>(widget) ? qobject_cast<QLabel*>(widget)->text()
                                                            : qobject_cast<QPushButton*>(widget)->text();
        QCOMPARE(shown, text);
        QCOMPARE(widget->font().family(), family);
        QCOMPARE(widget->font().pointSize(), points);
    }

    void languageSwitchLeavesOtherTexts()
    {
        // Both languages run on one page, in this order, so each pass also checks that the texts
        // left over from the previous language are replaced.
        for (uchar flag : {uchar(0), uchar(1)}) {
            device()->SetLanguage(flag);
            page->timeOut();
            // The third slope type reads 林奎瑞利 in both lists; only the first two entries change
            // with the language.
            const QStringList english = {"Bessel", "Butwrth", "林奎瑞利"};
            const QStringList chinese = {"贝塞尔", "巴特沃斯", "林奎瑞利"};
            for (const char* name : {"cbxHPFSlope", "cbxLPFSlope"}) {
                auto* box = w<QComboBox>(name);
                QCOMPARE(QStringList({box->itemText(0), box->itemText(1), box->itemText(2)}), flag ? chinese : english);
            }
            // These texts are expected to be identical in both languages: the tick leaves them as
            // they are.
            QVERIFY(w<QPushButton>("btnOutEQBypass_13")->text().isEmpty());
            QCOMPARE(w<QLabel>("label_4")->text(), QStringLiteral("EQ Type"));
            QCOMPARE(w<QRadioButton>("radioButton_geq")->text(), QStringLiteral("图示均衡"));
            QCOMPARE(w<QLabel>("label_analogSense")->text(), QStringLiteral("AUX/KARAOKE灵敏度"));
            QCOMPARE(w<QLabel>("label_10")->text(), QStringLiteral("增益"));
        }
    }

    void languageSwitchRefreshesTheCrossoverEndTexts()
    {
        auto* highPass = w<QSpinBox>("spbxOutHPFFreq");
        page->timeOut();
        // The spin box text is expected to begin with the word at the bottom end of the range, and
        // to follow the language after the tick.
        QVERIFY(highPass->text().startsWith("Flat"));
        device()->SetLanguage(1);
        page->timeOut();
        QVERIFY(highPass->text().startsWith(QStringLiteral("平直")));

        // Two presses between ticks: the texts stay as they are.
        w<QLabel>("label")->setText("untouched");
        // The language goes 1 to 0 to 1 between ticks, so at the next tick it matches the one last
        // applied, and the expected result is that nothing gets rewritten, not even this label.
        device()->SetLanguage(0);
        device()->SetLanguage(1);
        page->timeOut();
        QCOMPARE(w<QLabel>("label")->text(), QStringLiteral("untouched"));
    }

    void languageSwitchKeepsTheChannelsOwnCrossover()
    {
        // Channel 0's high-pass is set to 100 before the channel is selected, so the selection
        // itself fills the spin box, whose text begins "68.8".
        device()->setOutHPFFreqc(0, 100);
        selectChannel(0);
        const QString shown = w<QSpinBox>("spbxOutHPFFreq")->text();
        QVERIFY2(shown.startsWith("68.8"), qPrintable(shown));
        device()->SetLanguage(1);
        page->timeOut();
        // After the language tick both the value and the whole text must be unchanged: refreshing
        // the end texts must not reset this channel's own crossover.
        QCOMPARE(w<QSpinBox>("spbxOutHPFFreq")->value(), 100);
        QCOMPARE(w<QSpinBox>("spbxOutHPFFreq")->text(), shown);
    }

    void updateUiPlacesThePanel_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QPoint>("panel");
        QTest::addColumn<int>("captionX");
        // Views share placements: 1, 9 and 10 use the microphone spot, 3 uses the music spot, 8
        // the main spot, while 4 and 11 have their own.
        const QPoint mics(58, 113), music(428, 13), centre(578, 53), main(460, 13);
        QTest::newRow("0") << 0 << mics << 20;
        QTest::newRow("1 as 0") << 1 << mics << 20;
        QTest::newRow("2") << 2 << music << 390;
        QTest::newRow("3 as 2") << 3 << music << 390;
        QTest::newRow("4") << 4 << QPoint(608, 53) << 570;
        QTest::newRow("5") << 5 << centre << 540;
        QTest::newRow("6") << 6 << centre << 540;
        QTest::newRow("7") << 7 << main << 425;
        QTest::newRow("8 as 7") << 8 << main << 425;
        QTest::newRow("9 as 0") << 9 << mics << 20;
        QTest::newRow("10 as 0") << 10 << mics << 20;
        QTest::newRow("11") << 11 << QPoint(598, 53) << 560;
        // Views 12 and 13 move nothing, so they keep where view 5 put the panel.
        QTest::newRow("12 keeps 5") << 12 << centre << 540;
        QTest::newRow("13 keeps 5") << 13 << centre << 540;
    }
    void updateUiPlacesThePanel()
    {
        QFETCH(int, view);
        QFETCH(QPoint, panel);
        QFETCH(int, captionX);
        // View 5 is applied first, so views that leave the panel where it is (12 and 13) show the
        // centre placement rather than the constructor's.
        page->updateUI(5);
        page->updateUI(view);
        QCOMPARE(w<QWidget>("peqwidget")->geometry(), QRect(panel, QSize(910, 295)));
        // The four captions follow the panel's top edge: view 2 puts the panel at (428, 13), so
        // label_12 is expected at (390, 157, 36, 20), since 13 + 144 = 157.
        QCOMPARE(w<QWidget>("label_12")->geometry(), QRect(captionX, panel.y() + 144, 36, 20));
        QCOMPARE(w<QWidget>("label_2")->geometry(), QRect(captionX, panel.y() + 201, 36, 20));
        QCOMPARE(w<QWidget>("label")->geometry(), QRect(captionX, panel.y() + 221, 36, 20));
        QCOMPARE(w<QWidget>("label_3")->geometry(), QRect(captionX, panel.y() + 243, 36, 20));
        // The reset and bypass buttons stay at x 830 whatever view is applied.
        QCOMPARE(w<QWidget>("btnOutEQReset")->geometry(), QRect(830, 60, 70, 28));
        QCOMPARE(w<QWidget>("btnBypass")->geometry(), QRect(830, 95, 70, 28));
    }

    void lockOverlayFollowsTheGroup_data()
    {
        QTest::addColumn<int>("ch");
        QTest::addColumn<bool>("shown");
        // With the front byte 0x01 and group byte 0x84, the overlay shows on channels 6, 9, 10 and
        // 11 but not on 0, 1 or 7.
        QTest::newRow("mic A") << 0 << false;
        QTest::newRow("mic B") << 1 << false;
        QTest::newRow("echo") << 6 << true;
        QTest::newRow("surround L") << 9 << true;
        QTest::newRow("surround R") << 10 << true;
        QTest::newRow("reverb") << 11 << true;
        QTest::newRow("main L") << 7 << false;
    }
    void lockOverlayFollowsTheGroup()
    {
        QFETCH(int, ch);
        QFETCH(bool, shown);
        setLock(0x01, 0x84, 0, 0);
        selectChannel(ch);
        page->timeOut();
        QCOMPARE(!w<QWidget>("THR_param")->isHidden(), shown);
        // Clearing only the front byte hides the overlay on the next tick even though the group
        // byte is still 0x84.
        setLock(0x00, 0x84, 0, 0);
        page->timeOut();
        QVERIFY(w<QWidget>("THR_param")->isHidden());
    }

    void lockedGroupTakesNoInputButTheContainerPagesDo()
    {
        // Added as a direct child after construction, so it stands for a page the container
        // inserts and is not one of the editor's own widgets.
        auto* containerPage = new QPushButton(page.get()); // a page the container puts inside
        containerPage->setGeometry(10, 105, 686, 300);
        containerPage->show();
        setLock(0x01, 0x04, 0, 0);
        selectChannel(6);
        page->updateUI(6);
        page->timeOut();
        for (const char* name : {"peqwidget", "btnBypass", "widget_HighPass"})
            QVERIFY2(!w<QWidget>(name)->isEnabled(), name);
        // The lock disables the editor's named groups but must leave this foreign child enabled.
        QVERIFY(containerPage->isEnabled());
        // QWidget::raise() moves a widget to the end of its parent's children list, so this check
        // fails if the lock raises any of its own widgets above the container's page.
        QCOMPARE(page->children().last(), static_cast<QObject*>(containerPage));

        // Lifting every lock must enable the three groups again on the next tick.
        setLock(0, 0, 0, 0);
        page->timeOut();
        for (const char* name : {"peqwidget", "btnBypass", "widget_HighPass"})
            QVERIFY2(w<QWidget>(name)->isEnabled(), name);
    }

    void movedOverlayReleasesWhatItLeaves()
    {
        setLock(0x01, 0x80, 0x02, 0);
        selectChannel(3);
        // On channel 3 the lock is expected to place widget_LovTAR at x 810 and disable it.
        page->timeOut();
        QCOMPARE(w<QWidget>("widget_LovTAR")->x(), 810);
        QVERIFY(!w<QWidget>("widget_LovTAR")->isEnabled());

        // Moving to channel 9 moves the lock elsewhere: widget_LovTAR must be enabled again, while
        // the bypass and reset buttons become disabled.
        selectChannel(9);
        page->timeOut();
        QVERIFY(w<QWidget>("widget_LovTAR")->isEnabled());
        QVERIFY(!w<QWidget>("btnBypass")->isEnabled());
        QVERIFY(!w<QWidget>("btnOutEQReset")->isEnabled());

        setLock(0, 0x80, 0x02, 0);
        page->timeOut();
        // Once the front byte is cleared, every direct child of the page must be enabled,
        // including any the moved lock disabled on its way.
        for (QWidget* child : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY2(child->isEnabled(), qPrintable(child->objectName()));
    }

    // The tick lays the channel out again when the mode byte or the microphone link byte of
    // the image changes, without a refresh; with nothing changed it moves nothing.
    void layoutFollowsTheImageBytesAndIdlesOtherwise()
    {
        selectChannel(9);
        page->timeOut();
        // Channel 9 with mode byte 1 from init(): the overlay stays hidden until the byte changes
        // to 0.
        QVERIFY(w<QWidget>("THR_param_3")->isHidden());
        zt_READ_DATA.data[zt::sub_oper_mode] = 0;
        page->timeOut();
        QVERIFY(!w<QWidget>("THR_param_3")->isHidden());
        zt_READ_DATA.data[zt::sub_oper_mode] = 1;
        page->timeOut();
        QVERIFY(w<QWidget>("THR_param_3")->isHidden());

        selectChannel(0);
        page->timeOut();
        auto* micLink = w<QPushButton>("ButtonMicLink");
        QVERIFY(!micLink->isChecked());
        // Only the image byte changes; no refresh is sent, so the tick has to notice the new link
        // byte on its own.
        zt_READ_DATA.data[zt::mic1_mic2_link] = 1;
        page->timeOut();
        QVERIFY(micLink->isChecked());

        auto* highPass = w<QWidget>("widget_HighPass");
        const QRect placed = highPass->geometry();
        // Moved by hand by (7, 7), so any relayout shows up as a return to the placed geometry.
        highPass->move(placed.topLeft() + QPoint(7, 7));
        page->timeOut();
        // Two ticks with no byte changed: neither may count as a change, so the widget stays where
        // it was put by hand.
        page->timeOut();
        QCOMPARE(highPass->geometry(), placed.translated(7, 7));
        // A refresh may have moved what the layout places: the next tick places it again.
        page->onRefresh(refresh::cmd_disp_cur, 0, 0);
        page->timeOut();
        QCOMPARE(highPass->geometry(), placed);
    }

    void modeOverlaysInAutomaticMode()
    {
        // Mode byte 0 is written before the channel is chosen, so the first tick on channel 9
        // shows both overlays at their fixed geometry and disables the high-pass type box.
        zt_READ_DATA.data[zt::sub_oper_mode] = 0;
        selectChannel(9);
        page->timeOut();
        QVERIFY(!w<QWidget>("THR_param_3")->isHidden());
        QCOMPARE(w<QWidget>("THR_param_3")->geometry(), QRect(0, 15, 380, 300));
        QVERIFY(!w<QWidget>("THR_param_3_1")->isHidden());
        QCOMPARE(w<QWidget>("THR_param_3_1")->geometry(), QRect(0, 315, 630, 100));
        QVERIFY(!w<QWidget>("cbxHPFSlope")->isEnabled());

        // Channel 2 hides both overlays and enables the type box again.
        selectChannel(2);
        page->timeOut();
        QVERIFY(w<QWidget>("THR_param_3")->isHidden());
        QVERIFY(w<QWidget>("THR_param_3_1")->isHidden());
        QVERIFY(w<QWidget>("cbxHPFSlope")->isEnabled());
    }

    void surroundRowsShowTheirOwnSlopeBoxes()
    {
        selectChannel(9);
        page->timeOut();
        // Both steepness boxes share the rect (272, 3, 71, 18); each sits inside its own filter
        // row.
        QCOMPARE(w<QWidget>("cbxHPFdB_3")->geometry(), QRect(272, 3, 71, 18));
        QCOMPARE(w<QWidget>("cbxLPFdB_3")->geometry(), QRect(272, 3, 71, 18));
        QCOMPARE(w<QWidget>("widget_HighPass")->geometry(), QRect(0, 10, 351, 45));
        // isVisible() is used here, which depends on init() having shown the page.
        for (const char* name : {"label_7", "label_8", "label_23", "label_24", "cbxHPFdB_3", "cbxLPFdB_3"})
            QVERIFY2(w<QWidget>(name)->isVisible(), name);
        QVERIFY(w<QWidget>("ButtonMicLink")->isHidden());
    }

    void slopeCodesFillTheirBoxes_data()
    {
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("steepnessBox");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("steepness");
        // Channel 4 splits the code into type (code - 1) % 3 and steepness (code - 1) / 3; code 8
        // gives type 7 % 3 = 1 and steepness 7 / 3 = 2, shown in cbxHPFdB_2.
        for (int code = 1; code <= 9; ++code)
            QTest::addRow("channel 4, code %d", code) << 4 << code << "cbxHPFdB_2" << (code - 1) % 3 << (code - 1) / 3;
        QTest::newRow("channel 0, code 8") << 0 << 8 << "cbxHPFdB" << 1 << 2;
        // Code 3 gives type 2, but channel 0's type box holds only two entries, so nothing is
        // selected (index -1) and the steepness shows 0.
        QTest::newRow("channel 0, code 3: no third type") << 0 << 3 << "cbxHPFdB" << -1 << 0;
        // Channels 9 and 10 use cbxHPFdB_3 with the same split: code 5 gives 1 and 1, code 9 gives
        // 2 and 2.
        QTest::newRow("channel 9, code 5") << 9 << 5 << "cbxHPFdB_3" << 1 << 1;
        QTest::newRow("channel 10, code 9") << 10 << 9 << "cbxHPFdB_3" << 2 << 2;
    }
    void slopeCodesFillTheirBoxes()
    {
        QFETCH(int, ch);
        QFETCH(int, code);
        QFETCH(QString, steepnessBox);
        QFETCH(int, type);
        QFETCH(int, steepness);
        // The slope is stored before the channel is selected, so the selection alone must read it
        // into both boxes.
        device()->setOutHPFSlopec(ch, uchar(code));
        selectChannel(ch);
        QCOMPARE(w<QComboBox>("cbxHPFSlope")->currentIndex(), type);
        QCOMPARE(w<QComboBox>(qPrintable(steepnessBox))->currentIndex(), steepness);
    }

    void crossoverSuffixesAndEnds()
    {
        device()->setOutLPFFreqc(4, 300);
        selectChannel(4);
        // 300 is above the top of channel 4's low-pass range (65 to 275, from
        // channelSetupLaysOutEachChannel), and a QSpinBox clamps to its maximum, so 275 shows.
        QCOMPARE(w<QSpinBox>("spbxOutLPFFreq")->value(), 275);
        QVERIFY(w<QSpinBox>("spbxOutLPFFreq")->suffix().isEmpty());

        device()->setOutHPFFreqc(0, 34);
        device()->setOutLPFFreqc(0, 394);
        selectChannel(0);
        // At the bottom of the high-pass range the spin box shows only the word, without a unit.
        QCOMPARE(w<QSpinBox>("spbxOutHPFFreq")->text(), QStringLiteral("Flat"));
        QCOMPARE(w<QSpinBox>("spbxOutLPFFreq")->text(), QStringLiteral("20200 Hz"));
        device()->setOutHPFFreqc(0, 35);
        // cmd_disp_cur re-reads the current channel without selecting it again, so one step above
        // the bottom shows a number with its unit.
        device()->notifyRefresh(refresh::cmd_disp_cur, 0, 0);
        QCOMPARE(w<QSpinBox>("spbxOutHPFFreq")->text(), QStringLiteral("19.7 Hz"));
    }

    void bandSevenOfTheLowShelfHidesFourControls()
    {
        // Band index 6 belongs to the widgets ending in _7; type 3 is expected to hide its gain,
        // slider, 0 dB button and Q box and to check the btnls6 button.
        device()->setOutEQType(0, 6, 3);
        selectChannel(0);
        for (const char* name : {"spbxOutEQGain_7", "sldrOutEQGain_7", "btnset0dB_7", "spbxOutEQQ_7"})
            QVERIFY2(w<QWidget>(name)->isHidden(), name);
        QVERIFY(w<QPushButton>("btnls6_7")->isChecked());
        // Type 0 shows the four controls again after a display refresh and moves the check to the
        // peq button.
        device()->setOutEQType(0, 6, 0);
        device()->notifyRefresh(refresh::cmd_disp_cur, 0, 0);
        for (const char* name : {"spbxOutEQGain_7", "sldrOutEQGain_7", "btnset0dB_7", "spbxOutEQQ_7"})
            QVERIFY2(!w<QWidget>(name)->isHidden(), name);
        QVERIFY(w<QPushButton>("btnpeq_7")->isChecked());
        QVERIFY(!w<QPushButton>("btnls6_7")->isChecked());
    }

    void unknownTypeLeavesEveryTypeButtonUp()
    {
        // Type 7 matches none of the five buttons of band index 3 (widgets ending in _4), so all
        // of them stay unchecked.
        device()->setOutEQType(0, 3, 7);
        selectChannel(0);
        for (const char* name : {"btnpeq_4", "btnls12_4", "btnhs12_4", "btnls6_4", "btnhs6_4"})
            QVERIFY2(!w<QPushButton>(name)->isChecked(), name);
    }

    void gainTexts()
    {
        const OutChannelProbe probe(*page);
        // The expected texts fit (raw - 240) / 10 with one decimal: 245 gives 5 / 10 = 0.5, and
        // 120 gives -12.0.
        QCOMPARE(probe.gainText(240), QStringLiteral("0.0"));
        QCOMPARE(probe.gainText(360), QStringLiteral("12.0"));
        QCOMPARE(probe.gainText(120), QStringLiteral("-12.0"));
        QCOMPARE(probe.gainText(245), QStringLiteral("0.5"));
    }

    void programBytesReachTheWidgetsOnTheNextDisplayRefresh_data()
    {
        QTest::addColumn<int>("munberr");
        QTest::addColumn<int>("musDit");
        QTest::addColumn<int>("trim");
        QTest::addColumn<int>("step");
        QTest::addColumn<double>("analog");
        QTest::addColumn<double>("bgm");
        QTest::addColumn<double>("hdmi");
        // Raw 0 in the trim bytes leaves the BGM box at its minimum, -24.5, and the HDMI box at
        // -24.0.
        QTest::newRow("0 dB, raw 0") << 24 << 2 << 0 << 4 << 6.0 << -24.5 << -24.0;
        // The HDMI box ends at 0.0 dB: raw 49 (0.5 dB) shows its end.
        QTest::newRow("low, raw 49") << 5 << 0 << 49 << 0 << 0.0 << 0.0 << 0.0;
    }
    void programBytesReachTheWidgetsOnTheNextDisplayRefresh()
    {
        QFETCH(int, munberr);
        QFETCH(int, musDit);
        QFETCH(int, trim);
        QFETCH(int, step);
        QFETCH(double, analog);
        QFETCH(double, bgm);
        QFETCH(double, hdmi);
        // The bytes go straight into the shared image, with no device setter, and are read back
        // only by the refresh commands.
        uint8_t* image = zt_READ_DATA.data;
        image[zt::music_digit_input_gain_adjust] = uint8_t(munberr);
        image[zt::music_analog_input_gain_adjust] = uint8_t(musDit);
        image[zt::dsk_bgm_gain_adjust] = uint8_t(trim);
        image[zt::dsk_hdmi_gain_adjust] = uint8_t(trim);
        // Value 2 in the input select byte is expected to check B24 and leave A24 unchecked after
        // the display refresh.
        image[zt::mic24_input_select] = 2;
        // CMD_DISP_DATA updates the page's stored value but leaves the widgets alone; the B24 box
        // stays unchecked until cmd_disp_cur.
        device()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        QCOMPARE(OutChannelProbe(*page).munberr(), uchar(munberr));
        QVERIFY(!w<QCheckBox>("checkBox_B24")->isChecked());

        // cmd_disp_cur pushes the stored values into the sliders, spin boxes and check boxes.
        device()->notifyRefresh(refresh::cmd_disp_cur, 0, 0);
        QCOMPARE(w<QSlider>("Number_Slider")->value(), step);
        QCOMPARE(w<QSpinBox>("SpinBoxNumber")->value(), step);
        QCOMPARE(w<QDoubleSpinBox>("SpinBoxSimulate")->value(), analog);
        QCOMPARE(w<QDoubleSpinBox>("spinBox_analogBgm")->value(), bgm);
        QCOMPARE(w<QDoubleSpinBox>("spinBox_hdmi")->value(), hdmi);
        QVERIFY(w<QCheckBox>("checkBox_B24")->isChecked());
        QVERIFY(!w<QCheckBox>("checkBox_A24")->isChecked());
    }

    void programLoadFillsTheChannelRecords()
    {
        uint8_t* image = zt_READ_DATA.data;
        const uint8_t band0[] = {238, 0, 0x2C, 0x01, 33, 0x12};
        // The six bytes are copied into the image at zt::mic_peq, where the refresh reads channel
        // 0's first band.
        std::copy(std::begin(band0), std::end(band0), image + zt::mic_peq);
        selectChannel(0);
        // The value shown before any refresh, used to prove that loading data alone does not touch
        // the widgets.
        const int shownFreq = w<QSpinBox>("spbxOutEQFreq")->value();

        // After CMD_DISP_DATA the device record for channel 0 band 0 holds frequency 238, type 2
        // and bypass 1, while the spin box still shows its old value.
        device()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        QCOMPARE(device()->getOutEQFreq(0, 0), 238);
        QCOMPARE(int(device()->getOutEQType(0, 0)), 2);
        QCOMPARE(int(device()->getOutEQBypass(0, 0)), 1);
        QCOMPARE(w<QSpinBox>("spbxOutEQFreq")->value(), shownFreq);

        // Only the display refresh shows the band: frequency 238, gain slider 300, bypass checked,
        // and type 2 checking the btnhs12 button.
        device()->notifyRefresh(refresh::cmd_disp_cur, 0, 0);
        QCOMPARE(w<QSpinBox>("spbxOutEQFreq")->value(), 238);
        QCOMPARE(w<QSlider>("sldrOutEQGain")->value(), 300);
        QVERIFY(w<QPushButton>("btnOutEQBypass")->isChecked());
        QVERIFY(w<QPushButton>("btnhs12_1")->isChecked());
    }

    void bandSelectionMovesTheHighlightOnly()
    {
        // Index 3 selects band four (widgets ending in _4).
        device()->notifyRefresh(refresh::UI_UPDATE_EQ_INDEX, 3, 0);
        QVERIFY(highlighted(w<QSlider>("sldrOutEQGain_4")));
        QVERIFY(!highlighted(w<QSlider>("sldrOutEQGain")));
        // Band one must end up with exactly one plain handle picture, so moving the highlight must
        // not pile up repeated rules in its style sheet.
        QCOMPARE(w<QSlider>("sldrOutEQGain")->styleSheet().count("gain_handle.png"), 1);
    }

    void auxModeChangesTheSubwooferRows_data()
    {
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("arg1");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("filters");
        QTest::addColumn<bool>("panel");
        // With item 5 on channel 4, modes 1 and 2 hide the filter row and show widget_7, mode 3
        // does the opposite, and mode 4 leaves the selection's layout as it is.
        QTest::newRow("4, mode 1") << 4 << 5 << 1 << false << true;
        QTest::newRow("4, mode 3") << 4 << 5 << 3 << true << false;
        QTest::newRow("4, mode 2") << 4 << 5 << 2 << false << true;
        QTest::newRow("4, mode 4: no change") << 4 << 5 << 4 << true << false;
        // Item 4 is not the mode item, so the rows stay as the channel selection left them and no
        // mode is stored.
        QTest::newRow("4, not the mode item") << 4 << 4 << 1 << true << false;
        // Channel 5 stores mode 2 but does not change its rows when it receives it.
        QTest::newRow("5, mode 2 waits for 224") << 5 << 5 << 2 << true << false;
    }
    void auxModeChangesTheSubwooferRows()
    {
        QFETCH(int, ch);
        QFETCH(int, arg1);
        QFETCH(int, mode);
        QFETCH(bool, filters);
        QFETCH(bool, panel);
        selectChannel(ch);
        device()->notifyRefresh(refresh::cmd_disMode, arg1, mode);
        QCOMPARE(!w<QWidget>("widget_HighPass")->isHidden(), filters);
        QCOMPARE(!w<QWidget>("widget_7")->isHidden(), panel);
        // The stored mode is checked only for item 5, the one that carries it.
        if (arg1 == 5)
            QCOMPARE(OutChannelProbe(*page).auxMode(), uchar(mode));
    }

    // A channel change lays out the crossover rows of the new channel: the ranges of both
    // filters and which rows and boxes show, whatever the page showed before.
    void channelSetupLaysOutEachChannel_data()
    {
        QTest::addColumn<int>("ch");
        QTest::addColumn<QPoint>("highPass"); // range
        QTest::addColumn<QPoint>("lowPass");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        // Every case hides and shows these lists by hand before the channel is selected, so each
        // entry has to be set by the selection itself.
        const QStringList filters{"sldrOutHPFFreq", "spbxOutHPFFreq", "sldrOutLPFFreq", "spbxOutLPFFreq"};
        const QStringList neverShown{"cbxLPFdB_2", "spbxOutHPFFreq_mike", "spbxOutLPFFreq_mike",
                                     "widget_MICInput_Select"};
        const QStringList rows{"widget_HighPass", "widget_LowPass"};
        const QStringList slopeTypes{"cbxHPFSlope", "cbxLPFSlope"};
        const QStringList captions{"label_7", "label_23", "label_8", "label_24"};
        const QStringList micBoxes{"cbxHPFdB", "cbxLPFdB"};
        const QStringList surroundBoxes{"cbxHPFdB_3", "cbxLPFdB_3"};
        const QStringList panels{"widget_6", "widget_7", "widget_LovTAR"};
        // Both microphone channels get the widest high-pass range (34 to 394) and low-pass range
        // (35 to 395).
        for (int ch : {0, 1}) {
            QTest::addRow("%d, microphone", ch)
                << ch << QPoint(34, 394) << QPoint(35, 395) << filters + rows + micBoxes + slopeTypes + captions
                << neverShown + surroundBoxes + panels + QStringList{"cbxHPFdB_2"};
        }
        QTest::newRow("2, music L") << 2 << QPoint(34, 155) << QPoint(367, 395)
                                    << filters + slopeTypes + QStringList{"widget_6"}
                                    << neverShown + rows + micBoxes + surroundBoxes
                                           + QStringList{"cbxHPFdB_2", "widget_7"};
        QTest::newRow("3, music R") << 3 << QPoint(34, 155) << QPoint(367, 395)
                                    << filters + micBoxes + slopeTypes + QStringList{"widget_6"}
                                    << neverShown + rows + surroundBoxes + QStringList{"cbxHPFdB_2", "widget_7"};
        // Mode 0 of the auxiliary output: both rows of the subwoofer, the high-pass of the centre.
        QTest::newRow("4, subwoofer") << 4 << QPoint(34, 238) << QPoint(65, 275)
                                      << filters + rows + slopeTypes + captions
                                             + QStringList{"cbxHPFdB_2", "cbxLPFdB_3"}
                                      << neverShown + micBoxes + QStringList{"cbxHPFdB_3", "widget_6", "widget_7",
                                                                             "widget_LovTAR"};
        QTest::newRow("5, centre") << 5 << QPoint(34, 176) << QPoint(286, 394)
                                   << filters + QStringList{"widget_HighPass", "cbxHPFSlope", "cbxHPFdB_2", "label_7",
                                                            "label_23"}
                                   << neverShown + micBoxes + surroundBoxes
                                          + QStringList{"widget_LowPass", "cbxLPFSlope", "widget_6", "widget_7",
                                                        "widget_LovTAR"};
        // Channels 6 and 11 show both rows but no slope type boxes, captions or steepness boxes.
        for (int ch : {6, 11}) {
            QTest::addRow("%d, effect", ch)
                << ch << QPoint(34, 238) << QPoint(346, 395) << filters + rows
                << neverShown + micBoxes + surroundBoxes + slopeTypes + captions + panels
                       + QStringList{"cbxHPFdB_2"};
        }
        // The main rows leave the steepness boxes as they were.
        const QStringList mainHidden = filters + rows + slopeTypes
                                       + QStringList{"spbxOutHPFFreq_mike", "spbxOutLPFFreq_mike",
                                                     "widget_MICInput_Select", "widget_6", "widget_LovTAR"};
        QTest::newRow("7, main L: the common ranges") << 7 << QPoint(34, 383) << QPoint(65, 394)
                                                      << QStringList{"widget_7"} << mainHidden;
        QTest::newRow("8, main R") << 8 << QPoint(34, 155) << QPoint(367, 395) << QStringList{"widget_7"}
                                   << mainHidden;
        // The surround channels share the microphone ranges but use their own steepness boxes.
        for (int ch : {9, 10}) {
            QTest::addRow("%d, surround", ch)
                << ch << QPoint(34, 394) << QPoint(35, 395) << filters + rows + surroundBoxes + slopeTypes
                << neverShown + micBoxes + panels + QStringList{"cbxHPFdB_2"};
        }
    }
    void channelSetupLaysOutEachChannel()
    {
        QFETCH(int, ch);
        QFETCH(QPoint, highPass);
        QFETCH(QPoint, lowPass);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        // Another channel is selected first, so choosing ch is always a real change.
        selectChannel(ch == 0 ? 1 : 0);
        for (const QString& name : shown)
            w<QWidget>(qPrintable(name))->hide();
        for (const QString& name : hidden)
            w<QWidget>(qPrintable(name))->show();
        selectChannel(ch);
        QCOMPARE(QPoint(w<QSlider>("sldrOutHPFFreq")->minimum(), w<QSlider>("sldrOutHPFFreq")->maximum()), highPass);
        QCOMPARE(QPoint(w<QSlider>("sldrOutLPFFreq")->minimum(), w<QSlider>("sldrOutLPFFreq")->maximum()), lowPass);
        for (const QString& name : shown)
            QVERIFY2(!w<QWidget>(qPrintable(name))->isHidden(), qPrintable(name));
        for (const QString& name : hidden)
            QVERIFY2(w<QWidget>(qPrintable(name))->isHidden(), qPrintable(name));
        // Only the music channels place the panel and the lock widget: widget_LovTAR sits at x 360
        // on the left channel and at x 810 on the right.
        if (ch == 2 || ch == 3) {
            QCOMPARE(w<QWidget>("widget_6")->geometry(), QRect(-20, 180, 450, 160));
            QCOMPARE(w<QWidget>("widget_LovTAR")->geometry(), QRect(ch == 2 ? 360 : 810, 50, 91, 161));
        }
    }

    // The auxiliary output's mode, received on another channel, lays out the subwoofer and the
    // centre when they are selected: modes 0 and 3 show their filter rows, 1 and 2 the panel
    // beneath instead, and any other mode leaves the rows and the panel as they were.
    void channelSetupFollowsTheAuxMode_data()
    {
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<bool>>("before"); // high-pass row, low-pass row, panel
        QTest::addColumn<QList<bool>>("after");
        const QList<bool> filtersOnly{true, true, false}, panelOnly{false, false, true};
        for (int mode : {0, 3}) {
            // Modes 0 and 3 show the subwoofer's two filter rows over the panel; the centre shows
            // only its high-pass row.
            QTest::addRow("subwoofer, mode %d", mode) << 4 << mode << panelOnly << filtersOnly;
            QTest::addRow("centre, mode %d", mode) << 5 << mode << QList<bool>{false, true, true}
                                                  << QList<bool>{true, false, false};
        }
        for (int mode : {1, 2}) {
            QTest::addRow("subwoofer, mode %d", mode) << 4 << mode << filtersOnly << panelOnly;
            QTest::addRow("centre, mode %d", mode) << 5 << mode << filtersOnly << panelOnly;
        }
        // Mode 4 changes nothing on the subwoofer: the before state is also the expected after
        // state.
        QTest::newRow("subwoofer, mode 4") << 4 << 4 << QList<bool>{true, false, true} << QList<bool>{true, false, true};
        // The centre has no low-pass row whatever the mode.
        QTest::newRow("centre, mode 4") << 5 << 4 << QList<bool>{false, true, true} << QList<bool>{false, false, true};
    }
    void channelSetupFollowsTheAuxMode()
    {
        QFETCH(int, ch);
        QFETCH(int, mode);
        QFETCH(QList<bool>, before);
        QFETCH(QList<bool>, after);
        // The mode arrives while channel 0 is selected, so it can only be stored, and it is
        // applied later when the subwoofer or centre is selected.
        selectChannel(0);
        device()->notifyRefresh(refresh::cmd_disMode, 5, mode);
        const QStringList names{"widget_HighPass", "widget_LowPass", "widget_7"};
        for (int i = 0; i < names.size(); ++i)
            w<QWidget>(qPrintable(names[i]))->setVisible(before[i]);
        selectChannel(ch);
        for (int i = 0; i < names.size(); ++i)
            QVERIFY2(w<QWidget>(qPrintable(names[i]))->isHidden() != after[i], qPrintable(names[i]));
    }

    void channelSetupLaysOutTheChannel()
    {
        // Channel 11 keeps only strips 1 and 2 of the parametric EQ and geq bands 1 and 2, and
        // labels the graphic bands 101Hz, 1KHz and 10KHz.
        selectChannel(11);
        for (int strip = 3; strip <= 15; ++strip)
            QVERIFY(w<QWidget>(qPrintable(QStringLiteral("widgetEQ_%1").arg(strip)))->isHidden());
        QVERIFY(!w<QWidget>("widgetEQ_2")->isHidden());
        for (int strip = 3; strip <= 10; ++strip)
            QVERIFY(w<QWidget>(qPrintable(QStringLiteral("widget_geq%1").arg(strip)))->isHidden());
        QCOMPARE(w<QLabel>("str_g1")->text(), QStringLiteral("101Hz"));
        QCOMPARE(w<QLabel>("str_g2")->text(), QStringLiteral("1KHz"));
        QCOMPARE(w<QLabel>("str_g10")->text(), QStringLiteral("10KHz"));

        selectChannel(0);
        // Channel 0 offers two slope types; channel 4 adds a third whose item data is 2, the same
        // value the slope code split gives for type 2.
        QCOMPARE(w<QComboBox>("cbxHPFSlope")->count(), 2);
        selectChannel(4);
        auto* type = w<QComboBox>("cbxLPFSlope");
        QCOMPARE(type->count(), 3);
        QCOMPARE(type->itemText(2), QStringLiteral("林奎瑞利"));
        QCOMPARE(type->itemData(2).toInt(), 2);

        selectChannel(7);
        // Channels 7 and 8 use different ranges: 7 has high-pass 34 to 383 and low-pass 65 to 394,
        // while 8 has high-pass up to 155 and low-pass 367 to 395.
        QCOMPARE(w<QSlider>("sldrOutHPFFreq")->minimum(), 34);
        QCOMPARE(w<QSlider>("sldrOutHPFFreq")->maximum(), 383);
        QCOMPARE(w<QSpinBox>("spbxOutLPFFreq")->minimum(), 65);
        QCOMPARE(w<QSpinBox>("spbxOutLPFFreq")->maximum(), 394);
        selectChannel(8);
        QCOMPARE(w<QSpinBox>("spbxOutHPFFreq")->maximum(), 155);
        QCOMPARE(w<QSlider>("sldrOutLPFFreq")->minimum(), 367);
        QCOMPARE(w<QSlider>("sldrOutLPFFreq")->maximum(), 395);
    }

    void programReadFromTheProcessorShowsItsBands()
    {
        PtyPeer peer;
        // Program 0's image is changed in the peer's processor before the link is made, so the
        // read must bring the change across.
        QByteArray image = peer.processor().programImage(0);
        const char band0[] = {char(238), 0, char(0x2C), 0x01, 33, 0x00};
        // The six band bytes replace the first band at zt::mus_peq, which belongs to the music
        // channels.
        image.replace(zt::mus_peq, 6, QByteArray(band0, 6));
        peer.processor().setProgramImage(0, image);
        QVERIFY(connectLinkTo(peer.portName()));
        FormProg programs;
        // The program is read through FormProg while the link is open; channel 2 is selected
        // afterwards, so the selection alone must show the band that was read.
        QVERIFY(programs.read_single_program(0));
        selectChannel(2);
        QCOMPARE(w<QDoubleSpinBox>("spbxOutEQGain")->value(), 6.0);
        QCOMPARE(w<QSlider>("sldrOutEQGain")->value(), 300);
        // The Q box is checked through its text, not its value.
        QCOMPARE(w<QSpinBox>("spbxOutEQQ")->text(), QStringLiteral("1.414"));
        QCOMPARE(w<QSpinBox>("spbxOutEQFreq")->value(), 238);
        disconnectLink();
    }

    void containerLaysOutTheVisibleEditor()
    {
        // The test page is dropped; the container builds its own editors, and w() cannot be used
        // from here on.
        page.reset();
        CWidgetDevice container;
        auto* editor = container.findChild<CWidgetOutChannel*>("widget_3", Qt::FindDirectChildrenOnly);
        QVERIFY(editor);
        // Surround mode 5 is expected to put the visible editor's panel at (578, 53), the same
        // spot updateUI(5) gives in updateUiPlacesThePanel.
        device()->notifyRefresh(refresh::cmd_surround_mode, 5, 0);
        QCOMPARE(editor->findChild<QWidget*>("peqwidget")->pos(), QPoint(578, 53));
        // The three inner forms must be children of the editor named widget_3 itself, not of a
        // widget inside it.
        for (const char* name : {"formmikeparams", "formcenterparams", "formmikeeffect"}) {
            QWidget* inner = container.findChild<QWidget*>(name);
            QVERIFY2(inner, name);
            QCOMPARE(inner->parentWidget(), static_cast<QWidget*>(editor));
        }
        // The third editor, in the small stack under the top one, is built on its first use.
        QVERIFY(container.stackedWidget->editor(0));
        // After editor(0) has been asked for, the container holds three editors in all.
        QCOMPARE(container.findChildren<CWidgetOutChannel*>().size(), 3);
    }

private:
    // Looks up a T child of the current page by object name through widgetOf; it needs page to
    // hold an editor, which is why tests that reset the page either build a new one first or stop
    // using it.
    template <typename T>
    T* w(const char* name) const
    {
        return widgetOf<T>(*page, name);
    }

    // Owned by the test object, created in init() and destroyed in cleanup(), so each test
    // function gets its own editor.
    std::unique_ptr<CWidgetOutChannel> page;
    // Held in an optional so it can be built in initTestCase and dropped in cleanupTestCase rather
    // than living as long as the test object.
    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
};

int runOutChannelPageTests(int argc, char** argv)
{
    // The test object lives on the stack for the whole run; qExec calls initTestCase, then init,
    // the test and cleanup for each slot and data row, then cleanupTestCase, and returns 0 only if
    // every test passed.
    OutChannelPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_outchannelpage.moc"
