#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <initializer_list>

class FakeProcessor;
class QAbstractSpinBox;
class QFont;
class QSlider;

// Shows a page as the active window, so its widgets can take focus as under the user's hands.
bool showActive(QWidget& page);
// Gives the widget keyboard focus; false when it did not get it.
bool focus(QWidget* widget);
// The user types a value into a spin box: focus, the text over the whole field, then Return.
void typeInto(QAbstractSpinBox* box, const QString& text);
// The whole frames the processor received, in order.
QList<QByteArray> framesOf(const FakeProcessor& processor);
// A request frame of command 0x41 or any other, from its command and payload.
QByteArray requestFrame(int cmd, const QByteArray& payload);
// A page's child widget by object name, of the class asked for; the test program stops when
// there is none, so a renamed widget fails loudly rather than as a null pointer.
QWidget* childNamed(const QWidget& page, const char* name);
template <class T>
T* childNamed(const QWidget& page, const char* name)
{
    return qobject_cast<T*>(childNamed(page, name));
}
// The user moves a slider: focus, then the value.
void slideTo(QSlider* slider, int value);
// The user drags a horizontal slider's handle from its left end to its right end with the mouse.
void dragAcross(QSlider* slider);
// A font as the captions set it: family and point size.
QString fontOf(const QFont& font);
QString fontOf(const QWidget* widget);
// The caption of a label or a button.
QString captionText(const QWidget* caption);

// Status bytes 0 to 3: the function lock and its groups A, B and C.
void setStatus(const QByteArray& status);
// The processor connects with these status bytes.
void connectWithStatus(const QByteArray& status);
// An overlay shows exactly when its lock is on, and the controls beneath it take no input then.
void verifyLock(const QWidget& page, const QStringList& overlays, const QStringList& controls, bool locked);
// The page's named controls that take the user's input (sliders, knobs, spin boxes, buttons, combo
// boxes, text fields, lists and curve editors) and are enabled now.
QList<QWidget*> liveInputControls(const QWidget& page);
// The object names of those controls anywhere below `parent`, enabled or not.
QStringList inputControlsIn(const QWidget& parent);
// A function lock takes away exactly `locked`: each name there, a control or a row or group
// box meaning every input control inside it, is disabled, every other control of `liveBefore`
// (the live controls before the lock) still takes input, and no other control took input only
// under the lock.
void verifyLockTakesExactly(const QWidget& page, const QList<QWidget*>& liveBefore, const QStringList& locked);

// One function-lock bit (status byte 1, 2 or 3 for the groups A, B and C, and its mask) and the
// controls a surface gives up while the lock holds it.
struct LockBit
{
    int byte;
    uchar mask;
    QStringList controls;
};
// The controls a status takes away by the rule of the pages: a bit counts only while bit 0 of
// status byte 0 (the lock flag) is set.
QStringList lockedBy(const QByteArray& status, const QList<LockBit>& bits);
// A lock table with the columns `status` (bytes 0 to 3) and `locked` (what `lockedFor` says that
// status takes away): one row for each of the 24 group bits alone with the lock flag on, one for
// the flag alone and one for every bit with the flag off.
void addLockRows(const std::function<QStringList(const QByteArray& status)>& lockedFor);
// The controls of `all` that take input now: enabled and not hidden within `surface`.
QStringList controlsTakingInput(const QWidget& surface, const QStringList& all);
// The same rule over the controls a surface names: each of `locked` took input unlocked and
// takes none now, and every other control of `all` takes input exactly as it did unlocked
// (`liveUnlocked`).
void verifyLockTakesExactly(const QWidget& surface, const QStringList& all, const QStringList& liveUnlocked,
                            const QStringList& locked);

// The frames a test expects, one list a tick, and the bytes the image should hold then.
using FramesPerTick = QList<QList<QByteArray>>;
using ImageBytes = QList<QPair<int, int>>; // image offset, value
// Ticks once for each entry of `framesPerTick`; after each tick the processor has received, behind
// a marker, exactly that tick's frames after those of the earlier ticks.
void verifyFramesPerTick(const std::function<void()>& tick, FakeProcessor& processor,
                         const FramesPerTick& framesPerTick);
template <class Page>
void verifyFramesPerTick(Page& page, FakeProcessor& processor, const FramesPerTick& framesPerTick)
{
    verifyFramesPerTick([&page] { page.timeOut(); }, processor, framesPerTick);
}
// Every frame of the ticks, in order.
QList<QByteArray> allFrames(const FramesPerTick& framesPerTick);
void verifyImageBytes(const ImageBytes& bytes);

// An offline edit table: the control the user edits (a slider or knob goes to the position, a
// button is clicked and its position is unused), the image offset and the value that byte holds
// after the next tick.
void addOfflineEditColumns();
// Checks the current row with the link closed: the user edits the control and the page ticks;
// the image byte holds its value and the processor received nothing.
void verifyOfflineEditRow(const QWidget& page, const std::function<void()>& tick, FakeProcessor& processor);
template <class Page>
void verifyOfflineEditRow(Page& page, FakeProcessor& processor)
{
    verifyOfflineEditRow(page, [&page] { page.timeOut(); }, processor);
}

// A form's placement table: object name, class, the parent's object name, geometry.
void addPlacementColumns();
// Checks the current row of the table. Classes without a meta-object of their own report a
// base class; `isClass` recognises those the test names (true: it is one of them).
using ClassCheck = bool (*)(const QWidget* widget, const QString& className);
void verifyPlacement(const QWidget& page, ClassCheck isClass = nullptr);

// The object names of a widget's child widgets, bottom to top of the stacking order.
QStringList childWidgetNames(const QWidget& parent);

// A caption table: a row per caption, by the object name of its label or button, with its
// English and its Chinese text.
struct CaptionRow
{
    const char* name;
    const char* english; // UTF-8
    const char* chinese; // UTF-8
};
void addCaptionRows(std::initializer_list<CaptionRow> rows);
// How a page's captions take the language's caption font.
enum class CaptionFont {
    Kept,     // not at all: each keeps the font it had
    Family,   // its family (the size may stay the form's)
    Complete, // family and size
};
// Checks the current row of the caption table: after a tick in English the caption reads the
// English text, after a switch to Chinese and another tick the Chinese text, each time in the
// font `font` asks for.
void verifyCaptionRow(const QWidget& page, const std::function<void()>& tick, CaptionFont font);
template <class Page>
void verifyCaptionRow(Page& page, CaptionFont font)
{
    verifyCaptionRow(page, [&page] { page.timeOut(); }, font);
}
// A page's level boxes after a tick in English: all show "Mute" at their minimum, in the English
// caption font; after a switch to Chinese and another tick, `inChinese` shows "静音".
void verifyMuteTexts(const QWidget& page, const std::function<void()>& tick, const QStringList& boxes,
                     const char* inChinese);
template <class Page>
void verifyMuteTexts(Page& page, const QStringList& boxes, const char* inChinese)
{
    verifyMuteTexts(page, [&page] { page.timeOut(); }, boxes, inChinese);
}

// A maximum table: the group a maximum refresh names, the maxima of the slider and its box then.
void addMaximumColumns();
// Checks the current row: the processor sets `maximum` for the row's group.
void verifyMaximumRow(const QWidget& page, int maximum, const char* slider, const char* box);

Q_DECLARE_METATYPE(ImageBytes)
