#!/usr/bin/python3
"""Write forms/formdelaycompress.ui, the Designer form of the delay and dynamics page.

The form is a 1491 x 1197 canvas without layouts: the delays, compressors and curves of every
channel at once, most of them parked outside the corner the page container shows. Its widgets
repeat a few families (threshold sliders, ratio lists, delay boxes, overlays ...); the families
are tables here and the tree names only where each widget sits.

    python3 forms/tools/make-formdelaycompress.py            # rewrites forms/formdelaycompress.ui
    python3 forms/tools/make-formdelaycompress.py --output F # writes F instead

The output is the same byte for byte on every run; a test regenerates it into the build folder
and compares it with the checked-in form.
"""

import uiwriter
from uiwriter import VEIL, WHITE, Widget, boolean, double, element, enum, font, geometry, number, sheet, string

WHEEL = enum("focusPolicy", "Qt::WheelFocus")
HORIZONTAL = enum("orientation", "Qt::Horizontal")
SHORT_DARK = "color: rgb(255, 255, 255);\nbackground-color: rgb(63, 66, 71);"
LONG_DARK = SHORT_DARK + "\nbackground-image: url(:none.png);"
NO_PICTURE = "background-image: url(:none.png);"


def text(name, value):
    return (name, string(value))


def names(base, numbers):
    return [f"{base}{n}" for n in numbers]


# ---------------------------------------------------------------------------------------------
# Texts (all through translate, as the form's own).

ON_OFF = ["关", "开"]
KNEE = ["关", "硬拐点", "软拐点1", "软拐点2", "软拐点3", "软拐点4", "软拐点5"]
RATIO_7 = ["2:1", "4:1", "8:1", "16:1", "32:1", "64:1", "128:1"]
RATIO_9 = ["1:1", "2:1", "4:1", "6:1", "8:1", "10:1", "12:1", "14:1", "16:1"]
RATIO_23 = ["1.00", "1.19", "1.41", "1.68", "2.00", "2.38", "2.83", "3.36", "4.00", "4.76", "5.66", "6.73",
            "8.00", "9.51", "11.31", "13.45", "16.00", "19.03", "22.63", "26.91", "32.00", "64.00", "128.00"]
CHANNELS = ["话筒A", "话筒B", "音乐左", "音乐右", "超低音", "中置", "主输出左", "主输出右", "环绕左", "环绕右"]

LISTS = {}
for combo in ["BMIC_switch", "Lmus_switch", "Rmus_switch", "Lmain_switch", "Rmain_switch", "Lsurr_switch",
              "Rsurr_switch", "sub_switch_1"]:
    LISTS[combo] = ON_OFF
for combo in ["cent_switch", "sub_switch_2"]:
    LISTS[combo] = KNEE
for combo in ["comp_comboBox", "comp_comboBox_2", "comp_comboBox_3", "comp_comboBox_4", "comp_comboBox_5",
              "comp_comboBox_6", "comp_comboBox_7", "comp_comboBox_15"]:
    LISTS[combo] = RATIO_7
for combo in ["comp_comboBox_16", "comp_comboBox_18", "comp_comboBox_17_Old"]:
    LISTS[combo] = RATIO_9
LISTS["comp_comboBox_17"] = RATIO_23
LISTS["comboBox_curch"] = CHANNELS

TEXTS = {
    "label_2": "音乐", "label_3": "主输出", "label_4": "环绕", "label_6": "超低音",
    "label_7": "压限", "label_16": "延时", "label_17": "比例", "label_18": "阀值", "label_13": "环绕",
    "label_39": "左", "label_40": "右", "label_11": "音乐", "label_12": "主输出", "label_10": "话筒",
    "label_24": "A", "label_34": "B", "label_37": "左", "label_38": "右", "label_22": "音乐",
    "label_15": "超低音", "label_5": "中置", "label_max": "TextLabel", "label_xian": "", "label_xian_2": "",
    "label_14": "中置", "label_35": "左", "label_36": "右",
    "label_89": "延时", "label_92": "延时",
    "delay_surr_L": "链接到右延时", "delay_surr_R": "链接到左延时",
    "AMIC_switch": "",
    "comp_mic_A": "A", "comp_mic_B": "B", "comp_mus_L": "左", "comp_mus_R": "右", "comp_main_L": "左",
    "comp_main_R": "右", "comp_surr_L": "左", "comp_surr_R": "右",
    "delay_mus_A": "链接到右延时", "delay_mus_B": "链接到左延时", "label_29": "延时", "label_80": "延时",
    "label_95": "左延时", "label_101": "右延时", "delay_main_L": "链接到右延时", "delay_main_R": "链接到左延时",
    "label_96": "延时",
    "label_83": "超低音压限器", "label_86": "阀值", "label_93": "比例",
    "label_26": "输出(dB)", "label_25": " 输\n 入\n(dB)", "label_32": "0", "label_31": "-20", "label_19": "-40",
    "label_28": "-20", "label_77": "0", "label_30": "+20", "label_33": "+20",
    "label_97": "压缩上冲时间", "label_98": "压缩释放时间", "label_100": "输出延时", "label_102": "延时",
    "label_99": "阀值", "label_109": "比例", "label_108": "开关/拐点 ",
    "label_57": "+16", "label_59": "+10", "label_52": "0", "label_50": "-10", "label_60": "-20",
    "label_53": "-30", "label_61": "-40", "label_62": "-50", "label_56": "-60", "label_67": "-70",
    "label_68": "-80", "label_73": "-90",
    "label_70": "-80", "label_69": "-70", "label_54": "-60", "label_66": "-50", "label_63": "-40",
    "label_58": "-30", "label_64": "-20", "label_55": "-10", "label_65": "0", "label_72": "+10",
    "label_51": "+16(dBu)",
    "label_41": "增益扩展", "label_db": "0dBu", "label_71": "通道选择：", "label_42": "当前通道33个点压限值显示：",
    "label_43": "控制点坐标值：", "label_44": "控制点1", "label_45": "控制点2", "label_46": "控制点3",
    "label_47": "X:", "label_48": "Y:", "label_49": "X:", "label_74": "Y:", "label_75": "X:", "label_76": "Y:",
    "pushButton": "通道复位", "ButDuozd": "切换到多折线", "ButClose": "关闭",
}
for pair in [("label_8", "label_9"), ("label_20", "label_21"), ("label_78", "label_79"), ("label_23", "label_27"),
             ("label_81", "label_82"), ("label_84", "label_85"), ("label_87", "label_88"),
             ("label_90", "label_91")]:
    TEXTS[pair[0]], TEXTS[pair[1]] = "阀值", "比例"
