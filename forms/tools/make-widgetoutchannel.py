#!/usr/bin/python3
"""Write forms/widgetoutchannel.ui, the Designer form of the output channel editor.

The form holds some six hundred widgets that repeat a few patterns: fifteen parametric band
strips, ten graphic band strips, two crossover rows, fifteen parked strips and so on. They are
written here as tables (one row per family, with the rows that differ from the family's rule)
rather than by hand, so a change to a family changes every member alike.

    python3 forms/tools/make-widgetoutchannel.py            # rewrites forms/widgetoutchannel.ui
    python3 forms/tools/make-widgetoutchannel.py --output F # writes F instead

The output is the same byte for byte on every run; a test regenerates it into the build
folder and compares it with the checked-in form.
"""

import uiwriter
from uiwriter import (LEFT, RIGHT, VEIL, WHITE, Widget, boolean, custom_widgets, double, element, element_lines, enum,
                     font, geometry, number, sheet)

# ---------------------------------------------------------------------------------------------
# Property helpers of this form. Each returns one (name, value markup) pair.

CLICK, WHEEL, NOFOCUS = "Qt::ClickFocus", "Qt::WheelFocus", "Qt::NoFocus"
CENTRE = "Qt::AlignCenter"
FIELD_SHEET = "background-color: rgba(255, 255, 255, 0);\ncolor: rgb(255, 255, 255);"
COMBO_SHEET = "color: rgb(255, 255, 255);\nbackground-color: rgb(63, 66, 71);"
SHELF_FONT = ("Adobe 宋体 Std L", 9, True)


def focus(policy):
    return enum("focusPolicy", policy)


def text(value, notr=False):
    return ("text", uiwriter.string(value, notr))


def string(name, value):
    return (name, uiwriter.string(value))


def alignment(value):
    return ("alignment", element("set", value))


def vertical():
    return enum("orientation", "Qt::Vertical")


def horizontal():
    return enum("orientation", "Qt::Horizontal")


def size(name, w, h):
    return (name, uiwriter.size(w, h))


def item_texts(texts):
    return [uiwriter.string(item) for item in texts]


def suffix_n(base, band):
    """Widget names of bands 2 and up end in _band; band 1 uses the bare name."""
    return base if band == 1 else f"{base}_{band}"


# ---------------------------------------------------------------------------------------------
# Parametric band strips 1 to 15 (children of peqwidget).

STRIP_CREATION_ORDER = [6, 3, 2, 1, 5, 7, 4] + list(range(8, 16))


def gain_slider_sheet(name, band):
    groove = "background-image: url(:/JQZback/VE/gain_back_none.png);"
    box = "left:1px;top:-2px;bottom:0px;right:0px;width:24px;height:33px;"
    handle = f"{box}background-image: url(:/ve/VE/gain_handle.png);"
    pressed = f"{box}background-image: url(:/ve/VE/gain_handle03.png);"
    add_page = "margin:0px -2px 5px 0px;border-image: url(:/JQZback/VE/gainback2-1.png);"
    rules = [
        ("::groove:vertical", groove),
        ("::handle:vertical", handle),
        ("::handle:vertical:pressed", pressed),
    ]
    if band < 12:
        rules.append(("::handle:vertical:focus", pressed))
    rules.append(("::add-page:vertical", add_page))
    if band == 1:
        return "".join(f"#{name}{selector}{{{body}}}" for selector, body in rules)
    lines = ["/* gain slider of one band */", ""]
    for selector, body in rules:
        lines += [f"#{name}{selector}{{{body}}}", ""]
    return "\n".join(lines)


