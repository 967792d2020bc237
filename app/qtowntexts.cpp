/*
 * Installs Qt's Chinese catalogue while follow() is given a nonzero language and removes it on 0.
 * The pointer both owns the translator and records that it is installed, so a repeated call for
 * the same kind of language does nothing.
 */
#include "qtowntexts.h"

#include "logcategories.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Qt's base module holds the texts of its widgets and dialogs.
const char kChineseCatalogue[] = "qtbase_zh_CN";

} // namespace

QtOwnTexts::QtOwnTexts() = default;

// The translator removes itself as it goes.
QtOwnTexts::~QtOwnTexts() = default;

void QtOwnTexts::follow(uchar language)
{
    if (language == 0) {
        if (chinese)
            QCoreApplication::removeTranslator(chinese.get());
        chinese.reset();
        return;
    }
    if (chinese)
        return;
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    // After a failed load nothing is installed and the pointer stays empty, so the next nonzero
    // call tries the load again.
    if (!translator->load(QLatin1String(kChineseCatalogue), folder)) {
        qCWarning(lcShell).noquote() << "Qt's Chinese texts are missing:" << kChineseCatalogue << "in" << folder
                                     << "(package qttranslations5-l10n)";
        return;
    }
    QCoreApplication::installTranslator(translator.get());
    chinese = std::move(translator);
}
