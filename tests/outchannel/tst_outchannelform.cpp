/*
 * Checks the generated output-channel form by building it on a fresh bare widget before each test
 * and deleting it after, so no test sees changes made by another. Data-driven tests compare each
 * named widget's direct parent and exact geometry against expected rectangles. Other tests check
 * per-band exceptions in style sheets and button symbols, promoted spin-box classes, keyboard
 * tracking, Tab order, child stacking order, initial combo-box items, and which resource pictures
 * load. A MissingPictureWarnings object lives for the whole class run, from initTestCase to
 * cleanupTestCase. runOutChannelFormTests runs the class through QTest::qExec with the caller's
 * arguments.
 */
#include "missingpicturewarnings.h"
#include "paramspinbox.h"
#include "ui_widgetoutchannel.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QPixmap>
#include <QSlider>
#include <QTest>

#include <optional>

// The output channel form built on a bare widget, as the page builds it.
class OutChannelFormTest : public QObject
{
    Q_OBJECT

private slots:
    // Emplaced once, so it spans every data function and test function in the class, and reset
    // before qExec returns.
    void initTestCase() { pictureWarnings.emplace(); }
    void cleanupTestCase() { pictureWarnings.reset(); }
    void init()
    {
        // setupUi parents every form widget under this root, so resetting root in cleanup deletes
        // them all. The next init starts again from the form's initial state. The ui pointers
        // dangle between cleanup and the next init.
        root = std::make_unique<QWidget>();
        ui.setupUi(root.get());
    }
    void cleanup() { root.reset(); }

    // Each row gives a widget's objectName, the objectName its direct parent must have, and its
    // geometry in parent coordinates. For example, "band 11 number" expects x 18 and width 17,
    // where one-digit numbers use x 20 and width 12.
    void widgetsSitWhereTheFormPutsThem_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");

