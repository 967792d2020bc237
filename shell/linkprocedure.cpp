/*
 * A single file-level depth counts the Scope objects alive at a time, so running() is true while
 * any procedure holds one.
 */
#include "linkprocedure.h"

#include "StatusTexts.h"

#include <QProgressDialog>

namespace LinkProcedure {

namespace {
int depth = 0; // GUI thread only

constexpr statustext::Wording kRereadTitle{"Linking", "链接中"};
constexpr statustext::Wording kRereadText{"Reading the linked channels...", "链接通道数据..."};
} // namespace

bool running()
{
    return depth > 0;
}

void titleReread(QProgressDialog& progress, uchar language)
{
    progress.setLabelText(statustext::inLanguage(kRereadText, language));
    progress.setWindowTitle(statustext::inLanguage(kRereadTitle, language));
    // Setting window flags replaces all of them; on a visible box it also hides the box until it
    // is shown again.
    progress.setWindowFlags(Qt::ToolTip);
}

Scope::Scope()
{
    ++depth;
}

Scope::~Scope()
{
    --depth;
}

} // namespace LinkProcedure
