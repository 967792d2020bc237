#include "pagepattern.h"

#include "IDEVICE.h"
#include "topmolt.h"

#include <QWidget>

bool ChangeCounter::take()
{
    if (count == 0)
        return false;
    CTOPMOLT::TestData(&count);
    return true;
}

bool isUserEdit(const QWidget* source)
{
    return source && source->hasFocus();
}

bool LanguageWatch::changed()
{
    const uchar current = topmolt->getDevice()->GetLanguage();
    if (current == applied)
        return false;
    applied = current;
    return true;
}
