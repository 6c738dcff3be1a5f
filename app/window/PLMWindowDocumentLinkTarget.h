#pragma once

#include "app/document/PLMDocumentLinkTarget.h"

class PLMDocumentViewController;
class PLMWindowEditors;

// The project window's editor panes as the place where item links open, in an editor, its copyholder or a
// quick reference panel of the window.
class PLMWindowDocumentLinkTarget : public PLMDocumentLinkTarget {
public:
    explicit PLMWindowDocumentLinkTarget(PLMWindowEditors& editors)
        : m_editors(editors)
    {
    }

    void showBinderDocumentInCurrentEditor(const PLMBinderDocumentPointer& item) override;
    void showBinderDocumentInOtherEditor(const PLMBinderDocumentPointer& item) override;
    bool editorShowsExactlyBinderDocument(const PLMBinderDocumentPointer& item, bool otherEditor) const override;
    void openBinderDocumentInDockedCopyholder(const PLMBinderDocumentPointer& item) override;
    void showQuickReferencePanelForBinderDocument(const PLMBinderDocumentPointer& item) override;
    quint64 documentSplitType() const override;
    void setDocumentSplitType(quint64 type) override;
    quint64 splitTypeOfSplitButton() const override;

private:
    PLMDocumentViewController* currentEditor() const;
    PLMDocumentViewController* otherEditor() const;

    PLMWindowEditors& m_editors;
};
