"""Building blocks for the scripts in this folder that write Qt Designer forms (.ui files).

A script describes its form as a tree of Widget objects whose properties are (name, value
markup) pairs, and this module writes that tree, the custom widget list and the frame of the
.ui file as text. Value markup is the one-line XML of a property value, such as
<number>3</number>. Every form keeps the layout it has always had, so the writers take the
indentation unit and how many levels of an element stand on lines of their own; with that,
each script writes its checked-in form again byte for byte.
"""

import argparse
import os
import sys
from xml.etree import ElementTree
from xml.sax.saxutils import escape

# ---------------------------------------------------------------------------------------------
# Values the forms share

RIGHT = "Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter"
LEFT = "Qt::AlignLeading|Qt::AlignLeft|Qt::AlignVCenter"
WHITE = "color: rgb(255, 255, 255);"
VEIL = "background-image: url(:/ve/VE/tt.png);"  # the style sheet of the veils over locked controls

FORMS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))  # where the .ui files live

# ---------------------------------------------------------------------------------------------
# Value markup


def element(tag, content="", **attributes):
    """One element on one line; content is markup, already escaped."""
    attribute_text = "".join(f' {key}="{value}"' for key, value in attributes.items())
    return f"<{tag}{attribute_text}>{content}</{tag}>"


def string(text, notr=False):
    """A text; notr marks one that is not looked up for translation."""
    return element("string", escape(text), **({"notr": "true"} if notr else {}))


def rect(x, y, width, height):
    return f"<rect><x>{x}</x><y>{y}</y><width>{width}</width><height>{height}</height></rect>"


def size(width, height):
    return f"<size><width>{width}</width><height>{height}</height></size>"


def font_parts(points=None, family=None, bold=None):
    """The inside of a <font> element; what is None is left to the widget's inherited font."""
    parts = []
    if family is not None:
        parts.append(element("family", escape(family)))
    if points is not None:
        parts.append(element("pointsize", points))
    if bold is not None:
        parts.append(element("weight", 75 if bold else 50) + element("bold", "true" if bold else "false"))
    return "".join(parts)


def typed(kind, value):
    """The markup of a value given by its element name: strings are escaped, rectangles and
    sizes are tuples, any other value is written as it stands."""
    if kind == "string":
        return string(value)
    if kind == "rect":
        return rect(*value)
    if kind == "size":
        return size(*value)
    return element(kind, value)


# ---------------------------------------------------------------------------------------------
# Properties as (name, value markup) pairs


def prop(name, kind, value):
    """A property given by its value's element name. A style sheet is no text to translate: it
    is set once while the form is built, not again on every language change."""
    if name == "styleSheet":
        return sheet(value)
    return (name, typed(kind, value))


def geometry(x, y, width, height):
    return ("geometry", rect(x, y, width, height))


def font(points=None, family=None, bold=None):
    return ("font", element("font", font_parts(points, family, bold)))


def sheet(text):
    return ("styleSheet", string(text, notr=True))


def number(name, value):
    return (name, element("number", value))


def double(name, value):
    return (name, element("double", f"{value:.6f}"))


def boolean(name, value):
    return (name, element("bool", "true" if value else "false"))


def enum(name, value):
    return (name, element("enum", value))


# ---------------------------------------------------------------------------------------------
# Layout


def element_lines(markup, pad, unit, levels=None):
    """The lines of one element: the outer `levels` levels (all when None) have their tags on
    lines of their own around their children, one unit deeper; an element that holds only
    text, and everything below those levels, stays on one line. An empty element standing
    on its own line is written as <tag/>."""
    if levels == 0:
        return [pad + markup]
    return _expanded(ElementTree.fromstring(markup), pad, unit, levels)


def _expanded(node, pad, unit, levels):
    if levels == 0:
        return [pad + _inline(node)]
    attributes = _attributes(node)
    if len(node) == 0:
        text = escape(node.text or "")
        if not text:
            return [f"{pad}<{node.tag}{attributes}/>"]
        return [f"{pad}<{node.tag}{attributes}>{text}</{node.tag}>"]
    deeper = None if levels is None else levels - 1
    lines = [f"{pad}<{node.tag}{attributes}>"]
    for child in node:
        lines += _expanded(child, pad + unit, unit, deeper)
    lines.append(f"{pad}</{node.tag}>")
    return lines


