#include "helpfile.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

void openHelpFile(const QString& fileName)
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(fileName);
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
