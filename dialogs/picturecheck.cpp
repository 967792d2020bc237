#include "picturecheck.h"

QString PictureRefusal::inLanguage(uchar language) const
{
    QString result = statustext::inLanguage(text, language);
    for (qint64 number : numbers)
        result = result.arg(number);
    return result;
}