def _inline(node):
    inside = escape(node.text or "") + "".join(_inline(child) for child in node)
    return f"<{node.tag}{_attributes(node)}>{inside}</{node.tag}>"


def _attributes(node):
    return "".join(f' {key}="{value}"' for key, value in node.attrib.items())


class Widget:
    """One <widget> element: its class and object name, its properties as (name, value markup)
    pairs in written order, the texts of its items as value markup, its children and the names
    of its zorder list. `title` is the caption of a tab page; `extra` holds elements written
    after the properties (a table's rows and columns, a property with attributes)."""

    def __init__(self, cls, name, *props, children=(), items=(), zorder=(), title=None, extra=()):
        self.cls = cls
        self.name = name
        self.props = list(props)
        self.children = list(children)
        self.items = list(items)
        self.zorder = list(zorder)
        self.title = title
        self.extra = list(extra)

    def properties(self):
        """The (name, value markup) pairs to write; a subclass may add ones it works out."""
        return self.props

    def lines(self, depth, unit, levels=0):
        """The widget's lines at the given depth; `levels` is how far each property element
        is spread over lines of its own (see element_lines)."""
        pad = unit * depth
        inner = pad + unit
        parts = []
        if self.title is not None:
            parts.append(element("attribute", string(self.title), name="title"))
        parts += [element("property", value, name=name) for name, value in self.properties()]
        parts += self.extra
        parts += [element("item", element("property", text, name="text")) for text in self.items]
        out = [f'{pad}<widget class="{self.cls}" name="{self.name}">']
        for part in parts:
            out += element_lines(part, inner, unit, levels)
        for child in self.children:
            out += child.lines(depth + 1, unit, levels)
        out += [f"{inner}<zorder>{name}</zorder>" for name in self.zorder]
        out.append(f"{pad}</widget>")
        return out


# ---------------------------------------------------------------------------------------------
# The file


def custom_widget(cls, base, header, container=False):
    """One <customwidget>: a promoted class, the class it extends and its header."""
    inside = element("class", cls) + element("extends", base) + element("header", header)
    if container:
        inside += element("container", 1)
    return element("customwidget", inside)


def custom_widgets(entries, pad, unit, levels=1):
    """The <customwidgets> list, one custom_widget() argument tuple an entry."""
    markup = element("customwidgets", "".join(custom_widget(*entry) for entry in entries))
    return element_lines(markup, pad, unit, levels)


def ui_text(class_name, body, pad=" ", comment=None):
    """The whole file: the XML declaration, an optional comment, the <ui> element with the form's
    class name, the body lines (widgets, custom widgets, tab stops) and empty resources and
    connections."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>']
    if comment is not None:
        lines.append(f"<!-- {comment} -->")
    lines += ['<ui version="4.0">', f"{pad}<class>{class_name}</class>", *body,
              f"{pad}<resources/>", f"{pad}<connections/>", "</ui>"]
    return "\n".join(lines) + "\n"


def _output(description):
    """The file the command line names (`--output FILE` or just `FILE`), or None."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("output", nargs="?", help="the file to write")
    parser.add_argument("--output", dest="output_option", metavar="FILE", help="the file to write")
    arguments = parser.parse_args()
    return arguments.output_option or arguments.output


def _write(target, text):
    with open(target, "w", encoding="utf-8", newline="\n") as handle:
        handle.write(text)


def write_form(text, description, default_name=None):
    """Writes the form to the file the command line names (`--output FILE` or just `FILE`),
    else to forms/default_name, or to standard output when there is no default."""
    target = _output(description)
    if target is None and default_name is not None:
        target = os.path.join(FORMS, default_name)
    if target is None:
        sys.stdout.buffer.write(text.encode("utf-8"))
        return
    _write(target, text)


def write_forms(forms, description):
    """Writes several forms, (file name, text) pairs: the first to the file the command line
    names, else to forms/, and the others beside it under their own names."""
    target = _output(description) or os.path.join(FORMS, forms[0][0])
    folder = os.path.dirname(os.path.abspath(target))
    _write(target, forms[0][1])
    for file_name, text in forms[1:]:
        _write(os.path.join(folder, file_name), text)