for button in ["sub_switch", "AMBut_switch", "BMBut_switch", "LMIBut_switch", "RMIBut_switch", "LSURBut_switch",
               "RSURBut_switch", "CBut_switch", "SBut_switch", "Centerphase", "Subphase"]:
    TEXTS[button] = ""

SUFFIXES = {name: "dB" for name in ["compSpinBox_10", "compSpinBox_8", "compSpinBox_12", "compSpinBox_11",
                                    "compSpinBox_14", "compSpinBox_13", "compSpinBox_16", "compSpinBox_15",
                                    "compSpinBox_25"]}
SUFFIXES.update({name: "毫秒" for name in ["delaySpinBox", "delaySpinBox_2", "delaySpinBox_3", "delaySpinBox_4",
                                          "delaySpinBox_5", "delaySpinBox_6", "delaySpinBox_7", "delaySpinBox_9"]})
SUFFIXES.update({"compSpinBox_26": "dBu", "compSpinBox_27": "dBu", "spinBox_sub9": "ms", "spinBox_sub10": "ms"})
TITLES = {"Sub_groupBox": "", "widget_cent": "", "groupBox_9": "超低音", "comp_groupBox_comp_2": ""}

# ---------------------------------------------------------------------------------------------
# Property families: class and properties by widget name.

CLASS = {}
PROPS = {}


def family(cls, widgets, *props):
    for name in widgets:
        CLASS[name] = cls
        PROPS.setdefault(name, []).extend(props)


def add(widgets, *props):
    for name in widgets:
        PROPS.setdefault(name, []).extend(props)


THRESHOLD_SLIDERS = names("comp_Slider_", [7, 9, 11, 12, 13, 14, 15, 16, 26])
family("QSlider", THRESHOLD_SLIDERS, WHEEL, number("maximum", 80))
add(names("comp_Slider_", range(11, 17)), number("pageStep", 1))
family("QSlider", ["comp_Slider_25", "comp1_Slider_26"], WHEEL, number("maximum", 69))
RATIO_SLIDERS = names("comp_Slider_", range(17, 25))
family("QSlider", RATIO_SLIDERS, WHEEL, number("maximum", 6))
add(["comp_Slider_18"], number("singleStep", 1))
add(names("comp_Slider_", range(19, 25)), number("pageStep", 1))
family("QSlider", ["comp_Slider_27", "comp1_Slider_28"], WHEEL, number("maximum", 8))
family("QSlider", ["comp_Slider_28"], WHEEL, number("maximum", 22))


def double_box(minimum, maximum, step, value=None):
    props = [font(10), number("decimals", 1), double("minimum", minimum), double("maximum", maximum),
             double("singleStep", step)]
    if value is not None:
        props.append(double("value", value))
    return props


family("QDoubleSpinBoxCliced", names("compSpinBox_", [8, 10, 11, 12, 13, 14, 15, 16, 25]),
       *double_box(-40.0, 0.0, 0.5, -40.0))
family("QDoubleSpinBoxCliced", ["compSpinBox_26"], *double_box(-20.0, 14.5, 0.5, -20.0))
family("QDoubleSpinBox", ["compSpinBox_27"], *double_box(-20.0, 14.5, 0.5, -20.0))
add(["compSpinBox_25"], sheet(LONG_DARK))

family(uiwriter.COMBO, ["comp_comboBox", "comp_comboBox_2", "comp_comboBox_3", "comp_comboBox_4", "comp_comboBox_5",
                     "comp_comboBox_6", "comp_comboBox_7", "comp_comboBox_15"], font(10), number("maxVisibleItems", 6))
