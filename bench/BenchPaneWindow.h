#pragma once

#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMEditorPanePort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"

class PLMMainDocument;

// The project window as far as an editor pane asks it in a benchmark: its project and nothing more.
class BenchWindow : public PLMEditorPaneWindowPort {
public:
    explicit BenchWindow(PLMMainDocument* document)
        : m_document(document)
    {
    }
    PLMMainDocument* mainDocument() const override { return m_document; }
    void endEditing() override { }
    void setIgnoreSelectionChanges(bool) override { }
    void revealBinderDocumentsInBinder(const PLMBinderDocumentList&) override { }
    PLMBinderDocumentPointer defaultTemplateBinderDocumentForCurrentSelection() override { return nullptr; }
    PLMBinderDocumentList uniqueCopiesOfBinderDocuments_includingChildren_andSnapshots_updateFileDates(
        const PLMBinderDocumentList&, bool, bool, bool) override
    {
        return {};
    }
    PLMEditorPanePort* currentDocumentViewController() override { return current; }
    // The pane a benchmark shows as the window's current one (none unless it sets one).
    PLMEditorPanePort* current = nullptr;

private:
    PLMMainDocument* m_document;
};
