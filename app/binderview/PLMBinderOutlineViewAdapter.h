#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMBinderOutlineViewPort.h"
#include "framework/tables/JXOutlineView.h"

#include <QPointer>

// The binder's outline view as the binder controller sees it: the services of PLMBinderOutlineViewPort
// on a JXOutlineView whose items are the binder items. A view that has gone away does nothing.
class PLM_EXPORT PLMBinderOutlineViewAdapter : public PLMBinderOutlineViewPort {
public:
    explicit PLMBinderOutlineViewAdapter(JXOutlineView& view);

    void reloadData() override;
    void reloadDataPreservingSelection() override;
    void reloadItems(const QList<std::shared_ptr<PLMBinderDocument>>& items) override;
    void setNeedsDisplay() override;
    QList<std::shared_ptr<PLMBinderDocument>> selectedItems() const override;
    void selectItems(const QList<std::shared_ptr<PLMBinderDocument>>& items) override;
    void expandItem(const std::shared_ptr<PLMBinderDocument>& item) override;
    QStringList expandedState() const override;
    void restoreExpandedStateWithArray(const QStringList& state) override;
    void sizeLastColumnToFit() override;
    void setHidesScrollers(bool hides) override;

private:
    QPointer<JXOutlineView> m_view;
};
