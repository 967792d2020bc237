#!/usr/bin/env python3
"""Writes forms/formsystemsetup.ui, the system settings form, and its tab pages from the tables below.

The form holds about four hundred widgets: the embedded device settings page, the infrared and
RS-232 control-table editors (one byte box per table byte) and the function lock. The page
finds most of them by object name, so the names, classes and texts are kept here as tables;
pixel positions follow from each widget's group, row and column. The frame's tab pages are
empty; each page's widgets are a form of their own, built straight into the page once it sits
in its tab (a widget tree moved under the tab widget would be styled all over again). The
output is the same byte for byte on every run.

Usage: make-formsystemsetup.py [[--output] output]   (default: formsystemsetup.ui beside this
folder; the page forms are written beside it under their own names)
"""

import uiwriter
from uiwriter import Widget, geometry, prop

WHITE_ON_GREY = "color: rgb(255, 255, 255);\nbackground-color: rgb(63, 63, 63);\nbackground-image: url(:none.png);"
DARK_TEXT = "color: rgb(43, 43, 43);"
GREY_TEXT = "color: rgb(176, 176, 176);"
RED_ZERO = "color: rgb(255, 0, 0);\nfont: 75 10pt \"Arial\";"
CENTER = "Qt::AlignCenter"
BOX_W, BOX_H = 40, 20
NARROW_W = 22
RICH_TEXT = ("<html><head/><body>"
             "<p><span style=\" font-family:'SimSun'; font-size:10pt;\">发送:3个起始字节+命令码+3个结束字节</span></p>"
             "<p><span style=\" font-family:'SimSun'; font-size:10pt;\">反馈:1个字节</span></p>"
             "</body></html>")


def widget(cls, name, geo, props=(), children=(), zorder=(), title=None):
    """One widget: class, object name, geometry (None on a tab page, whose tab caption is its
    title), (name, kind, value) properties and children."""
    placed = [geometry(*geo)] if geo is not None else []
    return Widget(cls, name, *placed, *[prop(key, kind, value) for key, kind, value in props],
                  children=children, zorder=zorder, title=title)


_captions = [0]


def caption(text, x, y, w=60, h=BOX_H, props=(), name=None):
    if name is None:
        _captions[0] += 1
        name = f"caption_{_captions[0]}"
    return widget("QLabel", name, (x, y, w, h), [("text", "string", text), *props])


def hexbox(name, x, y, w=BOX_W, value=80, maximum=None):
    props = [("buttonSymbols", "enum", "QAbstractSpinBox::NoButtons")]
    if maximum is not None:
        props.append(("maximum", "number", maximum))
    props.append(("value", "number", value))
    return widget("CHEXSpinBox", name, (x, y, w, BOX_H), props)


def button(name, geo, text, style=None):
    props = [("text", "string", text)]
    if style is not None:
        props.append(("styleSheet", "string", style))
    return widget("QPushButton", name, geo, props)


def check(name, geo, text):
    return widget("QCheckBox", name, geo, [("text", "string", text)])


def group(name, geo, title, children, style=None):
    props = [("title", "string", title)]
    if style is not None:
        props.append(("styleSheet", "string", style))
    return widget("QGroupBox", name, geo, props, children)


def pair_rows(rows, x0, y0, label_w=110, pair_w=150, row_h=24):
    """Caption and box pairs, one table row per line; None leaves a pair out."""
    out = []
    for r, row in enumerate(rows):
        for c, pair in enumerate(row):
            if pair is None:
                continue
            text, box = pair
            x, y = x0 + c * pair_w, y0 + r * row_h
            out += [caption(text, x, y, label_w), hexbox(box, x + label_w, y)]
    return out


def numbered_row(items, x0, y0, step, w=NARROW_W):
    """Boxes in one row, each under its centred caption."""
    out = []
    for i, (text, box, *style) in enumerate(items):
        x = x0 + i * step
        props = [("alignment", "set", CENTER)]
        if style:
            props.append(("styleSheet", "string", style[0]))
        out += [caption(text, x, y0, w, 16, props), hexbox(box, x, y0 + 16, w)]
    return out


# ---------------------------------------------------------------------------------------------
# Infrared remote-code editor (tab 1)

