#include "logcategories.h"

Q_LOGGING_CATEGORY(lcLink, "pondrake.link")
Q_LOGGING_CATEGORY(lcLinkBytes, "pondrake.link.bytes")
Q_LOGGING_CATEGORY(lcDevice, "pondrake.device")
Q_LOGGING_CATEGORY(lcShell, "pondrake.shell")
Q_LOGGING_CATEGORY(lcControls, "pondrake.controls")
Q_LOGGING_CATEGORY(lcPages, "pondrake.pages")
Q_LOGGING_CATEGORY(lcPrograms, "pondrake.programs")
Q_LOGGING_CATEGORY(lcSettings, "pondrake.settings")
