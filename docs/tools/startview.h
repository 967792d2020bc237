#pragma once

#include <memory>

class CMainWindow;

// The main window as a plain start shows it (offline, English), once it has settled: shown,
// every page showing what the start-up refreshes gave it, and the heartbeat asleep, so that
// nothing changes any more until the user acts. The README's picture is this view; its test
// draws it the same way.
std::unique_ptr<CMainWindow> showSettledStartView();