family(uiwriter.COMBO, ["comp_comboBox_16", "comp_comboBox_17_Old", "comp_comboBox_18"], font(10),
       number("maxVisibleItems", 8))
family(uiwriter.COMBO, ["comp_comboBox_17"], font(9, "新宋体"), sheet(LONG_DARK), number("currentIndex", 0))
family(uiwriter.COMBO, ["BMIC_switch", "Lmus_switch", "Rmus_switch", "Lmain_switch", "Rmain_switch", "Lsurr_switch",
                     "Rsurr_switch", "cent_switch", "sub_switch_1", "sub_switch_2"], font(9, "新宋体"))
family(uiwriter.COMBO, ["comboBox_curch"])

DELAY_SLIDERS = {"MusdelaySlider_A": 500, "MusdelaySlider_B": 500, "SurrdelaySlider_L": 500,
                 "SurrdelaySlider_R": 500, "MaindelaySlider_L": 300, "MaindelaySlider_R": 300,
                 "CentdelaySlider": 1000, "SubdelaySlider": 210}
for slider, maximum in DELAY_SLIDERS.items():
    props = [WHEEL, number("maximum", maximum)]
    if slider not in ("CentdelaySlider", "SubdelaySlider"):
        props.append(number("pageStep", 1))
    family("QSlider", [slider], *props)
add(["MusdelaySlider_A"], ("sizePolicy", '<sizepolicy hsizetype="Expanding" vsizetype="Fixed">'
                                         "<horstretch>0</horstretch><verstretch>0</verstretch></sizepolicy>"),
    number("singleStep", 1), number("sliderPosition", 0), boolean("tracking", True),
    number("tickInterval", 0))

DELAY_BOXES = {"delaySpinBox": 50.0, "delaySpinBox_2": 50.0, "delaySpinBox_3": 30.0, "delaySpinBox_4": 30.0,
               "delaySpinBox_5": 50.0, "delaySpinBox_6": 50.0, "delaySpinBox_7": 100.0, "delaySpinBox_9": 21.0}
for box, maximum in DELAY_BOXES.items():
    family("QDoubleSpinBoxCliced", [box], *double_box(0.0, maximum, 0.1, 0.0 if box == "delaySpinBox_4" else None))
add(["delaySpinBox"], enum("buttonSymbols", "QAbstractSpinBox::UpDownArrows"))
add(["delaySpinBox_7", "delaySpinBox_9"], sheet(SHORT_DARK))

DELAY_SWITCHES = ["AMBut_switch", "BMBut_switch", "LMIBut_switch", "RMIBut_switch", "LSURBut_switch",
                  "RSURBut_switch", "CBut_switch", "SBut_switch"]
family("QPushButton", DELAY_SWITCHES, boolean("checkable", True), boolean("checked", False))
add(["AMBut_switch", "BMBut_switch", "LSURBut_switch", "RSURBut_switch"], boolean("autoRepeat", False),
    boolean("autoExclusive", False))
add(["BMBut_switch"], boolean("flat", False))
family("QCheckBox", ["delay_mus_A", "delay_mus_B", "delay_main_L", "delay_main_R", "delay_surr_L", "delay_surr_R"],
       font(10, "宋体"), enum("layoutDirection", "Qt::LeftToRight"))
family("QCheckBox", ["comp_mic_A", "comp_mic_B", "comp_mus_L", "comp_mus_R", "comp_main_L", "comp_main_R"],
       font(10), boolean("checked", False))
family("QCheckBox", ["comp_surr_L", "comp_surr_R"], boolean("checked", False))
family("QPushButton", ["AMIC_switch", "sub_switch", "Centerphase", "Subphase"], boolean("checkable", True),
       boolean("checked", False))
family("QPushButton", ["ButDuozd"], sheet(""), boolean("checkable", True))
family("QPushButton", ["pushButton"], sheet(""))
family("QPushButton", ["ButClose"])
HANDLE_BOXES = ["PX", "PY", "PX_2", "PY_2", "PX_3", "PY_3"]
family("QSpinBoxCliced", HANDLE_BOXES, boolean("keyboardTracking", False), number("maximum", 312),
       number("singleStep", 2))
add(["PY"], WHEEL)
add(["PX_3"], boolean("enabled", False))
family("QSlider", ["subSlider_21", "subSlider_22"], WHEEL, number("minimum", 1), number("maximum", 1000),
       sheet(NO_PICTURE))
family("QSpinBoxCliced", ["spinBox_sub9", "spinBox_sub10"], sheet(LONG_DARK), number("minimum", 1),
       number("maximum", 1000))
family("QSlider", ["Slider_expanddb"], WHEEL, number("maximum", 6))
OVERLAYS = ["SRwidgetlock", "CENTwidgetlock", "SUwidgetlock", "widget_LOCKMAIN", "widget_LOCKCENT", "widget_LOCKSUB",
            "widget_LOCKSURR", "widget_LOCKMI", "widget_LOCKMUS", "AMwidgetlock", "BMwidgetlock", "HTR_com",
            "HTR_com2", "Thr_compress", "THR_param_3"]