VOLUME_ROWS = [
    [("音乐音量+", "spinbox_IR2"), ("音乐音量-", "spinbox_IR3"), ("效果音量+", "spinbox_IR6"), ("效果音量-", "spinbox_IR7")],
    [("话筒音量+", "spinbox_IR4"), ("话筒音量-", "spinbox_IR5"), ("中置/环绕左音量+", "spinbox_IR10"),
     ("中置/环绕左音量-", "spinbox_IR11")],
    [("话筒A音量+", "spinbox_mic1inc"), ("话筒A音量-", "spinbox_mic1dec"), ("超低/环绕右音量+", "spinbox_IR8"),
     ("超低/环绕右音量-", "spinbox_IR9")],
    [("话筒B音量+", "spinbox_mic2inc"), ("话筒B音量-", "spinbox_mic2dec")],
]
OTHER_ROWS = [
    [("音乐均衡全直通开", "spinbox_IR54"), ("IN1", "spinbox_IR19"), ("光纤", "spinbox_IR23"), ("反馈抑制", "spinbox_IR14")],
    [("音乐均衡全直通关", "spinbox_IR55"), ("IN2", "spinbox_IR20")],
]
USER_PROGRAMS = [(str(i), f"spinbox_IR{38 + i}") for i in range(1, 11)]
PITCH_ROW = ([(f"b{i}", f"spinbox_IRb{i}") for i in range(12, 7, -1)]
             + [(f"b{8 - i}", f"spinbox_IR{23 + i}") for i in range(1, 8)]
             + [("0", "spinbox_IR31", RED_ZERO)]
             + [(f"#{i}", f"spinbox_IR{31 + i}") for i in range(1, 8)]
             + [(f"#{i}", f"spinbox_IRs{i}") for i in range(8, 13)])


def infrared_tab():
    gx, gw = 108, 604
    children = [
        caption("编码协议：根据标准红外遥控编码", 0, 4, 821, 20, [("alignment", "set", CENTER)]),
        caption("用户码", 250, 28, 50), hexbox("spinbox_IR1", 300, 28, value=82, maximum=255),
        caption("用户码反码", 400, 28, 70), hexbox("spinbox_des_user", 470, 28, maximum=255),
        group("groupBox_6", (gx, 52, gw, 118), "音量控制", pair_rows(VOLUME_ROWS, 8, 18)),
        group("groupBox_11", (gx, 172, gw, 58), "用户程式控制", numbered_row(USER_PROGRAMS, 12, 16, 58, BOX_W)),
        group("groupBox_12", (gx, 232, gw, 64), "变调控制",
              [caption("降调", 4, 16, 30), hexbox("spinbox_IR17", 34, 16, 32),
               caption("升调", 4, 40, 30), hexbox("spinbox_IR16", 34, 40, 32)]
              + numbered_row(PITCH_ROW, 70, 16, 21, 20)),
        group("groupBox_13", (gx, 298, gw, 66), "其它控制", pair_rows(OTHER_ROWS, 8, 18)),
        button("btn_fileopen", (230, 372, 100, 26), "打开配置文件", DARK_TEXT),
        button("btn_filesave", (360, 372, 100, 26), "保存配置文件", DARK_TEXT),
        button("btn_down", (490, 372, 100, 26), "确定", DARK_TEXT),
        # Below the bottom edge of the tab page.
        button("btn_read", (20, 480, 60, 20), "读"),
        caption("超低音音量+", 100, 480, 80), caption("超低音音量-", 200, 480, 80),
        group("groupBox_3", (300, 480, 83, 43), "",
              [caption("用户程式", 100, 0, 60), caption("BGM", 100, 24, 40), hexbox("spinbox_IR18", 140, 24),
               caption("同轴", 190, 24, 40), hexbox("spinbox_IR22", 230, 24),
               caption("环绕", 280, 24, 40), hexbox("spinbox_IR12", 320, 24), hexbox("spinbox_IR13", 370, 24)]),
    ]
    return widget("QWidget", "tab", None, children=children, title="红外遥控编码")


# ---------------------------------------------------------------------------------------------
# RS-232 command editor (widget_3: 31 x 16, every child outside it)

