#pragma once

class QWidget;

// Tab moves through the controls the user sees, in reading order; a control hidden, parked
// outside its page or the window, or covered by another widget takes no focus from it. A
// control counts as shown when it is visible and enabled, takes Tab focus (each button of an
// auto-exclusive row does, not only the checked one), and the window finds it (or a part of it)
// under its own centre. Reading order follows the widget tree: the children of a widget in rows
// from top to bottom, each row from left to right, each child followed by what lies inside it.
//
// Moves the focus from the window's focus widget to the next (or, backwards, the previous)
// shown control; false when the window shows none.
bool focusNextShownControl(QWidget& window, bool next);