add(OVERLAYS, sheet(VEIL))
family("QLabel", ["label_xian", "label_xian_2"], sheet("background-image: url(:/ve/VE/xian.png);"))
add(["widget_3", "widget_4"], sheet("background-image: url(:/JQZback/VE/revback.png);"))
add(["Sub_groupBox", "widget_Sub_2", "widget_Sub", "comp_Slider_26", "comp_Slider_28"], sheet(NO_PICTURE))
add(["label_96", "label_83", "label_86", "label_93", "label_30", "label_32", "label_31", "label_33", "label_28",
     "label_19", "label_77", "label_25", "label_26", "label_97", "label_98", "label_100"], sheet(WHITE))
add(["Compwidget"], sheet("background-color: rgb(55, 55, 55);"))
add(["comp_groupBox_comp_2", "comp_widget_comp"], sheet(""))

for points, labels in [
        (15, ["label_7", "label_16", "label_29", "label_80", "label_89", "label_92", "label_96", "label_102"]),
        (14, ["label_8", "label_9", "label_17", "label_18", "label_20", "label_21", "label_23", "label_27",
              "label_78", "label_79", "label_81", "label_82", "label_84", "label_85", "label_87", "label_88",
              "label_90", "label_91"]),
        (13, ["label_2", "label_3", "label_4", "label_6", "label_5"]),
        (10, ["label_71", "label_41", "label_db", "label_42", "label_47", "label_48", "label_49", "label_74",
              "label_75", "label_76"]),
        (9, ["label_51", "label_52", "label_53", "label_54", "label_55", "label_57", "label_58", "label_30",
             "label_31", "label_32", "label_33", "label_28", "label_77", "label_25"])]:
    add(labels, font(points))
add(["label_26"], font(9, "宋体"), ("sizePolicy", '<sizepolicy hsizetype="Preferred" vsizetype="Preferred">'
                                                 "<horstretch>0</horstretch><verstretch>0</verstretch></sizepolicy>"),
    enum("contextMenuPolicy", "Qt::DefaultContextMenu"),
    enum("layoutDirection", "Qt::LeftToRight"), boolean("autoFillBackground", False))
add(["label_25", "label_26"], ("alignment", element("set", "Qt::AlignCenter")))
family("MikeMultComp", ["Compwidget_3"])
family("CompressorCur", ["Compwidget"])
family("QGroupBox", ["widget_cent", "groupBox_9", "Sub_groupBox", "comp_groupBox_comp_2"])
family("QTableWidget", ["tableWidgetcom", "tableWidgetshow"])


def class_of(name):
    if name in CLASS:
        return CLASS[name]
    if name.startswith("label"):
        return "QLabel"
    if name in LISTS:
        return uiwriter.COMBO
    return "QWidget"


# ---------------------------------------------------------------------------------------------
# The tree: (name, x, y, width, height, children).

def w(name, x, y, width, height, *children):
    return (name, (x, y, width, height), list(children))


# The compressor groups of the main outputs: threshold and ratio side by side, each caption with
# its box on the first row and its slider beneath, the captions wide enough for either language.
COMPRESSOR_ROW = {"threshold_caption": (0, 10, 86, 22), "threshold_box": (88, 10, 80, 20),
                  "threshold_slider": (0, 30, 168, 26), "ratio_caption": (174, 10, 46, 22),
                  "ratio_box": (222, 10, 57, 20), "ratio_slider": (174, 30, 105, 26)}

# A surround channel's group in one column, narrow enough to sit between the surround mix page and
# the master volume bar: threshold, ratio and delay, each a caption row above its slider.
SURROUND_COLUMN = {"threshold_caption": (0, 0, 90, 22), "threshold_box": (129, 1, 80, 20),
                   "threshold_slider": (0, 22, 209, 24), "ratio_caption": (0, 48, 60, 22),
                   "ratio_box": (152, 49, 57, 20), "ratio_slider": (0, 70, 209, 24),
                   "delay_caption": (0, 96, 56, 25), "delay_switch": (58, 98, 45, 20), "delay_link": (108, 100, 101, 16),
                   "delay_slider": (0, 122, 129, 22), "delay_box": (134, 122, 75, 20)}


# The main outputs' compressor groups lie at the right edge of the page's own view (910 pixels
# wide): far enough left that the threshold box ends inside it.
MAIN_COMPRESSOR_X = 740


def laid_out(group, x, y, width, height, places, **widgets):
    """A group whose widgets take their places by role; the roles are given in creation order."""
    return w(group, x, y, width, height, *[w(name, *places[role]) for role, name in widgets.items()])