COMMAND_PAIRS = [
    [("音乐音量+", "spinbox_music_a_2"), ("音乐音量-", "spinbox_music_d_2")],
    [("话筒音量+", "spinbox_mic_a_2"), ("话筒音量-", "spinbox_mic_d_2")],
    [("效果音量+", "spinbox_effect_a_2"), ("效果音量-", "spinbox_effect_d_2")],
    [("超低音音量+", "spinbox_sub_a_2"), ("超低音音量-", "spinbox_sub_d_2")],
    [("中置音量+", "spinbox_cent_a_2"), ("中置音量-", "spinbox_cent_d_2")],
    [("主输出音量+", "spinbox_p1_2"), ("主输出音量-", "spinbox_p2_2")],
    [("话筒A音量+", "spinbox_commic1inc"), ("话筒A音量-", "spinbox_commic1dec")],
    [("话筒B音量+", "spinbox_commic2inc"), ("话筒B音量-", "spinbox_commic2dec")],
    [("升调", "spinbox_pitch_a_2"), ("降调", "spinbox_pitch_d_2")],
    [("音乐EQ全直通开", "spinbox_passbyon"), ("音乐EQ全直通关", "spinbox_passbyoff")],
    [("IN1", "spinbox_dvd_2"), ("IN2", "spinbox_aux_2")],
    [("光纤", "spinbox_gusnwisn"), ("同轴", "spinbox_p5_2")],
    [("BGM", "spinbox_bgm_2"), ("反馈抑制", "spinbox_fbe_2")],
]
RS_USER_ROW = [(str(i), f"spinbox_u{i}_2") for i in range(1, 11)]
RS_DOWN_ROW = ([(f"b{i}", f"spinbox_pitch_b{i}") for i in range(12, 7, -1)]
               + [(f"b{i}", f"spinbox_pitch_b{i}_2") for i in range(7, 0, -1)]
               + [("0", "spinbox_pitch_p_2")])
RS_UP_ROW = ([(f"#{i}", f"spinbox_pitch_p{i}_2") for i in range(1, 8)]
             + [(f"#{i}", f"spinbox_pitch_s{i}") for i in range(8, 13)])


def rs232_editor():
    big = [("font", "font", "<pointsize>12</pointsize>")]
    command_codes = (pair_rows(COMMAND_PAIRS, 8, 18, 100, 150, 24)
                     + [caption("用户程式", 8, 336, 60)] + numbered_row(RS_USER_ROW, 70, 320, 30)
                     + numbered_row(RS_DOWN_ROW, 8, 362, 30) + numbered_row(RS_UP_ROW, 8, 404, 30))
    children = [
        caption("协议格式:38.4k波特率,起始位'0'+8bit数据(LSB-HSB)+停止位'1'", 40, 0, 420),
        caption(RICH_TEXT, 40, 24, 300, 44),
        caption("主机：", 40, 90, 50, 24, big),
        caption("3个起始字节", 90, 70, 130),
        hexbox("spinbox_st1", 90, 92), hexbox("spinbox_st2", 132, 92), hexbox("spinbox_st3", 174, 92),
        caption("+", 218, 90, 14, 24, big),
        group("groupBox_4", (234, 70, 320, 450), "命令码", command_codes),
        caption("+", 556, 90, 14, 24, big),
        caption("3个结束字节", 572, 70, 130),
        hexbox("spinbox_en1", 572, 92), hexbox("spinbox_en2", 614, 92), hexbox("spinbox_en3", 656, 92),
        caption("发送", 700, 70, 40), caption("发送命令码", 700, 92, 70),
        widget("QWidget", "widget", (772, 86, 5, 28), [("styleSheet", "string", "background-color: rgb(0, 0, 0);")]),
        caption("从机：", 40, 140, 50, 24, big),
        caption("返回", 90, 140, 40), hexbox("spinbox_return", 130, 140),
        caption("辅助1音量+", 580, 140, 80), hexbox("spinbox_p3_2", 660, 140),
        caption("辅助1音量-", 580, 164, 80), hexbox("spinbox_p4_2", 660, 164),
        button("btn_open_rs232", (580, 200, 100, 26), "打开配置文件"),
        button("btn_save_rs232", (580, 230, 100, 26), "保存配置文件"),
        button("btn_down_rs232", (580, 260, 100, 26), "确定"),
        button("btn_read_rs232", (580, 290, 40, 20), "Read"),
    ]
    return widget("QWidget", "widget_3", (118, 568, 31, 16), children=children)


# ---------------------------------------------------------------------------------------------
# Spare remote-key boxes (widget_2, below the form's bottom edge)

SPARE_KEYS = [
    ("平衡+", "spinbox_surround_a_2", None), ("平衡-", "spinbox_surround_d_2", None),
    ("平衡+", "spinbox_surround_a", None), ("平衡-", "spinbox_surround_d", None),
    ("主音量+", "spinbox_master_a_2", None), ("主音量-", "spinbox_master_d_2", None),
    ("音乐静音", "spinbox_music_m_2", None), ("主音量静音", "spinbox_master_m_2", None),
    ("主音量静音", "spinbox_master_m", None),
    ("效果模式递增", "spinbox_prog_a_2", None), ("效果模式复位", "spinbox_prog_p_2", None),
    ("效果模式递减", "spinbox_prog_d_2", None), ("KTV/CINEMA", "spinbox_ktv_2", None),
    ("KTV/CINEMA", "spinbox_ktv", None),
    ("电源", "spinbox_power_2", "label_228"), ("电源", "spinbox_power", "label_228a"),
]


