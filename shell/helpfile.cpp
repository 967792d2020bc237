/*
 * Opens a file from the program's own folder with the desktop's handler for its type. When no
 * regular file is found there, it warns through the user prompt instead. The warning's title and
 * text follow the language byte and name the file and the folder in native separators.
 */
#include "helpfile.h"

#include "StatusTexts.h"
#include "userprompt.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// %1 the file's name, %2 the folder it was looked for in.
constexpr statustext::Wording kMissingTitle{"Help", "帮助"};
constexpr statustext::Wording kMissingText{"The help file %1 is missing.\nIt was looked for in the folder %2.",
                                           "找不到帮助文件 %1。\n查找的文件夹：%2"};

} // namespace

void openHelpFile(const QString& fileName, QWidget* parent, uchar language)
{
    const QDir folder(QCoreApplication::applicationDirPath());
    const QString path = folder.absoluteFilePath(fileName);
    // isFile is false for a folder of that name as well as for nothing there.
    if (!QFileInfo(path).isFile()) {
        userPrompt().message(IUserPrompt::Kind::Warning, parent, statustext::inLanguage(kMissingTitle, language),
                             statustext::inLanguage(kMissingText, language)
                                 .arg(fileName, QDir::toNativeSeparators(folder.absolutePath())));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
