#pragma once

#include "StatusTexts.h"
#include "userprompt.h"

#include <QString>

// The program manager's message boxes: all without parent, in the language the caller names
// (0 English); the file errors are English in both languages.
namespace programprompts {

// The title of the program manager's information boxes.
inline constexpr statustext::Wording kTips{"Tips", "提示"};

void show(IUserPrompt::Kind kind, const statustext::Wording& title, const statustext::Wording& text,
          uchar language);
void cannotWrite(const QString& fileName, const QString& error);
void cannotRead(const QString& fileName, const QString& error);

} // namespace programprompts
