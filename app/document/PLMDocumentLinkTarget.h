#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"

// Where the items an item link names are opened: the project window's editor panes, their docked
// copyholders and quick reference panels. The project window implements it; tests use a fake.
class PLM_EXPORT PLMDocumentLinkTarget {
public:
    virtual ~PLMDocumentLinkTarget();

    // Shows the item in the current editor pane.
    virtual void showBinderDocumentInCurrentEditor(const PLMBinderDocumentPointer& item) = 0;
    // Shows the item in the editor pane that is not the current one (splitting when needed).
    virtual void showBinderDocumentInOtherEditor(const PLMBinderDocumentPointer& item) = 0;
    // Whether that pane (the current one, or the other) now shows exactly this item.
    virtual bool editorShowsExactlyBinderDocument(const PLMBinderDocumentPointer& item, bool otherEditor) const = 0;
    virtual void openBinderDocumentInDockedCopyholder(const PLMBinderDocumentPointer& item) = 0;
    // Beeps while the program has no quick reference panels.
    virtual void showQuickReferencePanelForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    // 0 no split, 1 horizontal, 2 vertical.
    virtual quint64 documentSplitType() const = 0;
    virtual void setDocumentSplitType(quint64 type) = 0;
    // The split the split button makes: 1 when it splits horizontally, else 2.
    virtual quint64 splitTypeOfSplitButton() const = 0;
};
