/*
 * Tests of the auxiliary parameter dialog, in two Qt Test classes that runAuxDialogTests runs one
 * after the other, summing their failures. AuxDialogFormTest builds only the generated
 * Ui_AuxDialog on a plain QDialog and checks classes, parents, ranges, start texts, item lists,
 * fonts, child order and geometry. AuxDialogLoadTest builds the real AuxDialog against the shared
 * topmolt device and the global zt_READ_DATA image. Each of its cases starts from a zeroed image,
 * a zeroed effect record and language 1, writes only the bytes it needs, then drives refreshes,
 * keys and closing. counterRaised is the shared check that loading and refreshing leave no change
 * counter pending.
 */
#include "AuxDialogTestKit.h"
#include "IDEVICE.h"
#include "ShellTestKit.h"
#include "auxdialog.h"
#include "formchtool.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "ui_auxdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <memory>
#include <typeinfo>

namespace {

QString texts(const QList<QWidget*>& widgets)
{
    QStringList list;
    for (QWidget* w : widgets)
        list << w->objectName() + "=" + shown(w);
    return list.join(' ');
}

bool counterRaised(const AuxDialog& dialog)
{
    // A nonzero pending count on any row's counter, or on any of the four link counters, counts as
    // raised.
    for (const ParamRow& row : const_cast<RowEngine&>(dialog.valueRows()))
        if (row.counter && row.counter->pending() != 0)
            return true;
    for (const ChangeCounter* link : {&dialog.kc_muslink, &dialog.kc_miclink, &dialog.kc_mainlink,
                                      &dialog.kc_surrlink})
        if (link->pending() != 0)
            return true;
    return false;
}

} // namespace

