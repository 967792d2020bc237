/*
 * Drives the echo page's parameter tree through its real widgets. Items are addressed by a flat
 * index: 0 is the direct row, 40 the echo row and 80 the reverb row, and each child sits at its
 * row's index plus its position plus one. Each test gets a fresh page over a fresh PtyPeer, with
 * the program image zeroed and language 0. The tests select items, focus an editor and move the
 * slider, spin box or combo box. Checks read back the three value arrays, the editors' maxima and
 * values and the item texts, and confirm that only a focused editor counts as an edit and that no
 * tree edit reaches the image or the link.
 */
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "ToolbarTestKit.h"
#include "effectparamtree.h"
#include "formmikeeffect.h"
#include "multspinbox.h"
#include "programimage.h"
#include "topmolt.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QSlider>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstring>

#include <memory>

namespace {

using Values = EffectParamTree::Values;

// Copies the first count entries of a value array into a QList so QCOMPARE can compare and print
// them; count must not exceed the array's size.
QList<int> firstOf(const Values& values, int count)
{
    return QList<int>(values.begin(), values.begin() + count);
}

} // namespace

// The echo page's parameter tree: item indexes, the editors, the row texts in both languages
// and the reverb room presets; and that none of it reaches the processor or the program image.
class EffectTreeTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Every test starts from a zeroed program image and language 0, so no bytes or texts carry
        // over from an earlier test.
        zt_READ_DATA = {};
        topmolt->getDevice()->SetLanguage(0);
        peer = std::make_unique<PtyPeer>();
        QVERIFY(connectLinkTo(peer->portName()));
        page = std::make_unique<FormMikeEffect>();
        page->resize(686, 300);
        QVERIFY(showActive(*page));
        // Frames sent while the link opened and the page appeared are dropped, so a test sees only
        // the frames it causes.
        peer->processor().clearFrames();
    }

    void cleanup()
    {
        // Teardown runs in the reverse of init's order: the page goes first, then the link, then
        // the peer.
        page.reset();
        disconnectLink();
        peer.reset();
    }

    void construction_setsTheStartValuesAndSelectsTheDirectRow()
    {
        EffectParamTree& tree = page->parameterTree();
        QCOMPARE(firstOf(tree.dir_value, 4), QList<int>({0, 60, 0, 1}));
        QCOMPARE(firstOf(tree.echo_value, 18),
                 QList<int>({1, 0, 1, 1, 0, 30, 30, 30, 90, 80, 70, 60, 50, 40, 60, 0, 0, 1}));
        QCOMPARE(firstOf(tree.reverb_value, 10), QList<int>({1, 20, 20, 20, 24, 0, 0, 60, 0, 1}));
        // Index 29 lies past the first ten entries and is checked on its own; its start value is
        // 1.
        QCOMPARE(int(tree.reverb_value[29]), 1);

        QCOMPARE(tree.Getitem(), 0);
        QCOMPARE(box()->currentType(), 0);
        // The direct row starts selected, so the slider is an on/off switch with maximum 1. It
        // shows 1 because a stored 0 is shown as on.
        QCOMPARE(slider()->maximum(), 1);
        QCOMPARE(slider()->value(), 1);
        // No language is applied before the first tick: the first texts are Chinese.
        QCOMPARE(itemTexts(choices()), QStringList({"关", "开"}));
        // The row texts are direct on (stored 0), echo on (stored 1) and the reverb row's room 1
        // name.
        QCOMPARE(rowTexts(), QStringList({"开", "开", "小房间A"}));
        QVERIFY(choices()->isHidden());
        QVERIFY(!box()->isHidden());
    }

    void getitem_lastSelectedItemInTreeOrderWins_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("index");
        // Items are set selected in the listed order, yet the expected index is the one lowest in
        // the tree, not the last one set: {88, 41} gives 88 and {0, 82} gives 82. With nothing
        // selected, Getitem gives 0.
        QTest::newRow("nothing") << QList<int>() << 0;
        QTest::newRow("echo child 3") << QList<int>({44}) << 44;
        QTest::newRow("reverb row") << QList<int>({80}) << 80;
        QTest::newRow("direct row and a reverb child") << QList<int>({0, 82}) << 82;
        QTest::newRow("reverb child and an earlier echo child") << QList<int>({88, 41}) << 88;
        QTest::newRow("echo child and the later reverb row") << QList<int>({41, 80}) << 80;
    }

    void getitem_lastSelectedItemInTreeOrderWins()
    {
        QFETCH(QList<int>, selected);
        QFETCH(int, index);
        // The selection is cleared first so the direct row selected at construction cannot take
        // part.
        treeWidget()->clearSelection();
        for (int k : selected)
            item(k)->setSelected(true);
        QCOMPARE(page->parameterTree().Getitem(), index);
        QCOMPARE(box()->currentType(), index);
    }

    void roomChosen_appliesItsPresetToTheReverbItems_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<QList<int>>("values"); // reverb_value[1..6]
        QTest::addColumn<QStringList>("texts"); // the reverb children 0 to 5
        QTest::addColumn<bool>("childrenEnabled");
        // Each row gives the room, the preset's reverb_value[1..6], the six child texts and
        // whether the reverb children stay enabled. Only room 0 disables them, and it takes the
        // first room's numbers.
        QTest::newRow("cathedral") << 14 << QList<int>({5, 33, 2, 70, 50, 0})
                                   << QStringList({"50ms", "3.3s", "100Hz", "70%", "50%", "0%"}) << true;
        QTest::newRow("gated reverb B") << 16 << QList<int>({0, 36, 2, 60, 50, 25})
                                        << QStringList({"0ms", "3.6s", "100Hz", "60%", "50%", "25%"}) << true;
        QTest::newRow("gated plate B") << 18 << QList<int>({0, 30, 2, 50, 50, 38})
                                       << QStringList({"0ms", "3.0s", "100Hz", "50%", "50%", "38%"}) << true;
        QTest::newRow("off takes the first room") << 0 << QList<int>({0, 25, 0, 38, 50, 0})
                                                  << QStringList({"0ms", "2.5s", "关", "38%", "50%", "0%"}) << false;
        // Every other room: pre-delay (10 ms), time (0.1 s), pre-high-pass (50 Hz, 0 off), tone
        // gain, high damping and gate threshold (%).
        const struct
        {
            int room;
            const char* name;
            int values[6];
        } rooms[] = {
            {1, "short room A", {0, 25, 0, 38, 50, 0}},    {2, "short room B", {0, 28, 0, 38, 50, 0}},
            {3, "short room C", {0, 30, 0, 38, 50, 0}},    {4, "room A", {0, 31, 1, 40, 50, 0}},
            {5, "room B", {0, 32, 1, 40, 50, 0}},          {6, "small hall A", {0, 32, 1, 50, 50, 0}},
            {7, "small hall B", {0, 33, 1, 60, 50, 0}},    {8, "large hall A", {1, 32, 1, 50, 50, 0}},
            {9, "large hall B", {2, 33, 1, 50, 50, 0}},    {10, "short plate", {0, 32, 2, 60, 50, 0}},
            {11, "vocal plate", {1, 32, 2, 50, 50, 0}},    {12, "church A", {2, 32, 1, 60, 50, 0}},
            {13, "church B", {3, 33, 1, 60, 50, 0}},       {15, "gated reverb A", {0, 32, 2, 60, 50, 22}},
            {17, "gated plate A", {0, 32, 2, 50, 50, 28}},
        };
        // Each text follows from its number: pre-delay v[0]*10 ms, time v[1]/10 s with one
        // decimal, high-pass v[2]*50 Hz or the off text for 0, then three percentages. For
        // example, room 4 {0, 31, 1, 40, 50, 0} gives 0ms, 3.1s, 50Hz, 40%, 50%, 0%.
        for (const auto& room : rooms) {
            const int* v = room.values;
            QStringList texts{QStringLiteral("%1ms").arg(v[0] * 10), QString::number(v[1] / 10.0, 'f', 1) + "s",
                              v[2] == 0 ? QStringLiteral("关") : QStringLiteral("%1Hz").arg(v[2] * 50),
                              QStringLiteral("%1%").arg(v[3]), QStringLiteral("%1%").arg(v[4]),
                              QStringLiteral("%1%").arg(v[5])};
            QTest::newRow(room.name) << room.room << QList<int>(v, v + 6) << texts << true;
        }
    }

    void roomChosen_appliesItsPresetToTheReverbItems()
    {
        QFETCH(int, room);
        QFETCH(QList<int>, values);
        QFETCH(QStringList, texts);
        QFETCH(bool, childrenEnabled);
        // Selecting the reverb row puts its room on the slider, whose range runs from 0 (off) to
        // 18.
        select(80);
        QCOMPARE(slider()->maximum(), 18);
        if (slider()->value() == room) { // the reverb row starts at room 1: start the move elsewhere
            const QSignalBlocker quiet(slider());
            slider()->setValue(room + 1);
        }
        // The slider is focused before the move because a change on an unfocused editor is not
        // taken as an edit.
        QVERIFY(focus(slider()));
        slider()->setValue(room);

        const Values& reverb = page->parameterTree().reverb_value;
        QCOMPARE(int(reverb[0]), room);
        QCOMPARE(firstOf(reverb, 7).mid(1), values);
        QCOMPARE(reverbChildTexts(), texts);
        QCOMPARE(choices()->currentIndex(), room);
        // All eight reverb children, 81 to 88, follow the room: they are disabled only while the
        // room is off.
        for (int c = 0; c < 8; ++c)
            QCOMPARE(item(81 + c)->isDisabled(), !childrenEnabled);
        QCOMPARE(item(87)->text(1), QString()); // volume and phase keep their texts
        // For every room, entry 7 keeps its start value 60; the preset leaves it alone.
        QCOMPARE(int(reverb[7]), 60);
    }

    void roomAboveTheList_takesTheLastRoom_data()
    {
        QTest::addColumn<int>("room");
        QTest::newRow("one past the last room") << 19;
        QTest::newRow("far past") << 25;
        QTest::newRow("the largest byte") << 255;
    }

    void roomAboveTheList_takesTheLastRoom()
    {
        QFETCH(int, room);
        // The preset is called directly with a byte past the last room, without going through the
        // slider.
        page->parameterTree().REVERB_PRESET(uchar(room));
        // Entry 0 keeps its start value 1, while entries 1 to 6 take room 18's numbers, the same
        // as the gated plate B row above.
        QCOMPARE(firstOf(page->parameterTree().reverb_value, 7), QList<int>({1, 0, 30, 2, 50, 50, 38}));
        QCOMPARE(reverbChildTexts(), QStringList({"0ms", "3.0s", "100Hz", "50%", "50%", "38%"}));
    }

    // Every item of the tree, the last child of each row included, gives the editors the type
    // of its index: its maximum, and its value on the slider.
    void everyItem_givesTheEditorsItsTypeAndMaximum_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("maximum");
        const auto row = [](int index, int maximum) {
            QTest::newRow(qPrintable(QStringLiteral("item %1").arg(index))) << index << maximum;
        };
        row(0, 1);
        row(1, 60);
        row(2, 1);
        row(40, 1);
        // These thirteen items share a maximum of 100.
        for (int index : {41, 42, 45, 47, 48, 49, 50, 51, 52, 53, 84, 85, 86})
            row(index, 100);
        row(43, 20);
        row(44, 8);
        row(46, 64);
        row(54, 60);
        row(55, 1);
        row(80, 18);
        row(81, 25);
        row(82, 60);
        row(83, 20);
        row(87, 60);
        row(88, 1);
    }

    void everyItem_givesTheEditorsItsTypeAndMaximum()
    {
        QFETCH(int, index);
        QFETCH(int, maximum);
        // Another item is selected first so that selecting index is always a real change; for
        // index 0 that other item is the echo row.
        select(index == 0 ? 40 : 0);
        select(index);
        EffectParamTree& tree = page->parameterTree();
        QCOMPARE(tree.Getitem(), index);
        QCOMPARE(box()->currentType(), index);
        QCOMPARE(box()->maximum(), maximum);
        QCOMPARE(slider()->maximum(), maximum);
        // index / 40 picks the array and index % 40 picks the entry: item 83 reads
        // reverb_value[3].
        const Values& values = index < 40 ? tree.dir_value : index < 80 ? tree.echo_value : tree.reverb_value;
        const int stored = values[std::size_t(index % 40)];
        const int shown = index == 0 ? (stored == 0 ? 1 : 0) : stored; // the direct row shows on as 1
        // std::min allows for a stored value above the item's maximum, since a QSlider clamps to
        // its range.
        QCOMPARE(slider()->value(), std::min(shown, maximum));
    }

    void rowTexts_followTheLanguage_andTheChurchesDifferInChinese_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("room");
        QTest::addColumn<QString>("rowText");
        QTest::addColumn<QString>("choice");
        QTest::newRow("English") << 0 << 12 << "Church A" << "Church A";
        QTest::newRow("Chinese") << 1 << 12 << "小教堂 A" << "教堂 A";
        QTest::newRow("English church B") << 0 << 13 << "Church B" << "Church B";
        QTest::newRow("Chinese church B") << 1 << 13 << "小教堂 B" << "教堂 B";
        QTest::newRow("Chinese cathedral, as its choice") << 1 << 14 << "大教堂" << "大教堂";
        QTest::newRow("English off") << 0 << 0 << "off" << "off";
    }

    void rowTexts_followTheLanguage_andTheChurchesDifferInChinese()
    {
        QFETCH(int, language);
        QFETCH(int, room);
        QFETCH(QString, rowText);
        QFETCH(QString, choice);
        topmolt->getDevice()->SetLanguage(uchar(language));
        // The tick applies the language just set; until a tick runs, the texts stay as they were.
        page->timeOut();
        // The values are written straight into the arrays; the selection that follows makes the
        // page rebuild the texts from them.
        page->parameterTree().reverb_value[0] = uchar(room);
        page->parameterTree().echo_value[0] = 0;
        // With the echo row selected, the combo holds only the two on/off choices.
        select(40);
        QCOMPARE(rowTexts(), QStringList({language == 0 ? "ON" : "开", language == 0 ? "OFF" : "关", rowText}));
        QCOMPARE(itemTexts(choices()).size(), 2);

        select(80);
        // The reverb row's combo holds 19 choices, off plus rooms 1 to 18. In Chinese, rooms 12
        // and 13 read differently in the row than in the combo, while 14 reads the same in both.
        QCOMPARE(choices()->count(), 19);
        QCOMPARE(choices()->itemText(room), choice);
        QCOMPARE(choices()->itemText(0), language == 0 ? "off" : "关");
        QCOMPARE(item(80)->text(1), choice); // the selected row shows its choice
    }

    void rowValueOutOfItsList_showsABlank()
    {
        // Room 19 and direct value 2 are both past their lists.
        page->parameterTree().reverb_value[0] = 19;
        page->parameterTree().dir_value[0] = 2;
        page->parameterTree().disp_com_str(7); // no list of its own: the combo keeps its items
        QCOMPARE(itemTexts(choices()), QStringList({"关", "开"}));
        // Out-of-list values show a single space. The echo row still shows on, from its start
        // value 1.
        QCOMPARE(rowTexts(), QStringList({" ", "开", " "}));
        page->parameterTree().echo_value[0] = 2;
        page->parameterTree().reverb_value[0] = 18; // the last room
        page->parameterTree().disp_com_str(7);
        // Echo value 2 now shows blank too, while room 18, the last valid room, shows its name.
        QCOMPARE(rowTexts(), QStringList({" ", " ", "门板 B"}));
    }

    // An item's text goes to the item of that index, the last child of a row included; an index
    // one past a row's last child names no item and changes nothing.
    void setitem_lastChildTakesTheText_onePastChangesNothing_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("anItem");
        QTest::newRow("last echo child") << 55 << true;
        QTest::newRow("one past it") << 56 << false;
        QTest::newRow("last reverb child") << 88 << true;
        QTest::newRow("one past it, beyond the tree") << 89 << false;
        // Index 39 is one past the direct row's last child and just before the echo row.
        QTest::newRow("before the echo row") << 39 << false;
    }

    void setitem_lastChildTakesTheText_onePastChangesNothing()
    {
        QFETCH(int, index);
        QFETCH(bool, anItem);
        QStringList before;
        QList<bool> enabledBefore;
        // Every item's text and enabled state are recorded in tree order, so the comparison after
        // Setitem catches a change to any item.
        for (QTreeWidgetItemIterator it(treeWidget()); *it; ++it) {
            before << (*it)->text(1);
            enabledBefore << !(*it)->isDisabled();
        }
        page->parameterTree().Setitem(index, 0, QStringLiteral("mark"));
        QStringList after;
        QList<bool> enabledAfter;
        for (QTreeWidgetItemIterator it(treeWidget()); *it; ++it) {
            after << (*it)->text(1);
            enabledAfter << !(*it)->isDisabled();
        }
        if (anItem) {
            QCOMPARE(item(index)->text(1), QStringLiteral("mark"));
            // The mark appears exactly once, so no other item took it as well.
            QCOMPARE(after.count(QStringLiteral("mark")), 1);
        } else {
            // An index that names no item must leave every text as it was.
            QCOMPARE(after, before);
        }
        // Setitem must not change any item's enabled state, whether or not the index names an
        // item.
        QCOMPARE(enabledAfter, enabledBefore);
    }

    // A value the program sets on an editor while none of them has focus is no edit.
    void editorChangedWithoutFocus_storesNothing()
    {
        select(41);
        QVERIFY(focus(page->findChild<QWidget*>("comboBox_echo_to_rev_1"))); // a control outside the tree
        // The echo values are copied whole so that both editor changes can be checked against them
        // at once.
        const Values before = page->parameterTree().echo_value;
        slider()->setValue(77);
        box()->setValue(66);
        QVERIFY(page->parameterTree().echo_value == before);
        // Item 41 keeps its start text, from echo_value[1] = 0.
        QCOMPARE(item(41)->text(1), QStringLiteral("0%"));
    }

    void directRow_showsOnAsOne_andStoresItAsZero()
    {
        select(0);
        QVERIFY(focus(slider()));
        // Slider 0 means off and is stored as 1; slider 1 means on and is stored as 0.
        slider()->setValue(0);
        QCOMPARE(int(page->parameterTree().dir_value[0]), 1);
        QCOMPARE(item(0)->text(1), QStringLiteral("关"));
        slider()->setValue(1);
        QCOMPARE(int(page->parameterTree().dir_value[0]), 0);
        QCOMPARE(choices()->currentIndex(), 1);
        QCOMPARE(item(0)->text(1), QStringLiteral("开"));

        // Stored off, the direct row shows 0 when it is selected again.
        slider()->setValue(0);
        // Selecting away and back makes the editors reload from dir_value[0] = 1, which shows as
        // 0.
        select(40);
        select(0);
        QCOMPARE(slider()->value(), 0);
        QCOMPARE(choices()->currentIndex(), 0);
    }

    void echoOff_disablesTheEchoItems()
    {
        select(40);
        QVERIFY(focus(slider()));
        slider()->setValue(0);
        QCOMPARE(int(page->parameterTree().echo_value[0]), 0);
        // All fifteen echo children, 41 to 55, follow the echo switch.
        for (int c = 0; c < 15; ++c)
            QVERIFY(item(41 + c)->isDisabled());
        slider()->setValue(1);
        // Switching the echo back on enables the children again; only the first is checked here.
        QVERIFY(!item(41)->isDisabled());
    }

    void childEdit_inTheSpinBoxOrOnTheSlider_isStoredAndWrittenIntoTheTree_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("input"); // typed into the spin box, or "slider N"
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maximum");
        QTest::newRow("echo high damping typed") << 41 << "45" << 45 << "45%" << 100;
        QTest::newRow("reverb time on the slider") << 82 << "slider 33" << 33 << "3.3s" << 60;
        QTest::newRow("reverb pre-delay typed") << 81 << "7" << 7 << "70ms" << 25;
        // The texts are compared literally: item 82 at 33 reads 3.3s, as in the room presets, and
        // the direct volume at 40 reads -10.0dB.
        QTest::newRow("direct volume on the slider") << 1 << "slider 40" << 40 << "-10.0dB" << 60;
    }

    void childEdit_inTheSpinBoxOrOnTheSlider_isStoredAndWrittenIntoTheTree()
    {
        QFETCH(int, index);
        QFETCH(QString, input);
        QFETCH(int, stored);
        QFETCH(QString, text);
        QFETCH(int, maximum);
        select(index);
        QCOMPARE(slider()->maximum(), maximum);
        // Either editor can carry the edit; the other editor must follow with the same value.
        if (input.startsWith("slider ")) {
            QVERIFY(focus(slider()));
            slider()->setValue(input.mid(7).toInt());
            QCOMPARE(box()->value(), stored);
        } else {
            typeInto(box(), input);
            QCOMPARE(slider()->value(), stored);
        }
        EffectParamTree& tree = page->parameterTree();
        const Values& values = index < 40 ? tree.dir_value : index < 80 ? tree.echo_value : tree.reverb_value;
        QCOMPARE(int(values[std::size_t(index % 40)]), stored);
        QCOMPARE(item(index)->text(1), text);
    }

    // Selecting shows a value; even with an editor focused, that is no edit of it.
    void selection_withAnEditorFocused_storesNothing()
    {
        const Values before = page->parameterTree().reverb_value;
        // The slider is focused first; the slider moves caused by the selection must still not be
        // stored.
        QVERIFY(focus(slider()));
        select(80);
        select(83);
        QVERIFY(page->parameterTree().reverb_value == before);
        // Item 83 shows reverb_value[3], which starts at 20.
        QCOMPARE(slider()->value(), 20);
    }

    void treeEdits_areNeverSentNorStored()
    {
        // The whole image is copied so it can be compared byte for byte after the edits and three
        // ticks.
        const auto imageBefore = zt_READ_DATA;
        select(80);
        QVERIFY(focus(slider()));
        slider()->setValue(14);
        select(41);
        typeInto(box(), "12");
        for (int tick = 0; tick < 3; ++tick)
            page->timeOut();
        QVERIFY(memcmp(&imageBefore, &zt_READ_DATA, sizeof zt_READ_DATA) == 0);

        auto* depth = page->findChild<QSlider*>("sldr_echo_depth"); // marks the end of the ticks' frames
        QVERIFY(focus(depth));
        depth->setValue(10);
        page->timeOut();
        // The frames up to the marker must be this single depth frame, so nothing from the tree
        // edits or the ticks went out.
        QCOMPARE(framesBeforeMarker(peer->processor(), 1),
                 QList<QByteArray>({requestFrame(0x41, QByteArray::fromHex("130A"))}));
    }

