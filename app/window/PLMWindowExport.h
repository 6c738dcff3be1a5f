#pragma once

#include "app/document/PLMDocumentExport.h"

// The export's view of the project window: its window for sheets, its selections and the current editor's
// outliner. The document makes it through the maker PLMWindowMakers installs.
class PLM_EXPORT PLMWindowExport : public PLMDocumentExport {
public:
    using PLMDocumentExport::PLMDocumentExport;

    QWidget* window() const override;
    PLMBinderDocumentList exportSelection() const override;
    PLMBinderDocumentList currentSelection() const override;
    std::optional<QString> outlinerContentWithCellsSeparatedByString_includingAllColumns(
        const QString& separator, bool allColumns) const override;
};
