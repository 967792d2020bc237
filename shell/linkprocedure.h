#pragma once

#include <QtGlobal>

class QProgressDialog;

// A channel-link procedure sends a pair's link flag, waits for the processor and, when the
// pair is linked, re-reads program 0. Its waits keep handling events, so the next heartbeat
// runs inside it; a second procedure started there would clear program 0's block marks and
// queue another 42 block reads behind the first, and unblock input while the first still
// waits. Every page with link check boxes (the channel bar, the dynamics pages, the auxiliary
// dialog) holds a Scope for its whole procedure and, while running() says one is under way,
// ends its tick at the link step with its link counters kept, as when no link is up.
namespace LinkProcedure {

bool running();

// Titles the progress box of the re-read in the window's language (0 English) and shows it as
// a tool window.
void titleReread(QProgressDialog& progress, uchar language);

class Scope
{
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

} // namespace LinkProcedure
