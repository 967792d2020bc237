#!/usr/bin/env python3
"""Writes forms/formdevicesetup.ui, the device settings form, from the tables below.

Run from the repository root: forms/tools/make-formdevicesetup.py > forms/formdevicesetup.ui
(or make-formdevicesetup.py [--output] FILE). The output is the same byte for byte on every run.
"""
import uiwriter
from uiwriter import RIGHT, VEIL, WHITE, Widget, font_parts, geometry, prop, sheet, typed

BOX_STYLE = "background-color: rgb(63, 63, 63);"
PAGE_STYLE = "background-color: rgba(63, 63, 63, 255);\ncolor: rgb(255, 255, 255);"
BACK95 = "background-image: url(:/buttons/images/but/backbmp1_95.png);"


def widget(cls, name, geo, props=(), children=(), items=(), zorder=()):
    """One widget at geo with (name, kind, value) properties, children and item texts."""
    return Widget(cls, name, geometry(*geo), *[prop(key, kind, value) for key, kind, value in props],
                  children=children, items=[typed("string", text) for text in items], zorder=zorder)


class RunTogether(Widget):
    """The embedded page's element as the form has always had it: its opening tag and properties
    run on into its first child's first line, and its closing tag follows its last child's."""

    def lines(self, depth, unit, levels=0):
        lines = super().lines(depth, unit, levels)
        head = 1 + len(self.props)
        return ["".join(lines[:head + 1])] + lines[head + 1:-2] + [lines[-2] + lines[-1]]


def label(name, geo, text, extra=()):
    return widget("QLabel", name, geo, [("text", "string", text), *extra])


def combo(name, geo, items, extra=()):
    return widget("QComboBox", name, geo, extra, items=items)


def button(name, geo, text, extra=()):
    return widget("QPushButton", name, geo, [("text", "string", text), *extra])


def panel(name, geo, style):
    return widget("QWidget", name, geo, [("styleSheet", "string", style)])


def double_box(name, geo, decimals, lo, hi, step, special="", suffix="", align=True, value=None):
    props = [("styleSheet", "string", BOX_STYLE), ("decimals", "number", decimals),
             ("minimum", "double", lo), ("maximum", "double", hi), ("singleStep", "double", step)]
    if align:
        props.insert(1, ("alignment", "set", RIGHT))
    if special:
        props.append(("specialValueText", "string", special))
    if suffix:
        props.append(("suffix", "string", suffix))
    props.append(("value", "double", lo if value is None else value))
    return widget("QDoubleSpinBoxCliced", name, geo, props)


def int_box(cls, name, geo, lo, hi, value=None, suffix="", extra=()):
    props = [("minimum", "number", lo), ("maximum", "number", hi)]
    if value is not None:
        props.append(("value", "number", value))
    if suffix:
        props.append(("suffix", "string", suffix))
    return widget(cls, name, geo, props + list(extra))


NO_TRACKING = [("keyboardTracking", "bool", "false"),
               ("buttonSymbols", "enum", "QAbstractSpinBox::UpDownArrows")]

VOLUME = (0, 0, 50, 1)
HALF_DB = (1, -30.5, 6.0, 0.5, "静音", "dB")
SUB_DB = (1, -30.5, 10.0, 0.5, "静音", "dB")
EQ_MAX = (1, 6.0, 12.0, 0.1, "", "dB")


def output_group(name, x, y, title, vol, eq, label_x=10, style=WHITE, main=False, before_eq=()):
    vol_label, vol_box, vol_kind = vol
    eq_label, eq_box = eq
    children = [
        label(vol_label[0], (label_x, 18, 101, 26), vol_label[1]),
        double_box(vol_box, (120, 18, 75, 26), *vol_kind, align=not main),
        label(eq_label, (label_x, 52, 101, 26), "均衡增益最大值"),
        *before_eq,
        double_box(eq_box, (120, 52, 75, 26), *EQ_MAX),
    ]
    return widget("QGroupBox", name, (x, y, 202, 88),
                  [("styleSheet", "string", style), ("title", "string", title)], children)


def boot_effect_buttons(suffix):
    """The load and store buttons of the boot effect that each top group keeps below its frame."""
    return [button(f"reloadprog{suffix}", (23, 60, 98, 24), "调用开机效果"),
            button(f"saveprog{suffix}", (23, 90, 98, 24), "存储开机效果")]


FIVE_ITEMS = ["自动保存", "用户程式1", "New Item", "New Item", "用户程式4"]