def band_strip(band):
    container = "widget_2" if band == 1 else f"widgetEQ_{band}"
    rule = f"#{container}{{background-image: url(:/JQZback/VE/gainback2.png);}}"
    strip_sheet = "\n" + rule if band == 1 else rule
    shelf = [font(*SHELF_FONT[1:2], family=SHELF_FONT[0], bold=True)]
    slider = suffix_n("sldrOutEQGain", band)
    children = [
        Widget("QPushButton", suffix_n("btnset0dB", band), geometry(0, 66, 28, 18), *shelf,
               focus(CLICK), sheet("")),
        # Its right edge stays on the strip: at x 32 its last column lay under the next strip.
        Widget("QSlider", slider, geometry(30, 9, 23, 182), focus(WHEEL),
               sheet(gain_slider_sheet(slider, band)), number("maximum", 360),
               number("pageStep", 1), number("value", 240), vertical()),
        Widget("QDoubleSpinBoxCliced", suffix_n("spbxOutEQGain", band),
               geometry(0, 200 if band == 2 else 199, 53, 18), font(9), focus(WHEEL),
               sheet(FIELD_SHEET), alignment(LEFT),
               enum("buttonSymbols", "QAbstractSpinBox::PlusMinus" if band >= 13
                    else "QAbstractSpinBox::UpDownArrows"),
               boolean("keyboardTracking", False), string("suffix", ""), number("decimals", 1),
               double("minimum", -24.0), double("maximum", 12.0), double("singleStep", 0.1)),
        # No arrows: a band's column is as wide as its boxes, and the top of the range,
        # "20200.0", takes 44 of the field's 47 pixels. Wheel, keys and typing still set it.
        Widget("CFreqSpinBox", suffix_n("spbxOutEQFreq", band), geometry(0, 218, 53, 20), font(9),
               focus(WHEEL), sheet(FIELD_SHEET), boolean("wrapping", False), boolean("frame", True),
               alignment(LEFT), boolean("readOnly", False),
               enum("buttonSymbols", "QAbstractSpinBox::NoButtons"),
               boolean("keyboardTracking", False), string("suffix", ""), number("minimum", 0),
               number("maximum", 99)),
        Widget("QPushButton", suffix_n("btnOutEQBypass", band), geometry(1, 266, 48, 25),
               focus(CLICK), sheet("" if band >= 14 else WHITE), text(""),
               boolean("checkable", True)),
        Widget("CEQQSpinBox", suffix_n("spbxOutEQQ", band), geometry(0, 240, 53, 20), font(9),
               focus(WHEEL), sheet(FIELD_SHEET), alignment(LEFT),
               boolean("keyboardTracking", False)),
    ]
    peq_sheet = ""
    if band == 1:
        peq_sheet = ("#btnpeq_1{background-image: url(:/buttons/VE/PEQ_0.png);border:none;color:black;}"
                     "#btnpeq_1:checked{background:url(:/buttons/VE/PEQ_1.png);border:none;color:black;}")
    for kind, y, button_sheet in (("btnpeq", 116, peq_sheet), ("btnhs12", 141, ""), ("btnls12", 167, "")):
        children.append(Widget("QPushButton", f"{kind}_{band}", geometry(0, y, 17, 17), *shelf,
                               focus(CLICK), sheet(button_sheet), text(""), boolean("checkable", True)))
    if band <= 13:
        # Two digits keep the one digit's centre over the band.
        x, width = (18, 17) if 10 <= band <= 13 else (20, 12)
        children.append(Widget("QLabel", f"peq_id_{band}", geometry(x, 1 if band == 1 else 0, width, 12),
                               font(9, "Arial Black", True), sheet("color: rgb(252, 252, 252);"),
                               text(str(band))))
    props = [geometry(54 * (band - 1), 2, 54, 293), focus(CLICK), sheet(strip_sheet)]
    if band == 5:
        props.append(string("accessibleDescription", ""))
    return Widget("QWidget", container, *props, children=children)


def peq_panel():
    return Widget("QWidget", "peqwidget", geometry(498, 13, 820, 295), focus(CLICK),
                  sheet("background-image: url(:none.png);"),
                  children=[band_strip(band) for band in STRIP_CREATION_ORDER])


# ---------------------------------------------------------------------------------------------
# Parked strips 16 to 30: (band, container, parent, x, y). Parent None is the root.

PARKED = [
    (16, "widgetEQ_16", None, 100, 810),
    (17, "widgetEQ_17", "peqwidget_2", 108, 2),
    (18, "widgetEQ_18", "peqwidget_2", 54, 2),
    (19, "widget_3", "peqwidget_2", 0, 2),
    (20, "widgetEQ_19", None, 40, 810),
    (21, "widgetEQ_20", None, 160, 810),
    (22, "widgetEQ_21", "peqwidget_2", 162, 2),
    (23, "widgetEQ_22", None, 200, 810),
    (24, "widgetEQ_23", None, 262, 938),
    (25, "widgetEQ_24", None, 316, 938),
    (26, "widgetEQ_25", "peqwidget_2", 540, 2),
    (27, "widgetEQ_26", "peqwidget_2", 594, 2),
    (28, "widgetEQ_27", None, 288, 860),
    (29, "widgetEQ_28", None, 342, 860),
    (30, "widgetEQ_29", None, 396, 860),
]