TREE = [
    w("widget_Mus_Delay", 30, 760, 411, 65, w("label_2", 7, 20, 51, 26)),
    w("widget_Main_Delay", 30, 823, 411, 65, w("label_3", 7, 20, 52, 26)),
    w("widget_Surr_Delay", 30, 890, 411, 65, w("label_4", 7, 20, 51, 26), w("SRwidgetlock", 50, -60, 351, 61)),
    w("widget_Cent_Delay", 469, 755, 411, 65, w("CENTwidgetlock", 90, 0, 401, 61)),
    w("widget_Sub_deay", 469, 823, 411, 65, w("label_6", 20, 20, 61, 26), w("SUwidgetlock", -320, 0, 401, 61)),
    w("label_7", 40, 1060, 45, 25),
    w("widget_Ratio_Threshold", 90, 740, 580, 339,
      w("comp_Slider_25", 76, 198, 131, 26), w("compSpinBox_26", 211, 198, 80, 20),
      w("comp_Slider_27", 310, 198, 131, 26), w("label_14", 11, 198, 31, 16),
      w("comp_comboBox_16", 444, 198, 57, 20), w("widget_surr", 0, 270, 571, 61),
      w("widget_main", 1, 135, 577, 56, w("widget_LOCKMAIN", 610, 310, 571, 54)),
      w("widget_mus", 1, 78, 577, 55, w("label_35", 48, 7, 19, 12), w("label_36", 48, 33, 19, 12)),
      w("widget_mic", 1, 17, 577, 55), w("cent_switch", 506, 198, 68, 20),
      w("widget_LOCKCENT", 0, 150, 571, 31), w("widget_LOCKSUB", 7, 270, 571, 31)),
    w("label_xian", 90, 1060, 735, 7),
    w("label_xian_2", 63, 742, 842, 7),
    w("widget_duozhedian", 80, 1100, 311, 201,
      w("comp_groupBox_comp_2", 64, 3, 392, 350,
        w("Compwidget_3", 31, 7, 318, 318),
        *[w(name, 10, y, 21, 16) for name, y in [
            ("label_57", 2), ("label_59", 18), ("label_52", 49), ("label_50", 79), ("label_60", 107),
            ("label_53", 140), ("label_61", 170), ("label_62", 201), ("label_56", 229), ("label_67", 260),
            ("label_68", 288), ("label_73", 316)]],
        *[w(name, x, 326, width, 16) for name, x, width in [
            ("label_70", 48, 21), ("label_69", 78, 21), ("label_54", 108, 21), ("label_66", 138, 21),
            ("label_63", 168, 21), ("label_58", 198, 21), ("label_64", 227, 21), ("label_55", 259, 21),
            ("label_65", 298, 16), ("label_72", 317, 21), ("label_51", 342, 46)]]),
      w("label_71", 480, 34, 61, 20), w("label_41", 480, 2, 54, 22), w("Slider_expanddb", 541, 2, 167, 22),
      w("label_db", 720, 2, 61, 22), w("label_42", 700, 34, 171, 20), w("tableWidgetcom", 480, 57, 101, 250),
      w("tableWidgetshow", 700, 57, 201, 271), w("pushButton", 800, 3, 75, 23), w("label_43", 600, 37, 81, 16),
      w("label_44", 600, 60, 54, 12), w("PX", 619, 76, 65, 20), w("PY", 620, 103, 65, 20),
      w("label_45", 600, 132, 54, 12), w("PX_2", 620, 150, 65, 22), w("PY_2", 620, 180, 65, 22),
      w("label_46", 600, 210, 54, 12), w("PX_3", 620, 230, 65, 22), w("PY_3", 620, 260, 65, 22),
      w("label_47", 600, 80, 17, 12), w("label_48", 600, 107, 17, 12), w("label_49", 600, 155, 17, 12),
      w("label_74", 600, 186, 17, 12), w("label_75", 600, 236, 17, 12), w("label_76", 600, 265, 17, 12)),
    w("ButDuozd", 850, 1050, 111, 24),
    w("comp_mus_R", 260, 1380, 41, 16), w("comp_main_R", 190, 1420, 41, 16), w("comp_surr_L", 140, 1420, 45, 16),
    w("comp_mic_B", 170, 1380, 41, 16), w("comp_surr_R", 160, 1350, 45, 16), w("comp_main_L", 100, 1400, 41, 16),
    w("comp_mus_L", 110, 1370, 41, 16), w("comp_mic_A", 110, 1350, 41, 16),
    w("ButClose", 570, 1210, 75, 23),
    w("comboBox_curch", 640, 1140, 111, 22),
    w("label_max", 480, 1140, 67, 22),
    w("widget_LOCKSURR", 850, 950, 271, 51),
    w("HTR_com2", 20, 970, 131, 61),
    w("HTR_com", 640, 840, 321, 341),
    w("widget_LOCKMI", 1310, 300, 131, 41),
    w("label_16", 760, 580, 60, 25),
    w("BMIC_switch", 430, 630, 68, 20),
    w("label_17", 1340, 970, 42, 22),
    w("label_18", 1170, 980, 42, 22),
    w("widget_micA", 730, 170, 271, 71,
      w("label_8", 0, 10, 42, 22), w("comp_Slider_7", 0, 40, 131, 26), w("comp_comboBox", 210, 10, 57, 20),
      w("comp_Slider_17", 140, 40, 131, 26), w("label_9", 140, 10, 42, 22), w("compSpinBox_10", 50, 10, 80, 20)),
    w("widget_micB", 370, 650, 271, 71,
      w("label_20", 0, 10, 42, 22), w("label_21", 150, 10, 42, 22), w("comp_Slider_9", 0, 40, 131, 26),
      w("compSpinBox_8", 50, 10, 80, 20), w("comp_comboBox_2", 210, 10, 57, 20),
      w("comp_Slider_18", 140, 40, 131, 26)),
    w("widget_musicr", 430, 170, 271, 71,
      w("label_23", 0, 10, 42, 22), w("label_27", 140, 10, 42, 22), w("comp_Slider_12", 0, 40, 131, 26),
      w("compSpinBox_11", 50, 10, 80, 20), w("comp_Slider_20", 140, 40, 131, 26),
      w("comp_comboBox_4", 200, 10, 57, 20)),
    w("widget_musicl", 490, 20, 271, 71,
      w("label_78", 0, 10, 42, 22), w("label_79", 140, 10, 42, 22), w("comp_Slider_11", 0, 40, 131, 26),
      w("compSpinBox_12", 50, 10, 80, 20), w("comp_comboBox_3", 200, 10, 57, 20),
      w("comp_Slider_19", 140, 40, 131, 26)),
    laid_out("widget_mainl_1", MAIN_COMPRESSOR_X, 20, 281, 131, COMPRESSOR_ROW, threshold_caption="label_81",
             ratio_caption="label_82", threshold_slider="comp_Slider_13", ratio_slider="comp_Slider_21",
             threshold_box="compSpinBox_14", ratio_box="comp_comboBox_5"),
    laid_out("widget_mainr_1", MAIN_COMPRESSOR_X, 250, 281, 71, COMPRESSOR_ROW, threshold_caption="label_84",
             ratio_caption="label_85", threshold_slider="comp_Slider_14", threshold_box="compSpinBox_13",
             ratio_slider="comp_Slider_22", ratio_box="comp_comboBox_6"),
    w("widget_LOCKMUS", 960, 1100, 571, 53),
    w("Lmus_switch", 430, 20, 68, 20),
    w("Rmus_switch", 360, 180, 68, 20),
    w("AMwidgetlock", 680, 670, 361, 61),
    w("BMwidgetlock", 1110, 980, 361, 61),
    w("Lmain_switch", 770, 0, 68, 20),
    w("Rmain_switch", 710, 250, 68, 20),
    laid_out("widget_surl", 1130, 18, 209, 144, SURROUND_COLUMN, threshold_caption="label_87",
             ratio_caption="label_88", delay_caption="label_89", threshold_slider="comp_Slider_15",
             threshold_box="compSpinBox_16", ratio_slider="comp_Slider_23", ratio_box="comp_comboBox_7",
             delay_slider="SurrdelaySlider_L", delay_box="delaySpinBox_6", delay_switch="LSURBut_switch",
             delay_link="delay_surr_L"),
    laid_out("widget_surR", 1130, 170, 209, 144, SURROUND_COLUMN, threshold_caption="label_90",
             ratio_caption="label_91", delay_caption="label_92", threshold_slider="comp_Slider_16",
             threshold_box="compSpinBox_15", ratio_slider="comp_Slider_24", ratio_box="comp_comboBox_15",
             delay_slider="SurrdelaySlider_R", delay_box="delaySpinBox_5", delay_switch="RSURBut_switch",
             delay_link="delay_surr_R"),
    w("Lsurr_switch", 1060, 30, 68, 20),
    w("Rsurr_switch", 1060, 170, 68, 20),
    w("label_13", 1080, 130, 31, 16),
    w("label_39", 1110, 80, 19, 12),
    w("label_40", 1110, 230, 19, 16),
    w("label_11", 1130, 940, 31, 16),
    w("label_12", 730, 130, 41, 16),
    w("label_10", 450, 640, 31, 16),
    w("label_24", 700, 570, 19, 12),
    w("label_34", 730, 570, 19, 12),
    w("label_37", 1140, 920, 19, 12),
    w("label_38", 1140, 960, 19, 12),
    w("delaySpinBox_2", 1340, 950, 75, 20),
    w("delaySpinBox", 1340, 910, 75, 20),
    w("MusdelaySlider_A", 1160, 920, 167, 22),
    w("MusdelaySlider_B", 1160, 960, 167, 22),
    w("delay_mus_B", 1290, 940, 111, 16),
    w("delay_mus_A", 1290, 890, 141, 16),
    w("BMBut_switch", 1200, 880, 45, 20),
    w("label_29", 1150, 880, 45, 25),
    w("label_80", 1140, 890, 45, 25),
    w("AMBut_switch", 1190, 890, 45, 20),
    w("label_22", 440, 50, 45, 16),
    w("Thr_compress", -10, 0, 311, 275),
    w("label_15", 780, 330, 41, 16),
    w("sub_switch_1", 430, 250, 68, 20),
    w("widget_mainr", 1050, 320, 281, 81),
    w("widget_mainl", 910, 400, 281, 221,
      w("delaySpinBox_4", 180, 40, 75, 20), w("LMIBut_switch", 80, 20, 45, 20),
      w("MaindelaySlider_L", 10, 40, 167, 22), w("delay_main_L", 150, 20, 121, 16),
      w("delaySpinBox_3", 180, 100, 75, 20), w("delay_main_R", 150, 80, 121, 16),
      w("MaindelaySlider_R", 10, 100, 167, 22), w("RMIBut_switch", 80, 80, 45, 20),
      w("label_95", 10, 20, 51, 16), w("label_101", 10, 80, 51, 16)),
    w("widget_cent", 340, 290, 321, 71,
      w("CentdelaySlider", 10, 40, 167, 22), w("CBut_switch", 270, 11, 45, 20),
      w("delaySpinBox_7", 180, 40, 75, 20), w("label_96", 10, 11, 151, 25), w("widget_3", -280, 130, 224, 95),
      w("Centerphase", 270, 40, 45, 20)),
    w("label_5", 1390, 380, 41, 26),
    w("comp_comboBox_17_Old", 850, 330, 57, 20),
    w("groupBox_9", 430, 90, 350, 71,
      w("label_99", 49, 152, 29, 16), w("comp1_Slider_26", 97, 149, 160, 21), w("compSpinBox_27", 260, 149, 80, 20),
      w("sub_switch_2", 97, 200, 80, 20), w("comp_comboBox_18", 260, 175, 80, 20),
      w("comp1_Slider_28", 97, 175, 160, 21), w("label_109", 49, 175, 29, 20), w("label_108", 19, 200, 56, 20)),
    w("AMIC_switch", 530, 260, 45, 20),
    w("THR_param_3", -20, 0, 321, 275),
    w("Sub_groupBox", 0, 0, 301, 280,
      w("widget_Sub_2", 162, 0, 161, 161,
        w("comp_Slider_28", 0, 112, 131, 26), w("compSpinBox_25", 60, 32, 74, 20),
        w("comp_comboBox_17", 41, 92, 91, 20), w("comp_Slider_26", 0, 55, 131, 26), w("sub_switch", 80, 5, 45, 20),
        w("label_83", 0, 5, 73, 16), w("label_86", 0, 32, 60, 16), w("label_93", 0, 92, 41, 16)),
      w("widget", 6, 0, 151, 141,
        w("comp_widget_comp", 1, 0, 141, 141,
          w("Compwidget", 20, 20, 101, 101), w("label_30", 340, 120, 21, 16), w("label_32", 10, 30, 12, 16),
          w("label_31", 0, 70, 21, 16), w("label_33", 330, 20, 21, 16), w("label_28", 52, 120, 21, 16),
          w("label_19", 0, 120, 21, 16), w("label_77", 100, 120, 20, 16), w("label_25", 118, 69, 27, 51),
          w("label_26", 0, 5, 61, 16))),
      w("widget_Sub", 5, 140, 311, 87,
        w("spinBox_sub9", 199, 20, 81, 22), w("subSlider_21", 9, 20, 167, 22), w("label_97", 19, 3, 120, 16),
        w("spinBox_sub10", 199, 60, 81, 22), w("label_98", 19, 43, 120, 16), w("subSlider_22", 9, 60, 167, 22)),
      w("delaySpinBox_9", 203, 248, 81, 20), w("SubdelaySlider", 14, 248, 167, 22),
      w("SBut_switch", 80, 226, 45, 20), w("Subphase", 232, 226, 45, 20), w("label_100", 24, 226, 61, 16),
      w("label_102", 170, 320, 141, 25), w("widget_4", 180, 310, 224, 95)),
]

