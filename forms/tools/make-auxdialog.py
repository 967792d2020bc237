#!/usr/bin/env python3
"""Writes forms/auxdialog.ui, the form of the auxiliary parameter dialog, from its tables.

The dialog has about three hundred widgets whose names, classes, ranges, start values and
texts the dialog's code and tests rely on; writing them as tables keeps each row in one place.
The output is the same byte for byte on every run (a test regenerates and compares it).

Usage: make-auxdialog.py [output]   (default: auxdialog.ui beside this script's folder)
"""

import uiwriter
from uiwriter import LEFT, RIGHT, VEIL, font_parts, geometry, typed

# ---------------------------------------------------------------------------------------------
# Item lists (index 0 first)

SLOPES = ["平直"] + [f"-{db}dB{kind}" for db in (12, 18, 24, 36, 48)
                     for kind in ("贝塞尔", "巴特沃斯", "林奎瑞利")]
PHASES = ["0 度", "180 度"]
OFF_ON = ["关", "开"]
ECHO_MODES = ["单回声", "立体声", "双回声"]
REVERB_TYPES = ["关", "房间", "小厅", "大厅", "教堂", "大教堂", "人声"]
ROOM_SIZES = ["小", "中", "大"]
RATIOS_9 = ["1:1", "2:1", "4:1", "6:1", "8:1", "10:1", "12:1", "14:1", "16:1"]
RATIOS_7 = ["2:1", "4:1", "8:1", "16:1", "32:1", "64:1", "128:1"]
KNEES = ["关", "硬拐点", "软拐点1", "软拐点2", "软拐点3", "软拐点4", "软拐点5"]


# ---------------------------------------------------------------------------------------------
# Widgets


def markup(kind, value):
    """The markup of a (kind, value) property: a font is its size in points or a (family,
    points) pair, a double any number."""
    if kind == "font":
        family, points = (None, value) if isinstance(value, int) else value
        return typed(kind, font_parts(points, family, bold=False if family else None))
    if kind == "double":
        return typed(kind, float(value))
    return typed(kind, value)


class Widget(uiwriter.Widget):
    """A widget of a natural size (width x height) that place() puts into its parent; its
    properties are given as (name, kind, value) triples and its items as texts."""

    def __init__(self, cls, name, width, height=20, props=None, items=None, title=None):
        super().__init__(cls, name, *[(key, markup(kind, value)) for key, kind, value in props or []],
                         items=[typed("string", text) for text in items or []], title=title)
        self.width = width
        self.height = height
        self.rect = None

    def add(self, *widgets):
        self.children.extend(widgets)
        return self

    def properties(self):
        """Where place() put the widget (a tab page has no geometry of its own), then the rest."""
        placed = [geometry(*self.rect)] if self.rect is not None and self.title is None else []
        return placed + self.props


def label(name, text, width=90):
    return Widget("QLabel", name, width, props=[("text", "string", text)])


def slider(name, lo, hi, page=None, wheel=True, width=120):
    props = [("focusPolicy", "enum", "Qt::WheelFocus")] if wheel else []
    props += [("minimum", "number", lo), ("maximum", "number", hi)]
    if page is not None:
        props.append(("pageStep", "number", page))
    props.append(("orientation", "enum", "Qt::Horizontal"))
    return Widget("QSlider", name, width, props=props)


def spin(cls, name, lo, hi, start=None, suffix=None, step=None, right=False, buttons=True,
         special=None, width=80):
    props = []
    if right:
        props.append(("alignment", "set", RIGHT))
    if not buttons:
        props.append(("buttonSymbols", "enum", "QAbstractSpinBox::NoButtons"))
    if special is not None:
        props.append(("specialValueText", "string", special))
    if suffix is not None:
        props.append(("suffix", "string", suffix))
    props += [("minimum", "number", lo), ("maximum", "number", hi)]
    if step is not None:
        props.append(("singleStep", "number", step))
    if start is not None:
        props.append(("value", "number", start))
    return Widget(cls, name, width, props=props)


