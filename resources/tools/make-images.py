#!/usr/bin/python3
"""Draw every picture of the resource bundle.

The build compiles the PNG files that this script leaves under resources/; it never runs the
script. Run it again only after changing a picture here, then commit the PNGs it rewrote:

    apt-get install -y python3-pil fonts-dejavu-core
    /usr/bin/python3 resources/tools/make-images.py

The output is the same byte for byte on every run, so an unchanged picture shows no diff.

A style sheet tiles a background picture over its widget, so a picture whose rows or columns
are all alike is drawn as a narrow strip: the widgets look the same, and each picture costs
memory at its own size once decoded, not at the size of the widget.

Pictures (resource path, size, what shows it):

  :/img/main-bg.png                        32 x 712  main window backdrop, tiled across the
                                                     window (its columns are all alike)
  :/img/tab-select.png                     30 x 25   marker under the selected channel button
  :/img/about-bg.png                      350 x 211  about box panel (light, for the black texts)
  :/img/about-logo.png                    100 x 26   about box logo (the box hides it)
  :/ve/VE/tt.png                         1014 x 700  function-lock overlay: RGB 153,153,188 at
                                                     alpha 187, its two leftmost columns clear
  :/ve/VE/konline1.png                     80 x 60   online/offline button while offline
  :/ve/VE/konline2.png                     80 x 60   online/offline button while online
  :/ve/VE/led01.png, led02.png            111 x 36   link LED dark and lit
  :/ve/VE/btn_online_1/2/3.png             76 x 29   connect button offline: normal, hover, pressed
  :/ve/VE/btn_offline_1/2/3.png            76 x 29   connect button online: normal, hover, pressed
  :/ve/VE/ch_back.png                     680 x 50   channel bar backdrop
  :/ve/VE/groupBox.png                     70 x 45   frame of the current paired view
  :/ve/VE/groupBox2.png                    70 x 45   frame of the current single view
  :/JQZback/VE/gain_back_none.png          85 x 40   output-mode button face
  :/JQZback/VE/modelock.png                85 x 40   output-mode button face while locked
  :/JQZback/VE/revback1.png               316 x 95   echo and reverb page: panel under the mixer
  :/JQZback/VE/revback.png                224 x 95   echo and reverb page: panel beside the reverb
  :/JQZback/VE/musicback2--.png          286 x 45   microphone parameter and music pages: row panel
  :/JQZback/VE/musicback2.png            286 x 45   microphone parameter page: volume row panel
  :/ve/VE/hor_groove_long.png            131 x 26   groove behind a long horizontal slider
  :/ve/VE/xian.png                         32 x 7    delay and dynamics page: separator line,
                                                     tiled along it (its columns are all alike)
  :/ve/VE/delay_off.png, delay_on.png      45 x 20   delay and limiter switches off and on
  :/ve/VE/phase_0.png, phase_180.png       45 x 20   phase buttons: normal and inverted
  :/buttons/images/but/ds_audioa.png       16 x 31   small logo mark (the page container hides it)
  :/buttons/images/but/backbmp1_95.png     32 x 32   dark veil of the page container, one
                                                     flat colour, tiled over each panel
  :/forms/images/msgInfo.png, msgOK.png,   64 x 64   message dialog icons: information,
    msgAlert.png, msgError.png                       success, alert, error
  :/buttons/images/but/rot_backup.png      72 x 72   rotary knob dial
  :/buttons/images/but/rot_slider.png      72 x 72   rotary knob pointer, pointing at the lower
                                                     left (the start of the knob's track) when
                                                     not turned
  Both knob pictures stay clear outside a circle of radius 36 around their centre, so the
  track and value arc drawn around a 96 x 96 knob show.
  :/graph/images/hoverPoint_active.png     24 x 24   response graph point while selected
  :/graph/images/hoverPoint_inactive.png   24 x 24   response graph point otherwise
  :/buttons/VE/PEQ_0.png, PEQ_1.png        17 x 17   band type button peak: up, down
  :/buttons/VE/L12_0.png, L12_1.png        17 x 17   band type button low shelf: up, down
  :/buttons/VE/H12_0.png, H12_1.png        17 x 17   band type button high shelf: up, down
  :/ve/VE/0dBkey01.png, 0dBkey02.png       28 x 18   band 0 dB button: normal, pressed
  :/ve/VE/bypasskey01.png, bypasskey02.png 48 x 25   band bypass button: off, on
  :/ve/VE/gain_handle.png                  24 x 33   band gain slider handle
  :/ve/VE/gain_handle03.png                24 x 33   band gain slider handle, selected band
  :/ve/VE/dalay12.png                     167 x 22   crossover slider groove, wide rows
  :/ve/VE/dalay12_1.png                   100 x 22   crossover slider groove, compact rows
  :/JQZback/VE/gainback2.png               54 x 293  parametric band strip backdrop
  :/JQZback/VE/gainback2-1.png             23 x 182  band gain slider track below the handle
  :/buttons/images/pitch/b12.png .. b1.png, 20 x 20   music page key icons: flat with the
    j.png, j1.png .. j12.png                         semitones, natural, sharp with the semitones
  :/img/none.png                            1 x 1    clear picture of the music source row; the
                                                     bundle also serves it as ":none.png", which
                                                     many forms' style sheets name, so that Qt
                                                     finds a picture that draws nothing
  :/ve/VE/sub_pop.png, sub_down.png         52 x 25   subwoofer page sing/dance buttons: up
                                                     (light grey face), down (violet face)
  :/ve/VE/recorder.png                    687 x 208  recorder page: the record mix behind each
                                                     output's three send rows (music, direct
                                                     sound and effect summed, -3 dB, out)
  :/ve/VE/mode_1.png, mode_2.png,          77 x 30   sing/dance bar mode buttons: plain,
    mode_3.png                                       hover, checked
  :/forms/VE/LOCK.png                      57 x 54   system settings lock tab: locked padlock
  :/forms/VE/ULOCK.png                     91 x 54   system settings lock tab: open padlock
  :/JQZback/VE/ttlock.png                 581 x 231  veil over the lock options while locked
  :/buttons/images/but/closeon.png,        27 x 29   close button of the settings pages:
    closehover.png                                   normal and hovered
  :/buttons/images/but/k40x20c.png         40 x 20   read buttons of the control-table editors
  :/ve/VE/button.png                       80 x 24   lock and unlock buttons

Outside the bundle, installed with the program (not compiled in):

  icons/hicolor/NxN/apps/pondrake.png     N x N     the program's icon in the desktop's icon
                                                     theme, N = 16, 22, 24, 32, 48, 64, 128, 256
"""

