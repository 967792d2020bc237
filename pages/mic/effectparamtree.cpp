/*
 * A tree of three effect rows (direct, echo, reverb) with child entries is edited through one
 * shared spin box, slider and combo box. Each tree item maps to an index of row x 40 plus child +
 * 1 that picks a value and change counter in dir_value, echo_value or reverb_value. Changing the
 * selection loads that value into the editors with their signals blocked. An edit from whichever
 * editor has focus is stored, counted and written into the tree's second column, and choosing a
 * reverb room also overwrites the reverb entries from a preset table.
 */
#include "effectparamtree.h"

#include "multspinbox.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QSlider>
#include <QStringList>
#include <QTreeWidget>

#include <algorithm>

namespace {

constexpr int kRowStride = 40;
constexpr int kRowCount = 3;
constexpr int kDirectRow = 0;
constexpr int kEchoRow = 40;
constexpr int kReverbRow = 80;
constexpr int kLastRoom = 18;

// Only the three top-level items have these indexes; they are edited through the combo box rather
// than the spin box.
bool isRowIndex(int index)
{
    return index == kDirectRow || index == kEchoRow || index == kReverbRow;
}

const QStringList& roomNames(bool english)
{
    static const QStringList en = {
        "off",         "Short room A", "Short Room B", "Short Room C",   "Room A",         "Room B",
        "Small Hall A", "Small Hall B", "Large Hall A", "Large Hall B",   "Short Plate",    "Vocal Plate",
        "Church A",    "Church B",     "Cathedral",    "Gated Reverb A", "Gated Reverb B", "Gated Plate A",
        "Gated Plate B",
    };
    static const QStringList cn = {
        QStringLiteral("关"),     QStringLiteral("小房间A"), QStringLiteral("小房间B"), QStringLiteral("小房间C"),
        QStringLiteral("房间A"),  QStringLiteral("房间B"),   QStringLiteral("小厅A"),   QStringLiteral("小厅B"),
        QStringLiteral("大厅A"),  QStringLiteral("大厅B"),   QStringLiteral("钢板"),    QStringLiteral("人声"),
        QStringLiteral("教堂 A"), QStringLiteral("教堂 B"),  QStringLiteral("大教堂"),  QStringLiteral("门混响 A"),
        QStringLiteral("门混响 B"), QStringLiteral("门板 A"), QStringLiteral("门板 B"),
    };
    return english ? en : cn;
}

// The reverb items a room sets: pre-delay in 10 ms steps, time in tenths of a second, pre-high-
// pass in 50 Hz steps (0 off), tone gain, high damping and gate threshold in percent.
struct RoomPreset
{
    uchar predelay, time, hp_freq, tone_gain, hdamp, threshold;
};

// One row per room type 1 to 18.
constexpr RoomPreset TAB_REV_PRESET[kLastRoom] = {
    {0, 25, 0, 38, 50, 0},  {0, 28, 0, 38, 50, 0},  {0, 30, 0, 38, 50, 0},  {0, 31, 1, 40, 50, 0},
    {0, 32, 1, 40, 50, 0},  {0, 32, 1, 50, 50, 0},  {0, 33, 1, 60, 50, 0},  {1, 32, 1, 50, 50, 0},
    {2, 33, 1, 50, 50, 0},  {0, 32, 2, 60, 50, 0},  {1, 32, 2, 50, 50, 0},  {2, 32, 1, 60, 50, 0},
    {3, 33, 1, 60, 50, 0},  {5, 33, 2, 70, 50, 0},  {0, 32, 2, 60, 50, 22}, {0, 36, 2, 60, 50, 25},
    {0, 32, 2, 50, 50, 28}, {0, 30, 2, 50, 50, 38},
};

QString percent(uchar value)
{
    // Values above 100 are shown as 100%.
    return QString::number(std::min<int>(value, 100)) + QLatin1Char('%');
}

} // namespace

EffectParamTree::EffectParamTree(const Editors& editors, std::function<uchar()> language, QObject* parent)
    : QObject(parent), ui(editors), language(std::move(language))
{
    // Entries not covered by the start lists below stay at 1.
    dir_value.fill(1);
    echo_value.fill(1);
    reverb_value.fill(1);
    const auto setStart = [](Values& values, std::initializer_list<uchar> start) {
        std::copy(start.begin(), start.end(), values.begin());
    };
    setStart(dir_value, {0, 60, 0});
    setStart(echo_value, {1, 0, 1, 1, 0, 30, 30, 30, 90, 80, 70, 60, 50, 40, 60, 0, 0});
    setStart(reverb_value, {1, 20, 20, 20, 24, 0, 0, 60, 0});

    // The selection connection is made before the direct row is selected below, so that selection
    // already runs load_param_data and fills the editors.
    connect(ui.tree, &QTreeWidget::itemSelectionChanged, this, &EffectParamTree::load_param_data);
    connect(ui.box, QOverload<int>::of(&QSpinBox::valueChanged), this, &EffectParamTree::param_change);
    connect(ui.slider, &QSlider::valueChanged, this, &EffectParamTree::param_change);
    connect(ui.choices, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &EffectParamTree::param_change);

    QTreeWidgetItem* direct = ui.tree->topLevelItem(0);
    ui.tree->setCurrentItem(direct, 0, QItemSelectionModel::Select);
    ui.tree->setCurrentItem(direct, 1, QItemSelectionModel::Select);
}

