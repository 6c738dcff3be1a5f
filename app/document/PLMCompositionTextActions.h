#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "platform/foundation/Range.h"

class QWidget;
namespace platform {
class Responder;
} // namespace platform

// What the commands on selected text need of composition mode while it shows: whether its current item
// can be split at the selection, the selection within that item's text, and showing the new item after a
// split. Composition mode installs its own; without one the project window's editors answer.
class PLM_EXPORT PLMCompositionTextActions {
public:
    virtual ~PLMCompositionTextActions() = default;
    // Whether composition mode shows now (the project document is full screen).
    virtual bool isFullScreen() const = 0;
    virtual bool canSplitCurrentBinderDocumentUsingSelectionAsTitle(bool useSelectionAsTitle) const = 0;
    virtual PLMBinderDocumentPointer currentBinderDocument() const = 0;
    // Relative to the current item's own text.
    virtual platform::Range selectedRangeOfCurrentBinderDocumentTextStorage() const = 0;
    // After a split: shows the new item (alone, or after the split one in its list) and selects the range
    // of its text (none: nothing selected).
    virtual void showSplitBinderDocument_after_selectRange(const PLMBinderDocumentPointer& newItem,
        const PLMBinderDocumentPointer& item, std::optional<platform::Range> selection)
        = 0;
    // The composition window, as the controller its contextual menus pass.
    virtual platform::Responder* controller() const = 0;
    virtual void setBinderDocuments(const PLMBinderDocumentList& items) = 0;
    // Whether the window is composition mode's own (its text window or its inspector panel).
    virtual bool containsWindow(const QWidget* window) const
    {
        (void)window;
        return false;
    }
};
