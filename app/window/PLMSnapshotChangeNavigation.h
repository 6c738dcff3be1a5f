#pragma once

#include "app/PlumenerExport.h"

namespace platform {
class TextView;
class AttributedString;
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

// Until the snapshots pane comes: the changes are the passages a comparison marks as deleted or inserted
// (JXChangedTextAttributeName), each stretch of one mark one change.
class PLM_EXPORT PLMSnapshotChangeNavigationStandIn : public PLMSnapshotChangeNavigation {
public:
    bool snapshotComparisonTextContainsChanges(const platform::AttributedString& text) const override;
    void navigateChangesInTextView_forward(platform::TextView& textView, bool forward) override;
};