def dspin(cls, name, lo, hi, decimals, start=None, suffix=None, step=None, right=False,
          special=None, points=None, align=None, nearest=False, width=80):
    props = []
    if points:
        props.append(("font", "font", points))
    if right:
        props.append(("alignment", "set", RIGHT))
    if align:
        props.append(("alignment", "set", align))
    if nearest:
        props.append(("correctionMode", "enum", "QAbstractSpinBox::CorrectToNearestValue"))
    if special is not None:
        props.append(("specialValueText", "string", special))
    if suffix is not None:
        props.append(("suffix", "string", suffix))
    props += [("decimals", "number", decimals), ("minimum", "double", lo), ("maximum", "double", hi)]
    if step is not None:
        props.append(("singleStep", "double", step))
    if start is not None:
        props.append(("value", "double", start))
    return Widget(cls, name, width, props=props)


def combo(name, items, visible=None, font=None, width=90, current=None):
    props = []
    if current is not None:
        props.append(("currentIndex", "number", current))
    if font:
        props.append(("font", "font", font))
    if visible is not None:
        props.append(("maxVisibleItems", "number", visible))
    return Widget(uiwriter.COMBO, name, width, props=props, items=items)


def radio(name, text, checked):
    props = [("text", "string", text)]
    if checked:
        props.append(("checked", "bool", "true"))
    return Widget("QRadioButton", name, 50, 17, props=props)


def check(name, tooltip):
    return Widget("QCheckBox", name, 20, props=[("toolTip", "string", tooltip), ("text", "string", "")])


def group(name, title, width, height, cls="QGroupBox"):
    props = [("title", "string", title)] if cls == "QGroupBox" else []
    return Widget(cls, name, width, height, props=props)


def overlay(name, width, height):
    return Widget("QWidget", name, width, height, props=[("styleSheet", "string", VEIL)])


def place(widget, x, y, width=None, height=None):
    widget.rect = (x, y, width or widget.width, height or widget.height)
    return widget


def rows(parent, table, x, y, pitch):
    """Places rows of widgets left to right, one row under the other, into parent."""
    for row in table:
        left = x
        for widget in row:
            parent.add(place(widget, left, y))
            left += widget.width + 5
        y += pitch
    return y


# Shared settings of the compressor panel
def thr_box(name, low, high, cls="QDoubleSpinBoxCliced", **extra):
    return dspin(cls, name, low, high, 1, suffix="dBu", step=0.5, points=10, width=75, **extra)


def ratio_combo(name, items, visible):
    return combo(name, items, visible, font=10, width=75)


def switch_combo(name, items):
    return combo(name, items, font=("新宋体", 9), width=75)


# ---------------------------------------------------------------------------------------------
# The dialog, in the order setupUi creates it

PAGE_WIDTH = 855      # a tab page inside the 861 x 471 tab widget
BEYOND = PAGE_WIDTH + 20
ECHO_CAPTION = 100    # the caption column of the echo groups
ECHO_SLIDER = 110     # their sliders, beside it
ECHO_MS_BOX = 66      # their boxes in milliseconds: "100毫秒" whole beside the arrows
REVERB_CAPTION = 115  # the caption column of the early reflections group: "早期反射声/混响平衡"


def dialog_controls():
    controls = []
    y = 600
    for caption, text, name, hi, value in (
            ("label_2", "音乐激励低音", "horizontalSlider", 10, "text_label1"),
            ("label", "音乐激励高音", "horizontalSlider_2", 10, "text_label2"),
            ("label_3", "音乐激励输出", "horizontalSlider_3", 10, "text_label3"),
            ("label_8", "混响门阀值", "horizontalSlider_8", 127, "text_label8")):
        controls += [place(label(caption, text), 10, y), place(slider(name, 0, hi), 105, y),
                     place(label(value, "TextLabel", 60), 230, y)]
        y += 25
    controls.append(place(Widget("QPushButton", "pushButton", 75, 23,
                                 props=[("text", "string", "读参数")]), 10, y + 5))
    controls.append(place(Widget("QPushButton", "pushButton_2", 39, 75,
                                 props=[("font", "font", ("宋体", 17)),
                                        ("text", "string", "关\n闭")]), 937 - 39, 10))
    return controls


def finish_page(page, low_cut, high_cut, lock):
    """A tab page's last rows: the low-cut and high-cut rows beyond its right edge, then the lock
    overlay, raised with every child in turn so that it ends on top."""
    table = []
    for (caption, text, sld, box, slope_caption, slope), (lo, hi) in ((low_cut, (35, 238)), (high_cut, (346, 394))):
        table.append([label(caption, text, 60), slider(sld, lo, hi),
                      spin("CFreqSpinBox", box, lo, hi, None, "Hz", buttons=False),
                      label(slope_caption, "斜率", 30), combo(slope, SLOPES, 16, font=10, width=120)])
    rows(page, table, BEYOND, 10, 30)
    page.add(place(lock, 0, 0))
    page.zorder = [child.name for child in page.children]


