#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"

// What entering composition mode reads of the project window.
class PLM_EXPORT PLMCompositionModeSource {
public:
    virtual ~PLMCompositionModeSource();
    // The binder, the search results or a collection's list has the focus.
    virtual bool sidebarListHasFocus() const = 0;
    virtual PLMBinderDocumentList sidebarSelection() const = 0;
    // The focused editor pane: the documents it would compose, what it shows them as (1: Plumenings) and
    // the item its inspector shows.
    virtual PLMBinderDocumentList paneDocumentsForCompositionMode() const = 0;
    virtual int paneViewMode() const = 0;
    virtual PLMBinderDocumentPointer inspectedBinderDocument() const = 0;
};

// The documents composition mode opens with and where its selection comes from.
struct PLM_EXPORT PLMCompositionModeEntry {
    enum class Selection {
        // The pane's selected ranges (the same documents as the pane's).
        PaneSelection,
        // The insertion point at the start of the text.
        StartOfText,
        // The document's stored selection when it lies within its text, else the start.
        StoredSelection,
    };

    PLMBinderDocumentList documents;
    bool fromSidebar = false;
    Selection selection = Selection::StartOfText;
    // The pane's joined text loses its empty titles first (Plumenings composed as they are).
    bool removesEmptyTitles = false;
    // The composition window's navigation history becomes the whole list.
    PLMBinderDocumentList navigationHistory;

    // Empty documents when there is nothing to compose (the command beeps).
    static PLMCompositionModeEntry chooseDocuments(const PLMCompositionModeSource& source);
};