TYPE_ITEMS = ["参量", "低音", "高音"]


def first_type_combo(name, geom):
    """The band type box whose first item is fixed when it is created."""
    return Widget(uiwriter.COMBO, name, geom, font(9, "Arial"), focus(WHEEL),
                  enum("sizeAdjustPolicy", "QComboBox::AdjustToContentsOnFirstShow"),
                  size("iconSize", 35, 20), boolean("duplicatesEnabled", True),
                  items=[uiwriter.string(TYPE_ITEMS[0], notr=True), *item_texts(TYPE_ITEMS[1:])])


def parked_strip(band, container, x, y):
    combo_geometry = geometry(0, 243, 53, 21)
    combo = (first_type_combo(f"cbxOutEQType_{band}", combo_geometry) if band == 19 else
             Widget(uiwriter.COMBO, f"cbxOutEQType_{band}", combo_geometry, font(9), focus(WHEEL),
                    items=item_texts(TYPE_ITEMS)))
    children = [
        Widget("QPushButton", f"btnset0dB_{band}", geometry(4, 2, 37, 25), font(10), focus(NOFOCUS),
               sheet(""), text("0dB")),
        Widget("QSlider", f"sldrOutEQGain_{band}", geometry(1, 30, 50, 145), focus(CLICK),
               number("maximum", 270), vertical()),
        Widget("QDoubleSpinBoxCliced", f"spbxOutEQGain_{band}", geometry(0, 180, 53, 18), font(9),
               focus(WHEEL), alignment(RIGHT), enum("buttonSymbols", "QAbstractSpinBox::PlusMinus"),
               string("suffix", ""), number("decimals", 1), double("minimum", -15.0),
               double("maximum", 12.0), double("singleStep", 0.1)),
        Widget("CFreqSpinBox", f"spbxOutEQFreq_{band}", geometry(0, 199, 53, 20), font(9), focus(WHEEL),
               boolean("wrapping", False), boolean("frame", True), alignment(RIGHT),
               boolean("readOnly", False), enum("buttonSymbols", "QAbstractSpinBox::UpDownArrows"),
               boolean("keyboardTracking", False), string("suffix", ""), number("minimum", 0),
               number("maximum", 99)),
        Widget("CEQQSpinBox", f"spbxOutEQQ_{band}", geometry(0, 221, 53, 20), font(9), focus(WHEEL),
               alignment(RIGHT)),
        combo,
        Widget("QPushButton", f"btnOutEQBypass_{band}", geometry(1, 266, 48, 25), focus(NOFOCUS),
               sheet(""), text(""), boolean("checkable", True)),
    ]
    props = [geometry(x, y, 53, 293), focus(CLICK)]
    if band in (20, 22):
        props.append(sheet(""))
    if band == 20:
        props.append(string("accessibleDescription", ""))
    return Widget("QWidget", container, *props, children=children)


def parked(parent):
    return [parked_strip(band, container, x, y)
            for band, container, holder, x, y in PARKED if holder == parent]


# ---------------------------------------------------------------------------------------------
# Graphic EQ panel.


def geq_strip(m):
    caption_font = [font(9)] if m == 1 else []
    return Widget("QWidget", f"widget_geq{m}", geometry(61 * (m - 1), 2, 60, 301), focus(NOFOCUS),
                  children=[
                      Widget("QPushButton", f"btnset0dB_g{m}", geometry(12, 2, 37, 17), font(10),
                             focus(CLICK), sheet(""), text("0dB")),
                      Widget("QLabel", f"str_g{m}", geometry(1, 240, 58, 16), *caption_font,
                             focus(NOFOCUS), text("40"), alignment(RIGHT)),
                      Widget("QSlider", f"slider_g{m}", geometry(10, 19, 50, 191), focus(WHEEL),
                             number("maximum", 270), vertical()),
                      Widget("QLabel", f"label_g{m}", geometry(1, 220, 58, 16), *caption_font,
                             focus(NOFOCUS), sheet(""), text("-12.0"), alignment(RIGHT)),
                  ])