int EffectParamTree::Getitem() const
{
    // The last selected item in tree order wins, and a selected child overrides its row. For
    // example, the reverb row's second child gives 2 x 40 + 1 + 1 = 82; with nothing selected the
    // result is 0, the direct row.
    int index = 0;
    for (int r = 0; r < ui.tree->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* row = ui.tree->topLevelItem(r);
        if (row->isSelected())
            index = r * kRowStride;
        for (int c = 0; c < row->childCount(); ++c) {
            if (row->child(c)->isSelected())
                index = r * kRowStride + c + 1;
        }
    }
    return index;
}

void EffectParamTree::Setitem(int itemcount, int par, const QString& str)
{
    for (int r = 0; r < ui.tree->topLevelItemCount(); ++r) {
        QTreeWidgetItem* row = ui.tree->topLevelItem(r);
        if (itemcount == r * kRowStride) {
            row->setText(1, str);
            // For the echo and reverb rows, a value of 0 disables their child items. For the
            // direct row the value is not used.
            if (r > 0) {
                for (int c = 0; c < row->childCount(); ++c)
                    row->child(c)->setDisabled(par == 0);
            }
            return;
        }
        // For example, index 82 in the reverb row gives child 82 - 80 - 1 = 1.
        const int child = itemcount - r * kRowStride - 1;
        if (child >= 0 && child < row->childCount()) {
            row->child(child)->setText(1, str);
            return;
        }
    }
}

void EffectParamTree::disp_com_str(uchar know)
{
    const QSignalBlocker blocker(ui.choices);
    // The current index is restored after the item list is rebuilt, with the combo's signals
    // blocked so that this does not count as an edit.
    const int remembered = ui.choices->currentIndex();
    if (know == kDirectRow || know == kEchoRow) {
        ui.choices->clear();
        ui.choices->addItems({onOffText(false), onOffText(true)});
    } else if (know == kReverbRow) {
        ui.choices->clear();
        ui.choices->addItems(roomNames(english()));
    }
    ui.choices->setCurrentIndex(remembered);

    Setitem(kDirectRow, dir_value[0], rowText(0));
    Setitem(kEchoRow, echo_value[0], rowText(1));
    Setitem(kReverbRow, reverb_value[0], rowText(2));
}

// The editors are set without their signals: a value the selection shows is no edit, even
// while one of the editors has focus.
void EffectParamTree::load_param_data()
{
    const QSignalBlocker boxBlocker(ui.box);
    const QSignalBlocker sliderBlocker(ui.slider);
    const QSignalBlocker choicesBlocker(ui.choices);

    const int index = Getitem();
    // setType runs before the slider copies the box's maximum, so the slider range follows the box
    // as set for this entry.
    ui.box->setType(index);
    if (isRowIndex(index))
        disp_com_str(uchar(index));
    ui.slider->setMaximum(ui.box->maximum());

    const int value = shownValue(index);
    if (isRowIndex(index)) {
        // A row entry is shown in the combo and the slider only; the spin box keeps its previous
        // value.
        ui.choices->setCurrentIndex(value);
        ui.slider->setValue(value);
        Setitem(index, value, ui.choices->currentText());
    } else {
        ui.box->setValue(value);
        ui.slider->setValue(value);
        Setitem(index, value, ui.box->text());
    }
}

