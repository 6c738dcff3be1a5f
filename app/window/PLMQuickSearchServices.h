#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "platform/appkit/Image.h"
#include "platform/foundation/Range.h"

#include <QString>

// What the toolbar's quick search reads of its project and asks of the project's window.
class PLM_EXPORT PLMQuickSearchServices {
public:
    virtual ~PLMQuickSearchServices();

    // Every item of the project in binder order.
    virtual PLMBinderDocumentList allBinderDocuments() const = 0;
    virtual PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const = 0;
    virtual QString displayTitle(const PLMBinderDocumentPointer& item) const = 0;
    // The project's cached plain strings (no file is read).
    virtual QString synopsisString(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString textString(const PLMBinderDocumentPointer& item) const = 0;
    virtual bool isInTrash(const PLMBinderDocumentPointer& item) const = 0;
    virtual bool isRootFolder(const PLMBinderDocumentPointer& item) const = 0;
    virtual bool isTextItem(const PLMBinderDocumentPointer& item) const = 0;
    virtual platform::Image iconForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    // The item's place in the binder (display titles joined by "/").
    virtual QString binderPath(const PLMBinderDocumentPointer& item) const = 0;

    // Opening a chosen row: the current editor (its docked copyholder allowed), the other editor (split when
    // needed, unlocked), or a quick reference panel; a not-found range selects nothing.
    virtual void loadInCurrentEditor(const PLMBinderDocumentPointer& item, platform::Range range) = 0;
    virtual void loadInOtherEditor(const PLMBinderDocumentPointer& item, platform::Range range) = 0;
    virtual void showQuickReferencePanel(const PLMBinderDocumentPointer& item, platform::Range range) = 0;
    // The project search over titles, texts and synopses, its field shown.
    virtual void runFullProjectSearch(const QString& searchString) = 0;
};