def echo_page():
    page = group("tab_2", None, PAGE_WIDTH, 445, cls="QWidget")
    page.title = "回声"

    def reverb_sends(name, title, x, send, tap):
        """An echo's sends into the reverb: the send on the strip, its tap's below the edge."""
        strip = place(group(name, title, 401, 51), x, 385)
        for (caption, text, sld, box, phase_caption, phase), y in ((send, 20), (tap, 60)):
            rows(strip, [[label(caption, text), slider(sld, 0, 100),
                          spin("QSpinBoxCliced", box, 0, 100, 5, "%", width=60),
                          label(phase_caption, "相位", 30), combo(phase, PHASES, 1, width=65)]], 10, y, 25)
        return strip

    g3 = reverb_sends("groupBox_3", "回声1", 10,
                      ("label_45", "回声到混响音量", "echo1_to_REV_vol", "spinBox_echo1_to_REV_vol",
                       "label_46", "comecho1_to_REV_phase"),
                      ("label_50", "回声抽头到混响音量", "echo1_subtap1_to_REV_vol", "spinBox_echo1_subtap1_to_MR_2",
                       "label_52", "comecho1_subtap1_to_REV_phase"))
    g4 = reverb_sends("groupBox_4", "回声2", 420,
                      ("label_56", "回声到混响音量", "echo2_to_REV_vol", "spinBox_echo2_to_REV_vol",
                       "label_63", "comecho2_to_REV_phase"),
                      ("label_60", "回声抽头到混响音量", "echo2_subtap1_to_REV_vol", "spinBox_echo2_subtap1_to_REV",
                       "label_64", "comecho2_subtap1_to_REV_phase"))

    # The echo groups' rows share one caption column, wide enough for "回声到右声道音量"; the
    # sliders give up what it takes, so that every row still ends inside its group.
    def caption(name, text):
        return label(name, text, ECHO_CAPTION)

    def send_row(caption_name, text, sld, box, phase_caption=None, phase=None):
        row = [caption(caption_name, text), slider(sld, 0, 100, width=ECHO_SLIDER),
               spin("QSpinBoxCliced", box, 0, 100, 5, "%", width=60)]
        if phase:
            row += [label(phase_caption, "相位", 30), combo(phase, PHASES, 1, width=65)]
        return row

    g11 = place(group("groupBox_11", "回声1", 400, 261), 10, 75)
    rows(g11, [
        [caption("label_79", "时间"), slider("sld1_echo_delay", 0, 100, width=ECHO_SLIDER),
         spin("QSpinBoxCliced", "spinBox_echo_delay", 100, 600, 200, "毫秒", step=5, right=True, width=ECHO_MS_BOX)],
        [caption("label_80", "深度"), slider("sldr1_echo_depth", 0, 90, width=ECHO_SLIDER),
         spin("QSpinBoxCliced", "spinBox_echo_depth", 0, 90, 90, "%", right=True, width=60)],
        send_row("label_47", "回声到左声道音量", "echo1_to_ML_vol", "spinBoxecho1_to_ML_vol",
                 "label_41", "comecho1_to_ML_phase"),
        send_row("label_42", "回声到右声道音量", "echo1_to_MR_vol", "spinBox_echo1_to_MR_vol",
                 "label_44", "comecho1_to_MR_phase"),
        send_row("label_9", "低频阻尼", "horizontalSlider_9", "spinBox_horizontal"),
        send_row("label_10", "高频阻尼", "horizontalSlider_10", "spinBox_Slider_10"),
    ], 10, 20, 38)
    rows(g11, [
        send_row("label_43", "抽头延时百分比", "echo1_subtap1_delay_percent", "spinBox_echo1_subtap1_delay"),
        send_row("label_48", "抽头到主左音量", "echo1_subtap1_to_ML_vol", "spinBox_echo1_subtap1_to_ML",
                 "label_54", "comecho1_subtap1_to_ML_phase"),
        send_row("label_49", "抽头到主右音量", "echo1_subtap1_to_MR_vol", "spinBox_echo1_subtap1_to_MR",
                 "label_53", "comecho1_subtap1_to_MR_phase"),
    ], 10, 270, 25)

    phase_frame = place(group("groupBox_sub_phase12_4", "", 114, 17), 700, 10)
    phase_frame.add(place(radio("btn_echo_phase_0", "0", True), 5, 0),
                    place(radio("btn_echo_phase_180", "180", False), 60, 0))

    g12 = place(group("groupBox_12", "回声2", 401, 261), 420, 75)
    rows(g12, [
        [caption("label_112", "时间"), slider("sld1_echo_delay_2", 0, 100, page=1, width=ECHO_SLIDER),
         spin("QSpinBoxCliced", "spinBox_echo_delay_2", 100, 600, 100, "毫秒", step=5, right=True, width=ECHO_MS_BOX)],
        [caption("label_111", "深度"), slider("sldr1_echo_depth_2", 0, 90, width=ECHO_SLIDER),
         spin("QSpinBoxCliced", "spinBox_echo_depth_2", 0, 90, 90, "%", right=True, width=60)],
        [caption("label_114", "预延时"), slider("sldr1_echo2_predelay", 0, 250, width=ECHO_SLIDER),
         spin("QSpinBoxCliced", "spinBox_echo2_predelay", 0, 250, 100, "毫秒", right=True, width=ECHO_MS_BOX)],
        send_row("label_57", "回声到左声道音量", "echo2_to_ML_vol", "spinBox_echo2_to_ML_vol",
                 "label_61", "comecho2_to_ML_phase"),
        send_row("label_51", "回声到右声道音量", "echo2_to_MR_vol", "spinBox_echo2_to_MR_vol",
                 "label_62", "comecho2_to_MR_phase"),
        send_row("label_4", "低频阻尼", "horizontalSlider_4", "spinBox_Slider_4"),
        send_row("label_5", "高频阻尼", "horizontalSlider_5", "spinBox_Slider_5"),
    ], 10, 20, 33)
    rows(g12, [
        send_row("label_55", "抽头延时百分比", "echo2_subtap1_delay_percent", "spinBox_echo2_subtap1_delay"),
        send_row("label_58", "抽头到主左音量：", "echo2_subtap1_to_ML_vol", "spinBox_echo2_subtap1_to_ML",
                 "label_66", "comecho2_subtap1_to_ML_phase"),
        send_row("label_59", "抽头到主右音量", "echo2_subtap1_to_MR_vol", "spinBox_echo2_subtap1_to_MR",
                 "label_65", "comecho2_subtap1_to_MR_phase"),
    ], 10, 270, 25)

    page.add(g3, g4, g11, phase_frame, g12)
    rows(page, [
        [label("groupBox_phase_5", "模式", 40), combo("comboBox_echo_type", ECHO_MODES),
         label("label_18", "回声音量", 60), slider("sldr1_echo_vol", 0, 61, width=150),
         dspin("QDoubleSpinBoxCliced", "spinBox_echo_vol", -30.5, 0.0, 1, start=-30.5, suffix="dB", step=0.5,
               right=True, special="静音"),
         label("groupBox_phase_2", "相位", 40)],
        [label("label_113", "预延时", 40), slider("sldr1_echo_predelay", 0, 250, width=150),
         spin("QSpinBoxCliced", "spinBox_echo_predelay", 0, 250, 200, "毫秒", right=True)],
    ], 10, 10, 30)
    rows(page, [[label("label_17", "回声到混响", 70), combo("comboBox_echo_to_rev", OFF_ON, width=60)]],
         10, 350, 25)
    finish_page(page, ("label_33", "回声低切", "echo_LPFSlider_12", "echo_LPFspinBox", "label_40",
                       "comboBox_echo_LPS"),
                ("label_34", "回声高切", "echo_HPFSlider_13", "echo_HPFspinBox_2", "label_39",
                 "echo_HPScomboBox_2"),
                overlay("HTR_com_2", 831, 441))
    return page


