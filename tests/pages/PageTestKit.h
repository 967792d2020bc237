#pragma once

#include <QByteArray>
#include <QList>
#include <QWidget>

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
// The frames the processor received before a marker sent now (configuration item 0x7F): frames
// still on their way arrive before it, so a test sees all a tick sent, or that it sent nothing.
QList<QByteArray> framesBeforeMarker(const FakeProcessor& processor);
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
// A font as the captions set it: family and point size.
QString fontOf(const QFont& font);
QString fontOf(const QWidget* widget);
