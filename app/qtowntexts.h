#pragma once

#include <QtGlobal>

#include <memory>

class QTranslator;

// Qt's own texts (its file dialogs, the buttons of its message boxes) in the window's
// language: Chinese from the translations Debian ships with Qt while the language flag is not
// 0, Qt's English otherwise. Installing or removing the translator tells every window that its
// language changed.
class QtOwnTexts
{
public:
    QtOwnTexts();
    ~QtOwnTexts();
    QtOwnTexts(const QtOwnTexts&) = delete;
    QtOwnTexts& operator=(const QtOwnTexts&) = delete;

    void follow(uchar language);

private:
    std::unique_ptr<QTranslator> chinese; // installed while it exists
};