def reverb_page():
    page = group("tab_3", None, PAGE_WIDTH, 445, cls="QWidget")
    page.title = "混响"

    g5 = place(group("groupBox_5", "", 681, 71), 10, 75)
    rows(g5, [
        [label("label_69", "早期反射声散射度", REVERB_CAPTION), slider("rev_Diffusion", 0, 100),
         dspin("QDoubleSpinBoxCliced", "SpinBox_rev_Diffusion", 0, 100, 0, suffix="%", width=60),
         label("label_73", "空间大小", 60), combo("comrev_size", ROOM_SIZES, 2, width=60, current=0)],
        [label("label_76", "早期反射声/混响平衡", REVERB_CAPTION), slider("reflection_balance", 0, 100),
         spin("QSpinBox", "text_reflection_balance", 0, 100, None, "%", width=60)],
    ], 10, 18, 25)
    rows(g5, [
        [label("label_67", "预低通", REVERB_CAPTION), slider("rev_pre_low_pass_filter", 0, 9),
         dspin("LOWFRQSpinBox", "low_pass_filter_SpinBox", 8, 17, 0, suffix="kHz", width=60)],
        [label("label_74", "预高通", REVERB_CAPTION), slider("rev_prehp_freq", 0, 20),
         dspin("QDoubleSpinBoxCliced", "SpinBox_rev_prehp_freq", 0, 1000, 0, start=50, suffix="Hz", step=50,
               special="off", width=60)],
    ], 10, 80, 25)

    phase_frame = place(group("groupBox_sub_phase12_5", "", 111, 17), 700, 10)
    phase_frame.add(place(radio("btn_rev_phase_0", "0", False), 5, 0),
                    place(radio("btn_rev_phase_180", "180", False), 60, 0))

    page.add(g5, phase_frame)
    rows(page, [
        [label("groupBox_phase_4", "预置模式", 60), combo("comboBox_rev_type", REVERB_TYPES),
         label("label_115", "混响音量", 60), slider("sldr1_rev_vol", 0, 61),
         dspin("QDoubleSpinBoxCliced", "spinBox_rev_vol", -30.5, 0.0, 1, start=-12.5, suffix="dB", step=0.5,
               right=True, special="静音"),
         label("groupBox_phase_3", "相位", 40)],
        [label("label_117", "混响时间", 60), slider("sldr1_rev_delay", 0, 55),
         dspin("QDoubleSpinBoxCliced", "SpinBox_rev_delay", 0.5, 6.0, 1, start=5.5, suffix="秒", step=0.1,
               right=True),
         label("label_116", "预延时", 60), slider("sldr1_rev_predelay", 0, 25),
         spin("QSpinBoxCliced", "spinBox_rev_predelay", 0, 250, 250, "毫秒", step=10, right=True)],
    ], 10, 10, 30)
    rows(page, [
        [label("label_68", "音调频率", 90), slider("rev_tone_freq", 0, 100),
         spin("QSpinBox", "SpinBox_rev_tone_freq", 0, 100, None, "%", width=60),
         label("label_7", "音调增益", 60), slider("horizontalSlider_7", 0, 48),
         dspin("QDoubleSpinBoxCliced", "SpinBox_tone", -12.0, 12.0, 1, start=0.0, suffix="dB", step=0.5)],
        [label("label_6", "高频阻尼", 90), slider("horizontalSlider_6", 0, 100),
         dspin("QDoubleSpinBoxCliced", "SpinBox_filter", 0, 100, 0, suffix="%", width=60)],
        [label("label_118", "混响温暖度", 90), slider("horizontalSlider_revVol_1", 0, 127),
         spin("QSpinBox", "SpinBox_revVol", 0, 100, None, "%", width=60)],
        [label("label_119", "混响调制速度", 90), slider("horizontalSlider_Revspeed", 0, 127),
         spin("QSpinBox", "SpinBox_Revspeed", 0, 127, width=60)],
        [label("label_120", "混响预设", 90), slider("horizontalSlider_RevPreset", 0, 4),
         spin("QSpinBox", "SpinBox_RevsPreset", 0, 4, width=60)],
    ], 10, 155, 30)
    finish_page(page, ("label_35", "混响低切", "rev_LPFSlider_14", "rev_LPFspinBox_3", "label_38",
                       "rev_LPScomboBox_3"),
                ("label_36", "混响高切", "rev_HPFSlider_15", "rev_HPFspinBox_4", "label_37", "rev_HPScomboBox_4"),
                overlay("HTR_com", 761, 371))
    return page