STACKING = ["Thr_compress", "THR_param_3", "widget_surR", "label_7", "delaySpinBox_2", "widget_duozhedian",
            "label_xian", "label_22", "widget_Cent_Delay", "label_max", "delay_mus_A", "label_10", "widget_mainr_1",
            "widget_surl", "MusdelaySlider_A", "label_18", "MusdelaySlider_B", "HTR_com", "ButDuozd", "BMBut_switch",
            "label_24", "comp_mus_R", "HTR_com2", "label_34", "comp_surr_L", "widget_Mus_Delay", "comp_mic_B",
            "widget_Sub_deay", "comp_mus_L", "Rsurr_switch", "label_37", "label_17", "comp_mic_A", "BMwidgetlock",
            "widget_micA", "widget_LOCKSURR", "Lmain_switch", "label_29", "widget_musicr", "widget_mainl_1",
            "label_13", "label_38", "widget_musicl", "comboBox_curch", "label_80", "widget_Main_Delay", "label_39",
            "widget_LOCKMI", "label_40", "AMwidgetlock", "label_16", "ButClose", "AMBut_switch", "Lsurr_switch",
            "widget_Surr_Delay", "Rmus_switch", "widget_micB", "comp_main_R", "Lmus_switch", "label_xian_2",
            "delay_mus_B", "label_11", "delaySpinBox", "Rmain_switch", "widget_Ratio_Threshold", "BMIC_switch",
            "comp_surr_R", "label_12", "comp_main_L", "label_15", "sub_switch_1", "label_5", "comp_comboBox_17_Old",
            "widget_mainl", "widget_mainr", "widget_cent", "groupBox_9", "AMIC_switch", "Sub_groupBox"]