def spare_keys():
    children = []
    for i, (text, box, label_name) in enumerate(SPARE_KEYS):
        x = i * 120
        children += [caption(text, x, 0, 76, name=label_name), hexbox(box, x + 78, 0)]
    return widget("QWidget", "widget_2", (230, 930, 441, 21), children=children)


def below_the_form():
    """Spare infrared boxes, captions and the second set of lock selectors."""
    presets = [(str(i), f"spinbox_IR{48 + i}") for i in range(1, 6)]
    return ([caption("预置/用户", 20, 880, 70), hexbox("spinbox_IR15", 90, 880),
             caption("0/30", 150, 880, 40), hexbox("spinbox_IR21", 190, 880),
             caption("预置效果", 250, 896, 60)] + numbered_row(presets, 310, 880, 30)
            + [caption("主输出音量+", 480, 880, 80),
               check("checkBox", (20, 980, 100, 20), "话筒音量"),
               check("checkBox_10", (120, 980, 100, 20), "音乐音量"),
               check("checkBox_14", (220, 980, 100, 20), "超低音音量"),
               check("checkBox_16", (320, 980, 100, 20), "中置音量"),
               check("checkBox_6", (420, 980, 100, 20), "效果音量"),
               widget("QRadioButton", "radioButton", (20, 1010, 100, 20), [("text", "string", "锁参数+程式")]),
               widget("QRadioButton", "radioButton_2", (120, 1010, 100, 20), [("text", "string", "只锁参数")]),
               widget("QRadioButton", "radioButton_3", (220, 1010, 100, 20), [("text", "string", "只锁程式")])])


# ---------------------------------------------------------------------------------------------
# Function lock (tab 2)

def column(x, boxes, y0=20, step=24, w=130, h=20):
    return [check(name, (x, y0 + i * step, w, h), text) for i, (name, text) in enumerate(boxes)]


def lock_tab():
    options = [
        group("groupBox_7", (10, 24, 140, 196), "话筒", column(8, [
            ("checkBox_micvol", "话筒总音量"), ("checkBox_micvol_A", "话筒A音量"), ("checkBox_micvol_B", "话筒B音量"),
            ("checkBox_4", "反馈抑制"), ("checkBox_2", "话筒其它参数")]), ""),
        group("groupBox_8", (156, 24, 140, 96), "音乐", column(8, [
            ("checkBox_musicvol", "音乐音量"), ("checkBox_12", "音乐变调"), ("checkBox_11", "音乐其它参数")]), ""),
        group("groupBox_5", (156, 124, 140, 96), "效果", column(8, [
            ("checkBox_effvol", "效果音量"), ("checkBox_3", "效果其它参数")]), ""),
        group("groupBox_10", (302, 24, 150, 196), "输出", column(8, [
            ("checkBox_mainvol", "主输出音量"), ("checkBox_7", "主输出其它参数"), ("checkBox_centvol", "中置/环绕左音量")])
              + [check("checkBox_17", (8, 92, 130, 32), "中置/环绕左\n其它参数"),
                 check("checkBox_subvol", (8, 126, 130, 20), "超低/环绕右音量"),
                 check("checkBox_15", (8, 150, 130, 32), "超低音/环绕右\n其它参数"),
                 check("checkBox_survol", (8, 200, 130, 20), "环绕音量 "),
                 check("checkBox_8", (8, 224, 130, 20), "环绕其它参数")], ""),
        group("groupBox_9", (458, 24, 112, 196), "其它", column(8, [
            ("checkBox_5", "程式"), ("checkBox_Config", "其它参数")])
              + [check("checkBox_9", (8, 166, 100, 20), "录音参数")], ""),
    ]
    lockwidget = widget("QWidget", "lockwidget", (0, 0, 821, 433), [("styleSheet", "string", "")], [
        check("checkBox_flagg", (10, 10, 100, 20), "总锁开关"),
        group("groupBox", (250, 10, 300, 60), "加锁",
              [caption("密码(英文字符或数字)", 10, 26, 140, name="label_4"),
               widget("QLineEdit", "lineEdit", (150, 26, 113, 20),
                 [("maxLength", "number", 4), ("echoMode", "enum", "QLineEdit::Password")])], ""),
        button("btn_lock", (580, 14, 80, 24), "加锁", DARK_TEXT),
        button("btn_unlock", (580, 44, 80, 24), "解锁", DARK_TEXT),
        widget("QWidget", "widget_lock", (382, 80, 57, 54),
               [("styleSheet", "string", "background-image: url(:/forms/VE/LOCK.png);")]),
        widget("QWidget", "widget_Unlock", (365, 80, 91, 54),
               [("styleSheet", "string", "background-image: url(:/forms/VE/ULOCK.png);")]),
        group("groupBox_2", (120, 150, 581, 231), "加锁项（        ）", options, ""),
        check("checkBox_SelectAll", (176, 143, 50, 16), "全选"),
        caption("", 120, 150, 581, 231, [("styleSheet", "string",
                                          "color: rgb(255, 255, 255);\nbackground-image: url(:/JQZback/VE/ttlock.png);")],
                name="label_Lock"),
        button("btnclose_2", (830, 4, 27, 29), "", GREY_TEXT),
    ], zorder=["btn_lock", "btnclose_2", "btn_unlock", "groupBox", "checkBox_flagg", "groupBox_2",
               "checkBox_SelectAll", "widget_Unlock", "widget_lock", "label_Lock"])
    return widget("QWidget", "tab_3", None, children=[lockwidget], title="锁")