def geq_panel():
    extras = [
        Widget("QSlider", "slider_g14", geometry(875, 310, 26, 96), focus(NOFOCUS),
               number("maximum", 270), vertical()),
        Widget("QSlider", "slider_g15", geometry(910, 310, 26, 96), focus(NOFOCUS),
               number("maximum", 270), vertical()),
        Widget("QLabel", "label_g14", geometry(875, 298, 35, 10), focus(NOFOCUS), text("-12.0")),
        Widget("QLabel", "label_g15", geometry(910, 298, 35, 10), focus(NOFOCUS), text("-12.0")),
        Widget("QLabel", "str_g14", geometry(879, 406, 21, 10), focus(NOFOCUS), text("16K")),
        Widget("QLabel", "str_g15", geometry(910, 406, 21, 10), focus(NOFOCUS), text("20K")),
    ]
    return Widget("QWidget", "geqwidget", geometry(520, 810, 41, 31), focus(NOFOCUS),
                  children=[geq_strip(m) for m in range(1, 11)] + extras)


# ---------------------------------------------------------------------------------------------
# Crossover rows: one table, the high-pass and the low-pass names side by side.

SLOPE_TYPES = ["贝塞尔", "巴特沃斯", "林奎瑞利"]
STEEPNESS = ["12dB", "18dB", "24dB"]


def crossover_row(high):
    def pick(high_name, low_name):
        return high_name if high else low_name

    label_sheet = sheet(WHITE)
    combo = [font(10), focus(WHEEL), sheet(COMBO_SHEET), number("maxVisibleItems", 16)]
    return Widget(
        "QWidget", pick("widget_HighPass", "widget_LowPass"), geometry(0, 310 if high else 360, 351, 45),
        focus(NOFOCUS), sheet(WHITE),
        children=[
            Widget("QLabel", pick("label_5", "label_6"), geometry(7, 13, 31, 18), font(10), focus(NOFOCUS),
                   label_sheet, text(pick("低切:", "高切:"))),
            Widget("QLabel", pick("label_15", "label_16"), geometry(46, 13, 31, 18), focus(NOFOCUS),
                   label_sheet, text("频率")),
            Widget("QSlider", pick("sldrOutHPFFreq", "sldrOutLPFFreq"), geometry(79, 10, 167, 22),
                   focus(WHEEL), sheet("background-image: url(:/ve/VE/dalay12.png);"),
                   number("maximum", 100), horizontal()),
            Widget("CHFreqSpinBox", pick("spbxOutHPFFreq", "spbxOutLPFFreq"), geometry(260, 13, 77, 18),
                   focus(WHEEL), sheet("color: rgb(0, 0, 0);\nbackground-color: rgb(255, 255, 255);"),
                   boolean("wrapping", False), boolean("frame", True), boolean("readOnly", False),
                   enum("buttonSymbols", "QAbstractSpinBox::NoButtons"), boolean("keyboardTracking", False),
                   string("suffix", " Hz"), number("minimum", 0), number("maximum", 100)),
            Widget("QLabel", pick("label_7", "label_8"), geometry(350, 13, 31, 16), font(10), focus(NOFOCUS),
                   label_sheet, text("类型")),
            # The form selects the first item of every box of the rows but the low-pass type box.
            Widget(uiwriter.COMBO, pick("cbxHPFSlope", "cbxLPFSlope"), geometry(380, 10 if high else 11, 71, 20),
                   *combo, *([number("currentIndex", 0)] if high else []),
                   items=item_texts(SLOPE_TYPES)),
            Widget("QLabel", pick("label_23", "label_24"), geometry(250, 63, 31, 16), font(10),
                   focus(NOFOCUS), label_sheet, text("斜率")),
            Widget(uiwriter.COMBO, pick("cbxHPFdB", "cbxLPFdB"), geometry(280, 60, 71, 20), *combo, number("currentIndex", 0),
                   items=item_texts(STEEPNESS)),
            Widget(uiwriter.COMBO, pick("cbxHPFdB_3", "cbxLPFdB_3"), geometry(280, 70, 71, 20), *combo, number("currentIndex", 0),
                   items=item_texts(STEEPNESS)),
            Widget(uiwriter.COMBO, pick("cbxHPFdB_2", "cbxLPFdB_2"), geometry(270, 50, 71, 20), *combo, number("currentIndex", 0),
                   items=item_texts(STEEPNESS)),
        ])


