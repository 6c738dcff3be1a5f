#pragma once

#include "platform/PlatformExport.h"

#include <QString>

namespace platform {

// A column of a table or outline view, found by its identifier.
struct PLM_PLATFORM_EXPORT TableColumn {
    QString identifier;
    QString title;
    double width = 100;
    double minWidth = 10;
    double maxWidth = 100000;
    // Whether its cells may be edited in place (the delegate may still refuse one).
    bool editable = false;
    bool hidden = false;
};

} // namespace platform
