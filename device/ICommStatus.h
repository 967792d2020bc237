#pragma once

#include <QString>

// Sink of short status texts (connection and transfer states). The reply handler and the
// serial-port finder call it from link threads, so an implementation that shows the text in
// a widget carries it over to the GUI thread itself.
class ICommStatus
{
public:
    virtual void setText(const QString& text) = 0;

protected:
    ~ICommStatus() = default;
};
