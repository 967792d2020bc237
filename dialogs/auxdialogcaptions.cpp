/*
 * Builds, for the effect dialog, one list of Caption entries that each tie a widget and one of its
 * properties (suffix, special-value text, combo items, tab text, group title, text or tool tip) to
 * an English and a Chinese wording. Shared item lists sit in file-level constants and are spread
 * over several combos by addItems. Widgets that share a wording go through addCaptionToEach, and
 * one-off entries are built in place. The function only reads the form and returns the table by
 * value. The tab positions it stores are taken from the tab widget at the moment it runs.
 */
#include "auxdialogcaptions.h"

#include "linktooltips.h"
#include "ui_auxdialog.h"

#include <utility>

namespace {

using P = Caption::Prop;
using Items = std::initializer_list<std::pair<const char*, const char*>>;

// Phase choices, English first and Chinese second as in every pair here, shared by the twelve echo
// send phase combos below.
const Items kPhases = {{"0°", "0 度"}, {"180°", "180 度"}};
// Off/on pair shared by the echo-to-reverb combo and six channel switch combos.
const Items kOffOn = {{"OFF", "关"}, {"ON", "开"}};
// Knee choices, off first, shared by four switch combos further down.
const Items kKnees = {{"OFF", "关"},           {"Hard Knee", "硬拐点"},   {"Soft Knee1", "软拐点1"},
                      {"Soft Knee2", "软拐点2"}, {"Soft Knee3", "软拐点3"}, {"Soft Knee4", "软拐点4"},
                      {"Soft Knee5", "软拐点5"}};
// Slope choices shared by the four echo and reverb cut combos: Flat first, then Bessel, Butwrth
// and L-R at each step from -12 to -48 dB.
const Items kSlopes = {{"Flat", "平直"},
                       {"-12dB Bessel", "-12dB贝塞尔"},
                       {"-12dB Butwrth", "-12dB巴特沃斯"},
                       {"-12dB L-R", "-12dB林奎瑞利"},
                       {"-18dB Bessel", "-18dB贝塞尔"},
                       {"-18dB Butwrth", "-18dB巴特沃斯"},
                       {"-18dB L-R", "-18dB林奎瑞利"},
                       {"-24dB Bessel", "-24dB贝塞尔"},
                       {"-24dB Butwrth", "-24dB巴特沃斯"},
                       {"-24dB L-R", "-24dB林奎瑞利"},
                       {"-36dB Bessel", "-36dB贝塞尔"},
                       {"-36dB Butwrth", "-36dB巴特沃斯"},
                       {"-36dB L-R", "-36dB林奎瑞利"},
                       {"-48dB Bessel", "-48dB贝塞尔"},
                       {"-48dB Butwrth", "-48dB巴特沃斯"},
                       {"-48dB L-R", "-48dB林奎瑞利"}};

// Hands the same item list to every widget given, so a set of combos with the same choices needs
// one call; an empty widget list adds nothing.
void addItems(std::vector<Caption>& table, std::initializer_list<QWidget*> combos, Items items)
{
    for (QWidget* combo : combos)
        addItemCaptions(table, combo, items);
}

} // namespace

