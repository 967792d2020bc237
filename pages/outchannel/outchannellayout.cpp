/*
 * Builds the output channel page's layout tables once from the form: seven group layouts for the
 * tick's layout step, twelve per-channel setups for a channel change, and the subwoofer's
 * auxiliary-mode rule. Small helpers return placement and style lists that several groups share,
 * so the compact microphone and surround rows and the wide subwoofer and centre rows are described
 * once, with their combo boxes passed in. Channel setups are read from one visibility table by
 * column. Channels that share a column therefore share their shown and hidden lists, ranges and
 * slope limits. Only the switch adds per-channel placements and auxiliary rules.
 */
#include "outchannellayout.h"

#include "ui_widgetoutchannel.h"

namespace {

enum Group { Mics, Music, Subwoofer, Centre, Effects, Main, Surround };

// Style sheet for a horizontal slider groove whose background is the named PNG under the resource
// folder :/ve/VE; for example "dalay12" yields url(:/ve/VE/dalay12.png).
QString grooveSheet(const char* image)
{
    return QStringLiteral("::groove:horizontal{background-image:url(:/ve/VE/%1.png);}").arg(image);
}

// The rows of these groups show no picture: their sheets are cleared, and with them the form's
// white text of the rows' children.
QList<Styled> rowSheets(Ui::WidgetOutChannel& ui, const char* grooveImage)
{
    // Row containers get an empty sheet and the two frequency sliders get the groove picture. The
    // caller picks the picture: dalay12_1 for microphones and surround, dalay12 for subwoofer,
    // centre and effects.
    return {
        {ui.widget_HighPass, QString()},
        {ui.widget_LowPass, QString()},
        {ui.sldrOutHPFFreq, grooveSheet(grooveImage)},
        {ui.sldrOutLPFFreq, grooveSheet(grooveImage)},
    };
}

// Both spin boxes get the same box rect and both sliders the same slider rect, so the high-pass
// and low-pass rows get identical geometry for their frequency controls.
QList<Placement> frequencyControls(Ui::WidgetOutChannel& ui, QRect box, QRect slider)
{
    return {{ui.spbxOutHPFFreq, box}, {ui.spbxOutLPFFreq, box}, {ui.sldrOutHPFFreq, slider}, {ui.sldrOutLPFFreq, slider}};
}

// The compact rows of the microphones, with the steepness boxes the group keeps its slopes in.
QList<Placement> compactRows(Ui::WidgetOutChannel& ui, QComboBox* highSteepness, QComboBox* lowSteepness)
{
    // The compact rows stack 50 pixels apart, at y 10 and 60, each 351 wide and 45 high.
    QList<Placement> places = {
        {ui.widget_HighPass, QRect(0, 10, 351, 45)},
        {ui.widget_LowPass, QRect(0, 60, 351, 45)},
    };
    places += frequencyControls(ui, QRect(182, 13, 55, 18), QRect(75, 11, 100, 22));
    // Each label and box pair takes the same rect in both rows, all within x 239 to 343. label_23
    // or label_24 with a steepness box sits at y 3 to 4, and label_7 or label_8 with a slope box
    // at y 21 to 22.
    places += {
        {ui.label_23, QRect(239, 4, 31, 16)},     {highSteepness, QRect(272, 3, 71, 18)},
        {ui.label_7, QRect(239, 22, 31, 16)},     {ui.cbxHPFSlope, QRect(272, 21, 71, 19)},
        {ui.label_24, QRect(239, 4, 31, 16)},     {lowSteepness, QRect(272, 3, 71, 18)},
        {ui.label_8, QRect(239, 22, 31, 18)},     {ui.cbxLPFSlope, QRect(272, 21, 71, 19)},
    };
    return places;
}

// The wide rows of the subwoofer and the centre: type and steepness to the right of the row.
QList<Placement> wideRows(Ui::WidgetOutChannel& ui, QRect highRow, QRect lowRow)
{
    // The boxes start at x 350, to the right of frequency controls that end at 337. Both callers
    // use the _2 high-pass and _3 low-pass steepness boxes; only the row rects differ.
    QList<Placement> places = {
        {ui.label_23, QRect(350, 13, 31, 16)},  {ui.cbxHPFdB_2, QRect(385, 10, 71, 20)},
        {ui.label_7, QRect(460, 13, 31, 16)},   {ui.cbxHPFSlope, QRect(493, 10, 71, 20)},
        {ui.label_24, QRect(350, 13, 31, 16)},  {ui.cbxLPFdB_3, QRect(385, 10, 71, 20)},
        {ui.label_8, QRect(460, 13, 31, 18)},   {ui.cbxLPFSlope, QRect(493, 11, 71, 20)},
        {ui.widget_HighPass, highRow},          {ui.widget_LowPass, lowRow},
    };
    // These frequency controls are wider than the compact ones: the slider spans x 86 to 253 and
    // the box x 260 to 337.
    places += frequencyControls(ui, QRect(260, 13, 77, 18), QRect(86, 11, 167, 22));
    return places;
}

// Fills one ChannelLayout per Group enumerator, at the index layoutGroup returns for that group's
// channels.
std::array<ChannelLayout, 7> groupLayouts(Ui::WidgetOutChannel& ui)
{
    using Show = ModeOverlay::Show;
    const QRect tall(0, 15, 950, 400);
    // Every group except effects hides the link button and both side panels; effects shows the
    // panels and hides only the button.
    const QList<QWidget*> sidePanelsAndLink = {ui.ButtonMicLink, ui.widget_4, ui.widget_5};
    std::array<ChannelLayout, 7> groups;

    ChannelLayout& mics = groups[Mics];
    mics.lockRect = QRect(0, 2, 950, 400);
    mics.lockGroup = LockOverlays::Group::A;
    mics.lockMask = 0x02;
    mics.mode = {Show::Hidden, {}};
    mics.modeLower = {Show::Hidden, {}};
    // Only the microphones' link button reflects the link flag; every other group leaves
    // micLinkFromImage false.
    mics.micLinkFromImage = true;
    mics.hidden = sidePanelsAndLink;
    mics.places = compactRows(ui, ui.cbxHPFdB, ui.cbxLPFdB);
    mics.sheets = rowSheets(ui, "dalay12_1");

    // Music sets no places, sheets or shown widgets, so its layout step has nothing to place or
    // restyle.
    ChannelLayout& music = groups[Music];
    music.lockRect = QRect(0, 2, 950, 400);
    music.lockGroup = LockOverlays::Group::B;
    music.lockMask = 0x02;
    music.mode = {Show::Hidden, {}};
    music.modeLower = {Show::Hidden, {}};
    music.hidden = sidePanelsAndLink;

    // The subwoofer sets only the upper mode overlay; modeLower keeps its default, Untouched.
    ChannelLayout& subwoofer = groups[Subwoofer];
    subwoofer.lockRect = tall;
    subwoofer.lockGroup = LockOverlays::Group::B;
    subwoofer.lockMask = 0x20;
    subwoofer.mode = {Show::InAutoMode, tall};
    subwoofer.hidden = sidePanelsAndLink;
    subwoofer.places = wideRows(ui, QRect(0, 0, 350, 45), QRect(0, 30, 350, 45));
    subwoofer.sheets = rowSheets(ui, "dalay12");

    ChannelLayout& centre = groups[Centre];
    // Centre starts as a full copy of the subwoofer, so it must come after the subwoofer is
    // filled. It then differs only in its lock mask and its wider rows (578 against 350).
    centre = subwoofer;
    centre.lockMask = 0x80;
    centre.places = wideRows(ui, QRect(0, 15, 578, 45), QRect(0, 50, 578, 45));

    ChannelLayout& effects = groups[Effects];
    effects.lockRect = tall;
    effects.lockGroup = LockOverlays::Group::A;
    effects.lockMask = 0x04;
    effects.mode = {Show::Hidden, {}};
    effects.modeLower = {Show::Hidden, {}};
    effects.hidden = {ui.ButtonMicLink};
    effects.shown = {ui.widget_4, ui.widget_5};
    // Effects places the rows at y 10 and 50 with the wide frequency controls; its steepness and
    // slope boxes get no placement.
    effects.places = {{ui.widget_HighPass, QRect(0, 10, 350, 45)}, {ui.widget_LowPass, QRect(0, 50, 350, 45)}};
    effects.places += frequencyControls(ui, QRect(260, 13, 77, 18), QRect(86, 11, 167, 22));
    effects.sheets = rowSheets(ui, "dalay12");

    ChannelLayout& main = groups[Main];
    main.lockRect = tall;
    main.lockGroup = LockOverlays::Group::C;
    main.lockMask = 0x01;
    // Main's upper mode overlay covers 311 of the lock rect's 400-pixel height.
    main.mode = {Show::InAutoMode, QRect(0, 15, 950, 311)};
    main.modeLower = {Show::Hidden, {}};
    main.hidden = sidePanelsAndLink;

    // The surround rows are the microphones' rows, with the steepness boxes that hold the
    // surround slopes; the overlays frame exactly them. The overlays do not reach the EQ
    // buttons, so they name them.
    ChannelLayout& surround = groups[Surround];
    surround.lockRect = QRect(0, 15, 650, 400);
    surround.lockGroup = LockOverlays::Group::A;
    surround.lockMask = 0x80;
    // The two surround overlays split the area: the upper one is 380 wide from y 15 to 315, the
    // lower one 630 wide from y 315 to 415.
    surround.mode = {Show::InAutoMode, QRect(0, 15, 380, 300)};
    surround.modeLower = {Show::InAutoMode, QRect(0, 315, 630, 100)};
    surround.lockedBeyond = {ui.btnOutEQReset, ui.btnBypass};
    surround.hidden = sidePanelsAndLink;
    surround.shown = {ui.label_7, ui.label_8, ui.label_23, ui.label_24};
    surround.places = compactRows(ui, ui.cbxHPFdB_3, ui.cbxLPFdB_3);
    // Reuses the microphones' sheet list, which is why the microphones are filled first.
    surround.sheets = mics.sheets;
    return groups;
}

// Columns of the channel setup table: channels 0 and 1, 2, 3, 4, 5, 6 and 11, 7, 8, 9 and 10.
constexpr std::array<int, 12> kSetupColumn = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 5};

