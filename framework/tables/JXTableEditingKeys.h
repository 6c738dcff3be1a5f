#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/ItemTableView.h"

#include <functional>

class QKeyEvent;

// Tab and editing keys as the framework's table and outline views share them. Main thread only.
namespace JXTableEditingKeys {

// Edits the first shown, editable column of the selected row; false when there is none.
JX_EXPORT bool startEditingSelectedRow(platform::ItemTableView& view);
// Tab and Back-Tab: moveFocus(forward) moves the focus on, unless the owner lets Tab edit the selected row.
// True when the key was taken.
JX_EXPORT bool handleTab(platform::ItemTableView& view, QKeyEvent& key, bool allowTabStartsEdit,
    const std::function<void(bool forward)>& moveFocus);

} // namespace JXTableEditingKeys
