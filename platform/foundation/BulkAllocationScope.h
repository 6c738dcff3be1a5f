#pragma once

#include "platform/PlatformExport.h"

namespace platform {

// While one is alive, the heap set up by configureHeapForLargeProjects serves large blocks from its arenas
// and keeps the freed top of them, as the C library does by itself. For work that makes and frees the same
// large blocks over and over: printing a PDF, whose engine takes a buffer of megabytes for every page it
// compresses. With the fixed limits each such block got fresh pages from the system and gave them back when
// freed, and every first touch of a page was a fault (some 18,000 in printing a 600-page book, against 200 in
// a scope). The fixed limits come back with the last scope's end; the free pages go back to the system once
// the application's event loop has been idle a moment after it (at once when the scope ends on another
// thread or with no application). Given back at each scope's end they cost a PDF compile a tenth of its
// time: the layout took the compile's freed memory again page by page right after. Scopes nest and may be
// made on any thread; nothing where the heap was not so set up.
class PLM_PLATFORM_EXPORT BulkAllocationScope {
public:
    BulkAllocationScope();
    ~BulkAllocationScope();
    BulkAllocationScope(const BulkAllocationScope&) = delete;
    BulkAllocationScope& operator=(const BulkAllocationScope&) = delete;

    // Whether a scope is alive in this process.
    static bool isActive();
    // Whether the free pages of the last scope's end still wait for the program to be idle; the release runs
    // now on givePendingPagesBack (as an idle moment would run it).
    static bool hasPendingRelease();
    static void givePendingPagesBack();
};

} // namespace platform