# ---------------------------------------------------------------------------------------------
# Input trim panel: (source, caption geometry, slider geometry and maximum, spin box y, caption).

TRIMS = [
    ("analogBgm", "label_analogSense_2", (66, 11, 71, 21), (150, 10, 131, 23), 230, 10, "BGM灵敏度"),
    ("analogDvd", "label_analogSense", (16, 41, 123, 21), (150, 40, 131, 23), 230, 40, "AUX/KARAOKE灵敏度"),
    ("bt", "label_btSense", (60, 70, 80, 21), (150, 68, 131, 26), 60, 70, "蓝牙灵敏度"),
    ("hdmi", "label_hdmiSense", (60, 101, 80, 21), (150, 99, 131, 26), 60, 100, "HDMI灵敏度"),
    ("upan", "label_upanSense", (60, 131, 80, 21), (150, 129, 131, 23), 60, 130, "USB灵敏度"),
]


def trim_panel():
    children = []
    for source, caption, caption_rect, slider_rect, maximum, box_y, caption_text in TRIMS:
        analog = source.startswith("analog")
        caption_props = [geometry(*caption_rect), text(caption_text)]
        if not analog:
            caption_props += [sheet(WHITE), alignment(CENTRE)]
        box_props = [geometry(300, box_y, 80, 22), font(10)]
        if not analog:
            box_props.append(sheet(FIELD_SHEET))
        box_props += [alignment(RIGHT), string("specialValueText", "静音"), string("prefix", ""),
                      string("suffix", "dB"), number("decimals", 1), double("minimum", -30.5),
                      double("maximum", 0.0), double("singleStep", 0.5), double("value", -30.5)]
        children += [
            Widget("QLabel", caption, *caption_props),
            Widget("QSlider", f"noise_{source}Slider", geometry(*slider_rect), focus(WHEEL),
                   number("maximum", maximum), number("pageStep", 1), horizontal()),
            Widget("QDoubleSpinBoxCliced", f"spinBox_{source}", *box_props),
        ]
    return Widget("QWidget", "widget_6", geometry(610, 560, 450, 160), children=children)


def level_correction_panel():
    small = [font(7, "Arial"), focus(NOFOCUS)]
    return Widget("QWidget", "widget_LovTAR", geometry(1080, 270, 91, 161), focus(NOFOCUS), sheet(""),
                  children=[
                      Widget("QLabel", "label_14", geometry(20, 0, 51, 31), focus(NOFOCUS),
                             text("数字音源\n音量校正")),
                      Widget("QSlider", "Number_Slider", geometry(50, 30, 15, 98), focus(CLICK),
                             number("maximum", 4), number("singleStep", 1), number("pageStep", 1),
                             vertical(), boolean("invertedAppearance", False)),
                      Widget("QLabel", "label_20", geometry(20, 110, 26, 16), *small, text("-12dB")),
                      Widget("QLabel", "label_21", geometry(30, 70, 25, 16), *small, text("-6dB")),
                      Widget("QLabel", "label_22", geometry(30, 30, 20, 16), font(8), focus(NOFOCUS),
                             text("0dB")),
                      Widget("CNUMGainSpinBox", "SpinBoxNumber", geometry(20, 130, 61, 21),
                             font(11, "Arial"), focus(CLICK)),
                  ])


def mic_select_panel():
    boxes = []
    for row, y in (("1", 52), ("24", 81), ("35", 113)):
        for column, x in (("A", 17), ("B", 53)):
            boxes.append(Widget("QCheckBox", f"checkBox_{column}{row}", geometry(x, y, 16, 16),
                                focus(NOFOCUS), text("")))
    return Widget("QWidget", "widget_MICInput_Select", geometry(969, 30, 87, 152), focus(NOFOCUS),
                  children=boxes)


