/*
 * Checks the delay and compressor form that setupUi builds on a bare QWidget, without the page
 * class around it. A fresh form is built before each test function or data row and deleted after
 * it. The checks cover single widgets by name, class and parent, the size of the whole named tree,
 * fixed geometries, the sibling stacking order, combo lists, the input table, the exact caption
 * texts and the numeric ranges of the controls.
 */
#include "compressorcur.h"
#include "mikemultcomp.h"
#include "ui_formdelaycompress.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSet>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

// The delay and dynamics form built on a bare widget: its tree, the corner geometry the page
// relies on, the stacking, the lists and the ranges.
class DynamicsFormTest : public QObject
{
    Q_OBJECT

private slots:
    // Builds a new form for every test function and every data row, so each check sees the tree
    // exactly as setupUi left it and no earlier row can change it.
    void init()
    {
        form = std::make_unique<QWidget>();
        ui.setupUi(form.get());
    }

    // Deleting the form leaves the pointers in ui dangling, so ui is only valid between init and
    // cleanup.
    void cleanup() { form.reset(); }

    // Each row gives an objectName, the class the widget must have and the objectName of its
    // direct parent widget.
    void widget_existsOnceWithItsClassAndParent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("parent");
        const struct
        {
            const char* name;
            const char* cls;
            const char* parent;
        } widgets[] = {
            {"Sub_groupBox", "QGroupBox", "Formdelaycompress"},
            {"Compwidget", "CompressorCur", "comp_widget_comp"},
            {"Compwidget_3", "MikeMultComp", "comp_groupBox_comp_2"},
            {"PX", "QSpinBoxCliced", "widget_duozhedian"},
            {"spinBox_sub10", "QSpinBoxCliced", "widget_Sub"},
            {"compSpinBox_26", "QDoubleSpinBoxCliced", "widget_Ratio_Threshold"},
            {"compSpinBox_27", "QDoubleSpinBox", "groupBox_9"},
            {"delaySpinBox_9", "QDoubleSpinBoxCliced", "Sub_groupBox"},
            {"delaySpinBox_6", "QDoubleSpinBoxCliced", "widget_surl"},
            {"BMIC_switch", "LazyPopupComboBox", "Formdelaycompress"},
            {"AMIC_switch", "QPushButton", "Formdelaycompress"},
            {"sub_switch", "QPushButton", "widget_Sub_2"},
            {"widget_LOCKMAIN", "QWidget", "widget_main"},
            {"label_36", "QLabel", "widget_mus"},
            {"widget_3", "QWidget", "widget_cent"},
            {"widget_cent", "QGroupBox", "Formdelaycompress"},
            {"tableWidgetshow", "QTableWidget", "widget_duozhedian"},
            {"comp_mic_A", "QCheckBox", "Formdelaycompress"},
            {"delay_main_R", "QCheckBox", "widget_mainl"},
            {"Slider_expanddb", "QSlider", "widget_duozhedian"},
            {"label_51", "QLabel", "comp_groupBox_comp_2"},
        };
        // The widget name doubles as the row tag, so a failure names the widget that broke.
        for (const auto& w : widgets)
            QTest::newRow(w.name) << w.name << w.cls << w.parent;
    }

    void widget_existsOnceWithItsClassAndParent()
    {
        QFETCH(QString, name);
        QFETCH(QString, cls);
        QFETCH(QString, parent);
        // findChildren searches the whole tree recursively, so a size of exactly 1 proves the name
        // is unique in the form and also guards the first() calls below.
        const QList<QWidget*> found = form->findChildren<QWidget*>(name);
        QCOMPARE(found.size(), 1);
        // The curve widgets declare no meta-object of their own.
        const QWidget* widget = found.first();
        const QString actual = dynamic_cast<const CompressorCur*>(widget) ? "CompressorCur"
                               : dynamic_cast<const MikeMultComp*>(widget) ? "MikeMultComp"
                                                                           : widget->metaObject()->className();
        QCOMPARE(actual, cls);
        // parentWidget() is the direct parent, so a widget that moves into a nested container
        // fails here even if it stays inside the same group.
        QCOMPARE(found.first()->parentWidget()->objectName(), parent);
    }

    // Counts every named widget except Qt's internal helpers and checks that no name occurs twice.
    void tree_holds268NamedWidgetsOnce()
    {
        const QSet<QString> excluded = {"qt_spinbox_lineedit", "qt_scrollarea_viewport", "qt_scrollarea_hcontainer",
                                        "qt_scrollarea_vcontainer"};
        QSet<QString> names;
        int count = 0;
        for (QWidget* child : form->findChildren<QWidget*>()) {
            const QString name = child->objectName();
            // Unnamed widgets and anything named with the qt_ prefix (spin box line edits, scroll
            // area parts) come from Qt itself, not from the form, so they are left out of the
            // count.
            if (name.isEmpty() || excluded.contains(name) || name.startsWith("qt_"))
                continue;
            ++count;
            names.insert(name);
        }
        // count counts every hit, while the set keeps only distinct names; both being 268 means no
        // name is repeated.
        QCOMPARE(count, 268);
        QCOMPARE(names.size(), 268);
        // The form takes its top-level size from setupUi; this pins the size the corner geometries
        // below are laid out against.
        QCOMPARE(form->size(), QSize(1491, 1197));
    }

    // Geometries are relative to each widget's parent. The last row has a negative x, so that lock
    // widget starts 320 pixels left of its parent's edge.
    void geometry_ofTheCornerGroups_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("subwoofer group") << "Sub_groupBox" << QRect(0, 0, 301, 280);
        QTest::newRow("compressor curve") << "Compwidget" << QRect(20, 20, 101, 101);
        QTest::newRow("multi-point editor") << "Compwidget_3" << QRect(31, 7, 318, 318);
        QTest::newRow("centre lock parked") << "SUwidgetlock" << QRect(-320, 0, 401, 61);
    }

    void geometry_ofTheCornerGroups()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QCOMPARE(form->findChild<QWidget*>(name)->geometry(), geometry);
    }

    // The one child the form does not raise stays beneath the raised ones.
    void stacking_putsTheOverlayLowestAndTheSubwooferHighest()
    {
        // QObject::children() keeps siblings in stacking order, bottom first, and raise() moves a
        // widget to the end. So index 0 is the lowest widget and last() is the topmost one.
        const QObjectList& children = form->children();
        QList<QWidget*> widgets;
        for (QObject* child : children) {
            if (auto* w = qobject_cast<QWidget*>(child))
                widgets.append(w);
        }
        QCOMPARE(widgets[0]->objectName(), QString("widget_LOCKMUS"));
        QCOMPARE(widgets[1]->objectName(), QString("Thr_compress"));
        QCOMPARE(widgets[2]->objectName(), QString("THR_param_3"));
        QCOMPARE(widgets.last()->objectName(), QString("Sub_groupBox"));
    }

    // In every row count is index + 1, so index is the last entry of the list; for example
    // comp_comboBox_17 has 23 entries and entry 22 reads "128.00".
    void lists_nameEachIndex_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::newRow("knee") << "cent_switch" << 6 << "软拐点5" << 7;
        QTest::newRow("2:1 to 128:1") << "comp_comboBox" << 6 << "128:1" << 7;
        QTest::newRow("1:1 to 16:1") << "comp_comboBox_16" << 8 << "16:1" << 9;
        QTest::newRow("1.00 to 128.00") << "comp_comboBox_17" << 22 << "128.00" << 23;
        QTest::newRow("channels") << "comboBox_curch" << 9 << "环绕右" << 10;
        QTest::newRow("on/off") << "BMIC_switch" << 1 << "开" << 2;
    }

    void lists_nameEachIndex()
    {
        QFETCH(QString, combo);
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(int, count);
        auto* box = form->findChild<QComboBox*>(combo);
        QCOMPARE(box->count(), count);
        // Every list must start on its first entry after setupUi.
        QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(box->itemText(index), text);
    }

    // Column 0 holds the input levels, from "-81" in row 0 through "0" in row 27 up to "14.5" in
    // row 32; column 1 holds items with empty text.
    void inputTable_holdsTheLevelsAndAnEmptyOutputColumn()
    {
        const QTableWidget* table = ui.tableWidgetshow;
        QCOMPARE(table->rowCount(), 33);
        QCOMPARE(table->item(0, 0)->text(), QString("-81"));
        QCOMPARE(table->item(27, 0)->text(), QString("0"));
        QCOMPARE(table->item(31, 0)->text(), QString("12"));
        QCOMPARE(table->item(32, 0)->text(), QString("14.5"));
        QCOMPARE(table->horizontalHeaderItem(0)->text(), QString("输入（dBu）"));
        // All 33 output cells must exist, since item() would return null for a missing one, and
        // they must have no text.
        for (int r = 0; r < 33; ++r)
            QVERIFY(table->item(r, 1)->text().isEmpty());
        // Row 3 and row 4 of the output column carry different alignments; both are pinned so that
        // a regenerated form keeps them.
        QCOMPARE(table->item(3, 1)->textAlignment(), int(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter));
        QCOMPARE(table->item(4, 1)->textAlignment(), int(Qt::AlignCenter));
        QCOMPARE(ui.tableWidgetcom->item(7, 0)->text(), QString("主输出右"));
    }

    // Compares the exact strings, including leading spaces, trailing spaces, line breaks and
    // full-width punctuation.
    void texts_keepTheirExactCharacters()
    {
        QCOMPARE(ui.label_25->text(), QString(" 输\n 入\n(dB)"));
        QCOMPARE(ui.label_108->text(), QString("开关/拐点 "));
        QCOMPARE(ui.label_71->text(), QString("通道选择："));
        QCOMPARE(ui.ButDuozd->text(), QString("切换到多折线"));
        QCOMPARE(ui.delaySpinBox_7->suffix(), QString("毫秒"));
        QCOMPARE(ui.compSpinBox_26->suffix(), QString("dBu"));
        QVERIFY(ui.AMIC_switch->text().isEmpty());
    }

    // These maxima and minima are the ranges the page maps its stored bytes onto; for example
    // compSpinBox_26 spans -20 to 14.5.
    void ranges_matchTheEncodings()
    {
        QCOMPARE(ui.comp_Slider_25->maximum(), 69);
        QCOMPARE(ui.compSpinBox_26->minimum(), -20.0);
        QCOMPARE(ui.compSpinBox_26->maximum(), 14.5);
        QCOMPARE(ui.compSpinBox_12->minimum(), -40.0);
        QCOMPARE(ui.comp_Slider_28->maximum(), 22);
        QCOMPARE(ui.CentdelaySlider->maximum(), 1000);
        QCOMPARE(ui.delaySpinBox_9->maximum(), 21.0);
        QCOMPARE(ui.PX->maximum(), 312);
        // A step of 2 with a maximum of 312 lets the box reach only even values when stepped from
        // 0. With keyboard tracking off, valueChanged fires only when editing finishes, not on
        // each typed digit.
        QCOMPARE(ui.PX->singleStep(), 2);
        QVERIFY(!ui.PX->keyboardTracking());
        QVERIFY(!ui.PX_3->isEnabled());
        QCOMPARE(ui.PY->focusPolicy(), Qt::WheelFocus);
        QCOMPARE(ui.subSlider_21->minimum(), 1);
        QVERIFY(ui.SBut_switch->isCheckable());
    }

private:
    // Holds raw pointers into the current form, filled by setupUi in init.
    Ui::Formdelaycompress ui;
    // Owns the top-level widget; resetting it deletes the whole generated tree.
    std::unique_ptr<QWidget> form;
};

// Runs every private slot of the class with the given command-line arguments and returns QTest's
// result, which is 0 when all pass.
int runDynamicsFormTests(int argc, char** argv)
{
    DynamicsFormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dynamicsform.moc"
