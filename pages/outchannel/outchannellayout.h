#pragma once

#include "lockoverlays.h"

#include <QList>
#include <QRect>
#include <QString>

#include <array>
#include <optional>

class QWidget;
namespace Ui {
class WidgetOutChannel;
}

// The output channel editor's per-channel arrangements as data: what the tick's layout step
// places, shows, hides and styles for each channel group, and what a channel change (refresh
// 224) sets for each channel. The page applies them; nothing here touches a widget.

struct Placement
{
    QWidget* widget;
    QRect rect;
};

struct Styled
{
    QWidget* widget;
    QString sheet;
};

// A mode overlay of the automatic sing/dance selection in one group.
struct ModeOverlay
{
    enum class Show { Hidden, InAutoMode, Untouched };
    Show show = Show::Untouched;
    std::optional<QRect> rect;
};

// The tick's layout step for one channel group.
struct ChannelLayout
{
    QRect lockRect;
    LockOverlays::Group lockGroup = LockOverlays::Group::A;
    uchar lockMask = 0;
    ModeOverlay mode;      // THR_param_3
    ModeOverlay modeLower; // THR_param_3_1
    bool micLinkFromImage = false; // ButtonMicLink shows the microphone link flag
    // Controls the shown overlays lock besides those under them.
    QList<QWidget*> lockedBeyond;
    QList<Placement> places;
    QList<QWidget*> shown;
    QList<QWidget*> hidden;
    QList<Styled> sheets;
};

// Crossover rows by auxiliary output mode: modes 0 and 3 keep the filters, 1 and 2 give the
// place to widget_7. Other modes change nothing.
struct AuxModeRule
{
    QList<QWidget*> shownFilterModes;
    QList<QWidget*> hiddenFilterModes;
    QList<QWidget*> shownPanelModes;
    QList<QWidget*> hiddenPanelModes;
};

struct FilterRange
{
    int minimum;
    int maximum;
};

// What a channel change sets for one channel.
struct ChannelSetup
{
    std::optional<FilterRange> highPass;
    std::optional<FilterRange> lowPass;
    std::optional<int> slopeItemLimit;
    bool appendLinkwitzRiley = false;
    QList<QWidget*> shown;
    QList<QWidget*> hidden;
    QList<Placement> places;
    std::optional<AuxModeRule> aux;
};

struct ChannelLayouts
{
    std::array<ChannelLayout, 7> groups; // by layoutGroup()
    std::array<ChannelSetup, 12> channels;
    AuxModeRule subwooferModeChange; // refresh 251 while channel 4 is shown

    static ChannelLayouts build(Ui::WidgetOutChannel& ui);
    // The group of a channel 0 to 11: microphones, music, subwoofer, centre, echo and
    // reverb, main, surround.
    static int layoutGroup(int ch);
};