def hidden_slider_holder():
    return Widget("QWidget", "widget", geometry(1030, 750, 16, 16), focus(NOFOCUS), children=[
        Widget("QLabel", "label_9", geometry(30, 20, 41, 16), focus(NOFOCUS), text("频率")),
        Widget("QLabel", "label_10", geometry(90, 20, 41, 16), focus(NOFOCUS), text("增益")),
        Widget("QLabel", "label_11", geometry(150, 10, 41, 16), focus(NOFOCUS), text("Q")),
        Widget("QSlider", "sldrOutEQFreq", geometry(30, 60, 114, 23), focus(NOFOCUS), horizontal()),
        Widget("QSlider", "sldrOutEQQ", geometry(60, 30, 114, 23), focus(NOFOCUS),
               number("maximum", 39), horizontal()),
    ])


def overlay(name, x, y):
    return Widget("QWidget", name, geometry(x, y, 21, 21), focus(NOFOCUS), sheet(VEIL))


TYPE_COMBO_X = [76, 156, 226, 286, 356, 416, 486, 556, 626, 696, 756, 816, 876, 936, 996]


def type_combo_row():
    combos = [first_type_combo("cbxOutEQType", geometry(TYPE_COMBO_X[0], 780, 53, 21))]
    for band in range(2, 16):
        combos.append(Widget(uiwriter.COMBO, f"cbxOutEQType_{band}", geometry(TYPE_COMBO_X[band - 1], 780, 53, 21),
                             font(9), focus(WHEEL), items=item_texts(TYPE_ITEMS)))
    return combos


def shelf_buttons():
    buttons = []
    for kind, y in (("btnls6", 700), ("btnhs6", 680)):
        for band in range(1, 16):
            height = 21 if kind == "btnhs6" and band == 7 else 20
            buttons.append(Widget("QPushButton", f"{kind}_{band}", geometry(30 + 54 * (band - 1), y, 28, height),
                                  font(SHELF_FONT[1], SHELF_FONT[0], True), focus(CLICK), sheet(""), text(""),
                                  boolean("checkable", True)))
    return buttons


def music_gain_widgets():
    scale = [font(8), focus(NOFOCUS)]
    return [
        Widget("QDoubleSpinBoxCliced", "SpinBoxSimulate", geometry(290, 915, 39, 16), font(7, "Arial"),
               focus(NOFOCUS), number("decimals", 0), double("maximum", 6.0), double("singleStep", 3.0)),
        Widget("QLabel", "label_13", geometry(299, 808, 29, 16), focus(NOFOCUS), text("模拟")),
        Widget("QSlider", "Simulate_Slider", geometry(309, 820, 15, 98), focus(NOFOCUS), number("maximum", 2),
               vertical()),
        Widget("QLabel", "label_18", geometry(270, 895, 21, 16), *scale, text("0dB")),
        Widget("QLabel", "label_19", geometry(270, 820, 21, 16), *scale, text("6dB")),
        Widget("QLabel", "label_17", geometry(270, 856, 21, 16), *scale, text("3dB")),
    ]


def caption(name, rect, label):
    return Widget("QLabel", name, geometry(*rect), font(10), focus(NOFOCUS),
                  sheet("color: rgb(234, 234, 234);"), text(label))


def mike_combo(name, x):
    return Widget(uiwriter.COMBO, name, geometry(x, 740, 81, 20), font(10), focus(NOFOCUS),
                  number("maxVisibleItems", 5),
                  items=item_texts(("平直", "30", "62", "100", "180", "250", "320", "500", "800",
                                    "1.0k", "1.6k", "2.0k")))


