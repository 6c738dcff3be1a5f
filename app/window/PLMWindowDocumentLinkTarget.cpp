#include "PLMWindowDocumentLinkTarget.h"

#include "PLMMainWindowController.h"

#include "app/editor/PLMDocumentViewController.h"

PLMDocumentViewController* PLMWindowDocumentLinkTarget::currentEditor() const
{
    if (PLMDocumentViewController* current = m_window.currentDocumentViewController())
        return current;
    return m_window.mainDocumentViewController();
}

PLMDocumentViewController* PLMWindowDocumentLinkTarget::otherEditor() const
{
    PLMDocumentViewController* current = currentEditor();
    return current == m_window.mainDocumentViewController() ? m_window.supportingDocumentViewController()
                                                            : m_window.mainDocumentViewController();
}

void PLMWindowDocumentLinkTarget::showBinderDocumentInCurrentEditor(const PLMBinderDocumentPointer& item)
{
    if (PLMDocumentViewController* editor = currentEditor())
        editor->setBinderDocuments({item});
}

void PLMWindowDocumentLinkTarget::showBinderDocumentInOtherEditor(const PLMBinderDocumentPointer& item)
{
    m_window.openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary_fromSearchTable(
        {item}, currentEditor(), true, false);
}

bool PLMWindowDocumentLinkTarget::editorShowsExactlyBinderDocument(
    const PLMBinderDocumentPointer& item, bool inOtherEditor) const
{
    const PLMDocumentViewController* editor = inOtherEditor ? otherEditor() : currentEditor();
    return editor && editor->binderDocuments() == PLMBinderDocumentList {item};
}

void PLMWindowDocumentLinkTarget::openBinderDocumentInDockedCopyholder(const PLMBinderDocumentPointer& item)
{
    if (PLMDocumentViewController* editor = currentEditor())
        editor->openDockedQuickReferenceBinderDocument(item);
}

void PLMWindowDocumentLinkTarget::showQuickReferencePanelForBinderDocument(const PLMBinderDocumentPointer& item)
{
    m_window.showQuickReferencePanelsForBinderDocuments({item});
}

quint64 PLMWindowDocumentLinkTarget::documentSplitType() const
{
    return m_window.documentSplitType();
}

void PLMWindowDocumentLinkTarget::setDocumentSplitType(quint64 type)
{
    m_window.setDocumentSplitType(type);
}

quint64 PLMWindowDocumentLinkTarget::splitTypeOfSplitButton() const
{
    return m_window.docSplitButtonPerformsHorizontalSplit() ? 1 : 2;
}