// The form of the auxiliary parameter dialog, built on a bare dialog.
class AuxDialogFormTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A fresh form for every case, because some cases click radios and step spin boxes.
        dialog = std::make_unique<QDialog>();
        ui = std::make_unique<Ui_AuxDialog>();
        ui->setupUi(dialog.get());
    }

    void cleanup()
    {
        // ui holds only pointers into the dialog's widgets, so it is dropped before the dialog
        // that owns them.
        ui.reset();
        dialog.reset();
    }

    void control_hasItsClassParentRangeAndStart_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<QString>("text");

        // The text is decoded as UTF-8 because many expected texts are Chinese.
        auto row = [](const char* object, const char* cls, const char* parent, double lo, double hi,
                      const char* text) {
            QTest::newRow(object) << object << cls << parent << lo << hi << QString::fromUtf8(text);
        };
        row("spinBox_echo_vol", "QDoubleSpinBoxCliced", "tab_2", -30.5, 0.0, "静音");
        row("spinBox_rev_vol", "QDoubleSpinBoxCliced", "tab_3", -30.5, 0.0, "-12.5dB");
        row("SpinBox_rev_prehp_freq", "QDoubleSpinBoxCliced", "groupBox_5", 0, 1000, "50Hz");
        row("SpinBox_tone", "QDoubleSpinBoxCliced", "tab_3", -12.0, 12.0, "0.0dB");
        row("SpinBox_rev_delay", "QDoubleSpinBoxCliced", "tab_3", 0.5, 6.0, "5.5秒");
        row("spinBox_rev_predelay", "QSpinBoxCliced", "tab_3", 0, 250, "250毫秒");
        row("echo_HPFspinBox_2", "CFreqSpinBox", "tab_2", 346, 394, "8000.0Hz");
        row("rev_HPFspinBox_4", "CFreqSpinBox", "tab_3", 346, 394, "8000.0Hz");
        row("rev_LPFspinBox_3", "CFreqSpinBox", "tab_3", 35, 238, "19.7Hz");
        row("low_pass_filter_SpinBox", "LOWFRQSpinBox", "groupBox_5", 8, 17, "8kHz");
        row("spinBox_echo_predelay", "QSpinBoxCliced", "tab_2", 0, 250, "200毫秒");
        row("spinBox_echo_delay", "QSpinBoxCliced", "groupBox_11", 100, 600, "200毫秒");
        row("spinBox_echo_delay_2", "QSpinBoxCliced", "groupBox_12", 100, 600, "100毫秒");
        row("spinBoxecho1_to_ML_vol", "QSpinBoxCliced", "groupBox_11", 0, 100, "5%");
        row("spinBox_echo2_subtap1_to_REV", "QSpinBoxCliced", "groupBox_4", 0, 100, "5%");
        row("text_reflection_balance", "QSpinBox", "groupBox_5", 0, 100, "0%");
        row("spinBox_mus5", "CCOMP_ATTACKSpinBox", "groupBox_7", 0, 127, "0.10ms");
        row("spinBox_mus7", "CCOMP_RELEASESpinBox", "groupBox_7", 0, 127, "0.010S");
        row("spinBoxmic1", "QSpinBoxCliced", "groupBox", 0, 1000, "0ms");
        row("compSpinBox_10", "QDoubleSpinBoxCliced", "groupBox", -40.0, 0.0, "-40.0dBu");
        row("compSpinBox_12", "QDoubleSpinBoxCliced", "groupBox_7", -40.0, 0.0, "-40.0dBu");
        row("compSpinBox_14", "QDoubleSpinBoxCliced", "groupBox_8", -40.0, 0.0, "-40.0dBu");
        row("compSpinBox_16", "QDoubleSpinBoxCliced", "groupBox_2", -40.0, 0.0, "-40.0dBu");
        row("compSpinBox_26", "QDoubleSpinBoxCliced", "groupBox_6", -20.0, 14.5, "-20.0dBu");
        row("compSpinBox_25", "QDoubleSpinBox", "groupBox_9", -20.0, 14.5, "-20.0dBu");
        row("sldr1_echo_vol", "QSlider", "tab_2", 0, 61, "0");
        row("sld1_echo_delay", "QSlider", "groupBox_11", 0, 100, "0");
        row("echo_LPFSlider_12", "QSlider", "tab_2", 35, 238, "35");
        row("rev_HPFSlider_15", "QSlider", "tab_3", 346, 394, "346");
        row("horizontalSlider_revVol_1", "QSlider", "tab_3", 0, 127, "0");
        row("comp1_Slider_25", "QSlider", "groupBox_6", 0, 69, "0");
        row("comp1_Slider_7", "QSlider", "groupBox", 0, 80, "0");
        row("horizontalSlider_11", "QSlider", "widget", 0, 127, "0");
        row("horizontalSlider_8", "QSlider", "AuxDialog", 0, 127, "0");
        row("comp_comboBox", "LazyPopupComboBox", "groupBox", 0, 8, "1:1");
        row("comp_comboBox_3", "LazyPopupComboBox", "groupBox_7", 0, 6, "2:1");
        row("comp_comboBox_17", "LazyPopupComboBox", "groupBox_9", 0, 8, "1:1");
        row("AMIC_switch", "LazyPopupComboBox", "groupBox", 0, 6, "关");
        row("Lmus_switch", "LazyPopupComboBox", "groupBox_7", 0, 1, "关");
        row("comboBox_echo_type", "LazyPopupComboBox", "tab_2", 0, 2, "单回声");
        row("comboBox_rev_type", "LazyPopupComboBox", "tab_3", 0, 6, "关");
        row("comrev_size", "LazyPopupComboBox", "groupBox_5", 0, 2, "小");
        row("comboBox_echo_LPS", "LazyPopupComboBox", "tab_2", 0, 15, "平直");
        row("comecho1_subtap1_to_REV_phase", "LazyPopupComboBox", "groupBox_3", 0, 1, "0 度");
        row("checkBoxlinkmic", "QCheckBox", "groupBox_6", 0, 1, "unchecked");
        row("checkBoxlinkmain", "QCheckBox", "widget", 0, 1, "unchecked");
        row("checkBoxlinsur", "QCheckBox", "widget", 0, 1, "unchecked");
        row("checkBoxlinmus", "QCheckBox", "widget", 0, 1, "unchecked");
        row("label_12", "QLabel", "widget", 0, 0, "TextLabel");
        row("pushButton_2", "QPushButton", "AuxDialog", 0, 0, "关\n闭");
    }

    void control_hasItsClassParentRangeAndStart()
    {
        QFETCH(QString, object);
        QFETCH(QString, className);
        QFETCH(QString, parent);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(QString, text);

        auto* widget = dialog->findChild<QWidget*>(object);
        QVERIFY(widget);
        // The parameter boxes have no meta-object of their own: the exact class is the C++ type.
        const QByteArray type = typeid(*widget).name();
        QCOMPARE(type, QByteArray::number(className.size()) + className.toLatin1());
        QCOMPARE(widget->parentWidget()->objectName(), parent);
        if (auto* box = qobject_cast<QSpinBox*>(widget)) {
            // Integer limits are widened to double so every widget shares the same columns.
            QCOMPARE(double(box->minimum()), minimum);
            QCOMPARE(double(box->maximum()), maximum);
        } else if (auto* box = qobject_cast<QDoubleSpinBox*>(widget)) {
            QCOMPARE(box->minimum(), minimum);
            QCOMPARE(box->maximum(), maximum);
        } else if (auto* slider = qobject_cast<QSlider*>(widget)) {
            QCOMPARE(double(slider->minimum()), minimum);
            QCOMPARE(double(slider->maximum()), maximum);
            // Only these two names are expected to keep Qt's default StrongFocus; every other
            // slider expects WheelFocus.
            const bool defaultFocus = object == "comp1_Slider_26" || object == "comp1_Slider_28";
            QCOMPARE(slider->focusPolicy(), defaultFocus ? Qt::StrongFocus : Qt::WheelFocus);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            QCOMPARE(combo->currentIndex(), 0);
            // A combo's maximum is its last index; for example, comp_comboBox with nine items
            // expects 8.
            QCOMPARE(double(combo->count() - 1), maximum);
        }
        QCOMPARE(shown(widget), text);
    }

    void specialTexts_andLists()
    {
        // One step down from the start reaches the minimum, where the special value text replaces
        // the number.
        ui->SpinBox_rev_prehp_freq->stepDown();
        QCOMPARE(ui->SpinBox_rev_prehp_freq->text(), QStringLiteral("off"));
        QCOMPARE(ui->comboBox_echo_LPS->itemText(15), QStringLiteral("-48dB林奎瑞利"));
        QCOMPARE(ui->AMIC_switch->itemText(6), QStringLiteral("软拐点5"));
        QCOMPARE(ui->comp_comboBox_15->itemText(6), QStringLiteral("128:1"));
        QCOMPARE(ui->comboBox_rev_type->itemText(6), QStringLiteral("人声"));
        QCOMPARE(ui->comboBox_echo_LPS->maxVisibleItems(), 16);
        QCOMPARE(ui->comecho1_to_ML_phase->maxVisibleItems(), 1);
        QCOMPARE(ui->comp_comboBox_4->maxVisibleItems(), 11);
        QCOMPARE(ui->compSpinBox_12->alignment(), Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
        QCOMPARE(ui->compSpinBox_12->correctionMode(), QAbstractSpinBox::CorrectToNearestValue);
        QCOMPARE(ui->echo_LPFspinBox->buttonSymbols(), QAbstractSpinBox::NoButtons);
        QCOMPARE(ui->pushButton_2->font().family(), QStringLiteral("宋体"));
        QCOMPARE(ui->pushButton_2->font().pointSize(), 17);
        QCOMPARE(ui->Lmus_switch->font().family(), QStringLiteral("新宋体"));
        QCOMPARE(ui->compSpinBox_10->font().pointSize(), 10);
        QCOMPARE(ui->comp_comboBox->font().pointSize(), 10);
        QCOMPARE(ui->tabWidget->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(ui->tabWidget->tabText(0), QStringLiteral("回声"));
        QCOMPARE(ui->tabWidget->tabText(1), QStringLiteral("混响"));
        for (QCheckBox* box : {ui->checkBoxlinkmic, ui->checkBoxlinkmain, ui->checkBoxlinsur, ui->checkBoxlinmus})
            QVERIFY(box->text().isEmpty());
        QCOMPARE(ui->checkBoxlinkmic->toolTip(), QStringLiteral("话筒通道链接"));
        QCOMPARE(ui->checkBoxlinkmain->toolTip(), QStringLiteral("主输出通道链接"));
        QCOMPARE(ui->checkBoxlinsur->toolTip(), QStringLiteral("环绕通道链接"));
        QCOMPARE(ui->checkBoxlinmus->toolTip(), QStringLiteral("音乐通道链接"));
        QCOMPARE(ui->HTR_com->styleSheet(), QStringLiteral("background-image: url(:/ve/VE/tt.png);"));
    }

    void builtForm_showsTheReverbPageAndTheFirstEchoPhase()
    {
        // Index 1 is the reverb page, current as the form is built.
        QCOMPARE(ui->tabWidget->currentIndex(), 1);
        QCOMPARE(ui->comrev_size->currentText(), QStringLiteral("小"));
        QVERIFY(ui->btn_echo_phase_0->isChecked());
        QVERIFY(!ui->btn_rev_phase_0->isChecked());
        QVERIFY(!ui->btn_rev_phase_180->isChecked());
        QVERIFY(dialog->windowTitle().isEmpty());
        QCOMPARE(dialog->size(), QSize(937, 582));
        QCOMPARE(dialog->minimumSize(), QSize(855, 493));
    }

    void phaseRadios_areExclusivePerPair()
    {
        // The echo pair and the reverb pair are separate groups. A click unchecks its partner
        // within the pair and leaves the other pair's state untouched.
        ui->btn_echo_phase_180->click();
        QVERIFY(!ui->btn_echo_phase_0->isChecked());
        QVERIFY(!ui->btn_rev_phase_0->isChecked() && !ui->btn_rev_phase_180->isChecked());
        ui->btn_rev_phase_0->click();
        ui->btn_rev_phase_180->click();
        QVERIFY(!ui->btn_rev_phase_0->isChecked());
        QVERIFY(ui->btn_echo_phase_180->isChecked());
    }

    void overlays_lieOnTopOfTheirPages_andThePanelKeepsItsOrder()
    {
        // Children are listed in stacking order, so the last widget child is drawn above its
        // siblings; the overlays being last means they lie on top of their pages.
        auto lastWidget = [](QWidget* parent) {
            QWidget* last = nullptr;
            for (QObject* child : parent->children())
                if (child->isWidgetType())
                    last = static_cast<QWidget*>(child);
            return last;
        };
        QCOMPARE(lastWidget(ui->tab_2), ui->HTR_com_2);
        QCOMPARE(lastWidget(ui->tab_3), ui->HTR_com);

        QStringList panel;
        for (QObject* child : ui->widget->children())
            if (child->isWidgetType())
                panel << child->objectName();
        QCOMPARE(panel, QStringList({"groupBox_2", "groupBox_7", "groupBox_8", "checkBoxlinkmain", "label_75",
                                     "HTR_surr", "checkBoxlinsur", "label_71", "HTR_mus", "label_12", "label_11",
                                     "horizontalSlider_11", "label_72", "checkBoxlinmus", "HTR_mic_2", "groupBox",
                                     "HTR_cent", "groupBox_6"}));
        // The first child object of any kind, not only the first widget.
        QCOMPARE(ui->groupBox_8->children().first()->objectName(), QStringLiteral("groupBox_10"));
        QCOMPARE(lastWidget(ui->groupBox_8), ui->HTR_main);
        QCOMPARE(lastWidget(ui->groupBox_6), ui->checkBoxlinkmic);
        QCOMPARE(lastWidget(dialog.get()), ui->groupBox_9);
    }

    void onlyTheTabsAndTheCloseButton_lieInTheDialogsArea()
    {
        const QRect area(0, 0, 937, 582);
        QStringList inside;
        for (QWidget* widget : dialog->findChildren<QWidget*>()) {
            // Widgets inside the tab widget are skipped; of the rest, only those whose rectangle
            // in dialog coordinates meets the 937 x 582 area are listed.
            if (widget != ui->tabWidget && ui->tabWidget->isAncestorOf(widget))
                continue;
            const QRect rect(widget->mapTo(dialog.get(), QPoint(0, 0)), widget->size());
            if (rect.intersects(area))
                inside << widget->objectName();
        }
        inside.sort();
        QCOMPARE(inside, QStringList({"pushButton_2", "tabWidget"}));
        QCOMPARE(ui->tabWidget->geometry(), QRect(0, 0, 861, 471));
        QCOMPARE(ui->pushButton_2->geometry().right(), 936);
        QCOMPARE(ui->widget->geometry(), QRect(1050, 760, 241, 141));
    }

private:
    std::unique_ptr<QDialog> dialog;
    std::unique_ptr<Ui_AuxDialog> ui;
};

// The dialog: construction, loading the program image and the effect record, refreshes, keys
// and closing.
class AuxDialogLoadTest : public QObject
{
    Q_OBJECT

private slots:
    // In the Chinese window: the units and items shown are the form's.
    void init()
    {
        // Each case starts from a zeroed image and record, in the Chinese window.
        zt_READ_DATA = {};
        setEffectRecord({});
        topmolt->getDevice()->SetLanguage(1);
    }

    // Returning to language 0 keeps later tests in the English window.
    void cleanup() { topmolt->getDevice()->SetLanguage(0); }

    void construction_registersHidesAndRaisesNothing()
    {
        // The link byte is set before construction, so the box starts checked from the image.
        zt_READ_DATA.data[zt::music_L_music_R_link] = 1;
        AuxDialog dialog(nullptr);
        for (const char* hidden : {"label_119", "horizontalSlider_Revspeed", "SpinBox_Revspeed", "label_120",
                                   "horizontalSlider_RevPreset", "SpinBox_RevsPreset", "pushButton", "HTR_mic_2",
                                   "HTR_mus", "HTR_main", "HTR_surr", "HTR_sub", "HTR_cent", "HTR_com",
                                   "HTR_com_2"})
            QVERIFY2(dialog.findChild<QWidget*>(hidden)->isHidden(), hidden);
        // 1 matches the extras being hidden; Alt+M toggles it in a later case.
        QCOMPARE(dialog.rev_extra_hidden, 1);
        QVERIFY(!counterRaised(dialog));
        QCOMPARE(dialog.valueRows().size(), 116);

        // Registered: a link refresh reaches it.
        auto* musicLink = dialog.findChild<QCheckBox*>("checkBoxlinmus");
        QVERIFY(musicLink->isChecked());
        // Clearing the byte and raising cmd_link_info unchecks the box, which shows that
        // construction registered the dialog with the device.
        zt_READ_DATA.data[zt::music_L_music_R_link] = 0;
        topmolt->getDevice()->notifyRefresh(refresh::cmd_link_info, 0, 0);
        QVERIFY(!musicLink->isChecked());
        QVERIFY(!counterRaised(dialog));
    }

    void captions_sharedAcrossGroupsAndTheChannelBarsLinkTips_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 0;
        QTest::newRow("Chinese") << 1;
    }

    // The music and main output groups share their compressor captions, as do the centre and
    // subwoofer groups; the dialog's link boxes read as the channel bar's, in either language.
    void captions_sharedAcrossGroupsAndTheChannelBarsLinkTips()
    {
        QFETCH(int, language);
        topmolt->getDevice()->SetLanguage(uchar(language));
        AuxDialog dialog(nullptr);
        FormChTool bar;
        bar.timeOut();
        struct Expected
        {
            QStringList widgets;
            const char* en;
            const char* cn;
        };
        // Language 0 picks the English text; any other picks the Chinese.
        const auto text = [&](const Expected& e) { return QString::fromUtf8(language == 0 ? e.en : e.cn); };
        const Expected captions[] = {
            {{"label_15", "label_77"}, "Attack L", "压缩上冲时间左"},
            {{"label_25", "label_21"}, "Release R", "压缩释放时间右"},
            {{"label_84", "label_87"}, "Threshold R", "阀值右"},
            {{"label_105", "label_103"}, "Ratio L", "比例左"},
            {{"label_96", "label_98"}, "Knee R", "开关/拐点 右"},
            {{"label_22", "label_30"}, "Attack", "压缩上冲时间"},
            {{"label_81", "label_82"}, "Threshold", "阀值"},
            {{"label_110"}, "Knee", "开关/拐点"},
            {{"label_108"}, "Knee", "开关/拐点 "},
            {{"label_90"}, "Threshold 2", "阀值2"},
            {{"label_86"}, "Threshold B", "阀值B"},
        };
        for (const Expected& caption : captions) {
            for (const QString& name : caption.widgets)
                QCOMPARE(dialog.findChild<QLabel*>(name)->text(), text(caption));
        }
        const Expected linkTips[] = {
            {{"checkBoxlinkmic", "checkBox_mic_A", "checkBox_mic_B"}, "Link the microphone channels", "话筒通道链接"},
            {{"checkBoxlinmus", "checkBox_mus_L", "checkBox_mus_R"}, "Link the music channels", "音乐通道链接"},
            {{"checkBoxlinkmain", "checkBox_main_L", "checkBox_main_R"}, "Link the main output channels", "主输出通道链接"},
            {{"checkBoxlinsur", "checkBox_surr_L", "checkBox_surr_R"}, "Link the surround channels", "环绕通道链接"},
        };
        for (const Expected& tip : linkTips) {
            for (const QString& name : tip.widgets) {
                // Names starting with checkBox_ belong to the channel bar; the rest belong to the
                // dialog.
                const QObject& owner = name.startsWith("checkBox_") ? static_cast<QObject&>(bar) : dialog;
                const QWidget* box = owner.findChild<QWidget*>(name);
                QVERIFY2(box, qPrintable(name));
                QCOMPARE(box->toolTip(), text(tip));
            }
        }
    }

    // Every caption, item, unit and special text drawn inside the English window is English,
    // on either page.
    void englishWindow_showsNoChinese()
    {
        // This case overrides init's Chinese window.
        topmolt->getDevice()->SetLanguage(0);
        AuxDialog dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.timeOut();
        // More than 50 texts guards against an empty list passing trivially.
        QVERIFY(shownTexts(dialog).size() > 50);
        QStringList chinese;
        for (const QString& text : shownTexts(dialog)) {
            // Any Han character marks the text as Chinese.
            if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Han; }))
                chinese << text;
        }
        QCOMPARE(chinese, QStringList());
    }

    void noWindowShowsItself()
    {
        AuxDialog dialog(nullptr);
        for (int tick = 0; tick < 3; ++tick)
            dialog.timeOut();
        // A window that shows itself later does so from a running timer (a progress dialog's
        // own one, say): let each run out now rather than waiting for it.
        for (QWidget* top : QApplication::topLevelWidgets())
            for (QTimer* timer : top->findChildren<QTimer*>())
                if (timer->isActive())
                    QMetaObject::invokeMethod(timer, "timeout");
        // Every top-level widget is checked, including ones this dialog did not create.
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY2(!top->isVisible(), qPrintable(top->metaObject()->className()));
    }

    void altM_togglesTheReverbExtras_otherKeysDoNothing()
    {
        AuxDialog dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* speed = dialog.findChild<QWidget*>("horizontalSlider_Revspeed");
        // Plain M and Alt+Shift+M leave the extras hidden; only Alt+M alone toggles them, together
        // with rev_extra_hidden.
        QTest::keyClick(&dialog, Qt::Key_M);
        QTest::keyClick(&dialog, Qt::Key_M, Qt::AltModifier | Qt::ShiftModifier);
        QVERIFY(speed->isHidden());
        QTest::keyClick(&dialog, Qt::Key_M, Qt::AltModifier);
        QVERIFY(!speed->isHidden());
        QVERIFY(!dialog.findChild<QWidget*>("SpinBox_RevsPreset")->isHidden());
        QCOMPARE(dialog.rev_extra_hidden, 0);
        QTest::keyClick(&dialog, Qt::Key_M, Qt::AltModifier);
        QVERIFY(speed->isHidden());
        // Escape does not close the dialog.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
    }

    void close_raisesOneRefresh195_andKeepsTheValues()
    {
        zt_READ_DATA.data[zt::echo_gain] = 41;
        AuxDialog dialog(nullptr);
        dialog.show();
        // The log is created after show, so it hears only what close raises.
        RefreshLog observer;
        dialog.close();
        QCOMPARE(observer.events(), QList<RefreshLog::Event>({{refresh::cmd_yinchan_data, 0, 0}}));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.echo_gain, 41);
        // 0 is QDialog::Rejected, and the loaded members survive the close.
        QCOMPARE(dialog.result(), 0);
    }

    void deletedDialog_isReachedByNothing()
    {
        // The dialog takes out its own entry only: the observers listed on either side of it
        // still hear each refresh and time-out once, and a call into the freed dialog would
        // stop the sanitized build.
        RefreshLog before;
        auto* dialog = new AuxDialog(nullptr);
        RefreshLog after;
        delete dialog;
        topmolt->getDevice()->notifyRefresh(refresh::CMD_READ_IN_MIC_FBC_PARA, 0, 0);
        topmolt->getDevice()->notifyRefresh(refresh::cmd_link_info, 0, 0);
        // A time-out is counted as a tick, not as a refresh event.
        topmolt->getDevice()->notifyTimeOut();
        const QList<RefreshLog::Event> heard{{refresh::CMD_READ_IN_MIC_FBC_PARA, 0, 0},
                                             {refresh::cmd_link_info, 0, 0}};
        for (const RefreshLog* log : {&before, &after}) {
            QCOMPARE(log->events(), heard);
            QCOMPARE(log->ticks(), 1);
        }
    }

    void loaddata_showsTheImage_data()
    {
        QTest::addColumn<QList<int>>("offsets");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shows"); // object=text ...

        auto row = [](const char* name, QList<int> offsets, const char* bytes, const char* shows) {
            // hex turns the hex text into bytes, one byte for each offset in turn.
            QTest::newRow(name) << offsets << hex(bytes) << QString::fromUtf8(shows);
        };
        // The slider runs from 0 to 61 and the box from -30.5 to 0 in steps of 0.5, so byte 0x29 =
        // 41 reads -30.5 + 20.5 = -10.0dB.
        row("echo level", {0x77}, "29", "sldr1_echo_vol=41 spinBox_echo_vol=-10.0dB");
        row("echo phase", {0x78}, "01", "btn_echo_phase_180=checked btn_echo_phase_0=unchecked");
        row("echo delay", {0x79}, "14", "sld1_echo_delay=20 spinBox_echo_delay=200毫秒");
        // Bytes above the list's range show its last item: 4 shows 开 and 7 shows the third echo
        // type.
        row("echo to reverb clamped", {0x7B}, "04", "comboBox_echo_to_rev=开");
        row("echo type clamped", {0x7C}, "07", "comboBox_echo_type=双回声");
        row("reverb pre-delay", {0x9A}, "05", "spinBox_rev_predelay=50毫秒 sldr1_rev_predelay=5");
        row("reverb time", {0x9B}, "08", "SpinBox_rev_delay=1.3秒");
        row("reverb threshold", {0x9F}, "64", "label_12=100 horizontalSlider_11=100");
        row("pre-high-pass", {0xA0}, "03", "SpinBox_rev_prehp_freq=150Hz rev_prehp_freq=3");
        // The double space is intended: the box's text is off followed by a space, and the split
        // consumes only the space before the next name.
        row("pre-low-pass off", {0xA7}, "09", "low_pass_filter_SpinBox=off  rev_pre_low_pass_filter=9");
        row("pre-low-pass lowest", {0xA7}, "00", "low_pass_filter_SpinBox=8kHz");
        row("warmth full", {0xAD}, "7F", "SpinBox_revVol=100% horizontalSlider_revVol_1=127");
        row("warmth half", {0xAD}, "40", "SpinBox_revVol=50%");
        row("warmth least", {0xAD}, "01", "SpinBox_revVol=0%");
        // Two offsets carry a little-endian word: 3C 00 is 60.
        row("reflection balance word", {0xAB, 0xAC}, "3C00", "text_reflection_balance=60% reflection_balance=60");
        row("echo low cut word", {0x83, 0x84}, "6400", "echo_LPFSlider_12=100");
        row("echo 1 to main L", {0x6A}, "1E", "echo1_to_ML_vol=30 spinBoxecho1_to_ML_vol=30%");
        row("echo 1 to main L phase", {0x6D}, "01", "comecho1_to_ML_phase=180 度");
        // 0x50 = 80 is the slider's top, shown as the box's top of 0.0dBu; 80 steps of 0.5 cover
        // -40 to 0.
        row("mic A threshold", {0x7D6}, "50", "compSpinBox_10=0.0dBu comp1_Slider_7=80");
        row("centre threshold least", {0x807}, "00", "compSpinBox_26=-20.0dBu");
        // 0x45 = 69 is the slider's top, shown as 14.5dBu, the box's maximum.
        row("centre threshold most", {0x807}, "45", "compSpinBox_26=14.5dBu comp1_Slider_25=69");
        // Two little-endian words, 10 and 100, each shown on its own slider and box.
        row("main releases on their own rows", {0x7F6, 0x7F7, 0x7FD, 0x7FE}, "0A006400",
            "mainSlider_19=10 spinBox_main14:value=10 mainSlider_18=100 spinBox_main13:value=100");
        row("subwoofer ratio", {0x801}, "02", "comp_comboBox_17=4:1 comp1_Slider_28=2");
        row("music link", {0xBA}, "01", "checkBoxlinmus=checked");
        // A link byte of 2 leaves the box at its unchecked start.
        row("mic link of 2", {0x14}, "02", "checkBoxlinkmic=unchecked");
    }

    void loaddata_showsTheImage()
    {
        QFETCH(QList<int>, offsets);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shows);
        for (int i = 0; i < offsets.size(); ++i)
            zt_READ_DATA.data[offsets[i]] = uchar(bytes[i]);

        AuxDialog dialog(nullptr);
        QStringList actual;
        // The split happens only at spaces followed by name=, so texts containing spaces, such as
        // 180 度, stay whole.
        for (const QString& item : shows.split(QRegularExpression(" (?=[\\w:]+=)"))) {
            const QString object = item.section('=', 0, 0);
            auto* widget = dialog.findChild<QWidget*>(object.section(':', 0, 0));
            QVERIFY2(widget, qPrintable(object));
            // "name:value" compares a parameter box's value instead of its text.
            const bool byValue = object.endsWith(":value");
            // An object ending in :value must be a QSpinBox.
            const QString text = byValue ? QString::number(qobject_cast<QSpinBox*>(widget)->value()) : shown(widget);
            actual << object + "=" + text;
        }
        QCOMPARE(actual.join(' '), shows);
        QVERIFY(!counterRaised(dialog));
    }

    void loaddata_keepsTheClampedMembers()
    {
        zt_READ_DATA.data[zt::echo_to_rev] = 4;
        zt_READ_DATA.data[zt::echo_mode] = 7;
        zt_READ_DATA.data[zt::mic1_mic2_link] = 2;
        AuxDialog dialog(nullptr);
        QCOMPARE(dialog.echo_to_rev, 1);
        QCOMPARE(dialog.echo_type, 2);
        // The member keeps the byte's 2 even though the box shows no link.
        QCOMPARE(dialog.miclink, 2);
        QCOMPARE(dialog.compMAIN_release.value(), 0);
    }

    void linkByteOutsideZeroAndOne_leavesTheBoxAsItIs()
    {
        zt_READ_DATA.data[zt::mic1_mic2_link] = 1;
        AuxDialog dialog(nullptr);
        auto* box = dialog.findChild<QCheckBox*>("checkBoxlinkmic");
        QVERIFY(box->isChecked());
        zt_READ_DATA.data[zt::mic1_mic2_link] = 2;
        topmolt->getDevice()->notifyRefresh(refresh::cmd_link_info, 0, 0);
        // Neither a refresh nor loaddata changes the box when the byte is outside 0 and 1.
        QVERIFY(box->isChecked());
        dialog.loaddata();
        QVERIFY(box->isChecked());
    }

    void reverbRecord_winsOverTheImage_otherTagsDoNot()
    {
        zt_READ_DATA.data[zt::rev_predelay] = 9;
        zt_READ_DATA.data[zt::rev_time] = 40;
        setEffectRecord(hex("340314"));
        {
            AuxDialog dialog(nullptr);
            QCOMPARE(texts({dialog.findChild<QWidget*>("spinBox_rev_predelay"),
                            dialog.findChild<QWidget*>("SpinBox_rev_delay")}),
                     QStringLiteral("spinBox_rev_predelay=30毫秒 SpinBox_rev_delay=2.5秒"));
        }
        // With this first byte, the record no longer overrides the image, so the image's 9 and 40
        // show as 90 ms and 4.5 s.
        setEffectRecord(hex("200314"));
        AuxDialog dialog(nullptr);
        QCOMPARE(texts({dialog.findChild<QWidget*>("spinBox_rev_predelay"),
                        dialog.findChild<QWidget*>("SpinBox_rev_delay")}),
                 QStringLiteral("spinBox_rev_predelay=90毫秒 SpinBox_rev_delay=4.5秒"));
    }

    void reverbAnswer_isAppliedOnlyWhileOneIsDue()
    {
        AuxDialog dialog(nullptr);
        // One reverb answer is due, so the next effect record is applied.
        dialog.reverbAnswersDue = 1;
        setEffectRecord(hex("340314031832460" "23C013C00645A"));
        topmolt->getDevice()->notifyRefresh(refresh::CMD_READ_IN_MIC_FBC_PARA, 0, 0);

        const QStringList objects = {"spinBox_rev_predelay", "SpinBox_rev_delay", "SpinBox_rev_prehp_freq",
                                     "SpinBox_tone", "low_pass_filter_SpinBox", "comrev_size", "SpinBox_revVol",
                                     "SpinBox_filter", "text_reflection_balance", "SpinBox_Revspeed"};
        QList<QWidget*> widgets;
        for (const QString& name : objects)
            widgets << dialog.findChild<QWidget*>(name);
        const QString expected = QStringLiteral(
            "spinBox_rev_predelay=30毫秒 SpinBox_rev_delay=2.5秒 SpinBox_rev_prehp_freq=150Hz SpinBox_tone=0.0dB "
            "low_pass_filter_SpinBox=10kHz comrev_size=中 SpinBox_revVol=78% SpinBox_filter=70% "
            "text_reflection_balance=60% SpinBox_Revspeed=90");
        QCOMPARE(texts(widgets), expected);
        // Applying the answer also writes its values into the image.
        QCOMPARE(int(zt_READ_DATA.data[0x9A]), 3);
        QCOMPARE(int(zt_READ_DATA.data[0x9B]), 20);
        QCOMPARE(int(zt_READ_DATA.data[0xAD]), 100);
        QCOMPARE(dialog.reverbAnswersDue, 0);

        // The same record again is an old one: nothing changes.
        zt_READ_DATA.data[0x9A] = 7;
        dialog.findChild<QSpinBox*>("spinBox_rev_predelay")->setValue(100);
        topmolt->getDevice()->notifyRefresh(refresh::CMD_READ_IN_MIC_FBC_PARA, 0, 0);
        QCOMPARE(int(zt_READ_DATA.data[0x9A]), 7);
        QCOMPARE(dialog.findChild<QSpinBox*>("spinBox_rev_predelay")->value(), 100);
        QCOMPARE(dialog.reverbAnswersDue, 0);
        QVERIFY(!counterRaised(dialog));
    }

    void echoAnswer_leavesEcho1TimeDepthAndPhasesAlone()
    {
        zt_READ_DATA.data[zt::echo_delay] = 20;
        zt_READ_DATA.data[zt::echo_depth] = 50;
        zt_READ_DATA.data[zt::echo_phase] = 1;
        AuxDialog dialog(nullptr);
        // One echo answer is due.
        dialog.echoAnswersDue = 1;
        setEffectRecord(hex("15" "0A3C01" "0B0C0D0E0F1011" "12131415161718"));
        topmolt->getDevice()->notifyRefresh(refresh::CMD_READ_IN_MIC_FBC_PARA, 0, 0);

        // These three image bytes are taken from the record.
        QCOMPARE(int(zt_READ_DATA.data[0x7D]), 10);
        QCOMPARE(int(zt_READ_DATA.data[0x7E]), 60);
        QCOMPARE(int(zt_READ_DATA.data[0x7B]), 1);
        QCOMPARE(texts({dialog.findChild<QWidget*>("spinBox_echo_delay_2"),
                        dialog.findChild<QWidget*>("spinBox_echo_depth_2"),
                        dialog.findChild<QWidget*>("comboBox_echo_to_rev"),
                        dialog.findChild<QWidget*>("spinBoxecho1_to_ML_vol"),
                        dialog.findChild<QWidget*>("spinBox_echo1_subtap1_to_MR_2"),
                        dialog.findChild<QWidget*>("spinBox_echo2_to_ML_vol"),
                        dialog.findChild<QWidget*>("spinBox_echo2_subtap1_to_REV"),
                        dialog.findChild<QWidget*>("spinBox_echo_delay"),
                        dialog.findChild<QWidget*>("spinBox_echo_depth"),
                        dialog.findChild<QWidget*>("btn_echo_phase_180")}),
                 QStringLiteral("spinBox_echo_delay_2=150毫秒 spinBox_echo_depth_2=60% comboBox_echo_to_rev=开 "
                                "spinBoxecho1_to_ML_vol=11% spinBox_echo1_subtap1_to_MR_2=17% "
                                "spinBox_echo2_to_ML_vol=18% spinBox_echo2_subtap1_to_REV=24% "
                                "spinBox_echo_delay=200毫秒 spinBox_echo_depth=50% btn_echo_phase_180=checked"));
        // The echo 1 member and its delay, depth and phase widgets keep the image's values.
        QCOMPARE(dialog.echo_delay, 20);
        QCOMPARE(dialog.echoAnswersDue, 0);
    }
};

int runAuxDialogTests(int argc, char** argv)
{
    int failures = 0;
    AuxDialogFormTest form;
    // Both classes run on the same arguments, and the result is the sum of their failure counts.
    failures += QTest::qExec(&form, argc, argv);
    AuxDialogLoadTest load;
    failures += QTest::qExec(&load, argc, argv);
    return failures;
}

#include "tst_auxdialog.moc"
