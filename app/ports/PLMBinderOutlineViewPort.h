#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QStringList>
#include <memory>

class PLMBinderDocument;

// What the binder's tree asks of the outline view that shows it (reloads, the selection, expanded rows,
// the scroll bars while it is rebuilt). Expanded states are lists of item UUIDs. The binder's controller
// sets its outline view's adapter (PLMBinderOutlineViewAdapter, app/binderview); tests fake it.
class PLM_EXPORT PLMBinderOutlineViewPort {
public:
    virtual ~PLMBinderOutlineViewPort();
    virtual void reloadData() = 0;
    virtual void reloadDataPreservingSelection() = 0;
    // Reloads the rows of the items that are shown; an empty list reloads every shown row.
    virtual void reloadItems(const QList<std::shared_ptr<PLMBinderDocument>>& items) = 0;
    virtual void setNeedsDisplay() = 0;
    virtual QList<std::shared_ptr<PLMBinderDocument>> selectedItems() const = 0;
    virtual void selectItems(const QList<std::shared_ptr<PLMBinderDocument>>& items) = 0;
    virtual void expandItem(const std::shared_ptr<PLMBinderDocument>& item) = 0;
    virtual QStringList expandedState() const = 0;
    virtual void restoreExpandedStateWithArray(const QStringList& state) = 0;
    virtual void sizeLastColumnToFit() = 0;
    // Hides the scroll bars while the outline is rebuilt, so it does not flicker.
    virtual void setHidesScrollers(bool hides) = 0;
};
