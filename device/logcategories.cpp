#include "logcategories.h"

#include <cstring>

// Debug lines off, info and warnings on, until a rule says otherwise.
Q_LOGGING_CATEGORY(lcLink, "pondrake.link", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLinkBytes, "pondrake.link.bytes", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDevice, "pondrake.device", QtInfoMsg)
Q_LOGGING_CATEGORY(lcShell, "pondrake.shell", QtInfoMsg)
Q_LOGGING_CATEGORY(lcControls, "pondrake.controls", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPages, "pondrake.pages", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPrograms, "pondrake.programs", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSettings, "pondrake.settings", QtInfoMsg)

bool verboseRequested(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--verbose") == 0)
            return true;
    }
    return false;
}

void showDebugLines()
{
    // Rules set here rank below the configuration file and the environment.
    QLoggingCategory::setFilterRules(QStringLiteral("pondrake.*.debug=true"));
}
