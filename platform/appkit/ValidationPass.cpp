/*
 * Counts nesting so that only the outermost pass takes and clears a number.
 */
#include "platform/appkit/ValidationPass.h"

namespace platform {

namespace {

int s_depth = 0;
quint64 s_current = 0;
// Outlives each pass: after 1 comes 2.
quint64 s_last = 0;

} // namespace

ValidationPass::ValidationPass()
{
    if (s_depth++ == 0)
        s_current = ++s_last;
}

ValidationPass::~ValidationPass()
{
    if (--s_depth == 0)
        s_current = 0;
}

quint64 ValidationPass::current()
{
    return s_current;
}

} // namespace platform
