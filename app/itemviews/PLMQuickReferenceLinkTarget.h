#pragma once

#include "app/PlumenerExport.h"

#include <QtGlobal>

// Where a single-item viewer sits, as a clicked item link sees it.
enum class PLMQuickReferencePlacement {
    // The project window (the docked copyholder).
    ProjectWindow,
    // The inspector of the project window (its bookmark preview).
    Inspector,
    // A quick reference panel.
    Panel,
    // The inspector panel of the full-screen composition window.
    CompositionInspector,
};

// What a click on a link to an existing item does from a single-item viewer.
enum class PLMQuickReferenceLinkTarget {
    Nothing,
    // Shown in the viewer itself after asking its owner.
    ThisView,
    // Opened in the project window's current editor (from the inspector).
    CurrentEditor,
    OtherEditor,
    QuickReferencePanel,
    DockedCopyholder,
    // Shown by the full-screen composition window.
    CompositionWindow,
};

// The target for the open mode (PLMClickedPlumenerLinksOpenMode), the modifier keys (platform flags) and the
// viewer's place; from the inspector a locked current editor gives the panel instead.
PLM_EXPORT PLMQuickReferenceLinkTarget quickReferenceLinkTarget(
    PLMQuickReferencePlacement placement, qint64 openMode, quint64 modifierFlags, bool currentEditorIsLocked);
