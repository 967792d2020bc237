#include "linkprocedure.h"

namespace LinkProcedure {

namespace {
int depth = 0; // GUI thread only
}

bool running()
{
    return depth > 0;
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
