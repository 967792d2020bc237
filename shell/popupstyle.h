#pragma once

// Pop-ups (menus, tool tips, message boxes, file dialogs) draw their own opaque background. The forms make
// their containers transparent (background-color: rgba(255, 255, 255, 0)), and a pop-up
// parented to such a container inherits that rule: it would draw no background, and its
// texts would vanish in the black behind it. A pop-up's own style sheet takes precedence.
inline constexpr char kOpaquePopupSheet[] =
    "QMenu { background-color: rgb(255, 255, 255); color: rgb(0, 0, 0);"
    " border: 1px solid rgb(128, 128, 128); }"
    " QMenu::item { background-color: transparent; padding: 4px 24px 4px 24px; }"
    " QMenu::item:selected { background-color: rgb(0, 120, 215); color: rgb(255, 255, 255); }"
    " QMessageBox, QMessageBox QLabel { background-color: rgb(240, 240, 240); color: rgb(0, 0, 0); }"
    " QMessageBox QPushButton { background-color: rgb(225, 225, 225); color: rgb(0, 0, 0);"
    " border: 1px solid rgb(173, 173, 173); min-width: 70px; padding: 3px; }"
    " QToolTip { background-color: rgb(255, 255, 225); color: rgb(0, 0, 0);"
    " border: 1px solid rgb(118, 118, 118); }"
    " QFileDialog, QFileDialog QWidget { background-color: rgb(240, 240, 240); color: rgb(0, 0, 0);"
    " background-image: none; }"
    " QFileDialog QAbstractItemView, QFileDialog QLineEdit, QFileDialog QComboBox {"
    " background-color: rgb(255, 255, 255); border: 1px solid rgb(173, 173, 173);"
    " selection-background-color: rgb(0, 120, 215); selection-color: rgb(255, 255, 255); }"
    " QFileDialog QHeaderView::section { background-color: rgb(240, 240, 240); color: rgb(0, 0, 0);"
    " border: none; border-right: 1px solid rgb(213, 213, 213); padding: 2px 4px; }"
    " QFileDialog QPushButton, QFileDialog QToolButton { background-color: rgb(225, 225, 225);"
    " border: 1px solid rgb(173, 173, 173); padding: 3px; }"
    " QFileDialog QPushButton { min-width: 70px; }";
