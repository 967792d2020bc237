/*
 * Implements the small page helpers. Change counters wake the heartbeat whenever changes are
 * pending, and the edit test counts only focused widgets. Style sheets are set only when they
 * differ. Caption fonts come from the device's English or Chinese font. The language watch
 * compares the device's language with the last one applied.
 */
#include "pagepattern.h"

#include "IDEVICE.h"
#include "heartbeat.h"
#include "topmolt.h"

#include <QFont>
#include <QVariant>
#include <QWidget>

ChangeCounter::ChangeCounter(uchar pending) : count(pending)
{
    // A counter built with nothing pending leaves the heartbeat asleep.
    if (count > 0)
        Heartbeat::wake();
}

void ChangeCounter::raise()
{
    ++count;
    Heartbeat::wake();
}

bool ChangeCounter::take()
{
    // With nothing pending there is nothing to send, and TestData is not called.
    if (count == 0)
        return false;
    CTOPMOLT::TestData(&count);
    return true;
}

bool isUserEdit(const QWidget* source)
{
    // A null source never counts as a user edit.
    return source && source->hasFocus();
}

void setSheet(QWidget* widget, const QString& sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

QFont captionFont(uchar language, int pointSize)
{
    const IDEVICE* device = topmolt->getDevice();
    QFont font = language == 0 ? device->getFontEn() : device->getFontCn();
    // Only the Chinese font has its family replaced.
    if (language != 0)
        font.setFamily(QStringLiteral("黑体"));
    font.setPointSize(pointSize);
    return font;
}

namespace {

// Where a caption keeps the font its form gave it; a font with nothing set where the caption
// took its parent's.
const char kFormFontProperty[] = "captionFormFont";

} // namespace

void setCaptionFont(QWidget* widget, const QFont* languageFont)
{
    const QVariant kept = widget->property(kFormFontProperty);
    if (languageFont) {
        // The first language font keeps the form's font; where the form set none (no WA_SetFont),
        // a default QFont is kept so that restoring returns to the parent's font.
        if (!kept.isValid())
            widget->setProperty(kFormFontProperty, widget->testAttribute(Qt::WA_SetFont) ? widget->font() : QFont());
        widget->setFont(*languageFont);
    } else if (kept.isValid()) {
        widget->setFont(kept.value<QFont>()); // nothing set: the parent's font again
    }
}

bool LanguageWatch::changed()
{
    const uchar current = topmolt->getDevice()->GetLanguage();
    // The same language gives false and leaves the applied value as it was.
    if (current == applied)
        return false;
    applied = current;
    return true;
}
