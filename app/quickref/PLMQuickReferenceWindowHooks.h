#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"

#include <QColor>
#include <functional>
#include <optional>

class PLMProjectPort;

// What a quick reference panel asks of its project's window beyond the window services its viewer holds: the
// window installs these when the program's library loads, so that the panels never include the window. A hook
// left empty (no window code) answers as a project without a window does.
struct PLM_EXPORT PLMQuickReferenceWindowHooks {
    // Whether the window would move the items into the parent (its Move To rules).
    std::function<bool(
        PLMProjectPort& project, const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent)>
        canMoveBinderDocuments_toNewParent;
    // The highlight colour the window's toolbar has chosen; none without a window.
    std::function<std::optional<QColor>(PLMProjectPort& project)> currentHighlightColor;
    // Shows the item in a quick reference panel of the project.
    std::function<void(PLMProjectPort& project, const PLMBinderDocumentPointer& item)>
        showQuickReferencePanelForBinderDocument;

    static PLMQuickReferenceWindowHooks& installed();
};