# groupBox_4 keeps the music input controls that lie below its frame.
music_box = [
    label("label_25", (-10, 296, 91, 20), "音频转换"),
    combo("comboBox_music_start", (92, 294, 81, 22), ["渐变", "立即"]),
    label("label_45", (-7, 230, 91, 20), "音频输入优先级"),
    combo("comboBox_music_spdif_2", (-7, 250, 121, 22), ["无", "模拟音乐输入优先", "数字音乐输入优先"]),
]

inner = [
    panel("THR_mike", (60, 20, 216, 171), VEIL),
    panel("THR_music", (290, 90, 216, 102), VEIL),
    panel("THR_eff", (520, 90, 216, 102), VEIL),
    panel("THR_main", (60, 200, 216, 102), VEIL),
    panel("THR_center", (290, 200, 216, 102), VEIL),
    panel("THR_sub", (520, 200, 216, 102), VEIL),
    panel("THR_sur", (433, 440, 191, 71), VEIL),
    panel("THR_mike_3", (287, 20, 451, 61), BACK95),
    output_group("groupBox_mike", 67, 100, "麦克风", (("label", "最大音量"), "spinbox_mike_max", VOLUME),
                 ("label_28", "spinbox_mike_peq_gain"),
                 style="color: rgb(255, 255, 255);\nbackground-color: rgba(255, 255, 255, 0);"),
    output_group("groupBox_4", 300, 100, "音乐", (("label_18", "最大音量"), "spinbox_music_max", VOLUME),
                 ("label_17", "spinbox_music_peq_gain"), before_eq=music_box),
    output_group("groupBox_5", 530, 100, "效果", (("label_3", "EffectMaxVol"), "spinbox_effect_max", VOLUME),
                 ("label_42", "spinbox_eff_peq_gain"), label_x=15),
    output_group("groupBox_7", 67, 210, "主输出", (("label_37", "最大音量"), "SpinBox_main_max", HALF_DB),
                 ("label_38", "spinbox_main_peq_gain"), main=True),
    output_group("groupBox_8", 300, 210, "中置", (("label_31", "最大音量"), "spinbox_cent_max", HALF_DB),
                 ("label_40", "spinbox_cent_peq_gain")),
    output_group("groupBox_2", 530, 210, "超低音", (("label_20", "最大音量"), "spinbox_sub_max", SUB_DB),
                 ("label_41", "spinbox_sub_peq_gain")),
    widget("QGroupBox", "groupBox_3", (67, 30, 202, 41), [("title", "string", "")], [
        label("label_12", (10, 9, 61, 26), "开机模式", [("styleSheet", "string", WHITE)]),
        combo("comboBox_init_effect", (90, 10, 101, 23), FIVE_ITEMS,
              [("styleSheet", "string", "color: rgb(255, 255, 255);\nbackground-color: rgb(63, 66, 71);")]),
        *boot_effect_buttons(""),
    ]),
    widget("QGroupBox", "groupBox_11", (391, 30, 341, 41), [("title", "string", "")], [
        label("label_49", (10, 9, 241, 26), "切换模式是否改变音乐、话筒、效果音量", [("styleSheet", "string", WHITE)]),
        combo("comboBox_sw_mode_is_change", (260, 9, 71, 26), FIVE_ITEMS,
              [("styleSheet", "string", "color: rgb(43, 43, 43);\nbackground-color: rgba(255, 255, 255, 200);")]),
        *boot_effect_buttons("_3"),
    ]),
    widget("QGroupBox", "groupBox_12", (67, 320, 318, 41), [("title", "string", "")], [
        label("label_46", (5, 10, 80, 21), "蓝牙名称：",
              [("styleSheet", "string", WHITE), ("alignment", "set", "Qt::AlignCenter")]),
        widget("QLineEdit", "bleNameEdit", (92, 10, 153, 20),
               [("font", "font", font_parts(9, "Arial")),
                ("maxLength", "number", 26), ("text", "string", "Pondrake_ABCDEFGHIJKL")]),
        button("bleNameModifyBtn", (250, 8, 51, 23), "修改",
               [("styleSheet", "string", "background-color: rgb(79, 79, 79);")]),
        label("label_50", (70, 10, 0, 16), "Pondrake_ABCDEFGH"),
        *boot_effect_buttons("_2"),
    ]),
    button("btnopen", (383, 460, 98, 24), "Open", [("styleSheet", "string", "")]),
    button("btnsave", (493, 460, 98, 24), "保存", [("styleSheet", "string", "")]),
    widget("QCheckBox", "checkBox_auto_lock", (283, 460, 91, 20), [("text", "string", "自动上锁")]),
    widget("QPushButton", "btnclose", (854, 10, 27, 29),
           [("styleSheet", "string", "color: rgba(176, 176, 176, 176);"), ("text", "string", "")]),
    label("label_30", (3, 450, 91, 20), "音频输入"),
    combo("comboBox_music_spdif", (102, 450, 81, 22), ["模拟"]),
    label("label_24", (663, 460, 91, 20), "音源选择"),
    combo("comboBox_music_line_input_select", (762, 460, 81, 22), ["IN1", "IN2", "光纤"]),
    label("label_43", (662, 490, 91, 20), "音乐变调"),
    combo("comboBox_ptif", (756, 490, 91, 22), ["自动恢复", "不自动恢复"], [("maxVisibleItems", "number", 1)]),
    label("label_22", (662, 520, 91, 20), "检测阀值"),
    int_box("COKGainSpinBox", "spinbox_music_check_threshold", (756, 520, 81, 22), 0, 60, 60, "dB",
            NO_TRACKING + [("alignment", "set", RIGHT)]),
    label("label_23", (662, 550, 91, 20), "检测时间"),
    int_box("QSpinBoxCliced", "spinbox_music_check_time", (756, 550, 81, 22), 0, 60, None, "秒",
            [("alignment", "set", RIGHT)]),
    label("label_27", (473, 440, 91, 20), "检测时间"),
    int_box("QSpinBoxCliced", "spinbox_mike_check_time", (563, 440, 81, 22), 0, 60, None, "秒"),
    label("label_26", (473, 480, 91, 20), "检测阀值"),
    int_box("COKGainSpinBox", "spinbox_mike_check_threshold", (562, 480, 81, 22), 0, 60, 60, "dB", NO_TRACKING),
    label("label_44", (463, 450, 91, 20), "▼演唱/热舞"),
    widget("QGroupBox", "groupBox_6", (423, 620, 191, 71), [("title", "string", "辅助1")], [
        label("label_36", (10, 18, 101, 26), "最大音量"),
        double_box("SpinBox_surr_max", (110, 18, 75, 26), *HALF_DB, value=0.0),
        label("label_39", (10, 44, 101, 26), "均衡增益最大值"),
        double_box("spinbox_surr_peq_gain", (110, 44, 75, 26), *EQ_MAX),
    ]),
    widget("QGroupBox", "groupBox_10", (673, 620, 191, 71), [("title", "string", "辅助2")], [
        label("label_47", (10, 18, 101, 26), "最大音量"),
        double_box("SpinBox_surr_max_3", (110, 18, 75, 26), *HALF_DB, value=0.0),
        label("label_48", (10, 44, 101, 26), "均衡增益最大值"),
        double_box("spinbox_surr_peq_gain_3", (110, 44, 75, 26), *EQ_MAX),
    ]),
]

