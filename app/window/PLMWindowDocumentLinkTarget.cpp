/*
 * Turns "current" and "other" into actual panes of the window at the moment a link is opened, then
 * passes the item to that pane or to the window's editors. No pane is remembered between calls, so
 * a change of focus alters where the next link opens.
 */
#include "PLMWindowDocumentLinkTarget.h"

#include "PLMWindowEditors.h"

#include "app/editor/PLMDocumentViewController.h"

PLMDocumentViewController* PLMWindowDocumentLinkTarget::currentEditor() const
{
    // With no focused pane, links fall back to the main editor.
    if (PLMDocumentViewController* current = m_editors.currentEditor())
        return current;
    return m_editors.mainEditor();
}

PLMDocumentViewController* PLMWindowDocumentLinkTarget::otherEditor() const
{
    PLMDocumentViewController* current = currentEditor();
    return current == m_editors.mainEditor() ? m_editors.supportingEditor() : m_editors.mainEditor();
}

void PLMWindowDocumentLinkTarget::showBinderDocumentInCurrentEditor(const PLMBinderDocumentPointer& item)
{
    if (PLMDocumentViewController* editor = currentEditor())
        editor->setBinderDocuments({item});
}

void PLMWindowDocumentLinkTarget::showBinderDocumentInOtherEditor(const PLMBinderDocumentPointer& item)
{
    // The true asks for a locked pane to be unlocked if necessary; the false says the request is
    // not from the search table.
    m_editors.openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary_fromSearchTable(
        {item}, currentEditor(), true, false);
}

bool PLMWindowDocumentLinkTarget::editorShowsExactlyBinderDocument(
    const PLMBinderDocumentPointer& item, bool inOtherEditor) const
{
    const PLMDocumentViewController* editor = inOtherEditor ? otherEditor() : currentEditor();
    // The whole list must match: a pane showing this item together with another gives false.
    return editor && editor->binderDocuments() == PLMBinderDocumentList {item};
}

void PLMWindowDocumentLinkTarget::openBinderDocumentInDockedCopyholder(const PLMBinderDocumentPointer& item)
{
    if (PLMDocumentViewController* editor = currentEditor())
        editor->openDockedQuickReferenceBinderDocument(item);
}

void PLMWindowDocumentLinkTarget::showQuickReferencePanelForBinderDocument(const PLMBinderDocumentPointer& item)
{
    m_editors.showQuickReferencePanelsForBinderDocuments({item});
}

quint64 PLMWindowDocumentLinkTarget::documentSplitType() const
{
    return m_editors.documentSplitType();
}

void PLMWindowDocumentLinkTarget::setDocumentSplitType(quint64 type)
{
    m_editors.setDocumentSplitType(type);
}

quint64 PLMWindowDocumentLinkTarget::splitTypeOfSplitButton() const
{
    // 1 is the horizontal split and 2 the other one.
    return m_editors.docSplitButtonPerformsHorizontalSplit() ? 1 : 2;
}