INNER_STACKING = {
    "widget_mainl": ["MaindelaySlider_L", "LMIBut_switch", "delay_main_L", "delaySpinBox_4", "delaySpinBox_3",
                     "delay_main_R", "MaindelaySlider_R", "RMIBut_switch", "label_95", "label_101"],
    "widget_cent": ["label_96", "CBut_switch", "CentdelaySlider", "delaySpinBox_7", "widget_3", "Centerphase"],
}

# ---------------------------------------------------------------------------------------------
# Tables of the multi-point panel.

# Item alignments are written without the Qt:: prefix, which uic adds.
LEFT_VCENTRE = "AlignLeading|AlignLeft|AlignVCenter"
RIGHT_VCENTRE = "AlignRight|AlignTrailing|AlignVCenter"
INPUT_LEVELS = [str(-81 + 3 * r) for r in range(32)] + ["14.5"]


def item(row, column, label=None, align=None):
    props = []
    if label is not None:
        props.append(element("property", string(label), name="text"))
    if align is not None:
        props.append(element("property", element("set", align), name="textAlignment"))
    return element("item", "".join(props), row=row, column=column)


NO_EDITING = ("editTriggers", element("set", "QAbstractItemView::NoEditTriggers"))


def header_attributes(pairs):
    return [element("attribute", value, name=name) for name, value in pairs]


