#pragma once

#include "platform/PlatformExport.h"

#include <QtGlobal>

namespace platform {

// One pass that validates many commands in a row: a menu opening, the toolbar updating. Validation reads
// state and changes none, so what many commands of one pass read alike (the rows selected in a list, say)
// may be read once per pass; outside a pass nothing is kept. A pass opened inside another one joins it.
// Main thread.
class PLM_PLATFORM_EXPORT ValidationPass {
public:
    ValidationPass();
    ~ValidationPass();
    ValidationPass(const ValidationPass&) = delete;
    ValidationPass& operator=(const ValidationPass&) = delete;

    // The pass running now, a number no other pass had; 0 outside any pass.
    static quint64 current();
};

} // namespace platform