def device_tab():
    return widget("QWidget", "tab_2", None, children=[widget("FormDeviceSetup", "widget_setup", (70, 46, 691, 361))],
                  title="配置参数")


# The tab pages in tab order: the form class of each page's widgets, its file and its custom widgets.
PAGES = [("SystemSetupDevicePage", "systemsetupdevicepage.ui", device_tab,
          [("FormDeviceSetup", "QWidget", "formdevicesetup.h", True)]),
         ("SystemSetupInfraredPage", "systemsetupinfraredpage.ui", infrared_tab,
          [("CHEXSpinBox", "QSpinBox", "paramspinbox.h")]),
         ("SystemSetupLockPage", "systemsetuplockpage.ui", lock_tab, [])]


def form(pages):
    """The frame: the tab widget with its pages left empty, and what lies outside it."""
    empty_pages = [Widget(page.cls, page.name, title=page.title) for page in pages]
    tabs = widget("QTabWidget", "setuptabWidget", (25, 25, 827, 463), [
        ("styleSheet", "string", WHITE_ON_GREY), ("tabPosition", "enum", "QTabWidget::North"),
        ("tabShape", "enum", "QTabWidget::Triangular"), ("currentIndex", "number", 0),
        ("usesScrollButtons", "bool", "false"), ("documentMode", "bool", "false")],
        empty_pages)
    top = widget("QWidget", "systemsetupwidget", (0, 0, 911, 737),
            [("font", "font", "<pointsize>10</pointsize>"), ("styleSheet", "string", "")],
            [tabs, button("btnclose", (884, 0, 27, 29), "", GREY_TEXT)])
    return [top, rs232_editor(), spare_keys()] + below_the_form()


# ---------------------------------------------------------------------------------------------
# Output

FRAME_CUSTOM_WIDGETS = [("CHEXSpinBox", "QSpinBox", "paramspinbox.h")]


def page_text(class_name, page, custom):
    """A page's widgets as a form whose root is the page itself, so that it is built into the page
    the frame made; the page keeps its name, and its tab its caption."""
    root = Widget(page.cls, page.name, children=page.children, zorder=page.zorder)
    body = root.lines(1, " ") + (uiwriter.custom_widgets(custom, " ", " ") if custom else [])
    return uiwriter.ui_text(class_name, body)


def forms():
    """(file name, text) of the frame, then of each page."""
    pages = [(class_name, file_name, build(), custom) for class_name, file_name, build, custom in PAGES]
    root = widget("QWidget", "FormSystemSetup", (0, 0, 1095, 791), [("windowTitle", "string", "Form")],
                  form([page for _, _, page, _ in pages]))
    body = root.lines(1, " ") + uiwriter.custom_widgets(FRAME_CUSTOM_WIDGETS, " ", " ")
    return ([("formsystemsetup.ui", uiwriter.ui_text("FormSystemSetup", body))]
            + [(file_name, page_text(class_name, page, custom)) for class_name, file_name, page, custom in pages])


if __name__ == "__main__":
    uiwriter.write_forms(forms(), __doc__.splitlines()[0])