// The editor with focus made the edit; the other editors follow it without echoing it back.
void EffectParamTree::param_change()
{
    const int index = Getitem();
    int value = 0;
    QString text;
    // Only the focused editor counts as the source; with no focused editor the signal came from a
    // programmatic change and is ignored.
    if (ui.box->hasFocus()) {
        value = ui.box->value();
        text = ui.box->text();
        const QSignalBlocker blocker(ui.slider);
        ui.slider->setValue(value);
    } else if (ui.slider->hasFocus()) {
        value = ui.slider->value();
        if (isRowIndex(index)) {
            const QSignalBlocker blocker(ui.choices);
            ui.choices->setCurrentIndex(value);
            text = ui.choices->currentText();
        } else {
            const QSignalBlocker blocker(ui.box);
            ui.box->setValue(value);
            text = ui.box->text();
        }
    } else if (ui.choices->hasFocus()) {
        value = ui.choices->currentIndex();
        const QSignalBlocker blocker(ui.slider);
        ui.slider->setValue(value);
        text = ui.choices->currentText();
    } else {
        return;
    }

    store(index, value);
    // Choosing a reverb room replaces the reverb entries 1 to 6 with that room's preset.
    if (index == kReverbRow)
        REVERB_PRESET(uchar(value));
    Setitem(index, value, text);
}

void EffectParamTree::REVERB_PRESET(uchar ka)
{
    // Rooms above 18 use the last preset, and room 0 uses the first row, the same as room 1.
    const RoomPreset& preset = TAB_REV_PRESET[ka == 0 ? 0 : std::min<int>(ka, kLastRoom) - 1];
    reverb_value[1] = preset.predelay;
    reverb_value[2] = preset.time;
    reverb_value[3] = preset.hp_freq;
    reverb_value[4] = preset.tone_gain;
    reverb_value[5] = preset.hdamp;
    reverb_value[6] = preset.threshold;

    const int child = kReverbRow + 1;
    // The child texts are built here because the presets change values that the editors do not
    // show. For example, a pre-delay of 2 gives 20ms (capped at 25 steps), a time of 33 gives 3.3s
    // (capped at 60), and a high-pass of 1 gives 50Hz.
    Setitem(child, 0, QString::number(std::min<int>(reverb_value[1], 25) * 10) + QStringLiteral("ms"));
    Setitem(child + 1, 0, QString::number(std::min<int>(reverb_value[2], 60) / 10.0, 'f', 1) + QLatin1Char('s'));
    Setitem(child + 2, 0,
            reverb_value[3] == 0 ? QStringLiteral("关") : QString::number(reverb_value[3] * 50) + QStringLiteral("Hz"));
    // Children 3 to 5 (indexes 84 to 86) show reverb_value[4] to [6] as percentages.
    for (int k = 3; k <= 5; ++k)
        Setitem(child + k, 0, percent(reverb_value[std::size_t(k + 1)]));
}

EffectParamTree::Entry EffectParamTree::entryOf(int index)
{
    const int row = index / kRowStride;
    const int entry = index % kRowStride;
    // Indexes outside the three rows or beyond kEntries give an empty Entry, which callers check
    // before using it. For example, 85 gives reverb_value[5] and its counter.
    if (index < 0 || row >= kRowCount || entry >= kEntries)
        return {};
    Values* values[kRowCount] = {&dir_value, &echo_value, &reverb_value};
    Counters* counters[kRowCount] = {&kc_dir_value, &kc_echo_value, &kc_reverb_value};
    return {&(*values[row])[std::size_t(entry)], &(*counters[row])[std::size_t(entry)]};
}

// The direct row shows "on" as 1, while it stores it as 0.
int EffectParamTree::shownValue(int index)
{
    if (index == kDirectRow)
        return dir_value[0] == 0 ? 1 : 0;
    const Entry entry = entryOf(index);
    return entry.value ? *entry.value : 0;
}

void EffectParamTree::store(int index, int value)
{
    const Entry entry = entryOf(index);
    if (!entry.value)
        return;
    *entry.value = index == kDirectRow ? uchar(value == 0 ? 1 : 0) : uchar(value);
    entry.counter->raise();
}

QString EffectParamTree::rowText(int row) const
{
    switch (row) {
    case 0:
        // Values above 1 show a blank instead of on or off.
        return dir_value[0] <= 1 ? onOffText(dir_value[0] == 0) : QStringLiteral(" ");
    case 1:
        return echo_value[0] <= 1 ? onOffText(echo_value[0] == 1) : QStringLiteral(" ");
    default: {
        const uchar room = reverb_value[0];
        if (room > kLastRoom)
            return QStringLiteral(" ");
        // In Chinese, rooms 12 and 13 use their own names instead of the roomNames entries.
        if (!english() && (room == 12 || room == 13))
            return room == 12 ? QStringLiteral("小教堂 A") : QStringLiteral("小教堂 B");
        return roomNames(english())[room];
    }
    }
}

QString EffectParamTree::onOffText(bool on) const
{
    if (english())
        return on ? QStringLiteral("ON") : QStringLiteral("OFF");
    return on ? QStringLiteral("开") : QStringLiteral("关");
}

bool EffectParamTree::english() const
{
    // Only language 0 counts as English; every other value gives the Chinese texts.
    return language() == 0;
}