private:
    // Editors are looked up by object name; findChild returns null if a widget is renamed.
    QTreeWidget* treeWidget() const { return page->findChild<QTreeWidget*>("treeWidget"); }
    CMultSpinBox* box() const { return page->findChild<CMultSpinBox*>("spinbox_dis"); }
    QComboBox* choices() const { return page->findChild<QComboBox*>("spinbox_dis_com"); }
    QSlider* slider() const { return page->findChild<QSlider*>("slider_param"); }

    QTreeWidgetItem* item(int index) const
    {
        // index / 40 picks the top-level row. When index % 40 is 0 the item is the row itself; any
        // other remainder k gives child k - 1. For example, 83 is child 2 of row 2.
        QTreeWidgetItem* row = treeWidget()->topLevelItem(index / 40);
        return index % 40 == 0 ? row : row->child(index % 40 - 1);
    }

    void select(int index)
    {
        // Clearing first leaves exactly one item selected, so Getitem's last-in-tree-order rule
        // cannot pick a leftover item.
        treeWidget()->clearSelection();
        item(index)->setSelected(true);
    }

    QStringList rowTexts() const { return {item(0)->text(1), item(40)->text(1), item(80)->text(1)}; }

    // These are the six reverb children whose texts a room preset sets, items 81 to 86.
    QStringList reverbChildTexts() const
    {
        QStringList texts;
        for (int c = 0; c < 6; ++c)
            texts << item(81 + c)->text(1);
        return texts;
    }

    static QStringList itemTexts(const QComboBox* combo)
    {
        QStringList texts;
        for (int k = 0; k < combo->count(); ++k)
            texts << combo->itemText(k);
        return texts;
    }

    std::unique_ptr<PtyPeer> peer;
    std::unique_ptr<FormMikeEffect> page;
};

int runEffectTreeTests(int argc, char** argv)
{
    // A fresh test object is built for each call, and QTest's exit status is returned.
    EffectTreeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_effectparamtree.moc"