        QTest::newRow("band 7 strip") << "peqwidget" << "widgetEQ_7" << QRect(324, 2, 54, 293);
        QTest::newRow("band 1 strip") << "peqwidget" << "widget_2" << QRect(0, 2, 54, 293);
        QTest::newRow("band 2 slider") << "widgetEQ_2" << "sldrOutEQGain_2" << QRect(30, 9, 23, 182);
        QTest::newRow("band 2 gain box") << "widgetEQ_2" << "spbxOutEQGain_2" << QRect(0, 200, 53, 18);
        QTest::newRow("band 3 gain box") << "widgetEQ_3" << "spbxOutEQGain_3" << QRect(0, 199, 53, 18);
        QTest::newRow("band 1 number") << "widget_2" << "peq_id_1" << QRect(20, 1, 12, 12);
        QTest::newRow("band 9 number") << "widgetEQ_9" << "peq_id_9" << QRect(20, 0, 12, 12);
        // Two digits, as wide as they are, centred where one digit is.
        QTest::newRow("band 11 number") << "widgetEQ_11" << "peq_id_11" << QRect(18, 0, 17, 12);
        QTest::newRow("high shelf 6 dB, band 4") << "WidgetOutChannel" << "btnhs6_4" << QRect(192, 680, 28, 20);
        QTest::newRow("high shelf 6 dB, band 7") << "WidgetOutChannel" << "btnhs6_7" << QRect(354, 680, 28, 21);
        QTest::newRow("low shelf 6 dB, band 15") << "WidgetOutChannel" << "btnls6_15" << QRect(786, 700, 28, 20);
        QTest::newRow("type box, band 5") << "WidgetOutChannel" << "cbxOutEQType_5" << QRect(356, 780, 53, 21);
        QTest::newRow("graphic band 14 slider") << "geqwidget" << "slider_g14" << QRect(875, 310, 26, 96);
        QTest::newRow("graphic strip 10") << "geqwidget" << "widget_geq10" << QRect(549, 2, 60, 301);
        QTest::newRow("parked strip 19") << "peqwidget_2" << "widget_3" << QRect(0, 2, 53, 293);
        QTest::newRow("parked strip 16") << "WidgetOutChannel" << "widgetEQ_16" << QRect(100, 810, 53, 293);
        QTest::newRow("parked strip 24") << "WidgetOutChannel" << "widgetEQ_23" << QRect(262, 938, 53, 293);
        QTest::newRow("low-pass type box") << "widget_LowPass" << "cbxLPFSlope" << QRect(380, 11, 71, 20);
        QTest::newRow("HDMI trim slider") << "widget_6" << "noise_hdmiSlider" << QRect(150, 99, 131, 26);
        QTest::newRow("mic B row 35") << "widget_MICInput_Select" << "checkBox_B35" << QRect(53, 113, 16, 16);
        QTest::newRow("lower mode overlay") << "WidgetOutChannel" << "THR_param_3_1" << QRect(20, 440, 21, 21);
    }
    void widgetsSitWhereTheFormPutsThem()
    {
        QFETCH(QString, parent);
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        // findChild searches the whole tree recursively and returns the first match, so each name
        // must be unique. A missing widget fails at QVERIFY before parentWidget() is called on
        // null.
        QWidget* widget = root->findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(widget->parentWidget()->objectName(), parent);
        QCOMPARE(widget->geometry(), geometry);
    }

    void stripExceptionsHold()
    {
        // Strips that look alike differ here: band 13 uses plus/minus buttons while band 12 keeps
        // arrows, and bands 14 and 15 have no number label at all.
        QCOMPARE(ui.spbxOutEQGain_13->buttonSymbols(), QAbstractSpinBox::PlusMinus);
        QCOMPARE(ui.spbxOutEQGain_12->buttonSymbols(), QAbstractSpinBox::UpDownArrows);
        QVERIFY(!root->findChild<QWidget*>("peq_id_14"));
        QVERIFY(!root->findChild<QWidget*>("peq_id_15"));
        // The wide numbers of bands 10 to 13 lie above their sliders.
        const QObjectList strip = ui.widgetEQ_11->children();
        // Siblings are painted in children() order, so a higher index means the number label is
        // drawn over the slider.
        QVERIFY(strip.indexOf(ui.peq_id_11) > strip.indexOf(ui.sldrOutEQGain_11));
        QVERIFY(!ui.sldrOutEQGain_12->styleSheet().contains(":focus"));
        QVERIFY(ui.sldrOutEQGain_11->styleSheet().contains(":focus"));
        // An empty style sheet on band 14's bypass button and the PEQ_0 picture on btnpeq_1 pin
        // the strips whose styling departs from their neighbours.
        QVERIFY(ui.btnOutEQBypass_14->styleSheet().isEmpty());
        QVERIFY(ui.btnpeq_1->styleSheet().contains(":/buttons/VE/PEQ_0.png"));
    }

    void spinBoxesArePromoted()
    {
        // dynamic_cast yields null unless the form built the promoted class, so each check fails
        // if a plain spin box was created instead.
        QVERIFY(dynamic_cast<CFreqSpinBox*>(ui.spbxOutEQFreq_9));
        QVERIFY(dynamic_cast<CEQQSpinBox*>(ui.spbxOutEQQ));
        QVERIFY(dynamic_cast<CHFreqSpinBox*>(ui.spbxOutLPFFreq));
        QVERIFY(dynamic_cast<CNUMGainSpinBox*>(ui.SpinBoxNumber));
        QVERIFY(dynamic_cast<QDoubleSpinBoxCliced*>(ui.spinBox_upan));
        // Every value box applies a typed value only when the entry is finished, whatever
        // the form says.
        QVERIFY(!ui.spbxOutEQGain_4->keyboardTracking());
        QVERIFY(!ui.spbxOutEQGain_20->keyboardTracking());
    }

    void tabOrderRunsBandByBand()
    {
        // Pins the chain from band 4's Q box to its type box and then to band 5's gain box, and
        // from the unnumbered gain box to its frequency box.
        QCOMPARE(nextTabStop(ui.spbxOutEQQ_4), static_cast<QWidget*>(ui.cbxOutEQType_4));
        QCOMPARE(nextTabStop(ui.cbxOutEQType_4), static_cast<QWidget*>(ui.spbxOutEQGain_5));
        QCOMPARE(nextTabStop(ui.spbxOutEQGain), static_cast<QWidget*>(ui.spbxOutEQFreq));
    }

    void widget4EndsOnTop()
    {
        // The last child is raised above all its siblings. The remaining checks pin the relative
        // order of the three overlays and the low-shelf button.
        QCOMPARE(root->children().last(), static_cast<QObject*>(ui.widget_4));
        const QObjectList stack = root->children();
        QVERIFY(stack.indexOf(ui.THR_param) > stack.indexOf(ui.THR_param_3));
        QVERIFY(stack.indexOf(ui.THR_param_3) > stack.indexOf(ui.THR_param_3_1));
        QVERIFY(stack.indexOf(ui.btnls6_1) > stack.indexOf(ui.THR_param));
    }

    void comboBoxesStartOnTheirFirstItem()
    {
        // Every slope and dB box must show its first item when the form opens, whatever items
        // follow.
        for (QComboBox* box : {ui.cbxHPFSlope, ui.cbxHPFdB, ui.cbxHPFdB_3, ui.cbxHPFdB_2, ui.cbxLPFdB, ui.cbxLPFdB_3,
                               ui.cbxLPFdB_2, ui.cbxLPFSlope})
            QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(ui.cbxHPFSlope->itemText(2), QStringLiteral("林奎瑞利"));
        QCOMPARE(ui.cbxOutEQType->itemText(0), QStringLiteral("参量"));
        QCOMPARE(ui.cbxOutEQType->itemText(2), QStringLiteral("高音"));
        // Item counts and texts pin the lists that the form fills in, and the peq radio button
        // must start checked.
        QCOMPARE(ui.cbxOutEQType_19->count(), 3);
        QCOMPARE(ui.spbxOutHPFFreq_mike->count(), 12);
        QVERIFY(ui.radioButton_peq->isChecked());
        QCOMPARE(ui.label_14->text(), QStringLiteral("数字音源\n音量校正"));
    }

    void picturesTheSheetsNameAreInTheBundle_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("present");
        // Rows marked true must load from the resource bundle.
        for (const char* path :
             {":/buttons/VE/PEQ_0.png", ":/buttons/VE/PEQ_1.png", ":/buttons/VE/H12_0.png", ":/buttons/VE/H12_1.png",
              ":/buttons/VE/L12_0.png", ":/buttons/VE/L12_1.png", ":/ve/VE/0dBkey01.png", ":/ve/VE/0dBkey02.png",
              ":/ve/VE/bypasskey01.png", ":/ve/VE/bypasskey02.png", ":/ve/VE/gain_handle.png",
              ":/ve/VE/gain_handle03.png", ":/ve/VE/dalay12.png", ":/ve/VE/dalay12_1.png",
              ":/JQZback/VE/gainback2.png", ":/JQZback/VE/gainback2-1.png", ":/ve/VE/tt.png"})
            QTest::newRow(path) << path << true;
        // Drawn by nobody, so the form and the layout ask for none of them: their panels show no picture.
        for (const char* path : {":/JQZback/VE/channelback1-.png", ":/JQZback/VE/channelback2--.png",
                                 ":/JQZback/VE/musicback1--.png", ":/JQZback/VE/musicback3--.png"})
            QTest::newRow(path) << path << false;
    }
    void picturesTheSheetsNameAreInTheBundle()
    {
        QFETCH(QString, path);
        QFETCH(bool, present);
        // A null QPixmap means the path did not load, so a false row passes only while that file
        // stays absent from the bundle.
        QCOMPARE(!QPixmap(path).isNull(), present);
    }

private:
    // The widget that Tab moves the focus to: the next one in the chain that takes Tab.
    static QWidget* nextTabStop(QWidget* from)
    {
        // Skips widgets without Tab focus, widgets that hand focus to a proxy, and containers of
        // from. If the chain loops back with no other stop, from itself is returned.
        QWidget* next = from->nextInFocusChain();
        while (next != from && (!(next->focusPolicy() & Qt::TabFocus) || next->focusProxy() || next->isAncestorOf(from)))
            next = next->nextInFocusChain();
        return next;
    }

    std::unique_ptr<QWidget> root;
    Ui::WidgetOutChannel ui;
    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
};

// Returns zero only when every test function passes.
int runOutChannelFormTests(int argc, char** argv)
{
    // qExec runs initTestCase, then init, each test and cleanup for every test function (once per
    // data row where one exists), then cleanupTestCase.
    OutChannelFormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_outchannelform.moc"
