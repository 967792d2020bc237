#pragma once

#include "StatusTexts.h"

#include <QString>

// Sink of short status texts (connection and transfer states). The reply handler and the
// serial-port finder call it from link threads, so an implementation that shows the text in
// a widget carries it over to the GUI thread itself.
class ICommStatus
{
public:
    virtual void setText(const QString& text) = 0;
    // One text in both languages: a sink that follows the window's language shows the one the
    // window speaks, also after a switch. Others take the text of the language flag given.
    virtual void setTexts(const QString& english, const QString& chinese, uchar language)
    {
        setText(language == 0 ? english : chinese);
    }

protected:
    ~ICommStatus() = default;
};

// Hands a status wording to a sink in both languages; argument, when given, fills its %1.
inline void showWording(ICommStatus& sink, const statustext::Wording& wording, uchar language,
                        const QString& argument = QString())
{
    const auto filled = [&](uchar inLanguage) {
        const QString text = statustext::inLanguage(wording, inLanguage);
        return argument.isNull() ? text : text.arg(argument);
    };
    sink.setTexts(filled(0), filled(1), language);
}