import math
import os
import sys

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
FONT_DIR = "/usr/share/fonts/truetype/dejavu"

# Shapes are drawn this many times larger and scaled down by area averaging, which gives
# smooth edges without any blur on the flat areas.
SCALE = 4

BACKDROP = (34, 37, 41)
HEADER = (41, 45, 50)
PANEL = (52, 56, 62)
PANEL_HOVER = (66, 71, 79)
PANEL_PRESSED = (38, 41, 46)
EDGE = (84, 90, 98)
DIVIDER = (24, 26, 29)
ACCENT = (78, 210, 217)
AMBER = (245, 170, 50)
TEXT = (232, 234, 237)
TEXT_DIM = (160, 166, 172)
GREEN = (70, 225, 100)
GREEN_DARK = (38, 64, 45)
RED = (225, 80, 60)

LOCK_VEIL = (153, 153, 188, 187)


def font(size, bold=True):
    name = "DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"
    return ImageFont.truetype(os.path.join(FONT_DIR, name), size)


class Canvas:
    """A picture drawn SCALE times larger; coordinates are given in final pixels."""

    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.size = (width, height)
        self.image = Image.new("RGBA", (width * SCALE, height * SCALE), fill)
        self.draw = ImageDraw.Draw(self.image)

    @staticmethod
    def _box(box):
        # Boxes name their first and last final pixel, both included, so flat areas cover
        # whole pixels and keep their exact colour after scaling down.
        x0, y0, x1, y1 = box
        return [round(x0 * SCALE), round(y0 * SCALE),
                round((x1 + 1) * SCALE) - 1, round((y1 + 1) * SCALE) - 1]

    def rect(self, box, fill=None, outline=None, width=1, radius=0):
        self.draw.rounded_rectangle(self._box(box), radius=radius * SCALE, fill=fill,
                                    outline=outline, width=width * SCALE)

    def ellipse(self, box, fill=None, outline=None, width=1):
        self.draw.ellipse(self._box(box), fill=fill, outline=outline, width=width * SCALE)

    def arc(self, box, start, end, fill, width=1):
        self.draw.arc(self._box(box), start, end, fill=fill, width=width * SCALE)

    def polygon(self, points, fill):
        self.draw.polygon([(x * SCALE, y * SCALE) for x, y in points], fill=fill)

    def line(self, points, fill, width=1):
        self.draw.line([(x * SCALE, y * SCALE) for x, y in points], fill=fill,
                       width=width * SCALE, joint="curve")

    def text(self, centre, text, size, fill, bold=True):
        self.draw.text((centre[0] * SCALE, centre[1] * SCALE), text, fill=fill,
                       font=font(size * SCALE, bold), anchor="mm")

    def result(self):
        return self.image.resize(self.size, Image.Resampling.BOX)