std::vector<Caption> auxDialogCaptions(const Ui_AuxDialog& ui)
{
    // Filled only by appending, so entries keep the order of the calls below.
    std::vector<Caption> table;

    // Units and special values.
    addCaptionToEach(table,
                     {ui.spinBox_echo_delay, ui.spinBox_echo_delay_2, ui.spinBox_echo2_predelay,
                      ui.spinBox_echo_predelay, ui.spinBox_rev_predelay},
                     P::Suffix, "ms", "毫秒");
    // The reverb delay alone counts in seconds, so it gets its own entry instead of joining the
    // millisecond list; the index field stays 0 as in every entry that is not a tab.
    table.push_back({ui.SpinBox_rev_delay, P::Suffix, 0, "s", "秒", 0, 0});
    // Qt shows special-value text in place of a spin box's minimum, so both volume boxes read Mute
    // at their lowest setting.
    addCaptionToEach(table, {ui.spinBox_echo_vol, ui.spinBox_rev_vol}, P::SpecialValueText, "Mute", "静音");

    // Items.
    addItems(table,
             {ui.comecho1_to_REV_phase, ui.comecho1_subtap1_to_REV_phase, ui.comecho2_to_REV_phase,
              ui.comecho2_subtap1_to_REV_phase, ui.comecho1_to_ML_phase, ui.comecho1_to_MR_phase,
              ui.comecho1_subtap1_to_ML_phase, ui.comecho1_subtap1_to_MR_phase, ui.comecho2_to_ML_phase,
              ui.comecho2_to_MR_phase, ui.comecho2_subtap1_to_ML_phase, ui.comecho2_subtap1_to_MR_phase},
             kPhases);
    // The echo-to-reverb combo and the six channel switches all offer only off and on.
    addItems(table,
             {ui.comboBox_echo_to_rev, ui.Lsurr_switch, ui.Rsurr_switch, ui.Lmus_switch, ui.Rmus_switch,
              ui.Lmain_switch, ui.Rmain_switch},
             kOffOn);
    addItems(table, {ui.AMIC_switch, ui.BMIC_switch, ui.cent_switch, ui.sub_switch}, kKnees);
    // The same slope list serves the echo and reverb low and high cut combos alike.
    addItems(table, {ui.comboBox_echo_LPS, ui.echo_HPScomboBox_2, ui.rev_LPScomboBox_3, ui.rev_HPScomboBox_4},
             kSlopes);
    // Lists used by a single combo are passed inline instead of through a named constant.
    addItemCaptions(table, ui.comboBox_echo_type, {{"Mono", "单回声"}, {"Stereo", "立体声"}, {"Dual", "双回声"}});
    addItemCaptions(table, ui.comrev_size, {{"Small", "小"}, {"Medium", "中"}, {"Large", "大"}});
    addItemCaptions(table, ui.comboBox_rev_type,
                    {{"OFF", "关"},
                     {"Room", "房间"},
                     {"Small Hall", "小厅"},
                     {"Hall", "大厅"},
                     {"Church", "教堂"},
                     {"Cathedral", "大教堂"},
                     {"Vocal", "人声"}});

    // Tabs, groups and buttons.
    table.push_back({ui.tabWidget, P::TabText, ui.tabWidget->indexOf(ui.tab_2), "Echo", "回声", 0, 0});
    // Both tab entries carry the page position from indexOf in the index field; that position is
    // fixed when the table is built, and indexOf gives -1 for a page the tab widget does not hold.
    table.push_back({ui.tabWidget, P::TabText, ui.tabWidget->indexOf(ui.tab_3), "Reverb", "混响", 0, 0});
    // groupBox_3 and groupBox_11 share a title, as do groupBox_4 and groupBox_12 on the next line,
    // so each pair needs one call.
    addCaptionToEach(table, {ui.groupBox_3, ui.groupBox_11}, P::Title, "Echo1", "回声1");
    addCaptionToEach(table, {ui.groupBox_4, ui.groupBox_12}, P::Title, "Echo2", "回声2");
    // One-off group titles and button texts, gathered in a list and appended by one insert; the
    // Close entry is the only one here with a non-zero sixth field and a line break in its Chinese
    // text.
    const std::initializer_list<Caption> groupsAndButtons = {
        {ui.groupBox_2, P::Title, 0, "Aux", "辅助", 0, 0},
        {ui.groupBox_7, P::Title, 0, "Music", "音乐", 0, 0},
        {ui.groupBox_8, P::Title, 0, "Out L/R", "主输出", 0, 0},
        {ui.groupBox_10, P::Title, 0, "Surround", "环绕", 0, 0},
        {ui.groupBox, P::Title, 0, "Mic", "话筒", 0, 0},
        {ui.groupBox_6, P::Title, 0, "Center", "中置", 0, 0},
        {ui.groupBox_9, P::Title, 0, "Subwoofer", "超低音", 0, 0},
        {ui.pushButton, P::Text, 0, "Read", "读参数", 0, 0},
        {ui.pushButton_2, P::Text, 0, "Close", "关\n闭", 10, 0}, // one line across the narrow button
    };
    // vector::insert copies the whole list after what the earlier calls added.
    table.insert(table.end(), groupsAndButtons);

    // Echo captions.
    addCaptionToEach(table,
                     {ui.label_52, ui.label_64, ui.label_54, ui.label_53, ui.label_66, ui.label_65,
                      ui.groupBox_phase_2, ui.groupBox_phase_3},
                     P::Text, "Phase", "相位", 8);
    // The echo sends' phase captions have 30 px.
    addCaptionToEach(table, {ui.label_46, ui.label_63, ui.label_41, ui.label_44, ui.label_61, ui.label_62}, P::Text,
                     "Phase", "相位", 7);
    // Each call from here on gives one text to every label it lists; the lists run from one to
    // four labels.
    addCaptionToEach(table, {ui.label_45, ui.label_56}, P::Text, "Echo To Revb", "回声到混响音量");
    addCaptionToEach(table, {ui.label_50, ui.label_60}, P::Text, "Tap To Revb", "回声抽头到混响音量");
    addCaptionToEach(table, {ui.label_47, ui.label_57}, P::Text, "Echo To L", "回声到左声道音量");
    addCaptionToEach(table, {ui.label_42, ui.label_51}, P::Text, "Echo To R", "回声到右声道音量");
    addCaptionToEach(table, {ui.label_9, ui.label_4}, P::Text, "Low Damp", "低频阻尼");
    addCaptionToEach(table, {ui.label_10, ui.label_5, ui.label_6}, P::Text, "High Damp", "高频阻尼");
    addCaptionToEach(table, {ui.label_43, ui.label_55}, P::Text, "Tap Delay %", "抽头延时百分比");
    // label_48 and label_58 share the English text but not the Chinese, which for label_58 ends in
    // a full-width colon, so they take two calls.
    addCaptionToEach(table, {ui.label_48}, P::Text, "Tap To L", "抽头到主左音量");
    addCaptionToEach(table, {ui.label_58}, P::Text, "Tap To L", "抽头到主左音量：");
    addCaptionToEach(table, {ui.label_49, ui.label_59}, P::Text, "Tap To R", "抽头到主右音量");
    addCaptionToEach(table, {ui.label_114, ui.label_116}, P::Text, "PreDelay", "预延时");
    addCaptionToEach(table, {ui.label_39, ui.label_40, ui.label_38, ui.label_37}, P::Text, "Slope", "斜率");
    const std::initializer_list<Caption> echoAndReverb = {
        {ui.label_79, P::Text, 0, "ECHO Delay", "时间", 0, 0},
        {ui.label_80, P::Text, 0, "ECHO Depth", "深度", 0, 0},
        {ui.label_112, P::Text, 0, "ECHO2 Delay", "时间", 0, 0},
        {ui.label_111, P::Text, 0, "ECHO2 Depth", "深度", 0, 0},
        {ui.groupBox_phase_5, P::Text, 0, "Mode", "模式", 0, 0},
        {ui.label_113, P::Text, 0, "PreDly", "预延时", 8, 0},
        {ui.label_18, P::Text, 0, "Echo Vol", "回声音量", 0, 0},
        {ui.label_17, P::Text, 0, "EchoToRevb", "回声到混响", 0, 0},
        {ui.label_33, P::Text, 0, "Echo LowCut", "回声低切", 0, 0},
        {ui.label_34, P::Text, 0, "Echo HighCut", "回声高切", 0, 0},
        {ui.label_69, P::Text, 0, "Diffusion", "早期反射声散射度", 0, 0},
        {ui.label_73, P::Text, 0, "Room Size", "空间大小", 0, 0},
        {ui.label_76, P::Text, 0, "ER/Revb Balance", "早期反射声/混响平衡", 0, 0},
        {ui.label_67, P::Text, 0, "Pre LowPass", "预低通", 0, 0},
        {ui.label_74, P::Text, 0, "Pre HighPass", "预高通", 0, 0},
        {ui.groupBox_phase_4, P::Text, 0, "RevbMode", "预置模式", 0, 0},
        {ui.label_115, P::Text, 0, "Reverb Vol", "混响音量", 0, 0},
        {ui.label_117, P::Text, 0, "Time", "混响时间", 0, 0},
        {ui.label_68, P::Text, 0, "Tone Freq", "音调频率", 0, 0},
        {ui.label_7, P::Text, 0, "Tone Gain", "音调增益", 0, 0},
        {ui.label_118, P::Text, 0, "Warmth", "混响温暖度", 0, 0},
        {ui.label_119, P::Text, 0, "Mod Speed", "混响调制速度", 0, 0},
        {ui.label_120, P::Text, 0, "Preset", "混响预设", 0, 0},
        {ui.label_35, P::Text, 0, "Revb LowCut", "混响低切", 0, 0},
        {ui.label_36, P::Text, 0, "Revb HighCut", "混响高切", 0, 0},
        {ui.label_2, P::Text, 0, "Exciter Low", "音乐激励低音", 0, 0},
        {ui.label, P::Text, 0, "Exciter High", "音乐激励高音", 0, 0},
        {ui.label_3, P::Text, 0, "Exciter Out", "音乐激励输出", 0, 0},
        {ui.label_8, P::Text, 0, "Revb Gate", "混响门阀值", 0, 0},
        {ui.label_11, P::Text, 0, "Revb Threshold", "混响阀值", 0, 0},
    };
    // Appends the echo and reverb one-offs; PreDly is the only entry in that list with a non-zero
    // sixth field.
    table.insert(table.end(), echoAndReverb);

    // Compressors: attack, release, threshold, ratio and switch per channel. The music and main
    // output groups share their captions, as do the centre and subwoofer groups.
    addCaptionToEach(table, {ui.label_19}, P::Text, "Attack 1", "压缩上冲时间1");
    addCaptionToEach(table, {ui.label_20}, P::Text, "Attack 2", "压缩上冲时间2");
    addCaptionToEach(table, {ui.label_24}, P::Text, "Release 1", "压缩释放时间1");
    addCaptionToEach(table, {ui.label_29}, P::Text, "Release 2", "压缩释放时间2");
    addCaptionToEach(table, {ui.label_89}, P::Text, "Threshold 1", "阀值1");
    addCaptionToEach(table, {ui.label_90}, P::Text, "Threshold 2", "阀值2");
    addCaptionToEach(table, {ui.label_102}, P::Text, "Ratio 1", "比例1");
    addCaptionToEach(table, {ui.label_101}, P::Text, "Ratio 2", "比例2");
    // The Chinese knee captions name both the switch and the knee, in line with kKnees, whose
    // first item is off.
    addCaptionToEach(table, {ui.label_99}, P::Text, "Knee 1", "开关/拐点 1");
    addCaptionToEach(table, {ui.label_100}, P::Text, "Knee 2", "开关/拐点 2");
    // From here each L/R pair of calls covers two labels that share a text.
    addCaptionToEach(table, {ui.label_15, ui.label_77}, P::Text, "Attack L", "压缩上冲时间左");
    addCaptionToEach(table, {ui.label_16, ui.label_78}, P::Text, "Attack R", "压缩上冲时间右");
    addCaptionToEach(table, {ui.label_23, ui.label_26}, P::Text, "Release L", "压缩释放时间左");
    addCaptionToEach(table, {ui.label_25, ui.label_21}, P::Text, "Release R", "压缩释放时间右");
    addCaptionToEach(table, {ui.label_83, ui.label_88}, P::Text, "Threshold L", "阀值左");
    addCaptionToEach(table, {ui.label_84, ui.label_87}, P::Text, "Threshold R", "阀值右");
    addCaptionToEach(table, {ui.label_105, ui.label_103}, P::Text, "Ratio L", "比例左");
    addCaptionToEach(table, {ui.label_106, ui.label_104}, P::Text, "Ratio R", "比例右");
    addCaptionToEach(table, {ui.label_95, ui.label_97}, P::Text, "Knee L", "开关/拐点 左");
    addCaptionToEach(table, {ui.label_96, ui.label_98}, P::Text, "Knee R", "开关/拐点 右");
    // The A/B captions again belong to one label each.
    addCaptionToEach(table, {ui.label_13}, P::Text, "Attack A", "压缩上冲时间A");
    addCaptionToEach(table, {ui.label_14}, P::Text, "Attack B", "压缩上冲时间B");
    addCaptionToEach(table, {ui.label_28}, P::Text, "Release A", "压缩释放时间A");
    addCaptionToEach(table, {ui.label_27}, P::Text, "Release B", "压缩释放时间B");
    addCaptionToEach(table, {ui.label_85}, P::Text, "Threshold A", "阀值A");
    addCaptionToEach(table, {ui.label_86}, P::Text, "Threshold B", "阀值B");
    addCaptionToEach(table, {ui.label_91}, P::Text, "Ratio A", "比例A");
    addCaptionToEach(table, {ui.label_92}, P::Text, "Ratio B", "比例B");
    addCaptionToEach(table, {ui.label_93}, P::Text, "Knee A", "开关/拐点 A");
    addCaptionToEach(table, {ui.label_94}, P::Text, "Knee B", "开关/拐点 B");
    // The plain captions, without a number or side, are shared by two labels each.
    addCaptionToEach(table, {ui.label_22, ui.label_30}, P::Text, "Attack", "压缩上冲时间");
    addCaptionToEach(table, {ui.label_31, ui.label_32}, P::Text, "Release", "压缩释放时间");
    addCaptionToEach(table, {ui.label_81, ui.label_82}, P::Text, "Threshold", "阀值");
    addCaptionToEach(table, {ui.label_107, ui.label_109}, P::Text, "Ratio", "比例");
    // label_108's Chinese text ends in a space and label_110's does not, so they take separate
    // calls.
    addCaptionToEach(table, {ui.label_110}, P::Text, "Knee", "开关/拐点");
    addCaptionToEach(table, {ui.label_108}, P::Text, "Knee", "开关/拐点 ");
    // Four labels share the Link caption.
    addCaptionToEach(table, {ui.label_75, ui.label_71, ui.label_72, ui.label_70}, P::Text, "Link", "链接");
    // The link check boxes have no text, only a tool tip.
    const std::pair<QWidget*, statustext::Wording> linkTips[] = {
        {ui.checkBoxlinkmic, kMicrophoneLinkTip},
        {ui.checkBoxlinmus, kMusicLinkTip},
        {ui.checkBoxlinkmain, kMainLinkTip},
        {ui.checkBoxlinsur, kSurroundLinkTip},
    };
    // Each tip is a statustext::Wording whose english and chinese members fill the entry's two
    // wording fields; a tool tip has no index, so that field stays 0.
    for (const auto& [box, tip] : linkTips)
        table.push_back({box, P::ToolTip, 0, tip.english, tip.chinese, 0, 0});

    // Returned by value, holding every entry appended above in call order.
    return table;
}