def compressor_rows(group_widget, table, pitch, y=20, x=8):
    """A group's rows, caption left, slider middle, box right; fitted into the group's height
    unless a pitch is given."""
    return rows(group_widget, table, x, y, pitch)


def pair_rows(entries):
    """The rows of one channel pair (or single channel) of the compressor panel."""
    table = []
    for caption, text, sld, lo, hi, page, box in entries:
        table.append([label(caption, text, 95), slider(sld, lo, hi, page=page, width=95), box])
    return table


def switch_row(a_caption, a_text, a_combo, b_caption, b_text, b_combo):
    return [label(a_caption, a_text, 70), a_combo, label(b_caption, b_text, 70), b_combo]


def music_like_group(name, title, width, height, names, ratio_visible):
    """Music, main and surround: attack and release as table indexes, seven ratios, off/on."""
    g = group(name, title, width, height)
    (att_l, att_r, rel_l, rel_r, thr_l, thr_r, rat_l, rat_r, sw_l, sw_r) = names
    page = None if name == "groupBox_7" else 1
    table = pair_rows([
        (att_l[0], att_l[1], att_l[2], 0, 127, page, spin("CCOMP_ATTACKSpinBox", att_l[3], 0, 127, suffix="ms", width=75)),
        (att_r[0], att_r[1], att_r[2], 0, 127, page, spin("CCOMP_ATTACKSpinBox", att_r[3], 0, 127, suffix="ms", width=75)),
        (rel_l[0], rel_l[1], rel_l[2], 0, 127, page, spin("CCOMP_RELEASESpinBox", rel_l[3], 0, 127, suffix="S", width=75)),
        (rel_r[0], rel_r[1], rel_r[2], 0, 127, page, spin("CCOMP_RELEASESpinBox", rel_r[3], 0, 127, suffix="S", width=75)),
        (thr_l[0], thr_l[1], thr_l[2], 0, 80, 1, thr_l[3]),
        (thr_r[0], thr_r[1], thr_r[2], 0, 80, 1, thr_r[3]),
        (rat_l[0], rat_l[1], rat_l[2], 0, 6, 1, ratio_combo(rat_l[3], RATIOS_7, ratio_visible)),
        (rat_r[0], rat_r[1], rat_r[2], 0, 6, 1, ratio_combo(rat_r[3], RATIOS_7, ratio_visible)),
    ])
    table.append(switch_row(sw_l[0], sw_l[1], switch_combo(sw_l[2], OFF_ON),
                            sw_r[0], sw_r[1], switch_combo(sw_r[2], OFF_ON)))
    compressor_rows(g, table, (height - 22) // 9)
    return g


def compressor_panel():
    panel = place(group("widget", None, 241, 141, cls="QWidget"), 1050, 760)

    surround = place(music_like_group("groupBox_2", "辅助", 291, 181, (
        ("label_19", "压缩上冲时间1", "surrSlider_18", "spinBox_surr20"),
        ("label_20", "压缩上冲时间2", "surrSlider_19", "spinBox_surr19"),
        ("label_24", "压缩释放时间1", "surrSlider_20", "spinBox_surr18"),
        ("label_29", "压缩释放时间2", "surrSlider_21", "spinBox_surr17"),
        ("label_89", "阀值1", "comp1_Slider_15", thr_box("compSpinBox_16", -40.0, 0.0, start=-40.0)),
        ("label_90", "阀值2", "comp1_Slider_16", thr_box("compSpinBox_15", -40.0, 0.0, start=-40.0)),
        ("label_102", "比例1", "comp1_Slider_23", "comp_comboBox_7"),
        ("label_101", "比例2", "comp1_Slider_24", "comp_comboBox_15"),
        ("label_99", "开关/拐点 1", "Lsurr_switch"),
        ("label_100", "开关/拐点 2", "Rsurr_switch")), 8), 5, 5)

    music = place(music_like_group("groupBox_7", "音乐", 350, 250, (
        ("label_15", "压缩上冲时间左", "musSlider_14", "spinBox_mus5"),
        ("label_16", "压缩上冲时间右", "musSlider_15", "spinBox_mus6"),
        ("label_23", "压缩释放时间左", "musSlider_16", "spinBox_mus7"),
        ("label_25", "压缩释放时间右", "musSlider_17", "spinBox_mus8"),
        ("label_83", "阀值左", "comp1_Slider_11",
         thr_box("compSpinBox_12", -40.0, 0.0, start=-40.0, align=LEFT, nearest=True)),
        ("label_84", "阀值右", "comp1_Slider_12", thr_box("compSpinBox_11", -40.0, 0.0, start=-40.0)),
        ("label_105", "比例左", "comp1_Slider_19", "comp_comboBox_3"),
        ("label_106", "比例右", "comp1_Slider_20", "comp_comboBox_4"),
        ("label_95", "开关/拐点 左", "Lmus_switch"),
        ("label_96", "开关/拐点 右", "Rmus_switch")), 11), 10, 10)

    main = music_like_group("groupBox_8", "主输出", 350, 250, (
        ("label_77", "压缩上冲时间左", "mainSlider_16", "spinBox_main16"),
        ("label_78", "压缩上冲时间右", "mainSlider_17", "spinBox_main15"),
        ("label_26", "压缩释放时间左", "mainSlider_19", "spinBox_main14"),
        ("label_21", "压缩释放时间右", "mainSlider_18", "spinBox_main13"),
        ("label_88", "阀值左", "comp1_Slider_13", thr_box("compSpinBox_14", -40.0, 0.0, start=-40.0)),
        ("label_87", "阀值右", "comp1_Slider_14", thr_box("compSpinBox_13", -40.0, 0.0, start=-40.0)),
        ("label_103", "比例左", "comp1_Slider_21", "comp_comboBox_5"),
        ("label_104", "比例右", "comp1_Slider_22", "comp_comboBox_6"),
        ("label_97", "开关/拐点 左", "Lmain_switch"),
        ("label_98", "开关/拐点 右", "Rmain_switch")), 6)
    place(main, 15, 15)
    # The empty surround group sits below the main group's lower edge, created before its rows;
    # the overlay covers the right part from just left of the spin-box column.
    main.children.insert(0, place(group("groupBox_10", "环绕", 200, 40), 10, 260))
    main.add(place(overlay("HTR_main", 411, 241), 195, 0))

    mic = place(group("groupBox", "话筒", 350, 250), 0, -150)
    mic_table = pair_rows([
        ("label_13", "压缩上冲时间A", "micSlider_12", 0, 1000, None,
         spin("QSpinBoxCliced", "spinBoxmic1", 0, 1000, suffix="ms", width=75)),
        ("label_14", "压缩上冲时间B", "micSlider_13", 0, 1000, None,
         spin("QSpinBoxCliced", "spinBox_mic2", 0, 1000, suffix="ms", width=75)),
        ("label_28", "压缩释放时间A", "micSlider_14", 0, 1000, None,
         spin("QSpinBoxCliced", "spinBox_mic3", 0, 1000, suffix="ms", width=75)),
        ("label_27", "压缩释放时间B", "micSlider_15", 0, 1000, None,
         spin("QSpinBoxCliced", "spinBox_mic4", 0, 1000, suffix="ms", width=75)),
        ("label_85", "阀值A", "comp1_Slider_7", 0, 80, None, thr_box("compSpinBox_10", -40.0, 0.0, start=-40.0)),
        ("label_86", "阀值B", "comp1_Slider_9", 0, 80, None, thr_box("compSpinBox_8", -40.0, 0.0, start=-40.0)),
        ("label_91", "比例A", "comp1_Slider_17", 0, 8, None, ratio_combo("comp_comboBox", RATIOS_9, 8)),
        ("label_92", "比例B", "comp1_Slider_18", 0, 8, None, ratio_combo("comp_comboBox_2", RATIOS_9, 8)),
    ])
    mic_table.append(switch_row("label_93", "开关/拐点 A", switch_combo("AMIC_switch", KNEES),
                                "label_94", "开关/拐点 B", switch_combo("BMIC_switch", KNEES)))
    compressor_rows(mic, mic_table, 25)

    centre = place(group("groupBox_6", "中置", 350, 145), -110, 0)
    compressor_rows(centre, pair_rows([
        ("label_22", "压缩上冲时间", "centSlider_20", 0, 1000, None,
         spin("QSpinBoxCliced", "spinBox_cent11", 0, 1000, suffix="ms", width=75)),
        ("label_31", "压缩释放时间", "centSlider_21", 0, 1000, None,
         spin("QSpinBoxCliced", "spinBox_cent12", 0, 1000, suffix="ms", width=75)),
        ("label_81", "阀值", "comp1_Slider_25", 0, 69, None, thr_box("compSpinBox_26", -20.0, 14.5, start=-20.0)),
        ("label_107", "比例", "comp1_Slider_27", 0, 8, None, ratio_combo("comp_comboBox_16", RATIOS_9, 8)),
    ]) + [[label("label_110", "开关/拐点", 95), switch_combo("cent_switch", KNEES)]], 24)
    centre.add(place(label("label_70", "链接", 30), 250, 0), place(check("checkBoxlinkmic", "话筒通道链接"), 285, 0))

    panel.add(
        surround, music, main,
        place(check("checkBoxlinkmain", "主输出通道链接"), 200, 5), place(label("label_75", "链接", 30), 165, 5),
        place(overlay("HTR_surr", 401, 281), 0, 0),
        place(check("checkBoxlinsur", "环绕通道链接"), 200, 30), place(label("label_71", "链接", 30), 165, 30),
        place(overlay("HTR_mus", 391, 241), 5, 5),
        place(label("label_12", "TextLabel", 60), 170, 110), place(label("label_11", "混响阀值", 60), 5, 110),
        place(slider("horizontalSlider_11", 0, 127, width=95), 70, 110),
        place(label("label_72", "链接", 30), 165, 55), place(check("checkBoxlinmus", "音乐通道链接"), 200, 55),
        place(overlay("HTR_mic_2", 391, 241), 0, -150), mic,
        place(overlay("HTR_cent", 401, 151), -110, 0), centre)
    return panel


def subwoofer_group():
    g = place(group("groupBox_9", "超低音", 350, 71), 400, 600)
    compressor_rows(g, pair_rows([
        ("label_30", "压缩上冲时间", "subSlider_21", 0, 1000, None,
         spin("QSpinBoxCliced", "spinBox_sub9", 0, 1000, suffix="ms", width=75)),
        ("label_32", "压缩释放时间", "subSlider_22", 0, 1000, None,
         spin("QSpinBoxCliced", "spinBox_sub10", 0, 1000, suffix="ms", width=75)),
    ]), 24)
    # From the threshold on, the rows lie below the group's lower edge.
    threshold = [label("label_82", "阀值", 95), slider("comp1_Slider_26", 0, 69, wheel=False, width=95),
                 thr_box("compSpinBox_25", -20.0, 14.5, cls="QDoubleSpinBox", start=-20.0)]
    ratio = [label("label_109", "比例", 95), slider("comp1_Slider_28", 0, 8, wheel=False, width=95),
             ratio_combo("comp_comboBox_17", RATIOS_9, 8)]
    knee = [label("label_108", "开关/拐点 ", 95), switch_combo("sub_switch", KNEES)]
    compressor_rows(g, [threshold, ratio, knee], 24, y=80)
    return g


def build():
    dialog = place(Widget("QDialog", "AuxDialog", 937, 582,
                          props=[("minimumSize", "size", (855, 493)), ("windowTitle", "string", "")]), 0, 0)
    tabs = place(Widget("QTabWidget", "tabWidget", 861, 471,
                        props=[("focusPolicy", "enum", "Qt::ClickFocus"), ("currentIndex", "number", 1)]), 0, 0)
    tabs.add(echo_page(), reverb_page())
    dialog.add(*dialog_controls())
    dialog.add(tabs, compressor_panel(), place(overlay("HTR_sub", 361, 81), 395, 595), subwoofer_group())
    return dialog


# ---------------------------------------------------------------------------------------------
# XML

CUSTOM_WIDGETS = [(cls, base, "paramspinbox.h") for cls, base in (
    ("QSpinBoxCliced", "QSpinBox"),
    ("QDoubleSpinBoxCliced", "QDoubleSpinBox"),
    ("CFreqSpinBox", "QSpinBox"),
    ("LOWFRQSpinBox", "QDoubleSpinBox"),
    ("CCOMP_ATTACKSpinBox", "QSpinBox"),
    ("CCOMP_RELEASESpinBox", "QSpinBox"),
)] + [uiwriter.COMBO_WIDGET]


def ui_text():
    body = build().lines(1, " ", levels=None) + uiwriter.custom_widgets(CUSTOM_WIDGETS, " ", " ", levels=None)
    return uiwriter.ui_text("AuxDialog", body,
                            comment="Written by forms/tools/make-auxdialog.py; edit the script, not this file.")


if __name__ == "__main__":
    uiwriter.write_form(ui_text(), __doc__.splitlines()[0], "auxdialog.ui")
