#pragma once

// Stepping through a snapshot comparison's changes, as the project window (PLMMainWindowController) asks it,
// with the maker the snapshots pane (app/snapshots) installs at start.

#include "app/PlumenerExport.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace platform {
class AttributedString;
class TextView;
} // namespace platform

// Stepping through the marked changes of a snapshot compared with the current text, as the project window
// asks it.
class PLM_EXPORT PLMSnapshotChangeNavigation {
public:
    virtual ~PLMSnapshotChangeNavigation();

    virtual bool snapshotComparisonTextContainsChanges(const platform::AttributedString& text) const = 0;
    // Selects and scrolls to the next (forward) or previous change from the selection, wrapping around.
    virtual void navigateChangesInTextView_forward(platform::TextView& textView, bool forward) = 0;
};

// Makes the navigation of a project window; set once by the program at start. Without one the window's
// change commands are disabled.
using PLMSnapshotChangeNavigationMaker = std::function<std::unique_ptr<PLMSnapshotChangeNavigation>()>;
PLM_EXPORT void setSnapshotChangeNavigationMaker(PLMSnapshotChangeNavigationMaker maker);
PLM_EXPORT const PLMSnapshotChangeNavigationMaker& snapshotChangeNavigationMaker();
// A navigation from the installed maker, or null.
PLM_EXPORT std::unique_ptr<PLMSnapshotChangeNavigation> makeSnapshotChangeNavigation();
