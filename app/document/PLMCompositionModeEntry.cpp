/*
 * Decides from the window's focus, selection and pane what composition mode opens with: several
 * documents together, or a single one with the rest as navigation history.
 */
#include "app/document/PLMCompositionModeEntry.h"

PLMCompositionModeSource::~PLMCompositionModeSource() = default;

PLMCompositionModeEntry PLMCompositionModeEntry::chooseDocuments(const PLMCompositionModeSource& source)
{
    PLMCompositionModeEntry entry;
    const PLMBinderDocumentList paneDocuments = source.paneDocumentsForCompositionMode();
    PLMBinderDocumentList documents;
    // The sidebar counts only with focus and at least two selected items; with one selected, the
    // pane's documents are used.
    if (source.sidebarListHasFocus()) {
        if (const PLMBinderDocumentList selection = source.sidebarSelection(); selection.size() > 1) {
            documents = selection;
            entry.fromSidebar = true;
        }
    }
    if (!entry.fromSidebar)
        documents = paneDocuments;
    if (documents.isEmpty())
        return entry;

    const PLMBinderDocumentPointer inspected = source.inspectedBinderDocument();
    // A sidebar selection equal to the pane's documents, in the same order, is treated as the
    // pane's own.
    if (source.paneViewMode() == 1 && (!entry.fromSidebar || documents == paneDocuments)) {
        // The pane's Plumenings as they stand.
        entry.documents = documents;
        entry.selection = Selection::PaneSelection;
        entry.removesEmptyTitles = true;
    } else if (documents.size() > 1 && inspected && inspected->isSpecialRootFolderType()) {
        entry.documents = documents;
        entry.selection = Selection::StartOfText;
    } else {
        // With A, B and C in the pane and B inspected, B opens alone: {B} differs from the pane's
        // list, so its stored selection is used, and A, B, C become the history.
        const bool first = entry.fromSidebar || documents.size() == 1 || !inspected;
        entry.documents = {first ? documents.first() : inspected};
        entry.selection = entry.documents == paneDocuments ? Selection::PaneSelection : Selection::StoredSelection;
        if (documents.size() >= 2)
            entry.navigationHistory = documents;
    }
    return entry;
}