inits = [("spinbox_music_init", None), ("spinbox_mike_init", None), ("spinbox_cent_init", 60),
         ("spinbox_surround_init", 60), ("spinbox_sub_init", None), ("spinbox_effect_init", None)]
init_children = []
for row, (name, value) in enumerate(inits):
    caption = "效果初始音量" if name == "spinbox_effect_init" else "初始音量"
    init_children.append(label(f"label_init_{row}", (5, 20 + row * 21, 50, 20), caption))
    init_children.append(int_box("COKGainSpinBox", name, (55, 20 + row * 21, 60, 20), 0, 60, value, "dB"))

agc = widget("QGroupBox", "groupBox_mike_2", (513, 730, 151, 61), [("title", "string", "音乐音量自动均衡")], [
    widget("QCheckBox", "checkBox_AGC_ONOFF", (33, 15, 111, 20), [("text", "string", "音量自动均衡")]),
    label("label_29", (-3, 40, 61, 20), "检测时间"),
    combo("comboBox_att", (63, 37, 61, 22), ["短", "中", "长"], [("maxCount", "number", 3)]),
    int_box("QSpinBoxCliced", "spinbox_AGC_attack_time", (270, 28, 51, 20), 2, 9),
    int_box("QSpinBoxCliced", "spinbox_AGC_decay_time", (270, 48, 51, 20), 2, 9),
    label("label_6", (-10, 68, 81, 20), "信号提升增益"),
    int_box("QSpinBoxCliced", "spinbox_AGC_Attack_gain", (70, 68, 61, 20), 0, 12, 12, "dB", NO_TRACKING),
    label("label_10", (-10, 88, 81, 20), "信号衰减增益"),
    int_box("QSpinBoxCliced", "spinbox_AGC_decay_gain", (70, 88, 61, 20), 0, 12, 12, "dB"),
    widget("QSlider", "slider_agc_att", (60, 100, 71, 16),
           [("focusPolicy", "enum", "Qt::WheelFocus"), ("minimum", "number", 2), ("maximum", "number", 9),
            ("orientation", "enum", "Qt::Horizontal")]),
    widget("QSlider", "slider_agc_decay", (60, 113, 71, 16),
           [("focusPolicy", "enum", "Qt::WheelFocus"), ("minimum", "number", 2), ("maximum", "number", 9),
            ("orientation", "enum", "Qt::Horizontal")]),
    label("label_35", (-10, 110, 71, 20), "恢复时间"),
    label("label_13", (140, 75, 91, 20), "大信号检测阀值"),
    int_box("QSpinBoxCliced", "spinbox_AGC_bigsig_thre", (230, 75, 61, 20), -60, 15, 15, "dBu"),
    label("label_14", (140, 95, 91, 20), "小信号检测阀值"),
    int_box("QSpinBoxCliced", "spinbox_AGC_lowsig_thre", (230, 95, 61, 20), -60, 14, -30, "dBu"),
    label("label_15", (140, 115, 91, 20), "无信号检测阀值"),
    int_box("QSpinBoxCliced", "spinbox_AGC_nosig_thre", (230, 115, 61, 20), -60, 13, -45, "dBu"),
    combo("comboBox1", (153, 50, 91, 22), []),
])