def table_parts(name):
    """A table's properties, and the elements written after them: header attributes, rows,
    columns and items."""
    if name == "tableWidgetcom":
        props = [NO_EDITING, enum("selectionMode", "QAbstractItemView::SingleSelection"),
                 enum("selectionBehavior", "QAbstractItemView::SelectRows"), boolean("showGrid", True)]
        attributes = header_attributes([("horizontalHeaderVisible", element("bool", "false")),
                                        ("verticalHeaderVisible", element("bool", "false")),
                                        ("verticalHeaderDefaultSectionSize", element("number", 31))])
        return props, attributes + ["<row/>"] * 8 + ["<column/>"] + [item(r, 0, CHANNELS[r]) for r in range(8)]
    drop_indicator = element("property", element("bool", "true"), name="showDropIndicator", stdset="0")
    attributes = header_attributes([("horizontalHeaderDefaultSectionSize", element("number", 80)),
                                    ("horizontalHeaderMinimumSectionSize", element("number", 16)),
                                    ("verticalHeaderDefaultSectionSize", element("number", 25)),
                                    ("verticalHeaderMinimumSectionSize", element("number", 16))])
    columns = [element("column", element("property", string(caption), name="text"))
               for caption in ("输入（dBu）", "输出（dBu）")]
    items = []
    for r in range(33):
        items.append(item(r, 0, INPUT_LEVELS[r], LEFT_VCENTRE))
        items.append(item(r, 1, None, {3: RIGHT_VCENTRE, 11: LEFT_VCENTRE}.get(r, "AlignCenter")))
    return [NO_EDITING], [drop_indicator] + attributes + ["<row/>"] * 33 + columns + items


# ---------------------------------------------------------------------------------------------
# Writing.

def build(node):
    """The widget of one tree node, its class and properties looked up by its name."""
    name, (x, y, width, height), children = node
    cls = class_of(name)
    props = [geometry(x, y, width, height)] + PROPS.get(name, [])
    if cls == "QSlider":
        props.append(HORIZONTAL)
    extra = []
    if cls == "QTableWidget":
        table_props, extra = table_parts(name)
        props += table_props
    if name in TEXTS:
        props.append(("text", text_value(TEXTS[name])))
    if name in TITLES:
        props.append(("title", text_value(TITLES[name])))
    if name == "delaySpinBox":
        props.append(("prefix", text_value("")))
    if name in SUFFIXES:
        props.append(("suffix", text_value(SUFFIXES[name])))
    return Widget(cls, name, *props, children=[build(child) for child in children],
                  items=[text_value(entry) for entry in LISTS.get(name, [])],
                  zorder=INNER_STACKING.get(name, []), extra=extra)


def text_value(value):
    # An empty text is set without a translation lookup.
    return string(value, notr=value == "")


CUSTOM_WIDGETS = [("QSpinBoxCliced", "QSpinBox", "paramspinbox.h"),
                  ("QDoubleSpinBoxCliced", "QDoubleSpinBox", "paramspinbox.h"),
                  ("CompressorCur", "QWidget", "compressorcur.h"),
                  ("MikeMultComp", "QWidget", "mikemultcomp.h"),
                  uiwriter.COMBO_WIDGET]


def form_text():
    root = Widget("QWidget", "Formdelaycompress", geometry(0, 0, 1491, 1197), text("windowTitle", "Form"),
                  children=[build(node) for node in TREE], zorder=STACKING)
    body = root.lines(1, " ") + uiwriter.custom_widgets(CUSTOM_WIDGETS, " ", " ")
    return uiwriter.ui_text("Formdelaycompress", body)


def count(nodes):
    return sum(1 + count(children) for _, _, children in nodes)


if __name__ == "__main__":
    assert count(TREE) == 268, count(TREE)
    uiwriter.write_form(form_text(), __doc__.splitlines()[0], "formdelaycompress.ui")