def save(image, resource_path):
    path = os.path.join(ROOT, resource_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image.save(path, optimize=True)
    print(f"{resource_path}: {image.width} x {image.height}")


# Wide enough that tiling it across the window takes a few dozen copies per row.
TILE = 32


def main_backdrop():
    canvas = Canvas(TILE, 712, BACKDROP)
    canvas.rect((0, 0, TILE - 1, 67), fill=HEADER)
    canvas.rect((0, 68, TILE - 1, 68), fill=DIVIDER)
    return canvas.result()


def tab_marker():
    canvas = Canvas(30, 25)
    canvas.polygon([(15, 3), (25, 16), (5, 16)], ACCENT)
    return canvas.result()


def about_panel():
    canvas = Canvas(350, 211, (226, 227, 229, 255))
    canvas.rect((0, 0, 349, 37), fill=HEADER)
    canvas.rect((0, 38, 349, 39), fill=ACCENT)
    # A faint equaliser curve between the model name and the version line.
    curve = [(x, 84 - 7 * ((x - 60) / 230.0) * (1 - (x - 60) / 230.0) * 4)
             for x in range(60, 291, 5)]
    canvas.line(curve, fill=(196, 204, 212), width=2)
    canvas.rect((0, 170, 349, 170), fill=(200, 202, 206))
    return canvas.result()


def about_logo():
    canvas = Canvas(100, 26)
    for i, height in enumerate((8, 14, 20, 12)):
        canvas.rect((2 + i * 5, 23 - height, 5 + i * 5, 23), fill=ACCENT, radius=1)
    canvas.text((62, 13), "PONDRAKE", 11, (40, 43, 48))
    return canvas.result()


def lock_veil():
    image = Image.new("RGBA", (1014, 700), LOCK_VEIL)
    image.paste(Image.new("RGBA", (2, 700), (0, 0, 0, 0)), (0, 0))
    return image


def online_button(online):
    canvas = Canvas(80, 60)
    canvas.rect((2, 2, 77, 57), fill=PANEL, outline=EDGE, radius=6)
    lamp = GREEN if online else RED
    # A power symbol: a ring open at the top with a stem through the gap.
    canvas.arc((31, 10, 48, 27), -50, 230, fill=lamp, width=2)
    canvas.rect((39, 7, 40, 17), fill=lamp)
    canvas.text((40, 43), "ONLINE" if online else "OFFLINE", 10, TEXT)
    return canvas.result()


def link_led(lit):
    canvas = Canvas(111, 36)
    canvas.rect((1, 1, 109, 34), fill=PANEL, outline=EDGE, radius=5)
    if lit:
        canvas.ellipse((9, 7, 31, 29), fill=GREEN + (70,))
    canvas.ellipse((12, 10, 28, 26), fill=GREEN if lit else GREEN_DARK)
    canvas.text((66, 18), "LINK", 12, TEXT if lit else TEXT_DIM)
    return canvas.result()


def connect_button(online_face, state):
    face = {"normal": PANEL, "hover": PANEL_HOVER, "pressed": PANEL_PRESSED}[state]
    shift = 1 if state == "pressed" else 0
    canvas = Canvas(76, 29)
    canvas.rect((0, 0, 75, 28), fill=face, outline=EDGE, radius=4)
    lamp = GREEN if online_face else RED
    canvas.ellipse((7 + shift, 10 + shift, 15 + shift, 18 + shift), fill=lamp)
    canvas.text((44 + shift, 14.5 + shift), "ONLINE" if online_face else "OFFLINE", 9, TEXT)
    return canvas.result()


def channel_bar():
    canvas = Canvas(680, 50, HEADER + (255,))
    canvas.rect((0, 0, 679, 39), fill=(47, 51, 57), radius=4)
    # Separators in the gaps between the bar's 70-pixel buttons, which start at x -2.
    for x in (70, 145, 220, 295, 370, 445, 520):
        canvas.rect((x, 9, x, 31), fill=EDGE)
    return canvas.result()


def view_frame(colour):
    canvas = Canvas(70, 45)
    canvas.rect((1, 1, 68, 43), fill=colour + (40,), outline=colour, width=2, radius=4)
    return canvas.result()


def mode_button(locked):
    canvas = Canvas(85, 40)
    canvas.rect((0, 0, 84, 39), fill=PANEL_PRESSED if locked else PANEL, outline=EDGE,
                radius=4)
    if locked:
        canvas.rect((4, 19, 14, 28), fill=AMBER, radius=1)
        canvas.rect((6, 12, 12, 22), outline=AMBER, width=2, radius=3)
    return canvas.result()


def effect_panel(width):
    canvas = Canvas(width, 95)
    canvas.rect((0, 0, width - 1, 94), fill=PANEL, outline=EDGE, radius=6)
    # A decaying tail: the shape of an echo or a reverb.
    for i in range(8):
        x = 16 + i * (width - 32) // 8
        height = 60 * (0.72 ** i)
        canvas.rect((x, 80 - height, x + 6, 80), fill=ACCENT, radius=1)
    return canvas.result()


def row_panel(edge):
    canvas = Canvas(286, 45)
    canvas.rect((0, 0, 285, 44), fill=PANEL, outline=edge, radius=5)
    return canvas.result()


def long_groove():
    canvas = Canvas(131, 26)
    canvas.rect((4, 11, 126, 14), fill=DIVIDER, outline=EDGE, radius=2)
    return canvas.result()


def logo_mark():
    canvas = Canvas(16, 31)
    for i, height in enumerate((12, 22, 16)):
        canvas.rect((1 + i * 5, 28 - height, 4 + i * 5, 28), fill=ACCENT, radius=1)
    return canvas.result()


def page_veil():
    return Image.new("RGBA", (TILE, TILE), (20, 22, 25, 242))


def message_icon(kind):
    canvas = Canvas(64, 64)
    if kind == "alert":
        canvas.polygon([(32, 4), (61, 58), (3, 58)], AMBER)
        canvas.rect((29, 20, 34, 42), fill=BACKDROP, radius=2)
        canvas.rect((29, 47, 34, 52), fill=BACKDROP, radius=2)
        return canvas.result()
    colour = {"info": ACCENT, "ok": GREEN, "error": RED}[kind]
    canvas.ellipse((2, 2, 61, 61), fill=colour)
    if kind == "info":
        canvas.rect((29, 13, 34, 18), fill=TEXT, radius=2)
        canvas.rect((29, 24, 34, 50), fill=TEXT, radius=2)
    elif kind == "ok":
        canvas.line([(17, 33), (28, 44), (47, 21)], fill=TEXT, width=6)
    else:
        canvas.line([(20, 20), (43, 43)], fill=TEXT, width=6)
        canvas.line([(43, 20), (20, 43)], fill=TEXT, width=6)
    return canvas.result()


KNOB_SIZE = 72


def knob_dial():
    canvas = Canvas(KNOB_SIZE, KNOB_SIZE)
    canvas.ellipse((8, 8, 63, 63), fill=DIVIDER)
    canvas.ellipse((10, 10, 61, 61), fill=PANEL, outline=EDGE, width=2)
    canvas.ellipse((18, 18, 53, 53), fill=PANEL_HOVER)
    return canvas.result()


def knob_pointer():
    # A bright line from near the centre towards the lower left, 45 degrees below the
    # horizontal: the knob turns it clockwise by the value's angle.
    canvas = Canvas(KNOB_SIZE, KNOB_SIZE)
    centre = KNOB_SIZE / 2
    inner, outer = 8, 24
    diagonal = 0.5 ** 0.5
    canvas.line([(centre - inner * diagonal, centre + inner * diagonal),
                 (centre - outer * diagonal, centre + outer * diagonal)], fill=ACCENT, width=4)
    return canvas.result()


def hover_point(active):
    # The label (white, drawn by the graph) sits in the middle; a selected point glows in the
    # tip colour of the graph, rgb(15, 143, 235), so it stands out from the others.
    canvas = Canvas(24, 24)
    if active:
        canvas.ellipse((0, 0, 23, 23), fill=(15, 143, 235, 90))
        canvas.ellipse((2, 2, 21, 21), fill=(15, 143, 235), outline=TEXT, width=2)
    else:
        canvas.ellipse((3, 3, 20, 20), fill=PANEL + (220,), outline=TEXT_DIM, width=1)
    return canvas.result()


def type_button(shape, down):
    canvas = Canvas(17, 17)
    canvas.rect((0, 0, 16, 16), fill=ACCENT if down else PANEL, outline=EDGE, radius=3)
    ink = BACKDROP if down else TEXT
    # The band's response: a bump, a step up to the left or a step up to the right.
    curves = {
        "peak": [(2, 12), (6, 12), (8.5, 4), (11, 12), (15, 12)],
        "low": [(2, 5), (6, 5), (10, 12), (15, 12)],
        "high": [(2, 12), (7, 12), (11, 5), (15, 5)],
    }
    canvas.line(curves[shape], ink, width=1)
    return canvas.result()


def key_face(width, height, pressed, lit=False):
    canvas = Canvas(width, height)
    face = PANEL_PRESSED if pressed else (AMBER if lit else PANEL)
    canvas.rect((0, 0, width - 1, height - 1), fill=face, outline=EDGE, radius=3)
    return canvas.result()


def gain_handle(selected):
    canvas = Canvas(24, 33)
    canvas.rect((1, 9, 22, 23), fill=ACCENT if selected else PANEL_HOVER, outline=EDGE, radius=3)
    canvas.rect((4, 16, 19, 16), fill=TEXT)
    return canvas.result()


def slider_groove(width):
    canvas = Canvas(width, 22)
    canvas.rect((2, 9, width - 3, 12), fill=DIVIDER, outline=EDGE, radius=2)
    return canvas.result()


def band_strip_backdrop():
    canvas = Canvas(54, 293)
    canvas.rect((1, 0, 52, 292), fill=PANEL, outline=EDGE, radius=4)
    for y in range(18, 190, 17):
        canvas.rect((8, y, 13, y), fill=TEXT_DIM)
    return canvas.result()


def gain_track():
    canvas = Canvas(23, 182)
    canvas.rect((10, 0, 13, 181), fill=ACCENT, radius=1)
    return canvas.result()


def pitch_icon(sign, semitones):
    canvas = Canvas(20, 20)
    canvas.rect((0, 0, 19, 19), fill=PANEL, outline=EDGE, radius=3)
    label = sign + (str(semitones) if semitones else "")
    canvas.text((10, 10), label, 8 if semitones < 10 else 7, ACCENT if sign == "\u266e" else TEXT)
    return canvas.result()


def clear_pixel():
    return Image.new("RGBA", (1, 1), (0, 0, 0, 0))


def separator_line():
    # Its columns are all alike: a tile, repeated along each separator.
    canvas = Canvas(TILE, 7)
    canvas.rect((0, 3, TILE - 1, 3), fill=EDGE)
    return canvas.result()


def switch_face(on):
    # A slide switch: the knob sits right on an accent track when on, left on a dark one.
    canvas = Canvas(45, 20)
    canvas.rect((2, 3, 42, 16), fill=ACCENT if on else DIVIDER, outline=EDGE, radius=7)
    knob_x = 29 if on else 4
    canvas.ellipse((knob_x, 4, knob_x + 11, 15), fill=TEXT if on else TEXT_DIM)
    return canvas.result()


def phase_face(inverted):
    # One period of a wave; inverted it starts downwards, in amber on an amber frame.
    colour = AMBER if inverted else TEXT_DIM
    canvas = Canvas(45, 20)
    canvas.rect((1, 1, 43, 18), fill=PANEL, outline=colour, radius=4)
    sign = 1 if inverted else -1
    points = [(8 + i, 10 + sign * 5 * math.sin(i / 29 * 2 * math.pi))
              for i in range(30)]
    canvas.line(points, fill=colour, width=2)
    return canvas.result()


def sub_button_face(down):
    # An opaque face of about 43 x 14 inside a semi-transparent rim, two clear pixels around.
    canvas = Canvas(52, 25)
    canvas.rect((2, 2, 49, 22), fill=(255, 255, 255, 90), radius=4)
    face = (194, 178, 255) if down else (213, 213, 213)
    canvas.rect((4, 5, 46, 18), fill=face, radius=2)
    return canvas.result()


def recorder_panel():
    # The three send rows end at the right of their boxes; their lines meet in the summing
    # point behind the "+" label, pass the -3 dB step behind the "-3dB" label and leave right.
    canvas = Canvas(687, 208)
    canvas.rect((0, 0, 686, 207), fill=PANEL, outline=EDGE, radius=8)
    canvas.text((60, 30), "REC", 16, TEXT_DIM)
    summing = (515, 141)
    for row_y in (90, 141, 188):
        canvas.line([(462, row_y), (490, row_y), summing], fill=ACCENT, width=2)
    canvas.ellipse((summing[0] - 16, summing[1] - 16, summing[0] + 16, summing[1] + 16),
                   fill=PANEL_PRESSED, outline=ACCENT, width=2)
    canvas.line([(summing[0] + 16, summing[1]), (584, summing[1]), (584, 106)], fill=ACCENT,
                width=2)
    canvas.rect((560, 74, 608, 105), fill=PANEL_PRESSED, outline=AMBER, width=2, radius=3)
    canvas.line([(608, 90), (668, 90)], fill=AMBER, width=2)
    canvas.polygon([(668, 82), (680, 90), (668, 98)], fill=AMBER)
    return canvas.result()


def mode_face(state):
    fills = {"plain": PANEL, "hover": PANEL_HOVER, "checked": ACCENT}
    canvas = Canvas(77, 30)
    canvas.rect((0, 0, 76, 29), fill=fills[state], outline=EDGE, radius=5)
    return canvas.result()


def padlock(width, open_shackle):
    # A padlock body with its shackle; the open one swings to the right of the body.
    canvas = Canvas(width, 54)
    body_x = 14 if open_shackle else (width - 29) // 2
    shackle_x = body_x + 22 if open_shackle else body_x
    canvas.arc((shackle_x + 4, 4, shackle_x + 24, 30), 180, 360, fill=TEXT_DIM, width=4)
    canvas.line([(shackle_x + 4, 17), (shackle_x + 4, 27)], fill=TEXT_DIM, width=4)
    canvas.line([(shackle_x + 24, 17), (shackle_x + 24, 27)], fill=TEXT_DIM, width=4)
    colour = GREEN if open_shackle else RED
    canvas.rect((body_x, 24, body_x + 28, 50), fill=colour, outline=EDGE, radius=4)
    canvas.ellipse((body_x + 11, 31, body_x + 17, 37), fill=DIVIDER)
    canvas.rect((body_x + 13, 35, body_x + 15, 43), fill=DIVIDER)
    return canvas.result()


def options_veil():
    # The lock veil's colour over the option group, with a padlock in its middle.
    image = Image.new("RGBA", (581, 231), LOCK_VEIL)
    mark = padlock(57, False)
    image.alpha_composite(mark, ((581 - mark.width) // 2, (231 - mark.height) // 2))
    return image


def close_face(hovered):
    canvas = Canvas(27, 29)
    canvas.rect((1, 2, 25, 26), fill=RED if hovered else PANEL, outline=EDGE, radius=4)
    canvas.line([(8, 9), (19, 20)], fill=TEXT, width=2)
    canvas.line([(19, 9), (8, 20)], fill=TEXT, width=2)
    return canvas.result()


ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def program_icon(size):
    # Laid out on a 64-unit grid: a dark tile with the accent level bars of the logo and an
    # amber equaliser curve across them. The curve is left out where it would be a smudge.
    unit = size / 64.0
    canvas = Canvas(size, size)
    canvas.rect((2 * unit, 2 * unit, 61 * unit, 61 * unit), fill=PANEL, outline=EDGE,
                width=max(1, round(unit)), radius=12 * unit)
    for i, height in enumerate((18, 30, 40, 24)):
        left = 12 + i * 11
        canvas.rect((left * unit, (52 - height) * unit, (left + 6) * unit, 52 * unit), fill=ACCENT,
                    radius=2 * unit)
    if size >= 32:
        curve = [(x * unit, (30 + 12 * math.cos((x - 10) / 44.0 * 2 * math.pi)) * unit)
                 for x in range(10, 55)]
        canvas.line(curve, fill=AMBER, width=max(1, round(3 * unit)))
    return canvas.result()


def main():
    if not os.path.isdir(FONT_DIR):
        sys.exit(f"missing {FONT_DIR}: apt-get install -y fonts-dejavu-core")
    save(main_backdrop(), "img/main-bg.png")
    save(tab_marker(), "img/tab-select.png")
    save(about_panel(), "img/about-bg.png")
    save(about_logo(), "img/about-logo.png")
    save(lock_veil(), "ve/VE/tt.png")
    save(online_button(False), "ve/VE/konline1.png")
    save(online_button(True), "ve/VE/konline2.png")
    save(link_led(False), "ve/VE/led01.png")
    save(link_led(True), "ve/VE/led02.png")
    for number, state in enumerate(("normal", "hover", "pressed"), start=1):
        save(connect_button(True, state), f"ve/VE/btn_online_{number}.png")
        save(connect_button(False, state), f"ve/VE/btn_offline_{number}.png")
    save(channel_bar(), "ve/VE/ch_back.png")
    save(view_frame(ACCENT), "ve/VE/groupBox.png")
    save(view_frame(AMBER), "ve/VE/groupBox2.png")
    save(mode_button(False), "JQZback/VE/gain_back_none.png")
    save(mode_button(True), "JQZback/VE/modelock.png")
    save(effect_panel(316), "JQZback/VE/revback1.png")
    save(effect_panel(224), "JQZback/VE/revback.png")
    save(row_panel(EDGE), "JQZback/VE/musicback2--.png")
    save(row_panel(ACCENT), "JQZback/VE/musicback2.png")
    save(long_groove(), "ve/VE/hor_groove_long.png")
    save(separator_line(), "ve/VE/xian.png")
    save(switch_face(False), "ve/VE/delay_off.png")
    save(switch_face(True), "ve/VE/delay_on.png")
    save(phase_face(False), "ve/VE/phase_0.png")
    save(phase_face(True), "ve/VE/phase_180.png")
    save(logo_mark(), "buttons/images/but/ds_audioa.png")
    save(page_veil(), "buttons/images/but/backbmp1_95.png")
    for kind, name in (("info", "msgInfo"), ("ok", "msgOK"), ("alert", "msgAlert"), ("error", "msgError")):
        save(message_icon(kind), f"forms/images/{name}.png")
    save(knob_dial(), "buttons/images/but/rot_backup.png")
    save(knob_pointer(), "buttons/images/but/rot_slider.png")
    save(hover_point(True), "graph/images/hoverPoint_active.png")
    save(hover_point(False), "graph/images/hoverPoint_inactive.png")
    for name, shape in (("PEQ", "peak"), ("L12", "low"), ("H12", "high")):
        save(type_button(shape, False), f"buttons/VE/{name}_0.png")
        save(type_button(shape, True), f"buttons/VE/{name}_1.png")
    save(key_face(28, 18, False), "ve/VE/0dBkey01.png")
    save(key_face(28, 18, True), "ve/VE/0dBkey02.png")
    save(key_face(48, 25, False), "ve/VE/bypasskey01.png")
    save(key_face(48, 25, False, lit=True), "ve/VE/bypasskey02.png")
    save(gain_handle(False), "ve/VE/gain_handle.png")
    save(gain_handle(True), "ve/VE/gain_handle03.png")
    save(slider_groove(167), "ve/VE/dalay12.png")
    save(slider_groove(100), "ve/VE/dalay12_1.png")
    save(band_strip_backdrop(), "JQZback/VE/gainback2.png")
    save(gain_track(), "JQZback/VE/gainback2-1.png")
    for semitones in range(1, 13):
        save(pitch_icon("\u266d", semitones), f"buttons/images/pitch/b{semitones}.png")
        save(pitch_icon("\u266f", semitones), f"buttons/images/pitch/j{semitones}.png")
    save(pitch_icon("\u266e", 0), "buttons/images/pitch/j.png")
    save(clear_pixel(), "img/none.png")
    save(sub_button_face(False), "ve/VE/sub_pop.png")
    save(sub_button_face(True), "ve/VE/sub_down.png")
    save(recorder_panel(), "ve/VE/recorder.png")
    for number, state in enumerate(("plain", "hover", "checked"), start=1):
        save(mode_face(state), f"ve/VE/mode_{number}.png")
    save(padlock(57, False), "forms/VE/LOCK.png")
    save(padlock(91, True), "forms/VE/ULOCK.png")
    save(options_veil(), "JQZback/VE/ttlock.png")
    save(close_face(False), "buttons/images/but/closeon.png")
    save(close_face(True), "buttons/images/but/closehover.png")
    save(key_face(40, 20, False, lit=True), "buttons/images/but/k40x20c.png")
    save(key_face(80, 24, False, lit=True), "ve/VE/button.png")
    for size in ICON_SIZES:
        save(program_icon(size), f"icons/hicolor/{size}x{size}/apps/pondrake.png")


if __name__ == "__main__":
    main()