SUB_DANCE = (1, -20.5, 10.0, 0.5, "静音", "dB")
outer = [
    widget("QGroupBox", "groupBox", (673, 750, 120, 151), [("title", "string", "GroupBox")], init_children),
    agc,
    label("label_16", (283, 820, 91, 20), "受音乐音量控制"),
    combo("comboBox_sub_vol_by_music", (313, 840, 61, 22), ["是", "否"]),
    label("label_9", (203, 880, 91, 20), "操作模式"),
    combo("comboBox_sub_mode", (301, 878, 61, 22), ["自动", "手动"]),
    label("label_7", (325, 903, 91, 20), "演唱音量"),
    double_box("spinbox_sub_sing", (423, 897, 75, 22), *SUB_DANCE, value=0.0),
    label("label_8", (325, 922, 91, 20), "热舞音量"),
    double_box("spinbox_sub_dance", (423, 920, 75, 22), *SUB_DANCE, value=0.0),
    button("btnread", (533, 709, 40, 20), "Read", [("styleSheet", "string", "")]),
    label("label_11", (723, 730, 91, 20), "程式调用选择"),
    combo("comboBox_program_select", (813, 730, 61, 22), ["预设", "用户"]),
    widget("QGroupBox", "groupBox_9", (333, 730, 171, 35), [("title", "string", "环绕")], [
        label("label_33", (10, 10, 71, 20), "最大音量"),
        int_box("COKGainSpinBox", "spinbox_surround_max", (90, 10, 71, 20), 0, 60, 60, "dB"),
    ]),
    panel("THR_main_3", (0, 290, 330, 60), BACK95),
]

devicesetup = RunTogether("QWidget", "devicesetupwidget", geometry(-60, -20, 751, 381),
                          ("font", typed("font", font_parts(10))), sheet(""),
                          children=inner)

ZORDER = """THR_main THR_center THR_sub THR_eff THR_music THR_mike btnsave groupBox_4 checkBox_auto_lock btnclose
groupBox_2 groupBox_mike btnopen groupBox_8 groupBox_3 groupBox_5 groupBox_6 groupBox_7 THR_sur groupBox_10 label_30
comboBox_music_spdif label_22 label_43 comboBox_music_line_input_select spinbox_music_check_time label_24
comboBox_ptif spinbox_music_check_threshold label_23 label_27 label_44 label_26 spinbox_mike_check_threshold
spinbox_mike_check_time THR_mike_3 groupBox_11 groupBox_12 THR_main_3 devicesetupwidget groupBox groupBox_mike_2
label_16 comboBox_sub_vol_by_music comboBox_sub_mode label_9 spinbox_sub_dance label_7 spinbox_sub_sing label_8
btnread label_11 comboBox_program_select groupBox_9""".split()

CUSTOM = [("QSpinBoxCliced", "QSpinBox", "spinboxcliced.h"), ("QDoubleSpinBoxCliced", "QDoubleSpinBox", "spinboxcliced.h"),
          ("COKGainSpinBox", "QSpinBox", "paramspinbox.h")]

form = widget("QWidget", "FormDeviceSetup", (0, 0, 691, 364),
              [("windowTitle", "string", "Form"), ("styleSheet", "string", PAGE_STYLE)],
              [devicesetup] + outer, zorder=ZORDER)

if __name__ == "__main__":
    body = form.lines(0, "") + uiwriter.custom_widgets(CUSTOM, "", "")
    uiwriter.write_form(uiwriter.ui_text("FormDeviceSetup", body, pad=""), __doc__.splitlines()[0])
