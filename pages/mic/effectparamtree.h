#pragma once

#include "pagepattern.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>

class CMultSpinBox;
class QComboBox;
class QSlider;
class QTreeWidget;

// The echo and reverb page's second, finer editor of the effect: a tree of the direct, echo and
// reverb parameters and one editor set (a spin box that changes its type with the item, a
// choice combo for the three rows, a slider). Choosing a reverb room applies that room's preset
// to the reverb items. The editor keeps its values to itself: nothing is sent, nothing goes
// into the program image, and its change counters are never consumed.
//
// Every item has one index: top-level row r is r x 40, child c of row r is r x 40 + c + 1. The
// index is also the spin box's type, which chooses the value's text, suffix and maximum.
class EffectParamTree : public QObject
{
    Q_OBJECT
public:
    struct Editors
    {
        QTreeWidget* tree;
        CMultSpinBox* box;
        QComboBox* choices;
        QSlider* slider;
    };

    // Sets the start values, connects the editors and selects row 0, which shows its value.
    // language() is the page's language last applied (0 English).
    EffectParamTree(const Editors& editors, std::function<uchar()> language, QObject* parent);

    static constexpr int kEntries = 30;
    using Values = std::array<uchar, kEntries>;
    // Row 0 (direct), row 1 (echo), row 2 (reverb): entry 0 is the row's own value (direct:
    // 0 on, 1 off; echo: 1 on, 0 off; reverb: the room type 0 to 18), entry c + 1 child c's.
    Values dir_value{};
    Values echo_value{};
    Values reverb_value{};

    // The index of the selected item; of several, the last in tree order; 0 with none.
    int Getitem() const;
    // Writes the value text of the item with that index. For the echo and reverb rows, par 0
    // disables their children and any other value enables them.
    void Setitem(int itemcount, int par, const QString& str);
    // Fills the choice combo for item 0, 40 or 80 and rewrites the three row texts.
    void disp_com_str(uchar know);
    // Shows the selected item's value in the editors.
    void load_param_data();
    // Stores an edit made in the focused editor.
    void param_change();

public slots:
    // Applies reverb room preset ka (0 and above 18 take the nearest room) to the reverb items.
    void REVERB_PRESET(uchar ka);

private:
    using Counters = std::array<ChangeCounter, kEntries>;

    // The array entry and counter an index addresses; none for an index without an entry.
    struct Entry
    {
        uchar* value = nullptr;
        ChangeCounter* counter = nullptr;
    };
    Entry entryOf(int index);
    int shownValue(int index);
    void store(int index, int value);
    QString rowText(int row) const;
    QString onOffText(bool on) const;
    bool english() const;

    Editors ui;
    std::function<uchar()> language;
    Counters kc_dir_value{};
    Counters kc_echo_value{};
    Counters kc_reverb_value{};
};
