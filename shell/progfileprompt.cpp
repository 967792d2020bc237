/*
 * Joins the user's file choice to the device: an open or save prompt chosen by the access, then
 * the path handed to openProgFile with the access as its mode byte.
 */
#include "progfileprompt.h"

#include "IDEVICE.h"
#include "topmolt.h"
#include "userprompt.h"

bool openProgFileFromPrompt(QWidget* parent, ProgFileAccess access, const QString& title, const QString& filter)
{
    const QString path = access == ProgFileAccess::Write ? userPrompt().saveFileName(parent, title, QString(), filter)
                                                         : userPrompt().openFileName(parent, title, QString(), filter);
    // An empty path means a cancel, and the device is left untouched.
    if (path.isEmpty())
        return false;
    topmolt->getDevice()->openProgFile(path, uchar(access));
    return true;
}
