/*
 * Shows the program manager's message boxes through userPrompt, none of them with a parent window.
 * show picks the title and the text of a Wording in the given language, while the two file errors
 * build fixed English texts from the file name and the reason.
 */
#include "programprompts.h"

namespace programprompts {

void show(IUserPrompt::Kind kind, const statustext::Wording& title, const statustext::Wording& text,
          uchar language)
{
    userPrompt().message(kind, nullptr, statustext::inLanguage(title, language),
                         statustext::inLanguage(text, language));
}

void cannotWrite(const QString& fileName, const QString& error)
{
    userPrompt().message(IUserPrompt::Kind::Warning, nullptr, QStringLiteral("Write File"),
                         QStringLiteral("Cannot write file %1: %2.").arg(fileName, error));
}

void cannotRead(const QString& fileName, const QString& error)
{
    userPrompt().message(IUserPrompt::Kind::Warning, nullptr, QStringLiteral("Read File"),
                         QStringLiteral("Cannot read file %1: %2.").arg(fileName, error));
}

} // namespace programprompts
