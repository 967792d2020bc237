#pragma once

#include <QtGlobal>

class QFont;
class QWidget;

// The small pieces every page is built from. A page keeps each edited value beside a
// ChangeCounter, gates its widget slots with isUserEdit, polls the language with a
// LanguageWatch on every tick and shows its lock overlays through LockOverlays.

// Pending changes of one page value. The widget slot raises it; the next tick takes one
// pending change and sends the value. A value changed once between two ticks goes out once,
// one changed more often goes out on two consecutive ticks.
class ChangeCounter
{
public:
    ChangeCounter() = default;
    // A counter that starts with changes pending, e.g. values sent on the first ticks; it wakes
    // the tick as a raise does.
    explicit ChangeCounter(uchar pending);
    // Also wakes the tick, which may sleep while nothing is pending.
    void raise();
    // True when the value is to be sent on this tick.
    bool take();
    uchar pending() const { return count; }

private:
    uchar count = 0;
};

// A widget slot acts only for the user's own edits: programmatic updates (loading values,
// refreshes) happen while the widget has no focus, so they never echo back to the processor.
bool isUserEdit(const QWidget* source);

// Sets a style sheet only when it differs: setting even the same sheet again re-polishes the
// widget and all its children, which a tick or a reload must not pay for every time.
void setSheet(QWidget* widget, const QString& sheet);

// The font of a page's captions in a language (0 English): the device's English font, or its
// Chinese font in the 黑体 family, at the page's point size.
QFont captionFont(uchar language, int pointSize);

// Gives a caption the font of the language at hand, or, where the language names none (a null
// font), the font its form gave it: a window switched to a language and back is the window
// started in it. The form's font is kept the first time a font is set.
void setCaptionFont(QWidget* widget, const QFont* languageFont);

// The language the page's captions were last set for. It starts at a value the device's
// language flag never holds, so the first tick always applies the current language.
class LanguageWatch
{
public:
    static constexpr uchar kNotYetApplied = 235;

    explicit LanguageWatch(uchar start = kNotYetApplied) : applied(start) {}

    // True when the device's language differs from the one applied; it counts as applied
    // from now on, and the caller sets its captions.
    bool changed();
    uchar language() const { return applied; }

private:
    uchar applied;
};