def root_children():
    shelf = shelf_buttons()
    combos = type_combo_row()
    music = music_gain_widgets()
    root_parked = parked(None)
    children = [
        peq_panel(),
        geq_panel(),
        Widget("QPushButton", "btnOutEQReset", geometry(810, 60, 70, 28), font(9, bold=False), focus(CLICK),
               sheet(""), text("")),
        Widget("QPushButton", "btnBypass", geometry(810, 95, 70, 28), font(9, bold=False), focus(CLICK),
               sheet(WHITE), text(""), boolean("checkable", True)),
        Widget("QRadioButton", "radioButton_peq", geometry(350, 810, 81, 20), font(10), focus(NOFOCUS),
               sheet(""), text("参量均衡"), boolean("checked", True)),
        Widget("QRadioButton", "radioButton_geq", geometry(350, 838, 81, 20), font(10), focus(NOFOCUS),
               sheet(""), text("图示均衡")),
        caption("label_2", (160, 214, 36, 20), "Gain"),
        caption("label", (160, 234, 33, 20), "频率"),
        caption("label_3", (160, 256, 36, 20), "带宽"),
        Widget("QLabel", "label_4", geometry(26, 780, 51, 20), font(10), focus(NOFOCUS), sheet(""),
               text("EQ Type")),
        hidden_slider_holder(),
        crossover_row(True),
        crossover_row(False),
        level_correction_panel(),
        mic_select_panel(),
        overlay("THR_param", 10, 410),
        overlay("THR_param_3", 60, 410),
        Widget("QWidget", "peqwidget_2", geometry(10, 810, 16, 16), focus(CLICK), children=parked("peqwidget_2")),
        *combos,
        mike_combo("spbxOutHPFFreq_mike", 156),
        mike_combo("spbxOutLPFFreq_mike", 256),
        *music,
        overlay("THR_param_3_1", 20, 440),
        *shelf,
        Widget("QLabel", "label_12", geometry(160, 157, 31, 16), sheet("color: rgb(234, 234, 234);"),
               text("类型")),
        Widget("QPushButton", "ButtonMicLink", geometry(0, 80, 70, 28), focus(CLICK), sheet(""), text(""),
               boolean("checkable", True)),
        Widget("QWidget", "widget_4", geometry(350, 310, 578, 45)),
        Widget("QWidget", "widget_5", geometry(353, 360, 578, 45)),
        *root_parked,
        trim_panel(),
        Widget("QWidget", "widget_7", geometry(90, 650, 441, 75)),
    ]
    zorder = (["widget_6", "widget_7", "widget_5", "ButtonMicLink", "label_12", "peqwidget", "geqwidget",
               "btnOutEQReset", "btnBypass", "radioButton_peq", "radioButton_geq", "label_2", "label", "label_3",
               "label_4", "widget", "widget_HighPass", "widget_LowPass", "widget_LovTAR",
               "widget_MICInput_Select", "peqwidget_2"]
              + [c.name for c in combos]
              + ["spbxOutHPFFreq_mike", "spbxOutLPFFreq_mike"]
              + [w.name for w in music]
              + ["THR_param_3_1", "THR_param_3", "THR_param"]
              + [b.name for b in shelf]
              + [s.name for s in root_parked]
              + ["widget_4"])
    return children, zorder


def tab_stops():
    stops = []
    for band in range(1, 16):
        stops += [suffix_n("spbxOutEQGain", band), suffix_n("spbxOutEQFreq", band),
                  suffix_n("spbxOutEQQ", band), suffix_n("cbxOutEQType", band)]
    return stops


CUSTOM_WIDGETS = [
    ("QDoubleSpinBoxCliced", "QDoubleSpinBox", "spinboxcliced.h"),
    ("CFreqSpinBox", "QSpinBox", "paramspinbox.h"),
    ("CHFreqSpinBox", "QSpinBox", "paramspinbox.h"),
    ("CEQQSpinBox", "QSpinBox", "paramspinbox.h"),
    ("CNUMGainSpinBox", "QSpinBox", "paramspinbox.h"),
    uiwriter.COMBO_WIDGET,
]


def form():
    children, zorder = root_children()
    root = Widget("QWidget", "WidgetOutChannel", geometry(0, 0, 1185, 838), size("minimumSize", 0, 0), font(10),
                  string("windowTitle", "Form"), sheet(""), children=children, zorder=zorder)
    tabstops = element("tabstops", "".join(element("tabstop", name) for name in tab_stops()))
    body = (root.lines(1, "  ") + custom_widgets(CUSTOM_WIDGETS, " ", " ", levels=None)
            + element_lines(tabstops, " ", " "))
    return uiwriter.ui_text("WidgetOutChannel", body)


if __name__ == "__main__":
    uiwriter.write_form(form(), __doc__.splitlines()[0], "widgetoutchannel.ui")