// One row of the channel setup table: S shown, H hidden, - left alone, A by the auxiliary
// output mode (the channel's AuxModeRule).
struct VisibilityRow
{
    QList<QWidget*> widgets;
    const char* cells; // one per column
};

std::array<ChannelSetup, 12> channelSetups(Ui::WidgetOutChannel& ui)
{
    // Crossover slider ranges per setup column. Column 6 (channel 7) has none, so its setup leaves
    // both optionals empty.
    const std::array<std::optional<FilterRange>, 9> highPass = {
        FilterRange{34, 394}, FilterRange{34, 155}, FilterRange{34, 155}, FilterRange{34, 238}, FilterRange{34, 176},
        FilterRange{34, 238}, std::nullopt, FilterRange{34, 155}, FilterRange{34, 394}};
    const std::array<std::optional<FilterRange>, 9> lowPass = {
        FilterRange{35, 395}, FilterRange{367, 395}, FilterRange{367, 395}, FilterRange{65, 275}, FilterRange{286, 394},
        FilterRange{346, 395}, std::nullopt, FilterRange{367, 395}, FilterRange{35, 395}};
    // Slope item limits exist only for column 0 (channels 0 and 1, limit 2), column 3 (channel 4,
    // limit 3) and column 4 (channel 5, limit 2).
    const std::array<std::optional<int>, 9> itemLimit = {2, {}, {}, 3, 2, {}, {}, {}, {}};

    // Each cell string needs a character for every column 0 to 8, because the loop indexes it by
    // column without a length check.
    const QList<VisibilityRow> rows = {
        {{ui.sldrOutHPFFreq, ui.spbxOutHPFFreq, ui.sldrOutLPFFreq, ui.spbxOutLPFFreq}, "SSSSSSHHS"},
        {{ui.widget_HighPass}, "SHHAASHHS"},
        {{ui.widget_LowPass}, "SHHAHSHHS"},
        {{ui.cbxHPFdB, ui.cbxLPFdB}, "SHSHHH--H"},
        {{ui.cbxHPFdB_2}, "HHHSSH--H"},
        {{ui.cbxLPFdB_2}, "HHHHHH--H"},
        {{ui.cbxHPFdB_3}, "HHHHHH--S"},
        {{ui.cbxLPFdB_3}, "HHHSHH--S"},
        {{ui.cbxHPFSlope}, "SSSSSHHHS"},
        {{ui.cbxLPFSlope}, "SSSSHHHHS"},
        {{ui.label_7, ui.label_23}, "S--SSH---"},
        {{ui.label_8, ui.label_24}, "S--S-H---"},
        {{ui.spbxOutHPFFreq_mike, ui.spbxOutLPFFreq_mike}, "HHHHHHHHH"},
        {{ui.widget_6}, "HSSHHHHHH"},
        {{ui.widget_7}, "HHHAAHSSH"},
        {{ui.widget_MICInput_Select}, "HHHHHHHHH"},
        {{ui.widget_LovTAR}, "H--HHHHHH"},
    };

    const QRect trimPanel(-20, 180, 450, 160);
    const QRect sidePanel(90, 320, 441, 75);
    std::array<ChannelSetup, 12> setups;
    for (int ch = 0; ch < 12; ++ch) {
        // Example: channel 9 reads column 8. From the cbxHPFdB_3 row "HHHHHH--S" it takes S and
        // shows that box, while the label rows give '-' and put their labels in neither list.
        const int column = kSetupColumn[size_t(ch)];
        ChannelSetup& setup = setups[size_t(ch)];
        setup.highPass = highPass[size_t(column)];
        setup.lowPass = lowPass[size_t(column)];
        setup.slopeItemLimit = itemLimit[size_t(column)];
        setup.appendLinkwitzRiley = ch == 4;
        for (const VisibilityRow& row : rows) {
            const char cell = row.cells[column];
            // Both '-' and 'A' add nothing here. The 'A' widgets are left to the channel's aux
            // rule; for example, widget_HighPass is 'A' for channels 4 and 5 (columns 3 and 4).
            if (cell == 'S')
                setup.shown += row.widgets;
            else if (cell == 'H')
                setup.hidden += row.widgets;
        }
        // Only channels 0, 2, 3, 4, 5, 7 and 8 get placements. Channel 1 shares column 0 with
        // channel 0 but falls to the default and gets none.
        switch (ch) {
        case 0:
            setup.places = {{ui.widget_MICInput_Select, QRect(0, 13, 87, 152)}};
            break;
        case 2:
            // Channels 2 and 3 share the trim panel rect and differ only in where widget_LovTAR
            // goes: x 360 for channel 2, x 810 for channel 3.
            setup.places = {{ui.widget_6, trimPanel}, {ui.widget_LovTAR, QRect(360, 50, 91, 161)}};
            break;
        case 3:
            setup.places = {{ui.widget_6, trimPanel}, {ui.widget_LovTAR, QRect(810, 50, 91, 161)}};
            break;
        case 4:
            setup.places = {{ui.widget_7, sidePanel}};
            // For channel 4, the filter modes show both crossover rows and hide widget_7; the
            // panel modes do the reverse.
            setup.aux = AuxModeRule{{ui.widget_HighPass, ui.widget_LowPass},
                                    {ui.widget_7},
                                    {ui.widget_7},
                                    {ui.widget_HighPass, ui.widget_LowPass}};
            break;
        case 5:
            setup.places = {{ui.widget_7, sidePanel}};
            // Channel 5 differs from channel 4 only in its filter modes, which show just the
            // high-pass row and hide the low-pass row along with widget_7.
            setup.aux = AuxModeRule{{ui.widget_HighPass},
                                    {ui.widget_LowPass, ui.widget_7},
                                    {ui.widget_7},
                                    {ui.widget_HighPass, ui.widget_LowPass}};
            break;
        case 7:
        case 8:
            setup.places = {{ui.widget_7, sidePanel}};
            break;
        default:
            break;
        }
    }
    return setups;
}

} // namespace

ChannelLayouts ChannelLayouts::build(Ui::WidgetOutChannel& ui)
{
    ChannelLayouts layouts;
    layouts.groups = groupLayouts(ui);
    layouts.channels = channelSetups(ui);
    // Like channel 4's own rule, except that its filter modes also hide widget_6.
    layouts.subwooferModeChange = AuxModeRule{{ui.widget_HighPass, ui.widget_LowPass},
                                              {ui.widget_7, ui.widget_6},
                                              {ui.widget_7},
                                              {ui.widget_HighPass, ui.widget_LowPass}};
    return layouts;
}

int ChannelLayouts::layoutGroup(int ch)
{
    // Channels 6 and 11 both map to Effects, 7 and 8 to Main, and 9 and 10 to Surround.
    static constexpr std::array<int, 12> kGroups = {Mics,   Mics, Music, Music,    Subwoofer, Centre,
                                                    Effects, Main, Main,  Surround, Surround,  Effects};
    // Out-of-range channels are clamped: -1 reads index 0 (Mics) and 15 reads index 11 (Effects).
    return kGroups[size_t(qBound(0, ch, 11))];
}
